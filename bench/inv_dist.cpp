// Inverse distance of 10,000 scattered samples onto the 250,000 cell centres of a 500 by
// 500 grid with the 12 nearest samples, sectors built, side by side with gdal_grid's
// nearest-neighbour inverse distance (power 2, no smoothing, 12 points within the region's
// diagonal) on the same points and nodes, run as its own program on four threads (the
// machine is shared; our estimates use one). gdal_grid gathers every sample within the
// radius for each node, so it takes minutes: it runs once, and its answer is compared with
// ours.
#include "bench/anchor.h"
#include "grid/inv_dist.h"
#include "tests/grid/gridfiles.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <sys/resource.h>

namespace {

constexpr int SIDE = 500;
constexpr double X0 = 1000, X1 = 6000, Y0 = 2000, Y1 = 5500;

const std::vector<XYZ_POINT> &Points()
{
	static const std::vector<XYZ_POINT> points = Random_Points(7, 10000, X0, X1, Y0, Y1);
	return points;
}

// The estimates at the cell centres, [c * SIDE + r]; sectors built or not.
std::vector<double> Estimates(bool sectors)
{
	const double dx = (X1 - X0) / SIDE, dy = (Y1 - Y0) / SIDE;
	INVERSE_DISTANCE idw;
	idw.Set_Nearest(12);
	for (const XYZ_POINT &p : Points())
		idw.Add_Point(p.x, p.y, p.z);
	if (sectors)
		idw.Build_Sectors(X0, X1, Y0, Y1);
	std::vector<double> values(static_cast<size_t>(SIDE) * SIDE);
	for (int c = 0; c < SIDE; ++c)
		for (int r = 0; r < SIDE; ++r)
			values[static_cast<size_t>(c) * SIDE + r] = idw.Interpolate(X0 + (c + 0.5) * dx, Y0 + (r + 0.5) * dy);
	return values;
}

void BM_InverseDistance(benchmark::State &state)
{
	double sum = 0.0;
	for (auto _ : state)
		sum += Estimates(true)[0];
	benchmark::DoNotOptimize(sum);
	state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(SIDE) * SIDE * state.iterations(),
		benchmark::Counter::kIsRate);
}
BENCHMARK(BM_InverseDistance)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

void BM_GdalGrid(benchmark::State &state, const char *threads)
{
	if (!Have_Program("gdal_grid"))
	{
		state.SkipWithError("gdal_grid is not installed (Debian package gdal-bin)");
		return;
	}
	std::string vrt = Write_Gdal_Points("bench", Points()), said;
	auto children = []() {
		rusage usage{};
		getrusage(RUSAGE_CHILDREN, &usage);
		return usage.ru_utime.tv_sec + 1e-6 * usage.ru_utime.tv_usec + usage.ru_stime.tv_sec +
		       1e-6 * usage.ru_stime.tv_usec;
	};
	double before = children(), gdal_wall = 0.0;
	for (auto _ : state)
	{
		double start = anchor::Now();
		if (Run_Gdal_Grid("bench", vrt, X0, X1, Y0, Y1, SIDE, SIDE, 12, threads, &said, 3600 * 1000) != 0)
		{
			state.SkipWithError(("gdal_grid failed: " + said).c_str());
			return;
		}
		gdal_wall += anchor::Now() - start;
	}
	gdal_wall /= static_cast<double>(state.iterations());
	state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(SIDE) * SIDE * state.iterations(),
		benchmark::Counter::kIsRate);
	// gdal_grid's own processor time over its threads (this process's is nearly none).
	const double gdal_cpu = (children() - before) / static_cast<double>(state.iterations());
	state.counters["gdal_cpu_ms"] = 1e3 * gdal_cpu;
	// Ours in the same run, the median of five: x_gdal is our time over gdal_grid's, in wall
	// time and in processor time (ours on one thread, gdal_grid's summed over its four).
	std::vector<double> walls, cpus;
	std::vector<double> ours;
	for (int i = 0; i < 5; ++i)
	{
		anchor::TIMES start = anchor::Stamp();
		ours = Estimates(true);
		anchor::TIMES took = anchor::Since(start);
		walls.push_back(took.wall);
		cpus.push_back(took.cpu);
	}
	std::sort(walls.begin(), walls.end());
	std::sort(cpus.begin(), cpus.end());
	state.counters["x_gdal"] = walls[2] / gdal_wall;
	state.counters["x_gdal_cpu"] = cpus[2] / gdal_cpu;
	// The largest difference from our estimates, relative to the value.
	std::vector<double> gdal = Read_Gdal_Grid("bench", SIDE, SIDE);
	double worst = gdal.size() == ours.size() ? 0.0 : 1.0;
	for (size_t i = 0; i < gdal.size() && i < ours.size(); ++i)
		worst = std::max(worst, std::fabs(gdal[i] - ours[i]) / std::fabs(gdal[i]));
	state.counters["max_rel_diff"] = worst;
}
BENCHMARK_CAPTURE(BM_GdalGrid, four_threads, "4")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->MeasureProcessCPUTime();

} // namespace
