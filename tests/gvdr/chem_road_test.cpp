// Chemical reaction zones in the program: the transport module owns the chemical reaction
// edit module, answers its settings and zone list, and routes mode 42 to it. The engine
// list decides whether zones can be painted, the package window switches them on, and the
// property windows offer the fields the reactions need.
#include "transroad.h"

#include "core/cell.h"
#include "core/chemset.h"
#include "tests/core/textfile.h"
#include "widgets/events.h"
#include "properties/chrc_win.h"
#include "properties/propdef.h"
#include "translate/packages.h"
#include "transport/chem_mod.h"
#include "transport/chemopt.h"
#include "transport/layertab.h"
#include "widgets/helpbtn.h"

namespace {

class ChemRoad : public TransportRoad
{
protected:
	CHEMICAL_REACTION_EDIT_MODULE *Chemistry()
	{
		return Edit_Module<CHEMICAL_REACTION_EDIT_MODULE>(42);
	}
	int Selectable(UI_WINDOW_OBJECT *object) { return !(object->woFlags & WOF_NON_SELECTABLE); }
	std::vector<int> Zone_Tools()
	{
		CHEMICAL_REACTION_EDIT_MODULE *m = Chemistry();
		std::vector<int> states;
		for (UI_WINDOW_OBJECT *b : {(UI_WINDOW_OBJECT *)m->Assign_Single_Button(), (UI_WINDOW_OBJECT *)m->Assign_Polygon_Button(),
				 (UI_WINDOW_OBJECT *)m->Assign_Window_Button(), (UI_WINDOW_OBJECT *)m->Edit_Property_Button(),
				 (UI_WINDOW_OBJECT *)m->Copy_Layer_Button(), (UI_WINDOW_OBJECT *)m->Database_Button()})
			states.push_back(Selectable(b));
		return states;
	}
	void Enter_Chemistry()
	{
		Put(12150); // the main menu first
		Put(24055); // "C&hem. Reaction"
		ASSERT_EQ(window->Current_Mode(), 42);
		ASSERT_NE(Chemistry(), nullptr);
	}
};

TEST_F(ChemRoad, TheEngineAndTheReactionChoiceDecideWhetherZonesCanBePainted)
{
	Engine("MT3D 1.5");
	Start();
	Make_Model("chem", {4, 0, 400, 3, 0, 300, 4, 0, 40});
	Enter_Chemistry();
	EXPECT_EQ(Zone_Tools(), (std::vector<int>{0, 0, 0, 0, 0, 0}));
	EXPECT_TRUE(Selectable(Chemistry()->Options_Button()));
	EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(window, "Options/Defaults"), nullptr);
	EXPECT_EQ(KIT_TEST_APPLICATION::Find_Text(window, "Edit Single"), nullptr);

	Engine("MT3D96");
	Enter_Chemistry();
	EXPECT_EQ(Zone_Tools(), (std::vector<int>{0, 0, 0, 0, 0, 0}));
	Press("Options/Defaults");
	ASSERT_STREQ(Front()->ClassName(), "CHEM_REACTION_PACKAGE_WINDOW");
	CHEM_REACTION_PACKAGE_WINDOW *package = static_cast<CHEM_REACTION_PACKAGE_WINDOW *>(Front());
	EXPECT_FALSE(Selectable(package->Isotherm(0)));
	EXPECT_EQ(KIT_TEST_APPLICATION::Over_Group_Titles(package), std::vector<std::string>{});
	app->Click(package->Sorption_Box());
	app->Drain();
	EXPECT_TRUE(Selectable(package->Isotherm(0)));
	Press_In("CHEM_REACTION_PACKAGE_WINDOW", "&OK");
	CHEMICAL_REACTION_SETTINGS &settings = Transport()->Chemistry();
	EXPECT_EQ(settings.sorption_type, 1);
	EXPECT_EQ(settings.decay, 0);
	EXPECT_EQ(settings.reaction, 1);
	EXPECT_EQ(Zone_Tools(), (std::vector<int>{1, 1, 1, 1, 1, 1}));
	EXPECT_TRUE(Take_Warnings(app).empty());
}

TEST_F(ChemRoad, ZonesAreAssignedWithTheFieldsTheReactionNeeds)
{
	Engine("MT3D96");
	Start();
	Make_Model("zones", {4, 0, 400, 3, 0, 300, 2, 0, 20});
	Enter_Chemistry();
	MT3D_MODULE *transport = Transport();
	transport->Chemistry().sorption_type = 1; // linear, no decay
	transport->Chemistry().Update_Reaction_Flag();
	// In place of the zones of the two layers.
	transport->Chemical_Zones().Clear();
	for (int i = 1; i <= 3; ++i)
		transport->Chemical_Zones().Add(new CHEMICAL_REACTION_PROPERTY(i, 0.1 * i, 0.0, 1600.0 + i, 0.0, 0.0));
	Enter_Chemistry();
	CHEMICAL_REACTION_EDIT_MODULE *chemistry = Chemistry();

	// Current property 0 of 3: the window opens on the last one.
	chemistry->Set_Current_Property(0);
	Press("Edit Property");
	ASSERT_STREQ(Front()->ClassName(), "CHEM_PROPERTY_EDIT_WINDOW");
	CHEM_PROPERTY_EDIT_WINDOW *edit = static_cast<CHEM_PROPERTY_EDIT_WINDOW *>(Front());
	EXPECT_EQ(edit->Position(), 3);
	std::vector<int> open;
	for (int i = 0; i < CHEM_PROPERTY_WINDOW::VALUES; ++i)
		open.push_back(Selectable(edit->Value_Field(i)));
	// First sorption constant and bulk density only.
	EXPECT_EQ(open, (std::vector<int>{1, 0, 1, 0, 0}));
	EXPECT_EQ(edit->Value_Field(CHEM_PROPERTY_WINDOW::BULK_DENSITY)->Get_Value(), 1603.0);
	Type_Into(edit->Value_Field(CHEM_PROPERTY_WINDOW::FIRST_SORPTION), 0.75);
	Type_Into(edit->Number_Field(), 5);
	EXPECT_EQ(Take_Warnings(app), (std::vector<std::string>{"Property 5 does not exist."}));
	EXPECT_EQ(edit->Number_Field()->Get_Value(), 3);
	Press_In("CHEM_PROPERTY_EDIT_WINDOW", "&OK");
	EXPECT_EQ(static_cast<CHEMICAL_REACTION_PROPERTY *>(transport->Chemical_Zones().Go_To(3))->first_sorption, 0.75);

	// Assign Single: a new property 4 with the default bulk density goes to the picked cell.
	Press("Assign Single");
	ASSERT_STREQ(Front()->ClassName(), "CHEM_PROPERTY_ASSIGN_WINDOW");
	CHEM_PROPERTY_ASSIGN_WINDOW *assign = static_cast<CHEM_PROPERTY_ASSIGN_WINDOW *>(Front());
	Click_Map(chemistry, 150.0, 150.0);
	Press_In("CHEM_PROPERTY_ASSIGN_WINDOW", "New");
	EXPECT_EQ(assign->Position(), 4);
	EXPECT_EQ(assign->Value_Field(CHEM_PROPERTY_WINDOW::BULK_DENSITY)->Get_Value(), 1700.0);
	Press_In("CHEM_PROPERTY_ASSIGN_WINDOW", "&OK");
	ASSERT_EQ(transport->Chemical_Zones().Count(), 4);
	CELL *cell = window->Model_Domain()->Cell(1, 1, 1);
	EXPECT_EQ(cell->Chrc_Ref(), 4);
	EXPECT_EQ(window->Model_Domain()->Cell(1, 2, 1)->Chrc_Ref(), 1);

	// The database shrinks to a list that stays on screen, and OK keeps what was typed.
	Press("Database");
	ASSERT_STREQ(Front()->ClassName(), "CHEM_PROPERTY_DATABASE_WINDOW");
	CHEM_PROPERTY_DATABASE_WINDOW *database = static_cast<CHEM_PROPERTY_DATABASE_WINDOW *>(Front());
	ASSERT_NE(database->Row(4), nullptr);
	Type_Into(database->Row(4)->Field(CHEM_PROPERTY_WINDOW::SORBED_DECAY), 0.01);
	Press_In("CHEM_PROPERTY_DATABASE_WINDOW", "Shrink");
	EXPECT_STREQ(database->Title_Text(), "Ch. Database");
	Press_In("CHEM_PROPERTY_DATABASE_WINDOW", "Restore");
	EXPECT_STREQ(database->Title_Text(), "Chemical Property Database");
	Press_In("CHEM_PROPERTY_DATABASE_WINDOW", "&OK");
	EXPECT_EQ(static_cast<CHEMICAL_REACTION_PROPERTY *>(transport->Chemical_Zones().Go_To(4))->sorbed_decay, 0.01);
	EXPECT_TRUE(Take_Warnings(app).empty());
}

// A database edit cancelled keeps the zones as they were and leaves nothing to save: leaving
// asks nothing. Its OK is work to save.
TEST_F(ChemRoad, ACancelledDatabaseEditLeavesNothingToSave)
{
	Engine("MT3D96");
	Start();
	Make_Model("zones", {4, 0, 400, 3, 0, 300, 2, 0, 20});
	Enter_Chemistry();
	MT3D_MODULE *transport = Transport();
	transport->Chemistry().sorption_type = 1;
	transport->Chemistry().Update_Reaction_Flag();
	transport->Chemical_Zones().Clear();
	transport->Chemical_Zones().Add(new CHEMICAL_REACTION_PROPERTY(1, 0.1, 0.0, 1600.0, 0.0, 0.0));
	Put(10206); // "&Save"
	Enter_Chemistry();
	auto sorbed_decay = [&] {
		return static_cast<CHEMICAL_REACTION_PROPERTY *>(transport->Chemical_Zones().First())->sorbed_decay;
	};
	for (const char *button : {"&Cancel", "&OK"})
	{
		Press("Database");
		ASSERT_STREQ(Front()->ClassName(), "CHEM_PROPERTY_DATABASE_WINDOW");
		auto *database = static_cast<CHEM_PROPERTY_DATABASE_WINDOW *>(Front());
		Type_Into(database->Row(1)->Field(CHEM_PROPERTY_WINDOW::SORBED_DECAY), 0.01);
		Press_In("CHEM_PROPERTY_DATABASE_WINDOW", button);
		int ok = std::string(button) == "&OK";
		EXPECT_EQ(sorbed_decay(), ok ? 0.01 : 0.0) << button;
		EXPECT_EQ(Chemistry()->Unsaved() != 0, ok) << button;
	}
	Put(12150); // the main menu: the OK's change is asked about
	EXPECT_STREQ(Front()->ClassName(), "SAVE_FILE_WINDOW");
	Press_In("SAVE_FILE_WINDOW", "&No");
	EXPECT_TRUE(Take_Warnings(app).empty());
}

} // namespace

namespace {

TEST_F(ChemRoad, WithoutTheTransportModuleTheProgramOffersNoChemicalReactionMode)
{
	Set_Module_Maker(KIND_MT3D, nullptr);
	Start();
	Make_Model("plain", {2, 0, 20, 2, 0, 20, 1, 0, 1});
	Put(24055);
	EXPECT_EQ(window->Current_Mode(), 0);
	EXPECT_EQ(window->Slot(KIND_MT3D), nullptr);
	Take_Warnings(app);
}

TEST_F(ChemRoad, ALayerSplitInTheGridGivesTheNewLayerTheValuesOfItsSource)
{
	Engine("MT3D 1.5");
	Start();
	Make_Model("split", {2, 0, 20, 2, 0, 20, 2, 0, 20});
	Enter_Chemistry();
	CHEMICAL_REACTION_SETTINGS &settings = Transport()->Chemistry();
	settings.bulk_density[0] = 1500.0;
	settings.bulk_density[1] = 1800.0;
	MODEL_DOMAIN *domain = window->Model_Domain();
	domain->Set_View_Mode(By_Row);
	domain->Insert_Layer(5.0, 5.0); // splits the bottom layer
	domain->Set_View_Mode(By_Layer);
	ASSERT_EQ(domain->Layers(), 3);
	EXPECT_EQ(settings.bulk_density[0], 1500.0);
	EXPECT_EQ(settings.bulk_density[1], 1500.0);
	EXPECT_EQ(settings.bulk_density[2], 1800.0);
	Take_Warnings(app);
}

} // namespace

namespace {

std::string Section(CHEMICAL_REACTION_SETTINGS &settings)
{
	return Written([&](FILE *file) { settings.Write(file); });
}

TEST_F(ChemRoad, TransportInputLeadsToThePerLayerReactionsWhichTheProjectKeeps)
{
	Engine("MT3D 1.5");
	Start();
	Make_Model("tran", {3, 0, 300, 2, 0, 200, 3, 0, 30});
	Put(14122); // "&MT3D" of the flow input menus
	// The transport input starts in the initial concentrations, under the transport menus.
	EXPECT_EQ(window->Current_Mode(), 35);
	EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(window, "C&hem. Reaction"), nullptr);
	EXPECT_STREQ(window->Status_Bar()->Hint_Field()->DataGet(), "Initial concentration edit module");
	Put(31000); // "&Dispersion"
	EXPECT_EQ(window->Current_Mode(), 34);
	Put(24055);
	ASSERT_EQ(window->Current_Mode(), 42);
	ASSERT_NE(Chemistry(), nullptr);

	Press("Options/Defaults");
	ASSERT_STREQ(Front()->ClassName(), "CHEMICAL_REACTION_WINDOW");
	CHEMICAL_REACTION_WINDOW *dialog = static_cast<CHEMICAL_REACTION_WINDOW *>(Front());
	ASSERT_EQ(dialog->Column(0)->Rows(), 3);
	EXPECT_FALSE(Selectable(dialog->Column(0)->Field(0)));
	EXPECT_FALSE(Selectable(dialog->Column(3)->Field(0)));
	EXPECT_STREQ(dialog->Sorption_Unit(0), "[ - ]");
	app->Click(dialog->Sorption_Box());
	app->Drain();
	app->Click(dialog->Isotherm(2)); // Langmuir
	app->Drain();
	MODEL_UNITS *units = Ask(window, RET_MODEL_UNITS);
	std::string mass = Unit_Text(units->Mass_Name(-1));
	EXPECT_EQ(dialog->Sorption_Unit(1), "[" + mass + "/" + mass + "]");
	EXPECT_TRUE(Selectable(dialog->Column(2)->Field(2)));
	Type_Into(dialog->Column(0)->Field(0), 1650.0); // the top layer
	Type_Into(dialog->Column(2)->Field(2), 0.5);
	app->Click(dialog->Decay_Box());
	app->Drain();
	Type_Into(dialog->Column(3)->Field(1), 0.02);
	Press_In("CHEMICAL_REACTION_WINDOW", "&OK");
	CHEMICAL_REACTION_SETTINGS &settings = Transport()->Chemistry();
	EXPECT_EQ(settings.sorption_type, 3);
	EXPECT_EQ(settings.decay, 1);
	EXPECT_EQ(settings.bulk_density[0], 1650.0);
	EXPECT_EQ(settings.bulk_density[1], settings.bulk_density[2]);
	EXPECT_EQ(settings.second_sorption[2], 0.5);
	EXPECT_EQ(settings.dissolved_rate[1], 0.02);
	// OK saved the project's transport files.
	std::string saved = Read(Path("tran.mch"));
	EXPECT_EQ(saved, Section(settings));
	std::string dispersion = Read(Path("tran.mds"));
	EXPECT_EQ(dispersion.substr(0, 24), "--- DISPERSION DATA ---\n");

	// Cancel keeps what was there.
	Press("Options/Defaults");
	dialog = static_cast<CHEMICAL_REACTION_WINDOW *>(Front());
	Type_Into(dialog->Column(0)->Field(1), 1200.0);
	Press_In("CHEMICAL_REACTION_WINDOW", "&Cancel");
	EXPECT_EQ(Transport()->Chemistry().bulk_density[1], settings.bulk_density[2]);
	Put(12150);
	Close();

	Start(Path("tran.gvf"));
	ASSERT_NE(Transport(), nullptr);
	EXPECT_EQ(Section(Transport()->Chemistry()), saved);
	// Each layer has its chemical reaction zone, with the layer's values.
	ASSERT_EQ(Transport()->Chemical_Zones().Count(), 3);
	EXPECT_EQ(static_cast<CHEMICAL_REACTION_PROPERTY *>(Transport()->Chemical_Zones().First())->bulk_density,
		1650.0);
	EXPECT_TRUE(Take_Warnings(app).empty());
}

} // namespace

namespace {

TEST_F(ChemRoad, TheTransportModuleLendsItsTablesAndTracksItsModulesChanges)
{
	Engine("MT3D96");
	Start();
	Make_Model("lend", {2, 0, 20, 2, 0, 20, 2, 0, 20});
	Enter_Chemistry();
	MT3D_MODULE *transport = Transport();
	EXPECT_EQ(Ask(window, RET_TRANSPORT_MODULE), transport);
	EXPECT_EQ(Ask(window, RET_CONSTANT_PROPERTIES), &transport->Constant_Properties());
	EXPECT_EQ(Ask(window, RET_DISPERSION_SETTINGS), &transport->Dispersion());
	EXPECT_EQ(Ask(window, RET_DISPERSIVITY_ZONES), &transport->Dispersivity_Zones());
	EXPECT_EQ(Ask(window, RET_INITIAL_ZONES), &transport->Initial_Zones());
	EXPECT_EQ(Ask(window, RET_CHEMICAL_ZONES), &transport->Chemical_Zones());

	// Leaving a mode tells the transport module whether its modules changed anything; a save
	// clears their marks.
	Chemistry()->Set_Modified(1);
	Put(12150);
	EXPECT_EQ(transport->Is_Modified(), 1);
	Press_In("SAVE_FILE_WINDOW", "&Yes");
	EXPECT_EQ(window->Current_Mode(), 0);
	EXPECT_EQ(Chemistry()->Is_Modified(), 0);
	EXPECT_TRUE(std::filesystem::exists(Path("lend.mcp")));
	Enter_Chemistry();
	Put(12150);
	EXPECT_EQ(transport->Is_Modified(), 0);
	// The transport module keeps the last transport mode while another module works.
	EXPECT_EQ(transport->Current_Mode(), 42);
	// The translation finds the writers of the dispersion and reaction packages.
	EXPECT_NE(Package_Row(PACKAGE_FOR_MT3D, ".DP3")->maker, nullptr);
	EXPECT_NE(Package_Row(PACKAGE_FOR_MT3D, ".RC3")->maker, nullptr);
	Take_Warnings(app);
}

} // namespace
