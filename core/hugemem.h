// Large blocks for the grid's bulk data (cell pages, cell tables), placed so that the
// system can back them with huge pages: a full grid touches gigabytes, and faulting them
// in four kilobytes at a time costs more than building the cells.
#pragma once

#include <cstddef>

constexpr size_t HUGE_BLOCK = static_cast<size_t>(2) << 20;

// A block of at least bytes, aligned to HUGE_BLOCK, zero-filled unless zero is false (for
// blocks whose user writes every byte it reads); throws std::bad_alloc.
void *Huge_Block_Alloc(size_t bytes, bool zero = true);
void Huge_Block_Free(void *block);
// Gives back a block of HUGE_BLOCK bytes (as Huge_Block_Alloc(HUGE_BLOCK) made it) to be
// taken again by the next Huge_Block_Alloc of that size: a model closed and another opened
// finds its cell pages without the system clearing them anew. A few hundred are kept, and
// the system may take their memory back when it runs short; the rest are freed.
void Huge_Block_Return(void *block);

// For tests of running out of memory: `admit` is asked before each block is taken, and a
// block it refuses fails as one the system refuses does (std::bad_alloc). Null admits all.
void Set_Huge_Block_Admission(bool (*admit)(size_t bytes));
