/*
 * Keeps the output-control choices of a time step as one line of numbers and turns the records
 * into MODFLOW's output-control file. Read takes back what Write put down, and also the shorter
 * lines of older files. OC_TRANSLATOR writes a line of formats first, then two lines for each
 * record it takes, and a run with MODPATH overrides the choices for heads and flow terms.
 */
#include "translate/oc_tran.h"

#include "core/numfmt.h"
#include "core/textio.h"
#include "core/textline.h"
#include "translate/runrec.h"

#include <cctype>
#include <vector>

void OC_RECORD::Write(FILE *file) const
{
	std::fprintf(file, "%i %i %i %i %i %i %i %i %i\n", save_flow_terms, stress_period, time_step, print_heads,
	             print_drawdown, print_budget, print_flow_terms, save_heads, save_drawdown);
}

int Has_Digits(const char *text)
{
	// The cast matters: isdigit is undefined for a negative char other than EOF.
	for (; text && *text; ++text)
		if (std::isdigit(static_cast<unsigned char>(*text)))
			return 1;
	return 0;
}

int OC_RECORD::Read(FILE *file, std::string *refused)
{
	std::string line;
	if (!Gv_Read_Line(file, line))
		return 0;
	if (line.size() > 511)
		line.resize(511);
	// Each flag is a word, all of it: "1x" gives 0 and is named, never read as 1.
	std::vector<std::string> words = Line_Words(line);
	int values[9] = {};
	auto take = [&](size_t i) {
		long value = 0;
		if (i >= words.size())
			return;
		if (Whole_Integer(words[i], value))
			values[i] = static_cast<int>(value);
		else if (refused && refused->empty())
			*refused = words[i];
	};
	for (size_t i = 0; i < 6; ++i)
		take(i);
	// Older records end after the sixth flag: heads and drawdowns are saved as the flow terms.
	if (words.size() > 6)
		for (size_t i = 6; i < 9; ++i)
			take(i);
	else
	{
		// The line "1 2 3 0 0 1" thus saves heads and drawdowns too. With seven words this branch
		// is not taken, and the last two flags stay 0.
		values[7] = values[0];
		values[8] = values[0];
	}
	*this = OC_RECORD(values[0], values[1], values[2], values[3], values[4], values[5], values[6], values[7],
	                  values[8]);
	return 1;
}

OC_TRANSLATOR::OC_TRANSLATOR(const std::string &file_name_, int run_type, OC_RECORD_LIST *records_, int modpath_,
                             int head_format_, int drawdown_format_)
	: records(records_), modpath(modpath_), head_format(head_format_), drawdown_format(drawdown_format_)
{
	steady_state = run_type == STEADY_STATE_RUN;
	Set_File_Name(file_name_);
}

int OC_TRANSLATOR::Translate()
{
	if (!output)
		return Not_Open();
	Put(Gv_Format("%10i%10i%10i%10i\n", head_format, drawdown_format, 50, 51));
	for (OC_RECORD *record = records ? records->First() : nullptr; record; record = records->Next())
	{
		// One flag serves both wishes: asking to print the flow terms raises it just as saving
		// them does.
		int flow_terms = modpath || record->save_flow_terms || record->print_flow_terms ? 1 : 0;
		Put(Gv_Format("%10i%10i%10i%10i\n", 0, 1, 0, flow_terms));
		Put(Gv_Format("%10i%10i%10i%10i\n", record->print_heads, record->print_drawdown,
		              modpath || record->save_heads ? 1 : 0, record->save_drawdown ? 1 : 0));
		// A steady-state run writes the first record only.
		if (steady_state)
			break;
	}
	return 1;
}
