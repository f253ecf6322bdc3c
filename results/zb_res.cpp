#include "results/zb_res.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

const char *const TERM_KEYS[FLOW_TERMS::COUNT] = {"STORAGE =", "CONSTANT HEAD =", "WELLS =", "DRAINS =",
	"RECHARGE =", "ET =", "RIVER LEAKAGE =", "HEAD DEP BOUNDS ="};
const char *const TERM_NAMES[FLOW_TERMS::COUNT] = {"STORAGE", "CONSTANT HEAD", "WELLS", "DRAINS", "RECHARGE",
	"ET", "RIVER LEAKAGE", "HEAD DEP BOUNDS"};

// One line at a time with its number, the length checked.
class LINES
{
public:
	explicit LINES(std::istream &in_) : in(in_) {}
	// False at end of file or on a line too long (then `error` says so).
	bool Next(std::string &line)
	{
		if (!std::getline(in, line))
			return false;
		++number;
		if (!line.empty() && line.back() == '\r')
			line.pop_back();
		if (line.size() > BUDGET_LINE_LIMIT)
		{
			error = Where() + "is longer than " + std::to_string(BUDGET_LINE_LIMIT) + " characters";
			return false;
		}
		return true;
	}
	std::string Where() const { return "line " + std::to_string(number) + " "; }
	std::string error;

private:
	std::istream &in;
	long number = 0;
};

// The next integer at or after `at`: the first of "-0123456789" starts it. False when there is
// none or it does not fit.
bool Next_Int(const std::string &line, size_t &at, long &value)
{
	at = line.find_first_of("-0123456789", at);
	if (at == std::string::npos)
		return false;
	const char *start = line.c_str() + at;
	char *end = nullptr;
	errno = 0;
	value = std::strtol(start, &end, 10);
	if (end == start || errno == ERANGE || value > INT32_MAX || value < INT32_MIN)
		return false;
	// The number is a word of its own: "1x" is none.
	if (*end && *end != ' ' && *end != '\t' && *end != ',')
		return false;
	at += static_cast<size_t>(end - start);
	return true;
}

// The next number at or after `at`. The engines' G format drops the "E" of a three-digit
// exponent ("0.12345+101"); that form is read too. Non-finite numbers are refused.
bool Next_Number(const std::string &line, size_t &at, double &value)
{
	// The number is the next word, all of it: a word that is not one ("5x.0", the engine's
	// "*****" of a value too wide for its field) is refused, never passed over for the next.
	at = line.find_first_not_of(" \t", at);
	if (at == std::string::npos || line.find_first_of("+-.0123456789", at) != at)
		return false;
	const char *start = line.c_str() + at;
	char *end = nullptr;
	value = std::strtod(start, &end);
	if (end == start)
		return false;
	if ((*end == '+' || *end == '-') && end[1] >= '0' && end[1] <= '9')
	{
		char *exponent_end = nullptr;
		long exponent = std::strtol(end, &exponent_end, 10);
		if (exponent > 400 || exponent < -400)
			return false;
		value *= std::pow(10.0, static_cast<double>(exponent));
		end = exponent_end;
	}
	if (!std::isfinite(value) || (*end && *end != ' ' && *end != '\t'))
		return false;
	at += static_cast<size_t>(end - start);
	return true;
}

// The number after `key` in the line; false names the field.
bool Number_After(const std::string &line, const char *key, double &value, size_t *after = nullptr)
{
	size_t at = line.find(key);
	if (at == std::string::npos)
		return false;
	at += std::strlen(key);
	if (!Next_Number(line, at, value))
		return false;
	if (after)
		*after = at;
	return true;
}

// The counter right after `key` in the line: 1 with its value, -1 when the engine printed it
// as stars (too wide for its field), 0 when there is none.
int Counter_After(const std::string &line, const char *key, long &value)
{
	size_t at = line.find(key);
	if (at == std::string::npos)
		return 0;
	at = line.find_first_not_of(' ', at + std::strlen(key));
	if (at == std::string::npos)
		return 0;
	if (line[at] == '*')
		return -1;
	size_t start = at;
	return Next_Int(line, at, value) && at > start && line.find_first_of("-0123456789", start) == start ? 1 : 0;
}

int Term_Of(const std::string &line)
{
	for (int i = 0; i < FLOW_TERMS::COUNT; ++i)
		if (line.find(TERM_KEYS[i]) != std::string::npos)
			return i;
	return -1;
}

