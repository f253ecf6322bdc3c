#include "core/textline.h"

#include "core/scratch.h"
#include "core/workstep.h"

#include <cstdlib>

namespace
{
struct LINE_BUFFER
{
	char *text = nullptr;
	size_t size = 0;
	LINE_BUFFER() = default;
	LINE_BUFFER(const LINE_BUFFER &) = delete;
	LINE_BUFFER &operator=(const LINE_BUFFER &) = delete;
	~LINE_BUFFER() { std::free(text); }
};
} // namespace

int Gv_Read_Line(FILE *file, std::string &line)
{
	line.clear();
	if (!file)
		return 0;
	// A long file read line by line keeps the windows painted: a step every thousand lines or
	// so, as one a line would weigh on the reading.
	static thread_local unsigned lines_read = 0;
	if ((++lines_read & 1023) == 0)
		Gv_Work_Step();
	// One buffer for all the lines a thread reads: grids are read a line at a time, and a
	// fresh buffer for each of millions of lines costs more than the reading.
	LINE_BUFFER &buffer = GV_THREAD_SCRATCH<LINE_BUFFER>::Mine();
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

std::string Gv_Shown_Line(const std::string &line, size_t most)
{
	std::string shown;
	size_t count = line.size() < most ? line.size() : most;
	// Not in the middle of a character.
	while (count > 0 && count < line.size() && (static_cast<unsigned char>(line[count]) & 0xc0) == 0x80)
		--count;
	for (size_t i = 0; i < count; ++i)
	{
		const unsigned char c = static_cast<unsigned char>(line[i]);
		if (c == '\t')
			shown += "\\t";
		else if (c < 0x20 || c == 0x7f)
		{
			static const char DIGITS[] = "0123456789abcdef";
			shown += "\\x";
			shown += DIGITS[c >> 4];
			shown += DIGITS[c & 15];
		}
		else
			shown += static_cast<char>(c);
	}
	if (count < line.size())
		shown += "...";
	return shown;
}

long Gv_Line_Read(FILE *file)
{
	long end = file ? std::ftell(file) : -1;
	if (end <= 0 || std::fseek(file, 0, SEEK_SET) != 0)
		return 0;
	long lines = 0;
	int last = '\n';
	for (long at = 0; at < end; ++at)
	{
		int c = std::fgetc(file);
		if (c == EOF)
			break;
		lines += c == '\n';
		last = c;
	}
	std::fseek(file, end, SEEK_SET);
	// A last line without its line end is a line too.
	return last == '\n' ? lines : lines + 1;
}
