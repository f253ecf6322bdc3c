// A project in a folder whose name holds a blank and letters beyond ASCII, run on the real
// engines (GV_ENGINE_DIR) with MODFLOW, MODPATH, Zone Budget and MT3D at once: each engine
// reads its files by their names alone in the folder it runs in, and each gives its results.
#include "transroad.h"

#include "tests/translate/tranfix.h"

#include "contour/cn_inst.h"
#include "contour/cn_serv.h"
#include "core/cube_def.h"
#include "particles/install.h"
#include "particles/part_obj.h"
#include "particles/pl_install.h"
#include "particles/pl_moved.h"
#include "properties/propdef.h"
#include "results/install.h"
#include "results/out_mod.h"
#include "results/out_serv.h"
#include "shell/runend.h"
#include "translate/install.h"
#include "translate/md_data.h"
#include "translate/modf_mod.h"
#include "translate/mp_run.h"
#include "translate/runwin.h"
#include "transport/outwin.h"

#include <poll.h>

namespace {

namespace fs = std::filesystem;

const int COLUMNS_ALONG = 21;

class NamedFolderEngines : public TransportBoundaryRoad
{
protected:
	void SetUp() override
	{
		if (!std::getenv("GV_ENGINE_DIR") || !*std::getenv("GV_ENGINE_DIR"))
			GTEST_SKIP() << "GV_ENGINE_DIR is not set: the real engines are not run";
		TransportBoundaryRoad::SetUp();
		if (IsSkipped())
			return;
		Install_Translate_Services();
		Install_Contour_Services();
		Install_Result_Services();
		Install_Particle_Services();
		Install_Pathline_Services();
		// The program folder holds the engine-run controller and the engine list; the
		// project lies deeper, in folders a Fortran reader of words would cut.
		program = std::string(GV_BIN_DIR) + "/gvdr";
		base = folder;
		folder = folder / "Projekte Grundwasser" / "M\xC3\xBCller Stra\xC3\x9F" "e";
		fs::create_directories(folder);
		fs::current_path(folder);
	}
	void TearDown() override
	{
		TransportBoundaryRoad::TearDown();
		Set_Module_Maker(KIND_RUN, nullptr);
		Set_Module_Maker(KIND_PART, nullptr);
		MODPATH_Services() = MODPATH_SERVICES();
		Remove_Run_End_Check(Pathlines_Not_Moved);
		Set_Contour_Services(nullptr);
		Set_Labels_Layer_Maker(nullptr);
		Result_Services() = RESULT_SERVICES();
		for (int mode = 0; mode < POST_PROC_MODULE::MODES; ++mode)
			Set_Result_Module_Maker(mode, nullptr);
		if (!base.empty())
			fs::remove_all(base);
	}
	template <class T> T *Ask(REQUEST<T> request) { return ::Ask(window, request); }
	MODEL_DOMAIN *Model() { return window->Model_Domain(); }

