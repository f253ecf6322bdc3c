/*
 * Draws shapes, text and block copies into bitmaps in memory, with cairo for most copy-mode shapes
 * and text, and direct pixel writes for thin lines, exclusive-or, inversion, box lists and block
 * copies. A GDI_DC keeps the pen, brush, font, raster mode and clip and draws on the bitmap
 * selected into it, which it does not own. Its cairo context is made on first use and dropped when
 * the bitmap or the clip changes. A GDI_BITMAP likewise makes its pixels only when they are
 * needed. Code that writes pixels directly calls Bits() first, which flushes cairo, and Changed()
 * afterwards. Drawing then reports the touched box to the context's hook.
 */
#include "platform/gdi.h"

#include "core/hugemem.h"
#include "core/utf8.h"

#include <cairo.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

const char *const GDI_FONT_FACE = "DejaVu Sans";

// Colours are 0xRRGGBB with red in the high byte, so entry 9, 0x0000FF, is blue.
const GDI_COLOR GDI_STANDARD_COLORS[16] = {
	0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
	0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

GDI_COLOR Gdi_Standard_Color(int number)
{
	// A number outside 0 to 15 gives black.
	return number >= 0 && number < 16 ? GDI_STANDARD_COLORS[number] : 0;
}

// ---------------------------------------------------------------- bitmaps

GDI_BITMAP::GDI_BITMAP(int width_, int height_, int alpha_)
	: width(std::max(1, width_)), height(std::max(1, height_)), alpha(alpha_ ? 1 : 0)
{
}

// Only the bitmap's own reference is given up: a cairo context still open on the surface keeps the
// pixels alive. A GDI_DC must not draw on this bitmap afterwards, since it holds a plain pointer.
GDI_BITMAP::~GDI_BITMAP()
{
	if (surface)
		cairo_surface_destroy(surface);
}

// An image surface with its pixels. None to be had is memory refused, as to any allocation of
// the program: its policy ends the job, or the program, saying so (one that returns freed
// some, and the surface is asked for again); never a surface without pixels to draw into.
static cairo_surface_t *Gdi_Image_Surface(cairo_format_t format, int width, int height)
{
	for (;;)
	{
		cairo_surface_t *made = cairo_image_surface_create(format, width, height);
		if (cairo_surface_status(made) != CAIRO_STATUS_NO_MEMORY)
			return made;
		cairo_surface_destroy(made);
		// The policy is called only when Gv_Free_Kept_Blocks answers zero. Either way the loop
		// then asks cairo again.
		if (!Gv_Free_Kept_Blocks())
			Out_Of_Memory_Policy();
	}
}

static void Gdi_Fill_Pixels(cairo_surface_t *surface, int width, int height, GDI_COLOR color)
{
	// Drawing that cairo still holds back must reach the memory before it is written directly, or
	// it could land on top of the fill later.
	cairo_surface_flush(surface);
	uint8_t *bits = cairo_image_surface_get_data(surface);
	int stride = cairo_image_surface_get_stride(surface);
	// The top byte is set to full alpha, so the fill is opaque in a bitmap with alpha too:
	// 0x0000FF is stored as 0xFF0000FF.
	uint32_t pixel = (color & 0xFFFFFF) | 0xFF000000u;
	// The stride counts bytes, not pixels, so the row address is worked out before the cast to
	// 32-bit pixels.
	for (int y = 0; y < height; ++y)
		std::fill_n((uint32_t *)(bits + (size_t)y * stride), width, pixel);
	cairo_surface_mark_dirty(surface);
}

// Makes the pixels on the first call, even on a const bitmap. From then on the surface holds the
// truth, and the remembered fill colour is no longer read.
cairo_surface_t *GDI_BITMAP::Surface() const
{
	if (!surface)
	{
		// Fresh image surfaces are zeroed: black, or clear with alpha.
		surface = Gdi_Image_Surface(alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height);
		if (filled)
			Gdi_Fill_Pixels(surface, width, height, fillColor);
	}
	return surface;
}

// Answers 1 and the colour as long as no pixels exist, black when nothing was filled. Once there
// is a surface the answer is 0, even if its pixels happen to be alike.
int GDI_BITMAP::Uniform(GDI_COLOR &color) const
{
	if (surface)
		return 0;
	color = filled ? (fillColor & 0xFFFFFF) : 0;
	return 1;
}

int GDI_BITMAP::Stride() const
{
	// Worked out from the format and width alone, so asking for the stride does not create the
	// pixels.
	return cairo_format_stride_for_width(alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width);
}

// The caller may write through the pointer but must call Changed() afterwards, so that cairo does
// not go on with a stale idea of the surface.
uint8_t *GDI_BITMAP::Bits()
{
	cairo_surface_t *pixels = Surface();
	cairo_surface_flush(pixels);
	return cairo_image_surface_get_data(pixels);
}

void GDI_BITMAP::Changed()
{
	cairo_surface_mark_dirty(Surface());
}

uint32_t GDI_BITMAP::Raw_Pixel(int x, int y) const
{
	// The answer for a place outside equals an opaque white pixel in a bitmap with alpha, so it
	// cannot by itself tell the two apart.
	if (x < 0 || y < 0 || x >= width || y >= height)
		return 0xFFFFFFFF;
	// A bitmap without pixels is answered from the remembered fill, so reading does not create the
	// surface.
	if (!surface)
		return filled ? (fillColor & 0xFFFFFF) | 0xFF000000u : 0;
	cairo_surface_flush(surface);
	const uint8_t *row = cairo_image_surface_get_data(surface) + (size_t)y * Stride();
	return ((const uint32_t *)row)[x];
}

GDI_COLOR GDI_BITMAP::Pixel(int x, int y) const
{
	uint32_t raw = Raw_Pixel(x, y);
	// The range is tested again because white inside the bitmap can also be stored as 0xFFFFFFFF:
	// inside it becomes 0xFFFFFF, while outside the full value is kept as the mark of no pixel.
	return raw == 0xFFFFFFFF && (x < 0 || y < 0 || x >= width || y >= height) ? raw : (raw & 0xFFFFFF);
}

void GDI_BITMAP::Set_Pixel(int x, int y, GDI_COLOR color)
{
	if (x < 0 || y < 0 || x >= width || y >= height)
		return;
	// Bits() creates the surface when needed and flushes it. Doing this for each pixel is costly,
	// so larger areas are better filled by Fill or by Fill_Boxes of a context.
	uint8_t *row = Bits() + (size_t)y * Stride();
	((uint32_t *)row)[x] = (color & 0xFFFFFF) | 0xFF000000u;
	Changed();
}

void GDI_BITMAP::Fill(GDI_COLOR color)
{
	if (!surface)
	{
		// The pixels wait until something draws on them or reads them.
		filled = 1;
		fillColor = color;
		return;
	}
	Gdi_Fill_Pixels(surface, width, height, color);
}

int GDI_BITMAP::Save_PNG(const char *path) const
{
	// Surface() makes the pixels if there are none yet, so a bitmap that was only filled is
	// written at its full size and in its colour.
	return cairo_surface_write_to_png(Surface(), path) == CAIRO_STATUS_SUCCESS;
}

// ---------------------------------------------------------------- device-independent bitmaps

size_t Gdi_DIB_Stride(int32_t width, uint16_t bitCount)
{
	// Zero means the format is refused. The upper limit keeps the bit count of a row small enough
	// that the sums below cannot overflow.
	if (width <= 0 || width > 65535)
		return 0;
	switch (bitCount)
	{
	case 1: case 4: case 8: case 24: case 32:
		break;
	default:
		return 0;
	}
	size_t bitsPerRow = (size_t)width * bitCount;
	// Rows are padded to whole groups of four bytes. Five pixels of 24 bits are 120 bits, (120 +
	// 31) / 32 = 4 groups, so 16 bytes.
	return ((bitsPerRow + 31) / 32) * 4;
}

GDI_BITMAP *Gdi_Create_DIB_Section(const GDI_DIB_INFO &info, const uint8_t *bits, size_t size)
{
	size_t stride = Gdi_DIB_Stride(info.width, info.bitCount);
	// The height's range is checked before std::abs, which has no valid answer for the smallest
	// int. A null result means the description or the data was refused; otherwise the caller owns
	// the new bitmap.
	if (!stride || info.height == 0 || info.height < -65535 || info.height > 65535 || !bits)
		return nullptr;
	int rows = std::abs(info.height);
	// Dividing avoids a product that could overflow. Ten rows of 16 bytes need 160 bytes: with
	// 159, 159 / 16 = 9 is less than 10 and the data is refused.
	if (size / stride < (size_t)rows)
		return nullptr;
	size_t colors = 0;
	if (info.bitCount <= 8)
	{
		// Zero colours used stands for a full table, 16 entries at 4 bits. The table must hold
		// four bytes for each entry.
		colors = info.colorsUsed ? info.colorsUsed : (size_t)1 << info.bitCount;
		if (colors > ((size_t)1 << info.bitCount) || !info.colorTable || info.colorTableSize / 4 < colors)
			return nullptr;
	}
	GDI_BITMAP *bitmap = new GDI_BITMAP(info.width, rows);
	uint8_t *out = bitmap->Bits();
	for (int y = 0; y < rows; ++y)
	{
		// A positive height means the rows are stored bottom first: of 3 rows, output row 0 reads
		// stored row 2. A negative height means they are already top first.
		const uint8_t *in = bits + (size_t)(info.height > 0 ? rows - 1 - y : y) * stride;
		uint32_t *dest = (uint32_t *)(out + (size_t)y * bitmap->Stride());
		for (int x = 0; x < info.width; ++x)
		{
			uint32_t rgb = 0;
			if (info.bitCount <= 8)
			{
				// Small pixels are packed with the leftmost in the high bits. At 4 bits, x = 3 is
				// the low half of byte 1; at 1 bit, x = 9 is bit 6 of byte 1.
				size_t index;
				if (info.bitCount == 8)
					index = in[x];
				else if (info.bitCount == 4)
					index = (in[x / 2] >> ((x & 1) ? 0 : 4)) & 0x0F;
				else
					index = (in[x / 8] >> (7 - (x & 7))) & 1;
				// A shortened table can leave an index without an entry. Such a pixel stays black
				// instead of reading past the table.
				if (index < colors)
				{
					// Table entries, like the direct pixels below, hold blue, green and red in
					// that byte order.
					const uint8_t *entry = info.colorTable + index * 4;
					rgb = ((uint32_t)entry[2] << 16) | ((uint32_t)entry[1] << 8) | entry[0];
				}
			}
			else
			{
				// Pixels of 24 and 32 bits differ only in their spacing; the fourth byte of the
				// latter is not read as alpha.
				const uint8_t *pixel = in + (size_t)x * (info.bitCount / 8);
				rgb = ((uint32_t)pixel[2] << 16) | ((uint32_t)pixel[1] << 8) | pixel[0];
			}
			dest[x] = rgb | 0xFF000000u;
		}
	}
	bitmap->Changed();
	return bitmap;
}

// ---------------------------------------------------------------- device contexts

GDI_DC::GDI_DC(GDI_BITMAP *bitmap_) : bitmap(bitmap_), cr(nullptr)
{
}

GDI_DC::~GDI_DC()
{
	Drop_Cairo();
}

// The cairo context is tied to one surface and carries the clip it was made with, so it has to go
// whenever either changes. Cairo() makes a new one when it is next needed.
void GDI_DC::Drop_Cairo()
{
	if (cr)
	{
		cairo_destroy(cr);
		cr = nullptr;
	}
}

// Hands back the earlier bitmap so that the caller can restore or free it. Null may be selected:
// Clip_Box and Cairo() then refuse, and nothing is drawn.
GDI_BITMAP *GDI_DC::Select_Bitmap(GDI_BITMAP *bitmap_)
{
	GDI_BITMAP *previous = bitmap;
	Drop_Cairo();
	bitmap = bitmap_;
	return previous;
}

void GDI_DC::Set_Pen(GDI_COLOR color, int width, int style)
{
	penColor = color & 0xFFFFFF;
	penWidth = std::max(1, width);
	penStyle = style;
}

void GDI_DC::Set_Brush(GDI_COLOR color)
{
	brushKind = 1;
	brushColor = color & 0xFFFFFF;
}

void GDI_DC::Set_Pattern_Brush(const uint8_t rows[8], GDI_COLOR foreground, GDI_COLOR background, int transparent)
{
	brushKind = 2;
	// The rows are copied, so the caller's array need not outlive the call.
	std::memcpy(pattern, rows, 8);
	brushColor = foreground & 0xFFFFFF;
	patternBack = background & 0xFFFFFF;
	patternTransparent = transparent;
}

void GDI_DC::Set_Null_Brush()
{
	brushKind = 0;
}

// Answers the mode it replaces, so that a caller can put it back after its drawing.
int GDI_DC::Set_ROP2(int mode)
{
	int previous = rop2;
	rop2 = mode;
	return previous;
}

void GDI_DC::Set_Font(int pixelHeight, int bold)
{
	fontHeight = std::max(1, pixelHeight);
	fontBold = bold;
}

// Right and bottom lie just outside the clip, as Clip_Box and the pixel loops take them.
void GDI_DC::Set_Clip(int left, int top, int right, int bottom)
{
	clipOn = 1;
	clipLeft = left;
	clipTop = top;
	clipRight = right;
	clipBottom = bottom;
	Drop_Cairo();
}

void GDI_DC::Clear_Clip()
{
	clipOn = 0;
	Drop_Cairo();
}

void GDI_DC::Set_Changed_Hook(CHANGED_HOOK hook, void *data)
{
	changedHook = hook;
	changedData = data;
}

// Takes wide integers so that callers can add widths and margins to coordinates near the int
// limits. The box is cut to the bitmap, not to the clip, so it may be larger than what was drawn:
// -5 to 10 on a bitmap 8 wide is reported as 0 to 8. An empty box does not reach the hook.
void GDI_DC::Changed(long long left, long long top, long long right, long long bottom)
{
	if (!changedHook)
		return;
	long long width = bitmap ? bitmap->Width() : INT_MAX, height = bitmap ? bitmap->Height() : INT_MAX;
	left = std::clamp(left, 0LL, width);
	right = std::clamp(right, 0LL, width);
	top = std::clamp(top, 0LL, height);
	bottom = std::clamp(bottom, 0LL, height);
	if (right > left && bottom > top)
		changedHook(changedData, (int)left, (int)top, (int)right, (int)bottom);
}

// The box drawing may touch: the bitmap cut to the clip rectangle. 0 when empty.
int GDI_DC::Clip_Box(int &left, int &top, int &right, int &bottom) const
{
	if (!bitmap)
		return 0;
	left = 0;
	top = 0;
	right = bitmap->Width();
	bottom = bitmap->Height();
	if (clipOn)
	{
		left = std::max(left, clipLeft);
		top = std::max(top, clipTop);
		right = std::min(right, clipRight);
		bottom = std::min(bottom, clipBottom);
	}
	// A clip that misses the bitmap leaves the edges crossed: a clip of 10 to 20 on a bitmap 8
	// wide gives left 10 and right 8, which counts as empty.
	return right > left && bottom > top;
}

cairo_t *GDI_DC::Cairo()
{
	if (!bitmap)
		return nullptr;
	if (!cr)
	{
		cr = cairo_create(bitmap->Surface());
		cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
		if (clipOn)
		{
			// The clip is built into the context once, here. This is why Set_Clip and Clear_Clip
			// drop the context.
			cairo_rectangle(cr, clipLeft, clipTop, clipRight - clipLeft, clipBottom - clipTop);
			cairo_clip(cr);
		}
	}
	// The context is reused, so whatever the last drawing left is reset: its path, and the
	// smoothing that Text_Out turns on. The colour source is not reset; each caller sets its own.
	cairo_new_path(cr);
	cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
	cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
	return cr;
}

static void Set_Color(cairo_t *cr, GDI_COLOR color)
{
	cairo_set_source_rgb(cr, ((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, (color & 0xFF) / 255.0);
}

// A nonzero `brush` asks for the brush, zero for the pen. The pen and a solid brush are plain
// colours; a pattern brush becomes a repeating tile of 8 by 8 pixels.
void GDI_DC::Apply_Source(cairo_t *context, int brush)
{
	if (!brush || brushKind != 2)
	{
		Set_Color(context, brush ? brushColor : penColor);
		return;
	}
	cairo_surface_t *tile = Gdi_Image_Surface(CAIRO_FORMAT_ARGB32, 8, 8);
	uint8_t *data = cairo_image_surface_get_data(tile);
	int stride = cairo_image_surface_get_stride(tile);
	for (int y = 0; y < 8; ++y)
		for (int x = 0; x < 8; ++x)
		{
			uint32_t *pixel = (uint32_t *)(data + y * stride) + x;
			// The highest bit is the leftmost pixel, so a row of 0x80 sets only column 0. A clear
			// bit takes the background colour or, with a transparent pattern, stays fully clear
			// and leaves what is below.
			if (pattern[y] & (0x80 >> x))
				*pixel = brushColor | 0xFF000000u;
			else
				*pixel = patternTransparent ? 0 : (patternBack | 0xFF000000u);
		}
	cairo_surface_mark_dirty(tile);
	cairo_pattern_t *source = cairo_pattern_create_for_surface(tile);
	// The tile repeats from the origin of the coordinates in force now, so shapes filled next to
	// each other continue one pattern. Callers must therefore set the source before they scale.
	cairo_pattern_set_extend(source, CAIRO_EXTEND_REPEAT);
	// Without smoothing, the tile's pixels are copied exactly.
	cairo_pattern_set_filter(source, CAIRO_FILTER_NEAREST);
	cairo_set_source(context, source);
	// The context keeps its own reference to the pattern, and the pattern one to the tile, so both
	// are released here.
	cairo_pattern_destroy(source);
	cairo_surface_destroy(tile);
}

// ---- pixel work for exclusive-or and inversion: the shape is rendered into a mask
// first, then the pixels under it are changed bit by bit, so drawing twice restores.

static void Xor_Pixels(GDI_BITMAP *bitmap, cairo_surface_t *mask, int originX, int originY, GDI_COLOR color, int invert)
{
	cairo_surface_flush(mask);
	const uint8_t *maskData = cairo_image_surface_get_data(mask);
	int maskStride = cairo_image_surface_get_stride(mask);
	int maskWidth = cairo_image_surface_get_width(mask);
	int maskHeight = cairo_image_surface_get_height(mask);
	uint8_t *bits = bitmap->Bits();
	int stride = bitmap->Stride();
	for (int y = 0; y < maskHeight; ++y)
	{
		int by = originY + y;
		if (by < 0 || by >= bitmap->Height())
			continue;
		uint32_t *row = (uint32_t *)(bits + (size_t)by * stride);
		for (int x = 0; x < maskWidth; ++x)
		{
			int bx = originX + x;
			// Coverage below one half counts as none, so a pixel is changed entirely or not at
			// all. A partial change could not be undone by drawing again.
			if (bx < 0 || bx >= bitmap->Width() || maskData[y * maskStride + x] < 128)
				continue;
			uint32_t pixel = row[bx];
			// Both changes undo themselves: 0xFF00FF with colour 0x0000FF becomes 0xFF0000, and a
			// second pass gives 0xFF00FF again. Inverting 0x123456 gives 0xEDCBA9 and back. The
			// top byte is kept as it was.
			uint32_t rgb = invert ? (~pixel & 0xFFFFFF) : ((pixel ^ color) & 0xFFFFFF);
			row[bx] = (pixel & 0xFF000000u) | rgb;
		}
	}
	bitmap->Changed();
}

// Calls `draw` on a cairo context of an A8 mask covering the clip box, then changes
// the pixels the mask covers. Answers the changed box through `box` (l, t, r, b).
template <class DRAW> static void Xor_Shape(GDI_BITMAP *bitmap, int left, int top, int right, int bottom, GDI_COLOR color,
	int invert, DRAW draw)
{
	// The box must not be empty, so callers ask Clip_Box first. The mask is only as large as that
	// box, which also does the clipping.
	cairo_surface_t *mask = Gdi_Image_Surface(CAIRO_FORMAT_A8, right - left, bottom - top);
	cairo_t *context = cairo_create(mask);
	cairo_set_antialias(context, CAIRO_ANTIALIAS_NONE);
	// Shapes keep using bitmap coordinates: with left at 100, a point at x = 105 lands in mask
	// column 5. Xor_Pixels adds the same offset back.
	cairo_translate(context, -left, -top);
	// The mask records coverage only, so `draw` must leave this opaque source in place; the colour
	// is applied afterwards.
	cairo_set_source_rgba(context, 0, 0, 0, 1);
	draw(context);
	cairo_destroy(context);
	Xor_Pixels(bitmap, mask, left, top, color, invert);
	cairo_surface_destroy(mask);
}

// ---- lines: one-pixel lines are stepped pixel by pixel so that they land exactly where
// the callers expect and exclusive-or lines erase themselves.

static void Line_Pixels(GDI_BITMAP *bitmap, int x1, int y1, int x2, int y2, int includeEnd, int left, int top,
	int right, int bottom, GDI_COLOR color, int mode, int style)
{
	uint8_t *bits = bitmap->Bits();
	int stride = bitmap->Stride();
	// The error term weighs the horizontal distance, kept positive, against the vertical one, kept
	// negative. This lets one loop serve every direction and slope.
	int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
	int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
	int error = dx + dy;
	int x = x1, y = y1;
	int step = 0;
	// Lines far outside the bitmap are stepped only through the part that can show.
	long long guard = (long long)std::abs(x2 - x1) + std::abs(y2 - y1) + 2;
	// Each pass moves at least one pixel in x or y, so the sum of both distances is enough to
	// reach the end, and the guard bounds the loop.
	while (guard-- > 0)
	{
		int last = (x == x2 && y == y2);
		// Leaving out the end lets joined segments share a corner that is drawn once. In
		// exclusive-or mode a corner drawn twice would vanish.
		if (last && !includeEnd)
			break;
		// Dots show every second step and dashes five steps out of eight. Steps hidden by the clip
		// are counted too, so the pattern does not shift when only part of a line is redrawn.
		int visible = style == GDI_PS_DOT ? (step % 2 == 0) : style == GDI_PS_DASH ? (step % 8 < 5) : 1;
		if (visible && x >= left && x < right && y >= top && y < bottom)
		{
			uint32_t *pixel = (uint32_t *)(bits + (size_t)y * stride) + x;
			if (mode == GDI_R2_XORPEN)
				*pixel = (*pixel & 0xFF000000u) | ((*pixel ^ color) & 0xFFFFFF);
			else if (mode == GDI_R2_NOT)
				*pixel = (*pixel & 0xFF000000u) | (~*pixel & 0xFFFFFF);
			else
				*pixel = color | 0xFF000000u;
		}
		if (last)
			break;
		++step;
		// From (0,0) to (3,1) the error starts at 2 and the pixels are (0,0), (1,0) and (2,1),
		// with (3,1) added only when the end is included. Both tests use the doubled error from
		// before the step, so a step can be diagonal.
		int e2 = 2 * error;
		if (e2 >= dy)
		{
			error += dy;
			x += sx;
		}
		if (e2 <= dx)
		{
			error += dx;
			y += sy;
		}
	}
	bitmap->Changed();
}

// Clips a segment to a box (inclusive integer box) so that huge coordinates never make
// the stepping loop long. Answers 0 when nothing remains.
static int Clip_Segment(double &x1, double &y1, double &x2, double &y2, double left, double top, double right,
	double bottom)
{
	// t0 and t1 bound the part of the segment still inside, as fractions of its length. For x from
	// 0 to 100 and a box from 10 to 50, the left side raises t0 to 0.1 and the right side lowers
	// t1 to 0.5, leaving 10 to 50.
	double t0 = 0.0, t1 = 1.0;
	double dx = x2 - x1, dy = y2 - y1;
	double p[4] = {-dx, dx, -dy, dy};
	double q[4] = {x1 - left, right - x1, y1 - top, bottom - y1};
	for (int i = 0; i < 4; ++i)
	{
		// The segment runs parallel to this side: it is either wholly outside, or the side does
		// not limit it.
		if (p[i] == 0)
		{
			if (q[i] < 0)
				return 0;
			continue;
		}
		double r = q[i] / p[i];
		// A negative value means the segment enters across this side, a positive one that it
		// leaves.
		if (p[i] < 0)
			t0 = std::max(t0, r);
		else
			t1 = std::min(t1, r);
		if (t0 > t1)
			return 0;
	}
	// Both new ends are worked out from the old start before anything is overwritten.
	double nx1 = x1 + t0 * dx, ny1 = y1 + t0 * dy;
	double nx2 = x1 + t1 * dx, ny2 = y1 + t1 * dy;
	x1 = nx1;
	y1 = ny1;
	x2 = nx2;
	y2 = ny2;
	return 1;
}

static void Segment(GDI_DC *dc, GDI_BITMAP *bitmap, int x1, int y1, int x2, int y2, int includeEnd, int left, int top,
	int right, int bottom, GDI_COLOR color, int mode, int style)
{
	// A segment with both ends beyond the same side cannot show and is dropped early. The margin
	// leaves room for rounding when a segment is cut.
	int margin = 2;
	if ((x1 < left - margin && x2 < left - margin) || (x1 >= right + margin && x2 >= right + margin) ||
		(y1 < top - margin && y2 < top - margin) || (y1 >= bottom + margin && y2 >= bottom + margin))
		return;
	// Cutting rounds the ends and can shift the line slightly, so it is kept for coordinates
	// beyond 1048576. Below that the differences fit an int easily, and the line keeps its exact
	// pixels.
	const long long far = 1 << 20;
	if (std::llabs((long long)x1) > far || std::llabs((long long)x2) > far || std::llabs((long long)y1) > far ||
		std::llabs((long long)y2) > far)
	{
		double a = x1, b = y1, c = x2, d = y2;
		if (!Clip_Segment(a, b, c, d, left - margin, top - margin, right + margin, bottom + margin))
			return;
		x1 = (int)std::lround(a);
		y1 = (int)std::lround(b);
		x2 = (int)std::lround(c);
		y2 = (int)std::lround(d);
		includeEnd = 1;
	}
	Line_Pixels(bitmap, x1, y1, x2, y2, includeEnd, left, top, right, bottom, color, mode, style);
	// The far edges are exclusive, hence the added one: a segment within a single pixel still
	// reports a box of 1 by 1.
	dc->Changed(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1LL, std::max(y1, y2) + 1LL);
}

void GDI_DC::Move_To(int x, int y)
{
	penX = x;
	penY = y;
}

void GDI_DC::Line_To(int x, int y)
{
	int left, top, right, bottom;
	if (penStyle != GDI_PS_NULL && Clip_Box(left, top, right, bottom))
	{
		// A thin line leaves out its end pixel, because the next Line_To starts there.
		if (penWidth <= 1)
			Segment(this, bitmap, penX, penY, x, y, 0, left, top, right, bottom, penColor, rop2, penStyle);
		else
		{
			// The half moves the ends to the middle of their pixels, so the width spreads evenly
			// to both sides. Wide lines are drawn solid: the dot and dash styles are not applied
			// to them.
			double x1 = penX + 0.5, y1 = penY + 0.5, x2 = x + 0.5, y2 = y + 0.5;
			auto path = [&](cairo_t *context) {
				cairo_set_line_width(context, penWidth);
				cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
				cairo_move_to(context, x1, y1);
				cairo_line_to(context, x2, y2);
				cairo_stroke(context);
			};
			// Copy mode can draw straight through cairo. The other modes depend on the pixels
			// already there, so the same path goes into a mask instead.
			if (rop2 == GDI_R2_COPYPEN)
			{
				cairo_t *context = Cairo();
				Set_Color(context, penColor);
				path(context);
			}
			else
				Xor_Shape(bitmap, left, top, right, bottom, penColor, rop2 == GDI_R2_NOT, path);
			// Covers half the pen and the round ends, with one pixel to spare. A pen 5 wide gives
			// 3, so a line from x = 10 to 20 reports 7 to 24.
			int half = penWidth / 2 + 1;
			Changed((long long)std::min(penX, x) - half, (long long)std::min(penY, y) - half,
				(long long)std::max(penX, x) + half + 1, (long long)std::max(penY, y) + half + 1);
		}
	}
	// The position moves even when nothing was drawn, so that a chain of lines goes on correctly
	// past hidden parts.
	penX = x;
	penY = y;
}

// Fills the current shape path with the brush and strokes it with the pen, in the raster
// mode of the context. `pathFill` and `pathStroke` build the two paths.
template <class FILL, class STROKE> static void Paint(GDI_DC *dc, GDI_BITMAP *bitmap, int rop2, int brushKind,
	int penStyle, int penWidth, GDI_COLOR penColor, GDI_COLOR brushColor, int left, int top, int right, int bottom,
	FILL pathFill, STROKE pathStroke)
{
	(void)penWidth;
	if (rop2 == GDI_R2_COPYPEN)
	{
		// In copy mode `pathFill` sets the brush source itself, since that may be a pattern, while
		// the pen's colour is set here.
		cairo_t *context = dc->Cairo();
		if (brushKind)
		{
			pathFill(context);
			cairo_fill(context);
		}
		if (penStyle != GDI_PS_NULL)
		{
			// Asking for the context again clears any path left over before the outline is built.
			cairo_t *strokeContext = dc->Cairo();
			Set_Color(strokeContext, penColor);
			pathStroke(strokeContext);
		}
		return;
	}
	int invert = rop2 == GDI_R2_NOT;
	// Fill and outline each get a mask of their own. Patterns are not used in these modes: the
	// brush acts as its plain foreground colour.
	if (brushKind)
		Xor_Shape(bitmap, left, top, right, bottom, brushColor, invert, [&](cairo_t *context) {
			pathFill(context);
			cairo_fill(context);
		});
	if (penStyle != GDI_PS_NULL)
		Xor_Shape(bitmap, left, top, right, bottom, penColor, invert, pathStroke);
}

void GDI_DC::Rectangle(int left_, int top_, int right_, int bottom_)
{
	int left, top, right, bottom;
	if (!Clip_Box(left, top, right, bottom))
		return;
	// The corners may come in any order. A box without width or height draws nothing.
	int l = std::min(left_, right_), r = std::max(left_, right_);
	int t = std::min(top_, bottom_), b = std::max(top_, bottom_);
	if (r <= l || b <= t)
		return;
	// The fill stops where the frame begins, so in exclusive-or mode no pixel is changed by both.
	// A box from 0 to 10 with a pen of 1 is filled from 1 to 9.
	int inset = penStyle == GDI_PS_NULL ? 0 : penWidth;
	auto fill = [&](cairo_t *c) {
		if (rop2 == GDI_R2_COPYPEN)
			Apply_Source(c, 1);
		// When the pen takes up the whole box there is no inside left. The frame below then leaves
		// out its inner box and becomes solid: a box 4 wide with a pen of 2.
		if (r - l > 2 * inset && b - t > 2 * inset)
			cairo_rectangle(c, l + inset, t + inset, r - l - 2 * inset, b - t - 2 * inset);
	};
	auto stroke = [&](cairo_t *c) {
		// The frame is the ring between the outer box and the box inset by the pen width.
		cairo_set_fill_rule(c, CAIRO_FILL_RULE_EVEN_ODD);
		cairo_rectangle(c, l, t, r - l, b - t);
		if (r - l > 2 * inset && b - t > 2 * inset)
			cairo_rectangle(c, l + inset, t + inset, r - l - 2 * inset, b - t - 2 * inset);
		cairo_fill(c);
		// The context is kept for later drawing, so the usual fill rule is put back.
		cairo_set_fill_rule(c, CAIRO_FILL_RULE_WINDING);
	};
	Paint(this, bitmap, rop2, brushKind, penStyle, penWidth, penColor, brushColor, left, top, right, bottom, fill,
		stroke);
	Changed(l, t, r, b);
}

void GDI_DC::Fill_Rect(int left_, int top_, int right_, int bottom_, GDI_COLOR color)
{
	// This fill takes only the given colour and the clip; pen, brush and raster mode play no part.
	int l = std::min(left_, right_), r = std::max(left_, right_);
	int t = std::min(top_, bottom_), b = std::max(top_, bottom_);
	GDI_COLOR previous = 0;
	int boxLeft, boxTop, boxRight, boxBottom;
	// The shortcut needs a bitmap without pixels, a clip that leaves all of it open and a box that
	// covers it. If any part stayed outside, the bitmap would no longer be one colour.
	if (bitmap && bitmap->Uniform(previous) && r > l && b > t && Clip_Box(boxLeft, boxTop, boxRight, boxBottom) &&
		l <= boxLeft && t <= boxTop && r >= boxRight && b >= boxBottom && boxLeft == 0 && boxTop == 0 &&
		boxRight == bitmap->Width() && boxBottom == bitmap->Height())
	{
		// A bitmap nothing was drawn on, filled whole: it stays one colour, without pixels.
		bitmap->Fill(color);
		Changed(l, t, r, b);
		return;
	}
	cairo_t *context = Cairo();
	if (!context)
		return;
	if (r <= l || b <= t)
		return;
	Set_Color(context, color);
	cairo_rectangle(context, l, t, r - l, b - t);
	cairo_fill(context);
	Changed(l, t, r, b);
}

void GDI_DC::Fill_Boxes(const GDI_FILL_BOX *boxes, size_t count)
{
	int left, top, right, bottom;
	if (!count || !Clip_Box(left, top, right, bottom))
		return;
	// cairo writes an opaque colour as 0xFFRRGGBB into both bitmap formats, and repeats a
	// pattern tile from the bitmap's origin.
	uint8_t *bits = bitmap->Bits();
	const long long stride = bitmap->Stride();
	// The joint box starts inside out, so the first box drawn sets all its edges. If every box is
	// skipped it stays empty, and Changed() does not call the hook.
	int changed_left = right, changed_top = bottom, changed_right = left, changed_bottom = top;
	for (size_t i = 0; i < count; ++i)
	{
		const GDI_FILL_BOX &box = boxes[i];
		// Each box is put in order and cut to the clip here, because direct writes bypass cairo's
		// clipping.
		int l = std::max(std::min(box.left, box.right), left), r = std::min(std::max(box.left, box.right), right);
		int t = std::max(std::min(box.top, box.bottom), top), b = std::min(std::max(box.top, box.bottom), bottom);
		if (r <= l || b <= t)
			continue;
		const uint32_t fore = 0xFF000000u | (box.color & 0xFFFFFF), back = 0xFF000000u | (box.back & 0xFFFFFF);
		for (int y = t; y < b; ++y)
		{
			uint32_t *row = reinterpret_cast<uint32_t *>(bits + y * stride);
			// The pattern row follows the bitmap's y, not the box's, so neighbouring boxes join
			// without a seam. No pattern means solid foreground. At x = 10 the bit tested is 0x80
			// >> 2, which is 0x20.
			uint8_t rowBits = box.pattern ? box.pattern[y & 7] : 0xFF;
			// Rows of a single colour are filled in one go instead of testing each bit.
			if (rowBits == 0xFF || rowBits == 0)
				std::fill(row + l, row + r, rowBits ? fore : back);
			else
				for (int x = l; x < r; ++x)
					row[x] = rowBits & (0x80 >> (x & 7)) ? fore : back;
		}
		changed_left = std::min(changed_left, l);
		changed_top = std::min(changed_top, t);
		changed_right = std::max(changed_right, r);
		changed_bottom = std::max(changed_bottom, b);
	}
	bitmap->Changed();
	Changed(changed_left, changed_top, changed_right, changed_bottom);
}

static void Points_Box(const GDI_POINT *points, int count, int &l, int &t, int &r, int &b)
{
	// Reads the first point unconditionally, so `count` must be at least 1. The box includes its
	// far points, and callers add one for an exclusive edge.
	l = r = points[0].x;
	t = b = points[0].y;
	for (int i = 1; i < count; ++i)
	{
		l = std::min(l, points[i].x);
		r = std::max(r, points[i].x);
		t = std::min(t, points[i].y);
		b = std::max(b, points[i].y);
	}
}

void GDI_DC::Polygon(const GDI_POINT *points, int count)
{
	int left, top, right, bottom;
	if (!points || count < 2 || !Clip_Box(left, top, right, bottom))
		return;
	auto fill = [&](cairo_t *c) {
		if (rop2 == GDI_R2_COPYPEN)
			Apply_Source(c, 1);
		cairo_move_to(c, points[0].x + 0.5, points[0].y + 0.5);
		for (int i = 1; i < count; ++i)
			cairo_line_to(c, points[i].x + 0.5, points[i].y + 0.5);
		cairo_close_path(c);
	};
	// Two points enclose no area, so they get only the outline.
	if (brushKind && count >= 3)
	{
		if (rop2 == GDI_R2_COPYPEN)
		{
			cairo_t *context = Cairo();
			fill(context);
			cairo_fill(context);
		}
		else
			Xor_Shape(bitmap, left, top, right, bottom, brushColor, rop2 == GDI_R2_NOT, [&](cairo_t *c) {
				fill(c);
				cairo_fill(c);
			});
	}
	if (penStyle != GDI_PS_NULL)
	{
		// Line_To moves the pen position, but a polygon must leave the caller's position as it
		// was.
		int savedX = penX, savedY = penY;
		if (penWidth <= 1)
		{
			for (int i = 0; i < count; ++i)
			{
				const GDI_POINT &a = points[i];
				// The remainder closes the figure: after the last point comes point 0. Each edge
				// leaves out its end, which is where the next edge starts.
				const GDI_POINT &b = points[(i + 1) % count];
				Segment(this, bitmap, a.x, a.y, b.x, b.y, 0, left, top, right, bottom, penColor, rop2, penStyle);
			}
		}
		else
		{
			Move_To(points[0].x, points[0].y);
			for (int i = 1; i <= count; ++i)
				Line_To(points[i % count].x, points[i % count].y);
		}
		penX = savedX;
		penY = savedY;
	}
	int l, t, r, b;
	Points_Box(points, count, l, t, r, b);
	// The outline reaches beyond the points, so the box is widened by the full pen width.
	Changed((long long)l - penWidth, (long long)t - penWidth, (long long)r + penWidth + 1, (long long)b + penWidth + 1);
}

void GDI_DC::Polyline(const GDI_POINT *points, int count)
{
	if (!points || count < 2)
		return;
	int savedX = penX, savedY = penY;
	Move_To(points[0].x, points[0].y);
	// Goes through Line_To, so clip, style, raster mode and change reports are those of single
	// lines. The position is put back afterwards.
	for (int i = 1; i < count; ++i)
		Line_To(points[i].x, points[i].y);
	penX = savedX;
	penY = savedY;
}

void GDI_DC::Ellipse(int left_, int top_, int right_, int bottom_)
{
	int left, top, right, bottom;
	if (!Clip_Box(left, top, right, bottom))
		return;
	int l = std::min(left_, right_), r = std::max(left_, right_);
	int t = std::min(top_, bottom_), b = std::max(top_, bottom_);
	if (r - l < 1 || b - t < 1)
		return;
	// A box from 0 to 10 across and 0 to 6 down has its centre at (5, 3) and radii 5 and 3, so the
	// outline touches the box edges.
	double cx = (l + r) / 2.0, cy = (t + b) / 2.0;
	double rx = (r - l) / 2.0, ry = (b - t) / 2.0;
	auto shape = [&](cairo_t *c, double shrink) {
		cairo_save(c);
		cairo_translate(c, cx, cy);
		// The limit keeps the scale above zero when the pen is wider than the radius. A zero scale
		// would put the cairo context in error for good.
		cairo_scale(c, std::max(0.01, rx - shrink), std::max(0.01, ry - shrink));
		cairo_arc(c, 0, 0, 1, 0, 2 * M_PI);
		// Undoes only the scaling; the path is not part of the saved state and stays for the fill.
		cairo_restore(c);
	};
	auto fill = [&](cairo_t *c) {
		// The source is set before `shape` scales the context, otherwise a pattern would be
		// stretched along with the circle.
		if (rop2 == GDI_R2_COPYPEN)
			Apply_Source(c, 1);
		shape(c, penStyle == GDI_PS_NULL ? 0 : penWidth);
	};
	auto stroke = [&](cairo_t *c) {
		// With this rule the two nested ellipses leave only the ring between them, which is the
		// outline drawn inside the box.
		cairo_set_fill_rule(c, CAIRO_FILL_RULE_EVEN_ODD);
		shape(c, 0);
		shape(c, penWidth);
		cairo_fill(c);
		cairo_set_fill_rule(c, CAIRO_FILL_RULE_WINDING);
	};
	Paint(this, bitmap, rop2, brushKind, penStyle, penWidth, penColor, brushColor, left, top, right, bottom, fill,
		stroke);
	Changed(l, t, r, b);
}

// ---- text

static void Select_Font(cairo_t *context, int height, int bold)
{
	cairo_select_font_face(context, GDI_FONT_FACE, CAIRO_FONT_SLANT_NORMAL,
		bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
	// The height is taken as cairo's font size. What a line really occupies is ascent plus
	// descent, so Text_Height can give another number.
	cairo_set_font_size(context, height);
}

// A scratch context for measuring, so that measuring works without a bitmap.
static cairo_t *Measure_Context()
{
	// One surface and context serve all measuring for the rest of the run. The font left in it
	// belongs to the last caller, so it must be selected anew before each measurement.
	static cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
	static cairo_t *context = cairo_create(surface);
	return context;
}

static std::string Text_Of(const char *text, int length)
{
	if (!text)
		return std::string();
	size_t size = std::strlen(text);
	// The length counts bytes. A negative one means up to the terminator, and one that is too long
	// is cut there.
	if (length >= 0 && (size_t)length < size)
		size = length;
	// cairo refuses text that is not UTF-8 and leaves the context in error for good, which
	// would stop all later measuring and drawing.
	return Gv_Valid_UTF8(std::string_view(text, size));
}

int GDI_DC::Text_Width(const char *text, int length)
{
	std::string piece = Text_Of(text, length);
	if (piece.empty())
		return 0;
	cairo_t *context = Measure_Context();
	Select_Font(context, fontHeight, fontBold);
	cairo_text_extents_t extents;
	cairo_text_extents(context, piece.c_str(), &extents);
	// The advance is used rather than the inked width, so spaces at the end count. It is rounded
	// up so that a background of this width covers the text.
	return (int)std::ceil(extents.x_advance);
}

int GDI_DC::Text_Height()
{
	cairo_t *context = Measure_Context();
	Select_Font(context, fontHeight, fontBold);
	cairo_font_extents_t extents;
	cairo_font_extents(context, &extents);
	// Rounded up once, after adding: 12.3 and 3.1 give 15.4 and so 16, where rounding each part
	// first would give 17.
	return (int)std::ceil(extents.ascent + extents.descent);
}

int GDI_DC::Text_Ascent()
{
	cairo_t *context = Measure_Context();
	Select_Font(context, fontHeight, fontBold);
	cairo_font_extents_t extents;
	cairo_font_extents(context, &extents);
	return (int)std::ceil(extents.ascent);
}

void GDI_DC::Text_Out(int x, int y, const char *text, int length)
{
	std::string piece = Text_Of(text, length);
	int left, top, right, bottom;
	if (piece.empty() || !Clip_Box(left, top, right, bottom))
		return;
	int width = Text_Width(piece.c_str());
	int height = Text_Height();
	int ascent = Text_Ascent();
	// The background is laid down before the text, and only in copy mode: a filled box could not
	// be undone by drawing again.
	if (backOpaque && rop2 == GDI_R2_COPYPEN)
		Fill_Rect(x, y, x + width, y + height, backColor);
	auto draw = [&](cairo_t *c) {
		Select_Font(c, fontHeight, fontBold);
		// The caller gives the top left corner while cairo places text by its baseline, so the
		// ascent is added.
		cairo_move_to(c, x, y + ascent);
		cairo_show_text(c, piece.c_str());
	};
	if (rop2 == GDI_R2_COPYPEN)
	{
		cairo_t *context = Cairo();
		// Text keeps its smooth edges; shapes do not.
		cairo_set_antialias(context, CAIRO_ANTIALIAS_GRAY);
		Set_Color(context, textColor);
		draw(context);
	}
	else
		Xor_Shape(bitmap, left, top, right, bottom, textColor, rop2 == GDI_R2_NOT, draw);
	Changed(x, y, (long long)x + width, (long long)y + height);
}

void GDI_DC::Set_Pixel(int x, int y, GDI_COLOR color)
{
	int left, top, right, bottom;
	if (!Clip_Box(left, top, right, bottom) || x < left || x >= right || y < top || y >= bottom)
		return;
	// The mode is worked out on the present pixel first, because the bitmap's own Set_Pixel simply
	// stores a colour.
	if (rop2 == GDI_R2_XORPEN)
		color = (bitmap->Pixel(x, y) ^ color) & 0xFFFFFF;
	else if (rop2 == GDI_R2_NOT)
		color = ~bitmap->Pixel(x, y) & 0xFFFFFF;
	bitmap->Set_Pixel(x, y, color);
	Changed(x, y, (long long)x + 1, (long long)y + 1);
}

GDI_COLOR GDI_DC::Get_Pixel(int x, int y) const
{
	// Reading ignores the clip. Without a bitmap, as outside one, the answer is 0xFFFFFFFF.
	return bitmap ? bitmap->Pixel(x, y) : 0xFFFFFFFF;
}

void GDI_DC::Draw_Bitmap(const GDI_BITMAP *picture, int x, int y)
{
	cairo_t *context = Cairo();
	if (!context || !picture)
		return;
	// The picture is laid over what is there, so one with alpha blends by its transparency. Raster
	// mode does not count here.
	cairo_set_source_surface(context, picture->Surface(), x, y);
	cairo_rectangle(context, x, y, picture->Width(), picture->Height());
	cairo_fill(context);
	Changed(x, y, (long long)x + picture->Width(), (long long)y + picture->Height());
}

// ---------------------------------------------------------------- block copies

static uint32_t Combine(uint32_t dest, uint32_t source, int rop)
{
	// Works on the colour bits alone and makes the result opaque. With 0xFF00FF below and 0x00FFFF
	// on top, inverting gives 0xFFFF00, "and" 0x0000FF and "or" 0xFFFFFF. An unlisted operation
	// copies the source.
	uint32_t d = dest & 0xFFFFFF, s = source & 0xFFFFFF, r;
	switch (rop)
	{
	case GDI_SRCINVERT:
		r = d ^ s;
		break;
	case GDI_SRCAND:
		r = d & s;
		break;
	case GDI_SRCPAINT:
		r = d | s;
		break;
	case GDI_NOTSRCCOPY:
		r = ~s & 0xFFFFFF;
		break;
	default:
		r = s;
		break;
	}
	return r | 0xFF000000u;
}

// Copies with nearest-pixel scaling; the destination is cut to its bitmap and clip box.
static int Copy_Pixels(GDI_DC *dest, int x, int y, int width, int height, GDI_BITMAP *source, int sx, int sy,
	int swidth, int sheight, int rop, int left, int top, int right, int bottom)
{
	// Sizes must be positive, so mirrored copies are not done. This also rules out a division by
	// zero below.
	if (width <= 0 || height <= 0 || swidth <= 0 || sheight <= 0)
		return 0;
	GDI_BITMAP *target = dest->Bitmap();
	// A copy within one bitmap reads from a snapshot, so overlapping blocks come out whole.
	std::vector<uint32_t> snapshot;
	const uint8_t *sourceBits = source->Bits();
	int sourceStride = source->Stride();
	if (source == target)
	{
		// The snapshot holds the whole bitmap without padding, so its stride is simply four bytes
		// per pixel of width.
		snapshot.resize((size_t)source->Width() * source->Height());
		for (int row = 0; row < source->Height(); ++row)
			std::memcpy(&snapshot[(size_t)row * source->Width()], sourceBits + (size_t)row * sourceStride,
				(size_t)source->Width() * 4);
		sourceBits = (const uint8_t *)snapshot.data();
		sourceStride = source->Width() * 4;
	}
	uint8_t *bits = target->Bits();
	int stride = target->Stride();
	int x0 = std::max(x, left), x1 = std::min(x + width, right);
	int y0 = std::max(y, top), y1 = std::min(y + height, bottom);
	if (swidth == width && sheight == height && rop == GDI_SRCCOPY && !source->Has_Alpha())
	{
		// A plain unscaled copy (the map view copies whole windows with it): rows of
		// pixels without per-pixel scaling.
		long long from = std::max<long long>(x0, (long long)x - sx);
		// Both limits keep the source column sx + dx - x inside the source, so the inner loop
		// needs no test. With x = 10 and sx = -3 the first column copied is 13.
		long long to = std::min<long long>(x1, (long long)x - sx + source->Width());
		for (int dy = y0; dy < y1; ++dy)
		{
			long long srcY = sy + (long long)(dy - y);
			if (srcY < 0 || srcY >= source->Height())
				continue;
			const uint32_t *inRow = (const uint32_t *)(sourceBits + (size_t)srcY * sourceStride);
			uint32_t *outRow = (uint32_t *)(bits + (size_t)dy * stride);
			for (long long dx = from; dx < to; ++dx)
				outRow[dx] = inRow[sx + dx - x] | 0xFF000000u;
		}
		target->Changed();
		dest->Changed(x0, y0, x1, y1);
		return 1;
	}
	for (int dy = y0; dy < y1; ++dy)
	{
		// The offset is scaled in wide integers and rounded down. Stretching 4 rows to 8, offset 5
		// reads row 5 * 4 / 8 = 2.
		long long srcY = sy + (long long)(dy - y) * sheight / height;
		// Where the source has no row or column, the destination keeps its pixels.
		if (srcY < 0 || srcY >= source->Height())
			continue;
		const uint32_t *inRow = (const uint32_t *)(sourceBits + (size_t)srcY * sourceStride);
		uint32_t *outRow = (uint32_t *)(bits + (size_t)dy * stride);
		for (int dx = x0; dx < x1; ++dx)
		{
			long long srcX = sx + (long long)(dx - x) * swidth / width;
			if (srcX < 0 || srcX >= source->Width())
				continue;
			uint32_t in = inRow[srcX];
			if (source->Has_Alpha())
			{
				// Premultiplied: blend over the destination.
				uint32_t a = in >> 24;
				// A fully clear pixel leaves the destination alone whatever the operation.
				if (a == 0)
					continue;
				if (a < 255)
				{
					uint32_t d = outRow[dx];
					uint32_t out = 0;
					for (int shift = 0; shift < 24; shift += 8)
					{
						// The source part is already multiplied by its alpha, so only the
						// destination is weighted; 127 rounds to the nearest. With alpha 128,
						// source 64 and destination 200 this gives 64 + 100 = 164. The limit below
						// stops a channel from spilling into the next.
						uint32_t c = ((in >> shift) & 0xFF) + (((d >> shift) & 0xFF) * (255 - a) + 127) / 255;
						out |= std::min(c, 255u) << shift;
					}
					in = out;
				}
			}
			// A blended pixel goes through the operation as well, taking the place of the plain
			// source.
			outRow[dx] = Combine(outRow[dx], in, rop);
		}
	}
	target->Changed();
	dest->Changed(x0, y0, x1, y1);
	return 1;
}

static int Dest_Box(GDI_DC *dest, int &left, int &top, int &right, int &bottom, int clipOn, int cl, int ct, int cr,
	int cb)
{
	GDI_BITMAP *target = dest->Bitmap();
	if (!target)
		return 0;
	left = 0;
	top = 0;
	right = target->Width();
	bottom = target->Height();
	if (clipOn)
	{
		left = std::max(left, cl);
		top = std::max(top, ct);
		right = std::min(right, cr);
		bottom = std::min(bottom, cb);
	}
	// Unlike Clip_Box, an empty box still answers 1; the loops of Copy_Pixels then simply find
	// nothing to do.
	return 1;
}

int Gdi_Bit_Blt(GDI_DC *dest, int x, int y, int width, int height, GDI_DC *source, int sx, int sy, int rop)
{
	if (!dest || !source || !source->bitmap)
		return 0;
	int left, top, right, bottom;
	if (!Dest_Box(dest, left, top, right, bottom, dest->clipOn, dest->clipLeft, dest->clipTop, dest->clipRight,
			dest->clipBottom))
		return 0;
	// Its answer is not passed on: the call reports 1 once both contexts have bitmaps, even if no
	// pixel was copied.
	Copy_Pixels(dest, x, y, width, height, source->bitmap, sx, sy, width, height, rop, left, top, right, bottom);
	return 1;
}

int Gdi_Stretch_Blt(GDI_DC *dest, int x, int y, int width, int height, GDI_DC *source, int sx, int sy, int swidth,
	int sheight, int rop)
{
	if (!dest || !source || !source->bitmap)
		return 0;
	int left, top, right, bottom;
	if (!Dest_Box(dest, left, top, right, bottom, dest->clipOn, dest->clipLeft, dest->clipTop, dest->clipRight,
			dest->clipBottom))
		return 0;
	// The source's own clip is not used; only the destination's limits the copy.
	Copy_Pixels(dest, x, y, width, height, source->bitmap, sx, sy, swidth, sheight, rop, left, top, right, bottom);
	return 1;
}

int Gdi_Stretch_DIB(GDI_DC *dest, int x, int y, int width, int height, int sx, int sy, int swidth, int sheight,
	const GDI_DIB_INFO &info, const uint8_t *bits, size_t size, int rop)
{
	// The data becomes a temporary bitmap with its top row first, so `sy` counts from the top
	// whichever way the rows were stored. Refused data gives 0.
	GDI_BITMAP *picture = Gdi_Create_DIB_Section(info, bits, size);
	if (!picture)
		return 0;
	GDI_DC source(picture);
	int done = Gdi_Stretch_Blt(dest, x, y, width, height, &source, sx, sy, swidth, sheight, rop);
	// The context lets go of the picture before it is deleted, so it never holds a pointer to
	// freed memory.
	source.Select_Bitmap(nullptr);
	delete picture;
	return done;
}
