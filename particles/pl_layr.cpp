/*
 * Ties the pathline calculator to a drawing layer: the constructor makes the PL_LCALC on the
 * layer's own object list, and a drawing of the marked layer reads the data and rebuilds the
 * objects before the set is drawn.
 */
#include "particles/pl_layr.h"

#include "core/gvassert.h"
#include "particles/pl_lcalc.h"
#include "particles/pl_opts.h"

PATHLINE_LAYER::PATHLINE_LAYER(UI_WINDOW_OBJECT *owner_, MODEL_DOMAIN *domain, const char *name, int type_,
	int deletable_, int switchable_, int hidden_)
	: CALC_LAYER<PL_LCALC>(name, type_, deletable_, switchable_, hidden_), owner(owner_)
{
	Set_Calculator(new PL_LCALC(owner, domain, this, Objects()));
	Set_Modified(1);
}

void PATHLINE_LAYER::Draw_Layer(int)
{
	if (calculator && calculator->Has_Data())
		GRAPHIC_OBJECT_SET::Set_Device(DRAWING_LAYER::device);
	if (modified)
	{
		Read_Data();
		Create_Objects();
	}
	GRAPHIC_OBJECT_SET::Draw();
}

UI_WINDOW_OBJECT *PATHLINE_LAYER::Edit_Settings()
{
	GV_ASSERT(calculator != NULL);
	return new PATHLINE_OPTIONS_WINDOW(calculator->Settings());
}

EVENT_TYPE PATHLINE_LAYER::Object_Event(const UI_EVENT &event)
{
	// Export goes straight to the calculator's filter, which claims it; without a calculator the
	// answer is -2.
	if (event.type == EXPORT)
		return calculator ? calculator->Event_Filter(event) : -2;
	return CALC_LAYER<PL_LCALC>::Object_Event(event);
}
