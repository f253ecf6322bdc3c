// The printer device: its settings block, the page layout and mapping, and the drawing
// primitives as they reach the printer display.
#include "prnfix.h"

#include "kit/ui_hlp.h"
#include "kit/ui_win.h"

#include <cmath>
#include <cstring>
#include <regex>

namespace {

// Writes the device's settings through Save_Settings into a temporary file and returns the raw
// bytes, type byte first. The tests compare records as strings, so a byte out of place shows up
// even where the fields would still read back.
std::string Saved(DEVICE &device)
{
	FILE *file = std::tmpfile();
	EXPECT_EQ(device.Save_Settings(file), 1);
	std::string bytes;
	// A stream used for writing must be repositioned before it is read, and the record has to be
	// read from its first byte.
	std::rewind(file);
	// The character is kept in an int so that a byte of 0xff, as in a printer model of -1, is not
	// mistaken for EOF.
	for (int c; (c = std::fgetc(file)) != EOF;)
		bytes += (char)c;
	std::fclose(file);
	return bytes;
}

// Reads a device back the way the device settings file is read: type byte, then the reader.
std::unique_ptr<DEVICE> Read_Back(const std::string &bytes, WORLD_VIEW *view)
{
	FILE *file = std::tmpfile();
	std::fwrite(bytes.data(), 1, bytes.size(), file);
	std::rewind(file);
	// Taking the type byte here leaves the file at the second byte, which is where
	// Read_Printer_Device expects to start.
	EXPECT_EQ(std::fgetc(file), DEVICE_WINDOWS_PRINTER);
	std::unique_ptr<DEVICE> device(Read_Printer_Device(file, view));
	std::fclose(file);
	return device;
}

} // namespace

// ---------------------------------------------------------------- settings and identity

TEST_F(PRINT_TEST, ANewPrinterSavesTheDefaultSettingsBlock)
{
	PRINTER_DEVICE fresh(&view);
	std::string bytes = Saved(fresh);
	// One type byte, 4 for the paper, 4 x 8 for the margins, 4 for the printer model, one each for
	// orientation and port, and 6 x 4 for the remaining integers: 1 + 4 + 32 + 4 + 2 + 24 = 67.
	ASSERT_EQ(bytes.size(), 67u);
	// The length is given because the record holds zero bytes, at which a plain C string would
	// end.
	EXPECT_EQ(bytes, std::string(DEFAULT_RECORD, 67));

	std::unique_ptr<DEVICE> back = Read_Back(bytes, &view);
	ASSERT_TRUE(back);
	PRINTER_DEVICE *printer = dynamic_cast<PRINTER_DEVICE *>(back.get());
	ASSERT_TRUE(printer);
	const PRINT_SETTINGS &s = *printer->Settings();
	EXPECT_EQ(s.left_margin, 1.0);
	EXPECT_EQ(s.right_margin, 1.0);
	EXPECT_EQ(s.top_margin, 1.0);
	EXPECT_EQ(s.bottom_margin, 1.0);
	EXPECT_EQ(s.printer_model, 68);
	EXPECT_EQ(s.paper, 0);
	EXPECT_EQ(s.orientation, 0);
	EXPECT_EQ(s.port, 0);
	EXPECT_EQ(s.margin_unit, 1);
	EXPECT_EQ(s.resolution, 2);
	EXPECT_EQ((std::vector<int>{s.baud_rate, s.parity, s.stop_bits, s.data_bits}), (std::vector<int>{5, 1, 1, 4}));
	// The printer is the default of the moment, not one stored.
	EXPECT_STREQ(printer->Device_Name(), "PDF file on FILE:");
	// Saving what was just read must give the same record, so reading loses nothing that writing
	// puts there.
	EXPECT_EQ(Saved(*printer), bytes);
}

TEST_F(PRINT_TEST, EveryFieldOfTheSettingsBlockKeepsItsPlace)
{
	// Settings() hands out the device's own block, so the assignments below change what
	// Save_Settings writes.
	PRINT_SETTINGS &s = *device->Settings();
	s.paper = 9;
	s.left_margin = 0.5;
	s.right_margin = 2.0;
	s.top_margin = 1.5;
	s.bottom_margin = 0.25;
	s.printer_model = -1;
	s.orientation = 1;
	s.port = 4;
	s.margin_unit = 2;
	s.resolution = 0;
	s.baud_rate = 3;
	s.parity = 2;
	s.stop_bits = 2;
	s.data_bits = 3;
	std::string bytes = Saved(*device);
	// The record in file order, one literal per field except that the one-byte orientation and
	// port share one. Numbers are little-endian: 0.5 is 0x3FE0000000000000 and so ends in e0 3f.
	// The array also holds a closing zero, hence the explicit 67 in the comparison.
	const char expected[] = "\x0b"
							"\x09\x00\x00\x00"
							"\x00\x00\x00\x00\x00\x00\xe0\x3f"
							"\x00\x00\x00\x00\x00\x00\x00\x40"
							"\x00\x00\x00\x00\x00\x00\xf8\x3f"
							"\x00\x00\x00\x00\x00\x00\xd0\x3f"
							"\xff\xff\xff\xff"
							"\x01\x04"
							"\x02\x00\x00\x00"
							"\x00\x00\x00\x00"
							"\x03\x00\x00\x00"
							"\x02\x00\x00\x00"
							"\x02\x00\x00\x00"
							"\x03\x00\x00\x00";
	EXPECT_EQ(bytes, std::string(expected, 67));
	std::unique_ptr<DEVICE> back = Read_Back(bytes, &view);
	ASSERT_TRUE(back);
	EXPECT_EQ(Saved(*back), bytes);
}

