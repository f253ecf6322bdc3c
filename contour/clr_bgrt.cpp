/*
 * Paints values as dithered colour shades into an image that goes to the device in tiles. Render
 * drives the work: it asks the derived class whether the view changed, resends the kept image if
 * nothing did, and otherwise fetches the colour list and levels, prepares the mapping and lets
 * Paint fill the image. Paint blends grid values inside each cell and turns each result into a
 * byte through Pixel_Code and Map. The mapping results, image_rect and levels_in_use are shared
 * state that must be set before Paint runs.
 */
#include "contour/clr_bgrt.h"

#include <algorithm>
#include <cmath>

#include "graphics/drawprog.h"

// From red (highest values) through yellow, green and cyan to blue (lowest).
const SHADE_PALETTE_ENTRY SHADE_PALETTE[SHADE_PALETTE_SIZE] = {
	{4, 0, 0, 0, -1}, {4, 12, 3, 1, -1}, {4, 12, 2, 2, -1}, {12, 4, 1, 3, -1}, {12, 4, 1, 1, -1},
	{4, 12, 1, 3, -1}, {12, 4, 2, 2, -1}, {12, 4, 2, 1, -1}, {12, 0, 0, 0, -1}, {12, 14, 3, 3, 12},
	{12, 14, 3, 1, -1}, {12, 14, 2, 2, -1}, {14, 12, 2, 2, 12}, {12, 14, 1, 1, -1}, {12, 14, 2, 2, 14},
	{14, 12, 2, 2, -1}, {14, 12, 2, 1, -1}, {14, 0, 0, 0, -1}, {14, 10, 2, 2, -1}, {14, 10, 1, 1, -1},
	{10, 14, 2, 2, -1}, {10, 14, 2, 3, 10}, {10, 0, 0, 0, -1}, {10, 2, 3, 1, -1}, {10, 2, 2, 2, -1},
	{2, 10, 2, 2, 10}, {10, 2, 1, 1, -1}, {10, 2, 2, 2, 2}, {2, 10, 2, 2, -1}, {2, 10, 3, 1, -1},
	{2, 10, 3, 3, 2}, {2, 0, 0, 0, -1}, {2, 3, 2, 2, -1}, {2, 3, 1, 1, -1}, {3, 2, 2, 2, -1},
	{3, 0, 0, 0, -1}, {3, 9, 2, 1, -1}, {3, 9, 2, 2, -1}, {9, 3, 2, 2, 3}, {3, 9, 1, 1, -1},
	{3, 9, 2, 2, 9}, {9, 3, 2, 2, -1}, {9, 3, 2, 1, -1}, {9, 0, 0, 0, -1}, {9, 1, 2, 1, -1},
	{9, 1, 2, 2, -1}, {1, 9, 2, 2, 9}, {9, 1, 1, 1, -1}, {9, 1, 2, 2, 1}, {1, 9, 2, 2, -1},
	{1, 9, 2, 1, -1}, {1, 0, 0, 0, -1}};

