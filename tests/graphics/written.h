// The text a function writes to a file it is given (a temporary one).
#pragma once

#include <cstdio>
#include <string>

template <class WRITE> std::string Written(WRITE write)
{
	FILE *file = std::tmpfile();
	write(file);
	std::string text;
	std::rewind(file);
	for (int c; (c = std::fgetc(file)) != EOF;)
		text += static_cast<char>(c);
	std::fclose(file);
	return text;
}
