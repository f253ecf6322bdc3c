// The controller with stand-in engines (tests/engines/standin): what it runs, in which
// order, where it finds the engines and what it refuses.
#include "cordofix.h"
#include "tests/core/ownbin.h"
#include "engines/runctl.h"
#include "platform/spawn.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// What a translation for MODFLOW 96 with Zone Budget writes into the engine-run ini.
const char *const FLOW_INI = "[General]\n;General Information here\n\n"
							 "[Versions]\nGVDr=2.61\nMT3D=MT3D96\nModFlow=MODFLOW 96\n\n"
							 "[Input]\n;Input related information here\n\n"
							 "[Output]\n;Output related information here\n\n"
							 "[Run]\n;Run related information here\nengine1=ModFlow\n\n"
							 "[ModFlow]\ninput=modflow.in\nsolver1=SIP\nsolver2=SOR\nsolver3=PCG\nsolver4=KTR PCGS\n"
							 "engine1=ZoneBudget\nSolver=12102\n\n"
							 "[ModFlow Initialize]\n;Steps before MODFLOW runs\n\n"
							 "[ModFlow DeInitialize]\n;Steps after MODFLOW has run\n\n"
							 "[ZoneBudget]\ninput=zbudget.in\n\n"
							 "[ZoneBudget Initialize]\n;Steps before Zone Budget runs\nstdin=zonebud.in\n\n"
							 "[ZoneBudget DeInitialize]\n;Steps after Zone Budget has run\n\n";

const char *const ZONE_ANSWERS = "site.zot\nsite.bgt\nZone Budget - BATCH\nsite.zbi\nA\n";

class Controller : public testing::Test
{
protected:
	void SetUp() override
	{
		root = fs::temp_directory_path() / ("gv_cordo_" + std::to_string(getpid()) + "_" +
			testing::UnitTest::GetInstance()->current_test_info()->name());
		fs::remove_all(root);
		bin = (root / "bin").string() + "/";
		engines = (root / "engines").string();
		// Blanks and the characters a command shell would act on, in the folder too.
		project = (root / "my project (1) & co").string() + "/";
		for (const std::string &folder : {bin, engines, project})
			fs::create_directories(folder);
		// The controller's program folder is the one its own file is in.
		own_bin::Program_Folder(bin, {"cordo"});
		for (const char *engine : {"mf96", "mf88", "zonebdgt", "mpath3", "mt3d-run"})
			fs::create_symlink(GV_STANDIN, engines + "/" + engine);
		for (const char *variable : {"GV_ENGINE_DIR", "PATH", "GV_STANDIN_EXIT", "GV_STANDIN_LISTING"})
			if (const char *value = std::getenv(variable))
				saved_environment.emplace_back(variable, value);
		setenv("GV_ENGINE_DIR", engines.c_str(), 1);
		unsetenv("GV_STANDIN_EXIT");

		SetUp_Files();
	}
	// The files of a translation for MODFLOW 96 and Zone Budget, with the input files the
	// engines read; no record of an engine's run.
	void SetUp_Files()
	{
		for (const char *made : {"standin.record", "mpath.rsp"})
			fs::remove(project + made);
		Write("modflow.bf", "modflow.in");
		Write("modflow.in", "LIST   6 site.lst\nBAS    1 site.bas\nDATA(BINARY)  50 site.hds\nDATA(BINARY)  54 site.bgt\n");
		Write("zonebud.in", ZONE_ANSWERS);
		Write("mt3d.in", "site.ot\nsite.BT3\nsite.FLO\nN\n");
		for (const char *input : {"site.bas", "site.zbi", "site.BT3", "site.FLO"})
			Write(input, "input\n");
	}
	void TearDown() override
	{
		for (const char *variable : {"GV_ENGINE_DIR", "PATH", "GV_STANDIN_EXIT", "GV_STANDIN_LISTING"})
			unsetenv(variable);
		for (const auto &[variable, value] : saved_environment)
			setenv(variable.c_str(), value.c_str(), 1);
		fs::remove_all(root);
	}

	void Write(const std::string &name, const std::string &text) { Write_Text(project + name, text); }
	std::string Read(const std::string &name) { return File_Text(project + name); }
	// A program line as a translation writes it: the folder, a backslash, the program.
	std::string Program_Line(const std::string &program)
	{
		return project.substr(0, project.size() - 1) + "\\" + program;
	}
	void Write_Batch(const std::vector<std::string> &lines)
	{
		std::string text = "rem " + project + "site.gvf\r\n";
		for (const std::string &line : lines)
			text += line + "\r\n";
		Write("run.bat", text);
	}
	int Run(const std::string &ini = "site.ini")
	{
		return cordo_test::Run_Controller(bin + "cordo", project + ini, project);
	}
	// The translation for MODFLOW 96 and Zone Budget, whose MODFLOW stand-in runs the shell
	// command `first` in the project folder before it does its work.
	void Flow_Run_With_MODFLOW_First(const std::string &first)
	{
		Write("site.ini", FLOW_INI);
		Write_Batch({Program_Line("mf96"), Program_Line("zonebdgt")});
		fs::remove(engines + "/mf96");
		Write_Text(engines + "/mf96", "#!/bin/bash\n" + first + "\nexec -a \"$0\" '" GV_STANDIN "'\n");
		fs::permissions(engines + "/mf96", fs::perms::owner_all);
	}
	// What the stand-ins recorded, one line per run.
	std::string Record() { return Read("standin.record"); }
	std::string Ran(const std::string &engine, const std::string &input = "", const std::string &from = "")
	{
		return engine + " from=" + (from.empty() ? engines : from) + " arguments=0 stdin=" + input + " descriptors=\n";
	}
	std::string Last_Line(const std::string &project_name = "site")
	{
		return Gv_Last_Line(project + project_name + ".runlog");
	}

	fs::path root;
	std::string bin, engines, project;
	std::vector<std::pair<std::string, std::string>> saved_environment;
};

TEST_F(Controller, RunsTheBatchOfATranslationEngineAfterEngineAndLogsIt)
{
	Write("site.ini", FLOW_INI);
	Write_Batch({Program_Line("mf96"), Program_Line("zonebdgt")});

	EXPECT_EQ(Run(), RUN_CONTROLLER::RUN_COMPLETE);
	EXPECT_EQ(Record(), Ran("mf96") + Ran("zonebdgt", "site.zot|site.bgt|Zone Budget - BATCH|site.zbi|A|"));
	EXPECT_EQ(Read("site.hds"), "stand-in heads\n");
	EXPECT_EQ(Read("site.zot"), "Zone Budget - BATCH\n");
	EXPECT_EQ(Read("site.runlog"),
		"Engine run of " + project + "site.ini\n"
		"Run batch " + project + "run.bat\n"
		"> " + Program_Line("mf96") + "\n"
		"running " + engines + "/mf96\n"
		"mf96 stand-in says hello\n"
		"mf96 stand-in complains\n"
		" Normal termination of simulation.\n"
		"mf96 ended with exit status 0\n"
		"> " + Program_Line("zonebdgt") + "\n"
		"running " + engines + "/zonebdgt reading zonebud.in\n"
		"zonebdgt stand-in says hello\n"
		"zonebdgt stand-in complains\n"
		"zonebdgt ended with exit status 0\n"
		"RUN COMPLETE\n");
	EXPECT_EQ(ENGINE_RUN_WATCH::Outcome(0, project + "site.ini"), "Engine run complete");
}

TEST_F(Controller, EveryEngineOfTheIniRunsWhateverItsLayout)
{
	// The engine-run ini as the translation writes it, then laid out otherwise: each runs
	// MODFLOW and then Zone Budget, and a line that cannot be read is said in the log.
	std::string flow = FLOW_INI;
	auto without_blank_lines = [](std::string text) {
		for (size_t at; (at = text.find("\n\n")) != std::string::npos;)
			text.erase(at, 1);
		return text;
	};
	auto crlf = [](const std::string &text) {
		std::string out;
		for (char c : text)
			out += c == '\n' ? std::string("\r\n") : std::string(1, c);
		return out;
	};
	std::string stray = flow;
	stray.insert(stray.find("[ModFlow]\n"), "this is no setting\n");
	struct Case
	{
		const char *layout;
		std::string ini;
		std::string warning;
	} cases[] = {
		{"as written", flow, ""},
		{"a header straight after a key", without_blank_lines(flow), ""},
		{"line ends of a DOS editor", crlf(without_blank_lines(flow)), ""},
		{"a stray line", stray, "RUN WARNING: " + project + "site.ini line 19: \"this is no setting\" is neither a section, "
			"a key=value pair nor a comment; it is passed over.\n"},
		{"blank lines everywhere", "\n\n" + flow + "\n\n\n", ""},
	};
	for (const Case &c : cases)
	{
		Write("site.ini", c.ini);
		Write("standin.record", "");
		Write_Batch({Program_Line("mf96"), Program_Line("zonebdgt")});
		EXPECT_EQ(Run(), RUN_CONTROLLER::RUN_COMPLETE) << c.layout << "\n" << Read("site.runlog");
		EXPECT_EQ(Record(), Ran("mf96") + Ran("zonebdgt", "site.zot|site.bgt|Zone Budget - BATCH|site.zbi|A|")) << c.layout;
		std::string log = Read("site.runlog");
		EXPECT_EQ(log.find("RUN WARNING: ") == std::string::npos, c.warning.empty()) << log;
		if (!c.warning.empty())
		{
			EXPECT_NE(log.find(c.warning), std::string::npos) << log;
		}
	}
	EXPECT_EQ(Gv_Run_Warnings(project + "site.ini").size(), 0u);
	Write("site.ini", stray);
	EXPECT_EQ(Run(), RUN_CONTROLLER::RUN_COMPLETE);
	EXPECT_EQ(Gv_Run_Warnings(project + "site.ini").size(), 1u);
}

