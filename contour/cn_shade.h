// The colour shading of one contour layer: the raster of clr_bgrt answered from the
// layer's device and view and from its calculator's node grid. Column boundaries lie
// half-way between node columns; in a section each cell column has its own row
// boundaries, following that column's layer elevations. Corner and edge values are
// inverse-distance means of the cells around them (bilinear where all four have data).
#pragma once

#include <vector>

#include "contour/clr_bgrt.h"
#include "contour/cn_lcalc.h"

class DEVICE;

class CONTOUR_SHADING : public COLOR_RASTER
{
public:
	// The world area (the device's view window when made), the layer and whether the
	// shading is shown. Takes the settings' colour list, or stores the default one there.
	CONTOUR_SHADING(float left, float top, float right, float bottom, CALC_LAYER<CN_LCALC> *layer, int on,
		int tile_width = 0, int tile_height = 0);

	// The geometry afresh; once after construction.
	void Initialise();
	void Set_On(int on) { on_off[1] = on; }

	int Row_Count() override;
	int Column_Count() override;
	int Column_Pixel(int i) override;
	int Row_Pixel(int j) override;
	int Pixel_X(double x) override;
	int Pixel_Y(double y) override;
	int Cell_Has_Data(int i, int j) override;
	int No_Data_Color() override;
	void Value_Range(float *low, float *high) override;
	void Visible_Window(double *x0, double *y0, double *x1, double *y1) override;
	int Shading_On() override { return on_off[1]; }
	int Check_View(int *rect) override;
	double Corner_Value(int i, int j) override;
	double Edge_Value(double x, double y) override;
	double Center_Value(int i, int j) override;
	float *Exchange_Colors(int count, const SHADE_ENTRY *entries, const float *levels) override;
	void View_Rectangle(int *rect) override;
	void Put_Image(int left, int top, int width, int rows, const unsigned char *bytes) override;
	void Print_Image(int type, int left, int top, int width, int rows, const unsigned char *bytes,
		const int *clip) override;
	void Column_Rows(int column, int y_from, int y_to, int *first, int *last) override;
	int Device_Type() override { return device_type; }
	int Rows_Differ() override;

	// The world boundaries: x of column boundary i; y of row boundary j of the column last
	// prepared.
	double Boundary_X(int i) const { return bx[i]; }
	double Boundary_Y(int j) const { return by[j]; }

private:
	DEVICE *Device();
	int View() const;
	// The calculator's nodes, mirrored across in the column view.
	void Load_Nodes();
	double NX(int a, int b) const { return node_x[Node(a, b)]; }
	double NY(int a, int b) const { return node_y[Node(a, b)]; }
	double V(int a, int b) const { return node_v[Node(a, b)]; }
	size_t Node(int a, int b) const { return static_cast<size_t>(a) * (rows + 1) + b; }
	int Has_Data(int i, int j) const;
	void Make_Columns();
	void Make_Rows(int column);
	// The cells above and below height y in cell column side (node column n).
	void Upper_Lower(int n, double y, int k, int m, int *upper, int *lower) const;

	CALC_LAYER<CN_LCALC> *layer;
	CN_LCALC *calc;
	int device_type = 1;
	double window[4] = {0, 0, 0, 0}, last_window[4] = {0, 0, 0, 0};
	int device_rect[4] = {0, 0, -1, -1}, last_rect[4] = {0, 0, -1, -1};
	float corners[4];
	int on_off[2] = {0, 0};
	int columns = 0, rows = 0; // boundary counts across and down
	std::vector<double> bx, by;
	std::vector<int> bx_pixel, by_pixel;
	std::vector<double> node_x, node_y, node_v;
	int rows_column = -1; // the column whose row boundaries by holds
	int initialised = 0;
};
