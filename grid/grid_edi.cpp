// The grid edit module: construction, the buttons, entering and leaving the mode, the
// event table, the grid and marks files and the windows the module opens.
#include "grid/grid_edi.h"

#include "core/cube_def.h"
#include "core/numfmt.h"
#include "core/safefile.h"
#include "widgets/bcontrol.h"
#include "graphics/device.h"
#include "graphics/draw_man.h"
#include "graphics/grid_layr.h"
#include "grid/bcrestor.h"
#include "grid/gridline.h"
#include "grid/imp_surf.h"
#include "grid/nflolayr.h"
#include "grid/smoothwn.h"
#include "kit/ui_menu.h"
#include "shell/dataset.h"
#include "widgets/events.h"
#include "widgets/filesel.h"
#include "widgets/helpbar.h"
#include "shell/module.h"

#include <cstring>

namespace {

enum
{
	EDIT_HORIZONTAL_LINES = 30109,
	EDIT_VERTICAL_LINES = 30110,
	INACTIVE_CELLS = 30003,
	IMPORT_SURFACE = 30004,
	X_SMOOTHING = 30104,
	Y_SMOOTHING = 30105,
	MARK_POLY_ACTIVE_EVENT = 10088,
	MARK_POLY_INACTIVE_EVENT = 10089,
	MARK_SINGLE_EVENT = 10087,
	COPY_SINGLE_EVENT = 10114,
	COPY_POLYGON_EVENT = 30002,
	GRID_LOADED = 10269
};

// The tools the line and fixing windows choose, with their edit direction.
const struct
{
	EVENT_TYPE event;
	int tool;
	int direction;
} TOOL_EVENTS[] = {{10083, GRID_EDIT_MODULE::ADD_HORIZONTAL, 1}, {10084, GRID_EDIT_MODULE::ADD_VERTICAL, 2},
	{10085, GRID_EDIT_MODULE::DELETE_HORIZONTAL, 1}, {10086, GRID_EDIT_MODULE::DELETE_VERTICAL, 2},
	{30131, GRID_EDIT_MODULE::MOVE_PICK_HORIZONTAL, 1}, {30132, GRID_EDIT_MODULE::MOVE_PICK_VERTICAL, 2},
	{30138, GRID_EDIT_MODULE::REFINE_HORIZONTAL, 1}, {30136, GRID_EDIT_MODULE::REFINE_VERTICAL, 2},
	{30139, GRID_EDIT_MODULE::COARSEN_HORIZONTAL, 1}, {30137, GRID_EDIT_MODULE::COARSEN_VERTICAL, 2}};

const struct
{
	EVENT_TYPE event;
	int tool;
	int direction;
} FIXING_EVENTS[] = {{30118, GRID_EDIT_MODULE::FIX_SINGLE_ROWS, 1}, {30119, GRID_EDIT_MODULE::FIX_SINGLE_COLUMNS, 2},
	{30120, GRID_EDIT_MODULE::RELEASE_SINGLE_ROWS, 1}, {30121, GRID_EDIT_MODULE::RELEASE_SINGLE_COLUMNS, 2},
	{30122, GRID_EDIT_MODULE::FIX_INTERVAL_ROWS, 1}, {30123, GRID_EDIT_MODULE::FIX_INTERVAL_COLUMNS, 2},
	{30124, GRID_EDIT_MODULE::RELEASE_INTERVAL_ROWS, 1}, {30125, GRID_EDIT_MODULE::RELEASE_INTERVAL_COLUMNS, 2}};

// The six buttons: top (tenths of a cell), event, help context.
const struct
{
	int top;
	EVENT_TYPE event;
	UI_HELP_CONTEXT help;
} BUTTONS[6] = {{32, EDIT_VERTICAL_LINES, NO_HELP_CONTEXT}, {38, EDIT_HORIZONTAL_LINES, NO_HELP_CONTEXT},
	{44, INACTIVE_CELLS, 11210}, {50, IMPORT_SURFACE, 11211}, {56, X_SMOOTHING, NO_HELP_CONTEXT},
	{62, Y_SMOOTHING, NO_HELP_CONTEXT}};
const char *const FIXED_TEXTS[4] = {"Inactive Cells", "Import Surface", " &X smoothing", " &Y smoothing"};

// The edit buttons' texts by view: plan, by row, by column.
const char *const EDIT_TEXTS[3][2] = {
	{"Edit Columns", "Edit Rows"}, {"Edit Columns", "Edit Layers"}, {"Edit Rows", "Edit Layers"}};

// The pop-up menu of "Inactive Cells".
const struct
{
	const char *text;
	EVENT_TYPE event;
} INACTIVE_ITEMS[5] = {{"Mark Poly. Active", MARK_POLY_ACTIVE_EVENT}, {"Mark Poly. Inactive", MARK_POLY_INACTIVE_EVENT},
	{"Mark Single", MARK_SINGLE_EVENT}, {"Copy Single", COPY_SINGLE_EVENT}, {"Copy Polygon", COPY_POLYGON_EVENT}};

// The Import Surface window belongs to the program, not to a module.
UIW_WINDOW *import_surface = nullptr;
unsigned long import_surface_serial = 0;

int Window_Alive(UIW_WINDOW *window, unsigned long serial)
{
	return window && UI_WINDOW_OBJECT::Alive(window, serial);
}

// Takes a window down and deletes it, while the module it reports to still exists.
void Take_Down(UIW_WINDOW *window, unsigned long serial)
{
	if (!Window_Alive(window, serial))
		return;
	if (UI_WINDOW_OBJECT::windowManager && UI_WINDOW_OBJECT::windowManager->Is_Shown(window))
		UI_WINDOW_OBJECT::windowManager->Subtract(window);
	delete window;
}

void Set_Selectable(UI_WINDOW_OBJECT *object, int selectable)
{
	if (selectable)
		object->woFlags &= ~WOF_NON_SELECTABLE;
	else
		object->woFlags |= WOF_NON_SELECTABLE;
	object->Information(I_CHANGED_FLAGS, nullptr);
}

} // namespace

GRID_EDIT_WINDOWS &Grid_Edit_Windows()
{
	static GRID_EDIT_WINDOWS windows;
	return windows;
}

EVENT_TYPE Menu_Item_Post_Hook(UI_WINDOW_OBJECT *object, UI_EVENT &, EVENT_TYPE ccode)
{
	if (ccode != L_SELECT || !object)
		return ccode;
	Post_Event(S_CLOSE);
	Post_Event(TOOL_ENDS);
	Post_Event(object->value);
	return ccode;
}

// ---------------------------------------------------------------- construction

GRID_EDIT_MODULE::GRID_EDIT_MODULE(UIW_WINDOW *owner_) : GRID_EDITOR(owner_)
{
	highlight.owns = 1;
	marked_line.owns = 1;
	polygon.owns = 1;
	copy_list.owns = 0; // the model's cells
	if (owner)
		model_units = Ask(owner, RET_MODEL_UNITS);
	// Every edit of the grid that takes effect is work to save, whichever tool, dialog or
	// window made it; choosing a tool, opening a window or a Cancel changes nothing.
	if (domain)
		domain->Set_Edit_Listener(this, [this] { Set_Modified(1); });
	int view = domain && domain->View_Mode() <= By_Column ? domain->View_Mode() : static_cast<int>(By_Layer);
	const BTF_FLAGS sends = BTF_NO_TOGGLE | BTF_SEND_MESSAGE;
	for (int i = 0; i < 6; ++i)
	{
		const char *text = i < 2 ? EDIT_TEXTS[view][i] : FIXED_TEXTS[i - 2];
		buttons[i] = new MENU_BUTTON(10, BUTTONS[i].top, 140, text, sends, WOF_MINICELL | WOF_JUSTIFY_CENTER, nullptr,
			BUTTONS[i].event, BUTTONS[i].help);
	}
	Set_Save_Question("Save grid data before exiting?");
	NO_FLOW_LAYER *layer = new NO_FLOW_LAYER;
	layer->Set_Model_Domain(domain);
	if (!drawing_manager || !drawing_manager->Add(layer, 1))
	{
		// A layer of that name is there already (the project's previous module made it).
		delete layer;
		if ((layer = No_Flow_Layer()))
			layer->Set_Model_Domain(domain);
	}
}

