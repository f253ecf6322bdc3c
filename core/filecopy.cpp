#include "core/filecopy.h"

#include <cstdio>
#include <filesystem>

GV_COPY_RESULT Gv_Copy_File(const std::string &source, const std::string &target)
{
	std::error_code error;
	if (std::filesystem::equivalent(source, target, error))
		return GV_COPIED;
	FILE *in = std::fopen(source.c_str(), "rb");
	if (!in)
		return GV_NO_SOURCE;
	FILE *out = std::fopen(target.c_str(), "wb");
	if (!out)
	{
		std::fclose(in);
		return GV_NO_DESTINATION;
	}
	char block[16384];
	bool ok = true;
	size_t count;
	while ((count = std::fread(block, 1, sizeof block, in)) > 0)
		if (std::fwrite(block, 1, count, out) != count)
		{
			ok = false;
			break;
		}
	if (std::ferror(in))
		ok = false;
	std::fclose(in);
	if (std::fclose(out) != 0)
		ok = false;
	if (ok)
		return GV_COPIED;
	std::remove(target.c_str());
	return GV_COPY_FAILED;
}
