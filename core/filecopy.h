// Copying files whole. Each target is written beside itself and replaces the old one only
// when complete (core/safefile.h), so a failed copy leaves the target as it was.
#pragma once

#include <string>
#include <utility>
#include <vector>

enum GV_COPY_RESULT
{
	GV_COPIED,
	GV_NO_SOURCE,      // the source does not open
	GV_NO_DESTINATION, // the target cannot be created
	GV_COPY_FAILED     // a read or write failed; the target is as it was
};

// Copying a file onto itself does nothing and answers GV_COPIED: opening the target would
// otherwise empty the source.
GV_COPY_RESULT Gv_Copy_File(const std::string &source, const std::string &target);

// Files copied together (source, target): every copy is complete before any target is
// replaced, so a failure leaves each target as it was. On a failure, index is the pair that
// failed and why the system's reason.
struct GV_COPY_OUTCOME
{
	GV_COPY_RESULT result = GV_COPIED;
	size_t index = 0;
	std::string why;
};
GV_COPY_OUTCOME Gv_Copy_Files(const std::vector<std::pair<std::string, std::string>> &pairs);
