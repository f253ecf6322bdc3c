/*
 * Lets the user choose, add and list zones, and paints the map by zone. The assign window copies
 * the module's list into new_list and keeps `current` as a position in that copy; the arrows, the
 * New button and typed numbers move it, and each accepted change is told to the module and shown
 * in the swatch. OK writes the copy back into the module's list before the owner is asked to apply
 * the zone, while Cancel leaves the list's entries alone. The database window and the overlay just
 * read zones. Since a zone's number equals its position, new zones go on at the end.
 */
#include "results/zbud_win.h"

#include "core/cell.h"
#include "core/cube_def.h"
#include "core/gvassert.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_scroll.h"
#include "properties/propbtn.h"
#include "properties/propfld.h"
#include "shell/celledit.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"
#include "widgets/helpbtn.h"

#include <algorithm>
#include <cstdio>

namespace {

const WOF_FLAGS FIELD_FLAGS = WOF_AUTO_CLEAR | WOF_BORDER | WOF_MINICELL;

HELP_BUTTON *Zone_Button(int left, int top, int width, const char *text, EVENT_TYPE value, BTF_FLAGS extra = 0)
{
	return new HELP_BUTTON(left, top, width, text, BTF_NO_TOGGLE | BTF_SEND_MESSAGE | extra,
		WOF_MINICELL | WOF_JUSTIFY_CENTER, nullptr, value);
}

// The assign window's swatch and the database rows both take their fill from here, so a zone has
// the same colours in both.
FILL_RECORD Zone_Fill(int zone)
{
	FILL_RECORD fill;
	fill.style = 9;
	MODEL_DOMAIN::Zone_Colours(zone, fill.color1, fill.color2);
	return fill;
}

} // namespace

// ---------------------------------------------------------------- the base window

ZONE_PROPERTY_WINDOW::ZONE_PROPERTY_WINDOW(int left, int top, WOF_FLAGS flags, MODULE *module_, ZONE_LIST *list,
	int number)
	: MODULE_POPUP_WINDOW(left, top, 294, 35, flags | WOF_MINICELL, module_), old_list(list)
{
	GV_ASSERT(old_list != NULL);
	GV_ASSERT(old_list->Count() >= 1);
	GV_ASSERT(number >= 1);
	// The copy has records of its own, so zones added in the window stay out of the module's list
	// until OK.
	for (ZONE_RECORD *zone = old_list->First(); zone; zone = old_list->Next())
		new_list.Add(new ZONE_RECORD(zone->number));
	GV_ASSERT(new_list.Count() > 0);
	// With three zones, a request for zone 7 opens on zone 3.
	current = std::min(number, new_list.Count());
	// The list keeps its own position beside `current`; whoever changes one has to move the other.
	new_list.Go_To(current);
	char range[32];
	// The range goes up to MOST_ZONES and not to the present count, because a number past the last
	// zone has a meaning: the event code makes that zone or warns.
	std::snprintf(range, sizeof range, "1..%i", MOST_ZONES);
	number_field = new INTEGER_FIELD(140, 2, 8, &current, range, NMF_NO_FLAGS, FIELD_FLAGS, Field_Changed_Hook);
	ok_button = Zone_Button(25, 15, 60, "&OK", OK_EVENT, BTF_DEFAULT_BUTTON);
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + number_field + ok_button +
		Zone_Button(95, 15, 60, "&Cancel", CANCEL_EVENT) + Zone_Button(165, 15, 60, "&Help", L_HELP);
	swatch = new FILL_BUTTON(232, 1, 50, nullptr, BTF_NO_TOGGLE, WOF_MINICELL | WOF_NON_SELECTABLE, nullptr, 0);
	*this + swatch;
}

ZONE_PROPERTY_WINDOW::~ZONE_PROPERTY_WINDOW()
{
}

UI_WINDOW_OBJECT *ZONE_PROPERTY_WINDOW::Owner_Window() const
{
	return Ask(Module(), RET_OWNER_WINDOW);
}

void ZONE_PROPERTY_WINDOW::Update_Swatch()
{
	// The swatch is made last in the constructor and is null until then.
	if (!swatch)
		return;
	FILL_RECORD fill = Zone_Fill(current);
	swatch->Information(FILL_BUTTON::SET_FILL, &fill);
}

EVENT_TYPE ZONE_PROPERTY_WINDOW::DrawItem(const UI_EVENT &event, EVENT_TYPE ccode)
{
	EVENT_TYPE answer = MODULE_POPUP_WINDOW::DrawItem(event, ccode);
	Update_Swatch();
	return answer;
}

