// The net recharge of the top layer at the output time shown: for each cell the recharge
// rate of its zone minus the evapotranspiration rate of its zone, the latter reduced
// linearly with the depth of the water below the land surface down to the extinction depth.
// Rates come from the zones' schedules at the output time, with the zones' multipliers (as
// the package writers apply them), in the units of the property tables. Inactive and
// constant-head cells are 0. Plan view only.
#pragma once

#include <vector>

#include "contour/cn_lcalc.h"
#include "shell/prop_mod.h"

class NR_LCALC : public CN_LCALC
{
public:
	// source: the head file.
	NR_LCALC(UI_WINDOW_OBJECT *owner, MODEL_DOMAIN *domain, DRAWING_LAYER *layer, OWNER_LINK *view,
		SLICE_SOURCE *source);
	int Has_Data() override;
	void Read_Slice(float *cells) override;

	// The net recharge of rate R, maximum evapotranspiration E and extinction depth D with the
	// water d below the surface.
	static double Net_Recharge(double R, double E, double D, double d);

private:
	PROPERTY_LIST *recharge = nullptr;
	PROPERTY_LIST *evapotranspiration = nullptr;
	int recharge_mode = 1;
	// Per cell of the plan, rows from the top: 1 active, 0 constant head, -1 inactive.
	std::vector<short> flags;
	std::vector<float> heads;
	std::vector<float> surface;
};
