/*
 * Edits the length of a transport run, its step limits and when its results are saved. The
 * constructor spreads the settings over the fields, Show_Choices greys those the current choice
 * does not use, Check tests those in use and Store packs them again. One number, _nprs, carries
 * the saving mode: negative for every so many steps, 0 for the end only, positive for the count of
 * listed times. The constructor and Store must agree on that code.
 */
#include "transport/outwin.h"

#include "core/gvassert.h"
#include "core/numfmt.h"
#include "core/units.h"
#include "kit/uiw_frame.h"
#include "kit/ui_hlp.h"
#include "kit/uiw_string.h"
#include "transport/layertab.h"
#include "translate/mt3dset.h"
#include "widgets/bcontrol.h"
#include "widgets/helpbtn.h"
#include "widgets/listedit.h"
#include "widgets/optgroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const char *const STEP_WARNING = "Warning! This is the maximum transport time step size. The actual transport time "
                                 "step is calculated by MT3D and will be used if less than this maximum. Please see "
                                 "Output/Time Steps section in Chapter 3 of the Gravelon Users Manual for more "
                                 "information.";

// Sets the state bit and then updates the native control, so that the box on screen follows the
// bit.
void Tick(UI_WINDOW_OBJECT *box, int on)
{
	if (on)
		box->woStatus |= WOS_SELECTED;
	else
		box->woStatus &= ~WOS_SELECTED;
	box->Native_Update();
}

} // namespace

// A null box counts as not ticked.
int OUTPUT_TIME_STEP_WINDOW::Is_Ticked(const UI_WINDOW_OBJECT *box)
{
	return box && (box->woStatus & WOS_SELECTED) != 0;
}