// For changes that did not come from the number field, such as the arrows and New. Set `current`
// first, as both the field and the module are given its value.
void ZONE_PROPERTY_WINDOW::Refresh()
{
	number_field->Set_Value(current);
	number_field->Information(I_CHANGED_FLAGS, nullptr);
	Show_Current();
}

void ZONE_PROPERTY_WINDOW::Number_Typed(int typed)
{
	// Nothing changed, so the module is not told again.
	if (typed == current)
		return;
	// With three zones, 2 becomes the current zone, while 9 gives the warning and the field goes
	// back to the zone it showed before.
	if (typed >= 1 && typed <= new_list.Count())
	{
		current = typed;
		new_list.Go_To(current);
		Show_Current();
		return;
	}
	char message[64];
	std::snprintf(message, sizeof message, "Property %d does not exist.", typed);
	if (windowManager)
		windowManager->Add(new WARNING_WINDOW(5, 5, message));
	number_field->Set_Value(current);
	number_field->Information(I_CHANGED_FLAGS, nullptr);
}

EVENT_TYPE ZONE_PROPERTY_WINDOW::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case OK_EVENT:
		// Zones are numbers alone: only a zone added is a change to save.
		if (new_list.Count() != old_list->Count())
			Module_Data_Changed();
		// The list object stays and its entries are replaced, so a ZONE_RECORD pointer taken from
		// it earlier must not be used after OK. The counts are compared above because the old one
		// is lost here.
		old_list->Clear();
		for (ZONE_RECORD *zone = new_list.First(); zone; zone = new_list.Next())
			old_list->Add(new ZONE_RECORD(zone->number));
		old_list->Go_To(current);
		Post_Close();
		return event.type;
	case CANCEL_EVENT:
		// Zones added to the copy are dropped: if the old list has three zones and the window
		// showed zone 5, the position becomes 3.
		old_list->Go_To(std::min(current, old_list->Count()));
		Post_Close();
		return event.type;
	case NEXT:
		// The arrows stop at both ends of the list and do not wrap round.
		if (current < new_list.Count())
		{
			new_list.Go_To(++current);
			Refresh();
		}
		return event.type;
	case PREVIOUS:
		if (current >= 2)
		{
			new_list.Go_To(--current);
			Refresh();
		}
		return event.type;
	case VALUE_FIELD_CHANGED:
		Number_Typed(number_field->Get_Value());
		return event.type;
	default:
		return MODULE_POPUP_WINDOW::Event(event);
	}
}

// ---------------------------------------------------------------- Assign Zone

ASSIGN_ZONE_WINDOW::ASSIGN_ZONE_WINDOW(int left, int top, WOF_FLAGS flags, MODULE *module_, ZONE_LIST *zones,
	int number, int)
	: ZONE_PROPERTY_WINDOW(left, top, flags, module_, zones, number)
{
	new_button = Zone_Button(232, 10, 50, "New", NEW);
	*this + new UIW_TITLE("Assign Zone") + new LABEL_PROMPT(43, 4, "Zone #") + new ARROW_BUTTON(233, 18, -2, PREVIOUS) +
		new ARROW_BUTTON(256, 18, 2, NEXT) + new_button;
	helpContext = 15607;
	// The base constructor made the swatch without a fill; this gives it the first colours.
	Update_Swatch();
}

void ASSIGN_ZONE_WINDOW::Show_Current()
{
	Tell_Module(ZONE_CHOSEN, current);
	Update_Swatch();
}

void ASSIGN_ZONE_WINDOW::New_Zone()
{
	// A zone is added only behind a valid last one. Go_To moves the copy's position to the end,
	// which Refresh does not undo.
	if (new_list.Count() && new_list.Go_To(new_list.Count())->Is_Valid())
	{
		// The number is worked out before the record goes in: with three zones the new record gets
		// 4, the count becomes 4 and so does `current`.
		new_list.Add(new ZONE_RECORD(new_list.Count() + 1));
		current = new_list.Count();
		new_list.Go_To(current);
	}
	Refresh();
}