TEST_F(Controller, ARunBatchIsRefusedForWhatItIs)
{
	Write("site.ini", FLOW_INI);
	std::string program = Program_Line("mf96") + "\r\n";
	struct Case
	{
		const char *what;
		std::string batch, last_line;
	} cases[] = {
		{"just over a mebibyte", "rem " + std::string((1 << 20) - 5, 'x') + "\r\n",
			"RUN FAILED: the run batch " + project + "run.bat is too large for a run batch (1048577 bytes; a run batch "
			"holds at most 1048576)"},
		{"not text", program + std::string("\0\x01\x02binary", 9),
			"RUN FAILED: the run batch " + project + "run.bat is not text (byte " + std::to_string(program.size() + 1) +
				" is 0)"},
		{"a line of control bytes", program + "C:\\models\\mf\x1b[2J\x07\r\n",
			"RUN FAILED: run.bat line 2 \"C:\\models\\mf\\x1b[2J\\x07\": \"mf\\x1b[2J\\x07\" is not an engine's program "
			"name"},
	};
	for (const Case &c : cases)
	{
		Write("run.bat", c.batch);
		EXPECT_EQ(Run(), RUN_CONTROLLER::RUN_REFUSED) << c.what;
		EXPECT_EQ(Last_Line(), c.last_line) << c.what;
		// Nothing of the batch reaches the log raw.
		std::string log = Read("site.runlog");
		EXPECT_EQ(log.find_first_of(std::string("\0\x01\x02\x07\x1b", 5)), std::string::npos) << c.what;
	}
	EXPECT_EQ(Record(), "");
}

TEST_F(Controller, ABatchThatDeletesMoreThanResultsRunsNothing)
{
	Write("site.ini", FLOW_INI);
	Write("site.gvf", "the project");
	Write_Batch({Program_Line("mf96"), "if exist site.gvf del site.gvf", Program_Line("zonebdgt")});

	EXPECT_EQ(Run(), RUN_CONTROLLER::RUN_REFUSED);
	EXPECT_EQ(Record(), "");
	EXPECT_EQ(Read("site.gvf"), "the project");
	std::string refusal = "RUN FAILED: run.bat line 3 \"if exist site.gvf del site.gvf\": only result files may be deleted";
	EXPECT_EQ(Last_Line(), refusal);
	EXPECT_EQ(ENGINE_RUN_WATCH::Outcome(2, project + "site.ini"), refusal);
}

// Under a limit on the size of files that lets nothing be written, the run is refused before
// any engine runs, as its mark cannot be written; under one that lets the mark be written
// but not the log's first line, it fails. The controller says why on the standard error
// stream, where no log can.
TEST_F(Controller, ARunWhoseLogTakesNoBytesFailsSayingSo)
{
	// A mark holds the host's name (64 bytes at most) and two numbers: 128 bytes take it, and
	// not the log's first line, which names the ini.
	const std::string long_name = std::string(100, 'x');
	struct
	{
		rlim_t limit;
		std::string name;
		int code;
		std::string said;
	} rows[] = {
		{0, "site", RUN_CONTROLLER::RUN_REFUSED,
			"the run's mark " + project + "site.running cannot be written (File too large)"},
		{128, long_name, RUN_CONTROLLER::RUN_FAILED,
			"the run log " + project + long_name + ".runlog cannot be written (File too large)"},
	};
	Write_Batch({Program_Line("mf96")});
	for (const auto &row : rows)
	{
		SCOPED_TRACE(row.limit);
		Write(row.name + ".ini", "[Run]\nengine1=ModFlow\n\n");
		// The error stream is a pipe: the limit is on the controller's files, not on what it says.
		int errors[2];
		ASSERT_EQ(pipe(errors), 0);
		const std::string controller = bin + "cordo", ini = project + row.name + ".ini";
		pid_t pid = fork();
		if (pid == 0)
		{
			struct rlimit limit;
			getrlimit(RLIMIT_FSIZE, &limit);
			limit.rlim_cur = row.limit;
			struct sigaction by_default = {};
			by_default.sa_handler = SIG_DFL;
			if (dup2(errors[1], 2) < 0 || chdir(project.c_str()) != 0 || setrlimit(RLIMIT_FSIZE, &limit) != 0 ||
				sigaction(SIGXFSZ, &by_default, nullptr) != 0)
				_exit(126);
			execl(controller.c_str(), controller.c_str(), ini.c_str(), static_cast<char *>(nullptr));
			_exit(127);
		}
		ASSERT_GT(pid, 0);
		close(errors[1]);
		const int status = child_wait::Wait(pid, "cordo");
		std::string said;
		char buffer[4096];
		for (ssize_t n; (n = read(errors[0], buffer, sizeof buffer)) > 0;)
			said.append(buffer, static_cast<size_t>(n));
		close(errors[0]);
		EXPECT_TRUE(WIFEXITED(status)) << status;
		EXPECT_EQ(child_wait::Exit_Code(status), row.code);
		EXPECT_EQ(said, "cordo: RUN FAILED: " + row.said + "\n");
		EXPECT_FALSE(fs::exists(project + "standin.record"));
		EXPECT_FALSE(fs::exists(project + row.name + ".running"));
	}
}

TEST_F(Controller, AFailingEngineEndsTheRunThere)
{
	Write("site.ini", FLOW_INI);
	Write("site.ucn", "earlier results");
	Write_Batch({Program_Line("mf96"), "if exist site.ucn del site.ucn", Program_Line("zonebdgt")});
	setenv("GV_STANDIN_EXIT", "mf96=3", 1);

	EXPECT_EQ(Run(), RUN_CONTROLLER::RUN_FAILED);
	EXPECT_EQ(Record(), Ran("mf96"));
	EXPECT_EQ(Read("site.ucn"), "earlier results");
	EXPECT_EQ(Last_Line(), "RUN FAILED: mf96 ended with exit status 3");
}

TEST_F(Controller, AnEngineIsJudgedByWhatItLeftNotOnlyByItsStatus)
{
	Write("site.ini", FLOW_INI);
	Write_Batch({Program_Line("mf96"), Program_Line("zonebdgt")});
	const std::string run = "   1 STRESS PERIOD(S) IN SIMULATION| STRESS PERIOD NO.   1| NUMBER OF TIME STEPS =     1|";
	const std::string budget = " VOLUMETRIC BUDGET FOR ENTIRE MODEL AT END OF TIME STEP  1 IN STRESS PERIOD  1|";
	struct
	{
		const char *what;
		std::string listing;
		int code;
		std::string last_line, warning;
		int zone_budget_ran;
	} cases[] = {
		{"an unknown file type", " ILLEGAL FILE TYPE IN NAME FILE: KTR|", RUN_CONTROLLER::RUN_FAILED,
			"RUN FAILED: mf96: ILLEGAL FILE TYPE IN NAME FILE: KTR", "", 0},
		{"a listing cut short", run + " SOLVING|", RUN_CONTROLLER::RUN_FAILED,
			"RUN FAILED: mf96: its listing site.lst ends before the last time step: SOLVING", "", 0},
		// The engines after MODFLOW run; the run's end says the heads are no solution.
		{"no convergence at the end", run + " ****FAILED TO CONVERGE IN TIME STEP  1 OF STRESS PERIOD  1****|" + budget,
			RUN_CONTROLLER::RUN_NOT_CONVERGED, "RUN DID NOT CONVERGE: mf96: time step 1 of stress period 1", "", 1},
		{"no convergence before the end",
			"   2 STRESS PERIOD(S) IN SIMULATION| STRESS PERIOD NO.   1| NUMBER OF TIME STEPS =     3|"
			" ****FAILED TO CONVERGE IN TIME STEP  2 OF STRESS PERIOD  1****|"
			" VOLUMETRIC BUDGET FOR ENTIRE MODEL AT END OF TIME STEP  2 IN STRESS PERIOD  1|",
			RUN_CONTROLLER::RUN_FAILED, "RUN DID NOT CONVERGE: mf96: time step 2 of stress period 1; it stopped there", "",
			0},
		{"a heads file said saved but not written",
			run + " HEAD WILL BE SAVED ON UNIT  51 AT END OF TIME STEP  1, STRESS PERIOD  1|" + budget,
			RUN_CONTROLLER::RUN_FAILED, "RUN FAILED: mf96: did not write site.ddn", "", 0},
	};
	Write("modflow.in", "LIST   6 site.lst\nBAS    1 site.bas\nDATA(BINARY)  50 site.hds\nDATA(BINARY)  51 site.ddn\n"
	                    "DATA(BINARY)  54 site.bgt\n");
	for (const auto &c : cases)
	{
		fs::remove(project + "standin.record");
		setenv("GV_STANDIN_LISTING", c.listing.c_str(), 1);
		EXPECT_EQ(Run(), c.code) << c.what;
		EXPECT_EQ(Last_Line(), c.last_line) << c.what;
		std::string log = Read("site.runlog");
		// An engine's warnings follow its end in the log; the run goes on.
		if (!c.warning.empty())
		{
			EXPECT_NE(log.find("mf96 ended with exit status 0\n" + c.warning + "> "), std::string::npos) << log;
		}
		EXPECT_EQ(Record().find("zonebdgt") != std::string::npos, c.zone_budget_ran != 0) << c.what;
	}
	unsetenv("GV_STANDIN_LISTING");
}

