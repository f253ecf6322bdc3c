// CALC_X_OBS_WINDOW: the scatter of calculated against observed values at the observation
// points for the current output time ("Calculated versus observed heads" or "...
// concentrations"), each point an asterisk at (observed, calculated), both axes over one
// range so that a perfect model lies on the diagonal. Below it the mean error, mean
// absolute error and RMS error of the same points; a click on a marker names its point and
// values. The user shows all or the selected points, hides or shows values extrapolated in
// time, switches heads between uncorrected and corrected for well effects, sets or resets
// the range, exports the pairs to a text file and prints. The calculator (calibration/
// cxo_calc.h) makes the markers and the statistics anew at every paint.
// Its markers are calibration/cxo_mark.h's.
#pragma once

#include "calibration/cxo_graf.h"
#include "calibration/cxo_mark.h"

#include <string>

class CYCLE_BUTTON;
class HELP_BUTTON;
class HELP_STRING;
class REAL_FIELD;

class CALC_X_OBS_WINDOW : public CALIB_GRAPH_WINDOW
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

	void Set_Draw_Rectangle() override;
	// The calculator's markers and statistics; in the selected view the unselected markers
	// hidden.
	void Make_Objects() override;
	// On a print device the statistics and the output time are written below the graph.
	void Draw() override;
	// The period and step shown, and the graph, of the output time the results moved to.
	void Output_Time_Changed() override;

	double Mean_Error() const { return mean_error; }
	double Mean_Absolute_Error() const { return mean_absolute_error; }
	double RMS_Error() const { return rms_error; }
	const char *Line(int i) const { return i == 1 ? line1.c_str() : line2.c_str(); }
	int Show_All() const { return show_all; }
	HELP_BUTTON *Extrapolated_Box() const { return extrapolated; }
	REAL_FIELD *Statistic_Field(int i) const { return fields[i]; }
	// The window's device point of a world point.
	void Device_Point(double x, double y, int &px, int &py);

protected:
	void Axis_Titles(std::string &x, std::string &y) const override;
	std::string Export_Name() const override { return kind == 1 ? "Head" : "Concentration"; }
	bool Write_Export(CXO_EXPORT_RECORD &record) override;

private:
	void Show_Statistics(const double *values);
	std::string Period_Text() const;
	std::string Step_Text() const;
	void Identify(const CALC_X_OBS_MARKER *marker);
	void Clear_Identification();
	// 1 when a marker claimed the click.
	int Click(const UI_EVENT &event);

	int kind;
	int show_all = 1;
	double mean_error = 0.0, mean_absolute_error = 0.0, rms_error = 0.0;
	std::string line1, line2; // whole: a long name leaves every value of the line as it is
	int taken_off = 0;
	REAL_FIELD *fields[3] = {};
	HELP_STRING *period_text = nullptr, *step_text = nullptr;
	HELP_STRING *id_lines[2] = {};
	HELP_BUTTON *extrapolated = nullptr;
	CYCLE_BUTTON *shown = nullptr;
};
