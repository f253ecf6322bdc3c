/*
 * Shows the observation points of one kind as a map layer and lets the pointer pick them. Drawing,
 * picking and selecting all walk the inherited list with First and Next, which share one cursor,
 * so none of these walks may be started inside another. What a point looks like comes from its
 * flags, its observations and the current view direction. Drawing and picking do nothing until the
 * layer has a device. The layer also remembers the edit dialogs it opened, because they work on
 * its points and must close before those points go.
 */
#include "calibration/calb_ovr.h"

#include "calibration/calb_edt.h"
#include "core/cell.h"
#include "core/cube_def.h"
#include "core/geometry.h"
#include "core/gvassert.h"
#include "graphics/device.h"
#include "graphics/drawprog.h"
#include "shell/module.h"

#include <cmath>

const char *const CALIBRATION_OVERLAY::FLOW_NAME = "Flow Calibration Overlay";
const char *const CALIBRATION_OVERLAY::CONCENTRATION_NAME = "Transport Calibration Ovly";

namespace {

// ERASE is more than a colour: Draw_Point given it also covers the circle of a point that holds no
// observations.
const int ERASE = 15, SECTION_FILL = 15, SECTION_OUTLINE = 0, SECTION_MARK = 4;

} // namespace

CALIBRATION_OVERLAY::CALIBRATION_OVERLAY(MODEL_DOMAIN *domain_, int kind_) : OBSERVATION_LIST(domain_, kind_)
{
	// Everything below treats a kind that is not FLOW as concentration, so a wrong kind has to
	// stop here.
	GV_ASSERT(kind == FLOW || kind == CONCENTRATION);
	int flow = kind == FLOW;
	Set_Layer_Name(flow ? FLOW_NAME : CONCENTRATION_NAME);
	normal_colour = flow ? 2 : 5;
	selected_colour = flow ? 1 : 12;
	invalid_colour = flow ? 10 : 13;
	type = LAYER_TYPE;
	switchable = 1;
	deletable = 0;
}

CALIBRATION_OVERLAY::~CALIBRATION_OVERLAY()
{
	for (auto &editor : editors)
		MODULE_WINDOWS::Close_Window(editor.first, editor.second);
}

int CALIBRATION_OVERLAY::Point_Colour(const OBS_POINT *point) const
{
	// Selection outranks a location error: a selected point with error flags is drawn in the
	// selected colour.
	if (point->selected)
		return selected_colour;
	return point->location_errors ? invalid_colour : normal_colour;
}

void CALIBRATION_OVERLAY::Draw_Layer(int)
{
	Draw_Progress(Count());
	for (OBS_POINT *point = First(); point; point = Next())
	{
		Draw_Progress_Step(1);
		Draw_Point(point, Point_Colour(point));
	}
}

void CALIBRATION_OVERLAY::Add(OBS_POINT *point)
{
	if (!point)
		return;
	// The point is drawn alone, so adding one does not repaint the whole layer.
	if (device && domain)
		Draw_Point(point, point->location_errors ? invalid_colour : normal_colour);
	OBSERVATION_LIST::Add(point);
}

UIW_WINDOW *CALIBRATION_OVERLAY::Point_Window(int left, int top, OBS_POINT *point, MODEL_UNITS *units,
	MODEL_DOMAIN *domain_, EVENT_TYPE cancel, UIW_WINDOW *owner, UIW_WINDOW *cancel_target)
{
	if (!point)
		return nullptr;
	UIW_WINDOW *window = new OBS_POINT_WINDOW(left, top, point, units, domain_, cancel, owner, this, kind, cancel_target);
	// Entries of dialogs already closed are dropped at each opening, so the list does not grow.
	// The serial is kept beside the pointer because a later window may get the same address.
	std::erase_if(editors, [](auto &editor) { return !UI_WINDOW_OBJECT::Alive(editor.first, editor.second); });
	editors.emplace_back(window, window->Serial());
	return window;
}

