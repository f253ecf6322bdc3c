// The controller running the real MODFLOW-96 and Zone Budget builds (GV_ENGINE_DIR) on a
// tiny data set: one layer of three by three cells between constant heads of 10 and 0.
#include "cordofix.h"
#include "tests/core/ownbin.h"
#include "engines/engout.h"
#include "engines/runctl.h"
#include "core/engdat.h"
#include "core/ini.h"
#include "platform/spawn.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const char *const NAME_FILE = "LIST   6 site.lst\n"
							  "BAS    1 site.bas\n"
							  "BCF   11 site.bcf\n"
							  "OC    22 site.oc\n"
							  "SIP   19 site.sip\n"
							  "DATA(BINARY)  50 site.hds\n"
							  "DATA(BINARY)  51 site.ddn\n"
							  "DATA(BINARY)  54 site.bgt\n";
const char *const BASIC = "Tiny test model\n"
						  "One layer, three by three cells, steady state\n"
						  "         1         3         3         1         4\n"
						  "FREE\n"
						  "0 1\n"
						  "INTERNAL 1 (FREE) 0\n-1 1 -1\n-1 1 -1\n-1 1 -1\n"
						  "999.99\n"
						  "INTERNAL 1.0 (FREE) 0\n10.0 5.0 0.0\n10.0 5.0 0.0\n10.0 5.0 0.0\n"
						  "1.0 1 1.0\n";
// Steady state, cell-by-cell flows to unit 54, a confined layer of transmissivity 10.
const char *const BLOCK_CENTRED_FLOW = "1 54 -1E30 0 1.0 1 0\n0\nCONSTANT 1.0\nCONSTANT 100.0\nCONSTANT 100.0\n"
									   "CONSTANT 10.0\n";
// Heads, drawdowns and flows saved at the one time step.
const char *const OUTPUT_CONTROL = "0 0 50 51\n0 1 1 1\n0 0 1 1\n";
const char *const SOLVER = "50 5\n1.0 0.0001 0 0.001 1\n";
// Five columns between the constant heads: SIP needs more than two iterations for them.
const char *const FIVE_COLUMNS = "Tiny test model\n"
								 "One layer, five by three cells, steady state\n"
								 "         1         3         5         1         4\n"
								 "FREE\n"
								 "0 1\n"
								 "INTERNAL 1 (FREE) 0\n-1 1 1 1 -1\n-1 1 1 1 -1\n-1 1 1 1 -1\n"
								 "999.99\n"
								 "INTERNAL 1.0 (FREE) 0\n10.0 5.0 5.0 5.0 0.0\n10.0 5.0 5.0 5.0 0.0\n10.0 5.0 5.0 5.0 0.0\n"
								 "1.0 1 1.0\n";
const char *const ZONES = "1 3 3\nCONSTANT           1\n";
const char *const ZONE_ANSWERS = "site.zot\nsite.bgt\nZone Budget - BATCH\nsite.zbi\nA\n";

class RealEngines : public testing::Test
{
protected:
	void SetUp() override
	{
		if (!std::getenv("GV_ENGINE_DIR"))
			GTEST_SKIP() << "GV_ENGINE_DIR is not set: the real engines are not run";
		project = (fs::temp_directory_path() / ("gv_realeng_" + std::to_string(getpid())) / "my site & co").string() + "/";
		fs::remove_all(project);
		fs::create_directories(project);
	}
	void TearDown() override
	{
		if (!project.empty())
			fs::remove_all(fs::path(project).parent_path().parent_path());
	}

	// The engine-run ini as a translation for MODFLOW 96 and Zone Budget (or MODFLOW alone)
	// builds it, with the sections of the installed template.
	void Write_Ini(int zone_budget = 1)
	{
		INI_FILE template_ini((std::string(GV_BIN_DIR) + "/gvdr.ini").c_str());
		INI_FILE ini((project + "site.ini").c_str());
		ini.Set_String("General", ";", ";General Information here");
		ini.Set_String("Versions", "GVDr", "2.61");
		ini.Set_String("Input", ";", ";Input related information here");
		ini.Set_String("Output", ";", ";Output related information here");
		ini.Set_String("Run", ";", ";Run related information here");
		ini.Set_String("Run", "engine1", "ModFlow");
		ini.Set_String("ModFlow", "input", "modflow.in");
		if (zone_budget)
		{
			ini.Set_String("ModFlow", "engine1", "ZoneBudget");
			ini.Set_String("ZoneBudget", "input", "zbudget.in");
		}
		for (const char *section : {"ModFlow Initialize", "ModFlow DeInitialize", "ZoneBudget Initialize",
				 "ZoneBudget DeInitialize"})
		{
			if (!zone_budget && std::string(section).find("Zone") == 0)
				continue;
			SECTION *copied = template_ini.Find_Section(section);
			ASSERT_NE(copied, nullptr) << section;
			for (PAIR *pair = copied->First(); pair; pair = copied->Next())
				ini.Set_String(section, pair->Key(), pair->Value());
		}
		ini.Set_String("Versions", "MT3D", "MT3D96");
		ini.Set_String("Versions", "ModFlow", "MODFLOW 96");
		ini.Set_Int("ModFlow", "Solver", 12102);
		ASSERT_EQ(ini.Save(), 1);
	}

