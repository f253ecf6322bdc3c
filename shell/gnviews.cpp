// The grid navigator's views: stepping through the slices, the extents, zoom and pan of the
// three views, the rubber bands of the zoom and pan tools, and the cursor read-out.
#include "shell/gridnav.h"

#include "core/cube_def.h"
#include "core/numfmt.h"
#include "graphics/device.h"
#include "graphics/draw_man.h"
#include "shell/cubeview.h"
#include "shell/projfile.h"
#include "widgets/events.h"

#include <algorithm>
#include <string>

// ---------------------------------------------------------------- stepping and views

namespace {

// "%8.1f" without its leading blanks, five blanks after it.
std::string Coordinate_Text(double value)
{
	std::string text = Gv_Format("%8.1f", value);
	text.erase(0, text.find_first_not_of(' '));
	return text + "     ";
}

std::string Number_Text(int value)
{
	return Gv_Format("%i     ", value);
}

} // namespace

// Has to follow a change of the current slice: besides the cube it refreshes the members with the
// ranges of the current layer, row and column, which would otherwise describe the slice before.
void GRID_NAV_MODULE::Update_Cube()
{
	if (!domain)
		return;
	cube->Set_Column(static_cast<float>(domain->Current_Column()), static_cast<float>(domain->Columns()));
	cube->Set_Row(static_cast<float>(domain->Current_Row()), static_cast<float>(domain->Rows()));
	cube->Set_Layer(static_cast<float>(domain->Current_Layer()), static_cast<float>(domain->Layers()));
	domain->Current_Layer_Z_Range(layer_bottom, layer_top);
	domain->Current_Row_Y_Range(row_low, row_high);
	domain->Current_Column_X_Range(column_low, column_high);
}

void GRID_NAV_MODULE::Step(int count, int forward)
{
	if (!domain)
		return;
	for (int i = 0; i < count; ++i)
	{
		if (forward)
			domain->Next_Slice();
		else
			domain->Previous_Slice();
		Set_View_Extents(domain->Show_By());
		Update_Cube();
	}
	// One read and one redraw are posted after the loop, so five steps load and draw the last
	// slice alone, not the four passed on the way.
	Show_Slice_Numbers();
	Post(READ_DATA);
	Post(REDRAW_VIEW);
}

void GRID_NAV_MODULE::Step_Forward(int count)
{
	Step(count, 1);
}

void GRID_NAV_MODULE::Step_Back(int count)
{
	Step(count, 0);
}

// Takes the number the user sees, from 1 to the count of slices. Layers and rows are numbered
// against their index: of 10 layers, number 1 is index 9 and number 10 is index 0. Column 1 is
// index 0. Show_Slice_Numbers converts the other way.
void GRID_NAV_MODULE::Go_To_Slice(int number)
{
	if (!domain)
		return;
	switch (domain->Show_By())
	{
	case By_Layer:
		domain->Set_Current_Layer(domain->Layers() - number);
		break;
	case By_Row:
		domain->Set_Current_Row(domain->Rows() - number);
		break;
	case By_Column:
		domain->Set_Current_Column(number - 1);
		break;
	}
	// A section of another row or column has its own elevation range.
	Set_View_Extents(domain->Show_By());
	Update_Cube();
	Show_Slice_Numbers();
	Post(READ_DATA);
	Post(REDRAW_VIEW);
}

// Gives the device the world limits of a view; a section has elevation as its vertical axis.
// Callers that also want the whole of it visible follow with Reset_View. An unknown view changes
// neither the device nor the buttons.
void GRID_NAV_MODULE::Set_View_Extents(int view)
{
	if (!domain || !device)
		return;
	double x0 = 0.0, x1 = 0.0, y0 = 0.0, y1 = 0.0, z0 = 0.0, z1 = 0.0;
	switch (view)
	{
	case By_Layer:
		domain->X_Range(x0, x1);
		domain->Y_Range(y0, y1);
		device->Set_World_Min(x0, y0);
		device->Set_World_Max(x1, y1);
		break;
	case By_Row:
		domain->X_Range(x0, x1);
		domain->View_Vertical_Range(z0, z1);
		device->Set_World_Min(x0, z0);
		device->Set_World_Max(x1, z1);
		break;
	case By_Column:
		domain->Y_Range(y0, y1);
		domain->View_Vertical_Range(z0, z1);
		device->Set_World_Min(y0, z0);
		device->Set_World_Max(y1, z1);
		break;
	default:
		return;
	}
	Match_View_Buttons(view);
}

