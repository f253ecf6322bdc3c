// The schedule rows of the recharge, evapotranspiration and concentration windows, the
// greying of a table's fields and the screen position of a point in a window.
#include "proptest.h"

#include "properties/schedrow.h"
#include "widgets/helpbtn.h"

#include <memory>

namespace {

// Types a text into a field as the user does and confirms it: the kit's check answers.
int Confirm(REAL_FIELD *field, const char *text)
{
	// The text is put in by code, so the check has to be called explicitly; NMI_OK means the entry
	// is accepted.
	field->DataSet(text);
	return field->Validate(0);
}

} // namespace

TEST(ScheduleRows, EachKindHasItsColumnsRangesAndAccessors)
{
	ET_SCHEDULE_ROW et(0.0, 10.0, -2.5, 4.0);
	RECHARGE_SCHEDULE_ROW recharge(5.0, 10.0, 0.001);
	CONC_SCHEDULE_ROW conc(0.0, 1.0, 300.0);
	// Start and Stop count as cells too: 2 + 2 values for evapotranspiration, 2 + 1 for the
	// others. The widths below follow at 110 a cell.
	EXPECT_EQ(et.Cell_Count(), 4);
	EXPECT_EQ(recharge.Cell_Count(), 3);
	EXPECT_EQ(conc.Cell_Count(), 3);
	EXPECT_EQ(et.relative.Width(), 440);
	EXPECT_EQ(recharge.relative.Width(), 330);
	EXPECT_EQ(et.Rate(), -2.5);
	EXPECT_EQ(et.Depth(), 4.0);
	EXPECT_EQ(recharge.Rate(), 0.001);
	EXPECT_EQ(recharge.Start(), 5.0);
	EXPECT_EQ(conc.Value(), 300.0);
	EXPECT_EQ(et.Value_Field(1)->relative.left, 34);
	// A new row makes Stop current, not Start.
	EXPECT_EQ(et.Current(), et.Stop_Field());
	et.Set_Depth(7.0);
	recharge.Set_Rate(2.0);
	conc.Set_Value(1.5);
	EXPECT_EQ(et.Depth(), 7.0);
	EXPECT_EQ(recharge.Rate(), 2.0);
	EXPECT_EQ(conc.Value(), 1.5);

	struct
	{
		REAL_FIELD *field;
		const char *text;
		// Compared with the result of a != test, so it must be exactly 0 or 1. The limits
		// themselves are accepted: -1e7, 0 and 1e9 pass, while -2e7, -0.5 and 1.1e9 do not.
		int refused;
	} entries[] = {
		{et.Value_Field(0), "-2e7", 1}, {et.Value_Field(0), "-1e7", 0}, {et.Value_Field(1), "-0.5", 1},
		{et.Value_Field(1), "0", 0},    {recharge.Value_Field(0), "2e7", 1}, {conc.Value_Field(0), "1.1e9", 1},
		{conc.Value_Field(0), "1e9", 0}, {conc.Value_Field(0), "-1", 1},
	};
	for (auto &e : entries)
		EXPECT_EQ(Confirm(e.field, e.text) != NMI_OK, e.refused) << e.text;
}

TEST(ScheduleRows, ABlankRowIsCompleteOnceStopAndEveryValueAreTyped)
{
	ET_SCHEDULE_ROW row;
	EXPECT_EQ(row.Start(), 0.0);
	EXPECT_FALSE(row.Start_Blank());
	EXPECT_TRUE(row.Is_Incomplete());
	EXPECT_EQ(Confirm(row.Stop_Field(), "10"), NMI_OK);
	EXPECT_EQ(Confirm(row.Value_Field(0), "1"), NMI_OK);
	// One blank value, here the depth, is enough to keep the row incomplete.
	EXPECT_TRUE(row.Is_Incomplete());
	EXPECT_EQ(Confirm(row.Value_Field(1), "2"), NMI_OK);
	EXPECT_FALSE(row.Is_Incomplete());

	// New rows start at the Stop, or at the row's own Start, and are blank otherwise.
	RECHARGE_SCHEDULE_ROW recharge(4.0, 10.0, 1.0);
	CONC_SCHEDULE_ROW conc(4.0, 10.0, 1.0);
	// The Stop typed into the blank row above is 10, as in the other two, so one expected Start
	// serves all three.
	for (TIME_ROW *source : {(TIME_ROW *)&row, (TIME_ROW *)&recharge, (TIME_ROW *)&conc})
	{
		// The argument 0 asks for the row after the source and 1 for the row before it. The caller
		// owns the result.
		std::unique_ptr<TIME_ROW> after(source->New_Row(0)), before(source->New_Row(1));
		EXPECT_STREQ(after->ClassName(), source->ClassName());
		EXPECT_EQ(after->Start(), 10.0);
		EXPECT_EQ(before->Start(), source->Start());
		EXPECT_TRUE(after->Stop_Blank());
		EXPECT_TRUE(after->Is_Incomplete());
		EXPECT_EQ(after->Current(), after->Stop_Field());
		// Going back from Stop, the second cell, wraps to the last value instead of reaching
		// Start: 2 cells on in a row of four, 1 in a row of three.
		EXPECT_EQ(after->Move(L_PREVIOUS, 1).offset, after->Cell_Count() - 2);
	}
}

