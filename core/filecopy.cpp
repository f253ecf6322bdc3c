/*
 * Copies files through plain descriptors into a FILE_REPLACEMENT for each target. Gv_Copy_Files
 * works in two passes: the first fills and finishes every new file, the second commits them in the
 * same order. Gv_Copy_File is the case of a single pair.
 */
#include "core/filecopy.h"

#include "core/safefile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

// Reads the source into the new file of the replacement; the system's reason when it fails.
GV_COPY_RESULT Copy_Into(int in, FILE_REPLACEMENT &out, std::string &why)
{
	char block[65536];
	for (;;)
	{
		ssize_t count = read(in, block, sizeof block);
		if (count < 0 && errno == EINTR)
			continue;
		if (count < 0)
		{
			why = std::strerror(errno);
			return GV_COPY_FAILED;
		}
		if (count == 0)
			return GV_COPIED;
		// A write may take only part of the block: if 40000 of 65536 bytes go first, the next turn
		// writes the other 25536 from there.
		for (ssize_t done = 0; done < count;)
		{
			ssize_t wrote = write(out.Descriptor(), block + done, static_cast<size_t>(count - done));
			if (wrote < 0 && errno == EINTR)
				continue;
			if (wrote <= 0)
			{
				// A write of zero bytes sets no errno, so EIO stands for it. The reason stays with
				// the replacement and why stays empty.
				out.Failed(wrote < 0 ? errno : EIO);
				return GV_COPY_FAILED;
			}
			done += wrote;
		}
	}
}

} // namespace

GV_COPY_RESULT Gv_Copy_File(const std::string &source, const std::string &target)
{
	return Gv_Copy_Files({{source, target}}).result;
}

GV_COPY_OUTCOME Gv_Copy_Files(const std::vector<std::pair<std::string, std::string>> &pairs)
{
	GV_COPY_OUTCOME outcome;
	// A pair that is skipped keeps a null slot, which the commit pass must pass over.
	std::vector<std::unique_ptr<FILE_REPLACEMENT>> copies(pairs.size());
	auto Fail = [&outcome](GV_COPY_RESULT result, size_t index, const std::string &why) {
		outcome.result = result;
		outcome.index = index;
		outcome.why = why;
		return outcome;
	};
	for (size_t i = 0; i < pairs.size(); ++i)
	{
		const std::string &source = pairs[i].first, &target = pairs[i].second;
		std::error_code error;
		// With an error code the call does not throw for a missing file but answers false, so a
		// new target goes on to be copied.
		if (std::filesystem::equivalent(source, target, error))
			continue;
		int in = open(source.c_str(), O_RDONLY | O_CLOEXEC);
		if (in < 0)
			return Fail(GV_NO_SOURCE, i, std::strerror(errno));
		copies[i] = std::make_unique<FILE_REPLACEMENT>(target);
		FILE_REPLACEMENT &out = *copies[i];
		if (out.Descriptor() < 0 || !out.Begin())
		{
			close(in);
			return Fail(GV_NO_DESTINATION, i, out.Failure());
		}
		std::string why;
		GV_COPY_RESULT copied = Copy_Into(in, out, why);
		close(in);
		// An empty why means that writing failed, not reading, so the replacement has the reason.
		if (copied != GV_COPIED)
			return Fail(copied, i, why.empty() ? out.Failure() : why);
		if (!out.Finish())
			return Fail(GV_COPY_FAILED, i, out.Failure());
	}
	// Every copy is complete: only now is any target replaced.
	for (size_t i = 0; i < pairs.size(); ++i)
		if (copies[i] && !copies[i]->Commit())
			return Fail(GV_COPY_FAILED, i, copies[i]->Failure());
	return outcome;
}
