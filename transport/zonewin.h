// The zone property windows of the transport model's zone modules (dispersivity and initial
// concentration): a zone is a number and one value, the longitudinal dispersivity or the
// initial concentration. "Assign" chooses the zone the painting tools give the cells and
// defines new ones, "Edit" changes the values of the zones, "Edit Single" gives one cell a
// zone. All three work on a private copy of the module's zone list and hand it over only on
// OK; Cancel leaves the list as it was. Zone numbers are list positions, 1 the background
// zone; a value below 0 is not set and shows blank.
//
// The default-value dialogs open while a zone list is empty, and the database window shows
// every zone of the list in one table (zonedb.h).
//
// The windows report to their module through the main window: 10103 with the zone chosen
// (assign), 10106 (assign cancelled), 10146 (a cell took its zone), and straight to the
// module 18005 (the zone shown) and 10614 (the edited cell comes to the front); the map's
// selection events go on to the module while a window is open.
#pragma once

#include "shell/module.h"
#include "properties/walkwin.h"
#include "shell/prop_mod.h"

#include <memory>
#include <string>
#include <vector>

class ARROW_BUTTON;
class CELL;
class FILL_BUTTON;
class HELP_BUTTON;
class INTEGER_FIELD;
class MODEL_UNITS;
class REAL_FIELD;
class SINGLE_VALUE_PROPERTY;
class UIW_TITLE;

// What tells the two families apart: texts, the unit of the value, the help and the cells'
// zone field. The records of a list are made by `make`.
struct ZONE_VALUE_KIND
{
	const char *assign_title;
	const char *edit_title;
	const char *single_title;
	const char *value_prompt; // in the property windows, "%s" the unit
	const char *table_prompt; // over the database table
	int unit;                 // 0 the length unit, 1 the concentration unit
	UI_HELP_CONTEXT help;     // of the property windows
	const char *database_title;
	const char *shrunk_title;
	const char *default_title;
	int (*cell_zone)(const CELL *cell);
	void (*set_cell_zone)(CELL *cell, int zone);
	SINGLE_VALUE_PROPERTY *(*make)(int number, double value);
};

const ZONE_VALUE_KIND &Dispersivity_Zone_Kind();
const ZONE_VALUE_KIND &Initial_Concentration_Zone_Kind();

// The unit the kind's value is in; null while it is not chosen.
const char *Zone_Value_Unit(const ZONE_VALUE_KIND &kind, const MODEL_UNITS *units);

// The value fields of these windows take 0 to 1e+10.
extern const char *const ZONE_VALUE_RANGE;

class ZONE_VALUE_WINDOW : public PROPERTY_WALK_WINDOW
{
public:
	enum FORM { ASSIGN_FORM, EDIT_FORM, SINGLE_FORM };

	// The zone shown first is `number`; one below 1 or above the count shows the last zone,
	// and an empty list a zone 1 of value 0. The single form edits the zone of `cell`. The
	// module answers the model units (10003).
	ZONE_VALUE_WINDOW(const ZONE_VALUE_KIND &kind, FORM form, int left, int top, MODULE *module,
		PROPERTY_LIST *list, int number, CELL *cell = nullptr);
	~ZONE_VALUE_WINDOW() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "ZONE_VALUE_WINDOW"; }

	FORM Form() const { return form; }
	void Show_Record() override;
	// The field's value into the current zone; a blank field leaves it.
	void Store_Record() override;
	// The value of a working zone (1-based), -1.0 when it is not set or there is none.
	double Working_Value(int position) const;
	REAL_FIELD *Value_Field() const { return value_field; }
	HELP_BUTTON *New_Button() const { return new_button; }
	// Whether the value field can be typed into.
	int Value_Editable() const;

private:
	SINGLE_VALUE_PROPERTY *Zone(int position) const;
	int Field_Blank() const;
	int Last_Set() const;
	void Commit() override;
	void New_Property() override;
	void Assign_Typed() override;
	void Assign_OK() override;
	void Single_Typed();
	void Single_OK();

	const ZONE_VALUE_KIND &kind;
	FORM form;
	CELL *cell;
	REAL_FIELD *value_field = nullptr;
	HELP_BUTTON *new_button = nullptr;
};

// The windows by name.
class ASSIGN_DISPERSIVITY_WINDOW : public ZONE_VALUE_WINDOW
{
public:
	ASSIGN_DISPERSIVITY_WINDOW(int left, int top, MODULE *module, PROPERTY_LIST *list, int number)
		: ZONE_VALUE_WINDOW(Dispersivity_Zone_Kind(), ASSIGN_FORM, left, top, module, list, number)
	{
	}
	const char *ClassName() const override { return "ASSIGN_DISPERSIVITY_WINDOW"; }
};

class EDIT_DISPERSIVITY_WINDOW : public ZONE_VALUE_WINDOW
{
public:
	EDIT_DISPERSIVITY_WINDOW(int left, int top, MODULE *module, PROPERTY_LIST *list, int number)
		: ZONE_VALUE_WINDOW(Dispersivity_Zone_Kind(), EDIT_FORM, left, top, module, list, number)
	{
	}
	const char *ClassName() const override { return "EDIT_DISPERSIVITY_WINDOW"; }
};

class EDIT_SINGLE_DISPERSIVITY_WINDOW : public ZONE_VALUE_WINDOW
{
public:
	EDIT_SINGLE_DISPERSIVITY_WINDOW(int left, int top, MODULE *module, PROPERTY_LIST *list, int number, CELL *cell)
		: ZONE_VALUE_WINDOW(Dispersivity_Zone_Kind(), SINGLE_FORM, left, top, module, list, number, cell)
	{
	}
	const char *ClassName() const override { return "EDIT_SINGLE_DISPERSIVITY_WINDOW"; }
};

class ASSIGN_INITIAL_CONCENTRATION_WINDOW : public ZONE_VALUE_WINDOW
{
public:
	ASSIGN_INITIAL_CONCENTRATION_WINDOW(int left, int top, MODULE *module, PROPERTY_LIST *list, int number)
		: ZONE_VALUE_WINDOW(Initial_Concentration_Zone_Kind(), ASSIGN_FORM, left, top, module, list, number)
	{
	}
	const char *ClassName() const override { return "ASSIGN_INITIAL_CONCENTRATION_WINDOW"; }
};

class EDIT_INITIAL_CONCENTRATION_WINDOW : public ZONE_VALUE_WINDOW
{
public:
	EDIT_INITIAL_CONCENTRATION_WINDOW(int left, int top, MODULE *module, PROPERTY_LIST *list, int number)
		: ZONE_VALUE_WINDOW(Initial_Concentration_Zone_Kind(), EDIT_FORM, left, top, module, list, number)
	{
	}
	const char *ClassName() const override { return "EDIT_INITIAL_CONCENTRATION_WINDOW"; }
};

class EDIT_SINGLE_INITIAL_CONCENTRATION_WINDOW : public ZONE_VALUE_WINDOW
{
public:
	EDIT_SINGLE_INITIAL_CONCENTRATION_WINDOW(int left, int top, MODULE *module, PROPERTY_LIST *list, int number,
		CELL *cell)
		: ZONE_VALUE_WINDOW(Initial_Concentration_Zone_Kind(), SINGLE_FORM, left, top, module, list, number, cell)
	{
	}
	const char *ClassName() const override { return "EDIT_SINGLE_INITIAL_CONCENTRATION_WINDOW"; }
};
