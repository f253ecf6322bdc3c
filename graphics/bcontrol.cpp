#include "graphics/bcontrol.h"

#include <cstdio>
#include <cstring>

namespace
{
struct STATE_NAME
{
	int code;
	const char *format;
};

const STATE_NAME state_names[] = {
	{-1200, "DM_VIEW [%i]"},
	{-1201, "DM_EDIT [%i]"},
	{-1202, "DM_WAIT [%i]"},
	{-1203, "DM_MOVE [%i]"},
	{-1204, "DM_HORIZONTAL [%i]"},
	{-1205, "DM_VERTICAL [%i]"},
	{-1206, "DM_DIAGONAL_ULLR [%i]"},
	{-1207, "DM_DIAGONAL_LLUR [%i]"},
	{-1208, "DM_POSITION [%i]"},
	{-1209, "DM_CANCEL [%i]"},
	{-1210, "DM_DRAG_MOVE [%i]"},
	{-1211, "DM_DRAG_COPY [%i]"},
	{-1212, "DM_DRAG_MOVE_MULTIPLE [%i]"},
	{-1213, "DM_DRAG_COPY_MULTIPLE [%i]"},
	{-1000, "D_OFF [%i]"},
	{-1001, "D_ON [%i]"},
	{-1002, "D_HIDE [%i]"},
	{-1003, "D_ACTIVATE [%i]"},
	{-1004, "D_DEACTIVATE [%i]"},
};
}

void Mouse_State_Text(int code, char *text, size_t size)
{
	if (!text || size == 0)
		return;
	const char *format = "UNKNOWN [%i]";
	for (const STATE_NAME &name : state_names)
		if (name.code == code)
			format = name.format;
	std::snprintf(text, size, format, code);
}

std::vector<std::string> Wrapped_Lines(int width, const char *text)
{
	char buffer[WRAP_BUFFER_SIZE];
	std::strncpy(buffer, text ? text : "", WRAP_BUFFER_SIZE - 1);
	buffer[WRAP_BUFFER_SIZE - 1] = 0;

	std::vector<std::string> lines;
	std::string line;
	int running = 0;
	const char *separators = " \t\n\r";
	const char *p = buffer;
	for (;;)
	{
		p += std::strspn(p, separators);
		if (!*p)
			break;
		size_t length = std::strcspn(p, separators);
		std::string word(p, length);
		p += length;
		int n = static_cast<int>(length);
		running += n;
		if (running > width)
		{
			lines.push_back(line);
			line = word + ' ';
			running = n;
		}
		else
		{
			line += word;
			if (running != width)
				line += ' ';
		}
		running += 1;
	}
	lines.push_back(line);
	return lines;
}

int Count_Wrapped_Lines(int width, const char *text)
{
	return static_cast<int>(Wrapped_Lines(width, text).size());
}

int Debug_Printf(INSTANCE_COUNTER *, const char *, ...)
{
	return 0;
}
