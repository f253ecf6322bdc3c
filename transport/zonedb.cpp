/*
 * Builds the dialogs that give an empty zone list its first zone, and the table in which the
 * values of a whole list are edited. Typed numbers pass through Typed_Value, so the dialogs and
 * the table rows accept the same range. The dialogs check their input before they add zone 1, then
 * call `taken` and close. In the table each row holds a pointer to its zone and writes to it only
 * when the window's Store runs. Shrinking takes the value fields out of the rows without
 * destroying them, and restoring puts them back.
 */
#include "transport/zonedb.h"

#include "core/cube_def.h"
#include "core/dispset.h"
#include "core/numfmt.h"
#include "core/safefile.h"
#include "core/units.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_scroll.h"
#include "properties/kprp_win.h"
#include "properties/propdef.h"
#include "properties/schdwin.h"
#include "transport/layertab.h"
#include "transport/zonewin.h"
#include "widgets/events.h"
#include "widgets/helpbtn.h"
#include "widgets/tablewin.h"
#include "widgets/time_row.h"

#include <algorithm>

namespace {

const WOF_FLAGS FIELD_FLAGS = WOF_AUTO_CLEAR | WOF_BORDER;

HELP_BUTTON *Button(int left, int top, int width, const char *text, EVENT_TYPE value, BTF_FLAGS extra = 0)
{
	return new HELP_BUTTON(left, top, width, text, BTF_NO_TOGGLE | BTF_SEND_MESSAGE | extra,
		WOF_MINICELL | WOF_JUSTIFY_CENTER, nullptr, value);
}

REAL_FIELD *Blank_Field(int left, int top)
{
	return new REAL_FIELD(left, top, 11, nullptr, ZONE_VALUE_RANGE, NMF_NO_FLAGS, FIELD_FLAGS);
}

// A typed value the field takes, into `value`; 0 for a blank field or one out of range.
int Typed_Value(REAL_FIELD *field, double &value)
{
	// The return value must be checked before `value` is used: a number out of range is still
	// written there. Both limits count as in range, so 0 and 1e+10 are taken.
	if (!Field_Answered(field))
		return 0;
	value = field->Get_Value();
	return value >= 0.0 && value <= 1e+10;
}

} // namespace

// ---------------------------------------------------------------- default values

DEFAULT_DISPERSIVITY_WINDOW::DEFAULT_DISPERSIVITY_WINDOW(MODEL_UNITS *units, PROPERTY_LIST *list_,
	const std::string &settings_path_, DISPERSION_SETTINGS *settings_)
	: BASE_DIALOG(0, 0, 46, 7), list(list_), settings_path(settings_path_), settings(settings_)
{
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE(Dispersivity_Zone_Kind().default_title);
	const std::string labels[3] = {
		Unit_Heading("Longitudinal Dispersivity [%s]", units ? units->Length_Name(-1) : nullptr),
		"Horizontal to Longitudinal Ratio", "Vertical to Longitudinal Ratio"};
	for (int i = 0; i < 3; ++i)
	{
		// Fields are placed in whole cells and labels in tenths, so the third row has its field at
		// 2 and its label at 23.
		fields[i] = Blank_Field(32, i);
		*this + new LABEL_PROMPT(8, i * 10 + 3, labels[i].c_str()) + fields[i];
	}
	*this + Button(60, 35, 80, "&OK", OK_EVENT, BTF_DEFAULT_BUTTON) + Button(200, 35, 80, "&Help", L_HELP);
	if (windowManager)
		windowManager->Center(this);
}

