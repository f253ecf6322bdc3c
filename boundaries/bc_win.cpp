/*
 * These are the windows in which the user types a boundary condition's code and its time periods.
 * BC_DATA_WINDOW handles the OK, Cancel and Help buttons, passes drawing events on to the module
 * and posts the closing answer to an owner window. BC_SCHEDULE_WINDOW builds on it with a table of
 * periods, filled from the start cell's record or from an imported text file. On OK it reads the
 * rows back, checks them, and writes the cells before it posts the apply answer, so the receiver
 * finds the cells filled. In line mode a row has two lines, with one set of values for each end of
 * the line, and the two sets go to two cells.
 */
#include "boundaries/bc_win.h"

#include "core/cell.h"
#include "core/numfmt.h"
#include "core/units.h"
#include "core/utf8.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_prompt.h"
#include "kit/uiw_scroll.h"
#include "shell/celledit.h"
#include "shell/recent.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"
#include "widgets/filesel.h"
#include "widgets/helpbar.h"
#include "widgets/helpbtn.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

const int VALUE_LEFT = 19;      // the first value column of a one-line row
const int LINE_VALUE_LEFT = 28; // of a two-line row, after its "Start Pt." prompt
// From one value column to the next: wider than a field, so that headings such as
// "River Bottom" over "Elevation [ft]" stand apart.
const int VALUE_STEP = 12;

// The upper heading line of each value column, and the unit of its lower line: 'L' the
// length unit, 'C' the conductance unit.
struct VALUE_HEADING
{
	const char *upper;
	const char *lower; // "Head", "Elevation", or "" (the unit alone)
	char unit;
};

// Callers index the result by value number up to BC_Value_Count(type), so each list must have as
// many entries as that count, in the same order as the values. A type not named here is treated as
// a drain, as in BC_Columns and Make_Row.
std::vector<VALUE_HEADING> Value_Headings(int type)
{
	switch (type)
	{
	case BC_CONSTANT_HEAD:
		return {{"Constant", "Head", 'L'}};
	case BC_RIVER:
		return {{"River Stage", "Elevation", 'L'}, {"River Bottom", "Elevation", 'L'}, {"Conductance", "", 'C'}};
	case BC_GENERAL_HEAD:
		return {{"General", "Head", 'L'}, {"Conductance", "", 'C'}};
	default:
		return {{"Drain", "Elevation", 'L'}, {"Conductance", "", 'C'}};
	}
}

// Being a template on the type gives each type its own static list, built on first use. The
// reference returned therefore stays good for later calls, which one static shared by all types
// could not offer.
template <int TYPE> const std::vector<VALUE_COLUMN> &Columns_Of()
{
	static const std::vector<VALUE_COLUMN> columns = [] {
		std::vector<VALUE_COLUMN> made;
		for (int i = 0; i < BC_Value_Count(TYPE); ++i)
			made.push_back({VALUE_LEFT + VALUE_STEP * i, BC_Value_Range(TYPE, i).text});
		return made;
	}();
	return columns;
}

// With three value columns a two-line row is 28 + 12 * 3 + 2 = 66 wide; with one column a one-line
// row is 19 + 12 + 2 = 33.
int Row_Width(int type, int line)
{
	return (line ? LINE_VALUE_LEFT : VALUE_LEFT) + VALUE_STEP * BC_Value_Count(type) + 2;
}

int Table_Height(int line)
{
	return line ? 8 : 6;
}

// The row width plus 6, but at least 46: a 33-wide row would give 39 and so gets 46, while a
// 66-wide row gives 72.
int Window_Width(int type, int line)
{
	return std::max(Row_Width(type, line) + 6, 46);
}

UIW_WINDOW *Owner_Of(MODULE *module)
{
	return Ask(module, RET_OWNER_WINDOW);
}

} // namespace

const std::vector<VALUE_COLUMN> &BC_Columns(int type)
{
	switch (type)
	{
	case BC_CONSTANT_HEAD:
		return Columns_Of<BC_CONSTANT_HEAD>();
	case BC_RIVER:
		return Columns_Of<BC_RIVER>();
	case BC_GENERAL_HEAD:
		return Columns_Of<BC_GENERAL_HEAD>();
	default:
		return Columns_Of<BC_DRAIN>();
	}
}

// ---------------------------------------------------------------- two-line rows

namespace {

std::vector<const char *> BC_Ranges(int type)
{
	std::vector<const char *> ranges;
	for (int i = 0; i < BC_Value_Count(type); ++i)
		ranges.push_back(BC_Value_Range(type, i).text);
	return ranges;
}

} // namespace

LINE_SCHEDULE_ROW::LINE_SCHEDULE_ROW(int type_, const double *start_value, const double *stop_value,
	const double *numbers)
	: LINE_SCHEDULE_ROW(type_, BC_Ranges(type_), start_value, stop_value, numbers)
{
}

// The cell count is Start, Stop and two prompts plus two values per column. The numbers come
// grouped by point: with two columns, numbers[0] and [1] are the start point's and numbers[2] and
// [3] the end point's. A null pointer leaves the fields without an initial value.
LINE_SCHEDULE_ROW::LINE_SCHEDULE_ROW(int type_, const std::vector<const char *> &ranges, const double *start_value,
	const double *stop_value, const double *numbers)
	: TIME_ROW(4 + 2 * static_cast<int>(ranges.size()), 0, 0,
		  LINE_VALUE_LEFT + VALUE_STEP * (static_cast<int>(ranges.size()) - 1) + FIELD_WIDTH + 2, 2),
	  type(type_), count(static_cast<int>(ranges.size()))
{
	Build_Start_Stop(start_value, stop_value);
	double number = 0.0;
	values.clear();
	for (int point = 0; point < 2; ++point)
		for (int i = 0; i < count; ++i)
		{
			number = numbers ? numbers[point * count + i] : 0.0;
			values.push_back(new REAL_FIELD(LINE_VALUE_LEFT + VALUE_STEP * i, point, FIELD_WIDTH,
				numbers ? &number : nullptr, ranges[i], NMF_NO_FLAGS, WOF_BORDER | WOF_AUTO_CLEAR));
		}
	// Cells in order: Start, Stop, "Start Pt.", the start-point values, "End Pt.", the
	// end-point values.
	start->palette = Table_Field_Palette();
	stop->palette = Table_Field_Palette();
	// The moves below name cells by their position, so the order of these Add calls must not
	// change without them.
	Add(start);
	Add(stop);
	Add(new UIW_PROMPT(VALUE_LEFT, 0, "Start Pt."));
	for (int i = 0; i < count; ++i)
	{
		values[i]->palette = Table_Field_Palette();
		Add(values[i]);
	}
	Add(new UIW_PROMPT(VALUE_LEFT, 1, "End Pt."));
	for (int i = 0; i < count; ++i)
	{
		values[count + i]->palette = Table_Field_Palette();
		Add(values[count + i]);
	}
	// The keyboard skips Start and the prompts, and moves up and down between a start-point
	// value and its end-point value.
	const int first_start = 3, first_end = 4 + count, last = 3 + 2 * count;
	// The first number of a move is a step in cell positions. With two columns the cells are 0
	// Start, 1 Stop, 2 prompt, 3 and 4 start values, 5 prompt, 6 and 7 end values. Next goes 1 to
	// 3, 4 to 6, and from 7 by 1 - 7 = -6 back to 1; the steps of two jump over a prompt.
	Set_Move(L_NEXT, 1, {2, 0});
	Set_Move(L_NEXT, first_start + count - 1, {2, 0});
	Set_Move(L_NEXT, last, {1 - last, -1});
	Set_Move(L_PREVIOUS, first_start, {-2, 0});
	Set_Move(L_PREVIOUS, first_end, {-2, 0});
	Set_Move(L_PREVIOUS, 1, {last - 1, 1});
	Set_Move(L_PREVIOUS, 0, {last, 1});
	for (int i = 0; i < count; ++i)
	{
		// Down adds the column count plus one, the one being the "End Pt." prompt in between: with
		// two columns, 3 goes to 6 and 4 to 7. Up takes the same step back.
		Set_Move(L_DOWN, first_start + i, {count + 1, 0});
		Set_Move(L_UP, first_end + i, {-(count + 1), 0});
	}
	Current(stop);
}

