// The bitmap layer: its name and picture from the file, the picture laid over the world
// extents pixel for pixel at any zoom, the plan view only, nothing in a DXF drawing, and
// the page devices reached through DEVICE with a warning when they cannot take the map.
#include "graphics/bmp_layr.h"

#include "kit/kit_test.h"
#include "kit/ui_hlp.h"
#include "mapfix.h"
#include "platform/gdi.h"
#include "recdev.h"
#include "tests/platform/bmpfix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const GDI_COLOR BACKGROUND = 0x0000FF;

// The colour of pixel (column, row) of the test pictures: every pixel its own colour.
uint32_t Colour_Of(int column, int row)
{
	return Gdi_RGB(10 + 20 * column, 30 + 40 * row, 200);
}

BMP_LAYOUT Picture(int width, int rows, bool top_down = false)
{
	return Bmp_Picture(width, rows, Colour_Of, top_down);
}

// A page device that takes the map (or says it cannot) and notes what it was given.
class PAGE_RECORDER : public RECORDING_DEVICE
{
public:
	explicit PAGE_RECORDER(WORLD_VIEW *view, unsigned char kind = DEVICE_WINDOWS_PRINTER) : RECORDING_DEVICE(view)
	{
		type = kind;
	}
	int Stretch_DIB(const double *world, int sl, int st, int sw, int sh, const GDI_DIB_INFO &info, const uint8_t *,
		size_t size) override
	{
		Log(Gv_Format("Stretch_DIB %g %g %g %g from %d %d %d %d picture %d %d %d %zu", world[0], world[1], world[2],
			world[3], sl, st, sw, sh, info.width, info.height, info.bitCount, size));
		return can_stretch;
	}
	int can_stretch = 1;
};

class BitmapLayer : public testing::Test
{
protected:
	void SetUp() override
	{
		folder = fs::temp_directory_path() / ("gv_bitmap_layer_test_" + std::to_string(getpid()));
		fs::remove_all(folder);
		fs::create_directories(folder);
		saved_display = UI_WINDOW_OBJECT::display;
		UI_WINDOW_OBJECT::display = &display;
		manager = new DRAWING_MANAGER;
		// A draw region of 200 by 100 pixels from 16, 4.
		manager->trueRegion = UI_REGION{0, 0, 220, 120};
		screen.Set_World_Min(0.0, 0.0);
		screen.Set_World_Max(100.0, 50.0);
		screen.Reset_View();
		manager->Set_Device(&screen);
	}
	void TearDown() override
	{
		delete manager;
		UI_WINDOW_OBJECT::display = saved_display;
		fs::remove_all(folder);
	}
	std::string File(const BMP_LAYOUT &layout, const char *name = "site.bmp")
	{
		std::string path = (folder / name).string();
		Bmp_Write(path, Bmp_Bytes(layout));
		return path;
	}
	BITMAP_LAYER *Add(const BMP_LAYOUT &layout)
	{
		BITMAP_LAYER *layer = new BITMAP_LAYER(File(layout).c_str());
		EXPECT_EQ(manager->Add_Bitmap(layer), 1);
		return layer;
	}
	void Zoom(double left, double bottom, double right, double top)
	{
		screen.Set_View_Min(left, bottom);
		screen.Set_View_Max(right, top);
	}
	void Full_Redraw() { manager->Event(UI_EVENT(REDRAW_VIEW)); }
	GDI_BITMAP *Drawn() { return manager->Offscreen_Bitmap(); }
	// Every pixel of the window: where the draw region shows the world, the picture's pixel
	// that lies under the pixel's corner; elsewhere the background. (Views whose pixel and
	// picture edges meet exactly: with fractions, a stretch of whole pixels may differ by one.)
	void Expect_Picture_Under_World(int width, int rows)
	{
		ASSERT_NE(Drawn(), nullptr);
		int wrong = 0;
		for (int y = 0; y < Drawn()->Height(); ++y)
			for (int x = 0; x < Drawn()->Width(); ++x)
			{
				double wx, wy;
				screen.Device_To_World(x, y, &wx, &wy);
				GDI_COLOR expected = BACKGROUND;
				const int *draw = screen.Draw_Region();
				if (x >= draw[0] && x <= draw[2] && y >= draw[1] && y <= draw[3] && wx >= 0.0 && wx < 100.0 &&
					wy <= 50.0 && wy > 0.0)
					expected = Colour_Of((int)std::floor(wx / (100.0 / width) + 1e-9),
						(int)std::floor((50.0 - wy) / (50.0 / rows) + 1e-9));
				if (Drawn()->Pixel(x, y) != expected && ++wrong <= 5)
					ADD_FAILURE() << "pixel " << x << ", " << y << " (world " << wx << ", " << wy << ") is "
								  << std::hex << Drawn()->Pixel(x, y) << ", not " << expected;
			}
		EXPECT_EQ(wrong, 0);
	}

