// Writing a file so that a failed write never leaves it half-written: the text goes to a
// new file beside it, which replaces the old one only when everything was written. Project
// files (SAFE_FILE) and engine input files (core/filelane.h) are all replaced this way
// (FILE_REPLACEMENT).
//
// Files the user's data may still be in are guarded here, since every project file is
// written through SAFE_FILE:
// - held files are not written at all (while the project's grid file cannot be read, its
//   other files were written for a grid the program does not have);
// - an unread file (one its reader refused: damaged, or made for another grid) is kept
//   as <path>.bak when its place is first written.
// Both are forgotten when another project is opened (Gv_Forget_Guarded_Files).
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// One replacement of a file. The new text goes to a new file in the same folder (a name of
// its own, "<name>.new~" and six characters), with the old file's mode, group and extended
// attributes; Commit flushes it to the disk and renames it over the old one. Until the
// rename succeeds the old file is whole; a failure removes the new file and leaves the old
// one as it was.
//
// Where a new file could not stand in for the old one, the file is written in place (cut to
// nothing, then written) as an ordinary write would: a symbolic link (its target is
// written), a file with other names (hard links), a file of another owner, and one whose
// group, mode or attributes a new file could not be given. A failure half-way then leaves
// it cut short, and Failure says so.
//
// A folder, a device or a pipe in the file's place is refused ("it is not a file").
class FILE_REPLACEMENT
{
public:
	// Prepares the new file (or opens the file to be written in place, without touching its
	// text). Descriptor is -1 when that failed; Failure says why.
	explicit FILE_REPLACEMENT(const std::string &path);
	// Not committed: the new file is removed and the old one stays.
	~FILE_REPLACEMENT();
	FILE_REPLACEMENT(const FILE_REPLACEMENT &) = delete;
	FILE_REPLACEMENT &operator=(const FILE_REPLACEMENT &) = delete;

	const std::string &Path() const { return path; }
	// Where the text is written: the new file, or the file itself when it is written in place.
	int Descriptor() const { return fd; }
	int In_Place() const { return in_place; }

	// The moment the file's writing begins: a file written in place is cut to nothing now.
	// 0 when it cannot be (Failure says why).
	int Begin();
	// Records that writing the text failed with the error number (a write, a flush).
	void Failed(int error);
	// Syncs and closes the text and puts it in the file's place. Answers 1 when the file
	// holds the new text. When old_file is given, it receives a descriptor of the replaced
	// file held open across the rename (-1 when there is none): its blocks are freed when the
	// caller closes it, not while the rename waits.
	int Commit(int *old_file = nullptr);
	// Why the file was not written, in a few words: the system's reason and what became of
	// the old file ("No space left on device; the file is kept as it was."). "" while
	// nothing failed.
	const std::string &Failure() const { return failure; }

private:
	void Prepare();
	void Fail(int error);
	void Write_In_Place(const char *why);
	void Drop_New_File();

	std::string path;
	std::string new_path; // the new file beside it; "" when written in place
	std::string in_place_why;
	int fd = -1;
	int existed = 0; // a file stood there when the replacement began
	int in_place = 0;
	int begun = 0;
	std::string failure;
};

class SAFE_FILE
{
public:
	explicit SAFE_FILE(const std::string &path);
	~SAFE_FILE(); // an uncommitted file is thrown away; the old one stays

	// The stream to write to; null when the new file could not be created, the path names
	// something other than a file (a folder, a device) or the file is held (Refusal then
	// says why).
	FILE *File() const { return file; }
	// Why the file was not written (see FILE_REPLACEMENT::Failure); "" while nothing failed.
	const std::string &Refusal() const { return refusal; }

	// Closes the new file and puts it in place of the old one (an unread old one is first
	// kept as <path>.bak). Answers 1 on success, 0 when any write failed or the old file
	// could not be kept (the old file is then untouched, unless it is written in place).
	int Commit();

private:
	std::string path;
	std::unique_ptr<FILE_REPLACEMENT> replacement;
	std::string refusal;
	FILE *file = nullptr;
};

// A message and the reason after it: "<text>: <why>", or the text alone when no reason
// is known.
std::string Gv_With_Reason(const std::string &text, const std::string &why);

// Holds the files (they stay as they are) for the reason given.
void Gv_Hold_Files(const std::vector<std::string> &paths, const std::string &why);
// Why a file is held; "" when it may be written.
std::string Gv_Held_Reason(const std::string &path);
// Marks a file its reader did not take in: it is kept as <path>.bak before it is written.
void Gv_Keep_Unread(const std::string &path);
int Gv_Unread(const std::string &path);
// Releases every held and unread file.
void Gv_Forget_Guarded_Files();
