/*
 * Tests points against a polygon, and measures and intersects segments, in plain double arithmetic
 * without tolerances. A region keeps its corners together with a bounding box that Set_Points
 * refreshes; Inside rejects by the box before it counts crossings. The polyline tests rest on
 * Segment_Intersection, trying one pair of sides after another until two meet.
 */
#include "core/geometry.h"

#include <cmath>

void POLYGON_REGION::Set_Points(const PLANE_POINT *points, int n)
{
	corners.clear();
	// A null array or a count of zero or less leaves the region empty rather than holding its
	// former corners.
	if (points && n > 0)
		corners.assign(points, points + n);
	count = static_cast<int>(corners.size());
	Compute_Bounds();
}

void POLYGON_REGION::Compute_Bounds()
{
	// Without corners there is no first point to start the box from, so it collapses to zeros.
	if (corners.empty())
	{
		xmin = ymin = xmax = ymax = 0.0;
		return;
	}
	xmin = xmax = corners[0].x;
	ymin = ymax = corners[0].y;
	for (const PLANE_POINT &p : corners)
	{
		if (xmin > p.x)
			xmin = p.x;
		if (ymin > p.y)
			ymin = p.y;
		if (xmax < p.x)
			xmax = p.x;
		if (ymax < p.y)
			ymax = p.y;
	}
}

int POLYGON_REGION::Inside(double x, double y) const
{
	const int n = static_cast<int>(corners.size());
	if (n == 0)
		return 0;
	// The box includes its edges, so a point exactly on them still goes through the count below.
	if (x < xmin || x > xmax || y < ymin || y > ymax)
		return 0;
	int crossings = 0;
	for (int i = 0; i < n; ++i)
	{
		const PLANE_POINT &p = corners[i];
		const PLANE_POINT &prev = corners[i == 0 ? n - 1 : i - 1];
		const PLANE_POINT &next = corners[i == n - 1 ? 0 : i + 1];
		if (x > p.x && y == p.y)
		{
			// A corner on the ray: a touch (both neighbours on one side) counts twice.
			double d = (prev.y - p.y) * (next.y - p.y);
			crossings += d > 0 ? 2 : 1;
			continue;
		}
		// Strict bounds leave ends lying exactly at y to the corner case above, and pass over
		// horizontal sides, whose height of zero would be the divisor below. For the side
		// (0,0)-(4,4) and y = 1, xi is 1, so a point at x = 3 counts it.
		if (Min_Value(p.y, next.y) < y && y < Max_Value(p.y, next.y))
		{
			double xi = p.x + ((y - p.y) / (p.y - next.y)) * (p.x - next.x);
			if (x > xi)
				++crossings;
		}
	}
	return crossings % 2;
}

namespace {

// The nearest point is an end of the segment.
double At_End(SEGMENT_POINT &q, double x, double y, double t)
{
	// Measured first, because q still holds the caller's point until the next lines overwrite it.
	double d = std::sqrt((q.x - x) * (q.x - x) + (q.y - y) * (q.y - y));
	q.x = x;
	q.y = y;
	q.t = t;
	return d;
}

} // namespace

double Point_Segment_Distance(const SEGMENT_2D &s, SEGMENT_POINT &q)
{
	double dot1 = (q.x - s.x1) * (s.x2 - s.x1) + (q.y - s.y1) * (s.y2 - s.y1);
	// A segment of zero length gives 0 here and ends at its start, so length is not zero in the
	// divisions below.
	if (dot1 <= 0)
		return At_End(q, s.x1, s.y1, 0.0);
	double dot2 = (q.x - s.x2) * (s.x1 - s.x2) + (q.y - s.y2) * (s.y1 - s.y2);
	if (dot2 <= 0)
		return At_End(q, s.x2, s.y2, 1.0);
	double to_point = std::sqrt((q.x - s.x1) * (q.x - s.x1) + (q.y - s.y1) * (q.y - s.y1));
	double length = std::sqrt((s.x2 - s.x1) * (s.x2 - s.x1) + (s.y2 - s.y1) * (s.y2 - s.y1));
	// Reduces to dot1 / length². For (0,0)-(10,0) and the point (3,4): dot1 is 30, to_point 5,
	// length 10, so t is 0.3, the foot (3,0) and the distance 4.
	double t = to_point * (dot1 / (to_point * length)) / length;
	double fx = s.x1 + t * (s.x2 - s.x1);
	double fy = s.y1 + t * (s.y2 - s.y1);
	double d = std::sqrt((q.x - fx) * (q.x - fx) + (q.y - fy) * (q.y - fy));
	q.x = fx;
	q.y = fy;
	q.t = t;
	return d;
}

PLANE_POINT *Segment_Intersection(const SEGMENT_2D &a, const SEGMENT_2D &b, PLANE_POINT *out)
{
	double den = (a.y2 - a.y1) * (b.x1 - b.x2) - (b.y1 - b.y2) * (a.x2 - a.x1);
	if (den == 0.0)
		return nullptr;
	double t = ((b.y1 - a.y1) * (b.x1 - b.x2) - (b.y1 - b.y2) * (b.x1 - a.x1)) / den;
	double u = ((a.y2 - a.y1) * (b.x1 - a.x1) - (b.y1 - a.y1) * (a.x2 - a.x1)) / den;
	// Written as a negated test so that a NaN in t or u also counts as no meeting.
	if (!(t >= 0.0 && t <= 1.0 && u >= 0.0 && u <= 1.0))
		return nullptr;
	// The point along A is the answer. With large coordinates the same point computed
	// along B differs by rounding, which is no reason to stop.
	out->x = a.x1 + t * (a.x2 - a.x1);
	out->y = a.y1 + t * (a.y2 - a.y1);
	return out;
}

int Segment_Crosses_Polyline(const SEGMENT_2D &segment, const PLANE_POINT *points, int count)
{
	if (!points || count < 2)
		return 0;
	PLANE_POINT hit;
	for (int j = 0; j + 1 < count; ++j)
	{
		SEGMENT_2D side{points[j].x, points[j].y, points[j + 1].x, points[j + 1].y};
		if (Segment_Intersection(segment, side, &hit))
			return 1;
	}
	return 0;
}

int Polylines_Cross(const PLANE_POINT *a, int count_a, const PLANE_POINT *b, int count_b)
{
	if (!a || !b || count_a < 2 || count_b < 2)
		return 0;
	for (int i = 0; i + 1 < count_a; ++i)
	{
		SEGMENT_2D side{a[i].x, a[i].y, a[i + 1].x, a[i + 1].y};
		if (Segment_Crosses_Polyline(side, b, count_b))
			return 1;
	}
	return 0;
}
