// "Water Table Overlay": in row and column sections, the water-level lines of the chosen
// output time and the shaded unsaturated ground above them; nothing in plan.
#pragma once

#include "results/dc_layr.h"

class WATER_TABLE_CALCULATOR : public WATER_OVERLAY_CALCULATOR
{
public:
	WATER_TABLE_CALCULATOR(OWNER_LINK *view, DRAWING_LAYER *layer, WATER_TABLE *water_table);
	// 1 only while the layer shows a section.
	int Has_Data() override;
	void Create_Objects() override;
};

class WATER_TABLE_LAYER : public CALC_LAYER<WATER_TABLE_CALCULATOR>
{
public:
	WATER_TABLE_LAYER(WATER_TABLE *water_table, const char *name, int type, int deletable, int switchable,
		int hidden);
	// The heads' output time moved: builds at once from the water table, read anew by its owner.
	void Output_Time_Changed();
};
