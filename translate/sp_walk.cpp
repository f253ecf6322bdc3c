#include "translate/sp_walk.h"

#include <vector>

int Sync_Output_Control(STRESS_PERIOD_LIST &stress_periods, OC_RECORD_LIST &records)
{
	// The time steps of each period as the records know them.
	std::vector<int> steps;
	int period = 0;
	for (OC_RECORD *record = records.First(); record; record = records.Next())
	{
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
	records.Clear();
	p = 1;
	for (STRESS_PERIOD *sp = stress_periods.First(); sp; sp = stress_periods.Next(), ++p)
		for (int s = 1; s <= sp->Time_Steps(); ++s)
		{
			int on = s % 10 == 0 || s == sp->Time_Steps() ? 1 : 0;
			records.Add(new OC_RECORD(on, p, s, 0, 0, on, 0, on, on));
		}
	return 1;
}
