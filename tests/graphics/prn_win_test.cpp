// The Print dialog over a window that notes the events reaching it: the margins in inches
// and centimetres and their refusal beyond the paper, the printer set-up, the colour legend,
// and what "Print" stores and asks for.
#include "prnfix.h"
#include "tests/widgets/dialogtest.h"

#include "graphics/prn_win.h"
#include "graphics/prnsetup.h"
#include "kit/ui_hlp.h"
#include "kit/uiw_list.h"
#include "widgets/helpbtn.h"

namespace {

class PrintDialog : public ::testing::Test
{
protected:
	void SetUp() override
	{
		if (!KIT_TEST_APPLICATION::Display_Available())
			GTEST_SKIP() << "no X display";
		Reset_Project_Info();
		UI_WINDOW_OBJECT::errorSystem = &errors;
		app = new KIT_TEST_APPLICATION;
		main = new RECORDING_MAIN;
		app->windowManager->Add(main);
		printer = std::make_unique<PRINTER_DEVICE>(&view);
		// Letter paper at 300 dots per inch.
		Use_Page(PRINTER_PORTRAIT);
		current = printer.get();
	}
	void TearDown() override
	{
		delete app;
		UI_WINDOW_OBJECT::errorSystem = nullptr;
		printer.reset();
		Reset_Project_Info();
	}
	void Use_Page(int orientation)
	{
		PRINTER_MODE mode;
		mode.orientation = orientation;
		printer->Use_Printer(new PRINTER_DC(Pdf_File_Printer(), Test_Page(300, 300, 2550, 3300), mode));
	}
	PRINT_WINDOW *Open(int legend = 1)
	{
		dialog = new PRINT_WINDOW(&devices, &current, &view, legend, main);
		app->windowManager->Add(dialog);
		app->Drain();
		return dialog;
	}
	void Click(const char *text)
	{
		// "Print" is the title's text too.
		UI_WINDOW_OBJECT *object = std::string(text) == "Print" ? dialog->Print_Button()
																: KIT_TEST_APPLICATION::Find_Text(dialog, text);
		ASSERT_NE(object, nullptr) << text;
		app->Click(object);
		app->Drain();
	}
	// Types into a margin field and leaves it for the next one.
	void Enter_Margin(int side, const char *text)
	{
		app->Focus(dialog->Margin_Field(side));
		app->Type(text);
		app->Focus(dialog->Project_Field());
		app->Drain();
	}
	// Types over the whole text of a margin field that has the keys and leaves it.
	void Retype_Margin(int side, const char *text)
	{
		ASSERT_EQ(KIT_TEST_APPLICATION::Focus_Holder(), dialog->Margin_Field(side));
		app->Key(KIT_KEY_HOME);
		app->Key(KIT_KEY_END, KIT_STATE_SHIFT);
		app->Type(text);
		app->Focus(dialog->Project_Field());
		app->Drain();
	}
	std::vector<std::string> Margins() const
	{
		std::vector<std::string> shown;
		for (int side = 0; side < 4; ++side)
			shown.push_back(dialog->Margin_Field(side)->DataGet());
		return shown;
	}
	int Checked(HELP_BUTTON *box) const { return (box->woStatus & WOS_SELECTED) ? 1 : 0; }

	KIT_TEST_APPLICATION *app = nullptr;
	RECORDING_MAIN *main = nullptr;
	NO_CUPS no_cups;
	UI_ERROR_SYSTEM errors;
	WORLD_VIEW view;
	DLLIST<DEVICE> devices;
	std::unique_ptr<PRINTER_DEVICE> printer;
	DEVICE *current = nullptr;
	PRINT_WINDOW *dialog = nullptr;
};

} // namespace

TEST_F(PrintDialog, ItShowsThePrinterAndItsMarginsInTheUnitItPrefers)
{
	printer->Settings()->margin_unit = 2;
	Open();
	EXPECT_EQ(dialog->Centimetres(), 1);
	EXPECT_EQ(Margins(), (std::vector<std::string>{"2.54", "2.54", "2.54", "2.54"}));
	EXPECT_STREQ(dialog->Printer_Prompt()->DataGet(), "PDF file on FILE:");
	EXPECT_EQ(dialog->relative.Width(), 67 * UI_DISPLAY::CELL_WIDTH);
	std::vector<std::string> texts = KIT_TEST_APPLICATION::Texts(dialog);
	EXPECT_EQ(texts[0], "Print");
	for (const char *text : {"Select...", "Project:", "Date:", "Description:", "Modeller:", "Left:", "Right:", "Top:", "Bottom:", "Units:", "inches", "cm",
			 "Full Image", "Color Legend", "&Cancel", "&Help"})
		EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
	EXPECT_STREQ(dialog->Date_Field()->DataGet(), "2024-03-07");
	// The title block is on: "Full Image" is not checked, and cannot be.
	EXPECT_EQ(Checked(dialog->Full_Image_Box()), 0);
	EXPECT_TRUE(dialog->Full_Image_Box()->woFlags & WOF_NON_SELECTABLE);
}

