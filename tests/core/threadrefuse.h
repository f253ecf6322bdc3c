// Threads refused on purpose: while a REFUSING lives, every thread the test program asks for
// after the first `granted` is refused as the system refuses one past a limit on memory or
// processes (pthread_create answers EAGAIN, which std::thread throws as std::system_error).
// The program's pthread_create is replaced here, so this header is included by one source
// file of a test program only.
#pragma once

#include <atomic>
#include <cerrno>
#include <dlfcn.h>
#include <pthread.h>

namespace thread_refusal {

inline std::atomic<bool> armed{false};
inline std::atomic<long> left{0};

class REFUSING
{
public:
	explicit REFUSING(long granted = 0)
	{
		left = granted;
		armed = true;
	}
	~REFUSING() { armed = false; }
	REFUSING(const REFUSING &) = delete;
	REFUSING &operator=(const REFUSING &) = delete;
};

} // namespace thread_refusal

extern "C" int pthread_create(pthread_t *thread, const pthread_attr_t *attributes, void *(*start)(void *), void *argument)
{
	if (thread_refusal::armed.load() && thread_refusal::left.fetch_sub(1) <= 0)
		return EAGAIN;
	using CREATE = int (*)(pthread_t *, const pthread_attr_t *, void *(*)(void *), void *);
	static const CREATE system_create = reinterpret_cast<CREATE>(dlsym(RTLD_NEXT, "pthread_create"));
	return system_create(thread, attributes, start, argument);
}
