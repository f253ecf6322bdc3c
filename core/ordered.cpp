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
	std::vector<std::vector<char>> texts(static_cast<size_t>(count));
	if (threads <= 1 || count == 1)
	{
		for (int i = 0; i < count; ++i)
		{
			make(i, texts[static_cast<size_t>(i)]);
			use(i, texts[static_cast<size_t>(i)]);
			std::vector<char>().swap(texts[static_cast<size_t>(i)]);
		}
		return;
	}
	std::mutex lock;
	std::condition_variable ready;
	std::vector<char> done(static_cast<size_t>(count), 0);
	std::atomic<int> next{0};
	// Workers take the pieces in order, so the earliest are ready first.
	auto worker = [&]() {
		for (int i = next++; i < count; i = next++)
		{
			make(i, texts[static_cast<size_t>(i)]);
			std::lock_guard<std::mutex> hold(lock);
			done[static_cast<size_t>(i)] = 1;
			ready.notify_all();
		}
	};
	std::vector<std::thread> workers;
	for (int t = 0; t < std::min(threads, count); ++t)
		workers.emplace_back(worker);
	for (int i = 0; i < count; ++i)
	{
		{
			std::unique_lock<std::mutex> hold(lock);
			ready.wait(hold, [&] { return done[static_cast<size_t>(i)] != 0; });
		}
		use(i, texts[static_cast<size_t>(i)]);
		std::vector<char>().swap(texts[static_cast<size_t>(i)]);
	}
	for (std::thread &worker_thread : workers)
		worker_thread.join();
}