TEST_F(PrintDialog, WithoutAPrinterTheFieldsStayEmptyAndPrintCannotBeChosen)
{
	current = nullptr;
	Open();
	EXPECT_EQ(Margins(), (std::vector<std::string>{"", "", "", ""}));
	EXPECT_STREQ(dialog->Printer_Prompt()->DataGet(), PRINT_WINDOW::NO_PRINTER);
	EXPECT_TRUE(dialog->Print_Button()->woFlags & WOF_NON_SELECTABLE);
	Enter_Margin(PRINT_WINDOW::LEFT, "0.1"); // nothing to check against
	EXPECT_STREQ(dialog->Margin_Field(PRINT_WINDOW::LEFT)->DataGet(), "0.1");
	// The set-up made a printer current: the dialog shows it and can print.
	current = printer.get();
	app->eventManager->Put(UI_EVENT(PRINTER_CHANGED));
	app->Drain();
	EXPECT_STREQ(dialog->Printer_Prompt()->DataGet(), "PDF file on FILE:");
	EXPECT_FALSE(dialog->Print_Button()->woFlags & WOF_NON_SELECTABLE);
}

// A margin beyond half the paper or below three quarters of an inch is refused with the
// range in the dialog's unit and stays in its field as typed, with the keys; Print says why
// again and stores nothing; typed over, the margin is taken.
TEST_F(PrintDialog, AMarginOutsideThePageIsRefusedAndStaysAsTyped)
{
	Open();
	struct
	{
		int side;
		const char *typed;
		const char *said;
	} cases[] = {
		{PRINT_WINDOW::LEFT, "6", "The value 6 is out of range. Valid range: 0.75..4.25"}, // 8.5 in wide
		{PRINT_WINDOW::RIGHT, "0.5", "The value 0.5 is out of range. Valid range: 0.75..4.25"},
		{PRINT_WINDOW::TOP, "7", "The value 7 is out of range. Valid range: 0.75..5.5"}, // 11 in high
	};
	for (auto &c : cases)
	{
		SCOPED_TRACE(c.typed);
		REAL_FIELD *field = dialog->Margin_Field(c.side);
		size_t said = app->Modal_Texts().size();
		Enter_Margin(c.side, c.typed);
		ASSERT_EQ(app->Modal_Texts().size(), said + 1);
		EXPECT_NE(app->Modal_Texts().back().find(c.said), std::string::npos) << app->Modal_Texts().back();
		EXPECT_STREQ(field->DataGet(), c.typed);
		EXPECT_TRUE(field->Refused());
		EXPECT_EQ(KIT_TEST_APPLICATION::Focus_Holder(), field);
		Click("Print");
		ASSERT_EQ(app->Modal_Texts().size(), said + 2);
		EXPECT_NE(app->Modal_Texts().back().find(c.said), std::string::npos) << app->Modal_Texts().back();
		EXPECT_TRUE(app->windowManager->Is_Shown(dialog));
		EXPECT_TRUE(main->got.empty());
		EXPECT_EQ(printer->Settings()->left_margin, 1.0);
		Retype_Margin(c.side, "2");
		EXPECT_EQ(app->Modal_Texts().size(), said + 2);
		EXPECT_EQ(field->Get_Value(), 2.0);
		EXPECT_FALSE(field->Refused());
	}
	// In centimetres the limits are the same lengths, said in centimetres; the least is taken.
	Click("cm");
	size_t said = app->Modal_Texts().size();
	Enter_Margin(PRINT_WINDOW::LEFT, "1");
	ASSERT_EQ(app->Modal_Texts().size(), said + 1);
	EXPECT_NE(app->Modal_Texts().back().find("The value 1 is out of range. Valid range: 1.905..10.795"), std::string::npos)
		<< app->Modal_Texts().back();
	EXPECT_STREQ(dialog->Margin_Field(PRINT_WINDOW::LEFT)->DataGet(), "1");
	Retype_Margin(PRINT_WINDOW::LEFT, "1.905");
	EXPECT_EQ(app->Modal_Texts().size(), said + 1);
	Click("Print");
	EXPECT_FALSE(app->windowManager->Is_Shown(dialog));
	EXPECT_NEAR(printer->Settings()->left_margin, 0.75, 1e-12);
	EXPECT_NEAR(printer->Settings()->top_margin, 2.0, 1e-12);
}

