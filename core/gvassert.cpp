#include "core/gvassert.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

std::string Gv_Temp_Folder()
{
	const char *temp = std::getenv("GVTEMP");
	std::string folder = temp && *temp ? temp : "";
	if (folder.empty())
	{
		std::string home;
		if (const char *variable = std::getenv("HOME"))
			home = variable;
		if (home.empty())
		{
			// The user's entry whole, however long its home folder's path: the room grows
			// until it holds it.
			struct passwd entry, *found = nullptr;
			std::vector<char> buffer(4096);
			int error;
			while ((error = getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE &&
				buffer.size() < (1u << 20))
				buffer.resize(buffer.size() * 2);
			if (error == 0 && found && found->pw_dir)
				home = found->pw_dir;
		}
		if (home.empty() || home[0] != '/')
			return std::string();
		folder = home + (home.back() == '/' ? "" : "/") + ".gravelon";
		// Made for this user alone; one that exists is taken as it is.
		if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
			return std::string();
	}
	if (folder.back() != '/')
		folder += '/';
	return folder;
}

std::string Gv_Temp_File(const char *name)
{
	std::string folder = Gv_Temp_Folder();
	return folder.empty() ? folder : folder + name;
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
