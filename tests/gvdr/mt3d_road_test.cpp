// The transport run through the real main window: a small transport model (a constant-
// concentration cell, a point source at a well, recharge concentrations, a dispersivity
// zone and a reaction), the MT3D run menu's advection and output dialogs, and "Select
// Model" with MT3D ticked writing the transport engine's files, mt3d.in and the run batch.
#include "transroad.h"

#include "tests/boundaries/wellfix.h"
#include "tests/translate/tranfix.h"

#include "boundaries/install.h"
#include "core/cell.h"
#include "core/chemset.h"
#include "core/cube_def.h"
#include "core/gridsvc.h"
#include "core/numfmt.h"
#include "core/units.h"
#include "kit/ui_msg.h"
#include "particles/install.h"
#include "properties/propdef.h"
#include "shell/mainevnt.h"
#include "translate/install.h"
#include "translate/modf_mod.h"
#include "translate/oc_tran.h"
#include "translate/runset.h"
#include "translate/runwin.h"
#include "transport/advwin.h"
#include "transport/outwin.h"
#include "widgets/listedit.h"
#include "widgets/events.h"
#include "widgets/helpsys.h"

#include <algorithm>

namespace {

class TransportRun : public TransportBoundaryRoad
{
protected:
	void SetUp() override
	{
		TransportBoundaryRoad::SetUp();
		if (IsSkipped())
			return;
		Install_Translate_Services();
		Install_Particle_Services();
		// The dialogs' refusals are told in the program's error box, as gvdr's start makes it.
		UI_WINDOW_OBJECT::errorSystem = &errors;
	}
	void TearDown() override
	{
		TransportBoundaryRoad::TearDown();
		UI_WINDOW_OBJECT::errorSystem = nullptr;
		for (int kind : {KIND_RUN, KIND_PART})
			Set_Module_Maker(kind, nullptr);
	}
	template <class T> T *Ask(REQUEST<T> request) { return ::Ask(window, request); }
	MODEL_DOMAIN *Model() { return window->Model_Domain(); }
	MODFLOW_TRANSLATOR_MODULE *Run_Module()
	{
		return dynamic_cast<MODFLOW_TRANSLATOR_MODULE *>(window->Slot(KIND_RUN));
	}
	// Three columns and rows of 100 m, two layers of 10 m; its transport data as the
	// transport modes leave it in the transport module's tables and the cells, the schedules
	// lasting `end` days.
	void Make_Transport_Model(double end = 100.0)
	{
		Engine("MT3D96");
		Start();
		Make_Model("plume", {3, 0, 300, 3, 0, 300, 2, 0, 20});
		MODEL_UNITS *units = Ask<MODEL_UNITS>(RET_MODEL_UNITS);
		ASSERT_NE(units, nullptr);
		units->mass = 0;
		units->concentration = 1;
		Ask<PROPERTY_LIST>(RET_K_PROPERTIES)->Add(new K_PROPERTY(1, 5.0, 5.0, 0.5));
		PROPERTY_LIST *storage = Ask<PROPERTY_LIST>(RET_S_PROPERTIES);
		storage->Clear();
		storage->Add(new STORAGE_PROPERTY(1, 1e-5, 0.2, 0.25, 0.3));
		// Constant heads along the first and last columns of the top layer.
		for (int r = 0; r < 3; ++r)
		{
			Set_Condition(Model()->Cell(1, 0, r), BC_CONSTANT_HEAD, std::vector<CH_PERIOD>{{0, end, 20.0}});
			Set_Condition(Model()->Cell(1, 2, r), BC_CONSTANT_HEAD, std::vector<CH_PERIOD>{{0, end, 18.0}});
		}
		// A well injecting in the middle of the bottom layer, with its point source.
		WELL_OVERLAY *wells = Ask<WELL_OVERLAY>(RET_WELL_OVERLAY);
		wells->Add_Well(Make_Well("W1", 150, 150, {{2, 8}}, {{0, end, 50}}));
		CELL *well_cell = Model()->Cell(0, 1, 1);
		well_cell->mt3d_bnd.point_source_list = new SOURCE_CONC_LIST;
		well_cell->mt3d_bnd.point_source_list->Add(new SOURCE_CONC_PERIOD(0, end, 25.0));
		// Recharge with 2 mg/L on the top layer.
		PROPERTY_LIST *recharge = Ask<PROPERTY_LIST>(RET_R_PROPERTIES);
		RECHARGE_PROPERTY *rate = new RECHARGE_PROPERTY;
		rate->Set_Number(1);
		rate->Add(new RECHARGE_PERIOD(1, 0.001, 0, end));
		recharge->Add(rate);
		for (int c = 0; c < 3; ++c)
			for (int r = 0; r < 3; ++r)
			{
				CELL *cell = Model()->Cell(1, c, r);
				cell->mt3d_bnd.rch_conc_list = new RCH_CONC_LIST;
				cell->mt3d_bnd.rch_conc_list->Add(new RCH_CONC_PERIOD(0, end, 2.0));
			}
		// Constant concentration 100 mg/L at the first cell of the top layer's first row.
		Add_Reactive_Transport(1, 0, 2);
	}
	void Enter_Run(const char *run_type)
	{
		Put(12150); // main menu
		Put(10420); // "&Run"
		for (const std::string &w : Take_Warnings(app))
			ADD_FAILURE() << w;
		Press_In("RUN_TYPE_DIALOG", run_type);
		Press_In("RUN_TYPE_DIALOG", "&OK");
		ASSERT_EQ(window->Current_Mode(), 15);
	}
	OUTPUT_TIME_STEP_WINDOW *Open_Output_Times()
	{
		Put(14133); // "&MT3D"
		Put(14134); // "&Output/Time steps"
		EXPECT_STREQ(Front()->ClassName(), "OUTPUT_TIME_STEP_WINDOW");
		return dynamic_cast<OUTPUT_TIME_STEP_WINDOW *>(Front());
	}
	static REAL_VALUE_ROW *Time_Row(OUTPUT_TIME_STEP_WINDOW *output, int index)
	{
		UI_WINDOW_OBJECT *row = output->Times()->First();
		for (int i = 0; row && i < index; ++i)
			row = row->Next();
		return dynamic_cast<REAL_VALUE_ROW *>(row);
	}
	// Replaces a field's text as a user does, then the key.
	void Retype(UI_WINDOW_OBJECT *field, const char *text, int key)
	{
		app->Focus(field);
		app->Key(KIT_KEY_HOME);
		app->Key(KIT_KEY_END, KIT_STATE_SHIFT);
		app->Type(text);
		app->Key(key);
		app->Drain();
	}
	// "&Translate" with just the engines' boxes named ticked.
	void Translate_Only(const std::vector<const char *> &boxes)
	{
		Put(10161); // "&Translate"
		ASSERT_STREQ(Front()->ClassName(), "SELECT_MODEL_WINDOW");
		auto *select = static_cast<SELECT_MODEL_WINDOW *>(Front());
		for (const auto &[bit, box] : std::vector<std::pair<int, const char *>>{{RUN_MODFLOW_BIT, "Translate MODFLOW"},
				 {RUN_MODPATH_BIT, "Translate MODPATH"}, {RUN_ZONE_BUDGET_BIT, "Translate Zone Budget"},
				 {RUN_MT3D_BIT, "Translate MT3D"}})
		{
			bool wanted = std::find_if(boxes.begin(), boxes.end(), [&](const char *b) {
				return std::string(b) == box;
			}) != boxes.end();
			if (wanted != ((select->Get_Selection() & bit) != 0))
				Press_In("SELECT_MODEL_WINDOW", box);
		}
		Press_In("SELECT_MODEL_WINDOW", "&OK");
	}
	// Whether a box shown since the last look holds the text; all of them are closed.
	bool Said(const char *text)
	{
		std::vector<std::string> all = Take_All_Warnings(app);
		return std::find_if(all.begin(), all.end(), [&](const std::string &shown) {
			return shown.find(text) != std::string::npos;
		}) != all.end();
	}
	ERROR_SYSTEM errors;
	// What the boxes said, in turn; each is answered with OK.
	std::vector<std::string> told;
	void Tell_Boxes()
	{
		app->Set_Responder([this](UIW_WINDOW *box) {
			auto *message = dynamic_cast<ZAF_MESSAGE_WINDOW *>(box);
			told.push_back(message ? message->Message() : box->Title_Text());
			app->eventManager->Put(UI_EVENT(DLG_OK));
		});
	}
};

TEST_F(TransportRun, SelectModelWithMT3DWritesTheTransportRun)
{
	Make_Transport_Model();
	// A new project has no mass and concentration units yet: the translation asks for them.
	MODEL_UNITS *units = Ask<MODEL_UNITS>(RET_MODEL_UNITS);
	units->mass = units->concentration = -1;
	Enter_Run("Steady State");
	// The release times of the particles have their dialog in the run section too.
	Put(14085);
	Press_In("PARTICLE_RELEASE_WINDOW", "&Cancel");

	Put(14133); // "&MT3D": the transport run menu
	Put(24050); // "&Advection"
	ASSERT_STREQ(Front()->ClassName(), "ADVECTION_WINDOW");
	Press_In("ADVECTION_WINDOW", "Method of Characteristics (MOC)");
	Press_In("ADVECTION_WINDOW", "&OK");
	EXPECT_EQ(Run_Module()->Settings().advection.mixelm, 1);
	Put(14134); // "&Output/Time steps": the simulation time starts at the schedules' end
	ASSERT_STREQ(Front()->ClassName(), "OUTPUT_TIME_STEP_WINDOW");
	auto *output = static_cast<OUTPUT_TIME_STEP_WINDOW *>(Front());
	EXPECT_EQ(output->Time_Field()->Get_Value(), 100.0);
	Type_Into(output->Time_Field(), 50.0);
	Press_In("OUTPUT_TIME_STEP_WINDOW", "&OK");
	EXPECT_NE(Read_File(Path("plume.MBT")).find("\n0 0 0 0 1 50\n"), std::string::npos);

	// Starting from an earlier run whose file is gone: the program offers the specified
	// concentrations instead; then it asks for the units the model has not chosen.
	Run_Module()->Settings().conc_option = CONCENTRATIONS_PREVIOUS_RUN;
	Run_Module()->Settings().conc_file = Path("gone.ucn");
	Put(10161); // "&Translate"
	Press_In("SELECT_MODEL_WINDOW", "Translate MODFLOW");
	Press_In("SELECT_MODEL_WINDOW", "Translate MT3D");
	Press_In("SELECT_MODEL_WINDOW", "&OK");
	ASSERT_STREQ(Front()->ClassName(), "INITIAL_CONC_IMPORT_ERROR_WINDOW");
	EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(Front(), Path("gone.ucn").c_str()), nullptr);
	EXPECT_FALSE(std::filesystem::exists(Path("plume.BT3")));
	Press_In("INITIAL_CONC_IMPORT_ERROR_WINDOW", "&OK");
	EXPECT_EQ(Run_Module()->Settings().conc_option, CONCENTRATIONS_SPECIFIED);
	ASSERT_STREQ(Front()->ClassName(), "MT3D_UNITS_WINDOW");
	EXPECT_FALSE(std::filesystem::exists(Path("plume.BT3")));
	Press_In("MT3D_UNITS_WINDOW", "mg/L");
	Press_In("MT3D_UNITS_WINDOW", "&OK");
	// Save .FLO file is off, as a new project has it: the link below is the translation's own.
	EXPECT_EQ(Take_Warnings(app), std::vector<std::string>{MT3D_FLOW_LINK_NOTE});
	EXPECT_EQ(units->mass, 0);
	EXPECT_EQ(units->concentration, 1);

	EXPECT_EQ(Read_File(Path("plume.BT3")),
		"MT3D dataset                                                                    \n"
		"Translated by Gravelon                                                          \n"
		"         2         3         3         1\n"
		"day m   Kg  \n"
		"T T T T F F F F F F \n"
		" 3 3\n"
		"         0 1.00e+002(10G11.4)                   -1 cell column delta\n"
		"         0 1.00e+002(10G11.4)                   -1 cell row delta\n"
		"         0      2.e1 (10G11.4)                   1 Htop/Water table elevation\n"
		"         0      1.e1 (10G11.4)                   1 Layer Thickness(DZ) - Layer 1\n"
		"         0      1.e1 (10G11.4)                   1 Layer Thickness(DZ) - Layer 2\n"
		"         0     3.e-1 (10G11.4)                   1 Total Porosity (PRSITY) - Layer 1\n"
		"         0     3.e-1 (10G11.4)                   1 Total Porosity (PRSITY) - Layer 2\n"
		"         1         1(40I2)                      -1 icbund for Layer 1\n"
		"-1 1 1\n"
		" 1 1 1\n"
		" 1 1 1\n"
		"         1         1(40I2)                      -1 icbund for Layer 2\n"
		" 1 1 1\n"
		" 1 1 1\n"
		" 1 1 1\n"
		"       100        1. (10G11.4)                   1 Starting Conc. (SCONC) - Layer 1\n"
		"      1.e-1         0.         0.\n"
		"         0.         0.         0.\n"
		"         0.         0.         0.\n"
		"         0        0. (10G11.4)                   1 Starting Conc. (SCONC) - Layer 2\n"
		"    -1.e30       .05\n"
		"         0         0         0         0         T         F\n"
		"         0\n"
		"         0         1\n"
		"T                  1\n"
		"       50.         1        1.\n"
		"        0.      1000\n");
	EXPECT_EQ(Read_File(Path("plume.AD3")), "         1    7.5e-1    100000\n"
											"         1     5.e-1\n"
											"     1.e-5         0         0        16         2        30        1.\n");
	EXPECT_EQ(Read_File(Path("plume.DP3")), "         0      1.e1 (10G11.4)                   0 long. dispersivity\n"
											"         0      1.e1 (10G11.4)                   0 long. dispersivity\n"
											"       100 1.00e+000 (10G11.4)                   0 Horiz. Dispersivity\n"
											"         0.         0.\n"
											"       100 1.00e+000 (10G11.4)                   0 Vert. dispersivity\n"
											"         0.         0.\n"
											"       100 1.00e+000 (10G11.4)                   0 Molecular Diffusion\n"
											"         0.         0.\n");
	EXPECT_EQ(Read_File(Path("plume.SS3")), " T F T F F F FWEL,FDRN,FRCH,FEVT,FRIV,FGHB\n"
											"         8 Max source/Sink\n"
											"         1\n"
											"         0     2.e-3 (10G11.4)                   1 Recharge Conc - period 1\n"
											"         2\n"
											"         2         2         2    2.5e-2         2\n"
											"         1         1         1     1.e-1        -1\n");
	EXPECT_EQ(Read_File(Path("plume.RC3")), "         1         0         2\n"
											"         0     1.7e3 (10G11.4)                   1 Dry Bulk Density\n"
											"         0     1.7e3 (10G11.4)                   1 Dry Bulk Density\n"
											"         0     1.e-4 (10G11.4)                   1 First Sorption Constant\n"
											"         0     1.e-4 (10G11.4)                   1 First Sorption Constant\n"
											"         0        0. (10G11.4)                   1 Second Sorption Constant\n"
											"         0        0. (10G11.4)                   1 Second Sorption Constant\n");
	EXPECT_EQ(Read_File(Path("mt3d.in")),
		"plume.ot\nplume.BT3\nplume.AD3\nplume.DP3\nplume.SS3\nplume.RC3\nplume.FLO\nN\n");
	EXPECT_EQ(Read_File(Path("plume.MT3")), "        75  .FLO file unit\n        17  .STR file unit\n");
	EXPECT_NE(Read_File(Path("modflow.in")).find("MT3   25 plume.MT3\nDATA(BINARY)  75 plume.FLO\n"), std::string::npos);
	std::vector<std::string> batch = Lines(Read_File(Path("run.bat")));
	ASSERT_EQ(batch.size(), 16u);
	EXPECT_EQ(batch[2], "mt3d"); // no build found: the bare name, as cordo looks it up
	EXPECT_EQ(std::vector<std::string>(batch.begin() + 3, batch.begin() + 6),
		(std::vector<std::string>{"if exist plume.ucn del plume.ucn", "if exist mt3d.ucn ren mt3d.ucn plume.ucn",
			"if exist MT3D001.UCN ren MT3D001.UCN plume.ucn"}));
	std::string ini = Read_File(Path("plume.ini"));
	EXPECT_NE(ini.find("engine1=MT3D96\n"), std::string::npos) << ini;
	EXPECT_NE(ini.find("[MT3D96]\ninput=mt3d.in\nSimulation time=50\n"), std::string::npos) << ini;

