/*
 * Connects the property code to the shell and the grid by filling their slots with readers, makers
 * and callbacks. Install_Property_Services must run before those slots are used; the window makers
 * below it stand alone and return new windows to their caller.
 */
#include "properties/install.h"

#include "core/gridsvc.h"
#include "properties/copyprmt.h"
#include "properties/domlayr.h"
#include "properties/kprp_dlg.h"
#include "properties/kprp_mod.h"
#include "properties/propdef.h"
#include "properties/proptbl.h"
#include "properties/rchr_mod.h"
#include "shell/gridnav.h"
#include "shell/mainevnt.h"
#include "shell/module.h"
#include "shell/prop_mod.h"

namespace {

UIW_WINDOW *Make_Copy_Prompt(int polygon, int view, int count, int current, MODULE *owner)
{
	if (polygon)
		return new COPY_POLYGON_PROMPT(8, 1, view, count, current, owner);
	return new COPY_SINGLE_PROMPT(8, 1, view, count, current, owner);
}

// A layer edit of the grid reaches the modules that keep per-layer values.
void Send_Module_Event(MODULE *module, int type, void *data)
{
	// The module's Event is called directly, so the module has dealt with the layer edit before
	// the grid code carries on.
	UI_EVENT event(type);
	event.data = data;
	module->Event(event);
}

} // namespace

void Install_Property_Services()
{
	Set_Property_Reader(K_TABLE, Read_K_Property);
	Set_Property_Reader(S_TABLE, Read_Storage_Property);
	Set_Property_Reader(R_TABLE, Read_Recharge_Property);
	Set_Property_Reader(E_TABLE, Read_ET_Property);
	Set_Module_Maker(KIND_CONDUCTIVITY, Make_Conductivity_Module);
	Set_Module_Maker(KIND_STORAGE, Make_Storage_Module);
	Set_Module_Maker(KIND_RECHARGE, Make_Recharge_Module);
	Set_Module_Maker(KIND_ET, Make_ET_Module);
	Grid_Nav_Services().copy_prompt = Make_Copy_Prompt;
	// Despite the slot's name, what goes in is the maker of the Domain Overlay.
	Set_Property_Number_Layer_Maker(Make_Domain_Layer);
	Grid_Edit_Services().module_event = Send_Module_Event;
}

UIW_WINDOW *Make_K_Database_Window(PROPERTY_LIST *conductivities, MODEL_UNITS *units, EVENT_TYPE ok, EVENT_TYPE cancel)
{
	// The window takes the two events first, while this function takes them last. Both have the
	// same type, so the compiler would not notice them swapped.
	return new K_PROPERTY_DATABASE_WINDOW(ok, cancel, conductivities, units);
}

UIW_WINDOW *Make_S_Database_Window(PROPERTY_LIST *storages, MODEL_UNITS *units, EVENT_TYPE ok, EVENT_TYPE cancel)
{
	return new S_PROPERTY_DATABASE_WINDOW(ok, cancel, storages, units);
}

UIW_WINDOW *Make_Default_Storage_Window(PROPERTY_LIST *storages, MODEL_UNITS *units, EVENT_TYPE ok,
	EVENT_TYPE cancel)
{
	return new DEFAULT_STORAGE_WINDOW(ok, cancel, storages, units);
}
