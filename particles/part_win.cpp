/*
 * Builds the dialogs of the particle tools and turns what happens in their controls into messages.
 * A number field's callback posts COUNT_EVENT or RADIUS_EVENT to its own dialog, whose Event then
 * reads the field and hands the module a newly allocated copy of the value. The direction buttons
 * are passed straight on to the module. OK and Cancel end in Answer, which closes the dialog and
 * posts the result to the owner window; except in the copy dialog, OK must first pass
 * Values_Taken.
 */
#include "particles/part_win.h"

#include "core/valrange.h"

#include "kit/ui_hlp.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_list.h"
#include "kit/uiw_number.h"
#include "kit/uiw_prompt.h"
#include "properties/copywin.h"
#include "widgets/basedlg.h"
#include "widgets/events.h"
#include "widgets/helpbtn.h"
#include "widgets/optgroup.h"

namespace {

// The number fields tell their dialog when a value is accepted or the field is left; the
// count's range is its field's own, which refuses a count out of it as typed.
EVENT_TYPE Count_Function(UI_WINDOW_OBJECT *field, UI_EVENT &, EVENT_TYPE ccode)
{
	// The event carries no value: the dialog reads the field itself when the event arrives.
	if (field && (ccode == L_SELECT || ccode == S_NON_CURRENT))
		Post_Event(PARTICLE_DIALOG::COUNT_EVENT, nullptr, field->Root());
	return 0;
}

// A radius takes a value above 0 too, which the range text of its field cannot say: one of
// 0 is refused as typed with the reason (answering -1 keeps it in the field, marked) and the
// dialog is told nothing.
EVENT_TYPE Radius_Function(UI_WINDOW_OBJECT *field, UI_EVENT &, EVENT_TYPE ccode)
{
	if (!field || (ccode != L_SELECT && ccode != S_NON_CURRENT))
		return 0;
	const VALUE_RANGE &radius = Value_Range(RING_RADIUS_RANGE);
	UIW_REAL *real = static_cast<UIW_REAL *>(field);
	const double value = real->Get_Value();
	if (!radius.Holds(value))
	{
		if (UI_WINDOW_OBJECT::errorSystem)
			UI_WINDOW_OBJECT::errorSystem->Report_Error(UI_WINDOW_OBJECT::windowManager, 0,
				Range_Refusal_Text(radius, value, real->DataGet() ? real->DataGet() : "").c_str());
		return -1;
	}
	Post_Event(PARTICLE_DIALOG::RADIUS_EVENT, nullptr, field->Root());
	return 0;
}

} // namespace

// ---------------------------------------------------------------- common

PARTICLE_DIALOG::PARTICLE_DIALOG(int left, int top, int width, int height, const char *title, UI_HELP_CONTEXT help,
	MODULE *module_)
	: MODULE_POPUP_WINDOW(left, top, width, height, WOF_NO_FLAGS, module_)
{
	helpContext = help;
	*this + new UIW_BORDER + new UIW_TITLE(title);
}

void PARTICLE_DIALOG::Add_Buttons(int left, int top, int step, int help_width, int minicell)
{
	const BTF_FLAGS sends = BTF_NO_TOGGLE | BTF_SEND_MESSAGE;
	const WOF_FLAGS flags = WOF_JUSTIFY_CENTER | (minicell ? WOF_MINICELL : WOF_NO_FLAGS);
	// Minicell positions are tenths of a cell, so 80 there is the same width as 8. The delete
	// dialog's left 10 and step 110 put the buttons at 10, 120 and 230, the same columns as the 1,
	// 12 and 23 that left 1 and step 11 give.
	int width = minicell ? 80 : 8;
	*this + new HELP_BUTTON(left, top, width, "&OK", sends | BTF_DEFAULT_BUTTON, flags, nullptr, OK_EVENT) +
		new HELP_BUTTON(left + step, top, width, "&Cancel", sends, flags, nullptr, CANCEL_EVENT) +
		new HELP_BUTTON(left + 2 * step, top, help_width, "&Help", sends, flags, nullptr, HELP_EVENT);
}

