/*
 * Describes the two kinds of transport zone and runs the property window that assigns, edits or
 * picks a zone of either kind. The window works on copies made through `kind.make`, and changes
 * reach the module's list only through Commit. Show_Record fills the fields from the copy at
 * `position` and Store_Record writes the typed value back, so storing has to come before moving to
 * another record. Event sends OK and typed numbers to different methods by form. A value below 0
 * marks a zone not yet given one.
 */
#include "transport/zonewin.h"

#include "core/valrange.h"

#include "core/cell.h"
#include "core/numfmt.h"
#include "core/units.h"
#include "kit/uiw_frame.h"
#include "properties/kprp_win.h"
#include "properties/propbtn.h"
#include "properties/propdef.h"
#include "properties/propfld.h"
#include "properties/schdwin.h"
#include "transport/layertab.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"
#include "widgets/helpbtn.h"

#include <algorithm>

// The fields take their range as this text, while Store_Record tests the number itself against 0
// and HIGHEST_ZONE_VALUE, so the two have to agree.
const char *const ZONE_VALUE_RANGE = Value_Range(TRANSPORT_ZONE_RANGE).text;

namespace {

const WOF_FLAGS FIELD_FLAGS = WOF_AUTO_CLEAR | WOF_BORDER | WOF_MINICELL;
// Typed_Value in zonedb.cpp has the same limit written out; change both together.
const double HIGHEST_ZONE_VALUE = 1e+10;

int Dispersivity_Zone(const CELL *cell)
{
	return cell->Disp_Ref();
}

void Set_Dispersivity_Zone(CELL *cell, int zone)
{
	// The zone goes to the cell as 16 bits, so a number must not exceed 32767 to be read back
	// unchanged.
	cell->Set_Disp_Ref(static_cast<int16_t>(zone));
}

int Initial_Zone(const CELL *cell)
{
	return cell->Init_Ref();
}

void Set_Initial_Zone(CELL *cell, int zone)
{
	cell->Set_Init_Ref(static_cast<int16_t>(zone));
}

SINGLE_VALUE_PROPERTY *Make_Dispersivity(int number, double value)
{
	return new DISPERSIVITY_PROPERTY(number, value);
}

SINGLE_VALUE_PROPERTY *Make_Initial(int number, double value)
{
	return new INIT_CONC_PROPERTY(number, value);
}

HELP_BUTTON *Dialog_Button(int left, int top, const char *text, EVENT_TYPE value, BTF_FLAGS extra = 0)
{
	return new HELP_BUTTON(left, top, 60, text, BTF_NO_TOGGLE | BTF_SEND_MESSAGE | extra,
		WOF_MINICELL | WOF_JUSTIFY_CENTER, nullptr, value);
}

} // namespace

const ZONE_VALUE_KIND &Dispersivity_Zone_Kind()
{
	// A single object that lasts as long as the program, so windows and modules can keep a
	// reference to it. The values are matched by position, so their order must follow the struct's
	// members. The 0 makes Zone_Value_Unit give the length unit.
	static const ZONE_VALUE_KIND kind = {"Assign Dispersivity", "Edit Dispersivity", "Edit Single Dispersivity",
		"L. Dispersivity [%s]", "L.Dispersivity [%s]", 0, 160, "Longitud. Dispersivity Database", "L.Disp. Database",
		"Default Dispersivity Value", Dispersivity_Zone, Set_Dispersivity_Zone, Make_Dispersivity};
	return kind;
}

const ZONE_VALUE_KIND &Initial_Concentration_Zone_Kind()
{
	// The 1 here selects the concentration unit.
	static const ZONE_VALUE_KIND kind = {"Assign Initial Concentration", "Edit Initial Concentration Property",
		"Edit Single Initial Concentration", "Concentration [%s]", "Concentration [%s]", 1, NO_HELP_CONTEXT,
		"Initial Concentration Database", "IC Database", "Default Initial Concentration", Initial_Zone,
		Set_Initial_Zone, Make_Initial};
	return kind;
}

// Gives null when there are no units, so callers must be able to pass null on to the heading.
const char *Zone_Value_Unit(const ZONE_VALUE_KIND &kind, const MODEL_UNITS *units)
{
	if (!units)
		return nullptr;
	return kind.unit == 0 ? units->Length_Name(-1) : units->Concentration_Name(-1);
}

// ---------------------------------------------------------------- the property windows

