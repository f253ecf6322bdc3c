// A well that pumps must reach the model through its screens: one whose screens meet no
// cell would be left out of the well package without a trace, while its schedule still
// splits the stress periods. The translation asks first and stops with the wells named.
#pragma once

#include <string>

class MODEL_DOMAIN;
class WELL_OVERLAY;

// The warning naming the active wells with a nonzero rate and no screened cell ("" when
// there are none).
std::string Unscreened_Well_Warning(WELL_OVERLAY *wells, MODEL_DOMAIN *domain);