namespace {

// The dither pattern of one shade: n x n bytes, row after row.
std::vector<unsigned char> Make_Pattern(const SHADE_PALETTE_ENTRY &e)
{
	int n = e.count_a + e.count_b;
	// A solid shade becomes a single byte, which Pixel_Code recognises by the pattern's size.
	if (n <= 0)
		return std::vector<unsigned char>(1, static_cast<unsigned char>(e.a));
	// The extra row and column only help the construction; the n x n part is what gets copied out.
	std::vector<std::vector<int>> m(n + 1, std::vector<int>(n + 1, e.b));
	int i = 0, s = 0;
	// Places count_a cells of colour a in the first row, the first two side by side and later ones
	// with a gap of b while b cells remain. Counts 3 and 1 fill columns 0, 1 and 3.
	for (int t = 0; t < e.count_a; ++t)
	{
		if (t <= 1)
			i = t;
		else if (s < e.count_b)
		{
			++s;
			i += 2;
		}
		else
			++i;
		if (i <= n)
			m[0][i] = m[n][i] = e.a;
	}
	m[0][n] = m[n][n] = e.a;
	// Each a in the first row sends diagonals down to both sides, mirrored from the bottom row up.
	// Counts 1 and 1 give the checkerboard a b / b a.
	for (int c = 0; c < n; ++c)
	{
		if (m[0][c] != e.a)
			continue;
		int r = c, p = n;
		for (int k = 1; k <= n - 1; ++k)
		{
			--p;
			++r;
			if (c - k >= 0)
				m[k][c - k] = m[p][c - k] = e.a;
			if (r <= n)
				m[k][r] = m[p][r] = e.a;
		}
	}
	// Overlays the third colour on every other cell, shifting by one each row. When it equals a,
	// the overlay starts at the corner cell that already holds a; otherwise it starts one cell
	// further on.
	if (e.third >= 0)
	{
		int j = e.a == e.third ? 0 : 1;
		for (int k = 0; k <= n; ++k)
		{
			if (j > 1)
				j = 0;
			for (int l = j; l <= n; l += 2)
				m[k][l] = e.third;
			++j;
		}
	}
	std::vector<unsigned char> pattern(static_cast<size_t>(n) * n);
	for (int k = 0; k < n; ++k)
		for (int l = 0; l < n; ++l)
			pattern[static_cast<size_t>(k) * n + l] = static_cast<unsigned char>(m[k][l]);
	return pattern;
}

// Keeps a shade from the colour list inside the palette, since Pixel_Code uses it to index the
// patterns.
int Clamp_Shade(int p)
{
	return p < 0 ? 0 : (p >= SHADE_PALETTE_SIZE ? SHADE_PALETTE_SIZE - 1 : p);
}

} // namespace

COLOR_RASTER::COLOR_RASTER(float left, float top, float width, float height, int tile_width_, int tile_height_)
	: world_left(left), world_top(top), world_width(width), world_height(height), world_tile_width(tile_width_),
	  world_tile_height(tile_height_)
{
	for (const SHADE_PALETTE_ENTRY &e : SHADE_PALETTE)
		patterns.push_back(Make_Pattern(e));
	// Default_Levels must come first: it sets count and fills the count + 2 entries that
	// Set_Colors copies.
	Default_Levels(0.0f, 0.0f);
	Set_Colors(count, own_entries.data());
}

int COLOR_RASTER::Pattern_Side(int p) const
{
	int n = SHADE_PALETTE[p].count_a + SHADE_PALETTE[p].count_b;
	return n > 0 ? n : 1;
}

int COLOR_RASTER::Nearest_Int(double x)
{
	// Converting a NaN or a value outside the range of int is undefined, so such input gives 0.
	if (!std::isfinite(x) || std::fabs(x) > 1.0e9)
		return 0;
	int t = static_cast<int>(x); // toward zero
	// 2.5 stays 2 and 2.6 becomes 3; -2.5 stays -2 and -2.6 becomes -3.
	if (std::fabs(x - t) > 0.5)
		t += x > t ? 1 : -1;
	return t;
}

void COLOR_RASTER::Default_Levels(float high, float low)
{
	own_entries.clear();
	// Both counts are 0 for solid shades alone: palette positions 0, 8, 17, 22, 31, 35, 43 and 51.
	for (int p = 0; p < palette_size; ++p)
		if (SHADE_PALETTE[p].count_a + SHADE_PALETTE[p].count_b == 0)
			own_entries.push_back(SHADE_ENTRY{p, 'L', SHADE_PALETTE[p].a});
	count = static_cast<int>(own_entries.size());
	own_entries.front().mode = '*';
	own_entries.back().mode = '*';
	// The two slots after the colours are the higher and lower cut-offs; mode 'L' there means off.
	own_entries.push_back(SHADE_ENTRY{0, 'L', 0});
	own_entries.push_back(SHADE_ENTRY{0, 'L', 0});
	own_levels.assign(static_cast<size_t>(count) + 2, 0.0f);
	own_levels[0] = high;
	own_levels[count - 1] = low;
	// Over a range of 0 to 100, position 17 gets 100 * (1 - 17 / 51), about 66.7.
	for (int k = 1; k < count - 1; ++k)
		own_levels[k] = low + (high - low) * (1.0f - static_cast<float>(own_entries[k].index) / 51.0f);
}

