// Grid editing and cell selection on the largest plan grid: a column split and merged
// again in every layer, the cells of a polygon, and a polyline across the grid.
#include "core/cube_def.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

std::unique_ptr<MODEL_DOMAIN> Big(int layers)
{
	std::unique_ptr<MODEL_DOMAIN> d(new MODEL_DOMAIN(498, 498, layers, 0, 0, 0, 10, 10, 5));
	for (int k = 0; k < layers; ++k)
		for (int c = 0; c < 498; ++c)
			for (int r = 0; r < 498; ++r)
				d->Cell(k, c, r)->Set_K_Ref(1 + (c / 50 + r / 50) % 12);
	return d;
}

void Select(benchmark::State &state, MODEL_DOMAIN &d, void (MODEL_DOMAIN::*select)(DLLIST<POINT_2D> &, DLLIST<CELL> &),
            DLLIST<POINT_2D> &points)
{
	size_t found = 0;
	for (auto _ : state)
	{
		DLLIST<CELL> cells;
		cells.owns = 0;
		(d.*select)(points, cells);
		found = static_cast<size_t>(cells.Count());
	}
	state.counters["cells"] = static_cast<double>(found);
}

void BM_InsertAndDeleteColumn(benchmark::State &state)
{
	std::unique_ptr<MODEL_DOMAIN> d = Big(static_cast<int>(state.range(0)));
	for (auto _ : state)
	{
		d->Insert_Column(2495);
		d->Delete_Column(2495);
	}
	state.counters["cells"] = 498.0 * 498.0 * static_cast<double>(state.range(0));
}
BENCHMARK(BM_InsertAndDeleteColumn)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_InsertAndDeleteLayer(benchmark::State &state)
{
	std::unique_ptr<MODEL_DOMAIN> d = Big(10);
	d->Set_View_Mode(By_Row);
	for (auto _ : state)
	{
		d->Insert_Layer(5, 22.5);
		d->Delete_Layer(5, 22.5);
	}
}
BENCHMARK(BM_InsertAndDeleteLayer)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// A star of twelve points over most of the plan: every cell is tested, many of them five times.
void BM_CellsInPolygon(benchmark::State &state)
{
	std::unique_ptr<MODEL_DOMAIN> d = Big(1);
	DLLIST<POINT_2D> star;
	for (int i = 0; i < 12; ++i)
	{
		double radius = i % 2 ? 1200 : 2400, angle = i * 3.14159265358979 / 6;
		star.Add(new POINT_2D(2490 + radius * std::cos(angle), 2490 + radius * std::sin(angle)));
	}
	Select(state, *d, &MODEL_DOMAIN::Cells_In_Polygon, star);
}
BENCHMARK(BM_CellsInPolygon)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_CellsBetween(benchmark::State &state)
{
	std::unique_ptr<MODEL_DOMAIN> d = Big(1);
	DLLIST<POINT_2D> line;
	line.Add(new POINT_2D(1, 1));
	line.Add(new POINT_2D(4979, 3000));
	line.Add(new POINT_2D(1, 4979));
	Select(state, *d, &MODEL_DOMAIN::Cells_Between, line);
}
BENCHMARK(BM_CellsBetween)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace
