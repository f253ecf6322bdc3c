// The windows of printing, under the kit: the printer set-up, the driver warning, and the
// printer device coming back through the main window's device settings file.
#include "tests/graphics/prnfix.h"

#include "graphics/prnsetup.h"
#include "kit/kit_test.h"
#include "kit/uiw_list.h"
#include "shell/drawinst.h"
#include "shell/mainevnt.h"
#include "shell/mainwin.h"
#include "shell/startup.h"
#include "widgets/events.h"
#include "widgets/filesel.h"
#include "widgets/helpbtn.h"

#include <filesystem>
#include <fstream>

namespace {

// Whether an event of this type waits in the queue.
bool Queued(UI_EVENT_MANAGER *events, EVENT_TYPE type)
{
	UI_EVENT event;
	for (int i = 0; events->Queued(i, event); ++i)
		if (event.type == type)
			return true;
	return false;
}

// Chooses a printer of the set-up's list, then its orientation, then presses a button.
void Answer_Setup(KIT_TEST_APPLICATION &app, UIW_WINDOW *window, int item, int landscape, const char *button)
{
	PRINTER_SETUP_DIALOG *dialog = dynamic_cast<PRINTER_SETUP_DIALOG *>(window);
	ASSERT_NE(dialog, nullptr);
	UIW_VT_LIST *list = dialog->List();
	app.Click(list, 10, list->Item_Top(item) + list->Item_Height(item) / 2);
	app.Click(landscape ? dialog->Landscape() : dialog->Portrait());
	app.Click(KIT_TEST_APPLICATION::Find_Text(dialog, button));
}

// The mesh of a new model as if the user had typed it and pressed OK.
UIW_WINDOW *Small_Mesh(MAIN_WINDOW *owner, EVENT_TYPE)
{
	NEW_DOMAIN_SIZE *size = static_cast<NEW_DOMAIN_SIZE *>(owner->Information(RET_NEW_DOMAIN_SIZE, nullptr));
	size->columns = 4;
	size->rows = 3;
	size->layers = 1;
	size->x_max = 40.0;
	size->y_max = 30.0;
	size->z_max = 10.0;
	return nullptr;
}

// Types a name into the front file dialog and presses its OK.
void Choose_File(KIT_TEST_APPLICATION &app, const std::string &name)
{
	UIW_WINDOW *front = app.windowManager->First();
	FILE_SELECTION_DIALOG *dialog = dynamic_cast<FILE_SELECTION_DIALOG *>(front);
	ASSERT_NE(dialog, nullptr) << (front ? front->ClassName() : "no window");
	dialog->Name_Field()->DataSet(name.c_str());
	app.Click(KIT_TEST_APPLICATION::Find_Text(dialog, "&OK"));
	app.Drain();
}

} // namespace

