// The windows of printing, under the kit: the printer set-up, the driver warning, and the
// printer device coming back through the main window's device settings file.
#include "tests/graphics/prnfix.h"
#include "tests/graphics/xygraph.h"
#include "windowsteps.h"

#include "graphics/dxf_dev.h"
#include "graphics/prn_win.h"
#include "graphics/prnsetup.h"
#include "kit/kit_test.h"
#include "kit/uiw_list.h"
#include "shell/drawinst.h"
#include "shell/mainevnt.h"
#include "shell/mainwin.h"
#include "shell/startup.h"
#include "widgets/events.h"
#include "widgets/filechoo.h"
#include "widgets/filesel.h"
#include "widgets/helpbtn.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Whether an event of this type waits in the queue.
bool Queued(UI_EVENT_MANAGER *events, EVENT_TYPE type)
{
	// Looks through the queue by index until no event is left at that place. Ask before Drain,
	// which hands the waiting events out.
	UI_EVENT event;
	for (int i = 0; events->Queued(i, event); ++i)
		if (event.type == type)
			return true;
	return false;
}

// Chooses a printer of the set-up's list, then its orientation, then presses a button.
void Answer_Setup(KIT_TEST_APPLICATION &app, UIW_WINDOW *window, int item, int landscape, const char *button)
{
	// Meant to run inside a responder, while Setup waits for its dialog. Items count from 0, so
	// with the fake printers 0 is office, 1 is lab and 2 is the PDF file.
	PRINTER_SETUP_DIALOG *dialog = dynamic_cast<PRINTER_SETUP_DIALOG *>(window);
	// In a helper this leaves the helper alone; the test goes on and fails at its later checks.
	ASSERT_NE(dialog, nullptr);
	UIW_VT_LIST *list = dialog->List();
	// Clicks at half the item's height, so the hit does not depend on the font or on rounding at
	// the item's edge.
	app.Click(list, 10, list->Item_Top(item) + list->Item_Height(item) / 2);
	app.Click(landscape ? dialog->Landscape() : dialog->Portrait());
	app.Click(KIT_TEST_APPLICATION::Find_Text(dialog, button));
}

// The mesh of a new model as if the user had typed it and pressed OK.
UIW_WINDOW *Small_Mesh(MAIN_WINDOW *owner, EVENT_TYPE)
{
	// The answer goes straight into the size record the owner hands out. Returning null means
	// there is no window to show, so the New command carries on without a mesh dialog.
	NEW_DOMAIN_SIZE *size = Ask(owner, RET_NEW_DOMAIN_SIZE);
	size->columns = 4;
	size->rows = 3;
	size->layers = 1;
	size->x_max = 40.0;
	size->y_max = 30.0;
	size->z_max = 10.0;
	return nullptr;
}

} // namespace

