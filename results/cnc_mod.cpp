/*
 * Shows the output time of the concentration results as the status bar's saved hint, clears it
 * when the tools are removed, and registers the maker of the view.
 */
#include "results/cnc_mod.h"

#include "core/units.h"
#include "results/out_serv.h"
#include "shell/modenum.h"
#include "widgets/events.h"
#include "widgets/helpbar.h"

#include <string>

void CNC_POST_MODULE::Time_Caption()
{
	const MODEL_UNITS *units =
		Ask(owner, RET_MODEL_UNITS);
	// Show_Status gets one try at supplying a reader; it can still be null afterwards, so the next
	// test checks it again.
	if (!reader)
		Show_Status();
	// Without the units or the concentration file there is no time to show.
	if (!units || !reader || !status_bar)
		return;
	std::string caption = Output_Time_Caption(reader.get(), Output_Time(), units, kind.module_name);
	status_bar->Information(HINT_SET_SAVED, const_cast<char *>(caption.c_str()));
}

void CNC_POST_MODULE::Remove_Tools()
{
	if (status_bar)
		status_bar->Information(HINT_SET_SAVED, nullptr);
	HEAD_RESULT_MODULE::Remove_Tools();
}

namespace {

MODULE *Make_Concentration_View(UIW_WINDOW *owner)
{
	return new CNC_POST_MODULE(owner);
}

} // namespace

void Install_Concentration_View()
{
	Set_Result_Module_Maker(MODE_CONCENTRATION_VIEW, Make_Concentration_View);
}
