// A new user's first model, run: File > New, constant heads on two sides, Run with the
// solver a new project has, the engines found where the program looks for them, and the
// heads shown by Output. And what the program says when a run cannot start (an engine it
// cannot find, a solver the engine does not read) or when the engine fails or warns.

#include "platform/engfind.h"
#include "keysinto.h"
#include "runroadfix.h"

#include "translate/oc_tran.h"

namespace {

namespace fs = std::filesystem;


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
	// The controller is collected once it reported: no zombie is left until the next run.
	errno = 0;
	EXPECT_EQ(kill(window->Engine_Run().Process(), 0), -1);
	EXPECT_EQ(errno, ESRCH);
	EXPECT_EQ(Read(Path("site.GVR")).find("\n12108\n"), std::string::npos);
	EXPECT_NE(Read(Path("modflow.in")).find("PCG   23 site.PCG"), std::string::npos);
	ASSERT_TRUE(fs::exists(Path("site.HDS")));
	EXPECT_GT(fs::file_size(Path("site.HDS")), 0u);

	Put(10410); // "&Output"
	EXPECT_EQ(Warnings(), std::vector<std::string>{});
	EXPECT_EQ(window->Current_Mode(), 16);
	// The hints of the output buttons name what each does.
	auto *heads = dynamic_cast<HEAD_RESULT_MODULE *>(Results_View(16));
	ASSERT_NE(heads, nullptr);
	for (auto [button, hint] : std::vector<std::pair<UI_WINDOW_OBJECT *, const char *>>{
			 {heads->Options_Button(), "Set the head contour options"}, {heads->Time_Button(), "Select the output time"},
			 {heads->Next_Time_Button(), "Show the next output time"},
			 {heads->Previous_Time_Button(), "Show the previous output time"},
			 {heads->Inspect_Button(), "Inspect the head of a cell"},
			 {heads->Versus_Time_Button(), "Graph the values at a point versus time"},
			 {heads->Export_Button(), "Export the layer shown as ASCII"}})
		EXPECT_EQ(Hint_Over(button), hint);
	DRAWING_LAYER *contours = window->Drawing_Manager()->Get_Layer("Equipotential Overlay");
	ASSERT_NE(contours, nullptr);
	EXPECT_TRUE(contours->Visible());
}

// A period of a thousand time steps or more, which MODFLOW's listing numbers with stars: a
// transient run of 2000 steps is complete and opens in Output.
TEST_F(RunRoad, APeriodOfThousandsOfTimeStepsRunsToItsEndAndOpensInOutput)
{
	const char *engines = std::getenv("GV_ENGINE_DIR");
	if (!engines || !*engines)
		GTEST_SKIP() << "GV_ENGINE_DIR is not set: no MODFLOW to run";
	Make_Site();
	ASSERT_FALSE(HasFatalFailure());
	Put(10420); // "&Run"
	ASSERT_STREQ(Front()->ClassName(), "RUN_TYPE_DIALOG");
	Press_In("RUN_TYPE_DIALOG", "Transient");
	Press_In("RUN_TYPE_DIALOG", "&OK");
	Choose_Menu(app, window->Menu_Bar(), {"&Basic", "&Time"});
	ASSERT_STREQ(Front()->ClassName(), "STRESS_PERIOD_WINDOW");
	// The one period's row: its number, start, stop, time steps and multiplier.
	std::vector<UI_WINDOW_OBJECT *> rows, fields;
	std::function<void(UI_WINDOW_OBJECT *)> find_rows = [&](UI_WINDOW_OBJECT *object) {
		if (dynamic_cast<TIME_ROW *>(object))
			rows.push_back(object);
		else if (auto *group = dynamic_cast<UIW_WINDOW *>(object))
			for (UI_WINDOW_OBJECT *child = group->First(); child; child = child->Next())
				find_rows(child);
	};
	find_rows(Front());
	ASSERT_EQ(rows.size(), 1u);
	for (UI_WINDOW_OBJECT *field = static_cast<UIW_WINDOW *>(rows[0])->First(); field; field = field->Next())
		fields.push_back(field);
	ASSERT_EQ(fields.size(), 5u);
	Type_Into(fields[3], 2000);
	Press_In("STRESS_PERIOD_WINDOW", "&OK");
	// The steps the period gains take the default Output Control choices, and that is said.
	const std::vector<std::string> said = Warnings();
	ASSERT_EQ(said.size(), 1u);
	EXPECT_EQ(said[0].rfind("Stress period 1 now has 2000 time steps: its time steps ", 0), 0u) << said[0];
	EXPECT_NE(said[0].find("take the default Output Control choices."), std::string::npos) << said[0];
	ASSERT_EQ(Front(), window);
	Run_Again();
	EXPECT_EQ(Warnings(), std::vector<std::string>{});
	Wait_For_Engines();
	EXPECT_EQ(Status_Bar(), "Engine run complete") << Read(Path("site.runlog"));
	EXPECT_EQ(Gv_Last_Line(Path("site.runlog")), "RUN COMPLETE");
	EXPECT_NE(Read(Path("site.LST")).find("AT END OF TIME STEP*** IN STRESS PERIOD  1"), std::string::npos);

	Put(10410); // "&Output": the heads of the last step
	EXPECT_EQ(Warnings(), std::vector<std::string>{});
	EXPECT_EQ(window->Current_Mode(), 16);
	MF_DATA *heads = Ask(window, RET_HEAD_DATA);
	ASSERT_NE(heads, nullptr);
	ASSERT_GT(heads->Times(), 0);
	EXPECT_EQ(heads->Time_Step(heads->Times()), 2000);
}

