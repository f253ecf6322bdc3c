#include "core/ordered.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

int Text_Threads()
{
	static const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4);
	return threads;
}

void Make_In_Order(int count, int threads, const std::function<void(int, std::vector<char> &)> &make,
                   const std::function<void(int, std::vector<char> &)> &use)
{
	if (count <= 0)
		return;
	if (threads <= 1 || count == 1)
	{
		// One text, its room kept from piece to piece.
		std::vector<char> text;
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
	std::vector<std::vector<char>> texts(static_cast<size_t>(count));
	std::vector<std::vector<char>> spare;
	std::vector<char> done(static_cast<size_t>(count), 0);
	std::mutex lock;
	std::condition_variable ready, room;
	int next = 0, used = 0;
	// Claims the next piece within the window, with a spare text for it; -1 when there is none.
	auto claim = [&](std::vector<char> &text) {
		if (next >= count || next >= used + window)
			return -1;
		if (!spare.empty())
		{
			text.swap(spare.back());
			spare.pop_back();
		}
		return next++;
	};
	auto make_one = [&](int i, std::vector<char> &text, std::unique_lock<std::mutex> &hold) {
		hold.unlock();
		text.clear();
		make(i, text);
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
			std::vector<char> text;
			int i;
			room.wait(hold, [&] { return next >= count || next < used + window; });
			if ((i = claim(text)) < 0)
				return;
			make_one(i, text, hold);
		}
	};
	std::vector<std::thread> pool;
	for (int t = 0; t < workers; ++t)
		pool.emplace_back(worker);
	for (int i = 0; i < count; ++i)
	{
		{
			// While the piece is not ready this thread makes the next ones itself, rather than
			// sleeping until a worker wakes it.
			std::unique_lock<std::mutex> hold(lock);
			while (!done[static_cast<size_t>(i)])
			{
				std::vector<char> text;
				int j = claim(text);
				if (j < 0)
					ready.wait(hold, [&] { return done[static_cast<size_t>(i)] != 0; });
				else
					make_one(j, text, hold);
			}
		}
		use(i, texts[static_cast<size_t>(i)]);
		std::lock_guard<std::mutex> hold(lock);
		spare.push_back(std::move(texts[static_cast<size_t>(i)]));
		used = i + 1;
		room.notify_all();
	}
	for (std::thread &worker_thread : pool)
		worker_thread.join();
}

void For_Each_Piece(int count, int threads, const std::function<void(int)> &work)
{
	std::atomic<int> next{0};
	auto worker = [&]() {
		for (int i = next++; i < count; i = next++)
			work(i);
	};
	std::vector<std::thread> pool;
	for (int t = 1; t < std::min(threads, count); ++t)
		pool.emplace_back(worker);
	worker();
	for (std::thread &worker_thread : pool)
		worker_thread.join();
}
