/*
 * Lets the user enter particle release times and the reference time, in a chosen unit or as
 * period, step and fraction of a step. STRESS_PERIOD_TABLE converts between absolute time and that
 * triple by walking the steps of the run. MP3_OPTION_WINDOW holds what both dialogs share: the
 * table, the units, the mode to go back to and the events that keep the two forms in agreement.
 * The release dialog sends its time to the parent module as an event, while the reference dialog
 * writes into the settings. Times are converted from the shown unit to the model's before they
 * leave a dialog.
 */
#include "particles/reltime.h"

#include "core/gvassert.h"
#include "core/numfmt.h"
#include "core/textio.h"
#include "core/textline.h"
#include "core/units.h"
#include "graphics/draw_man.h"
#include "kit/ui_hlp.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_number.h"
#include "kit/uiw_prompt.h"
#include "kit/uiw_string.h"
#include "particles/mp3opt.h"
#include "particles/part_win.h"
#include "particles/part_obj.h"
#include "shell/module.h"
#include "translate/runrec.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"
#include "widgets/helpbtn.h"
#include "widgets/optgroup.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

const int MOST_PERIODS = 100000;

// A period the conversions can walk: finite times, 1 to 5,000 steps, a finite multiplier.
int Walkable(const STRESS_PERIOD &period)
{
	return std::isfinite(period.Start()) && std::isfinite(period.Stop()) && std::isfinite(period.Multiplier()) &&
		period.Time_Steps() >= 1 && period.Time_Steps() <= MOST_TIME_STEPS;
}
const BTF_FLAGS radio = BTF_RADIO_BUTTON | BTF_SEND_MESSAGE;
const BTF_FLAGS push = BTF_NO_TOGGLE | BTF_SEND_MESSAGE;
const WOF_FLAGS mini = WOF_MINICELL;

// The update is posted to the dialog that holds the field, and the dialog does the conversion when
// the event reaches its Event method.
EVENT_TYPE Post_Update(UI_WINDOW_OBJECT *field, EVENT_TYPE type)
{
	if (field)
		Post_Event(type, nullptr, field->Root());
	return 0;
}

// When the absolute field is confirmed or left, the dialog works out the period, step and fraction
// again. Relative_Changed does the reverse for those three fields.
EVENT_TYPE Absolute_Changed(UI_WINDOW_OBJECT *field, UI_EVENT &, EVENT_TYPE ccode)
{
	return ccode == L_SELECT || ccode == S_NON_CURRENT ? Post_Update(field, MP3_OPTION_WINDOW::UPDATE_RELATIVE) : 0;
}

EVENT_TYPE Relative_Changed(UI_WINDOW_OBJECT *field, UI_EVENT &, EVENT_TYPE ccode)
{
	return ccode == L_SELECT || ccode == S_NON_CURRENT ? Post_Update(field, MP3_OPTION_WINDOW::UPDATE_ABSOLUTE) : 0;
}

// Two values equal but for the digits the field's text loses.
int Nearly_Equal(double a, double b)
{
	double diff = std::fabs(std::fabs(a) - std::fabs(b));
	if (a == 0.0 || b == 0.0)
		return diff < 1e-6;
	// The tolerance grows with the values: 1000 and 1000.001 differ by 0.001, under the limit of
	// about 0.002, and count as equal, while 1000 and 1000.01 do not.
	return diff < 1e-6 * (std::fabs(a) + std::fabs(b));
}

const char *const UNIT_NAMES[MP3_OPTION_WINDOW::TIME_UNITS] = {"secs", "mins", "hours", "days", "years"};
// Both arrays are indexed by the unit number, so their order must stay the same. A year is taken
// as 365 days.
const double UNIT_SECONDS[MP3_OPTION_WINDOW::TIME_UNITS] = {1.0, 60.0, 3600.0, 86400.0, 86400.0 * 365.0};

} // namespace

// ---------------------------------------------------------------- stress periods

