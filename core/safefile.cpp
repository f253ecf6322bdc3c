#include "core/safefile.h"

#include <cstdio>
#include <unistd.h>

SAFE_FILE::SAFE_FILE(const std::string &path_) : path(path_)
{
	temp_path = path + ".new~";
	file = std::fopen(temp_path.c_str(), "w");
}

SAFE_FILE::~SAFE_FILE()
{
	if (file)
	{
		std::fclose(file);
		std::remove(temp_path.c_str());
	}
}

int SAFE_FILE::Commit()
{
	if (!file)
		return 0;
	bool ok = !std::ferror(file) && std::fflush(file) == 0 && fsync(fileno(file)) == 0;
	ok = (std::fclose(file) == 0) && ok;
	file = nullptr;
	if (ok && std::rename(temp_path.c_str(), path.c_str()) == 0)
		return 1;
	std::remove(temp_path.c_str());
	return 0;
}
