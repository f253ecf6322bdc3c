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

protected:
	MODEL_DOMAIN *domain = nullptr;
};

// The number of cells of the slice the domain shows: columns x rows in plan, columns x
// layers by row, rows x layers by column; 0 without a domain.
int Cells_In_View(const CELL_LAYER *layer);

// The single-cell painters the edit modules repaint a cell through while the user edits.
// Each paints only a cell of the slice the layer shows; a layer without a device paints
// nothing and says so on the standard output.
// Fills the cell's rectangle with the fill {pattern, colour 1, colour 2}; colours 15 and 15
// clear the cell instead.
void Paint_Cell(CELL_LAYER *layer, const CELL *cell, int colour1, int colour2, int pattern);
// Paint_Cell with pattern 9, then Outline_Cell; (11, 4) is the inactive-cell look.
void Paint_Cell_Outlined(CELL_LAYER *layer, const CELL *cell, int colour1, int colour2);
// The look of an ordinary cell: filled in colour 15, outlined in colour 0.
void Clear_Cell(CELL_LAYER *layer, const CELL *cell);
inline void View_Cell_Rect(CELL_LAYER *layer, const CELL *cell)
{
	Clear_Cell(layer, cell);
}
// The cell's sides in colour 0 where they lie on the grid's edge or meet an active cell.
void Outline_Cell(CELL_LAYER *layer, const CELL *cell);
