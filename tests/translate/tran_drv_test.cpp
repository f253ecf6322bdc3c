/*
 * Checks how a TRANSLATION_DRIVER turns a groundwater model held in memory into the input files,
 * name files and batch file its engines run from. The fixture builds a small model, its property
 * lists, run settings and engine list, and passes them on through a RUN_DATA that points at the
 * fixture's own members. A test edits those members, translates, and compares file text, status
 * lines and error text. Tests that provoke a failure, by a bad zone, a file size limit or a memory
 * limit, also check that files of an earlier translation survive.
 */
#include "tranfix.h"

#include "tests/core/alloclimit.h"

#include "boundaries/well_ovr.h"
#include "core/safefile.h"
#include "core/units.h"
#include "shell/startup.h"
#include "tests/core/sizelimit.h"
#include "translate/bcf2tran.h"
#include "translate/ch_tran.h"
#include "translate/evp_tran.h"
#include "translate/prjini.h"
#include "translate/rch_tran.h"
#include "translate/tran_drv.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// The blocks follow one another, each a count and then two lines per entry, the name and the
// program: three MODFLOW entries, then one each for MODPATH, Zone Budget and MT3D. Entries are
// counted from 1, so choice 2 in the first block is MODFLOW 88 with the program mf88.
const char *const ENGINE_DAT = "3\nMODFLOW 96\nmf96\nMODFLOW 88\nmf88\nMODFLOW 2000\nmf2k\n"
                               "1\nMODPATH 3\nmpath3\n1\nZone Budget\nzonebdgt\n1\nMT3D96\nmt3d96\n";

// A steady model of 3 x 2 cells in two layers, constant heads in its first column.
class Translation : public TranslateTest
{
protected:
	void SetUp() override
	{
		TranslateTest::SetUp();
		model = Domain(3, 2, 2);
		// Cells are addressed by layer, column and row, with layers and rows counted from 0 at the
		// bottom, the reverse of the engines' numbering. Index 1 is therefore the top layer here,
		// and cell (0, 2, 1) is reported as column 3, row 1, layer 2.
		for (int r = 0; r < 2; ++r)
			Set_Condition(model->Cell(1, 0, r), BC_CONSTANT_HEAD, std::vector<CH_PERIOD>{{0, 100, 15.0}});
		conductivity.Add(new K_PROPERTY(1, 5.0, 5.0, 0.5));
		storage.Add(new STORAGE_PROPERTY(1, 1e-5, 0.2, 0.25, 0.3));
		// The list must be on disk before the driver reads it. A test that rewrites engine.dat
		// calls Read_Engines again before it checks the result.
		Write(Path("engine.dat"), ENGINE_DAT);
		ASSERT_EQ(driver.Read_Engines(Path("")), 1);
		settings.run_modflow = 1;
		settings.solver = SOLVER_PCG2;
		Steady();
		settings.Fit_Grid(model.get());
		// The data refers to the fixture's members by address, so zones, wells and periods that a
		// test adds later reach the driver without another assignment. Replacing the model itself
		// is the exception: its address changes, and it has to be set again.
		data.domain = model.get();
		data.units = &units;
		data.conductivity = &conductivity;
		data.storage = &storage;
		data.recharge = &recharge;
		data.evapotranspiration = &evapotranspiration;
		data.wells = &wells;
		wells.Set_Domain(model.get());
		data.project_path = Path("site.gvf");
		data.program_folder = Engine_Folder("gravelon", {"mf96", "mf88", "zonebdgt"});
		// Later changes to the array are seen too: a test picks another engine by writing
		// choice[0] and translating again.
		data.engine_choice = choice;
	}
	// One stress period from 0 to 1 with a single time step is paired with one output-control
	// record. The two lists have to change together, since a run can be refused when it has fewer
	// records than time steps.
	void Steady()
	{
		settings.run_type = STEADY_STATE_RUN;
		settings.stress_periods.Clear();
		settings.output_control.Clear();
		Add_Periods(settings.stress_periods, {0, 1}, 1, 1.0);
		settings.output_control.Add(new OC_RECORD(1, 1, 1, 0, 0, 1, 0, 1, 1));
	}
	int Translate()
	{
		// The ini object is made anew for each call and saved here only after success. The status
		// lines are cleared first, so a test that translates twice sees those of the last call
		// alone.
		PROJECT_INI_FILE ini(Path("site.ini"), 1, Path(""));
		lines.clear();
		int done = driver.Translate_Model(settings, data, &ini, [this](const char *line) { lines.push_back(line); });
		if (done)
			ini.Save();
		return done;
	}

	// A transient model of 300 x 240 cells in three layers with surfaces that undulate and
	// zones in runs, constant heads in its first column: its arrays are made in bands on
	// the helper threads, and its files take megabytes.
	void Large_Model()
	{
		// The assignment frees the model the fixture was set up with. Until the data and the wells
		// are given the new one at the end of this method, they still refer to the old, so nothing
		// may be translated in between.
		model = Domain(300, 240, 3);
		// Three layers have four surfaces, hence k up to and including 3. The waves depend on
		// column and row alone, so the surfaces stay about 10 apart and no layer pinches out.
		for (int k = 0; k <= 3; ++k)
			for (int c = 0; c < 300; ++c)
				for (int r = 0; r < 240; ++r)
					model->Set_Surface_Elevation(k, c, r,
					                             static_cast<float>(10.0 * k + std::sin(0.05 * c) + std::cos(0.07 * r)));
		for (int k = 0; k < 3; ++k)
			for (int c = 0; c < 300; ++c)
				for (int r = 0; r < 240; ++r)
				{
					CELL *cell = model->Cell(k, c, r);
					// Zones 1 to 4 change every five columns and every seven rows. Column 12, row
					// 20 gives 2 + 2 = 4, which wraps to 0 and becomes zone 1; column 0, row 7
					// gives zone 2.
					int zone = (c / 5 + r / 7) % 4 + 1;
					cell->Set_K_Ref(zone);
					cell->Set_S_Ref(zone);
					cell->Set_R_Ref(static_cast<int16_t>(zone));
					cell->Set_E_Ref(static_cast<int16_t>(zone));
				}
		// The heads rise from 15.00 in row 0 to 17.39 in row 239, so the constant-head file does
		// not repeat one value. Index 2 is the top layer of the three.
		for (int r = 0; r < 240; ++r)
			Set_Condition(model->Cell(2, 0, r), BC_CONSTANT_HEAD, std::vector<CH_PERIOD>{{0, 365, 15.0 + r * 0.01}});
		// Zone 1 of both lists exists already from SetUp, so the loop starts at 2. Zone 4, for
		// instance, gets conductivities of 20, 20 and 2.
		for (int zone = 2; zone <= 4; ++zone)
		{
			conductivity.Add(new K_PROPERTY(zone, 5.0 * zone, 5.0 * zone, 0.5 * zone));
			storage.Add(new STORAGE_PROPERTY(zone, 1e-5 * zone, 0.1 * zone, 0.25, 0.3));
		}
		// Recharge and evapotranspiration start out empty, so here zone 1 has to be added as well.
		// Their periods run to 365, the end of the last stress period.
		for (int zone = 1; zone <= 4; ++zone)
		{
			RECHARGE_PROPERTY *rate = new RECHARGE_PROPERTY;
			rate->Set_Number(zone);
			rate->Add(new RECHARGE_PERIOD(zone, 0.001 * zone, 0, 365));
			recharge.Add(rate);
			ET_PROPERTY *et = new ET_PROPERTY;
			et->Set_Number(zone);
			et->Add(new ET_PERIOD(zone, 0.002 * zone, 2.0, 0, 365));
			evapotranspiration.Add(et);
		}
		settings.run_type = TRANSIENT_RUN;
		settings.stress_periods.Clear();
		Add_Periods(settings.stress_periods, {0, 100, 365});
		// The output-control records are made from the stress periods, so this call has to come
		// after Add_Periods.
		Quiet_Output_Control(settings.stress_periods, settings.output_control);
		settings.Fit_Grid(model.get());
		data.domain = model.get();
		wells.Set_Domain(model.get());
	}

	std::unique_ptr<MODEL_DOMAIN> model;
	MODEL_UNITS units;
	PROPERTY_LIST conductivity, storage, recharge, evapotranspiration;
	WELL_OVERLAY wells;
	RUN_SETTINGS settings;
	RUN_DATA data;
	// The entry chosen in each engine block, counted from 1; index 0 is the MODFLOW block.
	int choice[6] = {1, 1, 1, 1, 1, 1};
	TRANSLATION_DRIVER driver;
	// The status lines of the last Translate call. Tests that call the driver directly with their
	// own callback leave it untouched.
	std::vector<std::string> lines;
};

TEST_F(Translation, ASteadyRunOfConstantHeadsWritesTheNameFilesOfMODFLOW96)
{
	ASSERT_EQ(Translate(), 1) << driver.Error_Text();
	EXPECT_EQ(Read(Path("modflow.bf")), "modflow.in");
	EXPECT_EQ(Read(Path("modflow.in")), STEADY_PCG2_NAME_FILE);
	EXPECT_EQ(Read(Path("run.bat")), "rem " + Path("site.gvf") + "\n" + Path("gravelon/mf96") + "\n");
	// A steady run writes no constant-head file although the model has constant heads; a transient
	// run of the same model does.
	EXPECT_FALSE(std::filesystem::exists(Path("site.CH")));
	for (const char *file : {"site.BAS", "site.BCF", "site.OC", "site.PCG"})
		EXPECT_TRUE(std::filesystem::exists(Path(file))) << file;
	EXPECT_EQ(lines, (std::vector<std::string>{"Translating output control", "Output control complete",
	                                           "Translating PCG2 solver", "PCG2 solver complete",
	                                           "Translating BCF2 package", "BCF2 complete",
	                                           "Translating basic package", "Basic package complete",
	                                           "Translation complete"}));
	std::string ini = Read(Path("site.ini"));
	EXPECT_NE(ini.find("[Run]\n;Run related information here\nengine1=ModFlow\n"), std::string::npos) << ini;
}

TEST_F(Translation, ATransientRunWritesTheConstantHeadsFirstAndMODFLOW88TheUnitsAlone)
{
	settings.run_type = TRANSIENT_RUN;
	settings.solver = SOLVER_SIP;
	// The records replace those of SetUp while its single period from 0 to 1 stays. As no budget
	// is asked for, the list of files expected below has no BGT line.
	Quiet_Output_Control(settings.stress_periods, settings.output_control); // no budget asked for
	ASSERT_EQ(Translate(), 1) << driver.Error_Text();
	EXPECT_EQ(lines.front(), "Translating Constant Heads");
	EXPECT_EQ(Lines(Read(Path("modflow.in")))[5], "CHD   30 site.CH");
	// The driver takes the new choice without reading the engine list again. The files are now
	// listed by unit number and name, without the type word of a MODFLOW 96 line such as "CHD   30
	// site.CH".
	choice[0] = 2;
	ASSERT_EQ(Translate(), 1) << driver.Error_Text();
	EXPECT_EQ(Read(Path("modflow.in")), "   6 site.LST\n"
	                                    "   1 site.BAS\n"
	                                    "  11 site.BCF\n"
	                                    "  19 site.SIP\n"
	                                    "  22 site.OC\n"
	                                    "  30 site.CH\n"
	                                    " -50 site.HDS\n"
	                                    " -51 site.DDN\n");
	EXPECT_EQ(Lines(Read(Path("run.bat")))[1], Path("gravelon/mf88"));
}

