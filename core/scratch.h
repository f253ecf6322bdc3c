// Scratch a thread keeps between pieces of work (the buffers of a sweep, a cache of
// roundings, a line buffer): made once per thread, given back when the thread ends. The
// helper threads of ordered work live as long as the program and are never joined, so what
// they keep is listed where any check of the program's memory finds it, and nothing of it is
// held by the thread's own storage alone: not the object, nor a record of what to run at the
// thread's end (a thread_local with a destructor would leave one). A check of the memory at
// the program's end does not always see the storage of a thread still running.
#pragma once

#include <pthread.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

template <class T> class GV_THREAD_SCRATCH
{
public:
	// The calling thread's own. Throws std::bad_alloc when it cannot be made or kept.
	static T &Mine()
	{
		const pthread_key_t key = Key();
		if (void *held = pthread_getspecific(key))
			return *static_cast<T *>(held);
		std::unique_ptr<T> made(new T());
		{
			std::lock_guard<std::mutex> hold(Lock());
			List().push_back(made.get());
		}
		if (pthread_setspecific(key, made.get()) != 0)
		{
			Unlist(made.get());
			throw std::bad_alloc();
		}
		return *made.release();
	}

private:
	static pthread_key_t Key()
	{
		// Made once; a failure throws here and the next call tries again.
		static const pthread_key_t key = [] {
			pthread_key_t made;
			if (pthread_key_create(&made, Release) != 0)
				throw std::bad_alloc();
			return made;
		}();
		return key;
	}
	// At the thread's end.
	static void Release(void *object)
	{
		Unlist(static_cast<T *>(object));
		delete static_cast<T *>(object);
	}
	static void Unlist(T *object)
	{
		std::lock_guard<std::mutex> hold(Lock());
		std::vector<T *> &list = List();
		list.erase(std::remove(list.begin(), list.end(), object), list.end());
	}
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
