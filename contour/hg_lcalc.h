// The head difference between the current layer and a second layer of the settings
// (1 = the top layer), cell by cell in plan; a cell without a head in either layer keeps
// the no-data value.
#pragma once

#include "contour/cn_lcalc.h"

class HG_SETTINGS;

class HG_LCALC : public CN_LCALC
{
public:
	HG_LCALC(UI_WINDOW_OBJECT *owner, MODEL_DOMAIN *domain, DRAWING_LAYER *layer, OWNER_LINK *view,
		SLICE_SOURCE *source);
	// 0 when the two layers coincide; else 1 in plan only.
	int Has_Data() override;
	void Read_Slice(float *cells) override;
	HG_SETTINGS *Head_Settings() const;
};
