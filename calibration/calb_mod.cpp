/*
 * Runs the calibration mode for flow or concentration observations: its tools add, edit, delete,
 * move and import the points of one overlay, which Save and Load keep in a project file. A
 * button's event makes a tool current, and a left press in the drawing region then goes through
 * Tool_Click to that tool's method. The points belong to the overlay, while current, moved and
 * new_points merely refer to them, so code that deletes a point must drop those references too.
 * Enter keeps a state that Load can return to, and Leave drops it, closes the dialogs and removes
 * the tools.
 */
#include "calibration/calb_mod.h"

#include "boundaries/well_ovr.h"
#include "calibration/calb_edt.h"
#include "calibration/calb_ovr.h"
#include "calibration/obs_imp.h"
#include "core/cube_def.h"
#include "core/gvassert.h"
#include "graphics/device.h"
#include "graphics/draw_man.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"
#include "widgets/filesel.h"
#include "widgets/helpbtn.h"

namespace {

// Palette colour of the empty map: a point drawn in it disappears.
const int ERASE = 15;

// The tool buttons, top to bottom: text, event, help context.
const struct
{
	const char *text;
	EVENT_TYPE event;
	UI_HELP_CONTEXT help;
} TOOLS[CALIB_EDIT_MODULE::BUTTONS] = {{"Add Obs.", CALIB_EDIT_MODULE::ADD_OBS, 15400},
	{"Delete Obs.", CALIB_EDIT_MODULE::DELETE_OBS, 15401}, {"Edit Obs.", CALIB_EDIT_MODULE::EDIT_OBS, 15402},
	{"Move Obs.", CALIB_EDIT_MODULE::MOVE_OBS, 15414}, {"Import Obs.", CALIB_EDIT_MODULE::IMPORT_OBS, 15403}};
// The order in which the buttons join the tool area: Add, Delete, Edit, Import, Move.
const int SHOWN_ORDER[CALIB_EDIT_MODULE::BUTTONS] = {0, 1, 2, 4, 3};

// The tools whose button stays pressed while they are current.
int Pressed_Tool(int tool)
{
	// Start_Tool and Set_Tool both ask this, so a button that one presses the other also releases.
	return tool == CALIB_EDIT_MODULE::ADD_OBS || tool == CALIB_EDIT_MODULE::DELETE_OBS ||
		tool == CALIB_EDIT_MODULE::EDIT_OBS;
}

int Left_Pressed(const UI_EVENT &event)
{
	// Both bits are needed: the button is down and changed with this event. Dragging with it held,
	// or letting it go, is no press.
	return (event.rawCode & M_LEFT) && (event.rawCode & M_LEFT_CHANGE);
}

const char *const MOVE_PROMPT = "Move cursor to new observation location, and click to place";

} // namespace

CALIB_EDIT_MODULE::CALIB_EDIT_MODULE(UIW_WINDOW *owner_, int kind_) : GRID_NAV_MODULE(owner_), kind(kind_)
{
	GV_ASSERT(kind == OBSERVATION_LIST::FLOW || kind == OBSERVATION_LIST::CONCENTRATION);
	Set_Name(Module_Name());
	const BTF_FLAGS sends = BTF_NO_TOGGLE | BTF_SEND_MESSAGE;
	const WOF_FLAGS tenths = WOF_MINICELL | WOF_JUSTIFY_CENTER;
	// The place follows the index in TOOLS, not SHOWN_ORDER: Move, at index 3, stands at 50 and
	// Import, at index 4, at 56.
	for (int i = 0; i < BUTTONS; ++i)
		buttons[i] = new MENU_BUTTON(10, 32 + 6 * i, 140, TOOLS[i].text, sends, tenths, nullptr, TOOLS[i].event,
			TOOLS[i].help);
	overlay = new CALIBRATION_OVERLAY(domain, kind);
	// Without a map to take it (or one that holds such an overlay already) it stays the
	// module's.
	own_overlay = !drawing_manager || !drawing_manager->Add(overlay, 1);
	units = Ask(owner, RET_MODEL_UNITS);
}

