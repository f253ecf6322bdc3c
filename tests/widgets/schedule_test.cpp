// The schedule table edited from the keyboard: Delete, Insert and Enter on the current row,
// the completeness check, and the multiply field function.
#include "dialogtest.h"

#include "widgets/helpbtn.h"
#include "widgets/helpsys.h"
#include "widgets/pumpsch.h"

#include <cstdio>
#include <sstream>

namespace
{

const double BLANK = -1.0; // a blank field in a row's description

// A table in a window, its rows described as {start, stop, rate}.
class ScheduleTable : public testing::Test
{
protected:
	void SetUp() override
	{
		if (!KIT_TEST_APPLICATION::Display_Available())
			GTEST_SKIP() << "no X display";
		app = new KIT_TEST_APPLICATION;
	}
	void TearDown() override { delete app; }

	void Show(const std::vector<std::vector<double>> &rows, WOF_FLAGS flags = WOF_BORDER)
	{
		window = new UIW_WINDOW(0, 0, 50, 14);
		window->Add(new UIW_BORDER);
		table = new TIME_SCHEDULE_TABLE(1, 1, 32, 10, 5, flags);
		for (const auto &r : rows)
		{
			SCHEDULE_ROW *row = new SCHEDULE_ROW(r[0] < 0 ? 0.0 : r[0]);
			if (r[0] < 0)
				row->Clear_Start();
			if (r[1] >= 0)
				row->Set_Stop(r[1]);
			if (r[2] >= 0)
				row->Value_Field()->Set_Value(r[2]);
			table->Add(row);
		}
		window->Add(table);
		app->windowManager->Add(window);
		app->Drain();
	}
	TIME_ROW *Row(int index)
	{
		UI_WINDOW_OBJECT *row = table->First();
		for (int i = 0; row && i < index; ++i)
			row = row->Next();
		return dynamic_cast<TIME_ROW *>(row);
	}
	// Makes a row and one of its cells current, as a click would.
	void Enter_Cell(int row, int cell)
	{
		Row(row)->Activate_Cell_At(cell, 1);
		table->Current(Row(row));
		app->Drain();
	}
	void Key(int code)
	{
		UI_EVENT key(KEY_EVENT, code);
		key.message.message = WM_KEYDOWN;
		table->Event(key);
		app->Drain();
	}
	// The rows as "start-stop:rate", "_" for a blank field, the current row in brackets.
	std::string Rows()
	{
		std::ostringstream text;
		auto shown = [](REAL_FIELD *field) {
			if (field->woFlags & WOF_UNANSWERED)
				return std::string("_");
			char number[32];
			std::snprintf(number, sizeof number, "%g", field->Get_Value());
			return std::string(number);
		};
		for (UI_WINDOW_OBJECT *object = table->First(); object; object = object->Next())
		{
			SCHEDULE_ROW *row = static_cast<SCHEDULE_ROW *>(object);
			std::string one = shown(row->Start_Field()) + "-" + shown(row->Stop_Field()) + ":" +
				shown(row->Value_Field());
			text << (object == table->First() ? "" : " ") << (object == table->Current() ? "[" + one + "]" : one);
		}
		return text.str();
	}

	KIT_TEST_APPLICATION *app = nullptr;
	UIW_WINDOW *window = nullptr;
	TIME_SCHEDULE_TABLE *table = nullptr;
};

} // namespace

TEST_F(ScheduleTable, TheEditingKeysKeepTheScheduleContiguous)
{
	const double _ = BLANK;
	struct
	{
		const char *what;
		std::vector<std::vector<double>> rows;
		int row, cell;
		int key;
		WOF_FLAGS flags;
		const char *after;
	} cases[] = {
		{"delete the only row", {{0, 10, 1}}, 0, 1, KEY_DELETE, WOF_BORDER, "[0-10:1]"},
		{"delete the first row", {{0, 10, 1}, {10, 20, 2}, {20, 30, 3}}, 0, 1, KEY_DELETE, WOF_BORDER,
			"[0-20:2] 20-30:3"},
		{"delete a middle row", {{0, 10, 1}, {10, 20, 2}, {20, 30, 3}}, 1, 2, KEY_DELETE, WOF_BORDER,
			"[0-10:1] 10-30:3"},
		{"delete after an open Stop", {{0, _, 1}, {10, 20, 2}}, 1, 1, KEY_DELETE, WOF_BORDER, "[0-20:1]"},
		{"insert into a short row", {{0, 0.01, 1}, {0.01, 20, 2}}, 0, 1, KEY_INSERT, WOF_BORDER,
			"[0-0.01:1] 0.01-20:2"},
		{"insert into an incomplete row", {{0, 10, _}}, 0, 1, KEY_INSERT, WOF_BORDER, "[0-10:_]"},
		{"insert into a longer row", {{0, 10, 1}, {10, 20, 2}}, 1, 1, KEY_INSERT_CODE, WOF_BORDER,
			"0-10:1 [10-_:_] _-20:2"},
		{"enter in the last value", {{0, 10, 1}, {10, 20, 2}}, 1, 2, KEY_ENTER, WOF_BORDER,
			"0-10:1 10-20:2 [20-_:_]"},
		{"enter in a Stop", {{0, 10, 1}}, 0, 1, KEY_ENTER, WOF_BORDER, "[0-10:1]"},
		{"enter before the last row", {{0, 10, 1}, {10, 20, 2}}, 0, 2, KEY_ENTER, WOF_BORDER, "[0-10:1] 10-20:2"},
		{"enter with an open Stop", {{0, _, 1}}, 0, 2, KEY_ENTER, WOF_BORDER, "[0-_:1]"},
		{"enter in a view-only table", {{0, 10, 1}}, 0, 2, KEY_ENTER, WOF_BORDER | WOF_VIEW_ONLY, "[0-10:1]"},
		{"another key", {{0, 10, 1}, {10, 20, 2}}, 0, 1, 'a', WOF_BORDER, "[0-10:1] 10-20:2"},
	};
	for (auto &c : cases)
	{
		Show(c.rows, c.flags);
		Enter_Cell(c.row, c.cell);
		Key(c.key);
		EXPECT_EQ(Rows(), c.after) << c.what;
		app->windowManager->Close(window);
		app->Drain();
	}
}

