// The cell display layers on a 500 by 500 plan slice, drawn by the drawing manager through
// the screen device into its 1200 by 900 off-screen bitmap (no X server): the conductivity
// zones (20 zones in bands, so every column cuts into runs), a river layer (five rivers
// three cells wide winding across the grid), the river layer again with one cell in seven a
// river scattered everywhere (its worst case: a run a cell), and outlines. The empty manager's redraw (background
// and copy) is measured alone, to be taken off the others.
#include "core/cell.h"
#include "core/cube_def.h"
#include "graphics/bndlayr.h"
#include "graphics/draw_man.h"
#include "graphics/scrndev.h"
#include "platform/gdi.h"
#include "properties/zonelayr.h"

#include <benchmark/benchmark.h>

namespace
{
struct CELL_VIEW
{
	UI_DISPLAY display;
	WORLD_VIEW view;
	MODEL_DOMAIN domain{500, 500, 1, 0.0, 0.0, 0.0, 10.0, 10.0, 1.0};
	DRAWING_MANAGER *manager;
	SCREEN_DEVICE *screen;

	CELL_VIEW(ZONE_LAYER *layer, int outlines, int scattered = 0)
	{
		UI_WINDOW_OBJECT::display = &display;
		for (int c = 0; c < 500; ++c)
			for (int r = 0; r < 500; ++r)
			{
				CELL *cell = domain.Cell(0, c, r);
				cell->Set_K_Ref(1 + (c / 25 + r / 25) % 20);
				int river = scattered ? (c * 500 + r) % 7 == 0 : (r + c / 3) % 100 < 3;
				if (river)
					cell->bc.type = BC_RIVER;
			}
		manager = new DRAWING_MANAGER;
		manager->trueRegion = UI_REGION{0, 0, 1199, 899};
		screen = new SCREEN_DEVICE(&view);
		screen->Set_World_Min(0.0, 0.0);
		screen->Set_World_Max(5000.0, 5000.0);
		screen->Reset_View();
		manager->Set_Device(screen);
		if (layer)
		{
			layer->Set_Model_Domain(&domain);
			layer->Set_Outlines(outlines);
			manager->Add(layer, 1);
		}
	}
	~CELL_VIEW()
	{
		delete manager;
		delete screen;
		UI_WINDOW_OBJECT::display = nullptr;
	}
	void Redraw()
	{
		manager->DrawItem(UI_EVENT(REDRAW_VIEW), REDRAW_VIEW);
	}
};

void Run(benchmark::State &state, ZONE_LAYER *layer, int outlines, int scattered = 0)
{
	CELL_VIEW view(layer, outlines, scattered);
	for (auto _ : state)
		view.Redraw();
	benchmark::DoNotOptimize(view.manager->Offscreen_Bitmap()->Pixel(600, 450));
}
} // namespace

static void BM_Empty_Manager_Redraw(benchmark::State &state)
{
	Run(state, nullptr, 0);
}
BENCHMARK(BM_Empty_Manager_Redraw)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

static void BM_Conductivity_Layer_500x500(benchmark::State &state)
{
	Run(state, new CONDUCTIVITY_LAYER, 0);
}
BENCHMARK(BM_Conductivity_Layer_500x500)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

static void BM_River_Layer_500x500(benchmark::State &state)
{
	Run(state, new RIVER_LAYER, 0);
}
BENCHMARK(BM_River_Layer_500x500)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

static void BM_River_Layer_Scattered_500x500(benchmark::State &state)
{
	Run(state, new RIVER_LAYER, 0, 1);
}
BENCHMARK(BM_River_Layer_Scattered_500x500)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

static void BM_Conductivity_Outlines_500x500(benchmark::State &state)
{
	Run(state, new CONDUCTIVITY_LAYER, 1);
}
BENCHMARK(BM_Conductivity_Outlines_500x500)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

static void BM_River_Outlines_500x500(benchmark::State &state)
{
	Run(state, new RIVER_LAYER, 1);
}
BENCHMARK(BM_River_Outlines_500x500)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
