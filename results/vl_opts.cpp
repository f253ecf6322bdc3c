/*
 * Lets the user edit the calculator's VELOCITY_SETTINGS in place. The constructor fills the fields
 * from those settings. Clicks on the scaling buttons go to the calculator at once, while scale,
 * count and colours wait in the fields until OK runs Store. Store writes them back, compares them
 * with the values before, and then does nothing more, passes on the new look, or builds the
 * vectors again.
 */
#include "results/vl_opts.h"

#include <algorithm>
#include <cstdio>

#include "core/numfmt.h"
#include "kit/ui_evt.h"
#include "kit/uiw_frame.h"
#include "results/vl_lcalc.h"
#include "widgets/bcontrol.h"
#include "widgets/c_pick.h"
#include "widgets/helpbtn.h"
#include "widgets/optgroup.h"
#include "widgets/statuswin.h"

namespace {

int Selected(const UI_WINDOW_OBJECT *button)
{
	return (button->woStatus & WOS_SELECTED) != 0;
}

// Touches only the selected bit, so the button's other status bits survive.
void Select(UI_WINDOW_OBJECT *button, int on)
{
	if (on)
		button->woStatus |= WOS_SELECTED;
	else
		button->woStatus &= ~WOS_SELECTED;
	button->Native_Update();
}

} // namespace

VELOCITY_OPTIONS_DIALOG::VELOCITY_OPTIONS_DIALOG(VL_LCALC *calc_)
	: BASE_DIALOG(5, 3, 58, 10, WOF_NO_FLAGS, WOAF_NO_SIZE | WOAF_DIALOG_OBJECT), calc(calc_)
{
	VELOCITY_SETTINGS *s = calc->Settings();
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE("Velocity options");
	// The count drawn: at least one vector (the pattern divides the view by the count), at
	// most one per cell along the longer side of the view.
	int count = calc->Vector_Count();
	// Direction mode has a scale factor of its own; Store picks the same one of the two when it
	// writes back.
	double value = s->mode == VL_DIRECTION ? s->direction_scale : s->scale;
	range = Gv_Format("1..%d", calc->Most_Vectors());
	vectors = new INTEGER_FIELD(16, 1, 15, &count, range.c_str());
	scale = new REAL_FIELD(16, 2, 15, &value);
	// Stays empty in a mode that is neither projection nor magnitude, direction for one.
	char text[40] = "";
	if (s->mode == VL_PROJECTION)
		std::snprintf(text, sizeof text, "%2.2g %s", calc->Largest_Plane_Speed(), s->unit);
	else if (s->mode == VL_MAGNITUDE)
		std::snprintf(text, sizeof text, "%2.2g %s", calc->Largest_Speed(), s->unit);
	maximum = new HELP_STRING(16, 3, 15, text, 20, STF_NO_FLAGS, NO_HELP_CONTEXT, nullptr, WOF_BORDER | WOF_VIEW_ONLY);
	*this + new LABEL_PROMPT(70, 12, "Vectors:") + vectors + new LABEL_PROMPT(30, 22, "Scale factor:") + scale +
		new LABEL_PROMPT(30, 32, "Max velocity:") + maximum;

	*this + new LABEL_PROMPT(410, 5, "Colors");
	static const char *const names[3] = {"Outward", "Inward", "In plane"};
	// The order outward, inward, in plane fixes the meaning of colours[0] to colours[2] in Store
	// and in the reset.
	const int values[3] = {s->outward, s->inward, s->in_plane};
	for (int k = 0; k < 3; ++k)
	{
		colours[k] = new COLOR_PICK(38, k + 1);
		colours[k]->Set_Color(values[k]);
		*this + new LABEL_PROMPT(500, 12 + 10 * k, names[k]) + colours[k];
	}

	autoscale = new HELP_BUTTON(20, 5, 13, "Autoscale", BTF_CHECK_BOX | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr,
		VL_AUTOSCALE_EVENT);
	group = new OPTION_GROUP(380, 42, 16, 3, "Scaling type", WNF_NO_FLAGS, WOF_MINICELL);
	fixed = new HELP_BUTTON(1, 1, 14, "Fixed scale", BTF_RADIO_BUTTON | BTF_SEND_MESSAGE, WOF_NO_FLAGS, nullptr,
		VL_FIXED_SCALE_EVENT);
	variable = new HELP_BUTTON(1, 2, 14, "Variable scale", BTF_RADIO_BUTTON | BTF_SEND_MESSAGE, WOF_NO_FLAGS, nullptr,
		VL_VARIABLE_SCALE_EVENT);
	*group + fixed + variable;
	*this + autoscale + group;
	if (s->Autoscale())
	{
		Select(autoscale, 1);
		Select(fixed, s->Fixed_Scale() != 0);
		Select(variable, s->Variable_Scale() != 0);
	}
	else
		Enable_Scaling(0);
	*this + new HELP_BUTTON(20, 6, 13, "&Reset", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr,
				VO_RESET) +
		new HELP_BUTTON(3, 5, 12, "&OK", BTF_NO_TOGGLE | BTF_SEND_MESSAGE | BTF_DEFAULT_BUTTON, WOF_JUSTIFY_CENTER,
			nullptr, OK_EVENT) +
		new HELP_BUTTON(3, 6, 12, "&Cancel", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr, CANCEL_EVENT);
	// Scaling clicks can alter the settings before OK, so Store needs the flags as they stood at
	// opening.
	opening_flags = s->flags;
}

