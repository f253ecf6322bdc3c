// Tables of rows: stacking, rows shown only when they fit, scrolling a row into view, the
// first, last and page moves, the row order; the pumping schedule's rows and table.
#include "dialogtest.h"

#include "kit/ui_hlp.h"
#include "kit/uiw_scroll.h"
#include "widgets/helpbar.h"
#include "widgets/helpbtn.h"
#include "widgets/hinttab.h"
#include "widgets/pumpsch.h"
#include "widgets/tablewin.h"

#include <utility>

namespace
{
// A row of three real fields, 1 or 2 cells high; the first field holds the row's number.
TABLE_ROW *Row(double number, int height = 1)
{
	TABLE_ROW *row = new TABLE_ROW(3, 0, 0, 40, height);
	for (int i = 0; i < 3; ++i)
	{
		double value = i == 0 ? number : 0.0;
		row->Add(new REAL_FIELD(1 + 10 * i, 0, 8, &value));
	}
	return row;
}

double Number(UI_WINDOW_OBJECT *row)
{
	return ((REAL_FIELD *)((UIW_WINDOW *)row)->First())->Get_Value();
}

int By_Number(UI_WINDOW_OBJECT *a, UI_WINDOW_OBJECT *b)
{
	double x = Number(a), y = Number(b);
	return x < y ? -1 : x > y ? 1 : 0;
}

int Cell_Index(UI_WINDOW_OBJECT *row)
{
	UIW_WINDOW *window = (UIW_WINDOW *)row;
	int index = 0;
	for (UI_WINDOW_OBJECT *cell = window->First(); cell; cell = cell->Next(), ++index)
		if (cell == window->Current())
			return index;
	return -1;
}

std::vector<double> Numbers(TABLE_WINDOW *table)
{
	std::vector<double> numbers;
	for (UI_WINDOW_OBJECT *row = table->First(); row; row = row->Next())
		numbers.push_back(Number(row));
	return numbers;
}

// A dialog holding a table 40 by 5 cells (a client height of 120 pixels).
class Tables : public testing::Test
{
protected:
	void SetUp() override
	{
		if (!KIT_TEST_APPLICATION::Display_Available())
			GTEST_SKIP() << "no X display";
		app = new KIT_TEST_APPLICATION;
		dialog = new UIW_WINDOW(0, 0, 50, 10);
		dialog->Add(new UIW_BORDER);
	}
	void TearDown() override { delete app; }
	TABLE_WINDOW *Show(std::vector<int> heights, ROW_COMPARE compare = nullptr)
	{
		TABLE_WINDOW *table = new TABLE_WINDOW(1, 1, 40, 5, compare);
		for (size_t i = 0; i < heights.size(); ++i)
			rows.push_back(table->Add(Row((double)i, heights[i])));
		table->Add(new UIW_SCROLL_BAR(0, 0, 0, 0, SBF_VERTICAL));
		dialog->Add(table);
		app->windowManager->Add(dialog);
		app->Drain();
		return table;
	}
	std::vector<int> Tops()
	{
		std::vector<int> tops;
		for (UI_WINDOW_OBJECT *row : rows)
			tops.push_back(row->relative.top);
		return tops;
	}
	std::vector<int> Shown()
	{
		std::vector<int> shown;
		for (size_t i = 0; i < rows.size(); ++i)
			if (rows[i]->Is_Shown())
				shown.push_back((int)i);
		return shown;
	}
	void Show_Row(TABLE_WINDOW *table, UI_WINDOW_OBJECT *row)
	{
		UI_EVENT show(TABLE_SHOW_ROW);
		show.data = row;
		table->Event(show);
	}
	KIT_TEST_APPLICATION *app = nullptr;
	UIW_WINDOW *dialog = nullptr;
	std::vector<UI_WINDOW_OBJECT *> rows;
};
} // namespace

