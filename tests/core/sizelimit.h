// Runs a step with files limited to a size, so that writes beyond it fail as on a full disk.
#pragma once

#include "core/journal.h"

#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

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

// While it lives, the texts copied into files written in place (gv_in_place_write,
// core/journal.h) meet a disk that takes `room` more bytes, then is full.
class DISK_FULL_AFTER
{
public:
	explicit DISK_FULL_AFTER(size_t room) { left = room, gv_in_place_write = Write; }
	~DISK_FULL_AFTER() { gv_in_place_write = ::write; }
	DISK_FULL_AFTER(const DISK_FULL_AFTER &) = delete;
	DISK_FULL_AFTER &operator=(const DISK_FULL_AFTER &) = delete;

private:
	static ssize_t Write(int fd, const void *text, size_t size)
	{
		if (left == 0)
		{
			errno = ENOSPC;
			return -1;
		}
		const size_t put = size < left ? size : left;
		left -= put;
		return ::write(fd, text, put);
	}
	static inline size_t left = 0;
};
