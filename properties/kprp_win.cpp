/*
 * Checks typed conductivities and runs the windows that show, edit and choose property records. A
 * window works on copied records: position picks the one shown, and records numbered above
 * existing were made in the window. The fields, their layout entries and Record_Value share one
 * index, which is how a value travels between field and record. Typed text reaches a record only
 * through Store_Record, so it has to run before the position changes or the records are handed
 * over. On OK the base window checks the values, drops unfinished new records, gives the list back
 * and reports conductivities that have become 0.
 */
#include "properties/kprp_win.h"

#include "core/cube_def.h"
#include "core/numfmt.h"
#include "kit/ui_hlp.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_number.h"
#include "properties/propbtn.h"
#include "properties/propdef.h"
#include "properties/propfld.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"
#include "widgets/helpbtn.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// ---------------------------------------------------------------- K = 0

std::string Zero_K_Note(const K_PROPERTY &property)
{
	const char *names[3] = {"Kx", "Ky", "Kz"};
	const double values[3] = {property.kx, property.ky, property.kz};
	std::string zero;
	int count = 0;
	for (int i = 0; i < 3; ++i)
		if (values[i] == 0.0)
		{
			// Builds the chain of names for the message: kx 0, ky 5, kz 0 gives "Kx = Kz", and the
			// text reads "has Kx = Kz = 0". An unset value is -1 and does not count as 0.
			zero += (count ? " = " : "") + std::string(names[i]);
			++count;
		}
	if (!count)
		return std::string();
	if (count == 3)
		return Gv_Format("Property %d has Kx = Ky = Kz = 0: its cells pass no water, and MODFLOW makes them "
		                 "no-flow cells.", property.number);
	return Gv_Format("Property %d has %s = 0: no water passes that way, and a cell left with no conductance "
	                 "becomes a no-flow cell in the run.", property.number, zero.c_str());
}

// Compares the finished texts, not the single values. A property that had Kx = 0 and now has Kx =
// Ky = 0 gets a different text and is reported; one that still has just Kx = 0 is not. A record
// without a counterpart in before counts as new.
std::vector<std::string> New_Zero_K_Notes(const std::vector<const K_PROPERTY *> &working,
	const std::vector<const K_PROPERTY *> &before)
{
	std::vector<std::string> notes;
	for (size_t i = 0; i < working.size(); ++i)
	{
		// A storage record is also a K_PROPERTY, but its first three values are not
		// conductivities, so a 0 there means something else.
		if (!working[i] || dynamic_cast<const STORAGE_PROPERTY *>(working[i]))
			continue;
		std::string note = Zero_K_Note(*working[i]);
		const K_PROPERTY *old = i < before.size() ? before[i] : nullptr;
		if (!note.empty() && (!old || Zero_K_Note(*old) != note))
			notes.push_back(note);
	}
	return notes;
}

void Tell_Zero_K(const std::vector<std::string> &notes)
{
	if (notes.empty() || !UI_WINDOW_OBJECT::windowManager)
		return;
	std::string text;
	for (const std::string &note : notes)
		text += (text.empty() ? "" : "\n") + note;
	UI_WINDOW_OBJECT::windowManager->Add(new WRAPPED_WARNING_WINDOW(60, text.c_str()));
}

// ---------------------------------------------------------------- value checks

