// The windows of printing, under the kit: the printer set-up, the driver warning, and the
// printer device coming back through the main window's device settings file.
#include "prnfix.h"

#include "graphics/prnsetup.h"
#include "kit/kit_test.h"
#include "kit/uiw_list.h"
#include "shell/mainwin.h"

#include <filesystem>
#include <fstream>

namespace {

// Whether an event of this type waits in the queue.
bool Queued(UI_EVENT_MANAGER *events, EVENT_TYPE type)
{
	UI_EVENT event;
	// Looks at the queue by position, 0, 1, 2 and so on, and stops at the first index for which
	// Queued reports no event.
	for (int i = 0; events->Queued(i, event); ++i)
		if (event.type == type)
			return true;
	return false;
}

// Chooses a printer of the set-up's list, then its orientation, then presses a button.
void Answer_Setup(KIT_TEST_APPLICATION &app, UIW_WINDOW *window, int item, int landscape, const char *button)
{
	PRINTER_SETUP_DIALOG *dialog = dynamic_cast<PRINTER_SETUP_DIALOG *>(window);
	// A failed ASSERT_NE leaves this helper only, not the test that called it, so the test's later
	// checks still run and fail on their own.
	ASSERT_NE(dialog, nullptr);
	UIW_VT_LIST *list = dialog->List();
	// Items count from 0 in the order the list shows them: with the fake CUPS 0 is office, 1 is
	// lab and 2 is the PDF file. The click lands half way down the row, clear of its neighbours.
	app.Click(list, 10, list->Item_Top(item) + list->Item_Height(item) / 2);
	app.Click(landscape ? dialog->Landscape() : dialog->Portrait());
	app.Click(KIT_TEST_APPLICATION::Find_Text(dialog, button));
}

} // namespace

TEST(PrintWindows, TheSetUpListsThePrintersAndTakesTheChoiceOnOk)
{
	KIT_NEEDS_DISPLAY();
	// The fake CUPS has to stand before the device is made, because the device already names its
	// default printer, office, when its constructor returns.
	FAKE_CUPS cups;
	KIT_TEST_APPLICATION app;
	WORLD_VIEW view;
	PRINTER_DEVICE printer(&view);
	EXPECT_STREQ(printer.Device_Name(), "office on CUPS");
	UIW_WINDOW *owner = new UIW_WINDOW(0, 0, 30, 8);
	app.windowManager->Add(owner);
	app.Drain();

	std::vector<std::string> seen;
	// Setup gives back the dialog's result, so the answer must be arranged before the call. The
	// texts are copied while the dialog exists, to be compared after it has closed.
	app.Set_Responder([&](UIW_WINDOW *window) {
		seen = KIT_TEST_APPLICATION::Texts(window);
		Answer_Setup(app, window, 1, 1, "&OK");
	});
	EXPECT_EQ(printer.Setup(), 1);
	EXPECT_EQ(seen, (std::vector<std::string>{"Print Setup", "Printer:", "office on CUPS", "lab on CUPS",
		"PDF file on FILE:", "&Portrait", "&Landscape", "&OK", "&Cancel"}));
	EXPECT_STREQ(printer.Device_Name(), "lab on CUPS");
	EXPECT_EQ(printer.Mode().orientation, PRINTER_LANDSCAPE);
	ASSERT_NE(printer.Display()->DC(), nullptr);
	// 11 inches at 300 dots per inch is 3300; upright, the width would be 8.5 * 300 = 2550.
	EXPECT_EQ(printer.Display()->DC()->Printable_Width(), 3300); // Letter, turned
	EXPECT_TRUE(Queued(app.eventManager, PRINTER_CHANGED));
	EXPECT_EQ(app.windowManager->First(), owner);
	// Empties the queue, so that the PRINTER_CHANGED found after the cancelled set-up can only
	// come from that second call.
	app.Drain();

	// Cancel keeps the printer; the owner still hears that the set-up is over.
	app.Set_Responder([&](UIW_WINDOW *window) { Answer_Setup(app, window, 2, 0, "&Cancel"); });
	EXPECT_EQ(printer.Setup(), 0);
	EXPECT_STREQ(printer.Device_Name(), "lab on CUPS");
	EXPECT_EQ(printer.Mode().orientation, PRINTER_LANDSCAPE);
	EXPECT_TRUE(Queued(app.eventManager, PRINTER_CHANGED));
	app.Drain();
	EXPECT_EQ(app.Unanswered(), 0);
}

TEST(PrintWindows, APrinterThatVanishedBeforeItWasChosenLeavesNoPrinterCurrent)
{
	KIT_NEEDS_DISPLAY();
	FAKE_CUPS cups;
	KIT_TEST_APPLICATION app;
	WORLD_VIEW view;
	PRINTER_DEVICE printer(&view);
	// lpoptions starts failing only after the device was made, so the default printer came up
	// normally and the trouble begins with the newly chosen one.
	cups.Script("lpoptions", "exit 1\n");
	app.Set_Responder([&](UIW_WINDOW *window) { Answer_Setup(app, window, 1, 0, "&OK"); });
	// Setup still returns 1, for the OK. The device keeps the chosen entry, lab, but names no
	// current printer.
	EXPECT_EQ(printer.Setup(), 1);
	EXPECT_STREQ(printer.Device_Name(), "No Printer Current");
	EXPECT_EQ(printer.Printer().device, "lab");
	SCRATCH_FOLDER scratch;
	printer.Set_File_Name(scratch.File("x.pdf").c_str());
	// A whole drawing pass without a printer must run through quietly and leave no output file
	// behind.
	printer.Begin_Draw(nullptr);
	printer.End_Draw();
	EXPECT_FALSE(std::filesystem::exists(scratch.File("x.pdf")));
	EXPECT_EQ(app.Unanswered(), 0);
}

