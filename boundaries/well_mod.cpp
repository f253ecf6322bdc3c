#include "boundaries/well_mod.h"

#include "boundaries/obs_list.h"
#include "boundaries/pump_grf.h"
#include "boundaries/well_edt.h"
#include "boundaries/well_ovr.h"
#include "boundaries/well_sym.h"
#include "core/cell.h"
#include "core/cube_def.h"
#include "core/numfmt.h"
#include "graphics/draw_man.h"
#include "kit/ui_msg.h"
#include "shell/startup.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"
#include "widgets/helpbtn.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

const EVENT_TYPE NOTHING = -7; // an edited well's window only closes on Cancel
const int SHOWN = WELL_COLOUR, ERASED = 15;

const char *const MOVE_PLACE_PROMPT = "Move cursor to new well location, and click to place";
const char *const KEEP_POINT_QUESTION = "Well %s is used as the observation point %s (%s).\n"
										"Keep %s as an observation point of its own, with its observations?\n"
										"Yes: keep the point.  No: delete it with the well.  Cancel: keep the well.";

int Left_Pressed(const UI_EVENT &event)
{
	return (event.rawCode & M_LEFT) && (event.rawCode & M_LEFT_CHANGE);
}

} // namespace

WELL_EDIT_MODULE::WELL_EDIT_MODULE(UIW_WINDOW *owner_) : GRID_NAV_MODULE(owner_)
{
	// A tool's button shows pressed while its tool is current; "Graph" springs back.
	const BTF_FLAGS sends = BTF_NO_TOGGLE | BTF_SEND_MESSAGE;
	const WOF_FLAGS tenths = WOF_MINICELL | WOF_JUSTIFY_CENTER;
	const struct
	{
		const char *text;
		int top;
		EVENT_TYPE event;
		UI_HELP_CONTEXT hint;
	} made[6] = {{"Add Well", 32, ADD_WELL, NO_HELP_CONTEXT}, {"Delete Well", 38, DELETE_WELL, NO_HELP_CONTEXT},
		{"Edit Well", 44, EDIT_WELL, NO_HELP_CONTEXT}, {"Graph", 50, GRAPH, NO_HELP_CONTEXT},
		{"Move Well", 56, MOVE_WELL, NO_HELP_CONTEXT}, {"Copy Well", 62, COPY_WELL, 11320}};
	for (int i = 0; i < 6; ++i)
		buttons[i] = new MENU_BUTTON(10, made[i].top, 140, made[i].text, sends, tenths, nullptr, made[i].event,
			made[i].hint);
	overlay = new WELL_OVERLAY;
	overlay->Set_Domain(domain);
	// Without a map to take it (or one that already holds a well overlay) it stays the
	// module's.
	own_overlay = !drawing_manager || !drawing_manager->Add(overlay, 1);
	Set_Save_Question("Save well data before exiting?");
	units = Ask(owner, RET_MODEL_UNITS);
}

WELL_EDIT_MODULE::~WELL_EDIT_MODULE()
{
	windows.Close(windowManager);
	for (MENU_BUTTON *button : buttons)
	{
		Remove_From_Owner(button, nullptr);
		delete button;
	}
	if (own_overlay)
		delete overlay;
}

void *WELL_EDIT_MODULE::Information(INFO_REQUEST request, void *data, int objectID)
{
	if (request == RET_WELL_OVERLAY)
		return overlay;
	return GRID_NAV_MODULE::Information(request, data, objectID);
}

int WELL_EDIT_MODULE::Set_Tool(int number)
{
	if (number == tool)
		return 1;
	MENU_BUTTON *button = nullptr;
	switch (tool)
	{
	case ADD_TOOL:
		button = buttons[0];
		break;
	case DELETE_TOOL:
		button = buttons[1];
		break;
	case EDIT_TOOL:
		button = buttons[2];
		break;
	case MOVE_PICK:
	case MOVE_PLACE:
		button = buttons[4];
		break;
	case COPY_PICK:
	case COPY_PLACE:
		button = buttons[5];
		break;
	default:
		break;
	}
	if (button)
		button->Release();
	return GRID_NAV_MODULE::Set_Tool(number);
}

// ---------------------------------------------------------------- windows

void WELL_EDIT_MODULE::Warn(const char *text)
{
	if (windowManager)
		windowManager->Add(Fitting_Warning_Window(5, 5, text));
}

int WELL_EDIT_MODULE::By_Layer_Or_Warn(const char *warning)
{
	if (domain && domain->Show_By() == By_Layer)
		return 1;
	Warn(warning);
	return 0;
}

void WELL_EDIT_MODULE::Draw_Symbol(WELL *well, int colour)
{
	if (overlay && well)
		overlay->Draw_Well_Symbol(well, colour);
}

std::string WELL_EDIT_MODULE::Project_Name(const char *extension)
{
	return Project_Filename(extension);
}

// ---------------------------------------------------------------- events

EVENT_TYPE WELL_EDIT_MODULE::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case ADD_WELL:
		Start_Tool(ADD_TOOL);
		return event.type;
	case DELETE_WELL:
		Start_Tool(DELETE_TOOL);
		return event.type;
	case EDIT_WELL:
		Start_Tool(EDIT_TOOL);
		return event.type;
	case MOVE_WELL:
		Start_Tool(MOVE_PICK);
		return event.type;
	case COPY_WELL:
		Start_Tool(COPY_PICK);
		return event.type;
	case GRAPH:
		Set_Tool(NO_TOOL);
		windows.Open(windowManager, new PUMPING_GRAPH_WINDOW(overlay, units));
		return event.type;
	case TOOL_ENDS:
		Set_Tool(NO_TOOL);
		return event.type;
	case SAVE_DATA_AS:
	case SAVE_DATA:
		Save(event);
		return event.type;
	case LOAD_DATA:
		Load();
		return event.type;
	case REMOVE_NEW_WELL:
	{
		// The well of the cancelled window, else the current one.
		WELL *well = event.data ? static_cast<WELL *>(event.data) : current;
		// A well added and cancelled leaves the wells as they were.
		if (well && well == added)
			Set_Modified(modified_before_add);
		Drop_Well(well);
		return event.type;
	}
	case DRAW_CURRENT:
		Draw_Symbol(current, SHOWN);
		return event.type;
	case IGNORED:
		return event.type;
	case E_MOUSE:
	{
		double px = 0.0, py = 0.0;
		if (Left_Pressed(event) && device && Map_Position(event, px, py))
		{
			const int *draw = device->Draw_Region();
			if (px >= draw[0] && px <= draw[2] + 1 && py >= draw[1] && py <= draw[3] + 1)
			{
				double x = 0.0, y = 0.0, x1 = 0.0, y1 = 0.0;
				device->Device_To_World(px, py, &x, &y);
				// A click is as precise as a pixel: the position keeps the decimals a pixel
				// tells apart, not the digits of the pixel's arithmetic.
				device->Device_To_World(px + 1.0, py + 1.0, &x1, &y1);
				Tool_Click(Click_Precision(x, std::fabs(x1 - x)), Click_Precision(y, std::fabs(y1 - y)));
			}
		}
		return GRID_NAV_MODULE::Event(event);
	}
	default:
		return GRID_NAV_MODULE::Event(event);
	}
}

void WELL_EDIT_MODULE::Enter(int mode)
{
	GRID_NAV_MODULE::Enter(mode);
	Keep_Entry_State();
	for (MENU_BUTTON *button : buttons)
	{
		button->woStatus &= ~WOS_CURRENT;
		Add_To_Owner(button, nullptr);
	}
	Post(RESTORE_MENUS);
	if (drawing_manager)
	{
		drawing_manager->Show_Layers(0, 50);
		if (DRAWING_LAYER *layer = drawing_manager->Get_Layer("Pumping Well Overlay"))
			layer->Set_Visible(1);
	}
	if (owner)
		owner->helpContext = HELP_CONTEXT;
	Status_Text("Well edit module");
}

void WELL_EDIT_MODULE::Leave()
{
	GRID_NAV_MODULE::Leave();
	Set_Tool(NO_TOOL);
	Drop_Entry_State();
	for (MENU_BUTTON *button : buttons)
		Remove_From_Owner(button, nullptr);
	Status_Text("");
}

void WELL_EDIT_MODULE::Start_Tool(int number)
{
	Set_Tool(NO_TOOL);
	tool = number;
	// Choosing a tool changes nothing: the wells are modified by what the tool does.
	int button = number == ADD_TOOL ? 0 : number == DELETE_TOOL ? 1 : number == EDIT_TOOL ? 2 : number == MOVE_PICK ? 4 : 5;
	buttons[button]->Press();
}

