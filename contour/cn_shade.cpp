/*
 * Copies the calculator's node grid into flat arrays, derives cell boundaries and their pixels
 * from it, and answers the base raster's questions about values, colours and the visible area from
 * those copies. Cell i, j is centred on node i + 1, j + 1; the first and last node rows and
 * columns lie on the outer edge. Column boundaries hold for the whole raster, but row boundaries
 * are held for one column at a time, so Column_Rows must prepare a column before its row pixels,
 * corner values or edge values are asked for. Check_View reloads the copies when the view or the
 * grid has changed.
 */
#include "contour/cn_shade.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "graphics/device.h"
#include "kit/ui_env.h"

namespace {

// Lies above the 1e29 limit of Has_Data, so a mean without samples reads as no data by the same
// test.
const double NO_DATA = 1.0e30;

// Inverse-distance mean of samples; a sample of a cell without data takes no part, one
// whose distance is 0 only counts when nothing else does (its node lies on the point).
struct MEAN
{
	double weights = 0.0, sum = 0.0, exact = 0.0;
	int exact_count = 0;

	void Add(int has_data, double distance, double value)
	{
		if (!has_data)
			return;
		if (distance == 0.0)
		{
			exact += value;
			++exact_count;
			return;
		}
		// Value 10 at distance 1 and value 20 at distance 3 give (10 + 6.667) / 1.333 = 12.5.
		Add_Weight(1.0 / distance, value);
	}
	void Add_Weight(double weight, double value)
	{
		weights += weight;
		sum += weight * value;
	}
	double Result() const
	{
		if (weights > 0.0)
			return sum / weights;
		return exact_count ? exact / exact_count : NO_DATA;
	}
};

} // namespace

CONTOUR_SHADING::CONTOUR_SHADING(float left, float top, float right, float bottom, CALC_LAYER<CN_LCALC> *layer_,
	int on, int tile_width_, int tile_height_)
	: COLOR_RASTER(left, top, right - left, top - bottom, tile_width_, tile_height_), layer(layer_),
	  calc(layer_->Calculator()), corners{left, top, right, bottom}
{
	on_off[1] = on;
	columns = calc->Size_X() - 1;
	rows = calc->Size_Y() - 1;
	// Called with nulls this only asks whether the settings hold a list. If they do not, the
	// default levels are built from the value range and stored there, so calc must already be set
	// at this point.
	if (!Exchange_Colors(0, nullptr, nullptr))
	{
		float low, high;
		Adjust_Range(&low, &high);
		Default_Levels(high, low);
		Exchange_Colors(count, own_entries.data(), own_levels.data());
	}
	change[1] = change[2] = change[3] = 1;
}

DEVICE *CONTOUR_SHADING::Device()
{
	return layer->Device();
}

int CONTOUR_SHADING::View() const
{
	return layer->Layer_View();
}

int CONTOUR_SHADING::Rows_Differ()
{
	return View() != 0;
}

void CONTOUR_SHADING::Initialise()
{
	if (DEVICE *d = Device())
		device_type = d->Type();
	// The boundaries are computed from the copied nodes, so the nodes come first.
	Load_Nodes();
	Make_Columns();
	Setup();
	initialised = 1;
}

void CONTOUR_SHADING::Load_Nodes()
{
	columns = std::max(calc->Size_X() - 1, 0);
	rows = std::max(calc->Size_Y() - 1, 0);
	size_t size = static_cast<size_t>(columns + 1) * (rows + 1);
	node_x.resize(size);
	node_y.resize(size);
	node_v.resize(size);
	int mirrored = View() == 2;
	for (int a = 0; a <= columns; ++a)
		for (int b = 0; b <= rows; ++b)
		{
			// With columns = 10, position 0 then takes node 10 and position 10 takes node 0. Every
			// later method works on the mirrored copy and needs no view test of its own.
			int source = mirrored ? columns - a : a;
			size_t n = Node(a, b);
			node_x[n] = calc->Node_X(source, b);
			node_y[n] = calc->Node_Y(source, b);
			node_v[n] = calc->Value(source, b);
		}
	// The boundaries in by belong to the old nodes from here on.
	rows_column = -1;
}

