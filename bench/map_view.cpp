// The map view's full redraw: a 500 by 500 grid in plan view drawn by the drawing manager
// through the screen device into its 1200 by 900 off-screen bitmap (no X server), alone and
// coloured by 20 conductivity zones under the grid lines (the goal: one frame, 16 ms, the
// anchor the counter x_frame is measured against), the same with 20,000 zones of 5 by 2 or 3
// cells (the goal alike), and the copy of that bitmap to the window. With GV_MAP_VIEW_DUMP set
// to a path, each redraw benchmark writes there the bytes of the bitmap it drew, to compare
// the pixels before and after a change.
#include "core/cube_def.h"
#include "graphics/draw_man.h"
#include "graphics/grid_layr.h"
#include "graphics/scrndev.h"
#include "platform/gdi.h"
#include "properties/zonelayr.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
struct MAP_VIEW
{
	UI_DISPLAY display;
	WORLD_VIEW view;
	MODEL_DOMAIN domain{500, 500, 1, 0.0, 0.0, 0.0, 10.0, 10.0, 1.0};
	DRAWING_MANAGER *manager;
	SCREEN_DEVICE *screen;

	// zones: 20 in patches of 25 by 25 cells; 20,000 in patches of 5 columns by 2.5 rows.
	explicit MAP_VIEW(int zones = 0)
	{
		UI_WINDOW_OBJECT::display = &display;
		manager = new DRAWING_MANAGER;
		manager->trueRegion = UI_REGION{0, 0, 1199, 899};
		screen = new SCREEN_DEVICE(&view);
		screen->Set_World_Min(0.0, 0.0);
		screen->Set_World_Max(5000.0, 5000.0);
		screen->Reset_View();
		manager->Set_Device(screen);
		if (zones)
		{
			// Twenty zones in patches of 25 by 25 cells, as a calibrated model's are.
			for (int c = 0; c < 500; ++c)
				for (int r = 0; r < 500; ++r)
					domain.Cell(0, c, r)->Set_K_Ref(zones == 20000 ? 1 + (c / 5) * 200 + r * 2 / 5
					                                               : 1 + (c / 25 + r / 25) % zones);
			CONDUCTIVITY_LAYER *conductivity = new CONDUCTIVITY_LAYER;
			conductivity->Set_Model_Domain(&domain);
			manager->Add(conductivity, 1);
		}
		GRID_LAYER *grid = new GRID_LAYER;
		grid->Set_Domain(&domain);
		manager->Add(grid, 1);
	}
	void Dump(const char *name) const
	{
		const char *path = std::getenv("GV_MAP_VIEW_DUMP");
		GDI_BITMAP *bitmap = manager->Offscreen_Bitmap();
		if (!path || !bitmap)
			return;
		if (FILE *file = std::fopen((std::string(path) + "." + name).c_str(), "wb"))
		{
			std::fwrite(bitmap->Bits(), 1, static_cast<size_t>(bitmap->Stride()) * bitmap->Height(), file);
			std::fclose(file);
		}
	}
	~MAP_VIEW()
	{
		delete manager;
		delete screen;
		UI_WINDOW_OBJECT::display = nullptr;
	}
};
}

// Redraws of the map with the zones (none, 20 or 20,000) as the benchmark of that name.
static void Redraw(benchmark::State &state, int zones, const char *name)
{
	MAP_VIEW map(zones);
	UI_EVENT redraw(REDRAW_VIEW);
	for (auto _ : state)
		map.manager->DrawItem(redraw, REDRAW_VIEW);
	map.Dump(name);
	benchmark::DoNotOptimize(map.manager->Offscreen_Bitmap()->Pixel(600, 450));
	if (zones)
		state.counters["x_frame"] = benchmark::Counter(1.0 / 60.0,
			benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

static void BM_Full_Redraw_500x500_Plan(benchmark::State &state)
{
	Redraw(state, 0, "BM_Full_Redraw_500x500_Plan");
}
BENCHMARK(BM_Full_Redraw_500x500_Plan)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

static void BM_Full_Redraw_500x500_Plan_20_Conductivity_Zones(benchmark::State &state)
{
	Redraw(state, 20, "BM_Full_Redraw_500x500_Plan_20_Conductivity_Zones");
}
BENCHMARK(BM_Full_Redraw_500x500_Plan_20_Conductivity_Zones)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

static void BM_Full_Redraw_500x500_Plan_20000_Zones(benchmark::State &state)
{
	Redraw(state, 20000, "BM_Full_Redraw_500x500_Plan_20000_Zones");
}
BENCHMARK(BM_Full_Redraw_500x500_Plan_20000_Zones)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The copy of the whole off-screen bitmap to the window's bitmap, made after each layer
// and by every repaint.
static void BM_Copy_Bitmap_To_Window(benchmark::State &state)
{
	MAP_VIEW map;
	map.manager->DrawItem(UI_EVENT(REDRAW_VIEW), REDRAW_VIEW);
	GDI_BITMAP window_bitmap(1200, 900);
	GDI_DC window(&window_bitmap);
	for (auto _ : state)
		Gdi_Bit_Blt(&window, 0, 0, 1200, 900, map.manager->Offscreen_DC(), 0, 0);
	benchmark::DoNotOptimize(window_bitmap.Pixel(600, 450));
}
BENCHMARK(BM_Copy_Bitmap_To_Window)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
