/*
 * Edits a schedule of neighbouring periods, held as rows of number fields, so that one period's
 * Stop is the next one's Start. A typed Stop reaches Check_Stop, which tests it against the rows
 * around it and copies it into the next row. The table passes these shared times between
 * neighbours itself when it splits, appends or deletes rows, and Compare_Rows places an added row.
 * Blank fields read as 0.0, so the blank tests must be asked wherever a blank and a real zero
 * differ.
 */
#include "widgets/time_row.h"

#include "core/gvassert.h"
#include "core/valrange.h"
#include "widgets/helpbtn.h"
#include "widgets/helpsys.h"

namespace {

// A period this long or shorter is not split: Insert on 10 to 10.005 does nothing.
const double SHORTEST_SPLIT = 0.01;

// Null, or an object of another class, gives null, so a parent or neighbour can be passed
// unchecked.
TIME_ROW *Time_Row(UI_WINDOW_OBJECT *object)
{
	return dynamic_cast<TIME_ROW *>(object);
}

// The position of a row's current cell; 0 without one.
int Cell_Index(UIW_WINDOW *row)
{
	int index = 0;
	for (UI_WINDOW_OBJECT *cell = row->First(); cell && cell != row->Current(); cell = cell->Next())
		++index;
	// Without a current cell the loop has counted every cell, so its count is dropped.
	return row->Current() ? index : 0;
}

} // namespace

UI_PALETTE Table_Palette()
{
	UI_PALETTE palette;
	palette.fillPattern = PTN_SOLID_FILL;
	palette.colorForeground = BLACK;
	palette.colorBackground = LIGHTGRAY;
	return palette;
}

UI_PALETTE Table_Field_Palette()
{
	UI_PALETTE palette = Table_Palette();
	palette.colorBackground = WHITE;
	return palette;
}

// ---------------------------------------------------------------- row

TIME_ROW::TIME_ROW(int cells, int left, int top, int width, int height, WOF_FLAGS woFlags_,
	WOAF_FLAGS woAdvancedFlags_, UI_HELP_CONTEXT helpContext_)
	: TABLE_ROW(cells, left, top, width, height, woFlags_, woAdvancedFlags_, helpContext_)
{
}

TIME_ROW::~TIME_ROW()
{
}

void TIME_ROW::Build_Start_Stop(const double *start_value, const double *stop_value, int stop_column)
{
	palette = Table_Palette();
	double number = start_value ? *start_value : 0.0;
	start = new REAL_FIELD(START_COLUMN, 0, FIELD_WIDTH, start_value ? &number : nullptr, nullptr, NMF_NO_FLAGS,
		WOF_BORDER | WOF_NON_SELECTABLE);
	number = stop_value ? *stop_value : 0.0;
	stop = new REAL_FIELD(stop_column, 0, FIELD_WIDTH, stop_value ? &number : nullptr, nullptr, NMF_NO_FLAGS,
		WOF_BORDER | WOF_AUTO_CLEAR, Check_Stop);
}

void TIME_ROW::Build_Fields(const double *start_value, const double *stop_value,
	const std::vector<VALUE_COLUMN> &columns, const double *value_numbers, int stop_column)
{
	Build_Start_Stop(start_value, stop_value, stop_column);
	double number = 0.0;
	values.clear();
	for (size_t i = 0; i < columns.size(); ++i)
	{
		number = value_numbers ? value_numbers[i] : 0.0;
		values.push_back(new REAL_FIELD(columns[i].left, 0, FIELD_WIDTH, value_numbers ? &number : nullptr,
			columns[i].range, NMF_NO_FLAGS, WOF_BORDER | WOF_AUTO_CLEAR));
	}
	// This order fixes the cell numbers used in the moves below: Start 0, Stop 1, first value 2.
	std::vector<REAL_FIELD *> cells = {start, stop};
	cells.insert(cells.end(), values.begin(), values.end());
	for (REAL_FIELD *field : cells)
	{
		field->palette = Table_Field_Palette();
		Add(field);
	}
	// The Start column is never entered from the keyboard: from the last value the next
	// cell is the next row's Stop, and back from the Stop (or the Start) the previous row's
	// values.
	int last = static_cast<int>(cells.size()) - 1;
	// An offset is added to the number of the cell being left. With one value column, last is 2:
	// onward from cell 2 leads to 2 - 1 = 1, the Stop of the row below, and back from cell 1 to 1
	// + 1 = 2 in the row above.
	Set_Move(L_NEXT, last, {1 - last, -1});
	Set_Move(L_PREVIOUS, 0, {last - 1, 1});
	Set_Move(L_PREVIOUS, 1, {last - 1, 1});
	Current(stop);
}