CALIB_EDIT_MODULE::~CALIB_EDIT_MODULE()
{
	// The map's layers go before the modules: the overlay may be gone already.
	new_points.clear();
	windows.Close(windowManager);
	Remove_Tools();
	// Remove_Tools has taken the buttons out of the owner, so they can be deleted here.
	for (MENU_BUTTON *button : buttons)
		delete button;
	// An overlay the map took is the map's to delete.
	if (own_overlay)
		delete overlay;
}

MODULE *Make_Flow_Calibration_Module(UIW_WINDOW *owner)
{
	return new CALIB_EDIT_MODULE(owner, OBSERVATION_LIST::FLOW);
}

MODULE *Make_Concentration_Calibration_Module(UIW_WINDOW *owner)
{
	return new CALIB_EDIT_MODULE(owner, OBSERVATION_LIST::CONCENTRATION);
}

const char *CALIB_EDIT_MODULE::Module_Name() const
{
	return kind == OBSERVATION_LIST::FLOW ? "Flow calibrate module" : "Concentration calibrate module";
}

std::string CALIB_EDIT_MODULE::Observation_File() const
{
	// The two kinds keep separate files, so a project can hold both sets of observations.
	return Project_Filename(kind == OBSERVATION_LIST::FLOW ? ".gvo" : ".gvt");
}

// The cast to OBSERVATION_LIST matters because the result travels as void *: the asker must get
// the address of that base, not of the overlay. A request for the other kind is answered with
// null.
void *CALIB_EDIT_MODULE::Information(INFO_REQUEST request, void *data, int objectID)
{
	if (request == OBSERVATION_LIST::FLOW_REQUEST)
		return kind == OBSERVATION_LIST::FLOW ? static_cast<OBSERVATION_LIST *>(overlay) : nullptr;
	if (request == OBSERVATION_LIST::CONCENTRATION_REQUEST)
		return kind == OBSERVATION_LIST::CONCENTRATION ? static_cast<OBSERVATION_LIST *>(overlay) : nullptr;
	return GRID_NAV_MODULE::Information(request, data, objectID);
}

// ---------------------------------------------------------------- tools

void CALIB_EDIT_MODULE::Add_Tools()
{
	for (int i : SHOWN_ORDER)
	{
		// A button that was current on an earlier visit must not come back as current.
		buttons[i]->woStatus &= ~WOS_CURRENT;
		Add_To_Owner(buttons[i], nullptr);
	}
	Set_Save_Question("Save calibration data before exiting?");
	if (drawing_manager)
	{
		drawing_manager->Show_Layers(0, 50);
		// The layer is looked up by name, since the map may hold another overlay of that name in
		// place of this one.
		if (DRAWING_LAYER *layer = drawing_manager->Get_Layer(overlay->Layer_Name()))
			layer->Set_Visible(1);
	}
	Status_Text(Module_Name());
	Post(RESTORE_MENUS);
	if (owner)
		owner->helpContext = HELP_CONTEXT;
}

void CALIB_EDIT_MODULE::Remove_Tools()
{
	// Comes before the status text is cleared, because dropping a move writes the module's name
	// there.
	Set_Tool(NO_TOOL);
	Status_Text("");
	for (int i : SHOWN_ORDER)
		Remove_From_Owner(buttons[i], nullptr);
}

// Ends the outgoing tool first: until the base call, tool still names the old one. Choosing the
// current tool again returns at once, so a move under way goes on.
int CALIB_EDIT_MODULE::Set_Tool(int code)
{
	if (code == tool)
		return 1;
	if (tool == MOVE_OBS)
		Drop_Move();
	if (Pressed_Tool(tool))
		for (int i = 0; i < BUTTONS; ++i)
			if (TOOLS[i].event == tool)
				buttons[i]->Release();
	return GRID_NAV_MODULE::Set_Tool(code);
}

void CALIB_EDIT_MODULE::Start_Tool(int code)
{
	// A tool changes nothing by being chosen: a point placed, edited, moved or deleted does.
	Set_Tool(code);
	// Pressing follows Set_Tool, which has by then released the button of the previous tool.
	if (Pressed_Tool(code))
		for (int i = 0; i < BUTTONS; ++i)
			if (TOOLS[i].event == code)
				buttons[i]->Press();
}

void CALIB_EDIT_MODULE::Warn(const char *text, int left, int top)
{
	if (windowManager)
		windowManager->Add(Fitting_Warning_Window(left, top, text));
}