// With a nonzero argument the new row takes this row's start time, otherwise it carries on from
// this row's stop. After a row from 0 to 10 the new one starts at 10. Its stop and values are left
// for the user.
TIME_ROW *LINE_SCHEDULE_ROW::New_Row(int before)
{
	double from = before ? Start() : Stop();
	return new LINE_SCHEDULE_ROW(type, &from, nullptr, nullptr);
}

// ---------------------------------------------------------------- base window

BC_DATA_WINDOW::BC_DATA_WINDOW(int left, int top, int width, int height, MODULE *module_)
	: MODULE_POPUP_WINDOW(left, top, width, height, WOF_NO_FLAGS, module_)
{
	// The window that receives the closing answer. A derived window may replace it after this
	// constructor has run.
	owner = Owner_Of(module_);
}

EVENT_TYPE BC_DATA_WINDOW::Event(const UI_EVENT &event)
{
	if (event.type == S_CURRENT || event.type == REDRAW_VIEW)
	{
		// The base handles the event first; then the module is told to repaint its cells, which
		// the redraw may have covered.
		EVENT_TYPE answer = MODULE_POPUP_WINDOW::Event(event);
		if (Module())
			Module()->Event(UI_EVENT(BC_REPAINT));
		return answer;
	}
	switch (event.type)
	{
	case OK_EVENT:
		// Accept may refuse and leave the window open, yet the event still counts as handled.
		Accept();
		return event.type;
	case CANCEL_EVENT:
		Close_With(POPUP_CANCELLED);
		return event.type;
	case BC_HELP:
		Show_Help_Topic(this);
		return event.type;
	default:
		break;
	}
	// Drawing events that arrive while this window is open belong to the module's tool. The test
	// relies on the event numbers from POLYGON_CLOSED to LINE_ENDED forming one run.
	if (event.type >= CELL_EDIT_MODULE::POLYGON_CLOSED && event.type <= CELL_EDIT_MODULE::LINE_ENDED && Module())
		return Module()->Event(event);
	return MODULE_POPUP_WINDOW::Event(event);
}

// The plain window has no input to check, so OK always closes it. The result is 1 when the window
// closes with the apply answer, and 0 from a derived window that refuses.
int BC_DATA_WINDOW::Accept()
{
	Close_With(POPUP_APPLY);
	return 1;
}

void BC_DATA_WINDOW::Add_Buttons(int top)
{
	*this + new HELP_BUTTON(2, top, 10, "&OK", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr, OK_EVENT) +
		new HELP_BUTTON(14, top, 10, "&Cancel", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr,
			CANCEL_EVENT) +
		new HELP_BUTTON(26, top, 10, "&Help", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr, BC_HELP);
}

void BC_DATA_WINDOW::Close_With(EVENT_TYPE result)
{
	Post_Close();
	Post_Event(result, nullptr, owner);
}

// ---------------------------------------------------------------- schedule windows

BC_SCHEDULE_WINDOW::BC_SCHEDULE_WINDOW(int left, int top, const char *title, MODULE *module_, int type_, int line_,
	CELL *start_cell_, CELL *end_cell_, int *layer_flag_, UIW_WINDOW *owner_)
	: BC_DATA_WINDOW(left, top, Window_Width(type_, line_), Table_Height(line_) + 9, module_), type(type_), line(line_ ? 1 : 0), start_cell(start_cell_),
	  end_cell(end_cell_), layer_flag(layer_flag_)
{
	// An explicit owner takes the place of the module's owner window, both for the closing answer
	// and for the request for a file dialog.
	if (owner_)
		owner = owner_;
	const int count = BC_Value_Count(type);
	const int value_left = line ? LINE_VALUE_LEFT : VALUE_LEFT;
	const int row_width = Row_Width(type, line);
	const int table_height = Table_Height(line);
	const int width = Window_Width(type, line);
	// The table starts at row 4, so this leaves one free row between its lower edge and the
	// buttons.
	const int buttons = 5 + table_height;
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE(title);

	// A new condition is offered code 1, as a cell without one has.
	int code = line || !start_cell ? 1 : start_cell->bc.code;
	// The upper limit of 32000 keeps the code within the 16-bit field it is stored in. A line
	// window shows 1 even when its cells already carry a code.
	code_field = new INTEGER_FIELD(9, 0, 7, &code, "0..32000");
	*this + new UIW_PROMPT(1, 0, "Code #") + code_field +
		new HELP_BUTTON(width - 13, 0, 10, "Import", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr,
			BC_IMPORT);
	// The box appears when the caller passes a flag. The flag sets its first state and is written
	// again on OK, so it must outlive the window; Cancel leaves it as it was.
	if (layer_flag)
	{
		layer_box = new HELP_BUTTON(1, 1, 32, "Assign to appropriate layer", BTF_CHECK_BOX, WOF_NO_FLAGS);
		if (*layer_flag == 1)
			layer_box->woStatus |= WOS_SELECTED;
		*this + layer_box;
	}

	// The headings, two lines a column.
	MODEL_UNITS *units = Ask(module_, RET_MODEL_UNITS);
	// Without model units the names are empty and the headings show bare brackets.
	std::string length = units ? units->Length_Name(-1) : "";
	std::string time = units ? units->Time_Name(3) : "";
	std::string time_heading = Gv_Format("Time [%s]", time.c_str());
	std::string conductance = Gv_Format("[%s%s%s%s]", length.c_str(), MODEL_UNITS::Fixed_Name_2(),
		MODEL_UNITS::Fixed_Name_1(), time.c_str());
	headings = {time_heading, time_heading};
	*this + new UIW_PROMPT(TIME_ROW::START_COLUMN + 1, 2, "Start") +
		new UIW_PROMPT(TIME_ROW::START_COLUMN + 1, 3, Gv_Screen_Text(time_heading).c_str()) +
		new UIW_PROMPT(TIME_ROW::STOP_COLUMN + 1, 2, "Stop") +
		new UIW_PROMPT(TIME_ROW::STOP_COLUMN + 1, 3, Gv_Screen_Text(time_heading).c_str());
	std::vector<VALUE_HEADING> value_headings = Value_Headings(type);
	for (int i = 0; i < count; ++i)
	{
		const VALUE_HEADING &h = value_headings[i];
		std::string lower = h.unit == 'C' ? conductance : Gv_Format("%s [%s]", h.lower, length.c_str());
		headings.push_back(lower);
		// Column positions are counted inside the table, which itself stands at column 1, hence
		// the added 1.
		int at = value_left + VALUE_STEP * i + 1;
		*this + new UIW_PROMPT(at, 2, h.upper) + new UIW_PROMPT(at, 3, Gv_Screen_Text(lower).c_str());
	}

	table = new TIME_SCHEDULE_TABLE(1, 4, row_width + 3, table_height, 5, WOF_BORDER);
	table->palette = Table_Palette();
	table->Add(new UIW_SCROLL_BAR(0, 0, 0, 0, SBF_VERTICAL));
	// Only a single-cell window shows the periods a cell already has; a line window starts afresh.
	if (!line && start_cell)
		for (const BC_PERIOD_VALUES &p : Read_Schedule(start_cell->bc))
			table->Add(Make_Row(&p, nullptr));
	// The scroll bar is in the table's list too, so a non-empty list does not prove there is a
	// row. Without periods the table gets one blank row to type into.
	if (!table->First() || !dynamic_cast<TIME_ROW *>(table->First()))
		table->Add(Make_Row(nullptr, nullptr));
	*this + table;

	Add_Buttons(buttons);
}

// With three values a file needs 2 + 3 = 5 columns for a single cell and 2 + 6 = 8 for a line.
int BC_SCHEDULE_WINDOW::Import_Columns() const
{
	const int count = BC_Value_Count(type);
	return 2 + (line ? 2 * count : count);
}

