// Writing a file so that a failed write never leaves it half-written: the text goes to a
// new file beside it, which replaces the old one only when everything was written.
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
#include <string>
#include <vector>

class SAFE_FILE
{
public:
	explicit SAFE_FILE(const std::string &path);
	~SAFE_FILE(); // an uncommitted file is thrown away; the old one stays

	// The stream to write to; null when the new file could not be created, the path names
	// something other than a file (a folder, a device) or the file is held (Refusal then
	// says why).
	FILE *File() const { return file; }
	const std::string &Refusal() const { return refusal; }

	// Closes the new file and puts it in place of the old one (an unread old one is first
	// kept as <path>.bak). Answers 1 on success, 0 when any write failed or the old file
	// could not be kept (the old file is then untouched).
	int Commit();

private:
	std::string path;
	std::string temp_path;
	std::string refusal;
	FILE *file = nullptr;
};

// Holds the files (they stay as they are) for the reason given.
void Gv_Hold_Files(const std::vector<std::string> &paths, const std::string &why);
// Why a file is held; "" when it may be written.
std::string Gv_Held_Reason(const std::string &path);
// Marks a file its reader did not take in: it is kept as <path>.bak before it is written.
void Gv_Keep_Unread(const std::string &path);
int Gv_Unread(const std::string &path);
// Releases every held and unread file.
void Gv_Forget_Guarded_Files();