OUTPUT_TIME_STEP_WINDOW::OUTPUT_TIME_STEP_WINDOW(MT3D_BASIC_SETTINGS *settings_, const MODEL_UNITS *units)
	: BASE_DIALOG(18, 3, 56, 16, WOF_BORDER, WOAF_NO_SIZE | WOAF_DIALOG_OBJECT, 16140), settings(settings_)
{
	GV_ASSERT(settings != NULL);
	simulation_time = settings->_perlen;
	step_size = settings->_dt0;
	// A step count that is zero or negative is replaced by 1000, inside the range the field
	// accepts.
	steps = settings->_mxstrn > 0 ? settings->_mxstrn : 1000;
	// An _nprs of -5 means every 5 steps and shows as 5. The other modes have no interval, so the
	// field starts at 1.
	interval = settings->_nprs < 0 ? -settings->_nprs : 1;
	// The labels show "?" for a unit not chosen, while time_unit, used in messages, is then empty.
	std::string unit = units ? Unit_Text(units->Time_Name(-1)) : "";
	time_unit = Time_Unit_Name(units);
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE("Output & Time step control");

	time_field = new REAL_FIELD(22, 0, 13, &simulation_time);
	steps_field = new INTEGER_FIELD(22, 1, 13, &steps, "1..1000000");
	const BTF_FLAGS box = BTF_CHECK_BOX | BTF_SEND_MESSAGE;
	maximum_step = new HELP_BUTTON(1, 2, 19, "Specify max stepsize:", box, WOF_NO_FLAGS, nullptr, MAXIMUM_STEP);
	step_field = new REAL_FIELD(22, 2, 13, &step_size);
	end_only = new HELP_BUTTON(1, 3, 52, "Save simulation results at the end of simulation only", box, WOF_NO_FLAGS,
		nullptr, END_ONLY);
	*this + new UIW_PROMPT(8, 0, "Simulation time:") + time_field + new UIW_PROMPT(36, 0, (unit + "(s)").c_str()) +
		new UIW_PROMPT(1, 1, "Max # transport steps:") + steps_field + maximum_step + step_field +
		new UIW_PROMPT(36, 2, (unit + "(s)").c_str()) + end_only;

	group = new OPTION_GROUP(1, 4, 52, 8, "Save simulation results at:", WNF_NO_FLAGS);
	const BTF_FLAGS radio = BTF_RADIO_BUTTON | BTF_SEND_MESSAGE;
	at_steps = new HELP_BUTTON(1, 1, 25, "specified transport steps", radio, WOF_NO_FLAGS, nullptr, AT_STEPS);
	at_times = new HELP_BUTTON(27, 1, 24, ("specified times [" + unit + "(s)]").c_str(), radio, WOF_NO_FLAGS,
		nullptr, AT_TIMES);
	interval_field = new INTEGER_FIELD(11, 3, 6, &interval, "1..10000");
	times = new LIST_EDIT_WINDOW(30, 2, 21, 5, 0, WOF_BORDER, WOAF_NO_FLAGS, 0, 0);
	*group + at_steps + at_times + new UIW_PROMPT(2, 3, "Save each") + interval_field + new UIW_PROMPT(18, 3, "step(s)") +
		times;
	// No time may pass the end of the simulation the time field holds when it is checked.
	times->Set_Times(time_unit, [this] { return Field_Empty(time_field) ? -1.0 : time_field->Get_Value(); });
	// A list not yet made starts at the end of the simulation, the list's whole number.
	if (settings->_timprs.empty())
		times->Add(new REAL_VALUE_ROW(std::max(0.0, std::floor(simulation_time))));
	for (double time : settings->_timprs)
		times->Add(new REAL_VALUE_ROW(time));
	save_mass = new HELP_BUTTON(1, 12, 18, "Save .CBM file", BTF_CHECK_BOX, WOF_NO_FLAGS);
	const BTF_FLAGS sends = BTF_NO_TOGGLE | BTF_SEND_MESSAGE;
	*this + group + save_mass +
		new HELP_BUTTON(21, 13, 8, "&OK", sends | BTF_DEFAULT_BUTTON, WOF_JUSTIFY_CENTER, nullptr, OK_EVENT) +
		new HELP_BUTTON(32, 13, 8, "&Cancel", sends, WOF_JUSTIFY_CENTER, nullptr, CANCEL_EVENT) +
		new HELP_BUTTON(43, 13, 8, "&Help", sends, WOF_JUSTIFY_CENTER, nullptr, L_HELP);

	// A step size of 0 stands for no maximum, so the box is ticked only for another value, and the
	// field is open to match.
	Tick(maximum_step, settings->_dt0 != 0.0);
	Show_Selectable(step_field, settings->_dt0 != 0.0);
	Tick(end_only, settings->_nprs == 0);
	// The end-only state shows "specified times" as the choice it would come back to.
	group->Set_Selection(settings->_nprs < 0 ? 1 : 2);
	Tick(save_mass, settings->_savcbm != 0);
	// Comes after the boxes and the group are set, because it works from their state.
	Show_Choices();
	if (windowManager)
		windowManager->Center(this);
	// Times saved as they do not hold are said once the window shows, not mended in silence;
	// the list shows them in order.
	held_fault = settings->_nprs > 0 ? settings->Output_Time_Fault(time_unit) : "";
	if (!held_fault.empty())
	{
		held_fault = "The output times saved with the project do not hold. " + held_fault;
		// Equal neighbours count as sorted: 10, 10, 20 does not get the extra sentence, while 20,
		// 10 does.
		if (!std::is_sorted(settings->_timprs.begin(), settings->_timprs.end()))
			held_fault += " The list shows them in increasing order.";
		// The text waits in held_fault until this event comes back to the window.
		Post_Event(HELD_TIMES_FAULT, nullptr, this);
	}
}

void OUTPUT_TIME_STEP_WINDOW::Show_Choices()
{
	// End-only closes both radio buttons, the interval and the list. Otherwise the buttons are
	// open, and either the interval or the list is, never both.
	int free = !Is_Ticked(end_only);
	int by_steps = Is_Ticked(at_steps);
	Show_Selectable(at_steps, free);
	Show_Selectable(at_times, free);
	Show_Selectable(interval_field, free && by_steps);
	times->Enable(free && !by_steps);
	// The list is told to redraw after its enabled state has changed.
	times->Event(UI_EVENT(S_REDISPLAY));
}

