// Both passes of the block-centred-flow reader over a 500 by 500 by 10 fixed-format file
// of about 150 MB: ten convertible layers (LAYCON 3) of a transient model, so each layer
// holds six arrays under (10F10.3), the conductivities drawn from 100,000 distinct values.
// The first pass reads widths and elevations; the second also makes the conductivity zones,
// each a (Kx, Kz) pair with Kz from its column's leakances.
// Each pass is timed beside a raw read of the same file in 1 MiB blocks in the same
// iteration (the goal for the second pass: x_raw at most 8).
#include "bench/anchor.h"
#include "core/units.h"
#include "import/fsm_bcf.h"
#include "import/impdom.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>

namespace {

const int LAYERS = 10, ROWS = 500, COLUMNS = 500;
const int DISTINCT = 100000;

struct DATA_SET
{
	std::string path;
	double megabytes = 0.0;
	IMPORT_MODEL_DOMAIN model;
	MODEL_UNITS units;

	DATA_SET()
	{
		std::filesystem::path folder =
			std::filesystem::temp_directory_path() / ("gv_bench_bcf_" + std::to_string(getpid()));
		std::filesystem::create_directories(folder);
		path = (folder / "model.bcf").string();
		Write();
		megabytes = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
		model.Resize(LAYERS, ROWS, COLUMNS);
		units.length = 0;
		units.time = 3;
		units.conductivity = 3;
	}
	~DATA_SET() { std::filesystem::remove_all(std::filesystem::path(path).parent_path()); }

	// One array under (10F10.3), its values from value(layer, row, column).
	template <class VALUE> static void Array(FILE *file, int layer, VALUE value)
	{
		std::fprintf(file, "%10d%10s%-20s%10d\n", 11, "1.0", "(10F10.3)", -1);
		for (int r = 0; r < ROWS; ++r)
			for (int c = 0; c < COLUMNS; ++c)
				std::fprintf(file, "%10.3f%s", value(layer, r, c), (c + 1) % 10 == 0 ? "\n" : "");
	}

	void Write() const
	{
		FILE *file = std::fopen(path.c_str(), "w");
		std::fprintf(file, "%10d%10d%10s%10d%10s%10d%10d\n", 0, 0, "-999.", 0, "1.0", 1, 0);
		for (int k = 0; k < LAYERS; ++k)
			std::fputs(" 3", file);
		std::fputs("\n", file);
		std::fprintf(file, "%10d%10s\n%10d%10s\n%10d%10s\n", 0, "1.0", 0, "100.0", 0, "100.0");
		auto storage = [](int k, int r, int c) { return 0.001 * ((k + r + c) % 7); };
		// Cell n of the model takes distinct value n * 37 modulo 100,000: all appear.
		auto conductivity = [](int k, int r, int c) {
			long n = (static_cast<long>(k) * ROWS + r) * COLUMNS + c;
			return 0.001 + 0.01 * static_cast<double>(n * 37 % DISTINCT);
		};
		auto top = [](int k, int r, int c) { return 1000.0 - 100.0 * k + 0.001 * ((r * 3 + c) % 11); };
		auto bottom = [top](int k, int r, int c) { return top(k, r, c) - 50.0; };
		auto leakance = [](int, int r, int c) { return 0.01 + 0.001 * ((r + c) % 5); };
		for (int k = 0; k < LAYERS; ++k)
		{
			Array(file, k, storage);
			Array(file, k, conductivity);
			Array(file, k, bottom);
			if (k + 1 < LAYERS)
				Array(file, k, leakance);
			Array(file, k, storage);
			Array(file, k, top);
		}
		std::fclose(file);
	}
};

DATA_SET &Data()
{
	static DATA_SET data;
	return data;
}


void BM_BCF_First_Pass(benchmark::State &state)
{
	DATA_SET &data = Data();
	anchor::RATIO ratio;
	for (auto _ : state)
	{
		anchor::TIMES start = anchor::Stamp();
		BCF_FSM first(data.path.c_str(), &data.model);
		if (!first.Run())
			state.SkipWithError(first.Get_Error_Message());
		benchmark::DoNotOptimize(first.Elevations().data());
		anchor::TIMES work = anchor::Since(start);
		state.PauseTiming();
		ratio.Add(work, anchor::Raw_Read(data.path));
		state.ResumeTiming();
	}
	ratio.Report(state, data.megabytes);
}

void BM_BCF_Second_Pass(benchmark::State &state)
{
	DATA_SET &data = Data();
	int zones = 0;
	size_t conductivities = 0;
	anchor::RATIO ratio;
	for (auto _ : state)
	{
		anchor::TIMES start = anchor::Stamp();
		BCF_FSM second(data.path.c_str(), &data.model, &data.units);
		second.Set_Significant_Digits(6);
		if (!second.Run())
			state.SkipWithError(second.Get_Error_Message());
		zones = second.Conductivities().Count();
		anchor::TIMES work = anchor::Since(start);
		state.PauseTiming();
		ratio.Add(work, anchor::Raw_Read(data.path));
		// A zone is a (Kx, Kz) pair: Kz follows each column's leakances.
		std::set<double> kx;
		for (K_PROPERTY *k = second.Conductivities().First(); k; k = second.Conductivities().Next())
			kx.insert(k->kx);
		conductivities = kx.size();
		state.ResumeTiming();
	}
	if (conductivities != DISTINCT)
		state.SkipWithError("the zones' Kx are not the distinct values");
	state.counters["zones"] = zones;
	ratio.Report(state, data.megabytes);
}

} // namespace

BENCHMARK(BM_BCF_First_Pass)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_BCF_Second_Pass)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->MeasureProcessCPUTime();