void GRID_EDIT_MODULE::Take_Down_Tool_Windows()
{
	for (GRID_LINES_WINDOW *&window : line_windows)
		if (window)
		{
			GRID_LINES_WINDOW *going = window;
			window = nullptr;
			Take_Down(going, going->Serial());
		}
	for (int i = 0; i < 2; ++i)
	{
		// A smoothing window closing now has nobody to hand its list to.
		if (Window_Alive(smoothing_windows[i], smoothing_serials[i]))
			if (GRID_SMOOTHING_WINDOW *window = dynamic_cast<GRID_SMOOTHING_WINDOW *>(smoothing_windows[i]))
				window->Detach();
		Take_Down(smoothing_windows[i], smoothing_serials[i]);
	}
	Take_Down(fixing_window, fixing_serial);
}

GRID_EDIT_MODULE::~GRID_EDIT_MODULE()
{
	if (domain)
		domain->Drop_Edit_Listener(this);
	Remove_Tools();
	Take_Down_Tool_Windows();
	// The Import Surface window works on this module's model: it goes with the project.
	Take_Down(import_surface, import_surface_serial);
	import_surface = nullptr;
	if (inactive_menu)
	{
		if (windowManager && windowManager->Is_Shown(inactive_menu))
			windowManager->Subtract(inactive_menu);
		delete inactive_menu;
	}
	for (MENU_BUTTON *button : buttons)
		delete button;
	highlight.Clear();
	marked_line.Clear();
	polygon.Clear();
	copy_list.Clear();
}

void *GRID_EDIT_MODULE::Information(INFO_REQUEST request, void *data, int objectID)
{
	// Only the owner, for the module's pop-up windows.
	return GRID_NAV_MODULE::Information(request, data, objectID);
}

GRID_LAYER *GRID_EDIT_MODULE::Grid_Overlay()
{
	// The drawing manager owns its layers and may have deleted them (a project closing takes
	// the layers down before the modules): they are asked for by name each time.
	return drawing_manager ? dynamic_cast<GRID_LAYER *>(drawing_manager->Get_Layer("Grid Overlay")) : nullptr;
}

NO_FLOW_LAYER *GRID_EDIT_MODULE::No_Flow_Layer()
{
	return drawing_manager ? dynamic_cast<NO_FLOW_LAYER *>(drawing_manager->Get_Layer("No Flow Cell Overlay")) : nullptr;
}

GRID_LINES_WINDOW *GRID_EDIT_MODULE::Line_Window(int direction) const
{
	return direction == 1 ? line_windows[0] : direction == 2 ? line_windows[1] : nullptr;
}

void GRID_EDIT_MODULE::Forget_Line_Window(GRID_LINES_WINDOW *window)
{
	for (GRID_LINES_WINDOW *&kept : line_windows)
		if (kept == window)
			kept = nullptr;
}

// ---------------------------------------------------------------- entering and leaving

void GRID_EDIT_MODULE::Set_Button_Texts()
{
	if (!domain)
		return;
	int view = domain->View_Mode() <= By_Column ? domain->View_Mode() : static_cast<int>(By_Layer);
	for (int i = 0; i < 2; ++i)
		buttons[i]->DataSet(EDIT_TEXTS[view][i]);
	for (int i = X_SMOOTHING_BUTTON; i <= Y_SMOOTHING_BUTTON; ++i)
		Set_Selectable(buttons[i], view == By_Layer);
}

void GRID_EDIT_MODULE::Add_Tools()
{
	edit_direction = 0;
	shown_fixed_lines = 0;
	Set_Button_Texts();
	for (MENU_BUTTON *button : buttons)
		Add_To_Owner(button, nullptr);
	const std::string marks = Project_Filename(".mrk");
	if (!marks.empty())
		if (FILE *file = std::fopen(marks.c_str(), "r"))
		{
			Read_Marks(file);
			std::fclose(file);
		}
	Init_Fixed_Lines();
	if (drawing_manager)
	{
		drawing_manager->Show_Layers(0, 51);
		if (NO_FLOW_LAYER *layer = No_Flow_Layer())
			layer->Set_Visible(1);
		if (DRAWING_LAYER *first = drawing_manager->Layers()->First())
			first->Set_Visible(1);
	}
	Set_Caption("Grid edit module");
	Post(RESTORE_MENUS);
	if (owner)
		owner->helpContext = 30;
}

