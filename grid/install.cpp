/*
 * Connects the grid editing code to the rest of the program by handing it function pointers.
 * Install_Grid_Services registers makers for the module and its dialogs, and hooks that restore
 * boundary cells after an insert or a delete. The makers return new objects through base class
 * pointers, and two templates fit the restore functions to the signatures the hooks need. No
 * window or module is created during installation; that waits until a stored pointer is called.
 */
#include "grid/install.h"

#include "core/cell.h"
#include "core/gridsvc.h"
#include "grid/bcrestor.h"
#include "grid/grid_edi.h"
#include "grid/imp_surf.h"
#include "grid/meshdim.h"
#include "grid/smoothwn.h"
#include "grid/vexag.h"
#include "shell/gridnav.h"
#include "shell/mainevnt.h"
#include "shell/module.h"

namespace {

MODULE *Make_Grid_Edit_Module(UIW_WINDOW *owner)
{
	return new GRID_EDIT_MODULE(owner);
}

UIW_WINDOW *Make_Vertical_Exaggeration_Window(int column, int line, double *value)
{
	return new VERTICAL_EXAGGERATION_WINDOW(column, line, value);
}

UIW_WINDOW *Make_Import_Surface_Window(FILE_SELECTION_DIALOG *file_dialog, MODEL_DOMAIN *domain,
	GRID_EDIT_MODULE *owner)
{
	// Without a file dialog no window is made, so a caller has to be ready for null; domain and
	// owner are passed on unchecked.
	if (!file_dialog)
		return nullptr;
	return new IMPORT_SURFACE_WINDOW(file_dialog, domain, owner);
}

// The domain's restore hooks: after a split the lower cell is the part between the old low
// line and the new one, the upper cell the part above; after a merge the lower or upper
// cell is the one that remains.
template <void (*RESTORE)(CELL_BC *, double, double, double, CELL_BC *, CELL_BC *)>
void On_Insert(double, CELL_BC *old_condition, double low, double middle, double high, CELL_BC *lower, CELL_BC *upper,
	CELL_BC *)
{
	RESTORE(old_condition, low, middle, high, lower, upper);
}

// RESTORE is a template argument, so each instantiation is an ordinary function whose address fits
// a plain function pointer.
template <void (*RESTORE)(CELL_BC *, CELL_BC *, CELL_BC *, CELL_BC *)>
void On_Delete(double, CELL_BC *old_condition, double, double, double, CELL_BC *lower, CELL_BC *upper, CELL_BC *beyond)
{
	RESTORE(old_condition, lower, upper, beyond);
}

} // namespace

void Install_Grid_Services()
{
	Set_Module_Maker(KIND_GRID, Make_Grid_Edit_Module);
	Set_Dispatch_Window_Maker(MESH_DIMENSIONS_MAKER, Make_Mesh_Dimensions_Window);
	Grid_Nav_Services().vertical_exaggeration_window = Make_Vertical_Exaggeration_Window;
	Grid_Edit_Windows().smoothing_window = Make_Grid_Smoothing_Window;
	Grid_Edit_Windows().import_surface_window = Make_Import_Surface_Window;
	// Held by reference because the assignments below must reach the table itself; a copy would be
	// lost on return.
	GRID_EDIT_SERVICES &services = Grid_Edit_Services();
	services.restore_river_on_insert = On_Insert<Restore_River_On_Insert>;
	services.restore_ghb_on_insert = On_Insert<Restore_GHB_On_Insert>;
	services.restore_drain_on_insert = On_Insert<Restore_Drain_On_Insert>;
	services.restore_river_on_delete = On_Delete<Restore_River_On_Delete>;
	services.restore_ghb_on_delete = On_Delete<Restore_GHB_On_Delete>;
	services.restore_drain_on_delete = On_Delete<Restore_Drain_On_Delete>;
	services.drop_stray_point_source = Drop_Stale_Source_Schedule;
}
