/*
 * Edits time schedules on private copies of a property list and writes them back as a whole. The
 * constructor reads the entries into copies, and the table shows the one at position; an edited
 * table has to go through Store_Table before Go_To replaces its rows. original_rr runs parallel to
 * the rows and holds the rates that Multiply and OK scale. OK checks the last row, stores the
 * table and lets Hand_Over rebuild the list, while Cancel moves just the list's cursor. The
 * default dialog uses the same row helpers to append a first property.
 */
#include "properties/schdwin.h"

#include "core/cube_def.h"
#include "core/gvassert.h"
#include "core/numfmt.h"
#include "core/units.h"
#include "core/utf8.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_scroll.h"
#include "properties/kprp_win.h"
#include "properties/propbtn.h"
#include "properties/propfld.h"
#include "properties/schedrow.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"
#include "widgets/helpbtn.h"
#include "widgets/time_row.h"

#include <algorithm>
#include <cstdio>

namespace {

const WOF_FLAGS FIELD_FLAGS = WOF_AUTO_CLEAR | WOF_BORDER | WOF_MINICELL;
const char *const INVALID_SCHEDULE = "Invalid time schedule";

// A press sends an event whose type is value, so a new button also needs a case in the Event of
// its window.
HELP_BUTTON *Button(int left, int top, int width, const char *text, EVENT_TYPE value, BTF_FLAGS extra = 0)
{
	return new HELP_BUTTON(left, top, width, text, BTF_NO_TOGGLE | BTF_SEND_MESSAGE | extra,
		WOF_MINICELL | WOF_JUSTIFY_CENTER, nullptr, value);
}

std::string Range_Text()
{
	return Gv_Format("1..%i", HIGHEST_AREAL_NUMBER);
}

// Each head two lines over the table at top, centred in a box two cells wider each way than
// the field under it: a head may be wider than its field ("Concentration").
void Add_Headings(UIW_WINDOW *window, const SCHEDULE_KIND &kind, const MODEL_UNITS *units, int top)
{
	const int width = (TIME_ROW::FIELD_WIDTH + 4) * 10;
	const WOF_FLAGS flags = WOF_MINICELL | WOF_JUSTIFY_CENTER;
	for (const SCHEDULE_HEADING &heading : kind.headings)
		*window + new UIW_PROMPT(heading.left - 10, top - 2, width, heading.top, flags) +
			new UIW_PROMPT(heading.left - 10, top + 5, width, Heading_Text(heading, units).c_str(), flags);
}

TIME_SCHEDULE_TABLE *New_Table(int width)
{
	TIME_SCHEDULE_TABLE *table = new TIME_SCHEDULE_TABLE(10, 51, width, 42, 0, WOF_BORDER | WOF_MINICELL);
	// The scroll bar is a child of the table like the rows, which is why the row helpers pick out
	// TIME_ROW objects by cast.
	table->Add(new UIW_SCROLL_BAR(0, 0, 0, 0, SBF_VERTICAL));
	return table;
}

void Clear_Rows(TIME_SCHEDULE_TABLE *table)
{
	UI_WINDOW_OBJECT *object = table->First();
	while (object)
	{
		// The next object is fetched first, because the current one may be deleted before the loop
		// moves on.
		UI_WINDOW_OBJECT *next = object->Next();
		if (dynamic_cast<TIME_ROW *>(object))
			delete table->Subtract(object);
		object = next;
	}
}

std::vector<TIME_ROW *> Rows_Of(TIME_SCHEDULE_TABLE *table)
{
	std::vector<TIME_ROW *> rows;
	for (UI_WINDOW_OBJECT *object = table ? table->First() : nullptr; object; object = object->Next())
		if (TIME_ROW *row = dynamic_cast<TIME_ROW *>(object))
			rows.push_back(row);
	return rows;
}

double Row_Value(TIME_ROW *row, int index)
{
	// A row without a field at this index, or with a field left blank, gives 0.
	REAL_FIELD *field = row->Value_Field(index);
	return field && Field_Answered(field) ? field->Get_Value() : 0.0;
}

void Set_Row_Value(TIME_ROW *row, int index, double value)
{
	if (REAL_FIELD *field = row->Value_Field(index))
	{
		// Row_Value reads an unanswered field as 0, so without clearing the flag the new value
		// would not count.
		field->woFlags &= ~WOF_UNANSWERED;
		field->Set_Value(value);
		field->Information(I_CHANGED_FLAGS, nullptr);
	}
}

// A last row whose Stop is not after its Start goes when other rows stand before it;
// alone it makes the schedule invalid (0, with the warning shown). A field's value out of its
// range is refused first.
int Check_Last_Row(TIME_SCHEDULE_TABLE *table)
{
	// A value a row's field refuses is not taken, whether typed or shown.
	if (!Number_Fields_In_Range(table))
		return 0;
	std::vector<TIME_ROW *> rows = Rows_Of(table);
	TIME_ROW *last = rows.empty() ? nullptr : rows.back();
	// Only the last row is tested. With rows 0 to 10 and 10 to 10, the second fails and is dropped
	// below; a single row 0 to 0 is refused with the warning.
	if (last && !last->Is_Incomplete() && last->Stop() > last->Start())
		return 1;
	// An empty table ends here too. Without a window manager the refusal is silent, but the result
	// is still 0.
	if (rows.size() <= 1)
	{
		if (UI_WINDOW_OBJECT::windowManager)
			UI_WINDOW_OBJECT::windowManager->Add(new WARNING_WINDOW(5, 5, INVALID_SCHEDULE));
		return 0;
	}
	delete table->Subtract(last);
	table->Event(UI_EVENT(S_CHANGED));
	return 1;
}

} // namespace

std::string Heading_Text(const SCHEDULE_HEADING &heading, const MODEL_UNITS *units)
{
	const char *unit = nullptr;
	if (units)
		switch (heading.unit)
		{
		case 0:
			unit = units->Time_Name(-1);
			break;
		case 1:
			unit = units->Recharge_Name(-1);
			break;
		case 3:
			unit = units->Concentration_Name(-1);
			break;
		// Unit 2, length, is handled here together with numbers that have no case of their own.
		default:
			unit = units->Length_Name(-1);
			break;
		}
	return Unit_Heading(heading.bottom, unit);
}

std::string Unit_Heading(const char *format, const char *unit)
{
	std::string text = format ? format : "";
	if (unit)
		return Gv_Screen_Text(Gv_Format(text.c_str(), unit));
	size_t at = text.find("[%s]");
	if (at == std::string::npos)
		return Gv_Screen_Text(text);
	size_t from = at;
	while (from > 0 && text[from - 1] == ' ')
		--from;
	// For "Time [%s]" the bracket is at 5 and from backs up over the space to 4, so 5 characters
	// go and "Time" is left. A bare "[%s]" becomes empty.
	text.erase(from, at + 4 - from);
	return Gv_Screen_Text(text);
}

std::vector<SCHEDULE_PERIOD> Table_Periods(TIME_SCHEDULE_TABLE *table, int values)
{
	std::vector<SCHEDULE_PERIOD> periods;
	for (TIME_ROW *row : Rows_Of(table))
	{
		SCHEDULE_PERIOD period;
		period.start = row->Start();
		period.stop = row->Stop();
		// The second bound is the size of the values array; columns a kind does not have stay 0.
		for (int i = 0; i < values && i < 2; ++i)
			period.values[i] = Row_Value(row, i);
		periods.push_back(period);
	}
	return periods;
}

// ---------------------------------------------------------------- browsing windows

SCHEDULE_PROPERTY_WINDOW::SCHEDULE_PROPERTY_WINDOW(const SCHEDULE_KIND &kind_, FORM form_, int left, int top,
	WOF_FLAGS flags, MODULE *module_, PROPERTY_LIST *list, int number, CELL *cell_)
	: MODULE_POPUP_WINDOW(left, top, kind_.width, kind_.height, flags | WOF_MINICELL, module_), kind(kind_),
	  form(form_), property_list(list), cell(cell_)
{
	MODEL_UNITS *units = Ask(module_, RET_MODEL_UNITS);
	// Go_To counts from 1, so the walk starts just past the placeholders. Position p in copies
	// then matches list entry p + placeholders, provided that read accepts the entries.
	if (property_list)
		for (PROPERTY_DEFINITION *entry = property_list->Go_To(kind.placeholders + 1); entry;
			 entry = property_list->Next())
		{
			SCHEDULE_COPY copy;
			if (kind.read(entry, copy))
				copies.push_back(copy);
		}
	existing = Copy_Count();
	// An empty database is shown as a property 1 of no recharge.
	if (copies.empty())
	{
		SCHEDULE_COPY first;
		first.periods.push_back(SCHEDULE_PERIOD());
		copies.push_back(first);
	}
	position = number >= 1 && number <= Copy_Count() ? number : Copy_Count();
	GV_ASSERT(position >= 1 && position <= Copy_Count());
	// The number and multiplier fields are given the addresses of these members, so both are set
	// before the fields are built.
	typed_number = position;
	multiplier = Copy(position).multiplier;

	static const char *const titles[] = {"Edit %s", "Assign %s", "Edit %s"};
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE(Gv_Format(titles[form], kind.noun).c_str());
	helpContext = kind.help[form];

	std::string range = Range_Text();
	number_field = new INTEGER_FIELD(100, 2, 9, &typed_number, range.c_str(), NMF_NO_FLAGS, FIELD_FLAGS,
		Field_Changed_Hook);
	multiplier_field =
		new REAL_FIELD(228, 16, 9, &multiplier, "0..1e+10", NMF_NO_FLAGS, FIELD_FLAGS, Post_Multiply);
	copy_field = new INTEGER_FIELD(228, 26, 9, &copy_number, range.c_str(), NMF_NO_FLAGS, FIELD_FLAGS,
		Check_Copy_Source);
	multiply_button = Button(11, 16, 210, "Multiply values by:", MULTIPLY_VALUES);
	copy_button = Button(11, 26, 210, "Copy schedule from:", COPY_SCHEDULE);
	*this + new LABEL_PROMPT(10, 4, "Property #") + number_field + multiply_button + multiplier_field + copy_button +
		copy_field;
	Add_Headings(this, kind, units, 38);
	table = New_Table(kind.table_width);
	*this + table;
	*this + Button(kind.button_left[0], 96, kind.button_width, "&OK", OK_EVENT, BTF_DEFAULT_BUTTON) +
		Button(kind.button_left[1], 96, kind.button_width, "&Cancel", CANCEL_EVENT) +
		Button(kind.button_left[2], 96, kind.button_width, "&Help", L_HELP);

	sample = new FILL_BUTTON(kind.sample_left[form], 1, 50, nullptr, BTF_NO_TOGGLE,
		WOF_MINICELL | WOF_NON_SELECTABLE, nullptr, 0);
	*this + new ARROW_BUTTON(kind.previous_left[form], 10, -1, PREVIOUS) +
		new ARROW_BUTTON(kind.next_left[form], 10, 1, NEXT) + sample;
	if (form == ASSIGN_FORM)
	{
		new_button = Button(kind.new_left, 2, 58, "New", NEW);
		*this + new_button;
	}
	// The first property shows without telling the module: the module learns of it when
	// the window shows (activation).
	Fill_Table(Copy(position), form != EDIT_FORM && Is_New(position));
	Show_Colour();
	// This comes after the table is filled, because it enables or greys the rows that exist at the
	// time.
	if (form == ASSIGN_FORM)
		Enable_Editing(Is_New(position));

	// Centred, then moved to the screen's left edge, away from the model view.
	if (windowManager)
	{
		windowManager->Center(this);
		int width_ = relative.Width();
		relative.left = 0;
		// The right edge is inclusive, hence the minus 1 to keep the width.
		relative.right = width_ - 1;
	}
}

SCHEDULE_PROPERTY_WINDOW::~SCHEDULE_PROPERTY_WINDOW()
{
}

int SCHEDULE_PROPERTY_WINDOW::Is_New(int position_) const
{
	// Counts against the list itself, which stays unchanged until Hand_Over. With 4 entries of
	// which 1 is a placeholder, positions 1 to 3 exist and 4 is new.
	return position_ > (property_list ? property_list->Count() - kind.placeholders : 0);
}

TIME_ROW *SCHEDULE_PROPERTY_WINDOW::Row(int index) const
{
	std::vector<TIME_ROW *> rows = Rows_Of(table);
	return index >= 0 && index < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(index)] : nullptr;
}

int SCHEDULE_PROPERTY_WINDOW::Row_Count() const
{
	return static_cast<int>(Rows_Of(table).size());
}

UI_WINDOW_OBJECT *SCHEDULE_PROPERTY_WINDOW::Owner_Window() const
{
	return Ask(Module(), RET_OWNER_WINDOW);
}

