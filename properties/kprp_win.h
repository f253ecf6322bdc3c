// The property record windows: "Edit K Property", which walks through the conductivity
// properties and changes their values, and "Assign K Property", which chooses the property
// the painting tools assign and lets the user define new ones. Both work on a private copy
// of the module's list and hand it over only on OK; Cancel leaves the list as it was. The
// storage windows (strg_win.h) are these windows with a fourth value.
//
// Property numbers equal list positions: the k-th record carries number k, and the windows
// move through the list by position.
//
// Also here: the user functions the property windows put on their value fields.
#pragma once

#include "core/valrange.h"
#include "shell/module.h"
#include "shell/prop_mod.h"
#include "properties/walkwin.h"

#include <memory>
#include <string>
#include <vector>

class FILL_BUTTON;
class HELP_BUTTON;
class INTEGER_FIELD;
class K_PROPERTY;
class REAL_FIELD;
class UIW_TITLE;

// ---------------------------------------------------------------- value checks

// Each answers 0 for a conductivity (0 to 1e+25, core/valrange.h) and refuses any other in
// the kit's error box with the kit's own words for a number out of range ("The value -5 is
// out of range. Valid range: 0..1e+25"; -1, so the focus stays in the field). A field that only becomes current is not checked. Value_Range_Check and
// Kx_Field_Check check a field only after it was changed; a refused value stays changed,
// so that it is checked again when the field is left again.
EVENT_TYPE Value_Range_Check(UI_WINDOW_OBJECT *field, UI_EVENT &event, EVENT_TYPE ccode);
// After a good value the Ky field of the window (answered) takes the Kx value.
EVENT_TYPE Kx_Field_Check(UI_WINDOW_OBJECT *field, UI_EVENT &event, EVENT_TYPE ccode);
// The Kx field of "Default Property Values": checked on every call; a good answered value
// goes into the window's Ky field too.
EVENT_TYPE Default_Kx_Check(UI_WINDOW_OBJECT *field, UI_EVENT &event, EVENT_TYPE ccode);
// The Kx field of a table row whose Ky follows Kx: checked on every call; a good value goes
// into the row's read-only Ky field.
EVENT_TYPE Row_Kx_Check(UI_WINDOW_OBJECT *field, UI_EVENT &event, EVENT_TYPE ccode);

// What a conductivity property with a K of 0 means for the run, "" when none of its K is
// 0. A K of 0 is a value the modeller may mean (a zone that passes no water that way), so it
// is taken, and the window that took it says what MODFLOW makes of it.
std::string Zero_K_Note(const K_PROPERTY &property);
// The notes of the conductivity records of `working` (list order, 1-based positions) whose
// K of 0 is new: not in the record at the same position of `before`.
std::vector<std::string> New_Zero_K_Notes(const std::vector<const K_PROPERTY *> &working,
	const std::vector<const K_PROPERTY *> &before);
// Shows the notes, if any, in one warning window.
void Tell_Zero_K(const std::vector<std::string> &notes);

// A window or row whose Ky field follows its Kx field.
class KY_FOLLOWS_KX
{
public:
	virtual ~KY_FOLLOWS_KX() {}
	virtual REAL_FIELD *Kx_Field() const = 0;
	virtual REAL_FIELD *Ky_Field() const = 0;
};

// One value field of a record window: its check, range text and place (minicells), and the
// kind of value it takes (core/valrange.h).
struct VALUE_FIELD_LAYOUT
{
	USER_FUNCTION check;
	const char *range;
	int left, top;
	RANGE_KIND kind;
	int keep_blank; // a blank field leaves the record's value; otherwise it stores 0
};

// The value i (0 Kx or Ss, 1 Ky or Sy, 2 Kz or effective porosity, 3 total porosity) of a
// conductivity or storage record; null for a fourth value of a conductivity record.
double *Record_Value(K_PROPERTY *record, int i);
// A value field shown only (no border, not selectable) or typed into again.
void Set_Read_Only(REAL_FIELD *field, int read_only);
// Whether a field holds an answer (is not blank).
int Field_Answered(REAL_FIELD *field);
// Whether a field's text is a value its kind takes (a blank field always is); one that is
// not is refused in the kit's error box and the field takes the focus (Field_In_Range).
int Field_Value_Acceptable(REAL_FIELD *field, RANGE_KIND kind);

// ---------------------------------------------------------------- record windows