// The starting choice is a status bit set before the buttons join the group, so no direction event
// goes to the module from here; the module has to start with the same direction.
void PARTICLE_DIALOG::Add_Tracking(int height, int backward)
{
	tracking = new OPTION_GROUP(8, 0, 16, height, "Tracking", WNF_AUTO_SELECT);
	HELP_BUTTON *forward_button =
		new HELP_BUTTON(1, 1, 13, "Forward", BTF_RADIO_BUTTON | BTF_SEND_MESSAGE, WOF_NO_FLAGS, nullptr, FORWARD_EVENT);
	HELP_BUTTON *backward_button = new HELP_BUTTON(1, 2, 13, "Backward", BTF_RADIO_BUTTON | BTF_SEND_MESSAGE,
		WOF_NO_FLAGS, nullptr, BACKWARD_EVENT);
	(backward ? backward_button : forward_button)->woStatus |= WOS_SELECTED;
	tracking->Add(forward_button);
	tracking->Add(backward_button);
	*this + tracking;
}

void PARTICLE_DIALOG::Add_Count_Field()
{
	// The line and the circle dialog share this field, so both start at 10 and both take the
	// ring's range.
	int ten = 10;
	// The particles of a circle, as every reader of them takes them too.
	count_field = new UIW_INTEGER(17, 4, 11, &ten, Value_Range(RING_PARTICLES_RANGE).text, NMF_NO_FLAGS,
		WOF_BORDER | WOF_AUTO_CLEAR, Count_Function);
	*this + new UIW_PROMPT(2, 4, "# of Particles") + count_field;
}

int PARTICLE_DIALOG::Values_Taken()
{
	return Number_Fields_In_Range(this);
}

// The event takes `data` along and nothing here frees it, so a caller passes a heap object or
// null, not the address of a local.
void PARTICLE_DIALOG::Answer(EVENT_TYPE type, void *data)
{
	Post_Close();
	UI_WINDOW_OBJECT *owner =
		Ask(Module(), RET_OWNER_WINDOW);
	Post_Event(type, data, owner);
}

void PARTICLE_DIALOG::Count_Changed()
{
	// Dialogs built without Add_Count_Field leave count_field null.
	if (!count_field)
		return;
	int count = count_field->Get_Value();
	if (Module())
	{
		UI_EVENT event(COUNT_EVENT);
		// The int must outlive this call's locals, so it is on the heap; it is not freed here.
		event.data = new int(count);
		Module()->Event(event);
	}
}

EVENT_TYPE PARTICLE_DIALOG::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case OK_EVENT:
		// A value a field refuses, typed or left there, keeps the dialog with the reason.
		if (Values_Taken())
			Answer(event.type, nullptr);
		return event.type;
	case CANCEL_EVENT:
		Answer(event.type, nullptr);
		return event.type;
	case FORWARD_EVENT:
	case BACKWARD_EVENT:
		if (Module())
			Module()->Event(event);
		return event.type;
	case COUNT_EVENT:
		Count_Changed();
		return event.type;
	case REDRAW_VIEW:
	case S_CURRENT:
	{
		// The window handles the event first, so the module's redraw comes after it; the window's
		// answer is the one returned.
		EVENT_TYPE ccode = MODULE_POPUP_WINDOW::Event(event);
		if (Module())
			Module()->Event(UI_EVENT(REDRAW_EVENT));
		return ccode;
	}
	default:
		return MODULE_POPUP_WINDOW::Event(event);
	}
}

// ---------------------------------------------------------------- the five dialogs

SINGLE_PARTICLE_WINDOW::SINGLE_PARTICLE_WINDOW(int left, int top, MODULE *module_)
	: PARTICLE_DIALOG(left, top, 32, 7, "Single Particle", 100, module_)
{
	Add_Tracking(3, 0);
	Add_Buttons(1, 4, 11, 8, 0);
}

