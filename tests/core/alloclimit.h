// Running out of memory on purpose: once armed, every allocation of any thread after the
// first `count` fails as one the system refuses does (std::bad_alloc), the grid's huge
// blocks included. The program's allocation operators are replaced here, so this header is
// included by one source file of a test program only.
#pragma once

#include "core/hugemem.h"
#include "core/ordered.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>
#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace alloc_limit {

inline std::atomic<bool> armed{false};
inline std::atomic<bool> in_jobs_only{false};
inline std::atomic<long> left{0};

// Allocations outside the program's memory jobs are granted uncounted when only jobs count.
inline bool Counted()
{
	return !in_jobs_only.load(std::memory_order_relaxed) || Gv_In_Memory_Job();
}

inline std::atomic<long> start{0};
// The places in the count (the allocations granted before each) of the allocations made by
// the watch of long work (work whose failure is skipped, GV_SKIPPED_WORK) since the limit was
// armed: a later run can refuse each of them.
inline constexpr int WATCH_ROOM = 4096;
inline long watch_points[WATCH_ROOM];
inline std::atomic<int> watch_count{0};

inline bool Counted_Granted()
{
	const long before = left.fetch_sub(1, std::memory_order_relaxed);
	if (Gv_In_Skipped_Work())
	{
		const int at = watch_count.fetch_add(1, std::memory_order_relaxed);
		if (at < WATCH_ROOM)
			watch_points[at] = start.load(std::memory_order_relaxed) - before;
	}
	return before > 0;
}

inline bool Granted()
{
	return !armed.load(std::memory_order_relaxed) || !Counted() || Counted_Granted();
}

inline bool Admit_Block(size_t)
{
	return !Counted() || Counted_Granted();
}

// The watch's allocations noted since the limit was armed, in order.
inline std::vector<long> Watch_Points()
{
	const int count = std::min(watch_count.load(), WATCH_ROOM);
	return std::vector<long>(watch_points, watch_points + count);
}

// Arms the limit for its life: `count` allocations are granted, the rest refused; with
// blocks_only, only the grid's huge blocks are counted and refused; with jobs_only, only the
// allocations made while a memory job runs (GV_MEMORY_JOB), where the program goes on after
// a refusal.
class LIMIT
{
public:
	explicit LIMIT(long count, bool blocks_only = false, bool jobs_only = false)
	{
		left = count;
		start = count;
		watch_count = 0;
		in_jobs_only = jobs_only;
		Set_Huge_Block_Admission(Admit_Block);
		armed = !blocks_only;
	}
	~LIMIT()
	{
		armed = false;
		in_jobs_only = false;
		Set_Huge_Block_Admission(nullptr);
	}
	LIMIT(const LIMIT &) = delete;
	LIMIT &operator=(const LIMIT &) = delete;
};

// While it lives the leak check looks away. The program's windows and modules are made of
// parts taken with `new` one by one; a refusal in the middle of making one leaves the parts
// made before it, which nothing holds. That memory is lost once, after memory has already
// run out, and is not what the tests that arm it look at (that the job ends alone and every
// file and the model stay as they were); the tests of the other paths keep the check.
class LEAKS_OF_CUT_MAKING
{
public:
	LEAKS_OF_CUT_MAKING()
	{
#ifdef __SANITIZE_ADDRESS__
		__lsan_disable();
#endif
	}
	~LEAKS_OF_CUT_MAKING()
	{
#ifdef __SANITIZE_ADDRESS__
		__lsan_enable();
#endif
	}
	LEAKS_OF_CUT_MAKING(const LEAKS_OF_CUT_MAKING &) = delete;
	LEAKS_OF_CUT_MAKING &operator=(const LEAKS_OF_CUT_MAKING &) = delete;
};

} // namespace alloc_limit

// As the standard one does: a refused allocation goes to the program's memory handler, if
// one is installed, else throws.
__attribute__((noinline)) void *operator new(std::size_t size)
{
	for (;;)
	{
		void *block = alloc_limit::Granted() ? std::malloc(size ? size : 1) : nullptr;
		if (block)
			return block;
		std::new_handler handler = std::get_new_handler();
		if (!handler)
			throw std::bad_alloc();
		handler();
	}
}
__attribute__((noinline)) void *operator new[](std::size_t size)
{
	return ::operator new(size);
}
__attribute__((noinline)) void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
	return alloc_limit::Granted() ? std::malloc(size ? size : 1) : nullptr;
}
__attribute__((noinline)) void *operator new[](std::size_t size, const std::nothrow_t &) noexcept
{
	return alloc_limit::Granted() ? std::malloc(size ? size : 1) : nullptr;
}
__attribute__((noinline)) void operator delete(void *block) noexcept
{
	std::free(block);
}
__attribute__((noinline)) void operator delete[](void *block) noexcept
{
	std::free(block);
}
__attribute__((noinline)) void operator delete(void *block, std::size_t) noexcept
{
	std::free(block);
}
__attribute__((noinline)) void operator delete[](void *block, std::size_t) noexcept
{
	std::free(block);
}
__attribute__((noinline)) void operator delete(void *block, const std::nothrow_t &) noexcept
{
	std::free(block);
}
__attribute__((noinline)) void operator delete[](void *block, const std::nothrow_t &) noexcept
{
	std::free(block);
}
