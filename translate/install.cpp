#include "translate/install.h"

#include "shell/mainevnt.h"
#include "shell/mainwin.h"
#include "shell/module.h"
#include "shell/projfile.h"
#include "translate/engwin.h"
#include "translate/modf_mod.h"

namespace {

UIW_WINDOW *Make_Numeric_Engines(MAIN_WINDOW *, EVENT_TYPE)
{
	return Make_Numeric_Engines_Window(engine_selections, program_folder);
}

} // namespace

void Install_Translate_Services()
{
	Set_Module_Maker(KIND_RUN, Make_Run_Module);
	Set_Dispatch_Window_Maker(NUMERIC_ENGINES_MAKER, Make_Numeric_Engines);
}
