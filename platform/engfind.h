// Finding the engines. They are outside programs, looked for in the program folder, then
// in the folder the environment variable GV_ENGINE_DIR names, then in the folder the build
// makes them in beside the program folder (build/engine-bin beside build/bin), then in the
// folders of PATH (full paths only: a relative entry would mean the folder the run happens
// in). The modelling program, the engine-run controller and runsmith find them alike.
#pragma once

#include <string>
#include <vector>

extern const char *const GV_ENGINE_DIR_VARIABLE; // "GV_ENGINE_DIR"

// Where an engine was found.
enum ENGINE_PLACE
{
	ENGINE_NOT_FOUND = -1,
	ENGINE_IN_PROGRAM_FOLDER = 0,
	ENGINE_IN_ENGINE_DIR = 1,
	ENGINE_ON_PATH = 2,
	ENGINE_IN_BUILD = 3
};

// "<the program folder's parent>/engine-bin": where the build puts the engines it makes.
std::string Gv_Built_Engine_Folder(const std::string &program_folder);

// A folder the engines are looked for in, and which place of the order it is.
struct ENGINE_FOLDER
{
	std::string folder; // as given (GV_ENGINE_DIR's "" when it is not set)
	int place = ENGINE_NOT_FOUND;
};
// The folders an engine is looked for in, in the order of the search: the program folder,
// GV_ENGINE_DIR (always listed, "" when not set), the build's engine-bin, then each entry of
// PATH. One that is not a full path is passed over by the search.
std::vector<ENGINE_FOLDER> Gv_Engine_Folders(const std::string &program_folder);

struct ENGINE_FOUND
{
	std::string path; // the full path of the program, "" when not found
	int place = ENGINE_NOT_FOUND;
	// Not found: the first wrapper of the name met (below), whose program behind it is not
	// there, its place, and that program ("" when none was met).
	std::string wrapper;
	int wrapper_place = ENGINE_NOT_FOUND;
	std::string missing;
	// The folders searched (Gv_Engine_Folders), which a message of an engine not found names.
	std::vector<ENGINE_FOLDER> searched;
};

// The engine program `name` (a program name without a folder; a name with a '/' or "."
// and ".." are never found) as an executable regular file of the first folder that has it.
// A wrapper script of the shared engines' builds (mt3d-run, mf88, the "-run" scripts: a
// file of that name that starts with "#!") runs a program behind it, which it takes from
// an environment variable when that is set (MT3DUSGS, MF88 ...) and else from its own
// folder: it is found only when that program is an executable file too, and the search goes
// on past it otherwise. An engine of such a name that is a program itself is found as any.
ENGINE_FOUND Gv_Locate_Engine(const std::string &program_folder, const std::string &name);
// "the program behind it, <path>, is not there" of a wrapper Gv_Locate_Engine passed over.
std::string Gv_Engine_Behind_Missing(const ENGINE_FOUND &found);
// Its full path, "" when no folder has it.
std::string Gv_Find_Engine(const std::string &program_folder, const std::string &name);

// "the program folder", "GV_ENGINE_DIR", "PATH", "the build's engine-bin" (empty for
// ENGINE_NOT_FOUND).
const char *Gv_Engine_Place_Name(int place);
// Why the engine `name` was not found, of the search's outcome `found`: every place it
// searched, in its order, "engine mf96 not found in the program folder <folder>/, in
// GV_ENGINE_DIR (<its folder> or "not set"), in <the build's engine folder>/ or on the PATH";
// of a wrapper whose program behind it is missing, that: "engine mt3d-run in GV_ENGINE_DIR
// (<its path>) cannot run: the program behind it, <path>, is not there".
std::string Gv_Engine_Missing_Text(const std::string &name, const ENGINE_FOUND &found);
// What the user is told of an engine that no folder has: the same as a sentence, "Engine mf96
// not found in ... or on the PATH."
std::string Gv_Engine_Not_Found(const std::string &program_folder, const std::string &name);
// The same of the search's outcome `found`, said before a run that needs the engine for
// `purpose` ("MODFLOW", "ZoneBudget", ...): nothing is started, and the README's "Engines"
// section says how to build them.
std::string Gv_Engine_Missing_For_Run(const std::string &name, const ENGINE_FOUND &found, const std::string &purpose);
