/*
 * Converts boundary conditions to and from text records and manages the memory a cell's condition
 * owns. The kind of the list really held is in list_kind, apart from the public type, and the
 * typed accessors answer null for any other kind; saving, loading and copying all rely on that. To
 * load a record, the caller reads type and code, calls Set_BC_Type for an empty list of that kind,
 * and then Load_BC to fill it.
 */
#include "core/cellbc.h"

#include "core/numfmt.h"
#include "core/textio.h"
#include "core/textline.h"

namespace {

// Reads one line for a record constructor; at the end of the file the text is empty, so
// every number of the record reads as 0.
std::string Line_Of(FILE *file)
{
	std::string line;
	Gv_Read_Line(file, line);
	return line;
}

// A record's numbers, each with every digit it has, so that it reads back as it was.
void Write_Record(FILE *file, std::initializer_list<double> values)
{
	std::fprintf(file, "%s\n", Gv_Exact_Words(values).c_str());
}

} // namespace

CH_PERIOD::CH_PERIOD(const char *line)
{
	// One scan takes the numbers in the order Write puts them; the two orders must change
	// together, here and in the other periods.
	NUMBER_SCAN scan(line);
	start = scan.Real();
	stop = scan.Real();
	head = scan.Real();
}

// The temporary string lives until the delegated constructor is done, so the pointer into it stays
// valid there.
CH_PERIOD::CH_PERIOD(FILE *file) : CH_PERIOD(Line_Of(file).c_str()) {}

void CH_PERIOD::Write(FILE *file) const
{
	Write_Record(file, {start, stop, head});
}

RIVER_PERIOD::RIVER_PERIOD(const char *line)
{
	NUMBER_SCAN scan(line);
	start = scan.Real();
	stop = scan.Real();
	stage = scan.Real();
	bottom = scan.Real();
	conductance = scan.Real();
}

RIVER_PERIOD::RIVER_PERIOD(FILE *file) : RIVER_PERIOD(Line_Of(file).c_str()) {}

void RIVER_PERIOD::Write(FILE *file) const
{
	Write_Record(file, {start, stop, stage, bottom, conductance});
}

GHB_PERIOD::GHB_PERIOD(const char *line)
{
	NUMBER_SCAN scan(line);
	start = scan.Real();
	stop = scan.Real();
	head = scan.Real();
	conductance = scan.Real();
}

GHB_PERIOD::GHB_PERIOD(FILE *file) : GHB_PERIOD(Line_Of(file).c_str()) {}

void GHB_PERIOD::Write(FILE *file) const
{
	Write_Record(file, {start, stop, head, conductance});
}

DRAIN_PERIOD::DRAIN_PERIOD(const char *line)
{
	NUMBER_SCAN scan(line);
	start = scan.Real();
	stop = scan.Real();
	elevation = scan.Real();
	conductance = scan.Real();
}

DRAIN_PERIOD::DRAIN_PERIOD(FILE *file) : DRAIN_PERIOD(Line_Of(file).c_str()) {}

void DRAIN_PERIOD::Write(FILE *file) const
{
	Write_Record(file, {start, stop, elevation, conductance});
}

WALL_RECORD::WALL_RECORD(const char *line)
{
	NUMBER_SCAN scan(line);
	long value = scan.Integer();
	// Where long has 64 bits, a side such as 3000000000 would not fit an int; it becomes 0, which
	// is none of the wall sides.
	side = value > 2147483647L || value < -2147483647L ? 0 : static_cast<int>(value);
	thickness = scan.Real();
	conductivity = scan.Real();
}

WALL_RECORD::WALL_RECORD(FILE *file) : WALL_RECORD(Line_Of(file).c_str()) {}

void WALL_RECORD::Write(FILE *file) const
{
	// The side goes out as a whole number because the constructor reads it back with Integer.
	std::fprintf(file, "%i %s\n", side, Gv_Exact_Words({thickness, conductivity}).c_str());
}

void CELL_BC::Free_All()
{
	Free_BC_List();
	delete wall;
	wall = nullptr;
}

void CELL_BC::Free_BC_List()
{
	// Type and code stay as they are, so type may go on naming a kind whose list is gone.
	delete list;
	list = nullptr;
	list_kind = BC_NONE;
}

void CELL_BC::Set_BC_Type(int t)
{
	// Each known kind frees the old list itself, and not once before the switch, because an
	// unknown t must leave the list alone. BC_WALL_RECORD is among the unknown ones.
	switch (t)
	{
	case BC_CONSTANT_HEAD:
		Free_BC_List();
		list = new CH_LIST;
		break;
	case BC_RIVER:
		Free_BC_List();
		list = new RIVER_LIST;
		break;
	case BC_GENERAL_HEAD:
		Free_BC_List();
		list = new GHB_LIST;
		break;
	case BC_DRAIN:
		Free_BC_List();
		list = new DRAIN_LIST;
		break;
	case BC_TIME_ONLY:
		Free_BC_List();
		list = new TIME_ONLY_LIST;
		break;
	case BC_NONE:
		Free_BC_List();
		return;
	default:
		return;
	}
	// Set only once the new list exists: if new throws, the cell is left with no list and kind
	// BC_NONE.
	list_kind = static_cast<uint8_t>(t);
}

namespace {

template <class T> void Copy_Periods(DLLIST<T> *from, DLLIST<T> *to)
{
	if (!from || !to)
		return;
	// Next takes no argument, so the list keeps the place itself; do not call this in the middle
	// of another walk over the same source list.
	for (T *period = from->First(); period; period = from->Next())
		to->Add(new T(*period));
}

} // namespace

