/*
 * Turns pointer picks and finished outlines into selections of observation points, and opens the
 * graphs that compare them with the calculated values. A view passes its events to the selector,
 * which sends a pick to the overlay, then to the residual layer, and posts a redraw. Set_Kind has
 * to find the overlay, or one be handed in by event, before a pick has any effect. The graph
 * functions use one availability test both for greying buttons and for opening windows.
 */
#include "results/sel_obs.h"

#include "boundaries/obs_list.h"
#include "core/numfmt.h"
#include "core/units.h"
#include "graphics/device.h"
#include "kit/uiw_frame.h"
#include "results/out_serv.h"
#include "results/requests.h"
#include "shell/gridnav.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"
#include "widgets/filesel.h"
#include "widgets/helpsys.h"

namespace {


} // namespace

// The header's extern declaration gives these constants external linkage, which a const object at
// namespace scope would otherwise lack. Open_Graph puts the unit into the label; a scatter of 0,
// as for drawdowns, rules out "Calc. vs. Obs.".
const OBSERVATION_GRAPHS HEAD_GRAPHS = {1, RET_HEAD_CALIBRATION, "Head Vs. Time", "Head[%s]", 1,
	" .KPL invalid or not found! Run ModFlow first!"};
const OBSERVATION_GRAPHS DRAWDOWN_GRAPHS = {1, RET_DDN_CALIBRATION, "Drawdown Vs. Time", "Drawdown[%s]", 0,
	" .DVT invalid or not found! Run ModFlow first!"};
const OBSERVATION_GRAPHS CONCENTRATION_GRAPHS = {2, RET_CONC_CALIBRATION, "Conc. Vs. Time", "Conc.[%s]", 1,
	".OBS file invalid or not found! Run MT3D first!"};

// ---------------------------------------------------------------- the selector

OBSERVATION_SELECTOR::OBSERVATION_SELECTOR(UI_WINDOW_OBJECT *owner_, GRID_NAV_MODULE *view_, LOCATE locate_)
	: owner(owner_), view(view_), locate(std::move(locate_))
{
}

int OBSERVATION_SELECTOR::Set_Kind(int kind_)
{
	kind = kind_;
	// Cleared first, so a failed lookup cannot leave pointers of the former kind.
	_clb = nullptr;
	_clr = nullptr;
	if (!owner || (kind != 1 && kind != 2))
		return 0;
	_clb = Ask(owner, kind == 1 ? RET_FLOW_OVERLAY : OBSERVATION_LIST::CONCENTRATION_REQUEST);
	_clr = Ask(owner, kind == 1 ? RET_FLOW_RESIDUALS : RET_CONC_RESIDUALS);
	return _clb && _clr;
}

EVENT_TYPE OBSERVATION_SELECTOR::Tell(EVENT_TYPE type, void *data)
{
	if (!_clb)
		return -2;
	UI_EVENT pick(type);
	pick.data = data;
	// Both receivers are called directly rather than through the queue, because the data of a
	// single pick is the address of a local variable in Event. The overlay goes first, as the
	// residual layer labels the points it has selected.
	EVENT_TYPE answer = _clb->Select_Event(pick);
	if (_clr && Result_Services().residual_event)
		Result_Services().residual_event(_clr, pick);
	// The points and their labels are drawn again with the map.
	Post_Event(REDRAW_VIEW);
	return answer;
}

EVENT_TYPE OBSERVATION_SELECTOR::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case OBS_SINGLE:
		mode = OBS_SINGLE_STATE;
		return event.type;
	case OBS_BOX:
		mode = CELL_EDIT_MODULE::WINDOW_FIRST_CORNER;
		return event.type;
	case OBS_POLYGON:
		mode = CELL_EDIT_MODULE::POLYGON;
		return event.type;
	case OBS_SET_OVERLAY:
		_clb = static_cast<OBSERVATION_LIST *>(event.data);
		return event.type;
	case OBS_SET_LAYER:
		_clr = static_cast<DRAWING_LAYER *>(event.data);
		return event.type;
	case E_MOUSE:
	{
		double px = 0.0, py = 0.0;
		DEVICE *device = view ? view->Output_Device() : nullptr;
		// Boxes and polygons arrive as finished outlines, so pointer events matter here only in
		// single mode and inside the drawing region.
		if (!device || mode != OBS_SINGLE_STATE || !locate || !locate(event, px, py))
			return -2;
		RAW_CODE raw = event.rawCode;
		// Both bits are needed: a button merely held down, as in a drag, does not pick again.
		if ((raw & M_LEFT) && (raw & M_LEFT_CHANGE))
		{
			PLANE_POINT at{0.0, 0.0};
			device->Device_To_World(px, py, &at.x, &at.y);
			return Tell(OBS_PICK, &at);
		}
		if ((raw & M_RIGHT) && (raw & M_RIGHT_CHANGE))
		{
			mode = 0;
			// Answering -2 to a right press makes the view clear its own selection state too,
			// keeping the two in step.
			return -2;
		}
		return event.type;
	}
	case CELL_EDIT_MODULE::WINDOW_DONE:
		// Ready for the first corner of another box; a closed polygon leaves the mode unchanged.
		mode = CELL_EDIT_MODULE::WINDOW_FIRST_CORNER;
		[[fallthrough]];
	case CELL_EDIT_MODULE::POLYGON_CLOSED:
		region.Set_Points(static_cast<DLLIST<POINT_2D> *>(event.data));
		return Tell(OBS_PICK_POLYGON, &region);
	case KEY_EVENT:
		if (OBSERVATION_VIEW_SERVICES::Is_Escape(event) &&
			(mode == CELL_EDIT_MODULE::POLYGON || mode == CELL_EDIT_MODULE::WINDOW_FIRST_CORNER ||
				mode == OBS_SINGLE_STATE))
			mode = 0;
		return -2;
	default:
		return -2;
	}
}

