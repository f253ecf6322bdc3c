// What the system takes of a path: at most PATH_MAX - 1 bytes in all (4,095 on Linux), and
// at most NAME_MAX bytes (255) in each name between its slashes. The program holds every path
// whole; one the system would not take is refused with the reason before anything is
// written, never cut (a cut path names another file).
#pragma once

#include <cstddef>
#include <string>

extern const size_t GV_PATH_MOST; // bytes of a whole path
extern const size_t GV_NAME_MOST; // bytes of one file or folder name in it

// Why the system would not take `path`, "" when it takes it. `added` is what the program
// adds at the path's end for the files it names after it (".saving" after a project's
// base): the path and its last name must leave room for it. The reason names the path (its
// first characters) or the name too long, says how long it is and what the system takes:
// "the path /home/... is 4,200 bytes long; the system takes a path of at most 4,095 bytes".
std::string Gv_Path_Refusal(const std::string &path, size_t added = 0);

// The most bytes the names of a project's own files add to its project file's name, beyond
// its ".gvf" (a journal kept aside, "site.saving.kept-12"; a lock being made,
// ".site.lock~abc123").
extern const size_t GV_PROJECT_NAME_ADDED;

// Gv_Path_Refusal for the path of a project file: every file of the project, named after
// it, must be one the system takes too.
std::string Gv_Project_Path_Refusal(const std::string &project_file);
