#include "properties/rchr_mod.h"

#include "graphics/device.h"
#include "properties/evap_win.h"
#include "properties/rchr_win.h"
#include "properties/zonelayr.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"
#include "widgets/helpbtn.h"

namespace {

const TOP_LAYER_EDIT_MODULE::TEXTS RECHARGE_TEXTS = {"Recharge rate edit module",
	"Can only assign recharge when viewing layer 1", "Can only edit recharge when viewing layer 1",
	"Can only edit recharge rates when viewing layer 1",
	"Can only view the recharge distribution when viewing layer 1"};

const TOP_LAYER_EDIT_MODULE::TEXTS ET_TEXTS = {"Evapotranspiration edit module",
	"Can only assign evapotranspiration when viewing layer 1", "Can only edit evapotranspiration when viewing layer 1",
	"Can only edit evapotranspiration rates when viewing layer 1",
	"Can only view the evapotranspiration distribution when viewing layer 1"};

} // namespace

TOP_LAYER_EDIT_MODULE::TOP_LAYER_EDIT_MODULE(UIW_WINDOW *owner_, ZONE_LAYER *layer_, REQUEST<PROPERTY_LIST> list_request_,
	const TEXTS &texts_, UI_HELP_CONTEXT help_)
	: ZONE_MODULE_OF(owner_, layer_), list_request(list_request_), texts(texts_), help(help_)
{
	// Five tools on the side menu; the database keeps a button of its own where Copy Layer
	// stood.
	delete copy_layer;
	copy_layer = nullptr;
	delete copy_distrib;
	copy_distrib = nullptr;
	delete database;
	// Should making the new button fail, the one deleted is not deleted again.
	database = nullptr;
	database = Tool_Button(62, "Database", DATABASE);
	for (MENU_BUTTON *button : {assign_single, assign_line, assign_poly, assign_window, edit_property})
		GV_ASSERT(button != NULL);
}

TOP_LAYER_EDIT_MODULE::~TOP_LAYER_EDIT_MODULE()
{
}

int TOP_LAYER_EDIT_MODULE::Top_Layer_Shown() const
{
	return domain && domain->View_Mode() == By_Layer && domain->Layers() - domain->Current_Layer() == 1;
}

void TOP_LAYER_EDIT_MODULE::Derived_Init()
{
	current_property = 1;
	for (MENU_BUTTON *button : {assign_single, assign_line, assign_poly, assign_window, edit_property})
		Send_Tool(button, 1);
	Send_Tool(database, 0);
	Post(RESTORE_MENUS);
	if (owner)
		property_list = Ask(owner, list_request);
	if (drawing_manager)
	{
		drawing_manager->Show_Layers(0, 50);
		drawing_manager->Show_Overlay_Group(0, 0);
	}
	Show_Module(texts.status, help);
}

void TOP_LAYER_EDIT_MODULE::Remove_Tools()
{
	Set_Tool(0);
	for (MENU_BUTTON *button : {assign_single, assign_line, assign_poly, assign_window, edit_property})
		Send_Tool(button, 0);
	Status_Text("");
}

UIW_WINDOW *TOP_LAYER_EDIT_MODULE::Copy_Dialog(int left, int top, int view, int count, int current)
{
	return Zone_Copy_Dialog(left, top, view, count, current, property_list, help + 4);
}

EVENT_TYPE TOP_LAYER_EDIT_MODULE::Top_Layer_Tool(const UI_EVENT &event, const char *warning)
{
	Set_Tool(0);
	if (Top_Layer_Shown())
		return AREAL_PROPERTY_EDIT_MODULE::Event(event);
	selection_state = NO_SELECTION;
	Open(new WARNING_WINDOW(5, 5, warning));
	return event.type;
}

EVENT_TYPE TOP_LAYER_EDIT_MODULE::Mouse_Event(const UI_EVENT &event)
{
	return AREAL_PROPERTY_EDIT_MODULE::Event(event);
}

// Passes over PROPERTY_EDIT_MODULE::Enter on purpose: its tools are the layer properties
// eight (copying a layer or a distribution, editing one cell, the database), while recharge
// and evapotranspiration, held on the top layer only, offer their own five, which
// Derived_Init adds with the lists and layers these modes use.
void TOP_LAYER_EDIT_MODULE::Enter(int mode)
{
	CELL_EDIT_MODULE::Enter(mode);
	Derived_Init();
}

// Its own tools come off before the navigator's (PROPERTY_EDIT_MODULE::Leave, passed over,
// takes them off after).
void TOP_LAYER_EDIT_MODULE::Leave()
{
	Remove_Tools();
	CELL_EDIT_MODULE::Leave();
}

EVENT_TYPE TOP_LAYER_EDIT_MODULE::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case E_MOUSE:
		return Mouse_Event(event);
	case RE_INIT_DONE:
		// Only a schedule taken is work to save: the window left without one changed nothing.
		if (property_list && property_list->Count() == 0)
		{
			DEFAULT_SCHEDULE_WINDOW *defaults = Default_Dialog();
			defaults->On_Taken([this] { Set_Modified(1); });
			Open(defaults);
		}
		return event.type;
	case REFRESH_VIEW:
		return event.type;
	case ASSIGN_SINGLE:
	case ASSIGN_POLYGON:
	case ASSIGN_WINDOW:
	case ASSIGN_LINE:
		return Top_Layer_Tool(event, texts.assign);
	case EDIT_SINGLE:
		return Top_Layer_Tool(event, texts.edit);
	case EDIT_PROPERTY:
		return Top_Layer_Tool(event, texts.edit_rates);
	case DATABASE:
		return Top_Layer_Tool(event, texts.distribution);
	default:
		return AREAL_PROPERTY_EDIT_MODULE::Event(event);
	}
}

