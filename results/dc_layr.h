// The overlays of the water table at the chosen output time: the dry cells of the current
// layer, row or column as filled rectangles ("Dry Cell Overlay"), and what both overlays
// share: a calculator on the results' water table with its drawing attributes.
#pragma once

#include "contour/watertbl.h"
#include "graphics/calclayr.h"
#include "kit/ui_env.h"

// The drawing attributes of a water-table overlay: the fill, then the line colour.
struct WATER_OVERLAY_STYLE
{
	UI_PALETTE fill;
	int line_colour = 1;
};

// The calculators of the two overlays: the water table and the layer are not owned.
class WATER_OVERLAY_CALCULATOR : public CALCULATOR<WATER_OVERLAY_STYLE, OWNER_LINK>
{
public:
	// pattern, colour: the fill; line: the line colour.
	WATER_OVERLAY_CALCULATOR(OWNER_LINK *view, DRAWING_LAYER *layer, WATER_TABLE *water_table, int pattern,
		int colour, int line);
	// The layer takes the orientation it is shown in.
	void Read_Data() override;
	int Save(FILE *) override { return 0; }
	int Load(FILE *) override { return 0; }

	const WATER_OVERLAY_STYLE &Style() const { return *holder->Get_Data(); }

protected:
	// A closed polygon of view points from model points (count corners, the first repeated),
	// filled with the style and outlined in the colour.
	void Add_Polygon(const POINT_3D *corners, int count, int outline);

	DRAWING_LAYER *layer;
	WATER_TABLE *water_table;
};

class DRY_CELLS_CALCULATOR : public WATER_OVERLAY_CALCULATOR
{
public:
	DRY_CELLS_CALCULATOR(OWNER_LINK *view, DRAWING_LAYER *layer, WATER_TABLE *water_table);
	int Has_Data() override { return 1; }
	// One rectangle per dry cell; in plan a run of dry cells along a row is one rectangle.
	void Create_Objects() override;
};

class DRY_CELLS_LAYER : public CALC_LAYER<DRY_CELLS_CALCULATOR>
{
public:
	DRY_CELLS_LAYER(WATER_TABLE *water_table, const char *name, int type, int deletable, int switchable, int hidden);
	// The heads' output time moved: builds at once from the water table, read anew by its owner.
	void Output_Time_Changed();
};
