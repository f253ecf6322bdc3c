// Waiting on another process without end is never done: a process still running after its
// limit is killed (SIGKILL) and reaped, and what happened is said. Free of any test
// framework, so that the benchmarks wait by the same rules as the tests.
#pragma once

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace child_wait {

// The fields of the process's /proc stat line after its command's name ("state ppid pgrp
// ..."; the name may hold blanks and brackets); "" once it is gone.
inline std::string Stat_Fields(pid_t pid)
{
	std::string line;
	if (FILE *stat = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r"))
	{
		char block[1024];
		size_t got = std::fread(block, 1, sizeof block, stat);
		line.assign(block, got);
		std::fclose(stat);
	}
	size_t name_end = line.rfind(')');
	return name_end == std::string::npos || name_end + 2 > line.size() ? std::string() : line.substr(name_end + 2);
}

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

// Ends the process `what`, still running after its limit of `seconds`, by SIGKILL and reaps
// it; -1, with `report` saying so.
inline int Kill_Late(pid_t pid, const std::string &what, double seconds, std::string *report)
{
	if (kill(pid, 0) != 0 && errno == ESRCH)
	{
		*report = "cannot wait for " + what + " (process " + std::to_string(pid) + "): not a child of this process";
		return -1;
	}
	kill(pid, SIGKILL);
	// Nothing stops SIGKILL: only a machine that hangs keeps this waiting.
	bool reaped = Ended_Within(pid, 60) != -1;
	char limit[32];
	std::snprintf(limit, sizeof limit, "%g", seconds);
	*report = what + " (process " + std::to_string(pid) + ") was still running after " + limit + " s: killed" +
	          (reaped ? "" : ", and it did not end even then");
	return -1;
}

// The wait status of the process `what`; when it is still running after `seconds` it is
// killed and reaped, `report` says so, and the answer is -1.
inline int Wait_Or_Kill(pid_t pid, const std::string &what, double seconds, std::string *report)
{
	int status = Ended_Within(pid, seconds);
	return status != -1 ? status : Kill_Late(pid, what, seconds, report);
}

// What the process `what` writes to the descriptor (closed then) read into `output`, then its
// wait status, all within `seconds`; when it is still running then it is killed and reaped,
// `report` says so, and the answer is -1.
inline int Read_And_Wait(pid_t pid, int fd, const std::string &what, double seconds, std::string *output,
	std::string *report)
{
	const auto start = std::chrono::steady_clock::now();
	*output = Read_All(fd, seconds);
	double left = seconds - std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
	int status = Ended_Within(pid, std::max(left, 0.0));
	return status != -1 ? status : Kill_Late(pid, what, seconds, report);
}

// Starts the program arguments[0] with the others as its arguments (no shell), in `folder`
// when one is named (the paths below then taken from there), its standard input from
// `input`, its output and errors into `output`, or its output to the descriptor
// `output_fd` when one is given; the process number, or -1 with errno set when it could not
// be made. A program that cannot start ends with 126 (its folder or files) or 127 (itself).
// With `through_path`, a program named without a folder is looked for on PATH, as a
// command shell does.
inline pid_t Start(const std::vector<std::string> &arguments, const std::string &folder, const std::string &input,
	const std::string &output, int output_fd = -1, int through_path = 0)
{
	std::vector<std::string> copies = arguments;
	std::vector<char *> argv;
	for (std::string &argument : copies)
		argv.push_back(argument.data());
	argv.push_back(nullptr);
	pid_t pid = fork();
	if (pid == 0)
	{
		// Only what is safe between fork and exec in a program with threads.
		if (!folder.empty() && chdir(folder.c_str()) != 0)
			_exit(126);
		int in = open(input.c_str(), O_RDONLY);
		int errors = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
		int out = output_fd >= 0 ? output_fd : errors;
		if (in < 0 || errors < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(errors, 2) < 0)
			_exit(126);
		if (through_path)
			execvp(argv[0], argv.data());
		else
			execv(argv[0], argv.data());
		_exit(127);
	}
	return pid;
}

// Runs the program arguments[0] with the others as its arguments (no shell), its standard
// output read into `output` and its errors to /dev/null; its wait status, or -1 when it could
// not start or was still running after `seconds` (then killed, `report` saying so).
inline int Run_Reading(const std::vector<std::string> &arguments, std::string *output, double seconds,
	std::string *report)
{
	int ends[2];
	// The reading end stays out of the program.
	if (pipe2(ends, O_CLOEXEC) != 0)
	{
		*report = "cannot start " + arguments[0] + ": no pipe";
		return -1;
	}
	pid_t pid = Start(arguments, "", "/dev/null", "/dev/null", ends[1]);
	close(ends[1]);
	if (pid < 0)
	{
		close(ends[0]);
		*report = "cannot start " + arguments[0];
		return -1;
	}
	return Read_And_Wait(pid, ends[0], arguments[0], seconds, output, report);
}

} // namespace child_wait
