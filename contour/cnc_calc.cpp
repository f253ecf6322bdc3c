#include "contour/cnc_calc.h"

#include "core/gvassert.h"
#include "core/trace.h"
#include "core/unitconv.h"
#include "graphics/drawlayr.h"
#include "kit/ui_win.h"
#include "widgets/events.h"

CNC_LCALC::CNC_LCALC(UI_WINDOW_OBJECT *owner_, MODEL_DOMAIN *domain_, DRAWING_LAYER *layer_, OWNER_LINK *view,
	SLICE_SOURCE *source_, WATER_TABLE *water_table_)
	: EQP_LCALC(owner_, domain_, layer_, view, source_, water_table_)
{
	// The base has read the slice unconverted; the layer's first draw (or the settings'
	// Load) reads it again through Read_Data, converted.
}

void CNC_LCALC::Read_Data()
{
	if (layer)
		layer->Set_Layer_View(layer->Show_By());
	if (!source || !Has_Data())
		return;
	Create_Grid();
	if (grid.empty())
		return;
	Read_Slice(grid.data());
	const MODEL_UNITS *units =
		Ask(window, RET_MODEL_UNITS);
	if (!units)
		Gv_Assert_Failed("mu", __FILE__, __LINE__);
	UNIT_CONVERTER converter(units);
	const double limit = 1e30; // the double next below 1e30 still converts
	for (float &v : grid)
		if (v > -limit && v < limit)
			v = static_cast<float>(converter.Concentration_To_User(v));
	if (Settings()->auto_reset)
		Reset_Levels();
}

int CNC_LCALC::Save(FILE *file)
{
	CORE_TRACE(nullptr, "cnc_calc", 4);
	return CN_LCALC::Save(file);
}
