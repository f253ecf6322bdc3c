// Acting on a file by its name, checked at the moment of the act. A name in a folder may come
// to hold another file at any moment (another program renames one over it), so a check made
// on the file as opened says nothing of what a later rename or removal by that name reaches.
// Each act here looks at what it acted on once it has acted, and puts back what is not the
// file meant: a file to remove is first moved under a private name of its own and compared
// there; a new text renamed into a file's place is compared once it stands there, and taken
// back out, the old file back in, when it became another file meanwhile.
//
// None of them allocates: a save puts its files in place with no memory to be had. Names are
// a file's own (no folder), looked up in folders held open; the private names are the
// caller's kind (a new text's "<file>.new~abc123", a lock's ".site.lock~abc123"), so that
// one a kill leaves is swept as any of its kind.
#pragma once

#include <climits>
#include <cstddef>
#include <string>
#include <sys/stat.h>

// Room for a name of a folder, its end included.
constexpr size_t GV_NAME_ROOM = NAME_MAX + 1;

// Renames for these acts (renameat2(2) unless a test stands in: a file system that cannot be
// asked to rename only where nothing stands).
extern int (*gv_rename_at)(int from_folder, const char *from, int to_folder, const char *to, unsigned flags);
// Gives a file a second name for these acts (linkat(2) unless a test stands in: a file system
// without hard links).
extern int (*gv_link_at)(int from_folder, const char *from, int to_folder, const char *to, int flags);

// Whether two looks are at one file.
inline bool Gv_Same_File(const struct stat &one, const struct stat &other)
{
	return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// Fills the last six characters of `name` (a name of at least six) with letters and digits,
// new at each call.
void Gv_Fresh_Tail(char *name) noexcept;

// The name a save gives a new text of the file `file` (and an old file moved aside): "<file>.new~"
// and six characters, or ".new~" and six where that would be too long; the six are to be filled
// (Gv_Fresh_Tail). `name` has GV_NAME_ROOM bytes.
void Gv_New_Text_Name(char *name, const char *file) noexcept;

// Moves `from` of the folder open as `from_at` to `to` of the folder open as `to_at` only while
// nothing stands under `to` (a file system that cannot be asked so is looked at first): 0,
// else the error number (EEXIST when something does).
int Gv_Move_To_Free_Name(int from_at, const char *from, int to_at, const char *to) noexcept;

// Removes the file named `name` of the folder open as `folder` only while the name holds the
// file `file` (as looked at through a descriptor of it). The name is moved first to `aside`, a
// private name beside it whose last six characters are filled afresh until one is free, and
// looked at there: that file goes; another goes back under its name (unless that was taken
// meanwhile: then it stays under `aside`, of its kind, for the next sweep to judge). 0 when it
// was removed; ENOENT when nothing stood under the name; ESTALE when another file did, which
// is kept; else the system's error number, the file kept under its name.
int Gv_Remove_Checked(int folder, const char *name, char *aside, const struct stat &file) noexcept;
// The same for a file already under a private name of the caller's (`aside`): compared there,
// and removed only when it is `file`.
int Gv_Remove_Aside(int folder, const char *aside, const struct stat &file) noexcept;
// The same for a file that is no new text (a lock file, a run's mark): its private name is
// hidden beside it, ".<name>~" and six characters. The second takes the file's path.
int Gv_Remove_Hidden_Checked(int folder, const char *name, const struct stat &file) noexcept;
int Gv_Remove_Path_Checked(const std::string &path, const struct stat &file);

// What a checked rename came to.
struct GV_RENAME_CHECKED
{
	int error = 0;    // the system's reason it failed (ENOENT: the new text was gone; EISDIR: what
	                  // stands in the place is no file); the place holds what it held
	int other = 0;    // the new text's name held another file by the time it was renamed: that
	                  // file was taken back out of the place, to the text's name, and the old
	                  // file is in its place again
	int back = 0;     // with `other`: the error number of taking it back, 0 when both are back
	int old_file = -1; // a descriptor of the file the text replaced, when asked for (-1: none)
};

// Renames the new text `text` of the folder open as `text_at` into the place of `place` of the
// folder open as `at`, checked: the file that stands in the place is first given a second name,
// `aside` (filled as above), and locked against the sweeps of left texts; the text then takes
// the place by a rename, so that the place never stands empty; what stands there after is
// looked at, and must be `file` (the text as opened) of one name, else it goes back under the
// text's name and the old file back in its place. The old file goes once the text stands,
// that file alone. A file system without hard links has the old file moved aside instead, and
// the text takes the place only while nothing stands there. A kill at any moment leaves the
// old file or the text in the place (but in that moment on such a file system), and the old
// file's private name, of a new text's kind, for the next sweep. With `keep_old` the old file
// is handed back open (old_file): its blocks are freed when the caller closes it.
GV_RENAME_CHECKED Gv_Rename_Checked(int text_at, const char *text, int at, const char *place, char *aside,
	const struct stat &file, bool keep_old = false) noexcept;
