/*
 * Provides the windows for chemical reaction properties and for the package's sorption and decay
 * options. The edit and assign windows show one record at a time out of a set of working copies:
 * Show_Values fills the fields from the record at the current position and Store_Record writes
 * them back, so a store has to come before a move. The assign window can also append records and
 * tells the module which one is chosen. The package dialog writes its choices into the settings,
 * while the database shows the list's records as table rows and stores into those records
 * directly.
 */
#include "properties/chrc_win.h"

#include "core/chemset.h"
#include "core/cube_def.h"
#include "core/gvassert.h"
#include "core/numfmt.h"
#include "core/units.h"
#include "core/utf8.h"
#include "kit/ui_hlp.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_scroll.h"
#include "properties/kprp_win.h"
#include "properties/propbtn.h"
#include "properties/propdef.h"
#include "properties/propfld.h"
#include "shell/celledit.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"
#include "widgets/helpbtn.h"
#include "widgets/optgroup.h"
#include "widgets/selectbl.h"

#include <algorithm>
#include <cstdio>

// Builds the set of values a simulation uses, as bits that Enable_Fields tests. Decay 0 with
// sorption type 1 gives bulk density and the first constant; decay 1 with type 2 or 3 gives all
// five bits. A type outside 1 to 3 adds no sorption bits.
int Reaction_Mask(int decay, int sorption_type)
{
	int mask = decay ? MASK_DISSOLVED_DECAY | MASK_SORBED_DECAY : 0;
	if (sorption_type == 1)
		mask |= MASK_BULK_DENSITY | MASK_FIRST_SORPTION;
	else if (sorption_type == 2 || sorption_type == 3)
		mask |= MASK_BULK_DENSITY | MASK_FIRST_SORPTION | MASK_SECOND_SORPTION;
	return mask;
}

// A negative bulk density means it is not set yet; 0.0 counts as set. The other four values are
// not looked at.
int Chem_Property_Complete(const CHEMICAL_REACTION_PROPERTY *record)
{
	return record && record->bulk_density >= 0.0;
}

namespace {

const WOF_FLAGS FIELD_FLAGS = WOF_AUTO_CLEAR | WOF_BORDER | WOF_MINICELL;
const int FIELD_TOPS[CHEM_PROPERTY_WINDOW::VALUES] = {14, 24, 34, 44, 54};
// Entry i belongs to fields[i], as in FIELD_TOPS, so both tables must keep the order of the field
// constants that Value_Of and Labels switch on.
const int FIELD_BITS[CHEM_PROPERTY_WINDOW::VALUES] = {MASK_FIRST_SORPTION, MASK_SECOND_SORPTION, MASK_BULK_DENSITY,
	MASK_DISSOLVED_DECAY, MASK_SORBED_DECAY};

// The field label and its unit, under the model's units.
void Labels(int field, const MODEL_UNITS &units, std::string &name, std::string &unit)
{
	const char *length = units.Length_Name(-1), *mass = units.Mass_Name(-1), *time = units.Time_Name(-1);
	const char *cube = MODEL_UNITS::Fixed_Name_3();
	switch (field)
	{
	case CHEM_PROPERTY_WINDOW::FIRST_SORPTION:
		name = "1-st sorption const.";
		unit = Gv_Format("[%s%s/%s]", length, cube, mass);
		break;
	case CHEM_PROPERTY_WINDOW::SECOND_SORPTION:
		name = "2-nd sorption const.";
		unit = Gv_Format("[%s/%s]", mass, mass);
		break;
	case CHEM_PROPERTY_WINDOW::BULK_DENSITY:
		name = "  Media bulk density";
		unit = Gv_Format("[%s/%s%s]", mass, length, cube);
		break;
	case CHEM_PROPERTY_WINDOW::DISSOLVED_DECAY:
		name = "Decay rate dissolved";
		unit = Gv_Format("[1/%s]", time);
		break;
	default:
		name = " Decay rate sorbed";
		unit = Gv_Format("[1/%s]", time);
		break;
	}
	unit = Gv_Screen_Text(unit);
}

HELP_BUTTON *Push_Button(int left, int top, int width, const char *text, EVENT_TYPE value, BTF_FLAGS extra = 0)
{
	return new HELP_BUTTON(left, top, width, text, BTF_NO_TOGGLE | BTF_SEND_MESSAGE | extra,
		WOF_MINICELL | WOF_JUSTIFY_CENTER, nullptr, value);
}

} // namespace

