#include "graphics/celllayr.h"

#include "core/cell.h"
#include "core/cube_def.h"
#include "graphics/device.h"
#include "kit/ui_env.h"

#include <cstdio>

int CELL_LAYER::Cell_Active(const CELL *cell) const
{
	return cell && cell->Active() ? 1 : 0;
}

int CELL_LAYER::Cell_Rectangle(const CELL *cell, double &x1, double &y1, double &x2, double &y2) const
{
	if (!domain || !cell)
		return 0;
	int c = cell->Column(), r = cell->Row(), l = cell->Layer();
	if (c < 0 || c >= domain->Columns() || r < 0 || r >= domain->Rows() || l < 0 || l >= domain->Layers())
		return 0;
	CELL_BOX box = domain->Cell_Box(cell);
	// The slice the layer was last drawn in, which the cells painted now must match.
	switch (Show_By())
	{
	case By_Layer:
		if (l != domain->Current_Layer())
			return 0;
		x1 = box.x, y1 = box.y, x2 = box.x + box.dx, y2 = box.y + box.dy;
		return 1;
	case By_Row:
		if (r != domain->Current_Row())
			return 0;
		x1 = box.x, y1 = box.z, x2 = box.x + box.dx, y2 = box.z + box.dz;
		return 1;
	case By_Column:
		if (c != domain->Current_Column())
			return 0;
		x1 = box.y, y1 = box.z, x2 = box.y + box.dy, y2 = box.z + box.dz;
		return 1;
	default:
		return 0;
	}
}

// The layer's device, or null after saying so: a layer not yet given to the drawing
// manager has none.
static DEVICE *Layer_Device(CELL_LAYER *layer)
{
	if (!layer)
		return nullptr;
	if (!layer->Device())
		std::printf("s is null on layer %s\n", layer->Layer_Name());
	return layer->Device();
}

void Clear_Cell(CELL_LAYER *layer, const CELL *cell)
{
	double x1, y1, x2, y2;
	DEVICE *device = Layer_Device(layer);
	if (!device || !layer->Cell_Rectangle(cell, x1, y1, x2, y2))
		return;
	device->Rectangle(x1, y1, x2, y2, 15, 0, 1, 0);
	device->Rectangle(x1, y1, x2, y2, 0, 1, 0, 0);
}

void Paint_Cell(CELL_LAYER *layer, const CELL *cell, int colour1, int colour2, int pattern)
{
	if (colour1 == 15 && colour2 == 15)
	{
		Clear_Cell(layer, cell);
		return;
	}
	double x1, y1, x2, y2;
	DEVICE *device = Layer_Device(layer);
	if (!device || !layer->Cell_Rectangle(cell, x1, y1, x2, y2))
		return;
	UI_PALETTE fill{pattern, colour1, colour2};
	device->Pattern_Rectangle(x1, y1, x2, y2, &fill, 0, 1, 0);
}

void Outline_Cell(CELL_LAYER *layer, const CELL *cell)
{
	double x1, y1, x2, y2;
	DEVICE *device = Layer_Device(layer);
	if (!device || !layer->Cell_Rectangle(cell, x1, y1, x2, y2))
		return;
	MODEL_DOMAIN *domain = layer->Model_Domain();
	int c = cell->Column(), r = cell->Row(), l = cell->Layer();
	// The neighbours across the four sides in the view: left, right, below, above.
	CELL *side[4] = {nullptr, nullptr, nullptr, nullptr};
	switch (layer->Show_By())
	{
	case By_Layer:
		side[0] = domain->Cell(l, c - 1, r), side[1] = domain->Cell(l, c + 1, r);
		side[2] = domain->Cell(l, c, r - 1), side[3] = domain->Cell(l, c, r + 1);
		break;
	case By_Row:
		side[0] = domain->Cell(l, c - 1, r), side[1] = domain->Cell(l, c + 1, r);
		side[2] = domain->Cell(l - 1, c, r), side[3] = domain->Cell(l + 1, c, r);
		break;
	default:
		side[0] = domain->Cell(l, c, r - 1), side[1] = domain->Cell(l, c, r + 1);
		side[2] = domain->Cell(l - 1, c, r), side[3] = domain->Cell(l + 1, c, r);
		break;
	}
	const double lines[4][4] = {{x1, y1, x1, y2}, {x2, y1, x2, y2}, {x1, y1, x2, y1}, {x1, y2, x2, y2}};
	for (int s = 0; s < 4; ++s)
		if (!side[s] || layer->Cell_Active(side[s]))
			device->Line(lines[s][0], lines[s][1], lines[s][2], lines[s][3], 0, 1, 0);
}

void Paint_Cell_Outlined(CELL_LAYER *layer, const CELL *cell, int colour1, int colour2)
{
	Paint_Cell(layer, cell, colour1, colour2, 9);
	Outline_Cell(layer, cell);
}

void View_Cell_Rect(CELL_LAYER *layer, const CELL *cell)
{
	Clear_Cell(layer, cell);
}

int Cells_In_View(const CELL_LAYER *layer)
{
	MODEL_DOMAIN *domain = layer ? layer->Model_Domain() : nullptr;
	return domain ? domain->View_Cell_Count() : 0;
}