// Drives the commands by their event numbers, from a new project to a finished file, without the
// Print dialog.
TEST(PrintWindows, ThePrintCommandPutsTheModelIntoThePdfFileTheUserNames)
{
	KIT_NEEDS_DISPLAY();
	SCRATCH_FOLDER scratch;
	NO_CUPS no_cups;
	Reset_Project_Info();
	FILE_SELECTION_DIALOG::Last_Folder().clear();
	// The working folder belongs to the whole process. It is changed so that the bare names "site"
	// and "map" typed below land in the scratch folder, and put back at the end.
	std::filesystem::path before = std::filesystem::current_path();
	std::filesystem::current_path(scratch.path);
	setenv("GVTEMP", scratch.path.c_str(), 1);
	Install_Print_Devices();
	Set_Dispatch_Window_Maker(MESH_DIMENSIONS_MAKER, Small_Mesh);
	{
		// The block closes the application before the file is read and before the installed hooks
		// are taken out.
		KIT_TEST_APPLICATION app;
		app.Set_Dispatcher([&](const UI_EVENT &event) { return Main_Dispatch(app.windowManager, event); });
		// Kept in a named string because the argument list needs writable characters that last as
		// long as the window.
		std::string program = scratch.File("bin/gvdr");
		char *arguments[] = {program.data(), nullptr};
		MAIN_WINDOW *window = new MAIN_WINDOW(0, 0, 80, 20, 1, arguments);
		app.windowManager->Add(window);
		app.Drain();
		app.eventManager->Put(UI_EVENT(23000)); // "&New"
		app.Drain();
		Choose_File(&app, "site");
		app.Click(KIT_TEST_APPLICATION::Find_Text(app.windowManager->First(), "&OK")); // the units
		app.Drain();
		// Everything after this needs an open model, so a failed New stops the test here.
		ASSERT_NE(window->Model_Domain(), nullptr);

		app.eventManager->Put(UI_EVENT(10250)); // "&Print"
		app.Drain();
		PRINTER_DEVICE *printer = dynamic_cast<PRINTER_DEVICE *>(window->Current_Output_Device());
		ASSERT_NE(printer, nullptr);
		EXPECT_STREQ(printer->Device_Name(), "PDF file on FILE:");
		// This test does not install the Print dialog, so it posts the event that the dialog's
		// button would have sent.
		app.eventManager->Put(UI_EVENT(10251)); // what the print window posts on Print
		app.Drain();
		Choose_File(&app, "map");
		EXPECT_STREQ(printer->Output_File(), scratch.File("map.pdf").c_str()); // the PDF extension is given
		EXPECT_EQ(printer->Job_Error(), "");
		// The manager has to let go of the window before it is deleted, or it would keep a pointer
		// to a dead object.
		app.windowManager->Subtract(window);
		delete window;
		EXPECT_EQ(app.Unanswered(), 0);
	}
	std::ifstream in(scratch.File("map.pdf"), std::ios::binary);
	std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
	// The page tree's count: the map fills one page.
	EXPECT_NE(pdf.find("/Count 1"), std::string::npos);
	// Makers, readers and checks are set for the whole program, so each is reset for the tests
	// that follow.
	Set_Dispatch_Window_Maker(MESH_DIMENSIONS_MAKER, nullptr);
	Set_Output_Device_Maker(DEVICE_WINDOWS_PRINTER, nullptr);
	Set_Printer_Check(nullptr);
	Set_Device_Reader(DEVICE_WINDOWS_PRINTER, nullptr);
	unsetenv("GVTEMP");
	std::filesystem::current_path(before);
}

// Setup shows its dialog and returns after the answer, 1 for OK and 0 for Cancel. The responder
// therefore has to be set before the call.
TEST(PrintWindows, TheSetUpListsThePrintersAndTakesTheChoiceOnOk)
{
	KIT_NEEDS_DISPLAY();
	FAKE_CUPS cups;
	KIT_TEST_APPLICATION app;
	WORLD_VIEW view;
	PRINTER_DEVICE printer(&view);
	EXPECT_STREQ(printer.Device_Name(), "office on CUPS");
	UIW_WINDOW *owner = new UIW_WINDOW(0, 0, 30, 8);
	app.windowManager->Add(owner);
	app.Drain();

	std::vector<std::string> seen;
	app.Set_Responder([&](UIW_WINDOW *window) {
		// Copied while the dialog is open, as its objects cannot be read once Setup has returned.
		seen = KIT_TEST_APPLICATION::Texts(window);
		Answer_Setup(app, window, 1, 1, "&OK");
	});
	EXPECT_EQ(printer.Setup(), 1);
	EXPECT_EQ(seen, (std::vector<std::string>{"Print Setup", "Printer:", "office on CUPS", "lab on CUPS",
		"PDF file on FILE:", "&Portrait", "&Landscape", "&OK", "&Cancel"}));
	EXPECT_STREQ(printer.Device_Name(), "lab on CUPS");
	EXPECT_EQ(printer.Mode().orientation, PRINTER_LANDSCAPE);
	ASSERT_NE(printer.Display()->DC(), nullptr);
	// The width is now the long side of the page, so the orientation has reached the device
	// context and not just the stored mode.
	EXPECT_EQ(printer.Display()->DC()->Printable_Width(), 3300); // Letter, turned
	EXPECT_TRUE(Queued(app.eventManager, PRINTER_CHANGED));
	EXPECT_EQ(app.windowManager->First(), owner);
	// Takes the first PRINTER_CHANGED out of the queue; otherwise the check after Cancel would
	// find this old one.
	app.Drain();

	// Cancel keeps the printer; the owner still hears that the set-up is over.
	app.Set_Responder([&](UIW_WINDOW *window) { Answer_Setup(app, window, 2, 0, "&Cancel"); });
	// The responder picks the PDF printer and portrait before it cancels, so the unchanged name
	// and orientation below prove that choices count only on OK.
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
	// Replaced after the device has been made, so the printer is still offered in the list but the
	// query for its options fails once it is chosen.
	cups.Script("lpoptions", "exit 1\n");
	app.Set_Responder([&](UIW_WINDOW *window) { Answer_Setup(app, window, 1, 0, "&OK"); });
	// Still 1, because the user did press OK. The failure shows in the device name instead.
	EXPECT_EQ(printer.Setup(), 1);
	EXPECT_STREQ(printer.Device_Name(), "No Printer Current");
	// The chosen record is kept although the printer cannot be used.
	EXPECT_EQ(printer.Printer().device, "lab");
	SCRATCH_FOLDER scratch;
	printer.Set_Output_File(scratch.File("x.pdf").c_str());
	// Drawing without a current printer must pass quietly and leave no file, even with an output
	// name set.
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
	// The device starts on office, a real printer, so the 1 below comes from the choice made in
	// the dialog.
	EXPECT_EQ(printer.Prints_To_File(), 0);
	app.Set_Responder([&](UIW_WINDOW *window) { Answer_Setup(app, window, 2, 0, "&OK"); });
	EXPECT_EQ(printer.Setup(), 1);
	EXPECT_STREQ(printer.Device_Name(), "PDF file on FILE:");
	EXPECT_EQ(printer.Prints_To_File(), 1);
	EXPECT_EQ(app.Unanswered(), 0);
}