void SCHEDULE_PROPERTY_WINDOW::Tell_Module(EVENT_TYPE type, int *number)
{
	Send_To_Module(Module(), type, number);
}

void SCHEDULE_PROPERTY_WINDOW::Add_Row(TIME_ROW *row)
{
	table->Add(row);
	row->Start_Field()->woFlags |= WOF_NON_SELECTABLE;
}

void SCHEDULE_PROPERTY_WINDOW::Fill_Table(const SCHEDULE_COPY &copy, int new_flag)
{
	// Replaces the rows without saving them, so callers store first whatever should be kept. Each
	// row added gets one entry in original_rr, which keeps the two in step.
	Clear_Rows(table);
	original_rr.clear();
	if (new_flag)
	{
		Add_Row(kind.make_row(nullptr));
		original_rr.push_back(0.0);
	}
	else
		for (const SCHEDULE_PERIOD &period : copy.periods)
		{
			Add_Row(kind.make_row(&period));
			original_rr.push_back(period.values[0]);
		}
	// The rates just loaded count as the base, so the factor shown starts again at 1. The
	// multiplier kept in the copy is not touched.
	multiplier = 1.0;
	multiplier_field->Set_Value(multiplier);
	multiplier_field->Information(I_CHANGED_FLAGS, nullptr);
	table->Event(UI_EVENT(S_CHANGED));
}

void SCHEDULE_PROPERTY_WINDOW::Store_Table()
{
	SCHEDULE_COPY &copy = copies[static_cast<size_t>(position - 1)];
	multiplier = multiplier_field->Get_Value();
	// The copy takes the rates as they are shown now. When Multiply rescales the rows afterwards,
	// the copy gets the new rates at the next store.
	copy.periods = Table_Periods(table, kind.values);
	// A multiplier of 0 zeroed the rates: the base rates stay what they were.
	if (copy.multiplier != 0.0)
	{
		original_rr.clear();
		// The shown rates carry the factor stored last time, so dividing by it gives the base
		// back. A rate of 2 multiplied by 3 shows 6; a following factor of 5 first finds 6 / 3 = 2
		// and then shows 10, not 30.
		for (const SCHEDULE_PERIOD &period : copy.periods)
			original_rr.push_back(period.values[0] / copy.multiplier);
	}
	copy.number = position;
	// Set after the division above, which needs the previous factor.
	copy.multiplier = multiplier;
}

void SCHEDULE_PROPERTY_WINDOW::Grey_Starts()
{
	for (TIME_ROW *row : Rows_Of(table))
	{
		row->Start_Field()->woFlags |= WOF_NON_SELECTABLE;
		row->Start_Field()->Information(I_CHANGED_FLAGS, nullptr);
	}
}

void SCHEDULE_PROPERTY_WINDOW::Multiply()
{
	// Storing first brings the base rates up to date with what was typed and reads the new factor
	// into multiplier.
	Store_Table();
	std::vector<TIME_ROW *> rows = Rows_Of(table);
	// A row added since the base rates were recorded keeps the rate it shows.
	for (size_t i = 0; i < rows.size() && i < original_rr.size(); ++i)
		Set_Row_Value(rows[i], 0, original_rr[i] * multiplier);
	// With a factor of 0 the shown rates are all zero and no base can be worked out from them, so
	// typing into the rows is shut off until another factor is applied.
	if (multiplier == 0.0)
		Enable_Window_Fields(table, 0);
	else
	{
		Enable_Window_Fields(table, 1);
		// Enabling the whole table covers the Start fields as well, and these must stay closed to
		// typing.
		Grey_Starts();
	}
	table->Event(UI_EVENT(S_CHANGED));
}

void SCHEDULE_PROPERTY_WINDOW::Warn_Missing(int number, EVENT_TYPE closed)
{
	if (!windowManager)
		return;
	char message[64];
	std::snprintf(message, sizeof message, "Property %d does not exist.", number);
	windowManager->Add(new WARNING_EVENT_WINDOW(5, 5, message, closed));
}

