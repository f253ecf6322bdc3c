// The drawing of one well: its symbol in plan (a circle with four ticks), its casing and
// screens in a row or column section, its casing in the well editor's column strip, and the
// hatching of the cells it is screened in. These layers are never handed to the drawing
// manager: the well overlay and the well editor make one, give it a device, a view, a
// section and a well, draw and drop it.
//
// Palette colours: 4 an active well, 3 a deactivated one, 0 outlines and screens, 15 the
// empty map (drawing in it erases).
#pragma once

#include "graphics/drawlayr.h"

// The colour of the wells (palette index): their own magenta, apart from the constant heads'
// red (4), the other conditions' colours, the selection's and the head shading's ramp.
const int WELL_COLOUR = 5;

class MODEL_DOMAIN;
class WELL;

class WELL_SYMBOL : public DRAWING_LAYER
{
public:
	WELL_SYMBOL() {}
	// Plan: the symbol in the set colour (3 for a deactivated well unless it is being erased
	// in 15) with the name above it when labelled. Row or column section: the casing from the
	// well's bottom to its top with its screens, when the well lies in the section's bounds.
	void Draw_Layer(int flag) override;

	void Set_Well(WELL *well_) { well = well_; }
	void Set_Colour(int colour_) { colour = colour_; }
	void Set_Label(int flag) { label = flag; }

protected:
	// Screen lines every 2 device units from left to right, from each screen's bottom to top.
	void Draw_Screens(int left, int right, int line_colour);

	WELL *well = nullptr;
	int colour = WELL_COLOUR;
	int label = 0;
};

// The casing in the well editor's strip: a row view spans x +- 0.5 (a column view y +- 0.5),
// outlined in colour 0, with the screens in the set colour.
class WELL_COLUMN_SYMBOL : public WELL_SYMBOL
{
public:
	void Draw_Layer(int flag) override;
};

class WELL_CELLS_LAYER : public DRAWING_LAYER
{
public:
	WELL_CELLS_LAYER() {}
	// Plan: the footprint of the well's cell. Row or column section: the layers of the
	// well's stack that each screen reaches by more than 2 % of their thickness, when the
	// well lies in the section's bounds. Checkered in colour 4 (3 for a deactivated well)
	// and 15.
	void Draw_Layer(int flag) override;

	void Set_Well(WELL *well_) { well = well_; }
	void Set_Colour(int colour_) { colour = colour_; }
	void Set_Domain(MODEL_DOMAIN *domain_) { domain = domain_; }

private:
	WELL *well = nullptr;
	int colour = 4; // kept for the overlay's use; the hatching takes its colour from the well
	MODEL_DOMAIN *domain = nullptr;
};
