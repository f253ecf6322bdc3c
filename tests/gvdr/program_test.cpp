// gvdr started as a program, the way a user starts it.
#include "keysinto.h"
#include "tests/core/childwait.h"

#include "core/projlock.h"
#include "kit/kit_test.h"
#include "kit/kit_xin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

struct RUN
{
	int status = -1;     // exit status, or -1 when it had to be stopped
	std::string errors;  // what it wrote on standard error
};

// Runs the program with the environment less the named variables; a program still running
// after limit seconds is stopped (it would have hung).
RUN Run_Program(const std::string &program, const std::vector<std::string> &drop, int limit)
{
	std::vector<std::string> keep;
	for (char **e = environ; *e; ++e)
	{
		std::string entry = *e;
		bool dropped = false;
		for (const std::string &name : drop)
			dropped |= entry.compare(0, name.size() + 1, name + "=") == 0;
		if (!dropped)
			keep.push_back(entry);
	}
	std::vector<char *> envp;
	for (std::string &entry : keep)
		envp.push_back(entry.data());
	envp.push_back(nullptr);
	char path[] = "/tmp/gvdr_program_test_XXXXXX";
	int errFd = mkstemp(path);
	unlink(path);
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_adddup2(&actions, errFd, 2);
	std::vector<char *> argv = {const_cast<char *>(program.c_str()), nullptr};
	pid_t pid;
	RUN run;
	if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
		return run;
	posix_spawn_file_actions_destroy(&actions);
	int status = child_wait::Wait(pid, program, limit);
	if (status != -1)
		run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
	lseek(errFd, 0, SEEK_SET);
	char buffer[4096];
	ssize_t n;
	while ((n = read(errFd, buffer, sizeof buffer)) > 0)
		run.errors.append(buffer, n);
	close(errFd);
	return run;
}

} // namespace

TEST(GvdrProgram, WithoutADisplayItEndsAtOnceAndSaysWhy)
{
	std::string gvdr = std::string(GV_BIN_DIR) + "/gvdr";
	ASSERT_EQ(access(gvdr.c_str(), X_OK), 0) << gvdr;
	RUN run = Run_Program(gvdr, {"DISPLAY", "WAYLAND_DISPLAY"}, 120);
	EXPECT_NE(run.status, -1) << "gvdr kept running without a display";
	EXPECT_NE(run.status, 0);
	EXPECT_NE(run.errors.find("DISPLAY"), std::string::npos) << run.errors;
}

namespace {

namespace fs = std::filesystem;

std::string Text_Of(const fs::path &path)
{
	std::ifstream file(path, std::ios::binary);
	std::stringstream text;
	text << file.rdbuf();
	return text.str();
}

// One copy of the program on the project, its temporary folder (and log, GVLOG set) its own.
struct COPY
{
	pid_t pid = -1;
	fs::path temp;
	std::string Log() const { return Text_Of(temp / "gvdr.log"); }
};

COPY Start_Copy(const fs::path &folder, const std::string &name, const fs::path &project)
{
	COPY copy;
	copy.temp = folder / ("temp " + name);
	fs::create_directories(copy.temp);
	std::string temp = copy.temp.string() + "/";
	setenv("GVTEMP", temp.c_str(), 1);
	setenv("GVLOG", "1", 1);
	copy.pid = child_wait::Start({std::string(GV_BIN_DIR) + "/gvdr", project.string()}, folder.string(), "/dev/null",
		(copy.temp / "output.txt").string());
	unsetenv("GVLOG");
	unsetenv("GVTEMP");
	return copy;
}

// Who holds the project's lock, once a copy named in `wanted` holds it (within a limit).
long Holder_Within(const fs::path &project, double seconds, long wanted)
{
	LOCK_HOLDER holder;
	child_wait::Poll_For(seconds, [&] {
		return PROJECT_LOCK::Read_Holder(PROJECT_LOCK::Lock_Path(project.string()), holder) && holder.process == wanted;
	});
	return holder.process;
}

void End(COPY &copy)
{
	if (copy.pid <= 0)
		return;
	kill(copy.pid, SIGKILL);
	child_wait::Wait(copy.pid, "gvdr", 30);
	copy.pid = -1;
}

} // namespace

// Two copies of the program on one project: the second is told whose the project is and
// offered to open it read-only; once the first is killed, a third opens it without a word.
TEST(GvdrProgram, ASecondCopyIsToldWhoseTheProjectIsAndAKilledCopyLeavesItFree)
{
	if (!KIT_TEST_APPLICATION::Display_Available())
		GTEST_SKIP() << "no X display";
	fs::path folder = fs::temp_directory_path() / ("gv_two_copies_" + std::to_string(getpid())) / "my models";
	fs::remove_all(folder.parent_path());
	fs::create_directories(folder);
	for (const auto &entry : fs::directory_iterator(std::string(GV_TEST_DATA) + "/runsite"))
		fs::copy_file(entry.path(), folder / entry.path().filename());
	fs::path project = folder / "site.gvf";
	const std::string NOTICE_START = project.string() + " is open in another copy of Gravelon (process ";

	COPY first = Start_Copy(folder, "first", project);
	ASSERT_GT(first.pid, 0);
	ASSERT_EQ(Holder_Within(project, 120, first.pid), first.pid) << first.Log();

	COPY second = Start_Copy(folder, "second", project);
	ASSERT_GT(second.pid, 0);
	std::string said = NOTICE_START + std::to_string(first.pid) + " on " + PROJECT_LOCK::Host_Name() + " since ";
	child_wait::Poll_For(120, [&] {
		std::vector<std::string> titles = KIT_TEST_APPLICATION::Display_Window_Titles();
		return second.Log().find(said) != std::string::npos &&
			std::find(titles.begin(), titles.end(), "Open") != titles.end();
	});
	EXPECT_NE(second.Log().find(said), std::string::npos) << second.Log();
	std::vector<std::string> titles = KIT_TEST_APPLICATION::Display_Window_Titles();
	EXPECT_NE(std::find(titles.begin(), titles.end(), "Open"), titles.end()) << ::testing::PrintToString(titles);
	// The question waits; the project stays the first copy's.
	EXPECT_EQ(Holder_Within(project, 0, first.pid), first.pid);

	// Killed, the first copy leaves the lock to whoever comes next, without a question.
	kill(first.pid, SIGKILL);
	child_wait::Wait(first.pid, "the first gvdr", 30);
	first.pid = -1;
	COPY third = Start_Copy(folder, "third", project);
	ASSERT_GT(third.pid, 0);
	EXPECT_EQ(Holder_Within(project, 120, third.pid), third.pid) << third.Log();
	EXPECT_NE(third.Log().find("OPTION_OPEN Start"), std::string::npos) << third.Log();
	EXPECT_EQ(third.Log().find("is open in another copy of Gravelon"), std::string::npos) << third.Log();
	End(second);
	End(third);
	fs::remove_all(folder.parent_path());
}

// Started under a limit on the size of files that lets nothing be written (ulimit -f 0), the
// program says so in a box, and on the standard error stream, and ends once it is answered:
// never a silent death by the file-size signal.
TEST(GvdrProgram, StartedWhereNoFileCanBeWrittenItSaysSoAndEnds)
{
	if (!KIT_TEST_APPLICATION::Display_Available())
		GTEST_SKIP() << "no X display";
	if (!Kit_X_Input_Available())
		GTEST_SKIP() << "no X test extension to type with";
	const fs::path temp = fs::temp_directory_path() / ("gv_no_writes_" + std::to_string(getpid()));
	fs::remove_all(temp);
	fs::create_directories(temp);
	const std::string gvdr = std::string(GV_BIN_DIR) + "/gvdr", folder = temp.string() + "/";
	int errors[2];
	ASSERT_EQ(pipe(errors), 0);
	pid_t pid = fork();
	if (pid == 0)
	{
		// Only what is safe between fork and exec.
		struct rlimit none = {0, RLIM_INFINITY};
		getrlimit(RLIMIT_FSIZE, &none);
		none.rlim_cur = 0;
		struct sigaction by_default = {};
		by_default.sa_handler = SIG_DFL;
		int quiet = open("/dev/null", O_WRONLY);
		if (quiet < 0 || dup2(quiet, 1) < 0 || dup2(errors[1], 2) < 0 || setrlimit(RLIMIT_FSIZE, &none) != 0 ||
			sigaction(SIGXFSZ, &by_default, nullptr) != 0 || setenv("GVTEMP", folder.c_str(), 1) != 0)
			_exit(126);
		execl(gvdr.c_str(), gvdr.c_str(), static_cast<char *>(nullptr));
		_exit(127);
	}
	ASSERT_GT(pid, 0);
	close(errors[1]);
	auto Shown = [](const char *title) {
		std::vector<std::string> titles = KIT_TEST_APPLICATION::Display_Window_Titles();
		return std::find(titles.begin(), titles.end(), title) != titles.end();
	};
	int status = -1;
	bool ended = child_wait::Poll_For(120, [&] { return Shown("Error") || waitpid(pid, &status, WNOHANG) == pid; });
	EXPECT_TRUE(Shown("Error")) << "no box; ended: " << ended << " status " << status;
	EXPECT_FALSE(Shown("Gravelon"));
	if (Shown("Error"))
	{
		EXPECT_TRUE(Keys_Into("Error", [] { Kit_X_Key(KIT_KEY_ENTER); }, [&] { return !Shown("Error"); }, pid));
		status = child_wait::Wait(pid, "gvdr", 120);
	}
	else if (status == -1)
		status = child_wait::Wait(pid, "gvdr", 1);
	EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
	std::string said;
	char buffer[4096];
	for (ssize_t n; (n = read(errors[0], buffer, sizeof buffer)) > 0;)
		said.append(buffer, static_cast<size_t>(n));
	close(errors[0]);
	EXPECT_EQ(said, "gvdr: Gravelon cannot write its files in " + folder +
			": a limit on the size of files (ulimit -f) lets nothing be written. It ends; start it where its files can "
			"be written.\n");
	fs::remove_all(temp);
}

