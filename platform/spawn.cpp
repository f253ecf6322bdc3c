#include "platform/spawn.h"

#include "core/dirlist.h"
#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace {

const int IDLE_NICE = 19;

std::vector<pid_t> started;

// Turns the calling thread to idle priority. On Linux the nice value and the scheduling
// policy belong to a thread, and a spawned program takes both from the thread that
// spawned it.
void Idle_Thread()
{
	setpriority(PRIO_PROCESS, 0, IDLE_NICE);
	struct sched_param param = {};
	sched_setscheduler(0, SCHED_IDLE, &param);
}

// What every program we start shares: its arguments handed over as they are, the folder it
// runs in, and signals as a freshly started program has them, whatever we block or ignore.
class SPAWN
{
public:
	SPAWN(const std::string &program, const std::vector<std::string> &arguments, const std::string &folder,
		short flags)
		: path(program)
	{
		// A relative path names the program the caller sees from its own folder, not one
		// seen from the folder the program is to run in.
		if (!path.empty() && path[0] != '/' && !folder.empty())
			path = Gv_Current_Folder() + path;
		argv.push_back(const_cast<char *>(path.c_str()));
		for (const std::string &argument : arguments)
			argv.push_back(const_cast<char *>(argument.c_str()));
		argv.push_back(nullptr);
		posix_spawn_file_actions_init(&actions);
		if (!folder.empty())
			posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
		posix_spawnattr_init(&attributes);
		sigset_t none, all;
		sigemptyset(&none);
		sigfillset(&all);
		posix_spawnattr_setsigmask(&attributes, &none);
		posix_spawnattr_setsigdefault(&attributes, &all);
		posix_spawnattr_setflags(&attributes, flags | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
	}
	~SPAWN()
	{
		posix_spawnattr_destroy(&attributes);
		posix_spawn_file_actions_destroy(&actions);
	}

	// Answers 0 or the error number.
	int Start(pid_t *pid) { return posix_spawn(pid, argv[0], &actions, &attributes, argv.data(), environ); }

	posix_spawn_file_actions_t actions;

private:
	std::string path;
	std::vector<char *> argv;
	posix_spawnattr_t attributes;
};

int Failed(int number, std::string *error)
{
	if (error)
		*error = std::strerror(number);
	return 0;
}

} // namespace

void Gv_Reap_Detached()
{
	started.erase(std::remove_if(started.begin(), started.end(),
					  [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; }),
		started.end());
}

int Gv_Start_Detached(const std::string &program, const std::vector<std::string> &arguments,
	const std::string &folder, pid_t *process, std::string *error, int kept_descriptor)
{
	Gv_Reap_Detached();

	SPAWN spawn(program, arguments, folder, POSIX_SPAWN_SETSID);
	if (kept_descriptor > 2)
	{
		for (int fd = 3; fd < kept_descriptor; ++fd)
			posix_spawn_file_actions_addclose(&spawn.actions, fd);
		// A descriptor duplicated onto itself loses its close-on-exec mark.
		posix_spawn_file_actions_adddup2(&spawn.actions, kept_descriptor, kept_descriptor);
		posix_spawn_file_actions_addclosefrom_np(&spawn.actions, kept_descriptor + 1);
	}
	else
	{
		if (kept_descriptor >= 0)
			posix_spawn_file_actions_adddup2(&spawn.actions, kept_descriptor, kept_descriptor);
		posix_spawn_file_actions_addclosefrom_np(&spawn.actions, 3);
	}

	pid_t pid = 0;
	int result = 0;
	try
	{
		// A thread of its own takes the idle priority, so that the program starts with it
		// and this one keeps its own.
		std::thread starter([&] {
			Idle_Thread();
			result = spawn.Start(&pid);
		});
		starter.join();
	}
	catch (const std::system_error &)
	{
		result = spawn.Start(&pid);
		if (result == 0)
			setpriority(PRIO_PROCESS, pid, IDLE_NICE);
	}
	if (result != 0)
		return Failed(result, error);
	started.push_back(pid);
	if (process)
		*process = pid;
	if (error)
		error->clear();
	return 1;
}

