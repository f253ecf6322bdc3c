/*
 * Draws particle pathlines and switches them on and off in groups. A group hands its own device
 * and owner to its curves and markers just before drawing them, so members that are drawn through
 * it need neither set beforehand. A selection event carries a point or a polygon, which is tested
 * against the first sample of the group's first curve. A hit toggles the group: it is either drawn
 * over in the erasing colour and marked hidden, or marked shown and drawn in its own colours.
 */
#include "graphics/pathprim.h"

#include <cmath>

#include "graphics/device.h"
#include "kit/ui_evt.h"

PATHLINE_CURVE::PATHLINE_CURVE(int colour_, int width_, int style_)
	: PRIMITIVE(KIND_PATHLINE_CURVE), colour(colour_), width(width_), style(style_)
{
}

void PATHLINE_CURVE::Draw()
{
	Redraw(colour, style);
}

void PATHLINE_CURVE::Redraw(int colour_, int style_)
{
	if (!device)
		return;
	CLIP_BOX box = Visible_Clip_Box();
	PATHLINE_POINT *a = First();
	// The list keeps its own position, so nothing in this loop may walk the same list. A curve of
	// one sample draws nothing.
	for (PATHLINE_POINT *b = a ? Next() : nullptr; b; a = b, b = Next())
	{
		// With three samples whose pens are 1, 0, 1 only the first segment is drawn; the last pen
		// has no effect.
		if (!a->pen)
			continue;
		double x1 = U(a->x, a->y), y1 = V(a->x, a->y);
		double x2 = U(b->x, b->y), y2 = V(b->x, b->y);
		if (box.Clip_Segment(x1, y1, x2, y2))
			device->Line(x1, y1, x2, y2, colour_, width, style_);
	}
}

PATHLINE_MARKER::PATHLINE_MARKER(int colour_, int style_)
	: PRIMITIVE(KIND_PATHLINE_MARKER), colour(colour_), style(style_)
{
}

void PATHLINE_MARKER::Draw()
{
	if (pen)
		Draw_Arrow(colour, style);
}

void PATHLINE_MARKER::Draw_Arrow(int colour_, int style_)
{
	if (!device || !next)
		return;
	const WORLD_VIEW *view = device->W_View();
	const double u = U(x, y), v = V(x, y);
	// The arms open against the flow: behind the tip as the water goes. A forward path
	// runs with the flow to its next sample; a backward one was tracked from it.
	const double flow = backward ? 1.0 : -1.0;
	const double gx = flow * (u - U(next->x, next->y)) * view->X_Factor();
	const double gy = flow * (v - V(next->x, next->y)) * view->Y_Factor();
	const double length = std::sqrt(gx * gx + gy * gy);
	if (length == 0.0)
		return;
	const double ax = 3.0 * gx / length, ay = 3.0 * gy / length;
	const double px = device->Map_X(u), py = device->Map_Y(v);
	const int tx = Trunc_Int(px), ty = Trunc_Int(py);
	// Each arm reaches 3 units back and 3 to the side, with y reversed because device y grows
	// downwards. For flow to the right (ax = 3, ay = 0) and the tip at (100, 50), the arms end at
	// (97, 53) and (97, 47).
	device->I_Line(Trunc_Int(px - ax + ay), Trunc_Int(py + ax + ay), tx, ty, colour_, 1, style_);
	device->I_Line(tx, ty, Trunc_Int(px - ax - ay), Trunc_Int(py + ay - ax), colour_, 1, style_);
}

PATHLINE_GROUP::PATHLINE_GROUP(int colour_, int markers_flag, int width_)
	: PRIMITIVE(KIND_PATHLINE_GROUP), colour(colour_), width(width_)
{
	flags = markers_flag ? PATHLINE_MARKERS : GRAPHIC_SHOWN;
}

