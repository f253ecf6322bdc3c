// The chemical reaction property windows: "Edit Chemical Reactions Property" walks through
// the chemical reaction properties and changes their values; "Assign Chemical Reactions
// Property" chooses the property the painting tools assign and defines new ones. Both work
// on a private copy of the module's list and hand it over only on OK. The fields offered
// follow the reactions chosen (the reaction mask). Also here: "Chemical Reaction Package",
// where the MT3D96 zones' sorption type and decay are chosen.
//
// A property's record is CHEMICAL_REACTION_PROPERTY; property numbers equal list positions.
// The windows take a property as complete once its bulk density is set (not negative).
#pragma once

#include "shell/module.h"
#include "shell/prop_mod.h"
#include "properties/dbparts.h"
#include "properties/walkwin.h"
#include "widgets/tablewin.h"

#include <memory>
#include <vector>

class CHEMICAL_REACTION_PROPERTY;
class CHEMICAL_REACTION_SETTINGS;
class FILL_BUTTON;
class HELP_BUTTON;
class INTEGER_FIELD;
class MODEL_UNITS;
class OPTION_GROUP;
class REAL_FIELD;
class UIW_TITLE;

// Reaction mask bits, one per value field.
enum
{
	MASK_SORBED_DECAY = 1,
	MASK_DISSOLVED_DECAY = 2,
	MASK_SECOND_SORPTION = 4,
	MASK_FIRST_SORPTION = 8,
	MASK_BULK_DENSITY = 16
};

// Decay gives both decay rates; linear sorption bulk density and the first constant;
// Freundlich and Langmuir the second constant too.
int Reaction_Mask(int decay, int sorption_type);

// Whether the windows take a property as complete: its bulk density is set.
int Chem_Property_Complete(const CHEMICAL_REACTION_PROPERTY *record);

class CHEM_PROPERTY_WINDOW : public PROPERTY_WALK_WINDOW
{
public:
	// The value fields from the top.
	enum
	{
		FIRST_SORPTION,
		SECOND_SORPTION,
		BULK_DENSITY,
		DISSOLVED_DECAY,
		SORBED_DECAY,
		VALUES
	};
	// Position and size in minicells (the module passes 337 by 85). A current number below 1
	// or above the count starts on the last property; an empty list on a new property 1.
	// The module must answer its model units (10003).
	CHEM_PROPERTY_WINDOW(int left, int top, int width, int height, WOF_FLAGS flags, MODULE *module,
		PROPERTY_LIST *list, int number, USER_FUNCTION value_check);
	~CHEM_PROPERTY_WINDOW() override;
	const char *ClassName() const override { return "CHEM_PROPERTY_WINDOW"; }

	// The title, "Property #" and the help context the module gives the window.
	void Add_Texts(const char *title, UI_HELP_CONTEXT help);
	void Set_Reaction_Mask(int decay, int sorption_type) { mask = Reaction_Mask(decay, sorption_type); }
	int Mask() const { return mask; }
	// The fields of the mask can be typed into, the others are greyed.
	void Enable_Fields();
	// No value field can be typed into.
	void Lock_Fields();

	// Every answered field into the current working record; blank fields leave its value.
	void Store_Record() override;

	CHEMICAL_REACTION_PROPERTY *Working(int position) const;
	REAL_FIELD *Value_Field(int i) const { return i >= 0 && i < VALUES ? fields[i] : nullptr; }
	MODEL_UNITS *Units() const { return units; }

	// The record value a field shows.
	static double *Value_Of(CHEMICAL_REACTION_PROPERTY *record, int field);

protected:
	void Show_Values();
	int Any_Blank() const;
	// An arrow pair and the swatch.
	void Add_Step_Buttons(int swatch_left);
	// A new property `number` with the default bulk density.
	CHEMICAL_REACTION_PROPERTY *New_Record(int number) const;

	MODEL_UNITS *units = nullptr;
	int mask = 0;
	REAL_FIELD *fields[VALUES] = {};
	UIW_TITLE *title = nullptr;
};

class CHEM_PROPERTY_EDIT_WINDOW : public CHEM_PROPERTY_WINDOW
{
public:
	CHEM_PROPERTY_EDIT_WINDOW(int left, int top, int width, int height, WOF_FLAGS flags, MODULE *module,
		PROPERTY_LIST *list, int number, USER_FUNCTION value_check);
	const char *ClassName() const override { return "CHEM_PROPERTY_EDIT_WINDOW"; }
	void Show_Record() override;
};

