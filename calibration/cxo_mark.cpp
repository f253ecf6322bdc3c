/*
 * Draws one scatter point and answers the window's click and toggle events by changing its colour
 * and its visibility bits. Either bit lets it draw and be hit, so inverting bit 0 hides only a
 * point that was not selected when the marker was made (1 becomes 0, but 3 becomes 2).
 */
#include "calibration/cxo_mark.h"

#include "boundaries/obs_list.h"

#include <cstdlib>

CALC_X_OBS_MARKER::CALC_X_OBS_MARKER(const OBS_POINT *point, double observed_, double calculated_, int colour_,
	int symbol, int size)
	: XY_SERIES(observed_, calculated_, 0.0, colour_, symbol, size, 0), name(point ? point->Name() : ""),
	  well_name(point ? point->Well_Name() : ""),
	  point_x(point ? point->x : 0.0), point_y(point ? point->y : 0.0), point_z(point ? point->z : 0.0),
	  observed(observed_), calculated(calculated_), visibility(point && point->selected ? 3 : 1)
{
	id = KIND;
}

void CALC_X_OBS_MARKER::Draw()
{
	if (visibility & 3)
		XY_SERIES::Draw();
}

int CALC_X_OBS_MARKER::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case CXO_CLICK:
	{
		const int *at = static_cast<const int *>(event.data);
		if (!at || !device)
			return -2;
		int px = 0, py = 0;
		Device_Point(&px, &py);
		// A click at (103, 50) hits a marker drawn at (100, 50); one at (104, 50) misses.
		if (std::abs(px - at[0]) <= 3 && std::abs(py - at[1]) <= 3 && (visibility & 3))
		{
			colour = 9;
			return event.type;
		}
		return -2;
	}
	case CXO_UNCLICK:
		colour = 4;
		return -2;
	case CXO_TOGGLE_ALL:
		visibility ^= 1;
		return -2;
	default:
		return GRAPHIC_OBJECT::Event(event);
	}
}