TEST_F(PRINT_TEST, ARecordCutShortGivesNoDevice)
{
	std::string bytes(DEFAULT_RECORD, 67);
	// Length 1 is the type byte alone, the least that Read_Back can accept, and 66 lacks just the
	// last byte. In both cases the reader must give a null pointer, not a half-filled device.
	for (size_t length : {1u, 2u, 40u, 66u})
		EXPECT_FALSE(Read_Back(bytes.substr(0, length), &view)) << length;
	// Where the constructor itself meets a short record, it keeps the defaults.
	FILE *file = std::tmpfile();
	// Without a type byte, since the constructor starts behind it: a complete paper of 9 and a
	// single byte of the left margin. The saved record must still show paper 0, so a field that
	// was read whole is dropped together with the rest.
	std::fwrite("\x09\x00\x00\x00\x00", 1, 5, file);
	std::rewind(file);
	PRINTER_DEVICE cut(file, &view);
	std::fclose(file);
	EXPECT_EQ(Saved(cut), std::string(DEFAULT_RECORD, 67));
}

// Margins no paper can have (a damaged settings file) would overflow the page frame: the
// block is refused, the defaults kept, and the device says why.
TEST_F(PRINT_TEST, MarginsThatFitNoPaperAreRefused)
{
	struct
	{
		// The four margins go into the block as they stand, in unit 2. A margin of 8 passes when
		// the opposite one is 0, while 9 and 9 together are refused. NAN needs a row of its own
		// because every ordered comparison with it is false, so a plain range test can let it
		// through.
		double left, right, top, bottom;
		bool taken;
	} cases[] = {
		{1.0, 1.0, 1.0, 1.0, true},
		{0.0, 8.0, 8.0, 0.0, true},
		{1e300, 1.0, 1.0, 1.0, false},
		{1.0, NAN, 1.0, 1.0, false},
		{1.0, 1.0, -INFINITY, 1.0, false},
		{1.0, 1.0, -0.5, 1.0, false},
		{9.0, 9.0, 1.0, 1.0, false},
	};
	for (const auto &c : cases)
	{
		PRINTER_DEVICE written(&view);
		PRINT_SETTINGS &s = *written.Settings();
		s.left_margin = c.left;
		s.right_margin = c.right;
		s.top_margin = c.top;
		s.bottom_margin = c.bottom;
		// Differs from the default of 1, so a refused block can be told from one that only had its
		// margins replaced: the unit must fall back as well.
		s.margin_unit = 2;
		std::string bytes = Saved(written);
		std::unique_ptr<DEVICE> back = Read_Back(bytes, &view);
		// Unlike a record cut short, a refused block still yields a device; only its settings are
		// the defaults.
		ASSERT_TRUE(back);
		PAGE_DEVICE *page = dynamic_cast<PAGE_DEVICE *>(back.get());
		ASSERT_NE(page, nullptr);
		if (c.taken)
		{
			// An accepted block is kept bit for bit and leaves the reason empty.
			EXPECT_EQ(Saved(*back), bytes) << c.left << " " << c.right << " " << c.top << " " << c.bottom;
			EXPECT_EQ(page->Settings_Refused(), "");
		}
		else
		{
			EXPECT_EQ(page->Settings()->left_margin, 1.0);
			EXPECT_EQ(page->Settings()->margin_unit, 1);
			EXPECT_NE(page->Settings_Refused(), "") << c.left << " " << c.right << " " << c.top << " " << c.bottom;
		}
	}
}

TEST_F(PRINT_TEST, SavingIntoAFileThatRefusesWritesReportsFailure)
{
	FILE *file = std::fopen("/dev/full", "wb");
	ASSERT_TRUE(file);
	// Every write to /dev/full fails for lack of space, but with buffering the 67 bytes could wait
	// in memory until fclose and the failure would come too late for Save_Settings to return it.
	setvbuf(file, nullptr, _IONBF, 0);
	EXPECT_EQ(device->Save_Settings(file), 0);
	std::fclose(file);
}

TEST_F(PRINT_TEST, EveryPageDeviceAnswersToTheTypeOfPrintDevices)
{
	EXPECT_EQ(device->Type(), DEVICE_WINDOWS_PRINTER);
	struct
	{
		// The device's own type is DEVICE_WINDOWS_PRINTER, yet it must also answer to
		// DEVICE_PRINTER. The zero row checks that an unset type matches nothing.
		unsigned char type;
		int answer;
	} cases[] = {{DEVICE_PRINTER, 1}, {DEVICE_WINDOWS_PRINTER, 1}, {DEVICE_SCREEN, 0}, {DEVICE_DXF, 0}, {0, 0}};
	for (auto &c : cases)
		EXPECT_EQ(device->Is_Type(c.type), c.answer) << (int)c.type;
	EXPECT_EQ(device->Aborted(), 0);
	EXPECT_EQ(device->Driver_Name(), nullptr);
}

TEST_F(PRINT_TEST, PrintingToAFileFollowsThePortOrThePdfPrinter)
{
	EXPECT_EQ(device->Prints_To_File(), 1); // the PDF file printer
	// A print queue with the port setting still at its default: neither of the two reasons for
	// printing to a file holds.
	device->Use_Printer(new PRINTER_DC({"office", CUPS_DRIVER, CUPS_PORT}, Test_Page(100, 100, 850, 1100), PRINTER_MODE()));
	EXPECT_STREQ(device->Device_Name(), "office on CUPS");
	EXPECT_EQ(device->Prints_To_File(), 0);
	// The port setting alone is enough, although the printer is still the queue.
	device->Settings()->port = PRINT_TO_FILE_PORT;
	EXPECT_EQ(device->Prints_To_File(), 1);
	device->Set_Output_File("first.pdf");
	// A second name replaces the first, whatever their lengths.
	device->Set_Output_File("second.pdf");
	EXPECT_STREQ(device->Output_File(), "second.pdf");
}

TEST_F(PRINT_TEST, WithoutADefaultPrinterTheDeviceHasNoDisplayAndNoName)
{
	PRINTER_ENTRY none;
	// Has to come before the device is constructed, because the constructor takes the default
	// printer of that moment.
	Set_Default_Printer(&none);
	PRINTER_DEVICE printer(&view);
	EXPECT_EQ(printer.Display(), nullptr);
	EXPECT_STREQ(printer.Device_Name(), "");
	// A set-up that yields no printer: named so, and a pass prints nothing.
	printer.Use_Printer(nullptr);
	// The two states differ: with no default printer Display() is null and the name is empty,
	// while Use_Printer(nullptr) leaves a display that holds no printer. A pass can therefore run
	// on the second, though not on the first.
	EXPECT_STREQ(printer.Device_Name(), "No Printer Current");
	ASSERT_NE(printer.Display(), nullptr);
	EXPECT_EQ(printer.Display()->Has_Printer(), 0);
	printer.Begin_Draw(nullptr);
	printer.Line(0, 0, 1000, 1000, 0, 1, 0);
	printer.End_Draw();
	printer.Flush();
	EXPECT_EQ(printer.Job_Error(), "");
	// With no printer to ask, the resolution comes back as -1, so a caller must not divide by it
	// unchecked.
	EXPECT_EQ(printer.X_Resolution(), -1);
}

