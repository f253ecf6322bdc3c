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

// Ends the pass and answers the colour on the one printed page at each world point (in
// landscape world y runs along the page's x axis and world x down it).
std::vector<GDI_COLOR> Page_Colours(TEST_PRINTER *device, int landscape, const std::vector<PLANE_POINT> &spots)
{
	std::vector<int> px, py;
	for (const PLANE_POINT &spot : spots)
	{
		double dx = device->World_To_Device_X(spot.x), dy = device->World_To_Device_Y(spot.y);
		px.push_back((int)(landscape ? dy : dx));
		py.push_back((int)(landscape ? dx : dy));
	}
	device->End_Draw();
	PRINTER_DC *dc = device->Display()->DC();
	std::vector<GDI_COLOR> colours;
	GDI_BITMAP page(dc->Printable_Width(), dc->Printable_Height());
	if (dc->Page_Count() != 1 || !dc->Render_Page(0, &page))
		return colours;
	for (size_t k = 0; k < spots.size(); ++k)
		colours.push_back(page.Pixel(px[k], py[k]));
	return colours;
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
		std::vector<PLANE_POINT> spots;
		std::vector<GDI_COLOR> expected;
		for (int c = 0; c < 4; ++c)
			for (int r = 0; r < 2; ++r)
			{
				spots.push_back({(c + 0.5) * 250.0, 1000.0 - (r + 0.5) * 500.0});
				expected.push_back(Colour_Of(c, r));
			}
		EXPECT_EQ(Page_Colours(device.get(), landscape, spots), expected);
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

namespace {

// The page printer (type 2) takes blocks of colour indices, as the colour shading gives
// them, at device units of the screen's view.
class PAGE_PRINTER : public TEST_PRINTER
{
public:
	using TEST_PRINTER::TEST_PRINTER;
	void Be_Page_Printer() { type = DEVICE_PRINTER; }
};

class PrintIndexBlock : public PRINT_TEST
{
protected:
	void Print_And_Check(int landscape)
	{
		static_cast<PAGE_PRINTER *>(device.get())->Be_Page_Printer();
		Begin();
		ASSERT_EQ(device->Type(), DEVICE_PRINTER);
		// 100 by 100 units at the screen view's corner (world 0..256, 744..1000): red on the
		// left, green on the right, the top row blue.
		std::vector<unsigned char> block(100 * 100);
		for (int y = 0; y < 100; ++y)
			for (int x = 0; x < 100; ++x)
				block[y * 100 + x] = y < 10 ? 9 : (x < 50 ? 12 : 10);
		device->Bitmap(0, 0, 100, 100, block.data(), nullptr, nullptr);
		std::vector<GDI_COLOR> colours =
			Page_Colours(device.get(), landscape, {{64.0, 872.0}, {192.0, 872.0}, {128.0, 995.0}});
		EXPECT_EQ(colours, (std::vector<GDI_COLOR>{0xFF0000, 0x00FF00, 0x0000FF}));
	}
	void SetUp() override
	{
		PRINT_TEST::SetUp();
		device = std::make_unique<PAGE_PRINTER>(&view);
		Use_Page(Test_Page(100, 100, 1000, 1200));
	}
};

} // namespace

TEST_F(PrintIndexBlock, ColourIndicesLandWhereTheirWorldLiesOnPortraitAndLandscapePages)
{
	Print_And_Check(0);
	Use_Page(Test_Page(100, 100, 1000, 1200), PRINTER_LANDSCAPE);
	device->Settings()->orientation = 1;
	Print_And_Check(1);
}