// The tools need both map coordinates, which a row or column section does not give. A result of 1
// also means that domain is not null, and the callers use it without a test of their own.
int CALIB_EDIT_MODULE::By_Layer_Or_Warn(const char *warning)
{
	if (domain && domain->Show_By() == By_Layer)
		return 1;
	Warn(warning);
	return 0;
}

// ---------------------------------------------------------------- files

void CALIB_EDIT_MODULE::Save()
{
	// Ending the tool also ends a half-done move, so the point shows again at its old place.
	Set_Tool(NO_TOOL);
	std::string path = Observation_File();
	if (path.empty())
		return;
	// The wells mode keeps the wells file; it saves the flow observations too.
	if (!overlay->Save_File(path))
	{
		// The error text is copied into the lambda, so the message does not depend on the
		// overlay's later state.
		Tell_Not_Written([this, text = overlay->Error_Text()] { Warn(text.c_str()); });
		return;
	}
	// Reached only after a successful write: a failed save leaves the changes marked as unsaved.
	Set_Modified(0);
}

void CALIB_EDIT_MODULE::Load()
{
	Set_Tool(NO_TOOL);
	// The dialogs edit points that are about to go.
	Close_Windows();
	current = nullptr;
	std::string path = Observation_File();
	// In the mode, a file that cannot be opened (gone with its folder) is no project without
	// observations: the points go back to those the mode was entered with, marked as they were.
	FILE *probe = path.empty() ? nullptr : std::fopen(path.c_str(), "r");
	if (probe)
		std::fclose(probe);
	else if (Entry_State_Back())
		return;
	// Also reached when the file did not open and there was no entry state to return to.
	// Take_Report settles whether the user hears of a failure.
	if (!path.empty() && !overlay->Load_File(path) && overlay->Take_Report())
		Warn(overlay->Error_Text().c_str());
	Set_Modified(0);
}

// ---------------------------------------------------------------- windows

void CALIB_EDIT_MODULE::Open_Point_Window(OBS_POINT *point, EVENT_TYPE cancel)
{
	// cancel decides the fate of a cancelled point: with NEW_POINT_CANCELLED it is taken out
	// again, with NOTHING it stays.
	current = point;
	UIW_WINDOW *window = overlay->Point_Window(2, 1, point, units, domain, cancel, owner, owner);
	if (!window)
		return;
	// OK in the dialog marks the data as modified; opening or cancelling it does not.
	if (auto *editor = dynamic_cast<OBS_POINT_WINDOW *>(window))
		editor->On_Taken([this] { Set_Modified(1); });
	// The serial is kept beside the pointer to tell this window from a later one at the same
	// address.
	if (cancel == NEW_POINT_CANCELLED)
		new_points.push_back(NEW_POINT{point, window, window->Serial()});
	windows.Open(windowManager, window);
}

void CALIB_EDIT_MODULE::Point_Cancelled(OBS_POINT *point)
{
	// The cancelled dialog names its point; an old event without one means the last.
	if (!point)
		point = current;
	std::erase_if(new_points, [point](const NEW_POINT &entry) { return entry.point == point; });
	// The point may have gone before its event arrived, so the overlay is asked before the pointer
	// is used.
	if (!point || !overlay->Holds(point))
		return;
	// Erasing has to come before the deletion, as drawing needs the point.
	overlay->Draw_Point(point, ERASE);
	overlay->Delete(point);
	if (current == point)
		current = nullptr;
	if (moved == point)
		moving = 0, moved = nullptr;
}

// A new point whose dialog is still open was never confirmed and is deleted, as if cancelled; one
// whose dialog has gone stays. The windows close last, because Alive can tell the two apart only
// while the dialogs stand.
void CALIB_EDIT_MODULE::Close_Windows()
{
	for (const NEW_POINT &entry : new_points)
		if (UI_WINDOW_OBJECT::Alive(entry.window, entry.serial) && overlay->Holds(entry.point))
		{
			overlay->Draw_Point(entry.point, ERASE);
			overlay->Delete(entry.point);
			if (current == entry.point)
				current = nullptr;
		}
	new_points.clear();
	windows.Close(windowManager);
}

// ---------------------------------------------------------------- the tools on the map

