#include "core/textline.h"

#include <cstdlib>

int Gv_Read_Line(FILE *file, std::string &line)
{
	line.clear();
	if (!file)
		return 0;
	char *buffer = nullptr;
	size_t size = 0;
	ssize_t length = getline(&buffer, &size, file);
	if (length < 0)
	{
		std::free(buffer);
		return 0;
	}
	line.assign(buffer, static_cast<size_t>(length));
	std::free(buffer);
	if (!line.empty() && line.back() == '\n')
		line.pop_back();
	if (!line.empty() && line.back() == '\r')
		line.pop_back();
	return 1;
}
