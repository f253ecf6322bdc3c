// The printer display: its colours, its bitmaps and its print job.
#include "prnfix.h"

namespace {

UI_REGION Region(int left, int top, int right, int bottom)
{
	UI_REGION region;
	region.left = left;
	region.top = top;
	region.right = right;
	region.bottom = bottom;
	return region;
}

// A display on a 100 dpi printer of 200 by 200 dots, with a job into a scratch file.
class PRINTER_DISPLAY_TEST : public ::testing::Test
{
protected:
	// Members are made in this order and destroyed in reverse: CUPS is out of the way before the
	// display exists, and the display is gone before the folder is.
	SCRATCH_FOLDER scratch;
	NO_CUPS no_cups;
	PRINTER_DISPLAY display{0};
	// The same context the display draws on, kept here so that tests can ask it what was drawn and
	// render its page.
	PRINTER_DC *dc = nullptr;

	void SetUp() override
	{
		dc = new PRINTER_DC(Pdf_File_Printer(), Test_Page(100, 100, 200, 200), PRINTER_MODE());
		display.Set_DC(dc);
		display.Set_Has_Printer(1);
	}
	// Ends the page and then the job, and renders the first page at one pixel per printer dot, so
	// tests can check the coordinates they drew at. Begin_Print_Job must have succeeded before.
	// The checks are EXPECTs because an ASSERT cannot be used in a function that returns a value.
	std::unique_ptr<GDI_BITMAP> Printed()
	{
		display.End_Page();
		EXPECT_EQ(display.End_Print_Job(), 1) << display.Job_Error();
		auto page = std::make_unique<GDI_BITMAP>(200, 200);
		EXPECT_TRUE(dc->Render_Page(0, page.get()));
		return page;
	}
};

} // namespace

TEST_F(PRINTER_DISPLAY_TEST, ColourIndexesMapToTheSixteenColoursAndWhite)
{
	struct
	{
		// Indexes 0 to 15 are the sixteen colours, as 0xRRGGBB, and 255 is white. The others
		// tried, 16, 254 and -1, come out black.
		int index;
		unsigned long rgb;
	} cases[] = {{0, 0x000000}, {1, 0x000080}, {4, 0x800000}, {7, 0xC0C0C0}, {9, 0x0000FF}, {12, 0xFF0000},
		{14, 0xFFFF00}, {15, 0xFFFFFF}, {255, 0xFFFFFF}, {16, 0x000000}, {-1, 0x000000}, {254, 0x000000}};
	for (auto &c : cases)
		EXPECT_EQ(PRINTER_DISPLAY::Palette_Color(c.index), c.rgb) << c.index;
	UI_PALETTE palette;
	palette.colorForeground = 12;
	palette.colorBackground = 9;
	// The second argument picks the side of the palette: 1 the foreground, 0 the background.
	EXPECT_EQ(display.Map_Color(&palette, 1), 0xFF0000u);
	EXPECT_EQ(display.Map_Color(&palette, 0), 0x0000FFu);
	// The red and blue bytes change places: 0x12, 0x34, 0x56 becomes 0x56, 0x34, 0x12.
	EXPECT_EQ(PRINTER_DISPLAY::To_Colorref(0x123456), 0x563412u);
}

TEST_F(PRINTER_DISPLAY_TEST, ShadingValuesRunAlongTheColourRamp)
{
	struct
	{
		// Values 0 to 51 lie on the ramp, 52 and 200 past its end are white, and 255 is black.
		// Between two colours each channel is interpolated and cut to a whole number: at 4, red is
		// 128 + 127 * 4 / 8 = 191.5, giving 0xBF.
		int value;
		unsigned long rgb;
	} cases[] = {
		{255, 0x000000},
		{52, 0xFFFFFF},
		{200, 0xFFFFFF},
		{0, 0x800000},  // colour 4
		{4, 0xBF0000},  // half way from colour 4 to colour 12
		{8, 0xFF0000},  // colour 12
		{17, 0xFFFF00}, // colour 14
		{51, 0x000080}, // colour 1
		{47, 0x0000BF}, // half way from colour 9 to colour 1
	};
	for (auto &c : cases)
		EXPECT_EQ(PRINTER_DISPLAY::Shade_Color(c.value), c.rgb) << c.value;
}

