// Keys typed through the X server into a window of another program (gvdr started as a user
// starts it), again until the program shows that it took them, as a user types again: a key
// typed before the window takes keys, or while the program drops the input of its long work,
// is lost. They are typed again after five seconds, then after waits that double, a minute
// at most, for some three minutes in all: a program that lost them soon gets them again, and
// one that a loaded machine slows is rarely given them twice.
#pragma once

#include "kit/kit_xin.h"
#include "tests/core/procwait.h"

#include <algorithm>
#include <functional>
#include <string>

inline bool Keys_Into(const std::string &window, const std::function<void()> &keys, const std::function<bool()> &taken)
{
	double wait = 5;
	for (double waited = 0; waited < 180 && !window.empty() && !taken(); waited += wait, wait = std::min(wait * 2, 60.0))
	{
		if (Kit_X_Point_At(window.c_str()))
			keys();
		child_wait::Poll_For(wait, taken);
	}
	return taken();
}