TEST_F(Tables, RowsAreStackedFromTheTopAndOnlyThoseThatFitAreShown)
{
	TABLE_WINDOW *table = Show({1, 2, 1, 1, 2, 1});
	EXPECT_EQ(table->Client_Height(), 120);
	// 1.2 cells are 28 pixels, 2.2 cells 52.
	EXPECT_EQ(Tops(), (std::vector<int>{1, 29, 81, 109, 137, 189}));
	EXPECT_EQ(rows[1]->relative.bottom, 80);
	EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2}));
	EXPECT_EQ(table->Scroll_Range(), 28 * 4 + 52 * 2 - 120 + 1);
	// What lies below the table is off the screen but keeps its values.
	EXPECT_EQ(Number(rows[5]), 5.0);
}

TEST_F(Tables, ShowingARowScrollsItIntoViewAndMakesItCurrent)
{
	TABLE_WINDOW *table = Show({1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
	struct
	{
		int row;
		int scroll;
		std::vector<int> shown;
	} steps[] = {
		{6, 197 - 120, {3, 4, 5, 6}},   // below: its bottom comes to the table's bottom
		{5, 77, {3, 4, 5, 6}},          // in view: nothing moves
		{9, 280 - 119, {6, 7, 8, 9}},   // the last row: the end of the rows
		{3, 85, {3, 4, 5, 6}},          // above: its top comes to the table's top
		{0, 0, {0, 1, 2, 3}},           // the first row: the start of the rows
	};
	for (auto &step : steps)
	{
		Show_Row(table, rows[step.row]);
		app->Drain();
		EXPECT_EQ(table->Scroll_Position(), step.scroll) << step.row;
		EXPECT_EQ(Shown(), step.shown) << step.row;
		EXPECT_EQ(table->Current(), rows[step.row]);
		EXPECT_TRUE(rows[step.row]->Is_Shown());
	}
	// A scroll past either end stops there.
	UI_EVENT scroll(S_VSCROLL, -500);
	table->Event(scroll);
	EXPECT_EQ(table->Scroll_Position(), 0);
	scroll.rawCode = 5000;
	table->Event(scroll);
	EXPECT_EQ(table->Scroll_Position(), table->Scroll_Range());
}

TEST_F(Tables, ARowShownThatIsNotYetOneIsAddedAndBecomesCurrent)
{
	TABLE_WINDOW *table = Show({1, 1}, By_Number);
	TABLE_ROW *row = Row(0.5);
	Show_Row(table, row);
	app->Drain();
	EXPECT_EQ(table->Current(), row);
	EXPECT_EQ(Numbers(table), (std::vector<double>{0, 0.5, 1}));
	EXPECT_EQ(row->relative.top, 29);
	EXPECT_TRUE(row->Is_Shown());
}

TEST_F(Tables, FirstAndLastRowKeepTheCellPosition)
{
	TABLE_WINDOW *table = Show({1, 1, 1, 1, 1, 1, 1, 1});
	((TABLE_ROW *)rows[2])->Activate_Cell_At(1, 0);
	Show_Row(table, rows[2]);
	app->Drain();
	table->Event(UI_EVENT(L_BOTTOM));
	app->Drain();
	EXPECT_EQ(table->Current(), rows[7]);
	EXPECT_EQ(Cell_Index(rows[7]), 1);
	EXPECT_EQ(table->Scroll_Position(), table->Scroll_Range());
	table->Event(UI_EVENT(L_TOP));
	app->Drain();
	EXPECT_EQ(table->Current(), rows[0]);
	EXPECT_EQ(Cell_Index(rows[0]), 1);
	EXPECT_EQ(table->Scroll_Position(), 0);
	// The keys: Ctrl+End and Ctrl+Home, and the cell typed into has the focus.
	app->Focus(((UIW_WINDOW *)rows[0])->First()->Next());
	app->Drain();
	app->Key(KIT_KEY_END, KIT_STATE_CTRL);
	app->Drain();
	EXPECT_EQ(table->Current(), rows[7]);
	REAL_FIELD *cell = (REAL_FIELD *)((UIW_WINDOW *)rows[7])->First()->Next();
	EXPECT_TRUE(cell->Is_Focused());
	app->Key(KIT_KEY_HOME, KIT_STATE_CTRL);
	app->Drain();
	EXPECT_EQ(table->Current(), rows[0]);
}

TEST_F(Tables, PageMovesStopWhereTheRowsFillTheTable)
{
	// 28, 52, 28, 28, 52, 28 ... pixels against a client height of 120.
	TABLE_WINDOW *table = Show({1, 2, 1, 1, 2, 1, 1, 1, 2, 1});
	((TABLE_ROW *)rows[0])->Activate_Cell_At(2, 0);
	Show_Row(table, rows[0]);
	table->Event(UI_EVENT(L_PGDN));
	app->Drain();
	// 120 - 52 - 28 - 28 = 12 left after row 3; row 4 fills the page.
	EXPECT_EQ(table->Current(), rows[4]);
	EXPECT_EQ(Cell_Index(rows[4]), 2);
	EXPECT_TRUE(rows[4]->Is_Shown());
	table->Event(UI_EVENT(L_PGDN));
	app->Drain();
	// 120 - 28 - 28 - 28 = 36, then row 8 (52) fills it.
	EXPECT_EQ(table->Current(), rows[8]);
	table->Event(UI_EVENT(L_PGDN));
	app->Drain();
	EXPECT_EQ(table->Current(), rows[9]); // the rows run out first
	table->Event(UI_EVENT(L_PGUP));
	app->Drain();
	// 120 - 52 - 28 - 28 = 12, then row 5 (28).
	EXPECT_EQ(table->Current(), rows[5]);
	EXPECT_EQ(Cell_Index(rows[5]), 2);
}

TEST_F(Tables, NextLeavesTheTableOnlyFromTheLastCellOfTheLastRow)
{
	TABLE_WINDOW *table = Show({1, 1, 1});
	((TABLE_ROW *)rows[1])->Activate_Cell_At(2, 0);
	Show_Row(table, rows[1]);
	table->Event(UI_EVENT(L_NEXT));
	app->Drain();
	EXPECT_EQ(table->Current(), rows[2]);
	EXPECT_EQ(Cell_Index(rows[2]), 0);
	((TABLE_ROW *)rows[2])->Activate_Cell_At(1, 0);
	table->Event(UI_EVENT(L_NEXT));
	EXPECT_EQ(Cell_Index(rows[2]), 2);
	table->Event(UI_EVENT(L_NEXT));
	app->Drain();
	EXPECT_EQ(table->Current(), rows[2]);
	EXPECT_EQ(Cell_Index(rows[2]), 2);
	// With the real key the focus goes on past the table.
	UIW_BUTTON *after = new UIW_BUTTON(1, 7, 10, "After");
	dialog->Add(after);
	REAL_FIELD *last = (REAL_FIELD *)((UIW_WINDOW *)rows[2])->Last();
	app->Focus(last);
	app->Drain();
	app->Key(KIT_KEY_TAB);
	app->Drain();
	EXPECT_FALSE(last->Is_Focused());
	EXPECT_EQ(table->Current(), rows[2]);
	for (UI_WINDOW_OBJECT *row : rows)
		for (UI_WINDOW_OBJECT *cell = ((UIW_WINDOW *)row)->First(); cell; cell = cell->Next())
			EXPECT_FALSE(((REAL_FIELD *)cell)->Is_Focused());
}

TEST_F(Tables, ACompareFunctionKeepsTheRowsInOrder)
{
	TABLE_WINDOW *table = Show({}, By_Number);
	for (double number : {3.0, 1.0, 2.0, 1.0})
		table->Add(Row(number));
	app->Drain();
	EXPECT_EQ(Numbers(table), (std::vector<double>{1, 1, 2, 3}));
	// A changed value goes back to its place when the rows are sorted, and the rows are
	// stacked again.
	UI_WINDOW_OBJECT *first = table->First();
	((REAL_FIELD *)((UIW_WINDOW *)first)->First())->Set_Value(2.5);
	table->Sort_Rows();
	EXPECT_EQ(Numbers(table), (std::vector<double>{1, 2, 2.5, 3}));
	EXPECT_EQ(first->relative.top, 1 + 2 * 28);
	// Without a compare function the order is the order of adding.
	TABLE_WINDOW plain(0, 0, 20, 5);
	for (double number : {3.0, 1.0})
		plain.Add(Row(number));
	plain.Sort_Rows();
	EXPECT_EQ(Numbers(&plain), (std::vector<double>{3, 1}));
}

TEST_F(Tables, TheScrollBarFollowsTheViewAndScrollsIt)
{
	TABLE_WINDOW *table = Show({1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
	UIW_SCROLL_BAR *bar = (UIW_SCROLL_BAR *)table->SupportFirst();
	// Along the right edge, out of the rows' way.
	EXPECT_EQ(bar->trueRegion.Width(), (int)UIW_SCROLL_BAR::WIDTH);
	EXPECT_EQ(bar->trueRegion.right, table->trueRegion.right);
	EXPECT_EQ(table->clientRegion.right, bar->trueRegion.left - 1);
	EXPECT_EQ(bar->Shown(), 120);
	EXPECT_EQ(bar->Total(), 120 + table->Scroll_Range());
	Show_Row(table, rows[9]);
	app->Drain();
	EXPECT_EQ(bar->Position(), table->Scroll_Range());
	Show_Row(table, rows[0]);
	app->Drain();
	EXPECT_EQ(bar->Position(), 0);
	// A click below the bar's slider pages the rows down.
	app->Click(bar, bar->trueRegion.Width() / 2, bar->trueRegion.Height() - 20);
	app->Drain();
	EXPECT_GT(table->Scroll_Position(), 0);
	EXPECT_EQ(bar->Position(), table->Scroll_Position());
	EXPECT_FALSE(rows[0]->Is_Shown());
}

// ---------------------------------------------------------------- pumping schedule

namespace
{
SCHEDULE_ROW *Period(double start, double stop, double rate)
{
	return new SCHEDULE_ROW(start, std::make_pair(stop, rate));
}

std::string Shown_Texts(SCHEDULE_ROW *row)
{
	return std::string(row->Start_Field()->DataGet()) + "|" + row->Stop_Field()->DataGet() + "|" +
		row->Value_Field()->DataGet();
}
} // namespace

TEST(ScheduleRows, TheirThreeConstructorsAndBlankFields)
{
	SCHEDULE_ROW blank;
	SCHEDULE_ROW from(7.5);
	SCHEDULE_ROW full(5.0, {10.0, -250.0});
	EXPECT_EQ(Shown_Texts(&blank), "0||");
	EXPECT_EQ(Shown_Texts(&from), "7.5||");
	EXPECT_EQ(Shown_Texts(&full), "5|10|-250");
	EXPECT_TRUE(blank.Is_Incomplete());
	EXPECT_TRUE(from.Is_Incomplete());
	EXPECT_FALSE(full.Is_Incomplete());
	EXPECT_EQ(full.Get_Third_Value(), -250.0);
	EXPECT_EQ(full.Start(), 5.0);
	EXPECT_EQ(full.Stop(), 10.0);
	for (SCHEDULE_ROW *row : {&blank, &from, &full})
	{
		EXPECT_EQ(row->Current(), row->Stop_Field());
		EXPECT_TRUE(row->Start_Field()->woFlags & WOF_NON_SELECTABLE);
		EXPECT_TRUE(row->Stop_Field()->woFlags & WOF_AUTO_CLEAR);
		EXPECT_TRUE(row->Value_Field()->woFlags & WOF_AUTO_CLEAR);
		EXPECT_EQ(row->Stop_Field()->userFunction, Check_Stop);
		EXPECT_EQ(row->Stop_Field()->palette.colorBackground, WHITE);
		EXPECT_EQ(row->Cell_Count(), 3);
	}
	EXPECT_EQ(full.Start_Field()->relative.left, 1);
	EXPECT_EQ(full.Stop_Field()->relative.left, 10);
	EXPECT_EQ(full.Value_Field()->relative.left, 19);
	// Only a blank Value also leaves a row incomplete.
	full.Value_Field()->woFlags |= WOF_UNANSWERED;
	EXPECT_TRUE(full.Is_Incomplete());
}

TEST(ScheduleRows, NewRowsStartWhereTheNeighbourStartsOrStops)
{
	SCHEDULE_ROW row(5.0, {10.0, 1.0});
	TIME_ROW *before = row.New_Row(1);
	TIME_ROW *after = row.New_Row(0);
	EXPECT_EQ(before->Start(), 5.0);
	EXPECT_EQ(after->Start(), 10.0);
	EXPECT_TRUE(before->Stop_Blank());
	EXPECT_TRUE(after->Is_Incomplete());
	EXPECT_STREQ(before->ClassName(), "SCHEDULE_ROW");
	delete before;
	delete after;
}

TEST(ScheduleRows, TheKeyboardNeverEntersTheStartColumn)
{
	SCHEDULE_ROW row;
	struct
	{
		EVENT_TYPE code;
		int cell;
		int offset, step;
	} links[] = {
		{L_NEXT, 2, -1, -1},    // rate: the next row's Stop
		{L_PREVIOUS, 1, 1, 1},  // Stop: the previous row's rate
		{L_PREVIOUS, 0, 1, 1},  // Start: the previous row's Stop
		{L_NEXT, 1, 1, 0},      // Stop: the rate
		{L_PREVIOUS, 2, -1, 0}, // rate: the Stop
	};
	for (auto &link : links)
	{
		EXPECT_EQ(row.Move(link.code, link.cell).offset, link.offset) << link.code << " " << link.cell;
		EXPECT_EQ(row.Move(link.code, link.cell).step, link.step) << link.code << " " << link.cell;
	}
}

TEST(ScheduleRows, ATypedStopIsCheckedAgainstItsNeighbours)
{
	struct
	{
		double stop; // typed into the middle row of 0-10, 10-20, 20-30
		int answer;
		double next_start;
	} cases[] = {
		{15.0, 0, 15.0},  // accepted: the next period starts there
		{30.0, -1, 20.0}, // not below the next row's Stop
		{10.0, -1, 20.0}, // not above its own Start
		{2e12, -1, 20.0}, // past the latest time
	};
	for (auto &c : cases)
	{
		TIME_SCHEDULE_TABLE table(0, 0, 32, 5, 5, WOF_BORDER);
		SCHEDULE_ROW *rows[3] = {Period(0, 10, 1), Period(10, 20, 2), Period(20, 30, 3)};
		for (SCHEDULE_ROW *row : rows)
			table.Add(row);
		rows[1]->Set_Stop(c.stop);
		UI_EVENT event(L_SELECT);
		EXPECT_EQ(Check_Stop(rows[1]->Stop_Field(), event, L_SELECT), c.answer) << c.stop;
		EXPECT_EQ(rows[2]->Start(), c.next_start) << c.stop;
		// A refused Stop is cleared.
		EXPECT_EQ(rows[1]->Stop_Blank(), c.answer != 0) << c.stop;
	}
	// The next row's blank Stop sets no bound; the last row's Stop must pass the previous
	// row's Start.
	TIME_SCHEDULE_TABLE table(0, 0, 32, 5, 5, WOF_BORDER);
	SCHEDULE_ROW *first = Period(0, 10, 1);
	SCHEDULE_ROW *second = new SCHEDULE_ROW(10.0);
	table.Add(first);
	table.Add(second);
	first->Set_Stop(50.0);
	UI_EVENT event(L_SELECT);
	EXPECT_EQ(Check_Stop(first->Stop_Field(), event, L_SELECT), 0);
	EXPECT_EQ(second->Start(), 50.0);
	second->Set_Stop(60.0);
	EXPECT_EQ(Check_Stop(second->Stop_Field(), event, L_SELECT), 0);
}

TEST(ScheduleRows, TheScheduleOrderPutsAnIncompleteRowBeforeTheOneItSplits)
{
	TIME_SCHEDULE_TABLE table(0, 0, 32, 5, 5, WOF_BORDER);
	SCHEDULE_ROW *late = Period(10, 20, 2);
	SCHEDULE_ROW *early = Period(0, 10, 1);
	SCHEDULE_ROW *split = new SCHEDULE_ROW(10.0); // the new first half of 10-20
	table.Add(late);
	table.Add(early);
	table.Add(split);
	EXPECT_EQ(table.First(), early);
	EXPECT_EQ(early->Next(), split);
	EXPECT_EQ(split->Next(), late);
	// A row whose Start is blank sorts by its Stop.
	late->Clear_Start();
	late->Set_Stop(5.0);
	table.Sort_Rows();
	EXPECT_EQ(table.First(), early);
	EXPECT_EQ(early->Next(), late);
	EXPECT_EQ(late->Next(), split);
	EXPECT_EQ(Compare_Rows(early, early), 1);
}

TEST(PumpingSchedule, HintHelpAndTheEventWhenItBecomesCurrent)
{
	KIT_NEEDS_DISPLAY();
	KIT_TEST_APPLICATION app;
	Set_Hint_Table(HINT_TABLE);
	hint_bar_mode = HINT_MODE;
	struct TOPICS : public UI_HELP_SYSTEM
	{
		std::vector<UI_HELP_CONTEXT> shown;
		TOPICS() : UI_HELP_SYSTEM("no such help file") { UI_WINDOW_OBJECT::helpSystem = this; }
		~TOPICS() override { UI_WINDOW_OBJECT::helpSystem = nullptr; }
		void DisplayHelp(UI_WINDOW_MANAGER *, UI_HELP_CONTEXT context) override { shown.push_back(context); }
	} topics;
	UIW_WINDOW *window = new UIW_WINDOW(0, 0, 60, 15);
	HELP_BAR *bar = new HELP_BAR("Ready");
	PUMPING_SCHEDULE_TABLE *table = new PUMPING_SCHEDULE_TABLE(2, 1, 8);
	table->Add(new SCHEDULE_ROW);
	*window + new UIW_BORDER + bar + table;
	app.windowManager->Add(window);
	app.Drain();
	EXPECT_EQ(table->relative.Width(), 32 * UI_DISPLAY::CELL_WIDTH);
	EXPECT_EQ(table->helpContext, 11305);
	ASSERT_NE(table->SupportFirst(), nullptr);
	EXPECT_EQ(table->SupportFirst()->windowID[0], ID_SCROLL_BAR);
	EXPECT_TRUE(table->woFlags & WOF_BORDER);
	EXPECT_EQ(table->Compare(), Compare_Rows);
	table->Event(UI_EVENT(S_CURRENT));
	EXPECT_EQ(Queued_Types(app.eventManager), std::vector<EVENT_TYPE>{10118});
	EXPECT_STREQ(bar->Hint_Field()->DataGet(), "Select pumping times and rates");
	app.eventManager->Flush();
	bar->Hint_Field()->DataSet("Ready");
	app.Move(table, 4, 4);
	app.Drain();
	EXPECT_STREQ(bar->Hint_Field()->DataGet(), "Select pumping times and rates");
	EXPECT_EQ(table->Event(UI_EVENT(L_HELP)), L_HELP);
	EXPECT_EQ(topics.shown.size(), 1u);
	table->helpContext = NO_HELP_CONTEXT;
	EXPECT_EQ(table->Event(UI_EVENT(L_HELP)), S_UNKNOWN);
}