void CELL_BC::Copy_BC(const CELL_BC &source)
{
	// Without this test a cell copied to itself would free its periods before reading them.
	if (&source == this)
		return;
	code = source.code;
	type = source.type;
	Set_BC_Type(source.type);
	// The source's type may differ from its list's kind: with type river and a drain list, the
	// copy gets an empty river list and no periods.
	if (list && source.list_kind == list_kind)
	{
		switch (list_kind)
		{
		case BC_CONSTANT_HEAD:
			Copy_Periods(source.CH_List(), CH_List());
			break;
		case BC_RIVER:
			Copy_Periods(source.River_List(), River_List());
			break;
		case BC_GENERAL_HEAD:
			Copy_Periods(source.GHB_List(), GHB_List());
			break;
		case BC_DRAIN:
			Copy_Periods(source.Drain_List(), Drain_List());
			break;
		case BC_TIME_ONLY:
			Copy_Periods(source.Time_Only_List(), Time_Only_List());
			break;
		}
	}
	// Set_Wall deletes the old wall, so a source without one also clears this cell's.
	Set_Wall(source.wall ? new WALL_RECORD(*source.wall) : nullptr);
}

void CELL_BC::Take_Condition(CELL_BC &source)
{
	if (&source == this)
		return;
	Free_BC_List();
	type = source.type;
	code = source.code;
	list = source.list;
	list_kind = source.list_kind;
	// The source must let go of the list, or both cells would delete it. Its type and code are
	// kept.
	source.list = nullptr;
	source.list_kind = BC_NONE;
}

void CELL_BC::Set_Wall(WALL_RECORD *record)
{
	// Setting the wall already held must not delete it, or wall would point at freed memory.
	if (record == wall)
		return;
	delete wall;
	wall = record;
}

namespace {

template <class T> void Write_Periods(FILE *file, DLLIST<T> *periods)
{
	// A missing list is written as a count of 0, so that the record still has the count line
	// Load_BC expects.
	std::fprintf(file, "%i\n", periods ? periods->Count() : 0);
	if (periods)
		for (T *period = periods->First(); period; period = periods->Next())
			period->Write(file);
}

template <class T> int Read_Periods(FILE *file, DLLIST<T> *periods, long count, int numbers, std::string *bad_word)
{
	std::string line;
	for (long i = 0; i < count; ++i)
	{
		if (!Gv_Read_Line(file, line))
			return 0;
		// The line is tested before a period is made of it, so a bad line adds nothing to the
		// list.
		std::string bad = Record_Bad_Word(line, numbers);
		if (!bad.empty())
		{
			if (bad_word)
				*bad_word = bad;
			return 0;
		}
		// Without a list the lines are still read, which leaves the file at the end of the record.
		if (periods)
			periods->Add(new T(line.c_str()));
	}
	return 1;
}

} // namespace

void CELL_BC::Save_BC(FILE *file) const
{
	std::fprintf(file, "%d\n", static_cast<int>(type));
	std::fprintf(file, "%d\n", static_cast<int>(code));
	// The choice goes by type, not by the list's kind; when they differ, the accessor gives null
	// and a count of 0 is written.
	switch (type)
	{
	case BC_CONSTANT_HEAD:
		Write_Periods(file, CH_List());
		break;
	case BC_RIVER:
		Write_Periods(file, River_List());
		break;
	case BC_GENERAL_HEAD:
		Write_Periods(file, GHB_List());
		break;
	case BC_DRAIN:
		Write_Periods(file, Drain_List());
		break;
	default:
		break; // type 5 and none: the record ends with its code
	}
}

std::string Record_Bad_Word(const std::string &line, int count)
{
	const std::vector<std::string> words = Line_Words(line);
	double value = 0.0;
	// Words past count are not looked at: with count 3, "0 10 5 note" passes, while "0 1x 5"
	// answers "1x".
	for (size_t i = 0; i < words.size() && i < static_cast<size_t>(count); ++i)
		if (!Whole_Real(words[i], value))
			return words[i];
	return std::string();
}

int CELL_BC::Load_BC(FILE *file, std::string *bad_word)
{
	// Only the kinds with values carry a count line; a type-5 record is its type and code
	// alone, as Save_BC writes it.
	if (type > BC_DRAIN)
		return 1;
	std::string line;
	if (!Gv_Read_Line(file, line))
		return 0;
	std::vector<std::string> words = Line_Words(line);
	// Stays 0 for a blank line, which then reads as a record without periods.
	long count = 0;
	// "3x" is no count of 3: the record is refused and named, as a bad period line is.
	if (!words.empty() && !Whole_Integer(words[0], count))
	{
		if (bad_word)
			*bad_word = words[0];
		return 0;
	}
	if (count < 0)
		count = 0;
	// The numbers passed on include start and stop, so a river line has 5. The default can only be
	// a drain, since higher types returned above.
	switch (type)
	{
	case BC_CONSTANT_HEAD:
		return Read_Periods(file, CH_List(), count, 3, bad_word);
	case BC_RIVER:
		return Read_Periods(file, River_List(), count, 5, bad_word);
	case BC_GENERAL_HEAD:
		return Read_Periods(file, GHB_List(), count, 4, bad_word);
	default:
		return Read_Periods(file, Drain_List(), count, 4, bad_word);
	}
}