std::string Bad(const LINES &lines, const char *field, const std::string &line = std::string())
{
	// Asterisks are the engine's own word for a value its print format cannot hold.
	if (line.find("**") != std::string::npos)
		return lines.Where() + "shows " + field + " as asterisks: the engine's format could not hold its value";
	return lines.Where() + "has no readable " + field;
}

} // namespace

double &FLOW_TERMS::Term(int index)
{
	double *terms[COUNT] = {&storage, &constant_head, &wells, &drains, &recharge, &et, &river_leakage,
		&head_dep_bounds};
	return *terms[index >= 0 && index < COUNT ? index : 0];
}

double FLOW_TERMS::Term(int index) const
{
	return const_cast<FLOW_TERMS *>(this)->Term(index);
}

const char *FLOW_TERMS::Name(int index)
{
	return index >= 0 && index < COUNT ? TERM_NAMES[index] : "";
}

std::string Parse_Zone_Budget(std::istream &in, std::vector<ZONE_BUDGET_TIME> &result)
{
	enum { NONE, IN_BLOCK, OUT_BLOCK } block = NONE;
	std::vector<ZONE_BUDGET_TIME> times;
	ZONE_BUDGET_RECORD *record = nullptr;
	long last_step = -1, last_period = -1;
	LINES lines(in);
	std::string line;
	const char *const HEADER = "Flow Budget for Zone";
	while (lines.Next(line))
	{
		size_t at = line.find(HEADER);
		if (at != std::string::npos)
		{
			long zone = 0, step = 0, period = 0;
			at += std::strlen(HEADER);
			if (!Next_Int(line, at, zone) || zone < 0 || zone > INT16_MAX)
				return lines.Where() + "has no readable zone number";
			// Zone Budget prints a step or period past 999 as stars, which nothing in its
			// listing tells apart: said so, never taken for the next number on the line.
			int step_read = Counter_After(line, "Time Step", step);
			if (step_read <= 0 || step < 1)
				return Bad(lines, "time step", step_read < 0 ? line : std::string());
			int period_read = Counter_After(line, "Stress Period", period);
			if (period_read <= 0 || period < 1)
				return Bad(lines, "stress period", period_read < 0 ? line : std::string());
			if (times.empty() || step > last_step || period > last_period)
			{
				times.emplace_back();
				times.back().time_step = static_cast<int32_t>(step);
				times.back().stress_period = static_cast<int32_t>(period);
				last_step = step;
				last_period = period;
			}
			times.back().zones.emplace_back();
			record = &times.back().zones.back();
			record->zone = static_cast<int16_t>(zone);
			block = NONE;
			continue;
		}
		if (!record)
			continue; // the listing's heading and zone arrays
		if (block == NONE)
		{
			if (line.find("IN:") != std::string::npos || line.find("OUT:") != std::string::npos)
			{
				block = line.find("IN:") != std::string::npos ? IN_BLOCK : OUT_BLOCK;
				lines.Next(line); // its underline
			}
			else if (line.find("IN - OUT =") != std::string::npos)
			{
				size_t equals = line.find('=', line.find("IN - OUT ="));
				if (!Next_Number(line, ++equals, record->in_minus_out))
					return Bad(lines, "IN - OUT", line);
			}
			else if (line.find("Percent Discrepancy =") != std::string::npos &&
				!Number_After(line, "Percent Discrepancy =", record->percent_discrepancy))
				return Bad(lines, "Percent Discrepancy", line);
			continue;
		}
		bool in_block = block == IN_BLOCK;
		FLOW_TERMS &terms = in_block ? record->in : record->out;
		int term = Term_Of(line);
		if (term >= 0)
		{
			if (!Number_After(line, TERM_KEYS[term], terms.Term(term)))
				return Bad(lines, TERM_NAMES[term], line);
		}
		else if (line.find(in_block ? "Total IN =" : "Total OUT =") != std::string::npos)
		{
			if (!Number_After(line, in_block ? "Total IN =" : "Total OUT =", in_block ? record->total_in : record->total_out))
				return Bad(lines, in_block ? "Total IN" : "Total OUT", line);
			block = NONE;
		}
		else if ((at = line.find("Zone")) != std::string::npos)
		{
			// "Zone  2 to  1 =": from zone 2 into zone 1. IN lists the zone it comes from,
			// OUT the zone it goes to.
			long from = 0, to = 0;
			ZONE_FLOW flow;
			at += 4;
			if (!Next_Int(line, at, from) || !Next_Int(line, at, to) || from < 0 || to < 0)
				return Bad(lines, "zone pair");
			flow.zone = static_cast<int32_t>(in_block ? from : to);
			size_t equals = line.find('=', at);
			if (equals == std::string::npos || !Next_Number(line, ++equals, flow.flow))
				return Bad(lines, "zone flow", line);
			(in_block ? record->in_zones : record->out_zones).push_back(flow);
		}
	}
	if (!lines.error.empty())
		return lines.error;
	result = std::move(times);
	return "";
}

