/*
 * Edits a list of observations as a two-column table of times and values, ordered by time. Rows
 * are filled from the list, and edits stay in the fields until Apply writes the complete rows
 * back. Taking a field's value posts RESORT to the table, so the sorting happens in the table's
 * own event handling. A new time first passes Validate_Observation_Time, which refuses one that
 * another complete row has. Read_Observation_Pairs works apart from the table: it parses a text
 * file into pairs that Add_Rows can take.
 */
#include "calibration/obs_tbl.h"

#include "core/valrange.h"

#include "kit/uiw_scroll.h"
#include "platform/files.h"
#include "widgets/basedlg.h"
#include "widgets/bcontrol.h"
#include "widgets/helpbtn.h"
#include "widgets/time_row.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/textio.h"
#include "core/textline.h"

namespace {

const char *const DUPLICATE_TIME = "Observation for this time already entered.";

OBSERVATION_ROW *Row_Of(UI_WINDOW_OBJECT *object)
{
	return dynamic_cast<OBSERVATION_ROW *>(object);
}

// The table re-sorts once the field's value is taken (leaving it, or Enter).
EVENT_TYPE Resort_On_Entry(UI_WINDOW_OBJECT *field, UI_EVENT &, EVENT_TYPE ccode)
{
	// The field sits in a row and the row in the table, hence the two steps up.
	UI_WINDOW_OBJECT *table = field && field->parent ? field->parent->parent : nullptr;
	if (table && (ccode == L_SELECT || ccode == S_NON_CURRENT))
		Post_Event(OBSERVATION_TABLE::RESORT, nullptr, table);
	if (ccode == S_CURRENT && field)
		Post_Event(OBSERVATION_TABLE::END_PICK, nullptr, field->Root());
	return 0;
}

} // namespace

// ---------------------------------------------------------------- row

OBSERVATION_ROW::OBSERVATION_ROW(const OBSERVATION *observation)
	: TABLE_ROW(2, 0, 0, 2 * FIELD_WIDTH + 3, 1, WOF_NO_FLAGS, WOAF_NO_SIZE | WOAF_NO_MOVE)
{
	palette = Table_Palette();
	double t = observation ? observation->time : 0.0, v = observation ? observation->value : 0.0;
	time = new REAL_FIELD(TIME_COLUMN, 0, FIELD_WIDTH, observation ? &t : nullptr, Value_Range(OBSERVATION_TIME_RANGE).text, NMF_NO_FLAGS,
		WOF_BORDER | WOF_AUTO_CLEAR, Validate_Observation_Time);
	value = new REAL_FIELD(VALUE_COLUMN, 0, FIELD_WIDTH, observation ? &v : nullptr, nullptr, NMF_NO_FLAGS,
		WOF_BORDER | WOF_AUTO_CLEAR, Resort_On_Entry);
	for (REAL_FIELD *field : {time, value})
	{
		field->palette = Table_Field_Palette();
		Add(field);
	}
	// The time to go back to when a later entry is refused; kept_blank tells an empty field from a
	// real time of 0.0.
	kept = t;
	kept_blank = observation == nullptr;
	Current(time);
}

OBSERVATION_ROW::~OBSERVATION_ROW()
{
}

// A row with only one field filled counts as blank too: it sorts to the end, and Apply leaves it
// out.
int OBSERVATION_ROW::Is_Blank() const
{
	return Number_Blank(time) || Number_Blank(value);
}

double OBSERVATION_ROW::Time() const
{
	// The 0.0 of an empty field looks like a real time, so callers have to ask Is_Blank() first.
	return Number_Blank(time) ? 0.0 : time->Get_Value();
}

double OBSERVATION_ROW::Value() const
{
	return Number_Blank(value) ? 0.0 : value->Get_Value();
}

void OBSERVATION_ROW::Clear()
{
	Clear_Number(time);
	Clear_Number(value);
	kept_blank = 1;
}

