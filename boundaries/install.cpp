/*
 * Hands the shell plain functions that make the boundary edit modules and the well settings
 * window, count wells and collect their cells. Install_Boundary_Services only registers these
 * functions; they do their work when they are called later, so it must run before anything asks
 * for one of them.
 */
#include "boundaries/install.h"

#include "boundaries/bc_cond.h"
#include "boundaries/wall_mod.h"
#include "boundaries/well_mod.h"
#include "boundaries/well_ovr.h"
#include "boundaries/well_set.h"
#include "core/gridsvc.h"
#include "shell/mainevnt.h"
#include "widgets/events.h"

namespace {

MODULE *Make_Well_Module(UIW_WINDOW *owner)
{
	return new WELL_EDIT_MODULE(owner);
}

int Count_Wells(void *overlay)
{
	// The overlay comes as void *, so the caller must pass a WELL_OVERLAY; with none the count is
	// 0.
	return overlay ? static_cast<WELL_OVERLAY *>(overlay)->Count() : 0;
}

UI_WINDOW_OBJECT *Make_Settings_Window(int *highlight_cells, int *label_wells)
{
	return new WELL_OVERLAY_SETTINGS_WINDOW(highlight_cells, label_wells);
}

// The wells of the model whose first registered module is given, through its owner window.
DLLIST<CELL> *Update_Well_Cells(MODULE *module)
{
	// Two requests lead to the wells: the module names its owner window, and that window its
	// overlay.
	UI_WINDOW_OBJECT *window =
		Ask(module, RET_OWNER_WINDOW);
	WELL_OVERLAY *overlay = Ask(window, RET_WELL_OVERLAY);
	return overlay ? overlay->Collect_Well_Cells(nullptr) : nullptr;
}

MODULE *Make_Constant_Head_Module(UIW_WINDOW *owner)
{
	return new CONSTANT_HEAD_EDIT_MODULE(owner);
}

MODULE *Make_River_Module(UIW_WINDOW *owner)
{
	return new RIVER_EDIT_MODULE(owner);
}

MODULE *Make_GHB_Module(UIW_WINDOW *owner)
{
	return new GHB_EDIT_MODULE(owner);
}

MODULE *Make_Drain_Module(UIW_WINDOW *owner)
{
	return new DRAIN_EDIT_MODULE(owner);
}

MODULE *Make_Wall_Module(UIW_WINDOW *owner)
{
	return new WALL_EDIT_MODULE(owner);
}

} // namespace

void Install_Boundary_Services()
{
	Set_Module_Maker(KIND_WELL, Make_Well_Module);
	Set_Well_Counter(Count_Wells);
	WELL_OVERLAY::Set_Settings_Maker(Make_Settings_Window);
	Grid_Edit_Services().update_well_cells = Update_Well_Cells;
	Set_Module_Maker(KIND_CONSTANT_HEAD, Make_Constant_Head_Module);
	Set_Module_Maker(KIND_RIVER, Make_River_Module);
	Set_Module_Maker(KIND_GHB, Make_GHB_Module);
	Set_Module_Maker(KIND_DRAIN, Make_Drain_Module);
	Set_Module_Maker(KIND_WALL, Make_Wall_Module);
}
