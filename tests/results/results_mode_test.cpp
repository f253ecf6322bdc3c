// The road of a run's results through the real main window: "&Output" loads the heads and
// drawdowns behind the Status window and shows the head contours; "E&levation" contours
// the layer geometry; "&Main Menu" keeps every layer's settings beside the project and
// takes the results down.
#include "resfix.h"

#include "contour/el_lcalc.h"
#include "contour/eqp_layr.h"
#include "results/cnt_base.h"
#include "results/elev_mod.h"
#include "widgets/helpbar.h"
#include "widgets/helpbtn.h"
#include "widgets/filesel.h"
#include "tests/core/textfile.h"
#include "tests/shell/windowsteps.h"

namespace {

const GDI_COLOR HEAD_LINE = 0x000080; // colour 1

TEST_F(ResultsMode, OutputShowsHeadContoursElevationCyclesAndMainMenuKeepsTheSettings)
{
	Open_Window();
	Write_Heads({1.0f, 2.0f});
	Write_Drawdowns({1.0f, 2.0f});

	Put(10410); // "&Output"
	EXPECT_EQ(app->Unanswered(), 0);
	EXPECT_TRUE(status_seen);
	EXPECT_FALSE(Shown("STATUS_WINDOW"));
	EXPECT_EQ(Mode(), 16);
	POST_PROC_MODULE *results = Results();
	ASSERT_NE(results, nullptr);
	ASSERT_NE(results->Head_Data(), nullptr);
	EXPECT_EQ(results->Head_Data()->Times(), 2);
	EXPECT_EQ(results->Ddn_Time_Map(), (std::vector<int>{1, 2}));
	DRAWING_LAYER *heads = Map()->Get_Layer("Equipotential Overlay");
	ASSERT_NE(heads, nullptr);
	EXPECT_TRUE(heads->Visible());
	EXPECT_TRUE(Map()->Get_Layer("Drawdown Overlay"));
	EXPECT_TRUE(Map()->Get_Layer("Water Table Overlay"));
	EXPECT_TRUE(Map()->Get_Layer("Dry Cell Overlay"));
	EXPECT_FALSE(Map()->Get_Layer("Concentration Overlay"));
	ASSERT_TRUE(Map()->Get_Layer("Grid Overlay"));
	EXPECT_FALSE(Map()->Get_Layer("Grid Overlay")->Visible());
	EXPECT_GT(Pixels(HEAD_LINE), 0);

	Put(29459); // "&Contours" > "E&levation"
	EXPECT_EQ(Mode(), 40);
	auto *elevation = dynamic_cast<ELEVATION_MODULE *>(window->Mode_Module(41));
	ASSERT_NE(elevation, nullptr);
	DRAWING_LAYER *top = Map()->Get_Layer(EL_TOP_NAME), *bottom = Map()->Get_Layer(EL_BOTTOM_NAME);
	ASSERT_TRUE(top && bottom);
	EXPECT_TRUE(top->Visible());
	EXPECT_FALSE(bottom->Visible());
	app->Click(elevation->Cycle_Button());
	app->Drain();
	EXPECT_EQ(elevation->Cycle_Button()->Choice_Index(), 1);
	EXPECT_EQ(elevation->Current_Layer(), bottom);
	EXPECT_TRUE(bottom->Visible());
	EXPECT_TRUE(top->Visible());

	Put(10115); // "&Main Menu"
	EXPECT_EQ(Mode(), 0);
	EXPECT_TRUE(Map()->Get_Layer("Grid Overlay")->Visible());
	EXPECT_FALSE(Map()->Get_Layer("Equipotential Overlay"));
	EXPECT_FALSE(Map()->Get_Layer("Drawdown Overlay"));
	EXPECT_EQ(results->Head_Data(), nullptr);
	for (const char *extension : {".gve", ".gvd", ".gbt", ".gbb", ".gbh"})
		EXPECT_TRUE(Exists(extension)) << extension;
	EXPECT_FALSE(Exists(".gvc"));

	// Back in the results, the elevation view reads the heads loaded anew.
	Put(10410);
	EXPECT_EQ(Mode(), 16);
	Put(29459);
	EXPECT_EQ(Mode(), 40);
	EXPECT_EQ(std::string(window->Status_Bar()->Hint_Field()->DataGet()),
		"Output Time :1.00000 (day) Stress period : 1 Time step : 1");
	Put(10115);
	EXPECT_EQ(Mode(), 0);

	// The program goes on as before: a project opens.
	Put(10207); // File > "&Open"
	Choose_File(app, Path("site.gvf"));
	EXPECT_EQ(Mode(), 0);
	EXPECT_EQ(app->Unanswered(), 0);
	EXPECT_TRUE(Map()->Get_Layer(EL_TOP_NAME));
}

TEST_F(ResultsMode, AHeadContourSettingThatIsNoNumberIsToldAndTheRestKept)
{
	Open_Window();
	Write_Heads({1.0f, 2.0f});
	Write_Drawdowns({1.0f, 2.0f});
	const std::string settings = (folder / "site.gve").string();
	Write_Text(settings, "[SETTINGS]\nMin=1\nMax=2\nDelta=0.25\nLevel type=0\nContouring=0\nAuto reset=0\n"
	                     "Contour color=5O\n# of digits=2\n");

	Put(10410); // "&Output"
	EXPECT_EQ(Mode(), 16);
	std::vector<std::string> told = Take_All_Warnings(app);
	ASSERT_EQ(told.size(), 1u);
	EXPECT_EQ(told[0], settings + " line 8: the value \"5O\" of Contour color in [SETTINGS] is not a number; 0 is used.");
	auto *heads = dynamic_cast<CONTOUR_LAYER *>(Map()->Get_Layer("Equipotential Overlay"));
	ASSERT_NE(heads, nullptr);
	EXPECT_EQ(heads->Calculator()->Settings()->Delta(), 0.25);
	EXPECT_EQ(heads->Calculator()->Contour_Color(), 0);
	Put(10115); // "&Main Menu"
	EXPECT_EQ(Mode(), 0);
}

TEST_F(ResultsMode, WithoutHeadsTheRunIsAskedForAndTheMainMenuComesBack)
{
	Open_Window();
	Put(10410);
	EXPECT_TRUE(Modal_Text_Seen(Path("site.hds") + " file not found! Run ModFlow first!"));
	EXPECT_FALSE(Shown("STATUS_WINDOW"));
	EXPECT_EQ(Mode(), 0);
	EXPECT_TRUE(Map()->Get_Layer("Grid Overlay")->Visible());
}

// Result files that do not make a whole run: the file at fault is told, the results go
// back to the main menu, and none of the results' views is left on offer with half its data.
TEST_F(ResultsMode, ResultFilesNotOfAWholeRunAreToldAndNoResultsViewIsLeftOnOffer)
{
	struct CASE
	{
		const char *name;
		int heads_columns; // 0: the model's
		int drawdowns;     // 0 none, 1 the model's grid, 2 another grid
		const char *told;  // the file's part of the message
	};
	for (const CASE &c : {CASE{"no drawdowns", 0, 0, "site.ddn"}, CASE{"drawdowns of another grid", 0, 2, "DDN"},
			 CASE{"heads of another grid", 1, 1, "HDS"}})
	{
		SCOPED_TRACE(c.name);
		if (!window)
			Open_Window();
		std::filesystem::remove(folder / "site.HDS");
		std::filesystem::remove(folder / "site.DDN");
		Write_Heads({1.0f, 2.0f}, c.heads_columns ? domain->Columns() + c.heads_columns : 0);
		if (c.drawdowns == 1)
			Write_Drawdowns({1.0f, 2.0f});
		else if (c.drawdowns == 2)
			Write_Marked_Result(folder / "site.DDN", domain->Columns() + 1, domain->Rows(), domain->Layers(), {1.0f},
				[](int, int, int, int) { return 1.0f; }, "        DRAWDOWN");
		modal_texts.clear();
		Choose_Menu(app, window->Menu_Bar(), {"&Output"});
		std::string told;
		for (const std::string &text : modal_texts)
			told += text + "|";
		EXPECT_NE(told.find(c.told), std::string::npos) << told;
		EXPECT_EQ(Mode(), 0);
		EXPECT_EQ(Results()->Head_Data(), nullptr);
		EXPECT_TRUE(Map()->Get_Layer("Grid Overlay")->Visible());
		// The main menu's own menus: no results view is a menu item away.
		EXPECT_EQ(KIT_TEST_APPLICATION::Find_Text(window->Menu_Bar(), "&Contours"), nullptr);
		EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(window->Menu_Bar(), "&Output"), nullptr);
	}
}

