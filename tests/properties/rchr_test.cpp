// The recharge and evapotranspiration modes on the real main window: the top-layer rule,
// their tools and windows, the schedule windows' multiplier, schedule copy and per-cell
// forms, the default schedule and the databases.
#include "propnav.h"
#include "proptest.h"

#include "core/cell.h"
#include "core/units.h"
#include "kit/uiw_list.h"
#include "properties/copyprmt.h"
#include "properties/evap_win.h"
#include "properties/propdef.h"
#include "properties/rchr_mod.h"
#include "properties/rchr_win.h"
#include "properties/schedrow.h"
#include "widgets/helpbar.h"

#include <algorithm>

namespace {

// Each inner list is {start, stop, rate}, reordered here to the constructor's rate, start, stop.
// It must hold at least three values, since the indexing is unchecked. {0, 100, 1e-3} becomes a
// period from 0 to 100 at 1e-3.
RECHARGE_PROPERTY *Recharge(int number, std::vector<std::vector<double>> periods)
{
	RECHARGE_PROPERTY *property = new RECHARGE_PROPERTY;
	property->Set_Number(number);
	for (auto &p : periods)
		property->Add(new RECHARGE_PERIOD(number, p[2], p[0], p[1]));
	return property;
}

// Takes {start, stop, rate, depth}, so four values per period. The depth has to come last in the
// list although the constructor wants it before the times.
ET_PROPERTY *ET(int number, std::vector<std::vector<double>> periods)
{
	ET_PROPERTY *property = new ET_PROPERTY;
	property->Set_Number(number);
	for (auto &p : periods)
		property->Add(new ET_PERIOD(number, p[2], p[3], p[0], p[1]));
	return property;
}

// Fixture shared by both modes: mode 10 is recharge and mode 11 is evapotranspiration. Open_Mode
// must run before the other helpers, directly or through Reopen, because it sets the window, group
// and editor they work on.
class ArealModuleTest : public PropertyNavTest
{
protected:
	// A main window with a model of 3 columns, 3 rows and 3 layers of 10 by 10 by 5, three
	// recharge and three evapotranspiration properties, the mode entered on the top layer.
	void Open_Mode(int mode, int fill = 3, int layers = 3)
	{
		window = new MAIN_WINDOW(0, 0, 80, 20, 1, arguments);
		domain = new MODEL_DOMAIN(3, 3, layers, 0.0, 0.0, 0.0, 10.0, 10.0, 5.0);
		window->Set_Model_Domain(domain);
		window->Drawing_Manager()->Set_Device(window->Screen_Device());
		app->windowManager->Add(window);
		app->Drain();
		window->Create_Modules();
		// The modules exist only after Create_Modules, so the lookup has to follow it. ASSERT
		// returns from the enclosing function, which is why this helper returns void.
		group = dynamic_cast<PROPERTY_MODULE *>(window->Slot(KIND_PROP));
		ASSERT_NE(group, nullptr);
		// The tables are filled before the mode is entered, because entering it with an empty
		// table brings up the default schedule window. Values scale with the number: property 3
		// has rates 3e-3 and 6e-3, and depths 6 and 9. The tests rely on this to tell the
		// properties apart.
		for (int i = 1; i <= fill; ++i)
		{
			Table(R_TABLE)->Add(Recharge(i, {{0, 100, 1e-3 * i}, {100, 365, 2e-3 * i}}));
			Table(E_TABLE)->Add(ET(i, {{0, 100, 1e-3 * i, 2.0 * i}, {100, 365, 2e-3 * i, 3.0 * i}}));
		}
		// Layer indices count from the bottom, while the texts shown to the user count from the
		// top. With three layers, index 2 is the one called layer 1.
		domain->Set_Current_Layer(layers - 1);
		// The mode switch is queued, so the queue must be drained before the edit module is looked
		// up.
		Put_Mode(SWITCH_MODE, mode);
		app->Drain();
		editor = dynamic_cast<TOP_LAYER_EDIT_MODULE *>(group->Edit_Module(mode));
		ASSERT_NE(editor, nullptr);
		module = editor;
		module->Zoom_Full();
		Redraw();
		// Clears what opening the mode left in the list, so that a test starts from an empty one.
		events.clear();
	}
	// The main window of the last test step goes; the mode opens afresh.
	void Reopen(int mode)
	{
		// On the first call there is no window yet. Later the window leaves the manager before it
		// is deleted, and group and editor must not be used until Open_Mode has set them again.
		if (window)
		{
			app->windowManager->Subtract(window);
			delete window;
			window = nullptr;
		}
		Open_Mode(mode);
	}
	PROPERTY_LIST *Table(int table) { return group->Table(table); }
	SCHEDULE_PROPERTY_WINDOW *Schedule_Window()
	{
		// Null when another kind of window is in front, such as a warning, so tests assert the
		// result before using it.
		return dynamic_cast<SCHEDULE_PROPERTY_WINDOW *>(Front());
	}
	static std::vector<double> Rates(SCHEDULE_PROPERTY_WINDOW *w, int column = 0)
	{
		// Reads what the fields show, not what the database holds. Row gives null past the last
		// row, which ends the loop. Column 0 is the rate; for evapotranspiration column 1 is the
		// depth.
		std::vector<double> rates;
		for (int i = 0; w->Row(i); ++i)
			rates.push_back(w->Row(i)->Value_Field(column)->Get_Value());
		return rates;
	}
	void Multiply_By(SCHEDULE_PROPERTY_WINDOW *w, const char *factor)
	{
		// Focus moves on to the number field so that the factor has been entered before the button
		// is clicked.
		Enter(w->Multiplier_Field(), factor, w->Number_Field());
		app->Click(w->Multiply_Button());
		app->Drain();
	}
	void Press(UIW_WINDOW *w, const char *text)
	{
		// The text has to be given as the button holds it, including the & of its hot key.
		UI_WINDOW_OBJECT *button = KIT_TEST_APPLICATION::Find_Text(w, text);
		ASSERT_NE(button, nullptr) << text;
		app->Click(button);
		app->Drain();
	}
	int Shows(const char *text)
	{
		// Looks in the front window alone and compares whole texts, so a fragment of a message
		// does not count as shown.
		auto texts = KIT_TEST_APPLICATION::Texts(Front());
		return std::find(texts.begin(), texts.end(), text) != texts.end();
	}

	// Both belong to the window's module tree and are not deleted here. Open_Mode looks them up
	// again for each new window.
	PROPERTY_MODULE *group = nullptr;
	TOP_LAYER_EDIT_MODULE *editor = nullptr;
};

TEST_F(ArealModuleTest, FiveToolsTheTextsAndTheLayerOfEachMode)
{
	const struct
	{
		int mode;
		const char *status, *layer;
		UI_HELP_CONTEXT help;
	} cases[] = {{10, "Recharge rate edit module", "Recharge Overlay", 50},
		{11, "Evapotranspiration edit module", "Evapotranspiration Overlay", 55}};
	for (const auto &c : cases)
	{
		// A new window for each case, so that neither tools nor status text can be left over from
		// the other mode.
		Reopen(c.mode);
		EXPECT_EQ(Tools(), (std::vector<std::string>{"Assign Single", "Assign Line", "Assign Polygon", "Assign Window",
							   "Edit Property"}));
		EXPECT_STREQ(window->Status_Bar()->Hint_Field()->DataGet(), c.status);
		EXPECT_EQ(window->helpContext, c.help);
		EXPECT_EQ(editor->Property_List(), Table(c.mode == 10 ? R_TABLE : E_TABLE));
		ASSERT_NE(Map()->Get_Layer(c.layer), nullptr);
		// The overlay in the map must be the very object the module holds, not a second layer of
		// the same name.
		EXPECT_EQ(Map()->Get_Layer(c.layer), editor->Layer());
		EXPECT_EQ(editor->Layer()->Visible(), 1);
		// With properties present, entering the mode opens no prompt, so the main window stays in
		// front.
		EXPECT_EQ(Front(), window);
	}
}

TEST_F(ArealModuleTest, ToolsWorkOnlyOnTheTopLayerInPlan)
{
	Open_Mode(10);
	Send(PROPERTY_EDIT_MODULE::ASSIGN_POLYGON);
	EXPECT_EQ(editor->Tool(), PROPERTY_EDIT_MODULE::ASSIGN_POLYGON);
	Send(POPUP_CANCELLED);

	// Index 1 is the middle of the three layers, so the same tool that was accepted on the top
	// layer is now refused with a warning and stays unset.
	domain->Set_Current_Layer(1);
	Send(PROPERTY_EDIT_MODULE::ASSIGN_POLYGON);
	EXPECT_EQ(editor->Tool(), 0);
	ASSERT_STREQ(Front()->ClassName(), "WARNING_WINDOW");
	EXPECT_TRUE(Shows("Can only assign recharge when viewing layer 1"));
	Close_Front();

	// In a row view every tool of both modules warns.
	const struct
	{
		EVENT_TYPE tool;
		const char *recharge, *et;
	} cases[] = {
		{PROPERTY_EDIT_MODULE::ASSIGN_SINGLE, "Can only assign recharge when viewing layer 1",
			"Can only assign evapotranspiration when viewing layer 1"},
		{PROPERTY_EDIT_MODULE::ASSIGN_LINE, "Can only assign recharge when viewing layer 1",
			"Can only assign evapotranspiration when viewing layer 1"},
		{PROPERTY_EDIT_MODULE::ASSIGN_WINDOW, "Can only assign recharge when viewing layer 1",
			"Can only assign evapotranspiration when viewing layer 1"},
		{PROPERTY_EDIT_MODULE::EDIT_SINGLE, "Can only edit recharge when viewing layer 1",
			"Can only edit evapotranspiration when viewing layer 1"},
		{PROPERTY_EDIT_MODULE::EDIT_PROPERTY, "Can only edit recharge rates when viewing layer 1",
			"Can only edit evapotranspiration rates when viewing layer 1"},
		{PROPERTY_EDIT_MODULE::DATABASE, "Can only view the recharge distribution when viewing layer 1",
			"Can only view the evapotranspiration distribution when viewing layer 1"},
	};
	// The first pass goes on with the recharge window opened above; only evapotranspiration needs
	// a new one.
	for (int mode : {10, 11})
	{
		if (mode == 11)
			Reopen(11);
		// The top layer is made current first, so the row view alone is the reason for the
		// warnings that follow.
		domain->Set_Current_Layer(2);
		domain->Set_View_Mode(By_Row);
		for (const auto &c : cases)
		{
			Send(c.tool);
			ASSERT_STREQ(Front()->ClassName(), "WARNING_WINDOW") << c.tool;
			EXPECT_TRUE(Shows(mode == 10 ? c.recharge : c.et)) << c.tool;
			EXPECT_EQ(editor->Tool(), 0);
			Close_Front();
		}
		domain->Set_View_Mode(By_Layer);
	}
}

TEST_F(ArealModuleTest, TheWindowsOfBothModes)
{
	const struct
	{
		int mode;
		EVENT_TYPE tool;
		const char *class_name, *title;
		UI_HELP_CONTEXT help;
	} cases[] = {
		{10, PROPERTY_EDIT_MODULE::EDIT_PROPERTY, "EDIT_RECHARGE_WINDOW", "Edit Recharge", 51},
		{10, PROPERTY_EDIT_MODULE::ASSIGN_SINGLE, "ASSIGN_RECHARGE_WINDOW", "Assign Recharge", 52},
		{10, PROPERTY_EDIT_MODULE::DATABASE, "RECHARGE_PROPERTY_DATABASE_WINDOW", "Recharge Property Database", 53},
		{11, PROPERTY_EDIT_MODULE::EDIT_PROPERTY, "EDIT_ET_WINDOW", "Edit Evapotranspiration", 56},
		{11, PROPERTY_EDIT_MODULE::ASSIGN_SINGLE, "ASSIGN_ET_WINDOW", "Assign Evapotranspiration", 57},
		{11, PROPERTY_EDIT_MODULE::DATABASE, "ET_PROPERTY_DATABASE_WINDOW", "ET Property Database", 58},
	};
	// Remembers the mode now open, so the six cases build just two main windows. The cases must
	// stay grouped by mode for that.
	int open = 0;
	for (const auto &c : cases)
	{
		if (open != c.mode)
		{
			Reopen(c.mode);
			open = c.mode;
		}
		Send(c.tool);
		ASSERT_STREQ(Front()->ClassName(), c.class_name);
		EXPECT_STREQ(Front()->Title_Text(), c.title);
		EXPECT_EQ(Front()->helpContext, c.help);
		Close_Front();
		// Closing the window is followed by a cancel to the module, so that the next case does not
		// start with the previous tool pending.
		Send(POPUP_CANCELLED);
	}
}

// A factor applies to the base rates, not to the rates shown. From 1e-3, factor 2 gives 2e-3 and
// then factor 3 gives 3e-3, not 6e-3. Factor 0 can be undone for the same reason: a following 2
// brings back 2e-3.
TEST_F(ArealModuleTest, TheMultiplierIsAbsoluteToTheBaseRates)
{
	Open_Mode(10);
	Send(PROPERTY_EDIT_MODULE::EDIT_PROPERTY);
	SCHEDULE_PROPERTY_WINDOW *w = Schedule_Window();
	ASSERT_NE(w, nullptr);
	EXPECT_EQ(w->Position(), 1);
	EXPECT_EQ(Rates(w), (std::vector<double>{1e-3, 2e-3}));
	Multiply_By(w, "2");
	EXPECT_EQ(Rates(w), (std::vector<double>{2e-3, 4e-3}));
	Multiply_By(w, "3");
	EXPECT_EQ(Rates(w), (std::vector<double>{3e-3, 6e-3}));
	Multiply_By(w, "0");
	EXPECT_EQ(Rates(w), (std::vector<double>{0.0, 0.0}));
	// With a zero multiplier the first row's Stop field is locked. The next nonzero factor unlocks
	// it again, while the Start field of that row is still locked.
	EXPECT_TRUE(w->Row(0)->Stop_Field()->woFlags & WOF_NON_SELECTABLE);
	Multiply_By(w, "2");
	EXPECT_EQ(Rates(w), (std::vector<double>{2e-3, 4e-3}));
	EXPECT_FALSE(w->Row(0)->Stop_Field()->woFlags & WOF_NON_SELECTABLE);
	EXPECT_TRUE(w->Row(0)->Start_Field()->woFlags & WOF_NON_SELECTABLE);
	// A row the table added after the base rates were recorded keeps its rate on OK.
	RECHARGE_SCHEDULE_ROW *added = new RECHARGE_SCHEDULE_ROW(365, 400, 7e-3);
	w->Table()->Add(added);
	Press(w, "&OK");
	ASSERT_EQ(Front(), window);
	RECHARGE_PROPERTY *first = Recharge_Property_At(Table(R_TABLE), 1);
	ASSERT_NE(first, nullptr);
	// The factor ends up in the stored rates, and the property's own multiplier reads 1. The two
	// original periods hold the doubled rates, and the added third one keeps 7e-3 unscaled.
	EXPECT_EQ(first->_multiplier, 1.0);
	ASSERT_EQ(first->Count(), 3);
	EXPECT_DOUBLE_EQ(first->Period(1)->Rate(), 2e-3);
	EXPECT_DOUBLE_EQ(first->Period(2)->Rate(), 4e-3);
	EXPECT_DOUBLE_EQ(first->Period(3)->Rate(), 7e-3);
	for (int i = 2; i <= 3; ++i)
		EXPECT_EQ(Recharge_Property_At(Table(R_TABLE), i)->_multiplier, 1.0);
}

TEST_F(ArealModuleTest, MultiplyingEvapotranspirationLeavesTheDepths)
{
	Open_Mode(11);
	Send(PROPERTY_EDIT_MODULE::EDIT_PROPERTY);
	SCHEDULE_PROPERTY_WINDOW *w = Schedule_Window();
	ASSERT_NE(w, nullptr);
	Multiply_By(w, "2");
	EXPECT_EQ(Rates(w), (std::vector<double>{2e-3, 4e-3}));
	// Column 1 holds the depths, which must still be 2 and 3 after the rates in column 0 have
	// doubled.
	EXPECT_EQ(Rates(w, 1), (std::vector<double>{2.0, 3.0}));
	// A rate typed after the multiplication stays as typed.
	Enter(w->Row(0)->Value_Field(0), "9e-3", w->Number_Field());
	Press(w, "&OK");
	ET_PROPERTY *first = ET_Property_At(Table(E_TABLE), 1);
	ASSERT_NE(first, nullptr);
	// The first period stores the typed 9e-3, neither doubled nor reset to its base, while the
	// untouched second period stores the multiplied 4e-3.
	EXPECT_DOUBLE_EQ(first->Period(1)->rate, 9e-3);
	EXPECT_DOUBLE_EQ(first->Period(2)->rate, 4e-3);
	EXPECT_DOUBLE_EQ(first->Period(1)->depth, 2.0);
	EXPECT_EQ(first->_multiplier, 1.0);
}

TEST_F(ArealModuleTest, CopyingASchedule)
{
	for (int mode : {10, 11})
	{
		Reopen(mode);
		PROPERTY_LIST *list = Table(mode == 10 ? R_TABLE : E_TABLE);
		Send(PROPERTY_EDIT_MODULE::EDIT_PROPERTY);
		SCHEDULE_PROPERTY_WINDOW *w = Schedule_Window();
		ASSERT_NE(w, nullptr);
		// Its own number: nothing.
		Enter(w->Copy_Field(), "1", w->Number_Field());
		Press(w, "Copy schedule from:");
		EXPECT_EQ(Rates(w), (std::vector<double>{1e-3, 2e-3}));
		// A property that does not exist: warned, the field back at the current number.
		Enter(w->Copy_Field(), "4", w->Number_Field());
		// The number is checked when the field is left, so the warning appears before the copy
		// button is pressed.
		ASSERT_STREQ(Front()->ClassName(), "WARNING_EVENT_WINDOW");
		EXPECT_TRUE(Shows("Property 4 does not exist."));
		Close_Front();
		EXPECT_EQ(w->Copy_Field()->Get_Value(), 1);
		// Copy, then Cancel: nothing changes.
		Enter(w->Copy_Field(), "3", w->Number_Field());
		Press(w, "Copy schedule from:");
		// The rows already show property 3's rates, but the copy lives in the window alone until
		// OK.
		EXPECT_EQ(Rates(w), (std::vector<double>{3e-3, 6e-3}));
		Press(w, "&Cancel");
		// Reads the schedule back from the database through the kind's own reader, so one check
		// serves both modes.
		SCHEDULE_COPY copy;
		(mode == 10 ? Recharge_Kind() : ET_Kind()).read(list->Go_To(1), copy);
		EXPECT_DOUBLE_EQ(copy.periods[0].values[0], 1e-3);
		// Copy, then OK: the target has the source's schedule (depths too).
		Send(PROPERTY_EDIT_MODULE::EDIT_PROPERTY);
		w = Schedule_Window();
		ASSERT_NE(w, nullptr);
		Enter(w->Copy_Field(), "3", w->Number_Field());
		Press(w, "Copy schedule from:");
		Press(w, "&OK");
		(mode == 10 ? Recharge_Kind() : ET_Kind()).read(list->Go_To(1), copy);
		// The copy brings over the periods but not the number: property 1 is still number 1.
		EXPECT_EQ(copy.number, 1);
		EXPECT_DOUBLE_EQ(copy.periods[1].values[0], 6e-3);
		if (mode == 11)
		{
			// Property 3 was built with depths 2.0 * 3 and 3.0 * 3, hence 6 and 9.
			EXPECT_DOUBLE_EQ(copy.periods[0].values[1], 6.0);
			EXPECT_DOUBLE_EQ(copy.periods[1].values[1], 9.0);
		}
	}
}

TEST_F(ArealModuleTest, StepsNumbersAndTheHighestPropertyNumber)
{
	Open_Mode(10);
	Send(PROPERTY_EDIT_MODULE::EDIT_PROPERTY);
	SCHEDULE_PROPERTY_WINDOW *w = Schedule_Window();
	ASSERT_NE(w, nullptr);
	// Stepping stops at both ends and does not wrap: PREVIOUS on property 1 stays at 1, and NEXT
	// on property 3 stays at 3.
	w->Event(UI_EVENT(SCHEDULE_PROPERTY_WINDOW::PREVIOUS));
	EXPECT_EQ(w->Position(), 1);
	Enter(w->Number_Field(), "3", w->Copy_Field());
	EXPECT_EQ(w->Position(), 3);
	w->Event(UI_EVENT(SCHEDULE_PROPERTY_WINDOW::NEXT));
	EXPECT_EQ(w->Position(), 3);
	Enter(w->Number_Field(), "5", w->Copy_Field());
	ASSERT_STREQ(Front()->ClassName(), "WARNING_EVENT_WINDOW");
	EXPECT_TRUE(Shows("Property 5 does not exist."));
	Close_Front();
	// After the refused 5 the field shows the last valid number again, so it keeps agreeing with
	// the property on display.
	EXPECT_EQ(w->Number_Field()->Get_Value(), 3);
	// Zone numbers are 16 bits: the field takes no number above 32767.
	EXPECT_STREQ(w->Number_Field()->Range(), "1..32767");
	EXPECT_STREQ(w->Copy_Field()->Range(), "1..32767");
	Press(w, "&Cancel");

	// Opening on a number above the count shows the last property.
	editor->Set_Current_Property(0);
	Send(PROPERTY_EDIT_MODULE::EDIT_PROPERTY);
	ASSERT_NE(Schedule_Window(), nullptr);
	EXPECT_EQ(Schedule_Window()->Position(), 3);
	Close_Front();
}

TEST_F(ArealModuleTest, TheAssignWindowShowsExistingPropertiesReadOnly)
{
	Open_Mode(10);
	Send(PROPERTY_EDIT_MODULE::ASSIGN_WINDOW);
	// Two opposite corners of the selection. Cells are 10 wide, so the rectangle from (1, 1) to
	// (19, 9) takes in two neighbouring cells of one row, checked at the end.
	Click_At(1, 1);
	Click_At(19, 9);
	SCHEDULE_PROPERTY_WINDOW *w = Schedule_Window();
	ASSERT_NE(w, nullptr);
	EXPECT_TRUE(w->Row(0)->Stop_Field()->woFlags & WOF_NON_SELECTABLE);
	EXPECT_TRUE(w->Multiply_Button()->woFlags & WOF_NON_SELECTABLE);
	Press(w, "New");
	// New appends after the three existing properties and starts with a single unfinished row. Its
	// Stop field and the multiply button are unlocked, unlike those of an existing property.
	EXPECT_EQ(w->Position(), 4);
	EXPECT_EQ(w->Row_Count(), 1);
	EXPECT_TRUE(w->Row(0)->Is_Incomplete());
	EXPECT_FALSE(w->Row(0)->Stop_Field()->woFlags & WOF_NON_SELECTABLE);
	EXPECT_FALSE(w->Multiply_Button()->woFlags & WOF_NON_SELECTABLE);
	// Stepping back to property 3 locks the fields again, so the lock follows the property shown
	// and not the window. NEXT then returns to the new property 4.
	w->Event(UI_EVENT(SCHEDULE_PROPERTY_WINDOW::PREVIOUS));
	EXPECT_TRUE(w->Row(0)->Stop_Field()->woFlags & WOF_NON_SELECTABLE);
	w->Event(UI_EVENT(SCHEDULE_PROPERTY_WINDOW::NEXT));
	// The new property's schedule is still incomplete: OK is refused.
	Press(w, "&OK");
	ASSERT_STREQ(Front()->ClassName(), "WARNING_WINDOW");
	EXPECT_TRUE(Shows("Invalid time schedule"));
	Close_Front();
	Enter(w->Row(0)->Stop_Field(), "365", w->Row(0)->Value_Field(0));
	Enter(w->Row(0)->Value_Field(0), "4e-3", w->Number_Field());
	Press(w, "&OK");
	ASSERT_EQ(Front(), window);
	EXPECT_EQ(Table(R_TABLE)->Count(), 4);
	EXPECT_EQ(domain->Cell(2, 0, 0)->R_Ref(), 4);
	EXPECT_EQ(domain->Cell(2, 1, 0)->R_Ref(), 4);
	// A cell outside the rectangle and the cell one layer below a selected one both keep property
	// 1.
	EXPECT_EQ(domain->Cell(2, 2, 2)->R_Ref(), 1);
	EXPECT_EQ(domain->Cell(1, 0, 0)->R_Ref(), 1);
}

TEST_F(ArealModuleTest, ThePerCellWindows)
{
	for (int mode : {10, 11})
	{
		Reopen(mode);
		PROPERTY_LIST *list = Table(mode == 10 ? R_TABLE : E_TABLE);
		const SCHEDULE_KIND &kind = mode == 10 ? Recharge_Kind() : ET_Kind();
		// The cell under the later click at (15, 15): with a cell size of 10 both indices are 1,
		// on the top layer, index 2.
		CELL *cell = domain->Cell(2, 1, 1);
		// Zone 2 is set so that the window has to read the cell's own number; opening on property
		// 1 would otherwise look right by chance.
		kind.set_cell_zone(cell, 2);
		Send(PROPERTY_EDIT_MODULE::EDIT_SINGLE);
		Click_At(15, 15);
		SCHEDULE_PROPERTY_WINDOW *w = Schedule_Window();
		ASSERT_NE(w, nullptr);
		EXPECT_EQ(w->Form(), SCHEDULE_PROPERTY_WINDOW::CELL_FORM);
		EXPECT_EQ(w->Position(), 2);
		EXPECT_EQ(editor->Current_Property(), 2);
		Enter(w->Number_Field(), "3", w->Copy_Field());
		Enter(w->Row(0)->Value_Field(0), "5e-3", w->Copy_Field());
		Press(w, "&OK");
		ASSERT_EQ(Front(), window);
		// In both modes the cell takes the number chosen in the window. The modes differ in what
		// happens to the edited rate, checked below.
		EXPECT_EQ(kind.cell_zone(cell), 3);
		SCHEDULE_COPY copy;
		kind.read(list->Go_To(3), copy);
		// Recharge keeps the database as it was; evapotranspiration stores the schedule.
		EXPECT_DOUBLE_EQ(copy.periods[0].values[0], mode == 10 ? 3e-3 : 5e-3) << mode;
	}
}

TEST_F(ArealModuleTest, APerCellScheduleThatIsRefusedLeavesTheCell)
{
	Open_Mode(11);
	// Start and stop are both 0, so the period has no length. This makes property 4 an existing
	// property whose schedule cannot be accepted.
	Table(E_TABLE)->Add(ET(4, {{0, 0, 1e-3, 1.0}}));
	CELL *cell = domain->Cell(2, 1, 1);
	Send(PROPERTY_EDIT_MODULE::EDIT_SINGLE);
	Click_At(15, 15);
	SCHEDULE_PROPERTY_WINDOW *w = Schedule_Window();
	ASSERT_NE(w, nullptr);
	Enter(w->Number_Field(), "4", w->Copy_Field());
	Press(w, "&OK");
	ASSERT_STREQ(Front()->ClassName(), "WARNING_WINDOW");
	EXPECT_TRUE(Shows("Invalid time schedule"));
	Close_Front();
	// The schedule is checked before the cell is changed, so the refused OK leaves it with
	// property 1 although 4 was chosen.
	EXPECT_EQ(cell->E_Ref(), 1);
	Press(w, "&Cancel");
}

TEST_F(ArealModuleTest, AnEmptyDatabaseAsksForTheDefaultSchedule)
{
	// A fill of 0 leaves both tables empty, which is what brings up the default schedule window on
	// entering the mode.
	Open_Mode(10, 0);
	ASSERT_STREQ(Front()->ClassName(), "DEFAULT_RECHARGE_WINDOW");
	EXPECT_STREQ(Front()->Title_Text(), "Default Recharge");
	// Asking changes nothing; the schedule taken is the work to save.
	EXPECT_EQ(editor->Is_Modified(), 0);
	// A mouse has a way back: its Cancel (the road test shows it leaves nothing changed).
	EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(Front(), "&Cancel"), nullptr);
	// One incomplete row is refused.
	Press(Front(), "&OK");
	ASSERT_STREQ(Front()->ClassName(), "WARNING_WINDOW");
	EXPECT_TRUE(Shows("Invalid time schedule"));
	Close_Front();
	auto *defaults = dynamic_cast<DEFAULT_RECHARGE_WINDOW *>(Front());
	ASSERT_NE(defaults, nullptr);
	TIME_ROW *row = dynamic_cast<TIME_ROW *>(defaults->Table()->First());
	ASSERT_NE(row, nullptr);
	// Typing a stop and a rate is enough to complete the first row; its start needs no entry.
	Enter(row->Stop_Field(), "365", row->Value_Field(0));
	Enter(row->Value_Field(0), "1e-3", row->Stop_Field());
	Press(defaults, "&OK");
	ASSERT_EQ(Front(), window);
	EXPECT_EQ(editor->Is_Modified(), 1);
	RECHARGE_PROPERTY *first = Recharge_Property_At(Table(R_TABLE), 1);
	ASSERT_NE(first, nullptr);
	EXPECT_EQ(first->Number(), 1);
	ASSERT_EQ(first->Count(), 1);
	EXPECT_DOUBLE_EQ(first->Period(1)->Rate(), 1e-3);
	EXPECT_DOUBLE_EQ(first->Period(1)->Stop(), 365.0);
}

TEST_F(ArealModuleTest, TheDatabasesListOneRowPerProperty)
{
	for (int mode : {10, 11})
	{
		Reopen(mode);
		Send(PROPERTY_EDIT_MODULE::DATABASE);
		auto *database = dynamic_cast<PROPERTY_DATABASE_WINDOW *>(Front());
		ASSERT_NE(database, nullptr);
		// Rows of this table count from 1, like the property numbers, while Row of the schedule
		// windows counts from 0. Three properties therefore give a Row(3) but no Row(4).
		ASSERT_NE(database->Table()->Row(3), nullptr);
		EXPECT_EQ(database->Table()->Row(4), nullptr);
		PROPERTY_ROW *row = database->Table()->Row(2);
		// The row shows the property's first period: 2e-3 for property 2, where the second period
		// would be 4e-3.
		EXPECT_DOUBLE_EQ(row->Field(0)->Get_Value(), 2e-3);
		if (mode == 11)
		{
			EXPECT_DOUBLE_EQ(row->Field(1)->Get_Value(), 4.0);
		}
		Press(database, "Shrink");
		EXPECT_STREQ(database->Title_Text(), mode == 10 ? "R Properties" : "ET Properties");
		Press(database, "Restore");
		// Recharge rows have no second field to move to, so there the focus target is the edited
		// field itself.
		Enter(row->Field(0), "8e-3", row->Field(mode == 11 ? 1 : 0));
		Press(database, "&OK");
		SCHEDULE_COPY copy;
		(mode == 10 ? Recharge_Kind() : ET_Kind()).read(Table(mode == 10 ? R_TABLE : E_TABLE)->Go_To(2), copy);
		// The edited value went into the first period of property 2.
		EXPECT_DOUBLE_EQ(copy.periods[0].values[0], 8e-3);
	}
	// An empty list gives an empty table.
	SCHEDULE_DATABASE_TABLE empty(nullptr, 1, 26, 12);
	EXPECT_EQ(empty.First(), nullptr);
}