// The program started as users start it, from a folder of their own: through a relative
// path, through a symbolic link elsewhere and through PATH. Each time it finds the
// engine-run controller beside itself and Run takes the engines to "RUN COMPLETE".
TEST_F(RunRoad, GvdrStartedThroughARelativePathALinkOrPathRunsTheEngines)
{
	const char *engines = std::getenv("GV_ENGINE_DIR");
	if (!engines || !*engines)
		GTEST_SKIP() << "GV_ENGINE_DIR is not set: no MODFLOW to run";
	if (!Kit_X_Input_Available())
		GTEST_SKIP() << "the X server has no test extension to type with";
	// A project run once, so that it knows its run type and its engine; then, for each
	// start, a copy of it in a folder without the controller beside it.
	Make_Site();
	ASSERT_FALSE(HasFatalFailure());
	Run_Steady();
	Wait_For_Engines();
	ASSERT_EQ(Status_Bar(), "Engine run complete") << Read(Path("site.runlog"));
	Close();
	const std::vector<std::string> project_files = Dataset_Files(Path("site.gvf"));
	fs::create_directories(Path("links"));
	fs::create_symlink(GV_BIN_DIR "/gvdr", Path("links/gvdr"));

	const fs::path bin = GV_BIN_DIR;
	const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
	const struct
	{
		const char *road;
		std::string program, folder; // started in the folder, else in the project's
		int through_path;
	} roads[] = {
		{"a relative path", (bin.filename() / "gvdr").string(), bin.parent_path().string(), 0},
		{"a symbolic link", Path("links/gvdr"), "", 0},
		{"PATH", "gvdr", "", 1},
	};
	Set_Env("PATH", bin.string() + ":" + path);
	// Its log says when it has taken a key: keys typed before a window can take them are lost.
	Set_Env("GVLOG", "1");
	auto shown = [](const char *wanted) {
		std::vector<std::string> titles = KIT_TEST_APPLICATION::Display_Window_Titles();
		return std::find(titles.begin(), titles.end(), wanted) != titles.end();
	};
	for (const auto &road : roads)
	{
		SCOPED_TRACE(road.road);
		const std::string project = Path("my runs") + "/" + road.road + "/";
		fs::create_directories(project);
		for (const std::string &name : project_files)
			fs::copy_file(Path(name.c_str()), project + name);
		pid_t gvdr = child_wait::Start({road.program, project + "site.gvf"}, road.folder.empty() ? project : road.folder,
			"/dev/null", Path("temp/output.txt"), -1, road.through_path);
		ASSERT_GT(gvdr, 0);
		// Its main window, then Run, R&un and OK, each key typed once the window is shown and
		// the program waits for input, as a user does.
		std::string title;
		child_wait::Poll_For(120, [&] {
			for (const std::string &shown_title : KIT_TEST_APPLICATION::Display_Window_Titles())
				if (shown_title.rfind("Gravelon - ", 0) == 0)
					title = shown_title;
			return !title.empty();
		});
		EXPECT_FALSE(title.empty()) << Read(Path("temp/output.txt"));
		auto type_into = [&](const std::string &window, int key, int state, const std::function<bool()> &taken) {
			return Keys_Into(window, [&] { Kit_X_Key(key, state); }, taken, gvdr);
		};
		EXPECT_TRUE(type_into(title, 'r', KIT_STATE_ALT, [&] {
			return Read(Path("temp/gvdr.log")).find("Initialize() complete") != std::string::npos;
		})) << Read(Path("temp/output.txt"));
		EXPECT_TRUE(type_into(title, 'u', KIT_STATE_ALT, [&] { return shown("Select Model"); }))
			<< ::testing::PrintToString(KIT_TEST_APPLICATION::Display_Window_Titles());
		type_into("Select Model", KIT_KEY_ENTER, 0, [&] { return !shown("Select Model"); });
		if (!shown("Select Model"))
		{
			// Until the run's end, or a box that says why there is none (the translation's
			// Status window shows meanwhile).
			child_wait::Poll_For(child_wait::ENGINE_SECONDS, [&] {
				std::vector<std::string> titles = KIT_TEST_APPLICATION::Display_Window_Titles();
				return Read(project + "site.runlog").find("RUN ") != std::string::npos ||
					std::any_of(titles.begin(), titles.end(), [&](const std::string &t) { return t != title && t != "Status"; });
			});
		}
		EXPECT_EQ(Gv_Last_Line(project + "site.runlog"), "RUN COMPLETE")
			<< Read(project + "site.runlog") << ::testing::PrintToString(KIT_TEST_APPLICATION::Display_Window_Titles());
		kill(gvdr, SIGKILL);
		child_wait::Wait(gvdr, road.road, 30);
	}
}

TEST_F(RunRoad, AConductivityOfNineDigitsReachesTheEngineWithEveryDigit)
{
	const char *engines = std::getenv("GV_ENGINE_DIR");
	if (!engines || !*engines)
		GTEST_SKIP() << "GV_ENGINE_DIR is not set: no MODFLOW to run";
	// Conductivities typed with nine digits, which the block-centred flow file's fields of
	// eleven once cut to six.
	const double kx = 1.23456789e-4, kz = 9.87654321e-6;
	Make_Site(kx, kz);
	ASSERT_FALSE(HasFatalFailure());
	Run_Steady();
	EXPECT_EQ(Warnings(), std::vector<std::string>{});
	Wait_For_Engines();
	EXPECT_EQ(Status_Bar(), "Engine run complete") << Read(Path("site.runlog"));
	// The layer's transmissivity or conductivity, as MODFLOW reads it: the 4-byte real
	// nearest to the model's, in the units the engine is given.
	PROJECT_FILE project;
	ASSERT_EQ(project.Read(Path("site.gvf")), 1);
	UNIT_CONVERTER convert(&project.units);
	const std::string bcf = Read(Path("site.BCF"));
	ENGINE_ARRAY read = Engine_Array(bcf, "X-Transmisivity Layer - 0", 5, 5);
	double expected = convert.Conductivity_To_Internal(kx) * 20.0;
	if (!read.error.empty())
	{
		read = Engine_Array(bcf, "X-Conductivity Layer - 0", 5, 5);
		expected = convert.Conductivity_To_Internal(kx);
	}
	ASSERT_EQ(read.error, "") << bcf;
	EXPECT_EQ(read.values, std::vector<float>(25, static_cast<float>(expected))) << bcf;
}