void OUTPUT_TIME_STEP_WINDOW::Store()
{
	// The list is rebuilt before _nprs is set, since its size becomes _nprs in the specified-times
	// mode. The times are kept in the other modes too, so they are there if the user switches
	// back.
	settings->_timprs.clear();
	for (UI_WINDOW_OBJECT *object = times->First(); object; object = object->Next())
		if (auto *row = dynamic_cast<REAL_VALUE_ROW *>(object))
			if (!row->Is_Blank())
				settings->_timprs.push_back(row->Get_Value());
	// Three listed times store 3, saving every 5 steps stores -5, and end-only stores 0 whatever
	// the radio buttons show.
	if (Is_Ticked(end_only))
		settings->_nprs = 0;
	else if (Is_Ticked(at_times))
		settings->_nprs = static_cast<int>(settings->_timprs.size());
	else
		settings->_nprs = -interval_field->Get_Value();
	settings->_perlen = time_field->Get_Value();
	// An unticked box stores 0, which the constructor reads back as unticked, whatever number is
	// left in the field.
	settings->_dt0 = Is_Ticked(maximum_step) ? step_field->Get_Value() : 0.0;
	settings->_mxstrn = steps_field->Get_Value();
	settings->_savcbm = Is_Ticked(save_mass) ? 1 : 0;
}

// Stops at the first fault, so the user gets one message at a time. Store reads the same fields
// without testing them and relies on this having passed.
bool OUTPUT_TIME_STEP_WINDOW::Check()
{
	// A time refused and left as typed is said again, never taken.
	if (Kit_Recheck_Refused(this))
		return false;
	// Written as a negated comparison so that a value that is not a number is refused along with
	// zero and negative ones.
	if (Field_Empty(time_field) || !(time_field->Get_Value() > 0.0))
	{
		if (errorSystem)
			errorSystem->Report_Error(windowManager, 0, "Simulation time must be > 0");
		return false;
	}
	// The other numbers in use are needed too: an empty one is never taken as 0.
	if (Field_Empty(steps_field))
	{
		Say_Empty("\"Max # transport steps\"");
		return false;
	}
	// The step size matters only while its box is ticked; unticked, an empty field does no harm
	// because Store writes 0.
	if (Is_Ticked(maximum_step) && Field_Empty(step_field))
	{
		Say_Empty("The maximum step size");
		return false;
	}
	// The interval is needed only when saving by steps, so an empty one passes in the other two
	// modes.
	if (!Is_Ticked(end_only) && Is_Ticked(at_steps) && Field_Empty(interval_field))
	{
		Say_Empty("The number of steps between saved results");
		return false;
	}
	// The times in use must lie in the simulation, each after the one before: the engine
	// never reaches a later time and passes one out of order.
	if (!Is_Ticked(end_only) && Is_Ticked(at_times))
	{
		// Gathers the rows as Store does, skipping blank ones, so the times checked are the times
		// stored.
		std::vector<double> listed;
		for (UI_WINDOW_OBJECT *object = times->First(); object; object = object->Next())
			if (auto *row = dynamic_cast<REAL_VALUE_ROW *>(object))
				if (!row->Is_Blank())
					listed.push_back(row->Get_Value());
		// Measured against the simulation time now in the field, not the one in the settings,
		// which may still be the old value.
		std::string fault = Time_List_Fault(listed, time_field->Get_Value(), time_unit);
		if (!fault.empty())
		{
			if (errorSystem)
				errorSystem->Report_Error(windowManager, 0, fault.c_str());
			return false;
		}
	}
	return true;
}

EVENT_TYPE OUTPUT_TIME_STEP_WINDOW::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	// The three events share one answer, because Show_Choices reads the state of the buttons and
	// not which of them was clicked.
	case END_ONLY:
	case AT_TIMES:
	case AT_STEPS:
		Show_Choices();
		return event.type;
	case HELD_TIMES_FAULT:
		if (windowManager)
			windowManager->Add(new WRAPPED_WARNING_WINDOW(67, held_fault.c_str()));
		return event.type;
	case MAXIMUM_STEP:
	{
		int on = Is_Ticked(maximum_step);
		Show_Selectable(step_field, on);
		// The warning comes up only when the box is switched on; opening the window with it
		// already ticked does not raise it.
		if (on && windowManager)
			windowManager->Add(new WRAPPED_WARNING_WINDOW(67, STEP_WARNING));
		return event.type;
	}
	default:
		return BASE_DIALOG::Event(event);
	}
}
