/*
 * Writes the well file in two passes over the active wells. The first checks their geometry and
 * counts the distinct cells for the heading; the second rebuilds the cell list for one stress
 * period at a time and writes a count followed by the records. Values travel through members: a
 * Read_ method sets one and its Write_ partner puts it in the file, so the Read_ must come first.
 * Both passes and the record loop share one cell list, which holds layers and rows already
 * reversed into the engines' numbering.
 */
#include "translate/wel_tran.h"

#include "boundaries/well_ovr.h"
#include "core/cell.h"
#include "core/cube_def.h"
#include "core/numfmt.h"
#include "core/unitconv.h"
#include "properties/propdef.h"

#include <algorithm>

WEL_TRANSLATOR::WEL_TRANSLATOR(MODEL_DOMAIN *model_, WELL_OVERLAY *wells_, const std::string &file_name_,
                               int run_type, STRESS_PERIOD_LIST *stress_periods_, PROPERTY_LIST *conductivity_,
                               const MODEL_UNITS *units_, int second_version_, int cell_by_cell_, const double *trpy_)
	: trpy(trpy_), wells(wells_), stress_periods(stress_periods_), conductivity(conductivity_), units(units_),
	  second_version(second_version_), cell_by_cell(cell_by_cell_)
{
	model = model_;
	steady_state = run_type == STEADY_STATE_RUN;
	Set_File_Name(file_name_);
	k_zones = Zone_Table<const K_PROPERTY>(conductivity);
}

int WEL_TRANSLATOR::Translate()
{
	if (!output)
		return Not_Open();
	if (!Read_Maximum_Cells())
		return 0;
	Write_Maximum_Cells();
	Read_Budget_Unit();
	Write_Budget_Unit();
	New_Line();
	Read_Period_Count();
	for (int i = 0; i < period_count; ++i)
	{
		// The rate lookups ask the list for its current period, so it must be moved, counting from
		// 1, before the cells are built.
		if (stress_periods)
			stress_periods->Go_To(i + 1);
		Read_Period_Cells(i);
		Write_Period_Cells();
		New_Line();
		for (current = well_cells.First(); current; current = well_cells.Next())
		{
			// The same test gave the period's count just written; if the two differed, the count
			// would not match the records that follow.
			if (!Cell_Pumps(current))
				continue;
			Read_Layer();
			Read_Row();
			Read_Column();
			Read_Rate();
			Read_Record_End();
			Write_Layer();
			Write_Row();
			Write_Column();
			Write_Rate();
			Write_Record_End();
			New_Line();
		}
	}
	return 1;
}

int WEL_TRANSLATOR::Well_Levels(double x, double y, std::vector<double> &levels) const
{
	int column = model->Find_Column(x);
	int row = model->Find_Row(y);
	if (column < 0 || row < 0)
		return 0;
	int NL = model->Layers();
	levels.assign(static_cast<size_t>(NL) + 1, 0.0);
	for (int k = 0; k < NL; ++k)
	{
		CELL_BOX box = model->Cell_Box_At(k, column, row);
		levels[static_cast<size_t>(k)] = box.z;
		// The next layer up overwrites this top with its own bottom, so only the highest layer's
		// top stays.
		levels[static_cast<size_t>(k) + 1] = box.z + box.dz;
	}
	return 1;
}

int WEL_TRANSLATOR::Screened_Pieces(WELL *well, std::vector<PIECE> &pieces)
{
	pieces.clear();
	std::vector<double> levels;
	if (!Well_Levels(well->x, well->y, levels))
		return Fail(Gv_Format("The well %s lies outside the grid", well->Name()));
	int column = model->Find_Column(well->x);
	int row = model->Find_Row(well->y);
	int NL = model->Layers();
	for (WELL_SCREEN *screen = well->screens.First(); screen; screen = well->screens.Next())
		for (int k = 0; k < NL; ++k)
		{
			double bottom = levels[static_cast<size_t>(k)], top = levels[static_cast<size_t>(k) + 1];
			// The overlap of screen and layer: a screen from 15 to 30 in a layer from 10 to 20
			// gives 20 - 15 = 5. Zero or less means they do not meet.
			double length = std::min(screen->top, top) - std::max(screen->bottom, bottom);
			if (!(length > 0.0))
				continue;
			CELL *cell = model->Cell(k, column, row);
			if (!cell)
				return Fail(Gv_Format("The model has no cell at column %d, row %d, layer %d under the well %s",
				                      column + 1, model->Rows() - row, NL - k, well->Name()));
			// An inactive cell gives no piece, so its part of the rate goes to the well's
			// remaining cells instead of being lost.
			if (!cell->Active())
				continue;
			const K_PROPERTY *k_zone = Zone_Record(k_zones, cell->K_Ref());
			if (!k_zone)
				return Fail(Gv_Format("The cell at %s refers to conductivity zone %d, which is not defined",
				                      Cell_Text(cell).c_str(), cell->K_Ref()));
			double kx = k_zone->kx, ky = k_zone->ky;
			// Grid layers count from the bottom but the factors from the top: with three layers, k
			// = 0 takes trpy[2].
			if (trpy)
				ky = kx * trpy[NL - k - 1];
			pieces.push_back(PIECE{cell, length * (kx + ky) * 0.5});
		}
	return 1;
}

