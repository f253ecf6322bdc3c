// The tests' bounded wait on another process: what ends in time is answered as it ended;
// what does not is killed, reaped and reported as the test's failure.
#include "tests/core/childwait.h"
#include "tests/core/tempfolder.h"

#include <gtest/gtest-spi.h>

#include <csignal>

namespace {

// The failures a step adds, kept from the test that runs it.
template <class F> std::vector<std::string> Failures_Of(F step)
{
	testing::TestPartResultArray results;
	{
		testing::ScopedFakeTestPartResultReporter reporter(
			testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
		step();
	}
	std::vector<std::string> messages;
	for (int i = 0; i < results.size(); ++i)
		messages.push_back(results.GetTestPartResult(i).message());
	return messages;
}

TEST(ChildWait, AProcessThatOutlivesTheLimitIsKilledReapedAndReported)
{
	// It ignores SIGTERM: only SIGKILL ends it.
	pid_t pid = fork();
	if (pid == 0)
	{
		signal(SIGTERM, SIG_IGN);
		for (;;)
			pause();
	}
	ASSERT_GT(pid, 0);
	int status = 0;
	std::vector<std::string> failures = Failures_Of([&] { status = child_wait::Wait(pid, "a deaf sleeper", 0.2); });
	EXPECT_EQ(status, -1);
	ASSERT_EQ(failures.size(), 1u);
	EXPECT_EQ(failures[0], "Failed\na deaf sleeper (process " + std::to_string(pid) + ") was still running after 0.2 s: killed");
	EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), -1) << "reaped: no child of that number is left";
	EXPECT_EQ(errno, ECHILD);
}

// A child that sleeps until killed.
pid_t Sleeper()
{
	pid_t pid = fork();
	if (pid == 0)
		for (;;)
			pause();
	return pid;
}

TEST(ChildWait, AWaitForAnyChildEndsWithTheFirstOrKillsThemAll)
{
	pid_t quick = fork();
	if (quick == 0)
		_exit(4);
	ASSERT_GT(quick, 0);
	EXPECT_EQ(child_wait::Exit_Code(child_wait::Wait_Any("quick one")), 4);

	pid_t sleeper = Sleeper();
	ASSERT_GT(sleeper, 0);
	int status = 0;
	std::vector<std::string> failures = Failures_Of([&] { status = child_wait::Wait_Any("sleeper", 0.2); });
	EXPECT_EQ(status, -1);
	ASSERT_EQ(failures.size(), 1u);
	EXPECT_EQ(failures[0], "Failed\nno sleeper ended within 0.2 s: killed " + std::to_string(sleeper));
	EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "no child is left";
	EXPECT_EQ(errno, ECHILD);

	failures = Failures_Of([&] { status = child_wait::Wait_Any("sleeper", 0.2); });
	EXPECT_EQ(status, -1);
	EXPECT_EQ(failures, std::vector<std::string>{"Failed\nno sleeper to wait for: the test has no child"});
}

TEST(ChildWait, AnEndedProcessIsSeenAndLeftToBeCollected)
{
	pid_t quick = fork();
	if (quick == 0)
		_exit(0);
	ASSERT_GT(quick, 0);
	EXPECT_TRUE(child_wait::Has_Ended(quick));
	EXPECT_EQ(waitpid(quick, nullptr, WNOHANG), quick);
	pid_t sleeper = Sleeper();
	ASSERT_GT(sleeper, 0);
	EXPECT_FALSE(child_wait::Has_Ended(sleeper, 0.2));
	kill(sleeper, SIGKILL);
	EXPECT_NE(child_wait::Ended_Within(sleeper, 60), -1);
}

TEST(ChildWait, AProcessThatEndsInTimeIsAnsweredAsItEnded)
{
	struct CASE
	{
		const char *script;
		int code;
	} cases[] = {{"exit 0", 0}, {"exit 3", 3}, {"kill -9 $$", -1}};
	for (const CASE &c : cases)
	{
		int code = 0;
		EXPECT_TRUE(Failures_Of([&] { code = child_wait::Run({"/bin/sh", "-c", c.script}, "", "/dev/null"); }).empty())
			<< c.script;
		EXPECT_EQ(code, c.code) << c.script;
	}
}

class ChildRun : public TempFolderTest
{
};

TEST_F(ChildRun, ArgumentsGoAsTheyAreWithTheInputOutputAndFolderNamed)
{
	Write(Path("in.txt"), "from the input\n");
	// A space and a quote in an argument reach the program unchanged: no shell reads them.
	EXPECT_EQ(child_wait::Run({"/bin/sh", "-c", "cat; pwd; echo \"$1\"; echo oops >&2", "sh", "it's 'one' $HOME"},
				  Path(""), "out.txt", "in.txt"),
		0);
	EXPECT_EQ(Read(Path("out.txt")), "from the input\n" + std::filesystem::canonical(Path("")).string() +
			"\nit's 'one' $HOME\noops\n");
}

TEST_F(ChildRun, AProgramThatCannotRunIsNoSuccess)
{
	EXPECT_EQ(child_wait::Run({Path("none")}, "", "/dev/null"), 127);
	EXPECT_EQ(child_wait::Run({"/bin/true"}, Path("no such folder"), "/dev/null"), 126);
}

TEST(ChildWait, ReadingAPipeEndsAtItsEndOrItsLimit)
{
	int ends[2];
	ASSERT_EQ(pipe(ends), 0);
	ASSERT_EQ(write(ends[1], "said", 4), 4);
	int kept = dup(ends[1]);
	close(ends[1]);
	// A writer that never closes: the limit ends the reading with what came.
	EXPECT_EQ(child_wait::Read_All(ends[0], 0.2), "said");
	close(kept);
	ASSERT_EQ(pipe(ends), 0);
	ASSERT_EQ(write(ends[1], "all", 3), 3);
	close(ends[1]);
	EXPECT_EQ(child_wait::Read_All(ends[0], 60), "all");
}

} // namespace

namespace {

// The wait a benchmark makes on a program whose output it reads: no test failure, a report.
TEST(ChildWait, AReadProgramThatOutlivesItsLimitIsKilledAndReported)
{
	std::string output, report;
	// It says something, then ignores SIGTERM and never ends. Its limit is the step under
	// test; it is long enough for a busy machine to start the shell and hear it first.
	int status = child_wait::Run_Reading({"/bin/sh", "-c", "echo early; trap '' TERM; while :; do sleep 1; done"},
		&output, 3, &report);
	EXPECT_EQ(status, -1);
	EXPECT_EQ(output, "early\n");
	EXPECT_NE(report.find("/bin/sh (process "), std::string::npos) << report;
	EXPECT_NE(report.find(") was still running after 3 s: killed"), std::string::npos) << report;
	EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "reaped: no child is left";

	report.clear();
	status = child_wait::Run_Reading({"/bin/sh", "-c", "echo 1 2 3; exit 5"}, &output, 60, &report);
	EXPECT_EQ(child_wait::Exit_Code(status), 5);
	EXPECT_EQ(output, "1 2 3\n");
	EXPECT_EQ(report, "");
	EXPECT_EQ(child_wait::Exit_Code(child_wait::Run_Reading({"/no/such/program"}, &output, 60, &report)), 127);
}

} // namespace