TEST(PrintWindows, ADriverThatCannotStretchBitmapsIsWarnedAbout)
{
	KIT_NEEDS_DISPLAY();
	SCRATCH_FOLDER scratch;
	KIT_TEST_APPLICATION app;
	// Both answers are tried, each with a display and device context of its own, so the job opened
	// or refused in one round cannot affect the other.
	for (EVENT_TYPE answer : {DLG_CANCEL, DLG_OK})
	{
		PRINTER_DISPLAY display(0);
		PRINTER_DC *dc = new PRINTER_DC(Pdf_File_Printer(), Test_Page(100, 100, 200, 200), PRINTER_MODE());
		dc->Set_Can_Stretch_Bitmaps(0);
		display.Set_DC(dc);
		display.Set_Has_Printer(1);
		// Set beforehand, because the warning opens and waits inside Begin_Print_Job.
		app.Answer_Modal(answer);
		int started = display.Begin_Print_Job(0, scratch.File("w.pdf").c_str());
		// 1 means the job has started, -1 that the user declined. The document may be open only in
		// the first case.
		EXPECT_EQ(started, answer == DLG_OK ? 1 : -1);
		EXPECT_EQ(dc->Doc_Open(), answer == DLG_OK);
		// Guards the call to back, which is undefined on an empty list.
		ASSERT_FALSE(app.Modal_Texts().empty());
		EXPECT_EQ(app.Modal_Texts().back(), "Printer driver warning\nThis printer driver does not support\n"
											"the StretchDIBits function to print \nColor Shading adequately\nOK\nCancel");
	}
	EXPECT_EQ(app.Unanswered(), 0);
}

// The window reads the settings file when it is built and writes it when it is deleted, so
// comparing the bytes covers both directions.
TEST(PrintWindows, TheMainWindowBringsBackThePrinterFromTheDeviceSettings)
{
	KIT_NEEDS_DISPLAY();
	SCRATCH_FOLDER scratch;
	NO_CUPS no_cups;
	// Names the folder in which the window looks for its device settings, the same one the file is
	// written to below.
	setenv("GVTEMP", scratch.path.c_str(), 1);
	Install_Print_Devices();
	// A printer with half-inch margins in landscape, current, then a second one.
	PRINT_SETTINGS settings;
	settings.left_margin = settings.right_margin = 0.5;
	settings.orientation = 1;
	unsigned char block[PRINT_SETTINGS_SIZE];
	settings.Encode(block);
	// One byte 0x0b and then the encoded settings. The length is given because the block may hold
	// zero bytes, which would end a plain C string.
	std::string record = "\x0b" + std::string((const char *)block, sizeof block);
	// The stream is a temporary, closed at the end of this statement, so the file is complete
	// before the window opens it.
	std::ofstream(scratch.File("GVDRDEVW.CFG"), std::ios::binary) << record << std::string(DEFAULT_RECORD, 67);
	{
		KIT_TEST_APPLICATION app;
		char name[] = "gvdr";
		char *arguments[] = {name, nullptr};
		MAIN_WINDOW *window = new MAIN_WINDOW(0, 0, 80, 20, 1, arguments);
		EXPECT_EQ(window->Devices().Count(), 2);
		// Two devices are read, and the first record gives the current one, with the margins and
		// orientation set above.
		PRINTER_DEVICE *current = dynamic_cast<PRINTER_DEVICE *>(window->Current_Output_Device());
		ASSERT_NE(current, nullptr);
		EXPECT_EQ(current->Settings()->left_margin, 0.5);
		EXPECT_EQ(current->Settings()->orientation, 1);
		EXPECT_STREQ(current->Device_Name(), "PDF file on FILE:");
		delete window;
	}
	// Only now is the file worth reading, as the deleted window has just rewritten it.
	std::ifstream in(scratch.File("GVDRDEVW.CFG"), std::ios::binary);
	std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	// Both records come back byte for byte and in the same order, so starting and closing the
	// program alone does not alter the settings.
	EXPECT_EQ(written, record + std::string(DEFAULT_RECORD, 67));
	Set_Device_Reader(DEVICE_WINDOWS_PRINTER, nullptr);
	Set_Output_Device_Maker(DEVICE_WINDOWS_PRINTER, nullptr);
	Set_Printer_Check(nullptr);
	unsetenv("GVTEMP");
}

