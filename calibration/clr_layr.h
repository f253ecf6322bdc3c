// CALIBRATE_LAYER: a residual layer of the results, "CalibResid Overlay" (heads, the head-
// versus-time calculator of request 10137) or "Conc.Resid Overlay" (concentrations, request
// 10166). In plan it shows one residual label (calibration/clr_lbl.h) beside each selected
// observation point of the viewed layer; in a row or column section it shows nothing. Its
// calculator CLR_LCALC asks the owner for the calculated-versus-observed calculator at
// every rebuild and lets it make the labels; without one (the result file was missing or
// damaged) the layer stays empty. The layer keeps no settings file.
#pragma once

#include "graphics/calclayr.h"
#include "widgets/events.h"

class CXO_CALCULATOR;
class OBSERVATION_CALCULATOR;
class UIW_WINDOW;
class MODEL_DOMAIN;

struct CALIBRATE
{
};

class CLR_LCALC : public CALCULATOR<CALIBRATE>
{
public:
	CLR_LCALC(UI_WINDOW_OBJECT *owner, DRAWING_LAYER *layer, REQUEST<OBSERVATION_CALCULATOR> request);

	// Only in plan; the layer's own view follows its Show_By.
	int Has_Data() override;
	void Read_Data() override;
	// The labels of the owner's calculator into the layer's list.
	void Create_Objects() override;
	int Save(FILE *) override { return 0; }
	int Load(FILE *) override { return 0; }

	// The owner's calculator now, or null.
	CXO_CALCULATOR *Calculator() const;
	REQUEST<OBSERVATION_CALCULATOR> Request() const { return request; }

private:
	DRAWING_LAYER *layer;
	REQUEST<OBSERVATION_CALCULATOR> request;
};

class CALIBRATE_LAYER : public CALC_LAYER<CLR_LCALC>
{
public:
	enum { LAYER_TYPE = 103 };
	CALIBRATE_LAYER(UI_WINDOW_OBJECT *owner, MODEL_DOMAIN *domain, const char *name, REQUEST<OBSERVATION_CALCULATOR> request, int type,
		int deletable, int switchable, int hidden);

	// 14071 and 14072 (the observation selection changed): a shown layer makes its labels
	// anew and asks for the map to be drawn again. The answer is the event's code, shown or
	// not. Other events go to the objects as the calculator lets them.
	EVENT_TYPE Object_Event(const UI_EVENT &event) override;
	// No settings are kept.
	int Save_Settings(FILE *) { return 0; }
	int Load_Settings(FILE *) { return 0; }
};

// What the results module installs of the layer: the maker, the selection change and the
// mark for recalculation.
DRAWING_LAYER *Make_Calibrate_Layer(UIW_WINDOW *owner, MODEL_DOMAIN *domain, const char *name, REQUEST<OBSERVATION_CALCULATOR> kind,
	int deletable, int switchable, int hidden);
EVENT_TYPE Calibrate_Layer_Event(DRAWING_LAYER *layer, const UI_EVENT &event);
