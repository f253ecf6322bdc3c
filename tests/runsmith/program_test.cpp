// runsmith started from the program folder, the way a user starts it, and closed from its
// window.
#include "tests/core/childwait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// After the test framework: Xlib's macros would clash with its names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "tests/kit/xclose.h"

extern char **environ;

namespace {

const std::string PROGRAM = std::string(GV_BIN_DIR) + "/runsmith";

pid_t Start(const std::vector<std::string> &environment, int errors)
{
	std::vector<char *> envp;
	std::vector<std::string> copies = environment;
	for (std::string &entry : copies)
		envp.push_back(entry.data());
	envp.push_back(nullptr);
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	if (errors >= 0)
		posix_spawn_file_actions_adddup2(&actions, errors, 2);
	// Signals as a user's shell leaves them, whatever the test ignores.
	posix_spawnattr_t attributes;
	posix_spawnattr_init(&attributes);
	sigset_t defaults;
	sigemptyset(&defaults);
	sigaddset(&defaults, SIGXFSZ);
	posix_spawnattr_setsigdefault(&attributes, &defaults);
	posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
	std::vector<char *> argv = {const_cast<char *>(PROGRAM.c_str()), nullptr};
	pid_t pid = -1;
	if (posix_spawn(&pid, PROGRAM.c_str(), &actions, &attributes, argv.data(), envp.data()) != 0)
		pid = -1;
	posix_spawnattr_destroy(&attributes);
	posix_spawn_file_actions_destroy(&actions);
	return pid;
}

// The exit status once the program has ended, or -1 when it was still running after
// `limit` (killed, the test failing).
int Wait(pid_t pid, std::chrono::seconds limit)
{
	int status = child_wait::Wait(pid, "rsmith", static_cast<double>(limit.count()));
	if (status == -1)
		return -1;
	return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Windows of tests running beside this one come and go while the tree is walked: a window gone
// between listing and asking is passed over, where Xlib's default handler would end the test
// program and leave the started runsmith holding the test runner's output.
int Ignore_X_Error(Display *, XErrorEvent *) { return 0; }

// The top-level window with the title, or 0.
Window Find_Window(Display *display, Window under, const char *title)
{
	Window root, parent, *children = nullptr;
	unsigned int count = 0;
	if (!XQueryTree(display, under, &root, &parent, &children, &count))
		return 0;
	Window found = 0;
	for (unsigned int i = 0; i < count && !found; ++i)
	{
		char *name = nullptr;
		if (XFetchName(display, children[i], &name) && name)
		{
			if (!std::strcmp(name, title))
				found = children[i];
			XFree(name);
		}
		if (!found)
			found = Find_Window(display, children[i], title);
	}
	if (children)
		XFree(children);
	return found;
}

} // namespace

TEST(RunsmithProgram, WithoutADisplayItEndsAtOnceAndSaysWhy)
{
	std::vector<std::string> environment;
	for (char **entry = environ; *entry; ++entry)
		if (std::strncmp(*entry, "DISPLAY=", 8))
			environment.push_back(*entry);
	char name[] = "/tmp/runsmith_errors_XXXXXX";
	int errors = mkstemp(name);
	unlink(name);
	pid_t pid = Start(environment, errors);
	ASSERT_GT(pid, 0);
	EXPECT_EQ(Wait(pid, std::chrono::seconds(120)), 1);
	char text[512] = {};
	EXPECT_GT(pread(errors, text, sizeof text - 1, 0), 0);
	close(errors);
	EXPECT_NE(std::strstr(text, "DISPLAY is not set"), nullptr) << text;
}

TEST(RunsmithProgram, ItsWindowOpensAndClosingItEndsTheProgram)
{
	Display *display = XOpenDisplay(nullptr);
	if (!display)
		GTEST_SKIP() << "no X display";
	std::vector<std::string> environment;
	for (char **entry = environ; *entry; ++entry)
		environment.push_back(*entry);
	XSetErrorHandler(Ignore_X_Error);
	pid_t pid = Start(environment, -1);
	ASSERT_GT(pid, 0);
	// Another program's window appears when its own loop has run: only asking the display
	// tells when.
	Window window = 0;
	auto start = std::chrono::steady_clock::now();
	while (!window && std::chrono::steady_clock::now() - start < std::chrono::seconds(120))
	{
		window = Find_Window(display, DefaultRootWindow(display), "Runsmith Run/Export");
		if (!window)
			std::this_thread::sleep_for(std::chrono::milliseconds(50));
	}
	EXPECT_NE(window, 0u) << "no window titled Runsmith Run/Export";
	// A file-size limit met in an export or a run's ini fails that write, which is reported
	// with the old file kept; it does not end the program.
	std::ifstream status("/proc/" + std::to_string(pid) + "/status");
	unsigned long long ignored = 0;
	for (std::string line; std::getline(status, line);)
		if (line.rfind("SigIgn:", 0) == 0)
			ignored = std::stoull(line.substr(7), nullptr, 16);
	EXPECT_TRUE(ignored >> (SIGXFSZ - 1) & 1) << "runsmith would end at a file-size limit";
	if (window)
	{
		X_Ask_Close(display, window);
	}
	EXPECT_EQ(Wait(pid, std::chrono::seconds(120)), 0);
	XCloseDisplay(display);
}
