#include "contour/eqp_layr.h"

#include "contour/watertbl.h"
#include "graphics/drawlayr.h"

EQP_LCALC::EQP_LCALC(UI_WINDOW_OBJECT *owner_, MODEL_DOMAIN *domain_, DRAWING_LAYER *layer_, OWNER_LINK *view,
	SLICE_SOURCE *source_, WATER_TABLE *water_table_)
	: CN_LCALC(owner_, domain_, layer_, view, source_), water_table(water_table_)
{
}

void EQP_LCALC::Create_Objects()
{
	if (water_table && layer)
		water_table->Create_Water_Lines(layer->Layer_View());
	CN_LCALC::Create_Objects();
}

void EQP_LCALC::Clip_Segment(double *x, double *y)
{
	if (water_table)
		water_table->Snap_To_Water_Level(x, y);
}

int EQP_LCALC::Segment_Visible(double *x1, double *y1, double *x2, double *y2)
{
	if (!water_table || !layer)
		return 1;
	return water_table->Segment_Visible(x1, y1, x2, y2, layer->Layer_View());
}