namespace {

// The main window as gvdr makes it, with a small project open and the print devices and
// the Print dialog installed; nothing reaches CUPS.
class MainPrint : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// A skip or a failure here still runs TearDown, which is why that checks app and window
		// for null.
		if (!KIT_TEST_APPLICATION::Display_Available())
			GTEST_SKIP() << "no X display";
		setenv("GVTEMP", scratch.scratch.path.c_str(), 1);
		Install_Print_Devices();
		Install_Print_Window();
		// "Print to DXF file" can make its device: 10266 reaching the main window would print.
		Set_Output_Device_Maker(DEVICE_DXF, [](WORLD_VIEW *view) -> DEVICE * { return new DXF_DEVICE(view); });
		Set_Dispatch_Window_Maker(MESH_DIMENSIONS_MAKER, Small_Mesh);
		app = new KIT_TEST_APPLICATION;
		app->Set_Dispatcher([this](const UI_EVENT &event) { return Main_Dispatch(app->windowManager, event); });
		program = scratch.File("bin/gvdr");
		// Points into the program member, so that string must not change while the window lives.
		// The second element stays null and ends the list.
		arguments[0] = program.data();
		window = new MAIN_WINDOW(0, 0, 80, 20, 1, arguments);
		app->windowManager->Add(window);
		app->Drain();
		app->eventManager->Put(UI_EVENT(23000)); // "&New"
		app->Drain();
		Choose_File(app, "site");
		app->Click(KIT_TEST_APPLICATION::Find_Text(app->windowManager->First(), "&OK")); // the units
		app->Drain();
		ASSERT_NE(window->Model_Domain(), nullptr);
	}
	void TearDown() override
	{
		if (app)
		{
			if (window)
			{
				// Same order as in the first test: out of the manager, then deleted, and the
				// application last.
				app->windowManager->Subtract(window);
				delete window;
			}
			delete app;
		}
		Set_Dispatch_Window_Maker(MESH_DIMENSIONS_MAKER, nullptr);
		Set_Dispatch_Window_Maker(PRINT_WINDOW_MAKER, nullptr);
		Set_Output_Device_Maker(DEVICE_WINDOWS_PRINTER, nullptr);
		Set_Output_Device_Maker(DEVICE_DXF, nullptr);
		Set_Printer_Check(nullptr);
		Set_Device_Reader(DEVICE_WINDOWS_PRINTER, nullptr);
		unsetenv("GVTEMP");
	}
	// Expects the Print dialog to be the front window. The check does not stop the test, since a
	// function that returns a value cannot use ASSERT; callers test the pointer again.
	PRINT_WINDOW *Print_Dialog()
	{
		PRINT_WINDOW *dialog = dynamic_cast<PRINT_WINDOW *>(app->windowManager->First());
		EXPECT_NE(dialog, nullptr);
		return dialog;
	}
	void Click(UI_WINDOW_OBJECT *object)
	{
		ASSERT_NE(object, nullptr);
		app->Click(object);
		// Handles what the click has posted, so the next line already sees the result.
		app->Drain();
	}
	std::string Read(const std::string &path)
	{
		// A missing file reads as an empty string, so a comparison with "%PDF-" fails plainly and
		// does not throw.
		std::ifstream in(path, std::ios::binary);
		return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	}

	PRINT_FOLDER scratch;
	std::string program;
	char *arguments[2] = {nullptr, nullptr};
	KIT_TEST_APPLICATION *app = nullptr;
	MAIN_WINDOW *window = nullptr;
};

