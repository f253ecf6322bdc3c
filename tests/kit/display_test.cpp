/*
 * Draws on a small off-screen bitmap and checks the result pixel by pixel, then checks how cell
 * coordinates become pixels. The fixture paints the bitmap white and gives its context to the
 * display, so a test draws with a null screen ID and afterwards counts a colour or reads single
 * pixels. Drawings accumulate within a test, so a count depends on where earlier shapes lie. The
 * cell test uses a display of its own, without a context.
 */
#include "kit/ui_dsp.h"
#include "platform/gdi.h"

#include <gtest/gtest.h>

// The display draws into the off-screen context given as hDC when the screen ID is null;
// none of this needs an X server.
class OffscreenDisplay : public ::testing::Test
{
protected:
	UI_DISPLAY display;
	GDI_BITMAP bitmap{40, 30};
	// The context takes the bitmap's address, so the bitmap must stay declared before it: members
	// are built in this order and destroyed in reverse.
	GDI_DC dc{&bitmap};
	void SetUp() override
	{
		bitmap.Fill(0xFFFFFF);
		display.hDC = &dc;
	}
	// Both limits are inclusive: 0, 20, 7, 27 covers 8 by 8 = 64 pixels, and the defaults cover
	// the whole bitmap.
	int Count(GDI_COLOR color, int left = 0, int top = 0, int right = 39, int bottom = 29)
	{
		int count = 0;
		for (int y = top; y <= bottom; ++y)
			for (int x = left; x <= right; ++x)
				count += bitmap.Pixel(x, y) == color;
		return count;
	}
	static UI_PALETTE Palette(int fore, int back = WHITE, int pattern = PTN_SOLID_FILL)
	{
		UI_PALETTE palette;
		palette.fillPattern = pattern;
		palette.colorForeground = fore;
		palette.colorBackground = back;
		return palette;
	}
};

TEST_F(OffscreenDisplay, LinesIncludeBothEndsInTheColourOfTheirNumber)
{
	UI_PALETTE red = Palette(LIGHTRED);
	display.Line(nullptr, 2, 3, 12, 3, &red);
	EXPECT_EQ(Count(0xFF0000), 11);
	EXPECT_EQ(bitmap.Pixel(2, 3), 0xFF0000u);
	EXPECT_EQ(bitmap.Pixel(12, 3), 0xFF0000u);
	UI_PALETTE navy = Palette(BLUE);
	display.Line(nullptr, 5, 5, 5, 5, &navy); // a point
	EXPECT_EQ(bitmap.Pixel(5, 5), 0x000080u);
}

TEST_F(OffscreenDisplay, RectanglesFillWithTheirPatternAndStayInTheClip)
{
	UI_PALETTE solid = Palette(LIGHTBLUE);
	display.Rectangle(nullptr, 0, 0, 9, 9, &solid, 0, 1);
	EXPECT_EQ(Count(0x0000FF), 100);

	UI_PALETTE frame = Palette(BLACK);
	UI_REGION clip;
	clip.left = 20;
	clip.top = 0;
	clip.right = 24;
	clip.bottom = 29;
	// Not filled, so only edges are drawn. The sides at columns 15 and 34 fall outside the clip,
	// which leaves pieces of the top and bottom edges, five pixels each.
	display.Rectangle(nullptr, 15, 5, 34, 14, &frame, 1, 0, 0, &clip);
	EXPECT_EQ(Count(0x000000, 0, 0, 19, 29), 0);
	EXPECT_EQ(Count(0x000000, 25, 0, 39, 29), 0);
	EXPECT_EQ(Count(0x000000, 20, 5, 24, 5), 5); // the top edge inside the clip

	UI_PALETTE checker = Palette(LIGHTRED, YELLOW, PTN_INTERLEAVE_FILL);
	display.Rectangle(nullptr, 0, 20, 7, 27, &checker, 0, 1);
	EXPECT_EQ(Count(0xFF0000, 0, 20, 7, 27), 32);
	EXPECT_EQ(Count(0xFFFF00, 0, 20, 7, 27), 32);
}