	fs::path folder;
	UI_DISPLAY display;
	UI_DISPLAY *saved_display = nullptr;
	DRAWING_MANAGER *manager = nullptr;
	WORLD_VIEW view;
	SCREEN_DEVICE screen{&view};
};

} // namespace

TEST_F(BitmapLayer, TakesItsNameFromTheFileAndShowsAsASwitchableMap)
{
	struct Case
	{
		std::string path;
		std::string name;
	} cases[] = {
		{"/maps/site.bmp", "site [Bitmap]"},
		{"/maps.2024/site", "site [Bitmap]"},
		{"/maps/site.gif", "site [Bitmap]"},
		{"C:\\maps\\old.site.BMP", "old.site [Bitmap]"},
		// a long name whole, with its mark
		{"/maps/" + std::string(100, 'a') + ".bmp", std::string(100, 'a') + " [Bitmap]"},
	};
	for (const Case &c : cases)
	{
		BITMAP_LAYER layer(c.path.c_str());
		EXPECT_EQ(layer.Layer_Name(), c.name) << c.path;
		EXPECT_EQ(layer.Layer_Type(), LAYER_TYPE_BITMAP);
		EXPECT_EQ(layer.Switchable(), 1);
		EXPECT_EQ(layer.Visible(), 1);
		EXPECT_EQ(layer.Hidden(), 0);
		EXPECT_EQ(layer.Layer_View(), 0);
		EXPECT_EQ(layer.Section_Bitmap(), nullptr); // none of these files exists
		EXPECT_EQ(layer.Load_Error(), "the file cannot be opened");
	}
	BITMAP_LAYER bare;
	EXPECT_EQ(bare.Layer_Type(), 2);
	EXPECT_STREQ(bare.Layer_Name(), "");
}

TEST_F(BitmapLayer, LooksForTheFileAsBitmapsAreNamed)
{
	const std::string bytes = Bmp_Bytes(Picture(2, 2));
	Bmp_Write((folder / "upper.BMP").string(), bytes);
	Bmp_Write((folder / "photo.gif.bmp").string(), bytes);
	Bmp_Write((folder / "photo.gif").string(), "GIF89a");
	Bmp_Write((folder / "plain").string(), bytes);
	Bmp_Write((folder / "CAPS.BMP").string(), bytes);
	Bmp_Write((folder / "other.gif").string(), "GIF89a");
	struct Case
	{
		const char *name;
		int loaded;
	} cases[] = {
		{"upper.BMP", 1}, {"photo.gif", 1}, {"plain", 1}, {"caps.bmp", 1}, {"other.gif", 0},
	};
	for (const Case &c : cases)
	{
		BITMAP_LAYER layer;
		EXPECT_EQ(layer.Load_Image_From_File((folder / c.name).c_str()), c.loaded) << c.name;
		EXPECT_EQ(layer.Section_Bitmap() != nullptr, c.loaded == 1) << c.name;
	}
}

TEST_F(BitmapLayer, KeepsTheFilesColourTable)
{
	BMP_LAYOUT four_bits{3, 1, 4, false, 40, 0, std::vector<uint32_t>(16, 0x112233), {0, 5, 15}};
	four_bits.palette[5] = 0xFF0000;
	BITMAP_LAYER paletted(File(four_bits).c_str());
	EXPECT_EQ(paletted.Image().Colours(), 16);
	ASSERT_NE(paletted.Section_Bitmap(), nullptr);
	EXPECT_EQ(paletted.Section_Bitmap()->Pixel(1, 0), 0xFF0000u);
	BITMAP_LAYER true_colour(File(Picture(2, 2), "deep.bmp").c_str());
	EXPECT_EQ(true_colour.Image().Colours(), 0);
	EXPECT_EQ(true_colour.Image_Width(), 2);
	EXPECT_EQ(true_colour.Image_Height(), 2);
}

