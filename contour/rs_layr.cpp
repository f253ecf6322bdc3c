/*
 * Opens the contour options window for a layer that has a calculator, and fetches the model units
 * from a layer's owner.
 */
#include "contour/rs_layr.h"

#include "contour/cn_opts.h"
#include "kit/ui_win.h"
#include "widgets/events.h"

UI_WINDOW_OBJECT *Contour_Options(CONTOUR_LAYER *layer, const char *unit)
{
	CN_LCALC *calc = layer->Calculator();
	if (!calc)
		return nullptr;
	return new CONTOUR_OPTIONS_DIALOG(calc, calc->Holder(), layer->Layer_Name(), unit);
}

const MODEL_UNITS *Owner_Units(UI_WINDOW_OBJECT *owner)
{
	return Ask(owner, RET_MODEL_UNITS);
}