namespace {

// strtod reads a leading number and gives 0 when there is none, so a blank field comes out as 0.
// Code that must tell blank from 0 asks Blank as well.
double Field_Number(UI_WINDOW_OBJECT *field)
{
	const char *text = nullptr;
	field->Information(I_GET_TEXT, &text);
	return std::strtod(text ? text : "", nullptr);
}

// Missing text and text of nothing but spaces and tabs both count as blank.
int Blank(UI_WINDOW_OBJECT *field)
{
	const char *text = nullptr;
	field->Information(I_GET_TEXT, &text);
	if (!text)
		return 1;
	for (const char *c = text; *c; ++c)
		if (*c != ' ' && *c != '\t')
			return 0;
	return 1;
}

// The range check every conductivity field shares. With `changed_only` a field that was not
// changed passes at once; the changed flag goes while the value is checked and comes back
// when it is refused, so that leaving the field again checks it again.
EVENT_TYPE Check_Range(UI_WINDOW_OBJECT *field, EVENT_TYPE ccode, int changed_only, double &value)
{
	if (!field || ccode == S_CURRENT)
		return 0;
	if (changed_only)
	{
		if (!(field->woStatus & WOS_CHANGED))
			return 0;
		field->woStatus &= ~WOS_CHANGED;
	}
	// value is written only from here on; the early returns above leave the caller's number
	// untouched.
	value = Field_Number(field);
	const VALUE_RANGE &range = Value_Range(CONDUCTIVITY_RANGE);
	if (range.Holds(value))
		return 0;
	if (changed_only)
		field->woStatus |= WOS_CHANGED;
	if (UI_WINDOW_OBJECT::errorSystem)
	{
		// The kit's own words for a number out of range, with the number as it was typed.
		const char *text = nullptr;
		field->Information(I_GET_TEXT, &text);
		std::string shown = text ? text : "";
		// Trims both ends, so "  -5 " is quoted as "-5". For text of blanks alone the first erase
		// empties the string, and in the second npos + 1 wraps to 0, which is a valid start.
		shown.erase(0, shown.find_first_not_of(" \t"));
		shown.erase(shown.find_last_not_of(" \t") + 1);
		std::string message = Range_Refusal_Text(range, value, shown);
		UI_WINDOW_OBJECT::errorSystem->Report_Error(UI_WINDOW_OBJECT::windowManager, 0, message.c_str());
	}
	return -1;
}

// Looks at the parent, so the same checks serve a window and a table row. The result is null when
// the parent has no Ky that follows.
KY_FOLLOWS_KX *Follower_Of(UI_WINDOW_OBJECT *field)
{
	return field ? dynamic_cast<KY_FOLLOWS_KX *>(field->parent) : nullptr;
}

// Ky takes the Kx value (only an answered Kx has one to give).
void Follow_Kx(UI_WINDOW_OBJECT *field, double value, int only_read_only)
{
	KY_FOLLOWS_KX *window = Follower_Of(field);
	REAL_FIELD *ky = window ? window->Ky_Field() : nullptr;
	// The check may sit on the Ky field itself, which must not be written from its own value. A
	// blank Kx would otherwise pass on the 0 that Field_Number makes of it.
	if (!ky || ky == field || Blank(field))
		return;
	// In a table row a Ky that can be selected belongs to the user and keeps its value; just the
	// read-only one is filled.
	if (only_read_only && !(ky->woFlags & WOF_NON_SELECTABLE))
		return;
	ky->Set_Value(value);
	ky->Information(I_CHANGED_FLAGS, nullptr);
	ky->Redisplay();
}

} // namespace

namespace {

// The range check, then Ky takes a good Kx value.
EVENT_TYPE Check_And_Follow(UI_WINDOW_OBJECT *field, EVENT_TYPE ccode, int changed_only, int only_read_only)
{
	// Repeats the early exits of Check_Range, which answers 0 both for a good value and for a
	// field it did not look at. Without this test an unchanged Kx would put the initial 0.0 into
	// Ky. It has to come first because Check_Range clears the changed flag.
	if (!field || ccode == S_CURRENT || (changed_only && !(field->woStatus & WOS_CHANGED)))
		return 0;
	double value = 0.0;
	if (Check_Range(field, ccode, changed_only, value))
		return -1;
	Follow_Kx(field, value, only_read_only);
	return 0;
}

} // namespace

EVENT_TYPE Value_Range_Check(UI_WINDOW_OBJECT *field, UI_EVENT &, EVENT_TYPE ccode)
{
	double value = 0.0;
	return Check_Range(field, ccode, 1, value);
}

