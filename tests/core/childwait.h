// Waiting on another process from a test, never without end: a process still running
// after its limit is killed (SIGKILL) and reaped, and the test fails naming it.
#pragma once

#include "tests/core/procwait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace child_wait {

// The wait status of the process `what`; when it is still running after `seconds` it is
// killed, the test fails saying so, and the answer is -1.
inline int Wait(pid_t pid, const std::string &what, double seconds = ENGINE_SECONDS)
{
	std::string report;
	int status = Wait_Or_Kill(pid, what, seconds, &report);
	if (status == -1)
		ADD_FAILURE() << report;
	return status;
}

// The wait status of the first child of the test to end (the program `what`); when none
// has ended after `seconds` every child is killed, the test fails saying so, and the
// answer is -1.
inline int Wait_Any(const std::string &what, double seconds = ENGINE_SECONDS)
{
	int status = Ended_Within(-1, seconds);
	if (status != -1)
		return status;
	if (waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD)
	{
		ADD_FAILURE() << "no " << what << " to wait for: the test has no child";
		return -1;
	}
	std::string killed;
	for (const auto &task : std::filesystem::directory_iterator("/proc/self/task"))
	{
		std::ifstream children(task.path() / "children");
		for (pid_t child; children >> child;)
		{
			kill(child, SIGKILL);
			Ended_Within(child, 60); // nothing stops SIGKILL: the limit ends a hang only
			killed += " " + std::to_string(child);
		}
	}
	char limit[32];
	std::snprintf(limit, sizeof limit, "%g", seconds);
	ADD_FAILURE() << "no " << what << " ended within " << limit << " s"
				  << (killed.empty() ? std::string(": no child was left") : ": killed" + killed);
	return -1;
}

// A child process leading a process group of its own, which waits to be ended (a run's
// group, as a mark names it).
inline pid_t Waiting_Group()
{
	pid_t pid = fork();
	if (pid == 0)
	{
		setpgid(0, 0);
		for (;;)
			pause();
	}
	// Set on both sides: the group stands before either goes on.
	setpgid(pid, pid);
	return pid;
}

// Runs the program arguments[0] with the others as its arguments (no shell), in `folder`
// when one is named, its standard input from `input` and its output and errors into
// `output`; its exit code, or -1 when it could not start, was killed or did not end
// within `seconds` (the test then failing).
inline int Run(const std::vector<std::string> &arguments, const std::string &folder, const std::string &output,
	const std::string &input = "/dev/null", double seconds = ENGINE_SECONDS)
{
	pid_t pid = Start(arguments, folder, input, output);
	if (pid < 0)
	{
		ADD_FAILURE() << "cannot start " << arguments[0] << ": " << std::strerror(errno);
		return -1;
	}
	return Exit_Code(Wait(pid, arguments[0], seconds));
}

} // namespace child_wait