TEST_F(Translation, ThePackagesAreWrittenInTheirFixedOrder)
{
	settings.run_type = TRANSIENT_RUN;
	settings.solver = SOLVER_SOR;
	settings.stress_periods.Clear();
	Add_Periods(settings.stress_periods, {0, 100}, 1, 1.0);
	// The model is given one feature for each optional package, each lasting from 0 to 100 like
	// the single stress period, so that all twelve writers have something to do.
	Set_Condition(model->Cell(0, 2, 0), BC_RIVER, std::vector<RIVER_PERIOD>{{0, 100, 9, 8, 10}});
	Set_Condition(model->Cell(0, 2, 1), BC_DRAIN, std::vector<DRAIN_PERIOD>{{0, 100, 9, 10}});
	Set_Condition(model->Cell(0, 1, 0), BC_GENERAL_HEAD, std::vector<GHB_PERIOD>{{0, 100, 9, 10}});
	model->Cell(0, 1, 1)->bc.Set_Wall(new WALL_RECORD(-1, -1, WALL_NEXT_COLUMN, 0.5, 0.001));
	WELL *well = new WELL;
	well->x = 150;
	well->y = 150;
	well->Add_Screen(1, 5);
	well->schedule.Add(new PUMPING_PERIOD(0, 100, -10));
	wells.Add_Well(well);
	RECHARGE_PROPERTY *rate = new RECHARGE_PROPERTY;
	rate->Set_Number(1);
	rate->Add(new RECHARGE_PERIOD(1, 0.001, 0, 100));
	recharge.Add(rate);
	ET_PROPERTY *et = new ET_PROPERTY;
	et->Set_Number(1);
	et->Add(new ET_PERIOD(1, 0.001, 2.0, 0, 100));
	evapotranspiration.Add(et);
	ASSERT_EQ(Translate(), 1) << driver.Error_Text();
	// Cutting twelve characters removes "Translating" and the blank after it. Lines that report
	// completion do not begin with that word and are left out, so the list holds the starts in
	// order.
	std::vector<std::string> starts;
	for (const std::string &line : lines)
		if (line.rfind("Translating", 0) == 0)
			starts.push_back(line.substr(12));
	// Constant heads come first and the basic package last, right after BCF2. The failure tests
	// rely on this order to know which files are already written when a package fails.
	EXPECT_EQ(starts, (std::vector<std::string>{"Constant Heads", "well package", "drain package", "river package",
	                                            "output control", "SOR solver", "recharge package",
	                                            "evapotranspiration package", "GHB Package", "wall package",
	                                            "BCF2 package", "basic package"}));
}

TEST_F(Translation, TheUnitTableFollowsTheModel)
{
	settings.solver = SOLVER_KTR;
	Set_Condition(model->Cell(0, 2, 0), BC_RIVER, std::vector<RIVER_PERIOD>{{0, 1, 9, 8, 10}});
	Set_Condition(model->Cell(0, 2, 1), BC_DRAIN, std::vector<DRAIN_PERIOD>{{0, 1, 9, 10}});
	model->Cell(0, 1, 1)->bc.Set_Wall(new WALL_RECORD(-1, -1, WALL_NEXT_COLUMN, 0.5, 0.001));
	Set_Condition(model->Cell(0, 1, 0), BC_GENERAL_HEAD, std::vector<GHB_PERIOD>{{0, 1, 9, 10}});
	model->Cell(0, 1, 0)->Set_Active(0); // an inactive cell selects nothing
	WELL *well = new WELL;
	well->x = 150;
	well->y = 50;
	well->Add_Screen(-5, -1); // below the grid: no cells
	wells.Add_Well(well);
	// A recharge zone without a period is enough to select the recharge package; its unit 18
	// appears in the table.
	recharge.Add(new RECHARGE_PROPERTY);
	driver.calc_iunit(settings, data);
	std::vector<int> table(driver.Unit_Table(), driver.Unit_Table() + 22);
	// A package in use holds 11 plus its index, and an unused one holds 0: BCF is 11 at index 0
	// and output control 22 at index 11. The well entry at index 1 is 0 because its screen meets
	// no cell, and general heads are missing because their cell is inactive.
	EXPECT_EQ(table, (std::vector<int>{11, 0, 13, 14, 0, 0, 0, 18, 0, 0, 0, 22, 0, 0, 0, 26, 0, 0, 0, 0, 31, 0}));
	// A second screen inside the grid makes the same well count, and its entry becomes 12 when the
	// table is worked out again.
	well->Add_Screen(1, 5);
	// The stream package is selected by a file of the user's that lies beside the project, not by
	// anything in the model. The transport link below has unit 75, outside the pattern of 11 plus
	// the index.
	Write(Path("site.STR"), "the user's own\n");
	settings.flow_link = 1;
	driver.calc_iunit(settings, data);
	EXPECT_EQ(driver.Unit_Table()[IUNIT_WEL], 12);
	EXPECT_EQ(driver.Unit_Table()[IUNIT_STR], 28);
	EXPECT_EQ(driver.Unit_Table()[IUNIT_MT3], 75);
}