// Checks all three fields before changing anything, so a refused number leaves the list, the
// settings and the file as they were.
void DEFAULT_DISPERSIVITY_WINDOW::OK()
{
	// Every number is needed: an empty field is said, not taken as 0.
	double values[3] = {0.0, 0.0, 0.0};
	static const char *const NAMES[3] = {"The longitudinal dispersivity", "The horizontal to longitudinal ratio",
		"The vertical to longitudinal ratio"};
	for (int i = 0; i < 3; ++i)
	{
		if (Field_Empty(fields[i]))
		{
			Say_Empty(NAMES[i]);
			return;
		}
		// A number out of range ends here with the window still open; only an empty field gets the
		// message above.
		if (!Typed_Value(fields[i], values[i]))
			return;
	}
	double longitudinal = values[0], ratios[2] = {values[1], values[2]};
	if (list)
		list->Add(new DISPERSIVITY_PROPERTY(1, longitudinal));
	if (settings)
	{
		// The dialog asks for one pair of ratios, and every layer starts with that same pair.
		for (int k = 0; k < DISPERSION_SETTINGS::LAYERS; ++k)
		{
			settings->horizontal_ratio[k] = ratios[0];
			settings->vertical_ratio[k] = ratios[1];
			settings->diffusion[k] = 0.0;
		}
		if (!settings_path.empty())
		{
			// Commit is reached only when the whole write succeeded. A failure does not undo the
			// settings in memory or zone 1, and the dialog still closes.
			SAFE_FILE out(settings_path);
			if (out.File() && settings->Write(out.File()))
				out.Commit();
		}
	}
	// Called after the list and settings are changed, so the callback sees the new state. The test
	// is needed because calling an empty std::function throws.
	if (taken)
		taken();
	Post_Close();
}

EVENT_TYPE DEFAULT_DISPERSIVITY_WINDOW::Event(const UI_EVENT &event)
{
	if (event.type == OK_EVENT)
	{
		OK();
		return event.type;
	}
	return BASE_DIALOG::Event(event);
}

DEFAULT_INITIAL_CONCENTRATION_WINDOW::DEFAULT_INITIAL_CONCENTRATION_WINDOW(MODEL_UNITS *units, PROPERTY_LIST *list_)
	: BASE_DIALOG(0, 0, 40, 5), list(list_)
{
	const ZONE_VALUE_KIND &kind = Initial_Concentration_Zone_Kind();
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE(kind.default_title);
	field = Blank_Field(24, 0);
	*this + new LABEL_PROMPT(8, 3, Unit_Heading(kind.value_prompt, Zone_Value_Unit(kind, units)).c_str()) + field;
	*this + Button(40, 15, 80, "&OK", OK_EVENT, BTF_DEFAULT_BUTTON) + Button(180, 15, 80, "&Help", L_HELP);
	if (windowManager)
		windowManager->Center(this);
}

EVENT_TYPE DEFAULT_INITIAL_CONCENTRATION_WINDOW::Event(const UI_EVENT &event)
{
	if (event.type != OK_EVENT)
		return BASE_DIALOG::Event(event);
	double value = 0.0;
	if (Field_Empty(field))
		Say_Empty("The initial concentration");
	// Saying that the field is empty does not end the handling; this test does, for a blank field
	// as well as for a number out of range.
	if (!Typed_Value(field, value))
		return event.type;
	if (list)
		list->Add(new INIT_CONC_PROPERTY(1, value));
	if (taken)
		taken();
	Post_Close();
	return event.type;
}

// ---------------------------------------------------------------- database

ZONE_VALUE_ROW::ZONE_VALUE_ROW(SINGLE_VALUE_PROPERTY *zone_) : TABLE_ROW(3, 0, 0, 30, 1), zone(zone_)
{
	*this + new LABEL_PROMPT(10, 3, Gv_Format("%d", zone->number).c_str());
	// A negative value means the zone has not been set, and the field then starts blank instead of
	// showing it.
	field = new REAL_FIELD(60, 0, 9, zone->value >= 0.0 ? &zone->value : nullptr, ZONE_VALUE_RANGE, NMF_NO_FLAGS,
		FIELD_FLAGS | WOF_MINICELL);
	field->palette = Table_Field_Palette();
	FILL_RECORD fill;
	fill.style = 9;
	MODEL_DOMAIN::Zone_Colours(zone->number, fill.color1, fill.color2);
	*this + field + new FILL_BUTTON(160, 0, 50, &fill, BTF_NO_TOGGLE, WOF_MINICELL | WOF_NON_SELECTABLE, nullptr, 0);
}

// Writes through the pointer to the list's own zone, which must therefore outlive the row. A
// number out of range leaves the old value, just as a blank does.
void ZONE_VALUE_ROW::Store()
{
	double value = 0.0;
	if (Typed_Value(field, value))
		zone->value = value;
}

void ZONE_VALUE_ROW::Show_Value(int shown)
{
	// The field's parent tells whether it is in the row now, so asking twice for the same state
	// does nothing.
	if (shown && field->parent != this)
		*this + field;
	else if (!shown && field->parent == this)
	{
		field->DataGet(); // what was typed stays with the field
		Subtract(field);
	}
}