// The transport engine's wrapper says that the engine stopped; the run names the program
// once and quotes the engine's own words from its listing when it has any.
TEST_F(Controller, ATransportFailureQuotesTheEngineOnce)
{
	Write("site.ini", "[Run]\nengine1=MT3D96\n\n[MT3D96]\ninput=mt3d.in\n\n[MT3D96 Initialize]\nstdin=mt3d.in\n\n");
	Write("mt3d.in", "site.ot\nsite.BT3\nsite.FLO\nN\n");
	Write_Batch({Program_Line("mt3d-run")});
	const char *stopped = "mt3d-run: MT3D-USGS stopped before the end; see site.ot";
	struct
	{
		const char *listing, *wrapper, *last_line;
	} cases[] = {
		{" TRANSPORT STEP NO.  1000|| NUMBER OF TRANSPORT STEPS EXCEEDS SPECIFIED MAXIMUM (MXSTRN) =         5|",
			stopped, "RUN FAILED: mt3d-run: NUMBER OF TRANSPORT STEPS EXCEEDS SPECIFIED MAXIMUM (MXSTRN) =         5"},
		{" STRESS PERIOD NO. 001| INCREASE DIMENSION OF [MXSTP] IN THE MAIN PROGRAM.| -----|", stopped,
			"RUN FAILED: mt3d-run: INCREASE DIMENSION OF [MXSTP] IN THE MAIN PROGRAM."},
		{nullptr, "mt3d-run: site.BT3 (BTN) listed in mt3d.in but missing",
			"RUN FAILED: mt3d-run: site.BT3 (BTN) listed in mt3d.in but missing"},
	};
	for (const auto &c : cases)
	{
		fs::remove(project + "site.ot");
		if (c.listing)
			setenv("GV_STANDIN_LISTING", c.listing, 1);
		else
			unsetenv("GV_STANDIN_LISTING");
		setenv("GV_STANDIN_WRAPPER", c.wrapper, 1);
		EXPECT_EQ(Run(), RUN_CONTROLLER::RUN_FAILED);
		EXPECT_EQ(Last_Line(), c.last_line);
	}
	unsetenv("GV_STANDIN_LISTING");
	unsetenv("GV_STANDIN_WRAPPER");
}

// An engine that fails, or is stopped, leaves nothing it made in the project folder but its
// listing, which says how its run ended: each engine alike, what its files name and what it
// writes of its own accord, and a process it left running is ended first. A file that was
// there before the run (the user's, or an earlier whole run's result) is never removed; one
// the engine wrote over is named.
TEST_F(Controller, AFailedEngineLeavesNothingItMadeButItsListing)
{
	Write("mt3d.in", "site.ot\nsite.BT3\nsite.FLO\nN\n");
	Write("zonebud.in", ZONE_ANSWERS);
	Write("mpath.rsp", "modpath.in\n");
	Write("modpath.in", "MAIN          100 site.MPT\nPATHLINE       60 pathline\nENDPOINT       61 endpoint\n");
	Write("site.MPT", "main\n");
	// The script of an engine that writes what it is given, leaves a process of its own
	// running and fails.
	auto engine = [&](const std::string &program, const std::vector<std::string> &made) {
		std::string script = "#!/bin/sh\n";
		for (const std::string &name : made)
			script += "echo 'written by the failed run' > '" + name + "'\n";
		script += "sleep 600 &\nexit 1\n";
		fs::remove(engines + "/" + program);
		Write_Text(engines + "/" + program, script);
		fs::permissions(engines + "/" + program, fs::perms::owner_all);
	};
	// The transport wrapper's engine behind it.
	Write_Text(engines + "/mt3dusgs", "#!/bin/sh\n");
	fs::permissions(engines + "/mt3dusgs", fs::perms::owner_all);
	struct CASE
	{
		const char *what;
		std::string ini;
		const char *program;
		std::vector<std::string> made;   // by the engine
		std::vector<std::string> before; // there before the run
		std::vector<std::string> gone;
		std::vector<std::string> lines;  // of the log, in order, after the engine's end and before its last
	} cases[] = {
		{"MODFLOW", "[Run]\nengine1=ModFlow\n\n[ModFlow]\ninput=modflow.in\n\n", "mf96",
			{"site.lst", "site.hds", "site.bgt", "modbatch.rpt"}, {"site.hds"}, {"site.bgt", "modbatch.rpt"},
			{"mf96 left 1 process of its own running: ended",
				"The failed run of mf96 made modbatch.rpt and site.bgt: removed",
				"The failed run of mf96 wrote over site.hds, there before it: left as it wrote it",
				"The failed run of mf96 wrote its listing site.lst, kept: it says how the run ended"}},
		{"MODPATH", "[Run]\nengine1=ModPath(F)\n\n[ModPath(F)]\ninput=modpath.in\n\n", "mpath3",
			{"summary.pth", "pathline", "endpoint"}, {}, {"endpoint", "pathline"},
			{"mpath3 left 1 process of its own running: ended",
				"The failed run of mpath3 made endpoint and pathline: removed",
				"The failed run of mpath3 wrote its listing summary.pth, kept: it says how the run ended"}},
		{"Zone Budget", "[Run]\nengine1=ZoneBudget\n\n[ZoneBudget]\ninput=zbudget.in\n\n"
						"[ZoneBudget Initialize]\nstdin=zonebud.in\n\n", "zonebdgt", {"site.zot"}, {"site.bgt"}, {},
			{"zonebdgt left 1 process of its own running: ended",
				"The failed run of zonebdgt wrote its listing site.zot, kept: it says how the run ended"}},
		// MT3D-USGS's own names, and its wrapper's files; the user's concentrations at the
		// observation points stay, and so does the earlier run's result the batch renames to.
		{"the transport engine", "[Run]\nengine1=MT3D96\n\n[MT3D96]\ninput=mt3d.in\n\n[MT3D96 Initialize]\nstdin=mt3d.in\n\n",
			"mt3d-run", {"site.ot", "MT3D001.UCN", "MT3D001.MAS", "MT3D.CNF", "mt3d.nam", "mt3d.gcg"},
			{"MT3D001.OBS", "site.ucn"}, {"MT3D.CNF", "MT3D001.MAS", "MT3D001.UCN", "mt3d.gcg", "mt3d.nam"},
			{"mt3d-run left 1 process of its own running: ended",
				"The failed run of mt3d-run made MT3D.CNF, MT3D001.MAS, MT3D001.UCN, mt3d.gcg and mt3d.nam: removed",
				"The failed run of mt3d-run wrote its listing site.ot, kept: it says how the run ended"}},
	};
	for (const CASE &c : cases)
	{
		SCOPED_TRACE(c.what);
		Write("site.ini", c.ini);
		engine(c.program, c.made);
		Write_Batch({Program_Line(c.program), "if exist site.ucn del site.ucn", "if exist MT3D001.UCN ren MT3D001.UCN site.ucn"});
		for (const std::string &name : c.before)
			Write(name, "there before the run\n");
		EXPECT_EQ(Run(), RUN_CONTROLLER::RUN_FAILED) << Read("site.runlog");
		EXPECT_EQ(Last_Line().rfind("RUN FAILED: " + std::string(c.program), 0), 0u) << Read("site.runlog");
		std::string expected = std::string(c.program) + " ended with exit status 1\n";
		for (const std::string &line : c.lines)
			expected += line + "\n";
		const std::string log = Read("site.runlog");
		EXPECT_NE(log.find(expected + "RUN FAILED: "), std::string::npos) << log;
		for (const std::string &name : c.gone)
			EXPECT_FALSE(fs::exists(project + name)) << name;
		for (const std::string &name : c.made)
			if (std::find(c.gone.begin(), c.gone.end(), name) == c.gone.end())
				EXPECT_EQ(Read(name), "written by the failed run\n") << name;
		for (const std::string &name : c.before)
			if (std::find(c.made.begin(), c.made.end(), name) == c.made.end())
				EXPECT_EQ(Read(name), "there before the run\n") << name;
		for (const std::string &name : c.made)
			fs::remove(project + name);
		for (const std::string &name : c.before)
			fs::remove(project + name);
	}
}

// An engine killed in the middle of its run is said to have been: the signal that ended it,
// or the exit status of the wrapper it was behind, never the last words it wrote, which say
// only how far it came. Each engine alike.
TEST_F(Controller, AKilledEngineIsSaidToHaveBeen)
{
	Write("zonebud.in", ZONE_ANSWERS);
	Write("site.bgt", "budget\n");
	Write("mpath.rsp", "modpath.in\n");
	Write("modpath.in", "MAIN          100 site.MPT\n");
	Write("site.MPT", "main\n");
	const char *const progress = "1 CALLS TO GCG PACKAGE FOR TRANSPORT STEP NO.    3";
	struct
	{
		const char *program;
		std::string ini;
		const char *listing;
	} cases[] = {
		{"mf96", "[Run]\nengine1=ModFlow\n\n[ModFlow]\ninput=modflow.in\n\n", "site.lst"},
		{"mpath3", "[Run]\nengine1=ModPath(F)\n\n[ModPath(F)]\ninput=modpath.in\n\n", "summary.pth"},
		{"zonebdgt", "[Run]\nengine1=ZoneBudget\n\n[ZoneBudget]\ninput=zbudget.in\n\n[ZoneBudget Initialize]\n"
					 "stdin=zonebud.in\n\n", "site.zot"},
		{"mt3d-run", "[Run]\nengine1=MT3D96\n\n[MT3D96]\ninput=mt3d.in\n\n[MT3D96 Initialize]\nstdin=mt3d.in\n\n",
			"site.ot"},
	};
	// What the engine says on its way, in its listing and on its output, before it is killed.
	auto engine = [&](const std::string &path, const std::string &listing) {
		Write_Text(path, "#!/bin/sh\necho ' " + std::string(progress) + "' > " + listing + "\necho ' Transport Step:    3'\n"
			"kill -KILL $$\n");
		fs::permissions(path, fs::perms::owner_all);
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.program);
		Write("site.ini", c.ini);
		Write_Batch({Program_Line(c.program)});
		const std::string program = engines + "/" + c.program;
		fs::remove(program);
		engine(program, c.listing);
		// The program a transport wrapper runs, there for the one below.
		engine(engines + "/behind", c.listing);
		fs::create_symlink(engines + "/behind", engines + "/mt3dusgs");
		EXPECT_EQ(Run(), RUN_CONTROLLER::RUN_FAILED) << Read("site.runlog");
		EXPECT_EQ(Last_Line(), "RUN FAILED: " + std::string(c.program) + " was stopped by signal 9 (Killed)")
			<< Read("site.runlog");

		// Behind a wrapper, which says what it passed over before the engine starts: its shell
		// ends with the status it gives a program killed.
		fs::remove(program);
		Write_Text(program, "#!/bin/sh\necho '" + std::string(c.program) + ": site.AD3 listed but missing, left out' >&2\n"
			"\"$(dirname \"$0\")/behind\"\n");
		fs::permissions(program, fs::perms::owner_all);
		EXPECT_EQ(Run(), RUN_CONTROLLER::RUN_FAILED) << Read("site.runlog");
		EXPECT_EQ(Last_Line(), "RUN FAILED: " + std::string(c.program) + " ended with exit status 137") << Read("site.runlog");
		EXPECT_EQ(Read(c.listing), " " + std::string(progress) + "\n");
		for (const char *file : {"behind", "mt3dusgs"})
			fs::remove(engines + "/" + file);
	}
}