EVENT_TYPE Validate_Observation_Time(UI_WINDOW_OBJECT *field, UI_EVENT &, EVENT_TYPE ccode)
{
	OBSERVATION_ROW *row = Row_Of(field ? field->parent : nullptr);
	OBSERVATION_TABLE *table = row ? dynamic_cast<OBSERVATION_TABLE *>(row->parent) : nullptr;
	if (!table)
		return 0;
	if (ccode == S_CURRENT)
	{
		// Entered: what it holds now is what a refused time goes back to.
		row->kept_blank = Number_Blank(row->time);
		row->kept = row->kept_blank ? 0.0 : row->time->Get_Value();
		Post_Event(OBSERVATION_TABLE::END_PICK, nullptr, field->Root());
		return 0;
	}
	// An emptied time is no duplicate and passes without a check.
	if ((ccode != L_SELECT && ccode != S_NON_CURRENT) || Number_Blank(row->time))
		return 0;
	double t = row->time->Get_Value();
	for (OBSERVATION_ROW *other : table->Rows())
		if (other != row && !other->Is_Blank() && other->Time() == t)
		{
			if (UI_WINDOW_OBJECT::windowManager)
				UI_WINDOW_OBJECT::windowManager->Add(new WARNING_WINDOW(5, 5, DUPLICATE_TIME));
			if (row->kept_blank)
				Clear_Number(row->time);
			else
				Show_Number_In(row->time, row->kept);
			return -1;
		}
	// The accepted time becomes the one a later refusal restores.
	row->kept = t;
	row->kept_blank = 0;
	Post_Event(OBSERVATION_TABLE::RESORT, nullptr, table);
	return 0;
}

int Compare_Observation_Rows(UI_WINDOW_OBJECT *a, UI_WINDOW_OBJECT *b)
{
	OBSERVATION_ROW *rowA = Row_Of(a), *rowB = Row_Of(b);
	if (!rowA || !rowB)
		return 0;
	// Blank rows go behind all complete ones: times 2, blank, 1 end up as 1, 2, blank.
	if (rowA->Is_Blank())
		return 1;
	if (rowB->Is_Blank())
		return -1;
	return rowA->Time() <= rowB->Time() ? -1 : 1;
}

// ---------------------------------------------------------------- table

OBSERVATION_TABLE::OBSERVATION_TABLE(int left, int top, DLLIST<OBSERVATION> *observations_)
	: EDIT_TABLE_WINDOW(left, top, 2 * OBSERVATION_ROW::FIELD_WIDTH + 6, HEIGHT, Compare_Observation_Rows),
	  observations(observations_)
{
	palette = Table_Palette();
	helpContext = HELP_CONTEXT;
	Add(new UIW_SCROLL_BAR(0, 0, 0, 0, SBF_VERTICAL));
	if (observations)
		for (OBSERVATION *o = observations->First(); o; o = observations->Next())
			Add(new OBSERVATION_ROW(o));
	if (!First())
		Add(new OBSERVATION_ROW);
}

OBSERVATION_TABLE::~OBSERVATION_TABLE()
{
}

std::vector<OBSERVATION_ROW *> OBSERVATION_TABLE::Rows() const
{
	std::vector<OBSERVATION_ROW *> rows;
	for (UI_WINDOW_OBJECT *object = First(); object; object = object->Next())
		if (OBSERVATION_ROW *row = Row_Of(object))
			rows.push_back(row);
	return rows;
}

std::vector<OBSERVATION> OBSERVATION_TABLE::Complete_Rows() const
{
	std::vector<OBSERVATION> complete;
	for (OBSERVATION_ROW *row : Rows())
		if (!row->Is_Blank())
			complete.push_back(row->Make_Observation());
	return complete;
}

OBSERVATION_ROW *OBSERVATION_TABLE::Current_Row() const
{
	return Row_Of(current);
}

void OBSERVATION_TABLE::Apply()
{
	if (!observations)
		return;
	// Sorting first stores the list in time order, because Complete_Rows follows the order of the
	// rows.
	Sort_Rows();
	// The new entries are built from the fields, not from the old list, so it can be emptied
	// before they are made.
	observations->Clear();
	for (const OBSERVATION &o : Complete_Rows())
		observations->Add(new OBSERVATION(o));
}

void OBSERVATION_TABLE::Add_Rows(const std::vector<OBSERVATION> &rows)
{
	for (const OBSERVATION &o : rows)
		Add(new OBSERVATION_ROW(&o));
	Event(UI_EVENT(S_CHANGED));
	Sort_Rows();
	Event(UI_EVENT(S_REDISPLAY));
}

void OBSERVATION_TABLE::Show_New_Row(OBSERVATION_ROW *row)
{
	Add_Current_Row(row);
	if (row->Is_Shown())
		row->Activate_Cell_At(0, 1);
	Event(UI_EVENT(S_REDISPLAY));
}

void OBSERVATION_TABLE::Delete_Row()
{
	OBSERVATION_ROW *row = Current_Row();
	if (!row)
		return;
	// The last remaining row is emptied instead of removed, which leaves the user a row to type
	// into.
	if (Rows().size() == 1)
	{
		row->Clear();
		return;
	}
	// The row above becomes the replacement for the current one, or the row below when the first
	// is deleted.
	Remove_Row(row, row->Previous() ? row->Previous() : row->Next());
}

