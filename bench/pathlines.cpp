// The pathline files of a large particle-tracking run: reading 2,000 particles of 500
// points each (one million records), and rebuilding the drawables the layer makes at every
// drawing, with regular time marks.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "particles/pl_layr.h"

namespace {

const int PARTICLES = 2000, POINTS = 500;

// The file in the engine's full text form, particles interleaved as the engine writes them
// while it steps them in time.
const std::string &Pathline_Text()
{
	static std::string text;
	if (text.empty())
	{
		text = "@ [ MODPATH 3.2 (TREF=   0.000000E+00 ) ]\n";
		char line[160];
		for (int k = 0; k < POINTS; ++k)
			for (int p = 1; p <= PARTICLES; ++p)
			{
				std::snprintf(line, sizeof line, "%7d %12.5E %12.5E %12.5E %12.5E %12.5E %4d %4d %4d %7d\n", p,
					10.0 + k, 5.0 * (p % 200), 0.5, 50.0 - 0.05 * k, 2.0 * k, 1 + k % 100, 1 + p % 100,
					1 + (k * 10) / POINTS, k + 1);
				text += line;
			}
	}
	return text;
}

PATHLINE_GRID Grid()
{
	PATHLINE_GRID grid;
	grid.columns = grid.rows = 100;
	grid.layers = 10;
	return grid;
}

void BM_ReadPathlineFile(benchmark::State &state)
{
	const std::string &text = Pathline_Text();
	for (auto _ : state)
	{
		FILE *file = fmemopen(const_cast<char *>(text.data()), text.size(), "r");
		PATHLINE_LIST list;
		PATHLINE_TIMES times;
		std::string why;
		benchmark::DoNotOptimize(Read_Pathlines(file, "bench.mpf", Grid(), list, times, why));
		std::fclose(file);
	}
	state.SetItemsProcessed(state.iterations() * PARTICLES * POINTS);
}
BENCHMARK(BM_ReadPathlineFile)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

class BENCH_CALC : public PL_BCALC
{
public:
	BENCH_CALC() : PL_BCALC(nullptr) { Set_Objects(&objects); }
	void Read_Data() override {}
	int Current_Row() override { return 0; }
	int Current_Column() override { return 0; }
	int Current_Layer() override { return 4; }
	int View() override { return 0; }
	DLLIST<GRAPHIC_OBJECT> objects;
};

void BM_RebuildPathlines(benchmark::State &state)
{
	const std::string &text = Pathline_Text();
	BENCH_CALC calc;
	FILE *file = fmemopen(const_cast<char *>(text.data()), text.size(), "r");
	PATHLINE_TIMES times;
	std::string why;
	Read_Pathlines(file, "bench.mpf", Grid(), calc.Forward(), times, why);
	std::fclose(file);
	Set_Pathline_Flags(calc.Settings(), PL_DEFAULT_FLAGS);
	calc.Settings()->spacing = 50.0;
	for (auto _ : state)
		calc.Create_Objects();
	state.SetItemsProcessed(state.iterations() * PARTICLES * POINTS);
}
BENCHMARK(BM_RebuildPathlines)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace
