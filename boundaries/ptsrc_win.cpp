/*
 * Lets the user enter a source code and a schedule of concentrations for grid cells, and writes
 * both into the cells' transport data on acceptance. The base window lays out the code field and
 * the table, checks the entries and stores them; the derived windows differ in how the rows come
 * about. One builds them from the time breaks of the flow conditions in the cells it is handed,
 * one from the periods a cell already has, and one takes two values per period for the two end
 * cells of a line. Until Store runs, the entered schedule exists only as rows in the table.
 */
#include "boundaries/ptsrc_win.h"

#include "boundaries/well.h"
#include "boundaries/well_ovr.h"
#include "core/cell.h"
#include "core/units.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_prompt.h"
#include "kit/uiw_scroll.h"
#include "properties/schdwin.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"
#include "widgets/helpbtn.h"
#include "widgets/optgroup.h"

#include <string>

namespace {

const char *const CONC_RANGE = "-1e+7..1e+7";
const int VALUE_LEFT = 19;      // the concentration column of a one-line row
const int LINE_VALUE_LEFT = 28; // of a two-line row, after its "Start Pt." prompt
const int WIDTH = 36;           // of the assign and edit windows
const int LINE_WIDTH = 46;      // of the line window

const std::vector<VALUE_COLUMN> &Columns()
{
	static const std::vector<VALUE_COLUMN> columns = {{VALUE_LEFT, CONC_RANGE}};
	return columns;
}

void Lock(REAL_FIELD *field, int locked)
{
	// Changing the flag alone is not enough: the I_CHANGED_FLAGS notice makes the field act on it.
	// A null field is ignored.
	if (!field)
		return;
	if (locked)
		field->woFlags |= WOF_NON_SELECTABLE;
	else
		field->woFlags &= ~WOF_NON_SELECTABLE;
	field->Information(I_CHANGED_FLAGS, nullptr);
}

template <class LIST> void Add_Periods(LIST *list, TIME_LIST &breaks)
{
	if (!list)
		return;
	// Uses the list's own cursor, so a caller in the middle of a walk over the same list would
	// lose its place.
	for (auto *p = list->First(); p; p = list->Next())
		breaks.Add_Interval(p->Start(), p->Stop());
}

} // namespace

void Add_Flow_Breaks(const CELL *cell, WELL_OVERLAY *wells, TIME_LIST &breaks)
{
	if (!cell)
		return;
	const CELL_BC &bc = cell->bc;
	// Only the list that belongs to the cell's present boundary type counts; a cell of another
	// type adds nothing here but may still have wells.
	switch (bc.type)
	{
	case BC_CONSTANT_HEAD:
		Add_Periods(bc.CH_List(), breaks);
		break;
	case BC_RIVER:
		Add_Periods(bc.River_List(), breaks);
		break;
	case BC_GENERAL_HEAD:
		Add_Periods(bc.GHB_List(), breaks);
		break;
	case BC_DRAIN:
		Add_Periods(bc.Drain_List(), breaks);
		break;
	default:
		break;
	}
	if (!wells)
		return;
	DLLIST<WELL> found;
	// The list only borrows the wells. If it owned them, leaving this function would delete wells
	// that still belong to the overlay.
	found.owns = 0;
	wells->Wells_In_Cell(cell, &found);
	// The periods of inactive wells give no breaks.
	for (WELL *well = found.First(); well; well = found.Next())
		if (well->Active())
			for (PUMPING_PERIOD *p = well->schedule.First(); p; p = well->schedule.Next())
				breaks.Add_Interval(p->Start(), p->Stop());
}

// ---------------------------------------------------------------- rows

POINT_CONC_SCHEDULE_ROW::POINT_CONC_SCHEDULE_ROW() : VALUE_SCHEDULE_ROW(Columns(), &ZERO, nullptr, nullptr) {}

POINT_CONC_SCHEDULE_ROW::POINT_CONC_SCHEDULE_ROW(double start_, double stop_, double concentration)
	: VALUE_SCHEDULE_ROW(Columns(), &start_, &stop_, &concentration)
{
	// A row made from a known period has its stop time locked and its concentration made current,
	// as that is the value left to enter. Windows that allow other times unlock the stop
	// afterwards.
	Unlock_Stop(0);
	Current(values[0]);
}

POINT_CONC_SCHEDULE_ROW::POINT_CONC_SCHEDULE_ROW(double start_)
	: VALUE_SCHEDULE_ROW(Columns(), &start_, nullptr, nullptr)
{
}