double First_Step_Length(const STRESS_PERIOD &period)
{
	double length = period.Stop() - period.Start();
	int n = period.Time_Steps();
	double m = period.Multiplier();
	// Without steps the whole period stands as one, which also avoids a division by zero below.
	if (n <= 0)
		return length;
	// Equal steps need their own case: with a multiplier of 1 the formula below would divide zero
	// by zero.
	if (m == 1.0)
		return length / n;
	// The steps form a geometric series that adds up to the period's length. For a length of 70, 3
	// steps and multiplier 2 this gives 70 * (-1) / (-7) = 10, and the steps are 10, 20 and 40.
	return length * (1.0 - m) / (1.0 - std::pow(m, n));
}

// Reads the periods from a file. The list stays null when the file cannot be opened or its count
// is unusable; a damaged period also sets the message that the dialog shows.
particle_times::STRESS_PERIOD_TABLE::STRESS_PERIOD_TABLE(const std::string &path)
{
	FILE *file = std::fopen(path.c_str(), "rt");
	if (!file)
		return;
	std::string line;
	long count = -1;
	// The count is the line's first word, all of it: "3x" is no count of 3.
	if (Gv_Read_Line(file, line))
	{
		std::vector<std::string> words = Line_Words(line);
		if (words.empty() || !Whole_Integer(words[0], count))
			count = -1;
	}
	// A count that is no count, or more periods than a model has, is a file of another kind;
	// so is a period no model has, which would also keep the conversions walking for ever.
	if (count >= 0 && count <= MOST_PERIODS)
	{
		list = new DLLIST<STRESS_PERIOD>;
		for (long i = 0; i < count; ++i)
		{
			STRESS_PERIOD *period = new STRESS_PERIOD;
			std::string refused;
			// A period that cannot be read ends the loop; those before it stay in the list.
			if (!period->Read(file, &refused))
			{
				delete period;
				break;
			}
			// The period joins the list before it is checked, so deleting the list below deletes
			// it too.
			list->Add(period);
			// A period with a word that is no number would convert times by its zeros.
			if (!refused.empty() || !Walkable(*period))
			{
				// The message asks the open file for its line number, so it is put together before
				// the file is closed.
				damage = Gv_Format("%s line %ld: ", path.c_str(), Gv_Line_Read(file)) +
				         (!refused.empty() ? Gv_Format("the value \"%.40s\" of stress period %ld is not a number",
				                                       refused.c_str(), i + 1)
				                           : Gv_Format("stress period %ld holds times or time steps no run takes", i + 1)) +
				         "; the times are given without the run's stress periods.";
				// One bad period discards the whole table, because the times of later periods
				// depend on the lengths of those before.
				delete list;
				list = nullptr;
				break;
			}
		}
	}
	std::fclose(file);
}

particle_times::STRESS_PERIOD_TABLE::~STRESS_PERIOD_TABLE()
{
	// A list that the table does not own is left to its holder.
	if (owned)
		delete list;
}

// Walks the steps from time 0 until one ends at or after t. With steps of 10, 20 and 40 in one
// period, t = 20 passes the first step and falls in the second, which starts at 10: period 1, step
// 2, relative (20 - 10) / 20 = 0.5.
int particle_times::STRESS_PERIOD_TABLE::Absolute_To_Relative(double t, int &period, int &step, double &relative) const
{
	if (!list)
		return 0;
	double elapsed = 0.0;
	int p = 0;
	for (STRESS_PERIOD *sp = list->First(); sp; sp = list->Next())
	{
		++p;
		double dt = First_Step_Length(*sp);
		for (int s = 1; s <= sp->Time_Steps(); ++s)
		{
			// The fraction is measured from the start of this step, so it must be taken before
			// `elapsed` and `dt` move on. A step of no length gives 0 and avoids the division.
			double r = dt != 0.0 ? (t - elapsed) / dt : 0.0;
			elapsed += dt;
			dt *= sp->Multiplier();
			// A time on the border of two steps belongs to the earlier one: t = 10 in the example
			// gives step 1 with relative 1, not step 2 with 0.
			if (t <= elapsed)
			{
				period = p;
				step = s;
				relative = r;
				return 1;
			}
		}
	}
	// A time after the last step has no place in the run, and the output arguments are left
	// unchanged.
	return 0;
}

// The reverse walk: for period 1, step 2, relative 0.5 and steps of 10, 20 and 40 it adds 10 for
// the first step and 0.5 * 20, giving 20. On failure `t` is left unchanged.
int particle_times::STRESS_PERIOD_TABLE::Relative_To_Absolute(int period, int step, double relative, double &t) const
{
	if (!list || period < 1 || period > list->Count() || relative < 0.0 || relative > 1.0)
		return 0;
	double sum = 0.0;
	int p = 0;
	for (STRESS_PERIOD *sp = list->First(); sp; sp = list->Next())
	{
		if (++p < period)
		{
			// Earlier periods count with their whole length, so their steps need no walking.
			sum += sp->Stop() - sp->Start();
			continue;
		}
		// The number of steps differs from period to period, so the step can be checked only once
		// its period is reached.
		if (step < 1 || step > sp->Time_Steps())
			return 0;
		double dt = First_Step_Length(*sp);
		for (int s = 1; s < step; ++s)
		{
			sum += dt;
			dt *= sp->Multiplier();
		}
		t = sum + relative * dt;
		return 1;
	}
	return 0;
}

// ---------------------------------------------------------------- the common base

double MP3_OPTION_WINDOW::Unit_Ratio(int i, int j)
{
	if (i < 0 || i >= TIME_UNITS || j < 0 || j >= TIME_UNITS)
		return 1.0;
	// How many of unit i make one of unit j: for i = 2 (hours) and j = 3 (days) it is 86400 / 3600
	// = 24. An index out of range gives 1, which leaves a time as it is.
	return UNIT_SECONDS[j] / UNIT_SECONDS[i];
}

const char *MP3_OPTION_WINDOW::Unit_Label(int unit)
{
	return unit >= 0 && unit < TIME_UNITS ? UNIT_NAMES[unit] : UNIT_NAMES[0];
}

MP3_OPTION_WINDOW::MP3_OPTION_WINDOW(int left, int top, int width, int height, WOF_FLAGS woFlags, MODULE *owner,
	MODPATH_SETTINGS *settings_, DLLIST<STRESS_PERIOD> *periods)
	: MODULE_POPUP_WINDOW(left, top, width, height, woFlags, owner), settings(settings_), parent(owner)
{
	main_window = Ask(owner, RET_OWNER_WINDOW);
	saved_mode = Ask(main_window, RET_CURRENT_MODE);
	// Cancelling and closing go back to this mode, so there must be a value to read; the
	// destructor deletes it in either case.
	if (!saved_mode)
		saved_mode = new int(0);
	// Periods given by the caller are used first; otherwise they are read from the project's
	// ".gvr" file.
	if (periods)
		table = new STRESS_PERIOD_TABLE(periods);
	else
	{
		const char *project = Ask(main_window, RET_PROJECT_PATH);
		if (project && *project)
		{
			std::string path = project;
			size_t dot = path.find_last_of('.');
			size_t slash = path.find_last_of('/');
			// Only a dot after the last slash starts an extension; one in a folder name stays.
			if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
				path.erase(dot);
			table = new STRESS_PERIOD_TABLE(path + ".gvr");
			if (!table->Loaded())
			{
				// Named every time it is read, not passed over.
				if (!table->Damage().empty() && windowManager)
					windowManager->Add(new WRAPPED_WARNING_WINDOW(70, table->Damage().c_str()));
				// From here on a null table means that no conversion is possible: the update
				// methods return at once and the relative fields are not opened.
				delete table;
				table = nullptr;
			}
		}
	}
	MODEL_UNITS *model_units = Ask(main_window, RET_MODEL_UNITS);
	GV_ASSERT(model_units != NULL);
	// A unit number outside the table of units is taken as seconds, so that it can index the names
	// and factors.
	model_unit = model_units->time >= 0 && model_units->time < TIME_UNITS ? model_units->time : SECOND;
	display_unit = model_unit;
	display_factor = 1.0;
	*this + new UIW_BORDER;
}

MP3_OPTION_WINDOW::~MP3_OPTION_WINDOW()
{
	delete table;
	delete saved_mode;
}

// The choices are added in the order of the unit numbers, so a choice's index is its unit, and
// Cycle_Time_Unit steps through them in the same order.
void MP3_OPTION_WINDOW::Add_Unit_Button(int left, int top, int width)
{
	unit_button = new CYCLE_BUTTON(left, top, width, Unit_Label(SECOND), BTF_NO_TOGGLE, WOF_JUSTIFY_CENTER | WOF_MINICELL,
		CYCLE_UNIT);
	for (int unit = MINUTE; unit < TIME_UNITS; ++unit)
		unit_button->Add_Choice(Unit_Label(unit));
	unit_button->Set_Choice(model_unit);
	*this + unit_button;
}

