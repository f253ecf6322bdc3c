// A new user's first model, run: File > New, constant heads on two sides, Run with the
// solver a new project has, the engines found where the program looks for them, and the
// heads shown by Output. And what the program says when a run cannot start (an engine it
// cannot find, a solver the engine does not read) or when the engine fails or warns.
#include "roadtest.h"

#include "boundaries/bc_cond.h"
#include "boundaries/bc_win.h"
#include "boundaries/install.h"
#include "contour/cn_inst.h"
#include "graphics/draw_man.h"
#include "grid/cube_elv.h"
#include "properties/kprp_dlg.h"
#include "results/install.h"
#include "shell/bnd_mod.h"
#include "shell/celledit.h"
#include "shell/mainevnt.h"
#include "kit/uiw_list.h"
#include "translate/engwin.h"
#include "translate/install.h"
#include "translate/runwin.h"
#include "widgets/events.h"
#include "widgets/time_row.h"

#include <algorithm>
#include <poll.h>

namespace {

namespace fs = std::filesystem;

class RunRoad : public RoadTest
{
protected:
	void SetUp() override
	{
		RoadTest::SetUp();
		if (IsSkipped())
			return;
		Install_Boundary_Services();
		Install_Contour_Services();
		Install_Translate_Services();
		Install_Result_Services();
		// The program folder holds the controller, the engine list and the ini template.
		for (const char *name : {"cordo", "ENGINE.DAT", "gvdr.ini"})
			fs::create_symlink(std::string(GV_BIN_DIR) + "/" + name, Path(name));
		fs::create_directories(Path("temp"));
		Set_Env("GVTEMP", Path("temp"));
		for (int &engine : engine_selections)
			engine = 1;
	}
	void TearDown() override
	{
		RoadTest::TearDown();
		Set_Module_Maker(KIND_RUN, nullptr);
		Set_Module_Maker(KIND_OUT, nullptr);
		Set_Module_Maker(KIND_ELV, nullptr);
		Set_Dispatch_Window_Maker(NUMERIC_ENGINES_MAKER, nullptr);
		for (auto it = saved_env.rbegin(); it != saved_env.rend(); ++it)
			if (it->second.first)
				setenv(it->first.c_str(), it->second.second.c_str(), 1);
			else
				unsetenv(it->first.c_str());
	}
	void Set_Env(const std::string &name, const std::string &value)
	{
		const char *old = std::getenv(name.c_str());
		saved_env.emplace_back(name, std::make_pair(old != nullptr, std::string(old ? old : "")));
		setenv(name.c_str(), value.c_str(), 1);
	}
	void Unset_Env(const std::string &name)
	{
		Set_Env(name, "");
		unsetenv(name.c_str());
	}
	std::string Status_Bar() { return window->Status_Bar()->Hint_Field()->DataGet(); }
	void Wait_For_Engines()
	{
		for (int round = 0; round < 600 && window->Engine_Run().Descriptor() >= 0; ++round)
		{
			pollfd report{window->Engine_Run().Descriptor(), POLLIN, 0};
			poll(&report, 1, 1000);
			app->Drain();
		}
	}
	// The texts of the warning windows shown, wrapped or not, front first; they are closed.
	std::vector<std::string> Warnings() { return Take_All_Warnings(app); }

