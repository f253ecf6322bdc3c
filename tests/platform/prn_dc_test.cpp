/*
 * Draws print jobs on a PRINTER_DC and checks them from two sides: the PDF written, searched for
 * its page count and media boxes, and the pages drawn again into a bitmap whose pixels are
 * compared. A job runs from Start_Doc through drawing and End_Page to End_Doc or Abort_Doc, and
 * drawing counts only in between. Most tests use the page of Small_Page, whose round resolution
 * lets dots be turned into PDF points by hand. FAKE_CUPS supplies the folder for the files and,
 * for jobs sent to a queue, the commands that answer.
 */
#include "platform/prn_dc.h"

#include "fakecups.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>

namespace {

// Colours are written red first, as 0xRRGGBB, and the 32-bit bitmap values further down use the
// same layout.
const GDI_COLOR WHITE = 0xFFFFFF;
const GDI_COLOR RED = 0xFF0000;
const GDI_COLOR BLUE = 0x0000FF;

// A letter page at 100 dots per inch, all of it printable.
PRINTER_PAGE Small_Page()
{
	PRINTER_PAGE page;
	page.dpi_x = page.dpi_y = 100;
	page.physical_width = page.printable_width = 850;
	page.physical_height = page.printable_height = 1100;
	return page;
}

// The page count and the media boxes of a PDF file as cairo writes them.
struct PDF_FACTS
{
	// Stays -1 when the text holds no page count, so a missing one cannot pass for a real number.
	int count = -1;
	std::vector<std::string> boxes;
};

PDF_FACTS Facts(const std::string &text)
{
	PDF_FACTS facts;
	std::smatch match;
	// The [^>]* cannot cross the >> that closes a PDF dictionary, so the Count found belongs to
	// the same object as /Type /Pages.
	if (std::regex_search(text, match, std::regex("/Type /Pages[^>]*/Count (\\d+)")))
		facts.count = std::stoi(match[1]);
	std::regex box("/MediaBox \\[ ([^\\]]*) \\]");
	for (auto it = std::sregex_iterator(text.begin(), text.end(), box); it != std::sregex_iterator(); ++it)
		facts.boxes.push_back((*it)[1]);
	return facts;
}

// Draws a recorded page into a bitmap as large as the printable area, so one pixel is one printer
// dot and drawing coordinates can be looked up unchanged. Returns null when Render_Page refuses
// the index, which is how a test sees that a page does not exist.
std::unique_ptr<GDI_BITMAP> Page_Picture(const PRINTER_DC &dc, int index)
{
	auto bitmap = std::make_unique<GDI_BITMAP>(dc.Printable_Width(), dc.Printable_Height());
	if (!dc.Render_Page(index, bitmap.get()))
		return nullptr;
	return bitmap;
}

} // namespace

