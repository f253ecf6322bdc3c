// The main window's model modules: their creation and destruction, the mode that picks the
// current one, the broadcast, and the events by which the window moves from mode to mode.
#include "core/safefile.h"
#include "core/tracelog.h"
#include "core/workstep.h"
#include "shell/mainwin.h"
#include "shell/menus.h"
#include "shell/modenum.h"
#include "widgets/events.h"

#include <cstdio>
#include <string>

namespace {

const unsigned SET_REDRAW_MESSAGE = 11; // the window system's redraw switch

struct SLOT_NAME
{
	int kind;
	const char *name;
};

// Creation, destruction and broadcast each keep their own order.
const SLOT_NAME CREATE_ORDER[MODULE_SLOTS] = {{KIND_WELL, "well"}, {KIND_GRID, "grid"}, {KIND_PROP, "prop"},
	{KIND_BND, "bnd"}, {KIND_PART, "particles"}, {KIND_OUT, "out"}, {KIND_RUN, "run"}, {KIND_CALB, "calb"},
	{KIND_CCALB, "ccalb"}, {KIND_ANT, "ant"}, {KIND_ELV, "elv"}, {KIND_ZBUD, "zbud"}, {KIND_MT3D, "mt3d"}};
const SLOT_NAME DESTROY_ORDER[MODULE_SLOTS] = {{KIND_GRID, "grid"}, {KIND_WELL, "well"}, {KIND_PROP, "prop"},
	{KIND_BND, "bnd"}, {KIND_PART, "part"}, {KIND_CALB, "calb"}, {KIND_CCALB, "ccalb"}, {KIND_ANT, "ant"},
	{KIND_ELV, "elv"}, {KIND_ZBUD, "zbud"}, {KIND_OUT, "out"}, {KIND_RUN, "run"}, {KIND_MT3D, "mt3d"}};
const SLOT_NAME BROADCAST_ORDER[MODULE_SLOTS] = {{KIND_GRID, "grid"}, {KIND_WELL, "well"}, {KIND_PROP, "prop"},
	{KIND_BND, "bnd"}, {KIND_PART, "part"}, {KIND_OUT, "out"}, {KIND_RUN, "run"}, {KIND_CALB, "calb"},
	{KIND_CCALB, "ccalb"}, {KIND_ANT, "ant"}, {KIND_ELV, "elv"}, {KIND_ZBUD, "zbud"}, {KIND_MT3D, "mt3d"}};

// The events that ask for a mode, and the mode each asks for.
const struct
{
	EVENT_TYPE event;
	int mode;
} MODE_EVENTS[] = {{10051, MODE_RUN}, {10071, MODE_WELLS}, {10073, MODE_GRID}, {10092, MODE_CONDUCTIVITY},
	{10093, MODE_STORAGE}, {10500, MODE_CALIBRATE}, {10501, MODE_ANNOTATE}, {10502, MODE_ZONE_BUDGET},
	{10503, MODE_RESULT_ANNOTATION}, {10600, MODE_CONSTANT_HEAD}, {10601, MODE_RIVERS}, {10602, MODE_GHB},
	{10603, MODE_DRAINS}, {10605, MODE_RECHARGE}, {10606, MODE_EVAPOTRANSPIRATION}, {10607, MODE_WALLS},
	{10608, MODE_PARTICLES}, {12125, MODE_HEAD_VIEW}, {12126, MODE_VELOCITY_VIEW}, {12127, MODE_DRAWDOWN_VIEW},
	{12128, MODE_PATHLINE_VIEW}, {12129, MODE_CALIBRATION_VIEW}, {BOUNDARY_PROPERTY_VIEW_ITEM, MODE_BOUNDARY_VIEW},
	{12130, MODE_ZONE_BUDGET_VIEW}, {12150, MODE_MAIN_MENU}, {14114, MODE_CONCENTRATION_VIEW},
	{14115, MODE_CONC_CALIBRATION_VIEW}, {14116, MODE_CONC_CALIBRATE}, {14123, MODE_CONSTANT_CONC},
	{14124, MODE_RECHARGE_CONC}, {14125, MODE_EVAPOTRANSPIRATION_CONC}, {14126, MODE_POINT_SOURCE},
	{24055, MODE_CHEMICAL_REACTION}, {27657, MODE_RT3D_VIEW}, {29458, MODE_HEAD_FLUX_VIEW},
	{29459, MODE_ELEVATION_VIEW}, {29462, MODE_NET_RECHARGE_VIEW}, {29463, MODE_HEAD_DIFFERENCE_VIEW},
	{29464, MODE_WATER_TABLE_VIEW}, {31000, MODE_DISPERSION}, {31001, MODE_TRANSPORT}};

void Trace(const char *message, int line)
{
	Trace_Log(message, "mainwin", line, 1);
}

// The slot that serves a mode; -1 for the main menu and modes outside the table.
int Mode_Slot(unsigned mode)
{
	if (mode == MODE_GRID)
		return KIND_GRID;
	if (mode == MODE_WELLS)
		return KIND_WELL;
	if (Is_Property_Mode(static_cast<int>(mode)))
		return KIND_PROP;
	if (Is_Boundary_Mode(static_cast<int>(mode)))
		return KIND_BND;
	if (Is_Results_Mode(static_cast<int>(mode)))
		return KIND_OUT;
	if (mode == MODE_PARTICLES)
		return KIND_PART;
	if (mode == MODE_RUN)
		return KIND_RUN;
	if (mode == MODE_CALIBRATE)
		return KIND_CALB;
	if (mode == MODE_ANNOTATE)
		return KIND_ANT;
	if (mode == MODE_ZONE_BUDGET)
		return KIND_ZBUD;
	if (mode == MODE_CONC_CALIBRATE)
		return KIND_CCALB;
	if (Is_Transport_Mode(static_cast<int>(mode)))
		return KIND_MT3D;
	if (mode == MODE_ELEVATION)
		return KIND_ELV;
	return -1;
}

} // namespace

