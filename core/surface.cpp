#include "core/surface.h"

#include "core/hugemem.h"

#include <cstdint>
#include <cstring>
#include <mutex>
#include <new>

namespace {

// What a huge block shared by surfaces keeps at its start: the room of a share, the shares
// handed out and those still held.
struct SURFACE_BLOCK
{
	size_t share;
	size_t taken;
	size_t held;
};
constexpr size_t SURFACE_HEAD = 64;
static_assert(sizeof(SURFACE_BLOCK) <= SURFACE_HEAD, "the head of a shared block fits its room");

std::mutex surface_lock;
SURFACE_BLOCK *surface_open = nullptr; // a block with shares still to hand out

size_t Surface_Shares(size_t share)
{
	return (HUGE_BLOCK - SURFACE_HEAD) / share;
}

} // namespace

SURFACE::SURFACE(size_t count, bool zero)
{
	const size_t bytes = count * sizeof(float), share = (bytes + SURFACE_HEAD - 1) / SURFACE_HEAD * SURFACE_HEAD;
	// Surfaces of an eighth of a block and more share blocks; smaller ones come from the heap.
	if (bytes < HUGE_BLOCK / 8 || share > HUGE_BLOCK - SURFACE_HEAD)
	{
		values = zero ? new float[count]() : new float[count];
		return;
	}
	{
		std::lock_guard<std::mutex> hold(surface_lock);
		SURFACE_BLOCK *block = surface_open;
		if (!block || block->share != share)
		{
			block = static_cast<SURFACE_BLOCK *>(Huge_Block_Alloc(HUGE_BLOCK, false));
			block->share = share;
			block->taken = 0;
			block->held = 0;
			surface_open = block;
		}
		values = reinterpret_cast<float *>(reinterpret_cast<char *>(block) + SURFACE_HEAD + block->taken * share);
		++block->taken;
		++block->held;
		if (block->taken == Surface_Shares(share))
			surface_open = nullptr;
	}
	shared = true;
	if (zero)
		std::memset(values, 0, bytes);
}

void SURFACE::reset()
{
	if (!values)
		return;
	if (!shared)
		delete[] values;
	else
	{
		SURFACE_BLOCK *block =
			reinterpret_cast<SURFACE_BLOCK *>(reinterpret_cast<uintptr_t>(values) & ~(static_cast<uintptr_t>(HUGE_BLOCK) - 1));
		bool last = false;
		{
			std::lock_guard<std::mutex> hold(surface_lock);
			last = --block->held == 0;
			if (last && surface_open == block)
				surface_open = nullptr;
		}
		if (last)
			Huge_Block_Return(block);
	}
	values = nullptr;
	shared = false;
}
