#include "graphics/celllayr.h"

#include "core/cell.h"
#include "core/cube_def.h"
#include "core/gvassert.h"
#include "graphics/device.h"
#include "kit/ui_env.h"

#include <cstdio>

int CELL_LAYER::Cell_Active(const CELL *cell) const
{
	return cell && cell->Active() ? 1 : 0;
}

int Cells_In_View(const CELL_LAYER *layer)
{
	MODEL_DOMAIN *domain = layer ? layer->Model_Domain() : nullptr;
	return domain ? domain->View_Cell_Count() : 0;
}

namespace {

// The cell's rectangle in the layer's view; false when the cell is not in the shown slice.
bool Shown_Rectangle(CELL_LAYER *layer, const CELL *x, double &x1, double &y1, double &x2, double &y2)
{
	MODEL_DOMAIN *d = layer->Model_Domain();
	GV_ASSERT(d != NULL);
	GV_ASSERT(x->Column() >= 0 && x->Column() < d->Columns());
	GV_ASSERT(x->Row() >= 0 && x->Row() < d->Rows());
	GV_ASSERT(x->Layer() >= 0 && x->Layer() < d->Layers());
	CELL_BOX box = d->Cell_Box(x);
	switch (layer->Show_By())
	{
	case By_Row:
		if (x->Row() != d->Current_Row())
			return false;
		x1 = box.x, y1 = box.z, x2 = box.x + box.dx, y2 = box.z + box.dz;
		return true;
	case By_Column:
		if (x->Column() != d->Current_Column())
			return false;
		x1 = box.y, y1 = box.z, x2 = box.y + box.dy, y2 = box.z + box.dz;
		return true;
	default:
		if (x->Layer() != d->Current_Layer())
			return false;
		x1 = box.x, y1 = box.y, x2 = box.x + box.dx, y2 = box.y + box.dy;
		return true;
	}
}

DEVICE *Painting_Device(CELL_LAYER *layer)
{
	DEVICE *device = layer->Device();
	if (!device)
		std::printf("s is null on layer %s\n", layer->Layer_Name());
	return device;
}

} // namespace

void Paint_Cell(CELL_LAYER *layer, const CELL *cell, int colour1, int colour2, int pattern)
{
	if (!layer || !cell)
		return;
	if (colour1 == 15 && colour2 == 15)
	{
		Clear_Cell(layer, cell);
		return;
	}
	DEVICE *device = Painting_Device(layer);
	double x1, y1, x2, y2;
	if (!device || !Shown_Rectangle(layer, cell, x1, y1, x2, y2))
		return;
	UI_PALETTE fill;
	fill.fillPattern = pattern;
	fill.colorForeground = colour1;
	fill.colorBackground = colour2;
	device->Pattern_Rectangle(x1, y1, x2, y2, &fill, 0, 1, 0);
}

void Clear_Cell(CELL_LAYER *layer, const CELL *cell)
{
	if (!layer || !cell)
		return;
	DEVICE *device = Painting_Device(layer);
	double x1, y1, x2, y2;
	if (!device || !Shown_Rectangle(layer, cell, x1, y1, x2, y2))
		return;
	device->Rectangle(x1, y1, x2, y2, 15, 0, 1, 0);
	device->Rectangle(x1, y1, x2, y2, 0, 1, 0, 0);
}

void Outline_Cell(CELL_LAYER *layer, const CELL *cell)
{
	if (!layer || !cell)
		return;
	DEVICE *device = Painting_Device(layer);
	double x1, y1, x2, y2;
	if (!device || !Shown_Rectangle(layer, cell, x1, y1, x2, y2))
		return;
	MODEL_DOMAIN *d = layer->Model_Domain();
	int c = cell->Column(), r = cell->Row(), k = cell->Layer();
	// The neighbours across the left, right, lower and upper side of the view.
	const CELL *sides[4];
	switch (layer->Show_By())
	{
	case By_Row:
		sides[0] = d->Cell(k, c - 1, r), sides[1] = d->Cell(k, c + 1, r);
		sides[2] = d->Cell(k - 1, c, r), sides[3] = d->Cell(k + 1, c, r);
		break;
	case By_Column:
		sides[0] = d->Cell(k, c, r - 1), sides[1] = d->Cell(k, c, r + 1);
		sides[2] = d->Cell(k - 1, c, r), sides[3] = d->Cell(k + 1, c, r);
		break;
	default:
		sides[0] = d->Cell(k, c - 1, r), sides[1] = d->Cell(k, c + 1, r);
		sides[2] = d->Cell(k, c, r - 1), sides[3] = d->Cell(k, c, r + 1);
		break;
	}
	const double lines[4][4] = {{x1, y1, x1, y2}, {x2, y1, x2, y2}, {x1, y1, x2, y1}, {x1, y2, x2, y2}};
	for (int side = 0; side < 4; ++side)
		if (!sides[side] || layer->Cell_Active(sides[side]))
			device->Line(lines[side][0], lines[side][1], lines[side][2], lines[side][3], 0, 1, 0);
}

void Paint_Cell_Outlined(CELL_LAYER *layer, const CELL *cell, int colour1, int colour2)
{
	Paint_Cell(layer, cell, colour1, colour2, 9);
	Outline_Cell(layer, cell);
}