TEST_F(Translation, NamesWithBlanksAreQuotedInTheBatch)
{
	// A blank, an ampersand or a parenthesis puts the whole name in quotes, and a quote inside it
	// is doubled. A plain path stays bare.
	struct
	{
		const char *name, *written;
	} cases[] = {{"/opt/gv/mf96", "/opt/gv/mf96"},
	             {"/opt/my gv/mf96", "\"/opt/my gv/mf96\""},
	             {"a&b", "\"a&b\""},
	             {"say \"hi\"", "\"say \"\"hi\"\"\""},
	             {"(x)", "\"(x)\""}};
	for (auto &c : cases)
		EXPECT_EQ(Batch_Name(c.name), c.written);
	data.program_folder = Engine_Folder("my engines", {"mf96"});
	ASSERT_EQ(Translate(), 1);
	EXPECT_EQ(Lines(Read(Path("run.bat")))[1], "\"" + Path("my engines/mf96") + "\"");
}

TEST_F(Translation, TheBatchNamesEachEngineWhereTheControllerWillFindIt)
{
	// The program folder, then GV_ENGINE_DIR, then PATH; an engine found nowhere keeps its
	// bare name, which the controller looks up again when the run starts.
	std::string saved_dir = std::getenv("GV_ENGINE_DIR") ? std::getenv("GV_ENGINE_DIR") : "";
	std::string saved_path = std::getenv("PATH") ? std::getenv("PATH") : "";
	std::string engines = Engine_Folder("engines", {"mf96"});
	std::string on_path = Engine_Folder("bin", {"mf96"});
	struct
	{
		// Each case removes one more place to look: the program folder wins over both others, then
		// the engine directory over the path. An empty GV_ENGINE_DIR counts as none, and the entry
		// "relative" in PATH is passed over for the folder behind it.
		std::string program_folder, engine_dir, path, line;
	} cases[] = {
		{Path("gravelon"), engines, on_path, Path("gravelon/mf96")},
		{Path("nowhere"), engines, on_path, engines + "mf96"},
		{Path("nowhere"), "", "relative:" + on_path, on_path + "mf96"},
		{Path("nowhere"), "", "", "mf96"},
	};
	// The loop uses EXPECT and not ASSERT, since a failed ASSERT would return from the test before
	// the environment is put back and would disturb the tests that follow in the same process.
	for (const auto &c : cases)
	{
		data.program_folder = c.program_folder;
		setenv("GV_ENGINE_DIR", c.engine_dir.c_str(), 1);
		setenv("PATH", c.path.c_str(), 1);
		EXPECT_EQ(Translate(), 1) << driver.Error_Text();
		EXPECT_EQ(Lines(Read(Path("run.bat")))[1], c.line) << c.program_folder << " " << c.engine_dir;
	}
	setenv("GV_ENGINE_DIR", saved_dir.c_str(), 1);
	setenv("PATH", saved_path.c_str(), 1);
	// An empty saved value may mean that the variable was not set at all, so it is removed again
	// and not left behind as an empty one.
	if (saved_dir.empty())
		unsetenv("GV_ENGINE_DIR");
}

TEST_F(Translation, AFailingStepLeavesTheOldBatchAndNamesTheReason)
{
	Write(Path("run.bat"), "rem the last good one\n");
	// Zone 4 has no entry in the conductivity list, which holds zone 1 alone. The fault comes to
	// light in the BCF2 writer, so that package's start is the last line said and the batch is not
	// replaced.
	model->Cell(0, 2, 1)->Set_K_Ref(4);
	EXPECT_EQ(Translate(), 0);
	EXPECT_EQ(driver.Error_Text(),
	          "The cell at column 3, row 1, layer 2 refers to conductivity zone 4, which is not defined");
	EXPECT_EQ(Read(Path("run.bat")), "rem the last good one\n");
	EXPECT_EQ(lines.back(), "Translating BCF2 package");
	// A package file that cannot be created.
	model->Cell(0, 2, 1)->Set_K_Ref(1);
	// The failed translation had already written site.OC, as output control comes before BCF2. The
	// file has to go before a directory can take its name.
	std::filesystem::remove(Path("site.OC"));
	std::filesystem::create_directory(Path("site.OC"));
	EXPECT_EQ(Translate(), 0);
	EXPECT_EQ(driver.Error_Text(), "File " + Path("site.OC") + " cannot be created, translation aborted: it is not a file");
}