// What the translation said of the transport input is said again when the engine has run,
// where the user reads the run's warnings.
TEST_F(Controller, TheTranslationsNotesAreTheRunsWarnings)
{
	Write("site.ini", "[Run]\nengine1=MT3D96\n\n[MT3D96]\ninput=mt3d.in\n"
					  "note1=The point source of column 2, row 3, layer 1 covers 0-10000 day of period 1 "
					  "(0-40000 day): not applied\nnote2=No point source is applied in this run\n\n"
					  "[MT3D96 Initialize]\nstdin=mt3d.in\n\n");
	Write("mt3d.in", "site.ot\nsite.BT3\nsite.FLO\nN\n");
	Write_Batch({Program_Line("mt3d-run")});
	EXPECT_EQ(Run(), RUN_CONTROLLER::RUN_COMPLETE) << Read("site.runlog");
	EXPECT_EQ(Gv_Run_Warnings(project + "site.ini"),
		(std::vector<std::string>{"MT3D96: The point source of column 2, row 3, layer 1 covers 0-10000 day of period 1 "
								  "(0-40000 day): not applied",
			"MT3D96: No point source is applied in this run"}));
	EXPECT_EQ(Last_Line(), "RUN COMPLETE");
}

TEST_F(Controller, QuotedNamesWithBlanksAreOneFile)
{
	Write("site.ini", "[Run]\nengine1=MT3D96\n\n[MT3D96]\ninput=mt3d.in\n\n[MT3D96 Initialize]\nstdin=mt3d.in\n\n");
	Write("mt3d.in", "site.ot\nsite.BT3\nsite.FLO\nN\n");
	Write("my site.ucn", "earlier results");
	Write("my", "not a result");
	Write_Batch({Program_Line("mt3d-run"), "if exist \"my site.ucn\" del \"my site.ucn\"",
		"if exist mt3d.ucn ren mt3d.ucn \"my site.ucn\""});

	EXPECT_EQ(Run(), RUN_CONTROLLER::RUN_COMPLETE) << Read("site.runlog");
	EXPECT_EQ(Record(), Ran("mt3d-run", "site.ot|site.BT3|site.FLO|N|"));
	EXPECT_EQ(Read("my site.ucn"), "stand-in concentrations\n");
	EXPECT_FALSE(fs::exists(project + "mt3d.ucn"));
	EXPECT_EQ(Read("my"), "not a result");
}

TEST_F(Controller, ARenameNeverReplacesAFile)
{
	Write("site.ini", "[Run]\nengine1=ModPath(F)\n\n[ModPath(F)]\ninput=modpath.in\n\n");
	const std::vector<std::string> modpath = {":forward", "ren forward.pth mpath.rsp", Program_Line("mpath3"),
		"if exist site.mpf del site.mpf", "if exist pathline ren pathline site.mpf"};
	struct Case
	{
		const char *earlier_response; // the response file left from before, "" for none
		int code;
		const char *last_line;
	} cases[] = {
		{"mpath.rsp", RUN_CONTROLLER::RUN_FAILED, "RUN FAILED: cannot rename forward.pth to mpath.rsp: mpath.rsp exists"},
		{"MPATH.RSP", RUN_CONTROLLER::RUN_FAILED, "RUN FAILED: cannot rename forward.pth to mpath.rsp: MPATH.RSP exists"},
		{"", RUN_CONTROLLER::RUN_COMPLETE, "RUN COMPLETE"},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.earlier_response);
		for (const char *name : {"mpath.rsp", "MPATH.RSP", "standin.record", "site.mpf"})
			fs::remove(project + name);
		Write("forward.pth", "@[MODPATH Version 3.00 (V3, Release 1, 9-94)] BATCH SILENT\nmodpath.in\n");
		Write("modpath.in", "MAIN          100 site.MPT\n");
		Write("site.MPT", "main\n");
		if (*c.earlier_response)
			Write(c.earlier_response, "earlier answers");
		Write_Batch(modpath);
		EXPECT_EQ(Run(), c.code);
		EXPECT_EQ(Last_Line(), c.last_line);
		if (*c.earlier_response)
		{
			EXPECT_EQ(Read(c.earlier_response), "earlier answers");
			EXPECT_EQ(Record(), "");
		}
		else
		{
			EXPECT_EQ(Read("mpath.rsp"), "@[MODPATH Version 3.00 (V3, Release 1, 9-94)] BATCH SILENT\nmodpath.in\n");
			EXPECT_EQ(Read("site.mpf"), "stand-in pathlines\n");
		}
	}
	// A rename without "if exist" needs its file.
	fs::remove(project + "forward.pth");
	fs::remove(project + "mpath.rsp");
	EXPECT_EQ(Run(), RUN_CONTROLLER::RUN_FAILED);
	EXPECT_EQ(Last_Line(), "RUN FAILED: cannot rename forward.pth: it does not exist");
}

TEST_F(Controller, AMissingEngineIsNamedBeforeAnythingRuns)
{
	Write("site.ini", FLOW_INI);
	Write_Batch({Program_Line("mf96"), Program_Line("zonebdgt")});
	fs::remove(engines + "/zonebdgt");

	EXPECT_EQ(Run(), RUN_CONTROLLER::RUN_FAILED);
	EXPECT_EQ(Record(), "");
	// Every place searched, the build's engine folder too.
	EXPECT_EQ(Last_Line(), "RUN FAILED: engine zonebdgt not found in the program folder " + bin + ", in GV_ENGINE_DIR (" +
		engines + "), in " + (root / "engine-bin").string() + "/ or on the PATH");
	// Without a PATH, nothing is searched there.
	unsetenv("PATH");
	unsetenv("GV_ENGINE_DIR");
	EXPECT_EQ(Run(), RUN_CONTROLLER::RUN_FAILED);
	EXPECT_EQ(Last_Line(), "RUN FAILED: engine mf96 not found in the program folder " + bin +
		", in GV_ENGINE_DIR (not set) or in " + (root / "engine-bin").string() + "/");
}

// The controller marks its run beside the ini while it goes, however it was started: its
// own mark when started by hand, the one its starter made when started by a program. A run
// of the project going, or of another project of the folder (whose engines read the same
// files), refuses it before anything runs or its log is touched, naming that run. A mark
// whose run has ended is none.
TEST_F(Controller, ARunMarkedInTheFolderRefusesTheControllerAndItsOwnMarkLetsItRun)
{
	// MODFLOW keeps what the run's mark said while it ran.
	Flow_Run_With_MODFLOW_First("cat site.running > seen.mark");
	const std::string ini = project + "site.ini", other_ini = project + "other.ini";
	// Groups standing for runs.
	std::vector<pid_t> groups;
	auto group = [&] {
		groups.push_back(child_wait::Waiting_Group());
		return groups.back();
	};
	auto group_named = [](const std::string &mark) {
		const size_t at = mark.find("group ");
		return at == std::string::npos ? 0 : std::atoi(mark.c_str() + at + 6);
	};
	enum HOLDER { NONE, RUN_OF_PROJECT, RUN_OF_OTHER_PROJECT, ENDED_RUN_OF_PROJECT };
	struct
	{
		const char *what;
		HOLDER holder;
		int by_program;
		int code;
	} rows[] = {
		{"no mark, started by hand", NONE, 0, RUN_CONTROLLER::RUN_COMPLETE},
		{"its starter's mark, started by a program", NONE, 1, RUN_CONTROLLER::RUN_COMPLETE},
		{"a run of the project going", RUN_OF_PROJECT, 0, RUN_CONTROLLER::RUN_REFUSED},
		{"a run of another project of the folder going", RUN_OF_OTHER_PROJECT, 0, RUN_CONTROLLER::RUN_REFUSED},
		{"the mark of a run of the project that has ended", ENDED_RUN_OF_PROJECT, 0, RUN_CONTROLLER::RUN_COMPLETE},
	};
	for (const auto &row : rows)
	{
		SCOPED_TRACE(row.what);
		for (const char *made : {"standin.record", "seen.mark", "site.running", "other.running", "site.hds", "site.lst"})
			fs::remove(project + made);
		Write("site.runlog", "the log of an earlier run\n");
		pid_t holder = 0;
		if (row.holder != NONE)
		{
			holder = group();
			ASSERT_EQ(Gv_Mark_Run(row.holder == RUN_OF_OTHER_PROJECT ? other_ini : ini, holder), 1);
			if (row.holder == ENDED_RUN_OF_PROJECT)
			{
				kill(holder, SIGKILL);
				child_wait::Wait(holder, "the marked group");
			}
		}
		pid_t controller = 0;
		int code = -1;
		if (row.by_program)
		{
			ENGINE_RUN_WATCH watch;
			std::string error;
			ASSERT_TRUE(watch.Start(bin + "cordo", ini, project, &error)) << error;
			controller = watch.Process();
			code = child_wait::Exit_Code(child_wait::Wait(controller, "cordo"));
		}
		else
		{
			controller = child_wait::Start({bin + "cordo", ini}, project, "/dev/null", (root / "said").string());
			ASSERT_GT(controller, 0);
			code = child_wait::Exit_Code(child_wait::Wait(controller, "cordo"));
		}
		EXPECT_EQ(code, row.code);
		const std::string said = row.by_program ? std::string() : File_Text((root / "said").string());
		if (row.code == RUN_CONTROLLER::RUN_REFUSED)
		{
			const std::string going = row.holder == RUN_OF_PROJECT
				? "a run of " + ini + " is going (process group " + std::to_string(holder) +
					"): a new run can start once it has ended"
				: "a run of another project in the folder, " + other_ini + ", is going (process group " +
					std::to_string(holder) + "): the engines' files are the same for both, and a new run can start once it "
					"has ended";
			EXPECT_EQ(said, "cordo: RUN FAILED: " + going + "\n");
			EXPECT_EQ(Record(), "");
			EXPECT_EQ(Read("site.runlog"), "the log of an earlier run\n");
			// The run going keeps its mark.
			EXPECT_EQ(Gv_Folder_Run_Going(ini), holder);
			continue;
		}
		EXPECT_EQ(said, "");
		EXPECT_EQ(Last_Line(), "RUN COMPLETE");
		// While MODFLOW ran, the mark named the controller's group, which it leads; then it went.
		EXPECT_EQ(group_named(Read("seen.mark")), controller) << Read("seen.mark");
		EXPECT_FALSE(fs::exists(project + "site.running"));
	}
	for (pid_t holder : groups)
		if (kill(-holder, SIGKILL) == 0)
			child_wait::Wait(holder, "a test's process group");
}

