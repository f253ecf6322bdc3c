// The list edit window driven from the keyboard through the program's loop: Insert, Delete
// and Enter, and the rule every entered value keeps.
#include "tests/widgets/dialogtest.h"

#include "kit/ui_hlp.h"
#include "kit/ui_msg.h"
#include "kit/uiw_scroll.h"
#include "shell/startup.h"
#include "widgets/helpbtn.h"
#include "widgets/listedit.h"

#include <cmath>

namespace
{
class ListEdit : public testing::Test
{
protected:
	void SetUp() override
	{
		if (!KIT_TEST_APPLICATION::Display_Available())
			GTEST_SKIP() << "no X display";
		app = new KIT_TEST_APPLICATION;
		app->Set_Dispatcher([this](const UI_EVENT &event) { return Main_Dispatch(app->windowManager, event); });
		dialog = new UIW_WINDOW(0, 0, 40, 12);
		dialog->Add(new UIW_BORDER);
		list = new LIST_EDIT_WINDOW(1, 1, 20, 6, 0, WOF_BORDER, WOAF_NO_FLAGS, 3, 4);
		dialog->Add(list);
	}
	void TearDown() override { delete app; }
	void Show(std::vector<double> values, int blank = 0)
	{
		for (double value : values)
			list->Add(new REAL_VALUE_ROW(value));
		if (blank)
			list->Add(new REAL_VALUE_ROW);
		app->windowManager->Add(dialog);
		app->Drain();
	}
	REAL_VALUE_ROW *Row(int index)
	{
		UI_WINDOW_OBJECT *row = list->First();
		for (int i = 0; row && i < index; ++i)
			row = row->Next();
		return (REAL_VALUE_ROW *)row;
	}
	// The rows as text: values, "_" for a blank row, the current row in brackets.
	std::string Rows()
	{
		std::string text;
		for (UI_WINDOW_OBJECT *object = list->First(); object; object = object->Next())
		{
			REAL_VALUE_ROW *row = (REAL_VALUE_ROW *)object;
			std::string value = row->Is_Blank() ? "_" : std::to_string((int)row->Get_Value());
			text += (text.empty() ? "" : " ") + (object == list->Current() ? "[" + value + "]" : value);
		}
		return text;
	}
	// Puts the keyboard focus in a row's field and selects its text, as a user replacing the
	// value does.
	void Enter_Row(int index)
	{
		app->Focus(Row(index)->Field());
		app->Key(KIT_KEY_HOME);
		app->Key(KIT_KEY_END, KIT_STATE_SHIFT);
		app->Drain();
	}
	void Press(int key)
	{
		app->Key(key);
		app->Drain();
	}
	ERROR_BOX errors;
	KIT_TEST_APPLICATION *app = nullptr;
	UIW_WINDOW *dialog = nullptr;
	LIST_EDIT_WINDOW *list = nullptr;
};
} // namespace

TEST_F(ListEdit, InsertPutsAWholeNumberHalfwayToTheNextValue)
{
	Show({0, 10, 11});
	Enter_Row(0);
	EXPECT_EQ(Rows(), "[0] 10 11");
	Press(KIT_KEY_INSERT);
	EXPECT_EQ(Rows(), "0 [5] 10 11");
	EXPECT_TRUE(Row(1)->Field()->Is_Focused());
	EXPECT_EQ(Row(1)->relative.top, Row(0)->relative.bottom + 1);
	// Between 10 and 11 there is no whole number: nothing happens.
	Enter_Row(2);
	Press(KIT_KEY_INSERT);
	EXPECT_EQ(Rows(), "0 5 [10] 11");
	// On the last row a blank row follows; Insert on it again adds no other.
	Enter_Row(3);
	Press(KIT_KEY_INSERT);
	EXPECT_EQ(Rows(), "0 5 10 11 [_]");
	Press(KIT_KEY_INSERT);
	EXPECT_EQ(Rows(), "0 5 10 11 [_]");
}

TEST_F(ListEdit, DeleteTakesTheCurrentRowButNeverTheOnlyOne)
{
	Show({1, 2, 3});
	Enter_Row(1);
	Press(KIT_KEY_DELETE);
	EXPECT_EQ(Rows(), "1 [3]");
	Press(KIT_KEY_DELETE); // the last row: the one above becomes current
	EXPECT_EQ(Rows(), "[1]");
	EXPECT_TRUE(Row(0)->Field()->Is_Focused());
	// The only row stays (the key still edits the field's text).
	UI_WINDOW_OBJECT *only = Row(0);
	Press(KIT_KEY_DELETE);
	EXPECT_EQ(list->Count(), 1);
	EXPECT_EQ(Row(0), only);
}

