/*
 * Builds and runs the window that shows one cell's conductivity and storage numbers with the
 * values behind them. Arrow clicks and typed numbers come in as events; Step and Typed change
 * k_number or s_number, then Show refills the fields, values and swatches from the two lists. The
 * cell stays as it was until OK, which reads the number fields and writes the numbers that exist
 * in the lists. OK and Cancel both end in Close_And_Tell, which posts the close and informs the
 * owner window of the module.
 */
#include "properties/editcell.h"

#include "core/cell.h"
#include "core/cube_def.h"
#include "core/units.h"
#include "kit/uiw_frame.h"
#include "properties/propbtn.h"
#include "properties/propdef.h"
#include "properties/propfld.h"
#include "properties/walkwin.h"
#include "shell/module.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"
#include "widgets/helpbtn.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

EVENT_TYPE K_Number_Changed(UI_WINDOW_OBJECT *field, UI_EVENT &, EVENT_TYPE ccode)
{
	// The typed number is dealt with in the window's own Event, under K_TYPED, where the list and
	// the last accepted number are at hand.
	return Post_Field_Change(field, ccode, EDIT_CELL_WINDOW::K_TYPED);
}

EVENT_TYPE S_Number_Changed(UI_WINDOW_OBJECT *field, UI_EVENT &, EVENT_TYPE ccode)
{
	return Post_Field_Change(field, ccode, EDIT_CELL_WINDOW::S_TYPED);
}

// The colours come from the number alone, so a number that names no property still gets a swatch.
void Set_Swatch(FILL_BUTTON *swatch, int number)
{
	FILL_RECORD fill;
	fill.style = 9;
	MODEL_DOMAIN::Zone_Colours(number, fill.color1, fill.color2);
	swatch->Information(FILL_BUTTON::SET_FILL, &fill);
}

// A null value leaves the field blank and unanswered instead of showing 0, since 0 could be a real
// property value.
void Show_Value(REAL_FIELD *field, const double *value)
{
	if (value)
		field->Set_Value(*value);
	else
	{
		// No property of that number: nothing to show.
		field->woFlags |= WOF_UNANSWERED;
		field->DataSet("");
	}
	field->Information(I_CHANGED_FLAGS, nullptr);
}

} // namespace

