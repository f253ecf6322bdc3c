// The values of a cell's boundary-condition schedule as plain numbers, whatever the kind
// of its periods (constant head: head; river: stage, bottom, conductance; general head:
// head, conductance; drain: elevation, conductance), so that windows and edit modules read,
// check, write and interpolate schedules one way. Also the geometry the edit modules place
// conditions with: the layer that holds an elevation and the straight-line interpolation
// along a line of cells.
#pragma once

#include "core/cellbc.h"
#include "core/dllist.h"
#include "core/valrange.h"

#include <vector>

class CELL;
class MODEL_DOMAIN;

const int BC_MAX_VALUES = 3;

struct BC_PERIOD_VALUES
{
	double start = 0.0;
	double stop = 0.0;
	double value[BC_MAX_VALUES] = {0.0, 0.0, 0.0};
};
typedef std::vector<BC_PERIOD_VALUES> BC_SCHEDULE;

// The colour a cell of the condition type is filled with where no other data is shown:
// constant head 4, river 1, general head 2, drain 7, the fifth kind 11, any other (the wall
// and none included) 15.
int BC_Type_Colour(int type);

// Values a period of the condition type carries: 1, 3, 2, 2 for types 0 to 3; 0 otherwise.
int BC_Value_Count(int type);
// The range of value `index` of a period (core/valrange.h): a head, stage, bottom or
// elevation, or a conductance.
const VALUE_RANGE &BC_Value_Range(int type, int index);

// The periods of the condition's own list, in list order.
BC_SCHEDULE Read_Schedule(const CELL_BC &bc);
// Empties the condition's list and fills it with the schedule's periods, each of the list's
// kind. Nothing without a list.
void Write_Schedule(CELL_BC &bc, const BC_SCHEDULE &schedule);
// 1 when every period ends after it starts, its times in the range of a schedule's (0 to
// 1e12), each starts where the one before stops, and every value lies in its range.
int Schedule_Valid(int type, const BC_SCHEDULE &schedule);

// The cell at the column and row of `cell` in the layer whose elevation range holds z: from
// the top layer down, a z above a layer's top gives that layer, a z on or below its bottom
// goes on downwards; none matched gives the bottom layer. A z on the surface between two
// layers belongs to the lower one.
CELL *Find_Layer_At_Elevation(MODEL_DOMAIN *domain, CELL *cell, double z);
double Point_Distance(double x1, double y1, double x2, double y2);
// a + (b - a) * d / total; a line of no length (total 0) gives a.
double Interpolate_Linear(double d, double total, double a, double b);

// The cumulative distance from the first cell's centre to each cell's, along the cells in
// order (0 for the first); the whole length in total.
std::vector<double> Line_Distances(MODEL_DOMAIN *domain, DLLIST<CELL> &cells, double &total);
// The schedule of a line cell at distance d: one period per pair of periods taken in step
// from the start-point and end-point schedules (stopping at the shorter), the times from the
// end point's, each of the `values` values interpolated.
BC_SCHEDULE Interpolate_Schedule(const BC_SCHEDULE &start, const BC_SCHEDULE &end, int values, double d,
	double total);