	// MODFLOW-96 alone, from its batch file, on the packages given, heads saved on unit 50;
	// `outcome` takes note of the files before it runs.
	void Run_MODFLOW_Alone(const std::string &basic, const std::string &flow, const std::string &output_control,
		ENGINE_OUTCOME &outcome)
	{
		for (const auto &[name, text] : std::vector<std::pair<std::string, std::string>>{{"modflow.bf", "modflow.in"},
				 {"modflow.in", "LIST   6 site.lst\nBAS    1 site.bas\nBCF   11 site.bcf\nOC    22 site.oc\nSIP   19 "
								"site.sip\nDATA(BINARY)  50 site.hds\n"},
				 {"site.bas", basic}, {"site.bcf", flow}, {"site.oc", output_control}, {"site.sip", SOLVER}})
			Write_Text(project + name, text);
		outcome.Before();
		int input = open("/dev/null", O_RDONLY | O_CLOEXEC);
		int output = open((project + "mf96.out").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
		int status = 0;
		std::string error;
		ASSERT_EQ(Gv_Run_Program(std::string(std::getenv("GV_ENGINE_DIR")) + "/mf96", {}, project, input, output,
					  &status, &error),
			1)
			<< error;
		close(input);
		close(output);
		ASSERT_EQ(status, 0) << File_Text(project + "mf96.out");
	}

	std::string project;
};

TEST_F(RealEngines, MODFLOWAndZoneBudgetRunFromTheBatchOfATranslation)
{
	for (const auto &[name, text] : std::vector<std::pair<std::string, std::string>>{{"modflow.bf", "modflow.in"},
			 {"modflow.in", NAME_FILE}, {"site.bas", BASIC}, {"site.bcf", BLOCK_CENTRED_FLOW}, {"site.oc", OUTPUT_CONTROL},
			 {"site.sip", SOLVER}, {"site.zbi", ZONES}, {"zonebud.in", ZONE_ANSWERS}})
		Write_Text(project + name, text);
	Write_Ini();
	std::string folder = project.substr(0, project.size() - 1);
	Write_Text(project + "run.bat", "rem " + project + "site.gvf\r\n" + folder + "\\mf96\r\n" + folder + "\\zonebdgt\r\n");

	EXPECT_EQ(cordo_test::Run_Controller(GV_BIN_DIR "/cordo", project + "site.ini", project), RUN_CONTROLLER::RUN_COMPLETE)
		<< File_Text(project + "site.runlog");
	EXPECT_EQ(Gv_Last_Line(project + "site.runlog"), "RUN COMPLETE");

	// The heads file: a framed header record (KSTP, KPER, PERTIM, TOTIM, TEXT, NCOL, NROW,
	// ILAY) and a framed record of the nine heads.
	std::string heads = File_Text(project + "site.hds");
	ASSERT_EQ(heads.size(), 4u + 44u + 4u + 4u + 36u + 4u);
	EXPECT_EQ(heads.substr(4 + 16, 16), "            HEAD");
	float row[3];
	std::memcpy(row, heads.data() + 4 + 44 + 4 + 4, sizeof row);
	EXPECT_FLOAT_EQ(row[0], 10.0f);
	EXPECT_NEAR(row[1], 5.0f, 1e-3);
	EXPECT_FLOAT_EQ(row[2], 0.0f);
	// Fifty through each of the three rows, in and out of the constant heads.
	EXPECT_NE(File_Text(project + "site.zot").find("CONSTANT HEAD =    150.00"), std::string::npos);
}

TEST_F(RealEngines, AFailedRunEndsWithTheEnginesLineAndAnUnconvergedOneSaysSo)
{
	struct
	{
		const char *what;
		std::string name_file, basic, solver;
		const char *missing;     // a package file the name file names that is not there
		const char *cut;         // one that is there, cut to `cut_to`
		const char *cut_to;
		std::string last_line;   // of the run log; a prefix where the engine's source line counts
		std::string warning;     // the log line before it
	} cases[] = {
		{"a file type the engine does not know", std::string(NAME_FILE) + "KTR   31 site.ktr\n", BASIC, SOLVER, nullptr,
			nullptr, nullptr, "RUN FAILED: mf96: ILLEGAL FILE TYPE IN NAME FILE: KTR", ""},
		// MODFLOW would make the file and read it to its end: the controller refuses the run
		// first, naming the line.
		{"a package file that is not there", NAME_FILE, BASIC, SOLVER, "site.bcf", nullptr, nullptr,
			"RUN FAILED: modflow.in line 3 \"BCF   11 site.bcf\": site.bcf does not exist", ""},
		{"a package file that is empty", NAME_FILE, BASIC, SOLVER, nullptr, "site.bcf", "",
			"RUN FAILED: modflow.in line 3 \"BCF   11 site.bcf\": site.bcf is empty", ""},
		{"a name file that is empty", "", BASIC, SOLVER, nullptr, nullptr, nullptr,
			"RUN FAILED: modflow.bf line 1 \"modflow.in\": modflow.in is empty", ""},
		// MODFLOW would take the solver for one that is not there and run without it.
		{"a package on unit 0", std::string(NAME_FILE).replace(std::string(NAME_FILE).find("SIP   19"), 8, "SIP    0"),
			BASIC, SOLVER, nullptr, nullptr, nullptr,
			"RUN FAILED: modflow.in line 5 \"SIP    0 site.sip\": its unit number 0 is out of range (at least 1)", ""},
		{"a package file cut short", NAME_FILE, BASIC, SOLVER, nullptr, "site.bcf", "1 54 -1E30 0 1.0 1 0\n",
			"RUN FAILED: mf96: At line ", ""},
		{"two iterations cannot converge", NAME_FILE, FIVE_COLUMNS, "2 5\n1.0 0.000001 0 0.001 1\n", nullptr, nullptr,
			nullptr, "RUN DID NOT CONVERGE: mf96: time step 1 of stress period 1", ""},
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.what);
		for (const char *name : {"site.lst", "site.hds", "site.ddn", "site.bgt", "site.ktr", "site.runlog"})
			fs::remove(project + name);
		for (const auto &[name, text] : std::vector<std::pair<std::string, std::string>>{{"modflow.bf", "modflow.in"},
				 {"modflow.in", c.name_file}, {"site.bas", c.basic}, {"site.bcf", BLOCK_CENTRED_FLOW},
				 {"site.oc", OUTPUT_CONTROL}, {"site.sip", c.solver}, {"site.ktr", "KTR settings\n"}})
			Write_Text(project + name, text);
		if (c.missing)
			fs::remove(project + c.missing);
		if (c.cut)
			Write_Text(project + c.cut, c.cut_to);
		Write_Ini(0);
		Write_Text(project + "run.bat", "rem " + project + "site.gvf\r\nmf96\r\n");

		int code = cordo_test::Run_Controller(GV_BIN_DIR "/cordo", project + "site.ini", project);
		std::string log = File_Text(project + "site.runlog");
		// What the controller refuses names no engine: none ran.
		EXPECT_EQ(code, c.last_line.rfind("RUN DID NOT CONVERGE", 0) == 0 ? RUN_CONTROLLER::RUN_NOT_CONVERGED
				: c.last_line.rfind("RUN FAILED: mf96", 0) == 0              ? RUN_CONTROLLER::RUN_FAILED
																			 : RUN_CONTROLLER::RUN_REFUSED)
			<< log;
		std::string last = Gv_Last_Line(project + "site.runlog");
		EXPECT_EQ(last.substr(0, c.last_line.size()), c.last_line) << log;
		if (c.cut && *c.cut_to)
		{
			EXPECT_NE(last.find("file = '" + std::string(c.cut) + "'): Fortran runtime error: End of file"),
				std::string::npos)
				<< last;
		}
		// A refused run starts no engine: a missing file is not made in its place.
		if (code == RUN_CONTROLLER::RUN_REFUSED)
		{
			EXPECT_EQ(log.find("running "), std::string::npos) << log;
			if (c.missing)
			{
				EXPECT_FALSE(fs::exists(project + c.missing));
			}
		}
		if (!c.warning.empty())
			EXPECT_NE(log.find(c.warning + "\nRUN COMPLETE\n"), std::string::npos) << log;
		else
			EXPECT_EQ(log.find("RUN WARNING"), std::string::npos) << log;
	}
}

} // namespace

