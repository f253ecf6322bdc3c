#include "dialogtest.h"

#include "core/units.h"
#include "kit/uiw_group.h"
#include "kit/uiw_number.h"
#include "widgets/unitswin.h"

namespace
{
// A null group, a group with no selection and a null text all give "(none)", so a missing group
// fails the comparison instead of being dereferenced.
const char *Selected_Text(UIW_GROUP *group)
{
	UI_WINDOW_OBJECT *selected = group ? group->Selected() : nullptr;
	const char *text = nullptr;
	if (selected)
		selected->Information(I_GET_TEXT, &text);
	return text ? text : "(none)";
}

UI_WINDOW_OBJECT *Button(UIW_GROUP *group, const char *text)
{
	return KIT_TEST_APPLICATION::Find_Text(group, text);
}
} // namespace

TEST(UnitsWindows, NewRecordShowsItsUnitsAndChoicesTakeEffectAtOnce)
{
	KIT_NEEDS_DISPLAY();
	KIT_TEST_APPLICATION app;
	RECORDING_MAIN *main = new RECORDING_MAIN;
	app.windowManager->Add(main);
	MODEL_UNITS units;
	UNIT_SELECTION_WINDOW *window = new UNIT_SELECTION_WINDOW(&units, 12001);
	app.windowManager->Add(window);
	app.Drain();
	EXPECT_EQ(window->Title_Text(), std::string("Unit selection"));
	EXPECT_EQ(window->helpContext, 179);
	EXPECT_STREQ(Selected_Text(window->Length_Group()), "meters");
	EXPECT_STREQ(Selected_Text(window->Time_Group()), "days");
	// C2 B3 is the UTF-8 superscript three. The slash is no hex digit, so it ends the escape.
	EXPECT_STREQ(Selected_Text(window->Pumping_Group()), "m\xC2\xB3/day");
	EXPECT_STREQ(Selected_Text(window->Conductivity_Group()), "m/second");
	EXPECT_STREQ(Selected_Text(window->Recharge_Group()), "mm/year");
	app.Click(Button(window->Recharge_Group(), "ft/day"));
	app.Click(Button(window->Pumping_Group(), "US gpd"));
	app.Click(Button(window->Length_Group(), "feet"));
	app.Drain();
	// OK has not been pressed yet: the clicks alone have already written to the record.
	EXPECT_EQ(units.recharge, 3); // the fifth button carries 3
	EXPECT_EQ(units.pumping_rate, 3);
	EXPECT_EQ(units.length, 1);
	EXPECT_STREQ(Selected_Text(window->Length_Group()), "feet");
	// Cancel keeps what was chosen and sends no reply.
	app.Click(KIT_TEST_APPLICATION::Find_Text(window, "&Cancel"));
	app.Drain();
	EXPECT_EQ(units.length, 1);
	EXPECT_TRUE(main->got.empty());
	EXPECT_EQ(app.windowManager->Count(), 1);
	// A second window over the same record must start from the stored length 1, not from the
	// defaults.
	window = new UNIT_SELECTION_WINDOW(&units, 12001);
	app.windowManager->Add(window);
	app.Drain();
	EXPECT_STREQ(Selected_Text(window->Length_Group()), "feet");
	// Made after the window has settled, so the log holds just what the OK click causes; the reply
	// code 12001 given to the constructor comes last, after the close.
	EVENT_LOG log(app);
	app.Click(KIT_TEST_APPLICATION::Find_Text(window, "&OK"));
	app.Drain();
	EXPECT_EQ(log.types, (std::vector<EVENT_TYPE>{10000, S_CLOSE, 12001}));
}

TEST(UnitsWindows, ImportOkSetsDaysAndPumpingByLength)
{
	KIT_NEEDS_DISPLAY();
	KIT_TEST_APPLICATION app;
	struct CASE
	{
		int length, pumping;
		const char *click;
		// Pumping follows length only for the two known lengths: feet turns 2 into 1, meters turns
		// 3 into 0. Length 5 with no click leaves pumping at 2.
		int wantLength, wantPumping;
	} cases[] = {{0, 2, "feet", 1, 1}, {1, 3, "meters", 0, 0}, {5, 2, nullptr, 5, 2}};
	for (const CASE &c : cases)
	{
		MODEL_UNITS units;
		// Starts away from 3, so the 3 expected below can only come from the window.
		units.time = 0;
		units.length = c.length;
		units.pumping_rate = c.pumping;
		IMPORT_UNITS_WINDOW *window = new IMPORT_UNITS_WINDOW(nullptr, &units, 12002);
		app.windowManager->Add(window);
		app.Drain();
		EXPECT_EQ(window->Title_Text(), std::string("MODFLOW Import Unit selection"));
		EXPECT_EQ(window->Time_Group(), nullptr);
		EXPECT_EQ(window->Pumping_Group(), nullptr);
		if (c.click)
			app.Click(Button(window->Length_Group(), c.click));
		app.Drain();
		app.Click(KIT_TEST_APPLICATION::Find_Text(window, "&OK"));
		app.Drain();
		EXPECT_EQ(units.time, 3);
		EXPECT_EQ(units.length, c.wantLength);
		EXPECT_EQ(units.pumping_rate, c.wantPumping);
		EXPECT_EQ(app.windowManager->Count(), 0);
	}
}

