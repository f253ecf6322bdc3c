#include "core/hugemem.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/mman.h>

void *Huge_Block_Alloc(size_t bytes, bool zero)
{
	size_t size = (bytes + HUGE_BLOCK - 1) / HUGE_BLOCK * HUGE_BLOCK;
	if (size == 0)
		size = HUGE_BLOCK;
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
