// PROJECTOR: a small view holder that projects model points onto the axes of the view it
// follows (its layer's display orientation); with no view it projects as the plan does.
#pragma once

#include "graphics/drawlayr.h"
#include "graphics/grobject.h"

class PROJECTOR : public OWNER_LINK
{
public:
	PROJECTOR() : OWNER_LINK(nullptr) {}
	int View() const { return owner ? owner->Show_By() : 0; }
	// Plan: x, y, z; along a row: x, z, y; along a column: y, z, x.
	double View_Horizontal(double x, double y, double) const { return View() == 2 ? y : x; }
	double View_Vertical(double, double y, double z) const { return View() == 0 ? y : z; }
	double View_Depth(double x, double y, double z) const { return View() == 0 ? z : (View() == 1 ? y : x); }
};
