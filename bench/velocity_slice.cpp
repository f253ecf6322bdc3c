// The velocity overlay's rebuild of a 500 by 500 plan of three layers (a cone of depression
// on a regional slope, a general-head boundary along the west edge): Read_Data (the three
// head slices from a binary head file, the grid lines and cells) and Create_Objects (the
// face fluxes of every cell and the 30 by 30 vector pattern).
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "contour/mdslice.h"
#include "core/cellbc.h"
#include "core/cube_def.h"
#include "core/units.h"
#include "graphics/drawlayr.h"
#include "kit/ui_win.h"
#include "properties/propdef.h"
#include "results/vl_lcalc.h"
#include "velofix.h"

namespace {

const int SIDE = 500;
const int LAYERS = 3;
const double CELL_SIZE = 10.0;

double Head(double x, double y, int layer)
{
	double d = std::hypot(x - 2000.0, y - 2600.0);
	return 100.0 - 0.008 * x - 0.004 * y - 30.0 * std::exp(-d / 700.0) - 0.5 * layer;
}

void Put(std::string &bytes, const void *value)
{
	bytes.append(static_cast<const char *>(value), 4);
}

// One output time of plain records, layers from the top.
std::string Write_Heads()
{
	std::string path = (std::filesystem::temp_directory_path() / "gv_bench_velocity.hds").string();
	std::string bytes;
	for (int k = 1; k <= LAYERS; ++k)
	{
		int32_t kstp = 1, kper = 1, ncol = SIDE, nrow = SIDE, ilay = k;
		float pertim = 1.0f, totim = 1.0f;
		Put(bytes, &kstp), Put(bytes, &kper), Put(bytes, &pertim), Put(bytes, &totim);
		bytes += "            HEAD";
		Put(bytes, &ncol), Put(bytes, &nrow), Put(bytes, &ilay);
		for (int r = 0; r < SIDE; ++r)
			for (int c = 0; c < SIDE; ++c)
			{
				float h = static_cast<float>(Head((c + 0.5) * CELL_SIZE, (SIDE - r - 0.5) * CELL_SIZE, k - 1));
				Put(bytes, &h);
			}
	}
	FILE *file = std::fopen(path.c_str(), "wb");
	std::fwrite(bytes.data(), 1, bytes.size(), file);
	std::fclose(file);
	return path;
}

void BM_Velocity_Slice(benchmark::State &state)
{
	std::string path = Write_Heads();
	MF_DATA reader(path.c_str(), 1 << 20);
	MF_SLICE_SOURCE heads(&reader);
	MODEL_DOMAIN domain(SIDE, SIDE, LAYERS, 0, 0, 0, CELL_SIZE, CELL_SIZE, 10.0);
	for (int r = 0; r < SIDE; ++r)
	{
		CELL *cell = domain.Cell(1, 0, r);
		cell->bc.type = BC_GENERAL_HEAD;
		cell->bc.Set_BC_Type(BC_GENERAL_HEAD);
		cell->bc.GHB_List()->Add(new GHB_PERIOD(0.0, 10.0, 110.0, 50.0));
	}
	domain.Set_Current_Layer(1);
	VELOCITY_OWNER owner;
	owner.k_list.Add(new K_PROPERTY(1, 10.0, 10.0, 1.0));
	owner.s_list.Add(new STORAGE_PROPERTY(1, 1e-5, 0.2, 0.25, 0.3));
	DRAWING_LAYER layer;
	DLLIST<GRAPHIC_OBJECT> objects;
	VL_LCALC calc(&owner, &domain, &layer, &heads, nullptr);
	calc.Set_Objects(&objects);
	for (auto _ : state)
	{
		calc.Read_Data();
		calc.Create_Objects();
		benchmark::DoNotOptimize(calc.Regular().Count());
	}
	state.counters["vectors"] = calc.Regular().Count();
	std::filesystem::remove(path);
}
BENCHMARK(BM_Velocity_Slice)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace
