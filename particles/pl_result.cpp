/*
 * Finds the project's forward or backward pathline file, decides whether it belongs to the last
 * run and, if not, words the reason. Pathline_Result weighs the file's presence against the end of
 * the run log, and asks Lists_Engine whether that direction was to be tracked at all.
 */
#include "particles/pl_result.h"

#include "core/engdat.h"
#include "core/ini.h"
#include "platform/files.h"
#include "shell/mainevnt.h"
#include "shell/runend.h"

#include <cstring>
#include <set>
#include <vector>

namespace {

// Whether the engine-run ini has the engine run: listed in [Run] or in the section of an
// engine listed there, as the engine-run controller reads them (the first section and the
// first of a key count).
int Lists_Engine(const std::string &ini_path, const char *engine)
{
	if (Gv_Find_File(ini_path).empty())
		return 0;
	INI_FILE ini(ini_path.c_str());
	std::vector<std::string> sections = {"Run"};
	// Sections found on the way join the end of the list and are searched in turn. The limit of 64
	// ends the search when sections name each other in a circle.
	for (size_t i = 0; i < sections.size() && i < 64; ++i)
	{
		SECTION *section = ini.Find_Section(sections[i].c_str());
		std::set<std::string> keys;
		for (PAIR *pair = section ? section->First() : nullptr; pair; pair = section->Next())
			if (Engine_Key(pair->Key()) && keys.insert(pair->Key()).second)
			{
				if (std::strcmp(pair->Value(), engine) == 0)
					return 1;
				sections.push_back(pair->Value());
			}
	}
	return 0;
}

} // namespace

PATHLINE_RESULT Pathline_Result(const std::string &project_path, const std::string &program_folder, int forward)
{
	PATHLINE_RESULT result;
	std::string base = project_path;
	size_t dot = base.rfind('.');
	// A dot followed by a slash belongs to a folder name, as in "runs.1/site", and is kept.
	if (dot != std::string::npos && base.find('/', dot) == std::string::npos)
		base.erase(dot);
	result.path = base + (forward ? ".mpf" : ".mpb");
	std::string name = result.path.substr(Gv_Folder_Of(result.path).size());
	std::string ini = Engine_Run_Ini(project_path);
	RUN_LOG_END end = Read_Run_Log_End(ini);
	int there = !Gv_Find_File(result.path).empty();
	int failed = end.state == RUN_LOG_END::FAILED;
	// Only after a failed run must the log show that this file was put in place.
	result.current = there && (!failed || Run_Renamed_To(ini, name));
	// A direction that was not tracked leaves `missing` empty.
	if (result.current || !Lists_Engine(ini, forward ? "ModPath(F)" : "ModPath(B)"))
		return result;
	std::string why = failed                                      ? Failed_Run_Words(end, program_folder)
		: end.state == RUN_LOG_END::UNFINISHED                    ? std::string("the last run has not finished")
		: end.state == RUN_LOG_END::NONE                          ? std::string("the model has not been run")
		                                                          : std::string("MODPATH wrote none in the last run");
	result.missing = std::string("The ") + (forward ? "forward" : "backward") + " pathlines (" + name +
		") are missing: " + why;
	return result;
}
