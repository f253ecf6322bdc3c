#include "platform/runwatch.h"

#include "core/utf8.h"
#include "platform/files.h"
#include "platform/runmark.h"
#include "platform/spawn.h"
#include "core/textline.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const char REPORT_TAG[] = "1057 ";
const char LOST_TEXT[] = "the engine-run controller ended without reporting";

// The exit code of a whole report line, or ENGINE_RUN_WATCH::RUN_LOST for any other text.
int Report_Code(const std::string &line)
{
	std::string tag = REPORT_TAG;
	if (line.compare(0, tag.size(), tag) != 0 || line.size() == tag.size() || line.size() > tag.size() + 3)
		return ENGINE_RUN_WATCH::RUN_LOST;
	int code = 0;
	for (size_t i = tag.size(); i < line.size(); ++i)
	{
		if (line[i] < '0' || line[i] > '9')
			return ENGINE_RUN_WATCH::RUN_LOST;
		code = code * 10 + (line[i] - '0');
	}
	return code;
}

} // namespace

ENGINE_RUN_WATCH::~ENGINE_RUN_WATCH()
{
	if (descriptor >= 0)
		close(descriptor);
}

int ENGINE_RUN_WATCH::Start(
	const std::string &controller, const std::string &ini, const std::string &folder, std::string *error)
{
	if (descriptor >= 0)
		close(descriptor);
	descriptor = -1;
	process = 0;
	result = RUN_PENDING;
	received.clear();
	run_ini.clear();

	// One run of a project at a time, whoever started the one going: it is marked before
	// the controller starts, by this program until the controller's group is known.
	pid_t other = 0;
	if (!Gv_Mark_Run(ini, getpid(), 0, &other))
	{
		if (error)
			*error = other ? Gv_Run_Going_Text(ini, other)
						   : "the run's mark " + Gv_Run_Mark_Path(ini) + " cannot be written (" + std::strerror(errno) + ")";
		return 0;
	}
	int report[2];
	if (pipe2(report, O_CLOEXEC) != 0)
	{
		if (error)
			*error = std::strerror(errno);
		Gv_Unmark_Run(ini, getpid());
		return 0;
	}
	int started = Gv_Start_Detached(controller, {ini, std::to_string(report[1])}, folder, &process, error, report[1]);
	close(report[1]);
	if (!started)
	{
		close(report[0]);
		Gv_Unmark_Run(ini, getpid());
		return 0;
	}
	run_ini = ini;
	if (!Gv_Mark_Run(ini, process, getpid()))
		Gv_Unmark_Run(ini, getpid());
	fcntl(report[0], F_SETFL, fcntl(report[0], F_GETFL) | O_NONBLOCK);
	descriptor = report[0];
	return 1;
}

int ENGINE_RUN_WATCH::Poll()
{
	if (result != RUN_PENDING || descriptor < 0)
		return result;
	char buffer[64];
	for (;;)
	{
		ssize_t got = read(descriptor, buffer, sizeof buffer);
		if (got > 0)
		{
			received.append(buffer, got);
			size_t end = received.find('\n');
			if (end != std::string::npos)
			{
				result = Report_Code(received.substr(0, end));
				break;
			}
			if (received.size() > sizeof buffer)
			{
				result = RUN_LOST;
				break;
			}
			continue;
		}
		if (got < 0 && errno == EINTR)
			continue;
		if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
			return RUN_PENDING;
		result = RUN_LOST;
		break;
	}
	close(descriptor);
	descriptor = -1;
	if (result == RUN_LOST && !stopping)
	{
		// Whatever ended the controller, no engine of its run goes on writing results that
		// nobody follows, and the log says the run failed.
		Gv_End_Run_Group(process, 0);
		Gv_End_Run_Log(run_ini, LOST_TEXT);
	}
	Reap();
	Unmark();
	return result;
}

void ENGINE_RUN_WATCH::Unmark()
{
	if (run_ini.empty() || process <= 0)
		return;
	// The controller's guard ends what is left of the group as the controller ends: a
	// moment later the run is over.
	for (int round = 0; round < 500 && Group_Left(); ++round)
		usleep(10000);
	if (!Group_Left())
		Gv_Unmark_Run(run_ini, process);
}

const char *const GV_RUN_STOPPED = "the run was stopped before its end";

std::string Gv_Run_Going_Text(const std::string &ini, pid_t group)
{
	return "a run of " + ini + " is going (process group " + std::to_string(group) +
		"): a new run can start once it has ended";
}

int ENGINE_RUN_WATCH::Group_Left() const
{
	return process > 0 && Gv_Group_Alive(process);
}