// The last two arguments are changed_only and only_read_only. This check passes 1 and 0,
// Default_Kx_Check 0 and 0, and Row_Kx_Check 0 and 1.
EVENT_TYPE Kx_Field_Check(UI_WINDOW_OBJECT *field, UI_EVENT &, EVENT_TYPE ccode)
{
	return Check_And_Follow(field, ccode, 1, 0);
}

EVENT_TYPE Default_Kx_Check(UI_WINDOW_OBJECT *field, UI_EVENT &, EVENT_TYPE ccode)
{
	return Check_And_Follow(field, ccode, 0, 0);
}

EVENT_TYPE Row_Kx_Check(UI_WINDOW_OBJECT *field, UI_EVENT &, EVENT_TYPE ccode)
{
	return Check_And_Follow(field, ccode, 0, 1);
}

// The pointer leads into the record itself, so writing through it changes the record, and it is
// good only as long as the record exists. Callers must expect null: Show_Number then shows a blank
// and Store_Record skips the field.
double *Record_Value(K_PROPERTY *record, int i)
{
	if (!record)
		return nullptr;
	switch (i)
	{
	case 0:
		return &record->kx;
	case 1:
		return &record->ky;
	case 2:
		return &record->kz;
	case 3:
		if (STORAGE_PROPERTY *storage = dynamic_cast<STORAGE_PROPERTY *>(record))
			return &storage->total_porosity;
		return nullptr;
	default:
		return nullptr;
	}
}

void Set_Read_Only(REAL_FIELD *field, int read_only)
{
	if (read_only)
	{
		field->woFlags |= WOF_NON_SELECTABLE;
		field->woFlags &= ~WOF_BORDER;
	}
	else
	{
		field->woFlags &= ~WOF_NON_SELECTABLE;
		field->woFlags |= WOF_BORDER;
	}
	// The flags were changed directly, so the field has to be told to take them up.
	field->Information(I_CHANGED_FLAGS, nullptr);
}

int Field_Answered(REAL_FIELD *field)
{
	// The flag and the text are both asked: a field marked unanswered has no value to give, and
	// neither has one whose text was blanked by the user.
	return field && !(field->woFlags & WOF_UNANSWERED) && !Blank(field);
}

int Field_Value_Acceptable(REAL_FIELD *field, RANGE_KIND kind)
{
	return Field_In_Range(field, Value_Range(kind));
}

// ---------------------------------------------------------------- the base window

namespace {

const WOF_FLAGS FIELD_FLAGS = WOF_AUTO_CLEAR | WOF_BORDER | WOF_MINICELL;

K_PROPERTY *Copy_Record(PROPERTY_DEFINITION *entry)
{
	// The storage test must come first, because a storage record also passes the K_PROPERTY cast
	// and would then be copied without its total porosity. The caller owns the copy; an entry of
	// another kind gives null.
	if (STORAGE_PROPERTY *storage = dynamic_cast<STORAGE_PROPERTY *>(entry))
		return new STORAGE_PROPERTY(*storage);
	if (K_PROPERTY *k = dynamic_cast<K_PROPERTY *>(entry))
		return new K_PROPERTY(*k);
	return nullptr;
}

void Show_Number(REAL_FIELD *field, const double *value, int blank_unset)
{
	// With blank_unset a value below 0, such as the -1 of a new record, shows as blank. Without it
	// a negative number is displayed as it stands.
	if (!value || (blank_unset && *value < 0.0))
	{
		field->woFlags |= WOF_UNANSWERED;
		field->DataSet("");
	}
	else
		field->Set_Value(*value);
	field->Information(I_CHANGED_FLAGS, nullptr);
}

HELP_BUTTON *Dialog_Button(int left, int top, const char *text, EVENT_TYPE value, BTF_FLAGS extra = 0)
{
	return new HELP_BUTTON(left, top, 60, text, BTF_NO_TOGGLE | BTF_SEND_MESSAGE | extra,
		WOF_MINICELL | WOF_JUSTIFY_CENTER, nullptr, value);
}

} // namespace

