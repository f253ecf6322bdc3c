// The regions the transport modes' assign tools draw (a polygon, a window): one that holds no
// cell of the grid opens no window of values, and the user is told why.
#pragma once

#include "core/dllist.h"

class MODEL_DOMAIN;
class POINT_2D;

// Whether the region of the points holds a cell of the grid. When it does not, a warning
// window says so ("The window lies outside the grid: no cell is chosen"; "polygon" for a
// polygon) and the caller drops the region.
int Region_In_Grid(MODEL_DOMAIN *domain, DLLIST<POINT_2D> &points, int window);
