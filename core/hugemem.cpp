#include "core/hugemem.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <mutex>
#include <new>
#include <sys/mman.h>

namespace {

std::atomic<bool (*)(size_t)> admission{nullptr};

// Blocks of HUGE_BLOCK given back for reuse: enough for the cells of a large model.
constexpr size_t HUGEMEM_KEPT_ROOM = 512;
std::mutex hugemem_kept_lock;
void *hugemem_kept[HUGEMEM_KEPT_ROOM];
size_t hugemem_kept_count = 0;

void *Take_Kept_Block()
{
	std::lock_guard<std::mutex> hold(hugemem_kept_lock);
	return hugemem_kept_count > 0 ? hugemem_kept[--hugemem_kept_count] : nullptr;
}

} // namespace

int Gv_Free_Kept_Blocks()
{
	int freed = 0;
	while (void *block = Take_Kept_Block())
	{
		std::free(block);
		++freed;
	}
	return freed;
}

void Gv_Give_Back_Memory()
{
	Gv_Free_Kept_Blocks();
	// The heap keeps the pages of freed blocks for the next allocation; a limit on the
	// address space counts them as taken.
	malloc_trim(0);
}

void Set_Huge_Block_Admission(bool (*admit)(size_t bytes))
{
	admission = admit;
}

void *Huge_Block_Alloc(size_t bytes, bool zero)
{
	size_t size = (bytes + HUGE_BLOCK - 1) / HUGE_BLOCK * HUGE_BLOCK;
	if (size == 0)
		size = HUGE_BLOCK;
	for (;;)
	{
		bool (*admit)(size_t) = admission.load(std::memory_order_relaxed);
		if (!admit || admit(size))
		{
			// A kept block counts as memory taken, as a new one does.
			void *block = size == HUGE_BLOCK ? Take_Kept_Block() : nullptr;
			if (block)
			{
				if (zero)
					std::memset(block, 0, size);
				return block;
			}
			block = std::aligned_alloc(HUGE_BLOCK, size);
			if (block)
			{
#ifdef MADV_HUGEPAGE
				madvise(block, size, MADV_HUGEPAGE);
#endif
				if (zero)
					std::memset(block, 0, size);
				return block;
			}
		}
		// The blocks kept for reuse go back to the system before memory is called short.
		if (!Gv_Free_Kept_Blocks())
			Out_Of_Memory_Policy();
	}
}

void *Plain_Block_Alloc(size_t bytes)
{
	for (;;)
	{
		if (void *block = std::malloc(bytes ? bytes : 1))
			return block;
		if (!Gv_Free_Kept_Blocks())
			Out_Of_Memory_Policy();
	}
}

void Out_Of_Memory_Policy()
{
	// As operator new does: the program's handler ends the job (it throws) or the program.
	std::new_handler handler = std::get_new_handler();
	if (!handler)
	{
		if (Gv_In_Memory_Job())
			Gv_Job_Refused();
		throw std::bad_alloc();
	}
	handler();
}

void Huge_Block_Free(void *block)
{
	std::free(block);
}

void Huge_Block_Return(void *block)
{
	if (!block)
		return;
	// Its contents need not be kept: memory the system needs elsewhere it may take (the
	// block then reads as zeros), and what it leaves is not cleared again.
#ifdef MADV_FREE
	madvise(block, HUGE_BLOCK, MADV_FREE);
#endif
	{
		std::lock_guard<std::mutex> hold(hugemem_kept_lock);
		if (hugemem_kept_count < HUGEMEM_KEPT_ROOM)
		{
			hugemem_kept[hugemem_kept_count++] = block;
			return;
		}
	}
	Huge_Block_Free(block);
}

namespace {
std::atomic<int> memory_jobs{0};
std::atomic<unsigned long> job_refusals{0};
// Depth of GV_SKIPPED_WORK scopes on this thread.
thread_local int skipped_work = 0;
}

GV_MEMORY_JOB::GV_MEMORY_JOB()
{
	++memory_jobs;
}

GV_MEMORY_JOB::~GV_MEMORY_JOB()
{
	--memory_jobs;
}

int Gv_In_Memory_Job()
{
	return memory_jobs.load() > 0 ? 1 : 0;
}

void Gv_Job_Refused()
{
	if (!skipped_work)
		++job_refusals;
}

int Gv_In_Skipped_Work()
{
	return skipped_work > 0;
}

GV_SKIPPED_WORK::GV_SKIPPED_WORK() noexcept
{
	++skipped_work;
}

GV_SKIPPED_WORK::~GV_SKIPPED_WORK()
{
	--skipped_work;
}

unsigned long Gv_Job_Refusals()
{
	return job_refusals.load();
}
