#include "core/clipbox.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<std::pair<double, double>> Points(const std::vector<PLANE_POINT> &points)
{
	std::vector<std::pair<double, double>> out;
	for (const PLANE_POINT &p : points)
		out.emplace_back(p.x, p.y);
	return out;
}

TEST(ClipBox, OrdersCornersAndContainsItsBorder)
{
	CLIP_BOX box(10, 5, 0, 0);
	EXPECT_EQ(box.xmin, 0.0);
	EXPECT_EQ(box.xmax, 10.0);
	EXPECT_EQ(box.ymin, 0.0);
	EXPECT_EQ(box.ymax, 5.0);
	EXPECT_EQ(box.Contains(10, 5), 1);
	EXPECT_EQ(box.Contains(0, 2), 1);
	EXPECT_EQ(box.Contains(10.000001, 2), 0);
}

TEST(ClipBox, Crossings)
{
	CLIP_BOX box(0, 0, 10, 10);
	double X = 0, Y = 0;
	// Parallel and collinear lines never cross.
	EXPECT_EQ(box.Line_Crossing(0, 0, 10, 0, 0, 5, 10, 5, X, Y), 0);
	EXPECT_EQ(box.Segment_Crossing(0, 0, 10, 0, 2, 0, 8, 0, X, Y), 0);
	// A horizontal segment keeps its own y exactly.
	const double y = 0.1 + 0.2;
	ASSERT_EQ(box.Line_Crossing(-3.3, y, 7.7, y, 1.0 / 3.0, -1, 1.0 / 3.0, 9, X, Y), 1);
	EXPECT_EQ(Y, y);
	EXPECT_EQ(X, 1.0 / 3.0);
	// The line through P3-P4 is unbounded; the segment P1-P2 is not.
	EXPECT_EQ(box.Line_Crossing(0, 0, 10, 10, 0, 20, 1, 19, X, Y), 1);
	EXPECT_EQ(X, 10.0);
	EXPECT_EQ(box.Segment_Crossing(0, 0, 10, 10, 0, 20, 1, 19, X, Y), 0);
	// Edge crossings exclude the segment's own ends.
	EXPECT_EQ(box.Edge_Crossing(5, 0, 5, 5, X, Y), 0);
	ASSERT_EQ(box.Edge_Crossing(5, -5, 5, 5, X, Y), 1);
	EXPECT_EQ(X, 5.0);
	EXPECT_EQ(Y, 0.0);
}

TEST(ClipBox, Segments)
{
	struct Case
	{
		double x1, y1, x2, y2;
		int visible;
		double wx1, wy1, wx2, wy2;
	} cases[] = {
		{2, 2, 8, 8, 1, 2, 2, 8, 8},        // inside: untouched
		{5, 5, 15, 5, 1, 5, 5, 10, 5},      // inside to outside: ends on the border
		{15, 5, 5, 5, 1, 10, 5, 5, 5},      // outside to inside
		{-5, 5, 15, 5, 1, 0, 5, 10, 5},     // through the box
		{-5, -5, 15, 15, 1, 0, 0, 10, 10},  // through two corners
		{-5, 20, 20, -5, 1, 5, 10, 10, 5},  // across a corner region
		{-5, 12, 20, 15, 0, -5, 12, 20, 15}, // misses: unchanged
		{2, 0, 8, 0, 1, 2, 0, 8, 0},        // on the border
		{10, 5, 20, 5, 0, 10, 5, 20, 5},    // touches the border at its start only
	};
	CLIP_BOX box(0, 0, 10, 10);
	for (const Case &c : cases)
	{
		double x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
		EXPECT_EQ(box.Clip_Segment(x1, y1, x2, y2), c.visible) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
		EXPECT_EQ(x1, c.wx1);
		EXPECT_EQ(y1, c.wy1);
		EXPECT_EQ(x2, c.wx2);
		EXPECT_EQ(y2, c.wy2);
	}
}

TEST(ClipBox, Polygons)
{
	CLIP_BOX box(0, 0, 10, 10);
	PLANE_POINT inside[] = {{1, 1}, {9, 1}, {5, 8}, {1, 1}};
	int count = 4;
	std::vector<PLANE_POINT> kept = box.Clip_Polygon(count, inside);
	EXPECT_EQ(count, 4);
	EXPECT_EQ(Points(kept), (std::vector<std::pair<double, double>>{{1, 1}, {9, 1}, {5, 8}, {1, 1}}));

	PLANE_POINT outside[] = {{11, 11}, {19, 11}, {15, 18}, {11, 11}};
	count = 4;
	EXPECT_TRUE(box.Clip_Polygon(count, outside).empty());
	EXPECT_EQ(count, 0);

	// Cut by the corner (0, 0): the visible part, closed; a corner point on both cut
	// lines comes twice, once from each side.
	PLANE_POINT corner[] = {{-5, 5}, {5, -5}, {5, 5}, {-5, 5}};
	count = 4;
	kept = box.Clip_Polygon(count, corner);
	EXPECT_EQ(count, 6);
	EXPECT_EQ(Points(kept), (std::vector<std::pair<double, double>>{{0, 0}, {0, 0}, {5, 0}, {5, 5}, {0, 5}, {0, 0}}));

	PLANE_POINT too_few[] = {{1, 1}};
	count = 1;
	EXPECT_TRUE(box.Clip_Polygon(count, too_few).empty());
	EXPECT_EQ(count, 0);
}

TEST(ClipBox, PolygonWhosePassesOutgrowTwiceItsSize)
{
	// Five points whose second pass holds twelve: more than twice the input.
	PLANE_POINT star[] = {{13, -3}, {-3, 13}, {11, -3}, {8, 13}, {13, -3}};
	CLIP_BOX box(0, 0, 10, 10);
	int count = 5;
	std::vector<PLANE_POINT> kept = box.Clip_Polygon(count, star);
	ASSERT_EQ(count, 12);
	ASSERT_EQ(kept.size(), 12u);
	EXPECT_EQ(kept.front().x, kept.back().x);
	EXPECT_EQ(kept.front().y, kept.back().y);
	for (const PLANE_POINT &p : kept)
		EXPECT_TRUE(box.Contains(p.x, p.y)) << p.x << "," << p.y;
}

TEST(ClipBox, Rectangles)
{
	CLIP_BOX box(0, 0, 10, 10);
	double left = -5, top = 15, right = 20, bottom = -2;
	EXPECT_EQ(box.Clip_Rectangle(left, top, right, bottom), 1);
	EXPECT_EQ(left, 0.0);
	EXPECT_EQ(top, 10.0);
	EXPECT_EQ(right, 10.0);
	EXPECT_EQ(bottom, 0.0);

	left = 2, top = 8, right = 15, bottom = 3;
	EXPECT_EQ(box.Clip_Rectangle(left, top, right, bottom), 1);
	EXPECT_EQ(left, 2.0);
	EXPECT_EQ(top, 8.0);
	EXPECT_EQ(right, 10.0);
	EXPECT_EQ(bottom, 3.0);

	left = 20, top = 30, right = 25, bottom = 22;
	EXPECT_EQ(box.Clip_Rectangle(left, top, right, bottom), 0);
	EXPECT_EQ(left, 20.0);
	EXPECT_EQ(bottom, 22.0);
}

} // namespace