ZONE_VALUE_WINDOW::ZONE_VALUE_WINDOW(const ZONE_VALUE_KIND &kind_, FORM form_, int left, int top, MODULE *module_,
	PROPERTY_LIST *list, int number, CELL *cell_)
	: PROPERTY_WALK_WINDOW(left, top, 300, 54, WOF_MINICELL, module_, list), kind(kind_), form(form_), cell(cell_)
{
	// Indexed by `form`, so the order must follow the values of FORM.
	const char *titles[] = {kind.assign_title, kind.edit_title, kind.single_title};
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE(titles[form]);
	// Each zone is made anew from its number and value, so typing in the window leaves the
	// module's own zones alone. Entries that are not single-value zones give null.
	Copy_List(
		[this](PROPERTY_DEFINITION *entry) -> PROPERTY_DEFINITION * {
			SINGLE_VALUE_PROPERTY *zone = dynamic_cast<SINGLE_VALUE_PROPERTY *>(entry);
			return zone ? kind.make(zone->number, zone->value) : nullptr;
		},
		[this]() -> PROPERTY_DEFINITION * { return kind.make(1, 0.0); }, number);

	MODEL_UNITS *units = Ask(module_, RET_MODEL_UNITS);
	std::string prompt = Unit_Heading(kind.value_prompt, Zone_Value_Unit(kind, units));
	Make_Number_Field(160, 1);
	value_field = new REAL_FIELD(160, 12, 9, nullptr, ZONE_VALUE_RANGE, NMF_NO_FLAGS, FIELD_FLAGS);
	swatch = new FILL_BUTTON(260, 1, 25, nullptr, BTF_NO_TOGGLE, WOF_MINICELL | WOF_NON_SELECTABLE, nullptr, 0);
	*this + new LABEL_PROMPT(6, 3, "Property #") + number_field + new LABEL_PROMPT(6, 14, prompt.c_str()) +
		value_field + swatch + new ARROW_BUTTON(260, 12, -1, PREVIOUS) + new ARROW_BUTTON(273, 12, 1, NEXT);
	if (form == ASSIGN_FORM)
	{
		new_button = new HELP_BUTTON(245, 23, 45, "New", BTF_NO_TOGGLE | BTF_SEND_MESSAGE,
			WOF_MINICELL | WOF_JUSTIFY_CENTER, nullptr, NEW);
		*this + new_button;
	}
	*this + Dialog_Button(20, 36, "&OK", OK_EVENT, BTF_DEFAULT_BUTTON) + Dialog_Button(110, 36, "&Cancel", CANCEL_EVENT) +
		Dialog_Button(200, 36, "&Help", L_HELP);
	helpContext = kind.help;
	// Has to wait until the fields and the swatch exist, as it writes to them. Outside the edit
	// form it also tells the module which zone is chosen.
	Show_Record();
	Place_Left();
}

ZONE_VALUE_WINDOW::~ZONE_VALUE_WINDOW()
{
}

// A missing record gives -1, the same as a zone without a value, so Show_Record shows both as
// blank.
double ZONE_VALUE_WINDOW::Working_Value(int at) const
{
	SINGLE_VALUE_PROPERTY *zone = Zone(at);
	return zone ? zone->value : -1.0;
}

SINGLE_VALUE_PROPERTY *ZONE_VALUE_WINDOW::Zone(int at) const
{
	// The static cast holds because the records in this window come from `kind.make`, which
	// returns this type.
	return static_cast<SINGLE_VALUE_PROPERTY *>(Record_At(at));
}

int ZONE_VALUE_WINDOW::Value_Editable() const
{
	return !(value_field->woFlags & WOF_NON_SELECTABLE);
}

int ZONE_VALUE_WINDOW::Field_Blank() const
{
	return !Field_Answered(value_field);
}

// Positions count from 1, so the count is also the last position. There must be at least one
// record, as the result of Zone is used unchecked.
int ZONE_VALUE_WINDOW::Last_Set() const
{
	return Zone(Working_Count())->Is_Valid();
}

void ZONE_VALUE_WINDOW::Show_Record()
{
	// Zones of the module's list are only shown where zones are chosen; new ones are typed.
	Set_Read_Only(value_field, form != EDIT_FORM && position <= existing);
	double value = Working_Value(position);
	// The field is reused from record to record, so the mark left by an unset zone is cleared
	// before the new value is looked at.
	value_field->woFlags &= ~WOF_UNANSWERED;
	if (value < 0.0)
	{
		value_field->woFlags |= WOF_UNANSWERED;
		value_field->DataSet("");
	}
	else
		value_field->Set_Value(value);
	value_field->Information(I_CHANGED_FLAGS, nullptr);
	value_field->Redisplay();
	Show_Position();
	Set_Swatch();
	if (form != EDIT_FORM)
		Tell_Module(PROPERTY_CHOSEN, position);
}

// A blank field leaves the record's earlier value in place; it does not unset the zone.
void ZONE_VALUE_WINDOW::Store_Record()
{
	if (Field_Blank())
		return;
	double value = value_field->Get_Value();
	// A value the field would refuse is not taken.
	if (value < 0.0 || value > HIGHEST_ZONE_VALUE)
		return;
	Zone(position)->value = value;
}

void ZONE_VALUE_WINDOW::Commit()
{
	// The number still in the field must be in the working copies before they are handed over.
	// Without a module list the window just closes.
	Store_Record();
	if (module_list)
	{
		Hand_Over();
		working.emplace_back(kind.make(1, 0.0)); // what the window shows until it goes
	}
	Post_Close();
}