void GRID_EDIT_MODULE::Remove_Tools()
{
	Set_Tool(NO_TOOL);
	for (MENU_BUTTON *button : buttons)
	{
		button->Release();
		Remove_From_Owner(button, nullptr);
	}
	Set_Caption(nullptr);
	shown_fixed_lines = 0;
	fixed_lines[COLUMNS].Free();
	fixed_lines[ROWS].Free();
	Show_Fixed_Lines();
}

void GRID_EDIT_MODULE::Set_Caption(const char *text)
{
	if (status_bar)
		status_bar->Information(HINT_SET_SAVED, const_cast<char *>(text));
}

void GRID_EDIT_MODULE::View_Changed()
{
	Forget_Feedback();
	Set_Button_Texts();
	for (int i = 0; i < 6; ++i)
		if (i != INACTIVE_CELLS_BUTTON && i != IMPORT_SURFACE_BUTTON && buttons[i]->Is_Shown())
			buttons[i]->Redisplay();
}

void GRID_EDIT_MODULE::Redraw_View()
{
	// The picture is drawn anew: nothing drawn in exclusive-or mode is left on it.
	Forget_Feedback();
	if (owner)
		owner->Event(UI_EVENT(REDRAW_VIEW));
}

// ---------------------------------------------------------------- events

void GRID_EDIT_MODULE::Enter(int mode)
{
	GRID_NAV_MODULE::Enter(mode);
	Add_Tools();
	Report_Drain_Warnings();
}

void GRID_EDIT_MODULE::Leave()
{
	GRID_NAV_MODULE::Leave();
	Remove_Tools();
	// The windows of the grid's tools work on the mode left: they go with it.
	Take_Down_Tool_Windows();
	Report_Drain_Warnings();
}

EVENT_TYPE GRID_EDIT_MODULE::Event(const UI_EVENT &event)
{
	EVENT_TYPE answer = Edit_Event(event);
	// Drain cells a grid edit could not repair are reported once the edit is over.
	Report_Drain_Warnings();
	return answer;
}

EVENT_TYPE GRID_EDIT_MODULE::Edit_Event(const UI_EVENT &event)
{
	EVENT_TYPE type = event.type;
	for (const auto &entry : TOOL_EVENTS)
		if (type == entry.event)
		{
			Select_Tool(entry.tool, entry.direction);
			return type;
		}
	for (const auto &entry : FIXING_EVENTS)
		if (type == entry.event)
		{
			Select_Fixing_Tool(entry.tool, entry.direction);
			return type;
		}
	switch (type)
	{
	case S_REDISPLAY:
		Show_Fixed_Lines();
		Redraw_View();
		return type;
	case E_MOUSE:
		return Edit_Mouse(event);
	case SAVE_DATA_AS:
	case SAVE_DATA:
		Set_Tool(NO_TOOL);
		GRID_NAV_MODULE::Event(event);
		Save_Grid();
		return type;
	case MARK_SINGLE_EVENT:
	case MARK_POLY_ACTIVE_EVENT:
	case MARK_POLY_INACTIVE_EVENT:
		Set_Tool(type == MARK_SINGLE_EVENT ? MARK_SINGLE
			: type == MARK_POLY_ACTIVE_EVENT ? MARK_POLY_ACTIVE
											 : MARK_POLY_INACTIVE);
		Erase_Polygon();
		return type;
	case COPY_POLYGON_EVENT:
		Start_Copy(COPY_POLYGON);
		return type;
	case COPY_SINGLE_EVENT:
		Start_Copy(COPY_SINGLE);
		return type;
	case POPUP_APPLY:
	{
		DLLIST<int> *targets = static_cast<DLLIST<int> *>(event.data);
		if (targets)
			Copy_Active_Flags(*targets);
		delete targets;
		for (CELL *cell = copy_list.First(); cell; cell = copy_list.Next())
			Repaint_By_State(cell);
		Set_Tool(NO_TOOL);
		return type;
	}
	case POPUP_CANCELLED:
		for (CELL *cell = copy_list.First(); cell; cell = copy_list.Next())
			Repaint_By_State(cell);
		copy_list.Clear();
		Set_Tool(NO_TOOL);
		return type;
	case TOOL_ENDS:
		Set_Tool(NO_TOOL);
		return type;
	case LOAD_DATA:
		Load_Grid();
		return type;
	case IMPORT_SURFACE_WINDOW::IMPORT:
		if (Window_Alive(import_surface, import_surface_serial))
			return import_surface->Event(event);
		return type;
	case REFRESH_VIEW:
		GRID_NAV_MODULE::Event(event);
		View_Changed();
		return type;
	case INACTIVE_CELLS:
		Open_Inactive_Menu();
		return type;
	case IMPORT_SURFACE:
		Open_Import_Surface();
		return type;
	case X_SMOOTHING:
	case Y_SMOOTHING:
		Open_Smoothing_Window(type == Y_SMOOTHING);
		return type;
	case EDIT_HORIZONTAL_LINES:
	case EDIT_VERTICAL_LINES:
		Open_Line_Window(type);
		return type;
	case LINES_CLOSE:
	{
		int *direction = static_cast<int *>(event.data);
		GRID_LINES_WINDOW *window = direction ? Line_Window(*direction) : nullptr;
		delete direction;
		End_Line_Editing(window);
		return type;
	}
	case GRID_SMOOTHING_WINDOW::FIX_GRID_ELEMENTS:
		Open_Fixing_Window();
		return type;
	case FIXING_CLOSED:
		Fixing_Window_Closed();
		return type;
	default:
		return GRID_NAV_MODULE::Event(event);
	}
}

