// The world window of an output device and its mapping to device units (pixels,
// printer dots). Device y grows downward; the view's max y lies at the top.
#pragma once

// Nearest int, halves upward: i = floor(x); x - i >= 0.5 gives i + 1.
int Round_Int(double x);

// Truncation toward zero as device coordinates need it; values beyond the int range
// (a huge zoom, a wild text size) stop at its ends instead of being undefined.
int Trunc_Int(double x);

class WORLD_VIEW
{
public:
	WORLD_VIEW();
	~WORLD_VIEW() {}

	void Reset_View();
	void Set_View_Min(double x, double y);
	void Set_View_Max(double x, double y);
	void Set_World_Min(double x, double y);
	void Set_World_Max(double x, double y);
	void View_Min(double *x, double *y) const;
	void View_Max(double *x, double *y) const;
	void World_Min(double *x, double *y) const;
	void World_Max(double *x, double *y) const;

	double Max_X() const { return max_x; }
	double Max_Y() const { return max_y; }
	double Min_X() const { return min_x; }
	double Min_Y() const { return min_y; }
	double View_Max_X() const { return view_max_x; }
	double View_Max_Y() const { return view_max_y; }
	double View_Min_X() const { return view_min_x; }
	double View_Min_Y() const { return view_min_y; }
	double X_Factor() const { return x_factor; }
	double Y_Factor() const { return y_factor; }
	void Set_X_Factor(double factor) { x_factor = factor; }
	void Set_Y_Factor(double factor) { y_factor = factor; }
	int Keep_Aspect() const { return keep_aspect; }
	void Set_Keep_Aspect(int flag) { keep_aspect = flag; }

	// Rectangles are four ints: left, top, right, bottom.
	const int *Device_Region() const { return device_region; }
	const int *Draw_Region() const { return draw_region; }
	void Set_Device_Region(const int *region);
	void Set_Device_Region(int left, int top, int right, int bottom);
	void Set_Draw_Region(const int *region);
	void Set_Draw_Region(int left, int top, int right, int bottom);

	// Device units per world unit and the centring offsets inside the draw region.
	// An axis without extent (empty view window, zero factor) gets scale 0: the whole
	// axis then maps onto the middle of the draw region instead of dividing by zero.
	void Compute_Mapping(double *x_scale, double *y_scale, int *offset_x, int *offset_y) const;

	double World_To_Device_X(double wx) const;
	double World_To_Device_Y(double wy) const;
	// A device point on an axis of scale 0 maps back to the middle of the view window.
	void Device_To_World(double dx, double dy, double *wx, double *wy) const;

private:
	double max_x = 10000.0, max_y = 10000.0;
	double min_x = 0.0, min_y = 0.0;
	double view_max_x = 10000.0, view_max_y = 10000.0;
	double view_min_x = 0.0, view_min_y = 0.0;
	double x_factor = 1.0, y_factor = 1.0;
	int device_region[4] = {0, 0, 0, 0};
	int draw_region[4] = {0, 0, 0, 0};
	int keep_aspect = 1;
};
