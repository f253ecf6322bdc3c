// CALIB_GRAPH_WINDOW: what the two calibration graph windows (calbtime.h, calcxobs.h)
// share. Both draw what the calculator (calibration/cxo_calc.h) makes anew at every paint
// on two axes over the objects' extent, keep the region the user set until it is reset,
// export a table through the shared file dialog, switch heads between uncorrected and
// corrected for well effects and open one axes dialog at a time.
#pragma once

#include "calibration/cxo_calc.h"
#include "graphics/wxy_graf.h"

#include <functional>
#include <string>

class FILE_SELECTION_DIALOG;
class MENU_BUTTON;

class CALIB_GRAPH_WINDOW : public XY_GENERIC_WINDOW, public CXO_VIEWER
{
public:
	// Events of the graph windows: their buttons, and a marker hit.
	enum
	{
		CXO_MARKER_HIT = 14066, // data: the marker
		CXO_CLOSE = 14063,
		CXO_EXPORT = 14051,
		CXO_HELP = 14075,
		CXO_SET_RANGE = 14077,
		CXO_RESET_RANGE = 14079,
		CXO_SHOW_EXTRAPOLATED = 14128
	};
	~CALIB_GRAPH_WINDOW() override;
	// Close, export and the well effects; the rest goes to the graph window.
	EVENT_TYPE Event(const UI_EVENT &event) override;
	// The results were left: nothing is asked of the calculator any more.
	void Calculator_Gone() override { calculator = nullptr; }
	// The graph of the output time the results moved to.
	void Output_Time_Changed() override;

	void Set_Device_Rectangle() override;
	// The two axes, titled by the derived graph, first in the list.
	void Make_Axes() override;
	// The calculator's objects of the graph's display kind.
	void Make_Objects() override;
	// The layout, the extent measured anew and the region fitted to it (the scatter's with
	// a margin), or the region the user set until it is reset.
	void Build_Graph() override;
	void Map_World() override;
	// The graph anew before every paint, the plot cleared.
	int Attach_Screen() override;

	// The union of the objects after the axes (0 to 100 without any), squared to one range
	// for both axes when the graph asks for it; an axis without extent widened by 10 either
	// way.
	virtual WORLD_REGION Data_Extent() const;
	const WORLD_REGION &Extent() const { return data_extent; }
	CXO_CALCULATOR *Calculator() const { return calculator; }
	MENU_BUTTON *Corrected_Button() const { return corrected_button; }

protected:
	// `display_kind`: CXO_TIME_SERIES or CXO_SCATTER; `square`: both axes over one range.
	// The calculator and the file dialog are not owned.
	CALIB_GRAPH_WINDOW(UIW_WINDOW *owner, OWNER_LINK *link, const char *title, int left, int top, int width, int height,
		UI_HELP_CONTEXT help, CXO_CALCULATOR *calculator, FILE_SELECTION_DIALOG *files, int display_kind,
		int square);
	// The end of the derived constructor: the calculator draws into this window from now on.
	void Attach_Calculator();
	// The titles of the x and the y axis.
	virtual void Axis_Titles(std::string &x, std::string &y) const = 0;
	// What the export's file dialog names ("Export <name> to ASCII file").
	virtual std::string Export_Name() const = 0;
	// The export record filled in (the unit text, which points) and its table written by the
	// calculator (there is one); false when the file could not be written.
	virtual bool Write_Export(CXO_EXPORT_RECORD &record) = 0;
	// The one axes dialog of the window: the open one closed, the new one (made by `make`)
	// shown.
	void Open_Axes_Dialog(const std::function<UIW_WINDOW *()> &make);

	CXO_CALCULATOR *calculator;
	FILE_SELECTION_DIALOG *files;
	WORLD_REGION data_extent;
	int region_set = 0;
	// The region the graph last fitted to its objects: one that differs is the user's.
	WORLD_REGION fitted_region;
	AXIS *x_axis = nullptr, *y_axis = nullptr;
	MENU_BUTTON *corrected_button = nullptr;

private:
	void Export();
	void Exported();
	// The heads corrected or not: the button, the calculator and the region anew.
	void Toggle_Corrected();

	int display_kind;
	int square;
	int corrected_shown = 0;
	UIW_WINDOW *axes_dialog = nullptr;
	unsigned long axes_serial = 0;
};
