// The boxes of the save and exit roads fit the screen they are shown on, however long the
// project's path: a save that fails, the question asked on the way out, a project file another
// program changed, a project another copy of the program holds, and the File menu that lists
// the project among the recent ones. Each box lies inside the
// screen as the X server places it, every line of its text is drawn whole and its buttons lie
// inside it. CTest runs these on screens of 1024 x 768 and 800 x 600.
#include "roadtest.h"

#include "tests/core/sizelimit.h"

#include "core/projlock.h"

#include <functional>

namespace {

namespace fs = std::filesystem;

class ScreenFitRoad : public RoadTest
{
protected:
	void SetUp() override
	{
		RoadTest::SetUp();
		if (IsSkipped())
			return;
		// A project some folders down, its path longer than any screen is wide in letters.
		top = folder;
		for (int i = 0; i < 6; ++i)
			folder /= "a_folder_of_groundwater_models_with_a_long_name_" + std::to_string(i);
		fs::create_directories(folder);
		fs::current_path(folder);
		ASSERT_GT(Path("site.gvf").size(), 300u);
	}
	void TearDown() override
	{
		RoadTest::TearDown();
		fs::remove_all(top);
	}

	// The step, and every box it shows besides the main window read and answered `answer`:
	// a box a wait shows as it comes, the others after the step (a box without the answer's
	// button is closed). A wait's box after the first is answered `later` (a failed save on
	// the way out asks again until it is let go).
	void Boxes(const std::function<void()> &step, EVENT_TYPE answer = DLG_CANCEL, EVENT_TYPE later = 0)
	{
		auto button_of = [](EVENT_TYPE given) {
			return given == DLG_YES ? "&Yes" : given == DLG_NO ? "&No" : "Cancel";
		};
		const char *button = button_of(answer);
		const char *later_button = later ? button_of(later) : button;
		int waits = 0;
		app->Set_Responder([&](UIW_WINDOW *box) {
			Look_At(box);
			for (const char *text : {waits++ ? later_button : button, "Cancel", "OK", "&OK"})
				if (UI_WINDOW_OBJECT *pressed = KIT_TEST_APPLICATION::Find_Text(box, text))
				{
					UI_EVENT given(pressed->value);
					given.Set_Target(box);
					app->eventManager->Put(given);
					return;
				}
		});
		step();
		for (bool more = true; more;)
		{
			more = false;
			for (UIW_WINDOW *shown : app->Windows())
				if (shown != window)
				{
					Look_At(shown);
					if (UI_WINDOW_OBJECT *pressed = KIT_TEST_APPLICATION::Find_Text(shown, button))
						app->Click(pressed);
					else
						app->windowManager->Close(shown);
					app->Drain();
					more = true;
					break;
				}
		}
		app->Answer_Modal(DLG_OK);
	}
	void Look_At(UIW_WINDOW *box)
	{
		++seen;
		const std::vector<std::string> texts = KIT_TEST_APPLICATION::Texts(box);
		EXPECT_EQ(KIT_TEST_APPLICATION::Unseen_Parts(box), std::vector<std::string>{})
			<< box->ClassName() << ": " << ::testing::PrintToString(texts);
		// The path is shown whole, broken into lines.
		std::string all;
		for (const std::string &text : texts)
			all += text;
		if (all.find("a_folder_of_groundwater_models") != std::string::npos)
			++with_path;
	}
	// An edit of the grid, not saved.
	void Edit_Grid()
	{
		Put(10400); // "&Input"
		Press("Edit Columns");
		Click_Map(dynamic_cast<GRID_NAV_MODULE *>(window->Slot(KIND_GRID)), 5, 5);
		ASSERT_EQ(window->Model_Domain()->Columns(), 5);
	}

	fs::path top;
	int seen = 0;
	int with_path = 0;
};

TEST_F(ScreenFitRoad, EveryBoxOfTheSaveAndExitRoadsLiesInsideTheScreenWithItsTextAndButtons)
{
	Make_Saved_Site();
	ASSERT_FALSE(HasFatalFailure());

	// A save that fails, from the menu and on the way out.
	Start(Path("site.gvf"));
	Edit_Grid();
	Boxes([&] { With_File_Size_Limit(20, [&] { Put(10206); return 0; }); }); // "&Save"
	// The window manager's close.
	Boxes(
		[&] {
			With_File_Size_Limit(20, [&] {
				KIT_TEST_APPLICATION::Say_Close_Asked(window);
				return app->Drain();
			});
		},
		DLG_YES, DLG_CANCEL);
	ASSERT_FALSE(HasFatalFailure());

	// A project file another program changed, asked about on the way out.
	Boxes([&] { Choose_Menu(app, window->Menu_Bar(), {"&File", "&Main Menu"}); }, DLG_NO);
	Write(Path("site.gvf"), Read(Path("site.gvf")) + "\n");
	Boxes([&] { Choose_Menu(app, window->Menu_Bar(), {"&File", "e&Xit"}); }, DLG_YES);
	Close();

	// A project another copy of the program holds: opened read-only, and its save refused.
	PROJECT_LOCK other_copy;
	ASSERT_EQ(other_copy.Take(Path("site.gvf")), PROJECT_LOCK::TAKEN);
	Start();
	// The File menu, which lists the project among the recent ones.
	app->Click(KIT_TEST_APPLICATION::Find_Text(window->Menu_Bar(), "&File"));
	app->Drain();
	ASSERT_STREQ(Front()->ClassName(), "UIW_POP_UP_MENU");
	Look_At(Front());
	app->Key(KIT_KEY_ESCAPE, 0, nullptr, Front());
	app->Drain();
	ASSERT_EQ(Front(), window);
	Boxes(
		[&] {
			Choose_Menu(app, window->Menu_Bar(), {"&File", "&Open..."});
			Choose_File(app, Path("site.gvf"));
		},
		DLG_YES);
	ASSERT_NE(window->Model_Domain(), nullptr);
	Edit_Grid();
	Boxes([&] { Choose_Menu(app, window->Menu_Bar(), {"&File", "&Save"}); });
	Boxes(
		[&] {
			KIT_TEST_APPLICATION::Say_Close_Asked(window);
			app->Drain();
		},
		DLG_NO);

	EXPECT_GE(seen, 7);
	EXPECT_GE(with_path, 5);
}

} // namespace
