/*
 * Copies, compares and stores stress periods, each kept as one text line of four values. Read
 * takes them in the order in which Write puts them.
 */
#include "core/timeint.h"

#include "core/numfmt.h"
#include "core/textio.h"
#include "core/textline.h"

#include <climits>

STRESS_PERIOD &STRESS_PERIOD::operator=(const STRESS_PERIOD &other)
{
	if (this != &other)
	{
		start = other.start;
		stop = other.stop;
		time_steps = other.time_steps;
		multiplier = other.multiplier;
	}
	return *this;
}

bool STRESS_PERIOD::operator==(const STRESS_PERIOD &other) const
{
	return start == other.start && stop == other.stop && time_steps == other.time_steps &&
	       multiplier == other.multiplier;
}

void STRESS_PERIOD::Write(FILE *file) const
{
	std::fprintf(file, "%s %i %s\n", Gv_Exact_Words({start, stop}).c_str(), time_steps, Gv_Exact_Text(multiplier).c_str());
}

int STRESS_PERIOD::Read(FILE *file, std::string *refused)
{
	std::string line;
	if (!Gv_Read_Line(file, line))
		return 0;
	NUMBER_SCAN scan(line.c_str());
	scan.Whole_Words();
	double new_start = scan.Real();
	double new_stop = scan.Real();
	long steps = scan.Integer();
	double new_multiplier = scan.Real();
	Set_Start(new_start);
	Set_Stop(new_stop);
	// Clamped before narrowing, so that a count beyond int's range, such as 3000000000 where long
	// has 64 bits, becomes INT_MAX and not an unrelated number.
	Set_Time_Steps(steps > INT_MAX ? INT_MAX : (steps < INT_MIN ? INT_MIN : static_cast<int>(steps)));
	Set_Multiplier(new_multiplier);
	// The caller's string is written only on a refusal; the answer is still 1.
	if (refused && !scan.Refused_Word().empty())
		*refused = scan.Refused_Word();
	return 1;
}