void VELOCITY_OPTIONS_DIALOG::Enable_Scaling(int on)
{
	Show_Selectable(fixed, on);
	Show_Selectable(variable, on);
	group->Redisplay();
}

void VELOCITY_OPTIONS_DIALOG::Scaling_Step(const UI_EVENT &event)
{
	calc->Event_Filter(event);
	calc->Rescale();
}

void VELOCITY_OPTIONS_DIALOG::Store()
{
	VELOCITY_SETTINGS *s = calc->Settings();
	int busy = MOUSE_WAIT(eventManager);
	int old_colours[3] = {s->outward, s->inward, s->in_plane};
	int old_count = s->vectors;
	// A reference, so the assignment below lands in the scale of the current mode; old_scale must
	// be copied before it.
	double &edited = s->mode == VL_DIRECTION ? s->direction_scale : s->scale;
	double old_scale = edited;
	edited = scale->Get_Value();
	// A count kept as it was shown keeps the settings' own, which a larger view may draw.
	int count = std::clamp(vectors->Get_Value(), 1, calc->Most_Vectors());
	// With 500 stored but 200 drawn and shown, an untouched field gives 200, equal to
	// Vector_Count(), and the 500 stays.
	if (count != calc->Vector_Count())
		s->vectors = count;
	s->outward = colours[0]->Get_Color();
	s->inward = colours[1]->Get_Color();
	s->in_plane = colours[2]->Get_Color();
	MOUSE_PREVIOUS_STATE(eventManager, busy);

	if (Selected(variable))
		s->Set_Scaling(VL_VARIABLE_SCALE);
	else if (Selected(fixed))
		s->Set_Scaling(VL_FIXED_SCALE);
	// Must precede the comparison below, which reads s->flags. With neither radio button selected
	// the scaling type is left as it was.
	s->Set_Flag(VL_AUTOSCALE, Selected(autoscale));

	// The changed mark counts a scaling click even when the flags end up where they began.
	bool same = old_colours[0] == s->outward && old_colours[1] == s->inward && old_colours[2] == s->in_plane &&
		old_count == s->vectors && old_scale == edited && s->flags == opening_flags && !changed;
	// The settings are already stored here; only the work on the drawing is skipped.
	if (same || !calc->Has_Data())
		return;
	if (old_count == s->vectors)
	{
		// The sets take the new look over without new vectors.
		int colours_now[3] = {s->inward, s->outward, s->in_plane};
		calc->Set_Display_Mode(s->mode);
		// This array has inward first, unlike colours[].
		calc->Set_Colours(colours_now);
		calc->Set_Scale(s->scale);
		calc->Set_Direction_Scale(s->direction_scale);
		return;
	}
	STATUS_WINDOW *status = new STATUS_WINDOW(this, static_cast<STATUS_OWNER *>(nullptr), 0);
	if (windowManager)
	{
		windowManager->Add(status);
		status->Wait();
	}
	calc->Set_Status_Window(status);
	calc->Create_Objects();
	// Detached before the window is removed, so the calculator keeps no pointer to it.
	calc->Set_Status_Window(nullptr);
	STATUS_WINDOW::Remove(status);
	rebuilt = 1;
}

EVENT_TYPE VELOCITY_OPTIONS_DIALOG::Event(const UI_EVENT &event)
{
	VELOCITY_SETTINGS *s = calc ? calc->Settings() : nullptr;
	switch (event.type)
	{
	case VL_AUTOSCALE_EVENT:
		Enable_Scaling(Selected(autoscale));
		Scaling_Step(event);
		return event.type;
	case VL_FIXED_SCALE_EVENT:
	case VL_VARIABLE_SCALE_EVENT:
	{
		changed = 1;
		bool is_fixed = event.type == VL_FIXED_SCALE_EVENT;
		s->Set_Scaling(is_fixed ? VL_FIXED_SCALE : VL_VARIABLE_SCALE);
		// Without autoscale neither radio button may look chosen, though the scaling type has just
		// been stored. Store then finds none selected and keeps that type.
		if (!Selected(autoscale))
			Select(is_fixed ? fixed : variable, 0);
		Scaling_Step(event);
		return event.type;
	}
	case VO_RESET:
		// Reset fills the fields only; these values reach the settings on OK. Store still limits
		// the count: where the view takes at most 12, the 30 becomes 12.
		scale->Set_Value(1.0);
		vectors->Set_Value(30);
		colours[0]->Set_Color(4);
		colours[1]->Set_Color(1);
		colours[2]->Set_Color(2);
		if (Selected(autoscale))
		{
			Select(autoscale, 0);
			Select(fixed, 0);
			Select(variable, 0);
			Enable_Scaling(0);
		}
		// Autoscale is already off when this event is handled, so fixed scaling is stored with its
		// button left unselected. It also sets the changed mark, so a later OK refreshes the
		// vectors.
		Post_Event(VL_FIXED_SCALE_EVENT, nullptr, this);
		return event.type;
	case CANCEL_EVENT:
		Post_Close();
		return event.type;
	case OK_EVENT:
		if (calc)
			Store();
		Post_Close();
		// Posted even when Store found nothing changed.
		Post_Event(REDRAW_VIEW);
		return event.type;
	default:
		return BASE_DIALOG::Event(event);
	}
}
