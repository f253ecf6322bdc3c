// Time from starting gvdr to its first window appearing on the X display (run it with a
// display, e.g. under xvfb-run), and of xlogo by the same method as its anchor. The program
// starts in a folder that holds the nine required files, so the window is the program's main
// window.
#include "tests/core/procwait.h"

#include <benchmark/benchmark.h>

#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <ctime>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

static fs::path Prepare_Folder()
{
	fs::path folder = fs::temp_directory_path() / ("gv_bench_start_" + std::to_string(getpid()));
	fs::create_directories(folder / "temp");
	for (const char *name : {"ENGINE.DAT", "DIR_WIN.DAT", "EURO.BIN", "TRIP.BIN", "BOLD.BIN", "LITT.BIN", "SCRI.BIN",
			 "SIMP.BIN", "GOTH.BIN"})
	{
		fs::path built = fs::path(GV_BIN_DIR) / name;
		if (fs::exists(built))
			fs::copy_file(built, folder / name, fs::copy_options::overwrite_existing);
		else
			std::ofstream(folder / name) << "x";
	}
	return folder;
}

// Waits for a window to be mapped on the root window; 0 after five seconds without one.
static int Wait_For_Map(Display *display)
{
	int fd = ConnectionNumber(display);
	auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
	while (std::chrono::steady_clock::now() < deadline)
	{
		while (XPending(display))
		{
			XEvent event;
			XNextEvent(display, &event);
			if (event.type == MapNotify)
				return 1;
		}
		fd_set read;
		FD_ZERO(&read);
		FD_SET(fd, &read);
		timeval wait = {0, 100000};
		select(fd + 1, &read, nullptr, nullptr, &wait);
	}
	return 0;
}

// The processor seconds the running process pid has used so far, over all its threads;
// -1 when they cannot be read.
static double Process_Seconds(pid_t pid)
{
	clockid_t clock;
	timespec t{};
	if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &t) != 0)
		return -1.0;
	return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Starts the program (by path, no arguments) in the folder and times it to its first window
// mapped, in each iteration; the counter gives its own processor time to that moment.
static void First_Window(benchmark::State &state, const std::string &program, const char *counter)
{
	Display *display = XOpenDisplay(nullptr);
	if (!display)
	{
		state.SkipWithError("no X display");
		return;
	}
	XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
	fs::path folder = Prepare_Folder();
	double child_cpu = 0.0; // processor seconds of the started programs, summed
	for (auto _ : state)
	{
		XSync(display, True);
		auto start = std::chrono::steady_clock::now();
		pid_t child = fork();
		if (child == 0)
		{
			if (chdir(folder.c_str()) != 0)
				_exit(3);
			setenv("GVTEMP", (folder / "temp").c_str(), 1);
			execl(program.c_str(), program.c_str(), (char *)nullptr);
			_exit(4);
		}
		int shown = Wait_For_Map(display);
		auto end = std::chrono::steady_clock::now();
		// Its processor time at the moment its window came, summed over its threads; not
		// the time it takes to end.
		double cpu = Process_Seconds(child);
		// Killed, it ends at once unless the system holds it; then it is waited for no longer.
		kill(child, SIGKILL);
		std::string report;
		if (child > 0 && child_wait::Wait_Or_Kill(child, program, 30, &report) == -1)
		{
			std::fprintf(stderr, "%s\n", report.c_str());
			state.SkipWithError(report.c_str());
			break;
		}
		if (cpu < 0.0)
		{
			state.SkipWithError((program + ": its processor time could not be read").c_str());
			break;
		}
		child_cpu += cpu;
		if (!shown)
		{
			state.SkipWithError((program + " showed no window").c_str());
			break;
		}
		state.SetIterationTime(std::chrono::duration<double>(end - start).count());
	}
	// The program's own processor time to its window.
	if (state.iterations() > 0)
		state.counters[counter] = 1e3 * child_cpu / static_cast<double>(state.iterations());
	XCloseDisplay(display);
	fs::remove_all(folder);
}

static void BM_Gvdr_First_Window(benchmark::State &state)
{
	First_Window(state, std::string(GV_BIN_DIR) + "/gvdr", "gvdr_cpu_ms");
}
BENCHMARK(BM_Gvdr_First_Window)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The anchor: X's own small program (x11-apps) to its window by the same method.
static void BM_Xlogo_First_Window(benchmark::State &state)
{
	const std::string xlogo = "/usr/bin/xlogo";
	if (access(xlogo.c_str(), X_OK) != 0)
	{
		state.SkipWithError("no /usr/bin/xlogo (Debian x11-apps)");
		return;
	}
	First_Window(state, xlogo, "xlogo_cpu_ms");
}
BENCHMARK(BM_Xlogo_First_Window)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
