// Contouring a 500 by 500 plan grid of heads (a cone of depression on a regional slope)
// at 53 levels: Create_Objects with the indexed and with the plain join. With
// GV_CONTOUR_ASC set, the grid is also written there as an ASCII grid (cell centres,
// top row first) for bench/contour_vs_gdal.py, which times gdal_contour on it; the
// counters give the levels (first, interval, count).
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <benchmark/benchmark.h>

#include "contour/cn_lcalc.h"
#include "contour/slicesrc.h"
#include "core/cube_def.h"
#include "graphics/drawlayr.h"

namespace {

const int SIDE = 500;
const double CELL = 10.0;
const int LEVELS = 53;

// The head at a cell centre: the slope falls to the east and north, the well at
// (2000, 2600) draws it down by up to 30.
double Head(double x, double y)
{
	double d = std::hypot(x - 2000.0, y - 2600.0);
	return 100.0 - 0.008 * x - 0.004 * y - 30.0 * std::exp(-d / 700.0);
}

class HEADS : public SLICE_SOURCE
{
public:
	HEADS()
	{
		// Engine order: the first row is the model's last (the northern edge).
		values.resize(static_cast<size_t>(SIDE) * SIDE);
		for (int r = 0; r < SIDE; ++r)
			for (int c = 0; c < SIDE; ++c)
				values[static_cast<size_t>(r) * SIDE + c] =
					static_cast<float>(Head((c + 0.5) * CELL, (SIDE - r - 0.5) * CELL));
	}
	int Columns() override { return SIDE; }
	int Rows() override { return SIDE; }
	int Layers() override { return 1; }
	float *Get_XY(float *buffer, int, int) override
	{
		std::copy(values.begin(), values.end(), buffer);
		return buffer;
	}
	float *Get_XZ(float *, int, int) override { return nullptr; }
	float *Get_YZ(float *, int, int) override { return nullptr; }
	int Current_Time() override { return 1; }

	std::vector<float> values;
};

void Write_Ascii_Grid(const HEADS &heads, const char *path)
{
	FILE *file = std::fopen(path, "w");
	if (!file)
		return;
	std::fprintf(file, "ncols %d\nnrows %d\nxllcorner 0\nyllcorner 0\ncellsize %g\nNODATA_value -9999\n", SIDE, SIDE,
		CELL);
	for (int r = 0; r < SIDE; ++r)
		for (int c = 0; c < SIDE; ++c)
			std::fprintf(file, "%.9g%c", heads.values[static_cast<size_t>(r) * SIDE + c], c + 1 < SIDE ? ' ' : '\n');
	std::fclose(file);
}

struct TRACE_SETUP
{
	MODEL_DOMAIN domain{SIDE, SIDE, 1, 0.0, 0.0, 0.0, CELL, CELL, 1.0};
	HEADS heads;
	DRAWING_LAYER layer;
	OWNER_LINK view{&layer};
	CN_LCALC calc{nullptr, &domain, &layer, &view, &heads};
	DLLIST<GRAPHIC_OBJECT> objects;

	TRACE_SETUP()
	{
		calc.Set_Objects(&objects);
		double low, high;
		calc.Min_Max(&low, &high);
		CN_SETTINGS *settings = calc.Settings();
		double interval = (high - low) / (LEVELS + 1);
		settings->auto_reset = 0;
		settings->Set_Min(low + interval * 0.5);
		settings->Set_Delta(interval);
		settings->Set_Max(low + interval * LEVELS);
		if (const char *path = std::getenv("GV_CONTOUR_ASC"))
			Write_Ascii_Grid(heads, path);
	}
};

void Trace(benchmark::State &state, int plain)
{
	TRACE_SETUP setup;
	setup.calc.Set_Plain_Join(plain);
	for (auto _ : state)
		setup.calc.Create_Objects();
	long points = 0;
	for (GRAPHIC_OBJECT *o = setup.objects.First(); o; o = setup.objects.Next())
	{
		auto *group = static_cast<POLYLINE_GROUP *>(o);
		for (POLYLINE_OBJECT *line = group->First(); line; line = group->Next())
			points += line->Count();
	}
	CN_SETTINGS *s = setup.calc.Settings();
	state.counters["levels"] = setup.objects.Count();
	state.counters["points"] = static_cast<double>(points);
	state.counters["first"] = s->Min();
	state.counters["interval"] = s->Delta();
}

} // namespace

static void BM_Contour_Trace_500x500(benchmark::State &state)
{
	Trace(state, 0);
}
BENCHMARK(BM_Contour_Trace_500x500)->Unit(benchmark::kMillisecond);

static void BM_Contour_Trace_500x500_Plain_Join(benchmark::State &state)
{
	Trace(state, 1);
}
BENCHMARK(BM_Contour_Trace_500x500_Plain_Join)->Unit(benchmark::kMillisecond);
