// The stress periods of a 500 by 500 model in ten layers whose schedules change often: 2,000
// river cells of 100 periods each (their times staggered, so the periods are many) and 50
// wells of 20 pumping periods, in a transient run.
#include "boundaries/well_ovr.h"
#include "core/cell.h"
#include "core/cube_def.h"
#include "translate/sp_calc.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const int NC = 500, NR = 500, NL = 10, RIVERS = 2000, PERIODS = 100, WELLS = 50;

struct MODEL
{
	MODEL() : domain(NC, NR, NL, 0.0, 0.0, 0.0, 10.0, 10.0, 10.0)
	{
		for (int i = 0; i < RIVERS; ++i)
		{
			CELL *cell = domain.Cell(NL - 1, (i * 37) % NC, (i * 91) % NR);
			cell->bc.type = BC_RIVER;
			cell->bc.Set_BC_Type(BC_RIVER);
			RIVER_LIST *list = cell->bc.River_List();
			// Ten offsets: the boundaries of the rivers fall on 1,000 distinct times.
			double offset = (i % 10) * 0.1;
			for (int p = 0; p < PERIODS; ++p)
				list->Add(new RIVER_PERIOD(p == 0 ? 0.0 : p + offset, p + 1 + offset, 5.0, 4.0, 100.0));
		}
		wells.Set_Domain(&domain);
		for (int w = 0; w < WELLS; ++w)
		{
			WELL *well = new WELL;
			well->x = 5.0 + 97.0 * w;
			well->y = 5.0 + 89.0 * w;
			well->Add_Screen(0.0, 50.0);
			for (int p = 0; p < 20; ++p)
				well->schedule.Add(new PUMPING_PERIOD(5.0 * p, 5.0 * (p + 1), -100.0));
			wells.Add_Well(well);
		}
		sources.domain = &domain;
		sources.wells = &wells;
	}
	MODEL_DOMAIN domain;
	WELL_OVERLAY wells;
	STRESS_SOURCES sources;
};

void BM_Calculate_Stress_Periods(benchmark::State &state)
{
	static MODEL model;
	STRESS_PERIOD_CALCULATION calculation(model.sources);
	for (auto _ : state)
	{
		STRESS_PERIOD_LIST target, transport;
		double time = 0.0;
		calculation.Calculate_Stress_Periods(TRANSIENT_RUN, target, transport, time);
		state.counters["periods"] = target.Count();
	}
}
BENCHMARK(BM_Calculate_Stress_Periods)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace
