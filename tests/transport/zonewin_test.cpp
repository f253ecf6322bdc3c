// The transport zone windows on their own: the assign, edit and edit-single windows on a
// private copy of the zone list, the default-value dialogs, the database table and its
// shrunk form, and the MT3D units window, which changes the units only on OK.
#include "tests/core/textfile.h"
#include "tests/properties/proptest.h"
#include "tests/transport/winfix.h"
#include "tests/widgets/dialogtest.h"

#include "core/cell.h"
#include "core/dispset.h"
#include "properties/propdef.h"
#include "properties/schdwin.h"
#include "transport/mt3dunit.h"
#include "transport/zonedb.h"
#include "transport/zonewin.h"
#include "widgets/helpbtn.h"
#include "widgets/mwevents.h"

#include <vector>

namespace {

class ZoneWindows : public TransportWindowTest
{
protected:
	ZoneWindows()
		: TransportWindowTest({POPUP_APPLY, POPUP_CANCELLED, ZONE_VALUE_WINDOW::CELL_EDITED,
			  RE_INIT_DONE})
	{
		module.units.length = 1;
		module.units.concentration = 1;
	}
	std::vector<std::vector<double>> Zones()
	{
		std::vector<std::vector<double>> zones;
		for (PROPERTY_DEFINITION *entry = list.First(); entry; entry = list.Next())
		{
			SINGLE_VALUE_PROPERTY *zone = static_cast<SINGLE_VALUE_PROPERTY *>(entry);
			zones.push_back({static_cast<double>(zone->number), zone->value});
		}
		return zones;
	}

	PROPERTY_LIST list;
};

TEST_F(ZoneWindows, AssignOnAnEmptyListOffersZoneOneOfValueZero)
{
	auto *assign = Show(new ASSIGN_DISPERSIVITY_WINDOW(5, 5, &module, &list, 1));
	EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(assign, "L. Dispersivity [ft]"), nullptr);
	EXPECT_EQ(assign->Position(), 1);
	EXPECT_EQ(assign->Value_Field()->Get_Value(), 0.0);
	EXPECT_TRUE(assign->Value_Editable());
	EXPECT_EQ(module.shown, 1);
	Press(assign, "&OK");
	EXPECT_FALSE(Shown(assign));
	EXPECT_EQ(Zones(), (std::vector<std::vector<double>>{{1, 0}}));
	EXPECT_EQ(posted, (POSTED{{POPUP_APPLY, 1}}));
}

TEST_F(ZoneWindows, NewZonesAreMadeOnlyAfterASetOneAndABlankOneIsNotAssigned)
{
	list.Add(new DISPERSIVITY_PROPERTY(1, 10.0));
	auto *assign = Show(new ASSIGN_DISPERSIVITY_WINDOW(5, 5, &module, &list, 1));
	EXPECT_FALSE(assign->Value_Editable()); // a zone of the list is shown, not changed
	Press(assign, "New");
	EXPECT_EQ(assign->Position(), 2);
	EXPECT_EQ(assign->Working_Count(), 2);
	EXPECT_TRUE(assign->Value_Editable());
	Press(assign, "New"); // the new zone is blank: nothing more
	EXPECT_EQ(assign->Working_Count(), 2);
	// One past the last while the last is blank does not exist.
	Type(assign->Number_Field(), 3);
	EXPECT_EQ(Take_Warnings(app.get()), (std::vector<std::string>{"Property 3 does not exist."}));
	EXPECT_EQ(assign->Position(), 2);
	// Once the last is set, one past it makes a new zone.
	Type(assign->Value_Field(), 4.0);
	Type(assign->Number_Field(), 3);
	EXPECT_EQ(assign->Position(), 3);
	EXPECT_EQ(assign->Working_Count(), 3);
	// OK on the blank zone stays open and assigns nothing.
	Press(assign, "&OK");
	EXPECT_TRUE(Shown(assign));
	EXPECT_TRUE(posted.empty());
	// On zone 2, OK drops the blank zone 3 and assigns 2.
	assign->Event(UI_EVENT(ZONE_VALUE_WINDOW::PREVIOUS));
	app->Drain();
	EXPECT_EQ(module.shown, 2);
	Press(assign, "&OK");
	EXPECT_EQ(Zones(), (std::vector<std::vector<double>>{{1, 10}, {2, 4}}));
	EXPECT_EQ(posted, (POSTED{{POPUP_APPLY, 2}}));
}

