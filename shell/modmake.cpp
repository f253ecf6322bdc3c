// The module maker of each kind of mode: the shell makes the property and boundary groups
// itself; every subsystem installs its own at start.
#include "shell/bnd_mod.h"
#include "shell/module.h"
#include "shell/prop_mod.h"

static MODULE *Make_Property_Group(UIW_WINDOW *owner)
{
	return new PROPERTY_MODULE(owner);
}

static MODULE *Make_Boundary_Group(UIW_WINDOW *owner)
{
	return new BOUNDARY_MODULE(owner);
}

static MODULE_MAKER makers[MODULE_KINDS] = {nullptr, nullptr, Make_Property_Group, Make_Boundary_Group};

void Set_Module_Maker(int kind, MODULE_MAKER maker)
{
	if (kind >= 0 && kind < MODULE_KINDS)
		makers[kind] = maker;
}

MODULE_MAKER Module_Maker(int kind)
{
	return kind >= 0 && kind < MODULE_KINDS ? makers[kind] : nullptr;
}
