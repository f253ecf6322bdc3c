// CALIBTIME_WINDOW: the calculated values of the observation points selected on the map as
// curves over time, with their observed values as markers and a legend to the right of the
// plot ("Head Vs. Time", "Drawdown Vs. Time", "Conc. Vs. Time"). The right mouse button
// chooses which calculated values get a marker; heads switch between uncorrected and
// corrected for well effects; the axes are set, reset, exported as a table and printed.
// Built anew from the calculator (calibration/cxo_calc.h) at every paint; the axes' region
// is kept until reset.
#pragma once

#include "calibration/cxo_calc.h"
#include "graphics/wxy_graf.h"

#include <memory>

class FILE_SELECTION_DIALOG;
class HELP_BUTTON;
class MENU_BUTTON;
class POPUP_CHOICE_MENU;

class CALIBTIME_WINDOW : public XY_GENERIC_WINDOW, public CXO_VIEWER
{
public:
	enum { HELP_CONTEXT = 147, SET_AXES = 14077, RESET_AXES = 14079 };
	// The calculator and the file dialog are not owned; the opener adds the window to the
	// window manager.
	CALIBTIME_WINDOW(UIW_WINDOW *owner, OWNER_LINK *link, CXO_CALCULATOR *calculator, const char *title,
		const char *label, FILE_SELECTION_DIALOG *files);
	~CALIBTIME_WINDOW() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "CALIBTIME_WINDOW"; }
	// The results were left: nothing is asked of the calculator any more.
	void Calculator_Gone() override { calculator = nullptr; }

	void Set_Draw_Rectangle() override;
	void Set_Device_Rectangle() override;
	void Make_Axes() override;
	void Make_Objects() override;
	void Build_Graph() override;
	void Map_World() override;
	// The graph anew before every paint, then the legend beside the plot.
	int Attach_Screen() override;

	// The union of the objects after the axes (0 to 100 without any), the time from 0.
	WORLD_REGION Data_Extent() const;
	const WORLD_REGION &Extent() const { return data_extent; }
	const char *Label() const { return label; }
	const char *Title() const { return title; }
	CXO_CALCULATOR *Calculator() const { return calculator; }
	MENU_BUTTON *Corrected_Button() const { return corrected_button; }
	POPUP_CHOICE_MENU *Marker_Menu() const { return marker_menu.get(); }

private:
	void Plot_Region(int *rectangle);
	void Export();
	void Exported();
	void Open_Marker_Menu(const UI_EVENT &event);
	void Set_Axes();

	CXO_CALCULATOR *calculator;
	FILE_SELECTION_DIALOG *files;
	char label[40] = {0};
	char title[40] = {0};
	WORLD_REGION data_extent;
	int region_set = 0;
	int corrected_shown = 0;
	AXIS *x_axis = nullptr, *y_axis = nullptr;
	HELP_BUTTON *close_button = nullptr;
	MENU_BUTTON *corrected_button = nullptr;
	UI_WINDOW_OBJECT *well_effects = nullptr;
	std::unique_ptr<POPUP_CHOICE_MENU> marker_menu;
	UIW_WINDOW *axes_dialog = nullptr;
	unsigned long axes_serial = 0;
};
