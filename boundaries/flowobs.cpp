/*
 * Stores a point's well name and asks an owner window for its observation overlay.
 */
#include "boundaries/flowobs.h"

void OBS_POINT::Set_Well_Name(const char *text)
{
	Copy_Name(well_name, text);
}

FLOW_OBSERVATIONS *Flow_Observations(UI_WINDOW_OBJECT *owner)
{
	return owner ? static_cast<FLOW_OBSERVATIONS *>(owner->Information(FLOW_OBSERVATIONS::REQUEST, nullptr)) : nullptr;
}
