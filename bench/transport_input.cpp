// The transport input modes on the largest model, 500 by 500 cells in 10 layers: a
// dispersivity zone assigned by window over the whole top layer, with the cells repainted on
// the overlay as the module paints them after the window's OK, drawn through the screen
// device into the drawing manager's 1200 by 900 off-screen bitmap (no X server); the whole
// overlay redrawn; and a layer inserted by the grid edit with the dispersion settings
// following it through the dispersivity module. Beside the insertion the model's own
// insert, to be taken off it.
#include "tests/transport/trnowner.h"

#include "core/cell.h"
#include "core/cube_def.h"
#include "core/dispset.h"
#include "core/units.h"
#include "graphics/draw_man.h"
#include "graphics/scrndev.h"
#include "kit/ui_win.h"
#include "properties/install.h"
#include "properties/propdef.h"
#include "transport/dspr_mod.h"
#include "widgets/events.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct MODEL
{
	UI_DISPLAY display;
	WORLD_VIEW view;
	MODEL_DOMAIN domain{500, 500, 10, 0.0, 0.0, 0.0, 10.0, 10.0, 5.0};
	TRANSPORT_OWNER owner;
	std::unique_ptr<DRAWING_MANAGER> manager;
	std::unique_ptr<SCREEN_DEVICE> screen;
	std::unique_ptr<DISPERSIVITY_EDIT_MODULE> module;

	MODEL()
	{
		UI_WINDOW_OBJECT::display = &display;
		Install_Property_Services(); // the layer events reach the registered modules
		for (int k = 0; k < 10; ++k)
			for (int c = 0; c < 500; ++c)
				for (int r = 0; r < 500; ++r)
				{
					CELL *cell = domain.Cell(k, c, r);
					cell->Set_Disp_Ref(static_cast<int16_t>(1 + (c / 25 + r / 25) % 5));
					cell->Set_Active((c + r) % 97 != 0);
				}
		for (int i = 1; i <= 5; ++i)
			owner.zones.Add(new DISPERSIVITY_PROPERTY(i, 10.0 * i));
		for (int k = 0; k < 10; ++k)
			owner.settings.horizontal_ratio[k] = 0.1 * (k + 1);
		manager.reset(new DRAWING_MANAGER);
		manager->trueRegion = UI_REGION{0, 0, 1199, 899};
		screen.reset(new SCREEN_DEVICE(&view));
		screen->Set_World_Min(0.0, 0.0);
		screen->Set_World_Max(5000.0, 5000.0);
		screen->Reset_View();
		manager->Set_Device(screen.get());
		owner.domain = &domain;
		owner.manager = manager.get();
		owner.screen = screen.get();
		module.reset(new DISPERSIVITY_EDIT_MODULE(&owner));
		// As entering the mode leaves it: the overlay shown, the top layer in view.
		manager->Get_Layer("Dispersivity Overlay")->Set_Visible(1);
		domain.Set_Current_Layer(9);
	}
	~MODEL()
	{
		module.reset();
		manager.reset();
		UI_WINDOW_OBJECT::display = nullptr;
	}
};

MODEL &Model()
{
	static MODEL *model = new MODEL;
	return *model;
}

void BM_AssignDispersivityWindowAndRepaint_500x500(benchmark::State &state)
{
	MODEL &model = Model();
	DISPERSIVITY_EDIT_MODULE &module = *model.module;
	model.domain.Set_View_Mode(By_Layer);
	int zone = 2;
	for (auto _ : state)
	{
		// The window over the whole layer, as the two clicks of Assign Window leave it.
		module.Event(UI_EVENT(PROPERTY_EDIT_MODULE::ASSIGN_WINDOW));
		for (const POINT_2D &corner : {POINT_2D{1, 1}, POINT_2D{1, 4999}, POINT_2D{4999, 4999}, POINT_2D{4999, 1}})
			module.Points().Add(new POINT_2D(corner));
		module.Event(UI_EVENT(CELL_EDIT_MODULE::WINDOW_DONE));
		UI_EVENT apply(POPUP_APPLY);
		apply.data = new int(zone); // the module frees it
		module.Event(apply);
		zone = zone == 2 ? 3 : 2;
	}
	if (model.domain.Cell(9, 250, 250)->Disp_Ref() < 2)
		state.SkipWithError("the zone was not assigned");
	state.counters["cells"] = 500.0 * 500.0;
}
BENCHMARK(BM_AssignDispersivityWindowAndRepaint_500x500)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The whole overlay drawn again (a redraw of the map, the zones of the layer in runs).
void BM_DispersivityOverlayRedraw_500x500(benchmark::State &state)
{
	MODEL &model = Model();
	model.domain.Set_View_Mode(By_Layer);
	for (auto _ : state)
		model.manager->DrawItem(UI_EVENT(REDRAW_VIEW), REDRAW_VIEW);
}
BENCHMARK(BM_DispersivityOverlayRedraw_500x500)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_InsertLayerWithDispersionSettings_500x500x10(benchmark::State &state)
{
	MODEL &model = Model();
	model.domain.Set_View_Mode(By_Row);
	model.domain.Set_Current_Row(250);
	for (auto _ : state)
	{
		model.domain.Insert_Layer(2500.0, 2.5); // splits the bottom layer
		state.PauseTiming();
		if (model.domain.Layers() != 11 || model.owner.settings.horizontal_ratio[10] != 1.0)
			state.SkipWithError("the settings did not follow the layer");
		model.domain.Delete_Layer(2500.0, 2.5);
		state.ResumeTiming();
	}
	model.domain.Set_View_Mode(By_Layer);
}
BENCHMARK(BM_InsertLayerWithDispersionSettings_500x500x10)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_ModelInsertLayer_500x500x10(benchmark::State &state)
{
	MODEL_DOMAIN domain(500, 500, 10, 0.0, 0.0, 0.0, 10.0, 10.0, 5.0);
	domain.Set_View_Mode(By_Row);
	domain.Set_Current_Row(250);
	for (auto _ : state)
	{
		domain.Insert_Layer(2500.0, 2.5);
		state.PauseTiming();
		domain.Delete_Layer(2500.0, 2.5);
		state.ResumeTiming();
	}
}
BENCHMARK(BM_ModelInsertLayer_500x500x10)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace
