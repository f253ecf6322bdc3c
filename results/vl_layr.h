// The "Velocity Overlay": owns the velocity calculator, rebuilds the vectors when anything
// they depend on changed (output time, slice, the vertical exaggeration of a section),
// draws them and turns right-button clicks into custom-vector edits.
#pragma once

#include "graphics/calclayr.h"
#include "results/vl_lcalc.h"

class SLICE_SOURCE;
class WATER_TABLE;

class VELOCITY_LAYER : public CALC_LAYER<VL_LCALC>
{
public:
	// owner: the main window, which answers the calculator's requests. heads: the head file
	// (not owned), which answers the output time shown. The layer starts under fixed scale.
	VELOCITY_LAYER(UI_WINDOW_OBJECT *owner, MODEL_DOMAIN *domain, WATER_TABLE *water_table, SLICE_SOURCE *heads,
		const char *name, int type, int deletable, int switchable, int hidden);

	// Rebuilds when modified (or when a section's vertical exaggeration changed), then
	// draws the vector sets.
	void Draw_Layer(int flag) override;
	// The "Velocity options" window on the calculator; the caller adds it to the window
	// manager.
	UI_WINDOW_OBJECT *Edit_Settings() override;
	// 14005 and 14006 carry the pointer position (device pixels): the calculator gets the
	// world point, then the vector sets when it took the edit. 14052: the export.
	EVENT_TYPE Object_Event(const UI_EVENT &event) override;

	// The owner of the heads moved their output time: the layer rebuilds at its next drawing.
	void Output_Time_Changed() { Set_Modified(1); }
	int Output_Time() const { return calculator->Output_Time(); }
	// Settings are not kept between loadings of the results.
	int Save_Settings(FILE *) { return 0; }
	int Load_Settings(FILE *) { return 0; }

private:
	UI_WINDOW_OBJECT *owner;
};
