// Runs a step with files limited to a size, so that writes beyond it fail as on a full disk.
#pragma once

#include <csignal>
#include <sys/resource.h>

template <class F> auto With_File_Size_Limit(rlim_t limit, F step)
{
	struct rlimit saved;
	getrlimit(RLIMIT_FSIZE, &saved);
	struct rlimit small = saved;
	small.rlim_cur = limit;
	void (*handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
	setrlimit(RLIMIT_FSIZE, &small);
	auto result = step();
	setrlimit(RLIMIT_FSIZE, &saved);
	std::signal(SIGXFSZ, handler);
	return result;
}
