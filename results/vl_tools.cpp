/*
 * Builds the four tool buttons from one table and turns their events into display modes.
 * Choose_Mode maps the event to a mode, stores it in the settings, passes it to the calculator and
 * then lets Show_Mode press the matching button. The buttons belong to this object, which deletes
 * them.
 */
#include "results/vl_tools.h"

#include "core/gvassert.h"
#include "results/vl_layr.h"
#include "widgets/helpbtn.h"

namespace {

struct TOOL
{
	const char *text;
	int top;
	EVENT_TYPE event;
	UI_HELP_CONTEXT help;
};

// The order is that of Button(k) and of the indexes in MODE_BUTTON. Mode numbers run differently:
// mode 3, direction, is button 1, so moving a row means changing MODE_BUTTON too.
const TOOL TOOLS[VELOCITY_TOOLS::BUTTONS] = {
	{"Projection", 50, VL_PROJECTION_EVENT, 15801},
	{"Direction", 56, VL_DIRECTION_EVENT, 15802},
	{"Magnitude", 62, VL_MAGNITUDE_EVENT, 15803},
	{"Inspect Cell", 68, VELOCITY_TOOLS::VL_INSPECT_EVENT, 15809},
};

// The button of each display mode (1 projection, 2 magnitude, 3 direction).
const int MODE_BUTTON[4] = {-1, 0, 2, 1};

} // namespace

VELOCITY_TOOLS::VELOCITY_TOOLS()
{
	for (int k = 0; k < BUTTONS; ++k)
		buttons[k] = new MENU_BUTTON(10, TOOLS[k].top, 140, TOOLS[k].text, BTF_NO_TOGGLE | BTF_SEND_MESSAGE,
			WOF_MINICELL | WOF_JUSTIFY_CENTER, nullptr, TOOLS[k].event, TOOLS[k].help);
}

VELOCITY_TOOLS::~VELOCITY_TOOLS()
{
	for (MENU_BUTTON *button : buttons)
		delete button;
}

int VELOCITY_TOOLS::Mode_Of_Event(EVENT_TYPE event)
{
	switch (event)
	{
	case VL_PROJECTION_EVENT:
		return VL_PROJECTION;
	case VL_DIRECTION_EVENT:
		return VL_DIRECTION;
	case VL_MAGNITUDE_EVENT:
		return VL_MAGNITUDE;
	default:
		return 0;
	}
}

const char *VELOCITY_TOOLS::Mode_Text(int mode)
{
	switch (mode)
	{
	case VL_PROJECTION:
		return "View velocities' projections";
	case VL_DIRECTION:
		return "View velocities' directions";
	case VL_MAGNITUDE:
		return "View velocities' 3D-lengthes";
	default:
		return "";
	}
}

void VELOCITY_TOOLS::Show_Mode(int mode)
{
	if (mode < 1 || mode > 3)
		Gv_Assert_Failed("FALSE", __FILE__, __LINE__);
	for (int m = 1; m <= 3; ++m)
		if (m == mode)
			buttons[MODE_BUTTON[m]]->Press();
		else
			buttons[MODE_BUTTON[m]]->Release();
}

int VELOCITY_TOOLS::Choose_Mode(VELOCITY_LAYER *layer, EVENT_TYPE event)
{
	int mode = Mode_Of_Event(event);
	// The "Inspect Cell" event maps to mode 0 and so ends here.
	if (!mode || !layer || !layer->Calculator())
		return 0;
	VL_LCALC *calc = layer->Calculator();
	// Choosing the current mode again answers 0, which spares the caller a redraw.
	if (calc->Settings()->mode == mode)
		return 0;
	calc->Settings()->mode = mode;
	calc->Set_Display_Mode(mode);
	Show_Mode(mode);
	return 1;
}
