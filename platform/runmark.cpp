#include "platform/runmark.h"

#include "core/projlock.h"
#include "core/regfile.h"
#include "platform/runwatch.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct RUN_MARK
{
	std::string host;
	pid_t group = 0;
	unsigned long long started = 0;
};

// When the process `pid` started (clock ticks after boot), 0 when there is no such process.
unsigned long long Start_Time(pid_t pid)
{
	FILE *file = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
	if (!file)
		return 0;
	char text[1024] = {};
	size_t got = std::fread(text, 1, sizeof text - 1, file);
	std::fclose(file);
	// pid (command) state ppid ...: the command may hold blanks and brackets; the start time
	// is the 20th field after it.
	const char *close = std::strrchr(text, ')');
	if (!got || !close)
		return 0;
	std::istringstream fields(close + 1);
	std::string field;
	for (int i = 0; i < 20 && fields >> field; ++i)
		;
	return fields ? std::strtoull(field.c_str(), nullptr, 10) : 0;
}

std::string Mark_Text(pid_t group)
{
	return "host " + PROJECT_LOCK::Host_Name() + "\ngroup " + std::to_string(group) + "\nstarted " +
		std::to_string(Start_Time(group)) + "\n";
}

int Read_Mark(const std::string &path, RUN_MARK &mark)
{
	int fd = Gv_Open_Regular(path, O_RDONLY | O_NOFOLLOW);
	if (fd < 0)
		return 0;
	char text[512] = {};
	ssize_t got = pread(fd, text, sizeof text - 1, 0);
	close(fd);
	if (got <= 0)
		return 0;
	std::istringstream lines(std::string(text, static_cast<size_t>(got)));
	std::string key, value;
	while (lines >> key >> value)
	{
		if (key == "host")
			mark.host = value;
		else if (key == "group")
			mark.group = static_cast<pid_t>(std::strtol(value.c_str(), nullptr, 10));
		else if (key == "started")
			mark.started = std::strtoull(value.c_str(), nullptr, 10);
	}
	return !mark.host.empty() && mark.group > 1 && mark.started > 0;
}

// The state and process group of a process, from its stat line; 0 when it is gone.
int Process_State(const char *pid, char &state, long &group)
{
	char path[64];
	std::snprintf(path, sizeof path, "/proc/%s/stat", pid);
	FILE *file = std::fopen(path, "r");
	if (!file)
		return 0;
	char text[1024] = {};
	size_t got = std::fread(text, 1, sizeof text - 1, file);
	std::fclose(file);
	const char *close = got ? std::strrchr(text, ')') : nullptr;
	long parent = 0;
	return close && std::sscanf(close + 1, " %c %ld %ld", &state, &parent, &group) == 3;
}

} // namespace

int Gv_Group_Alive(pid_t group)
{
	if (group <= 0 || (kill(-group, 0) != 0 && errno != EPERM))
		return 0;
	// Ended processes the system's first process has not collected yet answer a signal too.
	DIR *folder = opendir("/proc");
	if (!folder)
		return 1;
	int alive = 0;
	while (struct dirent *entry = readdir(folder))
	{
		if (entry->d_name[0] < '0' || entry->d_name[0] > '9')
			continue;
		char state = 0;
		long process_group = 0;
		if (Process_State(entry->d_name, state, process_group) && process_group == group && state != 'Z' &&
			state != 'X')
		{
			alive = 1;
			break;
		}
	}
	closedir(folder);
	return alive;
}

namespace {

int Group_Alive(pid_t group)
{
	return Gv_Group_Alive(group);
}

int Going(const RUN_MARK &mark)
{
	if (mark.host != PROJECT_LOCK::Host_Name())
		return 0;
	// The number of a group is no other process's while the group lasts: a first process of
	// that number started at another time means the run's group has ended.
	unsigned long long started = Start_Time(mark.group);
	if (started && started != mark.started)
		return 0;
	// A mark made before the controller started names the program that started it.
	char state = 0;
	long group = 0;
	return Group_Alive(mark.group) ||
		(started && Process_State(std::to_string(mark.group).c_str(), state, group) && state != 'Z' && state != 'X');
}

int Is_End_Line(const std::string &line)
{
	return line.rfind("RUN FAILED: ", 0) == 0 || line == "RUN COMPLETE" || line.rfind(GV_NOT_CONVERGED_TAG, 0) == 0;
}

} // namespace

std::string Gv_Run_Mark_Path(const std::string &ini)
{
	std::string log = Gv_Run_Log_Path(ini);
	return log.substr(0, log.size() - std::strlen(".runlog")) + ".running";
}

pid_t Gv_Run_Going(const std::string &ini)
{
	RUN_MARK mark;
	return Read_Mark(Gv_Run_Mark_Path(ini), mark) && Going(mark) ? mark.group : 0;
}

int Gv_Mark_Run(const std::string &ini, pid_t group, pid_t replacing, pid_t *other)
{
	const std::string path = Gv_Run_Mark_Path(ini);
	const std::string own = path + "." + std::to_string(getpid()) + "~";
	unlink(own.c_str());
	int fd = open(own.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
	if (fd < 0)
		return 0;
	const std::string text = Mark_Text(group);
	int written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
	int saved = errno;
	close(fd);
	if (!written)
	{
		unlink(own.c_str());
		errno = saved ? saved : EIO;
		return 0;
	}
	int marked = 0;
	for (int round = 0; round < 3 && !marked; ++round)
	{
		if (link(own.c_str(), path.c_str()) == 0)
		{
			marked = 1;
			break;
		}
		if (errno != EEXIST)
			break;
		RUN_MARK mark;
		int readable = Read_Mark(path, mark);
		if (readable && mark.group == replacing && replacing > 0)
		{
			// Our own mark, of the controller's group now.
			marked = rename(own.c_str(), path.c_str()) == 0;
			break;
		}
		if (readable && Going(mark))
		{
			if (other)
				*other = mark.group;
			errno = EEXIST;
			break;
		}
		// Stale, or not a mark at all: it goes, and the link is tried again.
		unlink(path.c_str());
	}
	saved = errno;
	unlink(own.c_str());
	errno = saved;
	return marked;
}

void Gv_Unmark_Run(const std::string &ini, pid_t group)
{
	RUN_MARK mark;
	const std::string path = Gv_Run_Mark_Path(ini);
	if (group > 0 && Read_Mark(path, mark) && mark.group == group)
		unlink(path.c_str());
}

int Gv_End_Run_Group(pid_t group, int grace_ms)
{
	if (group <= 1)
		return 1;
	const int STEP_MS = 10;
	// A collected process ends at once; a child of ours is collected here.
	auto left = [group] {
		while (waitpid(-group, nullptr, WNOHANG) > 0)
			;
		return Group_Alive(group);
	};
	kill(-group, SIGTERM);
	for (int waited = 0; waited < grace_ms && left(); waited += STEP_MS)
		usleep(STEP_MS * 1000);
	if (!left())
		return 1;
	kill(-group, SIGKILL);
	// Killed processes end at once, but a loaded machine may take a while to say so.
	for (int round = 0; round < 6000 && left(); ++round)
		usleep(STEP_MS * 1000);
	return !left();
}

int Gv_Stop_Going_Run(const std::string &ini, int grace_ms)
{
	pid_t group = Gv_Run_Going(ini);
	if (!group)
		return 1;
	int ended = Gv_End_Run_Group(group, grace_ms);
	Gv_End_Run_Log(ini, GV_RUN_STOPPED);
	if (ended)
		Gv_Unmark_Run(ini, group);
	return ended;
}

void Gv_End_Run_Log(const std::string &ini, const std::string &reason)
{
	const std::string path = Gv_Run_Log_Path(ini);
	if (Is_End_Line(Gv_Last_Line(path)))
		return;
	if (FILE *file = Gv_Open_Run_Log(path, 1))
	{
		// An engine's output cut off in the middle of a line does not take the line in.
		int ended = std::fseek(file, -1, SEEK_END) != 0 || std::fgetc(file) == '\n';
		std::fseek(file, 0, SEEK_END);
		std::fprintf(file, "%sRUN FAILED: %s\n", ended ? "" : "\n", reason.c_str());
		std::fclose(file);
	}
}