// Two controllers started by hand on the same ini: the second is refused while the first
// runs, and so is a program's run of the project; once the first has ended, a run can start.
TEST_F(Controller, ASecondControllerIsRefusedWhileTheFirstRuns)
{
	Flow_Run_With_MODFLOW_First("while [ ! -f go ]; do sleep 0.05; done");
	const std::string ini = project + "site.ini";
	const pid_t first = child_wait::Start({bin + "cordo", ini}, project, "/dev/null", (root / "first").string());
	ASSERT_GT(first, 0);
	// Whatever happens below, the first run does not wait for ever.
	struct GO
	{
		std::string path;
		~GO() { Write_Text(path, ""); }
	} go{project + "go"};
	child_wait::Poll_For(child_wait::ENGINE_SECONDS, [&] { return Gv_Run_Going(ini) == first; });
	ASSERT_EQ(Gv_Run_Going(ini), first);
	const std::string going =
		"a run of " + ini + " is going (process group " + std::to_string(first) + "): a new run can start once it has ended";

	EXPECT_EQ(child_wait::Run({bin + "cordo", ini}, project, (root / "second").string()), RUN_CONTROLLER::RUN_REFUSED);
	EXPECT_EQ(File_Text((root / "second").string()), "cordo: RUN FAILED: " + going + "\n");
	ENGINE_RUN_WATCH watch;
	std::string error;
	EXPECT_FALSE(watch.Start(bin + "cordo", ini, project, &error));
	EXPECT_EQ(error, going);
	EXPECT_EQ(Record(), "");

	Write("go", "");
	EXPECT_EQ(child_wait::Exit_Code(child_wait::Wait(first, "the first cordo")), RUN_CONTROLLER::RUN_COMPLETE);
	EXPECT_EQ(Last_Line(), "RUN COMPLETE");
	EXPECT_EQ(Gv_Run_Going(ini), 0);
	EXPECT_FALSE(fs::exists(project + "site.running"));
	EXPECT_EQ(Run(), RUN_CONTROLLER::RUN_COMPLETE);
}

TEST_F(Controller, EnginesAreFoundInTheProgramFolderThenTheEngineFolderThenPath)
{
	Write("site.ini", "[Run]\nengine1=ModFlow\n\n[ModFlow]\ninput=modflow.in\n\n");
	Write_Batch({Program_Line("mf96")});
	fs::create_directories(project + "engines");
	fs::create_symlink(GV_STANDIN, project + "engines/mf96");
	fs::create_symlink(GV_STANDIN, project + "mf96");

	// In the program folder first: the folder of the controller's own file, however it was
	// started (a link elsewhere, a path relative to where it starts).
	fs::create_symlink(GV_STANDIN, bin + "mf96");
	EXPECT_EQ(Run(), RUN_CONTROLLER::RUN_COMPLETE);
	EXPECT_EQ(Record(), Ran("mf96", "", bin.substr(0, bin.size() - 1)));
	fs::create_directories(root / "links");
	fs::create_symlink(bin + "cordo", root / "links" / "cordo");
	fs::remove(project + "standin.record");
	EXPECT_EQ(cordo_test::Run_Controller((root / "links" / "cordo").string(), project + "site.ini", project),
		RUN_CONTROLLER::RUN_COMPLETE);
	EXPECT_EQ(Record(), Ran("mf96", "", bin.substr(0, bin.size() - 1)));
	fs::remove(project + "standin.record");
	EXPECT_EQ(child_wait::Run({"../bin/cordo", project + "site.ini"}, project, "/dev/null"), RUN_CONTROLLER::RUN_COMPLETE);
	EXPECT_EQ(Record(), Ran("mf96", "", bin.substr(0, bin.size() - 1)));
	fs::remove(bin + "mf96");
	fs::remove(project + "standin.record");

	// Through PATH when the engine folder is not set.
	unsetenv("GV_ENGINE_DIR");
	setenv("PATH", ("/nonexistent:" + engines + ":/usr/bin:/bin").c_str(), 1);
	EXPECT_EQ(Run(), RUN_CONTROLLER::RUN_COMPLETE);
	EXPECT_EQ(Record(), Ran("mf96"));
	fs::remove(project + "standin.record");

	// Never through a folder relative to the project folder.
	setenv("GV_ENGINE_DIR", "engines", 1);
	setenv("PATH", ":.:engines:/usr/bin:/bin", 1);
	EXPECT_EQ(Run(), RUN_CONTROLLER::RUN_FAILED);
	EXPECT_EQ(Record(), "");
	EXPECT_EQ(Last_Line(), "RUN FAILED: engine mf96 not found in the program folder " + bin +
		", in GV_ENGINE_DIR (engines, passed over: not a full path), in " + (root / "engine-bin").string() +
		"/ or on the PATH");
}

TEST_F(Controller, AProjectNameThatAShellWouldActOnChangesNothingThatRuns)
{
	Write_Batch({Program_Line("mf96"), Program_Line("zonebdgt")});
	std::string first_record;
	for (const std::string name : {"site", "my site", "a&b|c<d>e^f%g\"h(i)", "x; rm -rf $(y) `z`"})
	{
		SCOPED_TRACE(name);
		fs::remove(project + "standin.record");
		Write(name + ".ini", FLOW_INI);
		EXPECT_EQ(Run(name + ".ini"), RUN_CONTROLLER::RUN_COMPLETE);
		EXPECT_EQ(Last_Line(name), "RUN COMPLETE");
		if (first_record.empty())
			first_record = Record();
		EXPECT_EQ(Record(), first_record);
	}
	EXPECT_EQ(first_record, Ran("mf96") + Ran("zonebdgt", "site.zot|site.bgt|Zone Budget - BATCH|site.zbi|A|"));
}

TEST_F(Controller, TheBatchMustPairWithTheEnginesOfTheIni)
{
	Write("site.ini", FLOW_INI);
	struct Case
	{
		std::vector<std::string> programs;
		std::string last_line;
	} cases[] = {
		{{"mf96"}, "RUN FAILED: run.bat runs 1 engine, the engine-run ini lists 2: ModFlow, ZoneBudget"},
		{{"mf96", "zonebdgt", "mpath3"}, "RUN FAILED: run.bat runs 3 engines, the engine-run ini lists 2: ModFlow, ZoneBudget"},
		{{"mf96", "mpath3"}, "RUN FAILED: run.bat line 3 \"" + Program_Line("mpath3") +
				"\": mpath3 is not a Zone Budget build of engine.dat, which ZoneBudget needs"},
		{{"zonebdgt", "mf96"}, "RUN FAILED: run.bat line 2 \"" + Program_Line("zonebdgt") +
				"\": zonebdgt is not a MODFLOW build of engine.dat, which ModFlow needs"},
	};
	for (const Case &c : cases)
	{
		std::vector<std::string> lines;
		for (const std::string &program : c.programs)
			lines.push_back(Program_Line(program));
		Write_Batch(lines);
		EXPECT_EQ(Run(), RUN_CONTROLLER::RUN_REFUSED);
		EXPECT_EQ(Last_Line(), c.last_line);
	}
	EXPECT_EQ(Record(), "");
}

TEST_F(Controller, WithoutARunBatchTheBuildsOfTheEngineListRun)
{
	Write("site.ini", "[Versions]\nGVDr=2.50\nMT3D=MT3D150\nModFlow=MODFLOW 88\n\n"
					  "[Run]\n;Run related information here\nengine1=ModFlow\n\n"
					  "[ModFlow]\ninput=modflow.in\nSolver=12108\nengine1=ZoneBudget\nengine2=MT3D150\n\n"
					  "[ZoneBudget]\ninput=zbudget.in\n\n[ZoneBudget Initialize]\nstdin=zonebud.in\n\n"
					  "[MT3D150]\ninput=mt3d.in\n\n[MT3D150 Initialize]\nstdin=mt3d.in\n\n");
	Write("modflow.in", "   6 site.lst\n   1 site.bas\n -50 site.hds\n -54 site.bgt\n");
	Write("mt3d.in", "site.ot\nN\n");

	EXPECT_EQ(Run(), RUN_CONTROLLER::RUN_COMPLETE) << Read("site.runlog");
	EXPECT_EQ(Record(), Ran("mf88") + Ran("zonebdgt", "site.zot|site.bgt|Zone Budget - BATCH|site.zbi|A|") +
			Ran("mt3d-run", "site.ot|N|"));
	std::string log = Read("site.runlog");
	EXPECT_NE(log.find("No run batch: the builds of engine.dat run\n> mf88 (ModFlow)\nrunning " + engines + "/mf88\n"),
		std::string::npos)
		<< log;
}