TEST_F(PRINT_TEST, ALongPrinterNameIsCutToTheDeviceNameLength)
{
	// The name is usually followed by " on " and the port. Sixty letters already exceed the 44
	// that are kept, so the port is lost as well and only the first 44 letters remain.
	std::string name(60, 'q');
	device->Use_Printer(new PRINTER_DC({name, CUPS_DRIVER, CUPS_PORT}, Test_Page(100, 100, 850, 1100), PRINTER_MODE()));
	EXPECT_EQ(std::string(device->Device_Name()), name.substr(0, 44));
}

// ---------------------------------------------------------------- page layout

TEST_F(PRINT_TEST, TheLayoutTakesTheMarginsAndThePrintersUnprintableStrips)
{
	// Letter at 300 dots per inch: 2550 dots wide, 2400 printable from 75 dots in.
	PRINTER_PAGE page = Test_Page(300, 300, 2550, 3300);
	// The offsets count from the edge of the printable area, not of the paper: a one-inch margin
	// of 300 dots less the 75 unprintable ones, plus 30, gives 255. The width left is 2400 - 2 x
	// 255 = 1890.
	page.printable_width = 2400;
	page.printable_height = 3150;
	page.offset_x = 75;
	page.offset_y = 75;
	Use_Page(page);
	Project_Info().title_block = (unsigned char)(0);
	Begin();
	EXPECT_EQ(device->Left_Offset(), 255.0);
	EXPECT_EQ(device->Right_Offset(), 255.0);
	EXPECT_EQ(device->Drawing_Width(), 1890.0);
	EXPECT_EQ(device->Top_Offset(), 255.0);
	EXPECT_EQ(device->Bottom_Offset(), 555.0); // 300 - 75 + 30, and always one inch more
	// An argument of 0 leaves out the extra tenth of an inch, 30 dots here: 225 in place of 255,
	// and 2400 - 450 = 1950 across.
	device->Page_Layout(0);
	EXPECT_EQ(device->Left_Offset(), 225.0);
	EXPECT_EQ(device->Right_Offset(), 225.0);
	EXPECT_EQ(device->Drawing_Width(), 1950.0);
	EXPECT_EQ(device->Bottom_Offset(), 525.0);

	// The title block and the legend each take an inch more at the bottom.
	struct
	{
		// The title block takes its inch only when the flag is 1, the legend in either case. Title
		// alone with flag 0 stays at 525, and both with flag 0 give 525 + 300 = 825, against 555 +
		// 600 = 1155 with flag 1.
		int title, legend, flag;
		double bottom;
	} cases[] = {{1, 0, 1, 855.0}, {1, 0, 0, 525.0}, {0, 1, 1, 855.0}, {1, 1, 1, 1155.0}, {1, 1, 0, 825.0}};
	for (auto &c : cases)
	{
		Project_Info().title_block = (unsigned char)c.title;
		Project_Info().colour_legend = (unsigned char)c.legend;
		device->Page_Layout(c.flag);
		EXPECT_EQ(device->Bottom_Offset(), c.bottom) << c.title << c.legend << c.flag;
		// The top offset is read from the device because it changes with the flag too. For the
		// first row the height is 3150 - 255 - 855 = 2040.
		EXPECT_EQ(device->Drawing_Height(), 3150.0 - device->Top_Offset() - c.bottom);
	}
}

TEST_F(PRINT_TEST, TheLegendRectangleIsTheBandBelowTheDrawingArea)
{
	// Set before Begin, which lays out the page; the legend's inch has to be counted by then.
	Project_Info().colour_legend = (unsigned char)(1);
	Begin();
	// The bottom offset is 110 plus an inch each for the fixed band, the title block and the
	// legend, 410 in all, so the area ends at 1200 - 410 = 790. The numbers are left, top, right,
	// bottom.
	const int *legend = Project_Info().legend;
	// 100 dpi: drawing area 110 .. 890 across, 110 .. 790 down; the band an inch below it.
	EXPECT_EQ((std::vector<int>(legend, legend + 4)), (std::vector<int>{110, 790, 890, 890}));
}

TEST_F(PRINT_TEST, ALandscapePrinterPageKeepsItsBandOnTheRight)
{
	// The turn comes from the printer's mode here, not from the orientation in the settings block,
	// which other tests set.
	Use_Page(Test_Page(100, 100, 1000, 1200), PRINTER_LANDSCAPE);
	Begin();
	// The printer's page is 1200 wide and 1000 high now.
	EXPECT_EQ(device->Left_Offset(), 110.0);
	// The extra inch that portrait adds at the bottom is on the right: 110 + 100. The bottom's 210
	// is the margin plus the title block, so the area is 1200 - 110 - 210 = 880 by 1000 - 110 -
	// 210 = 680.
	EXPECT_EQ(device->Right_Offset(), 210.0);
	EXPECT_EQ(device->Bottom_Offset(), 210.0);
	EXPECT_EQ(device->Drawing_Width(), 880.0);
	EXPECT_EQ(device->Drawing_Height(), 680.0);
}

