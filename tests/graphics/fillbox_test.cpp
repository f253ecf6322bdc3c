// Maps of many cells fill their rectangles in batches (DEVICE::Pattern_Rectangles); the
// screen device writes a batch straight into the bitmap. The pixels must be those of filling
// the same rectangles one by one: every pattern and colour, boxes overlapping one another,
// crossing the window's edges or wholly off it, corners in any order, under a clip region.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "graphics/scrndev.h"
#include "kit/ui_dsp.h"
#include "kit/ui_win.h"
#include "platform/gdi.h"

namespace
{

struct CANVAS
{
	GDI_BITMAP bitmap;
	GDI_DC dc{&bitmap};
	SCREEN_DEVICE device;

	// A world of 100 by 80 on a draw region whose scale is no whole number of pixels.
	CANVAS(int width, int height, const int *clip) : bitmap(width, height)
	{
		bitmap.Fill(0x123456);
		device.Set_World_Min(0.0, 0.0);
		device.Set_World_Max(100.0, 80.0);
		device.Reset_View();
		device.Set_Device_Region(0, 0, width - 1, height - 1);
		device.Set_Draw_Region(0, 0, width - 1, height - 1);
		device.Set_Clip_Region(clip[0], clip[1], clip[2], clip[3]);
	}
};

std::vector<uint32_t> Pixels(const GDI_BITMAP &bitmap)
{
	std::vector<uint32_t> pixels;
	for (int y = 0; y < bitmap.Height(); ++y)
		for (int x = 0; x < bitmap.Width(); ++x)
			pixels.push_back(bitmap.Raw_Pixel(x, y));
	return pixels;
}

TEST(FillBoxes, BatchGivesThePixelsOfOneRectangleAtATime)
{
	UI_DISPLAY display;
	UI_DISPLAY *saved = UI_WINDOW_OBJECT::display;
	UI_WINDOW_OBJECT::display = &display;
	std::mt19937 random(61);
	std::uniform_real_distribution<double> x(-30.0, 130.0), y(-30.0, 110.0), size(0.0, 12.0);
	std::uniform_int_distribution<int> colour(0, 17), pattern(-1, 13), grid(-2, 102);
	struct Case
	{
		const char *what;
		int width, height;
		int clip[4];
	} cases[] = {
		{"whole bitmap", 237, 173, {0, 0, 236, 172}},
		{"clip region inside", 237, 173, {31, 17, 180, 150}},
		{"one pixel a unit", 101, 81, {0, 0, 100, 80}},
		{"small bitmap", 41, 29, {3, 2, 40, 20}},
	};
	for (const Case &c : cases)
	{
		// Scattered boxes of any size, and cells of a grid sharing their edges, some of
		// them on the world's edges (whole numbers).
		std::vector<UI_PALETTE> palettes;
		std::vector<DEVICE_FILL_BOX> boxes;
		for (int i = 0; i < 600; ++i)
		{
			UI_PALETTE palette;
			palette.fillPattern = pattern(random);
			palette.colorForeground = colour(random);
			palette.colorBackground = colour(random);
			palettes.push_back(palette);
			if (i % 2)
			{
				double x1 = x(random), y1 = y(random);
				boxes.push_back({x1, y1, x1 + (i % 4 == 1 ? -1 : 1) * size(random), y1 - size(random), nullptr});
			}
			else
			{
				double gx = grid(random), gy = grid(random) * 0.8;
				boxes.push_back({gx, gy, gx + 1 + i % 3, gy + 0.8 * (1 + i % 5), nullptr});
			}
		}
		boxes.push_back({-50.0, -50.0, -10.0, -10.0, nullptr}); // off the window
		palettes.push_back(UI_PALETTE());
		boxes.push_back({0.0, 0.0, 100.0, 80.0, nullptr}); // the whole window, no palette
		palettes.push_back(UI_PALETTE());
		for (size_t i = 0; i + 1 < boxes.size(); ++i)
			boxes[i].palette = &palettes[i];
		// The last box comes first as well, so that the others show over it.
		boxes.insert(boxes.begin(), boxes.back());

		CANVAS one(c.width, c.height, c.clip), batch(c.width, c.height, c.clip);
		display.hDC = &one.dc;
		unsigned long start = display.drawCount;
		for (const DEVICE_FILL_BOX &box : boxes)
			one.device.Pattern_Rectangle(box.x1, box.y1, box.x2, box.y2, box.palette, 0, 1, 0);
		unsigned long single = display.drawCount - start;
		display.hDC = &batch.dc;
		batch.device.Pattern_Rectangles(boxes.data(), boxes.size());
		EXPECT_EQ(display.drawCount - start - single, single) << c.what;
		EXPECT_EQ(Pixels(one.bitmap), Pixels(batch.bitmap)) << c.what;
		EXPECT_NE(Pixels(one.bitmap), Pixels(CANVAS(c.width, c.height, c.clip).bitmap)) << c.what;
	}
	display.hDC = nullptr;
	UI_WINDOW_OBJECT::display = saved;
}

} // namespace
