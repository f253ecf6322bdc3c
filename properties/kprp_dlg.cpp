/*
 * Holds the dialogs that ask for default conductivity and storage values, and the warning shown
 * before a distribution is copied. Both value dialogs check everything before they touch a list,
 * so a refused or missing entry leaves the lists unchanged and the dialog open. They share
 * Porosities_In_Order, which may fill in the total porosity, so that field is read after the call.
 * The first dialog runs its own OK; the storage dialog does its work in Accept, which REPLY_DIALOG
 * calls through Check.
 */
#include "properties/kprp_dlg.h"

#include "core/numfmt.h"
#include "core/units.h"
#include "kit/ui_hlp.h"
#include "kit/uiw_frame.h"
#include "properties/propdef.h"
#include "properties/propfld.h"
#include "widgets/events.h"
#include "widgets/helpbtn.h"

namespace {

// Without WOF_MINICELL these fields are placed in whole cells, while prompts and buttons use
// tenths of a cell. In row 2 the field's top is therefore 2 and its prompt's 23.
const WOF_FLAGS FIELD_FLAGS = WOF_AUTO_CLEAR | WOF_BORDER;

// The field starts without a value. A null range becomes an empty one, which leaves the judging to
// the check function.
REAL_FIELD *Blank_Field(int left, int top, const char *range, USER_FUNCTION check)
{
	return new REAL_FIELD(left, top, 11, nullptr, range ? range : "", NMF_NO_FLAGS, FIELD_FLAGS, check);
}

HELP_BUTTON *Button(int left, int top, const char *text, EVENT_TYPE value, BTF_FLAGS extra = 0)
{
	return new HELP_BUTTON(left, top, 80, text, BTF_NO_TOGGLE | BTF_SEND_MESSAGE | extra,
		WOF_MINICELL | WOF_JUSTIFY_CENTER, nullptr, value);
}

} // namespace

// An effective porosity of 0.25 with a blank total sets the total to 0.25 and passes, as equal
// values are allowed; with a total of 0.2 it reports the error. Two blanks also pass, so callers
// look for a blank effective porosity first.
int Porosities_In_Order(REAL_FIELD *effective, REAL_FIELD *total)
{
	if (!Field_Answered(total) && Field_Answered(effective))
	{
		total->Set_Value(effective->Get_Value());
		total->Information(I_CHANGED_FLAGS, nullptr);
		total->Redisplay();
	}
	if (Field_Answered(effective) && Field_Answered(total) && effective->Get_Value() > total->Get_Value())
	{
		if (UI_WINDOW_OBJECT::errorSystem)
			UI_WINDOW_OBJECT::errorSystem->Report_Error(UI_WINDOW_OBJECT::windowManager, 0, POROSITY_ORDER_MESSAGE);
		return 0;
	}
	return 1;
}

// ---------------------------------------------------------------- reply dialogs

REPLY_DIALOG::REPLY_DIALOG(int width, int height, WOF_FLAGS flags, EVENT_TYPE ok, EVENT_TYPE cancel)
	: BASE_DIALOG(0, 0, width, height, flags), ok_event(ok), cancel_event(cancel)
{
}

// ---------------------------------------------------------------- Default Property Values

DEFAULT_PROPERTY_VALUES_WINDOW::DEFAULT_PROPERTY_VALUES_WINDOW(MODEL_UNITS *units, PROPERTY_LIST *conductivities_,
	PROPERTY_LIST *storages_)
	: BASE_DIALOG(0, 0, 28, 10), conductivities(conductivities_), storages(storages_)
{
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE("Default Property Values");
	const char *k_unit = units ? units->Conductivity_Name(-1) : "";
	const char *length = units ? units->Length_Name(-1) : "";
	// Kx carries its own check of the range, which says why a value is refused.
	const struct
	{
		std::string label;
		int left;
		const char *range;
		USER_FUNCTION check;
	} rows[FIELDS] = {
		{Gv_Format("Kx [%s]:", k_unit), 13, nullptr, Default_Kx_Check},
		{Gv_Format("Ky [%s]:", k_unit), 13, Value_Range(CONDUCTIVITY_RANGE).text, nullptr},
		{Gv_Format("Kz [%s]:", k_unit), 13, Value_Range(CONDUCTIVITY_RANGE).text, nullptr},
		{Gv_Format("Ss [1/%s]:", length), 13, nullptr, Value_Range_Check},
		{"Sy [ - ]:", 13, nullptr, Fraction_Field_Check},
		{"Eff.Por [ - ]:", 15, nullptr, Fraction_Field_Check},
		{"Tot.Por [ - ]:", 15, nullptr, Fraction_Field_Check},
	};
	for (int i = 0; i < FIELDS; ++i)
	{
		fields[i] = Blank_Field(rows[i].left, i, rows[i].range, rows[i].check);
		*this + new LABEL_PROMPT(8, i * 10 + 3, rows[i].label.c_str()) + fields[i];
	}
	// Ky follows Kx.
	fields[KY]->woFlags |= WOF_NON_SELECTABLE;
	// Cancel is the way out for a user without the values: nothing is added, and the window
	// comes back the next time the mode is entered.
	*this + Button(10, 75, "&OK", OK_EVENT, BTF_DEFAULT_BUTTON) + Button(100, 75, "&Cancel", CANCEL_EVENT) +
		Button(190, 75, "&Help", L_HELP);
	if (windowManager)
		windowManager->Center(this);
}

