// Writing a file so that a failed write never leaves it half-written: the text goes to a
// new file beside it, which replaces the old one only when everything was written.
#pragma once

#include <cstdio>
#include <string>

class SAFE_FILE
{
public:
	explicit SAFE_FILE(const std::string &path);
	~SAFE_FILE(); // an uncommitted file is thrown away; the old one stays

	// The stream to write to; null when the new file could not be created.
	FILE *File() const { return file; }

	// Closes the new file and puts it in place of the old one. Answers 1 on success, 0 when
	// any write failed (the old file is then untouched).
	int Commit();

private:
	std::string path;
	std::string temp_path;
	FILE *file = nullptr;
};
