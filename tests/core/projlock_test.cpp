#include "core/holder.h"
#include "core/projlock.h"
#include "tests/core/childwait.h"
#include "tests/core/tempfolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>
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
		{"another user's lock file this user may write",
			[&] {
				Write(lock, "Gravelon project lock\nhost elsewhere\n");
				fs::permissions(lock, fs::perms::all & ~fs::perms::owner_exec & ~fs::perms::group_exec & ~fs::perms::others_exec);
			},
			true, PROJECT_LOCK::REFUSED,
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

// ---------------------------------------------------------------- where no locks are

// A file system that takes no locks (a network drive without its lock service), for as long
// as the object lives.
class WITHOUT_LOCKS
{
public:
	WITHOUT_LOCKS() : saved(gv_lock_file)
	{
		gv_lock_file = [](int) {
			errno = ENOLCK;
			return -1;
		};
	}
	~WITHOUT_LOCKS() { gv_lock_file = saved; }

private:
	int (*saved)(int);
};

// The steps another copy stops at, and the pipes it is let go on by and tells through (in
// the copy's own process).
std::vector<std::string> stops;
int go_on = -1, telling = -1;

// A line the other end of `fd` writes, within a limit; "" when none came.
std::string Line_From(int fd)
{
	std::string line;
	char c;
	pollfd ready{fd, POLLIN, 0};
	while (poll(&ready, 1, 60000) == 1 && read(fd, &c, 1) == 1 && c != '\n')
		line += c;
	return line;
}

// Another copy of the program taking the project's lock where no locks are: it stops at each
// of its steps named (the first time it comes to each), says so, and waits there until it is
// let go on; then it says what its Take answered and holds the lock until it is ended.
class PACED_COPY
{
public:
	PACED_COPY(const std::string &project, std::vector<std::string> stopping_at)
	{
		int go[2], tell[2];
		if (pipe(go) != 0 || pipe(tell) != 0)
			return;
		pid = fork();
		if (pid == 0)
		{
			close(go[1]);
			close(tell[0]);
			stops = stopping_at;
			go_on = go[0];
			telling = tell[1];
			gv_lock_file = [](int) {
				errno = ENOLCK;
				return -1;
			};
			gv_lock_step = [](const char *step, const std::string &) {
				if (stops.empty() || stops.front() != step)
					return;
				stops.erase(stops.begin());
				const std::string said = std::string("stopped at ") + step + "\n";
				char c;
				pollfd ready{go_on, POLLIN, 0};
				if (write(telling, said.data(), said.size()) != static_cast<ssize_t>(said.size()) ||
					poll(&ready, 1, 60000) != 1 || read(go_on, &c, 1) != 1)
					_exit(3);
			};
			PROJECT_LOCK lock;
			const PROJECT_LOCK::RESULT taken = lock.Take(project);
			const std::string said = "answered " + std::to_string(taken) + (lock.Held() ? " holding" : "") + "\n";
			if (write(telling, said.data(), said.size()) != static_cast<ssize_t>(said.size()))
				_exit(2);
			// Held until the test closes its end.
			char c;
			pollfd ready{go_on, POLLIN, 0};
			while (poll(&ready, 1, 120000) == 1 && read(go_on, &c, 1) == 1)
				;
			_exit(0);
		}
		close(go[0]);
		close(tell[1]);
		to = go[1];
		from = tell[0];
	}
	~PACED_COPY()
	{
		if (to >= 0)
			close(to);
		if (from >= 0)
			close(from);
		if (pid > 0)
		{
			EXPECT_EQ(child_wait::Exit_Code(child_wait::Wait(pid, "the other copy", 30)), 0);
		}
	}
	std::string Said() { return Line_From(from); }
	void Go()
	{
		EXPECT_EQ(write(to, "g", 1), 1);
	}
	pid_t Pid() const { return pid; }

private:
	pid_t pid = -1;
	int to = -1, from = -1;
};

std::string Answer(PROJECT_LOCK::RESULT result, bool holding)
{
	return "answered " + std::to_string(result) + (holding ? " holding" : "");
}

// A process of this host that has ended.
pid_t Ended_Process()
{
	pid_t pid = fork();
	if (pid == 0)
		_exit(0);
	child_wait::Wait(pid, "a process that ends at once", 30);
	return pid;
}

// A lock's text naming the process (and when it started, when `started` is given).
std::string Lock_Text_Of(const std::string &host, long long process, unsigned long long started = 0)
{
	return "Gravelon project lock\nhost " + host + "\nprocess " + std::to_string(process) +
		(started ? "\nstarted " + std::to_string(started) : std::string()) + "\nsince 2024-05-01 13:58:07\n";
}

// Where no locks are, the lock file alone holds the project: the holder's text stands whole
// from the moment its name leads to it, a second object is kept out as a second program is,
// and the folder is said to be one that cannot be locked.
TEST_F(ProjectLock, WithoutLocksTheLockFileAloneHoldsTheProjectAndSaysSo)
{
	WITHOUT_LOCKS none;
	const std::string project = Path("rd.gvf");
	const std::string cannot = project + " cannot be locked: the file system of its folder takes no locks (No locks available).";
	PROJECT_LOCK first, second;
	std::string why;
	ASSERT_EQ(first.Take(project, nullptr, &why), PROJECT_LOCK::UNLOCKABLE);
	EXPECT_TRUE(first.Held());
	EXPECT_EQ(why, cannot);
	LOCK_HOLDER holder;
	ASSERT_TRUE(PROJECT_LOCK::Read_Holder(Path("rd.lock"), holder));
	EXPECT_EQ(holder.process, getpid());
	EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);

	EXPECT_EQ(second.Take(project, &holder), PROJECT_LOCK::HELD);
	EXPECT_FALSE(second.Held());
	EXPECT_EQ(holder.process, getpid());
	why.clear();
	EXPECT_EQ(first.Take(project, nullptr, &why), PROJECT_LOCK::UNLOCKABLE);
	EXPECT_EQ(why, cannot);

	first.Release();
	EXPECT_FALSE(fs::exists(Path("rd.lock")));
	EXPECT_EQ(second.Take(project), PROJECT_LOCK::UNLOCKABLE);
	EXPECT_TRUE(second.Held());
}

// Where no locks are, the words of the lock file found decide; it is written only when it
// names a copy of this host that has ended. An empty file, or a lock's beginning, is one a
// copy is still writing.
TEST_F(ProjectLock, WithoutLocksTheLockFilesWordsDecideWhoHoldsIt)
{
	WITHOUT_LOCKS none;
	const std::string host = PROJECT_LOCK::Host_Name();
	const struct
	{
		const char *what;
		std::string text;
		PROJECT_LOCK::RESULT result;
		long long holder; // the process the answer names
	} CASES[] = {
		{"an empty file", "", PROJECT_LOCK::HELD, 0},
		{"a lock's beginning", "Gravelon proj", PROJECT_LOCK::HELD, 0},
		{"a lock naming nobody yet", "Gravelon project lock\n", PROJECT_LOCK::HELD, 0},
		{"a lock naming no process", "Gravelon project lock\nprocess x\n", PROJECT_LOCK::HELD, 0},
		{"a copy of another host", Lock_Text_Of("elsewhere.example", 12), PROJECT_LOCK::HELD, 12},
		{"a copy of this host that runs", Lock_Text_Of(host, getppid()), PROJECT_LOCK::HELD, getppid()},
		{"a copy of this host that has ended", Lock_Text_Of(host, Ended_Process()), PROJECT_LOCK::UNLOCKABLE, 0},
		{"this process, left behind", Lock_Text_Of(host, getpid()), PROJECT_LOCK::UNLOCKABLE, 0},
		// A holder is its number and when it started: a number given again to a later process
		// names none, nor does one no process can have.
		{"a copy of this host that runs, started when its lock says",
			Lock_Text_Of(host, getppid(), Gv_Process_Start(getppid())), PROJECT_LOCK::HELD, getppid()},
		{"a copy of this host that has ended, its number another process's now",
			Lock_Text_Of(host, getppid(), Gv_Process_Start(getppid()) + 1), PROJECT_LOCK::UNLOCKABLE, 0},
		{"this process's number, of an earlier process", Lock_Text_Of(host, getpid(), Gv_Process_Start(getpid()) - 1),
			PROJECT_LOCK::UNLOCKABLE, 0},
		{"a number no process can have", Lock_Text_Of(host, 1099511627776LL), PROJECT_LOCK::UNLOCKABLE, 0},
		{"no lock file", "host x\nprocess 12\n", PROJECT_LOCK::REFUSED, 0},
	};
	for (const auto &test : CASES)
	{
		SCOPED_TRACE(test.what);
		Write(Path("rd.lock"), test.text);
		PROJECT_LOCK lock;
		LOCK_HOLDER holder;
		EXPECT_EQ(lock.Take(Path("rd.gvf"), &holder), test.result);
		EXPECT_EQ(lock.Held(), test.result == PROJECT_LOCK::UNLOCKABLE);
		if (lock.Held())
		{
			ASSERT_TRUE(PROJECT_LOCK::Read_Holder(Path("rd.lock"), holder));
			EXPECT_EQ(holder.process, getpid());
			EXPECT_EQ(holder.started, Gv_Process_Start(getpid()));
		}
		else
		{
			EXPECT_EQ(holder.process, test.holder);
			EXPECT_EQ(Read(Path("rd.lock")), test.text);
		}
		// Nothing of the taking is left beside it.
		EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
		lock.Release();
		fs::remove(Path("rd.lock"));
	}
}