EVENT_TYPE SCHEDULE_PROPERTY_WINDOW::Check_Copy_Source(UI_WINDOW_OBJECT *field, UI_EVENT &, EVENT_TYPE ccode)
{
	// The check runs when the field is left or Enter is pressed; other events pass through.
	if (ccode != S_NON_CURRENT && ccode != L_SELECT)
		return 0;
	SCHEDULE_PROPERTY_WINDOW *window = field ? dynamic_cast<SCHEDULE_PROPERTY_WINDOW *>(field->parent) : nullptr;
	INTEGER_FIELD *copy = dynamic_cast<INTEGER_FIELD *>(field);
	if (!window || !copy)
		return 0;
	int source = copy->Get_Value();
	if (source == window->position || (source >= 1 && source <= window->Copy_Count()))
		return 0;
	// The valid number goes back in before the warning opens, so the refused one is gone when the
	// field is visited again.
	copy->Set_Value(window->position);
	copy->Information(I_CHANGED_FLAGS, nullptr);
	copy->Redisplay();
	window->Warn_Missing(source, WARNING_CLOSED);
	return 0;
}

void SCHEDULE_PROPERTY_WINDOW::Copy_Schedule()
{
	int target = number_field->Get_Value();
	int source = copy_field->Get_Value();
	// Reloading the property on show from its own copy would throw away edits not stored yet.
	if (source == target || source == position)
		return;
	if (source < 1 || source > Copy_Count())
	{
		copy_field->Set_Value(position);
		copy_field->Information(I_CHANGED_FLAGS, nullptr);
		Warn_Missing(source, WARNING_CLOSED);
		return;
	}
	// The target takes the schedule when the table is next stored.
	Fill_Table(Copy(source), 0);
}

void SCHEDULE_PROPERTY_WINDOW::Show_Colour()
{
	// The colour goes by the place in the list, which is placeholders further on than the
	// position.
	Show_Zone_Fill(sample, position + kind.placeholders);
}

void SCHEDULE_PROPERTY_WINDOW::Enable_Editing(int flag)
{
	for (TIME_ROW *row : Rows_Of(table))
		row->Enable(flag);
	// The number field, the arrows and New are left out, so a read-only property can still be left
	// for another one.
	for (UI_WINDOW_OBJECT *control : std::initializer_list<UI_WINDOW_OBJECT *>{multiplier_field, copy_field,
			 multiply_button, copy_button})
	{
		if (flag)
			control->woFlags &= ~WOF_NON_SELECTABLE;
		else
			control->woFlags |= WOF_NON_SELECTABLE;
		control->Information(I_CHANGED_FLAGS, nullptr);
	}
}

void SCHEDULE_PROPERTY_WINDOW::Show_Property()
{
	if (form == EDIT_FORM)
		Fill_Table(Copy(position), 0);
	else
	{
		// A new property gets the blank row just until it has been stored with periods; coming
		// back to it later shows those.
		Fill_Table(Copy(position), Is_New(position) && Copy(position).periods.empty());
		Tell_Module(PROPERTY_CHOSEN, new int(position));
	}
	// The rows were rebuilt above, so their state has to be set anew on every visit.
	if (form == ASSIGN_FORM)
		Enable_Editing(Is_New(position));
	Show_Colour();
}

// Neither stores the old table nor checks the range: both are the caller's part, and the store
// must come first because it writes to the copy at the old position.
void SCHEDULE_PROPERTY_WINDOW::Go_To(int position_)
{
	position = position_;
	number_field->Set_Value(position);
	number_field->Information(I_CHANGED_FLAGS, nullptr);
	Show_Property();
	table->Event(UI_EVENT(S_CHANGED));
}

void SCHEDULE_PROPERTY_WINDOW::Step(int forward)
{
	int to = position + (forward ? 1 : -1);
	// Stepping stops at both ends and does not wrap round.
	if (to < 1 || to > Copy_Count())
		return;
	// Existing properties are read-only in the assign window: only a new one is stored.
	if (form != ASSIGN_FORM || Is_New(position))
		Store_Table();
	Go_To(to);
}

void SCHEDULE_PROPERTY_WINDOW::Number_Typed()
{
	int typed = number_field->Get_Value();
	// Setting the field from code or typing the same number again changes nothing and reloads
	// nothing.
	if (typed == position)
		return;
	if (typed < 1 || typed > Copy_Count())
	{
		Warn_Missing(typed, WARNING_CLOSED);
		number_field->Set_Value(position);
		number_field->Information(I_CHANGED_FLAGS, nullptr);
		return;
	}
	// position still names the property being left, so the table is stored there and not under the
	// typed number.
	if (form != ASSIGN_FORM || Is_New(position))
		Store_Table();
	Go_To(typed);
}

