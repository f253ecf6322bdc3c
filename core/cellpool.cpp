#include "core/cellpool.h"

#include "core/gvassert.h"
#include "core/hugemem.h"
#include "core/workstep.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <new>

namespace {

// Cell pages are carved from huge blocks. A block keeps a list of its returned pages
// and is given back once all of its pages are; blocks with room are chained. Layers are
// made and ended on several threads while a grid loads, so the blocks are taken under
// one lock.
struct PAGE_BLOCK
{
	PAGE_BLOCK *previous;
	PAGE_BLOCK *next;
	void *returned; // pages given back, each holding the address of the next
	char *fresh;    // the part never handed out
	int used;
	int capacity;
};

constexpr size_t PAGE_SLOT = (sizeof(CELL_PAGE) + alignof(CELL_PAGE) - 1) / alignof(CELL_PAGE) * alignof(CELL_PAGE);
constexpr size_t FIRST_SLOT = (sizeof(PAGE_BLOCK) + alignof(CELL_PAGE) - 1) / alignof(CELL_PAGE) * alignof(CELL_PAGE);
static_assert(FIRST_SLOT + PAGE_SLOT <= HUGE_BLOCK, "a cell page must fit a block");

PAGE_BLOCK *blocks_with_room = nullptr;
std::mutex blocks_lock;

void Unchain(PAGE_BLOCK *block)
{
	if (block->previous)
		block->previous->next = block->next;
	else
		blocks_with_room = block->next;
	if (block->next)
		block->next->previous = block->previous;
	block->previous = block->next = nullptr;
}

void Chain(PAGE_BLOCK *block)
{
	block->previous = nullptr;
	block->next = blocks_with_room;
	if (blocks_with_room)
		blocks_with_room->previous = block;
	blocks_with_room = block;
}

} // namespace

void *CELL_PAGE::operator new(size_t size)
{
	(void)size; // nothing derives from CELL_PAGE
	std::lock_guard<std::mutex> hold(blocks_lock);
	PAGE_BLOCK *block = blocks_with_room;
	if (!block)
	{
		block = static_cast<PAGE_BLOCK *>(Huge_Block_Alloc(HUGE_BLOCK, false)); // pages construct their cells
		block->previous = block->next = nullptr;
		block->returned = nullptr;
		block->fresh = reinterpret_cast<char *>(block) + FIRST_SLOT;
		block->used = 0;
		block->capacity = static_cast<int>((HUGE_BLOCK - FIRST_SLOT) / PAGE_SLOT);
		Chain(block);
	}
	void *page;
	if (block->returned)
	{
		page = block->returned;
		block->returned = *static_cast<void **>(page);
	}
	else
	{
		page = block->fresh;
		block->fresh += PAGE_SLOT;
	}
	if (++block->used == block->capacity)
		Unchain(block);
	return page;
}

void CELL_PAGE::operator delete(void *page)
{
	if (!page)
		return;
	std::lock_guard<std::mutex> hold(blocks_lock);
	PAGE_BLOCK *block = reinterpret_cast<PAGE_BLOCK *>(reinterpret_cast<uintptr_t>(page) & ~(HUGE_BLOCK - 1));
	if (block->used == block->capacity)
		Chain(block);
	*static_cast<void **>(page) = block->returned;
	block->returned = page;
	if (--block->used == 0)
	{
		Unchain(block);
		Huge_Block_Return(block);
	}
}

CELL *CELL_PAGE::Take()
{
	if (taken < num_per_page)
		for (int i = first_free; i < num_per_page; ++i)
		{
			CELL *cell = &cells[i];
			if (cell->column == -1 && cell->row == -1 && cell->layer == -1)
			{
				cell->column = cell->row = cell->layer = -2;
				++taken;
				if (i < lowest)
					lowest = i;
				if (i > highest)
					highest = i;
				first_free = i + 1;
				return cell;
			}
		}
	GV_ASSERT(0 == 1);
	return nullptr;
}

int CELL_PAGE::Index_Of(const CELL *cell) const
{
	// Compared as addresses: a cell of another page or pool is simply not found.
	uintptr_t at = reinterpret_cast<uintptr_t>(cell);
	uintptr_t first = reinterpret_cast<uintptr_t>(&cells[0]);
	if (at < first || at > reinterpret_cast<uintptr_t>(&cells[num_per_page - 1]))
		return -1;
	uintptr_t offset = at - first;
	if (offset % sizeof(CELL))
		return -1;
	return static_cast<int>(offset / sizeof(CELL));
}

