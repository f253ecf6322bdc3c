// cordo <project>.ini [descriptor]: runs the engines of an engine-run ini (engines/runctl.h).
// A program that wants to know when the run is over hands the write end of a pipe as the
// descriptor; the controller writes "1057 <exit code>\n" on it at the end and closes it.
// Exit codes: 0 the run is complete, 1 it failed, 2 it was refused or the command line is wrong.
// The run is marked beside the ini while it goes (<project>.running, platform/runwatch.h),
// as a run that gvdr or runsmith starts is: a run of the project, or of another project of
// its folder, going refuses it (exit code 2, that run named). The run's processes are a
// process group of their own, which the controller leads (one started from a script makes
// one): the mark names it, and a Stop from another program ends it and nothing else.

#include "engines/runctl.h"
#include "platform/files.h"
#include "platform/runwatch.h"
#include "platform/spawn.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <string>
#include <unistd.h>

namespace {

const char *const USAGE = "usage: cordo <project>.ini [descriptor]\n";

// The report descriptor named on the command line, or -1 when the text names no open one.
int Report_Descriptor(const char *text)
{
	char *end = nullptr;
	errno = 0;
	long fd = std::strtol(text, &end, 10);
	if (errno || end == text || *end || fd < 0 || fd > 65535 || fcntl(static_cast<int>(fd), F_GETFD) < 0)
		return -1;
	return static_cast<int>(fd);
}

void Report(int fd, int code)
{
	// Whoever listens may have gone; that is no reason to die.
	std::signal(SIGPIPE, SIG_IGN);
	std::string line = "1057 " + std::to_string(code) + "\n";
	while (write(fd, line.data(), line.size()) < 0 && errno == EINTR)
		;
	close(fd);
}

// The run's guard: a process of the controller's own group that outlives nothing of it.
// When the controller ends, however it ends (a kill too), the guard is told by the system
// and ends every process left in the group: an engine's own children as well, which the
// death signal of the engines (Gv_Run_Program) does not reach. Only where the controller
// leads a group of its own.
pid_t Guard_Group()
{
	const pid_t controller = getpid();
	if (getpgrp() != controller)
		return 0;
	const int TOLD = SIGRTMIN + 1;
	sigset_t told;
	sigemptyset(&told);
	sigaddset(&told, TOLD);
	sigprocmask(SIG_BLOCK, &told, nullptr);
	pid_t guard = fork();
	if (guard != 0)
	{
		sigprocmask(SIG_UNBLOCK, &told, nullptr);
		return guard > 0 ? guard : 0;
	}
	// What stops the run reaches the controller, which ends its log first.
	for (int signal_number : {SIGTERM, SIGINT, SIGHUP, SIGPIPE})
		std::signal(signal_number, SIG_IGN);
	syscall(SYS_close_range, 3, ~0U, 0);
	prctl(PR_SET_PDEATHSIG, TOLD);
	if (getppid() == controller)
		while (sigwaitinfo(&told, nullptr) < 0)
			;
	kill(-controller, SIGKILL);
	_exit(0);
}

} // namespace

int main(int argc, char **argv)
{
	// A file-size limit fails the write that meets it, which the run reports, rather than
	// ending the controller without a word; the engines start with the signal as it was.
	std::signal(SIGXFSZ, SIG_IGN);
	if (argc < 2 || argc > 3)
	{
		std::fputs(USAGE, stderr);
		return RUN_CONTROLLER::RUN_REFUSED;
	}
	int report = -1;
	if (argc == 3)
	{
		report = Report_Descriptor(argv[2]);
		if (report < 0)
		{
			std::fprintf(stderr, "cordo: %s is not an open descriptor\n%s", argv[2], USAGE);
			return RUN_CONTROLLER::RUN_REFUSED;
		}
		// The engines get nothing of it.
		fcntl(report, F_SETFD, FD_CLOEXEC);
	}
	// Stopped (the program that started the run ends it, and the engines with it: they share
	// the controller's process group), the controller still ends its log and reports.
	struct sigaction stop = {};
	stop.sa_handler = [](int) { RUN_CONTROLLER::Stop_Asked(); };
	sigemptyset(&stop.sa_mask);
	for (int signal_number : {SIGTERM, SIGINT, SIGHUP})
		sigaction(signal_number, &stop, nullptr);
	// Nothing the controller meets ends it without its report: a report left unwritten tells
	// its listener nothing of the engines still running.
	std::signal(SIGPIPE, SIG_IGN);
	// Started by a program, the controller leads a session of its own; started by a shell
	// that keeps jobs apart, a group of its own. Started from a script it would share the
	// script's group, which the run's mark would then name for a Stop to end.
	if (getpgrp() != getpid())
		setpgid(0, 0);
	const pid_t guard = Guard_Group();
	// What an engine leaves running when it ends comes to the controller, which ends it.
	const int adopting = Gv_Adopt_Orphans();
	RUN_CONTROLLER controller(Gv_Program_Folder(argv[0]));
	if (adopting)
		controller.Adopting(guard);
	controller.Marking(getppid());
	int code = RUN_CONTROLLER::RUN_FAILED;
	try
	{
		code = controller.Run(argv[1]);
	}
	catch (const std::exception &failure)
	{
		code = controller.Failed_Within(failure.what());
	}
	// Started by hand, it says how the run ended; started by a program, the log and the
	// report say it, and the standard error stream what no log took.
	if (isatty(STDOUT_FILENO))
	{
		std::printf("%s\n", controller.Last_Line().c_str());
		if (controller.Warnings())
			std::printf("with %d warning%s: the lines \"RUN WARNING: \" of %s\n", controller.Warnings(),
				controller.Warnings() == 1 ? "" : "s", Gv_Run_Log_Path(argv[1]).c_str());
	}
	else if (controller.Unlogged())
		std::fprintf(stderr, "cordo: %s\n", controller.Last_Line().c_str());
	if (report >= 0)
		Report(report, code);
	return code;
}