LINE_PARTICLE_WINDOW::LINE_PARTICLE_WINDOW(int left, int top, MODULE *module_)
	: PARTICLE_DIALOG(left, top, 32, 9, "Line Particle", 101, module_)
{
	Add_Count_Field();
	Add_Tracking(4, 0);
	Add_Buttons(1, 6, 11, 8, 0);
}

CIRCLE_PARTICLE_WINDOW::CIRCLE_PARTICLE_WINDOW(int left, int top, MODULE *module_, double radius_)
	: PARTICLE_DIALOG(left, top, 32, 9, "Circle Particle", 102, module_), radius(radius_)
{
	Add_Count_Field();
	radius_field = new UIW_REAL(17, 5, 11, &radius, Value_Range(RING_RADIUS_RANGE).text, NMF_NO_FLAGS,
		WOF_BORDER | WOF_AUTO_CLEAR, Radius_Function);
	*this + new UIW_PROMPT(8, 5, "Radius") + radius_field;
	// The circle opens on Backward, while the single and line dialogs open on Forward.
	Add_Tracking(4, 1);
	Add_Buttons(1, 6, 11, 10, 0);
}

EVENT_TYPE CIRCLE_PARTICLE_WINDOW::Event(const UI_EVENT &event)
{
	// OK still goes to the base Event, which reaches this class's Values_Taken through the virtual
	// call.
	if (event.type != RADIUS_EVENT)
		return PARTICLE_DIALOG::Event(event);
	double value = radius_field->Get_Value();
	if (Module())
	{
		UI_EVENT told(RADIUS_EVENT);
		told.data = new double(value);
		Module()->Event(told);
	}
	return event.type;
}

DELETE_PARTICLE_WINDOW::DELETE_PARTICLE_WINDOW(int left, int top, MODULE *module_)
	: PARTICLE_DIALOG(left, top, 32, 4, "Delete Particle", 103, module_)
{
	*this + new LABEL_PROMPT(30, 5, "Click on particles to delete");
	Add_Buttons(10, 20, 110, 80, 1);
}

int CIRCLE_PARTICLE_WINDOW::Values_Taken()
{
	// The base check runs first and a failure there ends the test, so one OK does not refuse
	// twice. The second check is needed for a radius of 0, which the field's range text lets
	// through.
	return PARTICLE_DIALOG::Values_Taken() && Field_In_Range(radius_field, Value_Range(RING_RADIUS_RANGE));
}

COPY_PARTICLE_WINDOW::COPY_PARTICLE_WINDOW(int left, int top, MODULE *module_, int view, int count, int current_)
	: PARTICLE_DIALOG(left, top, 32, 12, "Copy Particle", 104, module_), current(current_)
{
	slice_list = new UIW_VT_LIST(5, 2, 22, 5, nullptr, WNF_SELECT_MULTIPLE, WOF_BORDER);
	Add_Slice_Entries(slice_list, view, count, current);
	select_button = new HELP_BUTTON(11, 7, 10, "Select All", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER,
		nullptr, SELECT_ALL);
	select_button->Set_Tool_State(1); // shown released
	*this + new LABEL_PROMPT(30, 5, "Click on particles to copy") + new LABEL_PROMPT(50, 14, "Copy To") + slice_list +
		select_button;
	Add_Buttons(5, 90, 110, 80, 1);
}

EVENT_TYPE COPY_PARTICLE_WINDOW::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case OK_EVENT:
	{
		// There are no number fields here, so OK skips Values_Taken. The targets leave with the
		// event and are no longer this dialog's to free.
		COPY_TARGETS *targets = new COPY_TARGETS;
		targets->source = current;
		Selected_Slices(slice_list, targets->targets);
		Answer(OK_EVENT, targets);
		return event.type;
	}
	case SELECT_ALL:
		Toggle_Select_All(slice_list, select_button, all_selected);
		return event.type;
	default:
		return PARTICLE_DIALOG::Event(event);
	}
}