TEST_F(PrintDialog, PrintStoresTheMarginsInInchesWithTheUnitAndAsksTheOwner)
{
	Open();
	// "cm" twice converts once.
	Click("cm");
	Click("cm");
	EXPECT_EQ(Margins(), (std::vector<std::string>{"2.54", "2.54", "2.54", "2.54"}));
	app->Focus(dialog->Project_Field());
	app->Type("Site A");
	app->Drain();
	dialog->Description_Field()->DataSet("Two layers");
	dialog->Modeller_Field()->DataSet("R. Hill");
	dialog->Date_Field()->DataSet("2025-11-30");
	Click("Print");
	PRINT_SETTINGS *settings = printer->Settings();
	EXPECT_EQ(settings->left_margin, 1.0);
	EXPECT_EQ(settings->bottom_margin, 1.0);
	EXPECT_EQ(settings->margin_unit, 2);
	PROJECT_INFO &info = Project_Info();
	EXPECT_STREQ(info.Project(), "Site A");
	EXPECT_STREQ(info.Description(), "Two layers");
	EXPECT_STREQ(info.Modeller(), "R. Hill");
	EXPECT_EQ(info.date, std::chrono::year{2025} / std::chrono::November / std::chrono::day{30});
	EXPECT_EQ(info.title_block, 1);
	EXPECT_FALSE(app->windowManager->Is_Shown(dialog));
	EXPECT_EQ(main->got, (std::vector<EVENT_TYPE>{PRINT_WINDOW::PRINT_GO}));

	// Next time it opens in centimetres; printed in inches, the preference is inches.
	Open();
	EXPECT_EQ(dialog->Centimetres(), 1);
	Click("inches");
	EXPECT_EQ(Margins(), (std::vector<std::string>{"1", "1", "1", "1"}));
	Click("Print");
	EXPECT_EQ(settings->margin_unit, 1);
	EXPECT_EQ(settings->left_margin, 1.0);
}

TEST_F(PrintDialog, ADateThatIsNoDateKeepsTheDialogOpenAndChangesNothing)
{
	Open();
	dialog->Project_Field()->DataSet("Site B");
	dialog->Date_Field()->DataSet("2025-02-30");
	Click("Print");
	ASSERT_EQ(app->Modal_Texts().size(), 1u);
	EXPECT_NE(app->Modal_Texts()[0].find("year-month-day"), std::string::npos);
	EXPECT_TRUE(app->windowManager->Is_Shown(dialog));
	EXPECT_STREQ(Project_Info().Project(), "");
	EXPECT_TRUE(main->got.empty());
}

TEST_F(PrintDialog, TheColourLegendGoesWithAFullImageAndNeverOnAPageTurnedSideways)
{
	Open();
	HELP_BUTTON *legend = dialog->Legend_Box();
	ASSERT_NE(legend, nullptr);
	Click("Color Legend");
	EXPECT_EQ(Checked(legend), 1);
	Click("Print");
	EXPECT_EQ(Project_Info().colour_legend, 1);

	// Opened with the legend on a landscape page, the dialog drops it as it becomes current.
	Use_Page(PRINTER_LANDSCAPE);
	Open();
	EXPECT_EQ(Checked(dialog->Legend_Box()), 0);
	Click("Color Legend");
	EXPECT_EQ(Checked(dialog->Legend_Box()), 0);
	Click("Print");
	EXPECT_EQ(Project_Info().colour_legend, 0);

	// A graph is printed without a legend: the dialog has no box for it.
	Open(0);
	EXPECT_EQ(KIT_TEST_APPLICATION::Find_Text(dialog, "Color Legend"), nullptr);
	EXPECT_EQ(dialog->Legend_Box(), nullptr);
}

TEST_F(PrintDialog, SelectRunsThePrinterSetUpAndTheDialogShowsTheNewPrinter)
{
	FAKE_CUPS cups;
	Open();
	std::vector<std::string> seen;
	app->Set_Responder([&](UIW_WINDOW *window) {
		seen = KIT_TEST_APPLICATION::Texts(window);
		PRINTER_SETUP_DIALOG *setup = dynamic_cast<PRINTER_SETUP_DIALOG *>(window);
		ASSERT_NE(setup, nullptr);
		UIW_VT_LIST *list = setup->List();
		app->Click(list, 10, list->Item_Top(1) + list->Item_Height(1) / 2);
		app->Click(KIT_TEST_APPLICATION::Find_Text(setup, "&OK"));
	});
	Click("Select...");
	EXPECT_EQ(seen.at(0), "Print Setup");
	EXPECT_STREQ(dialog->Printer_Prompt()->DataGet(), "lab on CUPS");
	EXPECT_TRUE(app->windowManager->Is_Shown(dialog));
	// The set-up's number is the dialog's own: the window behind never hears it.
	EXPECT_TRUE(main->got.empty());
}
