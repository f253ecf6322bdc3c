#include "core/gvassert.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

std::string Gv_Temp_Folder()
{
	const char *temp = std::getenv("GVTEMP");
	if (!temp || !*temp)
		return std::string();
	std::string folder(temp);
	if (folder.back() != '/')
		folder += '/';
	return folder;
}

std::string Gv_Temp_File(const char *name)
{
	return Gv_Temp_Folder() + name;
}

void Gv_Assert_Failed(const char *expression, const char *file, int line)
{
	// The module name only: the build folder says nothing to the reader of the log.
	const char *module = std::strrchr(file, '/');
	module = module ? module + 1 : file;
	if (FILE *log = std::fopen(Gv_Temp_File("gvdr.log").c_str(), "a"))
	{
		std::fprintf(log, "%s %s %i\n", expression, module, line);
		std::fclose(log);
	}
	std::_Exit(127);
}
