/*
 * Adapts the shared flux-concentration editor to evapotranspiration by giving it another kind and
 * its own choice of visible overlays.
 */
#include "transport/efluxmod.h"

#include "graphics/draw_man.h"
#include "transport/rfluxbnd.h"

EVAPOTRANSPIRATION_CONCENTRATION_EDIT_MODULE::EVAPOTRANSPIRATION_CONCENTRATION_EDIT_MODULE(UIW_WINDOW *owner_)
	: FLUX_CONC_EDIT_MODULE(owner_, ET_Conc_Kind())
{
	Set_Name("Evapotranspiration Concentration");
}

void EVAPOTRANSPIRATION_CONCENTRATION_EDIT_MODULE::Show_Overlays()
{
	if (!drawing_manager)
		return;
	// This hiding comes before the loop, which then turns single layers back on; done last, it
	// could undo them.
	drawing_manager->Show_Layers(0, 50);
	LAYER_LIST *layers = drawing_manager->Layers();
	for (DRAWING_LAYER *layer = layers->First(); layer; layer = layers->Next())
		if (layer->Layer_Type() == BND_LAYER::CONDITION_LAYER_TYPE || layer->Layer_Type() == WALL_LAYER_TYPE)
			layer->Set_Visible(1);
	drawing_manager->Show_Overlay_Group(1, 0);
	// The kind names its flow layer, which may be absent, hence the test.
	if (DRAWING_LAYER *flow = drawing_manager->Get_Layer(Kind().flow_layer))
		flow->Set_Visible(1);
}

MODULE *Make_ET_Concentration_Module(UIW_WINDOW *owner)
{
	return new EVAPOTRANSPIRATION_CONCENTRATION_EDIT_MODULE(owner);
}