TEST_F(Translation, ThePackagesWrittenTogetherAreThoseOfTheirWritersOneAtATime)
{
	Large_Model();
	ASSERT_EQ(Translate(), 1) << driver.Error_Text();
	EXPECT_EQ(lines, (std::vector<std::string>{"Translating Constant Heads", "Constant Head package complete",
	                                           "Translating output control", "Output control complete",
	                                           "Translating PCG2 solver", "PCG2 solver complete",
	                                           "Translating recharge package", "Recharge complete",
	                                           "Translating evapotranspiration package", "Evapotranspiration complete",
	                                           "Translating BCF2 package", "BCF2 complete",
	                                           "Translating basic package", "Basic package complete",
	                                           "Translation complete"}));
	// The same writers, each written whole before the next starts.
	const int run = settings.run_type, budget = driver.Budget_Flag();
	const int *print = settings.print_options;
	CHD_TRANSLATOR heads(model.get(), Path("alone.CH"), run, &settings.stress_periods);
	RCH_TRANSLATOR rates(model.get(), Path("alone.RCH"), run, &settings.stress_periods, settings.recharge_option,
	                     &recharge, &units, print[2], 0, budget);
	EVT_TRANSLATOR losses(model.get(), Path("alone.EVP"), run, &settings.stress_periods, &evapotranspiration, &units,
	                      0, print[3], budget);
	BCF2_TRANSLATOR flow(model.get(), Path("alone.BCF"), run, &conductivity, &storage, &settings.layer_types,
	                     &settings.rewetting, &units, 0, settings.trpy.data(), print[1], budget);
	BAS_TRANSLATOR basic(model.get(), &units, Path("alone.BAS"), run, &settings.stress_periods, settings.head_option,
	                     &settings.ascii_head_files, &settings.layer_heads, driver.Unit_Table(), &settings.ch_bin,
	                     print[0], STATUS_LINES());
	for (PACKAGE_TRANSLATOR *writer : std::vector<PACKAGE_TRANSLATOR *>{&heads, &rates, &losses, &flow})
	{
		// The extension pairs the two files: alone.CH is compared with site.CH.
		std::string extension = writer->File_Name().substr(writer->File_Name().rfind('.'));
		std::string alone = Run(*writer);
		EXPECT_GT(alone.size(), 1000u) << extension;
		// The texts are compared inside EXPECT_TRUE because EXPECT_EQ would print both of them on
		// a mismatch, and they can be megabytes long.
		EXPECT_TRUE(Read(Path("site" + extension)) == alone) << extension;
	}
	// The basic package's second line names its file and the time it was written.
	std::vector<std::string> together = Lines(Read(Path("site.BAS"))), alone = Lines(Run(basic));
	// The line counts must agree before the second lines are dropped. Those differ in any case,
	// since one names site.BAS and the other alone.BAS.
	ASSERT_EQ(together.size(), alone.size());
	together.erase(together.begin() + 1);
	alone.erase(alone.begin() + 1);
	EXPECT_TRUE(together == alone);
}

TEST_F(Translation, AFileThatCannotBeWrittenStopsTheTranslationAtItsPackage)
{
	// A size limit in place of a full disk: the block-centred flow file outgrows it, the
	// packages before it and the basic package after it would not.
	Large_Model();
	// The limit in bytes lies between the evapotranspiration file, over 1,000,000 and still
	// written whole, and the flow file, which the last line of the test shows to be larger than
	// 8,000,000.
	const uintmax_t limit = 8000000;
	for (bool earlier_basic : {true, false})
	{
		// Both rounds need a known start: with an earlier basic package the test sees that it is
		// kept, and without one that none is created.
		std::filesystem::remove(Path("site.BAS"));
		if (earlier_basic)
			Write(Path("site.BAS"), "the basic package of an earlier translation\n");
		Write(Path("run.bat"), "rem the last good one\n");
		// The flow package of an earlier translation, whole: it stays so.
		Write(Path("site.BCF"), "the flow package of an earlier translation\n");
		EXPECT_EQ(With_File_Size_Limit(limit, [&]() { return Translate(); }), 0);
		EXPECT_EQ(driver.Error_Text(), "File " + Path("site.BCF") +
		                                   " cannot be written, translation aborted: File too large; the file is kept as it was.");
		EXPECT_EQ(lines.back(), "Translating BCF2 package");
		EXPECT_EQ(std::count(lines.begin(), lines.end(), "Evapotranspiration complete"), 1);
		EXPECT_EQ(Read(Path("site.BCF")), "the flow package of an earlier translation\n");
		EXPECT_GT(std::filesystem::file_size(Path("site.EVP")), 1000000u);
		// Nothing after it is said or written.
		if (earlier_basic)
			EXPECT_EQ(Read(Path("site.BAS")), "the basic package of an earlier translation\n");
		else
			EXPECT_FALSE(std::filesystem::exists(Path("site.BAS")));
		EXPECT_EQ(Read(Path("run.bat")), "rem the last good one\n");
	}
	// The same model translates once the limit is gone, which shows that the limit alone caused
	// the failures.
	ASSERT_EQ(Translate(), 1) << driver.Error_Text();
	EXPECT_GT(std::filesystem::file_size(Path("site.BCF")), limit);
}

TEST_F(Translation, ATranslationThatRunsOutOfMemoryOnAnyThreadLeavesNoFileHalfWritten)
{
	// The large model's files as a whole translation writes them; then memory runs out
	// after more and more allocations, on whichever thread asks next (a writer on this
	// one, the number text on the lane's helpers, the lane's writer). Each translation
	// that fails says so, and every file is the earlier one or the whole new one.
	Large_Model();
	ASSERT_EQ(Translate(), 1) << driver.Error_Text();
	const std::vector<std::string> names = {"site.CH", "site.OC", "site.PCG", "site.RCH", "site.EVP", "site.BCF",
	                                        "site.BAS", "modflow.in", "modflow.bf", "run.bat"};
	// The basic package's second line holds the time it was written.
	auto timeless = [](std::string text) {
		size_t first = text.find('\n'), second = first == std::string::npos ? first : text.find('\n', first + 1);
		return second == std::string::npos ? text : text.erase(first, second - first);
	};
	std::map<std::string, std::string> whole;
	for (const std::string &name : names)
		whole[name] = timeless(Read(Path(name)));
	int failed = 0, said = 0;
	// The counts grow by large steps so that memory runs out early, in the middle and late in the
	// translation, and perhaps not at all with the largest.
	for (long admitted : {0L, 5L, 50L, 500L, 2000L, 5000L, 20000L, 50000L, 200000L})
	{
		for (const std::string &name : names)
			Write(Path(name), "the " + name + " of an earlier translation\n");
		int done = 0;
		{
			PROJECT_INI_FILE ini(Path("site.ini"), 1, Path(""));
			std::vector<std::string> shown;
			// Room for the lines is taken before the limit starts, so the vector itself need not
			// grow under it. The limit is declared last and ends first, before the ini object and
			// the lines are destroyed and before the checks allocate.
			shown.reserve(100);
			alloc_limit::LIMIT limit(admitted);
			done = driver.Translate_Model(settings, data, &ini, [&shown](const char *line) { shown.push_back(line); });
		}
		for (const std::string &name : names)
		{
			const std::string text = Read(Path(name));
			// Each file must be one of two whole texts, whether or not the translation succeeded.
			// A mixture or a shortened file matches neither.
			EXPECT_TRUE(timeless(text) == whole[name] || text == "the " + name + " of an earlier translation\n")
				<< name << " after " << admitted << " allocations: " << text.size() << " bytes";
		}
		if (done)
			continue;
		++failed;
		EXPECT_FALSE(driver.Error_Text().empty()) << admitted;
		// The comparison adds 1 for each failure whose text names the lack of memory.
		said += driver.Error_Text().find("there is not enough memory") != std::string::npos;
		EXPECT_EQ(Read(Path("run.bat")), "the run.bat of an earlier translation\n");
		// A name with ".new~" would be a temporary file left behind by a write that was given up.
		for (const auto &entry : std::filesystem::directory_iterator(folder))
			EXPECT_EQ(entry.path().filename().string().find(".new~"), std::string::npos) << entry.path();
	}
	// At least four of the nine rounds have to fail and say why; otherwise the checks above would
	// have proved nothing.
	EXPECT_GE(failed, 4);
	EXPECT_GE(said, 4);
	// The program goes on: with memory enough, the translation is whole again.
	ASSERT_EQ(Translate(), 1) << driver.Error_Text();
	for (const std::string &name : names)
		EXPECT_TRUE(timeless(Read(Path(name))) == whole[name]) << name;
}