TEST_F(BitmapLayer, CoversTheWorldExtentsPixelForPixel)
{
	Add(Picture(10, 5));
	Full_Redraw();
	Expect_Picture_Under_World(10, 5);
	// Each picture pixel is 10 world units: 20 screen pixels from 16, 4.
	EXPECT_EQ(Drawn()->Pixel(16, 4), Colour_Of(0, 0));
	EXPECT_EQ(Drawn()->Pixel(215, 103), Colour_Of(9, 4));
	EXPECT_EQ(Drawn()->Pixel(36, 24), Colour_Of(1, 1));
	EXPECT_EQ(Drawn()->Pixel(35, 23), Colour_Of(0, 0));
}

TEST_F(BitmapLayer, AZoomedViewShowsExactlyItsPartOfThePicture)
{
	Add(Picture(10, 5));
	struct Window
	{
		double left, bottom, right, top;
	} windows[] = {
		{20.0, 10.0, 60.0, 30.0},   // on pixel edges
		{23.0, 12.0, 53.0, 32.0},   // through pixels
		{-20.0, -10.0, 80.0, 40.0}, // partly outside the world
		{91.0, 41.0, 91.5, 41.25},  // inside one pixel
	};
	for (const Window &w : windows)
	{
		SCOPED_TRACE(testing::Message() << w.left << " " << w.bottom << " " << w.right << " " << w.top);
		Zoom(w.left, w.bottom, w.right, w.top);
		Full_Redraw();
		Expect_Picture_Under_World(10, 5);
	}
}

TEST_F(BitmapLayer, StoredTopDownOrBottomUpThePictureIsTheSame)
{
	BITMAP_LAYER *layer = Add(Picture(10, 5, true));
	EXPECT_EQ(layer->Image_Height(), -5);
	Zoom(23.0, 12.0, 53.0, 32.0);
	Full_Redraw();
	Expect_Picture_Under_World(10, 5);
}

TEST_F(BitmapLayer, DrawsOnlyInThePlanView)
{
	BITMAP_LAYER *layer = Add(Picture(10, 5));
	for (unsigned char view : {1, 2})
	{
		manager->Set_Show_By(view);
		Full_Redraw();
		EXPECT_EQ(Drawn()->Pixel(100, 50), BACKGROUND) << int(view);
		EXPECT_EQ(layer->Visible(), 1);
	}
}

TEST_F(BitmapLayer, WithoutItsManagerOrItsPictureItDrawsNothing)
{
	// Added as an ordinary layer, it never learns its manager.
	manager->Add(new BITMAP_LAYER(File(Picture(10, 5)).c_str()), 1);
	// A file that is not a bitmap: listed, but drawing nothing.
	std::string path = (folder / "broken.bmp").string();
	Bmp_Write(path, "no bitmap");
	BITMAP_LAYER *broken = new BITMAP_LAYER(path.c_str());
	EXPECT_EQ(broken->Section_Bitmap(), nullptr);
	EXPECT_EQ(manager->Add_Bitmap(broken), 1);
	EXPECT_EQ(broken->Drawing_Manager(), manager);
	Full_Redraw();
	EXPECT_EQ(Drawn()->Pixel(100, 50), BACKGROUND);
}

