/*
 * Times filling a new TIME_LIST with unordered values, and walking a DLLIST of 100,000 integers
 * built before timing starts.
 */
#include "core/dllist.h"

#include <benchmark/benchmark.h>

static void BM_TimeListAdd(benchmark::State &state)
{
	for (auto _ : state)
	{
		TIME_LIST times;
		// 37 shares no factor with 50 or 200, so each value comes once, out of order: 0, 37, 24,
		// 11 for 50.
		for (int i = 0; i < state.range(0); ++i)
			times.Add(static_cast<double>((i * 37) % state.range(0)));
		benchmark::DoNotOptimize(times.Count());
	}
}
BENCHMARK(BM_TimeListAdd)->Arg(50)->Arg(200)->MeasureProcessCPUTime();

static void BM_ListWalk(benchmark::State &state)
{
	DLLIST<int> list;
	for (int i = 0; i < 100000; ++i)
		list.Add(new int(i));
	for (auto _ : state)
	{
		long sum = 0;
		// The list itself holds the walk's position; a null pointer ends it.
		for (int *v = list.First(); v; v = list.Next())
			sum += *v;
		benchmark::DoNotOptimize(sum);
	}
}
BENCHMARK(BM_ListWalk)->MeasureProcessCPUTime();