	// Leaving the run section keeps the advection and source and sink settings.
	Put(12150);
	EXPECT_EQ(Read_File(Path("plume.MAD")), "--- Advection Data ---\n"
											"1 0.75 100000 1 0.5 1e-005\n"
											"0 0 16 2 30 1 0\n"
											"1 0 16 0.001\n");
	EXPECT_EQ(Read_File(Path("plume.MSS")), "--- SOURCE SINK DATA ---\n1 0 1 0 0 0 8\n");
	Take_Warnings(app);
}

// An output time typed with a fraction is said, with the whole number the list will use,
// before it is taken: left for another field it waits; OK of the dialog says it, and the
// user's Cancel keeps the dialog with the text to mend, OK takes 12.
TEST_F(TransportRun, AnOutputTimeTypedWithAFractionIsToldBeforeItIsTaken)
{
	Make_Transport_Model();
	Enter_Run("Steady State");
	Put(14133); // "&MT3D"
	Put(14134); // "&Output/Time steps"
	ASSERT_STREQ(Front()->ClassName(), "OUTPUT_TIME_STEP_WINDOW");
	auto *output = static_cast<OUTPUT_TIME_STEP_WINDOW *>(Front());
	if (OUTPUT_TIME_STEP_WINDOW::Is_Ticked(output->End_Only()))
		app->Click(output->End_Only());
	app->Click(output->At_Times());
	app->Drain();
	auto *row = dynamic_cast<REAL_VALUE_ROW *>(output->Times()->First());
	ASSERT_NE(row, nullptr);
	std::vector<std::string> told;
	EVENT_TYPE answer = DLG_CANCEL;
	app->Set_Responder([&](UIW_WINDOW *box) {
		auto *message = dynamic_cast<ZAF_MESSAGE_WINDOW *>(box);
		told.push_back(box->Title_Text() + std::string(": ") + (message ? message->Message() : ""));
		app->eventManager->Put(UI_EVENT(answer));
	});
	Type_Into(row->Field(), 12.5);
	EXPECT_EQ(told, std::vector<std::string>{});
	const std::string box = "Whole Numbers: This list takes whole numbers: 12.5 will be used as 12.";
	Press_In("OUTPUT_TIME_STEP_WINDOW", "&OK");
	EXPECT_EQ(told, std::vector<std::string>{box});
	ASSERT_EQ(Front(), output);
	EXPECT_STREQ(row->Field()->DataGet(), "12.5");
	answer = DLG_OK;
	Press_In("OUTPUT_TIME_STEP_WINDOW", "&OK");
	EXPECT_EQ(told, (std::vector<std::string>{box, box}));
	EXPECT_STRNE(Front()->ClassName(), "OUTPUT_TIME_STEP_WINDOW");
	app->Answer_Modal(DLG_OK);
	Put(14134);
	ASSERT_STREQ(Front()->ClassName(), "OUTPUT_TIME_STEP_WINDOW");
	output = static_cast<OUTPUT_TIME_STEP_WINDOW *>(Front());
	row = dynamic_cast<REAL_VALUE_ROW *>(output->Times()->First());
	ASSERT_NE(row, nullptr);
	EXPECT_EQ(row->Get_Value(), 12.0);
	EXPECT_TRUE(OUTPUT_TIME_STEP_WINDOW::Is_Ticked(output->At_Times()));
	Press_In("OUTPUT_TIME_STEP_WINDOW", "&Cancel");
}

// A new project's output times lie in its simulation: the list starts at its end.
TEST_F(TransportRun, ANewProjectsOutputTimeIsTheEndOfItsSimulation)
{
	Make_Transport_Model(50.0);
	Enter_Run("Steady State");
	OUTPUT_TIME_STEP_WINDOW *output = Open_Output_Times();
	ASSERT_NE(output, nullptr);
	EXPECT_EQ(output->Time_Field()->Get_Value(), 50.0);
	EXPECT_EQ(output->Times()->Count(), 1);
	EXPECT_EQ(Time_Row(output, 0)->Get_Value(), 50.0);
	Press_In("OUTPUT_TIME_STEP_WINDOW", "&Cancel");
}

// Output times typed into the window of a 400-day model: each is taken as typed or refused
// at once with its reason, the text left for the user to mend; a time left for another field
// is said when OK takes the values, and OK refuses times a shorter simulation no longer holds.
TEST_F(TransportRun, OutputTimesAreTakenAsTypedOrRefusedWithTheirReason)
{
	Make_Transport_Model(400.0);
	Enter_Run("Steady State");
	OUTPUT_TIME_STEP_WINDOW *output = Open_Output_Times();
	ASSERT_NE(output, nullptr);
	EXPECT_EQ(output->Times()->Count(), 1);
	EXPECT_EQ(Time_Row(output, 0)->Get_Value(), 400.0);
	Press_In("OUTPUT_TIME_STEP_WINDOW", "&Cancel");
	Tell_Boxes();
	MT3D_BASIC_SETTINGS &basic = Run_Module()->Settings().mt3d_basic;
	const std::vector<double> listed = {100, 200, 300, 400};
	struct
	{
		int row;
		const char *typed;
		const char *told; // "" where nothing is said
		double stored;    // the row's time OK stores, 0 where OK is refused
	} cases[] = {
		{3, "450", "450 days is past the end of the simulation, 400 days.", 0},
		{0, "450", "Times must increase: 450 days comes before 200 days.", 0},
		{1, "100", "Times must increase: 100 days is listed twice.", 0},
		{1, "120.5", "This list takes whole numbers: 120.5 will be used as 120.", 120},
		{1, "150", "", 150},
	};
	for (auto &c : cases)
	{
		basic._timprs = listed;
		basic._nprs = 4;
		output = Open_Output_Times();
		ASSERT_NE(output, nullptr);
		ASSERT_NE(Time_Row(output, c.row), nullptr);
		told.clear();
		Retype(Time_Row(output, c.row)->Field(), c.typed, KIT_KEY_ENTER);
		EXPECT_EQ(told, *c.told ? std::vector<std::string>{c.told} : std::vector<std::string>{}) << c.typed;
		if (!c.stored)
		{
			EXPECT_STREQ(Time_Row(output, c.row)->Field()->DataGet(), c.typed);
			app->Click(KIT_TEST_APPLICATION::Find_Text(output, "&Cancel"));
			app->Drain();
			EXPECT_EQ(basic._timprs, listed) << c.typed;
			continue;
		}
		// Enter in a time taken is the dialog's OK.
		EXPECT_NE(Front(), output) << c.typed;
		ASSERT_EQ(basic._timprs.size(), listed.size()) << c.typed;
		EXPECT_EQ(basic._timprs[static_cast<size_t>(c.row)], c.stored) << c.typed;
	}

	// Left for another field, a time past the end stays as typed, unsaid; OK says it.
	basic._timprs = listed;
	output = Open_Output_Times();
	ASSERT_NE(output, nullptr);
	told.clear();
	Retype(Time_Row(output, 0)->Field(), "450", KIT_KEY_TAB);
	EXPECT_EQ(told, std::vector<std::string>{});
	EXPECT_STREQ(Time_Row(output, 0)->Field()->DataGet(), "450");
	Press_In("OUTPUT_TIME_STEP_WINDOW", "&OK");
	EXPECT_EQ(told, std::vector<std::string>{"Times must increase: 450 days comes before 200 days."});
	ASSERT_EQ(Front(), output);
	Retype(Time_Row(output, 0)->Field(), "100", KIT_KEY_TAB);
	// A shorter simulation leaves the last time past its end: OK refuses the times.
	told.clear();
	Type_Into(output->Time_Field(), 300.0);
	Press_In("OUTPUT_TIME_STEP_WINDOW", "&OK");
	EXPECT_EQ(told, std::vector<std::string>{"400 days is past the end of the simulation, 300 days."});
	ASSERT_EQ(Front(), output);
	Press_In("OUTPUT_TIME_STEP_WINDOW", "&Cancel");
	EXPECT_EQ(basic._perlen, 400.0);
}