EDIT_CELL_WINDOW::EDIT_CELL_WINDOW(int left, int top, PROPERTY_LIST *conductivities_, PROPERTY_LIST *storages_,
	MODEL_UNITS *units, CELL *cell_, MODULE *module_)
	: MODULE_POPUP_WINDOW(left, top, 260, 110, WOF_MINICELL, module_), conductivities(conductivities_),
	  storages(storages_), cell(cell_)
{
	helpContext = 38;
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE("Edit Cell");

	char range[24];
	// Gives "1..260000". This bound is fixed and says nothing about how long the lists are, so
	// Typed and OK compare the number with the list's count themselves.
	std::snprintf(range, sizeof range, "1..%i", HIGHEST_NUMBER);
	// The window works on its own copies of the numbers, so stepping about and then cancelling
	// leaves the cell unchanged. Without a cell both start at 0, which names no property.
	k_number = cell ? cell->K_Ref() : 0;
	s_number = cell ? cell->S_Ref() : 0;
	const WOF_FLAGS number_flags = WOF_AUTO_CLEAR | WOF_BORDER | WOF_MINICELL;
	// One column, top to bottom: each property's heading row (number field, arrows and
	// swatch), then its value rows (label, ":", value, unit); the buttons at the bottom.
	const int heading_tops[2] = {2, 41};
	k_field = new INTEGER_FIELD(92, heading_tops[0], 9, &k_number, range, NMF_NO_FLAGS, number_flags,
		K_Number_Changed);
	s_field = new INTEGER_FIELD(92, heading_tops[1], 9, &s_number, range, NMF_NO_FLAGS, number_flags,
		S_Number_Changed);
	k_swatch = new FILL_BUTTON(224, heading_tops[0], 20, nullptr, BTF_NO_TOGGLE, WOF_MINICELL | WOF_NON_SELECTABLE,
		nullptr, 0);
	s_swatch = new FILL_BUTTON(224, heading_tops[1], 20, nullptr, BTF_NO_TOGGLE, WOF_MINICELL | WOF_NON_SELECTABLE,
		nullptr, 0);
	*this + new LABEL_PROMPT(10, heading_tops[0] + 2, "K Property") + k_swatch + k_field +
		new ARROW_BUTTON(185, heading_tops[0], -1, K_PREVIOUS, 38) + new ARROW_BUTTON(198, heading_tops[0], 1, K_NEXT, 38) +
		new LABEL_PROMPT(10, heading_tops[1] + 2, "S Property") + s_swatch + s_field +
		new ARROW_BUTTON(185, heading_tops[1], -1, S_PREVIOUS, 38) + new ARROW_BUTTON(198, heading_tops[1], 1, S_NEXT, 38);

	std::string conductivity = std::string("[") + (units ? units->Conductivity_Name(-1) : "") + "]";
	std::string per_length = std::string("[1/") + (units ? units->Length_Name(-1) : "") + "]";
	const struct
	{
		int top;
		const char *label;
		std::string unit;
	} rows[7] = {
		{12, "Kx", conductivity},
		{21, "Ky", conductivity},
		{30, "Kz", conductivity},
		{51, "Ss", per_length},
		{60, "Sy", " [ - ]"},
		{69, "Eff. Por.", " [ - ]"},
		{78, "Tot. Por.", " [ - ]"},
	};
	for (int i = 0; i < 7; ++i)
	{
		// The values are for reading, so the user cannot select them. The order of the rows must
		// match the indexes Show uses: 0 to 2 for conductivity, 3 to 6 for storage.
		values[i] = new REAL_FIELD(92, rows[i].top, 7, nullptr, "", NMF_NO_FLAGS, WOF_MINICELL | WOF_NON_SELECTABLE);
		*this + new LABEL_PROMPT(10, rows[i].top + 2, rows[i].label) + new LABEL_PROMPT(84, rows[i].top + 2, ":") +
			values[i] + new LABEL_PROMPT(166, rows[i].top + 2, rows[i].unit.c_str());
	}
	*this + new HELP_BUTTON(10, 91, 60, "&OK", BTF_NO_TOGGLE | BTF_SEND_MESSAGE | BTF_DEFAULT_BUTTON,
				WOF_MINICELL | WOF_JUSTIFY_CENTER, nullptr, OK_EVENT) +
		new HELP_BUTTON(90, 91, 60, "&Cancel", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_MINICELL | WOF_JUSTIFY_CENTER,
			nullptr, CANCEL_EVENT) +
		new HELP_BUTTON(170, 91, 60, "&Help", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_MINICELL | WOF_JUSTIFY_CENTER,
			nullptr, L_HELP, 38);
	// Must come after the fields and swatches are made, because Show writes to all of them.
	Show();
}

void EDIT_CELL_WINDOW::Show()
{
	// A cell whose number names no property of its list shows its number and no values.
	K_PROPERTY *k = K_Property_At(conductivities, k_number);
	STORAGE_PROPERTY *s = Storage_Property_At(storages, s_number);
	k_field->Set_Value(k_number);
	s_field->Set_Value(s_number);
	Show_Value(values[0], k ? &k->kx : nullptr);
	Show_Value(values[1], k ? &k->ky : nullptr);
	Show_Value(values[2], k ? &k->kz : nullptr);
	// The storage values come from getters, while Show_Value wants an address, so they are copied
	// here first. Kx, Ky and Kz are members and can be pointed at directly.
	double storage[4] = {0, 0, 0, 0};
	if (s)
	{
		storage[0] = s->Ss();
		storage[1] = s->Sy();
		storage[2] = s->Effective_Porosity();
		storage[3] = s->Total_Porosity();
	}
	for (int i = 0; i < 4; ++i)
		Show_Value(values[3 + i], s ? &storage[i] : nullptr);
	for (UI_WINDOW_OBJECT *field : {(UI_WINDOW_OBJECT *)k_field, (UI_WINDOW_OBJECT *)s_field})
		field->Information(I_CHANGED_FLAGS, nullptr);
	Set_Swatch(k_swatch, k_number);
	Set_Swatch(s_swatch, s_number);
}