TEST_F(ArealModuleTest, TheAssignLineToolPicksTheNextLineAtOnce)
{
	Open_Mode(10);
	AREAL_PROPERTY_EDIT_MODULE *areal = editor;
	Send(PROPERTY_EDIT_MODULE::ASSIGN_LINE);
	EXPECT_EQ(editor->Tool(), PROPERTY_EDIT_MODULE::ASSIGN_LINE);
	// Choosing the line tool while it is already active is accepted too.
	EXPECT_EQ(editor->Set_Tool(PROPERTY_EDIT_MODULE::ASSIGN_LINE), 1);
	// A confirmed line: its cells take the property and the tool waits for the next line.
	editor->Cells().Add(domain->Cell(2, 0, 0));
	// The event carries the property number on the heap, as a confirmed window would send it, and
	// the test does not free it.
	Put(POPUP_APPLY, new int(3));
	app->Drain();
	EXPECT_EQ(domain->Cell(2, 0, 0)->R_Ref(), 3);
	EXPECT_EQ(editor->Tool(), PROPERTY_EDIT_MODULE::ASSIGN_LINE);
	EXPECT_EQ(editor->Selection_State(), CELL_EDIT_MODULE::POLYLINE);
	// The cell list must be empty again, or the next line would assign the cells of the previous
	// one as well.
	EXPECT_EQ(editor->Cells().Count(), 0);
	// Another tool releases the line button.
	Send(PROPERTY_EDIT_MODULE::ASSIGN_POLYGON);
	EXPECT_EQ(editor->Tool(), PROPERTY_EDIT_MODULE::ASSIGN_POLYGON);
	EXPECT_FALSE(areal->Assign_Line_Button()->woStatus & WOS_SELECTED);
}

