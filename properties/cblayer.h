// CELL_LAYER: the base of the display layers that show the cells of the model (zones,
// conditions, inactive cells), with the single-cell painters the edit modules repaint a
// cell through while the user edits. A layer paints only cells of the slice it shows.
#pragma once

#include "graphics/drawlayr.h"

class CELL;
class MODEL_DOMAIN;

class CELL_LAYER : public DRAWING_LAYER
{
public:
	CELL_LAYER() {}
	~CELL_LAYER() override {}
	// Whether the edge between two neighbouring cells is a border for this layer: here
	// the second cell's active flag, so that inactive cells are outlined.
	virtual int Differs(const CELL *first, const CELL *second) const;

	MODEL_DOMAIN *Domain() const { return domain; }
	// Set by the module that makes the layer, before it goes to the drawing manager.
	void Set_Domain(MODEL_DOMAIN *domain_) { domain = domain_; }

protected:
	MODEL_DOMAIN *domain = nullptr;
};

// Cells of the slice the domain shows: columns x rows in plan, columns x layers by row,
// rows x layers by column; 0 without a domain.
int Cells_In_View(const CELL_LAYER *layer);

// Fills the cell's rectangle with the fill {pattern, colour 1, colour 2} when the cell lies
// in the slice the layer shows; colours 15 and 15 clear it instead. A layer without a device
// paints nothing and says so on the standard output.
void Paint_Cell(CELL_LAYER *layer, const CELL *cell, int colour1, int colour2, int pattern);
// Paint_Cell with pattern 9, then Outline_Cell; (11, 4) is the inactive-cell look.
void Paint_Cell_Outlined(CELL_LAYER *layer, const CELL *cell, int colour1, int colour2);
// The look of an ordinary cell: filled in colour 15, outlined in colour 0.
void Clear_Cell(CELL_LAYER *layer, const CELL *cell);
inline void View_Cell_Rect(CELL_LAYER *layer, const CELL *cell)
{
	Clear_Cell(layer, cell);
}
// The cell's sides in colour 0 where they lie on the grid's edge or Differs says so.
void Outline_Cell(CELL_LAYER *layer, const CELL *cell);