class K_PROPERTY_WINDOW : public PROPERTY_WALK_WINDOW, public KY_FOLLOWS_KX
{
public:
	// Position and size in minicells. Without a value check Kx takes Kx_Field_Check and Ky
	// and Kz the range "0..1e+25"; with one, all three take it. A current number below 1 or
	// above the count starts on the last property; an empty list on a new property 1.
	K_PROPERTY_WINDOW(int left, int top, int width, int height, WOF_FLAGS flags, MODULE *module, PROPERTY_LIST *list,
		int number, USER_FUNCTION value_check);
	~K_PROPERTY_WINDOW() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "K_PROPERTY_WINDOW"; }

	// Copies the answered fields into the current working record, then the swatch.
	void Store_Record() override;

	// What the creating window or module adds: the title, "Property #" left of the number
	// field, a label left of each value field and the help context.
	void Add_Texts(const char *title, const std::vector<std::string> &labels, UI_HELP_CONTEXT help);

	K_PROPERTY *Working(int position_) const;
	K_PROPERTY *Current_Record() const { return Working(position); }
	int Value_Count() const { return static_cast<int>(fields.size()); }
	REAL_FIELD *Value_Field(int i) const { return i >= 0 && i < Value_Count() ? fields[i] : nullptr; }
	PROPERTY_LIST *Module_List() const { return module_list; }
	REAL_FIELD *Kx_Field() const override { return Value_Field(0); }
	REAL_FIELD *Ky_Field() const override { return Value_Field(1); }

protected:
	K_PROPERTY_WINDOW(int left, int top, int width, int height, WOF_FLAGS flags, MODULE *module, PROPERTY_LIST *list,
		int number, const std::vector<VALUE_FIELD_LAYOUT> &layout, int buttons_top);

	// The conductivity fields for a value check (or none) under the module's units.
	static std::vector<VALUE_FIELD_LAYOUT> K_Layout(USER_FUNCTION value_check);
	// The record list entry for the new property `number`, every value unset.
	K_PROPERTY *New_Record(int number) const;
	K_PROPERTY *Last_Record() const { return Working(Working_Count()); }
	// OK: the working list replaces the module's list and the window closes.
	void Commit() override;
	// Whether every value field holds a value its kind takes; the first that does not is
	// refused, with the focus in it.
	int Fields_Acceptable();
	// The same of every record the window walks through that came from the module's list:
	// OK stores them all. The first out of its range is shown and refused.
	int Records_Acceptable();
	int Field_Answered(int i) const;
	// The first three values (those a record needs) all answered.
	int Required_Answered() const;
	void Show_Values(int blank_unset);
	// An arrow pair and the swatch, at the top right.
	void Add_Step_Buttons(int arrows_top, int swatch_top);

	std::vector<REAL_FIELD *> fields;
	std::vector<VALUE_FIELD_LAYOUT> layout;
	UIW_TITLE *title = nullptr;
};

class EDIT_K_PROPERTY_WINDOW : public K_PROPERTY_WINDOW
{
public:
	EDIT_K_PROPERTY_WINDOW(int left, int top, int width, int height, WOF_FLAGS flags, MODULE *module,
		PROPERTY_LIST *list, int number, USER_FUNCTION value_check);
	const char *ClassName() const override { return "EDIT_K_PROPERTY_WINDOW"; }
	void Show_Record() override;

protected:
	EDIT_K_PROPERTY_WINDOW(int left, int top, int width, int height, WOF_FLAGS flags, MODULE *module,
		PROPERTY_LIST *list, int number, const std::vector<VALUE_FIELD_LAYOUT> &layout, int buttons_top);
};

class ASSIGN_K_PROPERTY_WINDOW : public K_PROPERTY_WINDOW
{
public:
	ASSIGN_K_PROPERTY_WINDOW(int left, int top, int width, int height, WOF_FLAGS flags, MODULE *module,
		PROPERTY_LIST *list, int number, USER_FUNCTION value_check);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "ASSIGN_K_PROPERTY_WINDOW"; }
	// Existing properties show read-only; one made here can be typed into, unset values
	// blank. The module is told the property shown.
	void Show_Record() override;
	HELP_BUTTON *New_Button() const { return new_button; }

protected:
	ASSIGN_K_PROPERTY_WINDOW(int left, int top, int width, int height, WOF_FLAGS flags, MODULE *module,
		PROPERTY_LIST *list, int number, const std::vector<VALUE_FIELD_LAYOUT> &layout, int buttons_top);
	// A new property after the last one when the last is complete.
	void New_Property() override;
	void Append_After_Last();
	void Assign_Typed() override;
	void Assign_OK() override;

	HELP_BUTTON *new_button = nullptr;

private:
	void Build();
};
