// The well file of a project with many wells written and read back, and the cells of every
// well collected as the grid editor asks for them after a change.
#include "boundaries/well_ovr.h"
#include "core/cube_def.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

const int WELLS = 2000;

// 2000 wells spread over a 200 by 200 grid in ten layers of 5, each with three screens and
// twelve pumping periods.
std::unique_ptr<WELL_OVERLAY> Wells(MODEL_DOMAIN &domain)
{
	std::unique_ptr<WELL_OVERLAY> overlay(new WELL_OVERLAY);
	overlay->Set_Domain(&domain);
	char name[32];
	for (int i = 0; i < WELLS; ++i)
	{
		WELL *well = new WELL;
		std::snprintf(name, sizeof name, "W%d", i + 1);
		well->Set_Name(name);
		well->x = 5.0 + (i * 37) % 1990;
		well->y = 5.0 + (i * 53) % 1990;
		for (int s = 0; s < 3; ++s)
			well->Add_Screen(3.0 + 15.0 * s, 9.0 + 15.0 * s);
		for (int p = 0; p < 12; ++p)
			well->schedule.Add(new PUMPING_PERIOD(30.0 * p, 30.0 * (p + 1), -100.0 - p));
		overlay->Add_Well(well);
	}
	return overlay;
}

void BM_Write_Wells(benchmark::State &state)
{
	MODEL_DOMAIN domain(200, 200, 10, 0, 0, 0, 10, 10, 5);
	std::unique_ptr<WELL_OVERLAY> overlay = Wells(domain);
	long bytes = 0;
	for (auto _ : state)
	{
		FILE *file = std::tmpfile();
		overlay->Write_Wells(file);
		bytes = std::ftell(file);
		std::fclose(file);
	}
	state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Write_Wells)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_Read_Wells(benchmark::State &state)
{
	MODEL_DOMAIN domain(200, 200, 10, 0, 0, 0, 10, 10, 5);
	FILE *file = std::tmpfile();
	Wells(domain)->Write_Wells(file);
	WELL_OVERLAY overlay;
	overlay.Set_Domain(&domain);
	for (auto _ : state)
	{
		std::rewind(file);
		if (!overlay.Read_Wells(file))
			state.SkipWithError(overlay.Error_Text().c_str());
	}
	std::fclose(file);
}
BENCHMARK(BM_Read_Wells)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_Collect_Well_Cells(benchmark::State &state)
{
	MODEL_DOMAIN domain(200, 200, 10, 0, 0, 0, 10, 10, 5);
	std::unique_ptr<WELL_OVERLAY> overlay = Wells(domain);
	int cells = 0;
	for (auto _ : state)
	{
		std::unique_ptr<DLLIST<CELL>> list(overlay->Collect_Well_Cells(nullptr));
		cells = list->Count();
	}
	state.counters["cells"] = cells;
}
BENCHMARK(BM_Collect_Well_Cells)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace
