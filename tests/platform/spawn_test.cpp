#include "platform/spawn.h"

#include "fakefold.h"
#include "tests/core/childwait.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

class DetachedStart : public FAKE_CONTROLLER_FOLDER
{
};

TEST_F(DetachedStart, RunsTheProgramIdleInItsOwnSessionAndFolderWithItsArgumentsWhole)
{
	ASSERT_EQ(fake_cordo::fake_controller, 0);
	// A name a shell would take apart, and a descriptor of ours that must not reach the child.
	std::string ini = project + "/site; rm -rf $(x) 'a' \"b\".ini";
	std::ofstream(ini) << "[MODFLOW]\n";
	int inherited = open(ini.c_str(), O_RDONLY);
	ASSERT_GE(inherited, 3);

	// The suite may itself run under nice or at idle priority.
	errno = 0;
	int priority = getpriority(PRIO_PROCESS, 0);
	ASSERT_EQ(errno, 0);
	int scheduler = sched_getscheduler(0);
	pid_t pid = 0;
	std::string error = "stale";
	ASSERT_EQ(Gv_Start_Detached(controller, {ini}, project, &pid, &error), 1) << error;
	EXPECT_EQ(error, "");
	EXPECT_EQ(Exit_Status(pid), 0);
	close(inherited);

	EXPECT_EQ(Record(), "arguments 2\n" + controller + "\n" + ini + "\nfolder " + project +
		"\nnice 19\nidle 1\nown session 1\ndescriptors 0 1 2 \nini [MODFLOW]\n");
	// The starting program keeps its own priority.
	EXPECT_EQ(getpriority(PRIO_PROCESS, 0), priority);
	EXPECT_EQ(sched_getscheduler(0), scheduler);
}

TEST_F(DetachedStart, KeepsTheOneDescriptorAskedForUnderItsNumber)
{
	// Descriptors of ours below and above the kept one, all marked close-on-exec like the
	// kept one, which must reach the program all the same.
	std::string ini = project + "/site.ini";
	std::ofstream(ini) << "[Run]\n";
	int below = open(ini.c_str(), O_RDONLY);
	int report[2];
	ASSERT_EQ(pipe2(report, O_CLOEXEC), 0);
	int above = open(ini.c_str(), O_RDONLY);
	ASSERT_LT(below, report[1]);
	ASSERT_LT(report[1], above);

	pid_t pid = 0;
	ASSERT_EQ(Gv_Start_Detached(controller, {ini}, project, &pid, nullptr, report[1]), 1);
	EXPECT_EQ(Exit_Status(pid), 0);
	close(report[1]);
	EXPECT_NE(Record().find("\ndescriptors 0 1 2 " + std::to_string(report[1]) + " \n"), std::string::npos)
		<< Record();
	// The program's copy is gone with it, so the pipe ends.
	char byte;
	EXPECT_EQ(read(report[0], &byte, 1), 0);
	for (int fd : {below, report[0], above})
		close(fd);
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
	ASSERT_TRUE(child_wait::Has_Ended(pid));
	Gv_Reap_Detached();
	EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), -1);
	EXPECT_EQ(errno, ECHILD);
}

// A relative path names the program from where the caller stands, not from the folder the
// program runs in.
TEST_F(DetachedStart, ARelativePathNamesTheProgramFromTheCurrentFolder)
{
	fs::path saved = fs::current_path();
	fs::current_path(folder);
	pid_t pid = 0;
	std::string error;
	int started = Gv_Start_Detached("bin/cordo", {}, project, &pid, &error);
	fs::current_path(saved);
	ASSERT_EQ(started, 1) << error;
	EXPECT_EQ(Exit_Status(pid), 0);
	EXPECT_EQ(Record().substr(0, Record().find("nice")), "arguments 1\n" + controller + "\nfolder " + project + "\n");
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