	// File > New: a model of 5 by 5 cells in one layer 20 m thick, 100 m wide, the units as
	// offered; a conductivity and a storage zone; constant heads of 15 in the first column and
	// 5 in the last, given cell by cell in the Constant Head mode; saved.
	void Make_Site()
	{
		Start();
		Make_Model("site", {5, 0, 500, 5, 0, 500, 1, 0, 20});
		Choose_Menu(app, window->Menu_Bar(), {"&Input"});
		// The new model's conductivity and storage: the default values asked for.
		Choose_Menu(app, window->Menu_Bar(), {"&Properties", "&Conductivity"});
		Press_In("SAVE_FILE_WINDOW", "&Yes"); // the new grid is kept
		ASSERT_STREQ(Front()->ClassName(), "DEFAULT_PROPERTY_VALUES_WINDOW");
		auto *defaults = static_cast<DEFAULT_PROPERTY_VALUES_WINDOW *>(Front());
		const double values[] = {1e-4, 0, 1e-5, 1e-5, 0.2, 0.25};
		for (int i : {0, 2, 3, 4, 5})
			Type_Into(defaults->Field(i), values[i]);
		Press_In("DEFAULT_PROPERTY_VALUES_WINDOW", "&OK");
		ASSERT_EQ(Front(), window);
		Choose_Menu(app, window->Menu_Bar(), {"&Boundaries", "&Constant Head"});
		if (std::string(Front()->ClassName()) == "SAVE_FILE_WINDOW")
			Press_In("SAVE_FILE_WINDOW", "&Yes");
		ASSERT_EQ(window->Current_Mode(), 4);
		BOUNDARY_MODULE *group = dynamic_cast<BOUNDARY_MODULE *>(window->Slot(KIND_BND));
		ASSERT_NE(group, nullptr);
		auto *heads = dynamic_cast<BC_CONDITION_MODULE *>(group->Edit_Module(4));
		ASSERT_NE(heads, nullptr);
		for (auto [column, head] : {std::pair<int, const char *>{0, "15"}, {4, "5"}})
		{
			app->Click(heads->Button(BC_EDIT_MODULE::ASSIGN_SINGLE));
			app->Drain();
			ASSERT_STREQ(Front()->ClassName(), "CH_DATA_WINDOW");
			auto *data = static_cast<BC_SCHEDULE_WINDOW *>(Front());
			MODEL_DOMAIN *domain = window->Model_Domain();
			for (int row = 0; row < 5; ++row)
			{
				CELL_BOX box = domain->Cell_Box(domain->Cell(domain->Current_Layer(), column, row));
				Click_Map(heads, box.x + box.dx / 2, box.y + box.dy / 2);
			}
			TIME_ROW *first = static_cast<TIME_ROW *>(data->Table()->First());
			app->Focus(first->Stop_Field());
			app->Type("1");
			app->Key(KIT_KEY_TAB);
			app->Type(head);
			app->Key(KIT_KEY_ENTER);
			app->Drain();
			app->Click(KIT_TEST_APPLICATION::Find_Text(data, "&OK"));
			app->Drain();
			EXPECT_EQ(Warnings(), std::vector<std::string>{});
		}
		Put(10206); // "&Save"
	}
	// Run: steady state; R&un with the engines ticked (MODFLOW ticked when none is).
	void Run_Steady()
	{
		Put(10420); // "&Run"
		Press_In("RUN_TYPE_DIALOG", "Steady State");
		Press_In("RUN_TYPE_DIALOG", "&OK");
		Run_Again();
	}
	void Run_Again()
	{
		Put(12118); // "R&un"
		ASSERT_STREQ(Front()->ClassName(), "SELECT_MODEL_WINDOW");
		if (!static_cast<SELECT_MODEL_WINDOW *>(Front())->Get_Selection())
			Press_In("SELECT_MODEL_WINDOW", "Run MODFLOW");
		Press_In("SELECT_MODEL_WINDOW", "&OK");
	}