// Zone Budget stops on a zone file it cannot take with exit status 0, its reason on its
// output: the run fails quoting it, after MODFLOW's whole run.
TEST_F(RealEngines, ZoneBudgetsOwnStopEndsTheRunQuotingIt)
{
	struct
	{
		const char *what;
		const char *zones;
		std::string last_line; // a prefix where the engine's numbers follow
	} cases[] = {
		{"a negative zone", "1 3 3\nCONSTANT          -1\n", "RUN FAILED: zonebdgt: NEGATIVE ZONE NUMBER IS NOT ALLOWED"},
		{"zones of another grid", "1 4 3\nCONSTANT           1\n",
			"RUN FAILED: zonebdgt: MISMATCH BETWEEN DIMENSIONS OF CELL-BY-CELL DATA AND ZONE DATA: LAYERS, ROWS, COLUMNS IN "
			"ZONE DATA:"},
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.what);
		for (const char *name : {"site.lst", "site.hds", "site.bgt", "site.zot", "site.runlog"})
			fs::remove(project + name);
		for (const auto &[name, text] : std::vector<std::pair<std::string, std::string>>{{"modflow.bf", "modflow.in"},
				 {"modflow.in", NAME_FILE}, {"site.bas", BASIC}, {"site.bcf", BLOCK_CENTRED_FLOW},
				 {"site.oc", OUTPUT_CONTROL}, {"site.sip", SOLVER}, {"site.zbi", c.zones}, {"zonebud.in", ZONE_ANSWERS}})
			Write_Text(project + name, text);
		Write_Ini();
		std::string folder = project.substr(0, project.size() - 1);
		Write_Text(project + "run.bat", "rem " + project + "site.gvf\r\n" + folder + "\\mf96\r\n" + folder + "\\zonebdgt\r\n");

		EXPECT_EQ(cordo_test::Run_Controller(GV_BIN_DIR "/cordo", project + "site.ini", project),
			RUN_CONTROLLER::RUN_FAILED);
		std::string log = File_Text(project + "site.runlog");
		EXPECT_EQ(Gv_Last_Line(project + "site.runlog").substr(0, c.last_line.size()), c.last_line) << log;
		EXPECT_NE(log.find("mf96 ended with exit status 0\n> "), std::string::npos) << log;
		EXPECT_NE(log.find("zonebdgt ended with exit status 0\n"), std::string::npos) << log;
	}
}

