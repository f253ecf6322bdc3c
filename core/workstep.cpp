#include "core/workstep.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

static WORK_WATCH *watch_in_use = nullptr;
// The watch answers the thread that installed it only: a helper thread's work is the
// caller's to report.
static std::thread::id watch_thread;

WORK_WATCH *Gv_Set_Work_Watch(WORK_WATCH *watch)
{
	WORK_WATCH *before = watch_in_use;
	watch_in_use = watch;
	watch_thread = std::this_thread::get_id();
	return before;
}

WORK_WATCH *Gv_Work_Watch()
{
	return watch_in_use;
}

void Gv_Work_Step()
{
	if (watch_in_use && std::this_thread::get_id() == watch_thread)
		watch_in_use->Going_On();
}

void Gv_Work_Writing(const std::string &path)
{
	if (watch_in_use && std::this_thread::get_id() == watch_thread)
		watch_in_use->Writing(path);
}

bool Gv_Work_Watched()
{
	return watch_in_use && std::this_thread::get_id() == watch_thread;
}

int Gv_Work_Wait(const std::function<int()> &call)
{
	if (!Gv_Work_Watched())
		return call();
	std::mutex lock;
	std::condition_variable ended;
	bool done = false;
	int answer = 0, error = 0;
	std::thread waiting;
	try
	{
		waiting = std::thread([&] {
			int result = call();
			int call_error = errno;
			std::lock_guard<std::mutex> hold(lock);
			answer = result;
			error = call_error;
			done = true;
			ended.notify_one();
		});
	}
	catch (...)
	{
		// No thread to be had: the call blocks this one.
		return call();
	}
	{
		std::unique_lock<std::mutex> hold(lock);
		Gv_Work_Wait_For(ended, hold, [&] { return done; });
	}
	waiting.join();
	errno = error;
	return answer;
}