class CHEM_PROPERTY_ASSIGN_WINDOW : public CHEM_PROPERTY_WINDOW
{
public:
	CHEM_PROPERTY_ASSIGN_WINDOW(int left, int top, int width, int height, WOF_FLAGS flags, MODULE *module,
		PROPERTY_LIST *list, int number, USER_FUNCTION value_check);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "CHEM_PROPERTY_ASSIGN_WINDOW"; }
	// A property made here can be typed into (its unset values blank); one of the module's
	// list is shown locked. The module is told the property shown.
	void Show_Record() override;
	HELP_BUTTON *New_Button() const { return new_button; }

private:
	// A new property after the last one when the last is complete; 0 when none was made.
	int Add_Property();
	void New_Property() override { Add_Property(); }
	void Assign_Typed() override;
	void Assign_OK() override;

	HELP_BUTTON *new_button = nullptr;
};

// The reaction choices of the chemical reaction dialogs: "Sorption isotherm" with its
// "Sorption type" group of the three isotherms below it, and "Radioactive decay or
// biodegradation", each posting its event when used.
struct REACTION_CHOICES
{
	enum
	{
		DECAY = 14136,
		SORPTION = 14137,
		ISOTHERM = 14138
	};
	// Adds them to the window as the settings have them: the sorption check at (2, 1), the
	// group below it, the decay check at (decay_left, decay_top).
	void Add_To(UIW_WINDOW *window, const CHEMICAL_REACTION_SETTINGS *settings, int decay_left, int decay_top);
	// The group and its choices selectable while "Sorption isotherm" is ticked.
	void Follow_Sorption();
	// The isotherm chosen (1 linear, 2 Freundlich, 3 Langmuir), 0 without sorption.
	int Isotherm() const;
	int Decay() const;

	HELP_BUTTON *sorption_box = nullptr;
	HELP_BUTTON *decay_box = nullptr;
	OPTION_GROUP *isotherms = nullptr;
	HELP_BUTTON *choices[3] = {};
};

// "Chemical Reaction Package": whether sorption is simulated and by which isotherm, and
// whether decay is. OK stores the choices in the settings, closes, and posts the save event
// (10206) and then 29480, on which the module updates its tools.
class CHEM_REACTION_PACKAGE_WINDOW : public BASE_DIALOG
{
public:
	enum
	{
		SETTINGS_CHANGED = 29480
	};
	explicit CHEM_REACTION_PACKAGE_WINDOW(CHEMICAL_REACTION_SETTINGS *settings);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "CHEM_REACTION_PACKAGE_WINDOW"; }

	HELP_BUTTON *Sorption_Box() const { return reaction.sorption_box; }
	HELP_BUTTON *Decay_Box() const { return reaction.decay_box; }
	OPTION_GROUP *Isotherms() const { return reaction.isotherms; }
	HELP_BUTTON *Isotherm(int i) const { return i >= 0 && i < 3 ? reaction.choices[i] : nullptr; }

protected:
	// A larger package window: its size, the place of the decay check and the row of the
	// buttons.
	CHEM_REACTION_PACKAGE_WINDOW(CHEMICAL_REACTION_SETTINGS *settings, int width, int height, int decay_left,
		int decay_top, int buttons_top);
	void Store() override;

	CHEMICAL_REACTION_SETTINGS *settings;
	REACTION_CHOICES reaction;
};

// One property of the database table: its number, its five values in the heading order
// (first and second sorption constant, bulk density, dissolved and sorbed decay rate),
// bound to the record, and its colour.
class CHEM_PROPERTY_ROW : public TABLE_ROW
{
public:
	explicit CHEM_PROPERTY_ROW(CHEMICAL_REACTION_PROPERTY *record);
	const char *ClassName() const override { return "CHEM_PROPERTY_ROW"; }
	// Every field's value into the record.
	void Store();
	REAL_FIELD *Field(int i) const { return i >= 0 && i < CHEM_PROPERTY_WINDOW::VALUES ? fields[i] : nullptr; }

private:
	CHEMICAL_REACTION_PROPERTY *record;
	REAL_FIELD *fields[CHEM_PROPERTY_WINDOW::VALUES] = {};
};

// "Chemical Property Database": every property of the module's list in one table, all five
// values editable. OK stores every row and closes; Cancel closes. "Shrink" (10099) hides the
// headings and the table under the title "Ch. Database" and shows "Restore" (10099), which
// brings them back.
class CHEM_PROPERTY_DATABASE_WINDOW : public SHRINKING_DATABASE_WINDOW
{
public:
	CHEM_PROPERTY_DATABASE_WINDOW(MODULE *module, PROPERTY_LIST *list, USER_FUNCTION row_check = nullptr);
	const char *ClassName() const override { return "CHEM_PROPERTY_DATABASE_WINDOW"; }

	CHEM_PROPERTY_ROW *Row(int position) const;
	const char *Title_Text() const override;

private:
	void Store() override;
};
