/*
 * Hands the shell the makers and views of the results subsystem. Each maker in the unnamed
 * namespace builds one module for the window passed to it, and Install_Result_Services registers
 * the makers and then calls the installers of the further views.
 */
#include "results/install.h"

#include "results/bnd_post.h"
#include "results/ccalbpst.h"
#include "results/cnc_mod.h"
#include "results/drv_pst.h"
#include "results/elev_mod.h"
#include "results/eqp_mod.h"
#include "results/out_mod.h"
#include "results/out_serv.h"
#include "results/rt3d_pst.h"
#include "results/vel_mod.h"
#include "results/zb_pst.h"
#include "shell/modenum.h"

namespace {

MODULE *Make_Results_Module(UIW_WINDOW *owner)
{
	return new POST_PROC_MODULE(owner);
}

MODULE *Make_Elevation_Module(UIW_WINDOW *owner)
{
	return new ELEVATION_MODULE(owner);
}

MODULE *Make_Head_Module(UIW_WINDOW *owner)
{
	return new EQP_POST_MODULE(owner);
}

MODULE *Make_Drawdown_Module(UIW_WINDOW *owner)
{
	return new DDN_POST_MODULE(owner);
}

MODULE *Make_Velocity_Module(UIW_WINDOW *owner)
{
	return new VEL_POST_MODULE(owner);
}

} // namespace

void Install_Result_Services()
{
	// Only function addresses are stored here; a module is built when its maker is called.
	Set_Module_Maker(KIND_OUT, Make_Results_Module);
	Set_Module_Maker(KIND_ELV, Make_Elevation_Module);
	// These three are registered by result mode, the two above by module kind.
	Set_Result_Module_Maker(MODE_HEAD_VIEW, Make_Head_Module);
	Set_Result_Module_Maker(MODE_DRAWDOWN_VIEW, Make_Drawdown_Module);
	Set_Result_Module_Maker(MODE_VELOCITY_VIEW, Make_Velocity_Module);
	Install_Velocity_Layer();
	Install_Boundary_Property_View();
	Install_Derived_Contours();
	Install_Concentration_View();
	Install_Concentration_Calibration_View();
	Install_RT3D_View();
	Install_Zone_Budget_Results();
}
