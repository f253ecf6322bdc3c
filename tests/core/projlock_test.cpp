#include "core/projlock.h"
#include "tests/core/childwait.h"
#include "tests/core/tempfolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <sys/types.h>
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
	holder.user = "kim";
	EXPECT_EQ(Project_Held_Text("/m/rd.gvf", holder),
		"/m/rd.gvf is open in another copy of Gravelon (user kim, process 4711 on lab-3 since 2024-05-01 13:58:07).");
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

TEST_F(ProjectLock, AFileThatIsNoLockNamesNobodyAndIsTakenOnlyWhenALockWasBegunInIt)
{
	const struct
	{
		const char *text;
		PROJECT_LOCK::RESULT taken;
	} CASES[] = {{"", PROJECT_LOCK::TAKEN}, {"Gravelon proj", PROJECT_LOCK::TAKEN},
		{"Gravelon project lock\n", PROJECT_LOCK::TAKEN}, {"Gravelon project lock\nprocess x\n", PROJECT_LOCK::TAKEN},
		{"host x\nprocess 12\n", PROJECT_LOCK::REFUSED}};
	for (const auto &test : CASES)
	{
		Write(Path("rd.lock"), test.text);
		LOCK_HOLDER holder;
		EXPECT_FALSE(PROJECT_LOCK::Read_Holder(Path("rd.lock"), holder)) << test.text;
		PROJECT_LOCK lock;
		EXPECT_EQ(lock.Take(Path("rd.gvf")), test.taken) << test.text;
	}
	EXPECT_EQ(Read(Path("rd.lock")), "host x\nprocess 12\n");
}

// What may stand in the lock file's place: each is named, left as it is, and nothing it
// leads to is touched; taking the lock never waits on it.
TEST_F(ProjectLock, ALinkAPipeAFolderOrAnotherUsersFileInTheLocksPlaceIsNamedAndLeftAsItIs)
{
	const bool root = geteuid() == 0;
	const uid_t OTHER_USER = 65534;
	const std::string project = Path("my model.gvf"), lock = Path("my model.lock");
	auto cannot = [&](const std::string &what) { return project + " cannot be locked: " + what + "; it is left as it is."; };
	pid_t holder = -1;
	const struct
	{
		const char *name;
		std::function<void()> lay;
		bool other_user; // taken by another user than the lock file's
		PROJECT_LOCK::RESULT result;
		std::string why, user;
	} CASES[] = {
		{"a link to another file", [&] { fs::create_symlink(folder / "canary" / "thesis.doc", lock); }, false,
			PROJECT_LOCK::REFUSED, cannot("in the place of its lock file " + lock + " there is a symbolic link"), ""},
		{"a link to no file", [&] { fs::create_symlink(folder / "canary" / "made.txt", lock); }, false,
			PROJECT_LOCK::REFUSED, cannot("in the place of its lock file " + lock + " there is a symbolic link"), ""},
		{"a named pipe", [&] { ASSERT_EQ(mkfifo(lock.c_str(), 0666), 0); }, false, PROJECT_LOCK::REFUSED,
			cannot("in the place of its lock file " + lock + " there is a named pipe"), ""},
		{"a folder", [&] { fs::create_directory(lock); }, false, PROJECT_LOCK::REFUSED,
			cannot("in the place of its lock file " + lock + " there is a folder"), ""},
		{"a file of the user's", [&] { Write(lock, "the user's notes\n"); }, false, PROJECT_LOCK::REFUSED,
			cannot("its lock file " + lock + " is no lock file of Gravelon"), ""},
		{"another user's lock file", [&] { Write(lock, "Gravelon project lock\nhost elsewhere\n"); }, true,
			PROJECT_LOCK::REFUSED,
			cannot("its lock file " + lock +
				" is user root's, and this user may not take it over (a copy of Gravelon of that user may have it open)"),
			"root"},
		{"another user's lock held", [&] { holder = Holder(project); }, true, PROJECT_LOCK::HELD, "", "root"},
	};
	for (const auto &test : CASES)
	{
		SCOPED_TRACE(test.name);
		if (test.other_user && !root)
		{
			std::cout << "[ SKIPPED  ] " << test.name << ": only a superuser can be another user\n";
			continue;
		}
		fs::remove_all(folder / "canary");
		fs::remove_all(lock);
		fs::create_directories(folder / "canary");
		Write((folder / "canary" / "thesis.doc").string(), "the user's thesis\n");
		test.lay();
		const auto status = fs::symlink_status(lock).type();
		const std::string before = status == fs::file_type::regular ? Read(lock) : std::string();
		// Taken by another program, which must answer within the limit.
		int ends[2];
		ASSERT_EQ(pipe(ends), 0);
		pid_t child = fork();
		if (child == 0)
		{
			close(ends[0]);
			if (test.other_user && (setgid(OTHER_USER) != 0 || setuid(OTHER_USER) != 0))
				_exit(3);
			PROJECT_LOCK taking;
			LOCK_HOLDER named;
			std::string why;
			std::string said = std::to_string(taking.Take(project, &named, &why)) + "\n" + why + "\n" + named.user;
			_exit(write(ends[1], said.data(), said.size()) == static_cast<ssize_t>(said.size()) ? 0 : 1);
		}
		close(ends[1]);
		const std::string said = child_wait::Read_All(ends[0]);
		EXPECT_EQ(child_wait::Exit_Code(child_wait::Wait(child, "the copy taking the lock", 30)), 0);
		EXPECT_EQ(said, std::to_string(test.result) + "\n" + test.why + "\n" + test.user);
		EXPECT_EQ(fs::symlink_status(lock).type(), status);
		if (status == fs::file_type::regular)
			EXPECT_EQ(Read(lock), before);
		EXPECT_EQ(Read((folder / "canary" / "thesis.doc").string()), "the user's thesis\n");
		EXPECT_FALSE(fs::exists(folder / "canary" / "made.txt"));
		if (holder > 0)
			Kill(holder);
		holder = -1;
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
