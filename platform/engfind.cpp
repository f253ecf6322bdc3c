/*
 * Finds the engine programs the application runs and words the message shown when one cannot be
 * run. Gv_Engine_Folders lists the candidate folders in order of preference, and Gv_Locate_Engine
 * walks that list until it meets an executable file whose own needs are met. Its ENGINE_FOUND
 * result carries the path, or else the first wrapper that lacked its program, together with the
 * folders searched. The text functions build their sentences from that record, so they describe
 * the search that really took place.
 */
#include "platform/engfind.h"

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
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
	// The test for a regular file is needed because a folder can carry execute permission too.
	return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The wrappers of the shared engines' builds and the programs each runs: from the
// environment variable named, when it is set, else from the wrapper's own folder.
struct WRAPPER
{
	const char *name;
	std::vector<std::pair<const char *, const char *>> behind; // program, variable (null: none)
};
// The names are matched exactly against the engine asked for. A new wrapper script needs a row
// here, or it is accepted without a look at the program behind it.
const WRAPPER WRAPPERS[] = {
	{"mt3d-run", {{"mt3dusgs", "MT3DUSGS"}}},
	{"mf88", {{"mf88-run", nullptr}, {"mf88.bin", "MF88"}}},
	{"mf88-run", {{"mf88", "MF88"}}},
	{"mf96-run", {{"mf96", "MF96"}}},
	{"mf96-stream-run", {{"mf96-run", nullptr}, {"mf96-stream", nullptr}}},
	{"mpath3-run", {{"mpath3", "MPATH3"}}},
	{"zonebdgt-run", {{"zonebdgt", "ZONEBDGT"}}},
};

// A script: its first bytes are "#!".
int Script(const std::string &path)
{
	char start[2] = {0, 0};
	FILE *file = std::fopen(path.c_str(), "rb");
	if (!file)
		return 0;
	size_t got = std::fread(start, 1, sizeof start, file);
	std::fclose(file);
	// A file that cannot be read, or has fewer than two bytes, counts as a program and not as a
	// script.
	return got == 2 && start[0] == '#' && start[1] == '!';
}

// The program a wrapper found at `path` needs and cannot run, "" when it has all it runs
// (or is no wrapper).
std::string Missing_Behind(const std::string &path, const std::string &name)
{
	for (const WRAPPER &wrapper : WRAPPERS)
	{
		// The name alone does not decide: "mf88" is a wrapper in one row and the program behind
		// "mf88-run" in another, so only a script is taken for the wrapper.
		if (name != wrapper.name || !Script(path))
			continue;
		// Keeps the final slash, so "/opt/eng/mf96-run" gives "/opt/eng/" and the program name can
		// be added directly.
		std::string folder = path.substr(0, path.rfind('/') + 1);
		for (const auto &[program, variable] : wrapper.behind)
		{
			const char *set = variable ? std::getenv(variable) : nullptr;
			// A variable that is set but empty counts as not set.
			std::string behind = set && *set ? std::string(set) : folder + program;
			// A relative path is taken from the run's folder, which is not known here.
			if (behind[0] == '/' && !Executable(behind))
				return behind;
		}
	}
	return std::string();
}

} // namespace

// The order of this list is the order of the search. Empty and relative folders are kept in it,
// because the message for a missing engine reports on them; Gv_Locate_Engine skips them.
std::vector<ENGINE_FOLDER> Gv_Engine_Folders(const std::string &program_folder)
{
	std::vector<ENGINE_FOLDER> folders = {{program_folder, ENGINE_IN_PROGRAM_FOLDER}};
	const char *engine_dir = std::getenv(GV_ENGINE_DIR_VARIABLE);
	folders.push_back({engine_dir ? engine_dir : "", ENGINE_IN_ENGINE_DIR});
	folders.push_back({Gv_Built_Engine_Folder(program_folder), ENGINE_IN_BUILD});
	if (const char *path = std::getenv("PATH"))
	{
		std::string list = path;
		// The bound includes the list's size so that an empty last entry is kept: "/usr/bin:"
		// gives "/usr/bin" and "".
		for (size_t start = 0; start <= list.size();)
		{
			size_t end = list.find(':', start);
			if (end == std::string::npos)
				end = list.size();
			folders.push_back({list.substr(start, end - start), ENGINE_ON_PATH});
			start = end + 1;
		}
	}
	return folders;
}