void SCHEDULE_PROPERTY_WINDOW::New_Property()
{
	if (Copy_Count() >= HIGHEST_AREAL_NUMBER)
		return;
	if (Is_New(position))
		Store_Table();
	// The fresh copy has no periods, which is what makes Show_Property give it a blank row. After
	// 3 copies it becomes number 4.
	SCHEDULE_COPY fresh;
	fresh.number = Copy_Count() + 1;
	copies.push_back(fresh);
	Go_To(Copy_Count());
}

int SCHEDULE_PROPERTY_WINDOW::Last_Row_Check()
{
	return Check_Last_Row(table);
}

void SCHEDULE_PROPERTY_WINDOW::Hand_Over()
{
	if (property_list)
	{
		// The list is emptied down to its placeholders and rebuilt from the copies. Removing the
		// same place again and again works because the following entry moves up into it.
		Module_Data_Changed();
		// The placeholders stay in front.
		while (property_list->Count() > kind.placeholders && property_list->Go_To(kind.placeholders + 1))
			property_list->Remove();
		int number = 1;
		for (SCHEDULE_COPY &copy : copies)
		{
			// The rates already include the factor; keeping it in the record as well would apply
			// it twice. Numbers are dealt out again from 1 in the order of the copies.
			copy.multiplier = 1.0;
			copy.number = number++;
			property_list->Add(kind.make(copy));
		}
		// position no longer refers to a copy from here on, so the window must not store or show
		// anything again before it closes.
		copies.clear();
		property_list->Go_To(std::min(position + kind.placeholders, property_list->Count()));
	}
	Post_Close();
}

int SCHEDULE_PROPERTY_WINDOW::OK()
{
	// A property of the database shown read-only in the assign window is not checked: it
	// is taken as it stands.
	if ((form != ASSIGN_FORM || Is_New(position)) && !Last_Row_Check())
		return 0;
	// This applies a factor that was typed without pressing the button. If it was pressed, the
	// result is the same: a base of 2 with factor 3 gives 6 both times.
	multiplier = multiplier_field->Get_Value();
	if (kind.recompute_on_ok && multiplier != 1.0)
	{
		std::vector<TIME_ROW *> rows = Rows_Of(table);
		// Rows without a base rate keep the rate they show.
		for (size_t i = 0; i < rows.size() && i < original_rr.size(); ++i)
			Set_Row_Value(rows[i], 0, original_rr[i] * multiplier);
	}
	Store_Table();
	Hand_Over();
	return 1;
}

void SCHEDULE_PROPERTY_WINDOW::Cancel()
{
	// A new property that is given up lies beyond the end of the list, so the cursor is held to
	// the last entry; an empty list has none to go to.
	if (property_list && property_list->Count())
		property_list->Go_To(std::min(position + kind.placeholders, property_list->Count()));
	Post_Close();
}

