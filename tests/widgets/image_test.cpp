// UIW_IMAGE: its picture from the resource store or a bitmap file, its region from the
// picture or the parent, and the picture copied, stretched or tiled into its region.
#include "widgets/image.h"

#include "kit/kit_test.h"
#include "kit/ui_res.h"
#include "platform/gdi.h"
#include "tests/core/tempfolder.h"
#include "tests/platform/bmpfix.h"

#include <memory>

namespace {

const GDI_COLOR UNTOUCHED = 0xC0C0C0;

// Every pixel its own colour.
uint32_t Colour_Of(int x, int y)
{
	// Steps of 15 tell neighbours apart, and the 1 keeps both channels above zero. Coordinates
	// must not exceed 16: 1 + 15 * 16 is 241, while 17 would give 256 and leave the byte range.
	return Gdi_RGB(1 + 15 * x, 1 + 15 * y, 77);
}

BMP_LAYOUT Picture(int width, int height)
{
	return Bmp_Picture(width, height, Colour_Of);
}

class Image : public TempFolderTest
{
protected:
	void SetUp() override
	{
		// Must come first, as the steps below use the temporary folder.
		TempFolderTest::SetUp();
		if (!KIT_TEST_APPLICATION::Display_Available())
			GTEST_SKIP() << "no X display";
		// The tests name their bitmap files without a folder, so these have to be found in the
		// current directory.
		std::filesystem::current_path(folder);
		GDI_BITMAP stone(3, 2);
		for (int y = 0; y < 2; ++y)
			for (int x = 0; x < 3; ++x)
				stone.Set_Pixel(x, y, Colour_Of(x, y));
		// The same bitmap is stored under two types, so STONE and WARN differ in type and name but
		// not in content.
		ASSERT_EQ(UI_RESOURCE_STORE::Write(Path("store.dat").c_str(),
					  {{"STONE", UI_RESOURCE_STORE::IMAGE, {&stone}}, {"WARN", UI_RESOURCE_STORE::ICON, {&stone}}}),
			1);
		store = std::make_unique<UI_RESOURCE_STORE>(Path("store.dat").c_str());
		// The default store is global and is kept here so that TearDown can put it back.
		saved_store = UI_WINDOW_OBJECT::defaultStorage;
		UI_WINDOW_OBJECT::defaultStorage = store.get();
		app = std::make_unique<KIT_TEST_APPLICATION>();
	}
	void TearDown() override
	{
		// The application goes before the store, since its images can still point at bitmaps the
		// store owns. The store is a member and outlives this method.
		app.reset();
		UI_WINDOW_OBJECT::defaultStorage = saved_store;
		TempFolderTest::TearDown();
	}
	// The image shown in a window of its own, its region given in pixels.
	UIW_IMAGE *Show(UIW_IMAGE *image, int width = 0, int height = 0)
	{
		// Kept in the fixture so that a test can close the window or measure its client region.
		window = new UIW_WINDOW(2, 2, 20, 6);
		window->palette.colorBackground = 7;
		if (width > 0)
			image->Set_Pixel_Region(UI_REGION{0, 0, width - 1, height - 1});
		*window + image;
		app->windowManager->Add(window);
		app->Drain();
		return image;
	}
	// The pixels of the image's region, rows from the top.
	std::vector<GDI_COLOR> Pixels(UIW_IMAGE *image)
	{
		std::vector<GDI_COLOR> pixels;
		for (int y = 0; y < image->trueRegion.Height(); ++y)
			for (int x = 0; x < image->trueRegion.Width(); ++x)
				pixels.push_back(app->Pixel(image, x, y));
		return pixels;
	}
	// Uses the same order as Pixels, with x running fastest, so the two vectors can be compared
	// element by element.
	std::vector<GDI_COLOR> Expected(int width, int height, const std::function<GDI_COLOR(int, int)> &pixel)
	{
		std::vector<GDI_COLOR> pixels;
		for (int y = 0; y < height; ++y)
			for (int x = 0; x < width; ++x)
				pixels.push_back(pixel(x, y));
		return pixels;
	}

	std::unique_ptr<UI_RESOURCE_STORE> store;
	UI_RESOURCE_STORE *saved_store = nullptr;
	std::unique_ptr<KIT_TEST_APPLICATION> app;
	UIW_WINDOW *window = nullptr;
};

} // namespace

TEST_F(Image, ThePictureComesFromTheStoreElseFromTheFileOfTheName)
{
	// This file is 5 by 5 and the stored STONE 3 by 2, so the size tells which source was used.
	Bmp_Write(Path("STONE"), Bmp_Bytes(Picture(5, 5)));
	Bmp_Write(Path("photo.gif.bmp"), Bmp_Bytes(Picture(4, 1)));
	// Not a bitmap: the expected 4 by 1 can come from photo.gif.bmp alone.
	Bmp_Write(Path("photo.gif"), "GIF89a");
	Bmp_Write(Path("plain"), Bmp_Bytes(Picture(2, 7)));
	Bmp_Write(Path("upper.BMP"), Bmp_Bytes(Picture(6, 6)));
	// The full file has 54 header bytes and six rows of 20 (18 padded to a multiple of four), 174
	// in all. Keeping 60 leaves 114 missing, the number in the expected message.
	Bmp_Write(Path("broken.bmp"), Bmp_Bytes(Picture(6, 6)).substr(0, 60));
	struct Case
	{
		const char *name;
		int width, height;
		// Set where the image must use the store's own object. It is compared by address, so a
		// copy of the same pixels would fail.
		const GDI_BITMAP *store_picture;
		const char *error;
	} cases[] = {
		{"STONE", 3, 2, store->Picture("STONE"), ""},
		{"stone", 3, 2, store->Picture("STONE"), ""},
		{"WARN", 0, 0, nullptr, "the file cannot be opened"}, // an icon is no image
		{"photo.gif", 4, 1, nullptr, ""},
		{"plain", 2, 7, nullptr, ""},
		{"UPPER.bmp", 6, 6, nullptr, ""},
		{"broken.bmp", 0, 0, nullptr, "the file ends before its pixel data: 114 bytes are missing"},
		{"missing", 0, 0, nullptr, "the file cannot be opened"},
	};
	for (const Case &c : cases)
	{
		// Not added to a window: the picture and its size are known right after construction.
		UIW_IMAGE image(0, 0, 4, 2, c.name, 7);
		EXPECT_EQ(image.Bitmap_Width(), c.width) << c.name;
		EXPECT_EQ(image.Bitmap_Height(), c.height) << c.name;
		EXPECT_EQ(image.Bitmap() != nullptr, c.width > 0) << c.name;
		if (c.store_picture)
		{
			EXPECT_EQ(image.Bitmap(), c.store_picture) << c.name;
		}
		EXPECT_EQ(image.Load_Error(), c.error) << c.name;
		EXPECT_EQ(image.User_Value(), 7);
	}
}

