/*
 * Draws velocity vectors as arrows and lets an editable set add and delete single ones. Draw walks
 * the list and hands each vector with its colour to Draw_Vector, which works out the end point for
 * the display mode, corrects it for vertical exaggeration and sends one polygon to the device.
 * Message changes the settings that the next drawing uses. The editable set erases by drawing the
 * same arrow again in another colour. Both classes walk the caller's list through its own current
 * position, so drawing and searching move it.
 */
#include "graphics/vecprim.h"

#include <cmath>

#include "graphics/device.h"
#include "kit/ui_evt.h"

VECTOR_SET::VECTOR_SET(DLLIST<VELOCITY_VECTOR> *vectors_, int colour_up_, int colour_down_, int colour_level_,
	int mode_, double scale_)
	: VECTOR_SET(KIND_VECTOR_SET, vectors_, colour_up_, colour_down_, colour_level_, mode_, scale_)
{
}

VECTOR_SET::VECTOR_SET(int kind, DLLIST<VELOCITY_VECTOR> *vectors_, int colour_up_, int colour_down_,
	int colour_level_, int mode_, double scale_)
	: PRIMITIVE(kind), colour_up(colour_up_), colour_down(colour_down_), colour_level(colour_level_), mode(mode_),
	  scale(scale_), vectors(vectors_)
{
}

int VECTOR_SET::Colour_Of(const VELOCITY_VECTOR &vector) const
{
	if (vector.vz > 0.0)
		return colour_up;
	if (vector.vz < 0.0)
		return colour_down;
	return colour_level;
}

void VECTOR_SET::Draw()
{
	if (!vectors)
		return;
	for (VELOCITY_VECTOR *vector = vectors->First(); vector; vector = vectors->Next())
		Draw_Vector(*vector, Colour_Of(*vector), 1);
}

void *VECTOR_SET::Message(int code, void *data, int kind)
{
	// Both kinds are accepted because the editable set inherits this method; a message for another
	// kind changes nothing.
	if (kind != KIND_VECTOR_SET && kind != KIND_VECTOR_EDIT_SET)
		return nullptr;
	switch (code)
	{
	case GO_SET_MODE:
		if (data)
			mode = *static_cast<int *>(data);
		break;
	case GO_SET_COLOUR:
		if (data)
		{
			const int *colours = static_cast<int *>(data);
			// The array runs down, up, level, unlike the constructor, which takes up before down.
			colour_down = colours[0];
			colour_up = colours[1];
			colour_level = colours[2];
		}
		break;
	case GO_SET_SCALE:
		if (data)
			scale = *static_cast<double *>(data);
		break;
	case GO_SET_ARROW_LENGTH:
		if (data)
			arrow_length = *static_cast<double *>(data);
		break;
	case GO_SET_NORM:
		if (data)
		{
			// The first value is the display length and the second the norm.
			const double *values = static_cast<double *>(data);
			display_length = values[0];
			norm = values[1];
		}
		break;
	default:
		Unknown_Message();
	}
	return nullptr;
}

