// Large blocks for the grid's bulk data (cell pages, cell tables), placed so that the
// system can back them with huge pages: a full grid touches gigabytes, and faulting them
// in four kilobytes at a time costs more than building the cells.
#pragma once

#include <cstddef>

constexpr size_t HUGE_BLOCK = static_cast<size_t>(2) << 20;

// A zero-filled block of at least bytes, aligned to HUGE_BLOCK; throws std::bad_alloc.
void *Huge_Block_Alloc(size_t bytes);
void Huge_Block_Free(void *block);
