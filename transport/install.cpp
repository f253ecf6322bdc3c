#include "transport/install.h"

#include "core/units.h"
#include "shell/module.h"
#include "translate/packages.h"
#include "transport/chem_mod.h"
#include "transport/chemopt.h"
#include "transport/chr_tran.h"
#include "transport/dsp_tran.h"
#include "transport/trn_mod.h"

namespace {

UIW_WINDOW *Make_Chemical_Reaction_Window(CHEMICAL_REACTION_SETTINGS *settings, int layers, MODEL_UNITS *units)
{
	return settings && units ? new CHEMICAL_REACTION_WINDOW(settings, layers, units) : nullptr;
}

// The writers take the transport module's tables and settings as they are at the
// translation, asked through its requests.
PACKAGE_TRANSLATOR *Dispersion_Writer(const RUN_CONTEXT &c)
{
	return Make_Dispersion_Writer(c.model, c.base,
		static_cast<PROPERTY_LIST *>(c.Ask(MT3D_MODULE::RET_DISPERSIVITY_ZONES)), c.units,
		static_cast<DISPERSION_SETTINGS *>(c.Ask(MT3D_MODULE::RET_DISPERSION_SETTINGS)));
}

PACKAGE_TRANSLATOR *Reaction_Writer(const RUN_CONTEXT &c)
{
	return Make_Reaction_Writer(c.model, c.base,
		static_cast<CHEMICAL_REACTION_SETTINGS *>(c.Ask(MT3D_MODULE::RET_CHEMICAL_SETTINGS)),
		static_cast<PROPERTY_LIST *>(c.Ask(MT3D_MODULE::RET_CHEMICAL_ZONES)), c.units, c.mt3d_version);
}

} // namespace

void Install_Transport_Services()
{
	Set_Module_Maker(KIND_MT3D, Make_Transport_Module);
	Set_Chemical_Reaction_Window_Maker(Make_Chemical_Reaction_Window);
	Set_Package_Maker(PACKAGE_FOR_MT3D, ".DP3", Dispersion_Writer);
	Set_Package_Maker(PACKAGE_FOR_MT3D, ".RC3", Reaction_Writer);
}
