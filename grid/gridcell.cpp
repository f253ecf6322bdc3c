// The grid edit module's inactive-cell tools: marking single cells and the cells inside a
// polygon inactive or active, and copying the active flags of chosen cells to other slices.
#include "grid/grid_edi.h"

#include "core/cell.h"
#include "core/cube_def.h"
#include "graphics/device.h"
#include "grid/nflolayr.h"
#include "shell/celledit.h"

namespace {

const int EDGE_COLOUR = 15;

} // namespace

// The cell's present flag picks the picture, so callers set the flag before they call this.
// Without the overlay nothing is painted, but a flag already set stays set.
void GRID_EDIT_MODULE::Repaint_By_State(CELL *cell)
{
	NO_FLOW_LAYER *layer = No_Flow_Layer();
	if (!cell || !layer)
		return;
	if (cell->Active())
		View_Cell_Rect(layer, cell);
	else
		Paint_Cell_Outlined(layer, cell, NO_FLOW_LAYER::FILL_COLOUR, NO_FLOW_LAYER::BORDER_COLOUR);
}

void GRID_EDIT_MODULE::Paint_Copy_Cell(CELL *cell)
{
	if (NO_FLOW_LAYER *layer = No_Flow_Layer())
		Paint_Cell(layer, cell, 0, 0, 9);
}

void GRID_EDIT_MODULE::Deactivate_Cell_At(double x, double y)
{
	CELL *cell = domain ? domain->Cell_At_View_Point(x, y) : nullptr;
	// A cell that is already inactive is left alone, so a repeated click neither marks the grid as
	// modified nor repaints.
	if (!cell || !cell->Active())
		return;
	cell->Set_Active(0);
	Set_Modified(1);
	Repaint_By_State(cell);
}

void GRID_EDIT_MODULE::Activate_Cell_At(double x, double y)
{
	CELL *cell = domain ? domain->Cell_At_View_Point(x, y) : nullptr;
	if (!cell || cell->Active())
		return;
	cell->Set_Active(1);
	Set_Modified(1);
	Repaint_By_State(cell);
}

void GRID_EDIT_MODULE::Activate_Polygon_Cells(DLLIST<CELL> &cells)
{
	for (CELL *cell = cells.First(); cell; cell = cells.Next())
		if (!cell->Active())
		{
			cell->Set_Active(1);
			Set_Modified(1);
			Repaint_By_State(cell);
		}
}

void GRID_EDIT_MODULE::Deactivate_Polygon_Cells(DLLIST<CELL> &cells)
{
	for (CELL *cell = cells.First(); cell; cell = cells.Next())
		if (cell->Active())
		{
			cell->Set_Active(0);
			Set_Modified(1);
			Repaint_By_State(cell);
		}
}

// ---------------------------------------------------------------- the polygon

void GRID_EDIT_MODULE::Draw_Rubber(double x, double y)
{
	if (!polygon.Count())
		return;
	PLANE_POINT p{x, y};
	Move_Rubber_Line(anchor, last_end, p);
	// Kept as the end that the next move or Erase_Rubber has to draw over; a stale end would leave
	// the old line on the view.
	last_end = p;
}

void GRID_EDIT_MODULE::Erase_Rubber()
{
	// At 0 a rubber line is showing, and drawing it again between the same ends takes it off. The
	// flag then goes to 1, so a second call does not bring the line back.
	if (rubber_band == 0 && polygon.Count())
		Draw_Rubber_Line(anchor, last_end);
	rubber_band = 1;
}

void GRID_EDIT_MODULE::Add_Polygon_Point(double x, double y)
{
	if (!device || x < device->View_Min_X() || x > device->View_Max_X() || y < device->View_Min_Y() ||
		y > device->View_Max_Y())
		return;
	// The rubber line goes first, while anchor still holds the corner it was drawn from.
	Erase_Rubber();
	if (POINT_2D *last = polygon.Count() ? polygon.Go_To(polygon.Count()) : nullptr)
		device->Line(last->x, last->y, x, y, EDGE_COLOUR, 1, 1);
	polygon.Add(new POINT_2D(x, y));
	anchor = last_end = PLANE_POINT{x, y};
}

void GRID_EDIT_MODULE::Erase_Polygon()
{
	// The points are cleared last because both steps need them: Erase_Rubber draws nothing once
	// the polygon is empty, and the edges are taken off by drawing them again exactly as
	// Add_Polygon_Point did.
	Erase_Rubber();
	if (device && polygon.Count() > 1)
	{
		POINT_2D *previous = polygon.First();
		for (POINT_2D *p = polygon.Next(); p; previous = p, p = polygon.Next())
			device->Line(previous->x, previous->y, p->x, p->y, EDGE_COLOUR, 1, 1);
	}
	polygon.Clear();
}

void GRID_EDIT_MODULE::Apply_Polygon()
{
	DLLIST<CELL> cells;
	// The list only refers to cells of the model, so clearing it must not delete them.
	cells.owns = 0;
	// The choice needs the points, which Erase_Polygon clears. The cells are repainted only after
	// that, so the outline comes off the same picture it was drawn on.
	CELL_CHOICE choice = Choose_Cells(domain, polygon, SELECTION_SHAPE::POLYGON, cells);
	Erase_Polygon();
	// A polygon that chooses no cell changes nothing, and says so once its outline is gone.
	Tell_No_Cell(No_Cell_Text(choice));
	switch (tool)
	{
	case MARK_POLY_ACTIVE:
		Activate_Polygon_Cells(cells);
		break;
	case MARK_POLY_INACTIVE:
		Deactivate_Polygon_Cells(cells);
		break;
	case COPY_POLYGON:
		for (CELL *cell = cells.First(); cell; cell = cells.Next())
		{
			// A cell chosen by two overlapping polygons is listed and painted once.
			CELL *listed = copy_list.First();
			while (listed && listed != cell)
				listed = copy_list.Next();
			if (!listed)
			{
				copy_list.Add(cell);
				Paint_Copy_Cell(cell);
			}
		}
		break;
	default:
		break;
	}
	cells.Clear();
}

// ---------------------------------------------------------------- copying

void GRID_EDIT_MODULE::Copy_Active_Flags(DLLIST<int> &targets)
{
	if (!domain)
		return;
	int view = domain->View_Mode();
	for (int *slice = targets.First(); slice; slice = targets.Next())
		for (CELL *cell = copy_list.First(); cell; cell = copy_list.Next())
		{
			int target = *slice;
			// The target replaces the index that the view holds constant. In a layer view, target
			// 3 and a cell at column 5, row 2 give Cell(3, 5, 2).
			CELL *copy = view == By_Layer ? domain->Cell(target, cell->Column(), cell->Row())
				: view == By_Row         ? domain->Cell(cell->Layer(), cell->Column(), target)
										 : domain->Cell(cell->Layer(), target, cell->Row());
			// Only a flag that changes is work to save.
			if (copy && copy->Active() != cell->Active())
			{
				copy->Set_Active(cell->Active());
				Set_Modified(1);
			}
		}
}
