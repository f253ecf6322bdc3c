// The schedule editor every time-dependent value is entered with: TIME_ROW, one period of a
// schedule as a row of entry fields whose first two cells are Start and Stop; Check_Stop,
// the check of a typed Stop that keeps the periods contiguous; Compare_Rows, the order of
// the rows; and TIME_SCHEDULE_TABLE, the table of such rows, which adds, splits and removes
// rows from the keyboard (Enter, Insert, Delete) and says whether a schedule is complete.
//
// The Start of a row is never typed: the first row starts where the schedule starts, each
// later one where the row before stops. A blank field carries the kit's unanswered status.
#pragma once

#include "widgets/tablewin.h"

#include <vector>

class REAL_FIELD;

// A value column of a schedule row: where its field stands (in cells) and the range it
// accepts (null: any number).
struct VALUE_COLUMN
{
	int left;
	const char *range;
};

class TIME_ROW : public TABLE_ROW
{
public:
	enum { FIELD_WIDTH = 9, START_COLUMN = 1, STOP_COLUMN = 10 };

	TIME_ROW(int cells, int left, int top, int width, int height, WOF_FLAGS woFlags = WOF_NO_FLAGS,
		WOAF_FLAGS woAdvancedFlags = WOAF_NO_FLAGS, UI_HELP_CONTEXT helpContext = NO_HELP_CONTEXT);
	~TIME_ROW() override;
	const char *ClassName() const override { return "TIME_ROW"; }

	double Start() const;
	void Set_Start(double value);
	double Stop() const;
	void Set_Stop(double value);
	int Start_Blank() const;
	int Stop_Blank() const;
	void Clear_Start();
	void Clear_Stop();

	// 1 while any field of the row is blank.
	virtual int Is_Incomplete() = 0;
	// A new row of the same kind, not yet in a table: starting where this row starts when it
	// goes before it (before nonzero), else where this row stops.
	virtual TIME_ROW *New_Row(int before) = 0;

	// Flag 1: Stop and the values can be typed into again; anything else greys them out
	// (they keep their values). Start is left as it is.
	void Enable(int flag);

	REAL_FIELD *Start_Field() const { return start; }
	REAL_FIELD *Stop_Field() const { return stop; }
	// The value fields after Start and Stop, in column order.
	REAL_FIELD *Value_Field(int index) const;
	int Value_Count() const { return static_cast<int>(values.size()); }

protected:
	// Makes the fields of a one-line row: Start (never selectable), Stop (checked by
	// Check_Stop) and one value field per column, each 9 wide, showing the given numbers
	// (null: blank; `values` holds one number per column). The keyboard skips the Start
	// column and enters the row at its Stop.
	void Build_Fields(const double *start_value, const double *stop_value, const std::vector<VALUE_COLUMN> &columns,
		const double *value_numbers, int stop_column = STOP_COLUMN);
	// Makes the Start (never selectable) and Stop (checked by Check_Stop) fields on the
	// row's first line, showing the given numbers (null: blank), not yet added.
	void Build_Start_Stop(const double *start_value, const double *stop_value, int stop_column = STOP_COLUMN);
	// 1 when Start, Stop or a value field is blank.
	int Any_Blank() const;
	double Value(int index) const;
	void Set_Value(int index, double number);

	REAL_FIELD *start = nullptr;
	REAL_FIELD *stop = nullptr;
	std::vector<REAL_FIELD *> values;
};

// The common part of the schedule rows with VALUES value columns after Start and Stop, one
// line reaching a cell past the last value field; ROW is the row class itself, which New_Row
// makes. The Stop field stands at stop_column.
template <class ROW, int VALUES> class VALUE_SCHEDULE_ROW : public TIME_ROW
{
public:
	int Is_Incomplete() override { return Any_Blank(); }
	TIME_ROW *New_Row(int before) override { return new ROW(before ? Start() : Stop()); }

protected:
	// Null start, stop or values: blank fields.
	VALUE_SCHEDULE_ROW(const std::vector<VALUE_COLUMN> &columns, const double *start_value, const double *stop_value,
		const double *value_numbers, int stop_column = STOP_COLUMN)
		: TIME_ROW(2 + VALUES, 0, 0, columns.back().left + FIELD_WIDTH + 1, 1)
	{
		Build_Fields(start_value, stop_value, columns, value_numbers, stop_column);
	}
	static constexpr double ZERO = 0.0; // the Start of a new schedule
};

// The user function of every Stop field: a Stop must lie above its row's Start, at most
// 1e12, and below the next row's Stop (when that is filled in), where it becomes the next
// row's Start; the last row's Stop must lie above the previous row's Start. A refused Stop
// is cleared and -1 answered; an accepted one answers 0.
EVENT_TYPE Check_Stop(UI_WINDOW_OBJECT *field, UI_EVENT &event, EVENT_TYPE ccode);

// The user function of a "Multiply values by:" field: leaving or confirming it sends the
// multiply event (14147) to the field's parent window. Answers 0.
EVENT_TYPE Post_Multiply(UI_WINDOW_OBJECT *field, UI_EVENT &event, EVENT_TYPE ccode);
const EVENT_TYPE MULTIPLY_VALUES = 14147;

// The order of schedule rows: by Start, or by Stop while Start is blank; of two rows with the
// same time the incomplete one goes first.
int Compare_Rows(UI_WINDOW_OBJECT *a, UI_WINDOW_OBJECT *b);

// The program's key events (KEY_EVENT): Delete removes the current row (never the only one)
// and its neighbour takes over its period; Insert splits the current complete row longer
// than 0.01 with a new row before it; Enter in the last field of a complete last row appends
// a row that starts at its Stop.
class TIME_SCHEDULE_TABLE : public EDIT_TABLE_WINDOW
{
public:
	// Window flag WOF_VIEW_ONLY keeps Enter from adding rows.
	TIME_SCHEDULE_TABLE(int left, int top, int width, int height, int unused, WOF_FLAGS woFlags,
		WOAF_FLAGS woAdvancedFlags = WOAF_NO_FLAGS);
	~TIME_SCHEDULE_TABLE() override;
	const char *ClassName() const override { return "TIME_SCHEDULE_TABLE"; }

	// 0 when the schedule may be taken (an incomplete last row after complete ones is
	// dropped first); 1 when it has no rows or an incomplete row that cannot be dropped.
	int Check_Rows();

	TIME_ROW *Current_Row() const;

protected:
	void Delete_Row() override;
	void Insert_Row() override;
	int Enter() override;

private:
	// A row joins the table at its place, current, with the keyboard in its Stop.
	void Show_New_Row(TIME_ROW *row);
};

// The colours of the schedule tables and their rows; entry fields show on white.
UI_PALETTE Table_Palette();
UI_PALETTE Table_Field_Palette();
