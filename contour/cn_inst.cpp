/*
 * Carries out what contouring needs from the windows by passing each request to the status window,
 * the owner's Labels layer, the file chooser or the window manager. The install call registers one
 * service object and the layer maker, and contouring reaches both through that registration.
 */
#include "contour/cn_inst.h"

#include <vector>

#include "contour/cn_serv.h"
#include "contour/lb_layr.h"
#include "core/gvassert.h"
#include "shell/mainwin.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"
#include "widgets/filechoo.h"
#include "widgets/statuswin.h"

namespace {

const int LABELS_LAYER_TYPE = 97;

class WINDOW_CONTOUR_SERVICES : public CONTOUR_SERVICES
{
public:
	void Status_Line(STATUS_WINDOW *window, const char *text) override
	{
		if (window)
			window->Add_Line(text);
	}
	void Create_Labels(UI_WINDOW_OBJECT *owner, DRAWING_LAYER *layer) override
	{
		LABELS_LAYER *labels = Owner_Labels_Layer(owner);
		if (!labels)
			Gv_Assert_Failed("_ll", __FILE__, __LINE__);
		labels->Calculator()->Create_Label_Objects(dynamic_cast<CONTOUR_CALC_LAYER *>(layer));
	}
	int Export_File_Name(UI_WINDOW_OBJECT *owner, std::string &name) override
	{
		FILE_SELECTION_DIALOG *dialog = Ask(owner, RET_FILE_CHOOSER);
		if (!dialog)
			return 0;
		name = dialog->File_Name();
		return !name.empty();
	}
	void Warning(UI_WINDOW_OBJECT *, const char *text) override
	{
		if (UI_WINDOW_OBJECT::windowManager)
			UI_WINDOW_OBJECT::windowManager->Add(new WARNING_WINDOW(5, 5, text));
	}
	// Each switch on stacks the pointer state and each switch off puts back the latest, so on, on,
	// off, off ends with the first state. An off without an on does nothing.
	void Busy(UI_WINDOW_OBJECT *, int on) override
	{
		if (on)
			saved.push_back(MOUSE_WAIT(UI_WINDOW_OBJECT::eventManager));
		else if (!saved.empty())
		{
			MOUSE_PREVIOUS_STATE(UI_WINDOW_OBJECT::eventManager, saved.back());
			saved.pop_back();
		}
	}

private:
	std::vector<EVENT_TYPE> saved;
};

} // namespace

DRAWING_LAYER *Make_Labels_Layer(UIW_WINDOW *owner)
{
	return new LABELS_LAYER(owner, "Labels", LABELS_LAYER_TYPE, 1, 1, 0);
}

void Install_Contour_Services()
{
	// Static because contouring keeps using its address after this call returns.
	static WINDOW_CONTOUR_SERVICES services;
	Set_Contour_Services(&services);
	Set_Labels_Layer_Maker(Make_Labels_Layer);
}