double TIME_ROW::Start() const
{
	GV_ASSERT(start != nullptr);
	return Number_Blank(start) ? 0.0 : start->Get_Value();
}

void TIME_ROW::Set_Start(double value)
{
	GV_ASSERT(start != nullptr);
	Show_Number_In(start, value);
}

double TIME_ROW::Stop() const
{
	GV_ASSERT(stop != nullptr);
	return Number_Blank(stop) ? 0.0 : stop->Get_Value();
}

void TIME_ROW::Set_Stop(double value)
{
	GV_ASSERT(stop != nullptr);
	Show_Number_In(stop, value);
}

int TIME_ROW::Start_Blank() const
{
	return start && Number_Blank(start);
}

int TIME_ROW::Stop_Blank() const
{
	return stop && Number_Blank(stop);
}

void TIME_ROW::Clear_Start()
{
	if (start)
		Clear_Number(start);
}

void TIME_ROW::Clear_Stop()
{
	if (stop)
		Clear_Number(stop);
}

// An index outside the value columns gives null; Value then reads 0.0 and Set_Value does nothing.
REAL_FIELD *TIME_ROW::Value_Field(int index) const
{
	return index >= 0 && index < Value_Count() ? values[index] : nullptr;
}

double TIME_ROW::Value(int index) const
{
	REAL_FIELD *field = Value_Field(index);
	return field && !Number_Blank(field) ? field->Get_Value() : 0.0;
}

void TIME_ROW::Set_Value(int index, double number)
{
	if (REAL_FIELD *field = Value_Field(index))
		Show_Number_In(field, number);
}

int TIME_ROW::Any_Blank() const
{
	if (Start_Blank() || Stop_Blank())
		return 1;
	for (REAL_FIELD *field : values)
		if (Number_Blank(field))
			return 1;
	return 0;
}

void TIME_ROW::Enable(int flag)
{
	// A copy, so that putting Stop in front leaves the member list with the values only.
	std::vector<REAL_FIELD *> fields = values;
	if (stop)
		fields.insert(fields.begin(), stop);
	for (REAL_FIELD *field : fields)
	{
		if (flag == 1)
			field->woFlags &= ~WOF_NON_SELECTABLE;
		else
			field->woFlags |= WOF_NON_SELECTABLE;
		field->Information(I_CHANGED_FLAGS, nullptr);
	}
}

// ---------------------------------------------------------------- field functions

EVENT_TYPE Check_Stop(UI_WINDOW_OBJECT *field, UI_EVENT &, EVENT_TYPE ccode)
{
	TIME_ROW *row = Time_Row(field ? field->parent : nullptr);
	// Entering the field is no entry yet: a blank Stop is left to be typed.
	if (!row || ccode == S_CURRENT)
		return 0;
	// A blank Stop reads as 0.0, so under a Start of 0 or more it fails the first test and is
	// refused.
	double stop = row->Stop(), start = row->Start();
	int accepted = start < stop && stop <= Value_Range(SCHEDULE_TIME_RANGE).High();
	if (accepted)
	{
		// The last row is also held against the one before, which matters while its own Start is
		// blank and reads 0: after a row starting at 10, a Stop of 5 passes the first test but is
		// refused here.
		if (TIME_ROW *next = Time_Row(row->Next()))
		{
			// With rows 0 to 10 and 10 to 20, a first Stop of 12 makes the second row 12 to 20,
			// while 25 is refused.
			accepted = next->Stop_Blank() || stop < next->Stop();
			if (accepted)
				next->Set_Start(stop);
		}
		else if (TIME_ROW *previous = Time_Row(row->Previous()))
			accepted = stop > previous->Start();
	}
	if (accepted)
		return 0;
	row->Clear_Stop();
	return -1;
}

EVENT_TYPE Post_Multiply(UI_WINDOW_OBJECT *field, UI_EVENT &, EVENT_TYPE ccode)
{
	if ((ccode == S_NON_CURRENT || ccode == L_SELECT) && field && field->parent)
		field->parent->Event(UI_EVENT(MULTIPLY_VALUES));
	return 0;
}

int Compare_Rows(UI_WINDOW_OBJECT *a, UI_WINDOW_OBJECT *b)
{
	TIME_ROW *rowA = Time_Row(a), *rowB = Time_Row(b);
	if (!rowA || !rowB)
		return 1;
	double keyA = rowA->Start_Blank() ? rowA->Stop() : rowA->Start();
	double keyB = rowB->Start_Blank() ? rowB->Stop() : rowB->Start();
	if (keyA < keyB)
		return -1;
	if (keyA > keyB)
		return 1;
	// Insert_Row relies on this tie: the new row has the same Start as the row it splits and,
	// still incomplete, goes before it.
	return rowA->Is_Incomplete() && !rowB->Is_Incomplete() ? -1 : 1;
}