void GRID_EDIT_MODULE::Select_Tool(int new_tool, int direction)
{
	Set_Tool(new_tool);
	edit_direction = direction;
	Reset_Selection_Box(&selection);
}

// ---------------------------------------------------------------- windows

void GRID_EDIT_MODULE::Open_Line_Window(EVENT_TYPE button)
{
	if (!domain || !windowManager)
		return;
	int view = domain->View_Mode();
	int direction = button == EDIT_HORIZONTAL_LINES ? 1 : 2;
	const char *title = direction == 1 ? (view == By_Layer ? "Rows " : "Layers ")
									   : (view == By_Column ? "Rows " : "Columns ");
	GRID_LINES_WINDOW *&window = line_windows[direction - 1];
	// Its button stays pressed while the window is open, so a second press finds it there.
	if (!window)
		window = new GRID_LINES_WINDOW(this, title, direction);
	windowManager->Add(window);
	buttons[direction == 1 ? HORIZONTAL_LINES_BUTTON : VERTICAL_LINES_BUTTON]->Press();
	window->Event(UI_EVENT(LINES_ADD));
	shown_fixed_lines = 0;
	Show_Fixed_Lines();
}

void GRID_EDIT_MODULE::End_Line_Editing(GRID_LINES_WINDOW *)
{
	shown_fixed_lines = 0;
	Sync_Column_Fixed_Lines();
	Sync_Row_Fixed_Lines();
	Show_Fixed_Lines();
	Set_Tool(NO_TOOL);
	edit_direction = 0;
	Redraw_View();
}

void GRID_EDIT_MODULE::Open_Fixing_Window()
{
	if (!windowManager)
		return;
	click_state = -1;
	int y_open = Window_Alive(smoothing_windows[1], smoothing_serials[1]);
	UIW_WINDOW *smoothing = y_open ? smoothing_windows[1]
		: Window_Alive(smoothing_windows[0], smoothing_serials[0]) ? smoothing_windows[0]
																	: nullptr;
	if (smoothing && windowManager->Is_Shown(smoothing))
		windowManager->Subtract(smoothing);
	fixing_window = new FIXED_LINES_WINDOW(this, y_open ? "Rows " : "Columns ");
	fixing_serial = fixing_window->Serial();
	windowManager->Add(fixing_window);
	Post_Event(RELEASE_INTERVAL, nullptr, fixing_window);
}

void GRID_EDIT_MODULE::Fixing_Window_Closed()
{
	fixing_window = nullptr;
	UIW_WINDOW *smoothing = Window_Alive(smoothing_windows[1], smoothing_serials[1]) ? smoothing_windows[1]
		: Window_Alive(smoothing_windows[0], smoothing_serials[0])                 ? smoothing_windows[0]
																					: nullptr;
	if (smoothing)
	{
		smoothing->Event(UI_EVENT(FIXING_CLOSED));
		if (windowManager)
			windowManager->Add(smoothing);
	}
	Set_Tool(NO_TOOL);
}

void GRID_EDIT_MODULE::Open_Smoothing_Window(int rows)
{
	// One smoothing window at a time: the other is forgotten.
	smoothing_windows[rows ? 0 : 1] = nullptr;
	GRID_EDIT_WINDOWS &windows = Grid_Edit_Windows();
	if (!windows.smoothing_window || !windowManager || !domain || domain->View_Mode() != By_Layer)
		return;
	UIW_WINDOW *window = windows.smoothing_window(rows ? "Y grid smoothing" : "X grid smoothing", this);
	if (!window)
		return;
	smoothing_windows[rows ? 1 : 0] = window;
	smoothing_serials[rows ? 1 : 0] = window->Serial();
	windowManager->Add(window);
}

void GRID_EDIT_MODULE::Open_Import_Surface()
{
	// The elevations the import changes mark the grid changed; the window alone changes nothing.
	Set_Tool(NO_TOOL);
	buttons[IMPORT_SURFACE_BUTTON]->Release();
	GRID_EDIT_WINDOWS &windows = Grid_Edit_Windows();
	if (!windows.import_surface_window || !windowManager)
		return;
	UIW_WINDOW *window = windows.import_surface_window(file_dialog, domain, this);
	if (!window)
		return;
	import_surface = window;
	import_surface_serial = window->Serial();
	windowManager->Add(window);
}

void GRID_EDIT_MODULE::Open_Inactive_Menu()
{
	Set_Tool(NO_TOOL);
	if (!windowManager)
		return;
	if (!inactive_menu)
	{
		inactive_menu = new UIW_POP_UP_MENU;
		// The items' events go to the main window, which hands them to the module.
		inactive_menu->Owner(owner);
		for (const auto &item : INACTIVE_ITEMS)
			inactive_menu->Add(new UIW_POP_UP_ITEM(
				item.text, MNIF_NO_FLAGS, BTF_NO_3D | BTF_SEND_MESSAGE, WOF_NO_FLAGS, nullptr, item.event));
	}
	MENU_BUTTON *button = buttons[INACTIVE_CELLS_BUTTON];
	int x = button->trueRegion.left, y = button->trueRegion.top;
	if (owner)
		x += owner->relative.left, y += owner->relative.top;
	inactive_menu->Open(x, y);
}

void GRID_EDIT_MODULE::Start_Copy(int copy_tool)
{
	// Only the copy itself (COPY_OK) changes the grid.
	Set_Tool(copy_tool);
	Erase_Polygon();
	copy_list.Clear();
	GRID_NAV_SERVICES &services = Grid_Nav_Services();
	if (!services.copy_prompt || !windowManager || !domain)
		return;
	int view = domain->View_Mode();
	int count = view == By_Layer ? domain->Layers() : view == By_Row ? domain->Rows() : domain->Columns();
	int current = view == By_Layer ? domain->Current_Layer()
		: view == By_Row          ? domain->Current_Row()
								  : domain->Current_Column();
	if (UIW_WINDOW *prompt = services.copy_prompt(copy_tool == COPY_POLYGON, view, count, current, this))
		windowManager->Add(prompt);
}

// ---------------------------------------------------------------- files

