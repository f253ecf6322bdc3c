// The windows of the schedule properties (recharge, evapotranspiration): each property is a
// time schedule of rates (and extinction depths), assigned to cells by its number. Three
// browsing windows share SCHEDULE_PROPERTY_WINDOW:
//   Edit    walks through the properties and edits their schedules;
//   Assign  chooses the property the painting tools assign, or makes a new one ("New");
//           the properties already in the database show read-only;
//   Cell    chooses the property of one cell.
// Each works on a private copy of the module's whole database and hands it over only on OK;
// Cancel leaves the database untouched. A "Multiply values by:" factor scales the rates of
// the property shown from the rates it had before the last multiplication, and "Copy
// schedule from:" fills the table with another property's schedule. The default window
// makes property 1 of an empty database.
//
// What differs between recharge and evapotranspiration (titles, sizes, columns, the records
// and their rows) is a SCHEDULE_KIND; rchr_win and evap_win name the windows of each.
#pragma once

#include "properties/walkwin.h"
#include "shell/module.h"
#include "shell/prop_mod.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class ARROW_BUTTON;
class CELL;
class FILL_BUTTON;
class HELP_BUTTON;
class INTEGER_FIELD;
class MODEL_UNITS;
class REAL_FIELD;
class TIME_ROW;
class TIME_SCHEDULE_TABLE;

// One period of a schedule as the windows edit it: start, stop, the rate and (for
// evapotranspiration) the extinction depth.
struct SCHEDULE_PERIOD
{
	double start = 0.0;
	double stop = 0.0;
	double values[2] = {0.0, 0.0};
};

// A property as the windows edit it.
struct SCHEDULE_COPY
{
	int number = 1;
	double multiplier = 1.0;
	std::vector<SCHEDULE_PERIOD> periods;
};

// The highest property number: cells keep recharge and evapotranspiration zones in 16 bits.
const int HIGHEST_AREAL_NUMBER = 32767;

struct SCHEDULE_HEADING
{
	int left;           // minicells: a cell left of the field the head stands over
	const char *top;    // "Start"
	const char *bottom; // "Time [%s]"
	int unit;           // 0 time, 1 recharge, 2 length, 3 concentration
};

struct SCHEDULE_KIND
{
	int values;        // value columns: 1 the rate, 2 rate and extinction depth
	const char *noun;  // "Recharge": titles "Edit %s", "Assign %s", "Default %s"
	int width, height; // browsing windows, minicells
	int table_width;
	int button_left[3], button_width; // OK, Cancel, Help on line 96
	int sample_left[3], previous_left[3], next_left[3]; // Edit, Assign, Cell forms
	int new_left;
	int default_width, default_height;
	std::vector<SCHEDULE_HEADING> headings;
	UI_HELP_CONTEXT help[3]; // Edit, Assign, Cell
	UI_HELP_CONTEXT default_help;
	// OK recomputes the rates of a multiplied schedule from its base rates (recharge); the
	// rows are stored as shown otherwise (evapotranspiration).
	int recompute_on_ok;
	// The cell window's OK hands the copies over as well (evapotranspiration).
	int cell_ok_stores;
	// The record of a property and back; the row of a period (null: a blank row).
	int (*read)(PROPERTY_DEFINITION *entry, SCHEDULE_COPY &copy);
	PROPERTY_DEFINITION *(*make)(const SCHEDULE_COPY &copy);
	TIME_ROW *(*make_row)(const SCHEDULE_PERIOD *period);
	// The cell's zone of this kind.
	int (*cell_zone)(const CELL *cell);
	void (*set_cell_zone)(CELL *cell, int zone);
	// Leading entries of the list that no cell refers to: kept as they are and never shown
	// (the constant concentrations keep a property 0 there).
	int placeholders;
};

// The unit names the headings take, from the model's units.
std::string Heading_Text(const SCHEDULE_HEADING &heading, const MODEL_UNITS *units);

// A label with a unit in it ("Concentration [%s]", "[%s]"), as the screen shows it. A unit
// not chosen yet (null) shows nothing: the label loses its bracketed unit, blank space
// included.
std::string Unit_Heading(const char *format, const char *unit);

class SCHEDULE_PROPERTY_WINDOW : public MODULE_POPUP_WINDOW, public PROPERTY_WINDOW_EVENTS
{
public:
	enum FORM { EDIT_FORM = 0, ASSIGN_FORM = 1, CELL_FORM = 2 };
	enum
	{
		COPY_SCHEDULE = 14148,
		WARNING_CLOSED = 14149
	};

