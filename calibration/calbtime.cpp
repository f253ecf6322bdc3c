/*
 * Plots the calculator's time series for the selected points, with a legend and buttons around the
 * plot. The calculator is shared with the map, so this window lends it a device and a graph
 * region, sets its own marker choice again whenever objects are made, and takes device and region
 * back when it closes. Each overridden step of the graph runs the base class version and adds the
 * calculator's part before or after it, and that order matters. Button and menu choices arrive as
 * events, change the kept state and redisplay.
 */
#include "calibration/calbtime.h"

#include "core/numfmt.h"
#include "core/units.h"
#include "graphics/axes_dlg.h"
#include "graphics/device.h"
#include "shell/module.h"
#include "widgets/basedlg.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"
#include "widgets/filesel.h"
#include "widgets/helpbtn.h"
#include "widgets/popchoice.h"

#include <algorithm>
#include <cstring>

namespace {

const BTF_FLAGS SENDS = BTF_NO_TOGGLE | BTF_SEND_MESSAGE;
const WOF_FLAGS BUTTON = WOF_MINICELL | WOF_JUSTIFY_CENTER;

} // namespace

CALIBTIME_WINDOW::CALIBTIME_WINDOW(UIW_WINDOW *owner, OWNER_LINK *link, CXO_CALCULATOR *calculator_,
	const char *title_, const char *label_, FILE_SELECTION_DIALOG *files_)
	: CALIB_GRAPH_WINDOW(owner, link, title_, 11, 2, 90, 17, HELP_CONTEXT, calculator_, files_, CXO_TIME_SERIES, 0)
{
	// Both texts are copied and cut to 39 characters, and null becomes empty. Later decisions,
	// such as the one on the well effects button, read these copies.
	std::snprintf(label, sizeof label, "%s", label_ ? label_ : "");
	std::snprintf(title, sizeof title, "%s", title_ ? title_ : "");
	close_button = new HELP_BUTTON(28, 145, 120, "&Close", SENDS, BUTTON, nullptr, CXO_CLOSE);
	*this + close_button + new HELP_BUTTON(178, 145, 120, "&Print", SENDS, BUTTON, nullptr, PRINT_HIT) +
		new HELP_BUTTON(328, 145, 120, "&Export", SENDS, BUTTON, nullptr, CXO_EXPORT) +
		new HELP_BUTTON(478, 145, 120, "&Set axes", SENDS, BUTTON, nullptr, CXO_SET_RANGE) +
		new HELP_BUTTON(638, 145, 120, "&Reset axes", SENDS, BUTTON, nullptr, CXO_RESET_RANGE);
	// The exact title decides: with any other title the button and its prompt stay null, and the
	// layout skips them.
	if (std::strcmp(title, "Head Vs. Time") == 0)
	{
		corrected_button = new MENU_BUTTON(766, 104, 120, "Uncorrected", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, BUTTON,
			nullptr, CXO_CORRECTED);
		well_effects = new LABEL_PROMPT(751, 90, "Well Effects :");
		*this + corrected_button + well_effects;
	}
	Attach_Calculator();
}

CALIBTIME_WINDOW::~CALIBTIME_WINDOW()
{
	// The window manager may still be showing the menu that this window owns, so it is taken off
	// the screen before the smart pointer frees it.
	if (marker_menu && windowManager && windowManager->Is_Shown(marker_menu.get()))
		windowManager->Subtract(marker_menu.get());
	// The calculator is not owned and can outlive the window, so it must not keep the window's
	// device or graph region.
	if (calculator)
	{
		calculator->Set_Graph_Window(nullptr);
		calculator->Set_Device(nullptr);
	}
}

void CALIBTIME_WINDOW::Set_Draw_Rectangle()
{
	int *r = draw_rectangle;
	Get_Max_Region(r);
	r[0] += 30;
	r[1] += 2;
	// Room for the legend right of the plot, its names whole, in the size it writes them.
	int legend = 100;
	if (DEVICE *device = Current_Device(); device && calculator)
	{
		// The text size has to be set before the legend is measured, and has to equal the one in
		// Attach_Screen, or the room would not fit the names. A legend of 130 with a cell width of
		// 8 takes 138; one of 60 leaves the minimum of 100.
		device->Set_Text_Height(6.0f);
		device->Set_Text_Width(6.0f);
		legend = std::max(legend, calculator->Legend_Width(device) + UI_WINDOW_OBJECT::display->cellWidth);
	}
	r[2] -= legend;
	r[3] -= 80;
	// The plot stays clear of the buttons below it and of the well effects to its right.
	if (close_button && r[3] > close_button->trueRegion.top)
		r[3] -= r[3] - close_button->trueRegion.top + 2 * UI_WINDOW_OBJECT::display->cellHeight;
	// Taking off the overlap plus a cell width puts the edge one cell left of the object: with
	// r[2] = 800, left = 751 and a cell width of 8, r[2] becomes 800 - (49 + 8) = 743. The bottom
	// edge above works the same way with two cell heights.
	for (UI_WINDOW_OBJECT *beside : {static_cast<UI_WINDOW_OBJECT *>(corrected_button), well_effects})
		if (beside && r[2] > beside->trueRegion.left)
			r[2] -= r[2] - beside->trueRegion.left + UI_WINDOW_OBJECT::display->cellWidth;
}