// Views chosen on the results' menus in the one trip through the queue between a failed
// load's warning and the results going down (events a test puts there; no hand is that
// quick) find no heads: none of them ends the program, and the main menu comes back.
TEST_F(ResultsMode, ViewsChosenAsAFailedLoadEndsFindNoHeadsAndEndNothing)
{
	Open_Window();
	Write_Heads({1.0f, 2.0f});
	int chosen = 0;
	app->Set_Dispatcher([this, &chosen](const UI_EVENT &event) {
		if (!chosen && event.type == MAIN_MENU_BUTTON &&
			KIT_TEST_APPLICATION::Find_Text(window->Menu_Bar(), "&Contours"))
		{
			chosen = 1;
			for (EVENT_TYPE item : {EVENT_TYPE(29459), EVENT_TYPE(12125)}) // "E&levation", "Head &Equipotentials"
			{
				UI_EVENT choice(item);
				choice.Set_Target(window);
				app->eventManager->Put(choice);
			}
		}
		return Main_Dispatch(app->windowManager, event);
	});
	Choose_Menu(app, window->Menu_Bar(), {"&Output"});
	EXPECT_TRUE(chosen);
	EXPECT_TRUE(Modal_Text_Seen(Path("site.ddn") + " file not found! Run ModFlow first!"));
	EXPECT_EQ(Mode(), 0);
	EXPECT_EQ(Results()->Head_Data(), nullptr);
	EXPECT_FALSE(Map()->Get_Layer("Equipotential Overlay"));
	EXPECT_EQ(std::string(window->Status_Bar()->Saved_Hint()).find("Output Time"), std::string::npos);
}

// A contour view asked for its caption without the heads behind it shows none rather than
// ending the program.
TEST_F(ResultsMode, AContourViewWithoutHeadsShowsNoTimeCaption)
{
	Open_Window();
	auto *bar = Ask(window, RET_STATUS_BAR);
	ASSERT_NE(bar, nullptr);
	CONTOUR_POST_MODULE module(window);
	module.Set_Time_Request(RET_HEAD_TIME_INDEX);
	module.Time_Caption();
	EXPECT_EQ(module.Reader(), nullptr);
	EXPECT_EQ(std::string(bar->Saved_Hint() ? bar->Saved_Hint() : "").find("Output Time"), std::string::npos);
}

} // namespace