	std::vector<std::pair<std::string, std::pair<bool, std::string>>> saved_env;
};

TEST_F(RunRoad, ANewModelRunsWithItsDefaultSolverAndOutputShowsTheHeads)
{
	const char *engines = std::getenv("GV_ENGINE_DIR");
	if (!engines || !*engines)
		GTEST_SKIP() << "GV_ENGINE_DIR is not set: no MODFLOW to run";
	Make_Site();
	ASSERT_FALSE(HasFatalFailure());
	Run_Steady();
	EXPECT_EQ(Warnings(), std::vector<std::string>{});
	Wait_For_Engines();
	EXPECT_EQ(Status_Bar(), "Engine run complete") << Read(Path("site.runlog"));
	EXPECT_EQ(Read(Path("site.GVR")).find("\n12108\n"), std::string::npos);
	EXPECT_NE(Read(Path("modflow.in")).find("PCG   23 site.PCG"), std::string::npos);
	ASSERT_TRUE(fs::exists(Path("site.HDS")));
	EXPECT_GT(fs::file_size(Path("site.HDS")), 0u);

	Put(10410); // "&Output"
	EXPECT_EQ(Warnings(), std::vector<std::string>{});
	EXPECT_EQ(window->Current_Mode(), 16);
	DRAWING_LAYER *contours = window->Drawing_Manager()->Get_Layer("Equipotential Overlay");
	ASSERT_NE(contours, nullptr);
	EXPECT_TRUE(contours->Visible());
}

TEST_F(RunRoad, WithoutAnEngineBuildRunNamesItAndWhereItLookedAndStartsNothing)
{
	Unset_Env("GV_ENGINE_DIR");
	Set_Env("PATH", "/usr/bin:/bin");
	Make_Site();
	ASSERT_FALSE(HasFatalFailure());
	Run_Steady();
	EXPECT_EQ(Warnings(), std::vector<std::string>{"Engine mf96 not found in the program folder " + Path("") +
		", in GV_ENGINE_DIR (not set) or on the PATH. The run needs it for MODFLOW and is not started: see the "
		"section \"Engines\" of the README for building the engines."});
	EXPECT_LT(window->Engine_Run().Descriptor(), 0);
	for (const char *file : {"modflow.in", "run.bat", "site.runlog"})
		EXPECT_FALSE(fs::exists(Path(file))) << file;
	EXPECT_NE(Status_Bar().rfind("RUN", 0), 0u);
}

TEST_F(RunRoad, AProjectThatChoseKTRKeepsItSeesItGreyedAndIsToldWhyItDoesNotRun)
{
	Set_Env("GV_ENGINE_DIR", Path("engines"));
	fs::create_directories(Path("engines"));
	Write(Path("engines/mf96"), "#!/bin/sh\nexit 0\n");
	fs::permissions(Path("engines/mf96"), fs::perms::owner_all);
	Make_Site();
	ASSERT_FALSE(HasFatalFailure());
	Put(10420); // "&Run", and back: the run settings are saved
	Press_In("RUN_TYPE_DIALOG", "Steady State");
	Press_In("RUN_TYPE_DIALOG", "&OK");
	Choose_Menu(app, window->Menu_Bar(), {"&File", "&Main Menu"});
	Close();
	// Its run settings, from before PCG2 was the default.
	std::string run = Read(Path("site.GVR"));
	run.replace(run.find("\n12101\n"), 7, "\n12108\n");
	Write(Path("site.GVR"), run);
	fs::remove(Path("site.ini"));

	Start(Path("site.gvf"));
	Put(10420); // "&Run"
	Press_In("RUN_TYPE_DIALOG", "Steady State");
	Press_In("RUN_TYPE_DIALOG", "&OK");
	Choose_Menu(app, window->Menu_Bar(), {"&Solver"});
	ASSERT_STREQ(Front()->ClassName(), "SOLVER_SELECTION_WINDOW");
	auto *solvers = static_cast<SOLVER_SELECTION_WINDOW *>(Front());
	EXPECT_EQ(solvers->Recorded(), 12108);
	UI_WINDOW_OBJECT *ktr = KIT_TEST_APPLICATION::Find_Text(solvers, "KTR Solver (not in MODFLOW 96)");
	ASSERT_NE(ktr, nullptr);
	EXPECT_TRUE(ktr->woFlags & WOF_NON_SELECTABLE);
	Press_In("SOLVER_SELECTION_WINDOW", "&Cancel");
	Run_Again();
	EXPECT_EQ(Warnings(), std::vector<std::string>{"The KTR solver of this project is not read by MODFLOW 96 (mf96): "
	                                               "the run is not started. Choose PCG2, SIP or SOR under Solver."});
	EXPECT_LT(window->Engine_Run().Descriptor(), 0);
	EXPECT_FALSE(fs::exists(Path("site.runlog")));
	EXPECT_NE(Read(Path("site.GVR")).find("\n12108\n"), std::string::npos); // its choice is kept
}

// Closing the main window while the engines run asks first. No keeps the program; Yes ends
// it, and the model is saved as not run: the run goes on, and what it leaves is not taken
// for this model's results.
TEST_F(RunRoad, ClosingTheWindowDuringARunAsksAndYesLeavesTheModelToBeRunAgain)
{
	Set_Env("GV_ENGINE_DIR", Path("engines"));
	fs::create_directories(Path("engines"));
	// An engine that runs until the test lets it end.
	Write(Path("engines/mf96"), "#!/bin/sh\nwhile [ ! -f '" + Path("go") + "' ]; do sleep 0.05; done\n");
	fs::permissions(Path("engines/mf96"), fs::perms::owner_all);
	Make_Site();
	ASSERT_FALSE(HasFatalFailure());
	Run_Steady();
	ASSERT_GE(window->Engine_Run().Descriptor(), 0);
	auto asked = [&] {
		std::string texts;
		for (const std::string &text : app->Modal_Texts())
			texts += text + " ";
		return texts;
	};

	app->Answer_Modal(DLG_NO);
	Close_Box(app, window);
	EXPECT_NE(asked().find("The engines are still running. Exit anyway?"), std::string::npos) << asked();
	std::vector<EVENT_TYPE> answers = app->Answers();
	EXPECT_EQ(std::find(answers.begin(), answers.end(), L_EXIT), answers.end());
	EXPECT_TRUE(app->windowManager->Is_Shown(window));
	EXPECT_EQ(*static_cast<unsigned char *>(window->Information(RET_MODEL_RUN_FLAG, nullptr)), 1);

	app->Answer_Modal(DLG_YES);
	Close_Box(app, window);
	answers = app->Answers();
	EXPECT_NE(std::find(answers.begin(), answers.end(), L_EXIT), answers.end());
	EXPECT_EQ(*static_cast<unsigned char *>(window->Information(RET_MODEL_RUN_FLAG, nullptr)), 0);

	Write(Path("go"), "");
	Wait_For_Engines();
	Warnings();
}

TEST_F(RunRoad, AFailedRunIsSaidAndOutputOffersNothingStaleAWarnedOneIsComplete)
{
	// An engine that stops on its input as MODFLOW does: with status 0, its reason in the
	// listing. Then one that runs to its end without converging.
	Set_Env("GV_ENGINE_DIR", Path("engines"));
	fs::create_directories(Path("engines"));
	const std::string failing = "#!/bin/sh\necho ' ILLEGAL FILE TYPE IN NAME FILE: KTR' > site.LST\n";
	const std::string warning = "#!/bin/sh\nprintf '   1 STRESS PERIOD(S) IN SIMULATION\\n STRESS PERIOD NO.   1\\n"
	                            " NUMBER OF TIME STEPS =     1\\n"
	                            "  ****FAILED TO CONVERGE IN TIME STEP  1 OF STRESS PERIOD  1****\\n"
	                            " VOLUMETRIC BUDGET FOR ENTIRE MODEL AT END OF TIME STEP  1 IN STRESS PERIOD  1\\n'"
	                            " > site.LST\n";
	Write(Path("engines/mf96"), failing);
	fs::permissions(Path("engines/mf96"), fs::perms::owner_all);
	Make_Site();
	ASSERT_FALSE(HasFatalFailure());
	// Heads of an earlier run are there.
	Write(Path("site.HDS"), "heads of an earlier run");
	Run_Steady();
	Wait_For_Engines();
	const std::string failed = "RUN FAILED: mf96: ILLEGAL FILE TYPE IN NAME FILE: KTR";
	EXPECT_EQ(Status_Bar(), failed);
	EXPECT_EQ(Warnings(), std::vector<std::string>{failed});
	EXPECT_EQ(*Ask(window, RET_MODEL_RUN_FLAG), 0);
	EXPECT_NE(Read(Path("site.gvf")).find("MODEL NOT RUN"), std::string::npos);
	Put(10410); // "&Output": the earlier heads are not this run's
	EXPECT_EQ(Warnings(), std::vector<std::string>{"Must run modflow first"});
	EXPECT_EQ(window->Current_Mode(), 0);

	Write(Path("engines/mf96"), warning);
	Run_Steady();
	Wait_For_Engines();
	EXPECT_EQ(Status_Bar(), "Engine run complete, with warnings");
	EXPECT_EQ(Warnings(), std::vector<std::string>{"mf96: ****FAILED TO CONVERGE IN TIME STEP  1 OF STRESS PERIOD  1****"});
	EXPECT_EQ(*Ask(window, RET_MODEL_RUN_FLAG), 1);
}

TEST_F(RunRoad, SetupNumericEnginesShowsWhichBuildsWereFound)
{
	Set_Env("GV_ENGINE_DIR", Path("engines"));
	Set_Env("PATH", "/usr/bin:/bin");
	fs::create_directories(Path("engines"));
	for (const char *engine : {"mf96", "zonebdgt"})
	{
		Write(Path("engines/") + engine, "#!/bin/sh\n");
		fs::permissions(Path("engines/") + engine, fs::perms::owner_all);
	}
	Write(Path("mpath3"), "#!/bin/sh\n"); // in the program folder
	fs::permissions(Path("mpath3"), fs::perms::owner_all);
	Start();
	Make_Model("site", {3, 0, 30, 3, 0, 30, 1, 0, 10});
	Choose_Menu(app, window->Menu_Bar(), {"&Setup", "&Numeric Engines"});
	EXPECT_EQ(Warnings(), std::vector<std::string>{});
	ASSERT_STREQ(Front()->ClassName(), "NUMERIC_ENGINES_DIALOG");
	auto *dialog = static_cast<NUMERIC_ENGINES_DIALOG *>(Front());
	std::vector<std::string> texts = KIT_TEST_APPLICATION::Texts(dialog);
	for (const char *found : {"mf96: GV_ENGINE_DIR", "mpath3: program folder", "zonebdgt: GV_ENGINE_DIR",
	                          "mt3d-run: not found"})
		EXPECT_NE(std::find(texts.begin(), texts.end(), found), texts.end()) << found;
	// Another build chosen: what is said of it follows.
	dialog->Combo(0)->Choose(dialog->Combo(0)->Item(1)); // "MODFLOW 88"
	app->Drain();
	EXPECT_EQ(dialog->Found_Text(0), "mf88: not found");
	texts = KIT_TEST_APPLICATION::Texts(dialog);
	EXPECT_NE(std::find(texts.begin(), texts.end(), "mf88: not found"), texts.end());
	Press_In("NUMERIC_ENGINES_DIALOG", "&Cancel");
}

// A MODFLOW-88 data set of one layer on 2 by 3 cells between constant heads that runs with
// SIP.
const char *const SIP_BAS = "A data set run with SIP\n"
							"steady state\n"
							"         1         2         3         1         4\n"
							" 11  0  0  0  0  0  0  0 19\n"
							"         0         0\n"
							"        11         1(3I3)                        3\n"
							" -1  1 -1\n"
							" -1  1 -1\n"
							"   -9999.0\n"
							"         0      25.0\n"
							"         1         1       1.0\n";
const char *const SIP_BCF = "         1         0\n"
							" 0\n"
							"         0       1.0\n"
							"         0       5.0\n"
							"         0       5.0\n"
							"         0      10.0\n";
const char *const SIP_FILE = "        50         5\n       1.0     0.001         0     0.001         1\n";

TEST_F(RunRoad, AnImportedDataSetKeepsItsSolverAndNeedsNoEngineTicked)
{
	Write(Path("model.bas"), SIP_BAS);
	Write(Path("model.bcf"), SIP_BCF);
	Write(Path("model.sip"), SIP_FILE);
	Start();
	Start_MODFLOW_Import("model.bas", "new");
	// The layer's top and bottom, which the confined layer's file does not give.
	ASSERT_STREQ(Front()->ClassName(), "IMPORT_ELEVATIONS_WINDOW");
	auto *elevations = static_cast<IMPORT_ELEVATIONS_WINDOW *>(Front());
	Type_Into(elevations->Row(0)->top_elevation, 10.0);
	Type_Into(elevations->Row(0)->bot_elevation, 0.0);
	Press_In("IMPORT_ELEVATIONS_WINDOW", "&OK");
	// A steady data set: no storage is asked for.
	Press_In("SIGNIFICANT_DIGITS_DIALOG", "&OK");
	EXPECT_EQ(Warnings(), std::vector<std::string>{});
	ASSERT_STREQ(window->Project_Path(), Path("new.gvf").c_str());

	Put(10420); // "&Run"
	Press_In("RUN_TYPE_DIALOG", "Steady State");
	Press_In("RUN_TYPE_DIALOG", "&OK");
	Choose_Menu(app, window->Menu_Bar(), {"&Solver"});
	ASSERT_STREQ(Front()->ClassName(), "SOLVER_SELECTION_WINDOW");
	EXPECT_EQ(static_cast<SOLVER_SELECTION_WINDOW *>(Front())->Recorded(), 12102);
	Press_In("SOLVER_SELECTION_WINDOW", "&OK");
	ASSERT_STREQ(Front()->ClassName(), "SIP_PARAMETERS_WINDOW");
	std::vector<std::string> texts = KIT_TEST_APPLICATION::Texts(Front());
	for (const char *value : {"50", "0.001"})
		EXPECT_NE(std::find(texts.begin(), texts.end(), value), texts.end()) << value;
	Press_In("SIP_PARAMETERS_WINDOW", "&Cancel");
	Put(12118); // "R&un": MODFLOW is ticked already
	ASSERT_STREQ(Front()->ClassName(), "SELECT_MODEL_WINDOW");
	EXPECT_EQ(static_cast<SELECT_MODEL_WINDOW *>(Front())->Get_Selection(), 1);
	Press_In("SELECT_MODEL_WINDOW", "&Cancel");
	Close();
	Set_MODFLOW_Import_Services(nullptr);
}

} // namespace