// ---------------------------------------------------------------- the property window

double *CHEM_PROPERTY_WINDOW::Value_Of(CHEMICAL_REACTION_PROPERTY *record, int field)
{
	// The answer points into the record, so callers use it both to read and to write a value. It
	// is null without a record or for an unknown field, which Show_Values treats as unset.
	if (!record)
		return nullptr;
	switch (field)
	{
	case FIRST_SORPTION:
		return &record->first_sorption;
	case SECOND_SORPTION:
		return &record->second_sorption;
	case BULK_DENSITY:
		return &record->bulk_density;
	case DISSOLVED_DECAY:
		return &record->dissolved_decay;
	case SORBED_DECAY:
		return &record->sorbed_decay;
	default:
		return nullptr;
	}
}

CHEM_PROPERTY_WINDOW::CHEM_PROPERTY_WINDOW(int left, int top, int width, int height, WOF_FLAGS flags,
	MODULE *module_, PROPERTY_LIST *list, int number, USER_FUNCTION value_check)
	: PROPERTY_WALK_WINDOW(left, top, width, height, flags | WOF_MINICELL, module_, list)
{
	// Fetched before Copy_List because New_Record, which the list copy may call, needs the units
	// for its default density.
	units = Ask(module_, RET_MODEL_UNITS);
	GV_ASSERT(units);
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON;
	title = new UIW_TITLE("");
	*this + title;
	// The first function duplicates a record, so that typing changes the copy and not the list's
	// own record; an entry of another type gives null. The second makes a property number 1 with
	// default values.
	Copy_List(
		[](PROPERTY_DEFINITION *entry) -> PROPERTY_DEFINITION * {
			CHEMICAL_REACTION_PROPERTY *record = dynamic_cast<CHEMICAL_REACTION_PROPERTY *>(entry);
			return record ? new CHEMICAL_REACTION_PROPERTY(*record) : nullptr;
		},
		[this] { return New_Record(1); }, number);

	*this + Make_Number_Field(96, 2);
	for (int i = 0; i < VALUES; ++i)
	{
		// The field gets no value pointer, because it serves whichever record is at the current
		// position. Show_Values and Store_Record carry the numbers across.
		fields[i] = new REAL_FIELD(166, FIELD_TOPS[i], 9, nullptr, "", NMF_NO_FLAGS, FIELD_FLAGS, value_check);
		std::string name, unit;
		Labels(i, *units, name, unit);
		*this + new LABEL_PROMPT(3, FIELD_TOPS[i] + 1, name.c_str()) + fields[i] +
			new LABEL_PROMPT(262, FIELD_TOPS[i] + 1, unit.c_str());
	}
	// Needs both the copied records and the finished fields, so it cannot move further up.
	Show_Values();
	*this + Push_Button(40, 68, 60, "&OK", OK_EVENT, BTF_DEFAULT_BUTTON) + Push_Button(135, 68, 60, "&Cancel",
		CANCEL_EVENT) + Push_Button(230, 68, 60, "&Help", L_HELP);
	if (windowManager)
		windowManager->Center(this);
}

CHEM_PROPERTY_WINDOW::~CHEM_PROPERTY_WINDOW()
{
}

void CHEM_PROPERTY_WINDOW::Add_Texts(const char *text, UI_HELP_CONTEXT help)
{
	title->DataSet(text);
	*this + new LABEL_PROMPT(3, 3, "Property #");
	helpContext = help;
}

void CHEM_PROPERTY_WINDOW::Add_Step_Buttons(int swatch_left)
{
	// The swatch is 50 wide and its left edge differs by window: the assign window passes 205, so
	// it ends at 255, clear of the New button at 260.
	swatch = new FILL_BUTTON(swatch_left, 1, 50, nullptr, BTF_NO_TOGGLE, WOF_MINICELL | WOF_NON_SELECTABLE, nullptr,
		0);
	*this + new ARROW_BUTTON(262, 9, -1, PREVIOUS) + new ARROW_BUTTON(285, 9, 1, NEXT) + swatch;
	Set_Swatch();
}

CHEMICAL_REACTION_PROPERTY *CHEM_PROPERTY_WINDOW::Working(int position_) const
{
	// The cast holds because both functions given to Copy_List, and Add_Property, put in records
	// of this type. Callers must allow for null.
	return static_cast<CHEMICAL_REACTION_PROPERTY *>(Record_At(position_));
}

