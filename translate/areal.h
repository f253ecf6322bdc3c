// What the recharge and evapotranspiration writers share: an array over the cells of the
// top layer, filled zone by zone from the schedules of a property table, period by period.
#pragma once

#include "translate/runrec.h"
#include "translate/tran_bas.h"

#include <vector>

class MODEL_UNITS;

class AREAL_PACKAGE : public PACKAGE_TRANSLATOR
{
public:
	~AREAL_PACKAGE() override {}

protected:
	AREAL_PACKAGE(MODEL_DOMAIN *model, const std::string &file_name, int run_type, STRESS_PERIOD_LIST *stress_periods,
	              const MODEL_UNITS *units, int print_code, int modpath, int cell_by_cell);

	// Periods written: 1 in a steady-state run, else one per stress period.
	int Period_Count() const;
	// Stress period i (1-based), null when the list has none there.
	const STRESS_PERIOD *Stress_Period(int i);
	// Every top-layer cell names a zone (recharge 'R', evapotranspiration 'E'); 0 naming the
	// first that does not.
	int Check_Zones(char kind);
	// The array: each top-layer cell gets the value of its zone (0 beyond the table).
	void Fill_By_Zone(char kind, const std::vector<double> &zone_values);
	// The array: the top of each top-layer cell.
	void Fill_Surface();
	// The array block, 15 values a line in 11 characters.
	void Write_Array(const char *label, int period, int unit);

	// The first period of a schedule that covers the stress period, null when none does.
	template <class SCHEDULE> static auto Covering(SCHEDULE *schedule, const STRESS_PERIOD *sp)
		-> decltype(schedule->First())
	{
		if (schedule && sp)
			for (auto *period = schedule->First(); period; period = schedule->Next())
				if (Period_Covers(*period, *sp))
					return period;
		return nullptr;
	}

	STRESS_PERIOD_LIST *stress_periods;
	const MODEL_UNITS *units;
	int print_code;
	int modpath;
	int cell_by_cell;
	std::vector<std::vector<double>> array; // [column][row]
	std::vector<double *> array_columns;
};