// The darkest-first column of a grey page row: the first pixel from the left darker than half.
int First_Dark_Column(const std::string &pgm, int row)
{
	// Reads a binary PGM: the magic word, width, height and depth as text, then one byte per
	// pixel. Gives -1 for another format, a row below the page or a row without a dark pixel.
	std::istringstream in(pgm);
	std::string magic;
	int width = 0, height = 0, depth = 0;
	in >> magic >> width >> height >> depth;
	// Exactly one whitespace character separates the header from the pixels. Skipping more could
	// swallow pixel bytes that happen to look like spaces.
	in.get();
	if (magic != "P5" || row >= height)
		return -1;
	// tellg now stands at the first pixel. With one byte per pixel, row 550 of an 850-wide page
	// starts 467500 bytes further on.
	size_t start = (size_t)in.tellg() + (size_t)row * width;
	for (int x = 0; x < width; ++x)
		if ((unsigned char)pgm[start + x] < 128)
			return x;
	return -1;
}

} // namespace

TEST_F(MainPrint, FilePrintInCentimetresPutsTheModelIntoThePdfWithOneInchMargins)
{
	Choose_Menu(app, window->Menu_Bar(), {"&File", "&Print"});
	PRINT_WINDOW *dialog = Print_Dialog();
	ASSERT_NE(dialog, nullptr);
	PRINTER_DEVICE *printer = dynamic_cast<PRINTER_DEVICE *>(window->Current_Output_Device());
	ASSERT_NE(printer, nullptr);
	// The unit is chosen before the margins are typed, so 2.54 is taken as centimetres.
	Click(KIT_TEST_APPLICATION::Find_Text(dialog, "cm"));
	for (int side = 0; side < 4; ++side)
	{
		app->Focus(dialog->Margin_Field(side));
		app->Type("2.54");
	}
	app->Focus(dialog->Project_Field());
	app->Type("Site A");
	app->Drain(); // the keys reach the field before the pointer leaves it
	Click(dialog->Print_Button());
	EXPECT_FALSE(app->windowManager->Is_Shown(dialog));

	// The PDF printer asks for the file first.
	FILE_SELECTION_DIALOG *chooser = dynamic_cast<FILE_SELECTION_DIALOG *>(app->windowManager->First());
	ASSERT_NE(chooser, nullptr);
	EXPECT_EQ(KIT_TEST_APPLICATION::Texts(chooser)[0], "Print to File");
	Choose_File(app, "site");
	std::string pdf = scratch.File("site.pdf");
	EXPECT_EQ(Read(pdf).substr(0, 5), "%PDF-");
	EXPECT_EQ(printer->Job_Error(), "");
	PRINT_SETTINGS *settings = printer->Settings();
	// The settings hold inches whatever unit the dialog shows: 2.54 cm becomes exactly 1.0. The
	// chosen unit is kept separately in margin_unit.
	EXPECT_EQ(settings->left_margin, 1.0);
	EXPECT_EQ(settings->right_margin, 1.0);
	EXPECT_EQ(settings->top_margin, 1.0);
	EXPECT_EQ(settings->bottom_margin, 1.0);
	EXPECT_EQ(settings->margin_unit, 2);
	EXPECT_STREQ(Project_Info().Project(), "Site A");
	EXPECT_EQ(app->Unanswered(), 0);

	// On the rendered page the frame's left line lies one inch in.
	std::string prefix = scratch.File("page");
	std::string errors;
	// Smoothing is switched off so that the thin frame line stays dark and does not blur into
	// light grey, and -singlefile gives the name page.pgm without a page number.
	int status = Run_Program("pdftoppm", {"-r", "100", "-gray", "-aa", "no", "-aaVector", "no", "-f", "1", "-l", "1",
											 "-singlefile", pdf, prefix},
		nullptr, &errors, 20000);
	// The program could not be started. All checks that do not need the picture have been made by
	// now.
	if (status == -1)
		GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed: the page is not rendered";
	ASSERT_EQ(status, 0) << errors;
	std::string page = Read(prefix + ".pgm");
	// Halfway down, the left line of the frame is the first dark thing met, well away from the top
	// and bottom lines.
	int middle = 550; // half of an 11-inch page at 100 dots per inch
	int left = First_Dark_Column(page, middle);
	// One inch at 100 dots per inch is column 100, with one pixel either way for rounding. A -1
	// from a blank row fails here too.
	EXPECT_GE(left, 99);
	EXPECT_LE(left, 101);
}

