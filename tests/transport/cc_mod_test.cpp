// The constant-concentration properties: the property 0 of an empty list, and the property
// windows, which show and change only the properties after it.
#include "core/cell.h"
#include "kit/kit_test.h"
#include "properties/propdef.h"
#include "properties/schedrow.h"
#include "tests/shell/windowsteps.h"
#include "transport/cc_mod.h"
#include "transport/cc_win.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Builds lists of concentration schedules, works the edit windows as a user would and reads the
// outcome back as plain numbers. Property turns rows of numbers into periods and Entries turns a
// list back into rows, so a whole list is compared at once; Rows does the same for what a window
// shows. The fixture puts property 0 into the list first, and the tests add their own properties
// behind it. Events sent straight to a window are drained before its state is read.
typedef std::vector<std::vector<double>> PERIODS;

CONST_CONC_PROPERTY *Property(int number, const PERIODS &periods)
{
	CONST_CONC_PROPERTY *property = new CONST_CONC_PROPERTY;
	property->Set_Number(number);
	// A row is start, stop, concentration, but the period takes its concentration first: {0, 10,
	// 2} is passed on as 2, 0, 10.
	for (const auto &p : periods)
		property->Add(new CONST_CONC_PERIOD(number, p[2], p[0], p[1]));
	return property;
}

// Each entry of the list: its number, then start, stop and concentration of each period.
std::vector<std::vector<double>> Entries(PROPERTY_LIST &list)
{
	std::vector<std::vector<double>> entries;
	for (PROPERTY_DEFINITION *entry = list.First(); entry; entry = list.Next())
	{
		CONST_CONC_PROPERTY *property = dynamic_cast<CONST_CONC_PROPERTY *>(entry);
		// The number comes first and three values follow for each period, so {1, 0, 10, 6, 10, 30,
		// 9} is property 1 with 6 from 0 to 10 and 9 from 10 to 30.
		std::vector<double> shown{static_cast<double>(property->Number())};
		for (CONST_CONC_PERIOD *p = property->First(); p; p = property->Next())
			shown.insert(shown.end(), {p->Start(), p->Stop(), p->Concentration()});
		entries.push_back(shown);
	}
	return entries;
}

TEST(ConstantConcentrationList, AnEmptyListGetsPropertyZeroOnlyOnce)
{
	PROPERTY_LIST list;
	EXPECT_EQ(Ensure_Constant_Concentration_Placeholder(&list), 1);
	EXPECT_EQ(Ensure_Constant_Concentration_Placeholder(&list), 0);
	EXPECT_EQ(Ensure_Constant_Concentration_Placeholder(nullptr), 0);
	// Property 0 carries the number -1 and one period from 0 to 0 with concentration -1.
	EXPECT_EQ(Entries(list), (std::vector<std::vector<double>>{{-1, 0, 0, -1}}));
}

class ConstantConcentrationWindows : public ::testing::Test
{
protected:
	void SetUp() override
	{
		if (!KIT_TEST_APPLICATION::Display_Available())
			GTEST_SKIP() << "no X display";
		app.reset(new KIT_TEST_APPLICATION);
		Ensure_Constant_Concentration_Placeholder(&list);
	}
	void TearDown() override
	{
		// A skipped test comes through here too, with app still null. The application goes before
		// the list, to which its windows hold a pointer.
		if (app)
			app->Drain();
		app.reset();
	}
	template <class W> W *Show(W *window)
	{
		app->windowManager->Add(window);
		app->Drain();
		return window;
	}
	void Press(UIW_WINDOW *window, const char *text) { Press_Text(app.get(), window, text); }
	static PERIODS Rows(SCHEDULE_PROPERTY_WINDOW *w)
	{
		PERIODS rows;
		// The row after the last one is null, which ends the loop.
		for (int i = 0; w->Row(i); ++i)
			rows.push_back({w->Row(i)->Start(), w->Row(i)->Stop(), w->Row(i)->Value_Field(0)->Get_Value()});
		return rows;
	}

