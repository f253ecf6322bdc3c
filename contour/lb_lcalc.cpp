/*
 * Measures label text and maps coordinates through the layer's output device, and turns the
 * domain's current view into the region for label placement. Without a device, text sizes are 0,
 * factors are 1 and coordinates pass unchanged.
 */
#include "contour/lb_lcalc.h"

#include "core/cube_def.h"
#include "core/gvassert.h"
#include "graphics/device.h"

void LB_LCALC::Set_View_Region(MODEL_DOMAIN &domain)
{
	double x0, x1, y0, y1;
	// The horizontal range is x in views 0 and 1 and y in view 2; only view 0 has y as its
	// vertical range.
	switch (domain.View_Mode())
	{
	case 0:
		domain.X_Range(x0, x1);
		domain.Y_Range(y0, y1);
		break;
	case 1:
		domain.X_Range(x0, x1);
		domain.View_Vertical_Range(y0, y1);
		break;
	case 2:
		domain.Y_Range(x0, x1);
		domain.View_Vertical_Range(y0, y1);
		break;
	default:
		Gv_Assert_Failed("FALSE", __FILE__, __LINE__);
	}
	Set_Region(x0, y0, x1, y1);
}

int LB_LCALC::Text_Height(const char *text)
{
	return device ? device->Text_Height(text) : 0;
}

int LB_LCALC::Text_Width(const char *text)
{
	return device ? device->Text_Width(text) : 0;
}

double LB_LCALC::X_Factor()
{
	return device ? device->W_View()->X_Factor() : 1.0;
}

double LB_LCALC::Y_Factor()
{
	return device ? device->W_View()->Y_Factor() : 1.0;
}

double LB_LCALC::Map_X(double x)
{
	return device ? device->Map_X(x) : x;
}

double LB_LCALC::Map_Y(double y)
{
	return device ? device->Map_Y(y) : y;
}
