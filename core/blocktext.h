// A text file read in large blocks and handed out line by line as Gv_Read_Line gives its
// lines, for the readers of large model files: the lines stay in the block, so that parts
// of the text can be parsed on several threads once they are in memory.
#pragma once

#include <cstddef>
#include <cstdio>

class BLOCK_TEXT
{
public:
	// Reads from the file's current position as the lines are asked for.
	explicit BLOCK_TEXT(FILE *file_);
	~BLOCK_TEXT();
	BLOCK_TEXT(const BLOCK_TEXT &) = delete;
	BLOCK_TEXT &operator=(const BLOCK_TEXT &) = delete;

	// The next line's characters, without its line feed (and without the carriage return of
	// a "\r\n" ending); false at the end of the file. The text stays valid until the next
	// call of Line or Take_Lines.
	bool Line(const char *&text, size_t &length);
	// Reads on until the next count lines are in memory (fewer when the file ends first)
	// and hands them all out at once: [begin, end) is their text, line ends included.
	// The lines are the caller's to split; Line goes on after them.
	void Take_Lines(size_t count, const char *&begin, const char *&end);
	// Puts the file's position after the last line handed out, as reading it line by line
	// would have left it.
	void Leave_File();

	// The line at p of a text taken whole that ends at end: as Line, and p moves to the
	// next line. False (p at end) when no line is left.
	static bool Line_At(const char *&p, const char *end, const char *&text, size_t &length);

private:
	// Reads one more block; false at the end of the file.
	bool Read_Block();

	FILE *file;
	long start = -1;    // the file's position when reading began, -1 when it cannot be told
	char *block = nullptr; // everything read so far
	size_t size = 0;    // bytes in the block
	size_t room = 0;    // bytes the block can hold
	size_t at = 0;      // where the next line starts
	bool ended = false; // the file has no more bytes
};
