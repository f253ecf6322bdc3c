// The head contours: a contour grid on the head file whose section contours keep to the
// saturated ground of the water table (nodes inside a water-table cell move onto the
// water level; segments in dry or unsaturated ground are dropped or cut at the level).
#pragma once

#include "contour/cn_lcalc.h"

class WATER_TABLE;

class EQP_LCALC : public CN_LCALC
{
public:
	// water_table: the results' water table (not owned).
	EQP_LCALC(UI_WINDOW_OBJECT *owner, MODEL_DOMAIN *domain, DRAWING_LAYER *layer, OWNER_LINK *view,
		SLICE_SOURCE *source, WATER_TABLE *water_table);

	// The water-level lines of the layer's view first, so that the clipping fits the slice.
	void Create_Objects() override;
	void Clip_Segment(double *x, double *y) override;
	int Segment_Visible(double *x1, double *y1, double *x2, double *y2) override;

	WATER_TABLE *Water_Table() const { return water_table; }

private:
	WATER_TABLE *water_table;
};
