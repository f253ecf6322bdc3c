// Scratch a thread keeps between pieces of work (the buffers of a sweep, a cache of
// roundings): made once per thread, and kept as long as the thread lives. The helper threads
// of ordered work live as long as the program and are never joined, so what they keep is
// listed where any check of the program's memory finds it, not only in their own storage.
#pragma once

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

template <class T> class GV_THREAD_SCRATCH
{
public:
	// The calling thread's own.
	static T &Mine()
	{
		thread_local HOLDER holder;
		if (!holder.object)
		{
			std::unique_ptr<T> made(new T());
			std::lock_guard<std::mutex> hold(Lock());
			List().push_back(made.get());
			holder.object = made.release();
		}
		return *holder.object;
	}

private:
	struct HOLDER
	{
		T *object = nullptr;
		~HOLDER()
		{
			if (!object)
				return;
			{
				std::lock_guard<std::mutex> hold(Lock());
				std::vector<T *> &list = List();
				list.erase(std::remove(list.begin(), list.end(), object), list.end());
			}
			delete object;
		}
	};
	static std::mutex &Lock()
	{
		static std::mutex *lock = new std::mutex;
		return *lock;
	}
	static std::vector<T *> &List()
	{
		static std::vector<T *> *list = new std::vector<T *>;
		return *list;
	}
};
