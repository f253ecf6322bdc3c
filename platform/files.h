// Files and folders as the system asks for them. Data sets come from case-insensitive
// file systems, so names are looked up exactly first and then case-folded within the
// same folder ("dir_win.dat" finds "DIR_WIN.DAT").
#pragma once

// Gv_Open_Regular and the reading of outside files.
#include "core/regfile.h"

#include <cstdio>
#include <string>

// The path of an existing file named like `path`: the exact name when it exists, else the
// first entry of the same folder whose name equals the last part of `path` without regard
// to case. Answers "" when neither exists. Directories are not files here.
std::string Gv_Find_File(const std::string &path);

// `folder` + `name` looked up as Gv_Find_File does; an empty folder means the current one.
std::string Gv_Find_File(const std::string &folder, const std::string &name);

// True when the file (found as above) can be opened for reading.
int Gv_File_Readable(const std::string &folder, const std::string &name);

// fopen on the found file for reading modes (opened as a regular file, never waited on);
// for writing modes the exact name is used.
FILE *Gv_Open_File(const std::string &path, const char *mode);

// The running program's own file, absolute, whichever way it was started (a relative path,
// a symbolic link, PATH): the executable the process runs. Only where the system cannot say
// is `argv0`, the program's path as started, taken, resolved from the current folder; ""
// when neither tells.
std::string Gv_Program_Path(const char *argv0);

// The folder of that file, ending with '/': where the program's companions are.
std::string Gv_Program_Folder(const char *argv0);

// The current folder, ending with '/' ("" when it cannot be read).
std::string Gv_Current_Folder();

// The folder part of a path up to and including its last '/', "" when it has none.
std::string Gv_Folder_Of(const std::string &path);
