// Contouring a 500 by 500 plan grid of heads (a cone of depression on a regional slope)
// at 53 levels: Create_Objects with the indexed and with the plain join, again on the same
// grid, on a grid changed before each build and as the first build in a process; and the colour
// shading of that grid over a 1200 by 900 pixel view. With GV_CONTOUR_GRID set to a path
// ending in .flt, the grid is also written there as the binary float grid both sides of
// bench/contour_vs_gdal.py contour (4-byte reals, top row first, with its .hdr); the
// counters give the levels (first, interval, count). With GV_CONTOUR_DUMP set to a path, each
// tracing benchmark writes there every point of the lines it made, exactly, one level after
// another: the drawn output to compare before and after a change.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "bench/anchor.h"
#include "tests/core/procwait.h"
#include "contour/cn_lcalc.h"
#include "contour/cn_shade.h"
#include "contour/slicesrc.h"
#include "core/cube_def.h"
#include "graphics/drawlayr.h"
#include "headgrid.h"
#include "recdev.h"

namespace {

const int SIDE = HEAD_GRID_SIDE;
const double CELL = HEAD_GRID_CELL;
const int LEVELS = 53;

class HEADS : public SLICE_SOURCE
{
public:
	// noise: the amplitude of a hash-made ripple added to every cell.
	explicit HEADS(double noise = 0.0)
	{
		// Engine order: the first row is the model's last (the northern edge).
		values.resize(static_cast<size_t>(SIDE) * SIDE);
		for (int r = 0; r < SIDE; ++r)
			for (int c = 0; c < SIDE; ++c)
			{
				values[static_cast<size_t>(r) * SIDE + c] = Head_Grid_Value(r, c, noise);
			}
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

// The grid as GDAL's float grid: the values, 4-byte little-endian reals a row at a time from
// the top, and beside them the .hdr that places them (cell corners from 0, 0).
void Write_Float_Grid(const HEADS &heads, const std::string &path)
{
	if (FILE *file = std::fopen(path.c_str(), "wb"))
	{
		std::fwrite(heads.values.data(), sizeof(float), heads.values.size(), file);
		std::fclose(file);
	}
	std::string header = path.substr(0, path.size() - 4) + ".hdr";
	if (FILE *file = std::fopen(header.c_str(), "w"))
	{
		std::fprintf(file, "ncols %d\nnrows %d\nxllcorner 0\nyllcorner 0\ncellsize %g\nNODATA_value -9999\n"
		                   "byteorder LSBFIRST\n",
		             SIDE, SIDE, CELL);
		std::fclose(file);
	}
}

struct TRACE_SETUP
{
	explicit TRACE_SETUP(double noise = 0.0);

	MODEL_DOMAIN domain{SIDE, SIDE, 1, 0.0, 0.0, 0.0, CELL, CELL, 1.0};
	HEADS heads;
	DRAWING_LAYER layer;
	OWNER_LINK view{&layer};
	CN_LCALC calc{nullptr, &domain, &layer, &view, &heads};
	DLLIST<GRAPHIC_OBJECT> objects;
};

// The levels spread over the smooth heads' range, whatever the ripple.
TRACE_SETUP::TRACE_SETUP(double noise) : heads(noise)
{
	calc.Read_Data();
	calc.Set_Objects(&objects);
	HEADS smooth;
	double low = *std::min_element(smooth.values.begin(), smooth.values.end());
	double high = *std::max_element(smooth.values.begin(), smooth.values.end());
	CN_SETTINGS *settings = calc.Settings();
	double interval = (high - low) / (LEVELS + 1);
	settings->auto_reset = 0;
	settings->Set_Min(low + interval * 0.5);
	settings->Set_Delta(interval);
	settings->Set_Max(low + interval * LEVELS);
	if (noise == 0.0)
		if (const char *path = std::getenv("GV_CONTOUR_GRID"))
			Write_Float_Grid(heads, path);
}

// The lines of the build before are freed outside the clock, as GDAL's side frees its last
// layer before its clock starts. fresh_grid: one cell value changes between builds, so that
// nothing worked out once per grid is kept (a new grid each time, as the first build of one).
void Trace(benchmark::State &state, int plain, double noise = 0.0, int fresh_grid = 0)
{
	TRACE_SETUP setup(noise);
	setup.calc.Set_Plain_Join(plain);
	float &corner = setup.calc.Grid()[0];
	const float original = corner;
	for (auto _ : state)
	{
		state.PauseTiming();
		setup.objects.Clear();
		if (fresh_grid)
			corner = corner == original ? std::nextafter(original, 1e30f) : original;
		state.ResumeTiming();
		setup.calc.Create_Objects();
	}
	if (fresh_grid)
		return;
	long points = 0;
	const char *dump_path = std::getenv("GV_CONTOUR_DUMP");
	FILE *dump = dump_path ? std::fopen((std::string(dump_path) + (noise != 0.0 ? ".rippled" : ".smooth") + (plain ? ".plain" : "")).c_str(), "w") : nullptr;
	for (GRAPHIC_OBJECT *o = setup.objects.First(); o; o = setup.objects.Next())
	{
		auto *group = static_cast<POLYLINE_GROUP *>(o);
		if (dump)
			std::fprintf(dump, "level %.17g flags %d colour %d lines %d\n", group->level, group->flags, group->colour,
				group->Count());
		for (POLYLINE_OBJECT *line = group->First(); line; line = group->Next())
		{
			points += line->Count();
			if (!dump)
				continue;
			std::fprintf(dump, "line %d flags %d\n", line->Count(), line->flags);
			for (POINT_3D *p = line->First(); p; p = line->Next())
				std::fprintf(dump, "%.17g %.17g %.17g\n", p->x, p->y, p->z);
		}
	}
	if (dump)
		std::fclose(dump);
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
BENCHMARK(BM_Contour_Trace_500x500)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// Each build on a grid not seen before: the cost of a first build.
static void BM_Contour_Trace_500x500_New_Grid(benchmark::State &state)
{
	Trace(state, 0, 0.0, 1);
}
BENCHMARK(BM_Contour_Trace_500x500_New_Grid)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The longest a fresh process may take to set the grid up and contour it on a busy machine.
constexpr double FRESH_LIMIT = 300;

// The first contouring in a process, as a user's first contour map after the program
// starts: each iteration a fresh process of this program sets the grid up, then times one
// build (wall and processor time) and writes the two to the pipe GV_BENCH_FIRST_CONTOUR
// names. The row's time is the child's build alone.
static void BM_Contour_Trace_500x500_First_In_Process(benchmark::State &state)
{
	if (const char *pipe_fd = std::getenv("GV_BENCH_FIRST_CONTOUR"))
	{
		TRACE_SETUP setup;
		anchor::TIMES start = anchor::Stamp();
		setup.calc.Create_Objects();
		anchor::TIMES build = anchor::Since(start);
		dprintf(std::atoi(pipe_fd), "%.9f %.9f\n", build.wall, build.cpu);
		std::_Exit(0);
	}
	std::vector<double> walls, cpus;
	for (auto _ : state)
	{
		int ends[2];
		if (pipe(ends) != 0)
		{
			state.SkipWithError("no pipe");
			break;
		}
		std::string fd = "GV_BENCH_FIRST_CONTOUR=" + std::to_string(ends[1]);
		std::vector<char *> environment;
		for (char **e = environ; *e; ++e)
			environment.push_back(*e);
		environment.push_back(fd.data());
		environment.push_back(nullptr);
		char program[] = "/proc/self/exe";
		std::string filter = "--benchmark_filter=^BM_Contour_Trace_500x500_First_In_Process/";
		char *arguments[] = {program, filter.data(), nullptr};
		posix_spawn_file_actions_t actions;
		posix_spawn_file_actions_init(&actions);
		posix_spawn_file_actions_addclose(&actions, ends[0]);
		posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
		pid_t child = 0;
		int failed = posix_spawn(&child, program, &actions, nullptr, arguments, environment.data());
		posix_spawn_file_actions_destroy(&actions);
		close(ends[1]);
		std::string text, report;
		int status = -1;
		if (failed)
			close(ends[0]);
		else
			status = child_wait::Read_And_Wait(child, ends[0], "the fresh contouring process", FRESH_LIMIT, &text,
			                                   &report);
		double wall = 0.0, cpu = 0.0;
		if (!report.empty())
		{
			std::fprintf(stderr, "%s\n", report.c_str());
			state.SkipWithError(report.c_str());
			break;
		}
		if (std::sscanf(text.c_str(), "%lf %lf", &wall, &cpu) != 2 || child_wait::Exit_Code(status) != 0)
		{
			state.SkipWithError("the fresh process did not contour");
			break;
		}
		state.SetIterationTime(wall);
		walls.push_back(wall);
		cpus.push_back(cpu);
	}
	if (walls.empty())
		return;
	std::sort(walls.begin(), walls.end());
	std::sort(cpus.begin(), cpus.end());
	state.counters["first_ms"] = 1e3 * walls[walls.size() / 2];
	state.counters["first_cpu_ms"] = 1e3 * cpus[cpus.size() / 2];
}
BENCHMARK(BM_Contour_Trace_500x500_First_In_Process)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

static void BM_Contour_Trace_500x500_Plain_Join(benchmark::State &state)
{
	Trace(state, 1);
}
BENCHMARK(BM_Contour_Trace_500x500_Plain_Join)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// Heads with a ripple of 3 (about three intervals) on every cell: many small rings and
// broken lines per level, where the join's index pays.
static void BM_Contour_Trace_Rippled(benchmark::State &state)
{
	Trace(state, 0, 3.0);
}
BENCHMARK(BM_Contour_Trace_Rippled)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

static void BM_Contour_Trace_Rippled_Plain_Join(benchmark::State &state)
{
	Trace(state, 1, 3.0);
}
BENCHMARK(BM_Contour_Trace_Rippled_Plain_Join)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

namespace {

// The recording device of the drawing tests, counting the shading's image pixels.
class IMAGE_SINK : public RECORDING_DEVICE
{
public:
	void Bitmap(int, int, int width, int height, const unsigned char *bytes, const UI_PALETTE *,
		const unsigned char *) override
	{
		pixels += static_cast<long>(width) * height;
		benchmark::DoNotOptimize(bytes[0]);
	}

	long pixels = 0;
};

class SHADED_LAYER : public CALC_LAYER<CN_LCALC>
{
public:
	SHADED_LAYER() : CALC_LAYER<CN_LCALC>("Equipotential Overlay", 95, 1, 1, 0) {}
};

// The model fills the 1200 by 900 view: 5000 by 3750 of it is shown.
struct SHADE_SETUP
{
	MODEL_DOMAIN domain{SIDE, SIDE, 1, 0.0, 0.0, 0.0, CELL, CELL, 1.0};
	HEADS heads;
	IMAGE_SINK device;
	SHADED_LAYER layer;
	std::unique_ptr<CONTOUR_SHADING> shading;

	SHADE_SETUP()
	{
		device.Set_Draw_Region(0, 0, 1199, 899);
		device.Set_World_Min(0.0, 0.0);
		device.Set_World_Max(5000.0, 3750.0);
		device.Reset_View();
		layer.Set_Device(&device);
		layer.Set_Calculator(new CN_LCALC(nullptr, &domain, &layer, layer.Link(), &heads));
		shading = std::make_unique<CONTOUR_SHADING>(0.0f, 3750.0f, 5000.0f, 0.0f, &layer, 1);
		shading->Initialise();
		layer.Set_Modified(0);
	}
};

} // namespace

// Every paint recomputes: the colours are marked changed before each.
static void BM_Shading_Render_1200x900(benchmark::State &state)
{
	SHADE_SETUP setup;
	for (auto _ : state)
	{
		setup.shading->Set_Change_Flag(2, 1);
		setup.shading->Render();
	}
	state.counters["pixels"] = static_cast<double>(setup.device.pixels) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Shading_Render_1200x900)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// A redraw with nothing changed sends the kept image.
static void BM_Shading_Redraw_Kept_Image(benchmark::State &state)
{
	SHADE_SETUP setup;
	setup.shading->Render();
	for (auto _ : state)
		setup.shading->Render();
}
BENCHMARK(BM_Shading_Redraw_Kept_Image)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