TEST(PrintWindows, ThePrintCommandPutsTheModelIntoThePdfFileTheUserNames)
{
	KIT_NEEDS_DISPLAY();
	SCRATCH_FOLDER scratch;
	NO_CUPS no_cups;
	Reset_Project_Info();
	std::filesystem::path before = std::filesystem::current_path();
	std::filesystem::current_path(scratch.path);
	setenv("GVTEMP", scratch.path.c_str(), 1);
	Install_Print_Devices();
	Set_Dispatch_Window_Maker(MESH_DIMENSIONS_MAKER, Small_Mesh);
	{
		KIT_TEST_APPLICATION app;
		app.Set_Dispatcher([&](const UI_EVENT &event) { return Main_Dispatch(app.windowManager, event); });
		std::string program = scratch.File("bin/gvdr");
		char *arguments[] = {program.data(), nullptr};
		MAIN_WINDOW *window = new MAIN_WINDOW(0, 0, 80, 20, 1, arguments);
		app.windowManager->Add(window);
		app.Drain();
		app.eventManager->Put(UI_EVENT(23000)); // "&New"
		app.Drain();
		Choose_File(app, "site");
		app.Click(KIT_TEST_APPLICATION::Find_Text(app.windowManager->First(), "&OK")); // the units
		app.Drain();
		ASSERT_NE(window->Model_Domain(), nullptr);

		app.eventManager->Put(UI_EVENT(10250)); // "&Print"
		app.Drain();
		PRINTER_DEVICE *printer = dynamic_cast<PRINTER_DEVICE *>(window->Current_Output_Device());
		ASSERT_NE(printer, nullptr);
		EXPECT_STREQ(printer->Device_Name(), "PDF file on FILE:");
		app.eventManager->Put(UI_EVENT(10251)); // what the print window posts on Print
		app.Drain();
		Choose_File(app, "map");
		EXPECT_STREQ(printer->Output_File(), scratch.File("map.pdf").c_str()); // the PDF extension is given
		EXPECT_EQ(printer->Job_Error(), "");
		app.windowManager->Subtract(window);
		delete window;
		EXPECT_EQ(app.Unanswered(), 0);
	}
	std::ifstream in(scratch.File("map.pdf"), std::ios::binary);
	std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
	EXPECT_NE(pdf.find("/Count 1"), std::string::npos);
	Set_Dispatch_Window_Maker(MESH_DIMENSIONS_MAKER, nullptr);
	Set_Output_Device_Maker(DEVICE_WINDOWS_PRINTER, nullptr);
	Set_Printer_Check(nullptr);
	Set_Device_Reader(DEVICE_WINDOWS_PRINTER, nullptr);
	unsetenv("GVTEMP");
	std::filesystem::current_path(before);
}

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
		seen = KIT_TEST_APPLICATION::Texts(window);
		Answer_Setup(app, window, 1, 1, "&OK");
	});
	EXPECT_EQ(printer.Setup(), 1);
	EXPECT_EQ(seen, (std::vector<std::string>{"Print Setup", "Printer:", "office on CUPS", "lab on CUPS",
		"PDF file on FILE:", "&Portrait", "&Landscape", "&OK", "&Cancel"}));
	EXPECT_STREQ(printer.Device_Name(), "lab on CUPS");
	EXPECT_EQ(printer.Mode().orientation, PRINTER_LANDSCAPE);
	ASSERT_NE(printer.Display()->DC(), nullptr);
	EXPECT_EQ(printer.Display()->DC()->Printable_Width(), 3300); // Letter, turned
	EXPECT_TRUE(Queued(app.eventManager, PRINTER_CHANGED));
	EXPECT_EQ(app.windowManager->First(), owner);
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
	cups.Script("lpoptions", "exit 1\n");
	app.Set_Responder([&](UIW_WINDOW *window) { Answer_Setup(app, window, 1, 0, "&OK"); });
	EXPECT_EQ(printer.Setup(), 1);
	EXPECT_STREQ(printer.Device_Name(), "No Printer Current");
	EXPECT_EQ(printer.Printer().device, "lab");
	SCRATCH_FOLDER scratch;
	printer.Set_File_Name(scratch.File("x.pdf").c_str());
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
	for (EVENT_TYPE answer : {DLG_CANCEL, DLG_OK})
	{
		PRINTER_DISPLAY display(0);
		PRINTER_DC *dc = new PRINTER_DC(Pdf_File_Printer(), Test_Page(100, 100, 200, 200), PRINTER_MODE());
		dc->Set_Can_Stretch_Bitmaps(0);
		display.Set_DC(dc);
		display.Set_Has_Printer(1);
		app.Answer_Modal(answer);
		int started = display.Begin_Print_Job(0, scratch.File("w.pdf").c_str());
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
	setenv("GVTEMP", scratch.path.c_str(), 1);
	Install_Print_Devices();
	// A printer with half-inch margins in landscape, current, then a second one.
	PRINT_SETTINGS settings;
	settings.left_margin = settings.right_margin = 0.5;
	settings.orientation = 1;
	unsigned char block[PRINT_SETTINGS_SIZE];
	settings.Encode(block);
	std::string record = "\x0b" + std::string((const char *)block, sizeof block);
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
		EXPECT_STREQ(current->Device_Name(), "PDF file on FILE:");
		delete window;
	}
	std::ifstream in(scratch.File("GVDRDEVW.CFG"), std::ios::binary);
	std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	EXPECT_EQ(written, record + std::string(DEFAULT_RECORD, 67));
	Set_Device_Reader(DEVICE_WINDOWS_PRINTER, nullptr);
	Set_Output_Device_Maker(DEVICE_WINDOWS_PRINTER, nullptr);
	Set_Printer_Check(nullptr);
	unsetenv("GVTEMP");
}