void MP3_OPTION_WINDOW::Close()
{
	// The close is posted, not carried out here, so the method that asked for it can finish while
	// the window still exists.
	Post_Event(S_CLOSE, nullptr, this);
}

void MP3_OPTION_WINDOW::Switch_Mode(int mode)
{
	if (!main_window)
		return;
	main_window->Event(Mode_Event(SET_MODE, mode));
	// The mode change can make another module current, so the parent is asked for again; events
	// sent afterwards go to the new one.
	parent = Ask(main_window, RET_CURRENT_MODULE);
	GV_ASSERT(parent != NULL);
}

void MP3_OPTION_WINDOW::Cancel()
{
	// The parent is told first, because Switch_Mode replaces it with the module of the restored
	// mode.
	if (parent)
		parent->Event(UI_EVENT(CANCEL_EVENT));
	Switch_Mode(*saved_mode);
	Close();
}

void MP3_OPTION_WINDOW::Show_Relative_Input()
{
	// Period and step mean nothing without the table, so the absolute field stays the one in use.
	if (!table)
		return;
	for (UI_WINDOW_OBJECT *field : {static_cast<UI_WINDOW_OBJECT *>(period_field), static_cast<UI_WINDOW_OBJECT *>(step_field),
			 static_cast<UI_WINDOW_OBJECT *>(relative_field)})
		if (field)
			field->woFlags &= ~WOF_NON_SELECTABLE;
	if (absolute_field)
		absolute_field->woFlags |= WOF_NON_SELECTABLE;
	Redisplay();
}

void MP3_OPTION_WINDOW::Show_Absolute_Input()
{
	for (UI_WINDOW_OBJECT *field : {static_cast<UI_WINDOW_OBJECT *>(period_field), static_cast<UI_WINDOW_OBJECT *>(step_field),
			 static_cast<UI_WINDOW_OBJECT *>(relative_field)})
		if (field)
			field->woFlags |= WOF_NON_SELECTABLE;
	if (absolute_field)
		absolute_field->woFlags &= ~WOF_NON_SELECTABLE;
	Redisplay();
}

void MP3_OPTION_WINDOW::Cycle_Time_Unit()
{
	// The model time is worked out with the old factor before the unit changes; the other order
	// would read the old number in the new unit. A shown 48 hours becomes 2 days.
	double model = absolute_field ? To_Model_Time(absolute_field->Get_Value()) : To_Model_Time(absolute_time);
	// The remainder leads from the last unit, years, back to seconds.
	display_unit = (display_unit + 1) % TIME_UNITS;
	display_factor = Display_Factor();
	absolute_time = To_Display_Time(model);
	if (absolute_field)
		absolute_field->Set_Value(absolute_time);
}

void MP3_OPTION_WINDOW::Update_Relative()
{
	if (!table || !absolute_field)
		return;
	int period = 0, step = 0;
	double relative = 0.0;
	// A time outside the run leaves the period, step and fraction as they were.
	if (!table->Absolute_To_Relative(To_Model_Time(absolute_field->Get_Value()), period, step, relative))
		return;
	stress_period = period;
	time_step = step;
	relative_time = relative;
	period_field->Set_Value(period);
	step_field->Set_Value(step);
	relative_field->Set_Value(relative);
}

void MP3_OPTION_WINDOW::Update_Absolute()
{
	if (!table || !period_field)
		return;
	double t = 0.0;
	// A period, step or fraction out of range leaves the absolute time as it was.
	if (!table->Relative_To_Absolute(period_field->Get_Value(), step_field->Get_Value(), relative_field->Get_Value(), t))
		return;
	absolute_time = To_Display_Time(t);
	absolute_field->Set_Value(absolute_time);
}