// The entries must stay in the order Kx, Ky, Kz, since their index selects the value in
// Record_Value. All of them keep a blank, so an empty field does not turn into a conductivity of
// 0.
std::vector<VALUE_FIELD_LAYOUT> K_PROPERTY_WINDOW::K_Layout(USER_FUNCTION value_check)
{
	// Kx carries its own check of the range, which says why a value is refused.
	const char *range = Value_Range(CONDUCTIVITY_RANGE).text;
	if (value_check)
		return {{value_check, nullptr, 96, 11, CONDUCTIVITY_RANGE, 1},
			{value_check, nullptr, 96, 21, CONDUCTIVITY_RANGE, 1}, {value_check, nullptr, 96, 31, CONDUCTIVITY_RANGE, 1}};
	return {{Kx_Field_Check, nullptr, 96, 11, CONDUCTIVITY_RANGE, 1}, {nullptr, range, 96, 21, CONDUCTIVITY_RANGE, 1},
		{nullptr, range, 96, 31, CONDUCTIVITY_RANGE, 1}};
}

K_PROPERTY_WINDOW::K_PROPERTY_WINDOW(int left, int top, int width, int height, WOF_FLAGS flags, MODULE *module_,
	PROPERTY_LIST *list, int number, USER_FUNCTION value_check)
	: K_PROPERTY_WINDOW(left, top, width, height, flags, module_, list, number, K_Layout(value_check), 42)
{
}

K_PROPERTY_WINDOW::K_PROPERTY_WINDOW(int left, int top, int width, int height, WOF_FLAGS flags, MODULE *module_,
	PROPERTY_LIST *list, int number, const std::vector<VALUE_FIELD_LAYOUT> &layout_, int buttons_top)
	: PROPERTY_WALK_WINDOW(left, top, width, height, flags | WOF_MINICELL, module_, list), layout(layout_)
{
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON;
	title = new UIW_TITLE("");
	*this + title;
	// With nothing to walk through, the window starts on a new property 1.
	Copy_List(Copy_Record, [this] { return New_Record(1); }, number);
	// Moves the module's list along to the starting record. With an empty list the window stands
	// on position 1 while the count is 0, so there is nothing to move to.
	if (module_list && position <= module_list->Count())
		module_list->Go_To(position);

	*this + Make_Number_Field(106, 1);
	for (const VALUE_FIELD_LAYOUT &field : layout)
	{
		REAL_FIELD *value = new REAL_FIELD(field.left, field.top, 9, nullptr, field.range ? field.range : "",
			NMF_NO_FLAGS, FIELD_FLAGS, field.check);
		// Filled in layout order, so that fields[i] and layout[i] describe the same value.
		fields.push_back(value);
		*this + value;
	}
	Show_Values(1);
	*this + Dialog_Button(18, buttons_top, "&OK", OK_EVENT, BTF_DEFAULT_BUTTON) +
		Dialog_Button(88, buttons_top, "&Cancel", CANCEL_EVENT) + Dialog_Button(158, buttons_top, "&Help", L_HELP);

	Place_Left();
}

K_PROPERTY_WINDOW::~K_PROPERTY_WINDOW()
{
}

// Call this once, after construction: each call adds its prompts anew. Labels beyond the number of
// value fields are ignored, and a label sits one unit below the top of its field.
void K_PROPERTY_WINDOW::Add_Texts(const char *text, const std::vector<std::string> &labels, UI_HELP_CONTEXT help)
{
	title->DataSet(text);
	*this + new LABEL_PROMPT(6, 3, "Property #");
	for (size_t i = 0; i < labels.size() && i < layout.size(); ++i)
		*this + new LABEL_PROMPT(6, layout[i].top + 1, labels[i].c_str());
	helpContext = help;
}