void COLOR_RASTER::Adjust_Range(float *low, float *high)
{
	// The range is read afresh, so whatever the caller passed in is overwritten.
	Value_Range(low, high);
	if (*low > *high + 0.0001f)
	{
		// d is negative here, so both ends move apart: low 10 and high 2 give d = -2 and become 12
		// and 0, still inverted.
		float d = (*high - *low) / 4.0f;
		*high += d;
		*low -= d;
	}
	else if (std::fabs(*high - *low) <= 0.0001f)
		*low = *high = 0.0f;
}

void COLOR_RASTER::Spread_Levels(int n, const SHADE_ENTRY *e, float *l)
{
	if (n < 2)
		return;
	auto anchor = [e](int k) { return e[k].mode != 'L'; };
	// Forward pass: an anchor at or above the level at h lifts everything from h up to itself.
	// Anchors at 50 and then 80 both end at 80, with the colours between them.
	int h = 0;
	for (int i = 1; i < n; ++i)
		if (anchor(i) && l[h] <= l[i])
		{
			std::fill(l + h, l + i, l[i]);
			h = i;
		}
	// Backward pass, the mirror image: an anchor at or below the level at m pulls everything after
	// it, through m, down to its own level.
	int m = n - 1;
	for (int j = n - 2; j >= 0; --j)
		if (anchor(j) && l[m] >= l[j])
		{
			std::fill(l + j + 1, l + m + 1, l[j]);
			m = j;
		}
	// The first and last colours bound a stretch even if they are not anchors. Between position 8
	// at 90 and position 22 at 20, position 17 gets 20 + 5 / 14 * 70 = 45. Equal positions are
	// skipped, as they would divide by zero.
	for (int a = 0, b = 1; b < n; ++b)
	{
		if (!anchor(b) && b != n - 1)
			continue;
		double pa = e[a].index, pb = e[b].index;
		if (l[a] > l[b] && pa != pb)
			for (int k = a + 1; k < b; ++k)
				l[k] = static_cast<float>(l[b] + (e[k].index - pb) / (pa - pb) * (l[a] - l[b]));
		a = b;
	}
}

void COLOR_RASTER::Reset_Levels(int n, SHADE_ENTRY *e, float *l, float high, float low)
{
	if (n < 1)
		return;
	e[0].mode = '*';
	e[n - 1].mode = '*';
	l[0] = high;
	l[n - 1] = low;
	// Both arrays must have room for n + 2 elements, the last two being the cut-offs.
	e[n].mode = e[n + 1].mode = 'L';
	l[n] = l[n + 1] = 0.0f;
	double p0 = e[0].index, p1 = e[n - 1].index;
	for (int i = 1; i < n - 1; ++i)
	{
		e[i].mode = 'L';
		// If both ends share a palette position there is nothing to interpolate over, and the
		// colours between take the high level.
		l[i] = p1 != p0 ? static_cast<float>(l[0] + (l[n - 1] - l[0]) * (e[i].index - p0) / (p1 - p0)) : l[0];
	}
}

void COLOR_RASTER::Set_Colors(int n, const SHADE_ENTRY *list)
{
	colour_count = n;
	// The list must hold n + 2 entries, because the cut-offs are copied along with the colours.
	entries.assign(list, list + n + 2);
}

void COLOR_RASTER::Setup()
{
	// A world tile size of 0 gives a difference of 0 plus 1, so the minimum of 50 pixels applies.
	tile_height = std::max(50, Pixel_Y(world_top + world_tile_height) - Pixel_Y(world_top) + 1);
	tile_width = std::max(50, Pixel_X(world_left + world_tile_width) - Pixel_X(world_left) + 1);
	row_boundaries = Row_Count();
	column_boundaries = Column_Count();
	change[1] = change[2] = change[3] = 0;
}

