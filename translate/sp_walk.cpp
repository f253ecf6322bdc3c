#include "translate/sp_walk.h"

#include "core/numfmt.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace {

// "time step 4" or "time steps 4 to 9".
std::string Steps_Text(int first, int last)
{
	return first == last ? Gv_Format("time step %i", first) : Gv_Format("time steps %i to %i", first, last);
}

void Join(std::string &told, const std::string &sentence)
{
	told += (told.empty() ? "" : " ") + sentence;
}

} // namespace

int Sync_Output_Control(STRESS_PERIOD_LIST &stress_periods, OC_RECORD_LIST &records, std::string *told)
{
	if (told)
		told->clear();
	// The record of each period's step (the first where a damaged list holds two), and the
	// steps of each period as the records know them, in order.
	std::map<std::pair<int, int>, OC_RECORD> held;
	std::map<int, int> known;
	std::vector<int> steps;
	int period = 0;
	for (OC_RECORD *record = records.First(); record; record = records.Next())
	{
		held.emplace(std::make_pair(record->stress_period, record->time_step), *record);
		int &most = known[record->stress_period];
		most = std::max(most, record->time_step);
		if (steps.empty() || record->stress_period != period)
		{
			period = record->stress_period;
			steps.push_back(0);
		}
		steps.back() = record->time_step;
	}
	bool current = !steps.empty() && static_cast<int>(steps.size()) == stress_periods.Count();
	int p = 0;
	for (STRESS_PERIOD *sp = stress_periods.First(); sp && current; sp = stress_periods.Next(), ++p)
		current = steps[static_cast<size_t>(p)] == sp->Time_Steps();
	if (current)
		return 0;
	// A step still within its period keeps the user's choices; a step a period gains saves and
	// prints the budget on every tenth and on the period's last step.
	std::vector<OC_RECORD> made;
	std::string said;
	p = 1;
	for (STRESS_PERIOD *sp = stress_periods.First(); sp; sp = stress_periods.Next(), ++p)
	{
		const int count = sp->Time_Steps();
		for (int s = 1; s <= count; ++s)
		{
			auto found = held.find({p, s});
			int on = s % 10 == 0 || s == count ? 1 : 0;
			made.push_back(found != held.end() ? found->second : OC_RECORD(on, p, s, 0, 0, on, 0, on, on));
			made.back().stress_period = p;
			made.back().time_step = s;
		}
		auto was = known.find(p);
		if (was == known.end() || was->second == count)
			continue;
		if (was->second > count)
			Join(said, Gv_Format("Stress period %i now has %i time steps: the Output Control choices of its ", p, count) +
					Steps_Text(count + 1, was->second) + " were dropped.");
		else
			Join(said, Gv_Format("Stress period %i now has %i time steps: its ", p, count) +
					Steps_Text(was->second + 1, count) + " take the default Output Control choices.");
	}
	for (const auto &[number, most] : known)
		if (number < 1 || number >= p)
			Join(said, Gv_Format("Stress period %i is no longer there: its Output Control choices were dropped.", number));
	records.Clear();
	for (const OC_RECORD &record : made)
		records.Add(new OC_RECORD(record));
	if (told)
		*told = said;
	return 1;
}
