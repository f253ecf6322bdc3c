// gvdr started as a program, the way a user starts it.
#include "tests/core/childwait.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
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
