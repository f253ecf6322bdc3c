// CALC_X_OBS_MARKER: one point of the calculated-versus-observed scatter, which the
// calculator (calibration/cxo_calc.h) makes and the scatter window (calibration/calcxobs.h)
// shows. It keeps the point's name, its well's and its place, so it never reads a point that
// went away.
#pragma once

#include "graphics/axis.h"

#include <string>

class OBS_POINT;

// The events the scatter window hands its markers: a click at a device point (data: int[2]),
// the click taken by another marker, and "All"/"Selected" switched.
enum
{
	CXO_CLICK = 14061,
	CXO_UNCLICK = 14062,
	CXO_TOGGLE_ALL = 14065
};

class CALC_X_OBS_MARKER : public XY_SERIES
{
public:
	enum { KIND = 112 };
	CALC_X_OBS_MARKER(const OBS_POINT *point, double observed, double calculated, int colour, int symbol, int size);

	// Only while it belongs to the view shown (bit 0: all points, bit 1: its point is
	// selected).
	void Draw() override;
	// CXO_CLICK: claims a click within 3 device units (the event's code), takes colour 9;
	// CXO_UNCLICK: colour 4; CXO_TOGGLE_ALL: bit 0 inverted. Else -2.
	int Event(const UI_EVENT &event) override;

	std::string name;
	std::string well_name; // empty for a plain observation point
	double point_x, point_y, point_z;
	double observed, calculated;
	int visibility;
};