void CONTOUR_SHADING::Make_Columns()
{
	bx.assign(static_cast<size_t>(std::max(columns, 0)), 0.0);
	bx_pixel.assign(bx.size(), 0);
	if (columns < 2)
		return;
	bx[0] = NX(0, 0);
	// Each inner node is the midpoint of its cell, so a boundary is the previous one reflected in
	// the node between them. Nodes at 0, 5, 15, 25, 30 give boundaries 0, 10, 20, 30. The two ends
	// are taken from the edge nodes directly.
	for (int i = 1; i < columns - 1; ++i)
		bx[i] = 2.0 * NX(i, 0) - bx[i - 1];
	bx[columns - 1] = NX(columns, 0);
	for (int i = 0; i < columns; ++i)
		bx_pixel[i] = Pixel_X(bx[i]);
}

void CONTOUR_SHADING::Make_Rows(int column)
{
	by.assign(static_cast<size_t>(std::max(rows, 0)), 0.0);
	by_pixel.assign(by.size(), 0);
	rows_column = column;
	if (rows < 2)
		return;
	// The node column at the centre of this cell column; its heights may differ from those of the
	// neighbouring columns.
	int n = column + 1;
	by[0] = NY(n, 0);
	for (int j = 1; j < rows - 1; ++j)
		by[j] = 2.0 * NY(n, j) - by[j - 1];
	by[rows - 1] = NY(n, rows);
	for (int j = 0; j < rows; ++j)
		by_pixel[j] = Pixel_Y(by[j]);
}

int CONTOUR_SHADING::Row_Count()
{
	return rows;
}

int CONTOUR_SHADING::Column_Count()
{
	return columns;
}

int CONTOUR_SHADING::Column_Pixel(int i)
{
	return i >= 0 && i < static_cast<int>(bx_pixel.size()) ? bx_pixel[i] : 0;
}

int CONTOUR_SHADING::Row_Pixel(int j)
{
	return j >= 0 && j < static_cast<int>(by_pixel.size()) ? by_pixel[j] : 0;
}

int CONTOUR_SHADING::Pixel_X(double x)
{
	DEVICE *d = Device();
	// Printers get the nearest device unit, other devices the mapped position cut to a whole
	// pixel. device_type must therefore be current before any pixel is computed.
	if (device_type == SHADE_PRINTER_3 || device_type == SHADE_WINDOWS_PRINTER)
		return Nearest_Int(d->World_To_Device_X(x));
	return static_cast<int>(d->Map_X(x));
}

int CONTOUR_SHADING::Pixel_Y(double y)
{
	DEVICE *d = Device();
	if (device_type == SHADE_PRINTER_3 || device_type == SHADE_WINDOWS_PRINTER)
		return Nearest_Int(d->World_To_Device_Y(y));
	return static_cast<int>(d->Map_Y(y));
}

int CONTOUR_SHADING::Has_Data(int i, int j) const
{
	// An index of -1 is accepted and means the outer node row or column 0.
	if (i + 1 < 0 || i + 1 > columns || j + 1 < 0 || j + 1 > rows)
		return 0;
	return std::fabs(V(i + 1, j + 1)) < 1.0e29;
}

int CONTOUR_SHADING::Cell_Has_Data(int i, int j)
{
	return Has_Data(i, j);
}

int CONTOUR_SHADING::No_Data_Color()
{
	device_type = Device()->Type();
	return device_type == SHADE_WINDOWS_PRINTER ? 255 : 0;
}

void CONTOUR_SHADING::Value_Range(float *low, float *high)
{
	CN_SETTINGS *settings = calc->Settings();
	int n = std::abs(settings->Color_Count());
	const float *levels = settings->Shading_Values();
	// The levels run downwards: the first is the highest and entry n - 1 the lowest colour level.
	if (levels && n > 0 && levels[n - 1] != levels[0])
	{
		*low = levels[n - 1];
		*high = levels[0];
		return;
	}
	// No spread of colour levels: the range of the data, read afresh.
	int kept = settings->auto_reset;
	// Forced on for this one read so that the minimum and maximum are reset from the data; the
	// user's choice is put back afterwards.
	settings->auto_reset = 1;
	calc->Read_Data();
	settings->auto_reset = kept;
	*low = static_cast<float>(settings->Min());
	*high = static_cast<float>(settings->Max());
}

void CONTOUR_SHADING::Visible_Window(double *x0, double *y0, double *x1, double *y1)
{
	double left, bottom, right, top;
	// Cut to the shaded world area. When the two do not overlap, a lower bound comes out above its
	// upper one.
	Device()->Visible_Window(&left, &bottom, &right, &top);
	*x0 = std::max(left, static_cast<double>(corners[0]));
	*x1 = std::min(right, static_cast<double>(corners[2]));
	*y0 = std::max(bottom, static_cast<double>(corners[3]));
	*y1 = std::min(top, static_cast<double>(corners[1]));
}

void CONTOUR_SHADING::View_Rectangle(int *rect)
{
	double x0, y0, x1, y1;
	Visible_Window(&x0, &y0, &x1, &y1);
	rect[0] = Pixel_X(x0);
	// World y grows upwards, so the rectangle's top comes from the larger y.
	rect[1] = Pixel_Y(y1);
	rect[2] = Pixel_X(x1);
	rect[3] = Pixel_Y(y0);
}

int CONTOUR_SHADING::Check_View(int *rect)
{
	DEVICE *d = Device();
	// Set before View_Rectangle, whose pixel conversion depends on it.
	device_type = d->Type();
	View_Rectangle(rect);
	window[0] = d->View_Min_X();
	window[1] = d->View_Min_Y();
	window[2] = d->View_Max_X();
	window[3] = d->View_Max_Y();
	int changed = 0;
	// For this printer type neither a moved window nor a modified layer counts as a change; the
	// rectangle and grid size tests below still apply.
	if (device_type != SHADE_PRINTER_3 && (!std::equal(window, window + 4, last_window) || layer->Modified()))
		changed = 1;
	if (!std::equal(rect, rect + 4, last_rect))
		changed = 1;
	if (calc->Size_X() - 1 != columns || calc->Size_Y() - 1 != rows || node_v.empty())
		changed = 1;
	int printer = device_type == SHADE_PRINTER_3 || device_type == SHADE_WINDOWS_PRINTER;
	// Printers reload the geometry on every call, yet the answer stays 0 unless one of the tests
	// above found a change.
	if (changed || printer || !initialised)
	{
		Load_Nodes();
		Make_Columns();
		initialised = 1;
	}
	std::copy(window, window + 4, last_window);
	std::copy(rect, rect + 4, last_rect);
	return changed;
}

void CONTOUR_SHADING::Column_Rows(int column, int y_from, int y_to, int *first, int *last)
{
	device_type = Device()->Type();
	Make_Rows(column);
	*first = rows - 1;
	*last = -1;
	for (int j = 0; j + 1 < rows; ++j)
	{
		int a = std::min(by_pixel[j], by_pixel[j + 1]), b = std::max(by_pixel[j], by_pixel[j + 1]);
		// The upper pixel of a band is exclusive: a band from 10 to 20 is taken for y_from = 19
		// but not for y_from = 20. When no band matches, last stays -1.
		if (b > y_from && a <= y_to)
		{
			*first = std::min(*first, j);
			*last = j;
		}
	}
}

void CONTOUR_SHADING::Upper_Lower(int n, double y, int k, int m, int *upper, int *lower) const
{
	// Ends at the lowest cell whose node is still above y, starting from the caller's guess. A
	// guess of -1 may remain and then stands for the edge node row 0.
	while (k < rows - 1 && NY(n, k + 2) > y)
		++k;
	while (k > 0 && NY(n, k + 1) <= y)
		--k;
	while (m > 1 && NY(n, m) < y)
		--m;
	while (m < rows - 1 && NY(n, m + 1) >= y)
		++m;
	*upper = k;
	*lower = m;
}