void CALIBTIME_WINDOW::Axis_Titles(std::string &x, std::string &y) const
{
	const MODEL_UNITS *units = Ask(Owner(), RET_MODEL_UNITS);
	x = Gv_Format("Time[%s]", units ? units->Time_Name(-1) : "");
	y = label;
}

WORLD_REGION CALIBTIME_WINDOW::Data_Extent() const
{
	// Only a negative start is moved: -0.5 becomes 0, while data starting at 12 keep 12.
	WORLD_REGION extent = CALIB_GRAPH_WINDOW::Data_Extent();
	// Time starts at 0.
	if (extent.x_min < 0.0)
		extent.x_min = 0.0;
	return extent;
}

void CALIBTIME_WINDOW::Build_Graph()
{
	CALIB_GRAPH_WINDOW::Build_Graph();
	if (calculator)
	{
		// The region is read after the base class has laid out the graph. The order is both
		// minima, then both maxima.
		double window[4] = {world_region.x_min, world_region.y_min, world_region.x_max, world_region.y_max};
		calculator->Set_Graph_Window(window);
	}
}

void CALIBTIME_WINDOW::Make_Objects()
{
	// The calculator is shared with the map's residual labels, whose refresh at a change of
	// time puts its marker choice back to none.
	if (calculator && marker_mode)
		calculator->Set_Marker_Mode(marker_mode);
	// The marker choice must be in the calculator before this call, which makes the objects that
	// carry it.
	CALIB_GRAPH_WINDOW::Make_Objects();
}

int CALIBTIME_WINDOW::Attach_Screen()
{
	// The base class goes first, and the calculator gets the device before it makes the legend,
	// which is written in the text size set here.
	CALIB_GRAPH_WINDOW::Attach_Screen();
	DEVICE *device = Current_Device();
	device->Set_Text_Height(6.0f);
	device->Set_Text_Width(6.0f);
	if (calculator)
	{
		calculator->Set_Device(device);
		calculator->Make_Legend();
	}
	return 1;
}

bool CALIBTIME_WINDOW::Write_Export(CXO_EXPORT_RECORD &record)
{
	std::snprintf(record.unit_text, sizeof record.unit_text, "%s", label);
	return calculator->Export_Series(record);
}

void CALIBTIME_WINDOW::Open_Marker_Menu(const UI_EVENT &event)
{
	// A second right click may come while the old menu is still shown, so that menu leaves the
	// window manager before the reset below deletes it.
	if (marker_menu && windowManager && windowManager->Is_Shown(marker_menu.get()))
		windowManager->Subtract(marker_menu.get());
	marker_menu.reset(new POPUP_CHOICE_MENU);
	marker_menu->Add_Choice("Plot all time steps", CXO_MARK_EVERY);
	marker_menu->Add_Choice("Plot available time steps", CXO_MARK_OUTPUT_TIMES);
	marker_menu->Add_Choice("Plot current step only", CXO_MARK_CURRENT);
	marker_menu->Add_Choice("Do not plot time steps", CXO_MARK_NONE);
	marker_menu->Set_Target(this);
	// The click is relative to the window and the menu wants a screen position. The 3 taken off
	// puts the pointer just inside the menu's corner: column 100 in a window at left 50 opens it
	// at 147.
	marker_menu->Open(event.position.column + trueRegion.left - 3, event.position.line + trueRegion.top - 3);
}

void CALIBTIME_WINDOW::Set_Axes()
{
	if (!windowManager)
		return;
	// The prompts follow the label, not the title, and the search is case-sensitive. A label with
	// neither word is taken as concentration.
	const char *low = "conc. min:", *high = "conc. max:";
	if (std::strstr(label, "Head"))
		low = "  head min:", high = "  head max:";
	else if (std::strstr(label, "Drawdown"))
		low = "drawdn min:", high = "drawdn max:";
	Open_Axes_Dialog([&] {
		// The dialog gets the addresses of the window's own regions, not copies.
		return new DEFINE_AXES_WINDOW(&data_extent, &world_region, "  time min:", "  time max:", low, high);
	});
}

EVENT_TYPE CALIBTIME_WINDOW::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case E_MOUSE:
		// Both bits are needed: the button is down and has just changed. Moving the mouse with the
		// button held does not open the menu again.
		if ((event.rawCode & M_RIGHT) && (event.rawCode & M_RIGHT_CHANGE))
		{
			Open_Marker_Menu(event);
			return event.type;
		}
		return CALIB_GRAPH_WINDOW::Event(event);
	case CXO_MARK_EVERY:
	case CXO_MARK_CURRENT:
	case CXO_MARK_OUTPUT_TIMES:
	case CXO_MARK_NONE:
		// The event code itself serves as the marker mode. It is kept here because the
		// calculator's own copy can be reset from the map.
		marker_mode = event.type;
		if (calculator)
			calculator->Set_Marker_Mode(event.type);
		Redisplay();
		return event.type;
	case CXO_SET_RANGE:
		Set_Axes();
		return event.type;
	case CXO_RESET_RANGE:
		// The kept axes are dropped here and in the calculator, which gets a region again at the
		// next Build_Graph.
		region_set = 0;
		if (calculator)
			calculator->Set_Graph_Window(nullptr);
		Redisplay();
		return event.type;
	default:
		return CALIB_GRAPH_WINDOW::Event(event);
	}
}
