// Reading text lines of any length. Settings, tables and project files are read line by
// line; a line is never cut into pieces, however long it is.
#pragma once

#include <cstdio>
#include <string>

// Reads the next line into line, without its line feed (and without the carriage return
// of a "\r\n" ending). Answers 1 when a line was read (an empty one too), 0 at the end of
// the file or when there is no file.
int Gv_Read_Line(FILE *file, std::string &line);
