// The save of a 300 x 300 x 10 project's files: each file put in place on its own (a rename
// and a sync of the folder each), and all of them as one set through the project's journal
// (FILE_SET: the journal written and synced, the folder synced before and after the
// renames). The set must not cost more than the syncs it adds: BM_ProjectSave reports both
// in wall and processor time, BM_SetAgainstAlone their ratio in the same iterations.
#include "bench/anchor.h"
#include "bench/benchproj.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

const int COLUMNS = 300, ROWS = 300, LAYERS = 10;

std::unique_ptr<MODEL_DOMAIN> Model()
{
	std::unique_ptr<MODEL_DOMAIN> d(new MODEL_DOMAIN(COLUMNS, ROWS, LAYERS, 0, 0, 0, 10, 10, 5));
	for (int k = 0; k <= LAYERS; ++k)
		for (int c = 0; c < COLUMNS; ++c)
			for (int r = 0; r < ROWS; ++r)
				d->Set_Surface_Elevation(k, c, r, 5.0 * k + 0.001 * (c * 7 + r * 13 % 97));
	for (int k = 0; k < LAYERS; ++k)
		for (int c = 0; c < COLUMNS; ++c)
			for (int r = 0; r < ROWS; ++r)
			{
				CELL *cell = d->Cell(k, c, r);
				cell->Set_K_Ref(1 + (c / 50 + r / 50) % 12);
				cell->Set_Active((c + r) % 17 != 0);
			}
	return d;
}


void BM_ProjectSave(benchmark::State &state)
{
	std::unique_ptr<MODEL_DOMAIN> model = Model();
	BENCH_PROJECT project;
	const bool as_set = state.range(0) != 0;
	// Neither way is the process's first write.
	project.Save(*model, state);
	for (auto _ : state)
		if (!(as_set ? project.Save_As_Set(*model, state) : project.Save(*model, state)))
			break;
	state.SetLabel(as_set ? "one set, journalled" : "each file alone");
	state.SetBytesProcessed(static_cast<int64_t>(project.Megabytes() * 1e6) * state.iterations());
}
BENCHMARK(BM_ProjectSave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// The set's save against the files put in place alone, in the same iteration: "x_raw" is
// set / alone, in wall time and (x_raw_cpu) in processor time; "MB/s" is the set's
// throughput, "raw_MB/s" that of the files alone.
void BM_SetAgainstAlone(benchmark::State &state)
{
	std::unique_ptr<MODEL_DOMAIN> model = Model();
	BENCH_PROJECT project;
	anchor::RATIO ratio;
	project.Save(*model, state);
	for (auto _ : state)
	{
		anchor::TIMES start = anchor::Stamp();
		if (!project.Save_As_Set(*model, state))
			break;
		anchor::TIMES set = anchor::Since(start);
		start = anchor::Stamp();
		if (!project.Save(*model, state))
			break;
		ratio.Add(set, anchor::Since(start));
	}
	ratio.Report(state, project.Megabytes());
}
BENCHMARK(BM_SetAgainstAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

} // namespace


