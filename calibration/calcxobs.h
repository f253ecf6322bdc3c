// CALC_X_OBS_WINDOW: the scatter of calculated against observed values at the observation
// points for the current output time ("Calculated versus observed heads" or "...
// concentrations"), each point an asterisk at (observed, calculated), both axes over one
// range so that a perfect model lies on the diagonal. Below it the mean error, mean
// absolute error and RMS error of the same points; a click on a marker names its point and
// values. The user shows all or the selected points, hides or shows values extrapolated in
// time, switches heads between uncorrected and corrected for well effects, sets or resets
// the range, exports the pairs to a text file and prints. The calculator (calibration/
// cxo_calc.h) makes the markers and the statistics anew at every paint.
//
// CALC_X_OBS_MARKER: one scatter point; it keeps the point's name and place, so it never
// reads a point that went away.
#pragma once

#include "calibration/cxo_calc.h"
#include "graphics/wxy_graf.h"

#include <string>

class CYCLE_BUTTON;
class FILE_SELECTION_DIALOG;
class HELP_BUTTON;
class HELP_STRING;
class MENU_BUTTON;
class REAL_FIELD;

// Events of the marker and the graph windows.
enum
{
	CXO_CLICK = 14061,      // data: int[2], the device point clicked
	CXO_UNCLICK = 14062,
	CXO_MARKER_HIT = 14066, // data: the marker
	CXO_CLOSE = 14063,
	CXO_EXPORT = 14051,
	CXO_HELP = 14075,
	CXO_SET_RANGE = 14077,
	CXO_RESET_RANGE = 14079,
	CXO_SHOW_EXTRAPOLATED = 14128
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
	double point_x, point_y, point_z;
	double observed, calculated;
	int visibility;
};

class CALC_X_OBS_WINDOW : public XY_GENERIC_WINDOW, public CXO_VIEWER
{
public:
	enum { HELP_CONTEXT = 148 };
	// kind 1 heads, any other concentrations. The calculator and the file dialog are not
	// owned; the opener adds the window to the window manager.
	CALC_X_OBS_WINDOW(UIW_WINDOW *owner, OWNER_LINK *link, CXO_CALCULATOR *calculator, FILE_SELECTION_DIALOG *files,
		int kind);
	~CALC_X_OBS_WINDOW() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "CALC_X_OBS_WINDOW"; }
	// The results were left: nothing is asked of the calculator any more.
	void Calculator_Gone() override { calculator = nullptr; }

	void Set_Draw_Rectangle() override;
	void Set_Device_Rectangle() override;
	void Make_Axes() override;
	void Make_Objects() override;
	void Build_Graph() override;
	void Map_World() override;
	// Before every paint on the screen the graph is built anew from the calculator.
	int Attach_Screen() override;
	// On a print device the statistics and the output time are written below the graph.
	void Draw() override;

	// The data extent of the objects after the axes, both axes over one range; 0 to 100
	// without markers.
	WORLD_REGION Data_Extent() const;
	const WORLD_REGION &Extent() const { return data_extent; }
	double Mean_Error() const { return mean_error; }
	double Mean_Absolute_Error() const { return mean_absolute_error; }
	double RMS_Error() const { return rms_error; }
	const char *Line(int i) const { return i == 1 ? line1 : line2; }
	int Show_All() const { return show_all; }
	CXO_CALCULATOR *Calculator() const { return calculator; }
	HELP_BUTTON *Extrapolated_Box() const { return extrapolated; }
	MENU_BUTTON *Corrected_Button() const { return corrected_button; }
	REAL_FIELD *Statistic_Field(int i) const { return fields[i]; }
	// The window's device point of a world point.
	void Device_Point(double x, double y, int &px, int &py);

private:
	void Show_Statistics(const double *values);
	void Identify(const CALC_X_OBS_MARKER *marker);
	void Clear_Identification();
	// 1 when a marker claimed the click.
	int Click(const UI_EVENT &event);
	void Export();
	void Exported();
	void Toggle_Corrected();
	void Plot_Region(int *rectangle);

	CXO_CALCULATOR *calculator;
	FILE_SELECTION_DIALOG *files;
	int kind;
	int show_all = 1;
	int corrected_shown = 0;
	double mean_error = 0.0, mean_absolute_error = 0.0, rms_error = 0.0;
	char line1[65] = {0}, line2[65] = {0};
	WORLD_REGION data_extent;
	int region_set = 0;
	int taken_off = 0;
	AXIS *x_axis = nullptr, *y_axis = nullptr;
	REAL_FIELD *fields[3] = {};
	HELP_STRING *period_text = nullptr, *step_text = nullptr;
	HELP_STRING *id_lines[2] = {};
	HELP_BUTTON *extrapolated = nullptr;
	MENU_BUTTON *corrected_button = nullptr;
	CYCLE_BUTTON *shown = nullptr;
	UIW_WINDOW *range_dialog = nullptr;
	unsigned long range_serial = 0;
};

// What the two calibration graphs share.
// The caption of a failed export: "The file %s could not be written."
std::string Export_Failure_Text(const char *file_name);
// The union of the objects' extents after the two axes (0 to 100 without any), squared to
// one range for both axes when asked; an axis without extent widened by 10 either way.
WORLD_REGION Graph_Data_Extent(DLLIST<GRAPHIC_OBJECT> &objects, int square);
// The axes on the window's region widened to nice numbers, and the region mapped onto the
// plot.
void Map_Graph_Axes(XY_GENERIC_WINDOW *window, AXIS *x_axis, AXIS *y_axis);
// Before a paint: the plot clipped, its region filling the plot both ways, and white.
void Prepare_Plot(XY_GENERIC_WINDOW *window);
// The shared file dialog for an export table ("*.asc", "*.txt"), its reply CXO_EXPORT_SERIES.
void Open_Table_Dialog(FILE_SELECTION_DIALOG *files, const char *title);