TEST_F(RunRoad, WithoutAnEngineBuildRunNamesItAndWhereItLookedAndStartsNothing)
{
	Unset_Env("GV_ENGINE_DIR");
	Set_Env("PATH", "/usr/bin:/bin");
	Make_Site();
	ASSERT_FALSE(HasFatalFailure());
	Run_Steady();
	EXPECT_EQ(Warnings(), std::vector<std::string>{"Engine mf96 not found in the program folder " + Path("") +
		", in GV_ENGINE_DIR (not set), in " + Gv_Built_Engine_Folder(Path("")) + "/ or on the PATH. The run needs it for MODFLOW and is not started: see the "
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
	Put(10420); // "&Run": the run type chosen before is kept with the project, not asked again
	EXPECT_EQ(Front(), window);
	for (UIW_WINDOW *shown : app->Windows())
		EXPECT_STRNE(shown->ClassName(), "RUN_TYPE_DIALOG");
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


TEST_F(RunRoad, AFailedRunIsSaidAndOutputOffersNothingStaleAnUnconvergedOneIsSaidSo)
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
	Put(10410); // "&Output": the earlier heads are not this run's, and the run's failure is said
	EXPECT_EQ(Warnings(), std::vector<std::string>{"The last run failed: mf96: ILLEGAL FILE TYPE IN NAME FILE: KTR"});
	EXPECT_EQ(window->Current_Mode(), 0);

	Write(Path("engines/mf96"), warning);
	Run_Steady();
	Wait_For_Engines();
	EXPECT_EQ(Status_Bar(), "Engine run did not converge: mf96, time step 1 of stress period 1");
	EXPECT_EQ(Warnings(), std::vector<std::string>{"Engine run did not converge: mf96, time step 1 of stress period 1: "
	                                               "its heads are not a solution"});
	EXPECT_EQ(*Ask(window, RET_MODEL_RUN_FLAG), 1);
}

// The roads of a run that a user sees, bare and under a small window manager (evilwm).
class ShownRunRoad : public RunRoad, public ::testing::WithParamInterface<bool>
{
protected:
	void SetUp() override
	{
		RunRoad::SetUp();
		if (IsSkipped())
			return;
		Install_Particle_Services();
		Install_Pathline_Services();
		std::string why = GetParam() ? Start_Window_Manager(manager) : "";
		if (!why.empty())
			GTEST_SKIP() << why;
		// Each step waits for the manager's focus and stacking where it waits, and for the
		// engines' report as long as a hang allows.
		KIT_TEST_WINDOW_MANAGER::Judge_On_First_Run();
	}
	void TearDown() override
	{
		RunRoad::TearDown();
		manager.reset();
		Set_Module_Maker(KIND_PART, nullptr);
		MODPATH_Services() = MODPATH_SERVICES();
		Remove_Run_End_Check(Pathlines_Not_Moved);
	}
	int Engines_Built()
	{
		const char *engines = std::getenv("GV_ENGINE_DIR");
		return engines && *engines;
	}
	// A site of two periods ending at 100 and 200, saved and closed, with one backward
	// particle near the low heads, in the middle of the layer.
	void Make_Transient_Site_With_A_Backward_Particle()
	{
		Make_Site(1e-4, 1e-5, {100, 200});
		ASSERT_FALSE(HasFatalFailure());
		Close();
		Write(Path("site.gva"), "0\n1\n0\n350.0 250.0 10.0 0.0\n");
	}
	// The saved project opened again and run transient, MODFLOW and MODPATH ticked.
	void Run_Transient_With_MODPATH()
	{
		Start(Path("site.gvf"));
		Put(10420); // "&Run"
		Press_In("RUN_TYPE_DIALOG", "Transient");
		Press_In("RUN_TYPE_DIALOG", "&OK");
		Put(12118); // "R&un"
		Take_MODFLOW_And_MODPATH("Run");
	}
	// The engines' question in front: MODFLOW and MODPATH ticked (`verb` "Run" or
	// "Translate" as the question names them), then OK.
	void Take_MODFLOW_And_MODPATH(const std::string &verb)
	{
		ASSERT_STREQ(Front()->ClassName(), "SELECT_MODEL_WINDOW");
		auto *select = static_cast<SELECT_MODEL_WINDOW *>(Front());
		if (!(select->Get_Selection() & 1))
			Press_In("SELECT_MODEL_WINDOW", (verb + " MODFLOW").c_str());
		if (!(select->Get_Selection() & 2))
			Press_In("SELECT_MODEL_WINDOW", (verb + " MODPATH").c_str());
		Press_In("SELECT_MODEL_WINDOW", "&OK");
	}
	std::unique_ptr<KIT_TEST_WINDOW_MANAGER> manager;
};

// A K of 0 is a value a modeller may mean: it is taken, and the window says its cells
// become no-flow. The run of a model whose every cell MODFLOW made no-flow computes no head:
// it ends as a warning that says so and how many cells went, not as "complete".
TEST_P(ShownRunRoad, AKOfZeroIsSaidAndARunWithoutActiveCellsEndsAsAWarning)
{
	if (!Engines_Built())
		GTEST_SKIP() << "GV_ENGINE_DIR is not set: no MODFLOW to run";
	Make_Site(0.0, 0.0);
	ASSERT_FALSE(HasFatalFailure());
	EXPECT_EQ(zero_k_note,
		"Property 1 has Kx = Ky = Kz = 0: its cells pass no water, and MODFLOW makes them no-flow cells.");
	Run_Steady();
	Wait_For_Engines();
	const std::string ended = "Engine run ended with a warning: every active cell went no-flow or dry (25 "
	                          "no-flow, 0 dry): the run computed no head";
	EXPECT_EQ(Status_Bar(), "Engine run ended with a warning: every active cell went no-flow or dry")
		<< Read(Path("site.runlog"));
	// One box, the cause first, the engine's count after; nothing of what the checks of the
	// results would say (no head was computed for them to check).
	EXPECT_EQ(Warnings(), (std::vector<std::string>{ended + " mf96: no-flow cells: 25 (all their conductances are 0); "
	                                                         "dry cells: 0"}));
	EXPECT_NE(Read(Path("site.runlog")).find("RUN WARNING: mf96: no-flow cells: 25 "), std::string::npos);
}

// A model that MODFLOW cannot solve in the iterations allowed: the run ends as one that did
// not converge, naming the step, in the status line, the run's log and Output, never as
// "complete"; Output shows its heads, saying they are no solution.
TEST_P(ShownRunRoad, ARunThatDidNotConvergeSaysSoInTheStatusLineTheLogAndOutput)
{
	if (!Engines_Built())
		GTEST_SKIP() << "GV_ENGINE_DIR is not set: no MODFLOW to run";
	Make_Site();
	ASSERT_FALSE(HasFatalFailure());
	Put(10420); // "&Run"
	Press_In("RUN_TYPE_DIALOG", "Steady State");
	Press_In("RUN_TYPE_DIALOG", "&OK");
	Put(12100); // "&Solver": PCG2 allowed one iteration, with criteria it cannot meet in one
	Press_In("SOLVER_SELECTION_WINDOW", "PCG2");
	Press_In("SOLVER_SELECTION_WINDOW", "&OK");
	ASSERT_STREQ(Front()->ClassName(), "PCG2_PARAMETERS_WINDOW");
	for (auto [prompt, value] : std::vector<std::pair<const char *, const char *>>{
			 {"Maximum number of outer iterations", "1"}, {"Maximum number of inner iterations", "1"},
			 {"Head change criterion for convergence", "1e-12"}, {"Residual criterion for convergence", "1e-12"}})
	{
		UI_WINDOW_OBJECT *label = KIT_TEST_APPLICATION::Find_Text(Front(), prompt);
		ASSERT_NE(label, nullptr) << prompt;
		app->Focus(label->Next());
		app->Key(KIT_KEY_HOME);
		app->Key(KIT_KEY_END, KIT_STATE_SHIFT);
		app->Type(value);
		app->Drain();
	}
	Press_In("PCG2_PARAMETERS_WINDOW", "&OK");
	Run_Again();
	Wait_For_Engines();
	const std::string said = "Engine run did not converge: mf96, time step 1 of stress period 1";
	std::string log = Read(Path("site.runlog"));
	EXPECT_EQ(Status_Bar(), said) << log;
	EXPECT_NE(log.find("\nRUN DID NOT CONVERGE: mf96: time step 1 of stress period 1\n"), std::string::npos) << log;
	EXPECT_EQ(log.find("RUN COMPLETE"), std::string::npos) << log;
	EXPECT_EQ(Warnings(), std::vector<std::string>{said + ": its heads are not a solution"});
	Put(10410); // "&Output"
	EXPECT_EQ(Warnings(), std::vector<std::string>{said + ": its heads are not a solution"});
	EXPECT_EQ(window->Current_Mode(), 16);
}

// A run that did not converge and whose MODFLOW dried a cell says both in one box, which is
// sized for both after it was made for the first: each line is drawn on the screen.
TEST_P(ShownRunRoad, TheWarningOfARunThatDidNotConvergeDrawsEveryLine)
{
	Set_Env("GV_ENGINE_DIR", Path("engines"));
	fs::create_directories(Path("engines"));
	Write(Path("engines/mf96"), "#!/bin/sh\nprintf '   1 STRESS PERIOD(S) IN SIMULATION\\n STRESS PERIOD NO.   1\\n"
								" NUMBER OF TIME STEPS =     1\\n"
								" CELL CONVERSIONS FOR ITER.=  1  LAYER=  1  STEP=  1  PERIOD=  1   (ROW,COL)\\n"
								"    DRY(  2,  3)\\n"
								"  ****FAILED TO CONVERGE IN TIME STEP  1 OF STRESS PERIOD  1****\\n"
								" VOLUMETRIC BUDGET FOR ENTIRE MODEL AT END OF TIME STEP  1 IN STRESS PERIOD  1\\n'"
								" > site.LST\n");
	fs::permissions(Path("engines/mf96"), fs::perms::owner_all);
	Make_Site();
	ASSERT_FALSE(HasFatalFailure());
	Run_Steady();
	Wait_For_Engines();
	ASSERT_STREQ(Front()->ClassName(), "WARNING_WINDOW");
	UIW_WINDOW *box = Front();
	std::vector<std::string> lines;
	for (const std::string &text : KIT_TEST_APPLICATION::Texts(box))
		if (text != "Warning" && text != "&OK")
			lines.push_back(text);
	ASSERT_GE(lines.size(), 2u);
	EXPECT_EQ(KIT_TEST_APPLICATION::Drawn_Texts(box), lines);
	EXPECT_EQ(Warnings(), std::vector<std::string>{"Engine run did not converge: mf96, time step 1 of stress period 1: "
												   "its heads are not a solution mf96: no-flow cells: 0 (all their "
												   "conductances are 0); dry cells: 1"});
}

// The head contours' options reopened with shading on, through Output's "Options": the
// colour panel lies below the other widgets and is painted whole.
TEST_P(ShownRunRoad, TheContourOptionsReopenedWithShadingOnPaintTheirColourPanel)
{
	if (!Engines_Built())
		GTEST_SKIP() << "GV_ENGINE_DIR is not set: no MODFLOW to run";
	Make_Site();
	ASSERT_FALSE(HasFatalFailure());
	Run_Steady();
	Wait_For_Engines();
	Warnings();
	Put(10410); // "&Output"
	ASSERT_EQ(window->Current_Mode(), 16);
	Press("Options");
	ASSERT_STREQ(Front()->ClassName(), "CONTOUR_OPTIONS_DIALOG");
	auto *dialog = static_cast<CONTOUR_OPTIONS_DIALOG *>(Front());
	EXPECT_EQ(dialog->Panel_Rows(), 0);
	app->Click(dialog->Shading_Toggle());
	app->Drain();
	Press_In("CONTOUR_OPTIONS_DIALOG", "&OK");
	EXPECT_EQ(Front(), window);

	Press("Options");
	ASSERT_STREQ(Front()->ClassName(), "CONTOUR_OPTIONS_DIALOG");
	dialog = static_cast<CONTOUR_OPTIONS_DIALOG *>(Front());
	Expect_Colour_Panel_Painted(app, dialog);
	Press_In("CONTOUR_OPTIONS_DIALOG", "&Cancel");
	EXPECT_EQ(Warnings(), std::vector<std::string>{});
}

// The pathline file's reference time (its header's TREF) and the points of its particles.
struct PATHLINE_TEXT
{
	double reference = -1.0;
	std::map<int, std::vector<std::vector<double>>> particles; // x, y, z, t by particle
};
PATHLINE_TEXT Read_Pathline_Text(const std::string &text)
{
	PATHLINE_TEXT read;
	std::istringstream lines(text);
	std::string line;
	if (std::getline(lines, line))
	{
		size_t at = line.find("TREF=");
		if (at != std::string::npos)
			read.reference = std::atof(line.c_str() + at + 5);
	}
	while (std::getline(lines, line))
	{
		std::istringstream fields(line);
		int particle = 0;
		double x = 0, y = 0, zl = 0, z = 0, t = 0;
		if (fields >> particle >> x >> y >> zl >> z >> t)
			read.particles[particle].push_back({x, y, z, t});
	}
	return read;
}

// A backward particle of a transient run is tracked from the end of the simulation: the
// MODPATH run is told so, and the particle moves. Entering Pathlines shows the whole path,
// whatever output time the other views showed.
TEST_P(ShownRunRoad, ABackwardParticleOfATransientRunStartsAtTheEndAndItsWholePathShows)
{
	if (!Engines_Built())
		GTEST_SKIP() << "GV_ENGINE_DIR is not set: no MODFLOW and MODPATH to run";
	Make_Transient_Site_With_A_Backward_Particle();
	ASSERT_FALSE(HasFatalFailure());
	Run_Transient_With_MODPATH();
	ASSERT_FALSE(HasFatalFailure());
	// The output control saves every tenth step: MODPATH's every step is said.
	EXPECT_EQ(Warnings(), std::vector<std::string>{MODPATH_EVERY_STEP_NOTE});
	Wait_For_Engines();
	std::string log = Read(Path("site.runlog"));
	EXPECT_EQ(Status_Bar(), "Engine run complete") << log;
	// MODPATH is told to start at the end of the last time step of the second period (the run
	// batch gave it the backward answers as its response file).
	std::string response = Read(Path("mpath.rsp"));
	EXPECT_NE(response.find("@RESPONSE:\n1\n@RESPONSE:\n2 "), std::string::npos) << response << log;
	PATHLINE_TEXT backward = Read_Pathline_Text(Read(Path("site.mpb")));
	EXPECT_DOUBLE_EQ(backward.reference, 200.0) << log;
	ASSERT_EQ(backward.particles.size(), 1u) << log;
	const std::vector<std::vector<double>> &path = backward.particles.begin()->second;
	ASSERT_GE(path.size(), 2u);
	double length = 0.0;
	for (size_t i = 1; i < path.size(); ++i)
		length += std::hypot(path[i][0] - path[i - 1][0], path[i][1] - path[i - 1][1]);
	EXPECT_GT(length, 10.0);

	// The reference time dialog shows the time MODPATH was given, in the form it was given
	// in, and the whole of its buttons.
	Put(10420); // "&Run"
	if (std::string(Front()->ClassName()) == "RUN_TYPE_DIALOG")
		Press_In("RUN_TYPE_DIALOG", "&OK");
	Choose_Menu(app, window->Menu_Bar(), {"&Pathlines", "&Reference time"});
	ASSERT_STREQ(Front()->ClassName(), "REFERENCE_TIME_WINDOW");
	auto *reference = static_cast<REFERENCE_TIME_WINDOW *>(Front());
	EXPECT_EQ(reference->Period_Field()->Get_Value(), 2);
	EXPECT_EQ(reference->Step_Field()->Get_Value(), 10);
	EXPECT_DOUBLE_EQ(reference->Relative_Field()->Get_Value(), 1.0);
	EXPECT_DOUBLE_EQ(reference->Absolute_Field()->Get_Value(), 200.0);
	EXPECT_EQ(reference->Format()->Get_Selection(), 1);
	for (const char *button : {"&OK", "&Cancel", "&Help"})
	{
		UI_WINDOW_OBJECT *shown = KIT_TEST_APPLICATION::Find_Text(reference, button);
		ASSERT_NE(shown, nullptr) << button;
		EXPECT_LE(shown->trueRegion.bottom, reference->clientRegion.bottom) << button;
		EXPECT_LE(shown->trueRegion.right, reference->clientRegion.right) << button;
	}
	EXPECT_EQ(KIT_TEST_APPLICATION::Clipped_Prompts(reference), std::vector<std::string>{});
	Press_In("REFERENCE_TIME_WINDOW", "&Cancel");

	// Output shows the heads at a time of its own; Pathlines shows the path whole.
	Put(10410); // "&Output"
	ASSERT_EQ(window->Current_Mode(), 16);
	// The user steps the heads on; Pathlines keeps the time the user was at.
	const int opened = *Ask(window, RET_OUTPUT_TIME_INDEX);
	Put(CP_NEXT);
	Put(CP_NEXT);
	const std::string at = Status_Bar();
	EXPECT_NE(at.find("Stress period : 2 Time step : 2"), std::string::npos) << at;
	Put(12128); // "&Pathlines"
	ASSERT_EQ(window->Current_Mode(), 19);
	EXPECT_EQ(*Ask(window, RET_OUTPUT_TIME_INDEX), opened + 2);
	EXPECT_EQ(Status_Bar(), at);
	auto *paths = dynamic_cast<POST_MODULE *>(Results_View(19));
	ASSERT_NE(paths, nullptr);
	for (auto [button, hint] : std::vector<std::pair<UI_WINDOW_OBJECT *, const char *>>{
			 {paths->Options_Button(), "Set the pathline display options"}, {paths->Time_Button(), "Select the output time"},
			 {paths->Next_Time_Button(), "Show the next output time"},
			 {paths->Previous_Time_Button(), "Show the previous output time"}})
		EXPECT_EQ(Hint_Over(button), hint);
	EXPECT_EQ(Warnings(), std::vector<std::string>{});
	auto *pathlines = dynamic_cast<PATHLINE_LAYER *>(window->Drawing_Manager()->Get_Layer("Pathline Overlay"));
	ASSERT_NE(pathlines, nullptr);
	EXPECT_TRUE(pathlines->Visible());
	PL_LCALC *calc = pathlines->Calculator();
	ASSERT_NE(calc, nullptr);
	EXPECT_FALSE(calc->Settings()->flags & PL_TIME_RELATED);
	ASSERT_EQ(calc->Backward().Count(), 1);
	// Every point of the path is a point of the drawn runs, with its pen down, whatever output
	// time the view steps to.
	for (int step = 0; step < 3; ++step)
	{
		std::set<double> drawn;
		for (GRAPHIC_OBJECT *object = calc->Objects()->First(); object; object = calc->Objects()->Next())
			if (auto *group = dynamic_cast<PATHLINE_GROUP *>(object))
			{
				EXPECT_TRUE(group->flags & GRAPHIC_SHOWN);
				for (PATHLINE_CURVE *run = group->First(); run; run = group->Next())
				{
					// In a colour of the backward pathlines, never one of the forward ones.
					EXPECT_TRUE(run->colour == PL_BACKWARD_COLOUR_1 || run->colour == PL_BACKWARD_COLOUR_2 ||
						run->colour == PL_BACKWARD_COLOUR_3)
						<< run->colour;
					for (PATHLINE_POINT *point = run->First(); point; point = run->Next())
						if (point->pen || !run->Next())
							drawn.insert(point->time);
				}
			}
		PATHLINE *whole = calc->Backward().First();
		for (PL_POINT *point = whole->points.First(); point; point = whole->points.Next())
			EXPECT_EQ(drawn.count(point->time), 1u) << point->time << " at step " << step;
		Put(CP_NEXT); // the output time's "Next"
	}
}

// MODPATH stops with status 0 on what it cannot take (here a starting time past the end of
// the simulation, from a hand-made settings file), its reason in its summary: the run is a
// failed run quoting it. Output shows the flow results and says the particle tracking
// failed; Pathlines says which pathlines are missing and why, and shows none of an earlier
// run.
TEST_P(ShownRunRoad, AParticleTrackingFailureIsAFailedRunAndPathlinesSayWhichAreMissing)
{
	if (!Engines_Built())
		GTEST_SKIP() << "GV_ENGINE_DIR is not set: no MODFLOW and MODPATH to run";
	Make_Transient_Site_With_A_Backward_Particle();
	ASSERT_FALSE(HasFatalFailure());
	// MODPATH to start at t = 100000 of a simulation of 200.
	Write(Path("site.mps"), "[General]\nOutput mode=2\n\n[Absolute time]\nTime=100000\nTC factor=1\n\n");
	// The backward pathlines of an earlier run.
	const std::string earlier = "@ [ MODPATH Version 3.00 (V3, Release 2, 6-2000) (TREF=   0.000000E+00 ) ]\n"
								"      1  3.50000E+02  2.50000E+02  5.00000E-01  1.00000E+01  0.00000E+00    4    3    1       1\n"
								"      1  2.50000E+02  2.50000E+02  5.00000E-01  1.00000E+01  1.00000E+02    3    3    1       1\n";
	Write(Path("site.mpb"), earlier);
	Run_Transient_With_MODPATH();
	ASSERT_FALSE(HasFatalFailure());
	Wait_For_Engines();
	std::string log = Read(Path("site.runlog"));
	const std::string failed = "RUN FAILED: mpath3: SPECIFIED STARTING TIME IS OUT OF RANGE. STOP.";
	EXPECT_EQ(Status_Bar(), failed) << log;
	EXPECT_EQ(Warnings(), (std::vector<std::string>{failed, MODPATH_EVERY_STEP_NOTE})) << log;
	EXPECT_NE(Read(Path("summary.pth")).find("SPECIFIED STARTING TIME IS OUT OF RANGE. STOP."), std::string::npos);
	// MODFLOW ran to its end: its results stand.
	EXPECT_EQ(*Ask(window, RET_MODEL_RUN_FLAG), 1);

	Put(10410); // "&Output"
	EXPECT_EQ(Warnings(), std::vector<std::string>{"The particle tracking run failed: mpath3: SPECIFIED STARTING TIME IS "
												   "OUT OF RANGE. STOP. The flow results are shown."});
	ASSERT_EQ(window->Current_Mode(), 16);
	Put(12128); // "&Pathlines"
	ASSERT_EQ(window->Current_Mode(), 19);
	EXPECT_EQ(Warnings(), std::vector<std::string>{"The backward pathlines (site.mpb) are missing: the particle tracking "
												   "run failed: mpath3: SPECIFIED STARTING TIME IS OUT OF RANGE. STOP."});
	auto *pathlines = dynamic_cast<PATHLINE_LAYER *>(window->Drawing_Manager()->Get_Layer("Pathline Overlay"));
	ASSERT_NE(pathlines, nullptr);
	ASSERT_NE(pathlines->Calculator(), nullptr);
	EXPECT_EQ(pathlines->Calculator()->Backward().Count(), 0);
	EXPECT_EQ(pathlines->Calculator()->Forward().Count(), 0);
	// The translation took the earlier run's pathlines away, so that none can pass for this run's.
	EXPECT_FALSE(fs::exists(Path("site.mpb")));
}

// A wall drawn along a north-south line is offered the face along it, between columns; one
// drawn east-west the face between rows. Both are offered code 1.
TEST_P(ShownRunRoad, AWallAlongANorthSouthLineIsOfferedTheFaceBetweenColumns)
{
	Make_Site();
	ASSERT_FALSE(HasFatalFailure());
	Choose_Menu(app, window->Menu_Bar(), {"&Boundaries", "&Wall"});
	if (std::string(Front()->ClassName()) == "SAVE_FILE_WINDOW")
		Press_In("SAVE_FILE_WINDOW", "&Yes");
	ASSERT_EQ(window->Current_Mode(), 8);
	BOUNDARY_MODULE *group = dynamic_cast<BOUNDARY_MODULE *>(window->Slot(KIND_BND));
	ASSERT_NE(group, nullptr);
	auto *walls = dynamic_cast<BC_EDIT_MODULE *>(group->Edit_Module(8));
	ASSERT_NE(walls, nullptr);
	const struct
	{
		double x1, y1, x2, y2;
		int face;
		const char *name;
	} lines[] = {
		{250, 50, 250, 450, 2, "right edge: between columns"},
		{50, 250, 450, 250, 1, "top edge: between rows"},
	};
	for (const auto &line : lines)
	{
		app->Click(walls->Button(BC_EDIT_MODULE::ASSIGN_LINE));
		app->Drain();
		Click_Map(walls, line.x1, line.y1, 1);
		Click_Map(walls, line.x2, line.y2, 3);
		ASSERT_STREQ(Front()->ClassName(), "WALL_LINE_DATA_WINDOW");
		auto *data = static_cast<WALL_LINE_DATA_WINDOW *>(Front());
		EXPECT_EQ(data->Picker()->Side(), line.face);
		std::vector<std::string> texts = KIT_TEST_APPLICATION::Texts(data);
		EXPECT_NE(std::find(texts.begin(), texts.end(), line.name), texts.end()) << line.name;
		EXPECT_EQ(data->Code_Field()->Get_Value(), 1);
		Press_In("WALL_LINE_DATA_WINDOW", "&Cancel");
	}
}

// Back at the main menu, the view shows the model as an opened project does: the cells of
// the input mode left are not drawn over it.
TEST_P(ShownRunRoad, TheOverlayOfTheInputModeLeftGoesWithIt)
{
	Make_Site();
	ASSERT_FALSE(HasFatalFailure());
	ASSERT_EQ(window->Current_Mode(), 4);
	DRAWING_LAYER *heads = window->Drawing_Manager()->Get_Layer("Constant Head Overlay");
	ASSERT_NE(heads, nullptr);
	EXPECT_TRUE(heads->Visible());
	Choose_Menu(app, window->Menu_Bar(), {"&File", "&Main Menu"});
	ASSERT_EQ(window->Current_Mode(), 0);
	EXPECT_FALSE(heads->Visible());
	// Entered again, the mode shows its cells again.
	Choose_Menu(app, window->Menu_Bar(), {"&Input"});
	Choose_Menu(app, window->Menu_Bar(), {"&Boundaries", "&Constant Head"});
	if (std::string(Front()->ClassName()) == "SAVE_FILE_WINDOW")
		Press_In("SAVE_FILE_WINDOW", "&Yes");
	ASSERT_EQ(window->Current_Mode(), 4);
	EXPECT_TRUE(heads->Visible());
}

// MODPATH ticked for a translation it is left out of, with no particle at all or none of a
// direction inside the grid: the translation ends by saying so in a box, not only in the
// lines of its progress that the next message covers.
TEST_P(ShownRunRoad, ATranslationThatLeavesMODPATHOutSaysSo)
{
	const struct
	{
		const char *particles; // the project's particle file, nullptr for none
		std::string said;
	} cases[] = {
		{nullptr, "No particle is set: MODPATH does not run"},
		{"0\n1\n0\n900.0 250.0 10.0 0.0\n", "No backward particle lies inside the grid: MODPATH does not run backward"},
	};
	Make_Site();
	ASSERT_FALSE(HasFatalFailure());
	Close();
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.said);
		if (c.particles)
			Write(Path("site.gva"), c.particles);
		Start(Path("site.gvf"));
		Put(10420); // "&Run"
		if (std::string(Front()->ClassName()) == "RUN_TYPE_DIALOG")
			Press_In("RUN_TYPE_DIALOG", "&OK");
		Choose_Menu(app, window->Menu_Bar(), {"&Translate"});
		Take_MODFLOW_And_MODPATH("Translate");
		ASSERT_FALSE(HasFatalFailure());
		EXPECT_EQ(Warnings(), std::vector<std::string>{c.said});
		EXPECT_EQ(Status_Bar(), "Translation complete: the engines' input files are written");
		Close();
	}
}

