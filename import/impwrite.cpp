#include "import/impwrite.h"

#include "core/ordered.h"
#include "core/safefile.h"

#include <filesystem>
#include <memory>
#include <new>
#include <system_error>

int Write_Import_Files(const std::vector<IMPORT_FILE> &files, std::string *why)
{
	const int count = static_cast<int>(files.size());
	for (int i = 0; i < count; ++i)
	{
		std::error_code failure;
		if (std::filesystem::exists(files[i].name, failure) && !std::filesystem::is_regular_file(files[i].name, failure))
		{
			if (why)
				*why = "it is not a file";
			return i;
		}
	}
	// Every text is whole and on the disk before the first file takes its place; a writer
	// that throws, or memory that runs out, leaves every file as it was.
	int at = 0;
	try
	{
		GV_MEMORY_JOB job;
		std::vector<std::unique_ptr<SAFE_FILE>> out;
		out.reserve(files.size());
		for (; at < count; ++at)
		{
			out.push_back(std::make_unique<SAFE_FILE>(files[at].name));
			FILE *file = out.back()->File();
			const int written = file && files[at].write(file);
			if (!out.back()->Finish() || !written)
			{
				if (why)
					*why = out.back()->Refusal();
				return at;
			}
		}
		for (at = 0; at < count; ++at)
			if (!out[at]->Commit())
			{
				if (why)
					*why = out[at]->Refusal();
				return at;
			}
		return -1;
	}
	catch (const std::bad_alloc &)
	{
		if (why)
			*why = GV_NO_MEMORY;
		return at < count ? at : count - 1;
	}
	catch (...)
	{
		// A writer that throws fails its file as one that gives up does.
		if (why)
			*why = Gv_Failure_Text(std::current_exception());
		return at < count ? at : count - 1;
	}
}