TEST_F(ArealModuleTest, TheCopyPromptListsTheOtherSlices)
{
	Open_Mode(10, 3, 4);
	domain->Set_Current_Layer(1);
	// An inactive source cell makes the copy visible: only a cell that received it can turn
	// inactive.
	domain->Cell(1, 1, 1)->Set_Transport_Active(0);
	Send(PROPERTY_EDIT_MODULE::COPY_SINGLE);
	auto *prompt = dynamic_cast<COPY_PROMPT *>(Front());
	ASSERT_NE(prompt, nullptr);
	EXPECT_STREQ(prompt->Title_Text(), "Copy Window");
	EXPECT_EQ(prompt->helpContext, 31);
	// Index 1 of four layers, counted from the bottom, is layer 4 - 1 = 3 for the user. That layer
	// is the source, so the list below leaves it out.
	EXPECT_TRUE(Shows("Copy cells from Layer # 3"));
	EXPECT_TRUE(Shows("To:"));
	UIW_VT_LIST *list = prompt->Slice_List();
	std::vector<std::string> items;
	for (int i = 0; list->Item(i); ++i)
		items.push_back(UIW_ITEM_LIST::Item_Text(list->Item(i)));
	EXPECT_EQ(items, (std::vector<std::string>{"Layer 1", "Layer 2", "Layer 4"}));
	// Select All twice: nothing selected, the button back at "Select All".
	for (int i = 0; i < 2; ++i)
		Press(prompt, i == 0 ? "Select All" : "Select None");
	EXPECT_EQ(prompt->All_Selected(), 0);
	EXPECT_STREQ(prompt->Select_Button()->DataGet(), "Select All");
	for (UI_WINDOW_OBJECT *entry = list->First(); entry; entry = entry->Next())
		EXPECT_FALSE(entry->woStatus & WOS_SELECTED);
	// The cell picked on the map reaches the module; Layer 4 is the bottom layer.
	Click_At(15, 15);
	EXPECT_EQ(editor->Cells().Count(), 1);
	// Item 2 is the third entry, Layer 4, because the source layer is missing from the list. The
	// click goes to the middle of its height.
	app->Click(list, 10, list->Item_Top(2) + list->Item_Height(2) / 2);
	app->Drain();
	Press(prompt, "&OK");
	ASSERT_EQ(Front(), window);
	// Layer 4 is index 0 and takes the inactive state. Index 2, which is Layer 2, was not selected
	// and stays active.
	EXPECT_EQ(domain->Cell(0, 1, 1)->Transport_Active(), 0);
	EXPECT_EQ(domain->Cell(2, 1, 1)->Transport_Active(), 1);

	// By column with the first column shown, the list starts at column 2.
	COPY_SINGLE_PROMPT columns(8, 1, 2, 3, 0, nullptr);
	EXPECT_STREQ(UIW_ITEM_LIST::Item_Text(columns.Slice_List()->Item(0)), "Column 2");
	// A model of one layer offers none.
	COPY_POLYGON_PROMPT single(8, 1, 0, 1, 0, nullptr);
	// The single layer is itself the source, so nothing is left to list and the first item is
	// null.
	EXPECT_EQ(single.Slice_List()->Item(0), nullptr);
	EXPECT_EQ(single.helpContext, 139);
}

} // namespace

