/*
 * Keeps a stream writer's output in a string and replays it to a reader through a read-only
 * stream, the held flag telling an empty text from none.
 */
#include "core/memfile.h"

#include <cstdlib>
#include <new>

int MEMORY_FILE::Keep(const std::function<int(FILE *)> &write)
{
	Drop();
	char *buffer = nullptr;
	size_t size = 0;
	FILE *file = open_memstream(&buffer, &size);
	if (!file)
		return 0;
	int written = write(file) && !std::ferror(file);
	// The stream must be closed before the buffer is used: closing flushes what is still pending
	// and settles the buffer's address and size.
	written = std::fclose(file) == 0 && written;
	try
	{
		if (written && buffer)
		{
			text.assign(buffer, size);
			held = 1;
		}
	}
	catch (const std::bad_alloc &)
	{
		text.clear();
	}
	std::free(buffer);
	return held;
}

int MEMORY_FILE::Read(const std::function<int(FILE *)> &read) const
{
	if (!held)
		return 0;
	// An empty text is read as an empty file (a stream over no bytes cannot be made).
	FILE *file = text.empty() ? std::fopen("/dev/null", "r")
							  : fmemopen(const_cast<char *>(text.data()), text.size(), "r");
	if (!file)
		return 0;
	int done = read(file);
	std::fclose(file);
	return done;
}

void MEMORY_FILE::Drop()
{
	std::string().swap(text);
	held = 0;
}