// Times saved past the end and out of order are said when the window opens and when the
// translation writes them, as they stand.
TEST_F(TransportRun, SavedOutputTimesThatDoNotHoldAreSaidNotMended)
{
	Make_Transport_Model(400.0);
	Enter_Run("Steady State");
	MT3D_BASIC_SETTINGS &basic = Run_Module()->Settings().mt3d_basic;
	basic._perlen = 400.0;
	basic._timprs = {50, 450, 100};
	basic._nprs = 3;
	Put(14133); // "&MT3D"
	Put(14134); // "&Output/Time steps"
	EXPECT_EQ(Take_All_Warnings(app),
		std::vector<std::string>{"The output times saved with the project do not hold. 450 days is past the end of "
								 "the simulation, 400 days. The list shows them in increasing order."});
	Press_In("OUTPUT_TIME_STEP_WINDOW", "&Cancel");
	EXPECT_EQ(basic._timprs, (std::vector<double>{50, 450, 100}));

	Put(10161); // "&Translate"
	Press_In("SELECT_MODEL_WINDOW", "Translate MODFLOW");
	Press_In("SELECT_MODEL_WINDOW", "Translate MT3D");
	Press_In("SELECT_MODEL_WINDOW", "&OK");
	// One box says both, the flow link MT3D has first.
	const std::string note = "The MT3D output times do not hold: 450 days is past the end of the simulation, 400 "
							 "days. They are written as they stand; mend them under Output & Time step control.";
	EXPECT_EQ(Take_All_Warnings(app), std::vector<std::string>{std::string(MT3D_FLOW_LINK_NOTE) + " " + note});
	const std::string bt3 = Read_File(Path("plume.BT3"));
	EXPECT_NE(bt3.find(Gv_Format("%10i\n", 3) + Gv_Field_Text(50, 10) + Gv_Field_Text(450, 10) +
						   Gv_Field_Text(100, 10) + "\n"),
		std::string::npos)
		<< bt3;
}