TEST_F(Translation, RunSettingsReadWhenMemoryRunsOutAreNeitherSavedNorTranslated)
{
	// Under the program's own handler, memory runs out after more and more allocations of
	// the run settings' reading: each failure says so, leaves the file and the engine files
	// as they were, and the run is made again once they are read whole.
	settings.stress_periods.Clear();
	Add_Periods(settings.stress_periods, {0, 1, 2, 3, 4, 5}, 2, 1.0);
	// The path is built before any limit applies, so that the allocations counted below are those
	// of Load and not of the test.
	const std::string gvr = Path("site.GVR");
	ASSERT_EQ(settings.Save(gvr), 1);
	const std::string saved = Read(Path("site.GVR"));
	ASSERT_EQ(Translate(), 1) << driver.Error_Text();
	// The basic package holds the time it was written, so an unchanged text also speaks against
	// its having been written again.
	const std::string engine_file = Read(Path("site.BAS"));
	std::set_new_handler(Out_Of_Memory);
	int failed = 0, done = 0;
	// Each round admits one allocation more than the last, so every allocation the reading makes
	// becomes the failing one in turn, until Load succeeds. The bound of 2000 ends the loop if it
	// never does.
	for (long granted = 0; !done && granted < 2000; ++granted)
	{
		RUN_SETTINGS loaded;
		std::vector<std::string> warnings;
		warnings.reserve(4);
		{
			alloc_limit::LIMIT limit(granted);
			done = loaded.Load(gvr, nullptr, &warnings);
		}
		if (done)
			break;
		++failed;
		const std::string told = "after " + std::to_string(granted);
		// The mark stays on the settings after memory is available again. Save and Translate_Model
		// both refuse on account of it, as settings read in part would otherwise replace the good
		// file or be translated as if complete.
		EXPECT_EQ(loaded.unread, 1) << told;
		// Without room for the words, none are given rather than the program ended.
		if (!warnings.empty())
		{
			EXPECT_EQ(warnings[0], RUN_SETTINGS::Unread_Text(Path("site.GVR"))) << told;
		}
		std::string error;
		EXPECT_EQ(loaded.Save(Path("site.GVR"), &error), 0) << told;
		EXPECT_NE(error.find("there is not enough memory. The file is kept as it was"), std::string::npos) << error;
		EXPECT_EQ(Read(Path("site.GVR")), saved) << told;
		PROJECT_INI_FILE ini(Path("site.ini"), 1, Path(""));
		EXPECT_EQ(driver.Translate_Model(loaded, data, &ini, [](const char *) {}), 0) << told;
		// A position of 0 means that the error begins with these words.
		EXPECT_EQ(driver.Error_Text().find("Nothing was translated. The run settings in site.GVR could not be read"),
		          0u)
			<< driver.Error_Text();
		EXPECT_EQ(Read(Path("site.BAS")), engine_file) << told;
	}
	// The handler belongs to the whole process, so it is removed before later tests run.
	std::set_new_handler(nullptr);
	EXPECT_EQ(done, 1);
	EXPECT_GE(failed, 10);

	// Read whole, the same settings are saved and translated again.
	RUN_SETTINGS loaded;
	ASSERT_EQ(loaded.Load(Path("site.GVR"), nullptr), 1);
	EXPECT_EQ(loaded.unread, 0);
	EXPECT_EQ(loaded.stress_periods.Count(), 5);
	ASSERT_EQ(loaded.Save(Path("site.GVR")), 1);
	// Only the text before this heading is compared with the file first saved.
	const std::string model_part = saved.substr(0, saved.find("--- Init Conc Import ---"));
	EXPECT_EQ(Read(Path("site.GVR")).substr(0, model_part.size()), model_part);
	// A null ini file is accepted: the translation succeeds without one.
	ASSERT_EQ(driver.Translate_Model(loaded, data, nullptr, [](const char *) {}), 1) << driver.Error_Text();
}

