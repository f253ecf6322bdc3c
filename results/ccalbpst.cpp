/*
 * Runs a results view built around observation points instead of contours, with a constant kind
 * record supplying whatever differs between flow and concentration. Add_Tools shows the buttons,
 * overlay and residual labels and starts picking; Remove_Tools takes the buttons off again. In
 * between, Event offers each event to the observation handling first, then to its own cases, and
 * hands the rest to POST_MODULE. Show_Status fetches the reader whose output times are stepped.
 */
#include "results/ccalbpst.h"

#include "boundaries/obs_list.h"
#include "graphics/drawlayr.h"
#include "results/out_serv.h"
#include "shell/modenum.h"
#include "widgets/events.h"
#include "widgets/helpbar.h"
#include "widgets/helpbtn.h"

#include <cstdio>

// Just one of the two reader requests is filled in each kind; Show_Status chooses the reader type
// by whether the flow one is set.
const CALIBRATION_VIEW_KIND FLOW_CALIBRATION_VIEW = {"Calibrate module", &HEAD_GRAPHS, "Head vs. Time", 50, RET_FLOW_OVERLAY,
	{RET_HEAD_DATA, {}}, {".DVT", ".KPL"}};
const CALIBRATION_VIEW_KIND CONCENTRATION_CALIBRATION_VIEW = {"Concentration calibrate module", &CONCENTRATION_GRAPHS,
	"Conc. vs. Time", 62, OBSERVATION_LIST::CONCENTRATION_REQUEST, {{}, RET_CONC_DATA}, {".UCN", nullptr}};

namespace {

const BTF_FLAGS SENDS = BTF_NO_TOGGLE | BTF_SEND_MESSAGE;
const WOF_FLAGS TENTHS = WOF_MINICELL | WOF_JUSTIFY_CENTER;

} // namespace

// The kind is kept by reference, so the record must outlive the module. With first_row 50 the
// buttons land on rows 50, 56, 62 and 68.
CALIBRATION_POST_MODULE::CALIBRATION_POST_MODULE(UIW_WINDOW *owner_, const CALIBRATION_VIEW_KIND &kind_)
	: OBSERVATION_VIEW<POST_MODULE>(*kind_.graphs, owner_, kind_.module_name), kind(kind_)
{
	const struct
	{
		const char *text;
		EVENT_TYPE event;
		UI_HELP_CONTEXT help;
	} tools[BUTTONS] = {{"Select", OBS_SELECT, 16001}, {"Calc. vs. Obs.", OBS_CALC_VS_OBS, 16002},
		{kind.versus_time, OBS_VERSUS_TIME, 16004}, {"Inspect", INSPECT, 0}};
	for (int i = 0; i < BUTTONS; ++i)
		buttons[i] = new MENU_BUTTON(10, kind.first_row + 6 * i, 140, tools[i].text, SENDS, TENTHS, nullptr,
			tools[i].event, tools[i].help);
	select_button = buttons[0];
}

CALIBRATION_POST_MODULE::~CALIBRATION_POST_MODULE()
{
	inspector.Close();
	for (MENU_BUTTON *button : buttons)
	{
		// The module owns its buttons: each leaves the owner before it is deleted, so the owner is
		// not left with a dead pointer.
		Remove_From_Owner(button, nullptr);
		delete button;
	}
}

DRAWING_LAYER *CALIBRATION_POST_MODULE::Overlay() const
{
	// The overlay is the observation list of its kind and a drawing layer at once.
	return dynamic_cast<DRAWING_LAYER *>(Ask(owner, kind.overlay_request));
}

int CALIBRATION_POST_MODULE::Set_Tool(int tool_)
{
	// A pick in progress is ended before the tool changes, and the base class then finds the new
	// tool already in place.
	if (tool == OBS_PICK_TOOL)
	{
		End_Pick();
		tool = tool_;
	}
	selection_state = NO_SELECTION;
	return POST_MODULE::Set_Tool(tool_);
}

void CALIBRATION_POST_MODULE::Show_Status()
{
	if (!owner)
		return;
	time_request = RET_OUTPUT_TIME_INDEX;
	if (kind.reader.flow)
	{
		MF_DATA *heads = Ask(owner, kind.reader.flow);
		reader.reset(heads ? new READER_TIMES<MF_DATA>(heads) : nullptr);
	}
	else
	{
		MT_DATA *concentrations = Ask(owner, kind.reader.transport);
		reader.reset(concentrations ? new READER_TIMES<MT_DATA>(concentrations) : nullptr);
	}
	layer = Overlay();
	if (status_bar)
		status_bar->Information(I_SET_TEXT, const_cast<char *>(kind.module_name));
}

void CALIBRATION_POST_MODULE::Add_Tools()
{
	POST_MODULE::Add_Tools();
	if (DRAWING_LAYER *overlay = Overlay())
		overlay->Set_Visible(1);
	for (MENU_BUTTON *button : buttons)
		Add_To_Owner(button, nullptr);
	if (owner)
		owner->helpContext = PICK_HELP;
	// The versus-time button goes first, the reverse of the order on screen.
	Offer_Observations(buttons[2], buttons[1]);
	// The view is there to show the residuals: their labels come on with it.
	if (DRAWING_LAYER *labels = selector.Layer())
	{
		labels->Set_Visible(1);
		if (Result_Services().recalculate)
			Result_Services().recalculate(labels);
	}
	// A click picks an observation point at once.
	tool = OBS_PICK_TOOL;
	// Tool and state are written directly because Set_Tool would reset the state to NO_SELECTION.
	selection_state = OBS_SINGLE_STATE;
	selector.Event(UI_EVENT(OBS_SINGLE));
	select_button->Release();
}

void CALIBRATION_POST_MODULE::Remove_Tools()
{
	inspector.Close();
	// The buttons are only detached here, so Add_Tools can show them again; the destructor deletes
	// them.
	for (MENU_BUTTON *button : buttons)
		Remove_From_Owner(button, nullptr);
	POST_MODULE::Remove_Tools();
}

EVENT_TYPE CALIBRATION_POST_MODULE::Event(const UI_EVENT &event)
{
	EVENT_TYPE picked = Observation_Event(event);
	// An answer of -3 means the observation handling did not take the event; any other answer ends
	// it here.
	if (picked != -3)
		return picked;
	switch (event.type)
	{
	case TOOL_ENDS:
		Set_Tool(NO_TOOL);
		return event.type;
	case CP_OPTIONS:
		// The overlay's own settings window, when there is an overlay.
		Open_Settings_Window(Overlay());
		return event.type;
	case SAVE_DATA_AS:
		for (const char *extension : kind.copied)
			if (extension)
				Copy_Project_File(static_cast<const SAVE_AS_RECORD *>(event.data), extension);
		return event.type;
	case INSPECT:
		Set_Tool(NO_TOOL);
		inspector.Open(this);
		return event.type;
	case E_MOUSE:
	{
		// The base class sees the pointer first, and its answer is returned whether or not the
		// inspector follows.
		EVENT_TYPE answer = POST_MODULE::Event(event);
		double x = 0.0, y = 0.0;
		if (inspector.Window() && Map_Position(event, x, y))
			inspector.Follow(x, y);
		return answer;
	}
	default:
		return POST_MODULE::Event(event);
	}
}

namespace {

MODULE *Make_Concentration_Calibration_View(UIW_WINDOW *owner)
{
	return new CONC_CALIB_POST_MODULE(owner);
}

} // namespace

void Install_Concentration_Calibration_View()
{
	Set_Result_Module_Maker(MODE_CONC_CALIBRATION_VIEW, Make_Concentration_Calibration_View);
}
