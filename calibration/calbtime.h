// CALIBTIME_WINDOW: the calculated values of the observation points selected on the map as
// curves over time, with their observed values as markers and a legend to the right of the
// plot ("Head Vs. Time", "Drawdown Vs. Time", "Conc. Vs. Time"). The right mouse button
// chooses which calculated values get a marker; heads switch between uncorrected and
// corrected for well effects; the axes are set, reset, exported as a table and printed.
// Built anew from the calculator (calibration/cxo_calc.h) at every paint; the axes' region
// is kept until reset.
#pragma once

#include "calibration/cxo_graf.h"

#include <memory>

class HELP_BUTTON;
class POPUP_CHOICE_MENU;

class CALIBTIME_WINDOW : public CALIB_GRAPH_WINDOW
{
public:
	enum { HELP_CONTEXT = 147 };
	// The calculator and the file dialog are not owned; the opener adds the window to the
	// window manager.
	CALIBTIME_WINDOW(UIW_WINDOW *owner, OWNER_LINK *link, CXO_CALCULATOR *calculator, const char *title,
		const char *label, FILE_SELECTION_DIALOG *files);
	~CALIBTIME_WINDOW() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "CALIBTIME_WINDOW"; }

	void Set_Draw_Rectangle() override;
	// The shared layout, then the calculator told the region drawn.
	void Build_Graph() override;
	// The graph anew before every paint, then the legend beside the plot.
	int Attach_Screen() override;
	// The calculator's objects with the markers the user chose in this window.
	void Make_Objects() override;

	// The shared extent, the time from 0.
	WORLD_REGION Data_Extent() const override;
	const char *Label() const { return label; }
	const char *Title() const { return title; }
	POPUP_CHOICE_MENU *Marker_Menu() const { return marker_menu.get(); }

protected:
	void Axis_Titles(std::string &x, std::string &y) const override;
	std::string Export_Name() const override { return title; }
	bool Write_Export(CXO_EXPORT_RECORD &record) override;

private:
	void Open_Marker_Menu(const UI_EVENT &event);
	void Set_Axes();

	char label[40] = {0};
	char title[40] = {0};
	HELP_BUTTON *close_button = nullptr;
	UI_WINDOW_OBJECT *well_effects = nullptr;
	std::unique_ptr<POPUP_CHOICE_MENU> marker_menu;
	int marker_mode = 0; // 0: as the calculator has it
};