CHEMICAL_REACTION_PROPERTY *CHEM_PROPERTY_WINDOW::New_Record(int number) const
{
	// The default density depends on the model's units, so they must be there. The other values
	// start at 0.0 and not below, so a new property shows zeros instead of blanks. The caller
	// takes over the record.
	GV_ASSERT(units);
	return new CHEMICAL_REACTION_PROPERTY(number, 0.0, 0.0, CHEMICAL_REACTION_SETTINGS::Default_Bulk_Density(*units),
		0.0, 0.0);
}

void CHEM_PROPERTY_WINDOW::Enable_Fields()
{
	// With the mask Reaction_Mask(0, 1) gives, the first sorption constant and the bulk density
	// can be typed in and the other three fields cannot.
	for (int i = 0; i < VALUES; ++i)
		Set_Object_Selectable(fields[i], (mask & FIELD_BITS[i]) != 0);
}

void CHEM_PROPERTY_WINDOW::Lock_Fields()
{
	for (REAL_FIELD *field : fields)
		Set_Object_Selectable(field, 0);
}

void CHEM_PROPERTY_WINDOW::Show_Values()
{
	// Without a record every value pointer is null, so all the fields go blank.
	CHEMICAL_REACTION_PROPERTY *record = Working(position);
	for (int i = 0; i < VALUES; ++i)
	{
		REAL_FIELD *field = fields[i];
		double *value = Value_Of(record, i);
		// An unset value shows blank.
		if (!value || *value < 0.0)
		{
			field->woFlags |= WOF_UNANSWERED;
			field->DataSet("");
		}
		else
		{
			field->woFlags &= ~WOF_UNANSWERED;
			field->Set_Value(*value);
		}
		// The flags were changed directly above, so the field has to be told to take them up.
		field->Information(I_CHANGED_FLAGS, nullptr);
	}
}

void CHEM_PROPERTY_WINDOW::Store_Record()
{
	// A blank field is skipped and the record keeps its earlier value, so an unset value stays
	// negative instead of turning into 0. Without a record the loop does not run.
	CHEMICAL_REACTION_PROPERTY *record = Working(position);
	for (int i = 0; i < VALUES && record; ++i)
		if (Field_Answered(fields[i]))
			*Value_Of(record, i) = fields[i]->Get_Value();
}

int CHEM_PROPERTY_WINDOW::Any_Blank() const
{
	// Looks at the record on show, and counts the fields the mask disables as well as those open
	// for typing.
	for (REAL_FIELD *field : fields)
		if (!Field_Answered(field))
			return 1;
	return 0;
}

// ---------------------------------------------------------------- Edit

CHEM_PROPERTY_EDIT_WINDOW::CHEM_PROPERTY_EDIT_WINDOW(int left, int top, int width, int height, WOF_FLAGS flags,
	MODULE *module_, PROPERTY_LIST *list, int number, USER_FUNCTION value_check)
	: CHEM_PROPERTY_WINDOW(left, top, width, height, flags, module_, list, number, value_check)
{
	Add_Step_Buttons(260);
}

void CHEM_PROPERTY_EDIT_WINDOW::Show_Record()
{
	// Any property may be changed in this window, so the mask alone decides which fields are open.
	Enable_Fields();
	Show_Values();
	Set_Swatch();
}

// ---------------------------------------------------------------- Assign

CHEM_PROPERTY_ASSIGN_WINDOW::CHEM_PROPERTY_ASSIGN_WINDOW(int left, int top, int width, int height,
	WOF_FLAGS flags, MODULE *module_, PROPERTY_LIST *list, int number, USER_FUNCTION value_check)
	: CHEM_PROPERTY_WINDOW(left, top, width, height, flags, module_, list, number, value_check)
{
	new_button = Push_Button(260, 1, 50, "New", NEW);
	*this + new_button;
	Add_Step_Buttons(205);
}

void CHEM_PROPERTY_ASSIGN_WINDOW::Show_Record()
{
	// With `existing` at 3, property 3 is shown locked and property 4 can be typed in.
	if (position > existing)
		Enable_Fields();
	else
		Lock_Fields();
	Show_Values();
	for (REAL_FIELD *field : fields)
		field->Redisplay();
	Set_Swatch();
	Tell_Module(PROPERTY_CHOSEN, position);
}