// Adds at most one unset zone at the end. With 4 set zones it appends zone 5 and shows it blank;
// if zone 5 is already there without a value, it goes to that one and adds nothing.
void ZONE_VALUE_WINDOW::New_Property()
{
	if (position == Working_Count() && Field_Blank())
		return;
	Store_Record();
	if (Last_Set())
		working.emplace_back(kind.make(Working_Count() + 1, -1.0));
	Go_To(Working_Count());
}

void ZONE_VALUE_WINDOW::Assign_Typed()
{
	int typed = number_field->Get_Value();
	// One past the end works like New: with 4 set zones, typing 5 makes zone 5. If the last zone
	// has no value yet, the number is handled as an ordinary one.
	if (typed == Working_Count() + 1)
	{
		Store_Record();
		if (Last_Set())
		{
			working.emplace_back(kind.make(Working_Count() + 1, -1.0));
			Go_To(Working_Count());
			return;
		}
	}
	Number_Typed();
}

// With 3 zones in the list, a blank zone 4 and zone 2 shown, zone 4 is dropped and zone 2
// assigned. If zone 4 is the one shown, it stays and the message names property 4. The check
// against `existing` keeps the list's own zones from being dropped.
void ZONE_VALUE_WINDOW::Assign_OK()
{
	Store_Record();
	// A new zone left without its value is dropped, unless it is the one shown.
	if ((Field_Blank() || !Last_Set()) && position != Working_Count() && Working_Count() > existing && !Last_Set())
		working.pop_back();
	// Asked again because Last_Set now looks at a different zone if one was dropped above.
	if (Field_Blank() || !Last_Set())
	{
		Show_Record();
		Say_Empty(Gv_Format("The value of property %d", Last_Set() ? position : Working_Count()));
		return;
	}
	int chosen = position;
	Commit();
	// The number is sent as its own allocated int, so it does not depend on this window, which is
	// already closing.
	Post_Event(POPUP_APPLY, new int(chosen), Owner_Window());
}

// Picking a zone never makes one: with 4 set zones, typing 5 shows zone 4.
void ZONE_VALUE_WINDOW::Single_Typed()
{
	int typed = number_field->Get_Value();
	if (typed == Working_Count() + 1)
	{
		int remembered = position;
		Store_Record();
		if (Last_Set())
		{
			Go_To(Working_Count());
			return;
		}
		position = remembered;
	}
	Number_Typed();
}

void ZONE_VALUE_WINDOW::Single_OK()
{
	// The cell takes a zone the list has (zone 1, the background, always counts).
	int chosen = position;
	// Tested against the module's list and not the working copies, which this form does not hand
	// over. With no list or an empty one the limit is 1, so zone 1 is still accepted.
	int highest = std::max(module_list ? module_list->Count() : 0, 1);
	if (chosen < 1 || chosen > highest)
	{
		if (windowManager)
			windowManager->Add(new WARNING_WINDOW(5, 5, Gv_Format("Property %d does not exist.", chosen).c_str()));
		return;
	}
	if (cell)
		kind.set_cell_zone(cell, chosen);
	Post_Close();
	Post_Event(CELL_EDITED, nullptr, Owner_Window());
}

EVENT_TYPE ZONE_VALUE_WINDOW::Event(const UI_EVENT &event)
{
	// Comes before the switch, so the module's selection events are not taken for the window's
	// own. The edit form chooses no cells and skips it.
	if (form != EDIT_FORM && Pass_Selection_Event(Module(), event))
		return event.type;
	switch (event.type)
	{
	case REDRAW_VIEW:
	case S_CURRENT:
	{
		// S_CURRENT meant for another object is not a reason to mark cells again and goes on to
		// the base.
		if (event.type == S_CURRENT && event.Target() && event.Target() != this)
			break;
		// The base handles the event first, so that the marking below is done after it.
		EVENT_TYPE ccode = MODULE_POPUP_WINDOW::Event(event);
		// Behind the map's redraw, the selection shows in the zone's colours again.
		if (form == ASSIGN_FORM && !(woStatus & WOS_CURRENT))
			Tell_Module(PROPERTY_CHOSEN, position);
		else if (form == SINGLE_FORM && Module())
			Module()->Event(UI_EVENT(MARK_EDIT_CELL));
		return ccode;
	}
	case NEW:
		// Only the assign form makes zones.
		if (form == ASSIGN_FORM)
			New_Property();
		return event.type;
	// The single form deals with both events itself; for the other forms they leave the switch and
	// go to Assign_Event or the base.
	case VALUE_FIELD_CHANGED:
	case OK_EVENT:
		if (form == SINGLE_FORM)
		{
			if (event.type == OK_EVENT)
				Single_OK();
			else
				Single_Typed();
			return event.type;
		}
		break;
	default:
		break;
	}
	if (form == ASSIGN_FORM && Assign_Event(event))
		return event.type;
	return PROPERTY_WALK_WINDOW::Event(event);
}
