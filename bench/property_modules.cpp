// The conductivity and storage modules on the largest model, 500 by 500 cells in ten
// layers: the storage distribution copied from the conductivity zones, and one layer's
// zones copied into the nine others (Copy Layer).
#include "bench/benchown.h"
#include "core/cell.h"
#include "core/cube_def.h"
#include "kit/ui_win.h"
#include "properties/copywin.h"
#include "properties/kprp_mod.h"
#include "properties/propdef.h"
#include "widgets/events.h"

#include <benchmark/benchmark.h>

namespace {

// The storage module with its lists fetched as entering its mode does.
class STORAGE_MODULE : public STORAGE_EDIT_MODULE
{
public:
	explicit STORAGE_MODULE(UIW_WINDOW *owner_) : STORAGE_EDIT_MODULE(owner_) { Fetch_Lists(); }
};

struct MODEL
{
	MODEL() : domain(500, 500, 10, 0, 0, 0, 10, 10, 5)
	{
		for (int k = 0; k < 10; ++k)
			for (int c = 0; c < 500; ++c)
				for (int r = 0; r < 500; ++r)
				{
					CELL *cell = domain.Cell(k, c, r);
					cell->Set_K_Ref((c / 25 + r / 25) % 100 + 1);
					cell->Set_Active((c + r) % 97 != 0);
				}
		for (int i = 1; i <= 100; ++i)
			conductivities.Add(new K_PROPERTY(i, i, i, i * 0.1));
		owner.domain = &domain;
		owner.conductivities = &conductivities;
		owner.storages = &storages;
		storage = new STORAGE_MODULE(&owner);
	}
	BENCH_OWNER owner;
	MODEL_DOMAIN domain;
	PROPERTY_LIST conductivities;
	PROPERTY_LIST storages;
	STORAGE_MODULE *storage; // lives as long as the program
};

MODEL &Model()
{
	static MODEL *model = new MODEL;
	return *model;
}

void BM_CopyDistribution(benchmark::State &state)
{
	MODEL &model = Model();
	for (auto _ : state)
	{
		state.PauseTiming();
		model.storages.Clear();
		model.storages.Add(new STORAGE_PROPERTY(1, 1e-5, 0.2, 0.25, 0.3));
		state.ResumeTiming();
		model.storage->Copy_Distribution();
	}
	state.counters["cells"] = 500.0 * 500.0 * 10.0;
}
BENCHMARK(BM_CopyDistribution)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_CopyLayerToNineLayers(benchmark::State &state)
{
	MODEL &model = Model();
	for (auto _ : state)
	{
		COPY_REQUEST *request = new COPY_REQUEST;
		request->source = 9;
		for (int k = 0; k < 9; ++k)
			request->targets.Add(new int(k));
		UI_EVENT event(COPY_APPLY);
		event.data = request; // the module frees it
		model.storage->Event(event);
	}
	state.counters["cells"] = 500.0 * 500.0 * 9.0;
}
BENCHMARK(BM_CopyLayerToNineLayers)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace
