// Listing a folder by the system's own calls. The standard library's listing cannot say that
// memory ran out while it lists (its step may not throw, and the program ends there); this one
// says so, as a failure its caller tells: a job (GV_MEMORY_JOB, core/hugemem.h) that runs out
// of memory while it lists a folder ends alone, and a listing made a job of its own is refused
// and said.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One entry of a folder: its name, and its kind as the folder gives it (DT_REG, DT_DIR,
// DT_LNK, ... of <dirent.h>; looked at, unfollowed, where the file system does not say).
struct GV_FOLDER_ENTRY
{
	std::string name;
	unsigned char type = 0;
};

// The entries of the folder at `folder` ("" for the current one), "." and ".." left out, in
// the order the system gives them, at most `most` of them: 0 and the entries; else the error
// number and no entry: the system's reason the folder cannot be listed, or ENOMEM when memory
// was refused while it was listed.
int Gv_List_Folder(const std::string &folder, std::vector<GV_FOLDER_ENTRY> &entries, size_t most = SIZE_MAX) noexcept;
// The same of the folder open as `folder` (listed from its start; the descriptor stays open).
int Gv_List_Folder(int folder, std::vector<GV_FOLDER_ENTRY> &entries, size_t most = SIZE_MAX) noexcept;

// Whether the entry of the folder open as `folder` is a folder, a symbolic link followed (as a
// file dialog shows a link to a folder among the folders).
bool Gv_Listed_Folder(int folder, const GV_FOLDER_ENTRY &entry) noexcept;
