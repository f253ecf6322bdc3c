// Large blocks for the grid's bulk data (cell pages, cell tables), placed so that the
// system can back them with huge pages: a full grid touches gigabytes, and faulting them
// in four kilobytes at a time costs more than building the cells.
#pragma once

#include <cstddef>

constexpr size_t HUGE_BLOCK = static_cast<size_t>(2) << 20;

// A block of at least bytes, aligned to HUGE_BLOCK, zero-filled unless zero is false (for
// blocks whose user writes every byte it reads). Memory refused goes through the program's
// memory policy (Out_Of_Memory_Policy), as for operator new.
void *Huge_Block_Alloc(size_t bytes, bool zero = true);
// A block of the heap (std::malloc, freed with std::free), memory refused going through the
// same policy.
void *Plain_Block_Alloc(size_t bytes);
// What a refused allocation does: it calls the program's new-handler (inside a memory job
// it throws std::bad_alloc, outside it logs and ends the program), or throws std::bad_alloc
// when none is installed. Returning means the handler freed memory: try again.
void Out_Of_Memory_Policy();

void Huge_Block_Free(void *block);
// Gives back a block of HUGE_BLOCK bytes (as Huge_Block_Alloc(HUGE_BLOCK) made it) to be
// taken again by the next Huge_Block_Alloc of that size: a model closed and another opened
// finds its cell pages without the system clearing them anew. A few hundred are kept, and
// the system may take their memory back when it runs short; the rest are freed.
void Huge_Block_Return(void *block);
// Gives every block kept for reuse back to the system (a limit on the address space counts
// them): how many there were. Memory refused is asked for again after this, before the
// program's memory policy is called.
int Gv_Free_Kept_Blocks();
// Gives back what a job that memory was refused to left behind once its half-made model is
// gone: the blocks kept for reuse and the free pages of the heap, so that the program holds
// what it held before the job and the next one finds the memory a fresh program would.
void Gv_Give_Back_Memory();

// For tests of running out of memory: `admit` is asked before each block is taken, and a
// block it refuses fails as one the system refuses does. Null admits all.
void Set_Huge_Block_Admission(bool (*admit)(size_t bytes));

// A job the user started (load, save, translate, import, run set-up), for as long as it
// runs: while any runs, on any thread, the program's memory handler lets a failed allocation
// end the job (std::bad_alloc reaches the job's own handling, which says that there is not
// enough memory and leaves the model and the files as they were) rather than the program.
class GV_MEMORY_JOB
{
public:
	GV_MEMORY_JOB();
	~GV_MEMORY_JOB();
	GV_MEMORY_JOB(const GV_MEMORY_JOB &) = delete;
	GV_MEMORY_JOB &operator=(const GV_MEMORY_JOB &) = delete;
};
// 1 while a job runs.
int Gv_In_Memory_Job();
// Memory refused to a job, counted as the program's memory handler ends it (Gv_Job_Refused):
// a job that caught the refusal itself and went on (a reader holds the file it could not read
// whole) is still not whole, which its caller sees as a count that changed while it ran.
void Gv_Job_Refused();
unsigned long Gv_Job_Refusals();
// Work inside a job whose failure is skipped and leaves the job whole (the watch of long work
// painting the windows): memory refused to it, on this thread, is not counted against the job.
int Gv_In_Skipped_Work();
class GV_SKIPPED_WORK
{
public:
	GV_SKIPPED_WORK() noexcept;
	~GV_SKIPPED_WORK();
	GV_SKIPPED_WORK(const GV_SKIPPED_WORK &) = delete;
	GV_SKIPPED_WORK &operator=(const GV_SKIPPED_WORK &) = delete;
};