void MAIN_WINDOW::Create_Modules()
{
	// What the last project's readers refused or held is no concern of this one.
	Gv_Forget_Guarded_Files();
	for (const SLOT_NAME &slot : CREATE_ORDER)
	{
		Trace((std::string("make ") + slot.name).c_str(), __LINE__);
		slots[slot.kind] = Make_Module(slot.kind, this);
		Gv_Work_Step();
	}
	Trace("make modules done", __LINE__);
}

void MAIN_WINDOW::Destroy_Modules()
{
	Delete_Modules(slots);
	Gv_Forget_Guarded_Files();
}

void MAIN_WINDOW::Delete_Modules(MODULE *(&modules)[MODULE_SLOTS])
{
	for (const SLOT_NAME &slot : DESTROY_ORDER)
	{
		if (!modules[slot.kind])
			continue;
		Trace((std::string("delete ") + slot.name).c_str(), __LINE__);
		delete modules[slot.kind];
		modules[slot.kind] = nullptr;
		Gv_Work_Step();
	}
}

MODULE *MAIN_WINDOW::Mode_Module(int mode)
{
	if (mode == MODE_MAIN_MENU)
		return nullptr;
	int slot = Mode_Slot(static_cast<unsigned>(mode));
	if (slot < 0)
	{
		std::printf("invalid module request %i\n", mode);
		std::fflush(stdout);
		return nullptr;
	}
	return slots[slot];
}

void MAIN_WINDOW::Brodcast_Event(const UI_EVENT &event, const std::function<void(int kind)> &given)
{
	Trace(("Brodcast_Event Type:" + std::to_string(event.type)).c_str(), __LINE__);
	for (const SLOT_NAME &slot : BROADCAST_ORDER)
	{
		if (!slots[slot.kind])
			continue;
		Trace((std::string(slot.name) + "_mod->Event").c_str(), __LINE__);
		slots[slot.kind]->Event(event);
		if (given)
			given(slot.kind);
	}
	Trace("Broadcast event done!", __LINE__);
}

// ---------------------------------------------------------------- events

EVENT_TYPE MAIN_WINDOW::Default_Route(const UI_EVENT &event)
{
	if (MODULE *module = Mode_Module(current_mode))
		module->Event(event);
	if (event.InputType() == E_MOUSE && !(woStatus & WOS_CURRENT))
		return event.type;
	return UIW_WINDOW::Event(event);
}

EVENT_TYPE MAIN_WINDOW::Switch_Mode(const UI_EVENT &event)
{
	int requested = Event_Mode(event);
	if (current_mode == MODE_MAIN_MENU)
	{
		int mode = requested;
		// A part that is not installed is not entered: the main menu stays, and says why.
		if (!Mode_Available(mode))
		{
			Unavailable_Mode_Notice(mode);
			return event.type;
		}
		Post_Mode(SET_MODE, mode);
		Post(INIT_MOD);
		if (export_items[0] && export_items[1] && export_items[2] && export_items[3])
			Drop_Export_Items();
		return event.type;
	}
	// The module of the mode asks about its work and leaves (the results menu follows the
	// mode once it is set: a question given up keeps the view as it was).
	if (MODULE *module = Mode_Module(current_mode))
		module->Event(event);
	return event.type;
}

EVENT_TYPE MAIN_WINDOW::Init_Mode(const UI_EVENT &event)
{
	int mode = current_mode;
	if (mode == MODE_MAIN_MENU)
	{
		// The main view shows the model as an opened project does: the overlays of the mode
		// left go with it.
		if (drawing_manager)
			drawing_manager->Show_Layers(0, LAYER_TYPE_FIXED);
		Post(RESTORE_MENUS);
		return event.type;
	}
	int slot = Mode_Slot(static_cast<unsigned>(mode));
	if (MODULE *module = slot >= 0 ? slots[slot] : nullptr)
		module->Enter(mode);
	return event.type;
}

// The item that asks for the mode the window is in would do nothing: it is grey, and the
// item of the mode left can be chosen again.
void MAIN_WINDOW::Grey_Mode_Item()
{
	UIW_POP_UP_ITEM *item = nullptr;
	for (const auto &entry : MODE_EVENTS)
		if (entry.mode == current_mode && (item = Find_Menu_Item(menu_bar, entry.event)) != nullptr)
			break;
	if (item == mode_item)
		return;
	Enable_Item(mode_item, 1);
	Enable_Item(item, 0);
	mode_item = item;
}

EVENT_TYPE MAIN_WINDOW::Mode_Event(const UI_EVENT &event)
{
	EVENT_TYPE type = event.type;
	if (type == E_MSWINDOWS || type > 31001 || type < S_CREATE)
		return type == E_MSWINDOWS ? UIW_WINDOW::Event(event) : Default_Route(event);
	switch (type)
	{
	case S_CREATE:
	{
		EVENT_TYPE answer = UIW_WINDOW::Event(event);
		first_event = 0;
		return answer;
	}
	case SWITCH_MODE:
		return Switch_Mode(event);
	case SET_MODE:
		if (Is_Result_View_Mode(current_mode))
			Adjust_Results_Menu(Event_Mode(event));
		current_mode = Event_Mode(event);
		Grey_Mode_Item();
		return type;
	case INIT_MOD:
		return Init_Mode(event);
	case CLOSE_MOD:
		// The module of the mode takes its widgets away; the window then hears the event as
		// any other.
		if (MODULE *module = Mode_Module(current_mode))
			module->Leave();
		return UIW_WINDOW::Event(event);
	case RESTORE_MENUS:
		Post(RE_INIT_DONE);
		if (menu_set_mode == MODE_ANY || menu_set_mode == current_mode)
			Build_Menu_Set(menu_set);
		Expect_Menu_Set(MENU_SET_NONE, MODE_ANY);
		return type;
	case RE_INIT_DONE:
	{
		// The results module draws the map itself once its layers are ready.
		UI_EVENT redraw(E_MSWINDOWS);
		redraw.message.message = SET_REDRAW_MESSAGE;
		redraw.message.wParam = current_mode == MODE_RESULTS ? 0 : 1;
		drawing_manager->Event(redraw);
		if (current_mode != MODE_RESULTS)
		{
			Event(UI_EVENT(S_CHANGED));
			Event(UI_EVENT(S_REDISPLAY));
		}
		if (MODULE *module = Mode_Module(current_mode))
			module->Event(event);
		return type;
	}
	case MAIN_MENU:
		Expect_Menu_Set(MENU_SET_MAIN, MODE_MAIN_MENU);
		if (MODULE *module = Mode_Module(current_mode))
			module->Event(event);
		return type;
	case LOAD_DATA:
		if (!Files_To_Read_Again())
			return type;
		if (current_mode == MODE_MAIN_MENU || current_mode == MODE_GRID)
			Brodcast_Event(event);
		else if (MODULE *module = Mode_Module(current_mode))
			module->Event(event);
		return type;
	default:
		break;
	}
	for (const auto &entry : MODE_EVENTS)
		if (entry.event == type)
		{
			// A menu set asked for by an earlier item is another mode's: this item belongs
			// to the menus shown, and so does the mode it enters (or stays in).
			if (menu_set_mode != MODE_ANY && (menu_set_mode != entry.mode || current_mode == entry.mode))
				Expect_Menu_Set(MENU_SET_NONE, MODE_ANY);
			if (current_mode != entry.mode)
				Post_Mode(SWITCH_MODE, entry.mode);
			return type;
		}
	return Default_Route(event);
}
