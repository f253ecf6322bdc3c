#include "core/projlock.h"
#include "tests/core/childwait.h"
#include "tests/core/tempfolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class ProjectLock : public TempFolderTest
{
protected:
	// A second program holding the project's lock until the test ends it: its process id, or
	// -1 when it could not take the lock (said within a limit).
	pid_t Holder(const std::string &project)
	{
		int ready[2];
		if (pipe(ready) != 0)
			return -1;
		pid_t pid = fork();
		if (pid == 0)
		{
			close(ready[0]);
			PROJECT_LOCK lock;
			char said = lock.Take(project) == PROJECT_LOCK::TAKEN ? 'y' : 'n';
			if (write(ready[1], &said, 1) != 1)
				_exit(2);
			for (;;)
				pause();
		}
		close(ready[1]);
		pollfd answer{ready[0], POLLIN, 0};
		char said = 'n';
		if (pid < 0 || poll(&answer, 1, 30000) != 1 || read(ready[0], &said, 1) != 1 || said != 'y')
			ADD_FAILURE() << "the second program did not take the lock";
		close(ready[0]);
		return pid;
	}
	void Kill(pid_t pid)
	{
		kill(pid, SIGKILL);
		child_wait::Wait(pid, "the lock holder", 30);
	}
};

TEST(ProjectLockPath, IsTheProjectFileWithoutItsExtensionThenLock)
{
	const struct
	{
		const char *project, *lock;
	} CASES[] = {{"/a/site.gvf", "/a/site.lock"}, {"/a/Site.GVF", "/a/Site.lock"}, {"/a.b/site", "/a.b/site.lock"},
		{"my model.gvf", "my model.lock"}, {"/a/site.v2.gvf", "/a/site.v2.lock"}};
	for (const auto &test : CASES)
		EXPECT_EQ(PROJECT_LOCK::Lock_Path(test.project), test.lock) << test.project;
}

TEST(ProjectLockPath, TheNoticeNamesTheProcessTheHostAndTheTime)
{
	LOCK_HOLDER holder{"lab-3", 4711, "2024-05-01 13:58:07"};
	EXPECT_EQ(Project_Held_Text("/m/rd.gvf", holder),
		"/m/rd.gvf is open in another copy of Gravelon (process 4711 on lab-3 since 2024-05-01 13:58:07).");
	EXPECT_EQ(Project_Held_Text("/m/rd.gvf", LOCK_HOLDER()),
		"/m/rd.gvf is open in another copy of Gravelon (process ? on ? since ?).");
}

TEST_F(ProjectLock, OneHolderAtATimeNamedInTheFileAndTheFileGoesWithIt)
{
	std::string project = Path("rd.gvf");
	PROJECT_LOCK first, second;
	ASSERT_EQ(first.Take(project), PROJECT_LOCK::TAKEN);
	EXPECT_EQ(first.Path(), Path("rd.lock"));
	LOCK_HOLDER named;
	ASSERT_TRUE(PROJECT_LOCK::Read_Holder(Path("rd.lock"), named));
	EXPECT_EQ(named.process, getpid());
	EXPECT_EQ(named.host, PROJECT_LOCK::Host_Name());
	EXPECT_EQ(named.since.size(), 19u) << named.since;

	LOCK_HOLDER holder;
	EXPECT_EQ(second.Take(project, &holder), PROJECT_LOCK::HELD);
	EXPECT_FALSE(second.Held());
	EXPECT_EQ(holder.process, getpid());
	// Taken again by its holder, it stays.
	EXPECT_EQ(first.Take(project), PROJECT_LOCK::TAKEN);

	first.Release();
	EXPECT_FALSE(fs::exists(Path("rd.lock")));
	EXPECT_EQ(second.Take(project), PROJECT_LOCK::TAKEN);
}

TEST_F(ProjectLock, AnotherProjectsLockReplacesTheOldOneOnlyWhenItIsTaken)
{
	PROJECT_LOCK lock, other;
	ASSERT_EQ(lock.Take(Path("a.gvf")), PROJECT_LOCK::TAKEN);
	ASSERT_EQ(other.Take(Path("b.gvf")), PROJECT_LOCK::TAKEN);
	EXPECT_EQ(lock.Take(Path("b.gvf")), PROJECT_LOCK::HELD);
	EXPECT_EQ(lock.Path(), Path("a.lock"));
	EXPECT_TRUE(fs::exists(Path("a.lock")));
	EXPECT_EQ(lock.Take(Path("c.gvf")), PROJECT_LOCK::TAKEN);
	EXPECT_FALSE(fs::exists(Path("a.lock")));
	EXPECT_TRUE(fs::exists(Path("c.lock")));
	PROJECT_LOCK again;
	EXPECT_EQ(again.Take(Path("a.gvf")), PROJECT_LOCK::TAKEN);
}

TEST_F(ProjectLock, ALiveProgramHoldsItAndAKilledOneLeavesItToBeTakenOver)
{
	std::string project = Path("rd.gvf");
	pid_t pid = Holder(project);
	ASSERT_GT(pid, 0);
	PROJECT_LOCK lock;
	LOCK_HOLDER holder;
	EXPECT_EQ(lock.Take(project, &holder), PROJECT_LOCK::HELD);
	EXPECT_EQ(holder.process, pid);
	EXPECT_EQ(holder.host, PROJECT_LOCK::Host_Name());

	Kill(pid);
	// Its file is still there, naming it; nobody holds the lock.
	ASSERT_TRUE(PROJECT_LOCK::Read_Holder(Path("rd.lock"), holder));
	EXPECT_EQ(holder.process, pid);
	EXPECT_EQ(lock.Take(project, &holder), PROJECT_LOCK::TAKEN);
	ASSERT_TRUE(PROJECT_LOCK::Read_Holder(Path("rd.lock"), holder));
	EXPECT_EQ(holder.process, getpid());
}

TEST_F(ProjectLock, AFileThatIsNoLockNamesNobody)
{
	const char *TEXTS[] = {"", "host x\nprocess 12\n", "Gravelon project lock\n", "Gravelon project lock\nprocess x\n"};
	for (const char *text : TEXTS)
	{
		Write(Path("rd.lock"), text);
		LOCK_HOLDER holder;
		EXPECT_FALSE(PROJECT_LOCK::Read_Holder(Path("rd.lock"), holder)) << text;
		PROJECT_LOCK lock;
		EXPECT_EQ(lock.Take(Path("rd.gvf")), PROJECT_LOCK::TAKEN) << text;
	}
}

TEST_F(ProjectLock, AFolderNobodyMayWriteInGivesNoLockAndSaysWhy)
{
	if (geteuid() == 0)
		GTEST_SKIP() << "root may write in any folder";
	fs::create_directories(Path("shut"));
	chmod(Path("shut").c_str(), 0555);
	PROJECT_LOCK lock;
	std::string why;
	EXPECT_EQ(lock.Take(Path("shut/rd.gvf"), nullptr, &why), PROJECT_LOCK::UNLOCKED);
	EXPECT_EQ(why, Path("shut/rd.lock") + ": Permission denied");
	chmod(Path("shut").c_str(), 0755);
}

} // namespace