TEST_F(PRINTER_DISPLAY_TEST, BitmapsDropWhatLiesOnOrBeyondTheClipEdges)
{
	ASSERT_EQ(display.Begin_Print_Job(0, scratch.File("b.pdf").c_str()), 1);
	// Four pixels by three, row by row. The middle row is 12, 9, 10, 12, so only elements 5 and 6
	// differ from the red around them.
	const unsigned char pixels[12] = {12, 12, 12, 12, 12, 9, 10, 12, 12, 12, 12, 12};
	UI_REGION outside = Region(50, 50, 60, 60);
	display.Bitmap(11, 10, 10, 4, 3, pixels, nullptr, &outside);
	// A clip region that misses the bitmap altogether must not cause a single drawing call.
	EXPECT_EQ(dc->Drawn(), 0u);
	// Only the inner two pixels of the middle row survive, where they lie.
	UI_REGION edges = Region(10, 10, 13, 12);
	display.Bitmap(11, 10, 10, 4, 3, pixels, nullptr, &edges);
	// Unclipped, each pixel is a colour index; a negative size makes them shading values.
	const unsigned char shades[2] = {255, 4};
	display.Bitmap(11, 50, 50, 2, 1, pixels + 5, nullptr, nullptr);
	// The width of -2 still means two pixels. As shading values 255 is black and 4 a dark red; as
	// a colour index 255 would have been white.
	display.Bitmap(11, 60, 60, -2, 1, shades, nullptr, nullptr);
	auto page = Printed();
	EXPECT_EQ(page->Pixel(11, 11), 0x0000FFu);
	EXPECT_EQ(page->Pixel(12, 11), 0x00FF00u);
	// These are the neighbours of the two surviving pixels and a corner. Each holds colour 12, so
	// it would be red here had the clip edge let it through.
	for (auto spot : {std::pair<int, int>{10, 10}, {10, 11}, {13, 11}, {11, 10}, {11, 12}})
		EXPECT_EQ(page->Pixel(spot.first, spot.second), 0xFFFFFFu) << spot.first << "," << spot.second;
	EXPECT_EQ(page->Pixel(50, 50), 0x0000FFu);
	EXPECT_EQ(page->Pixel(51, 50), 0x00FF00u);
	EXPECT_EQ(page->Pixel(60, 60), 0x000000u);
	EXPECT_EQ(page->Pixel(61, 60), 0xBF0000u);
}

TEST_F(PRINTER_DISPLAY_TEST, LinesAndPolygonsTakeTheirColourValues)
{
	ASSERT_EQ(display.Begin_Print_Job(0, scratch.File("l.pdf").c_str()), 1);
	UI_PALETTE line;
	line.colorForeground = 0xFF0000; // a colour value, not an index
	display.Line(11, 10, 20, 90, 20, &line, 3);
	UI_PALETTE shape;
	// Polygon wants its colours with red in the low byte, hence To_Colorref, while Line above
	// takes 0xRRGGBB as it is. Mixing the two up would swap red and blue.
	shape.colorForeground = (int)PRINTER_DISPLAY::To_Colorref(0x000000);
	shape.colorBackground = (int)PRINTER_DISPLAY::To_Colorref(0x0000FF);
	int square[8] = {100, 100, 150, 100, 150, 150, 100, 150};
	display.Polygon(11, 4, square, &shape, 1);
	int open[6] = {10, 180, 60, 180, 60, 130};
	display.Polygon(11, 3, open, &shape, 0);
	auto page = Printed();
	EXPECT_EQ(page->Pixel(50, 20), 0xFF0000u);
	EXPECT_EQ(page->Pixel(50, 19), 0xFF0000u); // three dots wide
	EXPECT_EQ(page->Pixel(125, 125), 0x0000FFu);
	EXPECT_EQ(page->Pixel(100, 125), 0x000000u);
	EXPECT_EQ(page->Pixel(30, 180), 0x000000u);
	// The missing closing edge would run from 60,130 to 10,180 and pass exactly through 30,160.
	EXPECT_EQ(page->Pixel(30, 160), 0xFFFFFFu); // not closed, not filled
}

TEST_F(PRINTER_DISPLAY_TEST, WithoutAPrinterNoJobStarts)
{
	PRINTER_ENTRY none;
	// The empty entry must be the default before the display is made, so that there is no printer
	// for it to use.
	Set_Default_Printer(&none);
	PRINTER_DISPLAY bare(0);
	EXPECT_EQ(bare.DC(), nullptr);
	EXPECT_EQ(bare.Begin_Print_Job(0, scratch.File("n.pdf").c_str()), 0);
	EXPECT_EQ(bare.Job_Error(), "No printer is set up.");
	// Drawing without a context goes nowhere.
	UI_PALETTE palette;
	bare.Line(11, 0, 0, 10, 10, &palette, 1);
	EXPECT_EQ(bare.drawCount, 0u);
	EXPECT_EQ(bare.End_Print_Job(), 0);
}

TEST_F(PRINTER_DISPLAY_TEST, TheDefaultPrinterIsOpenedWithItsPageSpreadOver612Units)
{
	PRINTER_DISPLAY opened;
	ASSERT_NE(opened.DC(), nullptr);
	EXPECT_EQ(opened.Has_Printer(), 1);
	EXPECT_EQ(opened.DC()->Printer().device, "PDF file");
	// The scale is dots per unit: a printable width of 2550 dots would give 2550 / 612, about
	// 4.17. 612 by 792 has the proportions of 8.5 by 11 inches, at 72 units to the inch.
	EXPECT_DOUBLE_EQ(opened.DC()->Mapping_Scale(), opened.DC()->Printable_Width() / 612.0);
	EXPECT_EQ(opened.pageWidth, 612);
	EXPECT_EQ(opened.pageHeight, 792);
}
