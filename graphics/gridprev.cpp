#include "graphics/gridprev.h"

#include "core/cube_def.h"
#include "graphics/device.h"

void Draw_Grid_Line_Preview(DEVICE *device, int show_by, DLLIST<POINT_3D> &points, int colour, int xor_mode)
{
	if (!device)
		return;
	auto across = [show_by](const POINT_3D *p) { return show_by == By_Column ? p->y : p->x; };
	auto up = [show_by](const POINT_3D *p) { return show_by == By_Layer ? p->y : p->z; };
	const POINT_3D *previous = points.First();
	for (const POINT_3D *p = points.Next(); p; previous = p, p = points.Next())
	{
		// A step of the stepped line may have no height; in exclusive-or mode a segment of
		// no length would only flip its one pixel.
		if (across(previous) == across(p) && up(previous) == up(p))
			continue;
		device->Line(across(previous), up(previous), across(p), up(p), colour, 1, xor_mode);
	}
}

void Preview_Grid_Line(DEVICE *device, MODEL_DOMAIN *domain, double h, double v, int horizontal, int colour,
	int xor_mode)
{
	if (!device || !domain)
		return;
	DLLIST<POINT_3D> points;
	if (horizontal)
		domain->New_Horizontal_Line(h, v, points);
	else
		domain->New_Vertical_Line(h, v, points);
	Draw_Grid_Line_Preview(device, domain->Show_By(), points, colour, xor_mode);
}
