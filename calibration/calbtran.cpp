/*
 * Writes the grid cells of the flow observation points as a fixed-width package file. Translate
 * walks the list, locates each point anew, and sorts it into a cell line, an invalid entry or, for
 * an inactive cell, nothing. The cell lines are gathered in memory because the count that heads
 * the file is known only after the walk.
 */
#include "calibration/calbtran.h"

#include "core/cell.h"
#include "core/cube_def.h"
#include "core/numfmt.h"

CALB_TRANSLATOR::CALB_TRANSLATOR(MODEL_DOMAIN *domain, OBSERVATION_LIST *overlay_, const std::string &file_name)
	: overlay(overlay_)
{
	model = domain;
	Set_File_Name(file_name);
}

CALB_TRANSLATOR::~CALB_TRANSLATOR()
{
}

int CALB_TRANSLATOR::Locate_Cell(const MODEL_DOMAIN *domain, const OBS_POINT *point, int &layer, int &column,
	int &row)
{
	if (!domain || !point)
		return 0;
	CELL_PLACE place = domain->Cell_Of(point->x, point->y, point->z);
	CELL *cell = place.Inside() ? domain->Cell(place.layer, place.column, place.row) : nullptr;
	if (!cell)
		return 0;
	// The indexes are handed out even when the cell turns out inactive, so a caller must go by the
	// return value.
	layer = place.layer;
	column = place.column;
	row = place.row;
	return cell->Active() != 0;
}

int CALB_TRANSLATOR::Translate()
{
	// Old results go before the first possible failure, so a run that stops early does not show
	// those of the run before.
	invalid.Clear();
	count = 0;
	if (!output)
		return Not_Open();
	if (!model || !overlay)
		return Fail("The calibration package cannot be written without the model grid and its observation points");
	std::string lines;
	for (OBS_POINT *point = overlay->First(); point; point = overlay->Next())
	{
		overlay->Locate(point);
		double x_limit = -1.0, y_limit = -1.0, z_limit = -1.0;
		if (point->Check_Location(model, x_limit, y_limit, z_limit))
		{
			invalid.Add(new INVALID_OBS(point, x_limit, y_limit, z_limit, OBSERVATION_LIST::FLOW));
			continue;
		}
		int layer = 0, column = 0, row = 0;
		if (!Locate_Cell(model, point, layer, column, row))
			continue;
		// The file counts from 1, with layers from the top and rows from the largest Y. In a grid
		// of 3 layers and 20 rows, layer 0, column 4, row 19 becomes 3, 5, 1.
		lines += Gv_Format("%10i%10i%10i\n", model->Layers() - layer, column + 1, model->Rows() - row);
		++count;
	}
	Put(Gv_Format("%10i%10i%10i\n", count, static_cast<int>(HEAD_UNIT), static_cast<int>(DRAWDOWN_UNIT)));
	Put(lines);
	if (invalid.Count())
		return Fail(Gv_Format("%s %s outside the model: translation aborted",
			Gv_Count(invalid.Count(), "flow observation point", "flow observation points").c_str(),
			invalid.Count() == 1 ? "lies" : "lie"));
	return 1;
}
