/*
 * Keeps the one installed services pointer and passes busy-pointer requests on only while it is
 * set.
 */
#include "contour/cn_serv.h"

namespace {
CONTOUR_SERVICES *installed = nullptr;
}

void Set_Contour_Services(CONTOUR_SERVICES *services)
{
	installed = services;
}

CONTOUR_SERVICES *Contour_Services()
{
	return installed;
}

void Contour_Busy(UI_WINDOW_OBJECT *owner, int on)
{
	if (installed)
		installed->Busy(owner, on);
}
