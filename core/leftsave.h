// What a save cut short leaves that no open of its project finishes: a save that was making
// a project (a Save As, a New) and was killed before the project's file was in place leaves
// its new files ("<name>.new~abc123") and its journal ("<name>.saving") under a name no
// project file answers to. A project is its file, "<base>.gvf" (the extension in any case,
// the base byte for byte as the file system compares names).
#pragma once

#include <string>
#include <vector>

// Finishes or undoes each such save in the folder of `path` (a project's path, or the name a
// Save As chose), and removes its new files that no whole journal names (core/journal.h),
// with one line in the log each. Each is taken under the lock of the project it was making
// (core/projlock.h): one that another copy of the program holds is being written, and is
// left alone. The files of a project whose file stands in the folder are never touched,
// those of one whose name differs from it in case alone included, nor the engines' files of
// fixed names, which are every project's.
void Gv_Finish_Abandoned_Saves(const std::string &path);

// The log's line of the new files no journal named that an open removed.
std::string Gv_Swept_Text(const std::vector<std::string> &swept);