TEST_F(Controller, AnIniItCannotRunIsRefused)
{
	struct Case
	{
		const char *ini_name, *ini, *last_line;
	} cases[] = {
		{"site.ini", "[General]\n;General Information here\n\n", "RUN FAILED: the engine-run ini has no [Run] section"},
		{"site.ini", "[Run]\n;Run related information here\n\n", "RUN FAILED: the engine-run ini lists no engine"},
		{"site.ini", "[Run]\nengine1=Modflow\n\n", "RUN FAILED: the engine-run ini lists an unknown engine \"Modflow\""},
		{"site.ini", "[Run]\nengine1=ModFlow\n\n[ModFlow]\nengine1=ZoneBudget\n\n[ZoneBudget]\nengine1=ModFlow\n\n",
			"RUN FAILED: the engine-run ini lists ModFlow twice"},
		{"site.ini", "[Run]\nengine1=ZoneBudget\n\n[ZoneBudget]\ninput=zbudget.in\n\n[ZoneBudget Initialize]\nstdin=../answers.in\n\n",
			"RUN FAILED: the input \"../answers.in\" of ZoneBudget has a folder part"},
		{"site.gvf", "[Run]\nengine1=ModFlow\n\n", "RUN FAILED: site.gvf is not an engine-run ini"},
	};
	for (const Case &c : cases)
	{
		Write(c.ini_name, c.ini);
		RUN_CONTROLLER controller(bin);
		EXPECT_EQ(controller.Run(project + c.ini_name), RUN_CONTROLLER::RUN_REFUSED) << c.ini;
		EXPECT_EQ(controller.Last_Line(), c.last_line);
		EXPECT_EQ(Last_Line(), c.last_line);
	}
	RUN_CONTROLLER controller(bin);
	EXPECT_EQ(controller.Run(project + "missing.ini"), RUN_CONTROLLER::RUN_REFUSED);
	EXPECT_EQ(controller.Last_Line(),
		"RUN FAILED: the engine-run ini " + project + "missing.ini cannot be read (No such file or directory)");
	EXPECT_EQ(Record(), "");
}

// Run settings cut short or damaged may list fewer engines than were translated: they are
// named, and no engine runs, with the translation's batch or without.
TEST_F(Controller, RunSettingsCutShortOrDamagedRunNothing)
{
	const std::string flow = FLOW_INI;
	const std::string modflow_section = "[ModFlow]\ninput=modflow.in\n";
	const std::string before_modflow = flow.substr(0, flow.find(modflow_section));
	std::string without_zone_section = flow;
	without_zone_section.erase(flow.find("[ZoneBudget]\n"), std::strlen("[ZoneBudget]\ninput=zbudget.in\n\n"));
	std::string damaged_input = flow;
	damaged_input.replace(flow.find("input=modflow.in"), 16, "input=modf;ow.in");
	const struct
	{
		const char *what;
		std::string ini, last_line;
	} cases[] = {
		{"cut inside input=", before_modflow + "[ModFlow]\ninput=modfl",
			"RUN FAILED: the engine-run ini is cut short: it ends inside a line, \"input=modfl\""},
		{"cut before input=", before_modflow + "[ModFlow]\n",
			"RUN FAILED: the engine-run ini names no input of ModFlow (input= in [ModFlow]): it is cut short or damaged"},
		{"a section missing", without_zone_section,
			"RUN FAILED: the engine-run ini lists ZoneBudget but has no section [ZoneBudget]: it is cut short or damaged"},
		{"a damaged input", damaged_input,
			"RUN FAILED: the engine-run ini names input=modf;ow.in for ModFlow, not modflow.in and no file of the project "
			"folder: it is cut short or damaged"},
	};
	for (int batch : {1, 0})
		for (const auto &c : cases)
		{
			SCOPED_TRACE(std::string(c.what) + (batch ? ", with the batch" : ", without a batch"));
			fs::remove(project + "run.bat");
			if (batch)
				Write_Batch({Program_Line("mf96"), Program_Line("zonebdgt")});
			Write("site.ini", c.ini);
			EXPECT_EQ(Run(), RUN_CONTROLLER::RUN_REFUSED);
			EXPECT_EQ(Last_Line(), c.last_line);
			EXPECT_EQ(Record(), "");
		}
}

TEST_F(Controller, AWrongCommandLineIsRefused)
{
	Write("site.ini", FLOW_INI);
	Write_Batch({Program_Line("mf96"), Program_Line("zonebdgt")});
	for (std::vector<std::string> arguments : std::vector<std::vector<std::string>>{
			 {}, {project + "site.ini", "three"}, {project + "site.ini", "999"}, {"a.ini", "1", "2"}})
	{
		pid_t pid = 0;
		ASSERT_EQ(Gv_Start_Detached(bin + "cordo", arguments, project, &pid), 1);
		EXPECT_EQ(child_wait::Exit_Code(child_wait::Wait(pid, "cordo")), RUN_CONTROLLER::RUN_REFUSED)
			<< arguments.size();
	}
	EXPECT_EQ(Record(), "");
	EXPECT_FALSE(fs::exists(project + "site.runlog"));
}

} // namespace

// What the controller doubts in its input it says as a RUN WARNING, with what counts: a
// section or key written twice (the first counts, for every one alike).
TEST_F(Controller, EveryDoubtAboutItsInputIsARunWarning)
{
	std::string flow = FLOW_INI;
	std::string two_versions = flow;
	two_versions.insert(two_versions.find("ModFlow=MODFLOW 96\n") + 19, "ModFlow=MODFLOW 88\n");
	const std::string mf96_zone = Ran("mf96") + Ran("zonebdgt", "site.zot|site.bgt|Zone Budget - BATCH|site.zbi|A|");
	struct CASE
	{
		const char *what;
		std::string ini;
		bool batch; // run.bat runs MODFLOW 96 and Zone Budget; else engine.dat's builds run
		std::string warning;
	} cases[] = {
		{"a repeated [Versions]", flow + "[Versions]\nMT3D=MT3D 1.5\n", true,
			"the engine-run ini has section [Versions] more than once: the first counts, a later one (MT3D=MT3D 1.5 ...) "
			"is passed over"},
		{"a repeated version key", two_versions, false,
			"the engine-run ini has key ModFlow of [Versions] more than once: the first, ModFlow=MODFLOW 96, counts; "
			"ModFlow=MODFLOW 88 is passed over"},
	};
	for (const CASE &c : cases)
	{
		Write("site.ini", c.ini);
		Write("standin.record", "");
		fs::remove(project + "run.bat");
		if (c.batch)
			Write_Batch({Program_Line("mf96"), Program_Line("zonebdgt")});
		EXPECT_EQ(Run(), RUN_CONTROLLER::RUN_COMPLETE) << c.what << "\n" << Read("site.runlog");
		EXPECT_EQ(Record(), mf96_zone) << c.what;
		EXPECT_EQ(Gv_Run_Warnings(project + "site.ini"), std::vector<std::string>{c.warning}) << c.what;
		// The main window tells the user of a complete run with warnings, and each of them.
		EXPECT_EQ(Last_Line(), "RUN COMPLETE") << c.what;
	}
	// Started by hand, the controller counts them after its last line.
	RUN_CONTROLLER controller(bin);
	EXPECT_EQ(controller.Run(project + "site.ini"), RUN_CONTROLLER::RUN_COMPLETE);
	EXPECT_EQ(controller.Warnings(), 1);
}

// An engine key that would not count names an engine that would not run: the run would
// end complete without it. Damaged, written twice or in a section written twice, it runs
// nothing, and the run's failure names it.
TEST_F(Controller, ADamagedEngineKeyRunsNothingAndIsNamed)
{
	const std::string flow = FLOW_INI;
	auto with = [&](const std::string &after, const std::string &line) {
		std::string text = flow;
		text.insert(text.find(after) + after.size(), line);
		return text;
	};
	auto renamed = [&](const std::string &key) {
		std::string text = flow;
		text.replace(text.find("engine1=ZoneBudget"), 7, key);
		return text;
	};
	struct CASE
	{
		const char *what;
		std::string ini;
		std::string last_line;
	} cases[] = {
		{"a letter for the number", renamed("engineX"),
			"RUN FAILED: the engine-run ini key engineX=ZoneBudget of [ModFlow] is no engine key (engine1, engine2 ...): "
			"the engine it names would not run"},
		{"a number past any engine key", renamed("engine4294967297"),
			"RUN FAILED: the engine-run ini key engine4294967297=ZoneBudget of [ModFlow] is no engine key (engine1, "
			"engine2 ...): the engine it names would not run"},
		{"a leading zero", renamed("engine01"),
			"RUN FAILED: the engine-run ini key engine01=ZoneBudget of [ModFlow] is no engine key (engine1, engine2 ...): "
			"the engine it names would not run"},
		{"a repeated engine key", with("engine1=ModFlow\n", "engine1=MT3D96\n"),
			"RUN FAILED: the engine-run ini has key engine1 of [Run] more than once (engine1=ModFlow, engine1=MT3D96): the "
			"engine of the second would not run"},
		{"a repeated engine key naming an engine listed elsewhere", with("engine1=ModFlow\n", "engine1=ZoneBudget\n"),
			"RUN FAILED: the engine-run ini has key engine1 of [Run] more than once (engine1=ModFlow, "
			"engine1=ZoneBudget): the engine of the second would not run"},
		{"a repeated [Run]", flow + "[Run]\nengine1=ZoneBudget\n",
			"RUN FAILED: the engine-run ini has section [Run] more than once, and a later one lists engine1=ZoneBudget: the "
			"engine it names would not run"},
	};
	for (const CASE &c : cases)
	{
		Write("site.ini", c.ini);
		Write("standin.record", "");
		Write_Batch({Program_Line("mf96"), Program_Line("zonebdgt")});
		EXPECT_EQ(Run(), RUN_CONTROLLER::RUN_REFUSED) << c.what << "\n" << Read("site.runlog");
		EXPECT_EQ(Record(), "") << c.what;
		EXPECT_EQ(Last_Line(), c.last_line) << c.what;
	}
}