EVENT_TYPE ASSIGN_ZONE_WINDOW::Event(const UI_EVENT &event)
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
	case OK_EVENT:
	{
		ZONE_RECORD *last = new_list.Count() ? new_list.Go_To(new_list.Count()) : nullptr;
		if (last && last->Is_Valid())
		{
			// The number is taken from the field, and the base then rewrites the module's list.
			// POPUP_APPLY is posted after that, so the owner finds a newly made zone already in
			// the list when it applies the number.
			int chosen = number_field->Get_Value();
			ZONE_PROPERTY_WINDOW::Event(event);
			Post_Event(POPUP_APPLY, new int(chosen), Owner_Window());
		}
		else if (number_field->Get_Value() != new_list.Count())
			Refresh();
		return event.type;
	}
	case CANCEL_EVENT:
		ZONE_PROPERTY_WINDOW::Event(event);
		Post_Event(POPUP_CANCELLED, nullptr, Owner_Window());
		return event.type;
	case REDRAW_VIEW:
	case S_CURRENT:
	{
		// Another window is becoming current, so the selection is not recoloured and the base
		// handles the event.
		if (event.type == S_CURRENT && event.Target() && event.Target() != this)
			break;
		// Read before the base runs, because handling the event can set the flag.
		int was_current = (woStatus & WOS_CURRENT) != 0;
		EVENT_TYPE ccode = ZONE_PROPERTY_WINDOW::Event(event);
		// Behind the map's redraw, the selection shows in the zone's colours again.
		if (!was_current)
			Post_Event(ZONE_CHOSEN, new int(current), Owner_Window());
		return ccode;
	}
	case NEW:
		New_Zone();
		return event.type;
	case VALUE_FIELD_CHANGED:
		// With three zones, typing 4 makes zone 4 just as New does; typing 5 gets the warning.
		if (number_field->Get_Value() == new_list.Count() + 1)
			New_Zone();
		else
			Number_Typed(number_field->Get_Value());
		return event.type;
	default:
		break;
	}
	return ZONE_PROPERTY_WINDOW::Event(event);
}

// ---------------------------------------------------------------- Default Zone Budget Values

DEFAULT_ZONE_BUDGET_WINDOW::DEFAULT_ZONE_BUDGET_WINDOW(void *, ZONE_LIST *zones_)
	: BASE_DIALOG(0, 0, 27, 6), zones(zones_)
{
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE("Default Zone Budget Values") +
		Zone_Button(20, 40, 100, "&OK", OK_EVENT, BTF_DEFAULT_BUTTON) + Zone_Button(130, 40, 100, "&Help", L_HELP);
	if (windowManager)
		windowManager->Center(this);
}

void DEFAULT_ZONE_BUDGET_WINDOW::Store()
{
	// The zone is added first, so the callback sees a list that already holds it. Calling an empty
	// std::function would throw, hence the test.
	if (zones)
		zones->Add(new ZONE_RECORD(1));
	if (taken)
		taken();
}

// ---------------------------------------------------------------- Zone Database

ZONE_DATABASE_ROW::ZONE_DATABASE_ROW(ZONE_RECORD *record_) : TABLE_ROW(2, 0, 0, 9, 1), record(record_)
{
	// A row without a record shows 0 with the colours of zone 0.
	char number[16];
	std::snprintf(number, sizeof number, "%d", record ? record->number : 0);
	FILL_RECORD fill = Zone_Fill(record ? record->number : 0);
	swatch = new FILL_BUTTON(27, 0, 50, &fill, BTF_NO_TOGGLE, WOF_MINICELL | WOF_NON_SELECTABLE, nullptr, 0);
	*this + new LABEL_PROMPT(10, 3, number) + swatch;
}

ZONE_DATABASE_WINDOW::ZONE_DATABASE_WINDOW(int column, int row, ZONE_LIST *zones, MODULE *module_)
	: MODULE_POPUP_WINDOW(column * 10, row * 10, 150, 130, WOF_MINICELL, module_)
{
	// Column and row are counted in tens of minicells: column 5, row 5 opens the window at 50, 50.
	table = new TABLE_WINDOW(20, 2, 100, 93, nullptr, 0, WOF_BORDER | WOF_MINICELL);
	table->Add(new UIW_SCROLL_BAR(0, 0, 0, 0, SBF_VERTICAL));
	// The rows point at the list's own records, not at copies, so those records have to outlive
	// any use of Record().
	if (zones)
		for (ZONE_RECORD *zone = zones->First(); zone; zone = zones->Next())
			table->Add(new ZONE_DATABASE_ROW(zone));
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE("Zone Database") + table +
		Zone_Button(25, 98, 90, "&OK", OK_EVENT, BTF_DEFAULT_BUTTON) + Zone_Button(25, 108, 90, "&Help", L_HELP);
	helpContext = 186;
}

// ---------------------------------------------------------------- the overlay

int ZONE_BUDGET_LAYER::Zone(const CELL *cell) const
{
	return cell->Z_Ref();
}

void ZONE_BUDGET_LAYER::Paint_Zones()
{
	// Zone 1 and anything below it answer 0, so a cell without a zone number stays plain too.
	Draw_Zone_Cells([](int zone) { return zone >= 2 ? 1 : 0; });
}
