// Reading a 500 by 500 Surfer grid, text and binary, value by value as the surface import
// does.
#include "grid/surfgrid.h"
#include "tests/grid/gridfiles.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// Times opening a grid file and pulling its values one at a time. Dsaa and Dsbb_Bytes encode the
// output of Values as text and as binary, Write_File puts each on disk, and Read runs the timed
// loop that both benchmarks share.
constexpr int SIDE = 500;

std::vector<float> Values()
{
	// The fixed seed repeats the sequence on each call, so both files hold the same grid.
	std::mt19937 random(3);
	std::uniform_real_distribution<float> u(-120.0f, 880.0f);
	std::vector<float> values(SIDE * SIDE);
	for (float &v : values)
		v = u(random);
	return values;
}

// Written as a grid program writes them: ten values a line, rows apart, CR LF.
std::string Dsaa()
{
	std::string text = "DSAA\r\n500 500\r\n0 4990\r\n0 4990\r\n-120 880\r\n";
	std::vector<float> values = Values();
	char number[40];
	for (int r = 0; r < SIDE; ++r)
	{
		for (int c = 0; c < SIDE; ++c)
		{
			// Nine significant digits are enough to recover a float exactly.
			std::snprintf(number, sizeof number, "%.9g", values[r * SIDE + c]);
			text += number;
			text += (c + 1) % 10 == 0 ? "\r\n" : " ";
		}
		// Column 500 has already ended its line, so this leaves a blank line between rows.
		text += "\r\n";
	}
	return text;
}

void Read(benchmark::State &state, const std::string &path)
{
	size_t bytes = Read_File(path).size();
	double sum = 0.0;
	for (auto _ : state)
	{
		SURFER_GRID grid;
		if (!grid.Open(path.c_str()))
		{
			state.SkipWithError(grid.Error_Text().c_str());
			return;
		}
		long n = 0;
		while (const double *v = grid.Next_Value())
		{
			sum += *v;
			++n;
		}
		// A null also ends the loop when reading stops early; the count of 250,000 tells a full
		// read.
		if (n != SIDE * SIDE)
			state.SkipWithError(grid.Error_Text().c_str());
	}
	benchmark::DoNotOptimize(sum);
	state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
	state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_ReadDsaa(benchmark::State &state)
{
	// Static, because the library may call this function several times while it settles the
	// iteration count.
	static const std::string path = Write_File("bench_dsaa.grd", Dsaa());
	Read(state, path);
}
BENCHMARK(BM_ReadDsaa)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_ReadDsbb(benchmark::State &state)
{
	const double range[6] = {0, 4990, 0, 4990, -120, 880};
	static const std::string path = Write_File("bench_dsbb.grd", Dsbb_Bytes(SIDE, SIDE, range, Values()));
	Read(state, path);
}
BENCHMARK(BM_ReadDsbb)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace
