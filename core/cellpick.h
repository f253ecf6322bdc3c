// Which cells of the view's slice a selection drawn on the map chooses: a polygon, a window
// (its four corners) or a line. Every tool that shows a selection and every tool that changes
// the cells of one asks here, so that the cells highlighted are the cells changed. A choice of
// no cell carries why, and what the user is told is built from that, not from the drawing.
#pragma once

#include "core/dllist.h"

#include <string>

class CELL;
class MODEL_DOMAIN;
class POINT_2D;

enum class SELECTION_SHAPE
{
	POLYGON,
	WINDOW,
	LINE
};

struct CELL_CHOICE
{
	enum WHY
	{
		CHOSEN,         // `count` cells were appended
		NO_POINTS,      // nothing was drawn: no selection to speak of
		TOO_FEW_POINTS, // a polygon of one or two points, a line of one
		OUTSIDE_GRID,   // no part of the selection reaches the grid of the view
		NO_CELL_HELD    // it reaches the grid but holds no cell's centre (nor, in plan, a
		                // point halfway from the centre to a corner); a line that crosses none
	};
	SELECTION_SHAPE shape = SELECTION_SHAPE::POLYGON;
	WHY why = NO_POINTS;
	int count = 0;
};

// Appends to `cells` (links that do not own their cells) the cells of the current slice the
// selection of the points (view coordinates) chooses: inside a polygon or window as
// MODEL_DOMAIN::Cells_In_Polygon takes them, along a line as MODEL_DOMAIN::Cells_Between
// walks it. Without a domain nothing reaches a grid.
CELL_CHOICE Choose_Cells(MODEL_DOMAIN *domain, DLLIST<POINT_2D> &points, SELECTION_SHAPE shape, DLLIST<CELL> &cells);

// What a choice of no cell is told as ("The window holds no cell's centre: no cell is
// chosen"); "" for a choice of cells and for one of no points.
std::string No_Cell_Text(const CELL_CHOICE &choice);
