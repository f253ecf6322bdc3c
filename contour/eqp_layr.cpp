/*
 * Draws head contours fitted to the water table, and drawdown contours that ignore it. EQP_LCALC
 * has the table build its lines for the layer's view and then answers the clipping calls from that
 * table. Both layer classes connect a calculator to their own source and open the contour options;
 * the drawdown layer also switches its labels along with its data.
 */
#include "contour/eqp_layr.h"

#include "contour/watertbl.h"
#include "core/units.h"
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
	// The contours come after the water lines, because Clips_Nodes answers 0 as long as the table
	// has none.
	CN_LCALC::Create_Objects();
}

void EQP_LCALC::Clip_Segment(double *x, double *y)
{
	if (water_table)
		water_table->Snap_To_Water_Level(x, y);
}

int EQP_LCALC::Clips_Nodes()
{
	return water_table && water_table->Lines().Count() > 0;
}

int EQP_LCALC::Segment_Visible(double *x1, double *y1, double *x2, double *y2)
{
	// Without a table or a layer the whole segment is visible and its end points stay unchanged.
	if (!water_table || !layer)
		return 1;
	return water_table->Segment_Visible(x1, y1, x2, y2, layer->Layer_View());
}

namespace {
const int DRAWDOWN_COLOUR = 4;
} // namespace

EQP_CONTOUR_LAYER::EQP_CONTOUR_LAYER(UI_WINDOW_OBJECT *owner_, MODEL_DOMAIN *domain, WATER_TABLE *water_table,
	MF_DATA *reader_, const char *name, int type_, int deletable_, int switchable_, int hidden_)
	: RESULT_CONTOUR_LAYER<MF_DATA>(owner_, reader_, name, type_, deletable_, switchable_, hidden_)
{
	Set_Calculator(new EQP_LCALC(owner, domain, this, Link(), &source, water_table));
	Set_Modified(1);
}

UI_WINDOW_OBJECT *EQP_CONTOUR_LAYER::Edit_Settings()
{
	const MODEL_UNITS *units = Owner_Units(owner);
	return Contour_Options(this, units ? units->Length_Name() : "");
}

DDN_CONTOUR_LAYER::DDN_CONTOUR_LAYER(UI_WINDOW_OBJECT *owner_, MODEL_DOMAIN *domain, MF_DATA *reader_,
	const char *name, int type_, int deletable_, int switchable_, int hidden_)
	: RESULT_CONTOUR_LAYER<MF_DATA>(owner_, reader_, name, type_, deletable_, switchable_, hidden_)
{
	CN_LCALC *calc = new CN_LCALC(owner, domain, this, Link(), &source);
	calc->Set_Contour_Color(DRAWDOWN_COLOUR);
	Set_Calculator(calc);
	Set_Modified(1);
}

void DDN_CONTOUR_LAYER::Draw_Layer(int flag)
{
	// The labels are switched at each draw, so they come back with the first draw that finds data
	// again. The labels layer or its calculator may be missing; the contours do not depend on
	// them.
	LABELS_LAYER *labels = Owner_Labels_Layer(owner);
	LB_LCALC *label_calc = labels ? labels->Calculator() : nullptr;
	if (!data_present)
	{
		if (label_calc)
			label_calc->Hide_Layer_Labels(this);
		return;
	}
	if (label_calc)
		label_calc->Show_Layer_Labels(this);
	CONTOUR_LAYER::Draw_Layer(flag);
}

UI_WINDOW_OBJECT *DDN_CONTOUR_LAYER::Edit_Settings()
{
	const MODEL_UNITS *units = Owner_Units(owner);
	return Contour_Options(this, units ? units->Length_Name() : "");
}
