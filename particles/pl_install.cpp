/*
 * Hooks the pathline display into the program by handing over functions: one makes the overlay
 * layer, one makes the results module for its mode, and one checks a run at its end. The layer and
 * module are built only when their makers are called.
 */
#include "particles/pl_install.h"

#include "particles/pl_layr.h"
#include "particles/pl_mod.h"
#include "particles/pl_moved.h"
#include "results/out_serv.h"
#include "shell/modenum.h"
#include "shell/runend.h"

namespace {

DRAWING_LAYER *Make_Pathline_Layer(UIW_WINDOW *owner, MODEL_DOMAIN *domain, int deletable, int switchable, int hidden)
{
	return new PATHLINE_LAYER(owner, domain, "Pathline Overlay", 91, deletable, switchable, hidden);
}

MODULE *Make_Pathline_Module(UIW_WINDOW *owner)
{
	return new PATH_POST_MODULE(owner);
}

} // namespace

void Install_Pathline_Services()
{
	Result_Services().pathline = Make_Pathline_Layer;
	Set_Result_Module_Maker(MODE_PATHLINE_VIEW, Make_Pathline_Module);
	// A run whose particles did not move says so when it ends.
	Add_Run_End_Check(Pathlines_Not_Moved);
}