TEST_F(Image, APictureIsCopiedStretchedOrTiledIntoTheRegion)
{
	Bmp_Write(Path("tile.bmp"), Bmp_Bytes(Picture(16, 16)));
	Bmp_Write(Path("quad.bmp"), Bmp_Bytes(Picture(2, 2)));
	UIW_IMAGE *tiled = Show(new UIW_IMAGE(0, 0, 1, 1, "tile.bmp", 0, IMF_TILE), 40, 20);
	// Three by two tiles, the last column and row cut to the region.
	EXPECT_EQ(Pixels(tiled), Expected(40, 20, [](int x, int y) { return Colour_Of(x % 16, y % 16); }));
	app->windowManager->Close(window);

	UIW_IMAGE *stretched = Show(new UIW_IMAGE(0, 0, 1, 1, "quad.bmp", 0, IMF_STRETCH), 40, 20);
	// Each picture pixel covers 20 by 10 pixels: x = 19 still shows column 0, x = 20 shows column
	// 1.
	EXPECT_EQ(Pixels(stretched), Expected(40, 20, [](int x, int y) { return Colour_Of(x / 20, y / 10); }));
	app->windowManager->Close(window);

	// Unchanged from the corner: what the picture does not cover stays as the kit paints it.
	UIW_IMAGE *plain = Show(new UIW_IMAGE(0, 0, 1, 1, "tile.bmp"), 40, 20);
	// Sampled in the far corner of the client area, which the 40 by 20 image does not reach.
	GDI_COLOR background = app->Pixel(window, window->clientRegion.Width() - 1, window->clientRegion.Height() - 1);
	EXPECT_EQ(Pixels(plain),
		Expected(40, 20, [&](int x, int y) { return x < 16 && y < 16 ? Colour_Of(x, y) : background; }));
}

TEST_F(Image, TheRegionCanComeFromThePictureOrTheParent)
{
	// The 10 by 3 cells asked for give way to the picture's 3 by 2 pixels.
	UIW_IMAGE *sized = Show(new UIW_IMAGE(1, 1, 10, 3, "STONE", 0, IMF_AUTO_SIZE));
	EXPECT_EQ(sized->trueRegion.Width(), 3);
	EXPECT_EQ(sized->trueRegion.Height(), 2);
	EXPECT_EQ(Pixels(sized), Expected(3, 2, Colour_Of));
	app->windowManager->Close(window);

	// Filling the parent wins over the picture's size when both flags are set. The stretch then
	// puts the picture's last pixel, (2, 1), into the far corner.
	UIW_IMAGE *filling = Show(new UIW_IMAGE(1, 1, 2, 1, "STONE", 0, IMF_FILL_PARENT | IMF_AUTO_SIZE | IMF_STRETCH));
	EXPECT_EQ(filling->trueRegion.Width(), window->clientRegion.Width());
	EXPECT_EQ(filling->trueRegion.Height(), window->clientRegion.Height());
	EXPECT_EQ(app->Pixel(filling, 0, 0), Colour_Of(0, 0));
	EXPECT_EQ(app->Pixel(filling, filling->trueRegion.Width() - 1, filling->trueRegion.Height() - 1),
		Colour_Of(2, 1));
}

TEST_F(Image, WithoutAPictureNothingIsDrawnAndABorderFramesThePicture)
{
	UIW_IMAGE *empty = Show(new UIW_IMAGE(0, 0, 1, 1, "missing"), 10, 10);
	// The code passed in comes back unchanged when there is no picture to draw.
	EXPECT_EQ(empty->DrawItem(UI_EVENT(S_REDISPLAY), 42), 42);
	GDI_COLOR background = app->Pixel(window, window->clientRegion.Width() - 1, window->clientRegion.Height() - 1);
	EXPECT_EQ(Pixels(empty), std::vector<GDI_COLOR>(100, background));
	app->windowManager->Close(window);

	UIW_IMAGE *framed = Show(new UIW_IMAGE(0, 0, 1, 1, "STONE", 0, IMF_STRETCH, WOF_BORDER), 8, 6);
	// The border takes one pixel on each side of 8 by 6, leaving 6 by 4, so every pixel of the 3
	// by 2 picture becomes a 2 by 2 block.
	EXPECT_EQ(Pixels(framed), Expected(8, 6, [](int x, int y) {
		return x == 0 || y == 0 || x == 7 || y == 5 ? 0u : Colour_Of((x - 1) / 2, (y - 1) / 2);
	}));
}