// The order must match the way Import picks its numbers. In a line window the start and end
// columns alternate value by value, unlike the row's own fields, which hold all start values
// first.
std::vector<TABLE_COLUMN> BC_SCHEDULE_WINDOW::Import_Table_Columns() const
{
	const VALUE_RANGE *time = &Value_Range(SCHEDULE_TIME_RANGE);
	std::vector<TABLE_COLUMN> columns = {{"Start", time}, {"Stop", time}};
	const std::vector<VALUE_HEADING> headings = Value_Headings(type);
	for (int i = 0; i < BC_Value_Count(type); ++i)
	{
		const VALUE_HEADING &h = headings[static_cast<size_t>(i)];
		const std::string name = h.unit == 'C' ? std::string(h.upper) : std::string(h.upper) + " " + h.lower;
		if (line)
		{
			columns.push_back({name + " at the start point", &BC_Value_Range(type, i)});
			columns.push_back({name + " at the end point", &BC_Value_Range(type, i)});
		}
		else
			columns.push_back({name, &BC_Value_Range(type, i)});
	}
	return columns;
}

// A null first argument gives a blank row. A null second one repeats the start values at the end
// point, and single-cell windows ignore it. For a line with values 5, 1 and 3, 1 the row is handed
// 5, 1, 3, 1.
TIME_ROW *BC_SCHEDULE_WINDOW::Make_Row(const BC_PERIOD_VALUES *a, const BC_PERIOD_VALUES *b) const
{
	if (line)
	{
		static const double zero = 0.0; // a new schedule starts at 0
		if (!a)
			return new LINE_SCHEDULE_ROW(type, &zero, nullptr, nullptr);
		const int count = BC_Value_Count(type);
		double numbers[2 * BC_MAX_VALUES];
		for (int i = 0; i < count; ++i)
		{
			numbers[i] = a->value[i];
			numbers[count + i] = b ? b->value[i] : a->value[i];
		}
		return new LINE_SCHEDULE_ROW(type, &a->start, &a->stop, numbers);
	}
	switch (type)
	{
	case BC_CONSTANT_HEAD:
		return a ? new CH_SCHEDULE_ROW(*a) : new CH_SCHEDULE_ROW;
	case BC_RIVER:
		return a ? new RIVER_SCHEDULE_ROW(*a) : new RIVER_SCHEDULE_ROW;
	case BC_GENERAL_HEAD:
		return a ? new GHB_SCHEDULE_ROW(*a) : new GHB_SCHEDULE_ROW;
	default:
		return a ? new DRAIN_SCHEDULE_ROW(*a) : new DRAIN_SCHEDULE_ROW;
	}
}

void BC_SCHEDULE_WINDOW::Warn(const char *text)
{
	if (windowManager)
		windowManager->Add(new WARNING_WINDOW(10, 5, text));
}

int BC_SCHEDULE_WINDOW::Accept()
{
	// A nonzero result means that some row is unfinished. The window then stays open and the cells
	// are untouched.
	if (table->Check_Rows())
	{
		Warn("Time schedule incomplete.");
		return 0;
	}
	const int count = BC_Value_Count(type);
	BC_SCHEDULE starts, ends;
	for (UI_WINDOW_OBJECT *object = table->First(); object; object = object->Next())
	{
		// The cast passes over the scroll bar, which shares the list with the rows.
		TIME_ROW *row = dynamic_cast<TIME_ROW *>(object);
		if (!row)
			continue;
		BC_PERIOD_VALUES a, b;
		a.start = b.start = row->Start();
		a.stop = b.stop = row->Stop();
		for (int i = 0; i < count; ++i)
		{
			// Fields 0 to count - 1 belong to the start point and the next count fields to the end
			// point. The second schedule gets values in line mode only, and only there is it
			// checked or written.
			a.value[i] = row->Value_Field(i)->Get_Value();
			if (line)
				b.value[i] = row->Value_Field(count + i)->Get_Value();
		}
		starts.push_back(a);
		ends.push_back(b);
	}
	// Imported rows reach this point as they stand.
	if (!Schedule_Valid(type, starts) || (line && !Schedule_Valid(type, ends)))
	{
		Warn("Invalid time schedule");
		return 0;
	}
	if (code_field->Validate(0) != NMI_OK)
		return 0;
	int code = code_field->Get_Value();
	// Writing begins here, after the last check that can refuse, so a refused OK never leaves one
	// cell changed and the other not. Both ends of a line get the same code.
	if (line && end_cell)
	{
		end_cell->bc.code = static_cast<int16_t>(code);
		Write_Schedule(end_cell->bc, ends);
	}
	if (start_cell)
	{
		start_cell->bc.code = static_cast<int16_t>(code);
		Write_Schedule(start_cell->bc, starts);
	}
	if (layer_flag && layer_box)
		*layer_flag = (layer_box->woStatus & WOS_SELECTED) ? 1 : 0;
	Close_With(POPUP_APPLY);
	return 1;
}

