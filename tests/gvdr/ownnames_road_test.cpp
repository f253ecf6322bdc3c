// Every file the program writes in a project's folder is one of the project's own names
// (core/projnames.h), which a save's journal takes and the data-set routines know: a model
// with every input module's data saved in grid mode, translated for every engine, and its
// results viewed (an RT3D species among them) writes no file of any other name. A new kind of
// file whose name the list lacks fails here, not in a save cut short.
#include "fullroad.h"

#include "tests/boundaries/obsfix.h"
#include "tests/boundaries/wellfix.h"
#include "tests/results/resfix.h"
#include "tests/translate/tranfix.h"

#include "boundaries/obs_list.h"
#include "core/projnames.h"
#include "properties/propdef.h"
#include "translate/oc_tran.h"
#include "translate/runset.h"
#include "translate/runwin.h"

#include <set>

namespace {

namespace fs = std::filesystem;

class OwnNamesRoad : public FullRoad
{
protected:
	void SetUp() override
	{
		FullRoad::SetUp();
		if (IsSkipped())
			return;
		// The program's log and lists go elsewhere: the folder holds the project alone.
		fs::create_directories(folder / "temp");
		setenv("GVTEMP", (folder / "temp").c_str(), 1);
	}
	template <class T> T *Ask_Main(REQUEST<T> request) { return Ask(window, request); }
	MODEL_DOMAIN *Model() { return window->Model_Domain(); }
	// The regular files of the folder, by name.
	std::set<std::string> Names() const
	{
		std::set<std::string> names;
		for (const fs::directory_entry &entry : fs::directory_iterator(folder))
			if (entry.is_regular_file() && !entry.is_symlink())
				names.insert(entry.path().filename().string());
		return names;
	}
	// Four columns and three rows of 100 m in two layers, with the data of every input
	// module: conductivity, storage, recharge and evapotranspiration zones, constant heads, a
	// river, a general head, a drain, a wall, a well with a point source, transport zones, a
	// constant concentration and a reaction, a particle, a budget zone, and flow and
	// concentration observation points.
	void Make_Full_Model()
	{
		Start();
		Make_Model("site", {4, 0, 400, 3, 0, 300, 2, 0, 20});
		ASSERT_NE(Model(), nullptr);
		MODEL_UNITS *units = Ask_Main<MODEL_UNITS>(RET_MODEL_UNITS);
		units->mass = 0;
		units->concentration = 1;
		Ask_Main<PROPERTY_LIST>(RET_K_PROPERTIES)->Add(new K_PROPERTY(1, 5.0, 5.0, 0.5));
		PROPERTY_LIST *storage = Ask_Main<PROPERTY_LIST>(RET_S_PROPERTIES);
		storage->Clear();
		storage->Add(new STORAGE_PROPERTY(1, 1e-5, 0.2, 0.25, 0.3));
		RECHARGE_PROPERTY *recharge = new RECHARGE_PROPERTY;
		recharge->Set_Number(1);
		recharge->Add(new RECHARGE_PERIOD(1, 0.001, 0, 100));
		Ask_Main<PROPERTY_LIST>(RET_R_PROPERTIES)->Add(recharge);
		ET_PROPERTY *et = new ET_PROPERTY;
		et->Set_Number(1);
		et->Add(new ET_PERIOD(1, 0.001, 4.0, 0, 100));
		Ask_Main<PROPERTY_LIST>(RET_E_PROPERTIES)->Add(et);
		for (int r = 0; r < 3; ++r)
		{
			Set_Condition(Model()->Cell(1, 0, r), BC_CONSTANT_HEAD, std::vector<CH_PERIOD>{{0, 100, 20.0}});
			Set_Condition(Model()->Cell(1, 3, r), BC_CONSTANT_HEAD, std::vector<CH_PERIOD>{{0, 100, 18.0}});
		}
		Set_Condition(Model()->Cell(1, 1, 0), BC_RIVER, std::vector<RIVER_PERIOD>{{0, 100, 19.0, 17.0, 50.0}});
		Set_Condition(Model()->Cell(0, 2, 2), BC_GENERAL_HEAD, std::vector<GHB_PERIOD>{{0, 100, 18.5, 20.0}});
		Set_Condition(Model()->Cell(1, 2, 0), BC_DRAIN, std::vector<DRAIN_PERIOD>{{0, 100, 15.0, 30.0}});
		Model()->Cell(0, 1, 2)->bc.Set_Wall(new WALL_RECORD(-1, -1, WALL_NEXT_COLUMN, 0.5, 0.001));
		Ask_Main<WELL_OVERLAY>(RET_WELL_OVERLAY)->Add_Well(Make_Well("W1", 150, 150, {{2, 8}}, {{0, 100, 50}}));
		CELL *well_cell = Model()->Cell(0, 1, 1);
		well_cell->mt3d_bnd.point_source_list = new SOURCE_CONC_LIST;
		well_cell->mt3d_bnd.point_source_list->Add(new SOURCE_CONC_PERIOD(0, 100, 25.0));
		Add_Reactive_Transport(1, 0, 2);
		Add_Forward_Particle(150, 150, 15);
		Model()->Cell(1, 2, 1)->Set_Z_Ref(2);
		Add_Point(*Flow_Observations(window), "MW1", 250, 150, 15)->Set_Observation(10, 19.0);
		Add_Point(*Concentration_Observations(window), "CW1", 250, 150, 15)->Set_Observation(10, 1.0);
	}
};

TEST_F(OwnNamesRoad, EveryFileASaveATranslationAndTheResultsWriteIsAnOwnNameOfTheProject)
{
	Engine("MT3D96");
	const std::set<std::string> before = Names();
	Make_Full_Model();
	ASSERT_FALSE(HasFatalFailure());
	Put(10400); // "&Input": grid mode
	Put(10206); // "&Save": in grid mode every module saves
	Put(12150); // the main menu
	Put(10420); // "&Run": the run type, asked once
	ASSERT_STREQ(Front()->ClassName(), "RUN_TYPE_DIALOG");
	Press_In("RUN_TYPE_DIALOG", "Steady State");
	Press_In("RUN_TYPE_DIALOG", "&OK");
	ASSERT_EQ(window->Current_Mode(), 15);
	Put(10161); // "&Translate": every engine
	ASSERT_STREQ(Front()->ClassName(), "SELECT_MODEL_WINDOW");
	auto *select = static_cast<SELECT_MODEL_WINDOW *>(Front());
	for (const auto &[bit, box] : std::vector<std::pair<int, const char *>>{{RUN_MODFLOW_BIT, "Translate MODFLOW"},
			 {RUN_MODPATH_BIT, "Translate MODPATH"}, {RUN_ZONE_BUDGET_BIT, "Translate Zone Budget"},
			 {RUN_MT3D_BIT, "Translate MT3D"}})
		if (!(select->Get_Selection() & bit))
			Press_In("SELECT_MODEL_WINDOW", box);
	Press_In("SELECT_MODEL_WINDOW", "&OK");
	// Save .FLO file was left off: the translation links the flow for MT3D and says so.
	EXPECT_EQ(Take_All_Warnings(app), std::vector<std::string>{MT3D_FLOW_LINK_NOTE});
	Put(12150); // back: the run settings are saved
	EXPECT_EQ(app->Modal_Texts(), std::vector<std::string>{});
	Close();
	// What the translation wrote for each engine.
	for (const char *name : {"site.BAS", "site.BCF", "site.WEL", "site.RIV", "site.GHB", "site.DRN", "site.HFB",
			 "site.RCH", "site.EVP", "site.CLB", "site.MPT", "site.ZBI", "site.BT3", "site.SS3", "site.RC3",
			 "modflow.in", "modpath.in", "zonebud.in", "mt3d.in", "run.bat"})
		EXPECT_TRUE(fs::exists(Path(name))) << name;

	// The results of a run (the test writes them, as the engines would), an RT3D species
	// among them: the results mode keeps the settings of each view it showed.
	const std::string project = Read(Path("site.gvf"));
	const size_t at = project.find("MODEL NOT RUN");
	ASSERT_NE(at, std::string::npos);
	Write(Path("site.gvf"), project.substr(0, at) + "MODEL RUN" + project.substr(at + 13));
	auto heads = [](int t, int, int r, int c) { return static_cast<float>(19 - 0.1 * c - 0.01 * r - 0.001 * t); };
	auto concentrations = [](int t, int, int r, int c) { return static_cast<float>(c + r + t); };
	Write_Marked_Result(Path("site.HDS"), 4, 3, 2, {1.0f, 2.0f}, heads);
	Write_Marked_Result(Path("site.DDN"), 4, 3, 2, {1.0f, 2.0f}, heads, "        DRAWDOWN");
	Write_Marked_Result(Path("site.UCN"), 4, 3, 2, {1.0f, 2.0f}, concentrations, "   CONCENTRATION", true);
	Write_Marked_Result(Path("RT3D001.UCN"), 4, 3, 2, {1.0f, 2.0f}, concentrations, "   CONCENTRATION", true);
	Start(Path("site.gvf"));
	// The observation points have no results of a run here: their views are not looked at.
	Flow_Observations(window)->Clear();
	Concentration_Observations(window)->Clear();
	Put(10410); // "&Output"
	ASSERT_NE(window->Current_Mode(), 0);
	Put(10115); // the main menu: the views' settings are kept
	Take_All_Warnings(app);
	Close();
	EXPECT_TRUE(fs::exists(Path("site.rt1")));

	// The test's own files (the engine list, the results) aside, every file is the project's.
	for (const std::string &name : Names())
		if (!before.count(name) && name != "RT3D001.UCN")
			EXPECT_EQ(Gv_Own_Project_Name(name, "site"), 1) << name << " is none of the project's own names";
}

} // namespace