// ---------------------------------------------------------------- table rows

namespace
{
// A table of rows of fields, remembering which rows it was asked to show.
class TABLE : public UIW_WINDOW
{
public:
	std::vector<UI_WINDOW_OBJECT *> shown;
	TABLE() : UIW_WINDOW(0, 0, 60, 10) { Add(new UIW_BORDER); }
	EVENT_TYPE Event(const UI_EVENT &event) override
	{
		// Answered here and not passed to the base class; the event's data is the row to show.
		if (event.type == TABLE_SHOW_ROW)
		{
			shown.push_back((UI_WINDOW_OBJECT *)event.data);
			return event.type;
		}
		return UIW_WINDOW::Event(event);
	}
};

// Cells are 8 wide and start at 1, 11, 21 and so on, which fits three in the row's width of 40.
TABLE_ROW *Row(TABLE &table, int cells, int line)
{
	TABLE_ROW *row = new TABLE_ROW(cells, 0, line, 40, 1);
	for (int i = 0; i < cells; ++i)
		row->Add(new UIW_REAL(1 + 10 * i, 0, 8, nullptr));
	table.Add(row);
	return row;
}

// Counts from 0 in list order; -1 when no cell of the row is its current one.
int Current_Cell(TABLE_ROW *row)
{
	int index = 0;
	for (UI_WINDOW_OBJECT *cell = row->First(); cell; cell = cell->Next(), ++index)
		if (cell == row->Current())
			return index;
	return -1;
}
} // namespace

TEST(TableRows, MovesWrapAcrossRowsAndStopAtTheEdges)
{
	TABLE table;
	TABLE_ROW *rows[3] = {Row(table, 3, 0), Row(table, 3, 1), Row(table, 3, 2)};
	EXPECT_TRUE(rows[0]->woFlags & WOF_MINICELL);
	EXPECT_EQ(rows[0]->relative.Width(), 400);
	EXPECT_EQ(rows[0]->relative.Height(), 12);
	// Starting in the last cell forces L_NEXT out of the row, into cell 0 of the one below.
	rows[1]->Activate_Cell_At(2, 0);
	EXPECT_EQ(rows[1]->Event(UI_EVENT(L_NEXT)), L_NEXT);
	EXPECT_EQ(Current_Cell(rows[2]), 0);
	EXPECT_EQ(table.shown, std::vector<UI_WINDOW_OBJECT *>{rows[2]});
	rows[1]->Activate_Cell_At(0, 0);
	rows[1]->Event(UI_EVENT(L_PREVIOUS));
	EXPECT_EQ(Current_Cell(rows[0]), 2);
	// Right stays in the row while a cell is left, 1 to 2; Down then keeps column 2 in the next
	// row.
	rows[1]->Activate_Cell_At(1, 0);
	rows[1]->Event(UI_EVENT(L_RIGHT));
	EXPECT_EQ(Current_Cell(rows[1]), 2);
	rows[1]->Event(UI_EVENT(L_DOWN));
	EXPECT_EQ(Current_Cell(rows[2]), 2);
	// Forgets the rows shown by the earlier moves, so the empty check covers the two edge moves
	// alone.
	table.shown.clear();
	rows[0]->Activate_Cell_At(1, 0);
	rows[0]->Event(UI_EVENT(L_UP)); // the first row has nothing above it
	rows[2]->Activate_Cell_At(2, 0);
	rows[2]->Event(UI_EVENT(L_NEXT)); // nor the last below it
	EXPECT_EQ(Current_Cell(rows[0]), 1);
	EXPECT_TRUE(table.shown.empty());
	// Page keys belong to the table; a row that cannot be current leaves them.
	EXPECT_EQ(rows[0]->Event(UI_EVENT(L_PGDN)), S_UNKNOWN);
	rows[0]->woAdvancedFlags |= WOAF_NON_CURRENT;
	EXPECT_EQ(rows[0]->Event(UI_EVENT(L_PGDN)), S_UNKNOWN);
}

TEST(TableRows, OneCellRowsMoveLeftAndRightBetweenRows)
{
	TABLE table;
	TABLE_ROW *rows[2] = {Row(table, 1, 0), Row(table, 1, 1)};
	EXPECT_EQ(rows[0]->Move(L_RIGHT, 0).offset, 0);
	// A negative step goes with the following row: the L_RIGHT event below lands in rows[1].
	EXPECT_EQ(rows[0]->Move(L_RIGHT, 0).step, -1);
	EXPECT_EQ(rows[0]->Move(L_LEFT, 0).step, 1);
	rows[0]->Activate_Cell_At(0, 0);
	rows[0]->Event(UI_EVENT(L_RIGHT));
	EXPECT_EQ(Current_Cell(rows[1]), 0);
	EXPECT_EQ(table.shown, std::vector<UI_WINDOW_OBJECT *>{rows[1]});
	// Asking for zero cells still gives a count of 1.
	TABLE_ROW clamped(0, 0, 0, 10, 1);
	EXPECT_EQ(clamped.Cell_Count(), 1);
}