// ---------------------------------------------------------------- the toolbar

SELECT_TOOLBAR::SELECT_TOOLBAR()
	: BASE_DIALOG(2, 4, 14, 5, WOF_NO_FLAGS, WOAF_NO_SIZE | WOAF_DIALOG_OBJECT, 127)
{
	const BTF_FLAGS sends = BTF_NO_TOGGLE | BTF_SEND_MESSAGE;
	*this + new UIW_BORDER + new UIW_TITLE("Select") +
		new HELP_BUTTON(1, 0, 10, "Single", sends, WOF_JUSTIFY_CENTER, nullptr, OBS_SINGLE) +
		new HELP_BUTTON(1, 1, 10, "Box", sends, WOF_JUSTIFY_CENTER, nullptr, OBS_BOX) +
		new HELP_BUTTON(1, 2, 10, "Polygon", sends, WOF_JUSTIFY_CENTER, nullptr, OBS_POLYGON);
}

EVENT_TYPE SELECT_TOOLBAR::Event(const UI_EVENT &event)
{
	if (event.type == OBS_SINGLE || event.type == OBS_BOX || event.type == OBS_POLYGON)
	{
		// The choice comes back to the current view once the toolbar has gone.
		Post_Close();
		Post_Event(event.type);
		return event.type;
	}
	return BASE_DIALOG::Event(event);
}

// ---------------------------------------------------------------- the views

void OBSERVATION_VIEW_SERVICES::Set_Selectable(UI_WINDOW_OBJECT *object, int selectable)
{
	WOF_FLAGS flag = WOF_NON_SELECTABLE;
	// The flag means not selectable, so enabling an object clears it.
	object->Information(selectable ? I_CLEAR_FLAGS : I_SET_FLAGS, &flag);
	object->Information(I_CHANGED_FLAGS, nullptr);
}

UI_EVENT OBSERVATION_VIEW_SERVICES::Escape()
{
	// Fills in the message and key value, the two fields Is_Escape tests.
	UI_EVENT escape(KEY_EVENT, VK_ESCAPE);
	escape.message.message = WM_KEYDOWN;
	escape.message.wParam = VK_ESCAPE;
	escape.key.value = VK_ESCAPE;
	return escape;
}

int OBSERVATION_VIEW_SERVICES::Is_Escape(const UI_EVENT &event)
{
	// WM_SYSKEYDOWN covers Escape pressed with Alt held.
	return (event.message.message == WM_KEYDOWN || event.message.message == WM_SYSKEYDOWN) &&
		   event.key.value == VK_ESCAPE;
}

int OBSERVATION_VIEW_SERVICES::Graph_Available(UIW_WINDOW *owner, const OBSERVATION_GRAPHS &graphs, EVENT_TYPE type)
{
	const RESULT_SERVICES &services = Result_Services();
	if (type == OBS_CALC_VS_OBS && (!graphs.scatter || !services.calc_vs_obs_window))
		return 0;
	if (type == OBS_VERSUS_TIME && !services.versus_time_window)
		return 0;
	return owner && Ask(owner, graphs.calculator_request) != nullptr;
}

void OBSERVATION_VIEW_SERVICES::Open_Graph(UIW_WINDOW *owner, OWNER_LINK *link, const OBSERVATION_GRAPHS &graphs,
	EVENT_TYPE type)
{
	UI_WINDOW_MANAGER *manager = UI_WINDOW_OBJECT::windowManager;
	if (!manager || !owner)
		return;
	// Repeats the test behind the greying, since the event can arrive without a usable button.
	if (!Graph_Available(owner, graphs, type))
	{
		// Asked for without its calculator, the graph says why there is nothing to show.
		manager->Add(new WARNING_WINDOW(5, 5, graphs.missing));
		return;
	}
	auto *calculator = Ask(owner, graphs.calculator_request);
	auto *files = Ask(owner, RET_FILE_CHOOSER);
	const RESULT_SERVICES &services = Result_Services();
	UIW_WINDOW *window = nullptr;
	if (type == OBS_CALC_VS_OBS)
		window = services.calc_vs_obs_window(owner, link, calculator, files, graphs.kind);
	else
	{
		const MODEL_UNITS *units = Ask(owner, RET_MODEL_UNITS);
		// For heads in feet named "ft" the label becomes "Head[ft]"; without units the brackets
		// stay empty.
		const char *unit = units ? (graphs.kind == 1 ? units->Length_Name(-1) : units->Concentration_Name(1)) : "";
		std::string label = Gv_Format(graphs.versus_label, unit);
		window = services.versus_time_window(owner, link, calculator, graphs.versus_title, label.c_str(), files);
	}
	// A maker may return null, and then no window is added.
	if (window)
		manager->Add(window);
}