// The checks run in order: refused values, blanks, then the porosities. The lists are filled after
// the last of them, so an early return changes neither list.
void DEFAULT_PROPERTY_VALUES_WINDOW::OK()
{
	// A value its field refused is not taken: the field says why again and has the focus,
	// rather than OK doing nothing.
	const RANGE_KIND kinds[FIELDS] = {CONDUCTIVITY_RANGE, CONDUCTIVITY_RANGE, CONDUCTIVITY_RANGE,
		SPECIFIC_STORAGE_RANGE, FRACTION_RANGE, FRACTION_RANGE, FRACTION_RANGE};
	for (int i = 0; i < FIELDS; ++i)
		if (!Field_Value_Acceptable(fields[i], kinds[i]))
			return;
	// A blank value is named, and the first of them takes the keys.
	static const char *const NAMES[FIELDS] = {"Kx", "Ky", "Kz", "Ss", "Sy", "Eff.Por", "Tot.Por"};
	std::vector<int> blank;
	// Ky is skipped because it follows Kx and cannot be selected. The loop ends before the total
	// porosity, which may stay blank because Porosities_In_Order fills it from the effective one.
	for (int i = KX; i <= EFFECTIVE; ++i)
		if (i != KY && !Field_Answered(fields[i]))
			blank.push_back(i);
	if (!blank.empty())
	{
		std::string names;
		// Joins the names as a sentence would: "Kx", "Kx and Kz", or "Kx, Kz and Ss".
		for (size_t k = 0; k < blank.size(); ++k)
			names += std::string(k == 0 ? "" : k + 1 == blank.size() ? " and " : ", ") + NAMES[blank[k]];
		if (errorSystem)
			errorSystem->Report_Error(windowManager, 0,
				(Gv_Format("Property 1 needs %s. ", names.c_str()) + DEFAULTS_CANCEL_NOTE).c_str());
		fields[blank.front()]->Accept(L_SELECT);
		return;
	}
	if (!Porosities_In_Order(fields[EFFECTIVE], fields[TOTAL]))
		return;
	// The note on a K of 0 is worked out from the fields now but shown at the very end, after the
	// close and the redraw have been posted.
	std::string zero = Zero_K_Note(K_PROPERTY(1, fields[KX]->Get_Value(), fields[KY]->Get_Value(),
		fields[KZ]->Get_Value()));
	// Property numbers are list positions: a list that holds properties already keeps them.
	if (conductivities && conductivities->Count() == 0)
		conductivities->Add(
			new K_PROPERTY(1, fields[KX]->Get_Value(), fields[KY]->Get_Value(), fields[KZ]->Get_Value()));
	// Each list is tested on its own, so a model that has conductivities but no storage properties
	// gets just the storage property.
	if (storages && storages->Count() == 0)
		storages->Add(new STORAGE_PROPERTY(1, fields[SS]->Get_Value(), fields[SY]->Get_Value(),
			fields[EFFECTIVE]->Get_Value(), fields[TOTAL]->Get_Value()));
	// The callback is optional, and calling an empty std::function would throw. It runs after the
	// lists are filled, so it can count on the new properties.
	if (taken)
		taken();
	Post_Close();
	Post_Event(REDRAW_VIEW);
	if (!zero.empty())
		Tell_Zero_K({zero});
}

EVENT_TYPE DEFAULT_PROPERTY_VALUES_WINDOW::Event(const UI_EVENT &event)
{
	if (event.type == OK_EVENT)
	{
		// OK may return with the window still open; the event counts as handled either way.
		OK();
		return event.type;
	}
	if (event.type == CANCEL_EVENT)
	{
		Post_Close();
		return event.type;
	}
	return BASE_DIALOG::Event(event);
}

// ---------------------------------------------------------------- Default S Properties

