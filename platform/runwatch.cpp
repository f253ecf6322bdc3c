#include "platform/runwatch.h"

#include "core/dirlist.h"
#include "core/utf8.h"
#include "core/regfile.h"
#include "core/holder.h"
#include "core/nameact.h"
#include "core/projlock.h"
#include "platform/files.h"
#include "platform/spawn.h"
#include "core/textline.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <sstream>
#include <dirent.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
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
	following = 0;
	received.clear();
	run_ini.clear();

	// One run of a project at a time, whoever started the one going: it is marked before
	// the controller starts, by this program until the controller's group is known.
	pid_t other = 0;
	std::string other_ini;
	if (!Gv_Mark_Run(ini, getpid(), 0, &other, &other_ini))
	{
		if (error)
			*error = other ? Gv_Run_Going_Text(ini, other, other_ini)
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
	if (following)
		return Follow_Process();
	char buffer[64];
	// Why no report came, for the log: each cause points somewhere else.
	std::string why;
	int ours = 1;
	for (;;)
	{
		ssize_t got = read(descriptor, buffer, sizeof buffer);
		if (got > 0)
		{
			received.append(buffer, got);
			size_t end = received.find('\n');
			if (end != std::string::npos || received.size() > sizeof buffer)
			{
				std::string line = received.substr(0, end);
				result = Report_Code(line);
				if (result == RUN_LOST)
					why = "its report pipe brought \"" + Gv_Excerpt(Gv_Shown_Line(line, line.size()), 80) +
						"\" in place of a report";
				break;
			}
			continue;
		}
		if (got < 0 && errno == EINTR)
			continue;
		if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
			return RUN_PENDING;
		why = got == 0 ? std::string("its report pipe ended without a report")
		               : std::string("its report pipe could not be read (") + std::strerror(errno) + ")";
		// A number closed behind our back may be another file's by now: it is not closed again.
		ours = !(got < 0 && errno == EBADF);
		result = RUN_LOST;
		break;
	}
	if (ours)
		close(descriptor);
	descriptor = -1;
	if (result == RUN_LOST && !stopping)
	{
		// Without its pipe the run is followed to the controller's end, whose exit code is
		// its report's.
		int status = 0;
		pid_t got = process > 0 ? waitpid(process, &status, WNOHANG) : -1;
		int watched = got == 0 ? static_cast<int>(syscall(SYS_pidfd_open, process, 0)) : -1;
		if (watched >= 0)
		{
			fcntl(watched, F_SETFD, FD_CLOEXEC);
			lost_why = why;
			descriptor = watched;
			following = 1;
			result = RUN_PENDING;
			return result;
		}
		return Lost(why, got == process || (got == 0 && Reap(&status)), status, 0);
	}
	Reap();
	Unmark();
	return result;
}

int ENGINE_RUN_WATCH::Follow_Process()
{
	int status = 0;
	pid_t got = waitpid(process, &status, WNOHANG);
	if (got == 0)
		return RUN_PENDING;
	close(descriptor);
	descriptor = -1;
	following = 0;
	return Lost(lost_why, got == process, status, 1);
}