void CALIB_EDIT_MODULE::Add_Point(double x, double y)
{
	if (!By_Layer_Or_Warn("Must view by layer to add observation point") || !domain->View_Point_Inside(x, y))
		return;
	OBS_POINT *point = new OBS_POINT;
	point->x = x;
	point->y = y;
	double low = 0.0, high = 0.0;
	domain->View_Vertical_Range(low, high);
	// Starts halfway up the vertical range of the view: 10 to 30 gives 20.
	point->z = (low + high) / 2.0;
	overlay->Locate(point);
	// The point joins the list before the user confirms it; new_points remembers that until its
	// dialog is settled.
	overlay->Add(point);
	Open_Point_Window(point, NEW_POINT_CANCELLED);
}

void CALIB_EDIT_MODULE::Edit_Point(double x, double y)
{
	if (!By_Layer_Or_Warn("Must view by layer to edit observation point"))
		return;
	OBS_POINT *point = overlay->Find_Near(x, y);
	if (!point)
		return;
	// The point is tested, not the click, because a click inside can find a point lying just
	// outside.
	if (!domain->View_Point_Inside(point->x, point->y))
	{
		Warn("Observation point is outside of domain.  Please move inside domain.");
		return;
	}
	Open_Point_Window(point, NOTHING);
}

void CALIB_EDIT_MODULE::Delete_Point(double x, double y)
{
	if (!By_Layer_Or_Warn("Must view by layer to delete observation point") || !domain->View_Point_Inside(x, y))
		return;
	OBS_POINT *point = overlay->Find_Near(x, y);
	if (!point)
		return;
	if (kind == OBSERVATION_LIST::FLOW && point->well_name[0] && owner)
		if (WELL_OVERLAY *wells = Ask(owner, RET_WELL_OVERLAY))
			if (WELL *well = wells->Find_Well(point->well_name))
				well->Set_Obs_Name("");
	// A dialog still open on the point would edit one that is gone.
	windows.Close(windowManager, [point](UIW_WINDOW *window) {
		OBS_POINT_WINDOW *editor = dynamic_cast<OBS_POINT_WINDOW *>(window);
		return editor && editor->Point() == point;
	});
	std::erase_if(new_points, [point](const NEW_POINT &entry) { return entry.point == point; });
	if (current == point)
		current = nullptr;
	// Takes the same x and y as Find_Near above, so that the point removed is the one whose dialog
	// and references were just dropped.
	overlay->Delete_Near(x, y);
	Set_Modified(1);
}

// Works in two clicks with moving as the state between them: the first picks a point and erases
// it, the second places it. A second click outside the domain leaves the pick on for another try.
// Z is kept.
void CALIB_EDIT_MODULE::Move_Point(double x, double y)
{
	if (!By_Layer_Or_Warn("Must view by layer to edit observation point"))
		return;
	if (!moving)
	{
		moved = overlay->Find_Near(x, y);
		if (!moved)
			return;
		moving = 1;
		overlay->Draw_Point(moved, ERASE);
		Status_Text(MOVE_PROMPT);
		return;
	}
	if (!domain->View_Point_Inside(x, y))
	{
		Warn("Cannot place observation point outside domain.");
		return;
	}
	moved->x = x;
	moved->y = y;
	overlay->Locate(moved);
	moving = 0;
	moved = nullptr;
	overlay->Draw_Layer(0);
	Status_Text(Module_Name());
	Set_Modified(1);
}

// The coordinates change only with the second click, so drawing the point again is enough to undo
// the pick.
void CALIB_EDIT_MODULE::Drop_Move()
{
	// The picked point was erased from the map: it shows again where it was.
	if (moving && moved && overlay->Holds(moved))
		overlay->Draw_Point(moved, overlay->Point_Colour(moved));
	moving = 0;
	moved = nullptr;
	Status_Text(Module_Name());
}

void CALIB_EDIT_MODULE::Tool_Click(double x, double y)
{
	if (!domain || !overlay)
		return;
	switch (tool)
	{
	case ADD_OBS:
		Add_Point(x, y);
		return;
	case EDIT_OBS:
		Edit_Point(x, y);
		return;
	case DELETE_OBS:
		Delete_Point(x, y);
		return;
	case MOVE_OBS:
		Move_Point(x, y);
		return;
	default:
		return;
	}
}