// 1500 time steps whose heads MODFLOW saves at each: the judge finds the file whole, and
// cut at the end of its 1000th save or inside a record it is short, the saves it lacks
// named, though the listing prints the steps after 999 as stars.
TEST_F(RealEngines, AHeadFileCutShortOfItsSavesIsNoCompleteRun)
{
	std::string basic = BASIC;
	basic.replace(basic.find("1.0 1 1.0\n"), 10, "1500.0 1500 1.0\n");
	std::string output_control = "0 0 50 0\n0 1 0 0\n0 0 1 0\n";
	for (int step = 2; step <= 1500; ++step)
		output_control += "-1 1 0 0\n";
	ENGINE_OUTCOME outcome(project, ENGINE_TABLE::MODFLOW, "modflow.in", "");
	ASSERT_NO_FATAL_FAILURE(Run_MODFLOW_Alone(basic, BLOCK_CENTRED_FLOW, output_control, outcome));
	const std::string heads = File_Text(project + "site.hds");
	const size_t record = 4 + 44 + 4 + 4 + 36 + 4; // a framed header and nine framed heads
	ASSERT_EQ(heads.size(), 1500 * record);
	const struct
	{
		const char *what;
		size_t size;
		std::string failure;
	} cases[] = {
		{"whole", heads.size(), ""},
		{"cut at the end of the 1000th save", 1000 * record,
			"site.hds holds 1000 of the 1500 saves that the listing site.lst announces for it: the last 500, after time "
			"step 1000 of stress period 1, are missing"},
		{"cut inside a record", 1000 * record + 30, "site.hds ends inside a record"},
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.what);
		Write_Text(project + "site.hds", heads.substr(0, c.size));
		outcome.After("", 1);
		EXPECT_EQ(outcome.Failure(), c.failure);
	}
}