TEST_F(ListEdit, EnterOnTheLastRowAppendsABlankRowOnce)
{
	Show({4});
	Enter_Row(0);
	Press(KIT_KEY_ENTER);
	EXPECT_EQ(Rows(), "4 [_]");
	EXPECT_TRUE(Row(1)->Field()->Is_Focused());
	Press(KIT_KEY_ENTER);
	EXPECT_EQ(Rows(), "4 [_]");
	// A value typed into it is taken, and Enter goes on to the next blank row.
	app->Type("9");
	Press(KIT_KEY_ENTER);
	EXPECT_EQ(Rows(), "4 9 [_]");
	// Enter anywhere else only accepts the field.
	Enter_Row(0);
	Press(KIT_KEY_ENTER);
	EXPECT_EQ(Rows(), "[4] 9 _");
}

TEST_F(ListEdit, EnteredValuesBecomeWholeAndLieBetweenTheirNeighbours)
{
	Show({5, 6, 10});
	// A number that is not whole is said, with the whole number used, before it is taken:
	// OK takes it, Cancel leaves the text to mend. One the list cannot hold is refused with
	// the reason and stays as typed.
	std::vector<std::string> told;
	EVENT_TYPE answer = DLG_OK;
	app->Set_Responder([&](UIW_WINDOW *box) {
		auto *message = dynamic_cast<ZAF_MESSAGE_WINDOW *>(box);
		told.push_back(box->Title_Text() + std::string(": ") + (message ? message->Message() : ""));
		app->eventManager->Put(UI_EVENT(answer));
	});
	const std::string whole = "Whole Numbers: This list takes whole numbers: ";
	const std::string error = std::string(UI_ERROR_SYSTEM::DEFAULT_CAPTION) + ": ";
	struct
	{
		const char *typed;
		EVENT_TYPE answer;
		const char *shown; // the field's text after; a refused one stays as typed, in red
		std::string told;
	} cases[] = {
		{"7.9", DLG_OK, "7", whole + "7.9 will be used as 7."}, // the integer part
		{"12", DLG_OK, "12", error + "Times must increase: 12 comes before 10."},
		{"5", DLG_OK, "5", error + "Times must increase: 5 is listed twice."},
		{"3", DLG_OK, "3", error + "Times must increase: 5 comes before 3."},
		{"12.5", DLG_OK, "12.5", error + "Times must increase: 12 comes before 10."}, // whatever its fraction
		{"-8.6", DLG_OK, "8", whole + "-8.6 will be used as 8."}, // the magnitude
		{"9.5", DLG_CANCEL, "9.5", whole + "9.5 will be used as 9."},
	};
	for (auto &c : cases)
	{
		told.clear();
		answer = c.answer;
		Enter_Row(1);
		app->Type(c.typed);
		Press(KIT_KEY_ENTER);
		EXPECT_EQ(told, std::vector<std::string>{c.told}) << c.typed;
		EXPECT_STREQ(Row(1)->Field()->DataGet(), c.shown) << c.typed;
		EXPECT_EQ(Row(1)->Field()->Refused(), std::string(c.shown) == c.typed) << c.typed;
	}
	// Cancelled, the text stays, refused, for the user to mend.
	EXPECT_TRUE(Row(1)->Field()->Is_Focused());
	app->Type("8");
	Press(KIT_KEY_ENTER);
	EXPECT_EQ(Row(1)->Get_Value(), 8.0);
	// Leaving the field checks it as well; a refused text waits, unsaid, until the window's
	// values are taken.
	for (const char *typed : {"20", "9.5"})
	{
		told.clear();
		Enter_Row(1);
		app->Type(typed);
		Enter_Row(0);
		EXPECT_EQ(told, std::vector<std::string>{}) << typed;
		EXPECT_TRUE(Row(1)->Field()->Refused_Unsaid()) << typed;
		EXPECT_STREQ(Row(1)->Field()->DataGet(), typed);
	}
	EXPECT_EQ(Whole_Number_Text("4565.625", 4565), "This list takes whole numbers: 4565.625 will be used as 4565.");
}