ZONE_VALUE_DATABASE_WINDOW::ZONE_VALUE_DATABASE_WINDOW(const ZONE_VALUE_KIND &kind_, MODULE *module_,
	PROPERTY_LIST *list)
	: SHRINKING_DATABASE_WINDOW(300, 125, module_, kind_.database_title), kind(kind_)
{
	MODEL_UNITS *units = Ask(module_, RET_MODEL_UNITS);
	// The heading goes into parts.full and not straight onto the window, as it belongs to the full
	// form only.
	parts.full.push_back(new LABEL_PROMPT(70, 3, Unit_Heading(kind.table_prompt, Zone_Value_Unit(kind, units)).c_str()));
	table = new TABLE_WINDOW(1, 2, 27, 8);
	table->palette = Table_Palette();
	table->Add(new UIW_SCROLL_BAR(0, 0, 0, 0, SBF_VERTICAL));
	// Entries of another type get no row, so a row's position need not be its place in the list. A
	// null list gives an empty table.
	if (list)
		for (PROPERTY_DEFINITION *entry = list->First(); entry; entry = list->Next())
			if (SINGLE_VALUE_PROPERTY *zone = dynamic_cast<SINGLE_VALUE_PROPERTY *>(entry))
			{
				ZONE_VALUE_ROW *row = new ZONE_VALUE_ROW(zone);
				row->palette = Table_Palette();
				table->Add(row);
			}
	*this + table;
	Add_Buttons(10, 70, 60);
	if (windowManager)
		windowManager->Center(this);
}

ZONE_VALUE_DATABASE_WINDOW::~ZONE_VALUE_DATABASE_WINDOW()
{
	// A window closed while shrunk has its value fields outside the rows. They go back first, so
	// that none is left without a parent when the table is destroyed.
	Each_Row<ZONE_VALUE_ROW>(table, [](ZONE_VALUE_ROW *zone) { zone->Show_Value(1); });
}

ZONE_VALUE_ROW *ZONE_VALUE_DATABASE_WINDOW::Row(int position) const
{
	return Nth_Row<ZONE_VALUE_ROW>(table, position);
}

const char *ZONE_VALUE_DATABASE_WINDOW::Title_Text() const
{
	return shrunk ? kind.shrunk_title : kind.database_title;
}

void ZONE_VALUE_DATABASE_WINDOW::Store()
{
	// The module is told of a change after every row has stored, even if no value differs from
	// before.
	Each_Row<ZONE_VALUE_ROW>(table, [](ZONE_VALUE_ROW *zone) { zone->Store(); });
	Module_Data_Changed();
}

void ZONE_VALUE_DATABASE_WINDOW::Shrunk_Changed()
{
	// Without a display or window manager only the rows change; the window keeps its size.
	Each_Row<ZONE_VALUE_ROW>(table, [this](ZONE_VALUE_ROW *zone) { zone->Show_Value(!shrunk); });
	if (windowManager && display)
	{
		UI_REGION region = relative;
		if (shrunk)
		{
			// The full width is noted before the window narrows, as `relative` will hold the
			// narrow size afterwards.
			full_width = relative.Width();
			int cell = display->cellWidth > 0 ? display->cellWidth : 8;
			// The right edge is inclusive, hence the -1: with cells 8 wide and left at 40, the
			// window runs from 40 to 239. Restoring starts from the current left edge, so a window
			// moved while shrunk stays where it was put.
			region.right = region.left + 25 * cell - 1;
		}
		else if (full_width > 0)
			region.right = region.left + full_width - 1;
		windowManager->Place(this, region);
	}
	// The table is laid out again before the window, since its rows have just gained or lost a
	// field.
	table->Event(UI_EVENT(S_CHANGED));
	Event(UI_EVENT(S_CHANGED));
}

// Only the kind differs between the two databases: it brings the titles, the heading and the unit.
DISPERSIVITY_DATABASE_WINDOW::DISPERSIVITY_DATABASE_WINDOW(MODULE *module_, PROPERTY_LIST *list)
	: ZONE_VALUE_DATABASE_WINDOW(Dispersivity_Zone_Kind(), module_, list)
{
}

INITIAL_CONCENTRATION_DATABASE_WINDOW::INITIAL_CONCENTRATION_DATABASE_WINDOW(MODULE *module_, PROPERTY_LIST *list)
	: ZONE_VALUE_DATABASE_WINDOW(Initial_Concentration_Zone_Kind(), module_, list)
{
}
