#include "transport/install.h"

#include "core/units.h"
#include "shell/mainevnt.h"
#include "shell/module.h"
#include "translate/mt3d_run.h"
#include "translate/tran_drv.h"
#include "transport/chem_mod.h"
#include "transport/chemopt.h"
#include "transport/chr_tran.h"
#include "transport/dsp_tran.h"
#include "transport/mt3dunit.h"
#include "transport/trn_mod.h"

namespace {

UIW_WINDOW *Make_Chemical_Reaction_Window(CHEMICAL_REACTION_SETTINGS *settings, int layers, MODEL_UNITS *units)
{
	return settings && units ? new CHEMICAL_REACTION_WINDOW(settings, layers, units) : nullptr;
}

// The writers take the transport module's tables and settings as they are at the
// translation.
MT3D_WRITERS Transport_Writers(UIW_WINDOW *owner)
{
	MT3D_WRITERS writers;
	MT3D_MODULE *module =
		owner ? static_cast<MT3D_MODULE *>(owner->Information(MT3D_MODULE::RET_TRANSPORT_MODULE, nullptr)) : nullptr;
	if (!module)
		return writers;
	writers.dispersion = [module](RUN_SETTINGS &, RUN_DATA &data, const std::string &base, int) {
		return Make_Dispersion_Writer(data.domain, base, &module->Dispersivity_Zones(), data.units,
			&module->Dispersion());
	};
	writers.reaction = [module](RUN_SETTINGS &, RUN_DATA &data, const std::string &base, int version) {
		return Make_Reaction_Writer(data.domain, base, &module->Chemistry(), &module->Chemical_Zones(), data.units,
			version);
	};
	return writers;
}

} // namespace

void Install_Transport_Services()
{
	Set_Module_Maker(KIND_MT3D, Make_Transport_Module);
	Set_Dispatch_Window_Maker(MT3D_UNITS_MAKER, Make_MT3D_Units_Window);
	Set_Chemical_Reaction_Window_Maker(Make_Chemical_Reaction_Window);
	MT3D_Services().writers = Transport_Writers;
}
