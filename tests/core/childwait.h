// Waiting on another process from a test, never without end: a process still running
// after its limit is killed (SIGKILL) and reaped, and the test fails naming it.
#pragma once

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

// An engine's run of a test model takes a second alone; minutes are left for a machine
// busy with the sanitized suite beside it.
constexpr double ENGINE_SECONDS = 240;

// Asks `ended` until it answers other than 0, at shortening intervals, for at most
// `seconds`; its last answer.
template <class F> int Poll_For(double seconds, F ended)
{
	const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
	auto pause = std::chrono::microseconds(500);
	for (;;)
	{
		int answer = ended();
		if (answer != 0 || std::chrono::steady_clock::now() >= deadline)
			return answer;
		std::this_thread::sleep_for(pause);
		pause = std::min(pause * 2, decltype(pause)(50000));
	}
}

// The wait status once the process `pid` (-1: any child) ended within `seconds`, and its
// number in `ended`; -1 when none did.
inline int Ended_Within(pid_t pid, double seconds, pid_t *ended = nullptr)
{
	int status = -1;
	int answer = Poll_For(seconds, [&] {
		pid_t got = waitpid(pid, &status, WNOHANG);
		if (got > 0 && ended)
			*ended = got;
		return got > 0 ? 1 : got < 0 && errno != EINTR ? -1 : 0;
	});
	return answer == 1 ? status : -1;
}

// Whether the process ended within `seconds`, left to be collected by whoever collects it.
inline bool Has_Ended(pid_t pid, double seconds = ENGINE_SECONDS)
{
	return Poll_For(seconds, [&] {
		siginfo_t info = {};
		if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT | WNOHANG) != 0)
			return errno == EINTR ? 0 : -1;
		return info.si_pid == pid ? 1 : 0;
	}) == 1;
}

// The wait status of the process `what`; when it is still running after `seconds` it is
// killed, the test fails saying so, and the answer is -1.
inline int Wait(pid_t pid, const std::string &what, double seconds = ENGINE_SECONDS)
{
	int status = Ended_Within(pid, seconds);
	if (status != -1)
		return status;
	if (kill(pid, 0) != 0 && errno == ESRCH)
	{
		ADD_FAILURE() << "cannot wait for " << what << " (process " << pid << "): not a child of the test";
		return -1;
	}
	kill(pid, SIGKILL);
	bool reaped = Ended_Within(pid, 10) != -1;
	char limit[32];
	std::snprintf(limit, sizeof limit, "%g", seconds);
	ADD_FAILURE() << what << " (process " << pid << ") was still running after " << limit << " s: killed"
				  << (reaped ? "" : ", and it did not end even then");
	return -1;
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
			Ended_Within(child, 10);
			killed += " " + std::to_string(child);
		}
	}
	char limit[32];
	std::snprintf(limit, sizeof limit, "%g", seconds);
	ADD_FAILURE() << "no " << what << " ended within " << limit << " s"
				  << (killed.empty() ? std::string(": no child was left") : ": killed" + killed);
	return -1;
}

// What the descriptor gives until its end or until `seconds` have passed, whichever comes
// first; the descriptor is closed.
inline std::string Read_All(int fd, double seconds = ENGINE_SECONDS)
{
	const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
	std::string text;
	char block[4096];
	for (;;)
	{
		auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
		if (left.count() <= 0)
			break;
		pollfd ready{fd, POLLIN, 0};
		int any = poll(&ready, 1, static_cast<int>(std::min<long long>(left.count(), 1000)));
		if (any < 0 && errno != EINTR)
			break;
		if (any <= 0)
			continue;
		ssize_t n = read(fd, block, sizeof block);
		if (n < 0 && errno == EINTR)
			continue;
		if (n <= 0)
			break;
		text.append(block, static_cast<size_t>(n));
	}
	close(fd);
	return text;
}

// The exit code of a wait status; -1 for a process killed by a signal or not waited for.
inline int Exit_Code(int status)
{
	return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs the program arguments[0] with the others as its arguments (no shell), in `folder`
// when one is named, its standard input from `input` and its output and errors into
// `output`; its exit code, or -1 when it could not start, was killed or did not end
// within `seconds` (the test then failing).
inline int Run(const std::vector<std::string> &arguments, const std::string &folder, const std::string &output,
	const std::string &input = "/dev/null", double seconds = ENGINE_SECONDS)
{
	std::vector<std::string> copies = arguments;
	std::vector<char *> argv;
	for (std::string &argument : copies)
		argv.push_back(argument.data());
	argv.push_back(nullptr);
	pid_t pid = fork();
	if (pid < 0)
	{
		ADD_FAILURE() << "cannot start " << arguments[0] << ": " << std::strerror(errno);
		return -1;
	}
	if (pid == 0)
	{
		// Only what is safe between fork and exec in a program with threads.
		if (!folder.empty() && chdir(folder.c_str()) != 0)
			_exit(126);
		int in = open(input.c_str(), O_RDONLY);
		int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
		if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(out, 2) < 0)
			_exit(126);
		execv(argv[0], argv.data());
		_exit(127);
	}
	return Exit_Code(Wait(pid, arguments[0], seconds));
}

} // namespace child_wait