TEST_F(ListEdit, ATimeListSaysItsUnitAndTheEndItMayNotPass)
{
	double end = 400.0;
	list->Set_Times("day", [&] { return end; });
	Show({50, 100, 400});
	std::vector<std::string> told;
	app->Set_Responder([&](UIW_WINDOW *box) {
		auto *message = dynamic_cast<ZAF_MESSAGE_WINDOW *>(box);
		told.push_back(message ? message->Message() : "");
		app->eventManager->Put(UI_EVENT(DLG_OK));
	});
	struct
	{
		int row;
		const char *typed;
		const char *told;
	} cases[] = {
		{2, "450", "450 days is past the end of the simulation, 400 days."},
		{0, "450", "Times must increase: 450 days comes before 100 days."},
		{1, "50", "Times must increase: 50 days is listed twice."},
		{1, "1", "Times must increase: 50 days comes before 1 day."},
	};
	for (auto &c : cases)
	{
		told.clear();
		Enter_Row(c.row);
		app->Type(c.typed);
		Press(KIT_KEY_ENTER);
		EXPECT_EQ(told, std::vector<std::string>{c.told}) << c.typed;
		EXPECT_STREQ(Row(c.row)->Field()->DataGet(), c.typed);
	}
	// The end is asked when a value is checked.
	end = 500.0;
	told.clear();
	Enter_Row(2);
	app->Type("450");
	Press(KIT_KEY_ENTER);
	EXPECT_EQ(told, std::vector<std::string>{});
	EXPECT_EQ(Row(2)->Get_Value(), 450.0);
	EXPECT_EQ(Time_List_Fault({1.0, 2.0, 3.0}, 3.0, "year"), "");
	EXPECT_EQ(Time_List_Fault({1.0, 2.5}, 2.0, "sec"), "2.5 secs is past the end of the simulation, 2 secs.");
	EXPECT_EQ(Time_List_Fault({4.0, 4.0}, -1.0, ""), "Times must increase: 4 is listed twice.");
}

TEST_F(ListEdit, ABlankRowSetsNoBound)
{
	Show({5}, 1);
	Enter_Row(0);
	app->Type("30");
	Press(KIT_KEY_TAB);
	EXPECT_EQ(Row(0)->Get_Value(), 30.0);
	EXPECT_TRUE(Row(1)->Is_Blank());
}

TEST_F(ListEdit, OnlyTheEditingKeysActNotTheCharactersWithTheSameCodes)
{
	Show({10, 20});
	Enter_Row(0);
	// '-' and '.' type characters; they neither insert nor delete rows.
	app->Type("-.");
	EXPECT_EQ(list->Count(), 2);
	EXPECT_STREQ(Row(0)->Field()->DataGet(), "-.");
	EXPECT_EQ(Row(1)->Get_Value(), 20.0);
}

TEST(ListEditRows, BlankRowsSortLastAndTheRowsKeepTheirRange)
{
	REAL_VALUE_ROW low(2.0), high(9.0), blank, other;
	struct
	{
		REAL_VALUE_ROW *a, *b;
		int order;
	} cases[] = {{&low, &high, -1}, {&high, &low, 1}, {&low, &low, 0}, {&blank, &low, 1}, {&low, &blank, -1},
		{&blank, &other, 1}};
	for (auto &c : cases)
		EXPECT_EQ(Real_Value_Order(c.a, c.b), c.order);
	EXPECT_STREQ(low.Field()->Range(), "-1.0E07..1.0E07");
	EXPECT_STREQ(blank.Field()->Range(), "");
	EXPECT_TRUE(blank.Is_Blank());
	EXPECT_EQ(low.Cell_Count(), 1);
	EXPECT_EQ(low.relative.Width(), 160);
	EXPECT_EQ(low.woAdvancedFlags, WOAF_NO_SIZE | WOAF_NO_MOVE);
	EXPECT_EQ(low.Field()->userFunction, Real_Value_Rule);
	// One cell: the moves go straight to the rows around.
	EXPECT_EQ(low.Move(L_NEXT, 0).step, -1);
	EXPECT_EQ(low.Move(L_PREVIOUS, 0).step, 1);
}

TEST(ListEditRows, TheWindowKeepsItsNumbersAndEnablesItsRows)
{
	LIST_EDIT_WINDOW list(0, 0, 20, 5, 0, WOF_BORDER, WOAF_NO_FLAGS, 7, 8);
	REAL_VALUE_ROW *row = new REAL_VALUE_ROW(1.0);
	list.Add(row);
	list.Add(new REAL_VALUE_ROW);
	EXPECT_EQ(list.Owner_Value(0), 7);
	EXPECT_EQ(list.Owner_Value(1), 8);
	ASSERT_NE(list.SupportFirst(), nullptr);
	EXPECT_EQ(list.SupportFirst()->windowID[0], ID_SCROLL_BAR);
	EXPECT_EQ(list.Compare(), Real_Value_Order);
	list.Enable(0);
	EXPECT_TRUE(list.woFlags & WOF_NON_SELECTABLE);
	EXPECT_TRUE(row->Field()->woFlags & WOF_NON_SELECTABLE);
	list.Enable(1);
	EXPECT_FALSE(list.woFlags & WOF_NON_SELECTABLE);
	EXPECT_FALSE(row->Field()->woFlags & WOF_NON_SELECTABLE);
}
