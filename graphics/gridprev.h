// The preview of a new grid line or layer surface that the grid editor draws under the
// pointer before it inserts one: the line the model domain says it would follow, joined
// point to point in the coordinates of the current view.
#pragma once

#include "core/dllist.h"

class DEVICE;
class MODEL_DOMAIN;
class POINT_3D;

// Draws the points of a preview as one polyline: plan view x and y, a row section x and
// elevation, a column section y and elevation. In exclusive-or mode a second call with the
// same points erases it.
void Draw_Grid_Line_Preview(DEVICE *device, int show_by, DLLIST<POINT_3D> &points, int colour, int xor_mode);

// The preview through the view point (h, v) of the domain's current view: horizontal, a
// new row line (plan) or layer surface (section); otherwise a new column line (plan, row
// sections) or row line (column sections). Nothing is drawn where no cell lies under the
// point of a section.
void Preview_Grid_Line(DEVICE *device, MODEL_DOMAIN *domain, double h, double v, int horizontal, int colour,
	int xor_mode);
