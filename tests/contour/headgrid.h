// The grid of heads that the contour benchmark times and the trace digest test pins: a
// 500 by 500 plan of 10 by 10 cells whose heads fall to the east and north, drawn down by
// up to 30 around a well at (2000, 2600), with an optional hash-made ripple on every cell.
#pragma once

#include <cmath>

const int HEAD_GRID_SIDE = 500;
const double HEAD_GRID_CELL = 10.0;

// The head of a cell (engine row r: row 0 is the model's last, the northern edge; column c),
// with a ripple of the amplitude.
inline float Head_Grid_Value(int r, int c, double ripple)
{
	double x = (c + 0.5) * HEAD_GRID_CELL, y = (HEAD_GRID_SIDE - r - 0.5) * HEAD_GRID_CELL;
	double d = std::hypot(x - 2000.0, y - 2600.0);
	double head = 100.0 - 0.008 * x - 0.004 * y - 30.0 * std::exp(-d / 700.0);
	unsigned hash = static_cast<unsigned>(r * 7919 + c * 104729) * 2654435761u;
	return static_cast<float>(head + ripple * ((hash >> 8) / 16777216.0 - 0.5));
}