// A lock file with a second name (a hard link to a file elsewhere) is judged by the file
// opened: refused and named, with or without locks, and the file it shares is not written.
TEST_F(ProjectLock, AHardLinkedLockFileIsRefusedAndTheFileItSharesIsNotWritten)
{
	const std::string lock = Path("rd.lock"), outside = Path("elsewhere/notes.txt");
	fs::create_directories(Path("elsewhere"));
	for (bool locks : {true, false})
		for (const char *text : {"", "Gravelon project lock\n"})
		{
			SCOPED_TRACE(std::string(locks ? "with locks, " : "without locks, ") + "holding \"" + text + "\"");
			std::unique_ptr<WITHOUT_LOCKS> none(locks ? nullptr : new WITHOUT_LOCKS);
			fs::remove(lock);
			Write(outside, text);
			fs::create_hard_link(outside, lock);
			PROJECT_LOCK taking;
			std::string why;
			EXPECT_EQ(taking.Take(Path("rd.gvf"), nullptr, &why), PROJECT_LOCK::REFUSED);
			EXPECT_FALSE(taking.Held());
			EXPECT_EQ(why, Path("rd.gvf") + " cannot be locked: its lock file " + lock +
					" is a file with other names (a hard link); it is left as it is.");
			EXPECT_EQ(Read(outside), text);
			EXPECT_EQ(fs::hard_link_count(outside), 2u);
		}
}

// Two copies taking the lock at once where no locks are: whichever step the first one is
// stopped at while the second takes it, one holds it in the end and the other is told it is
// held. A lock a copy that ended left behind is taken over by one of them alone too.
TEST_F(ProjectLock, WithoutLocksTwoCopiesTakingItAtOnceNeverBothHoldIt)
{
	WITHOUT_LOCKS none;
	const std::string project = Path("rd.gvf"), lock = Path("rd.lock");
	const struct
	{
		const char *what;
		bool left_behind; // a lock of a copy that has ended stands there
		const char *stop;
		bool first_holds;
	} CASES[] = {
		{"its text made, not yet linked into place", false, "text made", false},
		{"its lock linked into place, its own name still on it", false, "linked", true},
		{"its text made to take over a lock left behind", true, "text made", false},
		{"a lock left behind given a second name", true, "old lock named", true},
		{"a lock left behind replaced, its second name still on it", true, "replaced", true},
	};
	for (const auto &test : CASES)
	{
		SCOPED_TRACE(test.what);
		fs::remove(lock);
		if (test.left_behind)
			Write(lock, Lock_Text_Of(PROJECT_LOCK::Host_Name(), Ended_Process()));
		{
			PACED_COPY first(project, {test.stop});
			ASSERT_EQ(first.Said(), std::string("stopped at ") + test.stop);
			PROJECT_LOCK second;
			const PROJECT_LOCK::RESULT taken = second.Take(project);
			first.Go();
			EXPECT_EQ(first.Said(), test.first_holds ? Answer(PROJECT_LOCK::UNLOCKABLE, true) : Answer(PROJECT_LOCK::HELD, false));
			EXPECT_EQ(taken, test.first_holds ? PROJECT_LOCK::HELD : PROJECT_LOCK::UNLOCKABLE);
			EXPECT_EQ(second.Held(), !test.first_holds);
			LOCK_HOLDER holder;
			ASSERT_TRUE(PROJECT_LOCK::Read_Holder(lock, holder));
			EXPECT_EQ(holder.process, test.first_holds ? first.Pid() : getpid());
			EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
		}
	}

	// Both copies make their texts to take over a lock left behind; the first names the old
	// lock, the second names it too and finds the first's name on it: the first takes it.
	fs::remove(lock);
	Write(lock, Lock_Text_Of(PROJECT_LOCK::Host_Name(), Ended_Process()));
	PACED_COPY first(project, {"text made", "old lock named"});
	ASSERT_EQ(first.Said(), "stopped at text made");
	PACED_COPY second(project, {"text made"});
	ASSERT_EQ(second.Said(), "stopped at text made");
	first.Go();
	ASSERT_EQ(first.Said(), "stopped at old lock named");
	second.Go();
	EXPECT_EQ(second.Said(), Answer(PROJECT_LOCK::HELD, false));
	first.Go();
	EXPECT_EQ(first.Said(), Answer(PROJECT_LOCK::UNLOCKABLE, true));
	LOCK_HOLDER holder;
	ASSERT_TRUE(PROJECT_LOCK::Read_Holder(lock, holder));
	EXPECT_EQ(holder.process, first.Pid());
	EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

} // namespace