EVENT_TYPE MP3_OPTION_WINDOW::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case OK_EVENT:
		OK();
		return event.type;
	case CANCEL_EVENT:
		Cancel();
		return event.type;
	case RELATIVE_INPUT:
		Show_Relative_Input();
		return event.type;
	case ABSOLUTE_INPUT:
		Show_Absolute_Input();
		return event.type;
	case CYCLE_UNIT:
		Cycle_Time_Unit();
		return event.type;
	case UPDATE_ABSOLUTE:
		Update_Absolute();
		return event.type;
	case UPDATE_RELATIVE:
		Update_Relative();
		return event.type;
	// Unlike Cancel, this does not send the parent a cancel event; it only restores the mode and
	// closes.
	case CLOSE_EVENT:
		Switch_Mode(*saved_mode);
		Close();
		return event.type;
	default:
		// The help button sends the dialog's own help context.
		if (helpContext != NO_HELP_CONTEXT && event.type == static_cast<EVENT_TYPE>(helpContext))
		{
			if (helpSystem)
				helpSystem->DisplayHelp(windowManager, helpContext);
			return event.type;
		}
		return MODULE_POPUP_WINDOW::Event(event);
	}
}

// ---------------------------------------------------------------- release times

PARTICLE_RELEASE_WINDOW::PARTICLE_RELEASE_WINDOW(MODULE *owner, MODPATH_SETTINGS *settings_, DLLIST<STRESS_PERIOD> *periods)
	: MP3_OPTION_WINDOW(0, 12, 39, 8, WOF_NO_FLAGS, owner, settings_, periods)
{
	// The "&Help" button sends this number as its event, and the base Event method compares it
	// with helpContext to open the help.
	helpContext = HELP_CONTEXT;
	options = new OPTION_GROUP(5, 0, 35, 3, "", WNF_NO_FLAGS, WOF_MINICELL);
	HELP_BUTTON *same = new HELP_BUTTON(10, 10, 320, "&Release all particles at the same time", radio, mini, nullptr, SAME_TIME);
	HELP_BUTTON *various = new HELP_BUTTON(10, 20, 300, "&Release particles at various times", radio, mini, nullptr, VARIOUS_TIMES);
	options->Add(same);
	options->Add(various);
	hint = new UIW_STRING(30, 32, 300, "", 60, STF_NO_FLAGS, WOF_VIEW_ONLY | WOF_MINICELL);
	release_field = new REAL_FIELD(210, 40, 11, &release_time, "0..1e8", NMF_NO_FLAGS, WOF_BORDER | WOF_AUTO_CLEAR | mini);
	*this + new UIW_TITLE("Particle Release Options") + options + hint + new LABEL_PROMPT(4, 41, "Release particle(s) after ") +
		release_field;
	Add_Unit_Button(330, 40, 44);
	const WOF_FLAGS centred = WOF_JUSTIFY_CENTER | mini;
	*this + new HELP_BUTTON(14, 55, 80, "&OK", push | BTF_DEFAULT_BUTTON, centred, nullptr, OK_EVENT) +
		new HELP_BUTTON(104, 55, 80, "&Cancel", push, centred, nullptr, CANCEL_EVENT) +
		new HELP_BUTTON(194, 55, 80, "&Assign", push, centred, nullptr, ASSIGN) +
		new HELP_BUTTON(284, 55, 80, "&Help", push, centred, nullptr, HELP_CONTEXT);

	// The mode comes first, because Switch_Mode renews `parent`, and the overlay is asked of that
	// module.
	Switch_Mode(PARTICLE_MODE);
	PARTICLE_OVERLAY *overlay =
		Ask(parent, RET_PARTICLE_OVERLAY);
	GV_ASSERT(overlay != NULL);
	if (overlay->Various_Release_Times())
	{
		options->Set_Selection(2);
		// Posted so that the event is handled after the constructor has finished. It puts the
		// parent into picking and shows the hint.
		Post_Event(VARIOUS_TIMES, nullptr, this);
	}
	else
	{
		options->Set_Selection(1);
		// No conversion is needed here, since the dialog opens in the model's own unit.
		Show_Release_Time(overlay->Release_Time());
		Post_Event(SAME_TIME, nullptr, this);
	}
}

void PARTICLE_RELEASE_WINDOW::Show_Release_Time(double t)
{
	release_time = t;
	release_field->Set_Value(t);
}