TEST_F(PRINT_TEST, WithoutAPrinterOpenedComputeScaleChangesNothing)
{
	PRINTER_ENTRY none;
	Set_Default_Printer(&none);
	PRINTER_DEVICE printer(&view);
	printer.Use_Printer(new PRINTER_DC(Pdf_File_Printer(), Test_Page(100, 100, 1000, 1200), PRINTER_MODE()));
	// No pass has begun on this device, so there is no layout to scale to. Compute_Scale must
	// leave the scale at 1 and the offsets at 0 instead of working with an empty area.
	printer.Compute_Scale();
	printer.Set_View_Min(100.0, 100.0);
	EXPECT_EQ(printer.Pixels_Per_Unit_X(), 1.0);
	EXPECT_EQ(printer.Left_Offset(), 0.0);
	EXPECT_EQ(printer.Drawing_Width(), 0.0);
	EXPECT_EQ(printer.Scale_Ratio_X(), 1.0);
	// The view belongs to the fixture and is shared by pointer, so its window is put back.
	view.Reset_View();
}

// ---------------------------------------------------------------- world to page

TEST_F(PRINT_TEST, AWideWorldIsCentredVerticallyAtOneScale)
{
	view.Set_World_Max(2000.0, 1000.0);
	// Changing the world's limits is followed by Reset_View throughout, so that the visible window
	// takes in the new world before the scale is computed.
	view.Reset_View();
	Begin();
	// A drawing area of 780 by 780 dots: 0.39 dots per unit both ways.
	EXPECT_DOUBLE_EQ(device->Pixels_Per_Unit_X(), 0.39);
	EXPECT_DOUBLE_EQ(device->Pixels_Per_Unit_Y(), 0.39);
	EXPECT_DOUBLE_EQ(device->World_To_Device_X(0.0), 110.0);
	EXPECT_DOUBLE_EQ(device->World_To_Device_X(2000.0), 890.0);
	EXPECT_DOUBLE_EQ(device->World_To_Device_Y(1000.0), 305.0);
	EXPECT_DOUBLE_EQ(device->World_To_Device_Y(0.0), 695.0);
	// Without keep-aspect each axis fills the area.
	device->Set_Keep_Aspect(0);
	// The setting takes effect without another Begin: 780 / 1000 = 0.78 on y, and with nothing
	// left over to share out the top returns to 110.
	EXPECT_DOUBLE_EQ(device->Pixels_Per_Unit_Y(), 0.78);
	EXPECT_DOUBLE_EQ(device->World_To_Device_Y(1000.0), 110.0);
}

TEST_F(PRINT_TEST, TheVerticalExaggerationStretchesY)
{
	// The world is flat enough that its height, even five times stretched, stays below its width,
	// so the stretched map still fits the square area.
	view.Set_World_Max(1000.0, 100.0);
	view.Reset_View();
	view.Set_Y_Factor(5.0);
	Begin();
	EXPECT_DOUBLE_EQ(device->Pixels_Per_Unit_Y() / device->Pixels_Per_Unit_X(), 5.0);
	view.Set_Y_Factor(1.0);
}

TEST_F(PRINT_TEST, PageAndWorldMapBackAndForth)
{
	// A window that neither starts at zero nor is square brings the view's origin and the centring
	// into the mapping, so an error in either inverse step shows.
	view.Set_View_Min(120.0, 250.0);
	view.Set_View_Max(700.0, 900.0);
	Begin();
	for (double x : {120.0, 333.3, 700.0})
		for (double y : {250.0, 512.5, 900.0})
		{
			double wx, wy;
			// World_To_Device returns unrounded doubles; whole dots would make the return trip
			// miss by far more than 1e-9.
			device->Device_To_World(device->World_To_Device_X(x), device->World_To_Device_Y(y), &wx, &wy);
			EXPECT_NEAR(wx, x, 1e-9);
			EXPECT_NEAR(wy, y, 1e-9);
		}
}

TEST_F(PRINT_TEST, InLandscapeWorldYRunsAlongThePagesX)
{
	// The orientation must be set before Begin, because the layout and the scale both depend on
	// it.
	device->Settings()->orientation = 1;
	view.Set_World_Max(1000.0, 500.0);
	view.Reset_View();
	Begin();
	double sy = device->Pixels_Per_Unit_Y();
	EXPECT_GT(sy, 0.0);
	// In portrait this difference is negative, since world y grows up the page while dots count
	// downwards. Turned, the value is a position along the page's x and grows with world y.
	EXPECT_NEAR(device->World_To_Device_Y(500.0) - device->World_To_Device_Y(0.0), 500.0 * sy, 1e-9);
	double wx, wy;
	device->Device_To_World(device->World_To_Device_X(250.0), device->World_To_Device_Y(125.0), &wx, &wy);
	EXPECT_NEAR(wx, 250.0, 1e-9);
	EXPECT_NEAR(wy, 125.0, 1e-9);
	// A world line along y is drawn along the page's x.
	device->Line(100.0, 0.0, 100.0, 500.0, 0, 1, 0);
	// The ends at 505 and 895 are 390 dots apart for 500 units, 0.78 dots each. The constant world
	// x of 100 gives only the page's y, 188.
	EXPECT_EQ(display->Lines(), (std::vector<std::string>{"Line 505 188 895 188 000000 w1"}));
}

TEST_F(PRINT_TEST, TheScreenRatiosScaleLinesAndTextFromScreenPixelsToDots)
{
	Begin();
	// 780 dots on the page for 390 pixels on the screen.
	EXPECT_EQ(device->Scale_Ratio_X(), 2.0);
	EXPECT_EQ(device->Scale_Ratio_Y(), 2.0);
	// A coarser page and a taller screen view in landscape: the ratios change places.
	view.Set_Device_Region(0, 0, 390, 780);
	// A view twice as high as wide and a printer with 200 by 100 dots per inch make the two ratios
	// differ. With equal ratios, an exchange of x and y could not be seen.
	view.Set_Draw_Region(0, 0, 390, 780);
	view.Set_World_Max(1000.0, 2000.0);
	view.Reset_View();
	device->Settings()->orientation = 1;
	Use_Page(Test_Page(200, 100, 2000, 2400));
	Begin();
	double page_x = std::fabs(device->World_To_Device_X(1000.0) - device->World_To_Device_X(0.0));
	double page_y = std::fabs(device->World_To_Device_Y(2000.0) - device->World_To_Device_Y(0.0));
	// World x runs along the page's y here, so its length in dots over the 390 pixels belongs to
	// the y ratio. The ratios are rounded to whole numbers, and the lengths taken absolute because
	// an axis may run backwards.
	EXPECT_EQ(device->Scale_Ratio_Y(), (double)Round_Int(page_x / 390.0));
	EXPECT_EQ(device->Scale_Ratio_X(), (double)Round_Int(page_y / 780.0));
	EXPECT_NE(device->Scale_Ratio_X(), device->Scale_Ratio_Y());
	EXPECT_EQ(device->Clip_Box().xmax, 1000.0);
	EXPECT_EQ(device->Clip_Box().ymax, 2000.0);
}

