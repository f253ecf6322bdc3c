// Reading text lines of any length. Settings, tables and project files are read line by
// line; a line is never cut into pieces, however long it is.
#pragma once

#include <cstdio>
#include <string>

// Reads the next line into line, without its line feed (and without the carriage return
// of a "\r\n" ending). Answers 1 when a line was read (an empty one too), 0 at the end of
// the file or when there is no file.
int Gv_Read_Line(FILE *file, std::string &line);

// The number (from 1) of the line Gv_Read_Line read last from a file that can be read
// again from its start, found by counting line ends up to where the file stands; 0 when
// it cannot be told. For a reader's error text: it costs a pass over what was read.
long Gv_Line_Read(FILE *file);

// A line of an outside file as it may be shown in a message or a log: control bytes (and
// DEL) as "\xNN", a tab as "\t"; beyond `most` bytes of the line the rest is cut and
// "..." added.
std::string Gv_Shown_Line(const std::string &line, size_t most = 200);