TEST(ScheduleRows, GreyingKeepsTheValues)
{
	ET_SCHEDULE_ROW row(0.0, 10.0, 1.0, 2.0);
	row.Enable(0);
	for (int i = 0; i < 2; ++i)
		EXPECT_TRUE(row.Value_Field(i)->woFlags & WOF_NON_SELECTABLE);
	EXPECT_TRUE(row.Stop_Field()->woFlags & WOF_NON_SELECTABLE);
	row.Enable(1);
	EXPECT_FALSE(row.Stop_Field()->woFlags & WOF_NON_SELECTABLE);
	EXPECT_FALSE(row.Value_Field(1)->woFlags & WOF_NON_SELECTABLE);
	// Enabling a row leaves its Start locked, unlike Enable_Window_Fields, which opens it as well.
	EXPECT_TRUE(row.Start_Field()->woFlags & WOF_NON_SELECTABLE);
	EXPECT_EQ(row.Stop(), 10.0);
	EXPECT_EQ(row.Rate(), 1.0);
	EXPECT_EQ(row.Depth(), 2.0);
}

TEST(WindowFields, EnablingMakesEveryFieldSelectableAndTheLastOneCurrent)
{
	UIW_WINDOW table(0, 0, 40, 10);
	RECHARGE_SCHEDULE_ROW *first = new RECHARGE_SCHEDULE_ROW(0.0, 1.0, 1.0);
	RECHARGE_SCHEDULE_ROW *second = new RECHARGE_SCHEDULE_ROW(1.0, 2.0, 1.0);
	UIW_PROMPT *label = new UIW_PROMPT(1, 0, "Rate");
	second->Add(label);
	table + first + second;
	Enable_Window_Fields(&table, 0);
	EXPECT_TRUE(first->Stop_Field()->woFlags & WOF_NON_SELECTABLE);
	EXPECT_TRUE(second->Value_Field(0)->woFlags & WOF_NON_SELECTABLE);
	// Only the rows' fields are greyed; a prompt inside a row keeps its flags.
	EXPECT_FALSE(label->woFlags & WOF_NON_SELECTABLE);
	Enable_Window_Fields(&table, 1);
	for (RECHARGE_SCHEDULE_ROW *row : {first, second})
	{
		EXPECT_FALSE(row->Start_Field()->woFlags & WOF_NON_SELECTABLE);
		EXPECT_EQ(row->Current(), row->Value_Field(0));
	}
	EXPECT_EQ(first->Rate(), 1.0);
}

TEST(WindowFields, AScreenPositionIsTheClientPointMovedByTheRegionLessThree)
{
	KIT_NEEDS_DISPLAY();
	KIT_TEST_APPLICATION app;
	UIW_WINDOW *window = new UIW_WINDOW(10, 5, 30, 8);
	app.windowManager->Add(window);
	app.Drain();
	int x0, y0, x, y;
	// An empty region and a zero point give a reference position, so the differences below don't
	// depend on where the window lands on the screen.
	Get_Screen_Position(window->screenID, UI_REGION{0, 0, 0, 0}, 0, 0, x0, y0);
	Get_Screen_Position(window->screenID, UI_REGION{40, 24, 100, 48}, 5, 7, x, y);
	// 40 + 5 and 24 + 7; the three taken off is in both calls and cancels out.
	EXPECT_EQ(x - x0, 45);
	EXPECT_EQ(y - y0, 31);
	// Without a window no origin is added, which leaves the bare sum: 40 + 5 - 3 = 42 and 24 + 7 -
	// 3 = 28.
	Get_Screen_Position(nullptr, UI_REGION{40, 24, 100, 48}, 5, 7, x, y);
	EXPECT_EQ(x, 42);
	EXPECT_EQ(y, 28);
}
