// Internal-consistency checks. Always on: a failed check appends
// "<expression> <source module> <line>" to gvdr.log and ends the program with 127.
#pragma once

#include <string>

[[noreturn]] void Gv_Assert_Failed(const char *expression, const char *file, int line);

// Folder of logs, lists and temporary files: $GVTEMP, else ".gravelon" in the user's home
// folder (made when missing), as the start script chooses; never the current folder. The
// answer ends with '/'; it is "" when there is no such folder (no GVTEMP, no home folder).
std::string Gv_Temp_Folder();

// Full name of a file in the temporary folder; "" when there is none.
std::string Gv_Temp_File(const char *name);

#define GV_ASSERT(expr) ((expr) ? (void)0 : Gv_Assert_Failed(#expr, __FILE__, __LINE__))
