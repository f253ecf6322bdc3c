// A text file read in large blocks and handed out line by line as Gv_Read_Line gives its
// lines, for the readers of large model files: the lines stay in the blocks, so that the
// rest of the text can be parsed on several threads once it is in memory. Each block holds
// whole lines only (a line cut by a block's end moves to the next block), and the blocks
// are huge blocks kept for reuse (hugemem.h): the text of one file and the cells of the
// next model are the same memory, which the system need not clear again.
#pragma once

#include <cstddef>
#include <cstdio>
#include <vector>

class BLOCK_TEXT
{
public:
	// Reads from the file's current position as the lines are asked for; block_bytes is
	// how much is read into a block at a time (at most HUGE_BLOCK unless a line is longer).
	explicit BLOCK_TEXT(FILE *file_, size_t block_bytes = 0);
	~BLOCK_TEXT();
	BLOCK_TEXT(const BLOCK_TEXT &) = delete;
	BLOCK_TEXT &operator=(const BLOCK_TEXT &) = delete;

	// The next line's characters, without its line feed (and without the carriage return of
	// a "\r\n" ending); false at the end of the file. The text stays valid until the next
	// call of Line or Take_Rest.
	bool Line(const char *&text, size_t &length);

	// Lines after those Line handed out, in a piece of one block: [begin, end) holds
	// `lines` whole lines (line ends included; the last line of the file may have none),
	// the first of them being line first_line of the rest.
	struct SPAN
	{
		const char *begin;
		const char *end;
		size_t first_line;
		size_t lines;
	};
	// Reads the file to its end and hands out all of its lines still to come, counted on
	// up to `threads` threads. Line goes on with no line after them.
	void Take_Rest(std::vector<SPAN> &spans, int threads);
	// Puts the file's position after the first `used` lines of those Take_Rest handed out
	// (after the last line Line handed out when Take_Rest was not asked), as reading it
	// line by line would have left it, and lets the text go: no line is handed out after.
	// Only the first call counts.
	void Leave_File(size_t used = 0);

	// The line at p of a text taken whole that ends at end: as Line, and p moves to the
	// next line. False (p at end) when no line is left.
	static bool Line_At(const char *&p, const char *end, const char *&text, size_t &length);

private:
	struct BLOCK
	{
		char *data;
		size_t size;   // bytes of its text
		size_t room;   // bytes it can hold
		long offset;   // the file position of its first byte, less start
	};
	// Reads one more block after the last (the partial line at the last block's end goes
	// with it); false at the end of the file.
	bool Read_Block();
	// The file position (less start) after the first `used` lines of the rest.
	long Position(size_t used) const;
	void Let_Go();

	FILE *file;
	const size_t block_bytes;
	long start = -1;        // the file's position when reading began, -1 when it cannot be told
	std::vector<BLOCK> blocks; // in the file's order
	size_t at = 0;          // where the next line starts in the last block
	bool ended = false;     // the file has no more bytes
	bool taken = false;     // Take_Rest was asked
	bool left = false;      // Leave_File was asked
	std::vector<SPAN> rest; // what it handed out
	size_t rest_at = 0;     // where its text starts in the first block it read from
	size_t rest_block = 0;  // that block
};
