#include "core/geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

POLYGON_REGION Region(std::initializer_list<PLANE_POINT> corners)
{
	DLLIST<POINT_2D> list;
	for (const PLANE_POINT &p : corners)
		list.Add(new POINT_2D(p.x, p.y));
	POLYGON_REGION region;
	region.Set_Points(&list);
	return region;
}

struct Probe
{
	double x, y;
	int inside;
};

TEST(PolygonRegion, SquareWithPointsOnItsOutline)
{
	POLYGON_REGION square = Region({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
	EXPECT_EQ(square.count, 4);
	EXPECT_EQ(square.xmin, 0.0);
	EXPECT_EQ(square.ymax, 10.0);
	Probe probes[] = {
		{5, 5, 1},  {15, 5, 0}, {5, -1, 0},                 // inside, outside the box
		{5, 0, 1},  {5, 10, 1}, {10, 5, 1}, {0, 5, 0},      // on the sides: only the left is outside
		{10, 0, 1}, {10, 10, 1}, {0, 0, 0}, {0, 10, 0},     // corners
	};
	for (const Probe &p : probes)
		EXPECT_EQ(square.Inside(p.x, p.y), p.inside) << p.x << "," << p.y;
}

TEST(PolygonRegion, RayThroughCorners)
{
	// The ray from (8, 5) touches the notch corner (5, 5) and crosses the left side.
	POLYGON_REGION notched = Region({{0, 0}, {10, 0}, {10, 10}, {5, 5}, {0, 10}});
	EXPECT_EQ(notched.Inside(8, 5), 1);
	EXPECT_EQ(notched.Inside(5, 8), 0);
	EXPECT_EQ(notched.Inside(2, 8), 1);

	// A figure-eight: both lobes are inside; the crossing point decides by the same rules.
	POLYGON_REGION eight = Region({{0, 0}, {10, 10}, {10, 0}, {0, 10}});
	Probe probes[] = {{1, 5, 1}, {9, 5, 1}, {5, 2, 0}, {5, 8, 0}, {5, 5, 1}};
	for (const Probe &p : probes)
		EXPECT_EQ(eight.Inside(p.x, p.y), p.inside) << p.x << "," << p.y;

	// A concave U: the gap between the arms is outside.
	POLYGON_REGION u = Region({{0, 0}, {9, 0}, {9, 9}, {6, 9}, {6, 3}, {3, 3}, {3, 9}, {0, 9}});
	EXPECT_EQ(u.Inside(4.5, 6), 0);
	EXPECT_EQ(u.Inside(1.5, 6), 1);
	EXPECT_EQ(u.Inside(7.5, 3), 1); // level with two corners of the notch's floor
}

TEST(PolygonRegion, ReadsAnyPointListAndHandlesNoCorners)
{
	DLLIST<POINT_3D> list;
	list.Add(new POINT_3D(0, 0, 7));
	list.Add(new POINT_3D(4, 0, 7));
	list.Add(new POINT_3D(0, 4, 7));
	POLYGON_REGION triangle;
	triangle.Set_Points(&list);
	EXPECT_EQ(triangle.Inside(1, 1), 1);
	EXPECT_EQ(triangle.Inside(3, 3), 0);

	DLLIST<POINT_2D> none;
	POLYGON_REGION empty;
	empty.Set_Points(&none);
	EXPECT_EQ(empty.count, 0);
	EXPECT_EQ(empty.Inside(0, 0), 0);
	empty.Set_Points(static_cast<DLLIST<POINT_2D> *>(nullptr));
	EXPECT_EQ(empty.Inside(0, 0), 0);
}

TEST(SegmentGeometry, PointSegmentDistance)
{
	struct Case
	{
		double qx, qy;
		double distance, fx, fy, t;
	} cases[] = {
		{5, 5, 5, 5, 0, 0.5},
		{-3, 4, 5, 0, 0, 0},
		{13, 4, 5, 10, 0, 1},
		{0, 0, 0, 0, 0, 0},
	};
	for (const Case &c : cases)
	{
		SEGMENT_POINT p{c.qx, c.qy, -1};
		EXPECT_EQ(Point_Segment_Distance({0, 0, 10, 0}, p), c.distance) << c.qx << "," << c.qy;
		EXPECT_EQ(p.x, c.fx);
		EXPECT_EQ(p.y, c.fy);
		EXPECT_EQ(p.t, c.t);
	}
	SEGMENT_POINT p{3, 4, -1};
	EXPECT_EQ(Point_Segment_Distance({1, 1, 1, 1}, p), std::sqrt(13.0)); // zero length
	EXPECT_EQ(p.t, 0.0);
}

TEST(SegmentGeometry, Intersections)
{
	PLANE_POINT out{-1, -1};
	EXPECT_EQ(Segment_Intersection({0, 0, 10, 10}, {0, 10, 10, 0}, &out), &out);
	EXPECT_EQ(out.x, 5.0);
	EXPECT_EQ(out.y, 5.0);
	EXPECT_EQ(Segment_Intersection({0, 0, 10, 0}, {10, 0, 10, 5}, &out), &out); // touch at an end
	EXPECT_EQ(out.x, 10.0);
	EXPECT_EQ(Segment_Intersection({0, 0, 10, 0}, {0, 1, 10, 1}, &out), nullptr);  // parallel
	EXPECT_EQ(Segment_Intersection({0, 0, 10, 0}, {5, 0, 15, 0}, &out), nullptr);  // collinear overlap
	EXPECT_EQ(Segment_Intersection({0, 0, 10, 0}, {11, -1, 11, 1}, &out), nullptr); // beyond the end

	// Large world coordinates and a shallow crossing: the point computed along B differs
	// from the one along A by rounding (a squared distance above 1e-7), which must not
	// stop the program.
	SEGMENT_2D a{2178985.1532471497, 2179011.0827491139, 2221935.6053338181, 2111785.8120998577};
	SEGMENT_2D b{2148082.212401018, 2227379.8064679699, 2193744.462477461, 2155910.0789832836};
	ASSERT_EQ(Segment_Intersection(a, b, &out), &out);
	EXPECT_NEAR(out.x, a.x1 + 0.174518 * (a.x2 - a.x1), 1.0);
	EXPECT_NEAR(out.y, a.y1 + 0.174518 * (a.y2 - a.y1), 1.0);
}

TEST(SegmentGeometry, Polylines)
{
	PLANE_POINT zigzag[] = {{0, 0}, {10, 10}, {20, 0}};
	PLANE_POINT one[] = {{5, 5}};
	PLANE_POINT bar[] = {{15, -1}, {15, 20}};
	PLANE_POINT far[] = {{30, 0}, {30, 10}};
	EXPECT_EQ(Segment_Crosses_Polyline({15, -1, 15, 20}, zigzag, 3), 1);
	EXPECT_EQ(Segment_Crosses_Polyline({5, 5, 5, 5}, one, 1), 0);
	EXPECT_EQ(Polylines_Cross(zigzag, 3, bar, 2), 1);
	EXPECT_EQ(Polylines_Cross(zigzag, 3, far, 2), 0);
	EXPECT_EQ(Polylines_Cross(one, 1, bar, 2), 0);
}

} // namespace
