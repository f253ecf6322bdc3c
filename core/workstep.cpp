#include "core/workstep.h"

#include "core/hugemem.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// Set on the model's thread, read from helper threads too (a save's lanes step the watch
// of their caller only): both are atomic.
std::atomic<WORK_WATCH *> watch_in_use{nullptr};
// The watch answers the thread that installed it only: a helper thread's work is the
// caller's to report.
std::atomic<std::thread::id> watch_thread{std::thread::id()};

WORK_WATCH *Watch_Here() noexcept
{
	WORK_WATCH *watch = watch_in_use.load(std::memory_order_acquire);
	return watch && std::this_thread::get_id() == watch_thread.load(std::memory_order_acquire) ? watch : nullptr;
}

// Joins a thread on every way out of the scope that started it.
class JOINED
{
public:
	explicit JOINED(std::thread &thread_) : thread(thread_) {}
	~JOINED()
	{
		if (thread.joinable())
			thread.join();
	}
	JOINED(const JOINED &) = delete;
	JOINED &operator=(const JOINED &) = delete;

private:
	std::thread &thread;
};

} // namespace

WORK_WATCH *Gv_Set_Work_Watch(WORK_WATCH *watch)
{
	watch_thread.store(std::this_thread::get_id(), std::memory_order_release);
	return watch_in_use.exchange(watch, std::memory_order_acq_rel);
}

WORK_WATCH *Gv_Work_Watch()
{
	return watch_in_use.load(std::memory_order_acquire);
}

// What the watch could not do (paint, show a window, queue an event: memory refused, the
// display gone) is skipped: the work it watches goes on whatever became of the watch, and
// memory refused to it is not the work's.
template <class TELL>
void Tell_Watch(TELL tell) noexcept
{
	if (WORK_WATCH *watch = Watch_Here())
		try
		{
			GV_SKIPPED_WORK skipped;
			tell(*watch);
		}
		catch (...)
		{
		}
}

void Gv_Work_Step() noexcept
{
	Tell_Watch([](WORK_WATCH &watch) { watch.Going_On(); });
}

void Gv_Work_Writing(const std::string &path) noexcept
{
	Tell_Watch([&](WORK_WATCH &watch) { watch.Writing(path); });
}

void Gv_Work_Note(const std::string &line) noexcept
{
	Tell_Watch([&](WORK_WATCH &watch) { watch.Note(line); });
}

void Gv_Work_Progress(const std::string &line) noexcept
{
	Tell_Watch([&](WORK_WATCH &watch) { watch.Progress(line); });
}

bool Gv_Work_Watched() noexcept
{
	return Watch_Here() != nullptr;
}

int Gv_Work_Wait(const std::function<int()> &call)
{
	if (!Gv_Work_Watched())
		return call();
	std::mutex lock;
	std::condition_variable ended;
	bool done = false;
	int answer = -1, error = 0;
	std::thread waiting;
	{
		JOINED joined(waiting);
		try
		{
			// Memory refused to the thread is not the work's: the call then blocks this one.
			GV_SKIPPED_WORK skipped;
			waiting = std::thread([&]() noexcept {
				int result = -1, call_error = EIO;
				try
				{
					result = call();
					call_error = errno;
				}
				catch (...)
				{
				}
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
		std::unique_lock<std::mutex> hold(lock);
		Gv_Work_Wait_For(ended, hold, [&] { return done; });
	}
	errno = error;
	return answer;
}