TEST_F(PRINT_TEST, TheMapsInsetInItsWindowCarriesOverToThePage)
{
	view.Set_Device_Region(0, 0, 399, 399);
	// The map leaves 16 pixels free on the left and at the bottom, 4 on the right and at the top
	// (399 - 395). At 780 / 400 = 1.95 dots per pixel that makes 31.2 and 7.8.
	view.Set_Draw_Region(16, 4, 395, 383);
	Begin();
	// 780 dots across 400 pixels: 16 pixels on the left are 31.2 dots, 4 on the right 7.8.
	EXPECT_DOUBLE_EQ(device->Left_Offset(), 110.0 + 31.2);
	EXPECT_DOUBLE_EQ(device->Right_Offset(), 110.0 + 7.8);
	EXPECT_DOUBLE_EQ(device->Top_Offset(), 110.0 + 7.8);
	// Without the inset the bottom offset is 310: the 110 of the other sides, the fixed inch and
	// the title block's inch.
	EXPECT_DOUBLE_EQ(device->Bottom_Offset(), 310.0 + 31.2);
	EXPECT_DOUBLE_EQ(device->Drawing_Width(), 780.0 - 39.0);
}

// ---------------------------------------------------------------- primitives

TEST_F(PRINT_TEST, LinesAreClippedToTheWorldWindowButThePenAlwaysMoves)
{
	Begin();
	// Both ends have a negative x, so the whole line lies left of the world and must not reach the
	// display.
	device->Line(-500.0, 100.0, -10.0, 900.0, 12, 3, 0);
	EXPECT_TRUE(display->calls.empty());
	device->Line(-500.0, 500.0, 500.0, 500.0, 12, 3, 0);
	EXPECT_EQ(display->calls, (std::vector<std::string>{"Line 110 500 500 500 ff0000 w3"}));

	display->calls.clear();
	// Line takes world coordinates, but the pen's moves reach the display unchanged, as the
	// expected numbers show. The clip box therefore applies to them in the same units.
	device->Set_Clip_Box(CLIP_BOX(100, 100, 200, 200));
	device->Set_Pen_Colour(9);
	device->Set_Pen_Width(2);
	device->Move_To(300, 300);
	device->Line_To(400, 300);
	EXPECT_TRUE(display->calls.empty());
	EXPECT_EQ(device->Pen_X(), 400);
	// The stroke starts at (400, 300), where the undrawn one ended. It meets x = 200 after 200 of
	// its 250 steps, at y = 300 - 0.8 x 150 = 180. Had the pen stayed at (300, 300), the entry
	// point would be (200, 200).
	device->Line_To(150, 150);
	EXPECT_EQ(display->calls, (std::vector<std::string>{"Line 200 180 150 150 0000ff w2"}));
	// With clipping off the same stroke is drawn whole.
	device->Set_Clipping(0);
	device->Line_To(400, 150);
	EXPECT_EQ(display->calls.back(), "Line 150 150 400 150 0000ff w2");
}

TEST_F(PRINT_TEST, PolygonsFillWhatIsLeftAfterClippingOrDrawTheirLines)
{
	Begin();
	// Only a corner touches the world: nothing is left to fill.
	double corner[6] = {-100.0, -100.0, 0.0, 0.0, -100.0, 0.0};
	// The triangle meets the world only in the point (0, 0), so the clipped outline has no area.
	device->Polygon(3, corner, 4, 1, 0);
	EXPECT_TRUE(display->calls.empty());
	double one[2] = {500.0, 500.0};
	device->Polygon(1, one, 4, 1, 0);
	EXPECT_TRUE(display->calls.empty());

	// Without fill a triangle of three points is two lines, open.
	double triangle[6] = {0.0, 0.0, 1000.0, 0.0, 1000.0, 1000.0};
	device->Polygon(3, triangle, 4, 0, 0);
	// The edge from the last point back to the first is missing: a caller who wants a closed
	// outline has to repeat the first point.
	EXPECT_EQ(display->calls, (std::vector<std::string>{"Line 110 890 890 890 800000 w1", "Line 890 890 890 110 800000 w1"}));

	// Filled: both colours red-blue exchanged, the part inside the world.
	display->calls.clear();
	double square[8] = {-500.0, 0.0, 500.0, 0.0, 500.0, 500.0, -500.0, 500.0};
	// Index 1 comes out as 800000, the value index 4 gave the lines above. The five points are the
	// four clipped corners and the first one again.
	device->Polygon(4, square, 1, 1, 0);
	ASSERT_EQ(display->calls, (std::vector<std::string>{"Polygon n5 800000 800000 f1"}));
	std::vector<int> points = display->polygons[0];
	std::vector<std::pair<int, int>> corners;
	for (size_t i = 0; i < points.size(); i += 2)
		corners.emplace_back(points[i], points[i + 1]);
	EXPECT_EQ(corners.front(), corners.back());
	// Where the clipper starts its outline is no part of the contract, so the corners are compared
	// as a sorted set, with the closing repeat removed. The check that the outline is closed has
	// to come before this.
	std::sort(corners.begin(), corners.end());
	corners.erase(std::unique(corners.begin(), corners.end()), corners.end());
	EXPECT_EQ(corners, (std::vector<std::pair<int, int>>{{110, 500}, {110, 890}, {500, 500}, {500, 890}}));

	// A palette polygon: outline in the foreground, fill in the background; unfilled in their mean.
	display->calls.clear();
	UI_PALETTE palette;
	palette.colorForeground = 12;
	palette.colorBackground = 14;
	device->Pattern_Polygon(4, square, &palette, 1, 0);
	// Two points without fill make a single line, cut at the world's left edge. Its colour is the
	// index halfway between 12 and 14.
	device->Pattern_Polygon(2, square, &palette, 0, 0);
	EXPECT_EQ(display->calls, (std::vector<std::string>{"Polygon n5 0000ff 00ffff f1", "Line 110 890 500 890 ff00ff w1"}));
}

