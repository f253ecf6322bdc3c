// The head contours: a contour grid on the head file whose section contours keep to the
// saturated ground of the water table (nodes inside a water-table cell move onto the
// water level; segments in dry or unsaturated ground are dropped or cut at the level);
// and the head and drawdown contour layers of the results.
#pragma once

#include "contour/cn_lcalc.h"
#include "contour/rs_layr.h"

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
	// Nodes move only onto water levels: none while the table has no water lines.
	int Clips_Nodes() override;

	WATER_TABLE *Water_Table() const { return water_table; }

private:
	WATER_TABLE *water_table;
};

// "Equipotential Overlay": the head contours of the chosen output time.
class EQP_CONTOUR_LAYER : public RESULT_CONTOUR_LAYER<MF_DATA>
{
public:
	EQP_CONTOUR_LAYER(UI_WINDOW_OBJECT *owner, MODEL_DOMAIN *domain, WATER_TABLE *water_table, MF_DATA *reader,
		const char *name, int type, int deletable, int switchable, int hidden);
	// The contour options, lengths in the model's length unit.
	UI_WINDOW_OBJECT *Edit_Settings() override;
};

// "Drawdown Overlay": the drawdown contours (colour 4 unless the settings say otherwise),
// not kept to the saturated ground. While the file holds no record for the chosen time the
// layer and its labels disappear.
class DDN_CONTOUR_LAYER : public RESULT_CONTOUR_LAYER<MF_DATA>
{
public:
	DDN_CONTOUR_LAYER(UI_WINDOW_OBJECT *owner, MODEL_DOMAIN *domain, MF_DATA *reader, const char *name, int type,
		int deletable, int switchable, int hidden);
	void Draw_Layer(int flag) override;
	UI_WINDOW_OBJECT *Edit_Settings() override;

	// Set by the results for each output time: 1 when the drawdown file holds it.
	int data_present = 1;
};
