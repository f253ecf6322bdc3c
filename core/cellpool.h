// The cells of a layer come from pages of 63, handed out and taken back by the pool
// instead of being allocated one by one.
#pragma once

#include "core/cell.h"
#include "core/dllist.h"

class CELL_PAGE
{
public:
	static constexpr int num_per_page = 63;

	CELL_PAGE() {}
	CELL_PAGE(const CELL_PAGE &) = delete;
	// Pages come from large blocks shared by all pools (see hugemem.h).
	static void *operator new(size_t size);
	static void operator delete(void *page);
	CELL_PAGE &operator=(const CELL_PAGE &) = delete;

	int Free_Count() const { return num_per_page - taken; }
	int Per_Page() const { return num_per_page; }
	// The first free cell, marked taken (-2, -2, -2).
	CELL *Take();
	// 1 when the cell is one of this page's cells between lowest and highest; remembers it.
	int Contains(const CELL *cell);
	// Gives a cell back; 0 when the page does not hold it.
	int Release(CELL *dcell);
	// Makes a cell free: no wall, no condition, position -1, active, zones 1.
	void Reset_Cell(CELL *cell);
	// The first n cells, all free on a new page, marked taken by the caller.
	void Mark_Taken(int n)
	{
		taken = n;
		lowest = 0;
		highest = n - 1;
		first_free = n;
	}

	int taken = 0;
	CELL cells[num_per_page];
	int last_cell = 0;
	int lowest = 0;
	int highest = 0;

private:
	int Index_Of(const CELL *cell) const;
	int first_free = 0; // every cell below it is taken
};

class CELL_POOL : public DLLIST<CELL_PAGE>
{
public:
	CELL_POOL() { owns = 1; }
	~CELL_POOL() override { Release_All(); }

	// A taken cell from the first page with room; a new page when all are full.
	CELL *Take_Cell();
	// count taken cells into cells, in the order of their pages: the rooms of the pages
	// with room first, then new pages filled whole. As count calls of Take_Cell, with
	// number(cell, i, context) called on the i-th when given (while the cell is at hand).
	void Take_Cells(CELL **cells, size_t count, void (*number)(CELL *cell, size_t i, void *context) = nullptr,
	                void *context = nullptr);
	// Returns a cell to its page and drops the page once it is wholly free. A cell that
	// no page of this pool holds is ignored.
	void Free_Cell(CELL *cell);
	void Release_All();

private:
	void Release_On_Current(CELL *cell);

	// Every page before this one is full, so the search for room starts here.
	LINK_BASE *open_hint = nullptr;
	int open_hint_position = 0;
};
