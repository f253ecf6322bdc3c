#include "core/ordered.h"

#include "core/hugemem.h"
#include "core/workstep.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

namespace {

const char *Failure_Words(std::exception_ptr failure)
{
	if (!failure)
		return "";
	try
	{
		std::rethrow_exception(failure);
	}
	catch (const std::bad_alloc &)
	{
		return "there is not enough memory";
	}
	catch (const std::exception &e)
	{
		return *e.what() ? e.what() : "an error without words";
	}
	catch (...)
	{
	}
	return "an error without words";
}

} // namespace

std::string Gv_Failure_Text(std::exception_ptr failure)
{
	return Failure_Words(failure);
}

void Gv_Say_Failure(std::string &into, const char *before, std::exception_ptr failure) noexcept
{
	try
	{
		into.assign(before);
		into.append(Failure_Words(failure));
	}
	catch (...)
	{
		into.clear();
	}
}

namespace {

constexpr int PIECE_BLOCKS_KEPT = 16;
std::mutex piece_blocks_lock;
void *piece_blocks[PIECE_BLOCKS_KEPT];
int piece_blocks_kept = 0;

} // namespace

void *Piece_Block_Take()
{
	{
		std::lock_guard<std::mutex> hold(piece_blocks_lock);
		if (piece_blocks_kept > 0)
			return piece_blocks[--piece_blocks_kept];
	}
	return Huge_Block_Alloc(HUGE_BLOCK, false);
}

void Piece_Block_Give(void *block) noexcept
{
	{
		std::lock_guard<std::mutex> hold(piece_blocks_lock);
		if (piece_blocks_kept < PIECE_BLOCKS_KEPT)
		{
			piece_blocks[piece_blocks_kept++] = block;
			return;
		}
	}
	Huge_Block_Return(block);
}

int Text_Threads()
{
	static const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4);
	return threads;
}

int Work_Threads()
{
	static const int threads = std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
	return threads;
}

void Make_In_Order(int count, int threads, const std::function<void(int, PIECE_TEXT &)> &make,
                   const std::function<void(int, PIECE_TEXT &)> &use)
{
	if (count <= 0)
		return;
	if (threads <= 1 || count == 1)
	{
		// One text, its room kept from piece to piece.
		PIECE_TEXT text;
		for (int i = 0; i < count; ++i)
		{
			text.clear();
			make(i, text);
			use(i, text);
		}
		return;
	}
	const int workers = std::min(threads, count) - 1; // this thread is one of them
	// Pieces are made at most this far ahead of the one in use: when using is the slower
	// part (a file being written), the texts already used come back to be made again,
	// rather than fresh memory being faulted in for every piece.
	const int window = 4 * (workers + 1);
	std::vector<PIECE_TEXT> texts(static_cast<size_t>(count));
	std::vector<PIECE_TEXT> spare;
	std::vector<char> done(static_cast<size_t>(count), 0);
	std::mutex lock;
	std::condition_variable ready, room;
	int next = 0, used = 0;
	// The first exception of any thread; once there is one, no piece is begun or used.
	std::exception_ptr failure;
	// Claims the next piece within the window, with a spare text for it; -1 when there is none.
	auto claim = [&](PIECE_TEXT &text) {
		if (failure || next >= count || next >= used + window)
			return -1;
		if (!spare.empty())
		{
			text.swap(spare.back());
			spare.pop_back();
		}
		return next++;
	};
	auto make_one = [&](int i, PIECE_TEXT &text, std::unique_lock<std::mutex> &hold) {
		hold.unlock();
		try
		{
			text.clear();
			make(i, text);
		}
		catch (...)
		{
			hold.lock();
			if (!failure)
				failure = std::current_exception();
			ready.notify_all();
			room.notify_all();
			return;
		}
		hold.lock();
		texts[static_cast<size_t>(i)].swap(text);
		done[static_cast<size_t>(i)] = 1;
		ready.notify_all();
	};
	// Workers take the pieces in order, so the earliest are ready first.
	auto worker = [&]() {
		std::unique_lock<std::mutex> hold(lock);
		for (;;)
		{
			PIECE_TEXT text;
			int i;
			room.wait(hold, [&] { return failure || next >= count || next < used + window; });
			if ((i = claim(text)) < 0)
				return;
			make_one(i, text, hold);
		}
	};
	std::vector<std::thread> pool;
	// Whatever ends the call, the workers are stopped and joined first.
	auto stop = [&](std::exception_ptr thrown) {
		{
			std::lock_guard<std::mutex> hold(lock);
			if (!failure)
				failure = thrown;
			room.notify_all();
		}
		for (std::thread &worker_thread : pool)
			worker_thread.join();
		pool.clear();
	};
	try
	{
		// A thread the system refuses is one worker fewer: this thread makes the pieces itself.
		for (int t = 0; t < workers; ++t)
			try
			{
				pool.emplace_back(worker);
			}
			catch (const std::system_error &)
			{
				break;
			}
		for (int i = 0; i < count; ++i)
		{
			{
				// While the piece is not ready this thread makes the next ones itself, rather
				// than sleeping until a worker wakes it.
				std::unique_lock<std::mutex> hold(lock);
				while (!done[static_cast<size_t>(i)] && !failure)
				{
					PIECE_TEXT text;
					int j = claim(text);
					if (j < 0)
						Gv_Work_Wait_For(ready, hold, [&] { return done[static_cast<size_t>(i)] != 0 || failure; });
					else
						make_one(j, text, hold);
				}
				if (failure)
					break;
			}
			use(i, texts[static_cast<size_t>(i)]);
			std::lock_guard<std::mutex> hold(lock);
			spare.push_back(std::move(texts[static_cast<size_t>(i)]));
			used = i + 1;
			room.notify_all();
		}
	}
	catch (...)
	{
		stop(std::current_exception());
		std::rethrow_exception(failure);
	}
	stop(nullptr);
	if (failure)
		std::rethrow_exception(failure);
}

