// A site bitmap printed through the printer device: each picture pixel lands on the page
// where its part of the world lies, the right way round in portrait and turned with the
// world on a landscape page.
#include "prnfix.h"

#include "graphics/bmp_layr.h"
#include "graphics/draw_man.h"
#include "kit/ui_dsp.h"
#include "tests/platform/bmpfix.h"

#include <cmath>

namespace {

uint32_t Colour_Of(int column, int row)
{
	return Gdi_RGB(40 + 60 * column, 50 + 100 * row, 90);
}

class PrintBitmap : public PRINT_TEST
{
protected:
	void SetUp() override
	{
		PRINT_TEST::SetUp();
		saved_display = UI_WINDOW_OBJECT::display;
		UI_WINDOW_OBJECT::display = &kit_display;
		manager = std::make_unique<DRAWING_MANAGER>();
		std::string path = scratch.File("site.bmp");
		Bmp_Write(path, Bmp_Bytes(Bmp_Picture(4, 2, Colour_Of)));
		layer = std::make_unique<BITMAP_LAYER>(path.c_str());
		layer->Set_Drawing_Manager(manager.get());
	}
	void TearDown() override
	{
		layer.reset();
		manager.reset();
		UI_WINDOW_OBJECT::display = saved_display;
		PRINT_TEST::TearDown();
	}
	// Prints the layer on one page and checks the middle of each picture pixel there.
	void Print_And_Check(int landscape)
	{
		Begin();
		ASSERT_EQ(device->Landscape(), landscape);
		layer->Set_Device(device.get());
		layer->Draw_Layer(1);
		double x[4], y[2];
		for (int c = 0; c < 4; ++c)
			x[c] = device->World_To_Device_X((c + 0.5) * 250.0);
		for (int r = 0; r < 2; ++r)
			y[r] = device->World_To_Device_Y(1000.0 - (r + 0.5) * 500.0);
		device->End_Draw();
		PRINTER_DC *dc = device->Display()->DC();
		ASSERT_EQ(dc->Page_Count(), 1);
		GDI_BITMAP page(dc->Printable_Width(), dc->Printable_Height());
		ASSERT_TRUE(dc->Render_Page(0, &page));
		for (int c = 0; c < 4; ++c)
			for (int r = 0; r < 2; ++r)
			{
				// In landscape world y runs along the page's x axis and world x down it.
				int px = (int)(landscape ? y[r] : x[c]);
				int py = (int)(landscape ? x[c] : y[r]);
				EXPECT_EQ(page.Pixel(px, py), Colour_Of(c, r)) << "pixel " << c << ", " << r << " at " << px << ", " << py;
			}
	}

	UI_DISPLAY kit_display;
	UI_DISPLAY *saved_display = nullptr;
	std::unique_ptr<DRAWING_MANAGER> manager;
	std::unique_ptr<BITMAP_LAYER> layer;
};

} // namespace

TEST_F(PrintBitmap, EachPixelLandsWhereItsWorldLiesOnAPortraitPage)
{
	Print_And_Check(0);
}

TEST_F(PrintBitmap, ALandscapePageTurnsThePictureWithTheWorld)
{
	Use_Page(Test_Page(100, 100, 1000, 1200), PRINTER_LANDSCAPE);
	device->Settings()->orientation = 1;
	Print_And_Check(1);
}