	std::unique_ptr<KIT_TEST_APPLICATION> app;
	PROPERTY_LIST list;
};

TEST_F(ConstantConcentrationWindows, PropertyZeroIsNeverShownAndStaysInFront)
{
	// Only property 0: the window shows a property 1 of one blank period.
	auto *edit = Show(new EDIT_CONC_WINDOW(5, 5, WOF_NO_FLAGS, nullptr, &list, 1));
	// The count and the position leave property 0 out: the blank property is 1 of 1.
	EXPECT_EQ(edit->Copy_Count(), 1);
	EXPECT_EQ(edit->Position(), 1);
	EXPECT_EQ(Rows(edit), (PERIODS{{0, 0, 0}}));
	EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(edit, "Edit Constant Concentration"), nullptr);
	Type_Value(app.get(), edit->Row(0)->Stop_Field(), 20);
	Type_Value(app.get(), edit->Row(0)->Value_Field(0), 4);
	Press(edit, "&OK");
	EXPECT_EQ(Entries(list), (std::vector<std::vector<double>>{{-1, 0, 0, -1}, {1, 0, 20, 4}}));

	// Cancel leaves the list as it was, the schedule edited in the window too.
	edit = Show(new EDIT_CONC_WINDOW(5, 5, WOF_NO_FLAGS, nullptr, &list, 1));
	EXPECT_EQ(Rows(edit), (PERIODS{{0, 20, 4}}));
	Type_Value(app.get(), edit->Row(0)->Value_Field(0), 9);
	Press(edit, "&Cancel");
	EXPECT_EQ(Entries(list), (std::vector<std::vector<double>>{{-1, 0, 0, -1}, {1, 0, 20, 4}}));
}

TEST_F(ConstantConcentrationWindows, TheMultiplierScalesTheValuesTheWindowOpenedWith)
{
	list.Add(Property(1, {{0, 10, 2}, {10, 30, 3}}));
	list.Add(Property(2, {{0, 5, 7}}));
	auto *edit = Show(new EDIT_CONC_WINDOW(5, 5, WOF_NO_FLAGS, nullptr, &list, 0));
	// A number outside the properties shows the last one.
	EXPECT_EQ(edit->Position(), 2);
	edit->Event(UI_EVENT(SCHEDULE_PROPERTY_WINDOW::PREVIOUS));
	app->Drain();
	ASSERT_EQ(edit->Position(), 1);
	for (double factor : {2.0, 3.0})
	{
		Type_Value(app.get(), edit->Multiplier_Field(), factor);
		app->Click(edit->Multiply_Button());
		app->Drain();
	}
	// 2 and 3 times the opening 2 and 3 give 6 and 9; had the factors built up, the rows would
	// show 12 and 18.
	EXPECT_EQ(Rows(edit), (PERIODS{{0, 10, 6}, {10, 30, 9}}));
	Press(edit, "&OK");
	EXPECT_EQ(Entries(list),
		(std::vector<std::vector<double>>{{-1, 0, 0, -1}, {1, 0, 10, 6, 10, 30, 9}, {2, 0, 5, 7}}));
}

TEST_F(ConstantConcentrationWindows, TheSingleCellWindowGivesTheCellTheNumberShown)
{
	list.Add(Property(1, {{0, 10, 2}}));
	list.Add(Property(2, {{0, 5, 7}}));
	CELL cell;
	cell.Set_Cncn_Ref(1);
	auto *single = Show(new EDIT_SINGLE_CONC_WINDOW(5, 5, WOF_NO_FLAGS, nullptr, &list, 1, &cell));
	EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(single, "Edit Single Constant Concentration"), nullptr);
	single->Event(UI_EVENT(SCHEDULE_PROPERTY_WINDOW::NEXT));
	app->Drain();
	EXPECT_EQ(Rows(single), (PERIODS{{0, 5, 7}}));
	Press(single, "&OK");
	EXPECT_EQ(cell.Cncn_Ref(), 2);
	// Property 0 and the two added: choosing another number for the cell adds no property.
	EXPECT_EQ(list.Count(), 3);
}

} // namespace