// Every file an engine's name file or its answers name is checked before the engine starts,
// as the engine would open it: a pipe would hold the engine without end, a folder or a
// device is no file, a unit number the engine cannot read stops it, a file to read must be
// there and a file to write must be one the engine can make. Each ends the run, naming the
// line, within the time limit of the wait; what stands under a name now is found before
// anything runs.
TEST_F(Controller, AFileNoEngineCouldUseEndsTheRunNamingItsLine)
{
	const std::string name_file = "LIST   6 site.lst\nBAS    1 site.bas\nDATA(BINARY)  50 site.hds\nDATA(BINARY)  54 site.bgt\n";
	auto replaced = [&](const std::string &from, const std::string &to) {
		std::string text = name_file;
		text.replace(text.find(from), from.size(), to);
		return text;
	};
	const std::string transport_ini = "[Run]\nengine1=ModFlow\n\n[ModFlow]\ninput=modflow.in\nengine1=MT3D96\n\n[MT3D96]\n"
									  "input=mt3d.in\n\n[MT3D96 Initialize]\nstdin=mt3d.in\n\n";
	const std::string particles_ini = "[Run]\nengine1=ModFlow\n\n[ModFlow]\ninput=modflow.in\nengine1=ModPath(F)\n\n"
									  "[ModPath(F)]\ninput=modpath.in\n\n";
	const std::string long_name(90, 'b');
	struct CASE
	{
		const char *what;
		std::string ini;           // FLOW_INI when empty
		std::vector<std::string> programs; // of run.bat: MODFLOW 96 and Zone Budget when empty
		std::vector<std::pair<std::string, std::string>> files; // written over the fixture's
		const char *fifo;          // made a named pipe
		const char *folder;        // made a folder
		int code;
		std::string ran;           // the engines that ran
		std::string last_line;
		const char *removed = nullptr; // a file of the fixture taken away
		const char *linked = nullptr;  // made a symbolic link to a file outside the project
		const char *grown = nullptr;   // made larger than any file of its kind: zeros after its text
		uintmax_t grown_to = 0;
	} cases[] = {
		// The controller's own input: only a file, and none larger than an ini ever is.
		{"a pipe as the engine-run ini", "", {}, {}, "site.ini", nullptr, RUN_CONTROLLER::RUN_REFUSED, "",
			"RUN FAILED: the engine-run ini " + project + "site.ini is a named pipe (FIFO), not a file"},
		{"a folder as the engine-run ini", "", {}, {}, nullptr, "site.ini", RUN_CONTROLLER::RUN_REFUSED, "",
			"RUN FAILED: the engine-run ini " + project + "site.ini is a folder, not a file"},
		{"an engine-run ini of more than 16 MiB", "", {}, {}, nullptr, nullptr, RUN_CONTROLLER::RUN_REFUSED, "",
			"RUN FAILED: the engine-run ini " + project + "site.ini is too large for an engine-run ini (16777217 bytes; "
			"an engine-run ini holds at most 16777216)", nullptr, nullptr, "site.ini", (16u << 20) + 1},
		// The files that name an engine's files are a few dozen lines.
		{"a batch file of more than a mebibyte", "", {}, {}, nullptr, nullptr, RUN_CONTROLLER::RUN_REFUSED, "",
			"RUN FAILED: modflow.bf is too large for a batch file (1048577 bytes; a batch file holds at most 1048576)",
			nullptr, nullptr, "modflow.bf", (1u << 20) + 1},
		{"a name file of more than a mebibyte", "", {}, {}, nullptr, nullptr, RUN_CONTROLLER::RUN_REFUSED, "",
			"RUN FAILED: modflow.in is too large for a name file (1048577 bytes; a name file holds at most 1048576)",
			nullptr, nullptr, "modflow.in", (1u << 20) + 1},
		{"Zone Budget's answers of more than a mebibyte", "", {}, {}, nullptr, nullptr, RUN_CONTROLLER::RUN_REFUSED, "",
			"RUN FAILED: zonebud.in is too large for a file of answers (1048577 bytes; a file of answers holds at most "
			"1048576)", nullptr, nullptr, "zonebud.in", (1u << 20) + 1},
		{"a pipe as MODFLOW's basic file", "", {}, {{"modflow.in", replaced("site.bas", "fifo.bas")}}, "fifo.bas", nullptr,
			RUN_CONTROLLER::RUN_REFUSED, "",
			"RUN FAILED: modflow.in line 2 \"BAS    1 fifo.bas\": fifo.bas is a named pipe (FIFO), not a file"},
		{"a pipe as MODFLOW's heads", "", {}, {}, "site.hds", nullptr, RUN_CONTROLLER::RUN_REFUSED, "",
			"RUN FAILED: modflow.in line 3 \"DATA(BINARY)  50 site.hds\": site.hds is a named pipe (FIFO), not a file"},
		{"a pipe as MODFLOW's listing", "", {}, {}, "site.lst", nullptr, RUN_CONTROLLER::RUN_REFUSED, "",
			"RUN FAILED: modflow.in line 1 \"LIST   6 site.lst\": site.lst is a named pipe (FIFO), not a file"},
		{"a pipe as the batch file", "", {}, {}, "modflow.bf", nullptr, RUN_CONTROLLER::RUN_REFUSED, "",
			"RUN FAILED: modflow.bf is a named pipe (FIFO), not a file"},
		{"a pipe as the name file", "", {}, {}, "modflow.in", nullptr, RUN_CONTROLLER::RUN_REFUSED, "",
			"RUN FAILED: modflow.bf line 1 \"modflow.in\": modflow.in is a named pipe (FIFO), not a file"},
		// An engine never writes through a link in its output's place.
		{"a link as MODFLOW's heads", "", {}, {}, nullptr, nullptr, RUN_CONTROLLER::RUN_REFUSED, "",
			"RUN FAILED: modflow.in line 3 \"DATA(BINARY)  50 site.hds\": site.hds is a symbolic link, which the engine "
			"would write through", nullptr, "site.hds"},
		{"a link as Zone Budget's listing", "", {}, {}, nullptr, nullptr, RUN_CONTROLLER::RUN_REFUSED, "",
			"RUN FAILED: zonebud.in line 1 \"site.zot\": site.zot is a symbolic link, which the engine would write "
			"through", nullptr, "site.zot"},
		{"a link as MODFLOW's basic file", "", {}, {}, nullptr, nullptr, RUN_CONTROLLER::RUN_COMPLETE, "mf96,zonebdgt",
			"RUN COMPLETE", nullptr, "site.bas"},
		{"a folder as MODFLOW's basic file", "", {}, {}, nullptr, "site.bas", RUN_CONTROLLER::RUN_REFUSED, "",
			"RUN FAILED: modflow.in line 2 \"BAS    1 site.bas\": site.bas is a folder, not a file"},
		{"a device as MODFLOW's heads", "", {}, {{"modflow.in", replaced("site.hds", "/dev/null")}}, nullptr, nullptr,
			RUN_CONTROLLER::RUN_REFUSED, "",
			"RUN FAILED: modflow.in line 3 \"DATA(BINARY)  50 /dev/null\": /dev/null is a device, not a file"},
		{"a unit number of 2^31", "", {}, {{"modflow.in", replaced(" 50 ", " 2147483648 ")}}, nullptr, nullptr,
			RUN_CONTROLLER::RUN_REFUSED, "",
			"RUN FAILED: modflow.in line 3 \"DATA(BINARY)  2147483648 site.hds\": its unit number 2147483648 is out of "
			"range (at most 2147483647)"},
		{"a unit number of 2^63", "", {}, {{"modflow.in", replaced(" 50 ", " 9223372036854775808 ")}}, nullptr, nullptr,
			RUN_CONTROLLER::RUN_REFUSED, "",
			"RUN FAILED: modflow.in line 3 \"DATA(BINARY)  9223372036854775808 site.hds\": its unit number "
			"9223372036854775808 is out of range (at most 2147483647)"},
		{"a unit number of eleven digits", "", {}, {{"modflow.in", replaced("BAS    1", "BAS    99999999999")}}, nullptr,
			nullptr, RUN_CONTROLLER::RUN_REFUSED, "",
			"RUN FAILED: modflow.in line 2 \"BAS    99999999999 site.bas\": its unit number 99999999999 is out of range "
			"(at most 2147483647)"},
		{"the largest unit number", "", {}, {{"modflow.in", replaced(" 50 ", " 2147483647 ")}}, nullptr, nullptr,
			RUN_CONTROLLER::RUN_COMPLETE, "mf96,zonebdgt", "RUN COMPLETE"},
		{"a unit number that is no number", "", {}, {{"modflow.in", replaced("BAS    1", "BAS    1x")}}, nullptr, nullptr,
			RUN_CONTROLLER::RUN_REFUSED, "",
			"RUN FAILED: modflow.in line 2 \"BAS    1x site.bas\": its unit number cannot be read"},
		{"a line of more than MODFLOW reads", "", {}, {{"modflow.in", replaced("site.bas", long_name)}}, nullptr, nullptr,
			RUN_CONTROLLER::RUN_REFUSED, "",
			"RUN FAILED: modflow.in line 2 \"BAS    1 " + long_name +
				"\": MODFLOW reads the first 80 characters of a line; this one has 99"},
		// Units the engines cannot open a file on: MODFLOW-96 runs without a package below 1,
		// and keeps 97 to 99 for itself in batch mode (a file on 97 gets its report).
		{"a unit number of 0", "", {}, {{"modflow.in", replaced(" 50 ", " 0 ")}}, nullptr, nullptr,
			RUN_CONTROLLER::RUN_REFUSED, "",
			"RUN FAILED: modflow.in line 3 \"DATA(BINARY)  0 site.hds\": its unit number 0 is out of range (at least 1)"},
		{"a unit number of -1", "", {}, {{"modflow.in", replaced("BAS    1", "BAS    -1")}}, nullptr, nullptr,
			RUN_CONTROLLER::RUN_REFUSED, "",
			"RUN FAILED: modflow.in line 2 \"BAS    -1 site.bas\": its unit number -1 is out of range (at least 1)"},
		{"the unit of MODFLOW's batch report", "", {}, {{"modflow.in", replaced(" 50 ", " 97 ")}}, nullptr, nullptr,
			RUN_CONTROLLER::RUN_REFUSED, "",
			"RUN FAILED: modflow.in line 3 \"DATA(BINARY)  97 site.hds\": its unit number 97 is MODFLOW's own, for its "
			"batch report"},
		// What is missing is refused before any engine starts, as the engine would read it.
		{"a missing input", "", {}, {{"modflow.in", name_file + "BCF   11 site.bcf\n"}}, nullptr, nullptr,
			RUN_CONTROLLER::RUN_REFUSED, "", "RUN FAILED: modflow.in line 5 \"BCF   11 site.bcf\": site.bcf does not exist"},
		{"an input in another case", "", {}, {{"modflow.in", replaced("site.bas", "SITE.BAS")}}, nullptr, nullptr,
			RUN_CONTROLLER::RUN_REFUSED, "",
			"RUN FAILED: modflow.in line 2 \"BAS    1 SITE.BAS\": SITE.BAS does not exist (site.bas differs in case)"},
		{"heads into a folder that is not there", "", {}, {{"modflow.in", replaced("site.hds", "out/site.hds")}}, nullptr,
			nullptr, RUN_CONTROLLER::RUN_REFUSED, "",
			"RUN FAILED: modflow.in line 3 \"DATA(BINARY)  50 out/site.hds\": out/site.hds cannot be made: the folder " +
				project + "out/ does not exist"},
		{"a missing standard input", "", {}, {}, nullptr, nullptr, RUN_CONTROLLER::RUN_REFUSED, "",
			"RUN FAILED: zonebud.in, the input of zonebdgt, is not in the project folder", "zonebud.in"},
		// What is empty too: an engine would stop at its end, or wait for an answer.
		{"an empty standard input", "", {}, {{"zonebud.in", ""}}, nullptr, nullptr, RUN_CONTROLLER::RUN_REFUSED, "",
			"RUN FAILED: zonebud.in, the input of zonebdgt, is empty"},
		{"an empty file the engine reads", "", {}, {{"site.bas", ""}}, nullptr, nullptr, RUN_CONTROLLER::RUN_REFUSED, "",
			"RUN FAILED: modflow.in line 2 \"BAS    1 site.bas\": site.bas is empty"},
		{"an empty name file", "", {}, {{"modflow.in", "# nothing but a comment\n\n"}}, nullptr, nullptr,
			RUN_CONTROLLER::RUN_REFUSED, "", "RUN FAILED: modflow.in, the name file of MODFLOW, is empty: it names no file"},
		// Without its batch file MODFLOW-96 asks for its name file, and nothing answers.
		{"a missing batch file", "", {}, {}, nullptr, nullptr, RUN_CONTROLLER::RUN_REFUSED, "",
			"RUN FAILED: modflow.bf, the batch file of MODFLOW-96, is not in the project folder: without it MODFLOW-96 "
			"would ask for its name file", "modflow.bf"},
		{"an empty batch file", "", {}, {{"modflow.bf", "\n"}}, nullptr, nullptr, RUN_CONTROLLER::RUN_REFUSED, "",
			"RUN FAILED: modflow.bf, the batch file of MODFLOW-96, is empty: it names no file"},
		// Zone Budget's answers: the listing it writes, the budget and zone files it reads.
		{"a pipe as Zone Budget's zone file", "", {}, {}, "site.zbi", nullptr, RUN_CONTROLLER::RUN_REFUSED, "",
			"RUN FAILED: zonebud.in line 4 \"site.zbi\": site.zbi is a named pipe (FIFO), not a file"},
		{"a folder as Zone Budget's listing", "", {}, {}, nullptr, "site.zot", RUN_CONTROLLER::RUN_REFUSED, "",
			"RUN FAILED: zonebud.in line 1 \"site.zot\": site.zot is a folder, not a file"},
		{"a budget file MODFLOW does not make", "", {}, {{"zonebud.in", "site.zot\nother.bgt\nZone Budget - BATCH\nsite.zbi\nA\n"}},
			nullptr, nullptr, RUN_CONTROLLER::RUN_REFUSED, "",
			"RUN FAILED: zonebud.in line 2 \"other.bgt\": other.bgt does not exist"},
		{"a budget file MODFLOW makes", "", {}, {}, nullptr, nullptr, RUN_CONTROLLER::RUN_COMPLETE, "mf96,zonebdgt",
			"RUN COMPLETE", "site.bgt"},
		// The transport engine's answers and MODPATH's name file.
		{"a pipe as the transport engine's link file", transport_ini, {"mf96", "mt3d-run"},
			{{"mt3d.in", "site.ot\nsite.BT3\nlink.FLO\nN\n"}}, "link.FLO", nullptr, RUN_CONTROLLER::RUN_REFUSED, "",
			"RUN FAILED: mt3d.in line 3 \"link.FLO\": link.FLO is a named pipe (FIFO), not a file"},
		{"a MODPATH unit of 0", particles_ini, {"mf96", "mpath3"},
			{{"modpath.in", "MAIN          0 site.MPT\nBUDGET        -54 site.bgt\n"}}, nullptr, nullptr,
			RUN_CONTROLLER::RUN_REFUSED, "",
			"RUN FAILED: modpath.in line 1 \"MAIN          0 site.MPT\": its unit number 0 is out of range (at least 1, "
			"negative for a binary file)"},
		{"MODPATH's binary budget on a negative unit, made by MODFLOW", particles_ini, {"mf96", "mpath3"},
			{{"modpath.in", "MAIN          100 site.MPT\nBUDGET        -54 site.bgt\n"}, {"site.MPT", "main\n"},
				{"mpath.rsp", "modpath.in\n"}},
			nullptr,
			nullptr, RUN_CONTROLLER::RUN_COMPLETE, "mf96,mpath3", "RUN COMPLETE", "site.bgt"},
		{"a pipe as MODPATH's main file", particles_ini, {"mf96", "mpath3"},
			{{"modpath.in", "MAIN          100 site.MPT\nBUDGET        -50 site.bgt\n"}}, "site.MPT", nullptr,
			RUN_CONTROLLER::RUN_REFUSED, "",
			"RUN FAILED: modpath.in line 1 \"MAIN          100 site.MPT\": site.MPT is a named pipe (FIFO), not a file"},
	};
	for (const CASE &c : cases)
	{
		SCOPED_TRACE(c.what);
		// The fixture's files, then the case's.
		SetUp_Files();
		Write("site.ini", c.ini.empty() ? std::string(FLOW_INI) : c.ini);
		std::vector<std::string> lines;
		for (const std::string &program : c.programs.empty() ? std::vector<std::string>{"mf96", "zonebdgt"} : c.programs)
			lines.push_back(Program_Line(program));
		Write_Batch(lines);
		for (const auto &[name, text] : c.files)
			Write(name, text);
		if (c.removed)
			fs::remove(project + c.removed);
		if (c.fifo)
		{
			fs::remove(project + c.fifo);
			ASSERT_EQ(mkfifo((project + c.fifo).c_str(), 0600), 0);
		}
		if (c.folder)
		{
			fs::remove(project + c.folder);
			fs::create_directory(project + c.folder);
		}
		if (c.grown)
			fs::resize_file(project + c.grown, c.grown_to);
		const std::string canary = root.string() + "/canary", canary_text = "the user's own file\n";
		if (c.linked)
		{
			Write_Text(canary, canary_text);
			fs::remove(project + c.linked);
			fs::create_symlink(canary, project + c.linked);
		}
		EXPECT_EQ(Run(), c.code) << Read("site.runlog");
		if (c.linked)
		{
			EXPECT_EQ(File_Text(canary), canary_text);
			fs::remove(project + c.linked);
		}
		EXPECT_EQ(Last_Line(), c.last_line);
		std::string ran;
		for (const char *engine : {"mf96", "zonebdgt", "mt3d-run", "mpath3"})
			if (Record().find(std::string(engine) + " from=") != std::string::npos)
				ran += (ran.empty() ? "" : ",") + std::string(engine);
		EXPECT_EQ(ran, c.ran);
		for (const char *made : {c.fifo, c.folder})
			if (made)
				fs::remove_all(project + made);
	}
}

