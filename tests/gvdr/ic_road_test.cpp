// Initial concentrations in the program: "&MT3D" of the flow input leads to the initial-
// concentration mode, through the MT3D units window when the project has no transport units.
// The user gives a zone by window, marks a cell inactive for transport, saves, and finds the
// zones, the flags and the units again in the reopened project.
#include "transroad.h"

#include "properties/propdef.h"
#include "tests/core/textfile.h"
#include "transport/incn_mod.h"
#include "transport/mt3dunit.h"
#include "transport/zonedb.h"
#include "transport/zonewin.h"
#include "widgets/hinttab.h"
#include "widgets/popchoice.h"

#include <filesystem>

namespace {

class InitialConcentrationRoad : public TransportRoad
{
protected:
	INITIAL_CONCENTRATION_EDIT_MODULE *Initial()
	{
		return Edit_Module<INITIAL_CONCENTRATION_EDIT_MODULE>(35);
	}
	std::vector<int> Zones(int layer)
	{
		std::vector<int> zones;
		for (int r = 0; r < 2; ++r)
			for (int c = 0; c < 3; ++c)
				zones.push_back(Cell_At(layer, c, r)->Init_Ref());
		return zones;
	}
	std::vector<double> Values()
	{
		std::vector<double> values;
		PROPERTY_LIST &list = Transport()->Initial_Zones();
		for (PROPERTY_DEFINITION *entry = list.First(); entry; entry = list.Next())
			values.push_back(static_cast<SINGLE_VALUE_PROPERTY *>(entry)->value);
		return values;
	}
	int Shown(const char *class_name)
	{
		for (UIW_WINDOW *shown : app->Windows())
			if (std::string(shown->ClassName()) == class_name)
				return 1;
		return 0;
	}
};

TEST_F(InitialConcentrationRoad, TheUnitsComeFirstThenAZoneAndAnInactiveCellKeptInTheProject)
{
	Engine("MT3D96");
	Start();
	Make_Model("ic", {3, 0, 300, 2, 0, 200, 2, 0, 20});
	// A project made before the transport units were asked for.
	Units()->mass = -1;
	Units()->concentration = -1;
	Put(14122); // "&MT3D" of the flow input menus
	ASSERT_EQ(window->Current_Mode(), 35);
	INITIAL_CONCENTRATION_EDIT_MODULE *initial = Initial();
	ASSERT_NE(initial, nullptr);
	EXPECT_STREQ(window->Status_Bar()->Hint_Field()->DataGet(), "Initial concentration edit module");
	ASSERT_STREQ(Front()->ClassName(), "MT3D_UNITS_WINDOW");
	EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(Front(), "MT3D Units Window"), nullptr);
	// The micro sign as the kit draws it.
	EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(Front(), "\xC2\xB5g/L"), nullptr);
	// Cancel keeps the units as they were, and nothing is asked in units not chosen.
	Press_In("MT3D_UNITS_WINDOW", "&Cancel");
	EXPECT_EQ(Units()->mass, -1);
	EXPECT_EQ(Units()->concentration, -1);
	EXPECT_FALSE(Shown("MT3D_UNITS_WINDOW"));
	EXPECT_FALSE(Shown("DEFAULT_INITIAL_CONCENTRATION_WINDOW"));

	// Asked again on the way in; the choice reaches the model with OK, and the zone list,
	// empty, asks for its default concentration.
	Put(12150);
	Put(14122);
	ASSERT_STREQ(Front()->ClassName(), "MT3D_UNITS_WINDOW");
	MT3D_UNITS_WINDOW *units_window = static_cast<MT3D_UNITS_WINDOW *>(Front());
	app->Click(units_window->Choice(MT3D_UNITS_WINDOW::LBS));
	app->Click(units_window->Choice(MT3D_UNITS_WINDOW::MG_PER_LITRE));
	app->Drain();
	EXPECT_EQ(Units()->mass, -1);
	Press_In("MT3D_UNITS_WINDOW", "&OK");
	EXPECT_EQ(Units()->mass, 1);
	EXPECT_EQ(Units()->concentration, 1);
	ASSERT_STREQ(Front()->ClassName(), "DEFAULT_INITIAL_CONCENTRATION_WINDOW");
	EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(Front(), "Concentration [mg/L]"), nullptr);
	Press_In("DEFAULT_INITIAL_CONCENTRATION_WINDOW", "&OK"); // blank: not taken
	ASSERT_STREQ(Front()->ClassName(), "DEFAULT_INITIAL_CONCENTRATION_WINDOW");
	Type_Into(static_cast<DEFAULT_INITIAL_CONCENTRATION_WINDOW *>(Front())->Field(), 5.0);
	Press_In("DEFAULT_INITIAL_CONCENTRATION_WINDOW", "&OK");
	EXPECT_EQ(Values(), (std::vector<double>{5.0}));

	for (const char *offered : {"Assign Single", "Assign Polygon", "Assign Window", "Edit Single", "Edit Property",
			 "Copy Layer", "Database", "Inactive Trans"})
		EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(window, offered), nullptr) << offered;
	EXPECT_EQ(KIT_TEST_APPLICATION::Find_Text(window, "Copy Distrib"), nullptr);
	EXPECT_STREQ(Find_Hint(HINT_TABLE, initial->Own_Button()->helpContext)->hint,
		"Mark cells active or inactive for transport");
	DRAWING_LAYER *inactive = window->Drawing_Manager()->Get_Layer("Inactive Transport Overlay");
	ASSERT_NE(inactive, nullptr);
	EXPECT_EQ(inactive->Visible(), 1);
	EXPECT_EQ(window->Drawing_Manager()->Get_Layer("Initial Conc. Overlay")->Visible(), 1);

	// Zone 2, made in the assign window, over the two right columns of the top layer.
	window->Model_Domain()->Set_Current_Layer(1);
	Press("Assign Window");
	Click_Map(initial, 110, 10);
	Click_Map(initial, 290, 190);
	ASSERT_STREQ(Front()->ClassName(), "ASSIGN_INITIAL_CONCENTRATION_WINDOW");
	ZONE_VALUE_WINDOW *assign = static_cast<ZONE_VALUE_WINDOW *>(Front());
	EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(assign, "Assign Initial Concentration"), nullptr);
	EXPECT_EQ(assign->Position(), 1);
	EXPECT_FALSE(assign->Value_Editable()); // the zone of the list is shown, not changed
	Press_In("ASSIGN_INITIAL_CONCENTRATION_WINDOW", "New");
	EXPECT_EQ(assign->Position(), 2);
	EXPECT_TRUE(assign->Value_Editable());
	Type_Into(assign->Value_Field(), 150.0);
	Press_In("ASSIGN_INITIAL_CONCENTRATION_WINDOW", "&OK");
	EXPECT_EQ(Zones(1), (std::vector<int>{1, 2, 2, 1, 2, 2}));
	EXPECT_EQ(Zones(0), (std::vector<int>{1, 1, 1, 1, 1, 1}));
	EXPECT_EQ(Values(), (std::vector<double>{5.0, 150.0}));
	// The zone shows in its colours; zone 1 is not painted.
	EXPECT_NE(Cell_Pixels(initial, 1, 0), Cell_Pixels(initial, 0, 0));
	EXPECT_EQ(Cell_Pixels(initial, 1, 0), Cell_Pixels(initial, 2, 1));

	// "Mark Single" from the menu of "Inactive Trans": a left click takes the cell out of
	// the transport model.
	std::vector<GDI_COLOR> before = Cell_Pixels(initial, 0, 1);
	Press("Inactive Trans");
	ASSERT_NE(initial->Marking_Menu(), nullptr);
	EXPECT_EQ(KIT_TEST_APPLICATION::Texts(initial->Marking_Menu()),
		(std::vector<std::string>{"Mark Poly. Active", "Mark Poly. Inactive", "Mark Single", "Copy Single",
			"Copy Polygon"}));
	app->Click(KIT_TEST_APPLICATION::Find_Text(initial->Marking_Menu(), "Mark Single"));
	app->Drain();
	Click_Cell(initial, 0, 1);
	EXPECT_EQ(Cell_At(1, 0, 1)->Transport_Active(), 0);
	EXPECT_EQ(Cell_At(0, 0, 1)->Transport_Active(), 1);
	EXPECT_NE(Cell_Pixels(initial, 0, 1), before);

	// Leaving saves the transport files of the project.
	Put(12150);
	Press_In("SAVE_FILE_WINDOW", "&Yes");
	for (const char *extension : {".mth", ".mtv", ".mts", ".mtn", ".mti", ".mtt", ".mds", ".mtd", ".mch", ".mcp"})
		EXPECT_TRUE(std::filesystem::exists(Path((std::string("ic") + extension).c_str()))) << extension;
	EXPECT_EQ(Read(Path("ic.mti")), "2\n3\n2\n"
									"2\n1 5\n2 150\n\n"
									"1 1 1 \n1 1 1 \n\n"
									"1 2 2 \n1 2 2 \n\n");
	EXPECT_EQ(Read(Path("ic.mtt")), "2\n3\n2\n\n1 1 1 \n1 1 1 \n\n0 1 1 \n1 1 1 \n\n");
	EXPECT_TRUE(Take_Warnings(app).empty());
	Close();

	Start(Path("ic.gvf"));
	EXPECT_EQ(Units()->mass, 1);
	EXPECT_EQ(Units()->concentration, 1);
	EXPECT_EQ(Zones(1), (std::vector<int>{1, 2, 2, 1, 2, 2}));
	EXPECT_EQ(Cell_At(1, 0, 1)->Transport_Active(), 0);
	EXPECT_EQ(Values(), (std::vector<double>{5.0, 150.0}));
	// With zones and units there is nothing to ask on the way in.
	Put(14122);
	ASSERT_EQ(window->Current_Mode(), 35);
	EXPECT_FALSE(Shown("MT3D_UNITS_WINDOW"));
	EXPECT_FALSE(Shown("DEFAULT_INITIAL_CONCENTRATION_WINDOW"));
	EXPECT_TRUE(Take_Warnings(app).empty());
}

TEST_F(InitialConcentrationRoad, EditSingleGivesOneCellAnotherZoneAndTheDatabaseChangesValues)
{
	Engine("MT3D 1.5");
	Start();
	Make_Model("one", {3, 0, 300, 2, 0, 200, 1, 0, 10});
	Transport()->Initial_Zones().Add(new INIT_CONC_PROPERTY(1, 0.0));
	Transport()->Initial_Zones().Add(new INIT_CONC_PROPERTY(2, 40.0));
	Put(14122);
	INITIAL_CONCENTRATION_EDIT_MODULE *initial = Initial();
	ASSERT_NE(initial, nullptr);
	EXPECT_FALSE(Shown("DEFAULT_INITIAL_CONCENTRATION_WINDOW"));

	Press("Edit Single");
	Click_Cell(initial, 1, 1);
	ASSERT_STREQ(Front()->ClassName(), "EDIT_SINGLE_INITIAL_CONCENTRATION_WINDOW");
	ZONE_VALUE_WINDOW *single = static_cast<ZONE_VALUE_WINDOW *>(Front());
	EXPECT_EQ(single->Position(), 1);
	// A zone the list does not have is refused; one past the last shows the last.
	Type_Into(single->Number_Field(), 4);
	EXPECT_EQ(Take_Warnings(app), (std::vector<std::string>{"Property 4 does not exist."}));
	EXPECT_EQ(single->Position(), 1);
	Press_In("EDIT_SINGLE_INITIAL_CONCENTRATION_WINDOW", "&Cancel");
	EXPECT_EQ(Cell_At(0, 1, 1)->Init_Ref(), 1);
	Click_Cell(initial, 1, 1);
	single = static_cast<ZONE_VALUE_WINDOW *>(Front());
	Type_Into(single->Number_Field(), 3);
	EXPECT_EQ(single->Position(), 2);
	EXPECT_EQ(single->Working_Value(single->Position()), 40.0);
	Press_In("EDIT_SINGLE_INITIAL_CONCENTRATION_WINDOW", "&OK");
	EXPECT_EQ(Cell_At(0, 1, 1)->Init_Ref(), 2);
	EXPECT_EQ(Cell_At(0, 0, 1)->Init_Ref(), 1);
	initial->Event(UI_EVENT(TOOL_ENDS));

	Press("Database");
	ASSERT_STREQ(Front()->ClassName(), "INITIAL_CONCENTRATION_DATABASE_WINDOW");
	ZONE_VALUE_DATABASE_WINDOW *database = static_cast<ZONE_VALUE_DATABASE_WINDOW *>(Front());
	EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(database, "Initial Concentration Database"), nullptr);
	ASSERT_NE(database->Row(2), nullptr);
	Type_Into(database->Row(2)->Field(), 45.0);
	Press_In("INITIAL_CONCENTRATION_DATABASE_WINDOW", "&OK");
	EXPECT_EQ(static_cast<SINGLE_VALUE_PROPERTY *>(Transport()->Initial_Zones().Go_To(2))->value, 45.0);
	EXPECT_TRUE(Take_Warnings(app).empty());
}

} // namespace
