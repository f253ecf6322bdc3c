// Keys typed through the X server into a window of another program (gvdr started as a user
// starts it), again until the program shows that it took them, as a user types again: a key
// typed before the window takes keys, or while the program drops the input of its long work,
// is lost. When the program's number is given, the keys wait (a minute at most) until it
// waits for input: idle, its processor time standing still. A busy machine slows the program,
// which then works longer and drops what comes meanwhile; a form half typed once is not
// typed right again. They are typed again after five seconds, then after waits that double,
// a minute at most, for some three minutes in all.
#pragma once

#include "kit/kit_xin.h"
#include "tests/core/procwait.h"

#include <algorithm>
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
	double wait = 5;
	for (double waited = 0; waited < 180 && !window.empty() && !taken(); waited += wait, wait = std::min(wait * 2, 60.0))
	{
		if (program > 0)
			Await_Idle(program);
		if (Kit_X_Point_At(window.c_str()))
			keys();
		child_wait::Poll_For(wait, taken);
	}
	return taken();
}