void K_PROPERTY_WINDOW::Add_Step_Buttons(int arrows_top, int swatch_top)
{
	swatch = new FILL_BUTTON(196, swatch_top, 25, nullptr, BTF_NO_TOGGLE, WOF_MINICELL | WOF_NON_SELECTABLE, nullptr,
		0);
	*this + new ARROW_BUTTON(196, arrows_top, -1, PREVIOUS) + new ARROW_BUTTON(209, arrows_top, 1, NEXT) + swatch;
	Set_Swatch();
}

K_PROPERTY *K_PROPERTY_WINDOW::Working(int position_) const
{
	// The cast holds because Copy_Record and New_Record put nothing but K_PROPERTY objects, or
	// records derived from it, into the working list.
	return static_cast<K_PROPERTY *>(Record_At(position_));
}

K_PROPERTY *K_PROPERTY_WINDOW::New_Record(int number) const
{
	// A fourth value field marks a storage window. The constructor already comes here through
	// Copy_List, so layout has to be set before that call.
	if (layout.size() > 3)
		return new STORAGE_PROPERTY(number);
	// -1 stands for an unset value; Show_Number leaves such a field blank.
	return new K_PROPERTY(number, -1.0, -1.0, -1.0);
}

int K_PROPERTY_WINDOW::Field_Answered(int i) const
{
	return ::Field_Answered(Value_Field(i));
}

int K_PROPERTY_WINDOW::Required_Answered() const
{
	// The fourth value, total porosity, may stay blank without making the record incomplete.
	for (int i = 0; i < 3 && i < Value_Count(); ++i)
		if (!Field_Answered(i))
			return 0;
	return 1;
}

int K_PROPERTY_WINDOW::Fields_Acceptable()
{
	for (int i = 0; i < Value_Count(); ++i)
	{
		REAL_FIELD *field = fields[static_cast<size_t>(i)];
		// A value shown only (an existing property of the assign form) is not this OK's to refuse.
		if (field->woFlags & WOF_NON_SELECTABLE)
			continue;
		if (!Field_Value_Acceptable(field, layout[static_cast<size_t>(i)].kind))
			return 0;
	}
	return 1;
}

int K_PROPERTY_WINDOW::Records_Acceptable()
{
	if (!Fields_Acceptable())
		return 0;
	// Records above existing are not tested here; Commit removes the invalid ones at the end of
	// the list. With three existing records and position 2, the fields have answered for record 2,
	// and records 1 and 3 are tested by their stored values.
	for (int at = 1; at <= Working_Count() && at <= existing; ++at)
		for (int i = 0; i < Value_Count(); ++i)
		{
			// What OK stores of the property: the field's value, or the record's own where
			// the field is blank and keeps it (a value below 0 shows blank, as an unset one).
			if (at == position && !(layout[static_cast<size_t>(i)].keep_blank && !Field_Answered(i)))
				continue;
			const double *value = Record_Value(Working(at), i);
			if (value && !Value_Range(layout[static_cast<size_t>(i)].kind).Holds(*value))
			{
				// Shown, the record's field says what is wrong with it.
				if (at != position)
				{
					// Keeps what was typed into the record on show before the window moves to the
					// faulty one.
					Store_Record();
					Go_To(at);
				}
				REAL_FIELD *field = fields[static_cast<size_t>(i)];
				// Puts the stored number into the field even when it is negative. Show_Values
				// would have left a -5 blank, and a blank field passes the check below, so the
				// refusal would be lost.
				field->Set_Value(*value);
				field->Information(I_CHANGED_FLAGS, nullptr);
				return Field_Value_Acceptable(field, layout[static_cast<size_t>(i)].kind);
			}
		}
	return 1;
}

void K_PROPERTY_WINDOW::Show_Values(int blank_unset)
{
	K_PROPERTY *record = Current_Record();
	for (int i = 0; i < Value_Count(); ++i)
		Show_Number(fields[static_cast<size_t>(i)], Record_Value(record, i), blank_unset);
}

void K_PROPERTY_WINDOW::Store_Record()
{
	K_PROPERTY *record = Current_Record();
	for (int i = 0; i < Value_Count() && record; ++i)
	{
		double *value = Record_Value(record, i);
		if (!value)
			continue;
		REAL_FIELD *field = fields[static_cast<size_t>(i)];
		// A blank field of a new record leaves the -1 in place, so the value stays unset. In a
		// layout without keep_blank the same field stores 0.
		if (Field_Answered(i))
			*value = field->Get_Value();
		else if (!layout[static_cast<size_t>(i)].keep_blank)
			*value = 0.0;
	}
	Set_Swatch();
}

void K_PROPERTY_WINDOW::Commit()
{
	Store_Record();
	// A new property left unfinished is not handed over.
	while (Working_Count() > existing && !Last_Record()->Is_Valid())
		working.pop_back();
	// The notes are made before Hand_Over, because before points at records of the module's list,
	// which Hand_Over replaces. They are plain strings, so they can still be shown after the
	// window has been told to close.
	std::vector<const K_PROPERTY *> now, before;
	for (int i = 1; i <= Working_Count(); ++i)
		now.push_back(Working(i));
	if (module_list)
		for (PROPERTY_DEFINITION *entry = module_list->First(); entry; entry = module_list->Next())
			before.push_back(dynamic_cast<K_PROPERTY *>(entry));
	std::vector<std::string> notes = New_Zero_K_Notes(now, before);
	Hand_Over();
	Post_Close();
	Tell_Zero_K(notes);
}

EVENT_TYPE K_PROPERTY_WINDOW::Event(const UI_EVENT &event)
{
	if (event.type == OK_EVENT)
	{
		// A refused OK still counts as handled; the window stays open with the faulty field
		// showing.
		if (Records_Acceptable())
			Commit();
		return event.type;
	}
	return PROPERTY_WALK_WINDOW::Event(event);
}

// ---------------------------------------------------------------- Edit K Property

EDIT_K_PROPERTY_WINDOW::EDIT_K_PROPERTY_WINDOW(int left, int top, int width, int height, WOF_FLAGS flags,
	MODULE *module_, PROPERTY_LIST *list, int number, USER_FUNCTION value_check)
	: EDIT_K_PROPERTY_WINDOW(left, top, width, height, flags, module_, list, number, K_Layout(value_check), 42)
{
}

EDIT_K_PROPERTY_WINDOW::EDIT_K_PROPERTY_WINDOW(int left, int top, int width, int height, WOF_FLAGS flags,
	MODULE *module_, PROPERTY_LIST *list, int number, const std::vector<VALUE_FIELD_LAYOUT> &layout_,
	int buttons_top)
	: K_PROPERTY_WINDOW(left, top, width, height, flags, module_, list, number, layout_, buttons_top)
{
	Add_Step_Buttons(12, 1);
}

void EDIT_K_PROPERTY_WINDOW::Show_Record()
{
	Show_Values(1);
	Set_Swatch();
}

// ---------------------------------------------------------------- Assign K Property

ASSIGN_K_PROPERTY_WINDOW::ASSIGN_K_PROPERTY_WINDOW(int left, int top, int width, int height, WOF_FLAGS flags,
	MODULE *module_, PROPERTY_LIST *list, int number, USER_FUNCTION value_check)
	: ASSIGN_K_PROPERTY_WINDOW(left, top, width, height, flags, module_, list, number, K_Layout(value_check), 42)
{
}

ASSIGN_K_PROPERTY_WINDOW::ASSIGN_K_PROPERTY_WINDOW(int left, int top, int width, int height, WOF_FLAGS flags,
	MODULE *module_, PROPERTY_LIST *list, int number, const std::vector<VALUE_FIELD_LAYOUT> &layout_,
	int buttons_top)
	: K_PROPERTY_WINDOW(left, top, width, height, flags, module_, list, number, layout_, buttons_top)
{
	Build();
}