	// number: the property shown first; below 1 or above the count the last one. The cell
	// form edits the cell's property number.
	SCHEDULE_PROPERTY_WINDOW(const SCHEDULE_KIND &kind, FORM form, int left, int top, WOF_FLAGS flags,
		MODULE *module, PROPERTY_LIST *list, int number, CELL *cell = nullptr);
	~SCHEDULE_PROPERTY_WINDOW() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "SCHEDULE_PROPERTY_WINDOW"; }

	// The table shows the current property (one blank row for a new one), the multiplier 1.
	void Show_Property();
	// The table into the current copy: see Store_Table in the source.
	void Store_Table();

	int Position() const { return position; }
	int Copy_Count() const { return static_cast<int>(copies.size()); }
	const SCHEDULE_COPY &Copy(int position_) const { return copies[static_cast<size_t>(position_ - 1)]; }
	const std::vector<double> &Base_Rates() const { return original_rr; }
	TIME_SCHEDULE_TABLE *Table() const { return table; }
	TIME_ROW *Row(int index) const;
	int Row_Count() const;
	INTEGER_FIELD *Number_Field() const { return number_field; }
	REAL_FIELD *Multiplier_Field() const { return multiplier_field; }
	INTEGER_FIELD *Copy_Field() const { return copy_field; }
	HELP_BUTTON *Multiply_Button() const { return multiply_button; }
	HELP_BUTTON *Copy_Button() const { return copy_button; }
	HELP_BUTTON *New_Button() const { return new_button; }
	FILL_BUTTON *Sample() const { return sample; }
	FORM Form() const { return form; }
	// A property not yet in the module's database.
	int Is_New(int position_) const;

	// The copy field's check: a number above the count (other than the current one) is
	// refused with "Property %d does not exist." and the field shows the current number.
	static EVENT_TYPE Check_Copy_Source(UI_WINDOW_OBJECT *field, UI_EVENT &event, EVENT_TYPE ccode);

private:
	void Fill_Table(const SCHEDULE_COPY &copy, int new_flag);
	void Add_Row(TIME_ROW *row);
	void Multiply();
	void Copy_Schedule();
	void Step(int forward);
	void Number_Typed();
	void Go_To(int position_);
	void New_Property();
	// 1 when the last row may be taken: a last row whose Stop is not after its Start is
	// dropped when others stand before it, else "Invalid time schedule" (0).
	int Last_Row_Check();
	int OK();
	void Cancel();
	void Hand_Over();
	void Warn_Missing(int number, EVENT_TYPE closed);
	void Show_Colour();
	// The rows and the multiply and copy controls can be typed into (1) or are greyed (0).
	void Enable_Editing(int flag);
	void Grey_Starts();
	void Tell_Module(EVENT_TYPE type, int *number);
	UI_WINDOW_OBJECT *Owner_Window() const;

	const SCHEDULE_KIND &kind;
	FORM form;
	PROPERTY_LIST *property_list;
	std::vector<SCHEDULE_COPY> copies;
	int position = 1;
	int existing = 0; // properties of the module's database when the window opened
	CELL *cell = nullptr;
	std::vector<double> original_rr;
	double multiplier = 1.0;
	int typed_number = 1;
	int copy_number = 1;
	TIME_SCHEDULE_TABLE *table = nullptr;
	INTEGER_FIELD *number_field = nullptr;
	REAL_FIELD *multiplier_field = nullptr;
	INTEGER_FIELD *copy_field = nullptr;
	HELP_BUTTON *multiply_button = nullptr;
	HELP_BUTTON *copy_button = nullptr;
	HELP_BUTTON *new_button = nullptr;
	FILL_BUTTON *sample = nullptr;
};

// "Default Recharge" ("Default Evapotranspiration"): one blank schedule row; OK makes
// property 1 of its rows and appends it to the list. There is no Cancel.
class DEFAULT_SCHEDULE_WINDOW : public BASE_DIALOG
{
public:
	DEFAULT_SCHEDULE_WINDOW(const SCHEDULE_KIND &kind, MODEL_UNITS *units, PROPERTY_LIST *list);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "DEFAULT_SCHEDULE_WINDOW"; }
	TIME_SCHEDULE_TABLE *Table() const { return table; }
	// What OK does once it has added the schedule (the module marks its work unsaved); a
	// window left without it has changed nothing.
	void On_Taken(std::function<void()> then) { taken = std::move(then); }

private:
	const SCHEDULE_KIND &kind;
	PROPERTY_LIST *list;
	TIME_SCHEDULE_TABLE *table;
	std::function<void()> taken;
};

// The schedule table's rows as periods, in order; a blank field reads 0.
std::vector<SCHEDULE_PERIOD> Table_Periods(TIME_SCHEDULE_TABLE *table, int values);
