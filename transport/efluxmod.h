// The evapotranspiration-concentration edit module of the transport model (mode 37): the
// recharge-concentration module's tools (rfluxmod.h) on the cells' evapotranspiration
// schedules, with the evapotranspiration zones for "Copy Distrib". Entering the mode shows
// every boundary-condition and source layer and the wall layer besides its own.
#pragma once

#include "shell/modenum.h"
#include "transport/rfluxmod.h"

class EVAPOTRANSPIRATION_CONCENTRATION_EDIT_MODULE : public FLUX_CONC_EDIT_MODULE
{
public:
	enum { OWNER_MODE = MODE_EVAPOTRANSPIRATION_CONC };
	explicit EVAPOTRANSPIRATION_CONCENTRATION_EDIT_MODULE(UIW_WINDOW *owner);

protected:
	void Show_Overlays() override;
};

MODULE *Make_ET_Concentration_Module(UIW_WINDOW *owner);
