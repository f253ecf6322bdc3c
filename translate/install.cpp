/*
 * Registers the translation code with the shell through function pointers, so the shell can check
 * project names, make the run module and open the engines dialog without calling this code by
 * name. The functions have to be registered before the shell needs any of them.
 */
#include "translate/install.h"

#include "shell/mainevnt.h"
#include "shell/mainwin.h"
#include "shell/module.h"
#include "shell/projfile.h"
#include "translate/engwin.h"
#include "translate/modf_mod.h"
#include "translate/runset.h"
#include "translate/tran_drv.h"

namespace {

UIW_WINDOW *Make_Numeric_Engines(MAIN_WINDOW *, EVENT_TYPE)
{
	return Make_Numeric_Engines_Window(engine_selections, program_folder);
}

// Any engine may yet run the project: its name must suit each.
std::string Engine_Name_Refusal(const std::string &project_path)
{
	// Switches on all four runs so that the name is tested against each engine's limits, whatever
	// the project currently runs.
	RUN_SETTINGS every;
	every.run_modflow = every.run_modpath = every.run_zone_budget = every.run_mt3d = 1;
	return TRANSLATION_DRIVER::Unreadable_Names(every, project_path);
}

} // namespace

void Install_Translate_Services()
{
	Set_Project_Name_Check(Engine_Name_Refusal);
	Set_Module_Maker(KIND_RUN, Make_Run_Module);
	Set_Dispatch_Window_Maker(NUMERIC_ENGINES_MAKER, Make_Numeric_Engines);
}