int Gv_Run_Program(const std::string &program, const std::vector<std::string> &arguments, const std::string &folder,
	int input, int output, int *status, std::string *error)
{
	// Made before the fork: the child may do nothing but what is safe between fork and exec.
	std::string path = program;
	if (!path.empty() && path[0] != '/' && !folder.empty())
		path = Gv_Current_Folder() + path;
	std::vector<char *> argv{const_cast<char *>(path.c_str())};
	for (const std::string &argument : arguments)
		argv.push_back(const_cast<char *>(argument.c_str()));
	argv.push_back(nullptr);
	int report[2];
	if (pipe2(report, O_CLOEXEC) != 0)
		return Failed(errno, error);
	const pid_t parent = getpid();
	pid_t pid = fork();
	if (pid < 0)
	{
		int number = errno;
		close(report[0]);
		close(report[1]);
		return Failed(number, error);
	}
	if (pid == 0)
	{
		// The program ends with the one that waits for it, however that ends: nothing it
		// runs is left behind writing files nobody follows. A parent gone before this line
		// took effect is seen at once.
		prctl(PR_SET_PDEATHSIG, SIGKILL);
		int number = 0;
		if (getppid() != parent)
			_exit(127);
		sigset_t none;
		sigemptyset(&none);
		for (int signal_number = 1; signal_number < NSIG; ++signal_number)
			if (signal_number != SIGKILL && signal_number != SIGSTOP)
				signal(signal_number, SIG_DFL);
		sigprocmask(SIG_SETMASK, &none, nullptr);
		if (!folder.empty() && chdir(folder.c_str()) != 0)
			number = errno;
		else if (dup2(input, 0) < 0 || dup2(output, 1) < 0 || dup2(output, 2) < 0)
			number = errno;
		else
		{
			int kept = report[1] > 2 ? report[1] : fcntl(report[1], F_DUPFD_CLOEXEC, 3);
			for (int fd = 3; fd < kept; ++fd)
				close(fd);
			if (kept >= 0)
				syscall(SYS_close_range, kept + 1, ~0U, 0);
			execv(argv[0], argv.data());
			number = errno;
			if (kept >= 0)
				while (write(kept, &number, sizeof number) < 0 && errno == EINTR)
					;
			_exit(127);
		}
		while (write(report[1], &number, sizeof number) < 0 && errno == EINTR)
			;
		_exit(127);
	}
	close(report[1]);
	// The child's word why it could not start; nothing when the program runs.
	int number = 0;
	ssize_t got;
	while ((got = read(report[0], &number, sizeof number)) < 0 && errno == EINTR)
		;
	close(report[0]);
	int ended = 0;
	while (waitpid(pid, &ended, 0) < 0 && errno == EINTR)
		;
	if (got == static_cast<ssize_t>(sizeof number) && number != 0)
		return Failed(number, error);
	if (status)
		*status = ended;
	if (error)
		error->clear();
	return 1;
}

int Gv_Adopt_Orphans()
{
	return prctl(PR_SET_CHILD_SUBREAPER, 1) == 0;
}

namespace {

// The children of this process but `spare`: the processes of the system whose parent it is.
// 0, else the error number of listing the processes (ENOMEM: memory refused).
int Children_But(pid_t spare, std::vector<pid_t> &children)
{
	children.clear();
	const pid_t self = getpid();
	std::vector<GV_FOLDER_ENTRY> processes;
	if (int error = Gv_List_Folder("/proc", processes))
		return error;
	for (const GV_FOLDER_ENTRY &entry : processes)
	{
		const std::string &name = entry.name;
		if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos)
			continue;
		// "pid (command) state ppid ...": the command may hold blanks and parentheses.
		FILE *stat = std::fopen(("/proc/" + name + "/stat").c_str(), "r");
		if (!stat)
			continue;
		char text[1024];
		size_t got = std::fread(text, 1, sizeof text - 1, stat);
		std::fclose(stat);
		text[got] = '\0';
		const char *end = std::strrchr(text, ')');
		char state = 0;
		int parent = 0;
		const pid_t pid = static_cast<pid_t>(std::atol(name.c_str()));
		if (end && std::sscanf(end + 1, " %c %d", &state, &parent) == 2 && parent == self && pid != spare)
			children.push_back(pid);
	}
	return 0;
}

} // namespace

int Gv_End_Adopted(pid_t spare)
{
	int ended = 0;
	// A child may start another as it is ended; that one comes to us in turn. A few rounds
	// end any such chain.
	for (int round = 0; round < 100; ++round)
	{
		std::vector<pid_t> children;
		if (int error = Children_But(spare, children))
		{
			errno = error;
			return -1;
		}
		if (children.empty())
			break;
		for (pid_t child : children)
			kill(child, SIGKILL);
		for (pid_t child : children)
		{
			int status = 0;
			while (waitpid(child, &status, 0) < 0 && errno == EINTR)
				;
		}
		ended += static_cast<int>(children.size());
	}
	return ended;
}

int Gv_Process_Descriptor(pid_t pid)
{
	if (pid <= 0)
		return -1;
	return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
}
