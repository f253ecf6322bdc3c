// The MODFLOW well package (".WEL"): every active well's rate, split over the cells its
// screens cross in proportion to screen length times mean horizontal conductivity, the
// shares of wells that meet in one cell summed, listed per stress period for the cells that
// pump in it.
#pragma once

#include "core/dllist.h"
#include "shell/prop_mod.h"
#include "translate/runrec.h"
#include "translate/tran_bas.h"

#include <vector>

class K_PROPERTY;
class MODEL_UNITS;
class WELL;
class WELL_OVERLAY;

// One pumped cell of the period being written, in the engines' numbering.
struct WELL_CELL
{
	int layer = 0;
	int column = 0;
	int row = 0;
	double rate = 0.0;   // the summed shares, model units
	DLLIST<WELL> wells;  // links only: the wells that reach the cell, each once

	WELL_CELL() { wells.owns = 0; }
};

class WELL_PACKAGE : public PACKAGE_TRANSLATOR
{
public:
	~WELL_PACKAGE() override {}

protected:
	virtual int Read_Period_Count() = 0;
	virtual int Read_Maximum_Cells() = 0;
	virtual void Read_Budget_Unit() = 0;
	virtual void Read_Period_Cells(int period) = 0;
	virtual void Read_Layer() = 0;
	virtual void Read_Column() = 0;
	virtual void Read_Row() = 0;
	virtual void Read_Rate() = 0;
	virtual void Write_Maximum_Cells() = 0;
	virtual void Write_Budget_Unit() = 0;
	virtual void Write_Period_Cells() = 0;
	virtual void Write_Layer() = 0;
	virtual void Write_Column() = 0;
	virtual void Write_Row() = 0;
	virtual void Write_Rate() = 0;
};

class WEL_TRANSLATOR : public WELL_PACKAGE
{
public:
	// `trpy` holds one anisotropy factor per layer, top layer first, or is null when the
	// anisotropy of the conductivity zones holds.
	WEL_TRANSLATOR(MODEL_DOMAIN *model, WELL_OVERLAY *wells, const std::string &file_name, int run_type,
	               STRESS_PERIOD_LIST *stress_periods, PROPERTY_LIST *conductivity, const MODEL_UNITS *units,
	               int second_version, int cell_by_cell, const double *trpy);
	~WEL_TRANSLATOR() override {}

	int Translate() override;

	// The elevations of the layer surfaces under (x, y): levels[0] the bottom of the bottom
	// layer, levels[NL] the top of the top layer. 0 when (x, y) lies outside the grid.
	int Well_Levels(double x, double y, std::vector<double> &levels) const;
	// The well's rate for the stress period: its first pumping period in a steady-state
	// run, else the first that covers the period (a period without stop runs to the end).
	// 0 when it has none; the rate in `rate`.
	int Period_Rate(WELL *well, const STRESS_PERIOD *sp, double &rate) const;
	// Whether one of the cell's wells pumps in the current stress period (has any period
	// at all in a steady-state run).
	int Cell_Pumps(WELL_CELL *cell);
	// The well cells of the current stress period.
	void Build_Period_Cells();

protected:
	int Read_Period_Count() override;
	int Read_Maximum_Cells() override;
	void Read_Budget_Unit() override;
	void Read_Period_Cells(int period) override;
	void Read_Layer() override;
	void Read_Column() override;
	void Read_Row() override;
	void Read_Rate() override;
	void Write_Maximum_Cells() override;
	void Write_Budget_Unit() override;
	void Write_Period_Cells() override;
	void Write_Layer() override;
	void Write_Column() override;
	void Write_Row() override;
	void Write_Rate() override;
	// What ends a record: nothing, or -1 when MODPATH reads the file too.
	void Read_Record_End() { trailing_code = second_version ? -1 : 0; }
	void Write_Record_End()
	{
		if (second_version)
			Write_Int(trailing_code, 10);
	}

	// The screened part of every active layer of the well, bottom layer first, screens in
	// order, each with its weight (length times mean horizontal conductivity); 0 naming the
	// well or cell when the model does not allow them.
	struct PIECE
	{
		CELL *cell;
		double weight;
	};
	int Screened_Pieces(WELL *well, std::vector<PIECE> &pieces);
	WELL_CELL *Find_Or_Add(const CELL *cell);

	const double *trpy;
	WELL_OVERLAY *wells;
	int maximum_cells = 0;
	int budget_unit = 0;
	int period_cells = 0;
	int period_count = 0;
	int layer = 0, column = 0, row = 0;
	double rate = 0.0;
	DLLIST<WELL_CELL> well_cells;
	WELL_CELL *current = nullptr;
	STRESS_PERIOD_LIST *stress_periods;
	PROPERTY_LIST *conductivity;
	std::vector<const K_PROPERTY *> k_zones;
	const MODEL_UNITS *units;
	int second_version; // MODPATH reads the file too: every record ends with -1
	int cell_by_cell;
	int trailing_code = 0;
};
