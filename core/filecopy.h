// Copying one file whole. A copy that fails part-way removes what it wrote, so half a
// file never passes for the whole one.
#pragma once

#include <string>

enum GV_COPY_RESULT
{
	GV_COPIED,
	GV_NO_SOURCE,      // the source does not open
	GV_NO_DESTINATION, // the target cannot be created
	GV_COPY_FAILED     // a read or write failed; no target is left
};

// Copying a file onto itself does nothing and answers GV_COPIED: opening the target would
// otherwise empty the source.
GV_COPY_RESULT Gv_Copy_File(const std::string &source, const std::string &target);