void COLOR_RASTER::Prepare_Mapping()
{
	int n = colour_count;
	const float *l = levels_in_use ? levels_in_use : own_levels.data();
	anchors.clear();
	higher_cut = lower_cut = 0;
	if (n <= 0 || static_cast<int>(entries.size()) < n + 2)
	{
		first_entry = last_entry = 0;
		return;
	}
	// Skips the leading levels that are not below the first. Levels 90, 90, 60 make first_entry 1,
	// so a value of 90 or more takes the last colour of that run.
	int k = 1;
	while (k < n && l[0] <= l[k])
		++k;
	first_entry = k - 1;
	// The same from the low end: last_entry is the first colour of the closing run of levels not
	// above the last.
	k = n - 2;
	while (k >= 0 && l[n - 1] >= l[k])
		--k;
	last_entry = k + 1;
	for (int a = 0; a < n; ++a)
		if (entries[a].mode != 'L')
			anchors.push_back(a);
	higher_cut = entries[n].mode != 'L';
	lower_cut = entries[n + 1].mode != 'L';
	higher_level = l[n];
	lower_level = l[n + 1];
}

int COLOR_RASTER::Palette_Index(double v)
{
	// Prepares the mapping on each call, so a single lookup works outside a paint. Render prepares
	// once and then calls Map per pixel.
	Prepare_Mapping();
	return Map(v);
}

int COLOR_RASTER::Map(double v) const
{
	int n = colour_count;
	const float *l = levels_in_use ? levels_in_use : own_levels.data();
	if (n <= 0 || static_cast<int>(entries.size()) < n + 2)
		return 0;
	if (v >= l[first_entry])
		return entries[first_entry].index;
	if (v <= l[last_entry])
		return entries[last_entry].index;
	// The anchors around the value (the last such pair when levels repeat).
	int r = 0, q = n - 1;
	for (size_t k = anchors.size(); k-- > 1;)
		if (l[anchors[k - 1]] >= v && v >= l[anchors[k]])
		{
			r = anchors[k - 1];
			q = anchors[k];
			break;
		}
	// A NaN fails the comparisons above and keeps the pair of first and last colours; Nearest_Int
	// then gives 0 for it, so it ends on the low colour unless the pair is flat.
	int high = entries[r].index, low = entries[q].index;
	double span = l[r] - l[q];
	if (high == low || span == 0.0)
		return high;
	// Interpolates palette positions, not colours. With position 0 at 100 and 51 at 0, a value of
	// 50 gives 51 + Nearest_Int(-25.5) = 51 - 25 = 26.
	return low + Nearest_Int((high - low) * (v - l[q]) / span);
}

unsigned char COLOR_RASTER::Unshaded_Code(int type) const
{
	if (type == SHADE_WINDOWS_PRINTER)
		return SHADE_PRINT_NONE;
	// Shaded pixels on this printer get codes from 16 up, so 15 cannot be mistaken for a shade.
	if (type == SHADE_PRINTER_3)
		return 15;
	return SHADE_LEAVE;
}

unsigned char COLOR_RASTER::Pixel_Code(double value, int x, int y, int type) const
{
	// The cut-offs come before the mapping, which would otherwise give such values an end colour.
	if ((higher_cut && value >= higher_level) || (lower_cut && value <= lower_level))
		return Unshaded_Code(type);
	int p = Clamp_Shade(Map(value));
	if (type == SHADE_WINDOWS_PRINTER)
		return static_cast<unsigned char>(p);
	if (type == SHADE_PRINTER_3)
		return static_cast<unsigned char>(p + 16);
	const std::vector<unsigned char> &pattern = patterns[p];
	if (pattern.size() == 1)
		return pattern[0];
	int n = Pattern_Side(p);
	// The pattern is anchored at the corner of the painted rectangle, so the dither runs on
	// unbroken across cells and tiles. The remainder of a negative offset is negative in C++,
	// hence the + n below.
	int row = (y - image_rect[1]) % n, column = (x - image_rect[0]) % n;
	return pattern[static_cast<size_t>(row < 0 ? row + n : row) * n + (column < 0 ? column + n : column)];
}