namespace {

// Every schedule window of both modes, with the widest unit names, shows its column heads
// whole and apart.
TEST_F(ArealModuleTest, TheScheduleColumnHeadsStandApartAndWhole)
{
	// Comparing the returned lists with an empty one, not just testing a flag, makes a failure
	// print the offending heads along with the window's class.
	auto check = [](UIW_WINDOW *w) {
		EXPECT_EQ(KIT_TEST_APPLICATION::Touching_Prompts(w, 4), std::vector<std::string>{}) << w->ClassName();
		EXPECT_EQ(KIT_TEST_APPLICATION::Clipped_Prompts(w), std::vector<std::string>{}) << w->ClassName();
	};
	for (int mode : {10, 11})
	{
		Reopen(mode);
		// These are the window's own units, changed in place, so they have to be set before the
		// tools open the windows that show them.
		MODEL_UNITS *units = Ask(window, RET_MODEL_UNITS);
		units->time = 4;     // year
		units->recharge = 1; // mm/yr
		units->length = 1;   // ft
		for (EVENT_TYPE tool : {PROPERTY_EDIT_MODULE::EDIT_PROPERTY, PROPERTY_EDIT_MODULE::ASSIGN_SINGLE})
		{
			Send(tool);
			ASSERT_NE(Schedule_Window(), nullptr) << tool;
			EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(Front(), "Time [year]"), nullptr);
			check(Front());
			Press(Front(), "&Cancel");
			Send(POPUP_CANCELLED);
		}
		// This tool needs a cell picked on the map before its window opens, so it cannot join the
		// loop above.
		Send(PROPERTY_EDIT_MODULE::EDIT_SINGLE);
		Click_At(15, 15);
		ASSERT_NE(Schedule_Window(), nullptr);
		check(Front());
		Press(Front(), "&Cancel");
		// The window is given the address of this local list, so it is deleted at the end of the
		// loop body, before the list goes.
		PROPERTY_LIST list;
		// The casts give both branches of the conditional one pointer type; the two window classes
		// are otherwise unrelated to the operator.
		UIW_WINDOW *defaults = mode == 10 ? static_cast<UIW_WINDOW *>(new DEFAULT_RECHARGE_WINDOW(units, &list))
										  : static_cast<UIW_WINDOW *>(new DEFAULT_ET_WINDOW(units, &list));
		app->windowManager->Add(defaults);
		app->Drain();
		check(defaults);
		// Each head stands centred over its own field: Start's time over the Start field, the
		// rate's unit over the rate field.
		TIME_ROW *row = dynamic_cast<TIME_ROW *>(static_cast<DEFAULT_SCHEDULE_WINDOW *>(defaults)->Table()->First());
		ASSERT_NE(row, nullptr);
		const struct
		{
			const char *head;
			UI_WINDOW_OBJECT *field;
		} heads[] = {{"Time [year]", row->Start_Field()}, {"[mm/yr]", row->Value_Field(0)}};
		for (const auto &h : heads)
		{
			UI_WINDOW_OBJECT *head = KIT_TEST_APPLICATION::Find_Text(defaults, h.head);
			ASSERT_NE(head, nullptr) << h.head;
			// Left plus right is twice the centre, so a tolerance of 4 lets the centres differ by
			// 2. A head from 10 to 30 over a field from 12 to 32 gives 40 against 44 and just
			// passes.
			EXPECT_NEAR(head->trueRegion.left + head->trueRegion.right, h.field->trueRegion.left + h.field->trueRegion.right,
				4) << h.head;
		}
		// The test put this window into the manager itself, so it takes it out again before
		// deleting it.
		app->windowManager->Subtract(defaults);
		delete defaults;
	}
}

} // namespace
