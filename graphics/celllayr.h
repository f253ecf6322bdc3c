// CELL_LAYER: the base of the display layers that show the cells of the model domain
// (walls, zones, inactive cells). The owning module sets the domain whose cells it shows.
#pragma once

#include "graphics/drawlayr.h"

class CELL;
class MODEL_DOMAIN;

class CELL_LAYER : public DRAWING_LAYER
{
public:
	CELL_LAYER() {}
	~CELL_LAYER() override {}
	// Whether the cell takes part in the flow model.
	virtual int Cell_Active(const CELL *cell) const;

	MODEL_DOMAIN *Model_Domain() const { return domain; }
	void Set_Model_Domain(MODEL_DOMAIN *domain_) { domain = domain_; }

	// Whether the cell lies in the slice the domain shows, and its rectangle there in world
	// coordinates of the view.
	int Cell_Rectangle(const CELL *cell, double &x1, double &y1, double &x2, double &y2) const;

protected:
	MODEL_DOMAIN *domain = nullptr;
};

// The painters the edit modules repaint single cells of the shown slice with; cells of
// other slices are left alone, and a layer without a device paints nothing.
// A fill of two colours with a pattern; colours 15 and 15 clear the cell.
void Paint_Cell(CELL_LAYER *layer, const CELL *cell, int colour1, int colour2, int pattern);
// Paint_Cell with pattern 9, then the cell's border sides.
void Paint_Cell_Outlined(CELL_LAYER *layer, const CELL *cell, int colour1, int colour2);
// Background with the outline in colour 0.
void Clear_Cell(CELL_LAYER *layer, const CELL *cell);
// The sides on the edge of the grid and those next to a neighbour the layer's Cell_Active
// answers 1 for: an inactive cell is outlined where it meets an active one.
void Outline_Cell(CELL_LAYER *layer, const CELL *cell);
// The look of an ordinary active cell: filled in colour 15 and outlined in colour 0.
void View_Cell_Rect(CELL_LAYER *layer, const CELL *cell);

// The number of cells of the slice the domain shows: columns x rows in plan, columns x
// layers by row, rows x layers by column; 0 without a domain.
int Cells_In_View(const CELL_LAYER *layer);