void COLOR_RASTER::Render()
{
	int rect[4];
	int changed = Check_View(rect);
	int type = Device_Type();
	int screen = type != SHADE_PRINTER_3 && type != SHADE_WINDOWS_PRINTER;
	int width = rect[2] - rect[0] + 1, height = rect[3] - rect[1] + 1;
	if (width <= 0 || height <= 0)
		return;
	// The kept image is reused only if neither view nor colours changed and the rectangle is the
	// same one.
	if (screen && !changed && !change[2] && !screen_image.empty() && std::equal(rect, rect + 4, image_rect))
	{
		Put_Image(rect[0], rect[1], width, height, screen_image.data());
		return;
	}
	// Dropped before the early returns below, so that a paint that stops there leaves no outdated
	// image to resend.
	screen_image.clear();
	float low, high;
	Value_Range(&low, &high);
	if (low == high)
		return;
	Setup();
	// Asks for the stored list first. If there is none, a default list over the data range is
	// offered for storage, and if that yields no levels either, the raster paints from its own
	// copy.
	float *stored = Exchange_Colors(0, nullptr, nullptr);
	if (!stored)
	{
		Adjust_Range(&low, &high);
		Default_Levels(high, low);
		stored = Exchange_Colors(count, own_entries.data(), own_levels.data());
		if (!stored)
		{
			Set_Colors(count, own_entries.data());
			stored = own_levels.data();
		}
	}
	// A borrowed pointer, either to the levels from Exchange_Colors or to own_levels, so its array
	// must outlive its use by Map and Levels().
	levels_in_use = stored;
	change[2] = 0;
	// Tested only after the exchange, so the colours and levels are in place even while shading is
	// off.
	if (!Shading_On())
		return;

	// Must precede Paint, since Pixel_Code takes the dither origin from image_rect; the next
	// Render compares against it too.
	std::copy(rect, rect + 4, image_rect);
	std::vector<unsigned char> image;
	Prepare_Mapping();
	Paint(image, rect, type);

	// The image goes to the device tile by tile.
	int across = (width + tile_width - 1) / tile_width, down = (height + tile_height - 1) / tile_height;
	Draw_Progress(across * down);
	std::vector<unsigned char> block;
	for (int tx = 0; tx < across; ++tx)
		for (int ty = 0; ty < down; ++ty)
		{
			int x0 = tx * tile_width, y0 = ty * tile_height;
			// The last tile of a row or column is cut to what remains: a width of 120 with tiles
			// of 50 gives 50, 50 and 20.
			int w = std::min(tile_width, width - x0), h = std::min(tile_height, height - y0);
			block.resize(static_cast<size_t>(w) * h);
			for (int y = 0; y < h; ++y)
				std::copy_n(image.begin() + static_cast<long>(y0 + y) * width + x0, w,
					block.begin() + static_cast<long>(y) * w);
			if (type == SHADE_WINDOWS_PRINTER)
				Print_Image(type, rect[0] + x0, rect[1] + y0, -w, -h, block.data(), rect);
			else
				Put_Image(rect[0] + x0, rect[1] + y0, w, h, block.data());
			Draw_Progress_Step(1);
		}
	if (screen)
		screen_image.swap(image);
}

