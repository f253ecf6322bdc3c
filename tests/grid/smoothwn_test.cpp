// The grid smoothing window on the real main window: opened from grid mode, Go, Undo,
// Reset, OK and Cancel, the From and To entries and plot picking, the warning of too many
// lines, and the hand-over to the fixing tools.
#include "gridtest.h"

#include "core/numfmt.h"
#include "grid/gridline.h"
#include "grid/smoothwn.h"
#include "kit/uiw_string.h"
#include "widgets/helpbtn.h"

#include <algorithm>

namespace {

class SmoothingTest : public GridEditTest
{
protected:
	// The X (30104) or Y (30105) smoothing window, opened by its button.
	GRID_SMOOTHING_WINDOW *Open_Window(EVENT_TYPE button = 30104)
	{
		Send(button);
		GRID_SMOOTHING_WINDOW *window = dynamic_cast<GRID_SMOOTHING_WINDOW *>(app->windowManager->First());
		EXPECT_NE(window, nullptr);
		return window;
	}
	void Press(UIW_WINDOW *window, const char *text)
	{
		UI_WINDOW_OBJECT *button = KIT_TEST_APPLICATION::Find_Text(window, text);
		ASSERT_NE(button, nullptr) << text;
		app->Click(button);
		app->Drain();
	}
	// Types into a field and leaves it.
	void Enter(UI_WINDOW_OBJECT *field, const char *text)
	{
		app->Focus(field);
		app->Drain();
		app->Key('a', KIT_STATE_CTRL);
		app->Type(text);
		app->Key(KIT_KEY_TAB);
		app->Drain();
	}
	// Column lines 0 1 2 3 7 8 9: widths 1 1 1 4 1 1.
	void Open_Stair()
	{
		Open_Grid(9, 2, 1, 1.0, 1.0, 1.0);
		for (double x : {4.0, 5.0, 6.0})
			domain->Delete_Column(x);
		ASSERT_EQ(Columns(), (std::vector<double>{0, 1, 2, 3, 7, 8, 9}));
		static_cast<MODULE *>(grid)->Leave();
		static_cast<MODULE *>(grid)->Enter(MODE_GRID); // the default fixed lines of this grid
		grid->Zoom_Full();
		Redraw();
	}
	bool Shown(UIW_WINDOW *window) const { return app->windowManager->Is_Shown(window); }
};

TEST_F(SmoothingTest, GoUndoResetAndOkWorkOnACopyUntilOkChangesTheModel)
{
	Open_Stair();
	GRID_SMOOTHING_WINDOW *window = Open_Window();
	EXPECT_STREQ(window->Title_Text(), "X grid smoothing");
	EXPECT_STREQ(window->From_Field()->DataGet(), "0");
	EXPECT_STREQ(window->To_Field()->DataGet(), "6");
	EXPECT_EQ(window->Factor_Field()->Get_Value(), 0.025);
	EXPECT_STREQ(window->Index_Label(0, 0)->DataGet(), "2");
	EXPECT_STREQ(window->Index_Label(1, 1)->DataGet(), "4");
	EXPECT_STREQ(window->Index_Label(2, 2)->DataGet(), "6");
	// The widths' labels: three and one quarters of 1.2 times the widest, 4.
	EXPECT_STREQ(window->Value_Label(0, 0)->DataGet(), Gv_Format("%11.2g", 0.75 * 4.8).c_str());
	EXPECT_STREQ(window->Value_Label(0, 1)->DataGet(), Gv_Format("%11.2g", 0.25 * 4.8).c_str());
	const std::vector<double> opening = window->Spacing().Steps();

	window->Factor_Field()->Set_Value(1.0);
	Enter(window->Repeat_Field(), "3");
	Press(window, "&Go");
	std::vector<double> smoothed = window->Spacing().Steps();
	ASSERT_NE(smoothed, opening);
	EXPECT_EQ(Columns(), (std::vector<double>{0, 1, 2, 3, 7, 8, 9})); // the model waits for OK
	Press(window, "&Undo");
	EXPECT_EQ(window->Spacing().Steps(), opening);
	Press(window, "&Go");
	EXPECT_EQ(window->Spacing().Steps(), smoothed);
	Enter(window->From_Field(), "2");
	Press(window, "&Reset");
	EXPECT_EQ(window->Spacing().Steps(), opening);
	EXPECT_STREQ(window->From_Field()->DataGet(), "0");
	EXPECT_STREQ(window->To_Field()->DataGet(), "6");

	Press(window, "&Go");
	grid->Set_Modified(0);
	events.clear();
	Press(window, "&OK");
	EXPECT_FALSE(Shown(window));
	std::vector<double> lines = Columns();
	ASSERT_EQ(lines.size(), 7u);
	std::vector<double> expected = Smoothed_Lines({0, 1, 2, 3, 7, 8, 9}, smoothed);
	for (size_t j = 0; j < 7; ++j)
		EXPECT_NEAR(lines[j], expected[j], 1e-9) << j;
	EXPECT_EQ(lines.front(), 0.0);
	EXPECT_EQ(lines.back(), 9.0);
	EXPECT_EQ(grid->Is_Modified(), 1);
	EXPECT_EQ(std::count(events.begin(), events.end(), 10004), 1);
}

TEST_F(SmoothingTest, CancelAndTheKitsCloseLeaveTheModelAndGiveBackTheOpeningList)
{
	for (int close_by_kit : {0, 1})
	{
		SCOPED_TRACE(close_by_kit);
		Open_Stair();
		FIXED_LINE_LIST &fixed = grid->Fixed_Lines(GRID_EDIT_MODULE::COLUMNS);
		ASSERT_EQ(Fix_Line(fixed, domain, 0, 3.0), 1);
		GRID_SMOOTHING_WINDOW *window = Open_Window();
		ASSERT_EQ(window->Spacing().List().Count(), 3);
		window->Factor_Field()->Set_Value(2.0);
		Press(window, "&Go");
		// The list is edited meanwhile (as the fixing tools do).
		fixed.Free();
		if (close_by_kit)
		{
			app->windowManager->Close(window);
			app->Drain();
		}
		else
			Press(window, "&Cancel");
		EXPECT_EQ(Columns(), (std::vector<double>{0, 1, 2, 3, 7, 8, 9}));
		ASSERT_EQ(fixed.Count(), 3);
		EXPECT_EQ(fixed.entries[1].first_line, 3);
		EXPECT_EQ(fixed.coordinates[1], 3.0);
		delete app;
		app = nullptr;
		TearDown();
		SetUp();
	}
}

TEST_F(SmoothingTest, TooManyLinesAreRefusedWithTheWarningAndUndone)
{
	// 500 columns: widths 2 up to x = 800, then 4; lines 350 and 400 fixed, the interval
	// between them fixed too. Strong smoothing moves lines out of it, and giving them back
	// would make 502 lines.
	Open_Grid(300, 2, 1, 4.0, 4.0, 1.0);
	for (int i = 0; i < 200; ++i)
		domain->Insert_Column(4.0 * i + 2.0);
	ASSERT_EQ(domain->Columns(), 500);
	FIXED_LINE_LIST &fixed = grid->Fixed_Lines(GRID_EDIT_MODULE::COLUMNS);
	Create_Default_Fixed_Lines(fixed, Columns());
	Fix_Line(fixed, domain, 0, 700.0);
	Fix_Line(fixed, domain, 0, 800.0);
	fixed.entries[1].selected = 1;
	GRID_SMOOTHING_WINDOW *window = Open_Window();
	window->Factor_Field()->Set_Value(5.0);
	const std::vector<double> before = window->Spacing().Steps();
	Press(window, "&Go");
	ASSERT_FALSE(app->Modal_Texts().empty());
	std::string warning = app->Modal_Texts().back();
	EXPECT_EQ(warning.rfind("Warning\n", 0), 0u) << warning;
	EXPECT_NE(warning.find("The grid Adjustment can not be performed"), std::string::npos);
	EXPECT_NE(warning.find("release some fixed grid elements"), std::string::npos);
	EXPECT_EQ(window->Spacing().Lines(), 501);
	EXPECT_EQ(window->Spacing().Steps(), before);
}

TEST_F(SmoothingTest, ARepeatCountThatIsNoWholeNumberIsSaidAndRunsNoPass)
{
	Open_Stair();
	GRID_SMOOTHING_WINDOW *window = Open_Window();
	window->Factor_Field()->Set_Value(1.0);
	const std::vector<double> opening = window->Spacing().Steps();
	// Before, "abc" and "" ran no pass and "2x" ran two, all without a word.
	for (const char *text : {"abc", "2x", "", "1.5"})
	{
		window->Repeat_Field()->DataSet(text);
		size_t said = app->Modal_Texts().size();
		Press(window, "&Go");
		ASSERT_EQ(app->Modal_Texts().size(), said + 1) << text;
		EXPECT_NE(app->Modal_Texts().back().find(std::string("\"") + text + "\" is not a whole number of passes."),
			std::string::npos)
			<< app->Modal_Texts().back();
		EXPECT_EQ(window->Spacing().Steps(), opening) << text;
	}
	window->Repeat_Field()->DataSet(" 2 ");
	size_t said = app->Modal_Texts().size();
	Press(window, "&Go");
	EXPECT_EQ(app->Modal_Texts().size(), said);
	EXPECT_NE(window->Spacing().Steps(), opening);
}

TEST_F(SmoothingTest, FromAndToComeFromTheirEntriesOrAClickIntoAPlot)
{
	Open_Grid(10, 2, 1, 1.0, 1.0, 1.0);
	GRID_SMOOTHING_WINDOW *window = Open_Window();
	Enter(window->From_Field(), "3");
	EXPECT_EQ(window->Spacing().from, 3);
	// Not a line of the grid: the entry is ignored and the field shows the line again.
	Enter(window->From_Field(), "11");
	EXPECT_EQ(window->Spacing().from, 3);
	EXPECT_STREQ(window->From_Field()->DataGet(), "3");
	Enter(window->To_Field(), "x");
	EXPECT_EQ(window->Spacing().to, 10);

	SMOOTHING_PLOT *plot = window->Plot(1);
	int width = plot->trueRegion.Width() - 1;
	auto at_line = [&](double line) { return static_cast<int>(line * width / 10.0 + 0.5); };
	Press(window, "&To");
	EXPECT_LT(window->To_Button()->Tool_State(), 0);
	app->Click(plot, at_line(7.2), 5);
	app->Drain();
	EXPECT_EQ(window->Spacing().to, 7);
	EXPECT_STREQ(window->To_Field()->DataGet(), "7");
	EXPECT_GT(window->To_Button()->Tool_State(), 0);
	// Beyond the last line by more than half a spacing: nothing is picked, nothing pressed.
	Press(window, "&From");
	app->Click(plot, width + at_line(0.8), 5);
	app->Drain();
	EXPECT_EQ(window->Spacing().from, 3);
	EXPECT_GT(window->From_Button()->Tool_State(), 0);
	EXPECT_GT(window->To_Button()->Tool_State(), 0);
}

TEST_F(SmoothingTest, FixGridElementsHandsOverToTheFixingToolsAndTakesTheirListBack)
{
	Open_Grid(10, 4, 1);
	GRID_SMOOTHING_WINDOW *window = Open_Window(30105);
	EXPECT_STREQ(window->Title_Text(), "Y grid smoothing");
	Press(window, "Fix Grid Elements");
	EXPECT_FALSE(Shown(window));
	FIXED_LINES_WINDOW *fixing = dynamic_cast<FIXED_LINES_WINDOW *>(app->windowManager->First());
	ASSERT_NE(fixing, nullptr);
	EXPECT_STREQ(fixing->Title_Text(), "Rows ");
	EXPECT_EQ(grid->Tool(), GRID_EDIT_MODULE::RELEASE_INTERVAL_ROWS);
	Press(fixing, "Fix single");
	Click_At(50.0, 20.0);
	Press(fixing, "&Close");
	EXPECT_TRUE(Shown(window));
	const FIXED_LINE_LIST &list = window->Spacing().List();
	ASSERT_EQ(list.Count(), 3);
	EXPECT_EQ(list.entries[1].first_line, 2);
	EXPECT_EQ(list.coordinates[1], 20.0);
	EXPECT_EQ(grid->Shown_Fixed_Lines(), 0);
}

} // namespace