TEST_F(PRINT_TEST, RectangleLinesKeepTheirWidthOnPaperWithUnequalResolutions)
{
	struct
	{
		// The widths are in drawing order: bottom and top, then right and left. At 600 by 300 dots
		// per inch a horizontal line's thickness is counted in the coarser dots, so 4 becomes 2,
		// and in landscape the pairs change places. A width of 3 gives 1.5, rounded up to 2, and
		// no line gets thinner than 1.
		int landscape, width;
		std::vector<int> widths;
	} cases[] = {{0, 4, {2, 2, 4, 4}}, {1, 4, {4, 4, 2, 2}}, {0, 1, {1, 1, 1, 1}}, {0, 0, {1, 1, 1, 1}},
		{0, 3, {2, 2, 3, 3}}};
	for (auto &c : cases)
	{
		device->Settings()->orientation = (uint8_t)c.landscape;
		Use_Page(Test_Page(600, 300, 5100, 3300));
		Begin();
		device->Rectangle(100.0, 100.0, 900.0, 900.0, 0, c.width, 0, 0);
		std::vector<int> widths;
		// The width is the number behind the last w of each recorded line.
		for (const std::string &line : display->Lines())
			widths.push_back(std::stoi(line.substr(line.rfind('w') + 1)));
		EXPECT_EQ(widths, c.widths) << c.landscape << " " << c.width;
	}
	// Equal resolutions: the width as given; a fill pattern fills the closed outline.
	device->Settings()->orientation = 0;
	Use_Page(Test_Page(100, 100, 1000, 1200));
	Begin();
	// With a fill pattern the line width of 5 plays no part: the rectangle goes out as one closed
	// polygon of five points.
	device->Rectangle(0.0, 0.0, 500.0, 500.0, 2, 5, 1, 0);
	device->Rectangle(0.0, 0.0, 500.0, 500.0, 2, 5, 0, 0);
	EXPECT_EQ(display->calls, (std::vector<std::string>{"Polygon n5 008000 008000 f1", "Line 110 890 500 890 008000 w5",
		"Line 500 500 110 500 008000 w5", "Line 500 890 500 500 008000 w5", "Line 110 500 110 890 008000 w5"}));
}

TEST_F(PRINT_TEST, ScreenCirclesAreFiveDegreeStepsEndingAtTheLastWholeStep)
{
	Begin();
	struct
	{
		// Steps of 5 degrees with both ends give 360 / 5 + 1 = 73 points. A sweep to 102 stops at
		// 100, where 100 + 10 cos 100 is 98 and, with y counted downwards, 100 - 10 sin 100 is 90.
		// Angles given in falling order are exchanged: 19 points from 0 to 90 and the centre make
		// 20.
		double from, to;
		int fill;
		size_t count;
		int last_x, last_y;
	} cases[] = {
		{0.0, 360.0, 0, 73, 110, 100},
		{0.0, 102.0, 0, 21, 98, 90}, // the last at 100 degrees
		{90.0, 0.0, 1, 20, 100, 90}, // the centre first, then 0 to 90 degrees
	};
	for (auto &c : cases)
	{
		device->device_polygons.clear();
		device->I_Circle(100, 100, c.from, c.to, 10, 0, c.fill, 0);
		ASSERT_EQ(device->device_polygons.size(), 1u);
		const std::vector<int> &p = device->device_polygons[0];
		ASSERT_EQ(p.size(), 2 * c.count) << c.to;
		EXPECT_EQ(p[p.size() - 2], c.last_x) << c.to;
		EXPECT_EQ(p[p.size() - 1], c.last_y) << c.to;
		if (c.fill)
		{
			EXPECT_EQ((std::vector<int>{p[0], p[1]}), (std::vector<int>{100, 100}));
		}
	}
	device->device_polygons.clear();
	// A radius of 0 sends no polygon at all, not one of coinciding points.
	device->I_Circle(100, 100, 0.0, 360.0, 0, 0, 0, 0);
	EXPECT_TRUE(device->device_polygons.empty());
}

TEST_F(PRINT_TEST, WorldArcsAreOneDegreeStepsWithTheCentreOfASector)
{
	Begin();
	const double pi = 3.141592653589793;
	device->Ellipse(500.0, 500.0, 90.0, 0.0, 100.0, 0, 1, 0);
	ASSERT_EQ(device->world_polygons.size(), 1u);
	std::vector<double> p = device->world_polygons[0];
	size_t n = p.size() / 2;
	// The exchanged angles run from 0 to 90, which takes 91 points, and the sector has the centre
	// at both ends, 93 in all. The screen circle above puts it only at the start.
	EXPECT_GE(n, 93u);
	EXPECT_EQ((std::vector<double>{p[0], p[1]}), (std::vector<double>{500.0, 500.0}));
	EXPECT_EQ((std::vector<double>{p[2 * n - 2], p[2 * n - 1]}), (std::vector<double>{500.0, 500.0}));
	// The point before the closing centre must be exactly the end angle, so the comparison has no
	// tolerance: an arc that stopped a step short or drifted in its sums would fail.
	EXPECT_EQ(p[2 * n - 4], 500.0 + 100.0 * std::cos(pi / 2));
	EXPECT_EQ(p[2 * n - 3], 500.0 + 100.0 * std::sin(pi / 2));
	EXPECT_EQ(p[2], 600.0);

	device->world_polygons.clear();
	device->Ellipse(500.0, 500.0, 0.0, 360.0, 100.0, 0, 1, 0);
	p = device->world_polygons[0];
	// A full turn is no sector, so it starts on the circle itself, at angle 0, without the centre.
	EXPECT_EQ((std::vector<double>{p[0], p[1]}), (std::vector<double>{600.0, 500.0}));

	// Angles that are no numbers draw nothing; a span of many turns stays bounded.
	device->world_polygons.clear();
	device->Ellipse(500.0, 500.0, 0.0, NAN, 100.0, 0, 1, 0);
	EXPECT_TRUE(device->world_polygons.empty());
	// One point per degree would ask for 10^12 of them here; the step count has to be limited
	// before the points are stored. The size below counts two doubles a point.
	device->Ellipse(500.0, 500.0, 0.0, 1e12, 100.0, 0, 1, 0);
	ASSERT_EQ(device->world_polygons.size(), 1u);
	EXPECT_LE(device->world_polygons[0].size(), 2u * (PAGE_DEVICE::MAX_ARC_POINTS + 3));
}

