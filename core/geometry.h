// Plane points, the point-in-polygon test of selections by polygon, and segment geometry.
// Comparisons are exact throughout.
#pragma once

#include "core/dllist.h"

#include <vector>

class POINT_2D
{
public:
	POINT_2D() {}
	POINT_2D(double x_, double y_) : x(x_), y(y_) {}
	virtual ~POINT_2D() {}
	double x = 0.0;
	double y = 0.0;
};

class POINT_3D
{
public:
	POINT_3D() {}
	POINT_3D(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
	virtual ~POINT_3D() {}
	double x = 0.0;
	double y = 0.0;
	double z = 0.0;
};

// A bare plane point: the element of point arrays (polylines, polygons to clip).
struct PLANE_POINT
{
	double x;
	double y;
};

struct SEGMENT_2D
{
	double x1;
	double y1;
	double x2;
	double y2;
};

// In: a point. Out: the nearest point of a segment and its parameter t along it.
struct SEGMENT_POINT
{
	double x;
	double y;
	double t;
};

// Answers whether view points lie inside a user-drawn polygon: not closed explicitly,
// possibly concave or self-intersecting; even-odd rule with a ray towards smaller x.
class POLYGON_REGION
{
public:
	POLYGON_REGION() {}

	// Copies the corners (x and y of each item) from a list of any point class.
	template <class T> void Set_Points(DLLIST<T> *list)
	{
		corners.clear();
		if (list)
			for (T *p = list->First(); p; p = list->Next())
				corners.push_back(PLANE_POINT{p->x, p->y});
		count = static_cast<int>(corners.size());
		Compute_Bounds();
	}
	void Set_Points(const PLANE_POINT *points, int n);
	void Compute_Bounds();
	// 1 inside, 0 outside; a region without corners holds nothing.
	int Inside(double x, double y) const;

	static double Min_Value(double a, double b) { return a < b ? a : b; }
	static double Max_Value(double a, double b) { return a > b ? a : b; }

	int count = 0;
	double xmin = 0.0;
	double ymin = 0.0;
	double xmax = 0.0;
	double ymax = 0.0;

private:
	std::vector<PLANE_POINT> corners;
};

// Distance from the point to the segment; the record receives the segment's nearest
// point and its parameter (0 at the start, 1 at the end).
double Point_Segment_Distance(const SEGMENT_2D &segment, SEGMENT_POINT &point);

// The meeting point of two segments (ends included) written to out, or null when they do
// not meet; parallel and collinear segments never meet.
PLANE_POINT *Segment_Intersection(const SEGMENT_2D &a, const SEGMENT_2D &b, PLANE_POINT *out);

// 1 when the segment meets any side of the polyline (a polyline of fewer than two points has none).
int Segment_Crosses_Polyline(const SEGMENT_2D &segment, const PLANE_POINT *points, int count);

// 1 when any side of polyline A meets any side of polyline B.
int Polylines_Cross(const PLANE_POINT *a, int count_a, const PLANE_POINT *b, int count_b);