void PATHLINE_GROUP::Draw()
{
	if (!(flags & GRAPHIC_SHOWN))
		return;
	for (PATHLINE_CURVE *curve = First(); curve; curve = Next())
	{
		curve->Set_Owner(owner_link);
		curve->Set_Device(device);
		curve->Draw();
	}
	if (!(flags & PATHLINE_MARKERS))
		return;
	for (PATHLINE_MARKER *marker = markers.First(); marker; marker = markers.Next())
	{
		marker->Set_Owner(owner_link);
		marker->Set_Device(device);
		marker->Draw();
	}
}

void PATHLINE_GROUP::Draw_Members(int colour_, int style_)
{
	if (!(flags & GRAPHIC_SHOWN))
		return;
	for (PATHLINE_CURVE *curve = First(); curve; curve = Next())
	{
		curve->Set_Owner(owner_link);
		curve->Set_Device(device);
		curve->Redraw(colour_, style_);
	}
	if (!(flags & PATHLINE_MARKERS))
		return;
	for (PATHLINE_MARKER *marker = markers.First(); marker; marker = markers.Next())
	{
		marker->Set_Owner(owner_link);
		marker->Set_Device(device);
		// Only the arrows that show are drawn over.
		if (marker->pen)
			marker->Draw_Arrow(colour_, style_);
	}
}

void *PATHLINE_GROUP::Message(int code, void *data_, int kind)
{
	if (kind != KIND_PATHLINE_GROUP)
		return nullptr;
	switch (code)
	{
	case GO_GET_DATA:
		return data;
	case GO_SET_DATA:
		data = data_;
		return data;
	default:
		return nullptr;
	}
}

const PATHLINE_POINT *PATHLINE_GROUP::Start()
{
	// This moves the position of the group's list and of its first curve, so it must not be called
	// while either is being walked.
	PATHLINE_CURVE *curve = First();
	return curve ? curve->First() : nullptr;
}

void PATHLINE_GROUP::Toggle()
{
	if (flags & GRAPHIC_SHOWN)
	{
		// The erasing has to come before the flag is cleared, as Draw_Members returns at once
		// without it; for the same reason the other branch sets the flag before Draw.
		Draw_Members(15, 0);
		flags &= ~GRAPHIC_SHOWN;
	}
	else
	{
		flags |= GRAPHIC_SHOWN;
		Draw();
	}
}

int PATHLINE_GROUP::Select_At_Point(double x, double y)
{
	// A group that has never been drawn has no device to measure the distance on.
	if (!device)
		return 0;
	const PATHLINE_POINT *start = Start();
	if (!start)
		return 0;
	const WORLD_VIEW *view = device->W_View();
	const double sx = view->World_To_Device_X(start->x), sy = view->World_To_Device_Y(start->y);
	const double qx = view->World_To_Device_X(x), qy = view->World_To_Device_Y(y);
	// The negated form makes a position that is not a number count as a miss.
	if (!(std::fabs(sx - qx) <= 3.0 && std::fabs(sy - qy) <= 3.0))
		return 0;
	Toggle();
	return 1;
}

int PATHLINE_GROUP::Select_In_Polygon(const POLYGON_REGION *region)
{
	if (!region)
		return 0;
	const PATHLINE_POINT *start = Start();
	if (!start || !region->Inside(start->x, start->y))
		return 0;
	// This works without a device too: the curves and markers then draw nothing and only the flag
	// changes.
	Toggle();
	return 1;
}

int PATHLINE_GROUP::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case PATHLINE_SELECT_AT:
	{
		// Null data counts as a miss, and a miss gets the same -2 as an event of another type.
		const PLANE_POINT *point = static_cast<const PLANE_POINT *>(event.data);
		if (point && Select_At_Point(point->x, point->y))
			return PATHLINE_SELECT_AT;
		return -2;
	}
	case PATHLINE_SELECT_IN_POLYGON:
		if (Select_In_Polygon(static_cast<const POLYGON_REGION *>(event.data)))
			return PATHLINE_SELECT_IN_POLYGON;
		return -2;
	default:
		return -2;
	}
}