TEST_F(PRINT_TEST, ScreenFiguresLandWhereTheirWorldPointsAre)
{
	Begin();
	// Screen pixel 195 is world 500.
	device->I_Line(0, 195, 195, 195, 0, 1, 0);
	// At two dots per pixel, pixel 195 lies at 110 + 390 = 500. The rectangle adds four lines to
	// the one above, and its first runs along the top, at dot 110.
	device->I_Rectangle(0, 0, 195, 195, 0, 1, 0, 0);
	std::vector<std::string> lines = display->Lines();
	ASSERT_EQ(lines.size(), 5u);
	EXPECT_EQ(lines[0], "Line 110 500 500 500 000000 w1");
	EXPECT_EQ(lines[1], "Line 110 110 500 110 000000 w1");
}

TEST_F(PRINT_TEST, StripesFollowTheRunCounter)
{
	// The run counter as it goes: before each pixel it switches at k or more and restarts.
	for (int k = 1; k <= 6; ++k)
		for (int row = 0; row < 15; ++row)
		{
			// A row starts with its counter advanced by two for each row, which slants the
			// stripes. With k = 3, row 1 starts at 2 and has one foreground pixel before the
			// switch; row 2 starts at 4 and switches at once. Stripe_Foreground must give the same
			// answer from row and column alone, with no state carried along.
			int counter = 2 * (row % k), foreground = 1;
			for (int column = 0; column < 40; ++column)
			{
				if (counter >= k)
				{
					foreground = !foreground;
					counter = 0;
				}
				ASSERT_EQ(Stripe_Foreground(row, column, k), foreground) << k << " " << row << " " << column;
				++counter;
			}
		}
}

TEST_F(PRINT_TEST, PatternedRectanglesAreStripedBitmapsCutToTheView)
{
	UI_PALETTE palette;
	palette.colorForeground = 12;
	palette.colorBackground = 15;
	Begin();
	// Twice the screen's size: stripes one dot wide.
	device->Pattern_Rectangle(-100.0, -100.0, 2000.0, 500.0, &palette, 1, 1, 0);
	// The rectangle is cut to x 0 to 1000 and y 0 to 500, which is 780 by 390 dots with its top at
	// 500, so the bitmap is no larger than what can be seen.
	ASSERT_EQ(display->calls, (std::vector<std::string>{"Bitmap 110 500 780x390 clip 110 110 890 890"}));
	const std::vector<unsigned char> &stripes = display->bitmaps[0];
	EXPECT_EQ((std::vector<unsigned char>(stripes.begin(), stripes.begin() + 4)),
		(std::vector<unsigned char>{12, 15, 12, 15}));

	// Four times the screen's size: two dots, turning along the rows.
	view.Set_Device_Region(0, 0, 195, 195);
	view.Set_Draw_Region(0, 0, 195, 195);
	Begin();
	device->Pattern_Rectangle(0.0, 0.0, 1000.0, 1000.0, &palette, 1, 1, 0);
	ASSERT_EQ(display->bitmaps.size(), 1u);
	const std::vector<unsigned char> &wide = display->bitmaps[0];
	std::string rows;
	for (int row = 0; row < 3; ++row)
	{
		// The bitmap has one byte per dot, a colour index, and 780 bytes to the row.
		for (int column = 0; column < 6; ++column)
			rows += wide[(size_t)row * 780 + column] == 12 ? 'F' : 'B';
		rows += ' ';
	}
	// With a width of 2, row 1 starts its counter at 2 and so switches before its first dot; row 2
	// starts like row 0 again.
	EXPECT_EQ(rows, "FFBBFF BBFFBB FFBBFF ");

	// Without the pattern flag: the outline in the foreground.
	display->calls.clear();
	device->Pattern_Rectangle(0.0, 0.0, 500.0, 500.0, &palette, 2, 0, 0);
	EXPECT_EQ(display->Lines().size(), 4u);
	EXPECT_EQ(display->calls[0], "Line 110 890 500 890 ff0000 w2");
	// Wholly outside the world: nothing.
	display->calls.clear();
	device->Pattern_Rectangle(2000.0, 2000.0, 3000.0, 3000.0, &palette, 1, 1, 0);
	EXPECT_TRUE(display->calls.empty());
}

TEST_F(PRINT_TEST, StrokeTextIsPlacedThroughTheWorldAndClippedToTheMap)
{
	Begin();
	device->Set_Text_Height(20.0f);
	device->Set_Text_Width(20.0f);
	// Screen (195, 195) is world (500, 500), the page's (500, 500).
	device->Text(195, 195, "A", 12, 0, -1, 0, 2);
	std::vector<std::string> lines = display->Lines();
	ASSERT_FALSE(lines.empty());
	for (const std::string &line : lines)
		EXPECT_NE(line.find("ff0000 w2"), std::string::npos) << line;
	// Text is clipped to the map while it is drawn, and the clip box must be put back afterwards,
	// or later figures would be cut by the wrong one.
	EXPECT_EQ(device->Clip_Box().xmax, 1000.0); // the world window again
	// Text that starts outside the map is cut at its edge.
	display->calls.clear();
	// At two dots per pixel this is dot 888, while the map ends at 890, so nearly all of the four
	// letters has to be cut away.
	device->Text(389, 195, "AAAA", 0, 0, -1, 0, 1);
	for (const std::string &line : display->Lines())
	{
		std::smatch m;
		// Both ends' x values are captured, as a stroke may run in either direction.
		ASSERT_TRUE(std::regex_match(line, m, std::regex("Line (\\d+) \\d+ (\\d+) .*")));
		EXPECT_LE(std::stoi(m[1]), 890);
		EXPECT_LE(std::stoi(m[2]), 890);
	}
}