TEST_F(OffscreenDisplay, XorDrawingTwiceLeavesTheBitmapAsItWas)
{
	UI_PALETTE red = Palette(LIGHTRED);
	display.Rectangle(nullptr, 3, 3, 20, 20, &red, 0, 1);
	UI_PALETTE white = Palette(WHITE);
	// A second xor with the same value undoes the first. The shapes may overlap, because the order
	// of xors does not change the result.
	for (int pass = 0; pass < 2; ++pass)
	{
		display.Line(nullptr, 0, 0, 39, 29, &white, 1, 1);
		display.Rectangle(nullptr, 10, 10, 30, 25, &white, 1, 0, 1);
		int points[] = {5, 5, 30, 8, 15, 28};
		display.Polygon(nullptr, 3, points, &white, 1, 1);
	}
	EXPECT_EQ(Count(0xFF0000), 18 * 18);
	EXPECT_EQ(Count(0xFFFFFF), 40 * 30 - 18 * 18);
}

TEST_F(OffscreenDisplay, PolygonsTextAndColourArrays)
{
	UI_PALETTE green = Palette(LIGHTGREEN);
	int square[] = {0, 0, 9, 0, 9, 9, 0, 9, 0, 0}; // closed by repeating the first point
	display.Polygon(nullptr, 5, square, &green, 1);
	EXPECT_EQ(Count(0x00FF00, 0, 0, 9, 9), 100);

	unsigned char picture[] = {12, 255, 255, 9}; // red, unchanged, unchanged, blue
	display.Bitmap(nullptr, 30, 0, 2, 2, picture);
	EXPECT_EQ(bitmap.Pixel(30, 0), 0xFF0000u);
	EXPECT_EQ(bitmap.Pixel(31, 0), 0xFFFFFFu);
	EXPECT_EQ(bitmap.Pixel(31, 1), 0x0000FFu);

	UI_PALETTE ink = Palette(BLACK, YELLOW);
	int width = display.TextWidth("OK");
	int height = display.TextHeight("OK");
	EXPECT_GT(width, 8);
	EXPECT_GT(height, 10);
	display.Text(nullptr, 12, 12, "OK", &ink, -1, 1);
	EXPECT_EQ(bitmap.Pixel(12, 12), 0xFFFF00u); // the filled background
	// The shift leaves the red byte, 0xFF in the yellow background and 0 in black ink, so a value
	// below 0x80 is more than half ink.
	int inked = 0; // smooth text: count the dark pixels
	for (int y = 12; y <= 12 + height; ++y)
		for (int x = 12; x <= 12 + width; ++x)
			inked += (bitmap.Pixel(x, y) >> 16) < 0x80;
	EXPECT_GT(inked, 10);
	unsigned long before = display.drawCount;
	display.hDC = nullptr;
	display.Line(nullptr, 0, 0, 5, 5, &ink); // nowhere to draw: nothing happens
	EXPECT_EQ(display.drawCount, before);
}

TEST(DisplayCells, CellsAndTenthsBecomePixelsWithOneCellSize)
{
	UI_DISPLAY display;
	EXPECT_EQ(display.cellWidth, 8);
	EXPECT_EQ(display.cellHeight, 24);
	EXPECT_EQ(640 / display.cellWidth, 80);
	EXPECT_EQ(480 / display.cellHeight, 20);
	// Right and bottom are inclusive, so one is added before scaling and taken off after: (79 + 1)
	// * 8 - 1 = 639. With mini set, the units are tenths of a cell: (109 + 1) * 8 / 10 - 1 = 87,
	// and (5 + 1) * 24 / 10 is cut to 14, giving 13.
	struct
	{
		int left, top, right, bottom, mini;
		int eLeft, eTop, eRight, eBottom;
	} cases[] = {
		{0, 0, 79, 19, 0, 0, 0, 639, 479},  // the start-up window
		{2, 1, 11, 1, 0, 16, 24, 95, 47},   // a button at column 2, row 1, 10 wide
		{10, 0, 109, 5, 1, 8, 0, 87, 13},   // 100 by 6 tenths
		{0, 0, 299, 5, 1, 0, 0, 239, 13},   // 300 by 6 tenths
	};
	for (const auto &c : cases)
	{
		UI_REGION region;
		region.left = c.left;
		region.top = c.top;
		region.right = c.right;
		region.bottom = c.bottom;
		display.RegionConvert(region, c.mini);
		EXPECT_EQ(region.left, c.eLeft);
		EXPECT_EQ(region.top, c.eTop);
		EXPECT_EQ(region.right, c.eRight);
		EXPECT_EQ(region.bottom, c.eBottom);
	}
	EXPECT_EQ(UI_DISPLAY::Color_RGB(9), 0x0000FFu);
}
