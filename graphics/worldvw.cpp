/*
 * Maps between world coordinates and device units for a view window centred in a draw region. The
 * setters only store values, and each conversion calls Compute_Mapping afresh, so they may be
 * called in any order and take effect at once. World_To_Device_X and World_To_Device_Y apply its
 * scales and offsets, and Device_To_World undoes them. Trunc_Int and Round_Int turn results into
 * ints without leaving the int range.
 */
#include "graphics/worldvw.h"

#include <climits>
#include <cmath>

int Trunc_Int(double x)
{
	// NaN fails both comparisons below, and converting it to int is undefined, so it is caught
	// first.
	if (std::isnan(x))
		return 0;
	if (x >= static_cast<double>(INT_MAX))
		return INT_MAX;
	if (x <= static_cast<double>(INT_MIN))
		return INT_MIN;
	return static_cast<int>(x);
}

int Round_Int(double x)
{
	double f = std::floor(x);
	int i = Trunc_Int(f);
	// At the ends of the range i + 1 could overflow, so the clamped value is returned as it is.
	// Elsewhere 2.5 gives 3 and -2.5 gives -2.
	if (f >= static_cast<double>(INT_MAX) || f <= static_cast<double>(INT_MIN))
		return i;
	return (x - i >= 0.5) ? i + 1 : i;
}

WORLD_VIEW::WORLD_VIEW()
{
}

void WORLD_VIEW::Reset_View()
{
	view_max_x = max_x;
	view_max_y = max_y;
	view_min_x = min_x;
	view_min_y = min_y;
}

void WORLD_VIEW::Set_View_Min(double x, double y)
{
	view_min_x = x;
	view_min_y = y;
}

void WORLD_VIEW::Set_View_Max(double x, double y)
{
	view_max_x = x;
	view_max_y = y;
}

void WORLD_VIEW::Set_World_Min(double x, double y)
{
	// Changing the world limits leaves the view window where it was until Reset_View copies them.
	min_x = x;
	min_y = y;
}

void WORLD_VIEW::Set_World_Max(double x, double y)
{
	max_x = x;
	max_y = y;
}

void WORLD_VIEW::View_Min(double *x, double *y) const
{
	*x = view_min_x;
	*y = view_min_y;
}

void WORLD_VIEW::View_Max(double *x, double *y) const
{
	*x = view_max_x;
	*y = view_max_y;
}

void WORLD_VIEW::World_Min(double *x, double *y) const
{
	*x = min_x;
	*y = min_y;
}

void WORLD_VIEW::World_Max(double *x, double *y) const
{
	*x = max_x;
	*y = max_y;
}

void WORLD_VIEW::Set_Device_Region(const int *region)
{
	Set_Device_Region(region[0], region[1], region[2], region[3]);
}

void WORLD_VIEW::Set_Device_Region(int left, int top, int right, int bottom)
{
	device_region[0] = left;
	device_region[1] = top;
	device_region[2] = right;
	device_region[3] = bottom;
}

void WORLD_VIEW::Set_Draw_Region(const int *region)
{
	Set_Draw_Region(region[0], region[1], region[2], region[3]);
}

void WORLD_VIEW::Set_Draw_Region(int left, int top, int right, int bottom)
{
	draw_region[0] = left;
	draw_region[1] = top;
	draw_region[2] = right;
	draw_region[3] = bottom;
}

// Device units per world unit along one axis before the factor, or 0 when the axis
// has no usable extent.
static double Axis_Scale(double device_span, double world_span)
{
	if (world_span == 0.0 || !std::isfinite(world_span))
		return 0.0;
	double s = device_span / world_span;
	// A tiny extent can push the quotient to infinity, which counts as unusable too.
	return std::isfinite(s) ? s : 0.0;
}

void WORLD_VIEW::Compute_Mapping(double *x_scale, double *y_scale, int *offset_x, int *offset_y) const
{
	double w = view_max_x - view_min_x;
	double h = view_max_y - view_min_y;
	double dw = static_cast<double>(draw_region[2]) - draw_region[0];
	double dh = static_cast<double>(draw_region[3]) - draw_region[1];
	// Example: a 100 by 50 view in a 200 by 200 region has sx = 2 and sy = 4, so the common scale
	// is 2 and the y offset (200 - 100) / 2 = 50. With y_factor 2, hy is 100 and sy is 2, so ay
	// becomes 4 and the view fills the region.
	double wx = w * x_factor;
	double hy = h * y_factor;
	double sx = Axis_Scale(dw, wx);
	double sy = Axis_Scale(dh, hy);
	bool x_usable = wx != 0.0 && std::isfinite(wx);
	bool y_usable = hy != 0.0 && std::isfinite(hy);
	double ax, ay;
	if (keep_aspect)
	{
		// An axis without extent does not limit the common scale.
		double s;
		if (x_usable && y_usable)
			s = sx < sy ? sx : sy;
		else if (x_usable)
			s = sx;
		else
			s = sy;
		ax = x_usable ? s * x_factor : 0.0;
		ay = y_usable ? s * y_factor : 0.0;
	}
	else
	{
		// Here the factor cancels out, since sx was already divided by it: each axis simply fills
		// the region.
		ax = sx * x_factor;
		ay = sy * y_factor;
	}
	if (!std::isfinite(ax))
		ax = 0.0;
	if (!std::isfinite(ay))
		ay = 0.0;
	// Widened before subtracting, because two extreme int edges can differ by more than an int
	// holds.
	long long idw = static_cast<long long>(draw_region[2]) - draw_region[0];
	long long idh = static_cast<long long>(draw_region[3]) - draw_region[1];
	*x_scale = ax;
	*y_scale = ay;
	*offset_x = static_cast<int>((idw - Trunc_Int(w * ax)) / 2);
	*offset_y = static_cast<int>((idh - Trunc_Int(h * ay)) / 2);
}

double WORLD_VIEW::World_To_Device_X(double wx) const
{
	double ax, ay;
	int ox, oy;
	Compute_Mapping(&ax, &ay, &ox, &oy);
	return (wx - view_min_x) * ax + (static_cast<double>(draw_region[0]) + ox);
}

double WORLD_VIEW::World_To_Device_Y(double wy) const
{
	double ax, ay;
	int ox, oy;
	Compute_Mapping(&ax, &ay, &ox, &oy);
	// Measured down from the view's top, because device y grows downward.
	return (view_max_y - wy) * ay + (static_cast<double>(draw_region[1]) + oy);
}

void WORLD_VIEW::Device_To_World(double dx, double dy, double *wx, double *wy) const
{
	double ax, ay;
	int ox, oy;
	Compute_Mapping(&ax, &ay, &ox, &oy);
	if (ax != 0.0)
		*wx = (dx - ox - draw_region[0]) / ax + view_min_x;
	else
		*wx = view_min_x + (view_max_x - view_min_x) / 2.0;
	// The inverse of World_To_Device_Y: with view_max_y 50, region top 0, offset 50 and scale 2,
	// device y 150 gives 50 + (50 - 150) / 2 = 0.
	if (ay != 0.0)
		*wy = view_max_y + ((static_cast<double>(draw_region[1]) + oy) - dy) / ay;
	else
		*wy = view_min_y + (view_max_y - view_min_y) / 2.0;
}
