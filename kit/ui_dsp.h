// The kit's display: text-cell size, screen access and the drawing primitives with kit
// palettes, exclusive-or and clip regions.
//
// Every primitive draws on a screen ID: into the bitmap of that native window, whose
// changed box reaches the screen when the outermost screen access ends. With the null
// screen ID it draws into the display's current drawing context (hDC), which the program
// sets to an off-screen context while it draws off screen. Coordinates are pixels of the
// target with both edges included (a rectangle 0, 0, 9, 9 is ten pixels wide). Drawing
// needs no X server unless it goes to a shown window.
#pragma once

#include "kit/ui_env.h"

#include <cstddef>

class GDI_DC;
class GDI_BITMAP;

// A box of UI_DISPLAY::Fill_Boxes: pixels, both edges included, and its fill.
struct UI_FILL_BOX
{
	int left;
	int top;
	int right;
	int bottom;
	UI_PALETTE palette;
};

class UI_DISPLAY
{
public:
	int columns = 1024; // screen size in pixels
	int lines = 768;
	int cellWidth;  // one text cell in pixels: positions in cells convert through these
	int cellHeight;
	GDI_DC *hDC = nullptr; // drawing context for the null screen ID

	// Cell size: 8 by 24 pixels, so that 640 by 480 pixels are 80 by 20 cells.
	enum { CELL_WIDTH = 8, CELL_HEIGHT = 24, FONT_HEIGHT = 13 };

	UI_DISPLAY();
	virtual ~UI_DISPLAY();
	UI_DISPLAY(const UI_DISPLAY &) = delete;
	UI_DISPLAY &operator=(const UI_DISPLAY &) = delete;

	// Screen access for a box of a native window; nests. The outermost end brings what
	// was drawn to the screen. Answers the depth after the call.
	int VirtualGet(SCREEN_ID screenID, int left, int top, int right, int bottom);
	int VirtualGet(SCREEN_ID screenID, const UI_REGION &region)
	{
		return VirtualGet(screenID, region.left, region.top, region.right, region.bottom);
	}
	int VirtualPut(SCREEN_ID screenID);

	void Line(SCREEN_ID screenID, int x1, int y1, int x2, int y2, const UI_PALETTE *palette, int width = 1,
		int xorInt = 0, const UI_REGION *clipRegion = nullptr);
	void Rectangle(SCREEN_ID screenID, int left, int top, int right, int bottom, const UI_PALETTE *palette,
		int width = 1, int fill = 0, int xorInt = 0, const UI_REGION *clipRegion = nullptr);
	void Rectangle(SCREEN_ID screenID, const UI_REGION &region, const UI_PALETTE *palette, int width = 1,
		int fill = 0, int xorInt = 0, const UI_REGION *clipRegion = nullptr)
	{
		Rectangle(screenID, region.left, region.top, region.right, region.bottom, palette, width, fill, xorInt,
			clipRegion);
	}
	// The boxes filled in order, each as Rectangle with width 0, fill and no exclusive-or
	// fills it, through one target and one clip for them all.
	void Fill_Boxes(SCREEN_ID screenID, const UI_FILL_BOX *boxes, size_t count, const UI_REGION *clipRegion = nullptr);
	// `polygonPoints` holds x, y pairs.
	void Polygon(SCREEN_ID screenID, int numPoints, const int *polygonPoints, const UI_PALETTE *palette,
		int fill = 0, int xorInt = 0, const UI_REGION *clipRegion = nullptr);
	// Angles in degrees, counter-clockwise from three o'clock; 0 to 360 is the whole ellipse.
	void Ellipse(SCREEN_ID screenID, int column, int line, int startAngle, int endAngle, int xRadius, int yRadius,
		const UI_PALETTE *palette, int fill = 0, int xorInt = 0, const UI_REGION *clipRegion = nullptr);
	// Text with its top-left corner at left, top; `fill` paints the background colour
	// behind it first. `length` -1 draws the whole text.
	void Text(SCREEN_ID screenID, int left, int top, const char *text, const UI_PALETTE *palette, int length = -1,
		int fill = 1, int xorInt = 0, const UI_REGION *clipRegion = nullptr, LOGICAL_FONT font = FNT_DIALOG_FONT);
	// A one-pixel 3-D frame on the region's edges: top and left in one colour number,
	// bottom and right in the other (raised: light then dark; sunken: the other way).
	void Bevel(SCREEN_ID screenID, const UI_REGION &region, int topLeftColor, int bottomRightColor);
	int TextWidth(const char *text, SCREEN_ID screenID = nullptr, LOGICAL_FONT font = FNT_DIALOG_FONT);
	int TextHeight(const char *text, SCREEN_ID screenID = nullptr, LOGICAL_FONT font = FNT_DIALOG_FONT);
	// A bitmap at column, line: either an array of colour numbers (width x height bytes,
	// rows top to bottom; 255 leaves the pixel as it is) drawn with the palette's colours
	// unchanged, or, when `colorBitmap` is given, that bitmap.
	void Bitmap(SCREEN_ID screenID, int column, int line, int bitmapWidth, int bitmapHeight,
		const unsigned char *bitmapArray, const UI_PALETTE *palette = nullptr, const UI_REGION *clipRegion = nullptr,
		const GDI_BITMAP *colorBitmap = nullptr, const GDI_BITMAP *monoBitmap = nullptr);

	// A drawing context on a native window's bitmap (as GetDC gives), to be handed back
	// with ReleaseDC, which brings the drawing to the screen. Null for the null ID.
	GDI_DC *GetDC(SCREEN_ID screenID);
	void ReleaseDC(SCREEN_ID screenID, GDI_DC *dc);
	// The bitmap behind a native window (null for the null ID).
	GDI_BITMAP *ScreenBitmap(SCREEN_ID screenID);
	// Marks a native window for repainting from its bitmap (no erase).
	void Invalidate(SCREEN_ID screenID);

	// Converts a region given in cells (or tenths of a cell) to pixels.
	void RegionConvert(UI_REGION &region, int miniCell) const;

	static unsigned long Color_RGB(int colorNumber);

	// How many primitives reached a target since construction (for tests of "not drawn").
	unsigned long drawCount = 0;

private:
	GDI_DC *Target(SCREEN_ID screenID);
	void Done(SCREEN_ID screenID, GDI_DC *dc);
	void Set_Palette(GDI_DC *dc, const UI_PALETTE *palette, int fill, int xorInt, int width);
	void Apply_Clip(GDI_DC *dc, const UI_REGION *clipRegion);
	struct SCRATCH;
	SCRATCH *scratch; // a context reused for native windows' bitmaps
};
