// Running a console tool of the program folder the way a user does, and the binary files
// its tests write.
#pragma once

#include "tests/core/childwait.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace tool_test {

struct RUN
{
	int status = -1;    // exit code, or -1 when it did not end normally
	std::string output; // standard output
	std::string errors; // standard error
};

inline std::string Rest_Of_Descriptor(int fd)
{
	std::string text;
	lseek(fd, 0, SEEK_SET);
	char block[4096];
	ssize_t n;
	while ((n = read(fd, block, sizeof block)) > 0)
		text.append(block, static_cast<size_t>(n));
	close(fd);
	return text;
}

// How a program is run: how long it is waited for (then killed, the test failing), and the
// most bytes a file it writes may reach (0: no limit), as `ulimit -f` sets it; at that limit
// the program meets the signal any program meets there, whatever the test ignores.
struct LIMITS
{
	double seconds = child_wait::ENGINE_SECONDS;
	rlim_t file_size = 0;
	const char *output_to = nullptr; // a file the standard output goes to (as a redirection)
};

// Runs the program at `path` with the arguments in `folder` and waits for it.
inline RUN Run_Path(const std::string &path, const std::vector<std::string> &arguments, const std::string &folder,
	const LIMITS &limits = LIMITS())
{
	char out_name[] = "/tmp/gv_tool_out_XXXXXX", err_name[] = "/tmp/gv_tool_err_XXXXXX";
	int out = limits.output_to ? open(limits.output_to, O_WRONLY | O_CLOEXEC) : mkstemp(out_name);
	int err = mkstemp(err_name);
	unlink(out_name);
	unlink(err_name);
	std::string program = path;
	std::vector<char *> argv = {program.data()};
	std::vector<std::string> copies = arguments;
	for (std::string &argument : copies)
		argv.push_back(argument.data());
	argv.push_back(nullptr);
	struct rlimit size_limit;
	getrlimit(RLIMIT_FSIZE, &size_limit);
	if (limits.file_size)
		size_limit.rlim_cur = limits.file_size;
	RUN run;
	pid_t pid = fork();
	if (pid == 0)
	{
		// Only what is safe between fork and exec.
		struct sigaction by_default = {};
		by_default.sa_handler = SIG_DFL;
		if (dup2(out, 1) < 0 || dup2(err, 2) < 0 || chdir(folder.c_str()) != 0 ||
			setrlimit(RLIMIT_FSIZE, &size_limit) != 0 || sigaction(SIGXFSZ, &by_default, nullptr) != 0)
			_exit(126);
		execve(path.c_str(), argv.data(), environ);
		_exit(127);
	}
	if (pid < 0)
	{
		ADD_FAILURE() << "cannot start " << path << ": " << std::strerror(errno);
		close(out);
		close(err);
		return run;
	}
	run.status = child_wait::Exit_Code(child_wait::Wait(pid, path, limits.seconds));
	run.output = limits.output_to ? std::string() : Rest_Of_Descriptor(out);
	run.errors = Rest_Of_Descriptor(err);
	return run;
}

// Runs build/bin/<program> with the arguments in `folder` and waits for it.
inline RUN Run(const std::string &program, const std::vector<std::string> &arguments, const std::string &folder,
	const LIMITS &limits = LIMITS())
{
	return Run_Path(std::string(GV_BIN_DIR) + "/" + program, arguments, folder, limits);
}

// Little-endian fields of the binary files.
inline void Put_Int(std::string &bytes, int32_t value)
{
	uint32_t bits = static_cast<uint32_t>(value);
	for (int i = 0; i < 4; ++i)
		bytes.push_back(static_cast<char>(bits >> (8 * i) & 0xFF));
}

inline void Put_Float(std::string &bytes, float value)
{
	int32_t bits;
	std::memcpy(&bits, &value, sizeof bits);
	Put_Int(bytes, bits);
}

// A block as gfortran writes one record: its length before and after it.
inline std::string Framed(const std::string &block)
{
	std::string bytes;
	Put_Int(bytes, static_cast<int32_t>(block.size()));
	bytes += block;
	Put_Int(bytes, static_cast<int32_t>(block.size()));
	return bytes;
}

// A record of the transport engine's cell-by-cell mass file: its 36-byte header and the
// value of column c, row r, layer k (from 0), 100 k + 10 r + c + 1.
inline std::string Cbm_Header(int step, float time, int ncol, int nrow, int nlay)
{
	std::string bytes;
	Put_Int(bytes, step);
	Put_Float(bytes, time);
	bytes.append("CBM MASS STORAGE", 16); // 16 characters, no terminator in the file
	Put_Int(bytes, ncol);
	Put_Int(bytes, nrow);
	Put_Int(bytes, nlay);
	return bytes;
}

inline std::string Cbm_Values(int ncol, int nrow, int nlay)
{
	std::string bytes;
	for (int k = 0; k < nlay; ++k)
		for (int r = 0; r < nrow; ++r)
			for (int c = 0; c < ncol; ++c)
				Put_Float(bytes, static_cast<float>(100 * k + 10 * r + c + 1));
	return bytes;
}

inline std::string Cbm_Record(int step, float time, int ncol, int nrow, int nlay, bool framed = false)
{
	std::string header = Cbm_Header(step, time, ncol, nrow, nlay), values = Cbm_Values(ncol, nrow, nlay);
	return framed ? Framed(header) + Framed(values) : header + values;
}

// A record of the head-versus-time file: the three numbers of the cell and its value.
inline std::string Kpl_Record(int column, int row, int layer, float value)
{
	std::string bytes;
	Put_Int(bytes, column);
	Put_Int(bytes, row);
	Put_Int(bytes, layer);
	Put_Float(bytes, value);
	return bytes;
}

} // namespace tool_test
