/*
 * Draws and measures filled polygons, polylines and groups of polylines. Drawing maps world points
 * through U and V, cuts them to the visible clip box and hands the rest to the device; extents and
 * nearest distances use the stored coordinates. The list classes walk their members with First and
 * Next, whose position belongs to the list, so these methods disturb a walk the caller has under
 * way on the same object.
 */
#include "graphics/polyprim.h"

#include <algorithm>
#include <vector>

#include "core/gvassert.h"
#include "graphics/device.h"

void Unknown_Message()
{
	Gv_Assert_Failed("FALSE", __FILE__, __LINE__);
}

CLIP_BOX PRIMITIVE::Visible_Clip_Box() const
{
	// The device is used without a test, so callers check it first, as the Draw methods here do.
	double left, bottom, right, top;
	device->Visible_Window(&left, &bottom, &right, &top);
	return CLIP_BOX(left, bottom, right, top);
}

FILLED_POLYGON::FILLED_POLYGON() : PRIMITIVE(KIND_FILLED_POLYGON)
{
}

// A null array or a count that is not positive is stored as count 0, so testing count is enough
// before touching the points.
FILLED_POLYGON::FILLED_POLYGON(int count_, const UI_PALETTE *fill_, int colour_, POINT_3D *points_, int width_,
	int tag_)
	: PRIMITIVE(KIND_FILLED_POLYGON), tag(tag_), colour(colour_), count(points_ && count_ > 0 ? count_ : 0),
	  width(width_), points(points_)
{
	Set_Fill(fill_);
}

void FILLED_POLYGON::Set_Fill(const UI_PALETTE *palette)
{
	if (palette)
		fill = std::make_unique<UI_PALETTE>(*palette);
}

void FILLED_POLYGON::Extents(double *left_x, double *right_x, double *top_y, double *bottom_y, double *top_z,
	double *bottom_z)
{
	if (count <= 0)
		return;
	const POINT_3D *p = points.get();
	double x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y, z0 = p[0].z, z1 = p[0].z;
	// The array holds count + 1 points: with count 4 the loop reads indexes 1 to 4, the last
	// repeating the first corner.
	for (int i = 1; i <= count; ++i)
	{
		x0 = std::min(x0, p[i].x);
		x1 = std::max(x1, p[i].x);
		y0 = std::min(y0, p[i].y);
		y1 = std::max(y1, p[i].y);
		z0 = std::min(z0, p[i].z);
		z1 = std::max(z1, p[i].z);
	}
	*left_x = x0;
	*right_x = x1;
	*bottom_y = y0;
	*top_y = y1;
	*bottom_z = z0;
	*top_z = z1;
}

void FILLED_POLYGON::Draw()
{
	// A polygon without corners has nothing to clip.
	if (!device || count <= 0)
		return;
	std::vector<PLANE_POINT> view(static_cast<size_t>(count) + 1);
	for (int i = 0; i <= count; ++i)
		view[i] = PLANE_POINT{U(points[i].x, points[i].y), V(points[i].x, points[i].y)};
	int n = count + 1;
	// n goes in as the number of points, the closing one included, and is afterwards read as the
	// number of points in visible.
	std::vector<PLANE_POINT> visible = Visible_Clip_Box().Clip_Polygon(n, view.data());
	if (n <= 0)
		return;
	std::vector<double> xy(2 * static_cast<size_t>(n));
	for (int i = 0; i < n; ++i)
	{
		xy[2 * i] = visible[i].x;
		xy[2 * i + 1] = visible[i].y;
	}
	if (fill)
	{
		device->Polygon(n, xy.data(), fill->colorForeground, 1, 0);
		// The outline goes over the fill, in its own colour and width. n points give n - 1
		// segments; none is added from the last point back to the first.
		for (int i = 0; i + 1 < n; ++i)
			device->Line(visible[i].x, visible[i].y, visible[i + 1].x, visible[i + 1].y, colour, width, 0);
	}
	else
		device->Polygon(n, xy.data(), colour, 0, 0);
}

POLYLINE_OBJECT::POLYLINE_OBJECT(int colour_, int width_, int style_)
	: PRIMITIVE(KIND_POLYLINE), colour(colour_), width(width_), style(style_)
{
}