TEST_F(PRINT_TEST, LandscapeTextIsTurnedAQuarter)
{
	device->Settings()->orientation = 1;
	Begin();
	device->Text(195, 195, "A", 0, 0, -1, 0, 1);
	EXPECT_EQ(device->Text_Angle(), -90.0f);
}

// ---------------------------------------------------------------- a whole pass

TEST_F(PRINT_TEST, APassWritesOnePageWithTheMapTheFrameAndTheTitle)
{
	// The title block is drawn as part of the pass, so the project name has to be in place before
	// it begins.
	Project_Info().Set_Project("Aquifer test");
	device->Begin_Draw(nullptr);
	double square[8] = {200.0, 200.0, 400.0, 200.0, 400.0, 400.0, 200.0, 400.0};
	device->Polygon(4, square, 9, 1, 0);
	device->End_Draw();
	device->Flush();
	EXPECT_EQ(device->Job_Error(), "");
	PRINTER_DC *dc = display->DC();
	ASSERT_EQ(dc->Page_Count(), 1);
	// As large as the page in dots, so that a pixel here is a dot of the page.
	GDI_BITMAP page(1000, 1200);
	ASSERT_TRUE(dc->Render_Page(0, &page));
	// The square from 200 to 400 covers dots 266 to 422 across and 578 to 734 down, so this pixel
	// lies inside the fill and (700, 700) further below outside it.
	EXPECT_EQ(page.Pixel(300, 656), 0x0000FFu); // world (300, 300)
	EXPECT_EQ(page.Pixel(500, 100), 0u);        // the frame's top
	EXPECT_EQ(page.Pixel(500, 950), 0u);        // the title block's divider
	EXPECT_EQ(page.Pixel(700, 700), 0xFFFFFFu);
	int ink = 0;
	// The count stops short of x = 500, where the divider was found, so that it is the text that
	// makes up the ink.
	for (int y = 905; y < 1000; ++y)
		for (int x = 105; x < 495; ++x)
			ink += page.Pixel(x, y) == 0;
	EXPECT_GT(ink, 50); // the project and date lines

	std::ifstream in(scratch.File("page.pdf"));
	std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	// PDF sizes are in points of 1/72 inch: 1000 dots at 100 to the inch are 10 inches or 720
	// points, and 1200 dots are 864.
	EXPECT_NE(pdf.find("/MediaBox [ 0 0 720 864 ]"), std::string::npos);
	EXPECT_NE(pdf.find("/Count 1"), std::string::npos);
}

TEST_F(PRINT_TEST, AJobThatCannotBeWrittenPrintsNothingAndSaysWhy)
{
	device->Set_Output_File(scratch.File("missing/folder/page.pdf").c_str());
	device->Begin_Draw(nullptr);
	// The failure is known as soon as the pass begins. End_Draw is still called to close the pass,
	// and the text of the error is read after it.
	EXPECT_EQ(device->Error_Flag(), 1);
	device->End_Draw();
	EXPECT_EQ(device->Job_Error(), "The file " + scratch.File("missing/folder/page.pdf") + " cannot be written.");
	EXPECT_EQ(display->DC()->Page_Count(), 0);
	// The next pass starts afresh.
	device->Set_Output_File(scratch.File("page.pdf").c_str());
	// Begin_Draw has to clear the earlier error: with one kept, a job that went well would still
	// be reported as failed.
	device->Begin_Draw(nullptr);
	device->End_Draw();
	EXPECT_EQ(device->Job_Error(), "");
	EXPECT_EQ(display->DC()->Page_Count(), 1);
}

TEST_F(PRINT_TEST, AJobForAQueueThatLpRefusesIsReported)
{
	FAKE_CUPS cups;
	cups.Script("lp", "echo 'lp: The printer or class does not exist.' >&2\nexit 1\n");
	setenv("GVTEMP", cups.folder.c_str(), 1);
	device->Use_Printer(new PRINTER_DC({"office", CUPS_DRIVER, CUPS_PORT}, Test_Page(100, 100, 1000, 1200), PRINTER_MODE()));
	device->Begin_Draw(nullptr);
	device->End_Draw();
	EXPECT_EQ(device->Job_Error(), "lp: The printer or class does not exist.");
	unsetenv("GVTEMP");

	// The pass ends with the report, in lp's own words.
	struct NOTED_ERRORS : UI_ERROR_SYSTEM
	{
		std::vector<std::string> notes;
		EVENT_TYPE Report_Error(UI_WINDOW_MANAGER *, int, const char *message, const char *) override
		{
			notes.push_back(message);
			return 0;
		}
	} errors;
	// Installed only after End_Draw, so the single note can come from nowhere but Flush.
	UI_WINDOW_OBJECT::errorSystem = &errors;
	device->Flush();
	// The error system is a local object, and the pointer to it must not outlive the test.
	UI_WINDOW_OBJECT::errorSystem = nullptr;
	EXPECT_EQ(errors.notes, (std::vector<std::string>{"lp: The printer or class does not exist."}));
}

TEST_F(PRINT_TEST, APassOnAPrinterDeviceWithoutDisplayIsAnInternalError)
{
	// Set before the child process is started, so that the child inherits it and writes its log
	// into the scratch folder.
	setenv("GVTEMP", scratch.path.c_str(), 1);
	// The pass ends the process, so it runs in a child and the test checks its exit code of 127.
	// The changed default printer stays in that child too. The empty pattern accepts any error
	// output.
	EXPECT_EXIT(
		{
			PRINTER_ENTRY none;
			Set_Default_Printer(&none);
			PRINTER_DEVICE bare(&view);
			bare.Begin_Draw(nullptr);
		},
		::testing::ExitedWithCode(127), "");
	std::ifstream log(scratch.File("gvdr.log"));
	std::string line;
	ASSERT_TRUE(std::getline(log, line));
	// The log names the source file and a number; the pattern leaves the number open, so that
	// edits to that source do not break the test.
	EXPECT_TRUE(std::regex_match(line, std::regex("p dev_win\\.cpp \\d+"))) << line;
	unsetenv("GVTEMP");
}