void POINT_CONC_SCHEDULE_ROW::Unlock_Stop(int flag)
{
	// The sense is reversed: a flag of 1 opens the field, 0 locks it.
	Lock(stop, !flag);
}

POINT_CONC_LINE_SCHEDULE_ROW::POINT_CONC_LINE_SCHEDULE_ROW(const double *start_value, const double *stop_value,
	const double *values_)
	: LINE_SCHEDULE_ROW(-1, {CONC_RANGE}, start_value, stop_value, values_)
{
	// Only a row given concentrations is locked. One made by New_Row passes none, so its stop time
	// can be typed.
	if (values_)
	{
		Lock(stop, 1);
		Current(values[0]);
	}
}

TIME_ROW *POINT_CONC_LINE_SCHEDULE_ROW::New_Row(int before)
{
	// A row placed before this one begins at this row's start, one placed after it at this row's
	// stop. Next to a row from 0 to 10, the new one starts at 0 or at 10.
	double from = before ? Start() : Stop();
	return new POINT_CONC_LINE_SCHEDULE_ROW(&from, nullptr, nullptr);
}

// ---------------------------------------------------------------- shared window part

POINT_CONC_BASE_WINDOW::POINT_CONC_BASE_WINDOW(int left, int top, int height, const char *title, MODULE *module_,
	int code, const char *code_range, int table_top, int line, WOF_FLAGS table_flags, CELL *cell_)
	: BC_DATA_WINDOW(left, top, line ? LINE_WIDTH : WIDTH, height, module_), cell(cell_)
{
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE(title);
	code_field = new INTEGER_FIELD(9, 0, 7, &code, code_range);
	*this + new UIW_PROMPT(1, 0, "Code #") + code_field;

	MODEL_UNITS *units = Ask(module_, RET_MODEL_UNITS);
	// A unit not chosen yet shows no name.
	std::string time = Unit_Heading("Time [%s]", units ? units->Time_Name(3) : nullptr);
	std::string conc = Unit_Heading("Conc [%s]", units ? units->Concentration_Name(0) : nullptr);
	// The headings and the row width follow from this column, so it has to agree with where the
	// rows put their value field.
	const int value_left = line ? LINE_VALUE_LEFT : VALUE_LEFT;
	*this + new UIW_PROMPT(TIME_ROW::START_COLUMN + 1, table_top - 2, "Start") +
		new UIW_PROMPT(TIME_ROW::START_COLUMN + 1, table_top - 1, time.c_str()) +
		new UIW_PROMPT(TIME_ROW::STOP_COLUMN + 1, table_top - 2, "Stop") +
		new UIW_PROMPT(TIME_ROW::STOP_COLUMN + 1, table_top - 1, time.c_str()) +
		new UIW_PROMPT(value_left + 1, table_top - 2, "Source") +
		new UIW_PROMPT(value_left + 1, table_top - 1, conc.c_str());

	const int table_height = line ? 8 : 6;
	const int row_width = value_left + TIME_ROW::FIELD_WIDTH + 2;
	table = new TIME_SCHEDULE_TABLE(1, table_top, row_width + 3, table_height, 5, WOF_BORDER | table_flags);
	table->palette = Table_Palette();
	table->Add(new UIW_SCROLL_BAR(0, 0, 0, 0, SBF_VERTICAL));
	*this + table;
	// The button row depends on the table's position and height, and the derived windows pass
	// heights four more than it: 6 + 6 + 1 = 13 in 17, 3 + 6 + 1 = 10 in 14, and 3 + 8 + 1 = 12 in
	// 16. A change to the table height needs those heights changed too.
	Add_Buttons(table_top + table_height + 1);
}

std::vector<TIME_ROW *> POINT_CONC_BASE_WINDOW::Rows() const
{
	// The table holds its scroll bar as well, which the cast filters out. The result is a separate
	// vector in table order, so rows may be removed while it is walked.
	std::vector<TIME_ROW *> rows;
	for (UI_WINDOW_OBJECT *object = table->First(); object; object = object->Next())
		if (TIME_ROW *row = dynamic_cast<TIME_ROW *>(object))
			rows.push_back(row);
	return rows;
}

void POINT_CONC_BASE_WINDOW::Clear_Rows()
{
	// Subtract takes the row out of the table before it is deleted, so the table keeps no pointer
	// to it. The scroll bar stays.
	for (TIME_ROW *row : Rows())
		delete table->Subtract(row);
}

