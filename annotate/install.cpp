#include "annotate/install.h"

#include "annotate/annot_mod.h"
#include "graphics/ovlctrl.h"
#include "kit/ui_win.h"

namespace {

MODULE *Make_Annotation_Module(UIW_WINDOW *owner)
{
	return new ANNOTATION_MODULE(owner);
}

// One "Overlay Control" at a time: pressing "Layers" again brings the open one to the front.
UIW_WINDOW *Make_Overlay_Control(DRAWING_MANAGER *manager, OVERLAY_ORDER_KIND kind)
{
	if (UI_WINDOW_MANAGER *windows = UI_WINDOW_OBJECT::windowManager)
		for (UIW_WINDOW *window = windows->First(); window; window = (UIW_WINDOW *)window->Next())
			if (OVERLAY_CONTROL_WINDOW *open = dynamic_cast<OVERLAY_CONTROL_WINDOW *>(window))
				return open;
	return new OVERLAY_CONTROL_WINDOW(manager, kind);
}

} // namespace

void Install_Annotation_Services()
{
	Set_Module_Maker(KIND_ANT, Make_Annotation_Module);
	Grid_Nav_Services().overlay_control_window = Make_Overlay_Control;
}
