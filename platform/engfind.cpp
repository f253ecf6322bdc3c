#include "platform/engfind.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

const char *const GV_ENGINE_DIR_VARIABLE = "GV_ENGINE_DIR";

namespace {

std::string With_Slash(const std::string &folder)
{
	return !folder.empty() && folder.back() != '/' ? folder + '/' : folder;
}

int Executable(const std::string &path)
{
	struct stat info;
	return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

} // namespace

ENGINE_FOUND Gv_Locate_Engine(const std::string &program_folder, const std::string &name)
{
	ENGINE_FOUND found;
	if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
		return found;
	std::vector<std::pair<std::string, int>> folders = {{program_folder, ENGINE_IN_PROGRAM_FOLDER}};
	if (const char *engine_dir = std::getenv(GV_ENGINE_DIR_VARIABLE))
		folders.emplace_back(engine_dir, ENGINE_IN_ENGINE_DIR);
	folders.emplace_back(Gv_Built_Engine_Folder(program_folder), ENGINE_IN_BUILD);
	if (const char *path = std::getenv("PATH"))
	{
		std::string list = path;
		for (size_t start = 0; start <= list.size();)
		{
			size_t end = list.find(':', start);
			if (end == std::string::npos)
				end = list.size();
			folders.emplace_back(list.substr(start, end - start), ENGINE_ON_PATH);
			start = end + 1;
		}
	}
	for (const auto &[folder, place] : folders)
	{
		// A relative folder (an empty PATH entry too) would mean the project folder.
		if (folder.empty() || folder[0] != '/')
			continue;
		std::string candidate = With_Slash(folder) + name;
		if (Executable(candidate))
		{
			found.path = candidate;
			found.place = place;
			return found;
		}
	}
	return found;
}

std::string Gv_Built_Engine_Folder(const std::string &program_folder)
{
	if (program_folder.empty() || program_folder[0] != '/')
		return std::string();
	std::string folder = program_folder;
	while (folder.size() > 1 && folder.back() == '/')
		folder.pop_back();
	size_t slash = folder.find_last_of('/');
	return folder.substr(0, slash + 1) + "engine-bin";
}

std::string Gv_Find_Engine(const std::string &program_folder, const std::string &name)
{
	return Gv_Locate_Engine(program_folder, name).path;
}

const char *Gv_Engine_Place_Name(int place)
{
	switch (place)
	{
	case ENGINE_IN_PROGRAM_FOLDER:
		return "the program folder";
	case ENGINE_IN_ENGINE_DIR:
		return GV_ENGINE_DIR_VARIABLE;
	case ENGINE_ON_PATH:
		return "PATH";
	case ENGINE_IN_BUILD:
		return "the build's engine-bin";
	default:
		return "";
	}
}

std::string Gv_Engine_Not_Found(const std::string &program_folder, const std::string &name)
{
	const char *engine_dir = std::getenv(GV_ENGINE_DIR_VARIABLE);
	return "Engine " + name + " not found in the program folder " + With_Slash(program_folder) + ", in " +
		GV_ENGINE_DIR_VARIABLE + " (" + (engine_dir && *engine_dir ? engine_dir : "not set") + "), in " +
		With_Slash(Gv_Built_Engine_Folder(program_folder)) + " or on the PATH.";
}

std::string Gv_Engine_Missing_For_Run(const std::string &program_folder, const std::string &name, const std::string &purpose)
{
	return Gv_Engine_Not_Found(program_folder, name) + " The run needs it for " + purpose +
		" and is not started: see the section \"Engines\" of the README for building the engines.";
}
