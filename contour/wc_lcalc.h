// The contour calculators of the results' derived plan values (the contour layers of the
// water table, head difference and head flux displays): each fills the node grid of its
// plan slice itself and leaves tracing, levels, labels and export to CN_LCALC.
//
// WC_LCALC: the water table. Going down from the top layer, each column takes the first
// head that lies in or above its cell: the head itself inside the cell, the cell's top
// above it; below every cell, the bottom of the bottom layer; a dry top head (1e30) gives
// no data. Only on the top layer.
#pragma once

#include "contour/cn_lcalc.h"

class WC_LCALC : public CN_LCALC
{
public:
	WC_LCALC(UI_WINDOW_OBJECT *owner, MODEL_DOMAIN *domain, DRAWING_LAYER *layer, OWNER_LINK *view,
		SLICE_SOURCE *source);
	// 1 on the top layer in plan only.
	int Has_Data() override;
	void Read_Slice(float *cells) override;
};
