// Observation points for the tests of their list, their overlay and their writers.
#pragma once

#include "boundaries/obs_list.h"

// A new point of the list at (x, y, z), located in the grid first unless `locate` is 0 (its
// flags then stay as a new point has them: none).
inline OBS_POINT *Add_Point(OBSERVATION_LIST &list, const char *name, double x, double y, double z, int locate = 1)
{
	OBS_POINT *point = new OBS_POINT;
	point->Set_Name(name);
	point->x = x;
	point->y = y;
	point->z = z;
	if (locate)
		list.Locate(point);
	list.Add(point);
	return point;
}