// ---------------------------------------------------------------- recharge

RECHARGE_EDIT_MODULE::RECHARGE_EDIT_MODULE(UIW_WINDOW *owner_)
	: TOP_LAYER_EDIT_MODULE(owner_, new RECHARGE_LAYER, RET_R_PROPERTIES, RECHARGE_TEXTS, 50)
{
	Set_Name("Recharge");
}

int RECHARGE_EDIT_MODULE::Zone(const CELL *cell) const
{
	return cell->R_Ref();
}

void RECHARGE_EDIT_MODULE::Set_Zone(CELL *cell, int zone) const
{
	cell->Set_R_Ref(static_cast<int16_t>(zone));
}

EVENT_TYPE RECHARGE_EDIT_MODULE::Mouse_Event(const UI_EVENT &event)
{
	double px = 0.0, py = 0.0;
	if (Map_Position(event, px, py) && In_Draw_Region(px, py))
	{
		if (device)
			device->Device_To_World(px, py, &cursor.x, &cursor.y);
		return AREAL_PROPERTY_EDIT_MODULE::Event(event);
	}
	MOUSE_VIEW(eventManager);
	// A window dragged past the drawing ends where the button is let go, as in every mode:
	// dropped here, it would wait for a click the user never meant to give.
	if (selection_state == WINDOW_SECOND_CORNER)
		return AREAL_PROPERTY_EDIT_MODULE::Event(event);
	return event.type;
}

UIW_WINDOW *RECHARGE_EDIT_MODULE::Edit_Cell_Dialog(int left, int top)
{
	if (!edit_cell)
		return nullptr;
	current_property = edit_cell->R_Ref();
	return new CELL_RECHARGE_WINDOW(left, top, WOF_NO_FLAGS, this, property_list, current_property, edit_cell);
}

UIW_WINDOW *RECHARGE_EDIT_MODULE::Edit_Property_Dialog(int left, int top, WOF_FLAGS flags)
{
	return new EDIT_RECHARGE_WINDOW(left, top, flags, this, property_list, current_property);
}

UIW_WINDOW *RECHARGE_EDIT_MODULE::Assign_Property_Dialog(int left, int top, WOF_FLAGS flags)
{
	return new ASSIGN_RECHARGE_WINDOW(left, top, flags, this, property_list, current_property);
}

UIW_WINDOW *RECHARGE_EDIT_MODULE::Database_Dialog()
{
	return new RECHARGE_PROPERTY_DATABASE_WINDOW(5, 5, property_list, this);
}

DEFAULT_SCHEDULE_WINDOW *RECHARGE_EDIT_MODULE::Default_Dialog()
{
	return new DEFAULT_RECHARGE_WINDOW(model_units, property_list);
}

// ---------------------------------------------------------------- evapotranspiration

ET_EDIT_MODULE::ET_EDIT_MODULE(UIW_WINDOW *owner_)
	: TOP_LAYER_EDIT_MODULE(owner_, new ET_LAYER, RET_E_PROPERTIES, ET_TEXTS, 55)
{
	Set_Name("Evapotranspiration");
}

int ET_EDIT_MODULE::Zone(const CELL *cell) const
{
	return cell->E_Ref();
}

void ET_EDIT_MODULE::Set_Zone(CELL *cell, int zone) const
{
	cell->Set_E_Ref(static_cast<int16_t>(zone));
}

UIW_WINDOW *ET_EDIT_MODULE::Edit_Cell_Dialog(int left, int top)
{
	if (!edit_cell)
		return nullptr;
	current_property = edit_cell->E_Ref();
	return new CELL_ET_WINDOW(left, top, WOF_NO_FLAGS, this, property_list, current_property, edit_cell);
}

UIW_WINDOW *ET_EDIT_MODULE::Edit_Property_Dialog(int left, int top, WOF_FLAGS flags)
{
	return new EDIT_ET_WINDOW(left, top, flags, this, property_list, current_property);
}

UIW_WINDOW *ET_EDIT_MODULE::Assign_Property_Dialog(int left, int top, WOF_FLAGS flags)
{
	return new ASSIGN_ET_WINDOW(left, top, flags, this, property_list, current_property);
}

UIW_WINDOW *ET_EDIT_MODULE::Database_Dialog()
{
	return new ET_PROPERTY_DATABASE_WINDOW(5, 5, property_list, this);
}

DEFAULT_SCHEDULE_WINDOW *ET_EDIT_MODULE::Default_Dialog()
{
	return new DEFAULT_ET_WINDOW(model_units, property_list);
}

MODULE *Make_Recharge_Module(UIW_WINDOW *owner)
{
	return new RECHARGE_EDIT_MODULE(owner);
}

MODULE *Make_ET_Module(UIW_WINDOW *owner)
{
	return new ET_EDIT_MODULE(owner);
}