// An engine's input that is a named pipe would hold the engine until someone writes into it;
// the run fails before anything runs and says what stands there.
TEST_F(Controller, APipeAsAnEnginesInputIsNamedForWhatItIs)
{
	Write("site.ini", FLOW_INI);
	Write_Batch({Program_Line("mf96"), Program_Line("zonebdgt")});
	fs::remove(project + "zonebud.in");
	ASSERT_EQ(mkfifo((project + "zonebud.in").c_str(), 0600), 0);
	EXPECT_EQ(Run(), RUN_CONTROLLER::RUN_REFUSED);
	EXPECT_EQ(Last_Line(), "RUN FAILED: zonebud.in, the input of zonebdgt, is a named pipe (FIFO), not a file");
	EXPECT_EQ(Record(), "");

	// A run batch that is a pipe is not taken for no run batch: nothing runs.
	Write("standin.record", "");
	fs::remove(project + "run.bat");
	ASSERT_EQ(mkfifo((project + "run.bat").c_str(), 0600), 0);
	EXPECT_EQ(Run(), RUN_CONTROLLER::RUN_REFUSED);
	EXPECT_EQ(Last_Line(), "RUN FAILED: the run batch " + project + "run.bat is a named pipe (FIFO), not a file");
	EXPECT_EQ(Record(), "");
}