WELL_CELL *WEL_TRANSLATOR::Find_Or_Add(const CELL *cell)
{
	// With 3 layers and 10 rows, grid layer 0 and row 0 become layer 3 and row 10; columns just
	// move from 0-based to 1-based.
	int l = model->Layers() - cell->Layer(), c = cell->Column() + 1, r = model->Rows() - cell->Row();
	for (WELL_CELL *found = well_cells.First(); found; found = well_cells.Next())
		if (found->layer == l && found->column == c && found->row == r)
			return found;
	WELL_CELL *added = new WELL_CELL;
	added->layer = l;
	added->column = c;
	added->row = r;
	well_cells.Add(added);
	return added;
}

int WEL_TRANSLATOR::Read_Maximum_Cells()
{
	// Every screened active cell counts once; the checks run here, before anything is written.
	well_cells.Clear();
	std::vector<PIECE> pieces;
	if (wells)
		for (WELL *well = wells->First_Well(); well; well = wells->Next_Well())
		{
			if (!well->Active())
				continue;
			if (!Screened_Pieces(well, pieces))
			{
				well_cells.Clear();
				return 0;
			}
			for (const PIECE &piece : pieces)
				Find_Or_Add(piece.cell);
		}
	// Wells sharing a cell count it once, whether or not they pump, so this is an upper bound on
	// the count of any single period.
	maximum_cells = well_cells.Count();
	well_cells.Clear();
	return 1;
}

int WEL_TRANSLATOR::Period_Rate(WELL *well, const STRESS_PERIOD *sp, double &rate_) const
{
	PUMPING_PERIOD *period = well->schedule.First();
	if (!steady_state)
	{
		if (!sp)
			return 0;
		while (period && !Period_Covers(*period, *sp))
			period = well->schedule.Next();
	}
	if (!period)
		return 0;
	rate_ = period->Rate();
	return 1;
}

int WEL_TRANSLATOR::Cell_Pumps(WELL_CELL *cell)
{
	const STRESS_PERIOD *sp = stress_periods ? stress_periods->Current() : nullptr;
	for (WELL *well = cell->wells.First(); well; well = cell->wells.Next())
	{
		double well_rate = 0.0;
		// A zero rate still lists the cell in a steady-state run but not in a transient one. Wells
		// are tested one by one, so rates of 50 and -50 that cancel keep the cell listed with a
		// sum of 0.
		if (Period_Rate(well, sp, well_rate) && (steady_state || well_rate != 0.0))
			return 1;
	}
	return 0;
}

void WEL_TRANSLATOR::Build_Period_Cells()
{
	well_cells.Clear();
	if (!wells)
		return;
	const STRESS_PERIOD *sp = stress_periods ? stress_periods->Current() : nullptr;
	std::vector<PIECE> pieces;
	for (WELL *well = wells->First_Well(); well; well = wells->Next_Well())
	{
		if (!well->Active() || !Screened_Pieces(well, pieces))
			continue;
		double total = 0.0;
		for (const PIECE &piece : pieces)
			total += piece.weight;
		// No screened active cell, or no conductivity in them, leaves nothing to divide by below.
		if (total == 0.0)
			continue;
		double well_rate = 0.0;
		int pumps = Period_Rate(well, sp, well_rate);
		for (const PIECE &piece : pieces)
		{
			WELL_CELL *cell = Find_Or_Add(piece.cell);
			// Two screens of one well can cross the same cell and give two pieces; the well is
			// linked once, while both shares are added to the rate.
			bool listed = false;
			for (WELL *w = cell->wells.First(); w && !listed; w = cell->wells.Next())
				listed = w == well;
			if (!listed)
				cell->wells.Add(well);
			// Weights of 30 and 10 split a rate of -400 into -300 and -100. The shares add up to
			// the well's whole rate.
			if (pumps)
				cell->rate += piece.weight / total * well_rate;
		}
	}
}

int WEL_TRANSLATOR::Read_Period_Count()
{
	period_count = steady_state ? 1 : (stress_periods ? stress_periods->Count() : 0);
	return period_count;
}

void WEL_TRANSLATOR::Read_Budget_Unit()
{
	budget_unit = Budget_Unit(second_version, cell_by_cell);
}

void WEL_TRANSLATOR::Read_Period_Cells(int)
{
	// The period index goes unused: the cells follow the stress period list's current position,
	// set by Translate.
	Build_Period_Cells();
	period_cells = 0;
	for (WELL_CELL *cell = well_cells.First(); cell; cell = well_cells.Next())
		period_cells += Cell_Pumps(cell);
}

void WEL_TRANSLATOR::Read_Layer()
{
	layer = current->layer;
}

void WEL_TRANSLATOR::Read_Column()
{
	column = current->column;
}

void WEL_TRANSLATOR::Read_Row()
{
	row = current->row;
}

void WEL_TRANSLATOR::Read_Rate()
{
	rate = current->rate;
}

void WEL_TRANSLATOR::Write_Maximum_Cells()
{
	Write_Int(maximum_cells, 10);
}

void WEL_TRANSLATOR::Write_Budget_Unit()
{
	Write_Int(budget_unit, 10);
}

void WEL_TRANSLATOR::Write_Period_Cells()
{
	Write_Int(period_cells, 10);
}

void WEL_TRANSLATOR::Write_Layer()
{
	Write_Int(layer, 10);
}

void WEL_TRANSLATOR::Write_Column()
{
	Write_Int(column, 10);
}

void WEL_TRANSLATOR::Write_Row()
{
	Write_Int(row, 10);
}

void WEL_TRANSLATOR::Write_Rate()
{
	// A cell's share of a rate keeps every digit its ten columns hold, unless MODPATH, which
	// reads the record word by word, reads the file too.
	Put(Engine_Field_Text(10, units ? UNIT_CONVERTER(units).Pumping_Rate_To_Internal(rate) : rate, 4,
	                      !second_version));
}
