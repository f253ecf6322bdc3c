// The engine-run controller stand-in for tests. A test program that includes this and is
// started under the name "cordo" becomes the fake before any test runs: it reads the file
// named by its first argument and writes what it was given and how it runs into
// "cordo.record" in its working folder, then ends. Given a descriptor as its second
// argument, it writes on it what "cordo.report" in its working folder holds, as the real
// controller reports the end of its run (held back while "cordo.hold" is there), and ends
// with the code "cordo.code" holds, if there is one. Tests link
// their own program as <folder>/cordo to use it.
#pragma once

#include <dirent.h>
#include <csignal>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fake_cordo {

inline std::vector<std::string> Own_Arguments()
{
	std::ifstream file("/proc/self/cmdline", std::ios::binary);
	std::vector<std::string> arguments;
	std::string argument;
	while (std::getline(file, argument, '\0'))
		arguments.push_back(argument);
	return arguments;
}

inline std::string Open_Descriptors()
{
	std::string list;
	DIR *dir = opendir("/proc/self/fd");
	int own = dirfd(dir);
	std::vector<int> fds;
	while (struct dirent *entry = readdir(dir))
		if (entry->d_name[0] != '.' && std::atoi(entry->d_name) != own)
			fds.push_back(std::atoi(entry->d_name));
	closedir(dir);
	std::sort(fds.begin(), fds.end());
	for (int fd : fds)
		list += std::to_string(fd) + " ";
	return list;
}

inline int Fake_Controller()
{
	std::vector<std::string> arguments = Own_Arguments();
	if (arguments.empty() || std::filesystem::path(arguments[0]).filename() != "cordo")
		return 0;
	std::string descriptors = Open_Descriptors();
	std::ostringstream record;
	record << "arguments " << arguments.size() << "\n";
	for (const std::string &argument : arguments)
		record << argument << "\n";
	record << "folder " << std::filesystem::current_path().string() << "\n";
	record << "nice " << getpriority(PRIO_PROCESS, 0) << "\n";
	record << "idle " << (sched_getscheduler(0) == SCHED_IDLE) << "\n";
	record << "own session " << (getsid(0) == getpid()) << "\n";
	record << "descriptors " << descriptors << "\n";
	if (arguments.size() > 1)
	{
		std::ifstream ini(arguments[1]);
		record << "ini " << ini.rdbuf();
	}
	std::ofstream("cordo.record") << record.str();
	if (arguments.size() > 2)
	{
		// A test that looks at the program while the run goes on holds the report back with
		// "cordo.hold" until it removes the file; a test that never does (it failed) is given
		// up on after a limit that a busy machine's slow test does not reach.
		const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(300);
		while (std::filesystem::exists("cordo.hold") && std::chrono::steady_clock::now() < limit)
			usleep(10000);
		std::ifstream report_file("cordo.report");
		std::stringstream report;
		report << report_file.rdbuf();
		std::string text = report.str();
		// With "cordo.code" it ends as the real one does: with that code, whatever became of
		// its report.
		std::ifstream code_file("cordo.code");
		int code = 0;
		if (code_file >> code)
			signal(SIGPIPE, SIG_IGN);
		if (!text.empty() && write(std::atoi(arguments[2].c_str()), text.data(), text.size()) < 0 && !code_file)
			_exit(1);
		_exit(code);
	}
	_exit(0);
}

inline const int fake_controller = Fake_Controller();

// Where the test program is, to be linked as the fake.
inline std::string Test_Program()
{
	return std::filesystem::read_symlink("/proc/self/exe").string();
}

} // namespace fake_cordo
