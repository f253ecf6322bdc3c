// Reading text lines of any length. Settings, tables and project files are read line by
// line; a line is never cut into pieces, however long it is.
#pragma once

#include <cstdio>
#include <string>

// Reads the next line into line, without its line feed (and without the carriage return
// of a "\r\n" ending). Answers 1 when a line was read (an empty one too), 0 at the end of
// the file or when there is no file.
int Gv_Read_Line(FILE *file, std::string &line);

// A line of an outside file as it may be shown in a message or a log: control bytes (and
// DEL) as "\xNN", a tab as "\t"; beyond `most` bytes of the line the rest is cut and
// "..." added.
std::string Gv_Shown_Line(const std::string &line, size_t most = 200);
