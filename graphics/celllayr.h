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
