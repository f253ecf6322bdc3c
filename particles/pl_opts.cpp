/*
 * Puts a pathline layer's settings into the controls of a window and writes them back only on OK.
 * The constructor fills the controls and notes the opening flags, window end and spacing. While
 * the window is open its events change just the controls: which are open to entry, how the colours
 * are labelled, or all of them on a reset. Store then turns the controls into settings and flag
 * bits, compares the result with the earlier values and posts a redraw only when something
 * differs.
 */
#include "particles/pl_opts.h"

#include "kit/ui_evt.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_string.h"
#include "particles/pl_sett.h"
#include "widgets/bcontrol.h"
#include "widgets/c_pick.h"
#include "widgets/helpbtn.h"
#include "widgets/listedit.h"
#include "widgets/optgroup.h"

#include <string>
#include <vector>

namespace {

const BTF_FLAGS RADIO = BTF_RADIO_BUTTON | BTF_SEND_MESSAGE;
const BTF_FLAGS PUSH = BTF_NO_TOGGLE | BTF_SEND_MESSAGE;

const char *const DIRECTION_LABELS[3] = {"Inward", "Outward", "In plane"};
const char *const POSITION_LABELS[3] = {"Above  ", "Below  ", "In plane"};

} // namespace

// A null button counts as not selected.
int PATHLINE_OPTIONS_WINDOW::Is_Selected(const UI_WINDOW_OBJECT *button)
{
	return button && (button->woStatus & WOS_SELECTED) != 0;
}

// Changes the same status bit that Is_Selected reads. Callers that set "Use time marks" this way
// run Enable_Marks themselves afterwards.
void PATHLINE_OPTIONS_WINDOW::Set_Selected(UI_WINDOW_OBJECT *button, int on)
{
	if (on)
		button->woStatus |= WOS_SELECTED;
	else
		button->woStatus &= ~WOS_SELECTED;
	button->Native_Update();
}