ENGINE_FOUND Gv_Locate_Engine(const std::string &program_folder, const std::string &name)
{
	ENGINE_FOUND found;
	found.searched = Gv_Engine_Folders(program_folder);
	// Only a plain file name is looked up, so a name cannot lead out of the folders searched. The
	// result then has its folders filled in but no path.
	if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
		return found;
	for (const auto &[folder, place] : found.searched)
	{
		// A relative folder (an empty PATH entry too) would mean the project folder.
		if (folder.empty() || folder[0] != '/')
			continue;
		std::string candidate = With_Slash(folder) + name;
		if (!Executable(candidate))
			continue;
		std::string missing = Missing_Behind(candidate, name);
		if (missing.empty())
		{
			found.path = candidate;
			found.place = place;
			found.wrapper.clear();
			found.wrapper_place = ENGINE_NOT_FOUND;
			found.missing.clear();
			return found;
		}
		// A wrapper without its program does not end the search, since a later folder may hold a
		// complete engine. The first one is remembered for the message, and a later success clears
		// it.
		if (found.wrapper.empty())
		{
			found.wrapper = candidate;
			found.wrapper_place = place;
			found.missing = missing;
		}
	}
	return found;
}

// Has a meaning only when found.wrapper is set, since found.missing is filled in along with it.
std::string Gv_Engine_Behind_Missing(const ENGINE_FOUND &found)
{
	return "the program behind it, " + found.missing + ", is not there";
}

std::string Gv_Built_Engine_Folder(const std::string &program_folder)
{
	if (program_folder.empty() || program_folder[0] != '/')
		return std::string();
	std::string folder = program_folder;
	while (folder.size() > 1 && folder.back() == '/')
		folder.pop_back();
	// The trailing slashes had to go first, so that this finds the parent folder: "/work/app/"
	// gives "/work/engine-bin".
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

std::string Gv_Engine_Missing_Text(const std::string &name, const ENGINE_FOUND &found)
{
	// A wrapper that was found but cannot run tells the user more than a list of folders, so it
	// comes first.
	if (!found.wrapper.empty())
		return "engine " + name + " in " + Gv_Engine_Place_Name(found.wrapper_place) + " (" + found.wrapper +
			") cannot run: " + Gv_Engine_Behind_Missing(found);
	// Each place searched once, in the search's order ("on" the PATH, whose entries are its
	// folders); a folder the search passed over is said so.
	std::vector<std::pair<const char *, std::string>> places;
	for (const ENGINE_FOLDER &searched : found.searched)
		switch (searched.place)
		{
		case ENGINE_IN_PROGRAM_FOLDER:
			places.push_back({"in", "the program folder " + With_Slash(searched.folder)});
			break;
		case ENGINE_IN_ENGINE_DIR:
			places.push_back({"in", std::string(GV_ENGINE_DIR_VARIABLE) + " (" +
				(searched.folder.empty()      ? std::string("not set")
				: searched.folder[0] != '/' ? searched.folder + ", passed over: not a full path"
											  : searched.folder) + ")"});
			break;
		case ENGINE_IN_BUILD:
			if (!searched.folder.empty())
				places.push_back({"in", With_Slash(searched.folder)});
			break;
		case ENGINE_ON_PATH:
			// The PATH entries stand together at the end of the list, so comparing with the last
			// place is enough to name the PATH once.
			if (places.empty() || places.back().second != "the PATH")
				places.push_back({"on", "the PATH"});
			break;
		}
	std::string text = "engine " + name + " not found";
	// Three places read "in A, in B or on the PATH"; a single place gets neither a comma nor "or".
	for (size_t i = 0; i < places.size(); ++i)
		text += std::string(i == 0 ? " " : i + 1 == places.size() ? " or " : ", ") + places[i].first + " " +
			places[i].second;
	return text;
}

namespace {

// A text of Gv_Engine_Missing_Text as the sentence the user is shown.
std::string Sentence(std::string text)
{
	// Relies on the text starting with the "e" of "engine", as both forms of the message do.
	text[0] = 'E';
	return text + ".";
}

} // namespace

// Runs the search again and does not look at its path, so it is meant for an engine already known
// to be missing.
std::string Gv_Engine_Not_Found(const std::string &program_folder, const std::string &name)
{
	return Sentence(Gv_Engine_Missing_Text(name, Gv_Locate_Engine(program_folder, name)));
}

// Uses the caller's finished search instead of repeating it. The purpose is set in the middle of a
// sentence after "for", so it should be a phrase without a full stop.
std::string Gv_Engine_Missing_For_Run(const std::string &name, const ENGINE_FOUND &found, const std::string &purpose)
{
	return Sentence(Gv_Engine_Missing_Text(name, found)) + " The run needs it for " + purpose +
		" and is not started: see the section \"Engines\" of the README for building the engines.";
}