DEFAULT_STORAGE_WINDOW::DEFAULT_STORAGE_WINDOW(EVENT_TYPE ok, EVENT_TYPE cancel, PROPERTY_LIST *storages_,
	MODEL_UNITS *units)
	: REPLY_DIALOG(32, storages_ && storages_->Count() ? 6 : 8, WOF_NO_FLAGS, ok, cancel), storages(storages_),
	  porosity_only(storages_ && storages_->Count() ? 1 : 0)
{
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON +
		new UIW_TITLE(porosity_only ? "Default Porosity" : "Default S Properties") +
		new LABEL_PROMPT(20, 3, porosity_only ? "Enter Default Porosity Values" : "Enter Default Storage Properties");
	const struct
	{
		std::string label;
		USER_FUNCTION check;
	} rows[4] = {
		{Gv_Format("Ss [1/%s]:", units ? units->Length_Name(-1) : ""), Value_Range_Check},
		{"Sy [ - ]:", Fraction_Field_Check},
		{"Eff.Por [ - ]:", Fraction_Field_Check},
		{"Tot.Por [ - ]:", Fraction_Field_Check},
	};
	int row = 1;
	// The porosity form starts at field 2 and leaves the first two null. The row is counted apart
	// from i, so effective porosity sits in row 1 there and in row 3 of the full form.
	for (int i = porosity_only ? 2 : 0; i < 4; ++i, ++row)
	{
		fields[i] = Blank_Field(17, row, nullptr, rows[i].check);
		*this + new LABEL_PROMPT(30, row * 10 + 3, rows[i].label.c_str()) + fields[i];
	}
	// The buttons follow the last row: 55 after four fields, 35 after two. That matches the window
	// heights of 8 and 6 cells.
	int buttons = row * 10 + 5;
	*this + Button(20, buttons, "&OK", OK_EVENT, BTF_DEFAULT_BUTTON) + Button(115, buttons, "&Cancel", CANCEL_EVENT) +
		Button(210, buttons, "&Help", L_HELP);
	if (windowManager)
		windowManager->Center(this);
}

// Returning 0 keeps the dialog open, so 1 is returned after the values are stored. The form was
// fixed when the window was made: porosity_only, not the list's present count, decides between
// changing properties and adding one.
int DEFAULT_STORAGE_WINDOW::Accept()
{
	// An empty field is said, by its name: OK does not close the dialog without it.
	static const char *const NAMES[3] = {"specific storage (Ss)", "specific yield (Sy)", "effective porosity"};
	// Stops at the first blank field, so one message appears at a time. Total porosity is left out
	// here because a blank one is filled in further down.
	for (int i = porosity_only ? 2 : 0; i < 3; ++i)
		if (!Field_Answered(fields[i]))
		{
			if (UI_WINDOW_OBJECT::errorSystem)
				UI_WINDOW_OBJECT::errorSystem->Report_Error(UI_WINDOW_OBJECT::windowManager, 0,
					Gv_Format("Enter the %s.", NAMES[i]).c_str());
			return 0;
		}
	const RANGE_KIND kinds[4] = {SPECIFIC_STORAGE_RANGE, FRACTION_RANGE, FRACTION_RANGE, FRACTION_RANGE};
	for (int i = porosity_only ? 2 : 0; i < 4; ++i)
		if (!Field_Value_Acceptable(fields[i], kinds[i]))
			return 0;
	// The total porosity is never below the effective one, nor left unset.
	if (!Porosities_In_Order(fields[2], fields[3]))
		return 0;
	// Read after Porosities_In_Order, which may just have set the total.
	double effective = fields[2]->Get_Value(), total = fields[3]->Get_Value();
	// Walks the whole list and changes the two porosities, leaving each property's Ss and Sy
	// alone. Entries of another type are passed over.
	if (storages && porosity_only)
		for (PROPERTY_DEFINITION *entry = storages->First(); entry; entry = storages->Next())
			if (STORAGE_PROPERTY *storage = dynamic_cast<STORAGE_PROPERTY *>(entry))
			{
				storage->Set_Effective_Porosity(effective);
				storage->Set_Total_Porosity(total);
			}
	if (storages && !porosity_only)
		storages->Add(new STORAGE_PROPERTY(1, fields[0]->Get_Value(), fields[1]->Get_Value(), effective, total));
	return 1;
}

// ---------------------------------------------------------------- Copy Distribution Warning!

namespace {

// Cancel sends S_CLOSE, which the base class handles; Continue sends OK_EVENT, which Event below
// catches. The two zeros after the title are the position, followed by the width and height.
MESSAGE_LAYOUT Copy_Distribution_Layout()
{
	MESSAGE_LAYOUT layout{"Copy Distribution Warning!", 0, 0, 45, 7, {}};
	layout.items.push_back({MESSAGE_ITEM::ICON, 1, 0, 0, "WARN", 0});
	layout.items.push_back({MESSAGE_ITEM::BUTTON, 8, 4, 12, "Continue", COPY_DISTRIBUTION_WARNING::OK_EVENT});
	layout.items.push_back({MESSAGE_ITEM::BUTTON, 25, 4, 12, "Cancel", S_CLOSE});
	return layout;
}

} // namespace

COPY_DISTRIBUTION_WARNING::COPY_DISTRIBUTION_WARNING(UI_WINDOW_OBJECT *target_)
	: LAYOUT_DIALOG(Copy_Distribution_Layout()), target(target_)
{
}

EVENT_TYPE COPY_DISTRIBUTION_WARNING::Event(const UI_EVENT &event)
{
	if (event.type == OK_EVENT)
	{
		// Both events are posted, the close ahead of DISTRIBUTE, so the copying does not run
		// inside this handler.
		Post_Close();
		Post_Event(DISTRIBUTE, nullptr, target);
		return event.type;
	}
	return LAYOUT_DIALOG::Event(event);
}
