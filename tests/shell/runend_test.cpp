// What a run's log says of its end, and what the main window makes of it: whether the flow
// results stay after a failed run, whether every active cell was lost, and the checks the
// subsystems install on a complete run.
#include "tests/core/tempfolder.h"

#include "core/cell.h"
#include "core/cube_def.h"
#include "core/lostcell.h"
#include "core/engdat.h"
#include "shell/runend.h"

namespace {

class RunEnd : public TempFolderTest
{
protected:
	void SetUp() override
	{
		TempFolderTest::SetUp();
		// The engine list of the program folder: one build of each kind.
		Write(Path("engine.dat"),
			"1\nMODFLOW 96\nmf96\n1\nMODPATH\nmpath3\n1\nZone Budget\nzonebdgt\n1\nMT3D96\nmt3d-run\n");
	}
	std::string Program_Folder() const { return folder.string() + "/"; }
};

TEST_F(RunEnd, TheLogsLastLineSaysHowTheRunEnded)
{
	const struct
	{
		const char *what;
		const char *log; // null: no log
		RUN_LOG_END::STATE state;
		const char *reason, *engine;
	} cases[] = {
		{"no run", nullptr, RUN_LOG_END::NONE, "", ""},
		{"complete", "Engine run of site.ini\nRUN WARNING: mf96: x\nRUN COMPLETE\n", RUN_LOG_END::COMPLETE, "", ""},
		{"an engine's failure", "running mt3d-run\nRUN FAILED: mt3d-run: NUMBER OF TRANSPORT STEPS EXCEEDS\n",
			RUN_LOG_END::FAILED, "mt3d-run: NUMBER OF TRANSPORT STEPS EXCEEDS", "mt3d-run"},
		{"an exit status", "RUN FAILED: zonebdgt ended with exit status 2\n", RUN_LOG_END::FAILED,
			"zonebdgt ended with exit status 2", "zonebdgt"},
		{"a failure that names no engine", "RUN FAILED: the engine list engine.dat is not in the program folder /p\n",
			RUN_LOG_END::FAILED, "the engine list engine.dat is not in the program folder /p", ""},
		{"no convergence", "RUN DID NOT CONVERGE: mf96: time step 2 of stress period 3\n", RUN_LOG_END::NOT_CONVERGED,
			"Engine run did not converge: mf96, time step 2 of stress period 3", "mf96"},
		{"still running, or stopped", "Engine run of site.ini\nrunning /e/mf96 reading modflow.in\n",
			RUN_LOG_END::UNFINISHED, "running /e/mf96 reading modflow.in", ""},
	};
	for (const auto &c : cases)
	{
		std::filesystem::remove(Path("site.runlog"));
		if (c.log)
			Write(Path("site.runlog"), c.log);
		RUN_LOG_END end = Read_Run_Log_End(Path("site.ini"));
		EXPECT_EQ(end.state, c.state) << c.what;
		EXPECT_EQ(end.reason, c.reason) << c.what;
		EXPECT_EQ(end.engine, c.engine) << c.what;
	}
}

TEST_F(RunEnd, TheFlowResultsStayWhenAnEngineAfterMODFLOWFailed)
{
	const struct
	{
		const char *last;
		int kept;
		const char *said;
	} cases[] = {
		{"RUN FAILED: mt3d-run: STOP. ERROR IN INPUT", 1,
			"The transport run failed: mt3d-run: STOP. ERROR IN INPUT. The flow results are shown."},
		{"RUN FAILED: mpath3: ERROR READING. STOP", 1,
			"The particle tracking run failed: mpath3: ERROR READING. STOP. The flow results are shown."},
		{"RUN FAILED: zonebdgt ended with exit status 2", 1,
			"The zone budget run failed: zonebdgt ended with exit status 2. The flow results are shown."},
		{"RUN FAILED: mf96: ILLEGAL FILE TYPE IN NAME FILE: KTR", 0, nullptr},
		{"RUN FAILED: cannot start mt3d-run (No such file)", 0, nullptr},
		{"RUN FAILED: other: a program the list does not name", 0, nullptr},
	};
	for (const auto &c : cases)
	{
		Write(Path("site.runlog"), std::string(c.last) + "\n");
		RUN_LOG_END end = Read_Run_Log_End(Path("site.ini"));
		EXPECT_EQ(Flow_Results_Kept(end, Program_Folder()), c.kept) << c.last;
		if (c.said)
		{
			EXPECT_EQ(Kept_Results_Text(end, Program_Folder()), c.said) << c.last;
		}
	}
	// Without the engine list nothing is known to have run after MODFLOW.
	Write(Path("site.runlog"), "RUN FAILED: mt3d-run: STOP.\n");
	EXPECT_EQ(Flow_Results_Kept(Read_Run_Log_End(Path("site.ini")), Program_Folder() + "none/"), 0);
}

// The results an engine left are the last run's unless that run failed before the engine did
// its work in it: the engine failed, or one before it did and it never ran. What the user
// is told is the failure, with the run it stopped.
TEST_F(RunEnd, AFailedRunLeavesNoResultsOfTheEnginesThatDidNotDoTheirWork)
{
	const std::string flow = "> /e/mf96\nrunning /e/mf96\nmf96 ended with exit status 0\n";
	const std::string zone = "> /e/zonebdgt\nrunning /e/zonebdgt reading zonebud.in\nzonebdgt ended with exit status 0\n";
	const std::string transport = "> /e/mt3d-run\nrunning /e/mt3d-run reading mt3d.in\nmt3d-run ended with exit status 0\n";
	const struct
	{
		const char *what;
		std::string log;
		std::string zone_budget, concentrations; // why each is not the run's, "" when it is
	} cases[] = {
		{"a complete run", flow + zone + transport + "RUN COMPLETE\n", "", ""},
		{"the transport engine failed", flow + zone + transport + "RUN FAILED: mt3d-run: STOP. ERROR IN INPUT\n", "",
			"the transport run failed: mt3d-run: STOP. ERROR IN INPUT"},
		{"Zone Budget failed before the transport engine ran", flow + zone +
				"RUN FAILED: zonebdgt: NEGATIVE ZONE NUMBER IS NOT ALLOWED\n",
			"the zone budget run failed: zonebdgt: NEGATIVE ZONE NUMBER IS NOT ALLOWED",
			"the zone budget run failed: zonebdgt: NEGATIVE ZONE NUMBER IS NOT ALLOWED"},
		{"MODPATH failed before both", flow + "RUN FAILED: mpath3: FILE DOES NOT EXIST: forward.in\n",
			"the particle tracking run failed: mpath3: FILE DOES NOT EXIST: forward.in",
			"the particle tracking run failed: mpath3: FILE DOES NOT EXIST: forward.in"},
		{"a file checked before the run", "RUN FAILED: modflow.in line 2 \"BAS 1 fifo.bas\": fifo.bas is a named pipe "
				"(FIFO), not a file\n",
			"the last run failed: modflow.in line 2 \"BAS 1 fifo.bas\": fifo.bas is a named pipe (FIFO), not a file",
			"the last run failed: modflow.in line 2 \"BAS 1 fifo.bas\": fifo.bas is a named pipe (FIFO), not a file"},
		{"no run yet", "", "", ""},
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.what);
		std::filesystem::remove(Path("site.runlog"));
		if (!c.log.empty())
			Write(Path("site.runlog"), "Engine run of site.ini\n" + c.log);
		EXPECT_EQ(Results_Not_Of_Last_Run(Path("site.ini"), ENGINE_TABLE::ZONE_BUDGET, Program_Folder()), c.zone_budget);
		EXPECT_EQ(Results_Not_Of_Last_Run(Path("site.ini"), ENGINE_TABLE::TRANSPORT, Program_Folder()), c.concentrations);
	}
	EXPECT_EQ(Full_Stop("STOP."), "STOP.");
	EXPECT_EQ(Full_Stop("a reason"), "a reason.");
}