std::string Parse_Mass_Balance(std::istream &in, std::vector<MASS_BALANCE_RECORD> &result)
{
	enum { NONE, IN_BLOCK, OUT_BLOCK } block = NONE;
	std::vector<MASS_BALANCE_RECORD> records;
	LINES lines(in);
	std::string line;
	// Both columns of a line: the cumulative volume after the key, the rate after the next.
	auto both = [&](const char *key, double &cumulative, double &rate) {
		size_t at = 0;
		if (!Number_After(line, key, cumulative, &at))
			return false;
		size_t next = line.find(key, at);
		if (next == std::string::npos)
			return false;
		return Number_After(line.substr(next), key, rate);
	};
	// A counter the listing prints as stars (a period of 1000 steps or more) is read from its
	// order: the period from the headings before it, the step from the solver's line of the
	// step ("... FOR TIME STEP1234 IN STRESS PERIOD  1"), whose field is a digit wider.
	long heading_period = 0, solver_step = 0;
	while (lines.Next(line))
	{
		if (line.find("STRESS PERIOD NO.") != std::string::npos)
		{
			++heading_period;
			solver_step = 0;
			continue;
		}
		long counted = 0;
		if (line.find("VOLUMETRIC BUDGET") == std::string::npos && Counter_After(line, "FOR TIME STEP", counted) == 1)
			solver_step = counted;
		if (line.find("VOLUMETRIC BUDGET FOR ENTIRE MODEL AT END OF TIME STEP") != std::string::npos)
		{
			long step = 0, period = 0;
			int step_read = Counter_After(line, "TIME STEP", step);
			int period_read = Counter_After(line, "IN STRESS PERIOD", period);
			if (step_read < 0 && solver_step > 0)
				step_read = 1, step = solver_step;
			if (period_read < 0 && heading_period > 0)
				period_read = 1, period = heading_period;
			if (step_read <= 0 || step < 1)
				return Bad(lines, "time step", step_read < 0 ? line : std::string());
			if (period_read <= 0 || period < 1)
				return Bad(lines, "stress period", period_read < 0 ? line : std::string());
			records.emplace_back();
			records.back().time_step = static_cast<int32_t>(step);
			records.back().stress_period = static_cast<int32_t>(period);
			block = NONE;
			continue;
		}
		if (records.empty())
			continue;
		MASS_BALANCE_RECORD &record = records.back();
		if (block == NONE)
		{
			if (line.find("IN:") != std::string::npos)
				block = IN_BLOCK;
			else if (line.find("OUT:") != std::string::npos)
				block = OUT_BLOCK;
			else
				continue;
			lines.Next(line); // its underline
			continue;
		}
		bool in_block = block == IN_BLOCK;
		int term = Term_Of(line);
		if (term >= 0)
		{
			double &cumulative = (in_block ? record.cumulative.in : record.cumulative.out).Term(term);
			double &rate = (in_block ? record.rates.in : record.rates.out).Term(term);
			if (!both(TERM_KEYS[term], cumulative, rate))
				return Bad(lines, TERM_NAMES[term], line);
		}
		else if (in_block && line.find("TOTAL IN =") != std::string::npos)
		{
			if (!both("TOTAL IN =", record.cumulative.total_in, record.rates.total_in))
				return Bad(lines, "TOTAL IN", line);
			block = NONE;
		}
		else if (!in_block && line.find("TOTAL OUT =") != std::string::npos)
		{
			if (!both("TOTAL OUT =", record.cumulative.total_out, record.rates.total_out))
				return Bad(lines, "TOTAL OUT", line);
		}
		else if (!in_block && line.find("IN - OUT =") != std::string::npos)
		{
			if (!both("IN - OUT =", record.cumulative.in_minus_out, record.rates.in_minus_out))
				return Bad(lines, "IN - OUT", line);
		}
		else if (!in_block && line.find("PERCENT DISCREPANCY =") != std::string::npos)
		{
			if (!both("PERCENT DISCREPANCY =", record.cumulative.percent_discrepancy, record.rates.percent_discrepancy))
				return Bad(lines, "PERCENT DISCREPANCY", line);
			block = NONE;
		}
	}
	if (!lines.error.empty())
		return lines.error;
	result = std::move(records);
	return "";
}
