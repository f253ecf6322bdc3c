/*
 * Sets up the shared calibration results view for flow and gives its owner window the matching
 * help context.
 */
#include "calibration/calb_pst.h"

CALIB_POST_MODULE::CALIB_POST_MODULE(UIW_WINDOW *owner_) : CALIBRATION_POST_MODULE(owner_, FLOW_CALIBRATION_VIEW)
{
	if (owner)
		owner->helpContext = OWNER_HELP;
}

MODULE *Make_Calibration_Results_Module(UIW_WINDOW *owner)
{
	return new CALIB_POST_MODULE(owner);
}