void GRID_EDIT_MODULE::Load_Grid()
{
	const std::string path = Project_Filename(".gvg");
	unreadable_grid.clear();
	if (domain && !path.empty())
	{
		FILE *file = std::fopen(path.c_str(), "r");
		if (!file)
			Hold_Project(path, nullptr);
		else
		{
			int NC = domain->Columns(), NR = domain->Rows(), NL = domain->Layers();
			int has_cell = NC > 0 && NR > 0 && NL > 0;
			int l = domain->Current_Layer(), r = domain->Current_Row(), c = domain->Current_Column();
			l = l >= 0 && l < NL ? l : 0;
			r = r >= 0 && r < NR ? r : 0;
			c = c >= 0 && c < NC ? c : 0;
			CELL_BOX box{0, 0, 0, 0, 0, 0};
			if (has_cell)
				box = domain->Cell_Box_At(l, c, r);
			std::vector<char> buffer(16384);
			std::setvbuf(file, buffer.data(), _IOFBF, buffer.size());
			int loaded = domain->Load(file, SECTION_GRID);
			std::fclose(file);
			if (!loaded)
			{
				// The model keeps the grid it had; saving it would put that in the file's place.
				unreadable_grid = path;
				Hold_Project(path, domain->Error_Text().c_str());
			}
			else
			{
				Set_View_Extents(domain->View_Mode());
				if (device)
					device->Reset_View();
				// The view stays on the slice that held the old current cell's centre.
				int column = domain->Find_Column(box.x + box.dx / 2.0);
				int row = domain->Find_Row(box.y + box.dy / 2.0);
				column = column < 0 ? 0 : column;
				row = row < 0 ? 0 : row;
				domain->Set_Current_Column(column);
				domain->Set_Current_Row(row);
				domain->Set_Current_Layer(0);
				if (domain->View_Mode() == By_Layer)
				{
					double centre = box.z + box.dz / 2.0;
					for (int k = 0; k < domain->Layers(); ++k)
						if (!(domain->Surface_Elevation(k + 1, column, row) < centre))
						{
							domain->Set_Current_Layer(k);
							break;
						}
				}
			}
		}
	}
	const std::string marks = Project_Filename(".mrk");
	if (!marks.empty())
		if (FILE *file = std::fopen(marks.c_str(), "r"))
		{
			Read_Marks(file);
			std::fclose(file);
		}
	Set_Modified(0);
	Post(GRID_LOADED);
}

void GRID_EDIT_MODULE::Hold_Project(const std::string &grid_path, const char *problem)
{
	// The other files of the project were written for the grid the file held, not for the
	// one the model has now: none of them is written over, and a missing grid file is
	// said only when there are files to keep.
	std::string why = unreadable_grid.empty() ? "The grid file " + grid_path + " is missing."
											   : grid_path + ": " + (problem ? problem : "");
	int held = Hold_Dataset(Project_Path(), why);
	if (held == 0 && unreadable_grid.empty())
		return;
	Report_File_Error((why + (why.back() == '.' ? "" : ".") +
		" Until the grid file is whole again no file of the project is written over; Save As writes the model "
		"under another name.")
			.c_str());
}

int GRID_EDIT_MODULE::Save_Grid()
{
	const std::string path = Project_Filename(".gvg");
	if (!domain || path.empty())
		return 0;
	if (!unreadable_grid.empty() && unreadable_grid == path)
	{
		// Neither the grid nor its marks replace files the model could not be read from.
		Report_File_Error(("The grid file " + path + " could not be read when the project was opened; it is left as it is.")
				.c_str());
		return 0;
	}
	int saved = 0;
	std::string why;
	{
		SAFE_FILE out(path);
		saved = out.File() && domain->Save(out.File(), SECTION_GRID) && out.Commit();
		// The file's reason, else the model's (its text could not be made).
		why = !out.Refusal().empty() ? out.Refusal() : domain->Error_Text();
	}
	if (!saved)
	{
		const std::string text = Gv_With_Reason("The grid could not be saved in " + path, why);
		Tell_Not_Written([text] { Report_File_Error(text.c_str()); });
	}
	// Lists that are not held (the mode is not shown) leave the marks file as it is.
	if (fixed_lines[COLUMNS].Count() || fixed_lines[ROWS].Count())
	{
		const std::string marks = Project_Filename(".mrk");
		int marked = 0;
		std::string refused;
		{
			SAFE_FILE out(marks);
			marked = out.File() && Write_Marks(out.File()) && out.Commit();
			refused = out.Refusal();
		}
		if (!marked)
		{
			const std::string text = Gv_With_Reason("The grid marks could not be saved in " + marks, refused);
			Tell_Not_Written([text] { Report_File_Error(text.c_str()); });
		}
		saved = saved && marked;
	}
	// A grid that is not on disk is still to be saved when the mode is left.
	if (saved)
		Set_Modified(0);
	return saved;
}