double CONTOUR_SHADING::Corner_Value(int i, int j)
{
	int C = columns, R = rows;
	// The four outer corners coincide with nodes, so their values are taken without averaging.
	if (i <= 0 && j <= 0)
		return V(0, 0);
	if (i <= 0 && j >= R - 1)
		return V(0, R);
	if (i >= C - 1 && j <= 0)
		return V(C, 0);
	if (i >= C - 1 && j >= R - 1)
		return V(C, R);
	double x = bx[i], y = by[j];
	MEAN mean;
	if (i <= 0 || i >= C - 1)
	{
		// On a side edge the values come from the edge nodes, but whether they count is decided by
		// the cell just inside, centred one node further in.
		int cell = i <= 0 ? 0 : C - 2, n = i <= 0 ? 0 : C;
		mean.Add(Has_Data(cell, j - 1), NY(n, j) - y, V(n, j));
		mean.Add(Has_Data(cell, j), y - NY(n, j + 1), V(n, j + 1));
		return mean.Result();
	}
	if (j <= 0 || j >= R - 1)
	{
		int cell = j <= 0 ? 0 : R - 2, n = j <= 0 ? 0 : R;
		mean.Add(Has_Data(i - 1, cell), x - NX(i, n), V(i, n));
		mean.Add(Has_Data(i, cell), NX(i + 1, n) - x, V(i + 1, n));
		return mean.Result();
	}
	// Upper left, upper right, lower left, lower right.
	struct SAMPLE
	{
		int has;
		double dx, dy, v;
	} s[4];
	for (int side = 0; side < 2; ++side)
	{
		int n = i + side, cell = i - 1 + side;
		int upper, lower;
		// The row boundaries belong to the prepared column only. In the column beside it the nodes
		// around y may sit in other rows, so each side searches for its own pair.
		Upper_Lower(n, y, j - 1, j, &upper, &lower);
		double ux = NX(n, upper + 1), lx = NX(n, lower + 1);
		s[side] = SAMPLE{Has_Data(cell, upper), side ? ux - x : x - ux, NY(n, upper + 1) - y, V(n, upper + 1)};
		s[2 + side] = SAMPLE{Has_Data(cell, lower), side ? lx - x : x - lx, y - NY(n, lower + 1), V(n, lower + 1)};
	}
	const SAMPLE &ul = s[0], &ur = s[1], &ll = s[2], &lr = s[3];
	if (ul.has && ur.has && ll.has && lr.has && ul.dx + ur.dx != 0.0 && ll.dx + lr.dx != 0.0 && ul.dx + lr.dx != 0.0)
	{
		// Height of the line through the two upper nodes above the corner, measured at the
		// corner's x; b is the same for the depth of the lower line. With ul.dx = 2, ur.dx = 6,
		// ul.dy = 1 and ur.dy = 5, a is 1 + 4 * 2 / 8 = 2.
		double a = ul.dy + (ur.dy - ul.dy) * ul.dx / (ul.dx + ur.dx);
		double b = lr.dy + (ll.dy - lr.dy) * lr.dx / (ll.dx + lr.dx);
		double fx = ul.dx / (ul.dx + lr.dx);
		if (a + b != 0.0)
		{
			// 0 on the upper line and 1 on the lower one, as fx is 0 at the left nodes and 1 at
			// the right.
			double fy = a / (a + b);
			return ul.v + (ur.v - ul.v) * fx * (1 - fy) + (ll.v - ul.v) * fy * (1 - fx) + (lr.v - ul.v) * fx * fy;
		}
	}
	// Reached when a cell has no data or a divisor is 0; the samples then count by straight-line
	// distance.
	for (const SAMPLE &sample : s)
		mean.Add(sample.has, std::sqrt(sample.dx * sample.dx + sample.dy * sample.dy), sample.v);
	return mean.Result();
}