int ENGINE_RUN_WATCH::Lost(std::string why, int ended, int status, int followed)
{
	// Followed to its end, the controller said how the run went by its exit code.
	if (followed && ended && WIFEXITED(status) && WEXITSTATUS(status) <= RUN_NOT_CONVERGED)
		result = WEXITSTATUS(status);
	else if (stopping)
		result = RUN_LOST;
	else
	{
		result = RUN_LOST;
		// Whatever ended the controller, no engine of its run goes on writing results that
		// nobody follows, and the log says the run failed, and why no report came.
		if (ended && WIFSIGNALED(status))
			why += "; the controller was ended by signal " + std::to_string(WTERMSIG(status));
		else if (ended)
			why += "; the controller ended with exit code " + std::to_string(WEXITSTATUS(status));
		Gv_End_Run_Group(process, 0);
		Reap();
		Gv_End_Run_Log(run_ini, std::string(LOST_TEXT) + " (" + why + ")");
	}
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

std::string Gv_Run_Going_Text(const std::string &ini, pid_t group, const std::string &its_ini, GV_RUN_KEEPS keeps)
{
	const std::string going = " is going (process group " + std::to_string(group) + "): ";
	const int files = keeps == GV_KEEPS_ENGINE_FILES;
	if (its_ini == ini)
		return "a run of " + ini + going +
			(files ? "its engines read the engines' files, which stay as they are until it has ended"
				   : "a new run can start once it has ended");
	return "a run of another project in the folder, " + its_ini + "," + going +
		"the engines' files are the same for both, and " +
		(files ? "stay as they are until it has ended" : "a new run can start once it has ended");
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
			following = 0;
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

int ENGINE_RUN_WATCH::Reap(int *status)
{
	// The controller ends right after its report: it is waited for here, so that it does not
	// stay behind as a zombie until the next run. One that lingers is reaped at the next
	// start (Gv_Start_Detached).
	if (process <= 0)
		return 0;
	for (int round = 0; round < 100; ++round)
	{
		pid_t got = waitpid(process, status, WNOHANG);
		if (got == process)
			return 1;
		if (got < 0 && errno != EINTR)
			return 0;
		if (got == 0)
			usleep(10000);
	}
	return 0;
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
	{
		// The log says why the report was lost.
		const std::string lost = std::string("RUN FAILED: ") + LOST_TEXT;
		std::string last = Gv_Excerpt(Gv_Last_Line(Gv_Run_Log_Path(ini)), 400);
		return last.compare(0, lost.size(), lost) == 0 ? last : lost;
	}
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

// ---------------------------------------------------------------- the run's mark

namespace {

struct RUN_MARK
{
	std::string host;
	long long group = 0;
	unsigned long long started = 0;
};

std::string Mark_Text(pid_t group)
{
	return "host " + PROJECT_LOCK::Host_Name() + "\ngroup " + std::to_string(group) + "\nstarted " +
		std::to_string(Gv_Process_Start(group)) + "\n";
}

// Reads the mark at `path` (`file`, when given, the file read); 1 when it is one.
int Read_Mark(const std::string &path, RUN_MARK &mark, struct stat *file = nullptr)
{
	int fd = Gv_Open_Regular(path, O_RDONLY | O_NOFOLLOW);
	if (fd < 0)
		return 0;
	// A mark's text is a few short lines: more is no mark.
	char text[512] = {};
	ssize_t got = pread(fd, text, sizeof text - 1, 0);
	if (file && fstat(fd, file) != 0)
		got = -1;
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
			mark.group = std::strtoll(value.c_str(), nullptr, 10);
		else if (key == "started")
			mark.started = std::strtoull(value.c_str(), nullptr, 10);
	}
	return !mark.host.empty() && mark.group > 1 && mark.started > 0;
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
		long long process_group = 0;
		unsigned long long started = 0;
		if (Gv_Process_Status(std::strtoll(entry->d_name, nullptr, 10), state, process_group, started) &&
			process_group == group && state != 'Z' && state != 'X')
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
	// A group of a number no process can have is none.
	if (mark.host != PROJECT_LOCK::Host_Name() || !Gv_Possible_Process(mark.group))
		return 0;
	// Judged as a lock's holder is (core/holder.h): the number of a group is no other
	// process's while the group lasts, so a first process of that number started at another
	// time means the run's group has ended. A mark made before the controller started names
	// the program that started it, alive; once the first process has ended, the group's
	// others may still run.
	switch (Gv_Holder_State(mark.group, mark.started))
	{
	case GV_HOLDER_ALIVE:
		return 1;
	case GV_HOLDER_OTHER:
		return 0;
	default:
		return Group_Alive(static_cast<pid_t>(mark.group));
	}
}

int Is_End_Line(const std::string &line)
{
	return line.rfind("RUN FAILED: ", 0) == 0 || line == "RUN COMPLETE" || line.rfind(GV_NOT_CONVERGED_TAG, 0) == 0;
}

// The group of a run of another project going in the folder of the mark `path`, else 0:
// the engines' input and run files have the same names for every project of a folder, so
// two runs there would write each other's files. `found_mark` gets that run's mark.
pid_t Other_Run_In_Folder(const std::string &path, std::string *found_mark = nullptr)
{
	const size_t slash = path.find_last_of('/');
	const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
	const std::string own = path.substr(slash == std::string::npos ? 0 : slash + 1);
	const std::string tag = ".running";
	std::vector<GV_FOLDER_ENTRY> listing;
	Gv_List_Folder(folder, listing);
	for (const GV_FOLDER_ENTRY &entry : listing)
	{
		const std::string &name = entry.name;
		if (name == own || name.size() <= tag.size() || name.compare(name.size() - tag.size(), tag.size(), tag) != 0)
			continue;
		RUN_MARK mark;
		if (Read_Mark(folder + "/" + name, mark) && Going(mark))
		{
			if (found_mark)
				*found_mark = folder + "/" + name;
			return static_cast<pid_t>(mark.group);
		}
	}
	return 0;
}

} // namespace

std::string Gv_Run_Mark_Path(const std::string &ini)
{
	std::string log = Gv_Run_Log_Path(ini);
	return log.substr(0, log.size() - std::strlen(".runlog")) + ".running";
}

namespace {

// The engine-run ini of a run's mark: it stands beside that run's ini and log, named as they are.
std::string Mark_Ini(const std::string &mark)
{
	return mark.substr(0, mark.size() - std::strlen(".running")) + ".ini";
}

} // namespace

pid_t Gv_Run_Going(const std::string &ini)
{
	RUN_MARK mark;
	return Read_Mark(Gv_Run_Mark_Path(ini), mark) && Going(mark) ? static_cast<pid_t>(mark.group) : 0;
}

pid_t Gv_Folder_Run_Going(const std::string &ini, std::string *its_ini)
{
	if (pid_t own = Gv_Run_Going(ini))
	{
		if (its_ini)
			*its_ini = ini;
		return own;
	}
	std::string mark;
	pid_t other = Other_Run_In_Folder(Gv_Run_Mark_Path(ini), &mark);
	if (other && its_ini)
		*its_ini = Mark_Ini(mark);
	return other;
}

std::string Gv_Run_Ended_Text(const std::string &ini)
{
	const int complete = Gv_Last_Line(Gv_Run_Log_Path(ini)) == "RUN COMPLETE";
	return "The run of the engines has ended: " + ENGINE_RUN_WATCH::Outcome(complete ? 0 : 1, ini);
}

int Gv_Mark_Run(const std::string &ini, pid_t group, pid_t replacing, pid_t *other, std::string *other_ini)
{
	const std::string path = Gv_Run_Mark_Path(ini);
	// A mark of our own: the group's itself, or one its starter made for it, who judged the
	// folder's runs as it did.
	RUN_MARK standing;
	const int readable = Read_Mark(path, standing);
	if (readable && standing.group == group && Going(standing))
		return 1;
	const int ours = readable && replacing > 0 && standing.group == replacing && Going(standing);
	std::string found_mark;
	if (pid_t elsewhere = ours ? 0 : Other_Run_In_Folder(path, &found_mark))
	{
		if (other)
			*other = elsewhere;
		if (other_ini)
			*other_ini = Mark_Ini(found_mark);
		errno = EEXIST;
		return 0;
	}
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
		struct stat read = {};
		int readable = Read_Mark(path, mark, &read);
		if (readable && mark.group == replacing && replacing > 0)
		{
			// Our own mark, of the controller's group now.
			marked = rename(own.c_str(), path.c_str()) == 0;
			break;
		}
		if (readable && Going(mark))
		{
			// The group's own mark, made meanwhile (by the controller itself) stands.
			if (mark.group == group)
				marked = 1;
			else
			{
				if (other)
					*other = static_cast<pid_t>(mark.group);
				if (other_ini)
					*other_ini = ini;
				errno = EEXIST;
			}
			break;
		}
		// Stale, or not a mark at all: it goes (the file judged, not a mark another run made in
		// its place meanwhile), and the link is tried again.
		if (read.st_ino != 0)
			Gv_Remove_Path_Checked(path, read);
		else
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
	struct stat read;
	// The mark read goes, not one another run put in its place meanwhile.
	if (group > 0 && Read_Mark(path, mark, &read) && mark.group == group)
		Gv_Remove_Path_Checked(path, read);
}

int Gv_Remove_Ended_Run_Mark(const std::string &ini)
{
	RUN_MARK mark;
	const std::string path = Gv_Run_Mark_Path(ini);
	struct stat read;
	// Another host's runs cannot be asked; a file that is no mark is left as it is.
	if (!Read_Mark(path, mark, &read) || mark.host != PROJECT_LOCK::Host_Name() || Going(mark))
		return 0;
	// The mark judged, not one a run put in its place meanwhile.
	return Gv_Remove_Path_Checked(path, read) == 0;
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
