// The MODFLOW horizontal-flow-barrier package (".HFB"): every wall drawn on a cell face
// becomes a barrier between the cell and its neighbour across that face, listed layer by
// layer from the top, each layer after the count of its barriers, as HFB1 reads them.
#pragma once

#include "core/dllist.h"
#include "translate/runrec.h"
#include "translate/tran_bas.h"

class MODEL_UNITS;

class HFB_TRANSLATOR : public PACKAGE_TRANSLATOR
{
public:
	HFB_TRANSLATOR(MODEL_DOMAIN *model, const std::string &file_name, LAYER_TYPE_LIST *layer_types,
	               const MODEL_UNITS *units);

	int Translate() override;

protected:
	// Collects the walls that have a neighbour across their side; 0 naming a wall that
	// cannot be written.
	virtual int Read_Barrier_Cells();
	virtual void Read_Layer_Barriers(int layer);
	virtual void Read_Row1();
	virtual void Read_Column1();
	virtual void Read_Row2();
	virtual void Read_Column2();
	virtual void Read_Characteristic(int layer);
	virtual void Write_Barrier_Count();
	virtual void Write_Layer_Barriers();
	virtual void Write_Row1();
	virtual void Write_Column1();
	virtual void Write_Row2();
	virtual void Write_Column2();
	virtual void Write_Characteristic();
	// The cell across the current cell's wall, null when the side has none in the grid.
	CELL *Neighbour_Of(const CELL *cell) const;
	void Find_Neighbour() { neighbour = Neighbour_Of(current_cell); }
	int Layer_Type(int layer) const;

	int barrier_count = 0;
	int layer_barriers = 0;
	int row1 = 0, row2 = 0, column1 = 0, column2 = 0;
	double characteristic = 0.0;
	CELL *current_cell = nullptr;
	CELL *neighbour = nullptr;
	DLLIST<CELL> barrier_cells; // links only
	const MODEL_UNITS *units;
	LAYER_TYPE_LIST *layer_types;
};
