// A transport run that fails after MODFLOW ran to its end leaves the flow results of the
// same run to be shown: the real MODFLOW-96, a transport engine that stops on its input,
// and Output that says the transport failed, with the engine's own line, and shows the heads.
#include "transroad.h"

#include "tests/translate/tranfix.h"
#include "tests/core/childwait.h"
#include "tests/core/ownbin.h"

#include "contour/cn_inst.h"
#include "contour/cn_serv.h"
#include "properties/propdef.h"
#include "results/install.h"
#include "results/out_mod.h"
#include "results/out_serv.h"
#include "shell/mainwin.h"
#include "translate/install.h"
#include "translate/modf_mod.h"
#include "translate/oc_tran.h"
#include "translate/runwin.h"

#include <csignal>
#include <cstring>
#include <poll.h>

namespace {

namespace fs = std::filesystem;

class FailedTransportRun : public TransportBoundaryRoad
{
protected:
	void SetUp() override
	{
		const char *real = std::getenv("GV_ENGINE_DIR");
		if (!real || !*real)
			GTEST_SKIP() << "GV_ENGINE_DIR is not set: no MODFLOW to run";
		real_engines = real;
		TransportBoundaryRoad::SetUp();
		if (IsSkipped())
			return;
		Install_Translate_Services();
		Install_Contour_Services();
		Install_Result_Services();
		// The controller of a program folder of the test's own: beside the build's stand the
		// engines built, which it would find past an engine of the test's.
		program = own_bin::Program_Folder(Path("program"), {"cordo"}) + "gvdr";
		// The real MODFLOW; a transport engine that stops as MT3D does on a step limit.
		fs::create_directories(Path("engines"));
		fs::create_symlink(real_engines + "/mf96", Path("engines/mf96"));
		Write(Path("engines/mt3d-run"), "#!/bin/sh\necho ' NUMBER OF TRANSPORT STEPS EXCEEDS SPECIFIED MAXIMUM "
		                                "(MXSTRN) =  1000  STOP.'\nexit 0\n");
		fs::permissions(Path("engines/mt3d-run"), fs::perms::owner_all);
		// The program a script of that name runs behind it.
		Write(Path("engines/mt3dusgs"), "#!/bin/sh\nexit 0\n");
		fs::permissions(Path("engines/mt3dusgs"), fs::perms::owner_all);
		setenv("GV_ENGINE_DIR", Path("engines").c_str(), 1);
	}
	void TearDown() override
	{
		TransportBoundaryRoad::TearDown();
		if (!real_engines.empty())
			setenv("GV_ENGINE_DIR", real_engines.c_str(), 1);
		Set_Module_Maker(KIND_RUN, nullptr);
		Set_Contour_Services(nullptr);
		Set_Labels_Layer_Maker(nullptr);
		Result_Services() = RESULT_SERVICES();
		for (int mode = 0; mode < POST_PROC_MODULE::MODES; ++mode)
			Set_Result_Module_Maker(mode, nullptr);
	}
	template <class T> T *Ask_Main(REQUEST<T> request) { return Ask(window, request); }
	MODFLOW_TRANSLATOR_MODULE *Run_Module()
	{
		return dynamic_cast<MODFLOW_TRANSLATOR_MODULE *>(window->Slot(KIND_RUN));
	}
	std::string Status_Bar() { return window->Status_Bar()->Hint_Field()->DataGet(); }
	std::string Read_Text(const std::string &path)
	{
		std::ifstream file(path, std::ios::binary);
		std::stringstream text;
		text << file.rdbuf();
		return text.str();
	}

	std::string real_engines;

