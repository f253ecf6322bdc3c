/*
 * Cuts segments, closed polygons and rectangles down to the part that shows in an upright box.
 * Clip_Segment moves one end at a time onto a border crossing until none is left between the ends.
 * Clip_Polygon cuts by one border after another, each Clip_Edge pass taking the points the
 * previous one left, and Clip_Rectangle keeps the bounds of that result. Clip_Edge stores the
 * current border in members that Inside_Edge reads, so one box must not clip two polygons at once.
 */
#include "core/clipbox.h"

#include <algorithm>

CLIP_BOX::CLIP_BOX(double x1, double y1, double x2, double y2)
	: xmin(std::min(x1, x2)), ymin(std::min(y1, y2)), xmax(std::max(x1, x2)), ymax(std::max(y1, y2))
{
}

int CLIP_BOX::Contains(double x, double y) const
{
	return xmin <= x && x <= xmax && ymin <= y && y <= ymax;
}

namespace {

// Where the line through P1-P2 meets the line through P3-P4, as a point of the latter;
// 0 for parallel lines.
int Lines_Meet(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4, double &X,
               double &Y)
{
	// s is the share of the way from P3 to P4: for (0,0)-(4,0) and (2,-1)-(2,3), num is -4 and den
	// -16, so s is 0.25 and the point (2,0).
	double num = (y3 - y1) * (x2 - x1) - (x3 - x1) * (y2 - y1);
	double den = (x4 - x3) * (y2 - y1) - (y4 - y3) * (x2 - x1);
	if (den == 0.0)
		return 0;
	double s = num / den;
	X = x3 + s * (x4 - x3);
	Y = y3 + s * (y4 - y3);
	return 1;
}

} // namespace

int CLIP_BOX::Line_Crossing(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                            double &X, double &Y) const
{
	if (!Lines_Meet(x1, y1, x2, y2, x3, y3, x4, y4, X, Y))
		return 0;
	// On a level or upright segment the range tested below is a single value, which a rounded
	// result could miss, so the exact coordinate is put back. P3-P4 gets no range test, as it
	// stands for an endless line.
	if (y1 == y2)
		Y = y1;
	if (x1 == x2)
		X = x1;
	return std::min(x1, x2) <= X && X <= std::max(x1, x2) && std::min(y1, y2) <= Y && Y <= std::max(y1, y2);
}

int CLIP_BOX::Segment_Crossing(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                               double y4, double &X, double &Y) const
{
	if (!Lines_Meet(x1, y1, x2, y2, x3, y3, x4, y4, X, Y))
		return 0;
	if (y1 == y2)
		Y = y1;
	if (y3 == y4)
		Y = y3;
	if (x1 == x2)
		X = x1;
	if (x3 == x4)
		X = x3;
	return std::min(x1, x2) <= X && X <= std::max(x1, x2) && std::min(x3, x4) <= X && X <= std::max(x3, x4) &&
	       std::min(y1, y2) <= Y && Y <= std::max(y1, y2) && std::min(y3, y4) <= Y && Y <= std::max(y3, y4);
}

int CLIP_BOX::Edge_Crossing(double x1, double y1, double x2, double y2, double &X, double &Y) const
{
	const double edges[4][4] = {
		{xmin, ymin, xmax, ymin}, // bottom
		{xmax, ymin, xmax, ymax}, // right
		{xmin, ymax, xmax, ymax}, // top
		{xmin, ymin, xmin, ymax}, // left
	};
	for (const auto &e : edges)
	{
		double cx, cy;
		if (!Segment_Crossing(x1, y1, x2, y2, e[0], e[1], e[2], e[3], cx, cy))
			continue;
		// A crossing at an end would move that end onto itself, so it is passed over and the next
		// border tried.
		if ((cx == x1 && cy == y1) || (cx == x2 && cy == y2))
			continue;
		X = cx;
		Y = cy;
		return 1;
	}
	return 0;
}

int CLIP_BOX::Clip_Segment(double &x1, double &y1, double &x2, double &y2) const
{
	const int in1 = Contains(x1, y1);
	const int in2 = Contains(x2, y2);
	int result = 0;
	double cx, cy;
	// Each pass moves one end onto the border; a segment has at most two border
	// crossings, so a few passes always finish, and the bound stops rounding from
	// finding the same crossing again and again.
	for (int pass = 0; pass < 8 && Edge_Crossing(x1, y1, x2, y2, cx, cy); ++pass)
	{
		result = 1;
		double fx, fy;
		// With a box from 0 to 10, (-5,5)-(15,5) first gives C at (10,5), then (0,5) before it; P2
		// is outside and moves to C, and the next pass moves P1 to (0,5).
		if (Edge_Crossing(x1, y1, cx, cy, fx, fy))
		{
			// C is the crossing farther from P1.
			if (Contains(x2, y2))
			{
				x1 = cx;
				y1 = cy;
			}
			else
			{
				x2 = cx;
				y2 = cy;
			}
		}
		else if (!Contains(x1, y1))
		{
			x1 = cx;
			y1 = cy;
		}
		else
		{
			x2 = cx;
			y2 = cy;
		}
	}
	// A segment wholly inside crosses nothing yet is visible.
	if (in1 && in2)
		result = 1;
	return result;
}

int CLIP_BOX::Inside_Edge(double x, double y) const
{
	// A point exactly on the border counts as outside; the crossings of its segments can still
	// bring it in.
	switch (edge)
	{
	case 1:
		return y > ymin;
	case 2:
		return x < xmax;
	case 3:
		return y < ymax;
	default:
		return x > xmin;
	}
}

void CLIP_BOX::Clip_Edge(const PLANE_POINT *input, std::vector<PLANE_POINT> &output, int &count, int edge_number)
{
	edge = edge_number;
	switch (edge)
	{
	case 1:
		edge_x1 = xmin, edge_y1 = ymin, edge_x2 = xmax, edge_y2 = ymin;
		break;
	case 2:
		edge_x1 = xmax, edge_y1 = ymin, edge_x2 = xmax, edge_y2 = ymax;
		break;
	case 3:
		edge_x1 = xmin, edge_y1 = ymax, edge_x2 = xmax, edge_y2 = ymax;
		break;
	default:
		edge_x1 = xmin, edge_y1 = ymin, edge_x2 = xmin, edge_y2 = ymax;
		break;
	}
	const int n = count;
	output.clear();
	count = 0;
	if (!input || n < 2)
		return;
	// Each input point gives at most a crossing and itself, plus the closing point.
	output.reserve(2 * static_cast<size_t>(n) + 1);
	double X, Y;
	if (Inside_Edge(input[0].x, input[0].y))
		output.push_back(input[0]);
	// The last input point repeats the first, so it is not copied; only the crossing of its
	// segment is added after the loop.
	for (int i = 1; i <= n - 2; ++i)
	{
		if (Line_Crossing(input[i].x, input[i].y, input[i - 1].x, input[i - 1].y, edge_x1, edge_y1, edge_x2, edge_y2, X, Y))
			output.push_back(PLANE_POINT{X, Y});
		if (Inside_Edge(input[i].x, input[i].y))
			output.push_back(input[i]);
	}
	if (Line_Crossing(input[n - 1].x, input[n - 1].y, input[n - 2].x, input[n - 2].y, edge_x1, edge_y1, edge_x2, edge_y2, X, Y))
		output.push_back(PLANE_POINT{X, Y});
	if (!output.empty())
		output.push_back(output.front());
	count = static_cast<int>(output.size());
}

std::vector<PLANE_POINT> CLIP_BOX::Clip_Polygon(int &count, const PLANE_POINT *polygon)
{
	std::vector<PLANE_POINT> a, b;
	if (!polygon || count < 2)
	{
		count = 0;
		return a;
	}
	a.reserve(2 * static_cast<size_t>(count));
	b.reserve(2 * static_cast<size_t>(count));
	Clip_Edge(polygon, b, count, 1);
	if (count)
		Clip_Edge(b.data(), a, count, 2);
	if (count)
		Clip_Edge(a.data(), b, count, 3);
	if (count)
		Clip_Edge(b.data(), a, count, 4);
	// A closed triangle takes 4 points, so fewer enclose nothing.
	if (count < 4)
	{
		count = 0;
		a.clear();
	}
	return a;
}

int CLIP_BOX::Clip_Rectangle(double &x1, double &y1, double &x2, double &y2)
{
	const PLANE_POINT corners[5] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
	int count = 5;
	std::vector<PLANE_POINT> visible = Clip_Polygon(count, corners);
	if (count < 5)
		return 0;
	// y1 ends as the greatest y and y2 as the least: (-5,4)-(6,12) in a box from 0 to 10 becomes x
	// 0 to 6, y1 10 and y2 4.
	x1 = x2 = visible[0].x;
	y1 = y2 = visible[0].y;
	for (const PLANE_POINT &p : visible)
	{
		x1 = std::min(x1, p.x);
		x2 = std::max(x2, p.x);
		y1 = std::max(y1, p.y);
		y2 = std::min(y2, p.y);
	}
	return 1;
}
