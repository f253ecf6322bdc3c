#include "platform/runwatch.h"

#include "fakefold.h"

#include <cerrno>
#include <cstdio>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

class EngineRunWatch : public FAKE_CONTROLLER_FOLDER
{
protected:
	void SetUp() override
	{
		FAKE_CONTROLLER_FOLDER::SetUp();
		project += "/";
		ini = project + "site.ini";
	}

	void Write(const std::string &name, const std::string &text) { std::ofstream(project + name, std::ios::binary) << text; }

	std::string ini;
};

TEST_F(EngineRunWatch, TakesTheControllersReportFromItsPipe)
{
	ASSERT_EQ(fake_cordo::fake_controller, 0);
	Write("site.ini", "[Run]\n");
	const std::string ended = "its report pipe ended without a report";
	struct Case
	{
		const char *report;
		int result;
		std::string why; // what the log says of a lost report
	} cases[] = {
		{"1057 0\n", 0, ""},
		{"1057 1\n", 1, ""},
		{"1057 2\n", 2, ""},
		{"", ENGINE_RUN_WATCH::RUN_LOST, ended},
		{"1057 0", ENGINE_RUN_WATCH::RUN_LOST, ended}, // cut short
		{"1057 x\n", ENGINE_RUN_WATCH::RUN_LOST, "its report pipe brought \"1057 x\" in place of a report"},
		{"1056 0\n", ENGINE_RUN_WATCH::RUN_LOST, "its report pipe brought \"1056 0\" in place of a report"},
		{"1057 \n", ENGINE_RUN_WATCH::RUN_LOST, "its report pipe brought \"1057 \" in place of a report"},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.report);
		std::remove((project + "site.runlog").c_str());
		Write("cordo.report", c.report);
		ENGINE_RUN_WATCH watch;
		std::string error;
		ASSERT_EQ(watch.Start(controller, ini, project, &error), 1) << error;
		int descriptor = watch.Descriptor();
		ASSERT_GE(descriptor, 3);
		EXPECT_EQ(Exit_Status(watch.Process()), 0);
		EXPECT_EQ(watch.Poll(), c.result);
		EXPECT_EQ(watch.Poll(), c.result);
		EXPECT_EQ(watch.Descriptor(), -1);
		EXPECT_EQ(Gv_Last_Line(Gv_Run_Log_Path(ini)),
			c.why.empty() ? "" : "RUN FAILED: the engine-run controller ended without reporting (" + c.why + ")");
		// The controller got the pipe's write end as its second argument and kept it open.
		std::string record = Record();
		std::string fd = record.substr(record.find(ini + "\n") + ini.size() + 1);
		fd = fd.substr(0, fd.find('\n'));
		EXPECT_NE(record.find("arguments 3\n"), std::string::npos) << record;
		EXPECT_NE(record.find("descriptors 0 1 2 " + fd + " \n"), std::string::npos) << record;
	}
}

TEST_F(EngineRunWatch, WaitsWithoutBlockingUntilTheReportComes)
{
	// The fake blocks opening its ini until something writes into it.
	ASSERT_EQ(mkfifo(ini.c_str(), 0600), 0);
	Write("cordo.report", "1057 0\n");
	ENGINE_RUN_WATCH watch;
	ASSERT_EQ(watch.Start(controller, ini, project), 1);
	EXPECT_EQ(watch.Poll(), ENGINE_RUN_WATCH::RUN_PENDING);
	EXPECT_GE(watch.Descriptor(), 0);

	int fifo = open(ini.c_str(), O_WRONLY);
	ASSERT_GE(fifo, 0);
	ASSERT_EQ(write(fifo, "[Run]\n", 6), 6);
	close(fifo);
	EXPECT_EQ(Exit_Status(watch.Process()), 0);
	EXPECT_EQ(watch.Poll(), 0);
}

// The report pipe's descriptor closed by someone else while the controller runs (a stray
// close of a number it once was): the run is followed to the controller's end, whose exit
// code is its report's.
TEST_F(EngineRunWatch, APipeLostWhileTheControllerRunsLeavesItsExitCodeAsTheReport)
{
	Write("site.ini", "[Run]\n");
	Write("cordo.report", "1057 3\n");
	Write("cordo.code", "3");
	Write("cordo.hold", "");
	ENGINE_RUN_WATCH watch;
	ASSERT_EQ(watch.Start(controller, ini, project), 1);
	ASSERT_EQ(close(watch.Descriptor()), 0);
	EXPECT_EQ(watch.Poll(), ENGINE_RUN_WATCH::RUN_PENDING);
	ASSERT_GE(watch.Descriptor(), 0);
	std::remove((project + "cordo.hold").c_str());
	int code = ENGINE_RUN_WATCH::RUN_PENDING;
	const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(5);
	while (code == ENGINE_RUN_WATCH::RUN_PENDING && std::chrono::steady_clock::now() < limit)
	{
		pollfd ended{watch.Descriptor(), POLLIN, 0};
		poll(&ended, 1, 1000);
		code = watch.Poll();
	}
	EXPECT_EQ(code, ENGINE_RUN_WATCH::RUN_NOT_CONVERGED);
	EXPECT_EQ(watch.Descriptor(), -1);
	EXPECT_EQ(Gv_Last_Line(Gv_Run_Log_Path(ini)), "");
	errno = 0;
	EXPECT_EQ(kill(watch.Process(), 0), -1);
	EXPECT_EQ(errno, ESRCH);
}

// The ended controller is collected when its report is taken: it does not stay behind as a
// zombie until the next run.
TEST_F(EngineRunWatch, TheControllerIsCollectedWithItsReport)
{
	Write("site.ini", "[Run]\n");
	Write("cordo.report", "1057 0\n");
	ENGINE_RUN_WATCH watch;
	ASSERT_EQ(watch.Start(controller, ini, project), 1);
	int code = ENGINE_RUN_WATCH::RUN_PENDING;
	for (int round = 0; round < 1000 && code == ENGINE_RUN_WATCH::RUN_PENDING; ++round)
	{
		pollfd report{watch.Descriptor(), POLLIN, 0};
		poll(&report, 1, 100);
		code = watch.Poll();
	}
	ASSERT_EQ(code, 0);
	// A zombie still answers a signal of 0; a collected process is gone.
	errno = 0;
	EXPECT_EQ(kill(watch.Process(), 0), -1);
	EXPECT_EQ(errno, ESRCH);
}

TEST_F(EngineRunWatch, AControllerThatCannotStartIsReported)
{
	ENGINE_RUN_WATCH watch;
	std::string error;
	EXPECT_EQ(watch.Start(project + "nothing", ini, project, &error), 0);
	EXPECT_EQ(error, "No such file or directory");
	EXPECT_EQ(watch.Descriptor(), -1);
	EXPECT_EQ(watch.Poll(), ENGINE_RUN_WATCH::RUN_PENDING);
}

TEST_F(EngineRunWatch, TheUserIsToldTheRunsEndOrTheLastLineOfItsLog)
{
	EXPECT_EQ(ENGINE_RUN_WATCH::Outcome(0, ini), "Engine run complete");
	EXPECT_EQ(ENGINE_RUN_WATCH::Outcome(1, ini), "RUN FAILED: the engine-run controller ended with exit code 1");
	EXPECT_EQ(ENGINE_RUN_WATCH::Outcome(ENGINE_RUN_WATCH::RUN_LOST, ini),
		"RUN FAILED: the engine-run controller ended without reporting");
	// Why it was lost, when its log says so.
	const std::string lost = "RUN FAILED: the engine-run controller ended without reporting (its report pipe ended "
							 "without a report)";
	Write("site.runlog", "Engine run of site.ini\n" + lost + "\n");
	EXPECT_EQ(ENGINE_RUN_WATCH::Outcome(ENGINE_RUN_WATCH::RUN_LOST, ini), lost);
	Write("site.runlog", "Engine run of site.ini\r\nmf96 ended with exit status 3\r\nRUN FAILED: mf96 ended with exit status 3\r\n\r\n");
	EXPECT_EQ(ENGINE_RUN_WATCH::Outcome(1, ini), "RUN FAILED: mf96 ended with exit status 3");
	EXPECT_EQ(ENGINE_RUN_WATCH::Outcome(2, ini), "RUN FAILED: mf96 ended with exit status 3");
	// A run that did not converge is never "complete", whether it went on to its end or stopped.
	Write("site.runlog", "Engine run of site.ini\nRUN DID NOT CONVERGE: mf96: time step 4 of stress period 2\n");
	EXPECT_EQ(ENGINE_RUN_WATCH::Outcome(ENGINE_RUN_WATCH::RUN_NOT_CONVERGED, ini),
		"Engine run did not converge: mf96, time step 4 of stress period 2");
	Write("site.runlog", "RUN DID NOT CONVERGE: mf96: time step 1 of stress period 1; it stopped there\n");
	EXPECT_EQ(ENGINE_RUN_WATCH::Outcome(1, ini),
		"Engine run did not converge: mf96, time step 1 of stress period 1; it stopped there");
	// An engine's own last line is shown as text, and not the length of the log.
	Write("site.runlog", "Engine run\n" + std::string(100000, 'x') + "\xff\xfe\n");
	std::string shown = ENGINE_RUN_WATCH::Outcome(1, ini);
	EXPECT_EQ(shown, std::string(400, 'x') + "...");
}