void PARTICLE_RELEASE_WINDOW::Cycle_Time_Unit()
{
	double shown = release_field->Get_Value();
	// The field shows a rounded text. As long as it agrees with the exact value kept in
	// release_time, the exact one is used, so going through the units does not lose digits at each
	// turn.
	if (!Nearly_Equal(shown, release_time))
		release_time = shown;
	double model = To_Model_Time(release_time);
	display_unit = (display_unit + 1) % TIME_UNITS;
	display_factor = Display_Factor();
	Show_Release_Time(To_Display_Time(model));
}

void PARTICLE_RELEASE_WINDOW::Apply(EVENT_TYPE type)
{
	double shown = release_field->Get_Value();
	if (!Nearly_Equal(shown, release_time))
		release_time = shown;
	double t = To_Model_Time(release_time);
	if (!parent)
		return;
	UI_EVENT event(type);
	// The start and end of the release are the same time, in model units. The parent gets the
	// record through the event's data pointer.
	RELEASE_TIME_RECORD *record = new RELEASE_TIME_RECORD;
	record->mode = 0;
	record->release_time = t;
	record->end_time = t;
	event.data = record;
	parent->Event(event);
}

EVENT_TYPE PARTICLE_RELEASE_WINDOW::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case SAME_TIME:
		// Each choice switches to the particle mode again before it speaks to the parent, so the
		// event reaches the module of that mode.
		Switch_Mode(PARTICLE_MODE);
		if (parent)
			parent->Event(UI_EVENT(RELEASE_ALL));
		hint->DataSet("");
		return event.type;
	case VARIOUS_TIMES:
	{
		Switch_Mode(PARTICLE_MODE);
		PARTICLE_OVERLAY *overlay =
			Ask(parent, RET_PARTICLE_OVERLAY);
		GV_ASSERT(overlay != NULL);
		DRAWING_MANAGER *dm = Ask(main_window, RET_DRAWING_MANAGER);
		GV_ASSERT(dm != NULL);
		// The overlay takes over the drawing manager's present setting before the redraw below
		// uses it.
		overlay->Set_Show_By(dm->Show_By());
		parent->Event(UI_EVENT(PARTICLE_DIALOG::REDRAW_EVENT));
		parent->Event(UI_EVENT(RELEASE_PICKED));
		hint->DataSet(" Click on particle(s) to select");
		return event.type;
	}
	case PICKED:
	case UNPICKED:
		picked = static_cast<PARTICLE *>(event.data);
		// Without a particle in the event the field goes back to 0; otherwise its release time is
		// shown in the chosen unit.
		Show_Release_Time(picked ? To_Display_Time(picked->Release_Time()) : 0.0);
		return event.type;
	case CYCLE_UNIT:
		Cycle_Time_Unit();
		return event.type;
	case ASSIGN:
	// Both send the time to the parent under their own event type, so it can tell "Assign" from
	// "OK". The base class's OK is not reached.
	case OK_EVENT:
		Apply(event.type);
		return event.type;
	case SAVE_DATA:
	case LOAD_DATA:
		if (parent)
			parent->Event(event);
		return event.type;
	default:
		return MP3_OPTION_WINDOW::Event(event);
	}
}

// ---------------------------------------------------------------- reference time