TEST(PrinterDC, AJobIntoANamedFileHoldsItsPagesAndWhatWasDrawn)
{
	FAKE_CUPS scratch;
	PRINTER_DC dc(Pdf_File_Printer(), Small_Page(), PRINTER_MODE());
	std::string file = scratch.File("map.pdf");
	ASSERT_EQ(dc.Start_Doc("Gravelon", file.c_str()), 1) << dc.Error();
	dc.Set_Pen(RED, 1);
	dc.Move_To(100, 100);
	dc.Line_To(200, 100);
	dc.Set_Pen(0, 1);
	dc.Set_Brush(BLUE);
	GDI_POINT square[4] = {{400, 400}, {500, 400}, {500, 500}, {400, 500}};
	dc.Polygon(square, 4);
	// Two by two pixels, rows stored bottom-up: red green over blue white.
	uint32_t bits[4] = {0x0000FF, 0xFFFFFF, 0xFF0000, 0x00FF00};
	GDI_DIB_INFO info;
	info.width = 2;
	info.height = 2;
	info.bitCount = 32;
	// Source and target are both 2 by 2, so nothing is scaled and each value covers one dot. The
	// third value, 0xFF0000, begins the upper row and lands at (600, 600); the first, 0x0000FF,
	// lands below it at (600, 601).
	ASSERT_EQ(dc.Stretch_DIB(600, 600, 2, 2, 0, 0, 2, 2, info, (const uint8_t *)bits, sizeof bits), 1);
	EXPECT_EQ(dc.End_Page(), 1);
	EXPECT_EQ(dc.End_Page(), 1); // a blank page
	// Nothing was drawn since the last End_Page, so no third page is added here.
	ASSERT_EQ(dc.End_Doc(), 1) << dc.Error();

	PDF_FACTS facts = Facts(scratch.Read("map.pdf"));
	EXPECT_EQ(scratch.Read("map.pdf").substr(0, 5), "%PDF-");
	EXPECT_EQ(facts.count, 2);
	// 850 dots at 100 per inch are 8.5 inches, and at 72 points per inch that is 612; 1100 dots
	// give 792.
	EXPECT_EQ(facts.boxes, (std::vector<std::string>{"0 0 612 792", "0 0 612 792"}));
	EXPECT_FALSE(scratch.Exists("map.pdf.new~"));

	// The pages can still be drawn after End_Doc. They are numbered from 0, so 1 is the blank page
	// and 2 must fail.
	ASSERT_EQ(dc.Page_Count(), 2);
	auto page = Page_Picture(dc, 0);
	ASSERT_TRUE(page);
	EXPECT_EQ(page->Pixel(150, 100), RED);
	EXPECT_EQ(page->Pixel(150, 102), WHITE);
	EXPECT_EQ(page->Pixel(450, 450), BLUE);
	EXPECT_EQ(page->Pixel(400, 450), 0u); // the outline
	EXPECT_EQ(page->Pixel(600, 600), RED);
	EXPECT_EQ(page->Pixel(601, 600), 0x00FF00u);
	EXPECT_EQ(page->Pixel(600, 601), BLUE);
	EXPECT_EQ(page->Pixel(601, 601), WHITE);
	auto blank = Page_Picture(dc, 1);
	ASSERT_TRUE(blank);
	EXPECT_EQ(blank->Pixel(150, 100), WHITE);
	EXPECT_FALSE(Page_Picture(dc, 2));
}

TEST(PrinterDC, LandscapeTurnsThePage)
{
	FAKE_CUPS scratch;
	PRINTER_PAGE page = Small_Page();
	// Unequal resolutions and offsets make the exchange of the axes visible: 100 by 200 dots per
	// inch becomes 200 by 100, and the offsets 10 and 20 become 20 and 10.
	page.dpi_y = 200;
	page.offset_x = 10;
	page.offset_y = 20;
	PRINTER_MODE landscape;
	landscape.orientation = PRINTER_LANDSCAPE;
	PRINTER_DC dc(Pdf_File_Printer(), page, landscape);
	EXPECT_EQ(dc.Physical_Width(), 1100);
	EXPECT_EQ(dc.Physical_Height(), 850);
	EXPECT_EQ(dc.Printable_Width(), 1100);
	EXPECT_EQ(dc.Dpi_X(), 200);
	EXPECT_EQ(dc.Dpi_Y(), 100);
	EXPECT_EQ(dc.Offset_X(), 20);
	EXPECT_EQ(dc.Offset_Y(), 10);
	std::string file = scratch.File("wide.pdf");
	ASSERT_EQ(dc.Start_Doc("Gravelon", file.c_str()), 1);
	ASSERT_EQ(dc.End_Doc(), 1);
	// 1100 dots at 200 per inch are 5.5 inches, or 396 points; 850 at 100 are 612. The job drew
	// nothing and still has one page.
	EXPECT_EQ(Facts(scratch.Read("wide.pdf")).boxes, (std::vector<std::string>{"0 0 396 612"}));
}

TEST(PrinterDC, APageStillBeingDrawnIsPrintedWhenTheJobEnds)
{
	FAKE_CUPS scratch;
	PRINTER_DC dc(Pdf_File_Printer(), Small_Page(), PRINTER_MODE());
	std::string file = scratch.File("one.pdf");
	ASSERT_EQ(dc.Start_Doc("Gravelon", file.c_str()), 1);
	dc.Move_To(0, 0);
	dc.Line_To(10, 10);
	// No End_Page came before, so End_Doc itself has to close the page that was drawn on.
	ASSERT_EQ(dc.End_Doc(), 1);
	EXPECT_EQ(dc.Page_Count(), 1);
	EXPECT_EQ(Facts(scratch.Read("one.pdf")).count, 1);
}

