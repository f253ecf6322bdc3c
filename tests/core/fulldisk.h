// A disk that is full after a few bytes of any file: the process's file-size limit, with
// the signal it raises ignored, makes writes past it fail as on a full disk (EFBIG). The
// limit is lifted again when the object goes; keep it to the writes under test.
#pragma once

#include <csignal>
#include <sys/resource.h>

class FULL_DISK
{
public:
	explicit FULL_DISK(rlim_t room)
	{
		getrlimit(RLIMIT_FSIZE, &before);
		signal_before = std::signal(SIGXFSZ, SIG_IGN);
		rlimit limit = before;
		limit.rlim_cur = room;
		setrlimit(RLIMIT_FSIZE, &limit);
	}
	~FULL_DISK()
	{
		setrlimit(RLIMIT_FSIZE, &before);
		std::signal(SIGXFSZ, signal_before);
	}
	FULL_DISK(const FULL_DISK &) = delete;
	FULL_DISK &operator=(const FULL_DISK &) = delete;

private:
	rlimit before{};
	void (*signal_before)(int) = SIG_DFL;
};
