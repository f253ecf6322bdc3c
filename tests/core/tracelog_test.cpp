/*
 * Checks when trace lines are written, to which file and in what form. The environment variables
 * GVLOG and GVTEMP, or a direct Trace_Log_Switch, set the state that later Trace_Log calls follow.
 * Each test has a fresh folder from TempFolderTest and reads the log back from there.
 */
#include "core/tracelog.h"

#include "tempfolder.h"

namespace {

class TraceLog : public TempFolderTest
{
protected:
	void TearDown() override
	{
		// The switch is state of the whole program and would outlast the test, so tracing goes off
		// before the folder of its log is removed.
		Trace_Log_Switch(0);
		TempFolderTest::TearDown();
	}
};

TEST_F(TraceLog, LinesGoToGvdrLogInTheTempFolder)
{
	setenv("GVLOG", "", 1); // set, though empty
	Trace_Log_Initialize();
	EXPECT_EQ(gv_trace_flag, 1);
	Trace_Log("<<GVEVENT>> Run numeric engines", "gvevent", 812, 1, -1);
	// A null message leaves out the "Message:" part. The last two arguments of the other calls do
	// not show in the lines.
	Trace_Log(nullptr, "gvevent", 813);
	Trace_Log("Well package complete", "wel_tran", 44, 8, -1);
	// Start-up has just set the clock, so all three fall in second 0.
	EXPECT_EQ(Read(Path("gvdr.log")), "time:0 File:gvevent Line:812 Message:<<GVEVENT>> Run numeric engines\n"
	                                  "time:0 File:gvevent Line:813\n"
	                                  "time:0 File:wel_tran Line:44 Message:Well package complete\n");
}

TEST_F(TraceLog, OffWritesNothing)
{
	// The fixture has cleared GVLOG, so this initialization leaves tracing off.
	Trace_Log_Initialize();
	EXPECT_EQ(gv_trace_flag, 0);
	Trace_Log("step", "mod", 1);
	EXPECT_FALSE(std::filesystem::exists(Path("gvdr.log")));
}

TEST_F(TraceLog, AppendsToTheLogOfThisRun)
{
	Write(Path("gvdr.log"), "x == y gvdr.cpp 10\n");
	Trace_Log_Switch(1);
	Trace_Log("after", "mod", 2);
	EXPECT_EQ(Read(Path("gvdr.log")), "x == y gvdr.cpp 10\ntime:0 File:mod Line:2 Message:after\n");
}

TEST_F(TraceLog, LogFolder)
{
	// Without GVTEMP: .gravelon in the home folder, never the current folder.
	std::filesystem::create_directories(folder / "cwd");
	std::filesystem::current_path(folder / "cwd");
	unsetenv("GVTEMP");
	// The fixture does not restore HOME, so the test keeps the value and puts it back for those
	// that follow.
	std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
	setenv("HOME", folder.c_str(), 1);
	setenv("GVLOG", "1", 1);
	Trace_Log_Initialize();
	Trace_Log("here", "mod", 3);
	EXPECT_EQ(Read((folder / ".gravelon" / "gvdr.log").string()), "time:0 File:mod Line:3 Message:here\n");
	EXPECT_TRUE(std::filesystem::is_empty(folder / "cwd"));
	setenv("HOME", home.c_str(), 1);

	// A file named in the switch replaces the one in the log folder.
	Trace_Log_Switch(1, Path("other.log").c_str());
	Trace_Log("there", "mod", 4);
	EXPECT_EQ(Read(Path("other.log")), "time:0 File:mod Line:4 Message:there\n");

	// A log that cannot be opened drops the line.
	Trace_Log_Switch(1, (folder / "absent" / "gvdr.log").c_str());
	Trace_Log("lost", "mod", 5);
	EXPECT_FALSE(std::filesystem::exists(folder / "absent"));
}

} // namespace