TEST_F(Translation, ARunSettingsSaveThatRunsOutOfMemoryLeavesTheFileAsItWas)
{
	std::set_new_handler(Out_Of_Memory);
	int written = 0, said = 0;
	for (long granted = 0; !written && granted < 2000; ++granted)
	{
		// The earlier file is laid down again in every round, and the path is built before the
		// limit starts, so that Save alone meets the lack of memory.
		Write(Path("site.GVR"), "the settings of an earlier save\n");
		const std::string gvr = Path("site.GVR");
		std::string error;
		{
			alloc_limit::LIMIT limit(granted);
			written = settings.Save(gvr, &error);
		}
		if (written)
			break;
		EXPECT_EQ(Read(Path("site.GVR")), "the settings of an earlier save\n") << granted;
		// The full message is counted, not demanded each time; one round that gives it is enough
		// for the check after the loop.
		said += error == "File " + Path("site.GVR") + " cannot be written: " + GV_NO_MEMORY;
		for (const auto &entry : std::filesystem::directory_iterator(folder))
			EXPECT_EQ(entry.path().filename().string().find(".new~"), std::string::npos) << entry.path();
	}
	std::set_new_handler(nullptr);
	EXPECT_EQ(written, 1);
	EXPECT_GT(said, 0);
	EXPECT_NE(Read(Path("site.GVR")), "the settings of an earlier save\n");
}

TEST_F(Translation, TheEnginesChosenMustBeKnown)
{
	EXPECT_EQ(driver.Check_Engines(settings, choice), "");
	// The third MODFLOW entry's program; the MODPATH block follows it.
	choice[0] = 3;
	EXPECT_EQ(driver.Program(ENGINE_MODFLOW, choice), "mf2k");
	EXPECT_EQ(driver.Program(ENGINE_MODPATH, choice), "mpath3");
	EXPECT_EQ(driver.Check_Engines(settings, choice),
	          "The MODFLOW engine \"MODFLOW 2000\" (entry 3 of engine.dat) is neither MODFLOW 96 nor MODFLOW 88");
	choice[0] = 1;
	// The blank third line leaves MODFLOW 96 without a program. Reading still succeeds, and the
	// gap is reported only when the engine is needed: with run_modflow at 0 the same list passes.
	Write(Path("engine.dat"), "1\nMODFLOW 96\n\n0\n0\n1\nMT3D 2\nmt3d2\n");
	ASSERT_EQ(driver.Read_Engines(Path("")), 1);
	EXPECT_EQ(driver.Check_Engines(settings, choice), "engine.dat names no program for the MODFLOW engine chosen");
	settings.run_modflow = 0;
	EXPECT_EQ(driver.Check_Engines(settings, choice), ""); // the transport engine counts only for MT3D
	settings.run_mt3d = 1;
	EXPECT_EQ(driver.Check_Engines(settings, choice),
	          "The transport engine \"MT3D 2\" (entry 1 of engine.dat) is not an MT3D version this program writes for");
	// A damaged list is named.
	Write(Path("engine.dat"), "1\nMODFLOW 96\nmf96\n1\nMODPATH 3\n");
	ASSERT_EQ(driver.Read_Engines(Path("")), 1);
	EXPECT_EQ(driver.Check_Engines(settings, choice),
	          "The engine list " + Path("engine.dat") + " ends inside its MODPATH block");
	std::filesystem::remove(Path("engine.dat"));
	EXPECT_EQ(driver.Read_Engines(Path("")), 0);
	EXPECT_EQ(driver.Check_Engines(settings, choice), "File \"engine.dat\" not found!");
}

} // namespace

namespace {

TEST_F(Translation, ZoneBudgetWritesItsZoneFileAndAnswersAndRunsAfterMODFLOW)
{
	settings.run_zone_budget = 1;
	// This is the top layer, third column, bottom row, so the 2 appears at the end of the second
	// row of the first array; the other cells keep zone 1.
	model->Cell(1, 2, 0)->Set_Z_Ref(2);
	ASSERT_EQ(Translate(), 1) << driver.Error_Text();
	EXPECT_EQ(Read(Path("site.ZBI")), "         2         2         3\n"
	                                  "INTERNAL             (40I3)             -1\n  1  1  1\n  1  1  2\n"
	                                  "INTERNAL             (40I3)             -1\n  1  1  1\n  1  1  1\n0\n\n");
	EXPECT_EQ(Read(Path("zonebud.in")), "site.ZOT\nsite.BGT\nZone Budget - BATCH\nsite.ZBI\nA\n");
	// Zone Budget stands after MODFLOW in the batch because it reads the site.BGT file that
	// MODFLOW writes.
	EXPECT_EQ(Read(Path("run.bat")), "rem " + Path("site.gvf") + "\n" + Path("gravelon/mf96") + "\n" + Path("gravelon/zonebdgt") + "\n");
	EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
	          (std::vector<std::string>{"Translating Zone Budget", "Zone Budget Complete", "Translation complete"}));
	// The cell-by-cell budget the engine reads is saved.
	EXPECT_NE(Read(Path("modflow.in")).find("DATA(BINARY)  54 site.BGT"), std::string::npos);
	std::string ini = Read(Path("site.ini"));
	EXPECT_NE(ini.find("engine1=ZoneBudget"), std::string::npos) << ini;
	EXPECT_NE(ini.find("[ZoneBudget]\ninput=zbudget.in\n"), std::string::npos) << ini;
}

} // namespace