int CHEM_PROPERTY_ASSIGN_WINDOW::Add_Property()
{
	// Any_Blank sees the fields on show, so it is asked just when they belong to the last
	// property.
	if (position == Working_Count() && Any_Blank())
		return 0;
	// Comes before the check, so that a density just typed counts, and before Go_To, which moves
	// away from these fields. The typed values stay stored even when the check then refuses.
	Store_Record();
	if (!Chem_Property_Complete(Working(Working_Count())))
		return 0;
	// Numbers run on without gaps: with three records the new one becomes number 4 and is shown at
	// position 4.
	int number = Working_Count() + 1;
	working.emplace_back(New_Record(number));
	Go_To(number);
	return 1;
}

void CHEM_PROPERTY_ASSIGN_WINDOW::Assign_Typed()
{
	// With three properties, typing 4 asks for a new one and any other number goes to
	// Number_Typed. When Add_Property refuses, the position has not changed and is shown again.
	if (number_field->Get_Value() != Working_Count() + 1)
	{
		Number_Typed();
		return;
	}
	// Typing the next number makes a new property, as New does.
	if (!Add_Property())
		Show_Position();
}

void CHEM_PROPERTY_ASSIGN_WINDOW::Assign_OK()
{
	// Stored first, so the density check sees what was just typed. Choose gets 0 when a field on
	// show is blank or the last property has no density.
	Store_Record();
	Choose(!Any_Blank() && Chem_Property_Complete(Working(Working_Count())));
}

EVENT_TYPE CHEM_PROPERTY_ASSIGN_WINDOW::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case CELL_EDIT_MODULE::POLYGON_CLOSED:
	case CELL_EDIT_MODULE::WINDOW_DONE:
	case CELL_EDIT_MODULE::CELL_PICKED_LEFT:
	case CELL_EDIT_MODULE::CELL_PICKED_RIGHT:
	case CELL_EDIT_MODULE::LINE_ENDED:
		// Cells can still be picked on the map while the window is open.
		return Module() ? Module()->Event(event) : event.type;
	case REDRAW_VIEW:
	case S_CURRENT:
	{
		// An S_CURRENT meant for another object, or one that comes when this window is current
		// already, takes the ordinary route below and does not announce the property again.
		if (event.type == S_CURRENT && ((event.Target() && event.Target() != this) || (woStatus & WOS_CURRENT)))
			break;
		EVENT_TYPE ccode = CHEM_PROPERTY_WINDOW::Event(event);
		Tell_Module(PROPERTY_CHOSEN, position);
		return ccode;
	}
	default:
		break;
	}
	if (Assign_Event(event))
		return event.type;
	return CHEM_PROPERTY_WINDOW::Event(event);
}

// ---------------------------------------------------------------- Chemical Reaction Package

void REACTION_CHOICES::Add_To(UIW_WINDOW *window, const CHEMICAL_REACTION_SETTINGS *settings, int decay_left,
	int decay_top)
{
	sorption_box = new HELP_BUTTON(2, 1, 30, "Sorption isotherm", BTF_CHECK_BOX | BTF_SEND_MESSAGE, WOF_NO_FLAGS,
		nullptr, SORPTION);
	isotherms = new OPTION_GROUP(4, 2, 34, 5, "Sorption type", WNF_AUTO_SELECT);
	const char *texts[3] = {"Linear isotherm", "Freundlich isotherm", "Langmuir isotherm"};
	// Without settings the type is 0, the same as no sorption.
	int type = settings ? settings->sorption_type : 0;
	for (int i = 0; i < 3; ++i)
	{
		choices[i] = new HELP_BUTTON(1, i + 1, 30, texts[i], BTF_RADIO_BUTTON | BTF_SEND_MESSAGE, WOF_NO_FLAGS, nullptr,
			ISOTHERM);
		// One isotherm is marked even when sorption is off: type 0 marks the linear one, type 3
		// the Langmuir one. Ticking the box later thus starts from a valid choice.
		if (i + 1 == (type >= 1 && type <= 3 ? type : 1))
			choices[i]->woStatus |= WOS_SELECTED;
		isotherms->Add(choices[i]);
	}
	decay_box = new HELP_BUTTON(decay_left, decay_top, 38, "Radioactive decay or biodegradation",
		BTF_CHECK_BOX | BTF_SEND_MESSAGE, WOF_NO_FLAGS, nullptr, DECAY);
	if (type >= 1 && type <= 3)
		sorption_box->woStatus |= WOS_SELECTED;
	if (settings && settings->decay)
		decay_box->woStatus |= WOS_SELECTED;
	*window + sorption_box + isotherms + decay_box;
	// Reads the state of the sorption box, so it has to follow the lines that tick it.
	Follow_Sorption();
}