EVENT_TYPE SCHEDULE_PROPERTY_WINDOW::Event(const UI_EVENT &event)
{
	// The module gets the first look at selection events, and those it takes go no further.
	if (form != EDIT_FORM && Pass_Selection_Event(Module(), event))
		return event.type;
	switch (event.type)
	{
	case REDRAW_VIEW:
	case S_CURRENT:
	{
		// S_CURRENT aimed at another object is left to the base class, so it does not count as
		// this window's activation.
		if (form == EDIT_FORM || (event.type == S_CURRENT && event.Target() && event.Target() != this))
			break;
		// Read before the base class handles the event, which can change the status. The module is
		// then told on activation or redraw, not at each repeat.
		int was_current = (woStatus & WOS_CURRENT) != 0;
		EVENT_TYPE ccode = MODULE_POPUP_WINDOW::Event(event);
		if (!was_current || event.type == REDRAW_VIEW)
		{
			if (form == CELL_FORM)
				Tell_Module(MARK_EDIT_CELL, nullptr);
			else
				Tell_Module(PROPERTY_CHOSEN, new int(position));
		}
		return ccode;
	}
	case OK_EVENT:
		if (form == CELL_FORM)
		{
			// The cell takes its number only once the window accepts its schedule.
			if (kind.cell_ok_stores && !Last_Row_Check())
				return event.type;
			int chosen = number_field->Get_Value();
			// A number without a copy leaves the cell's zone as it was, though the window still
			// closes.
			if (cell && chosen >= 1 && chosen <= Copy_Count())
			{
				kind.set_cell_zone(cell, chosen);
				Module_Data_Changed();
			}
			Tell_Module(CELL_EDITED, nullptr);
			if (kind.cell_ok_stores)
			{
				Store_Table();
				Hand_Over();
			}
			else
				Post_Close();
			return event.type;
		}
		if (form == ASSIGN_FORM)
		{
			// Taken before OK, which clears the copies and posts the close. The owner hears of the
			// choice only if OK accepts the schedule; otherwise the window stays open.
			int chosen = number_field->Get_Value();
			if (OK())
				Post_Event(POPUP_APPLY, new int(chosen), Owner_Window());
			return event.type;
		}
		OK();
		return event.type;
	case CANCEL_EVENT:
		// Sent on Cancel as on OK, so the module learns in both cases that the cell's window is
		// done.
		if (form == CELL_FORM)
			Tell_Module(CELL_EDITED, nullptr);
		Cancel();
		if (form == ASSIGN_FORM)
			Post_Event(POPUP_CANCELLED, nullptr, Owner_Window());
		return event.type;
	case NEXT:
	case PREVIOUS:
		Step(event.type == NEXT);
		return event.type;
	case VALUE_FIELD_CHANGED:
		Number_Typed();
		return event.type;
	case NEW:
		if (form == ASSIGN_FORM)
			New_Property();
		return event.type;
	case MULTIPLY_VALUES:
		Multiply();
		return event.type;
	case COPY_SCHEDULE:
		Copy_Schedule();
		return event.type;
	case WARNING_CLOSED:
		// Focus returns to the field that was current when the warning came up.
		if (UI_WINDOW_OBJECT *field = Current())
			field->Event(UI_EVENT(S_CURRENT));
		return event.type;
	default:
		break;
	}
	return MODULE_POPUP_WINDOW::Event(event);
}

// ---------------------------------------------------------------- default window

DEFAULT_SCHEDULE_WINDOW::DEFAULT_SCHEDULE_WINDOW(const SCHEDULE_KIND &kind_, MODEL_UNITS *units,
	PROPERTY_LIST *list_)
	: BASE_DIALOG(0, 0, kind_.default_width, kind_.default_height, WOF_MINICELL, WOAF_NO_SIZE | WOAF_DIALOG_OBJECT),
	  kind(kind_), list(list_)
{
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE(Gv_Format("Default %s", kind.noun).c_str());
	helpContext = kind.default_help;
	Add_Headings(this, kind, units, 5);
	table = new TIME_SCHEDULE_TABLE(10, 20, kind.table_width, 42, 0, WOF_BORDER | WOF_MINICELL);
	table->Add(new UIW_SCROLL_BAR(0, 0, 0, 0, SBF_VERTICAL));
	TIME_ROW *row = kind.make_row(nullptr);
	table->Add(row);
	row->Start_Field()->woFlags |= WOF_NON_SELECTABLE;
	// Cancel too: without it a mouse had no way out but the close box.
	*this + table + Button(kind.button_left[0], 70, kind.button_width, "&OK", OK_EVENT, BTF_DEFAULT_BUTTON) +
		Button(kind.button_left[1], 70, kind.button_width, "&Cancel", CANCEL_EVENT) +
		Button(kind.button_left[2], 70, kind.button_width, "&Help", L_HELP);
	if (windowManager)
		windowManager->Center(this);
}

EVENT_TYPE DEFAULT_SCHEDULE_WINDOW::Event(const UI_EVENT &event)
{
	if (event.type != OK_EVENT)
		return BASE_DIALOG::Event(event);
	// A refused schedule leaves the dialog open with nothing added.
	if (!Check_Last_Row(table))
		return event.type;
	// The defaults of SCHEDULE_COPY supply the number 1 and the multiplier 1.
	SCHEDULE_COPY first;
	first.periods = Table_Periods(table, kind.values);
	if (list)
		list->Add(kind.make(first));
	// Runs after the property is in the list, so the callback already finds it there.
	if (taken)
		taken();
	Post_Close();
	return event.type;
}