TEST_F(ZoneWindows, CancelLeavesTheListAsItWasWhateverWasEdited)
{
	list.Add(new INIT_CONC_PROPERTY(1, 0.0));
	list.Add(new INIT_CONC_PROPERTY(2, 7.0));
	auto *edit = Show(new EDIT_INITIAL_CONCENTRATION_WINDOW(5, 5, &module, &list, 0));
	EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(edit, "Edit Initial Concentration Property"), nullptr);
	EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(edit, "Concentration [mg/L]"), nullptr);
	EXPECT_EQ(edit->Position(), 2); // no number: the last zone
	EXPECT_TRUE(edit->Value_Editable());
	Type(edit->Value_Field(), 9.0);
	Press(edit, "&Cancel");
	EXPECT_EQ(Zones(), (std::vector<std::vector<double>>{{1, 0}, {2, 7}}));

	edit = Show(new EDIT_INITIAL_CONCENTRATION_WINDOW(5, 5, &module, &list, 2));
	Type(edit->Value_Field(), 9.0);
	Press(edit, "&OK");
	EXPECT_EQ(Zones(), (std::vector<std::vector<double>>{{1, 0}, {2, 9}}));

	auto *assign = Show(new ASSIGN_INITIAL_CONCENTRATION_WINDOW(5, 5, &module, &list, 1));
	Press(assign, "New");
	Type(assign->Value_Field(), 3.0);
	Press(assign, "&Cancel");
	EXPECT_EQ(Zones(), (std::vector<std::vector<double>>{{1, 0}, {2, 9}}));
	EXPECT_EQ(posted, (POSTED{{POPUP_CANCELLED, 0}}));
}

TEST_F(ZoneWindows, EditSingleGivesTheCellTheZoneShown)
{
	list.Add(new DISPERSIVITY_PROPERTY(1, 10.0));
	list.Add(new DISPERSIVITY_PROPERTY(2, 2.0));
	CELL cell;
	auto *single = Show(new EDIT_SINGLE_DISPERSIVITY_WINDOW(5, 5, &module, &list, 1, &cell));
	EXPECT_FALSE(single->Value_Editable());
	single->Event(UI_EVENT(ZONE_VALUE_WINDOW::NEXT));
	app->Drain();
	EXPECT_EQ(single->Position(), 2);
	single->Event(UI_EVENT(ZONE_VALUE_WINDOW::NEXT)); // the last stays
	EXPECT_EQ(single->Position(), 2);
	Press(single, "&OK");
	EXPECT_EQ(cell.Disp_Ref(), 2);
	EXPECT_EQ(cell.Init_Ref(), 1);
	EXPECT_EQ(posted, (POSTED{{ZONE_VALUE_WINDOW::CELL_EDITED, 0}}));
}

TEST_F(ZoneWindows, TheDatabaseStoresOnOKAndShrinksToNumbersAndColours)
{
	list.Add(new DISPERSIVITY_PROPERTY(1, 10.0));
	list.Add(new DISPERSIVITY_PROPERTY(2, -1.0));
	auto *database = Show(new DISPERSIVITY_DATABASE_WINDOW(&module, &list));
	EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(database, "L.Dispersivity [ft]"), nullptr);
	ASSERT_NE(database->Row(2), nullptr);
	EXPECT_EQ(database->Row(1)->Field()->Get_Value(), 10.0);
	// An unset value shows blank.
	const char *text = nullptr;
	database->Row(2)->Field()->Information(I_GET_TEXT, &text);
	EXPECT_STREQ(text, "");
	Press(database, "Shrink");
	EXPECT_STREQ(database->Title_Text(), "L.Disp. Database");
	EXPECT_EQ(KIT_TEST_APPLICATION::Find_Text(database, "&OK"), nullptr);
	EXPECT_EQ(database->Row(1)->Field()->parent, nullptr);
	Press(database, "Restore");
	EXPECT_STREQ(database->Title_Text(), "Longitud. Dispersivity Database");
	EXPECT_EQ(database->Row(1)->Field()->parent, database->Row(1));
	Type(database->Row(2)->Field(), 6.0);
	Press(database, "&OK");
	EXPECT_EQ(Zones(), (std::vector<std::vector<double>>{{1, 10}, {2, 6}}));
}

TEST_F(ZoneWindows, TheDefaultDispersivityMakesZoneOneAndWritesTheSettings)
{
	DISPERSION_SETTINGS settings;
	settings.diffusion[5] = 1e-9;
	std::string path = Path("site.mds");
	RECORDING_ERRORS errors;
	auto *defaults = Show(new DEFAULT_DISPERSIVITY_WINDOW(&module.units, &list, path, &settings));
	EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(defaults, "Default Dispersivity Value"), nullptr);
	EXPECT_EQ(KIT_TEST_APPLICATION::Find_Text(defaults, "&Cancel"), nullptr);
	// Each number is needed: an empty one is said, never taken as 0.
	Press(defaults, "&OK");
	EXPECT_TRUE(Shown(defaults));
	Type(defaults->Field(0), 10.0);
	Press(defaults, "&OK");
	EXPECT_TRUE(Shown(defaults));
	Type(defaults->Field(1), 0.0);
	Type(defaults->Field(2), 0.0);
	Press(defaults, "&OK");
	EXPECT_FALSE(Shown(defaults));
	EXPECT_EQ(errors.messages, (std::vector<std::string>{"The longitudinal dispersivity is empty: type a number",
								   "The horizontal to longitudinal ratio is empty: type a number"}));
	EXPECT_EQ(Zones(), (std::vector<std::vector<double>>{{1, 10}}));
	for (int k : {0, 59})
	{
		EXPECT_EQ(settings.horizontal_ratio[k], 0.0);
		EXPECT_EQ(settings.vertical_ratio[k], 0.0);
	}
	EXPECT_EQ(settings.diffusion[5], 0.0);
	EXPECT_EQ(Read(path), Written([&](FILE *file) { settings.Write(file); }));

	PROPERTY_LIST initial;
	auto *concentration = Show(new DEFAULT_INITIAL_CONCENTRATION_WINDOW(&module.units, &initial));
	EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(concentration, "Concentration [mg/L]"), nullptr);
	Press(concentration, "&OK");
	EXPECT_EQ(initial.Count(), 0);
	Type(concentration->Field(), 2.5);
	Press(concentration, "&OK");
	ASSERT_EQ(initial.Count(), 1);
	EXPECT_EQ(static_cast<SINGLE_VALUE_PROPERTY *>(initial.First())->value, 2.5);
}