TEST_F(RunEnd, EveryActiveCellLostIsToldFromTheCountsOfTheWarning)
{
	MODEL_DOMAIN domain(3, 2, 1, 0, 0, 0, 30, 20, 10);
	domain.Cell(0, 2, 1)->Set_Active(0);
	ASSERT_EQ(Active_Cells(&domain), 5);
	const struct
	{
		std::vector<std::string> warnings;
		int lost;
	} cases[] = {
		{{"mf96: " + Lost_Cells_Warning(5, 0)}, 1},
		{{"mf96: ****FAILED TO CONVERGE****", "mf96: " + Lost_Cells_Warning(3, 2)}, 1},
		{{"mf96: " + Lost_Cells_Warning(4, 0)}, 0},
		{{}, 0},
	};
	for (const auto &c : cases)
	{
		std::string text;
		EXPECT_EQ(All_Cells_Lost(c.warnings, Active_Cells(&domain), text), c.lost) << testing::PrintToString(c.warnings);
		if (c.lost)
		{
			EXPECT_EQ(text.find("every active cell went no-flow or dry ("), 0u) << text;
		}
	}
}

std::vector<std::string> Says_Nothing(UIW_WINDOW *, const std::string &)
{
	return {""};
}
std::vector<std::string> Says_The_Project(UIW_WINDOW *, const std::string &project)
{
	return {"checked " + project};
}

TEST_F(RunEnd, TheInstalledChecksSpeakInTheirOrderOnce)
{
	Add_Run_End_Check(Says_The_Project);
	Add_Run_End_Check(Says_Nothing);
	Add_Run_End_Check(Says_The_Project);
	EXPECT_EQ(Run_End_Warnings(nullptr, "/p/site.gvf"), std::vector<std::string>{"checked /p/site.gvf"});
	Remove_Run_End_Check(Says_The_Project);
	Remove_Run_End_Check(Says_Nothing);
	EXPECT_TRUE(Run_End_Warnings(nullptr, "/p/site.gvf").empty());
}

} // namespace

namespace {

// The controller's line of a rename names the file the run made; a project whose name differs
// in case alone is another project, whose renamed file is not this one's.
TEST_F(RunEnd, ARenameInTheLogIsThisProjectsOnlyWhenItsBaseIsExactlyThis)
{
	const struct
	{
		const char *line;
		int renamed;
	} cases[] = {
		{"renamed endpoint to site.mpf", 1},
		{"renamed ENDPOINT to site.MPF", 1},
		{"renamed endpoint to Site.mpf", 0},
		{"renamed endpoint to SITE.MPF", 0},
		{"renamed endpoint to site.mpb", 0},
		{"renamed endpoint to other_site.mpf", 0},
		{"deleted site.mpf", 0},
	};
	for (const auto &c : cases)
	{
		Write(Path("site.runlog"), std::string("Engine run of site.ini\n") + c.line + "\nRUN FAILED: mf96: x\n");
		EXPECT_EQ(Run_Renamed_To(Path("site.ini"), "site.mpf"), c.renamed) << c.line;
	}
}

} // namespace