void BC_SCHEDULE_WINDOW::Open_Import()
{
	// The dialog is kept because the choice comes back later as BC_IMPORT_CHOSEN, when its file
	// name is read.
	file_dialog = Ask(owner, RET_FILE_DIALOG);
	if (!file_dialog || !windowManager)
		return;
	Prepare_Table_Import(file_dialog,
		type == BC_CONSTANT_HEAD && !line ? "Choose Import Table File" : "Choose ASCII File To Import",
		BC_IMPORT_CHOSEN, -7);
	windowManager->Add(file_dialog);
}

void BC_SCHEDULE_WINDOW::Import(const char *path)
{
	// The whole file is read before the table changes: a file that cannot be read whole
	// leaves the schedule as it was and says why.
	ASCII_TABLE_READER reader(Import_Columns(), path, Import_Table_Columns());
	// The single constant-head table's first column is not used: each period starts where
	// the one before stops.
	reader.Read_As_Schedule(type == BC_CONSTANT_HEAD && !line);
	// Each row read is an array this function must free; the smart pointers do so on the early
	// return as well.
	std::vector<std::unique_ptr<double[]>> read;
	while (double *numbers = reader.Read_Row())
		read.emplace_back(numbers);
	if (!reader.Error().empty() || read.empty())
	{
		std::string why = reader.Error().empty() ? std::string("The file holds no rows.") : reader.Error();
		Warn((why + " Nothing was imported.").c_str());
		return;
	}
	// The rows are gathered first, because taking one out while walking the list would lose the
	// way to the next. The scroll bar stays in the table.
	std::vector<UI_WINDOW_OBJECT *> rows;
	for (UI_WINDOW_OBJECT *object = table->First(); object; object = object->Next())
		if (dynamic_cast<TIME_ROW *>(object))
			rows.push_back(object);
	for (UI_WINDOW_OBJECT *row : rows)
		delete table->Subtract(row);
	const int count = BC_Value_Count(type);
	for (const std::unique_ptr<double[]> &owned : read)
	{
		const double *numbers = owned.get();
		BC_PERIOD_VALUES a, b;
		a.start = b.start = numbers[0];
		a.stop = b.stop = numbers[1];
		for (int i = 0; i < count; ++i)
		{
			// A line window's columns give each value at the start point, then at the end.
			a.value[i] = line ? numbers[2 + 2 * i] : numbers[2 + i];
			// With three values in a line window, columns 2, 4 and 6 are the start point's and 3,
			// 5 and 7 the end point's.
			b.value[i] = line ? numbers[3 + 2 * i] : a.value[i];
		}
		table->Add(Make_Row(&a, &b));
	}
	// The table is told of the change once, after the last row is in.
	table->Event(UI_EVENT(S_CHANGED));
	table->Event(UI_EVENT(S_REDISPLAY));
}

EVENT_TYPE BC_SCHEDULE_WINDOW::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case BC_IMPORT:
		Open_Import();
		return event.type;
	case BC_IMPORT_CHOSEN:
		// Without a dialog opened from this window there is no file name to read, and the event
		// does nothing.
		if (file_dialog)
			Import(file_dialog->File_Name().c_str());
		return event.type;
	default:
		return BC_DATA_WINDOW::Event(event);
	}
}
