/*
 * Decides when the velocity picture must be rebuilt and passes edits to the calculator. Changes
 * elsewhere merely mark the layer as modified; the work is done at the next drawing, where the
 * slice is read, the objects are made and the mark is cleared. An edit goes first to the
 * calculator, which may refuse it, and then to the vector sets.
 */
#include "results/vl_layr.h"

#include "contour/cn_serv.h"
#include "core/geometry.h"
#include "graphics/device.h"
#include "graphics/worldvw.h"
#include "kit/ui_evt.h"
#include "results/vl_opts.h"

VELOCITY_LAYER::VELOCITY_LAYER(UI_WINDOW_OBJECT *owner_, MODEL_DOMAIN *domain, WATER_TABLE *water_table,
	SLICE_SOURCE *heads, const char *name, int type_, int deletable_, int switchable_, int hidden_)
	: CALC_LAYER<VL_LCALC>(name, type_, deletable_, switchable_, hidden_), owner(owner_)
{
	Set_Calculator(new VL_LCALC(owner, domain, this, heads, water_table));
	calculator->Settings()->Set_Scaling(VL_FIXED_SCALE);
	// The first build has to measure a scale maximum, as none exists yet.
	calculator->Set_Requests(0, 1);
	Set_Modified(1);
}

void VELOCITY_LAYER::Draw_Layer(int)
{
	if (!calculator || !calculator->Has_Data())
		return;
	GRAPHIC_OBJECT_SET::Set_Device(DRAWING_LAYER::device);
	double factor = 1.0;
	if (DRAWING_LAYER::device && DRAWING_LAYER::device->W_View())
		factor = DRAWING_LAYER::device->W_View()->Y_Factor();
	// A section drawn at another exaggeration needs another vector pattern.
	if (Layer_View() != 0 && calculator->Y_Scale() != factor)
		Set_Modified(1);
	// Set after the comparison with the old factor but before the build, which uses it to space
	// the vectors.
	calculator->Set_Scale_Factors(1.0, factor);
	if (modified)
	{
		Read_Data();
		Contour_Busy(owner, 1);
		Create_Objects();
		// The progress window serves one build; later ones write no progress until a window is set
		// again.
		calculator->Set_Status_Window(nullptr);
		Contour_Busy(owner, 0);
		Set_Modified(0);
	}
	GRAPHIC_OBJECT_SET::Draw();
}

UI_WINDOW_OBJECT *VELOCITY_LAYER::Edit_Settings()
{
	return new VELOCITY_OPTIONS_DIALOG(calculator);
}

EVENT_TYPE VELOCITY_LAYER::Object_Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case VECTOR_ADDED:
	case VECTOR_DELETE:
	{
		if (!calculator)
			return -2;
		PLANE_POINT *point = new PLANE_POINT{0.0, 0.0};
		if (DEVICE *d = DRAWING_LAYER::device)
			d->Device_To_World(event.position.column, event.position.line, &point->x, &point->y);
		UI_EVENT edit(event.type);
		edit.data = point;
		// On -2 the calculator has already deleted the point, so it must not be touched here.
		// Otherwise the same point goes on to the vector sets.
		if (calculator->Event_Filter(edit) == -2)
			return -2;
		return GRAPHIC_OBJECT_SET::Event(edit);
	}
	case VL_EXPORT:
		return calculator ? calculator->Event_Filter(event) : -2;
	default:
		return CALC_LAYER<VL_LCALC>::Object_Event(event);
	}
}