INSTANTIATE_TEST_SUITE_P(Managers, ShownRunRoad, ::testing::Values(false, true),
	[](const ::testing::TestParamInfo<bool> &info) { return info.param ? "UnderAWindowManager" : "Bare"; });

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

} // namespace

// The fixture's own, beside the data set it imports.
namespace run_road
{
void RunRoad::Import_SIP_Data_Set()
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
}
} // namespace run_road

namespace {

TEST_F(RunRoad, AnImportedDataSetKeepsItsSolverAndNeedsNoEngineTicked)
{
	Import_SIP_Data_Set();
	ASSERT_FALSE(HasFatalFailure());
	ASSERT_STREQ(window->Project_Path(), Path("new.gvf").c_str());

	Put(10420); // "&Run": the data set's run type is the project's, not asked
	EXPECT_EQ(Front(), window);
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

// An import's files and its project file are one save: killed at any step, the target holds
// no project or the whole new one, never model files without their project file.
TEST_F(RunRoad, AnImportKilledAtAnyStepLeavesNoProjectOrTheWholeOne)
{
	static std::vector<std::pair<std::string, std::map<std::string, std::string>>> taken;
	static std::string project;
	taken.clear();
	project = Path("new.gvf");
	gv_save_step = [](const char *step, const std::string &path) {
		std::map<std::string, std::string> files;
		for (const std::string &name : Dataset_Files(project))
		{
			std::ifstream in(fs::path(project).parent_path() / name, std::ios::binary);
			files[name] = std::string(std::istreambuf_iterator<char>(in), {});
		}
		taken.emplace_back(std::string(step) + " " + path, files);
	};
	Import_SIP_Data_Set();
	gv_save_step = nullptr;
	ASSERT_FALSE(HasFatalFailure());
	ASSERT_STREQ(window->Project_Path(), project.c_str());
	Close();
	// The model's files the import wrote, as it wrote them.
	std::map<std::string, std::string> whole;
	for (const auto &[step, files] : taken)
		if (files.count("new.gvf"))
		{
			for (const auto &[name, text] : files)
				if (Is_Model_Extension(Project_Extension(name)))
					whole[name] = text;
			break;
		}
	ASSERT_TRUE(whole.count("new.gvg")) << "no photograph holds the project whole";
	for (const auto &[step, files] : taken)
	{
		const std::string label = "killed after \"" + step + "\"";
		for (const std::string &name : Dataset_Files(project))
			fs::remove(Path(name.c_str()));
		for (const auto &[name, text] : files)
			Write(Path(name.c_str()), text);
		std::string told;
		EXPECT_TRUE(Finish_Interrupted_Save(project, told)) << label << ": " << told;
		std::map<std::string, std::string> left;
		for (const std::string &name : Model_Files(project))
			left[fs::path(name).filename().string()] = Read(name);
		if (left.count("new.gvf"))
			for (const auto &[name, text] : whole)
				EXPECT_TRUE(left.count(name) && left.at(name) == text) << label << ": " << name;
		else
			EXPECT_EQ(left, (std::map<std::string, std::string>{})) << label;
	}
}

} // namespace

// A transient run of two periods with MODPATH tracking a forward and a backward particle, a
// well pumping: MODFLOW saves heads at every time step for MODPATH and drawdowns where the
// output control asks. Output opens on the time a run without MODPATH would show, each view
// steps through every time of its own file in order, and the drawdowns never open on a time
// their file does not hold. The reference time dialog shows the time each direction's run
// was given, and the inspector names the well's cell by its well.
TEST_P(ShownRunRoad, AfterARunWithMODPATHEveryViewStepsThroughTheTimesOfItsOwnFile)
{
	if (!Engines_Built())
		GTEST_SKIP() << "GV_ENGINE_DIR is not set: no MODFLOW and MODPATH to run";
	Make_Site(1e-4, 1e-5, {180, 365});
	ASSERT_FALSE(HasFatalFailure());
	WELL_OVERLAY *wells = Ask(window, RET_WELL_OVERLAY);
	ASSERT_NE(wells, nullptr);
	WELL *well = Make_Well("W1", 250, 350, {{0, 20}}, {{0, 365, -20}});
	wells->Add_Well(well);
	wells->Fit_Well(well);
	Put(10400); // "&Input"
	Put(10206); // "&Save"
	Close();
	ASSERT_NE(Read(Path("site.gvw")), "0\n");
	Write(Path("site.gva"), "0\n1\n0\n350.0 250.0 10.0 0.0\n0\n1\n1\n150.0 250.0 10.0 0.0\n");
	Run_Transient_With_MODPATH();
	ASSERT_FALSE(HasFatalFailure());
	Wait_For_Engines();
	std::string log = Read(Path("site.runlog"));
	ASSERT_EQ(Status_Bar(), "Engine run complete") << log;
	Warnings();
	const double forward = Read_Pathline_Text(Read(Path("site.mpf"))).reference;
	const double backward = Read_Pathline_Text(Read(Path("site.mpb"))).reference;
	EXPECT_DOUBLE_EQ(forward, 0.0) << log;
	EXPECT_DOUBLE_EQ(backward, 365.0) << log;

	// The dialog: the fields hold the forward particles' time, the line under them the
	// backward ones'; everything drawn whole.
	Put(10420); // "&Run"
	Choose_Menu(app, window->Menu_Bar(), {"&Pathlines", "&Reference time"});
	ASSERT_STREQ(Front()->ClassName(), "REFERENCE_TIME_WINDOW");
	auto *reference = static_cast<REFERENCE_TIME_WINDOW *>(Front());
	EXPECT_DOUBLE_EQ(reference->Absolute_Field()->Get_Value(), forward);
	EXPECT_EQ(reference->Backward_Note(), Gv_Format("Backward particles start at the end of the simulation: %g days",
											  backward));
	std::vector<std::string> drawn = KIT_TEST_APPLICATION::Drawn_Texts(reference);
	EXPECT_NE(std::find(drawn.begin(), drawn.end(), reference->Backward_Note()), drawn.end())
		<< ::testing::PrintToString(drawn);
	for (const char *button : {"&OK", "&Cancel", "&Help"})
	{
		UI_WINDOW_OBJECT *shown = KIT_TEST_APPLICATION::Find_Text(reference, button);
		ASSERT_NE(shown, nullptr) << button;
		EXPECT_LE(shown->trueRegion.bottom, reference->clientRegion.bottom) << button;
	}
	EXPECT_EQ(KIT_TEST_APPLICATION::Clipped_Prompts(reference), std::vector<std::string>{});
	Press_In("REFERENCE_TIME_WINDOW", "&Cancel");

	Put(10410); // "&Output"
	ASSERT_EQ(window->Current_Mode(), 16);
	EXPECT_EQ(Warnings(), std::vector<std::string>{});
	MF_DATA *heads = Ask(window, RET_HEAD_DATA);
	MF_DATA *drawdowns = Ask(window, RET_DRAWDOWN_DATA);
	ASSERT_TRUE(heads && drawdowns);
	ASSERT_EQ(heads->Times(), 20);
	ASSERT_EQ(drawdowns->Times(), 2);
	const MODEL_UNITS *units = Ask(window, RET_MODEL_UNITS);
	auto caption = [this] { return std::string(window->Status_Bar()->Saved_Hint()); };
	auto captions = [&](MF_DATA *file) {
		READER_TIMES<MF_DATA> times(file);
		std::vector<std::string> all;
		for (int t = 1; t <= file->Times(); ++t)
			all.push_back(Output_Time_Caption(&times, t, units));
		return all;
	};
	// The first time the output control saves: the drawdowns' first, as without MODPATH.
	EXPECT_EQ(caption(), captions(drawdowns)[0]);

	const struct
	{
		std::vector<const char *> menu;
		int mode;
		MF_DATA *file;
	} views[] = {{{"&Contours", "&Drawdown"}, MODE_DRAWDOWN_VIEW, drawdowns},
		{{"&Contours", "Head &Equipotentials"}, MODE_HEAD_VIEW, heads}, {{"&Velocities"}, MODE_VELOCITY_VIEW, heads},
		{{"&Pathlines"}, MODE_PATHLINE_VIEW, heads}, {{"&Contours", "&Drawdown"}, MODE_DRAWDOWN_VIEW, drawdowns},
		{{"&Contours", "Head &Difference"}, MODE_HEAD_DIFFERENCE_VIEW, heads}};
	for (const auto &view : views)
	{
		// The heads were left at a time the drawdown file does not hold.
		std::string was = caption();
		Choose_Menu(app, window->Menu_Bar(), view.menu);
		ASSERT_EQ(window->Current_Mode(), view.mode);
		Warnings();
		std::vector<std::string> own = captions(view.file);
		EXPECT_NE(std::find(own.begin(), own.end(), caption()), own.end())
			<< view.mode << " opened on " << caption() << " from " << was;
		auto *module = dynamic_cast<RESULT_VIEW_MODULE *>(Results_View(view.mode));
		ASSERT_NE(module, nullptr) << view.mode;
		for (size_t i = 0; i <= own.size(); ++i)
		{
			app->Click(module->Previous_Time_Button());
			app->Drain();
		}
		std::vector<std::string> visited{caption()};
		for (size_t i = 0; i < own.size(); ++i)
		{
			app->Click(module->Next_Time_Button());
			app->Drain();
			if (caption() != visited.back())
				visited.push_back(caption());
		}
		EXPECT_EQ(visited, own) << view.mode;
		// Left between two drawdown times for the next view.
		for (int back = 0; view.file == heads && back < 3; ++back)
		{
			app->Click(module->Previous_Time_Button());
			app->Drain();
		}
	}

	// The inspector of the heads names the well's cell by its well.
	Choose_Menu(app, window->Menu_Bar(), {"&Contours", "Head &Equipotentials"});
	auto *contours = dynamic_cast<CONTOUR_POST_MODULE *>(Results_View(MODE_HEAD_VIEW));
	ASSERT_NE(contours, nullptr);
	app->Click(contours->Inspect_Button());
	app->Drain();
	ASSERT_NE(contours->Inspector(), nullptr);
	Click_Map(contours, 50, 50);
	Click_Map(contours, 250, 350);
	EXPECT_STREQ(contours->Inspector()->Line(CELL_INSPECTOR::BOUNDARY_LINE), "Bnd = Well");
	Click_Map(contours, 50, 250);
	EXPECT_STREQ(contours->Inspector()->Line(CELL_INSPECTOR::BOUNDARY_LINE), "Bnd = C.H.");
}
