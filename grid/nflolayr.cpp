/*
 * Paints the inactive cells of the row, column or layer slice on show; active cells and places
 * without a cell stay as they are. Nothing is drawn until both a domain and a device are set.
 */
#include "grid/nflolayr.h"

#include "core/cell.h"
#include "core/cube_def.h"
#include "graphics/drawprog.h"

NO_FLOW_LAYER::NO_FLOW_LAYER()
{
	Set_Layer_Name("No Flow Cell Overlay");
	type = NO_FLOW_LAYER_TYPE;
	switchable = 1;
	hidden = 0;
}

void NO_FLOW_LAYER::Draw_Layer(int)
{
	if (!domain || !device)
		return;
	// The slice the drawing manager gave the layer to draw.
	int across, down;
	switch (Show_By())
	{
	case By_Row:
		across = domain->Columns(), down = domain->Layers();
		break;
	case By_Column:
		across = domain->Rows(), down = domain->Layers();
		break;
	default:
		across = domain->Columns(), down = domain->Rows();
		break;
	}
	Draw_Progress(across * down);
	for (int i = 0; i < across; ++i)
		for (int j = 0; j < down; ++j)
		{
			Draw_Progress_Step(1);
			// Cell takes layer, column, row: j is the layer in both vertical slices, while i is
			// the column in one and the row in the other.
			CELL *cell;
			if (Show_By() == By_Row)
				cell = domain->Cell(j, i, domain->Current_Row());
			else if (Show_By() == By_Column)
				cell = domain->Cell(j, domain->Current_Column(), i);
			else
				cell = domain->Cell(domain->Current_Layer(), i, j);
			if (cell && !Cell_Active(cell))
				Paint_Cell_Outlined(this, cell, FILL_COLOUR, BORDER_COLOUR);
		}
}
