#include "grid/nflolayr.h"

#include "core/cell.h"
#include "core/cube_def.h"
#include "graphics/device.h"
#include "graphics/drawprog.h"
#include "kit/ui_env.h"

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
	Draw_Progress(Cells_In_View(this));
	int NC = domain->Columns(), NR = domain->Rows(), NL = domain->Layers();
	if (domain->View_Mode() == By_Layer)
	{
		int l = domain->Current_Layer();
		UI_PALETTE fill{9, FILL_COLOUR, BORDER_COLOUR};
		double x0, x1, y0, y1;
		// One rectangle for each run of inactive cells along a column.
		for (int c = 0; c < NC; ++c)
			for (int r = 0; r < NR; ++r)
			{
				Draw_Progress_Step(1);
				CELL *cell = domain->Cell(l, c, r);
				if (!cell || cell->Active())
					continue;
				int end = r;
				while (end + 1 < NR && domain->Cell(l, c, end + 1) && !domain->Cell(l, c, end + 1)->Active())
					++end;
				if (!Cell_Rectangle(cell, x0, y0, x1, y1))
					break;
				double top_x0, top_y0, top_x1, top_y1;
				Cell_Rectangle(domain->Cell(l, c, end), top_x0, top_y0, top_x1, top_y1);
				device->Pattern_Rectangle(x0, y0, x1, top_y1, &fill, 0, 1, 0);
				Draw_Progress_Step(end - r);
				r = end;
			}
		return;
	}
	int across = domain->View_Mode() == By_Row ? NC : NR;
	for (int i = 0; i < across; ++i)
		for (int l = 0; l < NL; ++l)
		{
			Draw_Progress_Step(1);
			CELL *cell = domain->View_Mode() == By_Row ? domain->Cell(l, i, domain->Current_Row())
													   : domain->Cell(l, domain->Current_Column(), i);
			if (cell && !cell->Active())
				Paint_Cell_Outlined(this, cell, FILL_COLOUR, BORDER_COLOUR);
		}
}
