// The vertical head flux between the current layer and the layer below, cell by cell in
// plan: (ht - hb) / (Tt / 2Kt + Tb / 2Kb), the thicknesses T and vertical conductivities K
// of the two cells (converted into the model's units). A cell without a head, or without a
// positive resistance between the two centres, has no data.
#pragma once

#include "contour/cn_lcalc.h"
#include "shell/prop_mod.h"

class HF_LCALC : public CN_LCALC
{
public:
	HF_LCALC(UI_WINDOW_OBJECT *owner, MODEL_DOMAIN *domain, DRAWING_LAYER *layer, OWNER_LINK *view,
		SLICE_SOURCE *source);
	// 0 on the bottom layer; else 1 in plan only.
	int Has_Data() override;
	void Read_Slice(float *cells) override;

private:
	PROPERTY_LIST *k_list = nullptr;
};
