// LIST_EDIT_WINDOW: the table in which an ordered list of whole numbers is edited, one per
// row (release and output times of the particle and transport settings). Rows are kept in
// ascending order with blank rows last. Insert puts a new value halfway between the current
// value and the next, Delete removes the current row, Enter on the last row appends a blank
// row. Every entered value becomes a whole non-negative number that must lie strictly
// between its neighbours, and not past the end its owner may give; one that does not is
// refused with the reason and its text stays for the user to mend (left for another field,
// it waits, unsaid, until the window's values are taken). One typed otherwise (12.5, -3) is
// said, with the whole number the list will use, before it is taken ("Whole Numbers": OK
// takes it, Cancel leaves the text to be mended).
#pragma once

#include "widgets/tablewin.h"

#include <functional>
#include <string>
#include <vector>

class REAL_FIELD;

// The message that says a typed number is not whole: its title, and its text for the
// text typed and the whole number used.
extern const char *const WHOLE_NUMBERS_TITLE;
std::string Whole_Number_Text(const std::string &typed, double whole);

// A time with its unit ("400 days", "1 day"; the bare number without a unit).
std::string Time_Text(double time, const std::string &unit);
// Why a list of times does not hold: the first time past the end (none when end < 0), or the
// first that does not follow its predecessor, in the list's words; "" when they hold.
std::string Time_List_Fault(const std::vector<double> &times, double end, const std::string &unit);

class REAL_VALUE_ROW : public TABLE_ROW
{
public:
	explicit REAL_VALUE_ROW(double value); // range -1.0E07..1.0E07
	REAL_VALUE_ROW();                      // blank, no range
	~REAL_VALUE_ROW() override;
	const char *ClassName() const override { return "REAL_VALUE_ROW"; }

	double Get_Value() const;
	virtual int Is_Blank() const;
	// Nonzero: the field can be typed into; 0: it cannot.
	void Enable(int flag);
	REAL_FIELD *Field() const { return field; }

private:
	void Build(double *value, const char *range);
	REAL_FIELD *field = nullptr;
};

// The user function of a row's field: the magnitude of the integer part of the entry must
// lie above the previous row's value and below the next row's (blank rows set no bound); it
// is stored back into the field. An entry that does not fit answers -1 and stays as typed.
// A blank field stays blank.
EVENT_TYPE Real_Value_Rule(UI_WINDOW_OBJECT *field, UI_EVENT &event, EVENT_TYPE ccode);

// Blank rows after all others, then ascending values.
int Real_Value_Order(UI_WINDOW_OBJECT *a, UI_WINDOW_OBJECT *b);

class LIST_EDIT_WINDOW : public TABLE_WINDOW
{
public:
	LIST_EDIT_WINDOW(int left, int top, int width, int height, int unused, WOF_FLAGS woFlags,
		WOAF_FLAGS woAdvancedFlags, int first_value, int second_value);
	~LIST_EDIT_WINDOW() override;
	// The program's key events (KEY_EVENT): Delete, Insert and Enter edit the list.
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "LIST_EDIT_WINDOW"; }

	// The window and every row: nonzero lets them be typed into, 0 not.
	void Enable(int flag);
	// The two numbers the owner keeps with the list.
	int Owner_Value(int index) const { return index == 0 ? owner_values[0] : owner_values[1]; }
	// The values are times in `unit`, which the list's words name, and none may pass the
	// end that `end` answers when a value is checked (no end while it answers < 0).
	void Set_Times(const std::string &unit, std::function<double()> end);
	const std::string &Unit() const { return unit; }
	double End() const { return end ? end() : -1.0; }

private:
	REAL_VALUE_ROW *Current_Row() const;
	void Delete_Row();
	void Insert_Row();
	EVENT_TYPE Enter(const UI_EVENT &event);
	void Append(REAL_VALUE_ROW *row);
	int owner_values[2];
	std::string unit;
	std::function<double()> end;
};
