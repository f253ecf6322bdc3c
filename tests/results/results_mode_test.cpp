// The road of a run's results through the real main window: "&Output" loads the heads and
// drawdowns behind the Status window and shows the head contours; "E&levation" contours
// the layer geometry; "&Main Menu" keeps every layer's settings beside the project and
// takes the results down.
#include "resfix.h"

#include "contour/el_lcalc.h"
#include "contour/eqp_layr.h"
#include "results/elev_mod.h"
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

} // namespace