// Compares the extents now with those recorded. A view whose extents are unchanged keeps its saved
// window; otherwise that window was chosen for another area and is replaced by the new full
// extent. The device is touched just for the view on screen.
void GRID_NAV_MODULE::Refit_Views()
{
	if (!domain)
		return;
	for (int view = PLAN; view <= COLUMN_VIEW; ++view)
	{
		ZOOM_RECORD full = Full_Extent(view);
		if (full == full_zoom[view])
			continue;
		saved_zoom[view] = full_zoom[view] = full;
		if (view == domain->Show_By() && device)
		{
			Set_View_Extents(view);
			device->Reset_View();
		}
	}
}

ZOOM_RECORD GRID_NAV_MODULE::Full_Extent(int view) const
{
	ZOOM_RECORD full;
	if (!domain)
		return full;
	double x0, x1, y0, y1;
	domain->X_Range(x0, x1);
	domain->Y_Range(y0, y1);
	if (view == PLAN)
	{
		full.top = y1;
		full.bottom = y0;
		full.left = x0;
		full.right = x1;
		return full;
	}
	// The model's whole elevation range: lowest bottom to highest top.
	int NC = domain->Columns(), NR = domain->Rows(), NL = domain->Layers();
	// Surface k is the bottom of layer k and surface k + 1 its top, so with NL = 3 the scan reads
	// surfaces 0 and 3 of each cell column.
	float low = domain->Surface_Elevation(0, 0, 0), high = domain->Surface_Elevation(NL, 0, 0);
	for (int c = 0; c < NC; ++c)
		for (int r = 0; r < NR; ++r)
		{
			low = std::min(low, domain->Surface_Elevation(0, c, r));
			high = std::max(high, domain->Surface_Elevation(NL, c, r));
		}
	full.top = high;
	full.bottom = low;
	full.left = view == ROW_VIEW ? x0 : y0;
	full.right = view == ROW_VIEW ? x1 : y1;
	return full;
}

void GRID_NAV_MODULE::Save_View_Window(int view)
{
	if (!device)
		return;
	ZOOM_RECORD &zoom = Saved_Zoom(view);
	zoom.top = device->View_Max_Y();
	zoom.bottom = device->View_Min_Y();
	zoom.left = device->View_Min_X();
	zoom.right = device->View_Max_X();
}

// Expects a device. All four edges must differ from the extents: with x from 0 to 100, a window
// from 0 to 50 does not count as inside, because its left edge lies on the limit.
int GRID_NAV_MODULE::Window_Inside_Extents() const
{
	return device->View_Min_X() != device->Min_X() && device->View_Max_X() != device->Max_X() &&
		device->View_Min_Y() != device->Min_Y() && device->View_Max_Y() != device->Max_Y();
}

void GRID_NAV_MODULE::Zoom_Full()
{
	if (!domain || !device)
		return;
	// A window that lies inside the extents is kept before Reset_View replaces it; one that
	// touches them leaves the earlier saved window standing.
	if (Window_Inside_Extents())
		Save_View_Window(domain->Show_By());
	Set_View_Extents(domain->Show_By());
	device->Reset_View();
	Post(REDRAW_VIEW);
}

void GRID_NAV_MODULE::Apply_Zoom(const PLANE_POINT &a, const PLANE_POINT &b)
{
	device->Set_View_Min(std::min(a.x, b.x), std::min(a.y, b.y));
	device->Set_View_Max(std::max(a.x, b.x), std::max(a.y, b.y));
	// The window the whole draw region shows, so that nothing depends on the fitting.
	const int *draw = device->Draw_Region();
	if (draw[2] <= draw[0] || draw[3] <= draw[1])
		return;
	double left, top, right, bottom;
	// Both corners are converted before either limit is set, since setting one may change the
	// mapping the other is read by. The draw region holds left, top, right and bottom in pixels,
	// and its top edge gives the larger y.
	device->Device_To_World(draw[0], draw[1], &left, &top);
	device->Device_To_World(draw[2], draw[3], &right, &bottom);
	device->Set_View_Min(left, bottom);
	device->Set_View_Max(right, top);
}

void GRID_NAV_MODULE::Zoom_Window(const PLANE_POINT &a, const PLANE_POINT &b)
{
	// A window without width or height would map the whole view onto one point.
	if (!device || a.x == b.x || a.y == b.y)
		return;
	// The box on screen ends at last_end, which need not be b, and goes off by being drawn a
	// second time. rubber_band is 0 while a band is drawn and 1 when none is.
	if (rubber_band == 0 && tool == ZOOM_SECOND_CORNER)
	{
		Draw_Rubber_Box(anchor, last_end);
		rubber_band = 1;
	}
	Apply_Zoom(a, b);
	// Set directly, as Set_Tool would release the button: the tool stays on and waits for the
	// first corner of another zoom.
	tool = ZOOM_FIRST_CORNER;
	tool_buttons[ZOOM_BUTTON - 1]->Press();
	Post(REDRAW_VIEW);
}

void GRID_NAV_MODULE::Pan(const PLANE_POINT &p)
{
	// The rubber line goes before the window moves, or it would be drawn elsewhere.
	if (rubber_band == 0)
	{
		Draw_Rubber_Line(anchor, last_end);
		rubber_band = 1;
	}
	// Shifts the window so that the anchor lands where the pointer is: anchor 100 and pointer 130
	// give dx -30, and a window from 0 to 200 becomes -30 to 170, with 100 now 130 units from its
	// left edge.
	double dx = anchor.x - p.x, dy = anchor.y - p.y;
	double min_x = device->View_Min_X() + dx, min_y = device->View_Min_Y() + dy;
	double max_x = device->View_Max_X() + dx, max_y = device->View_Max_Y() + dy;
	device->Set_View_Min(min_x, min_y);
	device->Set_View_Max(max_x, max_y);
	tool = PAN_FIRST_POINT;
	Post(REDRAW_VIEW);
}

void GRID_NAV_MODULE::Apply_Exaggeration()
{
	if (!domain || !device)
		return;
	// The sections have elevation as their y axis and are stretched; the layer view keeps its true
	// proportions.
	device->Set_Y_Factor(domain->Show_By() == By_Layer ? 1.0 : vertical_exaggeration);
	Zoom_Full();
}

// ---------------------------------------------------------------- rubber bands

void GRID_NAV_MODULE::Draw_Rubber_Box(const PLANE_POINT &a, const PLANE_POINT &b)
{
	if (device)
		device->Rectangle(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y),
			RUBBER_COLOUR, 1, 0, 1);
}

void GRID_NAV_MODULE::Move_Rubber_Box(const PLANE_POINT &a, const PLANE_POINT &old_end, const PLANE_POINT &new_end)
{
	// The first move after the anchor draws the new box alone. Later moves draw the old box again,
	// which removes it, and then the new one; an unchanged end needs neither.
	if (rubber_band == 0)
	{
		if (old_end.x == new_end.x && old_end.y == new_end.y)
			return;
		Draw_Rubber_Box(a, old_end);
	}
	Draw_Rubber_Box(a, new_end);
	rubber_band = 0;
}

void GRID_NAV_MODULE::Draw_Rubber_Line(const PLANE_POINT &start, const PLANE_POINT &end)
{
	if (device)
		device->Line(start.x, start.y, end.x, end.y, RUBBER_COLOUR, 1, 1);
}

