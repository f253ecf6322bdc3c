#include "core/hugemem.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/mman.h>

namespace {

std::atomic<bool (*)(size_t)> admission{nullptr};

} // namespace

void Set_Huge_Block_Admission(bool (*admit)(size_t bytes))
{
	admission = admit;
}

void *Huge_Block_Alloc(size_t bytes, bool zero)
{
	size_t size = (bytes + HUGE_BLOCK - 1) / HUGE_BLOCK * HUGE_BLOCK;
	if (size == 0)
		size = HUGE_BLOCK;
	if (bool (*admit)(size_t) = admission.load(std::memory_order_relaxed))
		if (!admit(size))
			throw std::bad_alloc();
	void *block = std::aligned_alloc(HUGE_BLOCK, size);
	if (!block)
		throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
	madvise(block, size, MADV_HUGEPAGE);
#endif
	if (zero)
		std::memset(block, 0, size);
	return block;
}

void Huge_Block_Free(void *block)
{
	std::free(block);
}
