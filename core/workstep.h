// Long work on a model (a new grid made, a project saved or opened, a property or boundary
// given to many cells, a translation, contouring) says now and then that it goes on, and
// which file it writes. A program with windows installs a watch that keeps its windows
// painted and shows the progress; without one a step costs a call and a test.
// The watch is told on the thread that installed it alone; helper threads' steps pass it by.
// A step never throws: what the watch could not do is skipped and the work goes on, so it may
// be stepped inside work that must not fail (a save putting its files in place).
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>

class WORK_WATCH
{
public:
	virtual ~WORK_WATCH() {}
	// A loop of long work has come a step further (called often: it must be cheap).
	virtual void Going_On() = 0;
	// Long work begins to write the file.
	virtual void Writing(const std::string &path) = 0;
	// Something the user is told while the work runs (a watch that shows the work shows it).
	virtual void Note(const std::string &line) { (void)line; }
	// How far the work has come ("1200 of 2000 files"): it takes the place of the line of
	// progress said before, where the watch shows one.
	virtual void Progress(const std::string &line) { (void)line; }
};

// The watch in use (null: none); answers the one it takes the place of.
WORK_WATCH *Gv_Set_Work_Watch(WORK_WATCH *watch);
WORK_WATCH *Gv_Work_Watch();

void Gv_Work_Step() noexcept;
void Gv_Work_Writing(const std::string &path) noexcept;
// Tells the watch in use a line for the user (Note).
void Gv_Work_Note(const std::string &line) noexcept;
// Tells the watch in use how far the work has come (Progress).
void Gv_Work_Progress(const std::string &line) noexcept;

// Runs a call that blocks for a while (the sync of a big file) and answers what it answered,
// errno as the call left it. Where a watch would be told, the call runs on a thread of its
// own meanwhile and this thread steps the watch a twentieth of a second apart; that thread
// is joined on every way out.
int Gv_Work_Wait(const std::function<int()> &call);

// Waits on a condition (its lock held) until `ready`, as condition_variable::wait does, but
// where a watch would be told steps it a twentieth of a second apart, the lock let go
// meanwhile: the caller's thread waits for helper threads without the windows freezing.
bool Gv_Work_Watched() noexcept;
template <class READY>
void Gv_Work_Wait_For(std::condition_variable &changed, std::unique_lock<std::mutex> &hold, READY ready)
{
	if (!Gv_Work_Watched())
	{
		changed.wait(hold, ready);
		return;
	}
	while (!changed.wait_for(hold, std::chrono::milliseconds(50), ready))
	{
		hold.unlock();
		Gv_Work_Step();
		hold.lock();
	}
}