	// Eleven columns of three cells between heads of 11 and 10, a dispersivity zone, run with
	// MODFLOW and MT3D from the run menu.
	void Run_Flow_And_Transport()
	{
		Start();
		Make_Model("strip", {11, 0, 110, 3, 0, 30, 1, 0, 10});
		MODEL_UNITS *units = Ask_Main<MODEL_UNITS>(RET_MODEL_UNITS);
		units->mass = 0;
		units->concentration = 1;
		Ask_Main<PROPERTY_LIST>(RET_K_PROPERTIES)->Add(new K_PROPERTY(1, 10.0, 10.0, 1.0));
		PROPERTY_LIST *storage = Ask_Main<PROPERTY_LIST>(RET_S_PROPERTIES);
		storage->Clear();
		storage->Add(new STORAGE_PROPERTY(1, 1e-5, 0.2, 0.25, 0.25));
		MODEL_DOMAIN *domain = window->Model_Domain();
		for (int r = 0; r < 3; ++r)
		{
			Set_Condition(domain->Cell(0, 0, r), BC_CONSTANT_HEAD, std::vector<CH_PERIOD>{{0, 100, 11.0}});
			Set_Condition(domain->Cell(0, 10, r), BC_CONSTANT_HEAD, std::vector<CH_PERIOD>{{0, 100, 10.0}});
		}
		Transport()->Dispersivity_Zones().Add(new DISPERSIVITY_PROPERTY(1, 1.0));

		Put(12150); // main menu
		Put(10420); // "&Run"
		Press_In("RUN_TYPE_DIALOG", "Steady State");
		Press_In("RUN_TYPE_DIALOG", "&OK");
		ASSERT_EQ(window->Current_Mode(), 15);
		ASSERT_NO_FATAL_FAILURE(Start_Flow_And_Transport());
		Wait_For_Engines();
	}
	// In the run section, "R&un" with MODFLOW and MT3D ticked; the run goes on.
	void Start_Flow_And_Transport()
	{
		Put(12118); // "R&un"
		ASSERT_STREQ(Front()->ClassName(), "SELECT_MODEL_WINDOW");
		auto *select = static_cast<SELECT_MODEL_WINDOW *>(Front());
		if (!(select->Get_Selection() & RUN_MODFLOW_BIT))
			Press_In("SELECT_MODEL_WINDOW", "Run MODFLOW");
		if (!(select->Get_Selection() & RUN_MT3D_BIT))
			Press_In("SELECT_MODEL_WINDOW", "Run MT3D");
		Press_In("SELECT_MODEL_WINDOW", "&OK");
	}
};

TEST_F(FailedTransportRun, TheHeadsOfTheRunStayAndOutputSaysTheTransportFailed)
{
	ASSERT_NO_FATAL_FAILURE(Run_Flow_And_Transport());
	const std::string failed = "RUN FAILED: mt3d-run: NUMBER OF TRANSPORT STEPS EXCEEDS SPECIFIED MAXIMUM (MXSTRN) =  1000";
	EXPECT_EQ(Status_Bar().find(failed), 0u) << Read_Text(Path("strip.runlog"));
	// The translation's word that it links the flow for MT3D stands behind the failure.
	EXPECT_EQ(Take_Warnings(app), (std::vector<std::string>{Status_Bar(), MT3D_FLOW_LINK_NOTE}));
	// MODFLOW ran to its end in this run: its heads are the model's results.
	ASSERT_TRUE(fs::exists(Path("strip.HDS")));
	EXPECT_EQ(*Ask(window, RET_MODEL_RUN_FLAG), 1);
	EXPECT_NE(Read_Text(Path("strip.gvf")).find("\nMODEL RUN\n"), std::string::npos);

	Put(10410); // "&Output"
	std::vector<std::string> said = Take_Warnings(app);
	ASSERT_EQ(said.size(), 1u);
	EXPECT_EQ(said[0].find("The transport run failed: mt3d-run: NUMBER OF TRANSPORT STEPS EXCEEDS SPECIFIED MAXIMUM "
	                       "(MXSTRN) =  1000"),
		0u)
		<< said[0];
	EXPECT_NE(said[0].find("The flow results are shown."), std::string::npos) << said[0];
	EXPECT_EQ(window->Current_Mode(), 16);
	EXPECT_NE(window->Drawing_Manager()->Get_Layer("Equipotential Overlay"), nullptr);
}

// The real wrapper of the transport engine, the engine behind it missing: the run is not
// started, and what the user is told names the program that is not there.
TEST_F(FailedTransportRun, AMissingEngineBehindTheWrapperIsNamed)
{
	fs::remove(Path("engines/mt3d-run"));
	fs::remove(Path("engines/mt3dusgs"));
	fs::create_symlink(real_engines + "/mt3d-run", Path("engines/mt3d-run"));
	ASSERT_NO_FATAL_FAILURE(Run_Flow_And_Transport());
	EXPECT_LT(window->Engine_Run().Descriptor(), 0);
	EXPECT_FALSE(fs::exists(Path("strip.runlog")));
	const std::vector<std::string> said = Take_All_Warnings(app);
	ASSERT_EQ(said.size(), 1u) << ::testing::PrintToString(said);
	EXPECT_EQ(said[0].find("Engine mt3d-run in GV_ENGINE_DIR (" + Path("engines/mt3d-run") + ") cannot run: the program "
						   "behind it, " + Path("engines/mt3dusgs") + ", is not there. The run needs it for MT3D and is "
						   "not started"),
		0u)
		<< said[0];
}

// The transport engine killed in the middle of its run, behind the real wrapper after the
// real MODFLOW: the engine a stand-in that writes MT3D-USGS's files, then waits. What it made
// is gone (its empty concentrations, its mass budget, its grid file), the earlier whole run's
// concentrations stay as they were, and the boxes about the run close when it ends: what
// Show said of the running engines and the question Run asks, open as it ends.
TEST_F(FailedTransportRun, AKilledTransportEngineLeavesNothingAndTheBoxesAboutItsRunClose)
{
	fs::remove(Path("engines/mt3d-run"));
	fs::create_symlink(real_engines + "/mt3d-run", Path("engines/mt3d-run"));
	Write(Path("engines/mt3dusgs"),
		"#!/bin/sh\nlisting=$(sed -n 's/^LIST *16 //p' \"$1\")\n: > MT3D001.UCN\necho mass > MT3D001.MAS\n"
		"echo grid > MT3D.CNF\necho ' MT3D-USGS of the stand-in' > \"$listing\"\necho $$ > '" + Path("engine.pid") + "'\n"
		"while [ ! -f '" + Path("go") + "' ]; do sleep 0.05; done\n"
		"echo 'the whole run' > MT3D001.UCN\necho ' END OF MODEL OUTPUT' >> \"$listing\"\n");
	fs::permissions(Path("engines/mt3dusgs"), fs::perms::owner_all);
	// A whole run first: its concentrations are the model's.
	Write(Path("go"), "");
	ASSERT_NO_FATAL_FAILURE(Run_Flow_And_Transport());
	ASSERT_EQ(Gv_Last_Line(Path("strip.runlog")), "RUN COMPLETE") << Read_Text(Path("strip.runlog"));
	const std::string earlier = Read_Text(Path("strip.ucn"));
	ASSERT_EQ(earlier, "the whole run\n");
	Take_All_Warnings(app);

	fs::remove(Path("go"));
	fs::remove(Path("engine.pid"));
	Put(10420); // "&Run": the run section again
	ASSERT_EQ(window->Current_Mode(), 15);
	ASSERT_NO_FATAL_FAILURE(Start_Flow_And_Transport());
	ASSERT_GE(window->Engine_Run().Descriptor(), 0);
	child_wait::Poll_For(child_wait::ENGINE_SECONDS, [&] { return !Read_Text(Path("engine.pid")).empty(); });
	const pid_t engine = static_cast<pid_t>(std::atol(Read_Text(Path("engine.pid")).c_str()));
	ASSERT_GT(engine, 0);
	for (const char *made : {"MT3D001.UCN", "MT3D001.MAS", "MT3D.CNF"})
		ASSERT_TRUE(fs::exists(Path(made))) << made;

	// Run during the run, Show: the box says the engines are running.
	std::vector<std::string> asked = Answering(SHOW_RUN, [this] { Put(10420); }, "QUESTION_WINDOW"); // "&Run"
	ASSERT_EQ(asked.size(), 1u) << ::testing::PrintToString(asked);
	UIW_WINDOW *shown = Front();
	ASSERT_STREQ(shown->ClassName(), "WARNING_WINDOW");
	const std::vector<std::string> running = KIT_TEST_APPLICATION::Texts(shown);
	ASSERT_FALSE(running.empty());
	EXPECT_NE(::testing::PrintToString(running).find("The engines are running."), std::string::npos)
		<< ::testing::PrintToString(running);

	// Run again: while its question waits for an answer, the engine is killed.
	int questions = 0;
	app->Set_Responder([&](UIW_WINDOW *question) {
		if (std::string(question->ClassName()) != "QUESTION_WINDOW" || ++questions > 1)
			return;
		kill(engine, SIGKILL);
		pollfd report{window->Engine_Run().Descriptor(), POLLIN, 0};
		poll(&report, 1, static_cast<int>(child_wait::ENGINE_SECONDS * 1000));
	});
	Put(10420); // "&Run"
	app->Answer_Modal(DLG_OK);
	EXPECT_EQ(questions, 1);
	// The question closed as the run ended, unanswered, not left waiting.
	EXPECT_EQ(app->Unanswered(), 0);
	EXPECT_LT(window->Engine_Run().Descriptor(), 0);
	// Neither box stands: what the user sees is the run's outcome.
	for (UIW_WINDOW *open : app->Windows())
		EXPECT_STRNE(open->ClassName(), "QUESTION_WINDOW");
	const std::vector<std::string> told = Take_All_Warnings(app);
	ASSERT_FALSE(told.empty());
	// What ended it is said, the status of the wrapper it was behind: not its listing's last
	// words, which say only how far it came.
	EXPECT_EQ(told[0].find("RUN FAILED: mt3d-run ended with exit status "), 0u) << ::testing::PrintToString(told);
	EXPECT_EQ(told[0].find("MT3D-USGS of the stand-in"), std::string::npos) << told[0];
	for (const std::string &text : told)
		EXPECT_EQ(text.find("The engines are running"), std::string::npos) << text;

	const std::string log = Read_Text(Path("strip.runlog"));
	for (const char *made : {"MT3D001.UCN", "MT3D001.MAS", "MT3D.CNF"})
		EXPECT_FALSE(fs::exists(Path(made))) << made << "\n" << log;
	EXPECT_NE(log.find("The failed run of mt3d-run made MT3D.CNF, MT3D001.MAS and MT3D001.UCN: removed"),
		std::string::npos)
		<< log;
	EXPECT_EQ(Read_Text(Path("strip.ucn")), earlier);
	EXPECT_EQ(Read_Text(Path("strip.ot")), " MT3D-USGS of the stand-in\n");
}

} // namespace