TEST(PrinterDC, DrawingOutsideAJobIsDropped)
{
	PRINTER_DC dc(Pdf_File_Printer(), Small_Page(), PRINTER_MODE());
	dc.Move_To(0, 0);
	dc.Line_To(10, 10);
	GDI_POINT points[3] = {{0, 0}, {5, 0}, {5, 5}};
	dc.Polygon(points, 3);
	dc.Polyline(points, 3);
	EXPECT_EQ(dc.End_Page(), 0);
	EXPECT_EQ(dc.End_Doc(), 0);
	// A count of 0 shows that the calls were not kept for a later job either.
	EXPECT_EQ(dc.Drawn(), 0u);
	EXPECT_EQ(dc.Page_Count(), 0);
}

TEST(PrinterDC, AJobThatCannotStartSaysWhy)
{
	FAKE_CUPS scratch;
	PRINTER_DC pdf(Pdf_File_Printer(), Small_Page(), PRINTER_MODE());
	// Without a queue to send to, the file name is required; a job for a CUPS queue passes nullptr
	// here.
	EXPECT_EQ(pdf.Start_Doc("Gravelon", nullptr), 0);
	EXPECT_EQ(pdf.Error(), "The PDF file printer needs the name of the file to print to.");
	std::string missing = scratch.File("no/such/folder/map.pdf");
	EXPECT_EQ(pdf.Start_Doc("Gravelon", missing.c_str()), 0);
	EXPECT_EQ(pdf.Error(), "The file " + missing + " cannot be written.");
	EXPECT_FALSE(pdf.Doc_Open());

	std::string file = scratch.File("a.pdf");
	ASSERT_EQ(pdf.Start_Doc("Gravelon", file.c_str()), 1);
	// The second start is refused because the first job is still open; the failed starts above
	// left none open, so they did not block it.
	EXPECT_EQ(pdf.Start_Doc("Gravelon", file.c_str()), 0);
	EXPECT_EQ(pdf.Error(), "A print job is already open.");
}

TEST(PrinterDC, AnAbandonedJobLeavesTheNamedFileAsItWas)
{
	FAKE_CUPS scratch;
	std::ofstream(scratch.File("kept.pdf")) << "old contents";
	{
		// The inner block ends the life of dc before the file is checked, so both ways of giving
		// up a job are covered: Abort_Doc and the destructor.
		PRINTER_DC dc(Pdf_File_Printer(), Small_Page(), PRINTER_MODE());
		std::string file = scratch.File("kept.pdf");
		ASSERT_EQ(dc.Start_Doc("Gravelon", file.c_str()), 1);
		dc.Line_To(10, 10);
		dc.Abort_Doc();
		EXPECT_FALSE(dc.Doc_Open());
		ASSERT_EQ(dc.Start_Doc("Gravelon", file.c_str()), 1);
		// Destroyed with the job open.
	}
	EXPECT_EQ(scratch.Read("kept.pdf"), "old contents");
	EXPECT_FALSE(scratch.Exists("kept.pdf.new~"));
}