// ---------------------------------------------------------------- table

TIME_SCHEDULE_TABLE::TIME_SCHEDULE_TABLE(int left, int top, int width, int height, int unused, WOF_FLAGS woFlags_,
	WOAF_FLAGS woAdvancedFlags_)
	: EDIT_TABLE_WINDOW(left, top, width, height, Compare_Rows, unused, woFlags_, woAdvancedFlags_)
{
}

TIME_SCHEDULE_TABLE::~TIME_SCHEDULE_TABLE()
{
}

TIME_ROW *TIME_SCHEDULE_TABLE::Current_Row() const
{
	return Time_Row(current);
}

void TIME_SCHEDULE_TABLE::Show_New_Row(TIME_ROW *row)
{
	Add_Current_Row(row);
	if (row->Is_Shown())
		row->Activate_Cell(row->Stop_Field());
}

void TIME_SCHEDULE_TABLE::Delete_Row()
{
	TIME_ROW *row = Current_Row();
	if (!row || First() == Last())
		return;
	// Neighbours and cell number are read while the row is still in the table. Deleting the middle
	// of 0 to 10, 10 to 20 and 20 to 30 leaves 0 to 10 and 10 to 30.
	TIME_ROW *previous = Time_Row(row->Previous()), *next = Time_Row(row->Next());
	// The neighbour takes over the row's period, so the schedule stays contiguous.
	if (previous && previous->Stop_Blank() && !row->Stop_Blank())
	{
		// The row above still waits for its Stop, as after an Insert: 10 to blank and blank to 20
		// become 10 to 20.
		previous->Set_Stop(row->Stop());
		if (next)
			next->Set_Start(row->Stop());
	}
	else if (next && !row->Start_Blank())
		next->Set_Start(row->Start());
	int cell = Cell_Index(row);
	Subtract(row);
	delete row;
	Event(UI_EVENT(S_CHANGED));
	TIME_ROW *shown = previous ? previous : next;
	if (!shown)
		return;
	Show_Row(shown);
	if (shown->Is_Shown())
	{
		// The row above gets the focus in the cell number the deleted row had; the row below keeps
		// its own current cell.
		if (shown == previous)
			shown->Activate_Cell_At(cell, 1);
		else
			shown->Activate_Cell(shown->Current());
	}
	Event(UI_EVENT(S_REDISPLAY));
}

void TIME_SCHEDULE_TABLE::Insert_Row()
{
	TIME_ROW *row = Current_Row();
	if (!row || row->Stop() - row->Start() <= SHORTEST_SPLIT || row->Is_Incomplete())
		return;
	// The new row takes the first part of the period; its Stop, once typed, becomes the
	// Start of the row it splits.
	TIME_ROW *split = row->New_Row(1);
	Show_New_Row(split);
	// Cleared only after New_Row has used the Start. Splitting 10 to 20 gives 10 to blank and
	// blank to 20; typing 15 then makes them 10 to 15 and 15 to 20 through Check_Stop.
	row->Clear_Start();
	for (UI_WINDOW_OBJECT *shown = split; shown; shown = shown->Next())
		shown->Redisplay();
}

// Answers 1 once the entry has been tried, even if it was refused or the row is still incomplete
// and no row was added.
int TIME_SCHEDULE_TABLE::Enter()
{
	TIME_ROW *row = Current_Row();
	if ((woFlags & WOF_VIEW_ONLY) || !row || row != Last() || !row->Current() || row->Current() != row->Last())
		return 0;
	UIW_STRING *field = dynamic_cast<UIW_STRING *>(row->Current());
	if (!field)
		return 0;
	if (Accept_Entry(field) != 0)
		return 1;
	if (!row->Is_Incomplete())
		Show_New_Row(row->New_Row(0));
	return 1;
}

int TIME_SCHEDULE_TABLE::Check_Rows()
{
	if (!First())
		return 1;
	// Only the last of several rows may be incomplete: a blank row in the middle, or a single
	// incomplete row, answers 1.
	for (UI_WINDOW_OBJECT *object = First(); object; object = object->Next())
	{
		TIME_ROW *row = Time_Row(object);
		if (row && row->Is_Incomplete() && (object != Last() || object == First()))
			return 1;
	}
	// An unfinished row after a complete schedule is dropped.
	TIME_ROW *last = Time_Row(Last());
	if (last && last->Is_Incomplete())
	{
		// The loop has already turned away a lone incomplete row, so the table is not emptied
		// here.
		Subtract(last);
		delete last;
		Event(UI_EVENT(S_CHANGED));
	}
	return 0;
}

