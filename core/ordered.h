// Pieces of a large text made on several threads and used in their order on the calling
// thread, each as soon as it and those before it are ready: files keep their byte order
// while the formatting of millions of numbers is shared out.
#pragma once

#include "core/bulkarr.h"
#include "core/hugemem.h"

#include <exception>
#include <functional>
#include <string>
#include <vector>

// Threads worth giving to text work: the processors there are, at most four.
int Text_Threads();
// Threads worth giving to work that is all computation and that the user waits for, as
// an import's arrays and zones: every processor there is.
int Work_Threads();

// A huge block for a piece's text, and its giving back: the blocks of the texts one call
// has in hand at once (sixteen) are kept as they are, so that the next file written takes
// them without asking the system again; the rest go back to hugemem.h's keeping.
void *Piece_Block_Take();
void Piece_Block_Give(void *block) noexcept;

// The room of pieces' texts: growing a text leaves the new room as it is, since makers
// write every byte they keep; a room of an eighth to a whole huge block is a huge block
// (Piece_Block_Take), so that its memory is not faulted in four kilobytes at a time, nor
// cleared anew for every file written.
struct PIECE_BLOCKS
{
	static bool Huge(size_t bytes) { return bytes >= HUGE_BLOCK / 8 && bytes <= HUGE_BLOCK; }
	static void *Take(size_t) { return Piece_Block_Take(); }
	static void Give(void *block, size_t) { Piece_Block_Give(block); }
};
template <class T> using PIECE_ROOM = HUGE_ROOM<T, PIECE_BLOCKS>;
typedef std::vector<char, PIECE_ROOM<char>> PIECE_TEXT;

// Makes pieces 0 to count - 1 with make(i, text) on up to `threads` threads (text is empty
// when make is called, though it may keep the room of an earlier piece) and hands each to
// use(i, text) on this thread in order. With one thread (or one piece) all is done on this
// thread. When make throws (on any thread) or use throws, no piece is begun or used after
// it, every helper thread is joined, and the first exception is thrown here.
void Make_In_Order(int count, int threads, const std::function<void(int, PIECE_TEXT &)> &make,
                   const std::function<void(int, PIECE_TEXT &)> &use);

// Runs work(i) for pieces 0 to count - 1 on up to `threads` threads, this one among them,
// and returns when all are done. The pieces must not depend on one another. The other
// threads are kept from call to call; a piece may itself share work out. When a piece
// throws, no further piece is begun and the first exception is thrown here.
void For_Each_Piece(int count, int threads, const std::function<void(int)> &work);

// What an exception carried from a helper thread tells the user of the job that failed:
// "there is not enough memory", a GV_EXCEPTION's or standard exception's message.
std::string Gv_Failure_Text(std::exception_ptr failure);
// The same put after `before` in `into` without throwing: where memory ran out, the words
// fit the room `into` already has, or `into` is left empty.
void Gv_Say_Failure(std::string &into, const char *before, std::exception_ptr failure) noexcept;