// MODPATH needs heads and flow terms at every time step: a translation with it says that it
// saves them so where the Output Control does not ask, and the next without it goes back to
// what the Output Control asks, which stayed the user's own.
TEST_F(TransportRun, EveryStepSavedForMODPATHIsSaidAndUndoneWithoutIt)
{
	Make_Transport_Model();
	Enter_Run("Steady State");
	OC_RECORD *record = Run_Module()->Settings().output_control.First();
	ASSERT_NE(record, nullptr);
	*record = OC_RECORD(0, 1, 1, 0, 0, 1, 0, 0, 1); // drawdowns saved, not heads or flow terms
	// The records after the formats' line.
	auto records = [&] {
		std::string oc = Read_File(Path("plume.OC"));
		return oc.substr(oc.find('\n') + 1);
	};
	Translate_Only({"Translate MODFLOW", "Translate MODPATH"});
	EXPECT_EQ(records(), Gv_Format("%10i%10i%10i%10i\n%10i%10i%10i%10i\n", 0, 1, 0, 1, 0, 0, 1, 1));
	EXPECT_TRUE(Said(MODPATH_EVERY_STEP_NOTE));
	Translate_Only({"Translate MODFLOW"});
	EXPECT_EQ(records(), Gv_Format("%10i%10i%10i%10i\n%10i%10i%10i%10i\n", 0, 1, 0, 0, 0, 0, 0, 1));
	EXPECT_TRUE(Said(OUTPUT_CONTROL_AGAIN_NOTE));
	// Said once: the one after that has nothing to go back to.
	Translate_Only({"Translate MODFLOW"});
	EXPECT_FALSE(Said(OUTPUT_CONTROL_AGAIN_NOTE));
	EXPECT_EQ(record->save_heads, 0);
	// Where the Output Control asks every step already, nothing is changed and nothing said.
	*record = OC_RECORD(1, 1, 1, 0, 0, 1, 0, 1, 1);
	Translate_Only({"Translate MODFLOW", "Translate MODPATH"});
	EXPECT_FALSE(Said(MODPATH_EVERY_STEP_NOTE));
}