// Two layers saved at each of two time steps: the judge reads the layers saved from the
// real listing's echo of the output control, and finds a head file whose last save lacks a
// layer, cut at a record's end, short of it.
TEST_F(RealEngines, AHeadFileWhoseLastSaveLacksALayerIsNoCompleteRun)
{
	const std::string basic = "Tiny test model\nTwo layers, three by three cells\n"
							  "         2         3         3         1         4\nFREE\n0 1\n"
							  "INTERNAL 1 (FREE) 0\n-1 1 -1\n-1 1 -1\n-1 1 -1\nCONSTANT 1\n999.99\n"
							  "INTERNAL 1.0 (FREE) 0\n10.0 5.0 0.0\n10.0 5.0 0.0\n10.0 5.0 0.0\nCONSTANT 5.0\n"
							  "2.0 2 1.0\n";
	const std::string flow = "1 54 -1E30 0 1.0 1 0\n0 0\nCONSTANT 1.0\nCONSTANT 100.0\nCONSTANT 100.0\n"
							 "CONSTANT 10.0\nCONSTANT 0.001\nCONSTANT 10.0\n";
	ENGINE_OUTCOME outcome(project, ENGINE_TABLE::MODFLOW, "modflow.in", "");
	ASSERT_NO_FATAL_FAILURE(Run_MODFLOW_Alone(basic, flow, "0 0 50 0\n0 1 0 0\n0 0 1 0\n-1 1 0 0\n", outcome));
	const std::string heads = File_Text(project + "site.hds");
	const size_t record = 4 + 44 + 4 + 4 + 36 + 4; // a framed header and nine framed heads
	ASSERT_EQ(heads.size(), 4 * record) << File_Text(project + "site.lst");
	const struct
	{
		const char *what;
		std::string heads, failure;
	} cases[] = {
		{"whole", heads, ""},
		{"the last save a layer short", heads.substr(0, 3 * record),
			"site.hds holds 1 of the 2 layers that the listing site.lst announces for its last save, time step 2 of "
			"stress period 1: one is missing"},
		{"the first save a layer short", heads.substr(0, record) + heads.substr(2 * record),
			"site.hds holds 3 of the 4 records (one a layer saved) that the listing site.lst announces for it: a save "
			"before the last lacks layers"},
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.what);
		Write_Text(project + "site.hds", c.heads);
		outcome.After("", 1);
		EXPECT_EQ(outcome.Failure(), c.failure);
	}
}

// The transport engine's wrapper is there, the engine behind it is not: the run fails before
// anything runs, naming that program, not only the wrapper's exit status.
TEST_F(RealEngines, AMissingEngineBehindItsWrapperIsNamed)
{
	const std::string real = std::getenv("GV_ENGINE_DIR");
	const std::string engines = fs::path(project).parent_path().parent_path().string() + "/engines";
	fs::create_directories(engines);
	fs::create_symlink(real + "/mt3d-run", engines + "/mt3d-run");
	for (const auto &[name, text] : std::vector<std::pair<std::string, std::string>>{
			 {"site.ini", "[Run]\nengine1=MT3D96\n\n[MT3D96]\ninput=mt3d.in\n\n[MT3D96 Initialize]\nstdin=mt3d.in\n\n"},
			 {"mt3d.in", "site.ot\nsite.BT3\nsite.FLO\nN\n"}, {"site.BT3", "transport input\n"},
			 {"site.FLO", "MT3D4.00.00 a link file's start\n"}})
		Write_Text(project + name, text);
	const char *wrapper_engine = std::getenv("MT3DUSGS");
	std::string kept = wrapper_engine ? wrapper_engine : "";
	unsetenv("MT3DUSGS");
	setenv("GV_ENGINE_DIR", engines.c_str(), 1);
	// The controller from a folder of its own: beside the build's stand the engines built.
	const std::string bin = own_bin::Program_Folder(fs::path(project).parent_path().parent_path() / "bin", {"cordo"});
	int code = cordo_test::Run_Controller(bin + "cordo", project + "site.ini", project);
	setenv("GV_ENGINE_DIR", real.c_str(), 1);
	if (wrapper_engine)
		setenv("MT3DUSGS", kept.c_str(), 1);
	EXPECT_EQ(code, RUN_CONTROLLER::RUN_FAILED);
	EXPECT_EQ(Gv_Last_Line(project + "site.runlog"), "RUN FAILED: engine mt3d-run in GV_ENGINE_DIR (" + engines + "/mt3d-run) cannot run: "
		"the program behind it, " + engines + "/mt3dusgs, is not there")
		<< File_Text(project + "site.runlog");
	EXPECT_EQ(File_Text(project + "site.runlog").find("running "), std::string::npos);
}