// Moves number, a reference to k_number or s_number, by one within 1..count, and brings a number
// outside the list back to its nearer end. With 5 properties, next takes 0 to 1 and 4 to 5, but
// does nothing at 5 or 9; previous takes 9 to 5 and 3 to 2, but does nothing at 1 or 0. An empty
// or null list never moves.
void EDIT_CELL_WINDOW::Step(PROPERTY_LIST *list, int &number, int forward)
{
	int count = list ? list->Count() : 0;
	if (forward)
	{
		if (number < 1 && count > 0)
			number = 1;
		else if (number >= 1 && number < count)
			++number;
		else
			return;
	}
	else
	{
		if (number > count && count > 0)
			number = count;
		else if (number >= 2 && number <= count)
			--number;
		else
			return;
	}
	Show();
}

void EDIT_CELL_WINDOW::Typed(PROPERTY_LIST *list, int &number, INTEGER_FIELD *field)
{
	int typed = field->Get_Value();
	// A change event that arrives after the field was set back to the accepted number also stops
	// here, without a second warning.
	if (typed == number)
		return;
	int count = list ? list->Count() : 0;
	if (typed < 1 || typed > count)
	{
		char message[64];
		std::snprintf(message, sizeof message, "Property %d does not exist.", typed);
		if (windowManager)
			windowManager->Add(new WARNING_EVENT_WINDOW(5, 5, message, WARNING_CLOSED));
		warned_field = field;
		// The last accepted number goes back into the field, so an OK that follows does not read
		// the refused one.
		field->Set_Value(number);
		field->Information(I_CHANGED_FLAGS, nullptr);
		return;
	}
	number = typed;
	Show();
}

void EDIT_CELL_WINDOW::Close_And_Tell()
{
	// Cancel comes through here too, so CELL_EDITED tells the owner that the editing is over, not
	// that the cell has changed.
	Post_Close();
	UI_WINDOW_OBJECT *owner = Ask(Module(), RET_OWNER_WINDOW);
	Post_Event(PROPERTY_WINDOW_EVENTS::CELL_EDITED, nullptr, owner);
}

EVENT_TYPE EDIT_CELL_WINDOW::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case OK_EVENT:
		// Only numbers of existing properties go into the cell.
		if (cell)
		{
			// The fields are read again instead of k_number and s_number, so a number whose typed
			// event has not been handled yet still counts. Each number is checked on its own: if
			// one is out of range, the other is still written.
			int k = k_field->Get_Value(), s = s_field->Get_Value();
			if (conductivities && k >= 1 && k <= conductivities->Count())
				cell->Set_K_Ref(k);
			if (storages && s >= 1 && s <= storages->Count())
				cell->Set_S_Ref(s);
			Module_Data_Changed();
		}
		Close_And_Tell();
		return event.type;
	case CANCEL_EVENT:
		Close_And_Tell();
		return event.type;
	case REDRAW_VIEW:
	case S_CURRENT:
	{
		// S_CURRENT aimed at another object is left to the base class and does not mark the cell.
		if (event.type == S_CURRENT && event.Target() && event.Target() != this)
			break;
		// The base class goes first. The module is then called directly, not through a posted
		// event, so it has handled the marking request before this returns.
		EVENT_TYPE ccode = MODULE_POPUP_WINDOW::Event(event);
		if (Module())
			Module()->Event(UI_EVENT(PROPERTY_WINDOW_EVENTS::MARK_EDIT_CELL));
		return ccode;
	}
	case K_NEXT:
	case K_PREVIOUS:
		Step(conductivities, k_number, event.type == K_NEXT);
		return event.type;
	case S_NEXT:
	case S_PREVIOUS:
		Step(storages, s_number, event.type == S_NEXT);
		return event.type;
	case K_TYPED:
		Typed(conductivities, k_number, k_field);
		return event.type;
	case S_TYPED:
		Typed(storages, s_number, s_field);
		return event.type;
	case WARNING_CLOSED:
		// Focus goes back to the refused field once the warning is gone. Clearing the pointer
		// keeps a later WARNING_CLOSED from moving the focus again.
		if (warned_field)
			warned_field->Take_Focus();
		warned_field = nullptr;
		return event.type;
	default:
		break;
	}
	return MODULE_POPUP_WINDOW::Event(event);
}