double CONTOUR_SHADING::Edge_Value(double x, double y)
{
	int C = columns, R = rows;
	// x and y are boundary numbers, not world positions: x = 3, y = 2.5 is the middle of cell row
	// 2 on column boundary 3. The outer edges are answered first, directly from their edge nodes.
	int ix = static_cast<int>(x), iy = static_cast<int>(y);
	if (x < 0.1)
		return V(std::clamp(ix, 0, C), std::clamp(iy + 1, 0, R));
	if (x > (C - 1) - 0.1)
		return V(std::clamp(ix + 1, 0, C), std::clamp(iy + 1, 0, R));
	if (y < 0.1)
		return V(std::clamp(ix + 1, 0, C), std::clamp(iy, 0, R));
	if (y > (R - 1) - 0.1)
		return V(std::clamp(ix + 1, 0, C), std::clamp(iy + 1, 0, R));
	MEAN mean;
	if (std::fabs(x - ix) < 0.00001)
	{
		// On column boundary ix, half-way up cell row iy.
		double yc = (by[iy] + by[iy + 1]) / 2, xb = bx[ix];
		for (int side = 0; side < 2; ++side)
		{
			int n = ix + side, cell = ix - 1 + side;
			if (std::fabs(NY(n, iy + 1) - yc) <= 0.00001)
			{
				// The node is level with the point, so it serves alone with its horizontal
				// distance.
				mean.Add(Has_Data(cell, iy), std::fabs(NX(n, iy + 1) - xb), V(n, iy + 1));
				continue;
			}
			int upper, lower;
			Upper_Lower(n, yc, iy - 1, iy, &upper, &lower);
			double udx = std::fabs(NX(n, upper + 1) - xb), udy = NY(n, upper + 1) - yc;
			double ldx = std::fabs(NX(n, lower + 1) - xb), ldy = yc - NY(n, lower + 1);
			double ud = std::sqrt(udx * udx + udy * udy), ld = std::sqrt(ldx * ldx + ldy * ldy);
			int uh = Has_Data(cell, upper), lh = Has_Data(cell, lower);
			double uv = V(n, upper + 1), lv = V(n, lower + 1);
			// Interpolates the column's value at height yc first, then weights it by horizontal
			// distance only. With lv = 10, uv = 30, ldy = 1 and udy = 3 it is 10 + 20 * 1 / 4 =
			// 15.
			if (uh && lh && ud > 0.0 && ld > 0.0 && udx > 0.0 && udy + ldy != 0.0)
				mean.Add_Weight(1.0 / udx, lv + (uv - lv) * ldy / (udy + ldy));
			else
			{
				mean.Add(uh, ud, uv);
				mean.Add(lh, ld, lv);
			}
		}
	}
	else
	{
		// On row boundary iy, half-way across cell column ix.
		double yb = by[iy];
		mean.Add(Has_Data(ix, iy - 1), std::fabs(NY(ix + 1, iy) - yb), V(ix + 1, iy));
		mean.Add(Has_Data(ix, iy), std::fabs(NY(ix + 1, iy + 1) - yb), V(ix + 1, iy + 1));
	}
	return mean.Result();
}

double CONTOUR_SHADING::Center_Value(int i, int j)
{
	return V(i + 1, j + 1);
}

float *CONTOUR_SHADING::Exchange_Colors(int n, const SHADE_ENTRY *list, const float *levels)
{
	CN_SETTINGS *settings = calc->Settings();
	auto stored = [settings]() {
		return std::abs(settings->Color_Count()) > 0 && settings->Shading_Entries() && settings->Shading_Values();
	};
	// A list already in the settings wins over the one passed in.
	if (levels && !stored())
	{
		// The count goes first because the two setters below copy |n| + 2 items by it.
		settings->Set_Color_Count(n);
		settings->Set_Shading_Entries(list);
		settings->Set_Shading_Values(levels);
	}
	if (!stored())
		return nullptr;
	Set_Colors(std::abs(settings->Color_Count()), settings->Shading_Entries());
	// Points into the settings' own array, so writing through it changes the stored levels.
	return settings->Shading_Values();
}

void CONTOUR_SHADING::Put_Image(int left, int top, int width, int rows_, const unsigned char *bytes)
{
	Device()->Bitmap(left, top, width, rows_, bytes, nullptr, nullptr);
}

void CONTOUR_SHADING::Print_Image(int, int left, int top, int width, int rows_, const unsigned char *bytes,
	const int *clip)
{
	UI_REGION region;
	// Without a clip rectangle the device gets a null region.
	if (clip)
	{
		region.left = clip[0];
		region.top = clip[1];
		region.right = clip[2];
		region.bottom = clip[3];
	}
	Device()->Device_Bitmap(left, top, width, rows_, bytes, nullptr, clip ? &region : nullptr);
}
