/*
 * Lets the user pick the mass and concentration units with two groups of radio buttons. Each click
 * sends an event that updates a member of the window, and Store copies both members to the model's
 * units. Until then the model is untouched, so closing without storing needs no undoing.
 */
#include "transport/mt3dunit.h"

#include "core/gvassert.h"
#include "core/units.h"
#include "core/utf8.h"
#include "kit/uiw_frame.h"
#include "shell/mainwin.h"
#include "widgets/events.h"
#include "widgets/helpbtn.h"
#include "widgets/optgroup.h"

namespace {

// The button sends its event when clicked; the selected flag only sets how it first appears.
HELP_BUTTON *Radio(int top, const char *text, EVENT_TYPE event, int selected)
{
	HELP_BUTTON *button = new HELP_BUTTON(1, top, 12, Gv_Screen_Text(text).c_str(),
		BTF_RADIO_BUTTON | BTF_SEND_MESSAGE, WOF_NO_FLAGS, nullptr, event);
	if (selected)
		button->woStatus |= WOS_SELECTED;
	return button;
}

} // namespace

MT3D_UNITS_WINDOW::MT3D_UNITS_WINDOW(MODEL_UNITS *units_, EVENT_TYPE continuation_)
	: BASE_DIALOG(0, 0, 36, 8, WOF_NO_FLAGS, WOAF_NO_SIZE | WOAF_DIALOG_OBJECT), units(units_),
	  continuation(continuation_)
{
	GV_ASSERT(units != NULL);
	// What the model has is shown; a unit not chosen yet is offered as the first choice.
	mass = units->mass == 1 ? 1 : 0;
	concentration = units->concentration == 1 ? 1 : 0;
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE("MT3D Units Window");
	mass_group = new OPTION_GROUP(1, 0, 16, 5, "Mass Units", WNF_AUTO_SELECT);
	choices[0] = Radio(1, "Kg", KG, mass == 0);
	choices[1] = Radio(2, "lbs", LBS, mass == 1);
	*mass_group + choices[0] + choices[1];
	concentration_group = new OPTION_GROUP(18, 0, 16, 5, "Concen. Units", WNF_AUTO_SELECT);
	// Micrograms are choice 0 although their event number is the higher of the two, so a choice
	// cannot be worked out from the order of the event numbers.
	choices[2] = Radio(1, "\xB5g/L", MICROGRAMS_PER_LITRE, concentration == 0);
	choices[3] = Radio(2, "mg/L", MG_PER_LITRE, concentration == 1);
	*concentration_group + choices[2] + choices[3];
	const BTF_FLAGS sends = BTF_NO_TOGGLE | BTF_SEND_MESSAGE;
	*this + mass_group + concentration_group +
		new HELP_BUTTON(5, 6, 10, "&OK", sends | BTF_DEFAULT_BUTTON, WOF_JUSTIFY_CENTER, nullptr, OK_EVENT) +
		new HELP_BUTTON(20, 6, 10, "&Cancel", sends, WOF_JUSTIFY_CENTER, nullptr, CANCEL_EVENT);
	if (windowManager)
		windowManager->Center(this);
}

// Returns null for an event that belongs to none of the four buttons.
HELP_BUTTON *MT3D_UNITS_WINDOW::Choice(EVENT_TYPE event) const
{
	for (HELP_BUTTON *button : choices)
		if (button && button->value == event)
			return button;
	return nullptr;
}

EVENT_TYPE MT3D_UNITS_WINDOW::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case KG:
	case LBS:
		// The comparison gives the stored code directly: LBS makes 1, KG makes 0.
		mass = event.type == LBS;
		return event.type;
	case MICROGRAMS_PER_LITRE:
	case MG_PER_LITRE:
		concentration = event.type == MG_PER_LITRE;
		return event.type;
	default:
		// Escape closes the window from here, without going through Store.
		if (Is_Key_Down(event, VK_ESCAPE))
		{
			Post_Close();
			return event.type;
		}
		return BASE_DIALOG::Event(event);
	}
}

void MT3D_UNITS_WINDOW::Store()
{
	// A unit that was not chosen before becomes a real choice here, even if the user accepted the
	// one shown without clicking.
	units->mass = mass;
	units->concentration = concentration;
}

UIW_WINDOW *Make_MT3D_Units_Window(MAIN_WINDOW *owner, EVENT_TYPE continuation)
{
	// An owner that has no units to give gets no window.
	MODEL_UNITS *units = Ask(owner, RET_MODEL_UNITS);
	return units ? new MT3D_UNITS_WINDOW(units, continuation) : nullptr;
}
