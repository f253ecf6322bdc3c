/*
 * Connects a map layer to a calculator that belongs to the owner's results. The layer's own
 * calculator looks that one up for each operation, lends it the layer's object list and has it
 * fill the list with labels. A changed point selection runs the same rebuild at once, then posts a
 * redraw.
 */
#include "calibration/clr_layr.h"

#include "boundaries/obs_list.h"
#include "calibration/cxo_calc.h"
#include "kit/ui_win.h"
#include "widgets/basedlg.h"
#include "widgets/events.h"

CLR_LCALC::CLR_LCALC(UI_WINDOW_OBJECT *owner_, DRAWING_LAYER *layer_, REQUEST<OBSERVATION_CALCULATOR> request_)
	: CALCULATOR<CALIBRATE>(owner_), layer(layer_), request(request_)
{
}

CXO_CALCULATOR *CLR_LCALC::Calculator() const
{
	// Asked anew each time: the results module makes its calculators at every loading.
	auto *answer = Ask(owner, request);
	// Null also when the answer is another kind of calculator, so callers test the result.
	return dynamic_cast<CXO_CALCULATOR *>(answer);
}

int CLR_LCALC::Has_Data()
{
	layer->Set_Layer_View(layer->Show_By());
	return layer->Layer_View() == 0;
}

void CLR_LCALC::Read_Data()
{
	layer->Set_Layer_View(layer->Show_By());
	// This also resets the calculator's all-points, extrapolation and marker settings.
	if (CXO_CALCULATOR *calculator = Calculator())
		calculator->Read_Data();
}

void CLR_LCALC::Create_Objects()
{
	CXO_CALCULATOR *calculator = Calculator();
	if (!calculator || !objects)
		return;
	// The list is only lent: after the null below, the calculator deletes objects it adds instead
	// of putting them into this layer.
	calculator->Set_Objects(objects);
	calculator->Set_Display_Kind(CXO_LABELS);
	calculator->Create_Objects();
	calculator->Set_Objects(nullptr);
}

CALIBRATE_LAYER::CALIBRATE_LAYER(UI_WINDOW_OBJECT *owner, MODEL_DOMAIN *, const char *name, REQUEST<OBSERVATION_CALCULATOR> request,
	int type_, int deletable_, int switchable_, int hidden_)
	: CALC_LAYER<CLR_LCALC>(name, type_, deletable_, switchable_, hidden_)
{
	Set_Calculator(new CLR_LCALC(owner, this, request));
	Set_Modified(1);
}

EVENT_TYPE CALIBRATE_LAYER::Object_Event(const UI_EVENT &event)
{
	if (event.type != OBS_PICK && event.type != OBS_PICK_POLYGON)
		return CALC_LAYER<CLR_LCALC>::Object_Event(event);
	if (Visible())
	{
		Create_Objects();
		Set_Modified(0);
		Post_Event(REDRAW_VIEW);
	}
	return event.type;
}

DRAWING_LAYER *Make_Calibrate_Layer(UIW_WINDOW *owner, MODEL_DOMAIN *domain, const char *name, REQUEST<OBSERVATION_CALCULATOR> kind,
	int deletable, int switchable, int hidden)
{
	return new CALIBRATE_LAYER(owner, domain, name, kind, CALIBRATE_LAYER::LAYER_TYPE, deletable, switchable, hidden);
}

EVENT_TYPE Calibrate_Layer_Event(DRAWING_LAYER *layer, const UI_EVENT &event)
{
	auto *residuals = dynamic_cast<CALIBRATE_LAYER *>(layer);
	// A null layer or one of another class leaves the event unhandled and returns its type.
	return residuals ? residuals->Object_Event(event) : event.type;
}
