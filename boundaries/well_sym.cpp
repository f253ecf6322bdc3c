#include "boundaries/well_sym.h"

#include "boundaries/well.h"
#include "core/cube_def.h"
#include "graphics/device.h"
#include "kit/ui_env.h"

#include <vector>

namespace {

// Whether the well lies between the bounds of the shown section, both included; always in
// plan and where no section is set.
bool In_Section(const DRAWING_LAYER *layer, const WELL *well)
{
	const float *section = layer->Section();
	if (layer->Show_By() == By_Layer || !section)
		return true;
	double along = layer->Show_By() == By_Row ? well->y : well->x;
	return section[0] <= along && along <= section[1];
}

void Set_Label_Text(DEVICE *device)
{
	device->Set_Text_Height(6.0f);
	device->Set_Text_Width(6.0f);
	device->Set_Text_Angle(0.0f);
}

} // namespace

void WELL_SYMBOL::Draw_Screens(int left, int right, int line_colour)
{
	for (WELL_SCREEN *s = well->screens.First(); s; s = well->screens.Next())
	{
		int y1 = Round_Int(device->Map_Y(s->bottom)), y2 = Round_Int(device->Map_Y(s->top));
		if (y1 >= y2)
			for (int y = y1; y >= y2; y -= 2)
				device->I_Line(left, y, right, y, line_colour, 1, 0);
		else
			for (int y = y1; y <= y2; y += 2)
				device->I_Line(left, y, right, y, line_colour, 1, 0);
	}
}

void WELL_SYMBOL::Draw_Layer(int)
{
	if (!device || !well)
		return;
	if (Show_By() == By_Layer)
	{
		// A deactivated well shows in colour 3; erasing (15) erases it all the same.
		int c = well->active || colour == 15 ? colour : 3;
		const int *region = device->Draw_Region();
		int r = (region[2] - region[0] + 1) / 160;
		int X = Round_Int(device->Map_X(well->x)), Y = Round_Int(device->Map_Y(well->y));
		device->I_Circle(X, Y, 0.0, 360.0, r, c, 0, 0);
		device->I_Line(X + r, Y, X + 2 * r, Y, c, 1, 0);
		device->I_Line(X - r, Y, X - 2 * r, Y, c, 1, 0);
		device->I_Line(X, Y + r, X, Y + 2 * r, c, 1, 0);
		device->I_Line(X, Y - r, X, Y - 2 * r, c, 1, 0);
		if (label)
		{
			Set_Label_Text(device);
			device->Text(X - device->Text_Width(well->name) / 2, Y - 2 * r - r / 2, well->name, c, 0, -1, 0, 1);
		}
		return;
	}
	if (!In_Section(this, well))
		return;
	int H = Round_Int(device->Map_X(Show_By() == By_Row ? well->x : well->y));
	int left = H - 2, right = H + 2;
	int T = Round_Int(device->Map_Y(well->top)), B = Round_Int(device->Map_Y(well->bottom));
	device->I_Rectangle(left - 1, T, right + 1, B, 15, 1, 1, 0);
	device->I_Rectangle(left - 1, T, right + 1, B, 0, 1, 0, 0);
	if (label)
	{
		Set_Label_Text(device);
		device->Text(left + 3 - device->Text_Width(well->name) / 2, T - 3, well->name, 0, 0, -1, 0, 1);
	}
	Draw_Screens(left, right, 0);
}

void WELL_COLUMN_SYMBOL::Draw_Layer(int flag)
{
	if (!device || !well)
		return;
	if (Show_By() == By_Layer)
	{
		WELL_SYMBOL::Draw_Layer(flag);
		return;
	}
	double across = Show_By() == By_Row ? well->x : well->y;
	int left = Round_Int(device->Map_X(across - 0.5)), right = Round_Int(device->Map_X(across + 0.5));
	device->I_Rectangle(left - 1, Round_Int(device->Map_Y(well->top)), right + 1, Round_Int(device->Map_Y(well->bottom)),
		0, 1, 0, 0);
	Draw_Screens(left, right, colour);
}

void WELL_CELLS_LAYER::Draw_Layer(int)
{
	if (!device || !well || !domain || !In_Section(this, well))
		return;
	UI_PALETTE fill;
	fill.fillPattern = 9;
	fill.colorForeground = well->active ? WELL_COLOUR : 3;
	fill.colorBackground = 15;
	double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
	int column = domain->Find_Column(well->x, &x1, &x2), row = domain->Find_Row(well->y, &y1, &y2);
	if (Show_By() == By_Layer)
	{
		if (column >= 0 && row >= 0)
			device->Pattern_Rectangle(x1, y1, x2, y2, &fill, 0, 1, 0);
		return;
	}
	// The stack of the section: the well's column in the current row, or its row in the
	// current column; the span across is that cell's.
	double low, high;
	if (Show_By() == By_Row)
	{
		row = domain->Current_Row();
		low = x1, high = x2;
	}
	else
	{
		column = domain->Current_Column();
		low = y1, high = y2;
	}
	const int NL = domain->Layers();
	std::vector<double> e(static_cast<size_t>(NL) + 1);
	for (int k = 0; k < NL; ++k)
	{
		const CELL *cell = domain->Cell(k, column, row);
		if (!cell)
			return;
		CELL_BOX box = domain->Cell_Box(cell);
		e[k] = box.z;
		e[k + 1] = box.z + box.dz;
	}
	for (WELL_SCREEN *s = well->screens.First(); s; s = well->screens.Next())
	{
		// A screen counts a layer only where it reaches into it by more than 2 %: an end on
		// a layer boundary does not count the layer it only touches.
		int first = -1, last = -1;
		for (int k = 0; k < NL; ++k)
		{
			double d = e[k + 1] - e[k];
			if (d <= 0.0)
				continue;
			if (e[k] <= s->bottom && s->bottom <= e[k + 1] && (e[k + 1] - s->bottom) / d > 0.02)
				first = k;
			if (e[k] <= s->top && s->top <= e[k + 1] && (s->top - e[k]) / d > 0.02)
				last = k;
		}
		if (first < 0 || last < 0)
			continue;
		for (int k = first; k <= last; ++k)
			device->Pattern_Rectangle(low, e[k], high, e[k + 1], &fill, 0, 1, 0);
	}
}
