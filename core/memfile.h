// A file's text held in memory: written by the writer of the file's own format and read back
// by its reader, both through a FILE *, so that data can be kept aside in a form the program
// already writes and reads whole.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

class MEMORY_FILE
{
public:
	// What `write` writes replaces what was held; 1 when it wrote it whole. A writer that
	// fails (or memory that runs out) leaves nothing held.
	int Keep(const std::function<int(FILE *)> &write);
	// The reader's answer over the text held; 0 when nothing is held or it cannot be opened.
	int Read(const std::function<int(FILE *)> &read) const;
	int Held() const { return held; }
	void Drop();

private:
	std::string text;
	int held = 0;
};
