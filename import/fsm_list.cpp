/*
 * Drives the count-and-records loop that the list packages share. LIST_COUNTER reads a count line
 * and sends the machine through the record states that many times; these fill the reader's one
 * `record`, and STORE_RECORD copies it to period_list. When no records are left the counter hands
 * the list to the sink and to Save_List, then reads the next count. Records outside the grid are
 * gathered for one report.
 */
#include "import/fsm_list.h"

#include "core/numfmt.h"
#include "core/tracelog.h"

namespace {

// Drops the rest of the record line and keeps a copy of the record.
class STORE_RECORD : public FSM_STATE
{
public:
	STORE_RECORD(int number_, int next_state_, LIST_FSM *reader_) : FSM_STATE(number_, next_state_), reader(reader_) {}
	void Execute() override
	{
		machine->Reader().Drop();
		// A copy is needed because the next record line is read into the same `record`.
		reader->period_list.push_back(reader->record);
	}
	LIST_FSM *reader;
};

} // namespace

int LIST_FSM::Add_Record_States(int first, int ints, int values, int counter)
{
	// With first 4, three fields and two values, states 4 to 6 read fields, 7 and 8 read values, 9
	// stores, and 10 is answered.
	int n = first;
	for (int i = 0; i < ints; ++i, ++n)
		Add_State(new READ_RECORD_INT(n, n + 1, &record.fields[i], 10));
	for (int i = 0; i < values; ++i, ++n)
		Add_State(new READ_RECORD_DOUBLE(n, n + 1, &record.values[i], 10));
	Add_State(new STORE_RECORD(n, counter, this));
	return n + 1;
}

LIST_COUNTER::LIST_COUNTER(int number_, int body_, int exit_, LIST_FSM *reader_, const char *error_text_,
                           int negative_reuses_, const char *trace_label_)
	: REPEAT_COUNT(number_, exit_, body_, exit_), reader(reader_), error_text(error_text_),
	  negative_reuses(negative_reuses_), trace_label(trace_label_ ? trace_label_ : "")
{
}

void LIST_COUNTER::Execute()
{
	if (!trace_label.empty())
		Trace_Log(trace_label.c_str(), "fsm_list", __LINE__);
	LINE_READER &in = machine->Reader();
	if (count > 0)
	{
		// A record the count promised.
		--count;
		if (!in.Read_Line(1))
			Raise(20, error_text + ": the file ends before the records its count promises");
		next_state = body_state;
	}
	else
	{
		if (reader->sink && group >= 1)
			reader->sink(group, reader->period_list);
		// Saving comes before the next count line is read, so the last group is applied even when
		// the file ends here. The first call passes group 0.
		reader->Save_List(*this, group++);
		if (!in.Read_Line(1))
			next_state = exit_state;
		else
		{
			int itmp = Line_Count(*this, in, machine->Free_Format());
			in.Drop();
			next_state = number;
			// A reusing negative count leaves the list as it was, and the next execution saves it
			// again under the next group number.
			if (itmp >= 0 || !negative_reuses)
				reader->period_list.clear();
			if (itmp > 0)
			{
				// The body reads the first record straight away, so a count of 3 leaves 2 to
				// promise.
				count = itmp - 1;
				next_state = body_state;
			}
		}
	}
	if (!trace_label.empty())
		Trace_Log((trace_label + " done.").c_str(), "fsm_list", __LINE__);
}

void LIST_FSM::Note_Outside(const std::string &place)
{
	const size_t NAMED = 20;
	// Only the first 20 places are kept, but all are counted: 25 records outside end the report
	// with "and 5 more".
	if (outside_named.size() < NAMED)
		outside_named.push_back(place);
	++outside;
}

std::string LIST_FSM::Outside_Report(const char *package) const
{
	if (!outside)
		return "";
	std::string places;
	for (const std::string &place : outside_named)
		places += (places.empty() ? "" : "; ") + place;
	if (outside > static_cast<int>(outside_named.size()))
		places += Gv_Format(" and %d more", outside - static_cast<int>(outside_named.size()));
	return Gv_Format("%s package: %s outside the grid of %s, %s and %s and %s not imported: %s.", package,
	                 outside == 1 ? "1 record names a cell" : Gv_Format("%d records name cells", outside).c_str(),
	                 Gv_Count(model->Layers(), "layer", "layers").c_str(), Gv_Count(model->Rows(), "row", "rows").c_str(),
	                 Gv_Count(model->Columns(), "column", "columns").c_str(), outside == 1 ? "is" : "are",
	                 places.c_str());
}

std::string LIST_FSM::Item(int state_number) const
{
	(void)state_number;
	for (int n = 1; n <= State_Count(); ++n)
		if (const LIST_COUNTER *counter = dynamic_cast<const LIST_COUNTER *>(State(n)))
			return counter->group > 0 ? Gv_Format("the records of stress period %d", counter->group) : std::string();
	return "";
}

STRESS_PERIOD *Period_Of_Group(DLLIST<STRESS_PERIOD> *periods, int group)
{
	return periods && group >= 1 ? periods->Go_To(group) : nullptr;
}
