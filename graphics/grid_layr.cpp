/*
 * Draws a model domain's grid as line segments, in plan or in section as the layer's view code
 * asks. The domain gathers the segment ends in a point list, and a helper takes them off in pairs
 * and keeps the two coordinates the view shows. In plan, a group mode replaces the lines of one
 * direction with bands between boundaries, read from arrays the setters only point to. Nothing is
 * drawn without a visible layer, a domain and a device.
 */
#include "graphics/grid_layr.h"

#include <algorithm>
#include <vector>

#include "core/cube_def.h"
#include "graphics/device.h"
#include "graphics/drawprog.h"

GRID_LAYER::GRID_LAYER()
{
	Set_Layer_Name("Grid Overlay");
	layer_view = 0;
	type = GRID_LAYER_TYPE;
	switchable = 1;
}

// Only the pointers are kept, so the arrays must stay alive while set; each plan drawing in column
// mode reads them afresh.
void GRID_LAYER::Set_Column_Groups(int count, const GRID_GROUP *entries, const double *boundaries)
{
	column_group_count = count;
	column_groups = entries;
	column_boundaries = boundaries;
}

void GRID_LAYER::Set_Row_Groups(int count, const GRID_GROUP *entries, const double *boundaries)
{
	row_group_count = count;
	row_groups = entries;
	row_boundaries = boundaries;
}

// Which coordinate of a gathered point a view axis takes.
enum AXIS
{
	AXIS_X,
	AXIS_Y,
	AXIS_Z
};

static double Coordinate(const POINT_3D *p, AXIS axis)
{
	return axis == AXIS_X ? p->x : (axis == AXIS_Y ? p->y : p->z);
}

// The gathered points come in pairs, one pair per segment.
static void Draw_Segments(DEVICE *device, DLLIST<POINT_3D> &points, AXIS u, AXIS v)
{
	for (POINT_3D *a = points.First(); a; a = points.Next())
	{
		// Next moves the list's own cursor, so the loop advances two points a turn; a point left
		// without a partner ends it.
		POINT_3D *b = points.Next();
		if (!b)
			break;
		device->Line(Coordinate(a, u), Coordinate(a, v), Coordinate(b, u), Coordinate(b, v),
			GRID_LAYER::GRID_COLOUR, 1, 0);
		Draw_Progress_Step(1);
	}
}

void GRID_LAYER::Draw_Layer(int)
{
	if (!visible || !domain || !device)
		return;
	switch (show_by)
	{
	case 0:
		Draw_Plan();
		break;
	case 1:
	case 2:
		Draw_Section();
		break;
	default:
		break;
	}
}

void GRID_LAYER::Draw_Plan()
{
	int columns = domain->Columns(), rows = domain->Rows();
	int total = columns + rows + 2;
	if (group_mode == GROUPS_COLUMNS)
		total += column_group_count - 1;
	else if (group_mode == GROUPS_ROWS)
		total += row_group_count - 1;
	Draw_Progress(total);

	DLLIST<POINT_3D> points;
	// In row mode Draw_Groups draws the row lines instead, coloured by group; the column lines
	// still come from below.
	if (group_mode != GROUPS_ROWS)
	{
		for (int i = 0; i <= rows; ++i)
			domain->Horizontal_Line(points, i);
		Draw_Segments(device, points, AXIS_X, AXIS_Y);
	}
	// The domain adds to the list, so the row lines would otherwise be drawn a second time.
	points.Clear();
	if (group_mode != GROUPS_COLUMNS)
	{
		for (int i = 0; i <= columns; ++i)
			domain->Vertical_Line(points, i);
		Draw_Segments(device, points, AXIS_X, AXIS_Y);
	}
	points.Clear();

	if (group_mode == GROUPS_ROWS)
		Draw_Groups(row_group_count, row_groups, row_boundaries, 1);
	else if (group_mode == GROUPS_COLUMNS)
		Draw_Groups(column_group_count, column_groups, column_boundaries, 0);
}

void GRID_LAYER::Draw_Groups(int count, const GRID_GROUP *entries, const double *boundaries, int rows)
{
	// Each band needs the next entry to end it: count entries make count - 1 bands, and a single
	// one makes none.
	if (count < 2 || !entries || !boundaries)
		return;
	int columns = domain->Columns(), row_count = domain->Rows();
	std::vector<double> x(static_cast<size_t>(columns) + 1), y(static_cast<size_t>(row_count) + 1);
	domain->Column_Lines(x.data());
	domain->Row_Lines(y.data());
	// Row groups run across the columns, column groups across the rows.
	const std::vector<double> &across = rows ? x : y;
	const std::vector<double> &lines = rows ? y : x;
	double first = across.front(), last = across.back();
	int last_line = static_cast<int>(lines.size()) - 1;
	auto line = [&](double at, int colour) {
		if (rows)
			device->Line(first, at, last, at, colour, 1, 0);
		else
			device->Line(at, first, at, last, colour, 1, 0);
	};
	for (int g = 0; g <= count - 2; ++g)
	{
		Draw_Progress_Step(1);
		int selected = entries[g].selected;
		line(boundaries[g], BOUNDARY_COLOUR);
		// A list handed over before the grid changed may name lines the grid no longer
		// has: only existing lines are drawn.
		long long from = std::max(static_cast<long long>(entries[g].first_line) + 1, 0LL);
		long long to = std::min(static_cast<long long>(entries[g + 1].first_line) - 1,
			static_cast<long long>(last_line));
		for (long long i = from; i <= to; ++i)
			line(lines[static_cast<size_t>(i)], selected ? SELECTED_COLOUR : GRID_COLOUR);
		// The next band draws this boundary again, over the rectangle below; the last boundary is
		// drawn only here.
		line(boundaries[g + 1], BOUNDARY_COLOUR);
		if (selected)
		{
			if (rows)
				device->Rectangle(first, boundaries[g], last, boundaries[g + 1], SELECTED_COLOUR, 0, 1, 1);
			else
				device->Rectangle(boundaries[g], first, boundaries[g + 1], last, SELECTED_COLOUR, 0, 1, 1);
		}
	}
}

void GRID_LAYER::Draw_Section()
{
	// A row section runs along x with an edge for each column line, a column section along y with
	// one for each row line.
	int across = show_by == 1 ? domain->Columns() : domain->Rows();
	int layers = domain->Layers();
	AXIS u = show_by == 1 ? AXIS_X : AXIS_Y;
	Draw_Progress(across + layers + 2);
	DLLIST<POINT_3D> points;
	for (int k = 0; k <= layers; ++k)
		domain->Horizontal_Line(points, k);
	Draw_Segments(device, points, u, AXIS_Z);
	points.Clear();
	for (int i = 0; i <= across; ++i)
		domain->Vertical_Line(points, i);
	Draw_Segments(device, points, u, AXIS_Z);
	points.Clear();
}