void VECTOR_SET::Draw_Vector(const VELOCITY_VECTOR &vector, int colour, int draw)
{
	if (!device)
		return;
	double vx = vector.vx, vy = vector.vy, vz = vector.vz;
	// A magnitude equal to norm becomes display_length: with norm 10 and display length 2, a
	// component of 5 becomes 1. The mode's own scaling is applied afterwards.
	if (norm > 0.0)
	{
		vx = vx / norm * display_length;
		vy = vy / norm * display_length;
		vz = vz / norm * display_length;
	}
	// The third coordinate of the end is never drawn, so only the plane is worked out.
	const double px = vector.x, py = vector.y;
	double ex, ey;
	double l2 = std::sqrt(vx * vx + vy * vy);
	switch (mode)
	{
	case VECTOR_SCALED:
		ex = px + scale * vx;
		ey = py + scale * vy;
		break;
	case VECTOR_FULL:
	{
		double l3 = std::sqrt(vx * vx + vy * vy + vz * vz);
		if (l2 > 0.0)
		{
			// The plane direction is stretched to the length in space: components (3, 0, 4) have
			// l2 = 3 and l3 = 5, so at scale 1 the arrow reaches 5 along x.
			double f = scale * l3 / l2;
			ex = px + f * vx;
			ey = py + f * vy;
		}
		else
		{
			// Straight across the plane: shown at its full length along the horizontal.
			ex = px + l3;
			ey = py;
		}
		break;
	}
	case VECTOR_DIRECTION:
		// A vector with no part in the plane has no direction to show, and dividing by l2 would
		// fail, so the end stays at the foot.
		if (l2 == 0.0)
		{
			ex = px;
			ey = py;
		}
		else
		{
			// The length is arrow_length * display_length whatever the vector's size: (3, 4) with
			// 2 and 1 gives f = 0.4 and an end (1.2, 1.6) from the foot.
			double f = arrow_length / l2 * display_length;
			ex = px + f * vx;
			ey = py + f * vy;
		}
		break;
	default:
		// A mode without an end point draws nothing.
		return;
	}
	WORLD_VIEW *view = device->W_View();
	const double factor = view->Y_Factor();
	if (factor != 1.0)
	{
		// Under vertical exaggeration the arrow keeps its true length; an arrow without
		// length stays as it is.
		double dx = ex - px, dy = ey - py;
		// With factor 2 a vertical arrow of 10 has l0 = 10 and lf = 20, so f = 0.5 shortens it to
		// 5, which the exaggeration shows as 10 again.
		double l0 = std::sqrt(dx * dx + dy * dy);
		double lf = std::sqrt(dx * dx + dy * dy * factor * factor);
		if (lf > 0.0)
		{
			double f = l0 / lf;
			ex = px + (ex - px) * f;
			ey = py + (ey - py) * f;
		}
	}
	double u1 = U(px, py), v1 = V(px, py);
	double u2 = U(ex, ey), v2 = V(ex, ey);
	// Erasing paints over the arrow; whatever was drawn beneath it does not come back.
	const int shade = draw ? colour : 15;
	if (factor == 1.0)
	{
		double du = u2 - u1, dv = v2 - v1;
		// The path goes foot, tip, two barbs, tip, foot. The barbs lie 0.3 of the length behind
		// the tip and 0.05 of it to either side: an arrow from (0, 0) to (100, 0) has them at (70,
		// -5) and (70, 5).
		const double outline[12] = {u1, v1, u2, v2, u2 - (0.3 * du - 0.05 * dv), v2 - (0.3 * dv + 0.05 * du),
			u2 - (0.3 * du + 0.05 * dv), v2 - (0.3 * dv - 0.05 * du), u2, v2, u1, v1};
		device->Polygon(6, outline, shade, 0, 0);
		return;
	}
	// In device units, so that the head keeps its shape under the exaggeration.
	u1 = view->World_To_Device_X(u1);
	v1 = view->World_To_Device_Y(v1);
	u2 = view->World_To_Device_X(u2);
	v2 = view->World_To_Device_Y(v2);
	double du = u2 - u1, dv = v2 - v1;
	const int outline[12] = {Trunc_Int(u1), Trunc_Int(v1), Trunc_Int(u2), Trunc_Int(v2),
		Trunc_Int(u2 - (0.3 * du - 0.05 * dv)), Trunc_Int(v2 - (0.3 * dv + 0.05 * du)),
		Trunc_Int(u2 - (0.3 * du + 0.05 * dv)), Trunc_Int(v2 - (0.3 * dv - 0.05 * du)), Trunc_Int(u2),
		Trunc_Int(v2), Trunc_Int(u1), Trunc_Int(v1)};
	device->I_Polygon(6, outline, shade, 0, 0);
}

VECTOR_EDIT_SET::VECTOR_EDIT_SET(DLLIST<VELOCITY_VECTOR> *vectors_, int colour_up_, int colour_down_,
	int colour_level_, int mode_, double scale_)
	: VECTOR_SET(KIND_VECTOR_EDIT_SET, vectors_, colour_up_, colour_down_, colour_level_, mode_, scale_)
{
}

void VECTOR_EDIT_SET::Draw_One(const VELOCITY_VECTOR &vector, int draw)
{
	Draw_Vector(vector, Colour_Of(vector), draw);
}

VELOCITY_VECTOR *VECTOR_EDIT_SET::Nearest_Vector(double x, double y)
{
	if (!vectors)
		return nullptr;
	VELOCITY_VECTOR *best = vectors->First();
	if (!best)
		return nullptr;
	// Squared distances order the same way as distances, so no root is needed. The z of the foot
	// is ignored.
	double best_d = (y - best->y) * (y - best->y) + (x - best->x) * (x - best->x);
	for (VELOCITY_VECTOR *v = vectors->Next(); v; v = vectors->Next())
	{
		double d = (y - v->y) * (y - v->y) + (x - v->x) * (x - v->x);
		if (d < best_d)
		{
			best = v;
			best_d = d;
		}
	}
	return best;
}

void VECTOR_EDIT_SET::Delete_Nearest(double x, double y)
{
	VELOCITY_VECTOR *target = Nearest_Vector(x, y);
	if (!target)
		return;
	// Remove takes no argument and works on the list's current position, which the search has
	// moved on, so the list is walked again to stop at the target.
	VELOCITY_VECTOR *v = vectors->First();
	while (v && v != target)
		v = vectors->Next();
	if (!v)
		return;
	// Erased before the removal, because the list may delete the vector with it.
	Draw_One(*v, 0);
	vectors->Remove();
}

int VECTOR_EDIT_SET::Event(const UI_EVENT &event)
{
	PLANE_POINT *point = static_cast<PLANE_POINT *>(event.data);
	switch (event.type)
	{
	case VECTOR_ADDED:
		if (vectors && vectors->Count() > 0)
		{
			// The sender appends the vector before sending the event, so the new one is the last.
			vectors->Go_Last();
			Draw_One(*vectors->Current(), 1);
		}
		delete point;
		return VECTOR_ADDED;
	case VECTOR_DELETE:
		if (point)
			Delete_Nearest(point->x, point->y);
		delete point;
		return VECTOR_DELETE;
	default:
		// The event was not taken, so its data is not freed here.
		return -2;
	}
}