	// A column of 21 cells of 1 m in three rows, one layer 1 m thick: steady flow of 1 m/d
	// between constant heads, a constant concentration at the inflow, one forward particle
	// near it.
	void Make_Column()
	{
		Start();
		Make_Model("site", {COLUMNS_ALONG, 0, COLUMNS_ALONG, 3, 0, 3, 1, 0, 1});
		MODEL_UNITS *units = Ask<MODEL_UNITS>(RET_MODEL_UNITS);
		units->length = 0;
		units->time = 3;
		units->conductivity = 3; // m/d
		units->mass = 0;
		units->concentration = 1;
		PROPERTY_LIST *conductivity = Ask<PROPERTY_LIST>(RET_K_PROPERTIES);
		conductivity->Clear();
		conductivity->Add(new K_PROPERTY(1, 25.0, 25.0, 25.0));
		PROPERTY_LIST *storage = Ask<PROPERTY_LIST>(RET_S_PROPERTIES);
		storage->Clear();
		storage->Add(new STORAGE_PROPERTY(1, 1e-5, 0.2, 0.25, 0.25));
		MT3D_MODULE *transport = Transport();
		for (int index : {0, 1})
		{
			CONST_CONC_PROPERTY *property = new CONST_CONC_PROPERTY;
			property->index = index;
			property->Add(new CONST_CONC_PERIOD(index, 1.0, 0.0, -1.0));
			transport->Constant_Properties().Add(property);
		}
		for (int r = 0; r < 3; ++r)
		{
			Set_Condition(Model()->Cell(0, 0, r), BC_CONSTANT_HEAD, std::vector<CH_PERIOD>{{0, 100, 10.2}});
			Set_Condition(Model()->Cell(0, COLUMNS_ALONG - 1, r), BC_CONSTANT_HEAD, std::vector<CH_PERIOD>{{0, 100, 10.0}});
			Model()->Cell(0, 0, r)->Set_Cncn_Ref(1);
		}
		transport->Dispersivity_Zones().Add(new DISPERSIVITY_PROPERTY(1, 1.0));
		Add_Forward_Particle(2.5, 1.5, 0.5);
	}
	// The run section, steady; PCG2, the upstream scheme and ten days of transport.
	void Set_Up_Run()
	{
		Put(12150);
		Put(10420);
		Press_In("RUN_TYPE_DIALOG", "Steady State");
		Press_In("RUN_TYPE_DIALOG", "&OK");
		ASSERT_EQ(window->Current_Mode(), 15);
		auto *run = dynamic_cast<MODFLOW_TRANSLATOR_MODULE *>(window->Slot(KIND_RUN));
		ASSERT_NE(run, nullptr);
		run->Settings().layer_types.First()->type = 0;
		Tick_Save_FLO_File();
		Put(14133);
		Put(24050);
		Press_In("ADVECTION_WINDOW", "Upstream Finite Difference");
		Press_In("ADVECTION_WINDOW", "&OK");
		Put(14134);
		ASSERT_STREQ(Front()->ClassName(), "OUTPUT_TIME_STEP_WINDOW");
		Type_Into(static_cast<OUTPUT_TIME_STEP_WINDOW *>(Front())->Time_Field(), 10.0);
		Press_In("OUTPUT_TIME_STEP_WINDOW", "&OK");
		Take_All_Warnings(app);
	}
	// "R&un" with every engine ticked; waits for the engine run.
	void Run_All()
	{
		Put(12118); // "R&un"
		ASSERT_STREQ(Front()->ClassName(), "SELECT_MODEL_WINDOW");
		auto *select = static_cast<SELECT_MODEL_WINDOW *>(Front());
		const struct
		{
			int bit;
			const char *box;
		} boxes[] = {{RUN_MODFLOW_BIT, "Run MODFLOW"}, {RUN_MODPATH_BIT, "Run MODPATH"},
		             {RUN_ZONE_BUDGET_BIT, "Run Zone Budget"}, {RUN_MT3D_BIT, "Run MT3D"}};
		for (const auto &box : boxes)
			if (!(select->Get_Selection() & box.bit))
				Press_In("SELECT_MODEL_WINDOW", box.box);
		Press_In("SELECT_MODEL_WINDOW", "&OK");
		EXPECT_EQ(Take_All_Warnings(app), std::vector<std::string>{});
		for (int round = 0; round < 300 && window->Engine_Run().Descriptor() >= 0; ++round)
		{
			pollfd report{window->Engine_Run().Descriptor(), POLLIN, 0};
			poll(&report, 1, 1000);
			app->Drain();
		}
	}

	fs::path base;
};

TEST_F(NamedFolderEngines, EveryEngineRunsToItsResultsInAFolderWithABlankAndAnUmlaut)
{
	Make_Column();
	ASSERT_FALSE(HasFatalFailure());
	Set_Up_Run();
	ASSERT_FALSE(HasFatalFailure());
	Run_All();
	const std::string log = Read(Path("site.runlog"));
	EXPECT_EQ(log.substr(log.rfind("RUN")), "RUN COMPLETE\n") << log;
	// Each name and response file names the files alone: no folder reaches an engine.
	for (const char *file : {"modflow.in", "modpath.in", "mpath.rsp", "zonebud.in", "mt3d.in"})
	{
		std::string text = Read(Path(file));
		EXPECT_FALSE(text.empty()) << file;
		EXPECT_EQ(text.find("Grundwasser"), std::string::npos) << file << ": " << text;
	}
	// MODFLOW's heads lie between those of the two ends.
	MF_DATA heads(Path("site.HDS").c_str(), 65536);
	ASSERT_TRUE(heads.Valid()) << log;
	std::vector<float> row(static_cast<size_t>(COLUMNS_ALONG) * 3);
	ASSERT_TRUE(heads.Get_XY(row.data(), 0, 1));
	EXPECT_GT(row[static_cast<size_t>(COLUMNS_ALONG) + 10], 10.0f);
	EXPECT_LT(row[static_cast<size_t>(COLUMNS_ALONG) + 10], 10.2f);
	// MODPATH's particle moved down the column.
	const std::vector<std::string> path = Lines(Read(Path("site.mpf")));
	ASSERT_GE(path.size(), 3u) << log;
	// Zone Budget's listing holds the budget of the zone.
	EXPECT_NE(Read(Path("site.ZOT")).find("Flow Budget for Zone  1"), std::string::npos) << Read(Path("site.ZOT"));
	// MT3D's concentrations have entered the column.
	MT_DATA concentrations(Path("site.ucn").c_str(), 65536);
	ASSERT_TRUE(concentrations.Valid()) << log;
	std::vector<float> values(static_cast<size_t>(COLUMNS_ALONG) * 3);
	ASSERT_TRUE(concentrations.Get_XY(values.data(), 0, concentrations.Times()));
	EXPECT_GT(values[static_cast<size_t>(COLUMNS_ALONG) + 1], 0.0f);
}

} // namespace