void COLOR_RASTER::Paint(std::vector<unsigned char> &image, const int *rect, int type)
{
	int width = rect[2] - rect[0] + 1, height = rect[3] - rect[1] + 1;
	unsigned char unshaded = Unshaded_Code(type);
	// Pixels that no cell covers, and those skipped below, keep this code.
	image.assign(static_cast<size_t>(width) * height, unshaded);
	int columns = Column_Count(), rows = Row_Count();
	if (columns < 2 || rows < 2)
		return;
	unsigned char no_data = static_cast<unsigned char>(No_Data_Color());
	int shared = !Rows_Differ();
	// The values of one cell column: on its two boundaries (corners and the middles of
	// the vertical edges), across it (the middles of the horizontal edges) and inside.
	std::vector<double> corner_left(rows), corner_right(rows), side_left(rows), side_right(rows), across(rows),
		centre(rows);
	int right_from = -1, right_to = -2; // rows whose right-hand values the last column left
	for (int i = 0; i + 1 < columns; ++i)
	{
		int x0 = Column_Pixel(i), x1 = Column_Pixel(i + 1);
		if (std::max(x0, x1) <= rect[0] || std::min(x0, x1) > rect[2])
		{
			// No row range ends at -2, so this stops the next column from reusing values that were
			// not computed for its left boundary.
			right_to = -2;
			continue;
		}
		int first, last;
		// Must run before Row_Pixel is called for this column. The results are then clamped to the
		// cell rows 0 to rows - 2.
		Column_Rows(i, rect[1], rect[3], &first, &last);
		first = std::max(first, 0);
		last = std::min(last, rows - 2);
		if (first > last)
		{
			right_to = -2;
			continue;
		}
		// The previous column's right boundary is this one's left, so its values are swapped in
		// rather than asked for again. This holds only if both columns share row boundaries and
		// cover the same rows.
		if (shared && right_from == first && right_to == last)
		{
			corner_left.swap(corner_right);
			side_left.swap(side_right);
		}
		else
			for (int j = first; j <= last + 1; ++j)
			{
				corner_left[j] = Corner_Value(i, j);
				if (j <= last)
					side_left[j] = Edge_Value(i, j + 0.49);
			}
		for (int j = first; j <= last + 1; ++j)
		{
			corner_right[j] = Corner_Value(i + 1, j);
			across[j] = Edge_Value(i + 0.49, j);
			if (j <= last)
			{
				side_right[j] = Edge_Value(i + 1, j + 0.49);
				centre[j] = Center_Value(i, j);
			}
		}
		right_from = first;
		right_to = last;

		int xa = std::min(x0, x1), xb = std::max(x0, x1);
		int xm = xa + (xb - xa) / 2;
		// A cell covers xa to xb - 1, leaving the pixel on its far boundary to the neighbour. A
		// cell of no width gives an empty range, which the fill for cells without data guards with
		// max(0, ...).
		int px0 = std::max(xa, rect[0]), px1 = std::min(xb - 1, rect[2]);
		for (int j = first; j <= last; ++j)
		{
			int y0 = Row_Pixel(j), y1 = Row_Pixel(j + 1);
			if (y0 == y1)
				continue;
			int ya = std::min(y0, y1), yb = std::max(y0, y1);
			int ym = ya + (yb - ya) / 2;
			int py0 = std::max(ya, rect[1]), py1 = std::min(yb - 1, rect[3]);
			if (!Cell_Has_Data(i, j))
			{
				for (int y = py0; y <= py1; ++y)
					std::fill_n(image.begin() + static_cast<long>(y - rect[1]) * width + (px0 - rect[0]),
						std::max(0, px1 - px0 + 1), no_data);
				continue;
			}
			// The four quadrants, each corner first, then its x-neighbour, the far corner
			// and its y-neighbour.
			const double q[4][4] = {{corner_left[j], across[j], centre[j], side_left[j]},
				{across[j], corner_right[j], side_right[j], centre[j]},
				{side_left[j], centre[j], across[j + 1], corner_left[j + 1]},
				{centre[j], side_right[j], corner_right[j + 1], across[j + 1]}};
			for (int y = py0; y <= py1; ++y)
			{
				unsigned char *row = image.data() + static_cast<size_t>(y - rect[1]) * width - rect[0];
				// The grid's outermost pixel rows stay unshaded.
				if ((j == 0 && y == ya) || (j == rows - 2 && y == yb - 1))
					continue;
				int top = y <= ym;
				// v runs from 0 to 1 within the half cell. With ya = 100 and yb = 110, ym is 105:
				// y = 105 gives 1 in the upper half and y = 106 gives 0.2 in the lower. A half
				// without height uses 0 instead of dividing by zero.
				double v = top ? (ym > ya ? double(y - ya) / (ym - ya) : 0.0)
							   : (yb > ym ? double(y - ym) / (yb - ym) : 0.0);
				for (int x = px0; x <= px1; ++x)
				{
					int left = x <= xm;
					double u = left ? (xm > xa ? double(x - xa) / (xm - xa) : 0.0)
									: (xb > xm ? double(x - xm) / (xb - xm) : 0.0);
					const double *c = q[(top ? 0 : 2) + (left ? 0 : 1)];
					// Bilinear blend that meets each of the quadrant's four values exactly at its
					// corner, so adjoining quadrants agree along their common edge. Values 10, 20,
					// 40, 20 at u = v = 0.5 give their mean, 22.5.
					double w = c[0] + (c[1] - c[0]) * u * (1 - v) + (c[3] - c[0]) * v * (1 - u) + (c[2] - c[0]) * u * v;
					row[x] = Pixel_Code(w, x, y, type);
				}
			}
		}
	}
}