TEST(PrintWindows, ThePdfPrinterIsChosenLikeAnyOther)
{
	KIT_NEEDS_DISPLAY();
	FAKE_CUPS cups;
	KIT_TEST_APPLICATION app;
	WORLD_VIEW view;
	PRINTER_DEVICE printer(&view);
	EXPECT_EQ(printer.To_File(), 0);
	app.Set_Responder([&](UIW_WINDOW *window) { Answer_Setup(app, window, 2, 0, "&OK"); });
	EXPECT_EQ(printer.Setup(), 1);
	EXPECT_STREQ(printer.Device_Name(), "PDF file on FILE:");
	EXPECT_EQ(printer.To_File(), 1);
	EXPECT_EQ(app.Unanswered(), 0);
}

TEST(PrintWindows, ADriverThatCannotStretchBitmapsIsWarnedAbout)
{
	KIT_NEEDS_DISPLAY();
	SCRATCH_FOLDER scratch;
	KIT_TEST_APPLICATION app;
	// Each answer gets a display and context of its own, so a job opened in one round cannot
	// affect the other.
	for (EVENT_TYPE answer : {DLG_CANCEL, DLG_OK})
	{
		PRINTER_DISPLAY display(0);
		PRINTER_DC *dc = new PRINTER_DC(Pdf_File_Printer(), Test_Page(100, 100, 200, 200), PRINTER_MODE());
		dc->Set_Can_Stretch_Bitmaps(0);
		display.Set_DC(dc);
		display.Set_Has_Printer(1);
		// The warning is modal and comes up inside Begin_Print_Job, so its answer is lined up
		// first.
		app.Answer_Modal(answer);
		int started = display.Begin_Print_Job(0, scratch.File("w.pdf").c_str());
		// A declined warning gives -1, which sets it apart from the 0 of a display that has no
		// printer. The document is opened only after OK.
		EXPECT_EQ(started, answer == DLG_OK ? 1 : -1);
		EXPECT_EQ(dc->Doc_Open(), answer == DLG_OK);
		ASSERT_FALSE(app.Modal_Texts().empty());
		EXPECT_EQ(app.Modal_Texts().back(), "Printer driver warning\nThis printer driver does not support\n"
											"the StretchDIBits function to print \nColor Shading adequately\nOK\nCancel");
	}
	EXPECT_EQ(app.Unanswered(), 0);
}

TEST(PrintWindows, TheMainWindowBringsBackThePrinterFromTheDeviceSettings)
{
	KIT_NEEDS_DISPLAY();
	SCRATCH_FOLDER scratch;
	NO_CUPS no_cups;
	// The main window looks for its device settings file in the folder GVTEMP names, so the
	// variable and the file must both be in place before the window is made.
	setenv("GVTEMP", scratch.path.c_str(), 1);
	Install_Print_Devices();
	// A printer with half-inch margins in landscape, current, then a second one.
	PRINT_SETTINGS settings;
	settings.left_margin = settings.right_margin = 0.5;
	settings.orientation = 1;
	unsigned char block[PRINT_SETTINGS_SIZE];
	settings.Encode(block);
	// The record is the device's type byte followed by the encoded block. The block's length is
	// passed because it holds zero bytes, at which a plain C string would end.
	std::string record = "\x0b" + std::string((const char *)block, sizeof block);
	// The length 67 keeps the zero bytes inside DEFAULT_RECORD and leaves out the literal's
	// closing zero. The stream is a temporary, so the file is written and closed by the end of
	// this statement.
	std::ofstream(scratch.File("GVDRDEVW.CFG"), std::ios::binary) << record << std::string(DEFAULT_RECORD, 67);
	{
		KIT_TEST_APPLICATION app;
		char name[] = "gvdr";
		char *arguments[] = {name, nullptr};
		MAIN_WINDOW *window = new MAIN_WINDOW(0, 0, 80, 20, 1, arguments);
		EXPECT_EQ(window->Devices().Count(), 2);
		PRINTER_DEVICE *current = dynamic_cast<PRINTER_DEVICE *>(window->Current_Output_Device());
		ASSERT_NE(current, nullptr);
		EXPECT_EQ(current->Settings()->left_margin, 0.5);
		EXPECT_EQ(current->Settings()->orientation, 1);
		// Without CUPS the PDF file is the printer the restored device comes up on.
		EXPECT_STREQ(current->Device_Name(), "PDF file on FILE:");
		delete window;
	}
	std::ifstream in(scratch.File("GVDRDEVW.CFG"), std::ios::binary);
	// The extra parentheses round the first iterator keep this from being read as the declaration
	// of a function.
	std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	// Both records must come back byte for byte and in the same order, the current device first.
	EXPECT_EQ(written, record + std::string(DEFAULT_RECORD, 67));
	// The reader table and the environment belong to the whole process, so both are put back for
	// the tests that follow.
	Set_Device_Reader(DEVICE_WINDOWS_PRINTER, nullptr);
	unsetenv("GVTEMP");
}