// MT3D reads the flow terms MODFLOW saves in the link file: a translation with MT3D writes
// the link where Save .FLO file is off and says so, the box keeping the user's choice; the
// next without MT3D writes none and says it once. A box the user ticked is never undone.
TEST_F(TransportRun, TheFlowLinkTurnedOnForMT3DIsSaidAndUndoneWithoutIt)
{
	Make_Transport_Model();
	Enter_Run("Steady State");
	const std::string link = "MT3   25 plume.MT3\nDATA(BINARY)  75 plume.FLO\n";
	auto linked = [&] { return Read_File(Path("modflow.in")).find(link) != std::string::npos; };
	// What the Output Control shows the user of the box.
	auto ticked = [&] {
		Choose_Menu(app, window->Menu_Bar(), {"&OC", "&Output Control"});
		UI_WINDOW_OBJECT *box = KIT_TEST_APPLICATION::Find_Text(Front(), "Save .FLO file");
		bool on = box && (box->woStatus & WOS_SELECTED);
		EXPECT_NE(box, nullptr);
		Press_In("SAVE_DATA_WINDOW", "&Cancel");
		return on;
	};
	Translate_Only({"Translate MODFLOW", "Translate MT3D"});
	EXPECT_TRUE(Said(MT3D_FLOW_LINK_NOTE));
	EXPECT_TRUE(linked());
	EXPECT_NE(Read_File(Path("mt3d.in")).find("plume.FLO\nN\n"), std::string::npos);
	EXPECT_FALSE(ticked());
	Translate_Only({"Translate MODFLOW"});
	EXPECT_TRUE(Said(FLOW_LINK_AGAIN_NOTE));
	EXPECT_FALSE(linked());
	// Said once: the one after that has nothing to go back to.
	Translate_Only({"Translate MODFLOW"});
	EXPECT_FALSE(Said(FLOW_LINK_AGAIN_NOTE));

	// Saved with MT3D chosen and opened again, the box stays as the user left it.
	Translate_Only({"Translate MODFLOW", "Translate MT3D"});
	Take_All_Warnings(app);
	Put(12150); // the main menu: the run settings are saved
	Put(10400); // "&Input": grid mode
	Put(10206); // "&Save": in grid mode every module saves
	Close();
	Start(Path("plume.gvf"));
	Put(10420); // "&Run"
	ASSERT_EQ(window->Current_Mode(), 15);
	EXPECT_EQ(Run_Module()->Settings().run_mt3d, 1);
	EXPECT_FALSE(ticked());
	Translate_Only({"Translate MODFLOW"});
	EXPECT_FALSE(linked());
	EXPECT_TRUE(Take_All_Warnings(app).empty());

	// The user's own tick links every translation, with MT3D or without, and nothing is said.
	Tick_Save_FLO_File();
	for (bool mt3d : {true, false})
	{
		Translate_Only(mt3d ? std::vector<const char *>{"Translate MODFLOW", "Translate MT3D"}
							: std::vector<const char *>{"Translate MODFLOW"});
		EXPECT_TRUE(Take_All_Warnings(app).empty()) << mt3d;
		EXPECT_TRUE(linked()) << mt3d;
	}
	EXPECT_TRUE(ticked());
}

} // namespace
