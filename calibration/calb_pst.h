// CALIB_POST_MODULE: the flow calibration view of the results (mode 22, "Calibrate module").
// The flow observation points on the map, picked at once by a click or through "Select" by
// a box or a polygon; "Calc. vs. Obs." and "Head vs. Time" on the head-versus-time
// calculator; the residual labels of the picked points when the "CalibResid Overlay" is
// shown; the output-time stepping and "Inspect". A project saved under another name takes
// the run's head- and drawdown-versus-time files along.
#pragma once

#include "results/ccalbpst.h"

class CALIB_POST_MODULE : public CALIBRATION_POST_MODULE
{
public:
	enum { OWNER_HELP = 150 };
	explicit CALIB_POST_MODULE(UIW_WINDOW *owner);
};

MODULE *Make_Calibration_Results_Module(UIW_WINDOW *owner);