TEST_F(EngineRunWatch, TheWarningsOfACompleteRunAreItsWarningLines)
{
	EXPECT_EQ(Gv_Run_Warnings(ini), std::vector<std::string>{}); // no log
	Write("site.runlog", "Engine run of site.ini\n"
	                     "mf96 ended with exit status 0\n"
	                     "RUN WARNING: mf96: ****FAILED TO CONVERGE IN TIME STEP  1 OF STRESS PERIOD  1****\r\n"
	                     " RUN WARNING: not at the start of a line\n"
	                     "RUN WARNING: zonebdgt: second\n"
	                     "RUN COMPLETE\n");
	EXPECT_EQ(Gv_Run_Warnings(ini), (std::vector<std::string>{
		"mf96: ****FAILED TO CONVERGE IN TIME STEP  1 OF STRESS PERIOD  1****", "zonebdgt: second"}));
}

TEST(RunLog, IsNamedAfterTheProjectBesideTheIni)
{
	EXPECT_EQ(Gv_Run_Log_Path("/a/my site.ini"), "/a/my site.runlog");
	EXPECT_EQ(Gv_Run_Log_Path("/a.b/site"), "/a.b/site.runlog");
	EXPECT_EQ(Gv_Run_Log_Path("site.x.INI"), "site.x.runlog");
}

TEST(RunLog, ItsLastLinesAreTheLastLinesWithText)
{
	std::string path = (fs::temp_directory_path() / ("gv_lastline_" + std::to_string(getpid()))).string();
	std::string long_output(200000, 'x');
	struct Case
	{
		std::string text, last;
		std::vector<std::string> last_two; // the last lines with text, empty ones passed over
	} cases[] = {
		{"one\ntwo\n", "two", {"one", "two"}},
		{"one\r\ntwo", "two", {"one", "two"}},
		{"one\n\n\r\n", "one", {"one"}},
		{"zero\none\n\r\ntwo\n", "two", {"one", "two"}},
		{"only", "only", {"only"}},
		{"", "", {}},
		{"\n\n", "", {}},
		{long_output + "\nRUN COMPLETE\n", "RUN COMPLETE", {long_output.substr(0, 65536 - 14), "RUN COMPLETE"}},
		{"a\n" + long_output, long_output.substr(0, 65536), {long_output.substr(0, 65536)}},
	};
	for (const Case &c : cases)
	{
		std::ofstream(path, std::ios::binary) << c.text;
		EXPECT_EQ(Gv_Last_Line(path), c.last) << c.text.substr(0, 20);
		EXPECT_EQ(Gv_Last_Lines(path, 2), c.last_two) << c.text.substr(0, 20);
	}
	fs::remove(path);
	EXPECT_EQ(Gv_Last_Line(path), "");
	// Something that is not a plain file has no size to seek back from.
	EXPECT_EQ(Gv_Last_Line("/dev/null"), "");
	EXPECT_EQ(Gv_Last_Line(fs::temp_directory_path().string()), "");
}

// A received folder may hold a pipe or a link where the run's log goes: it is a log that
// cannot be read, and reading it never waits.
TEST(RunLog, APipeOrALinkInItsPlaceIsNoLog)
{
	const std::string folder = (fs::temp_directory_path() / ("gv_runlog_place_" + std::to_string(getpid()))).string();
	fs::remove_all(folder);
	fs::create_directories(folder);
	const std::string ini = folder + "/site.ini", log = folder + "/site.runlog", other = folder + "/other.log";
	std::ofstream(other) << "RUN WARNING: MODFLOW: another file\nRUN COMPLETE\n";
	fs::create_symlink(other, log);
	EXPECT_EQ(Gv_Last_Line(log), "");
	EXPECT_EQ(Gv_Run_Warnings(ini), std::vector<std::string>{});
	fs::remove(log);
	ASSERT_EQ(mkfifo(log.c_str(), 0600), 0);
	auto read = std::async(std::launch::async, [&] { return Gv_Last_Lines(log, 5).size() + Gv_Run_Warnings(ini).size(); });
	// A reader that waits on the pipe never returns: the limit only ends that hang.
	const bool returned = read.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
	if (!returned)
		close(open(log.c_str(), O_WRONLY | O_NONBLOCK)); // lets a reader that waits go
	EXPECT_TRUE(returned);
	EXPECT_EQ(read.get(), 0u);
	fs::remove_all(folder);
}

} // namespace