void GRID_NAV_MODULE::Move_Rubber_Line(const PLANE_POINT &a, const PLANE_POINT &old_end, const PLANE_POINT &new_end)
{
	if (rubber_band == 0)
	{
		if (old_end.x == new_end.x && old_end.y == new_end.y)
			return;
		Draw_Rubber_Line(a, old_end);
	}
	Draw_Rubber_Line(a, new_end);
	rubber_band = 0;
}

// ---------------------------------------------------------------- read-out

void GRID_NAV_MODULE::Show_Cursor_Position(double x, double y)
{
	if (!domain)
		return;
	std::string X, Y, Z;
	double low, high;
	switch (domain->Show_By())
	{
	case By_Layer:
	{
		X = Coordinate_Text(x);
		Y = Coordinate_Text(y);
		int c = domain->Find_Column(x), r = domain->Find_Row(y), k = domain->Current_Layer();
		if (c < 0 || r < 0 || k < 0)
			Z = VALUE_BLANKS;
		else
		{
			double bottom = domain->Surface_Elevation(k, c, r), top = domain->Surface_Elevation(k + 1, c, r);
			// Middle of the cell under the cursor: bottom 10 and top 14 show 12.
			Z = Coordinate_Text(bottom + (top - bottom) / 2.0);
		}
		break;
	}
	case By_Row:
		domain->Current_Row_Y_Range(low, high);
		X = Coordinate_Text(x);
		Y = Coordinate_Text(low + (high - low) / 2.0);
		Z = Coordinate_Text(y);
		break;
	case By_Column:
		domain->Current_Column_X_Range(low, high);
		X = Coordinate_Text(low + (high - low) / 2.0);
		Y = Coordinate_Text(x);
		Z = Coordinate_Text(y);
		break;
	default:
		return;
	}
	Set_Value(coordinate_values[0], X);
	Set_Value(coordinate_values[1], Y);
	Set_Value(coordinate_values[2], Z);
}

void GRID_NAV_MODULE::Show_Cursor_Cell(double x, double y)
{
	if (!domain)
		return;
	if (!domain->View_Point_Inside(x, y))
	{
		Show_Slice_Numbers();
		return;
	}
	int column = -1, row = -1, layer = -1;
	switch (domain->Show_By())
	{
	case By_Layer:
		column = domain->Find_Column(x);
		row = domain->Find_Row(y);
		layer = domain->Current_Layer();
		break;
	case By_Row:
		column = domain->Find_Column(x);
		row = domain->Current_Row();
		layer = domain->View_Point_Cell_Bounds(x, y, nullptr, nullptr);
		break;
	case By_Column:
		column = domain->Current_Column();
		// The horizontal axis of a column section is the model's y, so the cursor's x finds the
		// row.
		row = domain->Find_Row(x);
		layer = domain->View_Point_Cell_Bounds(x, y, nullptr, nullptr);
		break;
	default:
		return;
	}
	Set_Value(cell_values[0], row >= 0 ? Number_Text(domain->Rows() - row) : VALUE_BLANKS);
	Set_Value(cell_values[1], column >= 0 ? Number_Text(column + 1) : VALUE_BLANKS);
	Set_Value(cell_values[2], layer >= 0 ? Number_Text(domain->Layers() - layer) : VALUE_BLANKS);
}

void GRID_NAV_MODULE::Show_Slice_Numbers()
{
	if (!domain)
		return;
	int view = domain->Show_By();
	Set_Value(cell_values[0], view == By_Row ? Number_Text(domain->Rows() - domain->Current_Row()) : VALUE_BLANKS);
	Set_Value(cell_values[1], view == By_Column ? Number_Text(domain->Current_Column() + 1) : VALUE_BLANKS);
	Set_Value(cell_values[2],
		view == By_Layer ? Number_Text(domain->Layers() - domain->Current_Layer()) : VALUE_BLANKS);
}

void GRID_NAV_MODULE::Clear_Cursor_Position()
{
	for (LABEL_PROMPT *value : coordinate_values)
		Set_Value(value, VALUE_BLANKS);
}