// ---------------------------------------------------------------- import

void CALIB_EDIT_MODULE::Import(const std::string &path)
{
	// The errors of an earlier import must not appear in this one's report.
	import_errors.Clear();
	OBS_IMPORT_RESULT result = Import_Observation_Points(path, *overlay, import_errors);
	if (!result.opened)
	{
		Warn(("The file " + path + " cannot be opened.").c_str());
		return;
	}
	// A file whose first line could not be taken changed nothing.
	if (result.observations || result.new_points)
		Set_Modified(1);
	// Points that took an observation change their look.
	overlay->Draw_Layer(0);
	if (result.shortened)
		Warn(Import_Shortened_Text(result).c_str(), 0, 0);
	if (result.error_line)
		Warn(Import_Error_Text(result, path).c_str(), 0, 0);
	// The report gets the address of import_errors, a member, so the list outlasts this call.
	if (import_errors.Count() && windowManager)
		if (UIW_WINDOW *report = Make_Invalid_Obs_Window(domain, &import_errors,
				kind == OBSERVATION_LIST::FLOW ? "Flow Observation Point Import Error"
											   : "MT3D Observation Point Import Error"))
			windowManager->Add(report);
}

// ---------------------------------------------------------------- events

void CALIB_EDIT_MODULE::Enter(int mode)
{
	GRID_NAV_MODULE::Enter(mode);
	// Taken before the tools can change a point, so that it holds the points as they were on
	// entry.
	Keep_Entry_State();
	Add_Tools();
}

void CALIB_EDIT_MODULE::Leave()
{
	GRID_NAV_MODULE::Leave();
	Drop_Entry_State();
	// This also deletes new points that were never confirmed.
	Close_Windows();
	Remove_Tools();
}

int CALIB_EDIT_MODULE::Write_Own(FILE *file)
{
	return overlay && overlay->Write(file);
}

int CALIB_EDIT_MODULE::Read_Own(FILE *file)
{
	if (!overlay)
		return 0;
	// Reading replaces the points, so the dialogs and the references to the old ones go first.
	Close_Windows();
	current = nullptr;
	moving = 0;
	moved = nullptr;
	new_points.clear();
	return overlay->Read(file);
}

EVENT_TYPE CALIB_EDIT_MODULE::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case TOOL_ENDS:
		Set_Tool(NO_TOOL);
		return event.type;
	case ADD_OBS:
	case EDIT_OBS:
	case DELETE_OBS:
	case MOVE_OBS:
		Start_Tool(event.type);
		return event.type;
	case IMPORT_OBS:
		Set_Tool(NO_TOOL);
		if (file_dialog && windowManager && !windowManager->Is_Shown(file_dialog))
		{
			Prepare_Table_Import(file_dialog, "Import Observations", IMPORT_CHOSEN, NOTHING);
			windowManager->Add(file_dialog);
		}
		return event.type;
	case IMPORT_CHOSEN:
		if (file_dialog)
			Import(file_dialog->File_Name());
		return event.type;
	case NEW_POINT_CANCELLED:
		Point_Cancelled(static_cast<OBS_POINT *>(event.data));
		return event.type;
	case SAVE_DATA:
	case SAVE_DATA_AS:
		// The base takes the event first; Save asks for the file name after that.
		GRID_NAV_MODULE::Event(event);
		Save();
		return event.type;
	case LOAD_DATA:
		Load();
		return event.type;
	case E_MOUSE:
	{
		double px = 0.0, py = 0.0;
		if (device && Map_Position(event, px, py))
		{
			device->Device_To_World(px, py, &click_x, &click_y);
			if (tool != MOVE_OBS && moving)
				Drop_Move();
			const int *draw = device->Draw_Region();
			// The 1 added at the far edges takes in positions within the last pixel: with an edge
			// at 639, 639.5 still counts.
			if (Left_Pressed(event) && px >= draw[0] && px <= draw[2] + 1 && py >= draw[1] && py <= draw[3] + 1)
				Tool_Click(click_x, click_y);
		}
		// The base gets the mouse event as well, whether or not a tool used it.
		return GRID_NAV_MODULE::Event(event);
	}
	default:
		return GRID_NAV_MODULE::Event(event);
	}
}
