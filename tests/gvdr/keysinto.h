// Keys typed through the X server into a window of another program (gvdr started as a user
// starts it), once: when the window is shown and, when the program's number is given, the
// program waits for input (idle, its processor time standing still; a minute at most), as a
// user waits for the window before typing. Keys the program then loses fail the test: they
// are never typed again, so that a lost key cannot hide.
#pragma once

#include "kit/kit_xin.h"
#include "tests/core/procwait.h"

#include <sstream>
#include <functional>
#include <string>

// The process's state letter and its processor time in ticks (user and system, all its
// threads); 0 when it cannot be read.
inline char Process_Use(pid_t program, unsigned long long *ticks)
{
	std::istringstream fields(child_wait::Stat_Fields(program));
	char state = 0;
	std::string skip;
	unsigned long long user = 0, system = 0;
	fields >> state;
	for (int field = 4; field <= 13; ++field)
		fields >> skip;
	fields >> user >> system;
	*ticks = user + system;
	return fields ? state : 0;
}

// Waits, at most `seconds`, until the program sleeps with its processor time unchanged over
// three looks a tenth of a second apart: it is waiting for input, not working.
inline bool Await_Idle(pid_t program, double seconds = 60)
{
	unsigned long long last = ~0ull;
	int still = 0;
	return child_wait::Poll_For(seconds, [&] {
		unsigned long long ticks = 0;
		char state = Process_Use(program, &ticks);
		still = state == 'S' && ticks == last ? still + 1 : 0;
		last = ticks;
		if (state == 0)
			return 1;
		if (still < 3)
			usleep(100000);
		return still >= 3 ? 1 : 0;
	}) == 1;
}

inline bool Keys_Into(const std::string &window, const std::function<void()> &keys, const std::function<bool()> &taken,
	pid_t program = 0)
{
	if (window.empty())
		return taken();
	// The limits are a hang's: a busy machine's slow program comes well within them.
	child_wait::Poll_For(120, [&] {
		if (taken())
			return 1;
		if (program > 0)
			Await_Idle(program);
		if (!Kit_X_Point_At(window.c_str()))
			return 0;
		keys();
		return 1;
	});
	return child_wait::Poll_For(180, taken) != 0;
}