TEST_F(MainPrint, SelectRunsThePrinterSetUpAndNeverTheDxfPrintOfTheSameNumber)
{
	app->eventManager->Put(UI_EVENT(10250)); // "&Print"
	app->Drain();
	PRINT_WINDOW *dialog = Print_Dialog();
	ASSERT_NE(dialog, nullptr);
	// The printer and the number of devices are remembered, because a DXF print would make a new
	// device. The fixture installs a DXF maker so that such a mistake could really happen.
	DEVICE *printer = window->Current_Output_Device();
	int devices = window->Devices().Count();
	int setups = 0;
	// Answers the printer set-up and no other window, so an unexpected dialog is not clicked away.
	app->Set_Responder([&](UIW_WINDOW *shown) {
		if (dynamic_cast<PRINTER_SETUP_DIALOG *>(shown))
		{
			++setups;
			app->Click(KIT_TEST_APPLICATION::Find_Text(shown, "&Cancel"));
		}
	});
	Click(KIT_TEST_APPLICATION::Find_Text(dialog, "Select..."));
	EXPECT_EQ(setups, 1);
	EXPECT_EQ(window->Current_Output_Device(), printer);
	EXPECT_EQ(window->Devices().Count(), devices);
	// Cancelling the set-up returns to the Print dialog and does not close it.
	EXPECT_TRUE(app->windowManager->Is_Shown(dialog));
	EXPECT_EQ(app->Unanswered(), 0);
}

TEST_F(MainPrint, AGraphOverTheMainWindowPrintsIntoAPdfFileItNames)
{
	TEST_GRAPH *graph = new TEST_GRAPH(window);
	app->windowManager->Add(graph);
	app->Drain();
	// Aimed at the graph itself, so the graph and not the main window behind it has to answer.
	UI_EVENT print(XY_GENERIC_WINDOW::PRINT_HIT);
	print.Set_Target(graph);
	app->eventManager->Put(print);
	app->Drain();
	// Without a current device the graph's printer joins the main window's list; the main
	// window's current device stays as it was.
	ASSERT_NE(dynamic_cast<PRINTER_DEVICE *>(graph->Print_Device()), nullptr);
	// No print command has been given to the main window, so it has no current device even though
	// its list now holds the graph's printer.
	EXPECT_EQ(window->Current_Output_Device(), nullptr);
	EXPECT_EQ(window->Devices().Count(), 1);
	// The graph's printer shares the world view of the main window's screen device and does not
	// get one of its own.
	EXPECT_EQ(graph->Print_Device()->W_View(), window->Screen_Device()->W_View());
	PRINT_WINDOW *dialog = Print_Dialog();
	ASSERT_NE(dialog, nullptr);
	EXPECT_EQ(dialog->Legend_Box(), nullptr);
	Click(dialog->Print_Button());
	// The graph keeps its own file dialog, a FILE_CHOOSER_DIALOG, where the map print uses a
	// FILE_SELECTION_DIALOG.
	FILE_CHOOSER_DIALOG *chooser = graph->File_Dialog();
	ASSERT_NE(chooser, nullptr);
	EXPECT_EQ(app->windowManager->First(), chooser);
	EXPECT_EQ(KIT_TEST_APPLICATION::Texts(chooser)[0], "Print to File");
	UI_WINDOW_OBJECT *types = chooser->Type_List();
	// The PDF type is offered first, and the bare name "graph" becomes graph.pdf.
	EXPECT_EQ(KIT_TEST_APPLICATION::Texts(types).at(0), "*.pdf");
	Choose_File(app, "graph");
	EXPECT_EQ(Read(scratch.File("graph.pdf")).substr(0, 5), "%PDF-");
	// The main window's own print went nowhere: no map file was asked for.
	EXPECT_FALSE(std::filesystem::exists(scratch.File("site.pdf")));
	// The Print dialog and the file dialog are both gone, and the graph is in front again.
	EXPECT_EQ(app->windowManager->First(), graph);
	EXPECT_EQ(app->Unanswered(), 0);
}