void POLYLINE_OBJECT::Extents(double *left_x, double *right_x, double *top_y, double *bottom_y, double *top_z,
	double *bottom_z)
{
	double x0 = 0, x1 = 0, y0 = 0, y1 = 0, z0 = 0, z1 = 0;
	if (POINT_3D *p = First())
	{
		x0 = x1 = p->x;
		y0 = y1 = p->y;
		z0 = z1 = p->z;
		while ((p = Next()) != nullptr)
		{
			x0 = std::min(x0, p->x);
			x1 = std::max(x1, p->x);
			y0 = std::min(y0, p->y);
			y1 = std::max(y1, p->y);
			z0 = std::min(z0, p->z);
			z1 = std::max(z1, p->z);
		}
	}
	*left_x = x0;
	*right_x = x1;
	*bottom_y = y0;
	*top_y = y1;
	*bottom_z = z0;
	*top_z = z1;
}

void POLYLINE_OBJECT::Draw()
{
	if (!device)
		return;
	CLIP_BOX box = Visible_Clip_Box();
	POINT_3D *a = First();
	for (POINT_3D *b = a ? Next() : nullptr; b; a = b, b = Next())
	{
		double x1 = U(a->x, a->y), y1 = V(a->x, a->y);
		double x2 = U(b->x, b->y), y2 = V(b->x, b->y);
		if (box.Clip_Segment(x1, y1, x2, y2))
			device->Line(x1, y1, x2, y2, colour, width, style);
	}
}

double POLYLINE_OBJECT::Nearest_Point(double x, double y, POINT_3D *nearest)
{
	double best = -1.0;
	POINT_3D found(0.0, 0.0, 0.0);
	POINT_3D *a = First();
	for (POINT_3D *b = a ? Next() : nullptr; b; a = b, b = Next())
	{
		SEGMENT_POINT q{x, y, 0.0};
		double d = Point_Segment_Distance(SEGMENT_2D{a->x, a->y, b->x, b->y}, q);
		// -1.0 stands for nothing found yet, which works because no distance is negative.
		if (best == -1.0 || best > d)
		{
			best = d;
			// t is the place along the segment: between z 10 and z 20, t 0.25 gives 10 + 0.25 * 10
			// = 12.5.
			found = POINT_3D(q.x, q.y, a->z + q.t * (b->z - a->z));
		}
	}
	if (nearest)
		*nearest = found;
	return best;
}

POLYLINE_GROUP::POLYLINE_GROUP() : PRIMITIVE(KIND_POLYLINE_GROUP)
{
}

POLYLINE_GROUP::POLYLINE_GROUP(int colour_, int width_, double level_)
	: PRIMITIVE(KIND_POLYLINE_GROUP), colour(colour_), width(width_), level(level_)
{
}

void POLYLINE_GROUP::Draw()
{
	for (POLYLINE_OBJECT *line = First(); line; line = Next())
	{
		// A line without a device draws nothing, and U and V read the owner link, so both are set
		// before Draw.
		line->Set_Owner(owner_link);
		line->Set_Device(device);
		line->Draw();
	}
}

void *POLYLINE_GROUP::Message(int code, void *data, int kind)
{
	if (kind != KIND_POLYLINE_GROUP)
		return nullptr;
	if (code != GO_SET_COLOUR)
		Unknown_Message();
	if (data)
		Set_Colour(*static_cast<int *>(data));
	return nullptr;
}

void POLYLINE_GROUP::Set_Colour(int colour_)
{
	colour = colour_;
	for (POLYLINE_OBJECT *line = First(); line; line = Next())
		line->Set_Colour(colour_);
}

double POLYLINE_GROUP::Nearest(double x, double y, POLYLINE_OBJECT **member, POINT_3D *nearest)
{
	double best = -1.0;
	POLYLINE_OBJECT *best_line = nullptr;
	POINT_3D found(0.0, 0.0, 0.0);
	for (POLYLINE_OBJECT *line = First(); line; line = Next())
	{
		POINT_3D p;
		double d = line->Nearest_Point(x, y, &p);
		// Without this test a line with no segment would win, since -1.0 is below every real
		// distance.
		if (d == -1.0)
			continue;
		if (best == -1.0 || best > d)
		{
			best = d;
			best_line = line;
			found = p;
		}
	}
	if (member)
		*member = best_line;
	if (nearest)
		*nearest = found;
	return best;
}
