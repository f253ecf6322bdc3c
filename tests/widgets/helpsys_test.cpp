/*
 * Checks error reports and the help window against a running kit application. SetUp gives each
 * test its own application and a small help file with topic 179. Error boxes are modal, so their
 * answer is arranged before the report is made, either by a responder or by a queued answer. The
 * help test sends its keys through the window manager, as the window must react to F3 but stay
 * open on other keys.
 */
#include "kit/kit_test.h"
#include "kit/ui_msg.h"
#include "kit/uiw_button.h"
#include "widgets/helpsys.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

class HelpAndErrors : public ::testing::Test
{
protected:
	KIT_TEST_APPLICATION *app = nullptr;
	std::filesystem::path file;
	void SetUp() override
	{
		if (!KIT_TEST_APPLICATION::Display_Available())
			GTEST_SKIP() << "no X display";
		app = new KIT_TEST_APPLICATION;
		// The process id keeps parallel runs from overwriting or deleting each other's file.
		file = std::filesystem::temp_directory_path() / ("gv_helpsys_" + std::to_string(getpid()) + ".hlp");
		// The temporary stream closes at the end of this statement, so the topic is written out
		// before a HELP_SYSTEM reads it.
		std::ofstream(file) << "@179 Units\nChoose the units of the model.\n";
	}
	void TearDown() override
	{
		// TearDown also runs after a skip; app is then still null, which delete accepts.
		delete app;
		std::filesystem::remove(file);
	}
};

TEST_F(HelpAndErrors, EveryReportIsOneOkBoxAndAnswersAccepted)
{
	ERROR_SYSTEM errors;
	int buttons = -1;
	// Runs while the box is open, when its buttons can still be counted.
	app->Set_Responder([&](UIW_WINDOW *window) {
		buttons = ((ZAF_MESSAGE_WINDOW *)window)->Button_Count();
		UI_EVENT close(S_CLOSE); // dismissed without the button
		close.Set_Target(window);
		app->eventManager->Put(close);
	});
	// The counter is static and may already be above zero, so its growth is compared: one beep for
	// each of the three reports.
	unsigned long beeps = UI_ERROR_SYSTEM::beepCount;
	EXPECT_EQ(errors.Report_Error(app->windowManager, 3, "Simulation time must be > 0"), 32);
	EXPECT_EQ(buttons, 1);
	ASSERT_EQ(app->Modal_Texts().size(), 1u);
	EXPECT_EQ(app->Modal_Texts()[0], "Error\nSimulation time must be > 0\nOK");
	// Without a window manager or without a message it only beeps.
	EXPECT_EQ(errors.Report_Error(nullptr, 0, "lost"), 32);
	EXPECT_EQ(errors.Report_Error(app->windowManager, 0, nullptr), 32);
	EXPECT_EQ(app->Modal_Texts().size(), 1u);
	EXPECT_EQ(UI_ERROR_SYSTEM::beepCount, beeps + 3);
	// The kit's printf form reaches the program's report.
	app->Answer_Modal(DLG_OK);
	EXPECT_EQ(errors.ReportError(app->windowManager, 0, "Draw Manager: invalid screen ID line:%i", 412), 32);
	EXPECT_EQ(app->Modal_Texts()[1], "Error\nDraw Manager: invalid screen ID line:412\nOK");
	EXPECT_EQ(app->Unanswered(), 0);
}

TEST_F(HelpAndErrors, TheHelpWindowIsTheProgramsAndF3ClosesIt)
{
	HELP_SYSTEM help(file.c_str(), app->windowManager, NO_HELP_CONTEXT);
	UIW_WINDOW *window = help.Help_Window();
	ASSERT_STREQ(window->ClassName(), "HELP_WINDOW");
	// Closing must not delete the window, because the second DisplayHelp below shows the same
	// object again.
	EXPECT_EQ(window->woAdvancedFlags, WOAF_NO_DESTROY);
	EXPECT_EQ(window->relative.Width(), 60 * 8);
	EXPECT_EQ(window->relative.Height(), 14 * 24);
	// The kit's help text (number 5) and its two other parts moved over.
	ASSERT_NE(window->Get(UI_HELP_SYSTEM::HELP_TEXT), nullptr);
	ASSERT_NE(window->Get(UI_HELP_SYSTEM::HELP_TITLE), nullptr);
	ASSERT_NE(window->Get(UI_HELP_SYSTEM::HELP_CLOSE), nullptr);
	help.DisplayHelp(app->windowManager, 179);
	app->Drain();
	ASSERT_TRUE(app->windowManager->Is_Shown(window));
	EXPECT_EQ(KIT_TEST_APPLICATION::Texts(window),
		(std::vector<std::string>{"Help - Units", "Choose the units of the model.", "&Close"}));

	// Other keys reach the help text; the window stays.
	UI_EVENT other(KEY_EVENT, 'A');
	app->windowManager->Event(other);
	app->Drain();
	EXPECT_TRUE(app->windowManager->Is_Shown(window));
	UI_EVENT f3(KEY_EVENT, 114);
	EXPECT_EQ(app->windowManager->Event(f3), KEY_EVENT);
	app->Drain();
	EXPECT_FALSE(app->windowManager->Is_Shown(window));
	// Kept for the next topic.
	help.DisplayHelp(app->windowManager, 179);
	EXPECT_TRUE(app->windowManager->Is_Shown(window));
}
