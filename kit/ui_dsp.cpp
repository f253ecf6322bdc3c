/*
 * Turns the kit's drawing calls, given in pixels with inclusive right and bottom edges, into
 * operations on a GDI device context whose edges are exclusive. A primitive borrows a context from
 * Target, sets the clip and usually the pens and brushes, draws, and hands it back through Done,
 * which counts it. A window is drawn into its bitmap, and a hook tells the native layer which
 * pixels changed. VirtualGet and VirtualPut bracket a group of calls so that the flush comes once,
 * at the outermost VirtualPut. Without a screen the primitives draw into hDC, if that has a
 * bitmap.
 */
#include "kit/ui_dsp.h"

#include "kit/ui_native.h"
#include "platform/gdi.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

// The 8 by 8 pictures of the fill patterns (bit 7 of a row is its left pixel).
static const uint8_t PATTERNS[13][8] = {
	{0, 0, 0, 0, 0, 0, 0, 0},                                 // empty: background only
	{0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0},                         // lines
	{0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},          // light slash
	{0x03, 0x06, 0x0C, 0x18, 0x30, 0x60, 0xC0, 0x81},          // slash
	{0xC0, 0x60, 0x30, 0x18, 0x0C, 0x06, 0x03, 0x81},          // back slash
	{0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},          // light back slash
	{0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},          // hatch
	{0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},          // cross hatch
	{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55},          // interleave
	{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},          // solid
	{0x80, 0, 0x08, 0, 0x80, 0, 0x08, 0},                      // wide dots
	{0x88, 0, 0x22, 0, 0x88, 0, 0x22, 0},                      // close dots
	{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};         // system colour

// The one context lent for window drawing. Target points it at a window's bitmap and Done takes
// that away again, so a primitive must not start another between its own Target and Done; Ellipse
// calls Polygon and Line before taking a context itself.
struct UI_DISPLAY::SCRATCH
{
	GDI_DC dc;
};

// The data pointer is the screen that Target or GetDC gave along with the hook.
static void Native_Changed_Hook(void *data, int left, int top, int right, int bottom)
{
	Native_Changed((UI_NATIVE *)data, left, top, right, bottom);
}

UI_DISPLAY::UI_DISPLAY() : cellWidth(CELL_WIDTH), cellHeight(CELL_HEIGHT), scratch(new SCRATCH)
{
}

UI_DISPLAY::~UI_DISPLAY()
{
	delete scratch;
}

unsigned long UI_DISPLAY::Color_RGB(int colorNumber)
{
	return Gdi_Standard_Color(colorNumber);
}

// Converts in place, so a region must pass through here once only. The right edge is the start of
// the next cell less one: with cells 8 pixels wide, columns 2 to 4 become pixels 16 to 39.
void UI_DISPLAY::RegionConvert(UI_REGION &region, int miniCell) const
{
	if (miniCell)
	{
		// Mini cells are tenths of a cell. Multiplying before dividing keeps the fraction, and
		// since both edges divide the same way, neighbouring regions meet without gap or overlap:
		// at width 8, mini column 4 ends at pixel 3 and column 5 starts at 4.
		region.left = region.left * cellWidth / 10;
		region.top = region.top * cellHeight / 10;
		region.right = (region.right + 1) * cellWidth / 10 - 1;
		region.bottom = (region.bottom + 1) * cellHeight / 10 - 1;
	}
	else
	{
		region.left *= cellWidth;
		region.top *= cellHeight;
		region.right = (region.right + 1) * cellWidth - 1;
		region.bottom = (region.bottom + 1) * cellHeight - 1;
	}
}

// Opens screen access and answers the nesting depth. A null screen has no counter and answers 1.
int UI_DISPLAY::VirtualGet(SCREEN_ID screenID, int, int, int, int)
{
	if (!screenID)
		return 1;
	return ++screenID->accessDepth;
}

int UI_DISPLAY::VirtualPut(SCREEN_ID screenID)
{
	if (!screenID)
		return 0;
	// Only the call that brings the depth back to 0 flushes; one without a matching VirtualGet
	// leaves the depth at 0 and flushes nothing.
	if (screenID->accessDepth > 0 && --screenID->accessDepth == 0)
		Native_Flush();
	return screenID->accessDepth;
}

// Answers null when there is nothing to draw on, and the caller then returns without calling Done.
GDI_DC *UI_DISPLAY::Target(SCREEN_ID screenID)
{
	if (!screenID)
		return hDC && hDC->Bitmap() ? hDC : nullptr;
	if (!screenID->bitmap)
		return nullptr;
	GDI_DC *dc = &scratch->dc;
	dc->Select_Bitmap(screenID->bitmap);
	dc->Set_Changed_Hook(Native_Changed_Hook, screenID);
	// The context is reused, so an XOR mode left by the last primitive has to be undone here.
	dc->Set_ROP2(GDI_R2_COPYPEN);
	return dc;
}

void UI_DISPLAY::Done(SCREEN_ID screenID, GDI_DC *dc)
{
	++drawCount;
	dc->Clear_Clip();
	if (!screenID)
	{
		// hDC outlives the primitive, so it gets copy mode back; a clip set on it beforehand is
		// gone by now.
		dc->Set_ROP2(GDI_R2_COPYPEN);
		return;
	}
	// Between primitives the scratch context keeps no pointer to a window or its bitmap.
	dc->Select_Bitmap(nullptr);
	dc->Set_Changed_Hook(nullptr, nullptr);
	// Drawing outside screen access shows at once.
	if (screenID->accessDepth == 0)
		Native_Flush();
}

void UI_DISPLAY::Apply_Clip(GDI_DC *dc, const UI_REGION *clipRegion)
{
	if (clipRegion)
		dc->Set_Clip(clipRegion->left, clipRegion->top, clipRegion->right + 1, clipRegion->bottom + 1);
	else
		dc->Clear_Clip();
}

// Sets everything a primitive may draw with. A null palette means the default one, a width of 0 or
// less means no outline, and no fill means a null brush, so that only the outline is drawn.
void UI_DISPLAY::Set_Palette(GDI_DC *dc, const UI_PALETTE *palette, int fill, int xorInt, int width)
{
	UI_PALETTE plain;
	if (!palette)
		palette = &plain;
	GDI_COLOR foreground = Gdi_Standard_Color(palette->colorForeground);
	GDI_COLOR background = Gdi_Standard_Color(palette->colorBackground);
	dc->Set_ROP2(xorInt ? GDI_R2_XORPEN : GDI_R2_COPYPEN);
	dc->Set_Pen(foreground, std::max(1, width), width > 0 ? GDI_PS_SOLID : GDI_PS_NULL);
	if (!fill)
		dc->Set_Null_Brush();
	else
	{
		int pattern = palette->fillPattern;
		// Numbers outside 0 to 12 are drawn solid, which also keeps the index into PATTERNS within
		// its 13 rows.
		if (pattern == PTN_SOLID_FILL || pattern == PTN_SYSTEM_COLOR || pattern < 0 || pattern > 12)
			dc->Set_Brush(foreground);
		else if (pattern == PTN_EMPTY_FILL)
			dc->Set_Brush(background);
		else
			dc->Set_Pattern_Brush(PATTERNS[pattern], foreground, background);
	}
	dc->Set_Text_Color(foreground);
	dc->Set_Back_Color(background);
}

void UI_DISPLAY::Line(SCREEN_ID screenID, int x1, int y1, int x2, int y2, const UI_PALETTE *palette, int width,
	int xorInt, const UI_REGION *clipRegion)
{
	GDI_DC *dc = Target(screenID);
	if (!dc)
		return;
	Apply_Clip(dc, clipRegion);
	Set_Palette(dc, palette, 0, xorInt, width);
	if (width <= 1)
	{
		// Both end points belong to a kit line.
		GDI_POINT line[2] = {{x1, y1}, {x2, y2}};
		dc->Polyline(line, 2);
		// Polyline leaves out its last point, so the end pixel is set separately; a line of a
		// single point depends on this.
		dc->Set_Pixel(x2, y2, dc->Pen_Color());
	}
	else
	{
		dc->Move_To(x1, y1);
		dc->Line_To(x2, y2);
	}
	Done(screenID, dc);
}

void UI_DISPLAY::Rectangle(SCREEN_ID screenID, int left, int top, int right, int bottom, const UI_PALETTE *palette,
	int width, int fill, int xorInt, const UI_REGION *clipRegion)
{
	GDI_DC *dc = Target(screenID);
	if (!dc)
		return;
	Apply_Clip(dc, clipRegion);
	Set_Palette(dc, palette, fill, xorInt, width);
	// The corners may come in any order.
	int l = std::min(left, right), r = std::max(left, right);
	int t = std::min(top, bottom), b = std::max(top, bottom);
	// A solid fill without outline or XOR goes straight to Fill_Rect with its colour. Other cases
	// need the pen, brush or mode that Set_Palette put into the context.
	if (fill && width <= 0 && !xorInt)
	{
		UI_PALETTE plain;
		const UI_PALETTE *use = palette ? palette : &plain;
		if (use->fillPattern == PTN_SOLID_FILL || use->fillPattern == PTN_SYSTEM_COLOR)
			dc->Fill_Rect(l, t, r + 1, b + 1, Gdi_Standard_Color(use->colorForeground));
		else
			dc->Rectangle(l, t, r + 1, b + 1);
	}
	else
		dc->Rectangle(l, t, r + 1, b + 1);
	Done(screenID, dc);
}

void UI_DISPLAY::Fill_Boxes(SCREEN_ID screenID, const UI_FILL_BOX *boxes, size_t count, const UI_REGION *clipRegion)
{
	// Returning here also keeps count - 1 below from wrapping round.
	if (!count)
		return;
	GDI_DC *dc = Target(screenID);
	if (!dc)
		return;
	Apply_Clip(dc, clipRegion);
	dc->Set_ROP2(GDI_R2_COPYPEN);
	std::vector<GDI_FILL_BOX> fills(count);
	for (size_t i = 0; i < count; ++i)
	{
		const UI_FILL_BOX &box = boxes[i];
		// This choice has to stay in step with Set_Palette, or a box would look different from the
		// same rectangle drawn alone.
		GDI_FILL_BOX &fill = fills[i];
		// The brush Set_Palette gives a filled rectangle.
		int pattern = box.palette.fillPattern;
		fill.color = Gdi_Standard_Color(box.palette.colorForeground);
		fill.back = Gdi_Standard_Color(box.palette.colorBackground);
		fill.pattern = nullptr;
		if (pattern == PTN_EMPTY_FILL)
			fill.color = fill.back;
		else if (pattern != PTN_SOLID_FILL && pattern != PTN_SYSTEM_COLOR && pattern >= 0 && pattern <= 12)
			fill.pattern = PATTERNS[pattern];
		fill.left = std::min(box.left, box.right);
		fill.right = std::max(box.left, box.right) + 1;
		fill.top = std::min(box.top, box.bottom);
		fill.bottom = std::max(box.top, box.bottom) + 1;
	}
	dc->Fill_Boxes(fills.data(), count);
	drawCount += count - 1; // each box is a primitive; Done counts one
	Done(screenID, dc);
}

// numPoints counts x, y pairs, so polygonPoints holds twice as many numbers.
void UI_DISPLAY::Polygon(SCREEN_ID screenID, int numPoints, const int *polygonPoints, const UI_PALETTE *palette,
	int fill, int xorInt, const UI_REGION *clipRegion)
{
	GDI_DC *dc = Target(screenID);
	if (!dc || numPoints < 2 || !polygonPoints)
		return;
	Apply_Clip(dc, clipRegion);
	Set_Palette(dc, palette, fill, xorInt, 1);
	std::vector<GDI_POINT> points(numPoints);
	for (int i = 0; i < numPoints; ++i)
		points[i] = {polygonPoints[2 * i], polygonPoints[2 * i + 1]};
	// A polygon whose last point repeats the first is closed already.
	int count = numPoints;
	// A square given as five points is passed on as four.
	if (count > 2 && points[0].x == points[count - 1].x && points[0].y == points[count - 1].y)
		--count;
	dc->Polygon(points.data(), count);
	Done(screenID, dc);
}

void UI_DISPLAY::Ellipse(SCREEN_ID screenID, int column, int line, int startAngle, int endAngle, int xRadius,
	int yRadius, const UI_PALETTE *palette, int fill, int xorInt, const UI_REGION *clipRegion)
{
	if (xRadius < 0 || yRadius < 0)
		return;
	// Equal angles mean the whole ellipse, not an empty arc. The box is one wider than twice the
	// radius: centre 50 with radius 10 covers pixels 40 to 60.
	if (endAngle - startAngle >= 360 || endAngle == startAngle)
	{
		GDI_DC *dc = Target(screenID);
		if (!dc)
			return;
		Apply_Clip(dc, clipRegion);
		Set_Palette(dc, palette, fill, xorInt, 1);
		dc->Ellipse(column - xRadius, line - yRadius, column + xRadius + 1, line + yRadius + 1);
		Done(screenID, dc);
		return;
	}
	// An arc or a pie as a polygon through the centre.
	std::vector<int> points;
	if (fill)
	{
		points.push_back(column);
		points.push_back(line);
	}
	// About one step a degree: 0 to 90 gives 90 steps. The minimum of 2 gives even a one-degree
	// pie three points on the curve besides the centre.
	int steps = std::max(2, (endAngle - startAngle + 359) % 360 + 1);
	for (int i = 0; i <= steps; ++i)
	{
		double angle = (startAngle + (double)(endAngle - startAngle) * i / steps) * M_PI / 180.0;
		points.push_back(column + (int)std::lround(xRadius * std::cos(angle)));
		// Screen lines grow downwards, so the sine is subtracted and 90 degrees lies above the
		// centre.
		points.push_back(line - (int)std::lround(yRadius * std::sin(angle)));
	}
	if (fill)
		Polygon(screenID, (int)points.size() / 2, points.data(), palette, 1, xorInt, clipRegion);
	else
	{
		// Each segment is a primitive of its own, counted singly and, outside screen access,
		// flushed singly. The index moves by x, y pairs.
		for (size_t i = 2; i < points.size(); i += 2)
			Line(screenID, points[i - 2], points[i - 1], points[i], points[i + 1], palette, 1, xorInt, clipRegion);
	}
}

// Lines include both end points, so the later pair decides the shared corners: top right and
// bottom left get bottomRightColor.
void UI_DISPLAY::Bevel(SCREEN_ID screenID, const UI_REGION &r, int topLeftColor, int bottomRightColor)
{
	UI_PALETTE first, second;
	first.colorForeground = topLeftColor;
	second.colorForeground = bottomRightColor;
	Line(screenID, r.left, r.top, r.right, r.top, &first);
	Line(screenID, r.left, r.top, r.left, r.bottom, &first);
	Line(screenID, r.left, r.bottom, r.right, r.bottom, &second);
	Line(screenID, r.right, r.top, r.right, r.bottom, &second);
}

// Drawing and measuring both take the height from here, so measured widths match the drawn text.
static int Font_Height(LOGICAL_FONT font)
{
	return font == FNT_SMALL_FONT ? UI_DISPLAY::FONT_HEIGHT - 2 : UI_DISPLAY::FONT_HEIGHT;
}

void UI_DISPLAY::Text(SCREEN_ID screenID, int left, int top, const char *text, const UI_PALETTE *palette, int length,
	int fill, int xorInt, const UI_REGION *clipRegion, LOGICAL_FONT font)
{
	GDI_DC *dc = Target(screenID);
	if (!dc || !text)
		return;
	Apply_Clip(dc, clipRegion);
	Set_Palette(dc, palette, 0, xorInt, 1);
	dc->Set_Font(Font_Height(font), font == FNT_SYSTEM_FONT);
	// XOR text is drawn without its background even when fill is asked for.
	dc->Set_Back_Opaque(fill && !xorInt);
	dc->Text_Out(left, top, text, length);
	dc->Set_Back_Opaque(0);
	Done(screenID, dc);
}

int UI_DISPLAY::TextWidth(const char *text, SCREEN_ID, LOGICAL_FONT font)
{
	// Measuring needs no bitmap, so a fresh context serves and the screen is ignored.
	GDI_DC measure;
	measure.Set_Font(Font_Height(font), font == FNT_SYSTEM_FONT);
	return measure.Text_Width(text);
}

int UI_DISPLAY::TextHeight(const char *, SCREEN_ID, LOGICAL_FONT font)
{
	GDI_DC measure;
	measure.Set_Font(Font_Height(font), font == FNT_SYSTEM_FONT);
	return measure.Text_Height();
}

// A colour bitmap takes precedence over the array, which holds one colour number a byte, row by
// row. The palette and the last bitmap are not used.
void UI_DISPLAY::Bitmap(SCREEN_ID screenID, int column, int line, int bitmapWidth, int bitmapHeight,
	const unsigned char *bitmapArray, const UI_PALETTE *, const UI_REGION *clipRegion, const GDI_BITMAP *colorBitmap,
	const GDI_BITMAP *)
{
	GDI_DC *dc = Target(screenID);
	if (!dc)
		return;
	Apply_Clip(dc, clipRegion);
	if (colorBitmap)
		dc->Draw_Bitmap(colorBitmap, column, line);
	else if (bitmapArray && bitmapWidth > 0 && bitmapHeight > 0)
	{
		// Set_Palette is not called here, and Target leaves the mode of hDC as it finds it.
		dc->Set_ROP2(GDI_R2_COPYPEN);
		for (int y = 0; y < bitmapHeight; ++y)
			for (int x = 0; x < bitmapWidth; ++x)
			{
				unsigned char colour = bitmapArray[(size_t)y * bitmapWidth + x];
				// Values of 16 and above leave the pixel as it was, so they serve as transparent.
				if (colour < 16)
					dc->Set_Pixel(column + x, line + y, Gdi_Standard_Color(colour));
			}
	}
	Done(screenID, dc);
}

// The caller owns the context and gives it back through ReleaseDC. It is separate from the scratch
// context, so primitives may run while it is held.
GDI_DC *UI_DISPLAY::GetDC(SCREEN_ID screenID)
{
	if (!screenID || !screenID->bitmap)
		return nullptr;
	GDI_DC *dc = new GDI_DC(screenID->bitmap);
	dc->Set_Changed_Hook(Native_Changed_Hook, screenID);
	return dc;
}

void UI_DISPLAY::ReleaseDC(SCREEN_ID screenID, GDI_DC *dc)
{
	delete dc;
	if (screenID && screenID->accessDepth == 0)
		Native_Flush();
}

GDI_BITMAP *UI_DISPLAY::ScreenBitmap(SCREEN_ID screenID)
{
	return screenID ? screenID->bitmap : nullptr;
}

// Reports the whole bitmap as changed but does not flush, even outside screen access.
void UI_DISPLAY::Invalidate(SCREEN_ID screenID)
{
	if (screenID && screenID->bitmap)
		Native_Changed(screenID, 0, 0, screenID->bitmap->Width(), screenID->bitmap->Height());
}