// ---------------------------------------------------------------- files

void WELL_EDIT_MODULE::Save(const UI_EVENT &event)
{
	Set_Tool(NO_TOOL);
	GRID_NAV_MODULE::Event(event);
	int saved = 1;
	std::string wells_path = Project_Name(".gvw");
	// Why a file was not written: a project save's one box says it.
	auto not_written = [this](const std::string &text) { Tell_Not_Written([this, text] { Warn(text.c_str()); }); };
	if (overlay && !wells_path.empty() && !overlay->Save_File(wells_path.c_str()))
	{
		not_written(overlay->Error_Text());
		saved = 0;
	}
	// Without the flow observations the observation file is left as it is: writing it
	// would empty it.
	if (OBSERVATION_LIST *observations = Flow_Observations(owner))
		if (!observations->Save_File(Project_Name(".gvo")))
		{
			not_written(observations->Error_Text());
			saved = 0;
		}
	if (MODULE *transport = Ask(owner, RET_TRANSPORT_MODULE))
		transport->Event(event);
	if (saved)
		Set_Modified(0);
}

void WELL_EDIT_MODULE::Load()
{
	// The wells read anew replace those in memory: a window still open on one would edit a
	// well that is gone.
	windows.Close(windowManager, [](UIW_WINDOW *window) { return dynamic_cast<WELL_EDIT_WINDOW *>(window) != nullptr; });
	current = nullptr;
	added = nullptr;
	EVENT_TYPE cursor = MOUSE_WAIT(eventManager);
	int loaded = 1;
	std::string wells_path = Project_Name(".gvw");
	// In the mode, a well file that cannot be opened (gone with its folder) is no project
	// without wells: the wells go back to those the mode was entered with, and the
	// observations, read from the same folder, stay as they are.
	FILE *probe = wells_path.empty() ? nullptr : std::fopen(wells_path.c_str(), "r");
	if (probe)
		std::fclose(probe);
	else if (Entry_State_Back())
	{
		MOUSE_PREVIOUS_STATE(eventManager, cursor);
		return;
	}
	if (overlay && !overlay->Load_File(wells_path.c_str()))
	{
		Warn(overlay->Error_Text().c_str());
		loaded = 0;
	}
	// A damaged observation file is read as far as it goes and kept aside at the next save;
	// the flow observation mode loads it too, and only the first to find it damaged warns.
	OBSERVATION_LIST *observations = Flow_Observations(owner);
	if (observations && !observations->Load_File(Project_Name(".gvo")))
	{
		if (observations->Take_Report())
			Warn(observations->Error_Text().c_str());
		loaded = 0;
	}
	MOUSE_PREVIOUS_STATE(eventManager, cursor);
	current = nullptr;
	if (loaded)
		Set_Modified(0);
}

int WELL_EDIT_MODULE::Write_Own(FILE *file)
{
	return overlay && overlay->Write_Wells(file);
}

int WELL_EDIT_MODULE::Read_Own(FILE *file)
{
	if (!overlay)
		return 0;
	windows.Close(windowManager, [](UIW_WINDOW *window) { return dynamic_cast<WELL_EDIT_WINDOW *>(window) != nullptr; });
	current = nullptr;
	added = nullptr;
	return overlay->Read_Wells(file);
}

// ---------------------------------------------------------------- the tools

void WELL_EDIT_MODULE::Drop_Well(WELL *well)
{
	if (!well || !overlay)
		return;
	// A window still open on the well would edit one that is gone.
	windows.Close(windowManager, [well](UIW_WINDOW *window) {
		WELL_EDIT_WINDOW *editor = dynamic_cast<WELL_EDIT_WINDOW *>(window);
		return editor && editor->Well() == well;
	});
	overlay->Remove_Well(well);
	if (current == well)
		current = nullptr;
	if (added == well)
		added = nullptr;
}

