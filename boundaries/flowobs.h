// The flow observations as the wells see them: OBS_POINT, an observation point (a named
// plan point with its elevation and the name of the well it belongs to), and
// FLOW_OBSERVATIONS, the flow observation overlay the main window answers request 14018
// with once the calibration subsystem puts it there. The wells mode keeps the project's
// observation file <project>.gvo with it, removes the point of a deleted well, and the well
// editor links a well to a point ("Use As Obs"). Without an overlay all of that is passed
// over: the observation file is left as it is and "Use As Obs" cannot be chosen.
#pragma once

#include "boundaries/well.h"
#include "kit/ui_win.h"

#include <cstdio>

class MODEL_DOMAIN;
class MODEL_UNITS;

class OBS_POINT : public NAMED_POINT
{
public:
	OBS_POINT() {}
	~OBS_POINT() override {}
	const char *Well_Name() const { return well_name; }
	// Keeps at most WELL_NAME_LENGTH characters.
	void Set_Well_Name(const char *text);

	double z = 0.0;
	char well_name[WELL_NAME_LENGTH + 1] = {0};
};

class FLOW_OBSERVATIONS
{
public:
	enum { REQUEST = 14018 }; // the main window's information request that answers it

	virtual ~FLOW_OBSERVATIONS() {}
	// The observation file: Read replaces every point by those of the file (0: refused, the
	// points as they were); Write writes the count line and every point (0: not written).
	virtual int Read(FILE *file) = 0;
	virtual int Write(FILE *file) = 0;
	// The point of that name, or null; Remove takes it out (nothing when there is none).
	virtual OBS_POINT *Find(const char *name) = 0;
	virtual void Remove(const char *name) = 0;
	// Appends a new point (the overlay owns it from then on) and finds its cell.
	virtual void Add(OBS_POINT *point) = 0;
	// Finds the cell of the point at (x, y) again.
	virtual void Move_Point(double x, double y) = 0;
	// The observation point editor on a point of the overlay at (left, top), posting
	// `cancel` when it is cancelled; null when the overlay has none.
	virtual UIW_WINDOW *Point_Window(int left, int top, OBS_POINT *point, MODEL_UNITS *units, MODEL_DOMAIN *domain,
		EVENT_TYPE cancel, UIW_WINDOW *owner) = 0;
};

// The flow observation overlay the window answers, or null.
FLOW_OBSERVATIONS *Flow_Observations(UI_WINDOW_OBJECT *owner);