// Sets the first record's read-only state here, because a virtual call made in the base
// constructor would not reach this class's Show_Record.
void ASSIGN_K_PROPERTY_WINDOW::Build()
{
	Add_Step_Buttons(12, 1);
	new_button = new HELP_BUTTON(190, 23, 50, "New", BTF_NO_TOGGLE | BTF_SEND_MESSAGE,
		WOF_MINICELL | WOF_JUSTIFY_CENTER, nullptr, NEW);
	*this + new_button;
	// Existing properties are shown, not edited, until Show_Record says otherwise.
	int fresh = position > existing;
	for (REAL_FIELD *field : fields)
		Set_Read_Only(field, !fresh);
}

void ASSIGN_K_PROPERTY_WINDOW::Show_Record()
{
	// Cleared first, so that the mark of the record shown before does not stay; Show_Values sets
	// it again where a value is unset.
	for (REAL_FIELD *field : fields)
		field->woFlags &= ~WOF_UNANSWERED;
	// With three existing records, position 3 is shown read-only and position 4 can be typed into.
	int fresh = position > existing;
	for (REAL_FIELD *field : fields)
		Set_Read_Only(field, !fresh);
	Show_Values(fresh);
	Tell_Module(PROPERTY_CHOSEN, position);
	for (REAL_FIELD *field : fields)
		field->Redisplay();
	Set_Swatch();
}

// Callers run Store_Record first, because position moves away from the shown record here. With
// four records and a valid fourth, a fifth is added and shown; if the fourth is unfinished, the
// window goes to it instead.
void ASSIGN_K_PROPERTY_WINDOW::Append_After_Last()
{
	position = Working_Count();
	if (Last_Record()->Is_Valid())
	{
		working.emplace_back(New_Record(Working_Count() + 1));
		position = Working_Count();
	}
	Go_To(position);
}

void ASSIGN_K_PROPERTY_WINDOW::New_Property()
{
	// On the last record a missing required value holds the button back. From an earlier record it
	// goes on, and Append_After_Last then decides by the last record.
	if (position == Working_Count() && !Required_Answered())
		return;
	Store_Record();
	Append_After_Last();
}

void ASSIGN_K_PROPERTY_WINDOW::Assign_Typed()
{
	int typed = number_field->Get_Value();
	// The number just past the end asks for a new property: with four records, 5 adds one if the
	// fourth is valid. Any other number, or a 5 while the fourth is unfinished, goes to
	// Number_Typed.
	if (typed != Working_Count() + 1)
	{
		Number_Typed();
		return;
	}
	int remembered = position;
	Store_Record();
	if (Last_Record()->Is_Valid())
	{
		Append_After_Last();
		return;
	}
	position = remembered;
	Number_Typed();
}

void ASSIGN_K_PROPERTY_WINDOW::Assign_OK()
{
	if (!Fields_Acceptable())
		return;
	Store_Record();
	// Both conditions count: a complete record 1 on show still gives 0 while a new last record is
	// unfinished.
	Choose(Required_Answered() && Last_Record()->Is_Valid());
}

EVENT_TYPE ASSIGN_K_PROPERTY_WINDOW::Event(const UI_EVENT &event)
{
	if (Pass_Selection_Event(Module(), event))
		return event.type;
	switch (event.type)
	{
	case REDRAW_VIEW:
	case S_CURRENT:
	{
		// S_CURRENT aimed at a field inside the window is not the window itself becoming current,
		// so it takes the normal path below.
		if (event.type == S_CURRENT && event.Target() && event.Target() != this)
			break;
		// The base runs first, because the test after it reads the WOS_CURRENT state the base may
		// change.
		EVENT_TYPE ccode = K_PROPERTY_WINDOW::Event(event);
		// Behind the map's redraw, the selection shows in the property's colours again.
		if (!(woStatus & WOS_CURRENT))
			Post_Event(PROPERTY_CHOSEN, new int(position), Owner_Window());
		return ccode;
	}
	default:
		break;
	}
	// Asked before the base, whose own OK would commit the list without choosing a property.
	if (Assign_Event(event))
		return event.type;
	return K_PROPERTY_WINDOW::Event(event);
}
