#include "platform/spawn.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>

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

} // namespace

void Gv_Reap_Detached()
{
	started.erase(std::remove_if(started.begin(), started.end(),
					  [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; }),
		started.end());
}

int Gv_Start_Detached(const std::string &program, const std::vector<std::string> &arguments,
	const std::string &folder, pid_t *process, std::string *error)
{
	Gv_Reap_Detached();

	std::vector<char *> argv;
	argv.push_back(const_cast<char *>(program.c_str()));
	for (const std::string &argument : arguments)
		argv.push_back(const_cast<char *>(argument.c_str()));
	argv.push_back(nullptr);

	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	if (!folder.empty())
		posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
	posix_spawn_file_actions_addclosefrom_np(&actions, 3);

	posix_spawnattr_t attributes;
	posix_spawnattr_init(&attributes);
	sigset_t none, all;
	sigemptyset(&none);
	sigfillset(&all);
	posix_spawnattr_setsigmask(&attributes, &none);
	posix_spawnattr_setsigdefault(&attributes, &all);
	posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

	pid_t pid = 0;
	int result = 0;
	auto spawn = [&] { result = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ); };
	try
	{
		// A thread of its own takes the idle priority, so that the program starts with it
		// and this one keeps its own.
		std::thread starter([&] {
			Idle_Thread();
			spawn();
		});
		starter.join();
	}
	catch (const std::system_error &)
	{
		spawn();
		if (result == 0)
			setpriority(PRIO_PROCESS, pid, IDLE_NICE);
	}

	posix_spawnattr_destroy(&attributes);
	posix_spawn_file_actions_destroy(&actions);

	if (result != 0)
	{
		if (error)
			*error = std::strerror(result);
		return 0;
	}
	started.push_back(pid);
	if (process)
		*process = pid;
	if (error)
		error->clear();
	return 1;
}
