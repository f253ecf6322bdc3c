// A column line deleted and added back through the grid edit module on the largest grid,
// 500 by 500 cells in 10 layers: the model's split and merge of every layer, the checks of
// the tool and the fixed lines brought in step, without drawing. Beside it the model's
// own insert and delete of the same line.
#include "core/cube_def.h"
#include "grid/grid_edi.h"
#include "grid/install.h"
#include "kit/ui_win.h"
#include "widgets/events.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The main window as far as the module asks it: the model, and no drawing manager.
class OWNER : public UIW_WINDOW
{
public:
	OWNER() : UIW_WINDOW(0, 0, 10, 10) {}
	void *Information(INFO_REQUEST request, void *data, int objectID) override
	{
		if (request == RET_MODEL_DOMAIN)
			return domain;
		return UIW_WINDOW::Information(request, data, objectID);
	}
	MODEL_DOMAIN *domain = nullptr;
};

std::unique_ptr<MODEL_DOMAIN> Big()
{
	std::unique_ptr<MODEL_DOMAIN> d(new MODEL_DOMAIN(500, 500, 10, 0, 0, 0, 10, 10, 5));
	for (int k = 0; k < 10; ++k)
		for (int c = 0; c < 500; ++c)
			for (int r = 0; r < 500; ++r)
				d->Cell(k, c, r)->Set_K_Ref(1 + (c / 50 + r / 50) % 12);
	return d;
}

void BM_ModuleDeleteAndAddColumnLine(benchmark::State &state)
{
	Install_Grid_Services();
	std::unique_ptr<MODEL_DOMAIN> d = Big();
	OWNER owner;
	owner.domain = d.get();
	GRID_EDIT_MODULE module(&owner);
	module.Init_Fixed_Lines();
	for (double x : {1000.0, 2500.0, 4000.0})
		Fix_Line(module.Fixed_Lines(GRID_EDIT_MODULE::COLUMNS), d.get(), 0, x);
	for (auto _ : state)
	{
		module.Delete_Vertical_Line_At(2490.0);
		module.Sync_Column_Fixed_Lines();
		module.Add_Vertical_Line(2490.0, 2500.0);
		module.Sync_Column_Fixed_Lines();
	}
	if (d->Columns() != 500)
		state.SkipWithError("the line did not come back");
}
BENCHMARK(BM_ModuleDeleteAndAddColumnLine)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_ModelDeleteAndInsertColumnLine(benchmark::State &state)
{
	std::unique_ptr<MODEL_DOMAIN> d = Big();
	for (auto _ : state)
	{
		d->Delete_Column(2490.0);
		d->Insert_Column(2490.0);
	}
}
BENCHMARK(BM_ModelDeleteAndInsertColumnLine)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace
