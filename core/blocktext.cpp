#include "core/blocktext.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/stat.h>

namespace {

constexpr size_t BLOCK = size_t(4) << 20;

} // namespace

BLOCK_TEXT::BLOCK_TEXT(FILE *file_) : file(file_)
{
	if (!file)
	{
		ended = true;
		return;
	}
	start = std::ftell(file);
	// A regular file says how much is left: room for all of it (and the byte that finds
	// its end) at once, so that the block never moves.
	struct stat info;
	int descriptor = fileno(file);
	if (start >= 0 && descriptor >= 0 && fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) &&
	    info.st_size >= start)
		room = static_cast<size_t>(info.st_size - start) + 1;
}

BLOCK_TEXT::~BLOCK_TEXT()
{
	std::free(block);
}

bool BLOCK_TEXT::Read_Block()
{
	if (ended)
		return false;
	if (!block || size == room)
	{
		size_t grown_room = !block && room > 0 ? room : room + (room < BLOCK ? BLOCK : room);
		char *grown = static_cast<char *>(std::realloc(block, grown_room));
		if (!grown)
			throw std::bad_alloc();
		block = grown;
		room = grown_room;
	}
	size_t n = std::fread(block + size, 1, room - size, file);
	size += n;
	if (n == 0)
		ended = true;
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
	if (length > 0 && stop[-1] == '\r')
		--length;
	p = feed ? feed + 1 : end;
	return true;
}

bool BLOCK_TEXT::Line(const char *&text, size_t &length)
{
	// Until the line is whole in memory, or the file has ended.
	while (!(at < size && std::memchr(block + at, '\n', size - at)) && Read_Block())
	{
	}
	if (!block)
		return false;
	const char *p = block + at;
	if (!Line_At(p, block + size, text, length))
		return false;
	at = static_cast<size_t>(p - block);
	return true;
}

void BLOCK_TEXT::Take_Lines(size_t count, const char *&begin, const char *&end)
{
	size_t seen = 0, scan = at;
	while (seen < count)
	{
		// Line by line: the library's search takes many bytes at a time.
		const void *feed = scan < size ? std::memchr(block + scan, '\n', size - scan) : nullptr;
		if (feed)
		{
			scan = static_cast<size_t>(static_cast<const char *>(feed) - block) + 1;
			++seen;
		}
		else if (!Read_Block())
		{
			scan = size;
			break;
		}
	}
	begin = block ? block + at : nullptr;
	end = block ? block + scan : nullptr;
	at = scan;
}

void BLOCK_TEXT::Leave_File()
{
	if (start >= 0)
		std::fseek(file, start + static_cast<long>(at), SEEK_SET);
}
