#include "import/impwrite.h"

#include "core/journal.h"
#include "core/ordered.h"
#include "core/safefile.h"
#include "shell/import.h"

#include <filesystem>
#include <memory>
#include <new>
#include <system_error>

int Write_Import_Files(std::vector<IMPORT_FILE> &files, std::string *why)
{
	for (const IMPORT_PROJECT_FILE &file : Take_Import_Project_Files())
		files.push_back({"project", file.name, file.write});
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
	if (count == 0)
		return -1;
	// Every text is whole and on the disk before the first file takes its place, and the
	// files take their places through the project's journal; a writer that throws, or memory
	// that runs out, leaves every file as it was.
	int at = 0;
	try
	{
		GV_MEMORY_JOB job;
		FILE_SET set(Gv_Save_Journal(files[0].name), Gv_Spare_Save_Journal(files[0].name));
		for (; at < count; ++at)
		{
			SAFE_FILE out(files[at].name);
			FILE *file = out.File();
			const int written = file && files[at].write(file);
			if (!written || !out.Commit())
			{
				if (why)
					*why = out.Refusal();
				return at;
			}
		}
		if (set.Commit())
			return -1;
		if (why)
			*why = set.Reason();
		for (at = 0; at < count; ++at)
			if (files[at].name == set.Failed_File())
				return at;
		return count - 1;
	}
	catch (const std::bad_alloc &)
	{
		if (why)
			*why = Gv_No_Memory_Reason();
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