TEST_F(ZoneWindows, TheUnitsWindowShowsTheModelsUnitsAndChangesThemOnlyOnOK)
{
	module.units.mass = 1;
	module.units.concentration = 1;
	auto *units = Show(new MT3D_UNITS_WINDOW(&module.units, RE_INIT_DONE));
	EXPECT_EQ(units->Mass(), 1);
	EXPECT_EQ(units->Concentration(), 1);
	EXPECT_TRUE(units->Choice(MT3D_UNITS_WINDOW::LBS)->woStatus & WOS_SELECTED);
	app->Click(units->Choice(MT3D_UNITS_WINDOW::KG));
	app->Drain();
	EXPECT_EQ(units->Mass(), 0);
	Press(units, "&Cancel");
	EXPECT_EQ(module.units.mass, 1);
	EXPECT_EQ(module.units.concentration, 1);
	EXPECT_TRUE(posted.empty());

	// Units not chosen yet are offered as kilograms and micrograms per litre.
	module.units.mass = -1;
	module.units.concentration = -1;
	units = Show(new MT3D_UNITS_WINDOW(&module.units, RE_INIT_DONE));
	EXPECT_EQ(module.units.mass, -1);
	EXPECT_TRUE(units->Choice(MT3D_UNITS_WINDOW::KG)->woStatus & WOS_SELECTED);
	EXPECT_TRUE(units->Choice(MT3D_UNITS_WINDOW::MICROGRAMS_PER_LITRE)->woStatus & WOS_SELECTED);
	app->Click(units->Choice(MT3D_UNITS_WINDOW::MG_PER_LITRE));
	app->Drain();
	Press(units, "&OK");
	EXPECT_EQ(module.units.mass, 0);
	EXPECT_EQ(module.units.concentration, 1);
	EXPECT_EQ(posted, (POSTED{{RE_INIT_DONE, 0}}));
}

// The main window's events travel as program events, front to back: the units window in
// front lets them pass to the main window and keeps its choice ("mg/L" once had the engine
// run's number and took the run as a unit choice).
TEST_F(ZoneWindows, TheMainWindowsEventsPassTheUnitsWindow)
{
	module.units.concentration = 0;
	RECORDING_MAIN *main = Show(new RECORDING_MAIN);
	auto *units = Show(new MT3D_UNITS_WINDOW(&module.units, RE_INIT_DONE));
	ASSERT_EQ(app->windowManager->First(), units);
	const std::vector<EVENT_TYPE> events = {RUN_ENGINES, ENGINE_RUN_REPORT, PRINT_TO_DXF_ITEM, NEW_ASK_MAP};
	for (EVENT_TYPE event : events)
		app->eventManager->Put(UI_EVENT(event));
	app->Drain();
	EXPECT_EQ(main->got, events);
	EXPECT_EQ(units->Concentration(), 0);
	EXPECT_TRUE(units->Choice(MT3D_UNITS_WINDOW::MICROGRAMS_PER_LITRE)->woStatus & WOS_SELECTED);
	Press(units, "&OK");
	EXPECT_EQ(module.units.concentration, 0);
}

TEST(UnitHeadings, AUnitNotChosenShowsNoName)
{
	const struct
	{
		const char *format;
		const char *unit;
		std::string shown;
	} cases[] = {
		{"Conc [%s]", nullptr, "Conc"},
		{"[%s]", nullptr, ""},
		{"Concentration [%s]", "mg/L", "Concentration [mg/L]"},
		{"[%s]", "\xB5g/L", "[\xC2\xB5g/L]"}, // the unit's Windows-1252 micro sign on the screen
		{"Time [%s]", "day", "Time [day]"},
	};
	for (const auto &c : cases)
		EXPECT_EQ(Unit_Heading(c.format, c.unit), c.shown) << c.format;
}

} // namespace
