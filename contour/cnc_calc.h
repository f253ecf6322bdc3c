// The concentration contours: like the head contours (kept to saturated ground by the
// water table), with the engine's concentrations converted into the user's unit. The
// layer asks for no contour at level 0.
#pragma once

#include "contour/eqp_layr.h"
#include "widgets/events.h"

class CNC_LCALC : public EQP_LCALC
{
public:
	CNC_LCALC(UI_WINDOW_OBJECT *owner, MODEL_DOMAIN *domain, DRAWING_LAYER *layer, OWNER_LINK *view,
		SLICE_SOURCE *source, WATER_TABLE *water_table);

	// The slice of the layer's view, every value inside +-1e30 converted with the owner's
	// model units (markers of no data stay), then the levels reset when asked for.
	void Read_Data() override;
	int Save(FILE *file) override;
};
