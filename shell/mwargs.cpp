// What the main window decides of the command line and of a project's paths, and how it
// starts the engine-run controller (declared in shell/mainevnt.h).
#include "shell/mainevnt.h"

#include "platform/files.h"
#include "platform/runwatch.h"
#include "shell/projfile.h"

#include <filesystem>
#include <strings.h>
#include <sys/stat.h>

namespace {

const char *const PROJECT_EXTENSION = ".gvf";
const char *const ENGINE_RUN_CONTROLLER = "cordo";

} // namespace

// When no absolute path can be formed the given one comes back unchanged. Normalizing works on the
// text alone, without following links: "/a/b/../c.gvf" becomes "/a/c.gvf".
std::string Full_Project_Path(const std::string &path)
{
	std::error_code ignored;
	std::filesystem::path full = std::filesystem::absolute(path, ignored);
	return full.empty() ? path : full.lexically_normal().string();
}

std::string Command_Line_Project(int argc, char **argv)
{
	for (int i = 1; i < argc && argv && argv[i]; ++i)
	{
		std::string argument = argv[i];
		std::string name = argument.substr(Gv_Folder_Of(argument).size());
		std::string extension = Project_Extension(name);
		struct stat info;
		// The size test turns away a name that is nothing but the extension. The first argument
		// that is an existing regular file wins.
		if (name.size() > extension.size() && strcasecmp(extension.c_str(), PROJECT_EXTENSION) == 0 &&
			stat(argument.c_str(), &info) == 0 && S_ISREG(info.st_mode))
			return Full_Project_Path(argument);
	}
	return std::string();
}

std::string Command_Line_Missing_Project(int argc, char **argv)
{
	// An existing project anywhere on the line silences the missing one: with "old.gvf" absent and
	// "site.gvf" present the result is empty. Otherwise the name is returned as typed, not made
	// absolute.
	if (!Command_Line_Project(argc, argv).empty())
		return std::string();
	for (int i = 1; i < argc && argv && argv[i]; ++i)
	{
		std::string argument = argv[i];
		std::string name = argument.substr(Gv_Folder_Of(argument).size());
		std::string extension = Project_Extension(name);
		if (name.size() > extension.size() && strcasecmp(extension.c_str(), PROJECT_EXTENSION) == 0)
			return argument;
	}
	return std::string();
}

int Same_Dataset(const std::string &a, const std::string &b)
{
	// As the file system compares names: "Site" beside "site" is another project.
	return Project_Base(a) == Project_Base(b);
}

std::string Engine_Run_Ini(const std::string &project_path)
{
	return Project_Base(project_path) + ".ini";
}

int Start_Engine_Run(const std::string &program_folder, const std::string &project_path, ENGINE_RUN_WATCH &watch,
	std::string *error)
{
	// "/opt/gv" gives "/opt/gv/cordo"; an empty folder gets no slash, which would point at the
	// root, and leaves the bare name.
	std::string folder = program_folder;
	if (!folder.empty() && folder.back() != '/')
		folder += '/';
	// Made absolute first, so the ini path and the folder handed to the watch agree.
	std::string project = Full_Project_Path(project_path);
	return watch.Start(folder + ENGINE_RUN_CONTROLLER, Engine_Run_Ini(project), Gv_Folder_Of(project), error);
}
