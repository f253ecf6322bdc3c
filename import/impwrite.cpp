#include "import/impwrite.h"

#include "core/safefile.h"

#include <filesystem>
#include <memory>
#include <system_error>

int Write_Import_Files(const std::vector<IMPORT_FILE> &files)
{
	const int count = static_cast<int>(files.size());
	for (int i = 0; i < count; ++i)
	{
		std::error_code failure;
		if (std::filesystem::exists(files[i].name, failure) && !std::filesystem::is_regular_file(files[i].name, failure))
			return i;
	}
	std::vector<std::unique_ptr<SAFE_FILE>> out;
	for (int i = 0; i < count; ++i)
	{
		out.push_back(std::make_unique<SAFE_FILE>(files[i].name));
		FILE *file = out.back()->File();
		int written = file && files[i].write(file);
		written = written && std::fflush(file) == 0 && !std::ferror(file);
		if (!written)
			return i;
	}
	for (int i = 0; i < count; ++i)
		if (!out[i]->Commit())
			return i;
	return -1;
}
