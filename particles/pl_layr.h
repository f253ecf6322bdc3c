// PATHLINE_LAYER: the "Pathline Overlay", on the calculator that reads the pathline files
// (PL_LCALC) and draws them as PL_BCALC says; its options window edits its settings.
#pragma once

#include "particles/pl_bcalc.h"

class PL_LCALC;
class MODEL_DOMAIN;

class PATHLINE_LAYER : public CALC_LAYER<PL_LCALC>
{
public:
	// owner: the window that answers the calculator's requests (project path, units).
	PATHLINE_LAYER(UI_WINDOW_OBJECT *owner, MODEL_DOMAIN *domain, const char *name, int type, int deletable,
		int switchable, int hidden);

	// Reads the files while none has been read, rebuilds the objects and draws them. The
	// layer stays marked: every drawing rebuilds from the pathlines and the settings.
	void Draw_Layer(int flag) override;
	// The "Pathline options" window; the caller adds it to the window manager.
	UI_WINDOW_OBJECT *Edit_Settings() override;
	EVENT_TYPE Object_Event(const UI_EVENT &event) override;

private:
	UI_WINDOW_OBJECT *owner;
};
