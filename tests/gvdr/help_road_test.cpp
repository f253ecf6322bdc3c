// Help as a user asks for it in the running program: the Help menu, the help key, and the
// Help buttons of the file dialog and the unit selection each open their topic.
#include "roadtest.h"

#include "widgets/helpsys.h"

namespace {

class HelpRoad : public RoadTest
{
protected:
	void SetUp() override
	{
		RoadTest::SetUp();
		if (IsSkipped())
			return;
		help.reset(new HELP_SYSTEM((std::string(GV_BIN_DIR) + "/gvdr.hlp").c_str(), nullptr, NO_HELP_CONTEXT));
		UI_WINDOW_OBJECT::helpSystem = help.get();
	}
	void TearDown() override
	{
		Close();
		UI_WINDOW_OBJECT::helpSystem = nullptr;
		help.reset();
		RoadTest::TearDown();
	}
	// The help window's title and text while it is shown, then closed.
	std::vector<std::string> Shown_Help()
	{
		UIW_WINDOW *window = help->Help_Window();
		if (!app->windowManager->Is_Shown(window))
			return {};
		std::vector<std::string> texts = KIT_TEST_APPLICATION::Texts(window);
		app->windowManager->Close(window);
		app->Drain();
		return {texts.begin(), texts.begin() + 2};
	}
	std::unique_ptr<HELP_SYSTEM> help;
};

TEST_F(HelpRoad, EveryHelpItemOpensItsTopic)
{
	Start();
	Choose_Menu(app, window->Menu_Bar(), {"&Help", "&General Help"});
	std::vector<std::string> shown = Shown_Help();
	ASSERT_EQ(shown.size(), 2u);
	EXPECT_EQ(shown[0], "Help - Main menu");

	// The help key where nothing has a topic of its own.
	app->Key(KIT_KEY_F + 1, 0, "", window);
	app->Drain();
	EXPECT_FALSE(Shown_Help().empty());

	Put(10207); // File > "&Open...": the file dialog's Help
	Press_In("FILE_SELECTION_DIALOG", "&Help");
	shown = Shown_Help();
	ASSERT_EQ(shown.size(), 2u);
	EXPECT_EQ(shown[0], "Help - Choosing a file");
	Press_In("FILE_SELECTION_DIALOG", "&Cancel");

	Put(23000); // File > "&New": the chooser's Help, then the units'
	Press_In("FILE_CHOOSER_DIALOG", "&Help");
	EXPECT_EQ(help->Shown_Topic(), FILE_SELECTION_DIALOG::FILE_HELP_TOPIC);
	Shown_Help();
	Choose_File(app, "a");
	Press_In("UNIT_SELECTION_WINDOW", "&Help");
	shown = Shown_Help();
	ASSERT_EQ(shown.size(), 2u);
	EXPECT_EQ(shown[0], "Help - Units");
	// The window wraps the text: the file's line breaks inside a sentence are gone.
	EXPECT_EQ(shown[1].find("of the\nmodel"), std::string::npos) << shown[1];
	EXPECT_NE(shown[1].find("of the model"), std::string::npos) << shown[1];
	Press_In("UNIT_SELECTION_WINDOW", "&Cancel");
}

} // namespace
