/*
 * Keeps a file's text in a growing list of blocks and hands out pointers into them. Line walks the
 * last block and reads another when no whole line is left; Take_Rest reads all that remains and
 * cuts it into one span per block. Leave_File then turns a count of used lines back into a file
 * position and frees the text, so spans and lines must be done with before it is called.
 */
#include "core/blocktext.h"

#include "core/hugemem.h"
#include "core/ordered.h"
#include "core/workstep.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

size_t Blocktext_Rounded(size_t bytes)
{
	// Rounds up to whole huge blocks: one byte more than HUGE_BLOCK takes two.
	return (bytes + HUGE_BLOCK - 1) / HUGE_BLOCK * HUGE_BLOCK;
}

size_t Blocktext_Feeds(const char *p, const char *end)
{
	size_t feeds = 0;
	while (p < end)
	{
		const char *feed = static_cast<const char *>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
		if (!feed)
			break;
		++feeds;
		p = feed + 1;
	}
	return feeds;
}

} // namespace

// A block_bytes_ of 0 or above HUGE_BLOCK means HUGE_BLOCK, so an ordinary block's room is exactly
// one.
BLOCK_TEXT::BLOCK_TEXT(FILE *file_, size_t block_bytes_)
	: file(file_), block_bytes(block_bytes_ > 0 && block_bytes_ < HUGE_BLOCK ? block_bytes_ : HUGE_BLOCK)
{
	if (!file)
	{
		ended = true;
		return;
	}
	start = std::ftell(file);
}

BLOCK_TEXT::~BLOCK_TEXT()
{
	Let_Go();
}

bool BLOCK_TEXT::Read_Block()
{
	if (ended)
		return false;
	Gv_Work_Step();
	// The line the last block ends inside goes to the new one whole: from `at` (no line
	// end after it) when Line is reading that block, else from after its last line end.
	size_t carry = 0;
	if (!blocks.empty())
	{
		BLOCK &last = blocks.back();
		size_t tail = at;
		if (taken || !(at < last.size))
		{
			tail = 0;
			for (size_t i = last.size; i > 0; --i)
				if (last.data[i - 1] == '\n')
				{
					tail = i;
					break;
				}
			tail = std::max(tail, std::min(at, last.size));
		}
		carry = last.size - tail;
	}
	// A line longer than a block gets a block of twice its room.
	const size_t fill = std::max(block_bytes, 2 * carry);
	// Room in the list is made first, so that push_back cannot throw and lose the new block's
	// memory.
	blocks.reserve(blocks.size() + 1);
	BLOCK block;
	block.room = Blocktext_Rounded(fill);
	block.data = static_cast<char *>(Huge_Block_Alloc(block.room, false));
	block.offset = 0;
	if (!blocks.empty())
	{
		BLOCK &last = blocks.back();
		std::memcpy(block.data, last.data + last.size - carry, carry);
		// The moved bytes are cut off before the offset is taken: a last block at 0 with 1000
		// bytes and a carry of 40 keeps 960, and the new block starts at 960.
		last.size -= carry;
		block.offset = last.offset + static_cast<long>(last.size);
	}
	size_t wanted = fill - carry;
	size_t n = std::fread(block.data + carry, 1, wanted, file);
	block.size = carry + n;
	// A short read ends the reading, whether the file ended or the read failed.
	if (n < wanted)
		ended = true;
	blocks.push_back(block);
	at = 0;
	return n > 0;
}

bool BLOCK_TEXT::Line_At(const char *&p, const char *end, const char *&text, size_t &length)
{
	if (p >= end)
		return false;
	const char *feed = static_cast<const char *>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
	const char *stop = feed ? feed : end;
	text = p;
	length = static_cast<size_t>(stop - p);
	// The length is tested first because an empty line has no byte of its own before stop.
	if (length > 0 && stop[-1] == '\r')
		--length;
	p = feed ? feed + 1 : end;
	return true;
}

bool BLOCK_TEXT::Line(const char *&text, size_t &length)
{
	if (taken || left)
		return false;
	for (;;)
	{
		if (!blocks.empty())
		{
			BLOCK &block = blocks.back();
			// A whole line in the block, or the file's last line.
			if (at < block.size && (ended || std::memchr(block.data + at, '\n', block.size - at)))
			{
				const char *p = block.data + at;
				Line_At(p, block.data + block.size, text, length);
				at = static_cast<size_t>(p - block.data);
				return true;
			}
		}
		if (ended)
			return false;
		// The answer can be ignored: a read of no bytes sets ended, and the next pass hands out a
		// last line without a line feed or answers false.
		Read_Block();
	}
}

void BLOCK_TEXT::Take_Rest(std::vector<SPAN> &spans, int threads)
{
	spans.clear();
	if (taken || left)
		return;
	if (blocks.empty())
		Read_Block();
	// Set before the loop: Read_Block now carries only what follows a block's last line feed,
	// where otherwise it would move all text from `at` on.
	taken = true;
	if (blocks.empty())
		return;
	rest_block = blocks.size() - 1;
	rest_at = at;
	while (!ended)
		Read_Block();
	const size_t count = blocks.size() - rest_block;
	spans.resize(count);
	for (size_t i = 0; i < count; ++i)
	{
		const BLOCK &block = blocks[rest_block + i];
		// The first block may still hold lines that Line handed out; the later ones are all new.
		spans[i].begin = block.data + (i == 0 ? std::min(rest_at, block.size) : 0);
		spans[i].end = block.data + block.size;
	}
	// Each piece writes only its own span, and the blocks no longer change, so the threads need no
	// lock.
	For_Each_Piece(static_cast<int>(count), threads, [&spans](int i) {
		SPAN &span = spans[static_cast<size_t>(i)];
		span.lines = Blocktext_Feeds(span.begin, span.end);
	});
	// Only the file's last line may end without a line feed.
	for (size_t i = count; i > 0; --i)
		if (spans[i - 1].end > spans[i - 1].begin)
		{
			if (spans[i - 1].end[-1] != '\n')
				++spans[i - 1].lines;
			break;
		}
	size_t line = 0;
	for (SPAN &span : spans)
	{
		span.first_line = line;
		line += span.lines;
	}
	rest = spans;
}

void BLOCK_TEXT::Leave_File(size_t used)
{
	if (left)
		return;
	left = true;
	// Position reads the blocks, so this comes before Let_Go. A start of -1 (no file, or ftell
	// failed) leaves the file where it is.
	if (start >= 0)
		std::fseek(file, start + Position(used), SEEK_SET);
	// The text goes now: its blocks serve what is made of it.
	Let_Go();
	rest.clear();
}

void BLOCK_TEXT::Let_Go()
{
	// Blocks of one HUGE_BLOCK are returned; the larger ones made for long lines are freed.
	for (BLOCK &block : blocks)
		if (block.room == HUGE_BLOCK)
			Huge_Block_Return(block.data);
		else
			Huge_Block_Free(block.data);
	blocks.clear();
}

long BLOCK_TEXT::Position(size_t used) const
{
	long position = 0;
	if (!taken)
		position = blocks.empty() ? 0 : blocks.back().offset + static_cast<long>(at);
	else
	{
		// Passes over spans used up whole and steps by lines in the one where `used` falls: with
		// spans of 5 and 7 lines, used = 8 goes three lines into the second. A larger `used` than
		// there are lines ends after the last.
		for (size_t i = 0; i < rest.size(); ++i)
		{
			const SPAN &span = rest[i];
			const BLOCK &block = blocks[rest_block + i];
			const char *p = span.begin;
			if (used >= span.first_line + span.lines)
				p = span.end;
			else
			{
				const char *text = nullptr;
				size_t length = 0;
				for (size_t skip = used - span.first_line; skip > 0; --skip)
					Line_At(p, span.end, text, length);
			}
			position = block.offset + static_cast<long>(p - block.data);
			if (used < span.first_line + span.lines)
				break;
		}
		if (rest.empty() && !blocks.empty())
			position = blocks.back().offset + static_cast<long>(std::min(rest_at, blocks.back().size));
	}
	return position;
}