PATHLINE_OPTIONS_WINDOW::PATHLINE_OPTIONS_WINDOW(PATHLINE_SETTINGS *settings_)
	: BASE_DIALOG(5, 2, 60, 18, WOF_NO_FLAGS, WOAF_NO_SIZE | WOAF_DIALOG_OBJECT), settings(settings_)
{
	PATHLINE_SETTINGS *s = settings;
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE("Pathline options");
	std::string unit = std::string(s->time_unit) + "(s)";

	// The pathline type, with the end of the time window.
	double end = s->end, step = s->spacing;
	*this + new LABEL_PROMPT(10, 2, "Pathline type");
	type_group = new OPTION_GROUP(10, 9, 18, 3, "", WNF_NO_FLAGS, WOF_MINICELL);
	steady = new HELP_BUTTON(1, 0, 16, "Steady state", RADIO, WOF_NO_FLAGS, nullptr, PO_STEADY_STATE);
	time_related = new HELP_BUTTON(1, 1, 16, "Time related", RADIO, WOF_NO_FLAGS, nullptr, PO_TIME_RELATED);
	*type_group + steady + time_related;
	window_end = new REAL_FIELD(23, 2, 12, &end);
	*this + type_group + new LABEL_PROMPT(200, 22, "to") + window_end + new LABEL_PROMPT(360, 22, unit.c_str());
	int steady_state = (s->flags & PL_STEADY_STATE) != 0;
	// A group's selection counts from 1 in the order the buttons were added: 1 is "Steady state",
	// 2 is "Time related". The window's end is open to entry only for the second.
	type_group->Set_Selection(steady_state ? 1 : 2);
	Show_Selectable(window_end, !steady_state);

	// The colour scheme and its colours.
	*this + new LABEL_PROMPT(10, 42, "Color scheme");
	scheme_group = new OPTION_GROUP(10, 49, 22, 3, "", WNF_NO_FLAGS, WOF_MINICELL);
	direction = new HELP_BUTTON(1, 0, 20, "Direction highlight", RADIO, WOF_NO_FLAGS, nullptr, PO_DIRECTION);
	segments = new HELP_BUTTON(1, 1, 20, "Segments highlight", RADIO, WOF_NO_FLAGS, nullptr, PO_SEGMENTS);
	*scheme_group + direction + segments;
	*this + scheme_group + new LABEL_PROMPT(400, 42, "Colors");
	int by_direction = (s->flags & PL_DIRECTION_HIGHLIGHT) != 0;
	scheme_group->Set_Selection(by_direction ? 1 : 2);
	// The three colours are the same settings under either scheme; only the words beside them
	// change, so switching the scheme keeps the colours picked.
	const int values[3] = {s->colour1, s->colour2, s->colour3};
	for (int k = 0; k < 3; ++k)
	{
		colours[k] = new COLOR_PICK(40, 5 + k);
		colours[k]->Set_Color(values[k]);
		labels[k] = new LABEL_PROMPT(510, 52 + 10 * k, by_direction ? DIRECTION_LABELS[k] : POSITION_LABELS[k]);
		*this + labels[k] + colours[k];
	}

	// Which pathlines show.
	show_group = new OPTION_GROUP(10, 89, 26, 3, "", WNF_NO_FLAGS, WOF_MINICELL);
	show_all = new HELP_BUTTON(1, 0, 24, "Show all pathlines    ", BTF_RADIO_BUTTON, WOF_NO_FLAGS);
	start_in_layer = new HELP_BUTTON(1, 1, 24, "Start in current layer", BTF_RADIO_BUTTON, WOF_NO_FLAGS);
	*show_group + show_all + start_in_layer;
	*this + show_group;
	show_group->Set_Selection((s->flags & PL_SHOW_ALL) ? 1 : 2);

	// The time marks.
	use_marks = new HELP_BUTTON(1, 12, 20, "&Use time marks", BTF_CHECK_BOX | BTF_SEND_MESSAGE, WOF_NO_FLAGS,
		nullptr, PO_USE_TIME_MARKS);
	marks_group = new OPTION_GROUP(10, 130, 18, 3, "", WNF_NO_FLAGS, WOF_MINICELL);
	regular = new HELP_BUTTON(1, 0, 16, "Regular every", RADIO, WOF_NO_FLAGS, nullptr, PO_REGULAR);
	custom = new HELP_BUTTON(1, 1, 16, "Custom", RADIO, WOF_NO_FLAGS, nullptr, PO_CUSTOM);
	*marks_group + regular + custom;
	spacing = new REAL_FIELD(20, 13, 12, &step);
	marks = new LIST_EDIT_WINDOW(40, 9, 16, 6, 0, WOF_BORDER, WOAF_NO_FLAGS, 0, 0);
	*this + use_marks + marks_group + spacing + new LABEL_PROMPT(330, 132, unit.c_str()) + marks;
	Set_Selected(use_marks, (s->flags & PL_USE_TIME_MARKS) != 0);
	marks_group->Set_Selection((s->flags & PL_CUSTOM_MARKS) ? 2 : 1);
	Fill_Marks(0);
	// Enable_Marks reads the "Use time marks" and "Custom" buttons, so both must be set before
	// this call.
	Enable_Marks();

	// The options are kept with the layer only: "&Save" has nothing to write and shows so.
	auto *save = new HELP_BUTTON(44, 16, 12, "&Save", PUSH, WOF_JUSTIFY_CENTER, nullptr, PO_SAVE);
	*this + new HELP_BUTTON(2, 16, 12, "&OK", PUSH | BTF_DEFAULT_BUTTON, WOF_JUSTIFY_CENTER, nullptr, OK_EVENT) +
		new HELP_BUTTON(16, 16, 12, "&Cancel", PUSH, WOF_JUSTIFY_CENTER, nullptr, CANCEL_EVENT) +
		new HELP_BUTTON(30, 16, 12, "&Reset", PUSH, WOF_JUSTIFY_CENTER, nullptr, PO_RESET) + save;
	Show_Selectable(save, 0);
	// Store compares against these three, while the colours and marks are compared with what the
	// settings hold when OK is pressed.
	opening_flags = s->flags;
	opening_end = s->end;
	opening_spacing = s->spacing;
}

// Empties the list, then fills it with a single mark at 0 for a reset or with the marks of the
// settings. The settings themselves stay as they are.
void PATHLINE_OPTIONS_WINDOW::Fill_Marks(int reset)
{
	// Each row is taken out before it is deleted, so the list never points to a deleted row and
	// First moves on to the next one.
	while (UI_WINDOW_OBJECT *row = marks->First())
	{
		marks->Subtract(row);
		delete row;
	}
	if (reset)
	{
		marks->Add(new REAL_VALUE_ROW(0.0));
		return;
	}
	// The list shows (and OK keeps) at most its number of rows.
	PATHLINE_SETTINGS *s = settings;
	int rows = 0;
	for (double *t = s->marks.First(); t && rows < PL_CUSTOM_MARK_ROWS; t = s->marks.Next(), ++rows)
		marks->Add(new REAL_VALUE_ROW(*t));
}

void PATHLINE_OPTIONS_WINDOW::Label_Colours(int by_direction)
{
	for (int k = 0; k < 3; ++k)
		labels[k]->Information(I_SET_TEXT, const_cast<char *>(by_direction ? DIRECTION_LABELS[k] : POSITION_LABELS[k]));
}

// Opens the mark controls that the buttons call for. With marks on and "Custom" chosen the list is
// open and the spacing closed; with "Regular every" it is the other way round; with marks off all
// of them are closed.
void PATHLINE_OPTIONS_WINDOW::Enable_Marks()
{
	int on = Is_Selected(use_marks);
	int by_custom = Is_Selected(custom);
	Show_Selectable(regular, on);
	Show_Selectable(custom, on);
	Show_Selectable(spacing, on && !by_custom);
	marks->Enable(on && by_custom);
	marks_group->Redisplay();
}