namespace {

// The children of the process, as the system lists them.
std::vector<pid_t> Children_Of(pid_t pid)
{
	std::vector<pid_t> children;
	std::error_code error;
	for (const auto &task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error))
	{
		std::ifstream listed(task.path() / "children");
		for (pid_t child; listed >> child;)
			children.push_back(child);
	}
	return children;
}

} // namespace

// Ended by a signal, or by its display gone, the program ends at once whether a box is open
// or not: the lock file it holds goes with it, no process of its own is left, and the
// project's files are as they were. So too when it was started with SIGTERM ignored (by a
// launcher that ignores it): that no longer keeps it running.
TEST(GvdrProgram, AnEndingSignalOrItsDisplayGoneEndsItWhateverBoxIsOpenAndReleasesItsLock)
{
	if (!KIT_TEST_APPLICATION::Display_Available())
		GTEST_SKIP() << "no X display";
	const struct
	{
		const char *what;
		int signal; // 0: its connection to the display is closed
		bool box;   // the grid file is missing: an error box is open when it ends
		bool started_ignoring;
	} ROWS[] = {
		{"SIGTERM, a box open", SIGTERM, true, false},
		{"SIGHUP, a box open", SIGHUP, true, false},
		{"its display closed, a box open", 0, true, false},
		{"SIGTERM, no box", SIGTERM, false, false},
		{"its display closed, no box", 0, false, false},
		{"SIGTERM, a box open, started with SIGTERM ignored", SIGTERM, true, true},
	};
	const fs::path top = fs::temp_directory_path() / ("gv_ending_" + std::to_string(getpid()));
	for (const auto &row : ROWS)
	{
		SCOPED_TRACE(row.what);
		const fs::path folder = top / "my models";
		fs::remove_all(top);
		fs::create_directories(folder);
		for (const auto &entry : fs::directory_iterator(std::string(GV_TEST_DATA) + "/runsite"))
			fs::copy_file(entry.path(), folder / entry.path().filename());
		if (row.box)
			fs::remove(folder / "site.gvg");
		std::map<std::string, std::string> files;
		for (const auto &entry : fs::directory_iterator(folder))
			files[entry.path().filename().string()] = Text_Of(entry.path());
		const fs::path project = folder / "site.gvf";
		const std::string lock = PROJECT_LOCK::Lock_Path(project.string());

		struct sigaction ignored = {}, before = {};
		ignored.sa_handler = SIG_IGN;
		if (row.started_ignoring)
			sigaction(SIGTERM, &ignored, &before);
		COPY copy = Start_Copy(top, "copy", project);
		if (row.started_ignoring)
			sigaction(SIGTERM, &before, nullptr);
		ASSERT_GT(copy.pid, 0);
		EXPECT_EQ(Holder_Within(project, 120, copy.pid), copy.pid) << copy.Log();
		const std::string shown = row.box ? "Error" : "Gravelon - [ " + project.string() + " ]";
		child_wait::Poll_For(120, [&] {
			std::vector<std::string> titles = KIT_TEST_APPLICATION::Display_Window_Titles();
			return std::find(titles.begin(), titles.end(), shown) != titles.end();
		});
		std::vector<std::string> titles = KIT_TEST_APPLICATION::Display_Window_Titles();
		ASSERT_NE(std::find(titles.begin(), titles.end(), shown), titles.end()) << ::testing::PrintToString(titles);
		ASSERT_TRUE(fs::exists(lock));
		const std::vector<pid_t> children = Children_Of(copy.pid);

		if (row.signal)
			kill(copy.pid, row.signal);
		else
			EXPECT_TRUE(Kit_X_Close_Client(shown.c_str()));
		const int status = child_wait::Wait(copy.pid, "gvdr", 120);
		copy.pid = -1;
		if (row.signal)
			EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == row.signal) << status;
		else
			EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
		EXPECT_FALSE(fs::exists(lock)) << lock;
		for (pid_t child : children)
			EXPECT_NE(kill(child, 0), 0) << "process " << child << " was left";
		std::map<std::string, std::string> now;
		for (const auto &entry : fs::directory_iterator(folder))
			now[entry.path().filename().string()] = Text_Of(entry.path());
		EXPECT_EQ(now, files);
	}
	fs::remove_all(top);
}