namespace {

// One call's pieces: taken one after another by the caller and the helpers that join it.
struct JOB
{
	const std::function<void(int)> *work;
	int count;
	std::atomic<int> next{0};
	int seats = 0;                // helpers that may still join
	std::atomic<int> helping{0};  // helpers at work on it
	bool waiting = false;         // the caller sleeps until they are done
	std::exception_ptr failure;
	std::mutex failure_lock;

	void Run()
	{
		try
		{
			for (int i = next++; i < count; i = next++)
				(*work)(i);
		}
		catch (...)
		{
			// No piece is begun after a failure; the caller throws the first.
			next = count;
			std::lock_guard<std::mutex> hold(failure_lock);
			if (!failure)
				failure = std::current_exception();
		}
	}
};

// Waits a little without sleeping until ready() holds: work comes in quick succession, and
// waking a thread that sleeps costs more than a short wait. Answers whether it held.
template <class READY> bool Wait_Awake(READY ready)
{
	const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(50);
	for (int i = 1;; ++i)
	{
		if (ready())
			return true;
#if defined(__x86_64__) || defined(__i386__)
		__builtin_ia32_pause();
#endif
		if (i % 64 == 0 && std::chrono::steady_clock::now() > until)
			return false;
	}
}

// Threads kept for the pieces of work, waiting while there is none: starting threads for
// every call costs more than the work of many. They live as long as the program (never
// joined, so that the program may end from any thread).
class HELPERS
{
public:
	static HELPERS &Get()
	{
		static HELPERS *helpers = new HELPERS;
		return *helpers;
	}

	void Offer(JOB *job, int wanted)
	{
		bool sleepers;
		{
			std::lock_guard<std::mutex> hold(lock);
			// A thread the system refuses is one helper fewer: the caller works on regardless.
			try
			{
				for (int t = started; t < wanted; ++t, ++started)
					std::thread([this] { Serve(); }).detach();
			}
			catch (const std::system_error &)
			{
			}
			job->seats = wanted;
			open.push_back(job);
			offers.fetch_add(1, std::memory_order_release);
			sleepers = sleeping > 0;
		}
		if (sleepers)
			wake.notify_all();
	}

	// No helper joins the job from now on; returns when those that joined are done.
	void Close(JOB *job)
	{
		{
			std::lock_guard<std::mutex> hold(lock);
			open.erase(std::find(open.begin(), open.end(), job));
		}
		const bool finished = Wait_Awake([job] { return job->helping.load(std::memory_order_acquire) == 0; });
		// Under the lock, so that the last helper has let go of the job.
		std::unique_lock<std::mutex> hold(lock);
		if (finished)
			return;
		job->waiting = true;
		Gv_Work_Wait_For(done, hold, [job] { return job->helping.load() == 0; });
	}

private:
	// An open job with a seat left, or null.
	JOB *Seat()
	{
		for (JOB *offered : open)
			if (offered->seats > 0)
			{
				--offered->seats;
				++offered->helping;
				return offered;
			}
		return nullptr;
	}

	void Serve()
	{
		std::unique_lock<std::mutex> hold(lock);
		for (;;)
		{
			JOB *job = Seat();
			if (!job)
			{
				// Awake a while for the next offer, then asleep until one comes.
				const unsigned seen = offers.load(std::memory_order_acquire);
				hold.unlock();
				const bool offered =
					Wait_Awake([&] { return offers.load(std::memory_order_acquire) != seen; });
				hold.lock();
				if (offered)
					continue;
				++sleeping;
				wake.wait(hold, [&] { return (job = Seat()) != nullptr; });
				--sleeping;
			}
			hold.unlock();
			job->Run();
			hold.lock();
			if (--job->helping == 0 && job->waiting)
				done.notify_all();
		}
	}

	std::mutex lock;
	std::condition_variable wake, done;
	std::vector<JOB *> open;
	int started = 0;
	int sleeping = 0;                 // helpers asleep on wake
	std::atomic<unsigned> offers{0}; // jobs offered so far, which awake helpers watch
};

} // namespace

void For_Each_Piece(int count, int threads, const std::function<void(int)> &work)
{
	if (threads <= 1 || count <= 1)
	{
		for (int i = 0; i < count; ++i)
			work(i);
		return;
	}
	JOB job;
	job.work = &work;
	job.count = count;
	HELPERS &helpers = HELPERS::Get();
	helpers.Offer(&job, std::min(threads, count) - 1);
	job.Run();
	helpers.Close(&job);
	if (job.failure)
		std::rethrow_exception(job.failure);
}
