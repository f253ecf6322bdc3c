#include "core/holder.h"

#include "core/regfile.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/types.h>
#include <unistd.h>

namespace {

// The greatest process number the system gives: its setting, else the most any Linux gives.
long long Most_Process()
{
	const long long LIMIT = 4194304; // PID_MAX_LIMIT of a 64-bit kernel
	long long most = LIMIT;
	if (FILE *file = std::fopen("/proc/sys/kernel/pid_max", "r"))
	{
		long long read = 0;
		if (std::fscanf(file, "%lld", &read) == 1 && read > 0 && read <= LIMIT)
			most = read;
		std::fclose(file);
	}
	return most;
}

// The fields of a process's stat line after its command (its state first); "" when there is
// no such process. The command may hold blanks and brackets: it ends at the last ')'.
std::string Stat_Fields(long long process)
{
	static const GV_FILE_KIND STAT = {"a process's status", 65536};
	std::string text;
	if (!Gv_Read_Outside("/proc/" + std::to_string(process) + "/stat", STAT, text).empty())
		return std::string();
	const size_t end = text.rfind(')');
	return end == std::string::npos ? std::string() : text.substr(end + 1);
}

} // namespace

int Gv_Possible_Process(long long process)
{
	return process >= 1 && process <= Most_Process();
}

int Gv_Process_Status(long long process, char &state, long long &group, unsigned long long &started)
{
	if (!Gv_Possible_Process(process))
		return 0;
	const std::string fields = Stat_Fields(process);
	// state, parent, group, then 16 more up to the start time (the 22nd field of the line).
	long long parent = 0;
	int used = 0;
	if (fields.empty() || std::sscanf(fields.c_str(), " %c %lld %lld%n", &state, &parent, &group, &used) != 3)
		return 0;
	const char *at = fields.c_str() + used;
	for (int field = 0; field < 16 && *at; ++field)
	{
		while (*at == ' ')
			++at;
		while (*at && *at != ' ')
			++at;
	}
	char *end = nullptr;
	started = std::strtoull(at, &end, 10);
	if (end == at)
		started = 0;
	return 1;
}

unsigned long long Gv_Process_Start(long long process)
{
	char state = 0;
	long long group = 0;
	unsigned long long started = 0;
	return Gv_Process_Status(process, state, group, started) ? started : 0;
}

GV_HOLDER_STATE Gv_Holder_State(long long process, unsigned long long started)
{
	if (!Gv_Possible_Process(process))
		return GV_HOLDER_GONE;
	char state = 0;
	long long group = 0;
	unsigned long long now = 0;
	if (!Gv_Process_Status(process, state, group, now))
	{
		// Without the system's process table only the number can be asked.
		if (access("/proc/self/stat", R_OK) == 0)
			return GV_HOLDER_GONE;
		return kill(static_cast<pid_t>(process), 0) == 0 || errno == EPERM ? GV_HOLDER_ALIVE : GV_HOLDER_GONE;
	}
	if (started && now && now != started)
		return GV_HOLDER_OTHER;
	return state == 'Z' || state == 'X' ? GV_HOLDER_GONE : GV_HOLDER_ALIVE;
}