int POINT_CONC_BASE_WINDOW::Check_Entries()
{
	// A nonzero answer means the schedule is incomplete: the user is warned and the code is not
	// looked at. The result is 1 only when the rows and the code both pass.
	if (table->Check_Rows())
	{
		if (windowManager)
			windowManager->Add(new WARNING_WINDOW(5, 5, "Time schedule incomplete."));
		return 0;
	}
	return code_field->Validate(0) == NMI_OK;
}

// Replaces the cell's code and its whole schedule. The index picks the value field of each row, so
// one table can serve two cells; each gets period objects of its own. A null cell is left out.
// Call it only after Check_Entries has passed.
void POINT_CONC_BASE_WINDOW::Store(CELL *cell, int index)
{
	if (!cell)
		return;
	CELL_TRANSPORT_DATA &data = cell->mt3d_bnd;
	data.code = code_field->Get_Value();
	if (!data.point_source_list)
		data.point_source_list = new SOURCE_CONC_LIST;
	// Without this the new periods would be added behind the old ones.
	data.point_source_list->Clear();
	for (TIME_ROW *row : Rows())
		data.point_source_list->Add(
			new SOURCE_CONC_PERIOD(row->Start(), row->Stop(), row->Value_Field(index)->Get_Value()));
}

int POINT_CONC_BASE_WINDOW::Accept()
{
	// A failed check leaves the cell untouched and the window open with its entries.
	if (!Check_Entries())
		return 0;
	Store(cell, 0);
	Close_With(POPUP_APPLY);
	return 1;
}

EVENT_TYPE POINT_CONC_BASE_WINDOW::Event(const UI_EVENT &event)
{
	if (event.type == PS_REDRAW_ON || event.type == PS_REDRAW_OFF)
	{
		// Copy_From_Flow reads this flag, so that a run of cells can be taken without repainting
		// the table for each.
		redraw = event.type == PS_REDRAW_ON;
		return event.type;
	}
	return BC_DATA_WINDOW::Event(event);
}

// ---------------------------------------------------------------- assign window

POINT_CONC_WELL_WINDOW::POINT_CONC_WELL_WINDOW(int left, int top, const char *title, MODULE *module_, CELL *cell_)
	: POINT_CONC_BASE_WINDOW(left, top, 17, title, module_, cell_ ? cell_->mt3d_bnd.code : 1, "0..3200", 6, 0,
		  WOF_VIEW_ONLY, cell_)
{
	OPTION_GROUP *group = new OPTION_GROUP(1, 1, 32, 3, "Time schedule:", WNF_AUTO_SELECT);
	HELP_BUTTON *copy = new HELP_BUTTON(1, 1, 20, "Copy from flow", BTF_RADIO_BUTTON | BTF_SEND_MESSAGE,
		WOF_NO_FLAGS, nullptr, PS_COPY_FROM_FLOW);
	copy->woStatus |= WOS_SELECTED;
	group->Add(copy);
	group->Add(new HELP_BUTTON(1, 2, 20, "Define new", BTF_RADIO_BUTTON | BTF_SEND_MESSAGE, WOF_NO_FLAGS, nullptr,
		PS_DEFINE_NEW));
	*this + group;
	// The wells are the well edit module's, reached through the main window. Without them
	// only the cells' own conditions give time breaks.
	UIW_WINDOW *main = Ask(module_, RET_OWNER_WINDOW);
	// May be null; Add_Flow_Breaks then leaves the wells out.
	wovr = Ask(main, RET_WELL_OVERLAY);
}

void POINT_CONC_WELL_WINDOW::Take_Cell(const CELL *taken)
{
	// The breaks gather over all cells taken, also while "Define new" is chosen, so going back to
	// "Copy from flow" has the complete set.
	Add_Flow_Breaks(taken, wovr, breaks);
	if (copy_from_flow)
		Copy_From_Flow();
}

void POINT_CONC_WELL_WINDOW::Copy_From_Flow()
{
	Clear_Rows();
	double *previous = nullptr;
	for (double *t = breaks.First(); t; t = breaks.Next())
	{
		// Two neighbouring breaks bound one period: 0, 10 and 30 give rows 0 to 10 and 10 to 30,
		// both with concentration 0.0. The first break only sets `previous`, so fewer than two
		// breaks leave the table empty. Rebuilding drops any concentrations typed into the earlier
		// rows.
		if (previous)
			table->Add(new POINT_CONC_SCHEDULE_ROW(*previous, *t, 0.0));
		previous = t;
	}
	table->woFlags |= WOF_VIEW_ONLY;
	// With redraw off the rows are still rebuilt; just the table's repaint is left out.
	if (redraw)
	{
		table->Event(UI_EVENT(S_CHANGED));
		table->Event(UI_EVENT(S_REDISPLAY));
	}
}

void POINT_CONC_WELL_WINDOW::Define_New()
{
	// Rows copied from the flow stay as a starting point; only an empty table gets a fresh row, so
	// that there is something to type in.
	if (Rows().empty())
		table->Add(new POINT_CONC_SCHEDULE_ROW);
	// Copied rows were made with locked stop times, which have to be opened before a schedule can
	// be changed.
	for (TIME_ROW *row : Rows())
		Lock(row->Stop_Field(), 0);
	table->woFlags &= ~WOF_VIEW_ONLY;
	table->Event(UI_EVENT(S_CHANGED));
	table->Event(UI_EVENT(S_REDISPLAY));
}

EVENT_TYPE POINT_CONC_WELL_WINDOW::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case PS_TAKE_CELL:
		Take_Cell(static_cast<const CELL *>(event.data));
		return event.type;
	case PS_COPY_FROM_FLOW:
		// Choosing the setting already in force does nothing; otherwise a second click would
		// rebuild the rows and lose the values typed.
		if (!copy_from_flow)
		{
			copy_from_flow = 1;
			Copy_From_Flow();
		}
		return event.type;
	case PS_DEFINE_NEW:
		if (copy_from_flow)
		{
			copy_from_flow = 0;
			Define_New();
		}
		return event.type;
	default:
		return POINT_CONC_BASE_WINDOW::Event(event);
	}
}

// ---------------------------------------------------------------- edit window

POINT_CONC_EDIT_WINDOW::POINT_CONC_EDIT_WINDOW(int left, int top, const char *title, MODULE *module_, CELL *cell_)
	: POINT_CONC_BASE_WINDOW(left, top, 14, title, module_, cell_ ? cell_->mt3d_bnd.code : 1, "0..3200", 3, 0,
		  WOF_VIEW_ONLY, cell_)
{
	// The rows are filled from the periods' values, and the cell's own list stays as it is until
	// the window is accepted.
	SOURCE_CONC_LIST *list = cell ? cell->mt3d_bnd.point_source_list : nullptr;
	if (list)
		for (SOURCE_CONC_PERIOD *p = list->First(); p; p = list->Next())
			table->Add(new POINT_CONC_SCHEDULE_ROW(p->Start(), p->Stop(), p->Get_Value()));
	// A cell without a schedule starts with one fresh row.
	if (Rows().empty())
		table->Add(new POINT_CONC_SCHEDULE_ROW);
	// The stop times of an existing schedule are the user's to change: a locked field would
	// leave the typing to "Code #".
	for (TIME_ROW *row : Rows())
		if (auto *schedule_row = dynamic_cast<POINT_CONC_SCHEDULE_ROW *>(row))
			schedule_row->Unlock_Stop(1);
}

EVENT_TYPE POINT_CONC_EDIT_WINDOW::Event(const UI_EVENT &event)
{
	// The module may hand it the cells it selects, as to the assign window; they change nothing.
	if (event.type == PS_TAKE_CELL)
		return event.type;
	return POINT_CONC_BASE_WINDOW::Event(event);
}

// ---------------------------------------------------------------- line window

POINT_CONC_WINDOW::POINT_CONC_WINDOW(int left, int top, MODULE *module_, CELL *start_cell, CELL *end_cell)
	: POINT_CONC_BASE_WINDOW(left, top, 16, "Assign Point Conc.", module_, 0, "0..32000", 3, 1, WOF_NO_FLAGS,
		  nullptr),
	  s_cell(start_cell), e_cell(end_cell)
{
	for (CELL *c : {s_cell, e_cell})
		if (c)
		{
			// Both end cells get a new, empty list as soon as the window opens. The old list is
			// deleted first because the cell data owns it.
			delete c->mt3d_bnd.point_source_list;
			c->mt3d_bnd.point_source_list = new SOURCE_CONC_LIST;
		}
	static const double zero = 0.0;
	// No values are passed, so the stop time of this first row stays open for typing.
	table->Add(new POINT_CONC_LINE_SCHEDULE_ROW(&zero));
}

int POINT_CONC_WINDOW::Accept()
{
	if (!Check_Entries())
		return 0;
	// The base window was given no cell, so both ends are stored here: value 0 of each row for the
	// start cell, value 1 for the end cell. If both are the same cell, the later call wins and the
	// start values remain.
	Store(e_cell, 1);
	Store(s_cell, 0);
	Close_With(POPUP_APPLY);
	return 1;
}
