#include "core/textline.h"

#include <cstdlib>

int Gv_Read_Line(FILE *file, std::string &line)
{
	line.clear();
	if (!file)
		return 0;
	// One buffer for all the lines a thread reads: grids are read a line at a time, and a
	// fresh buffer for each of millions of lines costs more than the reading.
	struct BUFFER
	{
		char *text = nullptr;
		size_t size = 0;
		~BUFFER() { std::free(text); }
	};
	static thread_local BUFFER buffer;
	ssize_t length = getline(&buffer.text, &buffer.size, file);
	if (length < 0)
		return 0;
	if (length > 0 && buffer.text[length - 1] == '\n')
		--length;
	if (length > 0 && buffer.text[length - 1] == '\r')
		--length;
	line.assign(buffer.text, static_cast<size_t>(length));
	return 1;
}