TEST_F(BitmapLayer, APageDeviceIsGivenThePictureWhereItsViewPutsIt)
{
	BITMAP_LAYER *layer = Add(Picture(10, 5));
	PAGE_RECORDER page(&view);
	manager->Set_Device(&page);
	Zoom(23.0, 12.0, 53.0, 32.0);
	Full_Redraw();
	BITMAP_PLACEMENT at;
	ASSERT_EQ(Bitmap_Placement(&page, 10, 5, &at), 1);
	// The whole pixels under the window 18..58 by 12..32, cut to it.
	EXPECT_EQ(at.source_left, 1);
	EXPECT_EQ(at.source_top, 1);
	EXPECT_EQ(at.source_width, 5);
	EXPECT_EQ(at.source_height, 3);
	std::vector<std::string> drawn;
	for (const std::string &call : page.calls)
		if (call.rfind("Stretch_DIB", 0) == 0)
			drawn.push_back(call);
	// The pixels of columns 1 to 5 and rows 1 to 3 cover x 10 to 60 and y 10 to 40.
	EXPECT_EQ(drawn, std::vector<std::string>{"Stretch_DIB 10 10 60 40 from 1 1 5 3 picture 10 5 24 160"});
	EXPECT_EQ(layer->Visible(), 1);
}

TEST_F(BitmapLayer, ADxfDrawingLeavesTheBitmapOut)
{
	Add(Picture(10, 5));
	PAGE_RECORDER dxf(&view, DEVICE_DXF);
	manager->Set_Device(&dxf);
	Full_Redraw();
	for (const std::string &call : dxf.calls)
		EXPECT_EQ(call.find("Stretch_DIB"), std::string::npos) << call;
}

TEST(BitmapLayerWindows, APrinterThatCannotStretchTheMapIsToldOnEveryPass)
{
	KIT_NEEDS_DISPLAY();
	KIT_TEST_APPLICATION app;
	fs::path folder = fs::temp_directory_path() / ("gv_bitmap_layer_warning_" + std::to_string(getpid()));
	fs::create_directories(folder);
	std::string path = (folder / "site.bmp").string();
	Bmp_Write(path, Bmp_Bytes(Picture(4, 2)));
	{
		DRAWING_MANAGER manager;
		manager.trueRegion = UI_REGION{0, 0, 220, 120};
		WORLD_VIEW view;
		PAGE_RECORDER page(&view);
		page.Set_World_Max(100.0, 50.0);
		page.Reset_View();
		page.can_stretch = 0;
		manager.Set_Device(&page);
		ASSERT_EQ(manager.Add_Bitmap(new BITMAP_LAYER(path.c_str())), 1);
		app.Answer_Modal(DLG_OK);
		manager.Event(UI_EVENT(REDRAW_VIEW));
		manager.Event(UI_EVENT(REDRAW_VIEW));
	}
	const std::string warning =
		"Printer Driver Warning\nThe current printer driver will not print the bitmap overlay correctly.\nOK";
	EXPECT_EQ(app.Modal_Texts(), (std::vector<std::string>{warning, warning}));
	fs::remove_all(folder);
}

TEST(BitmapLayerWindows, APictureThatCannotBeLoadedIsReportedOnceWithItsReason)
{
	KIT_NEEDS_DISPLAY();
	KIT_TEST_APPLICATION app;
	UI_ERROR_SYSTEM errors;
	UI_WINDOW_OBJECT::errorSystem = &errors;
	fs::path folder = fs::temp_directory_path() / ("gv_bitmap_layer_report_" + std::to_string(getpid()));
	fs::create_directories(folder);
	std::string path = (folder / "site.bmp").string();
	std::string bytes = Bmp_Bytes(Picture(4, 2));
	Bmp_Write(path, bytes.substr(0, bytes.size() - 3));
	app.Answer_Modal(DLG_OK);
	{
		BITMAP_LAYER layer(path.c_str());
		EXPECT_EQ(layer.Section_Bitmap(), nullptr);
		layer.Draw_Layer(1);
	}
	UI_WINDOW_OBJECT::errorSystem = nullptr;
	ASSERT_EQ(app.Modal_Texts().size(), 1u);
	// The message wraps where the path's length puts the line end: compare the words.
	std::string shown = app.Modal_Texts()[0];
	std::replace(shown.begin(), shown.end(), '\n', ' ');
	EXPECT_EQ(shown, std::string(UI_ERROR_SYSTEM::DEFAULT_CAPTION) +
						 " BITMAP_LAYER::Load_Image_From_File:error loading " + path +
						 " bitmap the file ends before its pixel data: 3 bytes are missing OK");
	fs::remove_all(folder);
}