void REACTION_CHOICES::Follow_Sorption()
{
	// Runs when the buttons are made and at each click on the sorption box. It changes what can be
	// selected and leaves the marked isotherm as it is.
	int on = (sorption_box->woStatus & WOS_SELECTED) != 0;
	Set_Object_Selectable(isotherms, on);
	for (HELP_BUTTON *choice : choices)
		Set_Object_Selectable(choice, on);
}

int REACTION_CHOICES::Isotherm() const
{
	if (!(sorption_box->woStatus & WOS_SELECTED))
		return 0;
	// A ticked box always gives a type from 1 to 3: if the group reports 0, the answer is 1, the
	// linear isotherm.
	int chosen = isotherms->Get_Selection();
	return chosen >= 1 && chosen <= 3 ? chosen : 1;
}

int REACTION_CHOICES::Decay() const
{
	return (decay_box->woStatus & WOS_SELECTED) ? 1 : 0;
}

CHEM_REACTION_PACKAGE_WINDOW::CHEM_REACTION_PACKAGE_WINDOW(CHEMICAL_REACTION_SETTINGS *settings_)
	: CHEM_REACTION_PACKAGE_WINDOW(settings_, 42, 12, 2, 7, 9)
{
}

CHEM_REACTION_PACKAGE_WINDOW::CHEM_REACTION_PACKAGE_WINDOW(CHEMICAL_REACTION_SETTINGS *settings_, int width,
	int height, int decay_left, int decay_top, int buttons_top)
	: BASE_DIALOG(29, 7, width, height, WOF_BORDER, WOAF_NO_SIZE | WOAF_DIALOG_OBJECT, 181), settings(settings_)
{
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE("Chemical Reaction Package");
	// The settings may be null here: the boxes then start unticked and Store writes nothing.
	reaction.Add_To(this, settings, decay_left, decay_top);
	const BTF_FLAGS sends = BTF_NO_TOGGLE | BTF_SEND_MESSAGE;
	*this + new HELP_BUTTON(2, buttons_top, 10, "&OK", sends | BTF_DEFAULT_BUTTON, WOF_JUSTIFY_CENTER, nullptr,
				 OK_EVENT) +
		new HELP_BUTTON(15, buttons_top, 10, "&Cancel", sends, WOF_JUSTIFY_CENTER, nullptr, CANCEL_EVENT) +
		new HELP_BUTTON(28, buttons_top, 10, "&Help", sends, WOF_JUSTIFY_CENTER, nullptr, L_HELP);
}

EVENT_TYPE CHEM_REACTION_PACKAGE_WINDOW::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case REACTION_CHOICES::SORPTION:
		reaction.Follow_Sorption();
		return event.type;
	// Nothing to do at the click; the buttons' state is read when Store runs.
	case REACTION_CHOICES::ISOTHERM:
	case REACTION_CHOICES::DECAY:
		return event.type;
	case OK_EVENT:
		Store_And_Close(SAVE_DATA);
		// Sent after the store, so that whoever acts on it finds the new settings.
		Post_Event(SETTINGS_CHANGED);
		return event.type;
	default:
		return BASE_DIALOG::Event(event);
	}
}

void CHEM_REACTION_PACKAGE_WINDOW::Store()
{
	if (!settings)
		return;
	settings->sorption_type = reaction.Isotherm();
	settings->decay = reaction.Decay();
	// Comes last, so that it works from the sorption type and decay just set.
	settings->Update_Reaction_Flag();
}

// ---------------------------------------------------------------- the database