int CELL_PAGE::Contains(const CELL *cell)
{
	GV_ASSERT(cell->Column() != -1 && cell->Row() != -1 && cell->Layer() != -1);
	int i = Index_Of(cell);
	if (i >= lowest && i <= highest && i >= 0)
	{
		last_cell = i;
		return 1;
	}
	last_cell = 0;
	return 0;
}

int CELL_PAGE::Release(CELL *dcell)
{
	GV_ASSERT(dcell->Column() != -1 && dcell->Row() != -1 && dcell->Layer() != -1);
	if (last_cell < 0)
		last_cell = 0;
	GV_ASSERT(last_cell >= 0 && last_cell < num_per_page);
	if (dcell == &cells[last_cell])
	{
		Reset_Cell(dcell);
		if (last_cell == lowest)
			++lowest;
		if (last_cell == highest)
			--highest;
		if (highest < lowest)
			lowest = 0;
	}
	else
	{
		if (taken < 1)
			return 0;
		int i = Index_Of(dcell);
		if (i < 0)
			return 0;
		Reset_Cell(dcell);
	}
	--taken;
	return 1;
}

void CELL_PAGE::Reset_Cell(CELL *cell)
{
	cell->bc.Delete_Wall();
	cell->bc.type = BC_NONE;
	cell->bc.Set_BC_Type(BC_NONE);
	cell->column = cell->row = cell->layer = -1;
	cell->active = 1;
	cell->k_zone = 1;
	cell->s_zone = 1;
	cell->r_zone = 1;
	cell->e_zone = 1;
	int i = Index_Of(cell);
	if (i >= 0 && i < first_free)
		first_free = i;
}

CELL *CELL_POOL::Take_Cell()
{
	if (open_hint)
	{
		cursor = open_hint;
		position = open_hint_position;
	}
	else
		Go_First();
	CELL_PAGE *page = Current();
	while (page && page->Free_Count() == 0)
		page = Next();
	if (!page)
	{
		Add(new CELL_PAGE);
		Go_Last();
		page = Current();
	}
	open_hint = cursor;
	open_hint_position = position;
	return page->Take();
}

void CELL_POOL::Take_Cells(CELL **cells, size_t count, void (*number)(CELL *cell, size_t i, void *context),
                           void *context)
{
	// The rooms of the pages there are first, as Take_Cell finds them; then whole new pages.
	size_t room = 0;
	for (CELL_PAGE *page = First(); page; page = Next())
		room += static_cast<size_t>(page->Free_Count());
	size_t i = 0;
	for (; i < count && i < room; ++i)
	{
		cells[i] = Take_Cell();
		if (number)
			number(cells[i], i, context);
	}
	int pages = 0;
	while (i < count)
	{
		CELL_PAGE *page = new CELL_PAGE;
		Add(page);
		const int n = static_cast<int>(std::min<size_t>(CELL_PAGE::num_per_page, count - i));
		for (int k = 0; k < n; ++k)
		{
			CELL *cell = &page->cells[k];
			cell->column = cell->row = cell->layer = -2;
			if (number)
				number(cell, i, context);
			cells[i++] = cell;
		}
		page->Mark_Taken(n);
		// Every page before the new ones is full.
		Go_Last();
		open_hint = Current_Link();
		open_hint_position = Count();
		// A large layer's cells take a while to make: the windows stay painted. A step every
		// few thousand cells: one a page would cost more than the windows' pumps.
		if (++pages % 64 == 0)
			Gv_Work_Step();
	}
}

void CELL_POOL::Release_On_Current(CELL *cell)
{
	CELL_PAGE *page = Current();
	if (!page->Release(cell))
		GV_ASSERT(1 == 0);
	if (page->Free_Count() == page->Per_Page())
		Remove();
}

void CELL_POOL::Free_Cell(CELL *cell)
{
	if (!cell)
		return;
	// A page may now have room again, so the search for room starts over.
	open_hint = nullptr;
	CELL_PAGE *page = Current();
	if (page && page->Contains(cell))
	{
		Release_On_Current(cell);
		return;
	}
	for (page = First(); page; page = Next())
		if (page->Contains(cell))
		{
			Release_On_Current(cell);
			return;
		}
}

void CELL_POOL::Release_All()
{
	Clear();
	open_hint = nullptr;
	open_hint_position = 0;
}