TEST_F(ScheduleTable, ANewRowTakesTheKeyboardAtItsStop)
{
	Show({{0, 10, 1}});
	Enter_Cell(0, 2);
	Key(KEY_ENTER);
	ASSERT_EQ(table->Count(), 2);
	SCHEDULE_ROW *added = static_cast<SCHEDULE_ROW *>(Row(1));
	EXPECT_EQ(added->Current(), added->Stop_Field());
	EXPECT_TRUE(added->Stop_Field()->Is_Focused());
	// The split row's Start comes back once the new row's Stop is typed.
	Show({{0, 10, 1}});
	Enter_Cell(0, 1);
	Key(KEY_INSERT);
	EXPECT_EQ(Rows(), "[0-_:_] _-10:1");
	Row(0)->Set_Stop(4);
	UI_EVENT confirm(L_SELECT);
	EXPECT_EQ(Check_Stop(Row(0)->Stop_Field(), confirm, L_SELECT), 0);
	EXPECT_EQ(Rows(), "[0-4:_] 4-10:1");
	// Entering a Stop checks nothing yet: a refused Stop would be cleared under the typing.
	Row(0)->Set_Stop(20);
	UI_EVENT entered(S_CURRENT);
	EXPECT_EQ(Check_Stop(Row(0)->Stop_Field(), entered, S_CURRENT), 0);
	EXPECT_EQ(Row(0)->Stop(), 20.0);
}

TEST_F(ScheduleTable, AnEntryRefusedByItsCheckAddsNoRow)
{
	Show({{0, 10, 1}});
	Enter_Cell(0, 2);
	// A rate that is no number is refused by the field and the row stays the last.
	Row(0)->Value_Field(0)->DataSet("x");
	Key(KEY_ENTER);
	EXPECT_EQ(table->Count(), 1);
	EXPECT_EQ(Rows(), "[0-10:1]");
}

TEST_F(ScheduleTable, OnlyAnIncompleteLastRowCanBeDropped)
{
	const double _ = BLANK;
	struct
	{
		std::vector<std::vector<double>> rows;
		int answer;
		const char *after;
	} cases[] = {
		{{{0, _, _}}, 1, "0-_:_"},                         // a new schedule
		{{{0, 10, 1}, {10, _, _}}, 0, "0-10:1"},           // the unfinished last row goes
		{{{0, 10, _}, {10, 20, 2}}, 1, "0-10:_ 10-20:2"},  // a gap before the last row
		{{{0, 10, 1}, {10, 20, 2}}, 0, "0-10:1 10-20:2"},  // complete
	};
	for (auto &c : cases)
	{
		Show(c.rows);
		table->Current(nullptr);
		EXPECT_EQ(table->Check_Rows(), c.answer) << c.after;
		EXPECT_EQ(Rows(), c.after);
		app->windowManager->Close(window);
		app->Drain();
	}
	TIME_SCHEDULE_TABLE empty(0, 0, 32, 5, 5, WOF_BORDER);
	EXPECT_EQ(empty.Check_Rows(), 1);
}

TEST(MultiplyField, LeavingOrConfirmingSendsTheMultiplyEventToItsWindow)
{
	struct COUNTING : UIW_WINDOW
	{
		int multiplied = 0;
		COUNTING() : UIW_WINDOW(0, 0, 20, 5) {}
		EVENT_TYPE Event(const UI_EVENT &event) override
		{
			if (event.type == MULTIPLY_VALUES)
				++multiplied;
			return UIW_WINDOW::Event(event);
		}
	} window;
	REAL_FIELD *field = new REAL_FIELD(1, 1, 8, nullptr, nullptr, NMF_NO_FLAGS, WOF_BORDER, Post_Multiply);
	window.Add(field);
	UI_EVENT event(L_SELECT);
	for (EVENT_TYPE code : {S_NON_CURRENT, L_SELECT, S_CURRENT})
		EXPECT_EQ(Post_Multiply(field, event, code), 0);
	EXPECT_EQ(window.multiplied, 2);
}