CHEM_PROPERTY_ROW::CHEM_PROPERTY_ROW(CHEMICAL_REACTION_PROPERTY *record_)
	: TABLE_ROW(CHEM_PROPERTY_WINDOW::VALUES + 2, 0, 0, 60, 1), record(record_)
{
	*this + new LABEL_PROMPT(10, 3, Gv_Format("%d", record->number).c_str());
	for (int i = 0; i < CHEM_PROPERTY_WINDOW::VALUES; ++i)
	{
		// Tied to the list's own record, not to a copy. Columns are 90 apart: field 0 starts at 60
		// and field 4 at 420, which leaves room for the swatch at 520.
		fields[i] = new REAL_FIELD(60 + 90 * i, 0, 9, CHEM_PROPERTY_WINDOW::Value_Of(record, i), "", NMF_NO_FLAGS,
			FIELD_FLAGS);
		*this + fields[i];
	}
	FILL_RECORD fill;
	fill.style = 9;
	MODEL_DOMAIN::Zone_Colours(record->number, fill.color1, fill.color2);
	*this + new FILL_BUTTON(520, 0, 50, &fill, BTF_NO_TOGGLE, WOF_MINICELL | WOF_NON_SELECTABLE, nullptr, 0);
}

void CHEM_PROPERTY_ROW::Store()
{
	for (int i = 0; i < CHEM_PROPERTY_WINDOW::VALUES; ++i)
		*CHEM_PROPERTY_WINDOW::Value_Of(record, i) = fields[i]->Get_Value();
}

CHEM_PROPERTY_DATABASE_WINDOW::CHEM_PROPERTY_DATABASE_WINDOW(MODULE *module_, PROPERTY_LIST *list, USER_FUNCTION)
	: SHRINKING_DATABASE_WINDOW(620, 125, module_, "Chemical Property Database")
{
	MODEL_UNITS *units = Ask(module_, RET_MODEL_UNITS);
	GV_ASSERT(units != NULL);
	const char *heads[CHEM_PROPERTY_WINDOW::VALUES] = {"1st coeff.", "2nd coeff.", "Bulk density", "Decay rate",
		"Decay rate"};
	for (int i = 0; i < CHEM_PROPERTY_WINDOW::VALUES; ++i)
	{
		std::string name, unit;
		Labels(i, *units, name, unit);
		// Both decay columns have the same heading, so the unit line tells them apart: with a time
		// unit named day they read diss.[1/day] and sorb.[1/day].
		if (i == CHEM_PROPERTY_WINDOW::DISSOLVED_DECAY)
			unit = Gv_Format("diss.[1/%s]", units->Time_Name(-1));
		else if (i == CHEM_PROPERTY_WINDOW::SORBED_DECAY)
			unit = Gv_Format("sorb.[1/%s]", units->Time_Name(-1));
		// The step of 90 must match the one in CHEM_PROPERTY_ROW, or the headings drift off their
		// columns.
		parts.full.push_back(new LABEL_PROMPT(70 + 90 * i, 2, heads[i]));
		parts.full.push_back(new LABEL_PROMPT(70 + 90 * i, 10, unit.c_str()));
	}
	table = new TABLE_WINDOW(1, 2, 60, 8);
	table->Add(new UIW_SCROLL_BAR(0, 0, 0, 0, SBF_VERTICAL));
	// Without a list the table stays empty, and entries of another type get no row. First and Next
	// keep their place in the list itself, so nothing in this loop may start another walk of it.
	if (list)
		for (PROPERTY_DEFINITION *entry = list->First(); entry; entry = list->Next())
			if (CHEMICAL_REACTION_PROPERTY *record = dynamic_cast<CHEMICAL_REACTION_PROPERTY *>(entry))
				table->Add(new CHEM_PROPERTY_ROW(record));
	// Shrunk, the table goes too.
	parts.full.push_back(table);
	Add_Buttons(20, 110, 90);
	if (windowManager)
		windowManager->Center(this);
}

CHEM_PROPERTY_ROW *CHEM_PROPERTY_DATABASE_WINDOW::Row(int position) const
{
	return Nth_Row<CHEM_PROPERTY_ROW>(table, position);
}

const char *CHEM_PROPERTY_DATABASE_WINDOW::Title_Text() const
{
	return shrunk ? "Ch. Database" : "Chemical Property Database";
}

void CHEM_PROPERTY_DATABASE_WINDOW::Store()
{
	// Every row writes its record before the module is told, so the module finds the new values.
	Each_Row<CHEM_PROPERTY_ROW>(table, [](CHEM_PROPERTY_ROW *row) { row->Store(); });
	Module_Data_Changed();
}