void WELL_EDIT_MODULE::Delete_At(double x, double y)
{
	WELL *well = overlay->Find_Well_At(x, y);
	if (!well)
		return;
	OBSERVATION_LIST *observations = Flow_Observations(owner);
	OBS_POINT *point = observations && well->obs_name[0] ? observations->Find(well->obs_name) : nullptr;
	if (point)
	{
		// The point holds what was measured in the well: it goes only when the user says so.
		int count = point->observations.Count();
		ZAF_MESSAGE_WINDOW question("Delete Well", "EXCLAMATION", ZAF_MSG_YES | ZAF_MSG_NO | ZAF_MSG_CANCEL,
			ZAF_MSG_YES, "%s", Gv_Format(KEEP_POINT_QUESTION, well->name, point->name,
									  Gv_Count(count, "observation", "observations").c_str(), point->name)
									  .c_str());
		EVENT_TYPE answer = question.Control();
		// The question took the release of the press that asked it: the next press on the
		// map is a press again.
		Reset_Mouse_Events();
		if (answer != DLG_YES && answer != DLG_NO)
			return;
		if (answer == DLG_YES)
			point->Set_Well_Name("");
		else
			observations->Delete(point);
	}
	DLLIST<CELL> *cells = overlay->Get_Well_Cells(well, nullptr);
	for (CELL *cell = cells->First(); cell; cell = cells->Next())
	{
		delete cell->mt3d_bnd.point_source_list;
		cell->mt3d_bnd.point_source_list = nullptr;
	}
	delete cells;
	Drop_Well(well);
	Set_Modified(1);
	// The map shows what is left at once: the well's cells and a point that went.
	Post_Event(REDRAW_VIEW, nullptr, owner);
}

double Click_Precision(double value, double pixel)
{
	if (!(pixel > 0.0) || !std::isfinite(pixel) || !std::isfinite(value))
		return value;
	int decimals = std::clamp(static_cast<int>(std::ceil(-std::log10(pixel))), 0, 9);
	double scale = std::pow(10.0, decimals);
	return std::round(value * scale) / scale;
}

void WELL_EDIT_MODULE::Open_Editor(WELL_EDIT_WINDOW *editor)
{
	editor->On_Change([this]() { Set_Modified(1); });
	windows.Open(windowManager, editor);
}

void WELL_EDIT_MODULE::Tool_Click(double x, double y)
{
	if (!overlay || !domain)
		return;
	int inside = domain->View_Point_Inside(x, y);
	switch (tool)
	{
	case ADD_TOOL:
		if (!By_Layer_Or_Warn("Must view by layer to add wells") || !inside)
			return;
		current = new WELL;
		current->x = x;
		current->y = y;
		modified_before_add = Is_Modified();
		added = current;
		overlay->Add_Well(current);
		Set_Modified(1);
		Open_Editor(new WELL_EDIT_WINDOW(2, 1, current, units, domain, REMOVE_NEW_WELL, owner, overlay));
		return;
	case DELETE_TOOL:
		if (By_Layer_Or_Warn("Must view by layer to delete wells") && inside)
			Delete_At(x, y);
		return;
	case EDIT_TOOL:
		if (!By_Layer_Or_Warn("Must view by layer to edit wells"))
			return;
		if (WELL *well = overlay->Find_Well_At(x, y))
		{
			current = well;
			Open_Editor(new WELL_EDIT_WINDOW(2, 1, well, units, domain, NOTHING, owner, overlay));
		}
		return;
	case MOVE_PICK:
		if (!By_Layer_Or_Warn("Must view by layer to move wells"))
			return;
		current = overlay->Find_Well_At(x, y);
		if (current)
		{
			Draw_Symbol(current, ERASED);
			tool = MOVE_PLACE;
			Status_Text(MOVE_PLACE_PROMPT);
		}
		return;
	case MOVE_PLACE:
		if (!current || !inside)
			return;
		current->x = x;
		current->y = y;
		Set_Modified(1);
		Draw_Symbol(current, SHOWN);
		tool = MOVE_PICK;
		Status_Text("Click on a well to move it to a new location");
		return;
	case COPY_PICK:
		if (!By_Layer_Or_Warn("Must view by layer to copy wells"))
			return;
		current = overlay->Find_Well_At(x, y);
		if (current)
		{
			tool = COPY_PLACE;
			Status_Text(MOVE_PLACE_PROMPT);
		}
		return;
	case COPY_PLACE:
	{
		if (!current || !inside)
			return;
		WELL *copy = new WELL;
		copy->Copy(current);
		copy->x = x;
		copy->y = y;
		overlay->Add_Well(copy);
		Set_Modified(1);
		tool = COPY_PICK;
		Status_Text("Click on a well to copy it to a new location");
		return;
	}
	default:
		return;
	}
}