REFERENCE_TIME_WINDOW::REFERENCE_TIME_WINDOW(MODULE *owner, MODPATH_SETTINGS *settings_, DLLIST<STRESS_PERIOD> *periods,
	int tracked)
	: MP3_OPTION_WINDOW(10, 5, 62, tracked == BACKWARD_FROM_END && periods && periods->Count() ? 10 : 9, WOF_NO_FLAGS,
		  owner, settings_, periods)
{
	helpContext = HELP_CONTEXT;
	const WOF_FLAGS field_flags = WOF_BORDER | WOF_AUTO_CLEAR | mini;
	absolute_time = settings ? settings->reference_time : 0.0;
	int last_period = periods ? periods->Count() : 0;
	const STRESS_PERIOD *last = last_period ? periods->Go_To(last_period) : nullptr;
	double end = 0.0;
	// The end of the run is taken as fraction 1 of the last step of the last period: with steps of
	// 10, 20 and 40 that is 10 + 20 + 40 = 70. If the conversion fails, the stored reference time
	// is used.
	int from_end = tracked == ALL_FROM_END && table && last &&
				   table->Relative_To_Absolute(last_period, last->Time_Steps(), 1.0, end);
	if (from_end)
	{
		absolute_time = end;
		stress_period = last_period;
		time_step = last->Time_Steps();
		relative_time = 1.0;
	}
	else if (!table || !table->Absolute_To_Relative(absolute_time, stress_period, time_step, relative_time))
	{
		// Without a table, or for a time outside the run, the fields start at the beginning of the
		// first step.
		stress_period = 1;
		time_step = 1;
		relative_time = 0.0;
	}
	// The fields show the forward particles' time; the backward ones' (the end of the last
	// period, as the run says it) is said beneath them, and the buttons make room for it.
	int note = tracked == BACKWARD_FROM_END && last;
	int buttons_top = note ? 83 : 73;
	format = new OPTION_GROUP(22, 3, 43, 2, "Time format", WNF_NO_FLAGS, WOF_MINICELL);
	HELP_BUTTON *relative_button = new HELP_BUTTON(24, 11, 150, "&Prd/Stp/Rel.Tm", radio, mini, nullptr, RELATIVE_INPUT);
	HELP_BUTTON *absolute_button = new HELP_BUTTON(228, 11, 150, "&Absolute value", radio, mini, nullptr, ABSOLUTE_INPUT);
	format->Add(relative_button);
	format->Add(absolute_button);
	format_relative = relative_button;
	format_absolute = absolute_button;
	// The fields are built from these members, so the values must be worked out before this point.
	// The first three report changes through Relative_Changed, the absolute one through
	// Absolute_Changed.
	period_field = new INTEGER_FIELD(123, 37, 9, &stress_period, nullptr, NMF_NO_FLAGS, field_flags, Relative_Changed);
	step_field = new INTEGER_FIELD(352, 37, 9, &time_step, "0..100", NMF_NO_FLAGS, field_flags, Relative_Changed);
	relative_field = new REAL_FIELD(352, 47, 9, &relative_time, nullptr, NMF_NO_FLAGS, field_flags, Relative_Changed);
	absolute_field = new REAL_FIELD(182, 57, 12, &absolute_time, nullptr, NMF_NO_FLAGS, field_flags, Absolute_Changed);
	*this + new UIW_TITLE("Set Reference Time") + format + new LABEL_PROMPT(22, 28, "Reference time") +
		new LABEL_PROMPT(33, 38, "Period:") + period_field + new LABEL_PROMPT(266, 38, "Step:") + step_field +
		new LABEL_PROMPT(32, 48, "Relative time inside step  (0<=t<=1):") + relative_field +
		new LABEL_PROMPT(31, 58, "Absolute time:") + absolute_field;
	Add_Unit_Button(321, 56, 120);
	if (note)
	{
		// The period's end is in model time, so it carries the model's unit and does not follow
		// the unit button.
		backward_note = new LABEL_PROMPT(31, 71,
			Gv_Format("Backward particles start at the end of the simulation: %g %s", last->Stop(),
				Unit_Label(model_unit)).c_str());
		*this + backward_note;
	}
	const WOF_FLAGS centred = WOF_JUSTIFY_CENTER | mini;
	*this + new HELP_BUTTON(21, buttons_top, 120, "&OK", push | BTF_DEFAULT_BUTTON, centred, nullptr, OK_EVENT) +
		new HELP_BUTTON(185, buttons_top, 120, "&Cancel", push, centred, nullptr, CANCEL_EVENT) +
		new HELP_BUTTON(347, buttons_top, 120, "&Help", push, centred, nullptr, HELP_CONTEXT);
	// The form the time was given in is the one marked; both stay open to entry.
	format->Set_Selection(from_end ? 1 : 2);
}

std::string REFERENCE_TIME_WINDOW::Backward_Note() const
{
	return backward_note ? backward_note->DataGet() : "";
}

void REFERENCE_TIME_WINDOW::OK()
{
	if (settings)
	{
		// The field may show another unit, so its value is converted before it is stored. Only the
		// absolute form is read, which the posted updates keep in step with the other three
		// fields.
		settings->reference_time = To_Model_Time(absolute_field->Get_Value());
		settings->tc_factor = 1.0;
	}
	Close();
}

