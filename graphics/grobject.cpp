/*
 * Supplies the default answers of drawable objects, a set that draws and measures them, and the
 * choice of coordinates for each view. Before drawing an object the set hands it the device and a
 * link to the owning layer, through which the projections read the orientation. Polygon and line
 * records are drawn separately, from the set's own point list, whose points are taken as already
 * in view coordinates.
 */
#include "graphics/grobject.h"

#include <vector>

#include "graphics/device.h"
#include "graphics/drawlayr.h"
#include "graphics/drawprog.h"

void GRAPHIC_OBJECT::Print(FILE *file)
{
	std::fprintf(file, "ID = %i\n", id);
}

void *GRAPHIC_OBJECT::Message(int, void *, int)
{
	return nullptr;
}

int GRAPHIC_OBJECT::Event(const UI_EVENT &)
{
	return -2;
}

GRAPHIC_OBJECT_SET::GRAPHIC_OBJECT_SET(DRAWING_LAYER *owner_) : owner(owner_), owner_link(owner_)
{
}

GRAPHIC_OBJECT_SET::~GRAPHIC_OBJECT_SET()
{
}

void GRAPHIC_OBJECT_SET::Clear()
{
	objects.Clear();
	polygons.Clear();
	lines.Clear();
	points.Clear();
	extra_points.Clear();
}

int GRAPHIC_OBJECT_SET::Event(const UI_EVENT &event)
{
	// The walk uses the list's own cursor, so an object must not walk or empty this set from its
	// handler.
	for (GRAPHIC_OBJECT *object = objects.First(); object; object = objects.Next())
	{
		int answer = object->Event(event);
		if (answer != -2)
			return answer;
	}
	return -2;
}

void GRAPHIC_OBJECT_SET::Draw_Object(GRAPHIC_OBJECT *object)
{
	// Set at every drawing, so a change of the set's device reaches objects already in the list.
	object->Set_Device(device);
	object->Set_Owner(&owner_link);
	object->Draw();
}

void GRAPHIC_OBJECT_SET::Draw_All()
{
	Draw_Progress(objects.Count());
	for (GRAPHIC_OBJECT *object = objects.First(); object; object = objects.Next())
	{
		Draw_Object(object);
		Draw_Progress_Step(1);
	}
}

bool GRAPHIC_OBJECT_SET::Shows_View() const
{
	// A set without an owner counts as plan (0) and is drawn; codes of 3 and above are not.
	return View_Show_By(&owner_link) <= 2;
}

void GRAPHIC_OBJECT_SET::Draw_One(GRAPHIC_OBJECT *object)
{
	if (Shows_View())
		Draw_Object(object);
}

void GRAPHIC_OBJECT_SET::Draw()
{
	if (Shows_View())
		Draw_All();
}

int GRAPHIC_OBJECT_SET::Load(FILE *)
{
	return 1;
}

int GRAPHIC_OBJECT_SET::Save(FILE *)
{
	return 1;
}

void GRAPHIC_OBJECT_SET::Extents(double *left_x, double *top_y, double *top_z, double *right_x, double *bottom_y,
	double *bottom_z)
{
	GRAPHIC_OBJECT *object = objects.First();
	if (!object)
		return;
	// Objects take their arguments in another order than this method, low and high of an axis side
	// by side. Should the first object report nothing, the caller's values are the starting box.
	object->Extents(left_x, right_x, top_y, bottom_y, top_z, bottom_z);
	while ((object = objects.Next()) != nullptr)
	{
		// An object that reports nothing leaves the box as it is.
		double lx = *left_x, rx = *right_x, ty = *top_y, by = *bottom_y, tz = *top_z, bz = *bottom_z;
		// The copies start as the box so far, and top is the larger value: an x range of 0 to 10
		// met by -5 to 4 becomes -5 to 10.
		object->Extents(&lx, &rx, &ty, &by, &tz, &bz);
		if (lx < *left_x)
			*left_x = lx;
		if (by < *bottom_y)
			*bottom_y = by;
		if (bz < *bottom_z)
			*bottom_z = bz;
		if (rx > *right_x)
			*right_x = rx;
		if (ty > *top_y)
			*top_y = ty;
		if (tz > *top_z)
			*top_z = tz;
	}
}

void GRAPHIC_OBJECT_SET::Draw_Polygon(const POLYGON_RECORD &record)
{
	if (!device || record.count <= 0 || !record.positions)
		return;
	// One extra point closes the outline: three positions need 8 values, the last two repeating
	// the first two. Nothing reaches the device until every position is found.
	std::vector<double> view(2 * (static_cast<size_t>(record.count) + 1));
	for (int i = 0; i < record.count; ++i)
	{
		// A record that names a point outside the list is not drawn.
		POINT_3D *p = points.Go_To(record.positions[i]);
		if (!p)
			return;
		view[2 * i] = View_Point_U(&owner_link, p->x, p->y);
		view[2 * i + 1] = View_Point_V(&owner_link, p->x, p->y);
	}
	view[2 * record.count] = view[0];
	view[2 * record.count + 1] = view[1];
	device->Pattern_Polygon(record.count + 1, view.data(), record.palette, 1, 0);
}

void GRAPHIC_OBJECT_SET::Draw_Line(const LINE_RECORD &record)
{
	if (!device)
		return;
	POINT_3D *a = points.Go_To(record.from);
	if (!a)
		return;
	double x1 = View_Point_U(&owner_link, a->x, a->y);
	double y1 = View_Point_V(&owner_link, a->x, a->y);
	POINT_3D *b = points.Go_To(record.to);
	if (!b)
		return;
	double x2 = View_Point_U(&owner_link, b->x, b->y);
	double y2 = View_Point_V(&owner_link, b->x, b->y);
	device->Line(x1, y1, x2, y2, record.colour, record.width, 0);
}

unsigned char View_Show_By(const OWNER_LINK *holder)
{
	return (holder && holder->owner) ? holder->owner->Show_By() : 0;
}

// Picks the coordinate the orientation puts on one screen axis; other codes give 0.
static double Pick(const OWNER_LINK *holder, double plan, double by_row, double by_column)
{
	switch (View_Show_By(holder))
	{
	case 0:
		return plan;
	case 1:
		return by_row;
	case 2:
		return by_column;
	default:
		return 0.0;
	}
}

double View_Horizontal(const OWNER_LINK *holder, double x, double y, double)
{
	// For x 10 and y 20 this gives 10 in plan and in a row section, 20 in a column section.
	return Pick(holder, x, x, y);
}

double View_Vertical(const OWNER_LINK *holder, double, double y, double z)
{
	return Pick(holder, y, z, z);
}

double View_Depth(const OWNER_LINK *holder, double x, double y, double z)
{
	// The coordinate the other two projections leave out: elevation in plan, y in a row section, x
	// in a column section.
	return Pick(holder, z, y, x);
}

double View_Point_X(const OWNER_LINK *holder, double x, double, double)
{
	// The same in all three views, yet it goes through Pick so that other codes give 0.0.
	return Pick(holder, x, x, x);
}

double View_Point_Y(const OWNER_LINK *holder, double, double y, double)
{
	return Pick(holder, y, y, y);
}

double View_Point_Z(const OWNER_LINK *holder, double, double, double z)
{
	return Pick(holder, z, z, z);
}

double View_Point_U(const OWNER_LINK *holder, double u, double)
{
	return Pick(holder, u, u, u);
}

double View_Point_V(const OWNER_LINK *holder, double, double v)
{
	return Pick(holder, v, v, v);
}