int ENGINE_RUN_WATCH::Stop(const std::string &ini, int grace_ms)
{
	if (descriptor < 0 || process <= 0)
		return RUN_PENDING;
	const pid_t group = process;
	stopping = 1;
	kill(-group, SIGTERM);
	// The controller logs the stop and reports as it ends; the engines end with it.
	const int STEP_MS = 10;
	int waited = 0;
	while (Poll() == RUN_PENDING && waited < grace_ms)
	{
		pollfd report{descriptor, POLLIN, 0};
		poll(&report, 1, STEP_MS);
		waited += STEP_MS;
	}
	if (result == RUN_PENDING || Group_Left())
	{
		// What did not end when asked is killed, and waited for (briefly: a killed process
		// ends at once).
		kill(-group, SIGKILL);
		if (result == RUN_PENDING)
		{
			close(descriptor);
			descriptor = -1;
			result = RUN_LOST;
		}
		for (int round = 0; round < 200 && waitpid(group, nullptr, WNOHANG) == 0; ++round)
			usleep(STEP_MS * 1000);
		for (int round = 0; round < 200 && Group_Left(); ++round)
			usleep(STEP_MS * 1000);
	}
	// A controller killed before it could say so: the log says it here.
	if (result == RUN_LOST)
	{
		Gv_End_Run_Log(ini, GV_RUN_STOPPED);
		result = 1;
	}
	stopping = 0;
	Unmark();
	return result;
}

void ENGINE_RUN_WATCH::Reap()
{
	// The controller ends right after its report: it is waited for here, so that it does not
	// stay behind as a zombie until the next run. One that lingers is reaped at the next
	// start (Gv_Start_Detached).
	if (process <= 0)
		return;
	for (int round = 0; round < 100; ++round)
	{
		pid_t got = waitpid(process, nullptr, WNOHANG);
		if (got == process || (got < 0 && errno != EINTR))
			return;
		if (got == 0)
			usleep(10000);
	}
}

const char *const GV_NOT_CONVERGED_TAG = "RUN DID NOT CONVERGE: ";

std::string Gv_Not_Converged_Text(const std::string &detail)
{
	std::string text = detail;
	size_t colon = text.find(": ");
	if (colon != std::string::npos)
		text.replace(colon, 2, ", ");
	return "Engine run did not converge: " + text;
}

std::string ENGINE_RUN_WATCH::Outcome(int exit_code, const std::string &ini)
{
	if (exit_code == 0)
		return "Engine run complete";
	if (exit_code == RUN_LOST)
		return std::string("RUN FAILED: ") + LOST_TEXT;
	// A line of the engines' own may be as long as the log and of any bytes.
	std::string last = Gv_Excerpt(Gv_Last_Line(Gv_Run_Log_Path(ini)), 400);
	size_t tag = std::strlen(GV_NOT_CONVERGED_TAG);
	if (last.compare(0, tag, GV_NOT_CONVERGED_TAG) == 0)
		return Gv_Not_Converged_Text(last.substr(tag));
	if (!last.empty())
		return last;
	return "RUN FAILED: the engine-run controller ended with exit code " + std::to_string(exit_code);
}

std::string Gv_Run_Log_Path(const std::string &ini)
{
	size_t slash = ini.find_last_of('/');
	size_t dot = ini.find_last_of('.');
	if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
		return ini + ".runlog";
	return ini.substr(0, dot) + ".runlog";
}

FILE *Gv_Open_Run_Log(const std::string &path, int append)
{
	const int flags = append ? O_RDWR | O_APPEND | O_CREAT : O_RDONLY;
	int fd = Gv_Open_Regular(path, flags | O_NOFOLLOW, 0644);
	if (fd < 0)
		return nullptr;
	FILE *file = fdopen(fd, append ? "a+" : "r");
	if (!file)
		close(fd);
	return file;
}

std::vector<std::string> Gv_Run_Warnings(const std::string &ini)
{
	static const char WARNING_TAG[] = "RUN WARNING: ";
	std::vector<std::string> warnings;
	FILE *file = Gv_Open_Run_Log(Gv_Run_Log_Path(ini));
	if (!file)
		return warnings;
	std::string line;
	while (Gv_Read_Line(file, line))
		if (line.compare(0, sizeof WARNING_TAG - 1, WARNING_TAG) == 0)
			warnings.push_back(line.substr(sizeof WARNING_TAG - 1));
	std::fclose(file);
	return warnings;
}

std::vector<std::string> Gv_Last_Lines(const std::string &path, int count)
{
	// Engine output can make a long log; its end is enough.
	const long TAIL = 65536;
	std::vector<std::string> lines;
	FILE *file = Gv_Open_Run_Log(path);
	if (!file)
		return lines;
	std::string text;
	// A log that cannot be measured (not a plain file) is read from its start.
	long size = std::fseek(file, 0, SEEK_END) == 0 ? std::ftell(file) : -1;
	long start = size > TAIL ? size - TAIL : 0;
	if (size >= 0 && std::fseek(file, start, SEEK_SET) == 0)
	{
		text.resize(static_cast<size_t>(size - start));
		text.resize(std::fread(text.data(), 1, text.size(), file));
	}
	std::fclose(file);
	size_t end = text.find_last_not_of("\r\n");
	while (end != std::string::npos && static_cast<int>(lines.size()) < count)
	{
		size_t begin = text.find_last_of('\n', end);
		begin = begin == std::string::npos ? 0 : begin + 1;
		std::string line = text.substr(begin, end + 1 - begin);
		if (!line.empty() && line.back() == '\r')
			line.pop_back();
		lines.insert(lines.begin(), line);
		// Empty lines between are passed over.
		end = begin == 0 ? std::string::npos : text.find_last_not_of("\r\n", begin - 1);
	}
	return lines;
}

std::string Gv_Last_Line(const std::string &path)
{
	std::vector<std::string> last = Gv_Last_Lines(path, 1);
	return last.empty() ? std::string() : last.back();
}