TEST(PrinterDC, AJobForAQueueGoesThroughLpAndLeavesNoFileBehind)
{
	FAKE_CUPS cups;
	// Sends the temporary PDF of the job into the test's own folder, where its name can be matched
	// and its removal checked.
	setenv("GVTEMP", cups.folder.c_str(), 1);
	std::unique_ptr<PRINTER_DC> dc(PRINTER_DC::Open({"office", CUPS_DRIVER, CUPS_PORT}, PRINTER_MODE()));
	ASSERT_TRUE(dc);
	// The queue's A4 at 300 dots per inch.
	EXPECT_EQ(dc->Printable_Width(), 2480);
	EXPECT_EQ(dc->Printable_Height(), 3508);
	ASSERT_EQ(dc->Start_Doc("Gravelon", nullptr), 1) << dc->Error();
	dc->Line_To(100, 100);
	ASSERT_EQ(dc->End_Doc(), 1) << dc->Error();
	std::string args = cups.Read("lp.args");
	std::smatch match;
	ASSERT_TRUE(std::regex_match(args, match, std::regex("-d\noffice\n-t\nGravelon\n(" + cups.folder + "/gvprint\\w+\\.pdf)\n")))
		<< args;
	EXPECT_FALSE(std::filesystem::exists(match[1].str()));
	// The box follows from the rounded dots and not from the exact paper size: 2480 / 300 * 72 =
	// 595.2 and 3508 / 300 * 72 = 841.92.
	EXPECT_EQ(Facts(cups.Read("job.pdf")).boxes, (std::vector<std::string>{"0 0 595.2 841.92"}));

	cups.Script("lp", "echo 'lp: Unable to connect to server' >&2\nexit 1\n");
	ASSERT_EQ(dc->Start_Doc("Gravelon", nullptr), 1);
	EXPECT_EQ(dc->End_Doc(), 0);
	EXPECT_EQ(dc->Error(), "lp: Unable to connect to server");
	int left = 0;
	// Searching backwards from position 0 can match only at the start of a name, so this counts
	// the files beginning with gvprint. A refused job must leave none either.
	for (const auto &entry : std::filesystem::directory_iterator(cups.folder))
		left += entry.path().filename().string().rfind("gvprint", 0) == 0;
	EXPECT_EQ(left, 0);
	unsetenv("GVTEMP");
}

TEST(PrinterDC, OpensOnlyPrintersThatExist)
{
	FAKE_CUPS cups;
	PRINTER_MODE mode;
	// The failing rows each change one field of the working office entry, which shows that device,
	// driver and port are all checked. Open returns null for a printer it rejects, and otherwise
	// an object the caller owns.
	struct CASE
	{
		PRINTER_ENTRY printer;
		bool opens;
	} cases[] = {
		{{"office", CUPS_DRIVER, CUPS_PORT}, true},
		{{"gone", CUPS_DRIVER, CUPS_PORT}, false},
		{Pdf_File_Printer(), true},
		{{"", CUPS_DRIVER, CUPS_PORT}, false},
		{{"office", "", CUPS_PORT}, false},
		{{"office", "postscript", CUPS_PORT}, false},
		{{"office", CUPS_DRIVER, ""}, false},
	};
	for (const CASE &c : cases)
	{
		std::unique_ptr<PRINTER_DC> dc(PRINTER_DC::Open(c.printer, mode));
		EXPECT_EQ(dc != nullptr, c.opens) << c.printer.device << "," << c.printer.driver << "," << c.printer.port;
		if (dc)
		{
			EXPECT_EQ(dc->Dpi_X(), 300);
			EXPECT_EQ(dc->Printer().device, c.printer.device);
		}
	}
}

TEST(PrinterDC, IsotropicMappingSpreadsItsUnitsOverThePrintableWidth)
{
	FAKE_CUPS scratch;
	PRINTER_DC dc(Pdf_File_Printer(), Small_Page(), PRINTER_MODE());
	// Spreads 612 units over 850 dots, about 1.39 dots to a unit, with the same scale down the
	// page.
	dc.Set_Isotropic_Mapping(612, dc.Printable_Width());
	EXPECT_DOUBLE_EQ(dc.Mapping_Scale(), 850.0 / 612.0);
	std::string file = scratch.File("iso.pdf");
	ASSERT_EQ(dc.Start_Doc("Gravelon", file.c_str()), 1);
	dc.Set_Pen(RED, 1);
	dc.Move_To(306, 0);
	dc.Line_To(306, 612);
	// Back to plain dots: under the earlier scale y = 1000 would fall near dot 1389, below the
	// 1100 dots of the page.
	dc.Set_Text_Mapping();
	dc.Move_To(0, 1000);
	dc.Line_To(100, 1000);
	ASSERT_EQ(dc.End_Doc(), 1);
	auto page = Page_Picture(dc, 0);
	ASSERT_TRUE(page);
	EXPECT_EQ(page->Pixel(425, 800), RED); // 306 units are half the width, 850 dots down
	EXPECT_EQ(page->Pixel(50, 1000), RED);
}