// Copies the controls into the settings. The old colours and marks are saved first, because the
// settings are overwritten before the comparison at the end.
void PATHLINE_OPTIONS_WINDOW::Store()
{
	WAIT_CURSOR busy(eventManager);
	PATHLINE_SETTINGS *s = settings;
	int old_colours[3] = {s->colour1, s->colour2, s->colour3};
	std::vector<double> old_marks, new_marks;
	for (double *t = s->marks.First(); t; t = s->marks.Next())
		old_marks.push_back(*t);
	s->colour1 = colours[0]->Get_Color();
	s->colour2 = colours[1]->Get_Color();
	s->colour3 = colours[2]->Get_Color();
	s->spacing = spacing->Get_Value();
	// The list of marks is rebuilt from the rows; without clearing it first, each OK would add the
	// same marks again.
	s->Clear_Marks();
	for (UI_WINDOW_OBJECT *object = marks->First(); object; object = object->Next())
	{
		auto *row = dynamic_cast<REAL_VALUE_ROW *>(object);
		// A blank row is no mark and is left out, so it is not taken for a time of 0.
		if (row && !row->Is_Blank())
		{
			s->Add_Mark(row->Get_Value());
			new_marks.push_back(row->Get_Value());
		}
	}
	s->end = window_end->Get_Value();
	// The view choice has no control in this window; naming its present bit again leaves that pair
	// as it was.
	int request = s->flags & (PL_PROJECTIONS | PL_SEGMENTS);
	request |= Is_Selected(direction) ? PL_DIRECTION_HIGHLIGHT : PL_SEGMENTS_HIGHLIGHT;
	int marks_on = Is_Selected(use_marks);
	if (marks_on)
		request |= PL_USE_TIME_MARKS;
	// The kind of mark is named even when marks are off, so the choice is still there when they
	// are turned on again.
	request |= Is_Selected(custom) ? PL_CUSTOM_MARKS : PL_REGULAR_MARKS;
	request |= Is_Selected(time_related) ? PL_TIME_RELATED : PL_STEADY_STATE;
	request |= Is_Selected(start_in_layer) ? PL_START_IN_LAYER : PL_SHOW_ALL;
	Set_Pathline_Flags(s, request);
	// Set_Pathline_Flags can set this bit but never clears it. With flags 693 and only the box
	// unticked, the request is 677, the call above leaves 693, and this one gives 677.
	if (!marks_on)
		Clear_Pathline_Flags(s, PL_USE_TIME_MARKS);
	int changed = old_colours[0] != s->colour1 || old_colours[1] != s->colour2 || old_colours[2] != s->colour3 ||
		opening_spacing != s->spacing || old_marks != new_marks || opening_end != s->end || opening_flags != s->flags;
	if (changed)
	{
		redraw_asked = 1;
		Post_Event(REDRAW_VIEW);
	}
}

EVENT_TYPE PATHLINE_OPTIONS_WINDOW::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	// These events touch only the controls; the chosen button is read when OK calls Store.
	case PO_STEADY_STATE:
	case PO_TIME_RELATED:
		Show_Selectable(window_end, event.type == PO_TIME_RELATED);
		return event.type;
	case PO_DIRECTION:
	case PO_SEGMENTS:
		Label_Colours(event.type == PO_DIRECTION);
		return event.type;
	case PO_REGULAR:
	case PO_CUSTOM:
	case PO_USE_TIME_MARKS:
		Enable_Marks();
		return event.type;
	case PO_RESET:
	{
		PATHLINE_SETTINGS *s = settings;
		colours[0]->Set_Color(PL_COLOUR_1);
		colours[1]->Set_Color(PL_COLOUR_2);
		colours[2]->Set_Color(PL_COLOUR_3);
		// The labels, the mark controls and the window's end are set to match the new selections
		// here, as the buttons' own events do after a click.
		Label_Colours(1);
		scheme_group->Set_Selection(1);
		Set_Selected(use_marks, 1);
		marks_group->Set_Selection(1);
		spacing->Set_Value(s->reset_spacing);
		Fill_Marks(1);
		Enable_Marks();
		type_group->Set_Selection(1);
		window_end->Set_Value(s->reset_end);
		Show_Selectable(window_end, 0);
		show_group->Set_Selection(1);
		return event.type;
	}
	case PO_SAVE:
		return event.type;
	// Closing without Store leaves the settings as they were, after a reset too.
	case CANCEL_EVENT:
		Post_Close();
		return event.type;
	case OK_EVENT:
		// A mark refused and left as typed is said again, never taken.
		if (Kit_Recheck_Refused(this))
			return event.type;
		if (settings)
			Store();
		Post_Close();
		return event.type;
	default:
		return BASE_DIALOG::Event(event);
	}
}