void CALIBRATION_OVERLAY::Draw_Point(OBS_POINT *point, int colour)
{
	if (!device || !domain || !point)
		return;
	const int *region = device->Draw_Region();
	// The circle radius follows the width of the drawing and is rounded down: 800 pixels give r =
	// 5, and the cross arms reach 2 * r = 10 pixels from the centre.
	int r = (region[2] - region[0] + 1) / 160;
	if (Show_By() == By_Layer)
	{
		int px = static_cast<int>(device->Map_X(point->x)), py = static_cast<int>(device->Map_Y(point->y));
		// A point with observations has its circle; a new one is a plain cross.
		if (point->observations.Count() || colour == ERASE)
		{
			// The white disc goes first to clear what lies beneath, then come the outline and two
			// opposite filled quarters. In the ERASE colour all four calls are white, which
			// removes the symbol.
			device->I_Circle(px, py, 0.0, 360.0, r, ERASE, 1, 0);
			device->I_Circle(px, py, 0.0, 360.0, r, colour, 0, 0);
			device->I_Circle(px, py, 90.0, 180.0, r, colour, 1, 0);
			device->I_Circle(px, py, 270.0, 360.0, r, colour, 1, 0);
		}
		device->I_Line(px - 2 * r, py, px + 2 * r, py, colour, 1, 0);
		device->I_Line(px, py - 2 * r, px, py + 2 * r, colour, 1, 0);
		return;
	}
	double low = 0.0, high = 0.0, across = 0.0;
	if (Show_By() == By_Row)
	{
		// Both ends of the range count as inside, so a point exactly on the edge of the row is
		// still shown.
		domain->Current_Row_Y_Range(low, high);
		if (point->y < low || point->y > high)
			return;
		across = point->x;
	}
	else
	{
		domain->Current_Column_X_Range(low, high);
		if (point->x < low || point->x > high)
			return;
		across = point->y;
	}
	// Outside in plan the point has no cell column to stand in.
	if (point->location_errors & OBS_OUTSIDE_PLAN)
		return;
	int column = domain->Find_Column(point->x), row = domain->Find_Row(point->y);
	// Layer 0 is the bottom one, so the bar runs from the base of layer 0 to the top of layer
	// Layers() - 1.
	CELL *bottom_cell = domain->Cell(0, column, row);
	CELL *top_cell = domain->Cell(domain->Layers() - 1, column, row);
	if (!bottom_cell || !top_cell)
		return;
	CELL_BOX top_box = domain->Cell_Box(top_cell);
	double bottom = domain->Cell_Box(bottom_cell).z, top = top_box.z + top_box.dz;
	// The bar is centred on the point: a mapped position of 100 gives 97 to 103.
	int left = static_cast<int>(device->Map_X(across) - 3.0);
	int top_y = static_cast<int>(device->Map_Y(top)), bottom_y = static_cast<int>(device->Map_Y(bottom));
	int z_y = static_cast<int>(device->Map_Y(point->z));
	device->I_Rectangle(left, top_y, left + 6, bottom_y, SECTION_FILL, 1, 1, 0);
	device->I_Rectangle(left, top_y, left + 6, bottom_y, SECTION_OUTLINE, 1, 0, 0);
	device->I_Rectangle(left, z_y + 1, left + 6, z_y - 1, SECTION_MARK, 1, 1, 0);
}

bool CALIBRATION_OVERLAY::Is_Near(const OBS_POINT *point, double x, double y) const
{
	if (!device || !point || device->Pixels_Per_Unit_X() == 0.0)
		return false;
	const int *region = device->Draw_Region();
	// The pixel radius is a whole number before it is turned into model units: a width of 800
	// gives 800 / 165 = 4 pixels, which at 2 pixels per unit is 2.0 units. The comparison is
	// strict, so a distance of exactly 2.0 is a miss.
	double radius = ((region[2] - region[0] + 1) / 165) / device->Pixels_Per_Unit_X();
	return std::hypot(x - point->x, y - point->y) < radius;
}

OBS_POINT *CALIBRATION_OVERLAY::Find_Near(double x, double y)
{
	for (OBS_POINT *point = First(); point; point = Next())
		if (Is_Near(point, x, y))
			return point;
	return nullptr;
}

int CALIBRATION_OVERLAY::Delete_Near(double x, double y)
{
	OBS_POINT *point = Find_Near(x, y);
	if (!point)
		return 0;
	// The symbol is erased while the point is still there to give its position.
	Draw_Point(point, ERASE);
	return Delete(point);
}

EVENT_TYPE CALIBRATION_OVERLAY::Select_Event(const UI_EVENT &event)
{
	if (event.type == PICK && event.data)
	{
		const PLANE_POINT *at = static_cast<const PLANE_POINT *>(event.data);
		for (OBS_POINT *point = First(); point; point = Next())
			if (Is_Near(point, at->x, at->y))
				point->selected = !point->selected;
	}
	else if (event.type == PICK_POLYGON && event.data)
	{
		const POLYGON_REGION *polygon = static_cast<const POLYGON_REGION *>(event.data);
		for (OBS_POINT *point = First(); point; point = Next())
			if (polygon->Inside(point->x, point->y))
				point->selected = !point->selected;
	}
	else
		return -2;
	Draw_Layer(0);
	return event.type;
}
