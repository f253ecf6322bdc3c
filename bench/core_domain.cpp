#include "core/cube_def.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

std::unique_ptr<MODEL_DOMAIN> Big(int layers)
{
	std::unique_ptr<MODEL_DOMAIN> d(new MODEL_DOMAIN(500, 500, layers, 0, 0, 0, 10, 10, 5));
	for (int k = 0; k <= layers; ++k)
		for (int c = 0; c < 500; ++c)
			for (int r = 0; r < 500; ++r)
				d->Set_Surface_Elevation(k, c, r, 5.0 * k + 0.001 * (c * 7 + r * 13 % 97));
	for (int k = 0; k < layers; ++k)
		for (int c = 0; c < 500; ++c)
			for (int r = 0; r < 500; ++r)
			{
				CELL *cell = d->Cell(k, c, r);
				cell->Set_K_Ref(1 + (c / 50 + r / 50) % 12);
				cell->Set_Active((c + r) % 17 != 0);
			}
	return d;
}

long Resident_Bytes()
{
	long pages = 0, resident = 0;
	if (FILE *f = std::fopen("/proc/self/statm", "r"))
	{
		if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
			resident = 0;
		std::fclose(f);
	}
	return resident * sysconf(_SC_PAGESIZE);
}

void BM_BuildDomain(benchmark::State &state)
{
	for (auto _ : state)
	{
		MODEL_DOMAIN *d = new MODEL_DOMAIN(500, 500, static_cast<int>(state.range(0)), 0, 0, 0, 10, 10, 5);
		benchmark::DoNotOptimize(d->Cell(0, 499, 499));
		state.PauseTiming();
		delete d;
		state.ResumeTiming();
	}
}
BENCHMARK(BM_BuildDomain)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_DestroyDomain(benchmark::State &state)
{
	for (auto _ : state)
	{
		state.PauseTiming();
		MODEL_DOMAIN *d = new MODEL_DOMAIN(500, 500, 10, 0, 0, 0, 10, 10, 5);
		state.ResumeTiming();
		delete d;
	}
}
BENCHMARK(BM_DestroyDomain)->Unit(benchmark::kMillisecond);

void BM_LargestDomainMemory(benchmark::State &state)
{
	for (auto _ : state)
	{
		long before = Resident_Bytes();
		MODEL_DOMAIN *d = new MODEL_DOMAIN(500, 500, 60, 0, 0, 0, 10, 10, 5);
		long after = Resident_Bytes();
		state.counters["bytes"] = static_cast<double>(after - before);
		state.counters["bytes_per_cell"] = static_cast<double>(after - before) / (500.0 * 500.0 * 60.0);
		state.counters["sizeof_CELL"] = sizeof(CELL);
		delete d;
	}
}
BENCHMARK(BM_LargestDomainMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void Save_Section(benchmark::State &state, int section)
{
	std::unique_ptr<MODEL_DOMAIN> d = Big(10);
	size_t bytes = 0;
	for (auto _ : state)
	{
		FILE *f = std::tmpfile();
		d->Save(f, section);
		bytes += static_cast<size_t>(std::ftell(f));
		state.PauseTiming();
		std::fclose(f);
		state.ResumeTiming();
	}
	state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

void Load_Section(benchmark::State &state, int section)
{
	std::unique_ptr<MODEL_DOMAIN> d = Big(10);
	FILE *f = std::tmpfile();
	if (section != SECTION_GRID)
		std::fputs("\n", f);
	d->Save(f, section);
	size_t size = static_cast<size_t>(std::ftell(f));
	for (auto _ : state)
	{
		std::rewind(f);
		if (!d->Load(f, section))
			state.SkipWithError(d->Error_Text().c_str());
	}
	std::fclose(f);
	state.SetBytesProcessed(static_cast<int64_t>(size * state.iterations()));
}

void BM_SaveGridFile(benchmark::State &state)
{
	Save_Section(state, SECTION_GRID);
}
BENCHMARK(BM_SaveGridFile)->Unit(benchmark::kMillisecond);

void BM_LoadGridFile(benchmark::State &state)
{
	Load_Section(state, SECTION_GRID);
}
BENCHMARK(BM_LoadGridFile)->Unit(benchmark::kMillisecond);

void BM_SaveConductivityZones(benchmark::State &state)
{
	Save_Section(state, SECTION_K_PROP);
}
BENCHMARK(BM_SaveConductivityZones)->Unit(benchmark::kMillisecond);

void BM_LoadConductivityZones(benchmark::State &state)
{
	Load_Section(state, SECTION_K_PROP);
}
BENCHMARK(BM_LoadConductivityZones)->Unit(benchmark::kMillisecond);

} // namespace