void OBSERVATION_TABLE::Insert_Row()
{
	// A blank or half-filled row is offered again before a new one is made, so repeated inserts do
	// not pile up empty rows.
	for (OBSERVATION_ROW *row : Rows())
		if (row->Is_Blank())
		{
			Show_Row(row);
			row->Activate_Cell_At(0, 1);
			return;
		}
	Show_New_Row(new OBSERVATION_ROW);
}

// Takes Enter only in the value field of the last row, and returns 0 anywhere else. There it
// returns 1 even when the entry is refused or the row is still incomplete; only a complete row
// brings a new one.
int OBSERVATION_TABLE::Enter()
{
	OBSERVATION_ROW *row = Current_Row();
	if (!row || row != Last() || row->Current() != row->Value_Field())
		return 0;
	if (Accept_Entry(row->Value_Field()) != 0)
		return 1;
	if (!row->Is_Blank())
		Show_New_Row(new OBSERVATION_ROW);
	return 1;
}

EVENT_TYPE OBSERVATION_TABLE::Event(const UI_EVENT &event)
{
	if (event.type != RESORT)
		return EDIT_TABLE_WINDOW::Event(event);
	Sort_Rows();
	Event(UI_EVENT(S_REDISPLAY));
	return event.type;
}

// ---------------------------------------------------------------- per-point import

namespace {

// The numbers of a line split at blanks, tabs and commas, each a whole word; a word that is
// not a finite number ends them and is kept in `word`.
std::vector<double> Line_Numbers(const std::string &line, std::string &word)
{
	std::vector<double> numbers;
	word.clear();
	// A run of separators counts as one, so "1,,2" gives 1 and 2 with no empty number between. For
	// "3.5, 12 abc 7" the result is 3.5 and 12, with "abc" in word.
	const char *separators = " \t,\r";
	size_t at = 0;
	while ((at = line.find_first_not_of(separators, at)) != std::string::npos)
	{
		size_t end = line.find_first_of(separators, at);
		if (end == std::string::npos)
			end = line.size();
		double number = 0.0;
		if (!Whole_Real(line.substr(at, end - at), number))
		{
			word = line.substr(at, end - at);
			break;
		}
		numbers.push_back(number);
		at = end;
	}
	return numbers;
}

int Is_Blank_Line(const std::string &line)
{
	return line.find_first_not_of(" \t\r") == std::string::npos;
}

} // namespace

// Returns 0 only when the file cannot be opened; an early stop still returns 1 and shows in
// stopped_at. Pairs are appended to what the vector holds, and those read before a stop stay in
// it.
int Read_Observation_Pairs(const std::string &path, std::vector<OBSERVATION> &pairs, int &stopped_at,
	std::string &word, std::string *refused)
{
	stopped_at = 0;
	word.clear();
	if (refused)
		refused->clear();
	const VALUE_RANGE &times = Value_Range(OBSERVATION_TIME_RANGE);
	FILE *file = Gv_Open_File(path, "r");
	if (!file)
		return 0;
	std::string line;
	int number = 0, stopped = 0;
	while (Gv_Read_Line(file, line))
	{
		++number;
		if (stopped)
		{
			// What follows the stop is reported only when it holds something.
			if (!Is_Blank_Line(line))
			{
				stopped_at = stopped;
				break;
			}
			continue;
		}
		std::string bad;
		// Only the first two numbers count, so "10 2.5 note" is accepted as time 10 and value 2.5.
		std::vector<double> numbers = Line_Numbers(line, bad);
		// A word that is no number among the first two stops the import: it is no 0.
		if (numbers.size() < 2 || !times.Holds(numbers[0]))
		{
			stopped = number;
			if (!Is_Blank_Line(line))
			{
				stopped_at = number;
				// word stays empty when the line merely has too few numbers.
				if (numbers.size() < 2)
					word = bad;
				else if (refused)
				{
					// The refusal quotes the time as the file spells it, so its text is cut out
					// again with the separators of Line_Numbers.
					const size_t first = line.find_first_not_of(" \t,\r");
					*refused = times.Refusal(line.substr(first, line.find_first_of(" \t,\r", first) - first));
				}
				break;
			}
			continue;
		}
		pairs.push_back(OBSERVATION{numbers[0], numbers[1]});
	}
	std::fclose(file);
	return 1;
}
