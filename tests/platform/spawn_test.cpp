#include "platform/spawn.h"

#include "fakecordo.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

class DetachedStart : public testing::Test
{
protected:
	void SetUp() override
	{
		folder = fs::temp_directory_path() / ("gv_spawn_" + std::to_string(getpid()) + "_" +
			testing::UnitTest::GetInstance()->current_test_info()->name());
		fs::remove_all(folder);
		fs::create_directories(folder / "bin");
		fs::create_directories(folder / "my project");
		controller = (folder / "bin" / "cordo").string();
		fs::create_symlink(fake_cordo::Test_Program(), controller);
		project = (folder / "my project").string();
	}
	void TearDown() override { fs::remove_all(folder); }

	std::string Record() const
	{
		std::ifstream file(folder / "my project" / "cordo.record");
		std::stringstream text;
		text << file.rdbuf();
		return text.str();
	}
	static int Exit_Status(pid_t pid)
	{
		int status = -1;
		EXPECT_EQ(waitpid(pid, &status, 0), pid);
		return status;
	}

	fs::path folder;
	std::string controller, project;
};

TEST_F(DetachedStart, RunsTheProgramIdleInItsOwnSessionAndFolderWithItsArgumentsWhole)
{
	ASSERT_EQ(fake_cordo::fake_controller, 0);
	// A name a shell would take apart, and a descriptor of ours that must not reach the child.
	std::string ini = project + "/site; rm -rf $(x) 'a' \"b\".ini";
	std::ofstream(ini) << "[MODFLOW]\n";
	int inherited = open(ini.c_str(), O_RDONLY);
	ASSERT_GE(inherited, 3);

	pid_t pid = 0;
	std::string error = "stale";
	ASSERT_EQ(Gv_Start_Detached(controller, {ini}, project, &pid, &error), 1) << error;
	EXPECT_EQ(error, "");
	EXPECT_EQ(Exit_Status(pid), 0);
	close(inherited);

	EXPECT_EQ(Record(), "arguments 2\n" + controller + "\n" + ini + "\nfolder " + project +
		"\nnice 19\nidle 1\nown session 1\ndescriptors 0 1 2 \nini [MODFLOW]\n");
	// The starting program keeps its own priority.
	EXPECT_EQ(getpriority(PRIO_PROCESS, 0), 0);
	EXPECT_NE(sched_getscheduler(0), SCHED_IDLE);
}

TEST_F(DetachedStart, DoesNotWaitForTheProgram)
{
	// The fake blocks opening its ini until something writes into it.
	std::string ini = project + "/site.ini";
	ASSERT_EQ(mkfifo(ini.c_str(), 0600), 0);
	pid_t pid = 0;
	ASSERT_EQ(Gv_Start_Detached(controller, {ini}, project, &pid), 1);
	EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), 0);

	int fifo = open(ini.c_str(), O_WRONLY);
	ASSERT_GE(fifo, 0);
	ASSERT_EQ(write(fifo, "[Run]\n", 6), 6);
	close(fifo);
	EXPECT_EQ(Exit_Status(pid), 0);
	EXPECT_NE(Record().find("ini [Run]\n"), std::string::npos) << Record();
}

TEST_F(DetachedStart, AnEndedProgramIsCollected)
{
	pid_t pid = 0;
	ASSERT_EQ(Gv_Start_Detached(controller, {}, project, &pid), 1);
	siginfo_t info = {};
	ASSERT_EQ(waitid(P_PID, pid, &info, WEXITED | WNOWAIT), 0);
	Gv_Reap_Detached();
	EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), -1);
	EXPECT_EQ(errno, ECHILD);
}

TEST_F(DetachedStart, AMissingProgramOrFolderIsReported)
{
	struct Case
	{
		std::string program, folder;
	} cases[] = {
		{(folder / "bin" / "nothing").string(), project},
		{controller, (folder / "no such folder").string()},
	};
	for (const Case &c : cases)
	{
		pid_t pid = 12345;
		std::string error;
		EXPECT_EQ(Gv_Start_Detached(c.program, {"x.ini"}, c.folder, &pid, &error), 0) << c.program << " " << c.folder;
		EXPECT_EQ(error, "No such file or directory");
		EXPECT_EQ(pid, 12345);
	}
}

} // namespace
