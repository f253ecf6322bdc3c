// The world rectangle that every world-coordinate drawing path clips its segments,
// polygons and rectangles to. Exact comparisons, no tolerance.
#pragma once

#include "core/geometry.h"

#include <vector>

class CLIP_BOX
{
public:
	// Any two opposite corners.
	CLIP_BOX(double x1, double y1, double x2, double y2);

	// 1 when the point lies in the closed box.
	int Contains(double x, double y) const;
	// Crossing of segment P1-P2 with the unbounded line through P3 and P4.
	int Line_Crossing(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
	                  double &X, double &Y) const;
	// Intersection of segments P1-P2 and P3-P4.
	int Segment_Crossing(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
	                     double &X, double &Y) const;
	// The first crossing of the segment with a box edge that is not one of its ends.
	int Edge_Crossing(double x1, double y1, double x2, double y2, double &X, double &Y) const;
	// Cuts the segment to the box; 1 when some part of it is visible.
	int Clip_Segment(double &x1, double &y1, double &x2, double &y2) const;
	// Clips a closed polygon (last point equal to the first, counted). The answer is the
	// closed clipped polygon, with count set to its size; empty with count 0 when nothing
	// remains.
	std::vector<PLANE_POINT> Clip_Polygon(int &count, const PLANE_POINT *polygon);
	// One pass against edge 1 bottom, 2 right, 3 top, 4 left; count becomes the output's.
	void Clip_Edge(const PLANE_POINT *input, std::vector<PLANE_POINT> &output, int &count, int edge_number);
	// 1 when the point lies strictly inside the current edge line.
	int Inside_Edge(double x, double y) const;
	// Left, top, right, bottom (y up) cut to the visible part; 0 (unchanged) when none.
	int Clip_Rectangle(double &x1, double &y1, double &x2, double &y2);

	double xmin;
	double ymin;
	double xmax;
	double ymax;
	double edge_x1 = 0.0;
	double edge_x2 = 0.0;
	double edge_y1 = 0.0;
	double edge_y2 = 0.0;
	int edge = 0;
};
