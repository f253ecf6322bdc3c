/*
 * Fits initial-concentration zones into the shared zone editor and adds an overlay of the cells
 * inactive for transport, with a menu of tools to mark them. The constructor settles which overlay
 * object is used and who deletes it. Event handles the default-value request and the marking menu
 * itself and leaves the rest, the chosen marking tool included, to the base class.
 */
#include "transport/incn_mod.h"

#include "core/units.h"
#include "graphics/draw_man.h"
#include "transport/trnlayr.h"
#include "transport/zonedb.h"
#include "transport/zonewin.h"
#include "widgets/events.h"
#include "widgets/helpbtn.h"
#include "widgets/popchoice.h"

namespace {

const UI_HELP_CONTEXT MODE_HELP = 50;
const UI_HELP_CONTEXT HELPS[8] = {16901, 16902, 16903, 16904, 16905, 16906, 16907, 16908};

} // namespace

// A unit of -1 is not chosen, while 0 is a real choice: mass 0 with concentration -1 gives 0. Null
// units count as not chosen.
int Transport_Units_Chosen(const MODEL_UNITS *units)
{
	return units && units->mass != -1 && units->concentration != -1;
}

INITIAL_CONCENTRATION_EDIT_MODULE::INITIAL_CONCENTRATION_EDIT_MODULE(UIW_WINDOW *owner_)
	: TRANSPORT_ZONE_EDIT_MODULE(owner_, new INITIAL_CONCENTRATION_LAYER, Initial_Concentration_Zone_Kind(),
		  RET_INITIAL_ZONES, "Initial concentration edit module", "Inactive Trans", MARKING_TOOLS, HELPS)
{
	Set_Name("Initial Concentration");
	INACTIVE_TRANSPORT_LAYER *layer_ = new INACTIVE_TRANSPORT_LAYER;
	layer_->Set_Model_Domain(domain);
	// inactive_layer is the overlay in use, whoever owns it; own_inactive_layer is set only where
	// this module has to delete it.
	inactive_layer = layer_;
	if (!drawing_manager)
		own_inactive_layer = layer_;
	else if (!drawing_manager->Add(layer_, 1))
	{
		// The layer of a module before (the project opened again) shows these cells now.
		INACTIVE_TRANSPORT_LAYER *present =
			dynamic_cast<INACTIVE_TRANSPORT_LAYER *>(drawing_manager->Get_Layer(layer_->Layer_Name()));
		// The cast fails if the layer found under this name is of another type; the new layer is
		// then kept and owned here.
		if (present)
		{
			present->Set_Model_Domain(domain);
			// The manager did not take the new layer, so it is deleted here once its name has
			// served for the lookup.
			delete layer_;
			inactive_layer = present;
		}
		else
			own_inactive_layer = layer_;
	}
}

INITIAL_CONCENTRATION_EDIT_MODULE::~INITIAL_CONCENTRATION_EDIT_MODULE()
{
	// Null when the drawing manager holds the overlay, and deleting null does nothing.
	delete own_inactive_layer;
}

void INITIAL_CONCENTRATION_EDIT_MODULE::Show_Mode()
{
	// The inactive-transport overlay (type 51) stays while the model overlays go.
	if (drawing_manager)
	{
		drawing_manager->Show_Layers(1, INACTIVE_TRANSPORT_LAYER::LAYER_TYPE);
		drawing_manager->Show_Layers(0, 50);
	}
	Show_Module(status, MODE_HELP);
}

UIW_WINDOW *INITIAL_CONCENTRATION_EDIT_MODULE::Default_Dialog()
{
	auto *dialog = new DEFAULT_INITIAL_CONCENTRATION_WINDOW(model_units, Zone_List());
	// The callback keeps a pointer to this module, so the dialog must not outlive it.
	dialog->On_Taken([this] { Set_Modified(1); });
	return dialog;
}

UIW_WINDOW *INITIAL_CONCENTRATION_EDIT_MODULE::Zone_Window(int form, int left, int top, CELL *cell)
{
	switch (form)
	{
	case ZONE_VALUE_WINDOW::ASSIGN_FORM:
		return new ASSIGN_INITIAL_CONCENTRATION_WINDOW(left, top, this, Zone_List(), current_property);
	case ZONE_VALUE_WINDOW::EDIT_FORM:
		return new EDIT_INITIAL_CONCENTRATION_WINDOW(left, top, this, Zone_List(), current_property);
	// Any other form gets the single-cell window, the only one that needs the cell.
	default:
		return new EDIT_SINGLE_INITIAL_CONCENTRATION_WINDOW(left, top, this, Zone_List(), current_property, cell);
	}
}

UIW_WINDOW *INITIAL_CONCENTRATION_EDIT_MODULE::Database_Dialog()
{
	return new INITIAL_CONCENTRATION_DATABASE_WINDOW(this, Zone_List());
}

POPUP_CHOICE_MENU *INITIAL_CONCENTRATION_EDIT_MODULE::Marking_Menu() const
{
	// The menu object can remain after it has closed, so holding one is not enough to report it.
	return marking_menu && marking_menu->Is_Open() ? marking_menu.get() : nullptr;
}

void INITIAL_CONCENTRATION_EDIT_MODULE::Open_Marking_Menu()
{
	// A menu left from an earlier opening is destroyed here.
	marking_menu.reset(new POPUP_CHOICE_MENU);
	marking_menu->Add_Choice("Mark Poly. Active", MARK_POLYGON_ACTIVE);
	marking_menu->Add_Choice("Mark Poly. Inactive", MARK_POLYGON_INACTIVE);
	marking_menu->Add_Choice("Mark Single", MARK_SINGLE);
	marking_menu->Add_Choice("Copy Single", COPY_SINGLE);
	marking_menu->Add_Choice("Copy Polygon", COPY_POLYGON);
	marking_menu->Open(own_button->trueRegion.left, own_button->trueRegion.bottom);
}

void INITIAL_CONCENTRATION_EDIT_MODULE::Leave()
{
	marking_menu.reset();
	TRANSPORT_ZONE_EDIT_MODULE::Leave();
}

EVENT_TYPE INITIAL_CONCENTRATION_EDIT_MODULE::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	// The request is posted, so the default dialog opens in a later pass through this method and
	// not in the middle of this event.
	case RE_INIT_DONE:
		// The default concentration is asked for once the units it is given in are chosen.
		if (Transport_Units_Chosen(model_units))
			Post(ASK_DEFAULT);
		return event.type;
	case ASK_DEFAULT:
		Open_Default();
		return event.type;
	case MARKING_TOOLS:
		// The current tool is dropped before the menu offers another.
		Set_Tool(0);
		Open_Marking_Menu();
		return event.type;
	default:
		return TRANSPORT_ZONE_EDIT_MODULE::Event(event);
	}
}

MODULE *Make_Initial_Concentration_Module(UIW_WINDOW *owner)
{
	return new INITIAL_CONCENTRATION_EDIT_MODULE(owner);
}
