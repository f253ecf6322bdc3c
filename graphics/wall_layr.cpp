/*
 * Paints the flow-barrier walls of the slice on view as strips or whole faces. Draw_Layer collects
 * the slice's cells from the domain and passes each to Draw_Wall_Cell, which looks up the cell's
 * wall and leaves the geometry to Draw_Wall_Side. That method can also be called directly for a
 * side without a wall, so it repeats the checks on the cell and the slice.
 */
#include "graphics/wall_layr.h"

#include "core/cell.h"
#include "core/cube_def.h"
#include "core/dllist.h"
#include "graphics/device.h"
#include "graphics/drawprog.h"
#include "graphics/laysetwn.h"

WALL_LAYER::WALL_LAYER()
{
	layer_view = 0;
	Set_Layer_Name("Wall/HFB Overlay");
	switchable = 1;
	type = 47;
}

UI_WINDOW_OBJECT *WALL_LAYER::Edit_Settings()
{
	// The window is given the address of the setting rather than its value, so it refers to this
	// layer's own member.
	return new OUTLINE_SETTINGS_WINDOW("Wall/HFB Layer Settings", &draw_as_outlines);
}

void WALL_LAYER::Draw_Layer(int)
{
	if (!domain || !device)
		return;
	DLLIST<CELL> cells;
	cells.owns = 0; // the cells stay the domain's
	cells.Use_Fast_Pool(Cells_In_View(this));
	domain->Slice_Cells(cells);
	// The progress total is known only once the slice has filled the list.
	Draw_Progress(cells.Count());
	for (CELL *cell = cells.First(); cell; cell = cells.Next())
	{
		Draw_Progress_Step(1);
		Draw_Wall_Cell(cell);
	}
}

// Cuts a span to a strip at its high end (toward larger device values) or its low end.
static void Strip_High(int &low, int high)
{
	// A span from 100 to 120 becomes 115 to 120; one of 5 units or less stays whole, so a strip
	// never leaves its cell.
	if (high - low > WALL_LAYER::STRIP)
		low = high - WALL_LAYER::STRIP;
}

static void Strip_Low(int low, int &high)
{
	if (high - low > WALL_LAYER::STRIP)
		high = low + WALL_LAYER::STRIP;
}

void WALL_LAYER::Draw_Wall_Cell(const CELL *cell)
{
	if (!cell || !domain || !device)
		return;
	const WALL_RECORD *wall = cell->bc.Wall();
	if (wall)
		Draw_Wall_Side(cell, wall->Side());
}

void WALL_LAYER::Draw_Wall_Side(const CELL *cell, int side)
{
	if (!cell || !domain || !device || !Cell_Active(cell))
		return;
	CELL_BOX box = domain->Cell_Box(cell);
	int left, right, top, bottom;
	switch (Show_By())
	{
	case By_Layer:
		// A direct caller may pass a cell outside the current slice, which has nothing to show in
		// this view.
		if (cell->Layer() != domain->Current_Layer())
			return;
		left = Trunc_Int(device->Map_X(box.x));
		right = Trunc_Int(device->Map_X(box.x + box.dx));
		top = Trunc_Int(device->Map_Y(box.y + box.dy));
		bottom = Trunc_Int(device->Map_Y(box.y));
		// Device y grows downward: the face toward larger y is the top edge.
		if (side == WALL_NEXT_ROW)
			Strip_Low(top, bottom);
		else if (side == WALL_NEXT_COLUMN)
			Strip_High(left, right);
		else if (side == WALL_PREVIOUS_ROW)
			Strip_High(top, bottom);
		else if (side == WALL_PREVIOUS_COLUMN)
			Strip_Low(left, right);
		break;
	case By_Row:
		if (cell->Row() != domain->Current_Row())
			return;
		// In a row section x runs across and z runs up, so the upper z edge gives the top.
		left = Trunc_Int(device->Map_X(box.x));
		right = Trunc_Int(device->Map_X(box.x + box.dx));
		top = Trunc_Int(device->Map_Y(box.z + box.dz));
		bottom = Trunc_Int(device->Map_Y(box.z));
		// A wall toward a row lies in the section plane: the whole face shows.
		if (side == WALL_NEXT_COLUMN)
			Strip_High(left, right);
		else if (side == WALL_PREVIOUS_COLUMN)
			Strip_Low(left, right);
		break;
	case By_Column:
		if (cell->Column() != domain->Current_Column())
			return;
		// In a column section y runs across, so the face toward larger y, the next row, is at the
		// right end. A wall toward a column lies in the section plane and keeps the whole face.
		left = Trunc_Int(device->Map_X(box.y));
		right = Trunc_Int(device->Map_X(box.y + box.dy));
		top = Trunc_Int(device->Map_Y(box.z + box.dz));
		bottom = Trunc_Int(device->Map_Y(box.z));
		if (side == WALL_NEXT_ROW)
			Strip_High(left, right);
		else if (side == WALL_PREVIOUS_ROW)
			Strip_Low(left, right);
		break;
	default:
		return;
	}
	if (draw_as_outlines)
		device->I_Rectangle(left, top, right, bottom, 0, 1, 0, 0);
	else
		device->I_Rectangle(left, top, right, bottom, 6, 1, 1, 0);
}