namespace {

// Nothing is written of a run whose times MODFLOW could not read to their end: no stress
// period, or fewer output-control records than it reads.
TEST_F(Translation, ARunWithoutItsTimesIsRefusedBeforeAnyFile)
{
	// The run is still a steady one here, and it is refused with the same words as a transient run
	// without periods.
	settings.stress_periods.Clear();
	EXPECT_EQ(Translate(), 0);
	EXPECT_EQ(driver.Error_Text(),
	          "Nothing was translated: the run has no stress period. A transient run takes its periods from the time "
	          "schedules of the model: give a boundary or a property a time schedule, or choose Steady State under "
	          "Basic > Run Type.");
	// Asked from the transport section, the road goes through its Flow menu.
	data.run_type_road = "Flow > Basic > Run Type";
	EXPECT_EQ(Translate(), 0);
	EXPECT_EQ(driver.Error_Text(),
	          "Nothing was translated: the run has no stress period. A transient run takes its periods from the time "
	          "schedules of the model: give a boundary or a property a time schedule, or choose Steady State under "
	          "Flow > Basic > Run Type.");
	settings.run_type = TRANSIENT_RUN;
	// Two periods, 0 to 10 and 10 to 20, of three steps each make 6 time steps, against the single
	// record added below.
	Add_Periods(settings.stress_periods, {0, 10, 20}, 3);
	settings.output_control.Clear();
	settings.output_control.Add(new OC_RECORD(1, 1, 1, 0, 0, 1, 0, 1, 1));
	EXPECT_EQ(Translate(), 0);
	EXPECT_EQ(driver.Error_Text(), "Nothing was translated: the output control holds 1 records for the 6 time steps of "
	                               "the stress periods. Open Time under Basic and press OK: each step gets its record.");
	for (const char *file : {"modflow.in", "run.bat", "site.BAS", "site.OC"})
		EXPECT_FALSE(std::filesystem::exists(Path(file))) << file;
}

// The engines find the project's files by their names alone in the folder they run in,
// whatever the folder holds; a file name an engine cannot read is refused before anything is
// written, naming the file it would be read from and what to change.
TEST_F(Translation, TheNameFilesNameTheFilesWithoutTheirFolderOrTheNameIsRefused)
{
	// The limits follow from the line length. In "DATA(BINARY)  54 site.BGT" 17 characters stand
	// before the project's name and 4 after it, so a name of 59 fills the 80 characters and one of
	// 60 is too long. MODPATH allows one character less.
	const std::string sixty(60, 'n'), fifty_nine(59, 'n');
	const struct
	{
		std::string folder, name;
		int engines;
		std::string refused;
	} cases[] = {
		{"Projekte Grundwasser/M\xC3\xBCller Stra\xC3\x9F" "e", "site", RUN_MODFLOW_BIT | RUN_MODPATH_BIT, ""},
		{"plain", "M\xC3\xBCller", RUN_MODFLOW_BIT, ""},
		{"plain", "my site", RUN_MODFLOW_BIT,
		 "the project's file name \"my site\" holds a blank, and MODFLOW reads the names of modflow.in up to the first "
		 "blank. Save the project under a name without blanks (File > Save As); its folder may keep them."},
		// MT3D reads its answers whole lines.
		{"plain", "my site", RUN_MT3D_BIT, ""},
		{"plain", fifty_nine, RUN_MODFLOW_BIT, ""},
		{"plain", fifty_nine, RUN_MODFLOW_BIT | RUN_MODPATH_BIT,
		 "the project's file name \"" + fifty_nine + "\" is 59 characters long, and MODPATH reads at most 80 "
		 "characters of a line of modpath.in: the name may have 58. Save the project under a shorter name (File > "
		 "Save As)."},
		{"plain", sixty, RUN_MODFLOW_BIT,
		 "the project's file name \"" + sixty + "\" is 60 characters long, and MODFLOW reads at most 80 characters of "
		 "a line of modflow.in: the name may have 59. Save the project under a shorter name (File > Save As)."},
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.folder + "/" + c.name);
		settings.Set_Model_Bits(c.engines);
		// The check needs no file or folder to exist and judges the file name alone: a blank in
		// the folder passes, while one in the name is refused for MODFLOW. An empty answer means
		// accepted.
		EXPECT_EQ(TRANSLATION_DRIVER::Unreadable_Names(settings, Path((c.folder + "/" + c.name + ".gvf").c_str())),
		          c.refused);
	}
	// Written in a folder with a blank and letters beyond ASCII: every name file names the
	// files alone.
	const std::string folder = Path("Projekte Grundwasser/M\xC3\xBCller Stra\xC3\x9F" "e");
	std::filesystem::create_directories(folder);
	std::filesystem::copy_file(Path("engine.dat"), folder + "/engine.dat");
	data.project_path = folder + "/site.gvf";
	settings.Set_Model_Bits(RUN_MODFLOW_BIT | RUN_ZONE_BUDGET_BIT);
	ASSERT_EQ(driver.Translate_Model(settings, data, nullptr, STATUS_LINES()), 1) << driver.Error_Text();
	for (const char *file : {"modflow.in", "modflow.bf", "zonebud.in"})
	{
		std::string text = Read(folder + "/" + file);
		// A slash would betray a folder in front of a file name, so none may occur anywhere in the
		// three files.
		EXPECT_EQ(text.find('/'), std::string::npos) << file << ": " << text;
		EXPECT_EQ(text.find("Grundwasser"), std::string::npos) << file << ": " << text;
	}
	settings.Set_Model_Bits(RUN_MODFLOW_BIT);
	data.project_path = Path("plain/my site.gvf");
	// The folder has to exist for is_empty to look into it; finding it empty shows that the
	// refusal came before the first file.
	std::filesystem::create_directories(Path("plain"));
	EXPECT_EQ(driver.Translate_Model(settings, data, nullptr, STATUS_LINES()), 0);
	EXPECT_TRUE(std::filesystem::is_empty(Path("plain")));
}

} // namespace
