/*
 * Runs the grid navigator over the map: buttons, keys and mouse events become changes of the
 * current slice, the visible window and the active tool. Enter puts the module's widgets into the
 * owner window and resets the state, Event dispatches, and Close_Module takes the widgets out
 * again. In Mouse_Event the meaning of a click depends on the tool, which Set_Tool changes after
 * removing what the old one drew. Bands and highlights go off by being drawn a second time, so
 * rubber_band, the anchor points and the selection must match what is on the map.
 */
#include "shell/gridnav.h"

#include <cmath>

#include "core/clipbox.h"
#include "core/cube_def.h"
#include "graphics/device.h"
#include "graphics/draw_man.h"
#include "graphics/zoom_win.h"
#include "kit/ui_geo.h"
#include "shell/cubeview.h"
#include "shell/modenum.h"
#include "shell/projfile.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"
#include "widgets/filesel.h"
#include "widgets/goto.h"
#include "widgets/helpbar.h"
#include "widgets/helpsys.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

// Both are shared by the navigator modules and indexed by view. Enter fills them with the full
// extents, so a window kept in one module does not carry over into the next.
ZOOM_RECORD GRID_NAV_MODULE::saved_zoom[3];
ZOOM_RECORD GRID_NAV_MODULE::full_zoom[3];

const char *const GRID_NAV_MODULE::VALUE_BLANKS = "                 ";

namespace {

// Events of the navigator.
enum
{
	NAV_HELP = 1009,
	STEP_FORWARD = 10061,
	STEP_BACK = 10062,
	ZOOM_IN = 10059,
	ZOOM_OUT = 10078,
	PAN = 10079,
	VIEW_LAYER = 10080,
	VIEW_ROW = 10081,
	VIEW_COLUMN = 10082,
	LEAVE_MODULE = 10117,
	EXAGGERATION = 10200,
	APPLY_EXAGGERATION = 10201,
	IMPORT_DXF = 10202,
	DXF_CHOSEN = 10203,
	OVERLAY_CONTROL = 10204,
	STEP_BACK_FIVE = 15025,
	STEP_FORWARD_FIVE = 15026,
	GO_TO_DIALOG = 15027,
	ZOOM_TO_SAVED = 31013,
	CANCEL_ONLY = -7
};

// The ten tool buttons: text, event, help context. The 3-D button keeps -7 and sends nothing.
const struct
{
	const char *text;
	EVENT_TYPE event;
	UI_HELP_CONTEXT help;
} TOOLS[GRID_NAV_MODULE::TOOL_BUTTONS] = {{"Help", NAV_HELP, 10014}, {"3-D", CANCEL_ONLY, 8}, {"Save", SAVE_DATA, 9},
	{"DXF", IMPORT_DXF, 10}, {"Zoom+", ZOOM_IN, 11}, {"Zoom-", ZOOM_OUT, 12}, {"Pan", PAN, 13},
	{"Exag.", EXAGGERATION, 14}, {"Layers", OVERLAY_CONTROL, 15}, {"Menu", MAIN_MENU_BUTTON, 16}};
// The tool row, in tenths of a cell: ten buttons from under the map's left edge, narrow
// enough that all of them fit in the 640-pixel main window.
const int TOOL_ROW_LEFT = 168;
// It is also the width of a button, so the row runs without gaps from 168 to 168 + 10 * 57 = 738
// tenths of a cell.
const int TOOL_ROW_STEP = 57;
const int TOOL_ROW_TOP = 155;
// How far the panel and the tool row stay above the client area's bottom: ten tenths of a
// cell, which keeps them clear of the hint bar.
const int BOTTOM_OFFSET = 10 * UI_DISPLAY::CELL_HEIGHT / 10;

// The view a pick tool's slice is shown in.
int Tool_Target_View(int tool)
{
	switch (tool)
	{
	case GRID_NAV_MODULE::PICK_COLUMN:
		return By_Column;
	case GRID_NAV_MODULE::PICK_ROW:
		return By_Row;
	case GRID_NAV_MODULE::PICK_LAYER:
		return By_Layer;
	default:
		return -1;
	}
}

// Both bits are needed: the button is down and it changed with this event. A move with the button
// held has the first bit alone and is no press.
int Left_Pressed(const UI_EVENT &event)
{
	return (event.rawCode & M_LEFT) && (event.rawCode & M_LEFT_CHANGE);
}

int Right_Pressed(const UI_EVENT &event)
{
	return (event.rawCode & M_RIGHT) && (event.rawCode & M_RIGHT_CHANGE);
}

// A view's coordinates of a point of the domain's view lines.
PLANE_POINT View_Point(const POINT_3D &p, int view)
{
	switch (view)
	{
	case By_Row:
		return PLANE_POINT{p.x, p.z};
	case By_Column:
		return PLANE_POINT{p.y, p.z};
	default:
		return PLANE_POINT{p.x, p.y};
	}
}

// Chooses the event at the click, from the Shift state STEP_BUTTON::Event stored at the press. The
// state is cleared once used, so a later selection without a mouse press, as from the keyboard,
// steps by one slice. The cast holds because STEP_BUTTON's constructor installs this function.
EVENT_TYPE Step_Button_Function(UI_WINDOW_OBJECT *object, UI_EVENT &, EVENT_TYPE ccode)
{
	if (ccode != L_SELECT)
		return ccode;
	STEP_BUTTON *button = static_cast<STEP_BUTTON *>(object);
	EVENT_TYPE type = button->shift_held ? button->Five_Step_Event() : button->Step_Event();
	button->shift_held = 0;
	Post_To(Kit_Owner_Window(button), type);
	return ccode;
}

} // namespace

void Reset_Selection_Box(SELECTION_BOX *box)
{
	if (box)
		*box = SELECTION_BOX();
}

// The result modes are matched as a range, so a mode added between MODE_HEAD_VIEW and
// MODE_RESULT_ANNOTATION counts as output. What is neither run nor output falls to input, the main
// menu's mode included unless it lies in that range.
OVERLAY_ORDER_KIND Overlay_Order_Kind(int mode)
{
	if (mode == MODE_RUN)
		return OVERLAY_ORDER_RUN;
	if (mode >= MODE_HEAD_VIEW && mode <= MODE_RESULT_ANNOTATION)
		return OVERLAY_ORDER_OUTPUT;
	return OVERLAY_ORDER_INPUT;
}

// The order file's group of the mode the owner window is in.
static OVERLAY_ORDER_KIND Owner_Order_Kind(UIW_WINDOW *owner)
{
	std::unique_ptr<int> mode(owner ? Ask(owner, RET_CURRENT_MODE) : nullptr);
	return Overlay_Order_Kind(mode ? *mode : MODE_MAIN_MENU);
}

// The record is made at the first call, so the program's start can install window makers whatever
// the order in which files are initialized. The users here test a maker before calling it; one not
// installed opens no window.
GRID_NAV_SERVICES &Grid_Nav_Services()
{
	static GRID_NAV_SERVICES services;
	return services;
}

// ---------------------------------------------------------------- navigation panel

NAVIGATION_PANEL::NAVIGATION_PANEL(int left, int top, int width, int height)
	: UIW_WINDOW(left, top, width, height, WOF_MINICELL)
{
	woStatus |= WOS_OWNERDRAW;
	palette = UI_PALETTE{PTN_SOLID_FILL, BLACK, LIGHTGRAY};
}

NAVIGATION_PANEL::~NAVIGATION_PANEL()
{
}

EVENT_TYPE NAVIGATION_PANEL::Event(const UI_EVENT &event)
{
	return UIW_WINDOW::Event(event);
}

// Fills the panel, draws the etched lines and then sends S_DRAW to the children, in that order,
// because the fill covers the cube and the read-out.
EVENT_TYPE NAVIGATION_PANEL::DrawItem(const UI_EVENT &, EVENT_TYPE)
{
	if (!display)
		return 1;
	const UI_REGION &r = trueRegion;
	UI_PALETTE fill{PTN_SOLID_FILL, palette.colorBackground, palette.colorBackground};
	UI_PALETTE dark{PTN_SOLID_FILL, DARKGRAY, DARKGRAY};
	UI_PALETTE light{PTN_SOLID_FILL, WHITE, WHITE};
	display->VirtualGet(screenID, r);
	display->Rectangle(screenID, r, &fill, 0, 1);
	// Etched lines: the top, under the cube, between the coordinates and the cell numbers
	// (their prompts stand at 53 and 59 tenths of a cell), and the bottom.
	int cube_bottom = r.top + 4 * display->cellHeight;
	// Multiplied before it is divided: with cells 20 pixels high this is 59 * 20 / 10 = 118, where
	// 59 / 10 first would give 5 * 20 = 100.
	int between = r.top + 59 * display->cellHeight / 10;
	int rows[][2] = {{r.top, 1}, {cube_bottom, 1}, {between, 0}, {r.bottom, 0}};
	for (auto &row : rows)
	{
		display->Line(screenID, r.left, row[0], r.right, row[0], &dark);
		if (row[1])
			display->Line(screenID, r.left, row[0] + 1, r.right, row[0] + 1, &light);
	}
	display->VirtualPut(screenID);
	for (UI_WINDOW_OBJECT *child = First(); child; child = child->Next())
		child->Event(UI_EVENT(S_DRAW));
	return 1;
}

// ---------------------------------------------------------------- step buttons

STEP_BUTTON::STEP_BUTTON(int left, int top, int width, const char *text, EVENT_TYPE step_, EVENT_TYPE five_steps_,
	UI_HELP_CONTEXT helpContext_)
	: MENU_BUTTON(left, top, width, text, BTF_NO_TOGGLE, WOF_MINICELL | WOF_JUSTIFY_CENTER, Step_Button_Function, 0,
		  helpContext_),
	  step(step_), five_steps(five_steps_)
{
}

EVENT_TYPE STEP_BUTTON::Event(const UI_EVENT &event)
{
	// The press tells whether Shift is held; the click that follows steps once, by one
	// slice or by five.
	if (event.type == E_MSWINDOWS &&
		(event.message.message == WM_LBUTTONDOWN || event.message.message == WM_LBUTTONDBLCLK))
		shift_held = (event.message.wParam & MK_SHIFT) != 0;
	return MENU_BUTTON::Event(event);
}

// ---------------------------------------------------------------- construction

GRID_NAV_MODULE::GRID_NAV_MODULE(UIW_WINDOW *owner_) : MODULE(owner_)
{
	if (owner)
	{
		status_bar = Ask(owner, RET_STATUS_BAR);
		domain = Ask(owner, RET_MODEL_DOMAIN);
		drawing_manager = Ask(owner, RET_DRAWING_MANAGER);
		file_dialog = Ask(owner, RET_FILE_DIALOG);
		device = drawing_manager ? drawing_manager->Current_Device() : nullptr;
		if (!device)
			device = Ask(owner, RET_SCREEN_DEVICE);
	}
	mouse = eventManager ? eventManager->Get_Device(E_MOUSE) : nullptr;

	// The widgets are made here but stay outside the owner window until Enter adds them. The
	// module keeps ownership throughout, so they survive Leave and serve the next Enter.
	panel = new NAVIGATION_PANEL(0, 90, 160, 80);
	cube = new CUBE_VIEW(0, 0, 16, 4);
	*panel + cube;
	static const char *const coordinate_texts[3] = {"X :", "Y :", "Z : "};
	static const char *const cell_texts[3] = {"Row    (I): ", "Column (J): ", "Layer  (K): "};
	static const int coordinate_rows[3] = {41, 47, 53};
	static const int cell_rows[3] = {59, 66, 72};
	for (int i = 0; i < 3; ++i)
	{
		coordinate_labels[i] = new LABEL_PROMPT(10, coordinate_rows[i], coordinate_texts[i]);
		coordinate_values[i] = new LABEL_PROMPT(35, coordinate_rows[i], VALUE_BLANKS);
		cell_labels[i] = new LABEL_PROMPT(10, cell_rows[i], cell_texts[i]);
		cell_values[i] = new LABEL_PROMPT(120, cell_rows[i], VALUE_BLANKS);
		*panel + coordinate_labels[i] + coordinate_values[i] + cell_labels[i] + cell_values[i];
	}

	const BTF_FLAGS sends = BTF_NO_TOGGLE | BTF_SEND_MESSAGE;
	const WOF_FLAGS tenths = WOF_MINICELL | WOF_JUSTIFY_CENTER;
	view_buttons[By_Column] = new MENU_BUTTON(10, 2, 140, "View Column", sends, tenths, nullptr, VIEW_COLUMN, 17);
	view_buttons[By_Row] = new MENU_BUTTON(10, 8, 140, "View Row", sends, tenths, nullptr, VIEW_ROW, 18);
	view_buttons[By_Layer] = new MENU_BUTTON(10, 14, 140, "View Layer", sends, tenths, nullptr, VIEW_LAYER, 19);
	previous_button = new STEP_BUTTON(70, 20, 80, "Previous", STEP_BACK, STEP_BACK_FIVE, 20);
	next_button = new STEP_BUTTON(70, 26, 80, "Next", STEP_FORWARD, STEP_FORWARD_FIVE, 21);
	goto_button = new HELP_BUTTON(10, 20, 60, "Goto", sends, tenths, nullptr, GO_TO_DIALOG, 22);

	for (int i = 0; i < TOOL_BUTTONS; ++i)
	{
		BTF_FLAGS flags = TOOLS[i].event == CANCEL_ONLY ? BTF_NO_TOGGLE : sends;
		tool_buttons[i] = new MENU_BUTTON(TOOL_ROW_LEFT + TOOL_ROW_STEP * i, TOOL_ROW_TOP, TOOL_ROW_STEP, TOOLS[i].text,
			flags, tenths, nullptr, TOOLS[i].event, TOOLS[i].help);
		tool_buttons[i]->NumberID(static_cast<NUMBERID>(TOOL_BUTTON_ID + i));
		tool_constraints[i] = new UI_ATTACHMENT(tool_buttons[i], nullptr, ATCF_BOTTOM, BOTTOM_OFFSET);
	}
	panel_constraint = new UI_ATTACHMENT(panel, nullptr, ATCF_BOTTOM, BOTTOM_OFFSET);
}

// Close_Module comes first: it takes the widgets out of the owner and the constraints out of its
// geometry manager, which would otherwise be left with pointers to deleted objects.
GRID_NAV_MODULE::~GRID_NAV_MODULE()
{
	Close_Module();
	delete panel_constraint;
	for (UI_ATTACHMENT *constraint : tool_constraints)
		delete constraint;
	delete panel; // with the cube and the read-out
	for (MENU_BUTTON *button : view_buttons)
		delete button;
	delete previous_button;
	delete next_button;
	delete goto_button;
	for (MENU_BUTTON *button : tool_buttons)
		delete button;
}

void *GRID_NAV_MODULE::Information(INFO_REQUEST request, void *data, int objectID)
{
	// Only the owner, which the modules' pop-up windows find their main window by.
	return request == RET_OWNER_WINDOW ? MODULE::Information(request, data, objectID) : nullptr;
}

std::string GRID_NAV_MODULE::Project_Path() const
{
	const char *path = owner ? Ask(owner, RET_PROJECT_PATH) : nullptr;
	return path ? path : "";
}

std::string GRID_NAV_MODULE::Project_Filename(const char *extension) const
{
	const std::string path = Project_Path();
	return path.empty() ? std::string() : Project_Companion(path, extension ? extension : "");
}

// ---------------------------------------------------------------- the owner's widgets

UI_GEOMETRY_MANAGER *GRID_NAV_MODULE::Owner_Geometry() const
{
	if (!owner)
		return nullptr;
	for (UI_WINDOW_OBJECT *object = owner->SupportFirst(); object; object = object->Next())
		if (object->Inherited(ID_GEOMETRY_MANAGER))
			return static_cast<UI_GEOMETRY_MANAGER *>(object);
	return nullptr;
}

void GRID_NAV_MODULE::Add_To_Owner(UI_WINDOW_OBJECT *object, UI_ATTACHMENT *constraint)
{
	if (!owner || !object)
		return;
	// Placed where its constraint keeps it before it shows, so it never shows elsewhere.
	if (constraint && owner->Is_Shown())
	{
		object->Event(UI_EVENT(S_INITIALIZE));
		constraint->Apply(owner->clientRegion.Width(), owner->clientRegion.Height());
	}
	UI_EVENT add(S_ADD_OBJECT);
	add.data = object;
	owner->Event(add);
	if (constraint)
		if (UI_GEOMETRY_MANAGER *geometry = Owner_Geometry())
			geometry->Add(constraint);
}

// Can be called twice for the same object, as when Leave is followed by the destructor: the parent
// check makes the second call do nothing. The constraint goes first, so the geometry manager holds
// none for an object no longer in the window.
void GRID_NAV_MODULE::Remove_From_Owner(UI_WINDOW_OBJECT *object, UI_ATTACHMENT *constraint)
{
	if (!owner || !object)
		return;
	if (constraint)
		if (UI_GEOMETRY_MANAGER *geometry = Owner_Geometry())
			geometry->Subtract(constraint);
	if (object->parent != owner)
		return;
	UI_EVENT subtract(S_SUBTRACT_OBJECT);
	subtract.data = object;
	owner->Event(subtract);
}

void GRID_NAV_MODULE::Enter(int)
{
	Add_To_Owner(panel, panel_constraint);
	if (domain)
		cube->Set_View(domain->Show_By());
	Update_Cube();
	for (MENU_BUTTON *button : {view_buttons[By_Column], view_buttons[By_Row], view_buttons[By_Layer]})
		Add_To_Owner(button, nullptr);
	Add_To_Owner(previous_button, nullptr);
	Add_To_Owner(next_button, nullptr);
	Add_To_Owner(goto_button, nullptr);
	for (int i = 0; i < TOOL_BUTTONS; ++i)
	{
		tool_buttons[i]->woStatus &= ~WOS_CURRENT;
		Add_To_Owner(tool_buttons[i], tool_constraints[i]);
	}
	if (owner)
		owner->helpContext = 1;
	Reset_Selection_Box(&selection);
	tool = NO_TOOL;
	rubber_band = 1; // nothing of this module is drawn on the map yet
	Set_Modified(0);
	// Both records start equal to the present extents, so Refit_Views finds nothing to do until
	// the grid's extents change.
	for (int view = PLAN; view <= COLUMN_VIEW; ++view)
		saved_zoom[view] = full_zoom[view] = Full_Extent(view);
	if (domain)
		Match_View_Buttons(domain->Show_By());
	Show_Slice_Numbers();
}

void GRID_NAV_MODULE::Leave()
{
	leave_answered = 0;
	Close_Module();
}

void GRID_NAV_MODULE::Close_Module()
{
	Remove_From_Owner(panel, panel_constraint);
	for (MENU_BUTTON *button : view_buttons)
	{
		button->Release();
		Remove_From_Owner(button, nullptr);
	}
	for (STEP_BUTTON *button : {previous_button, next_button})
	{
		button->Release();
		Remove_From_Owner(button, nullptr);
	}
	Remove_From_Owner(goto_button, nullptr);
	for (int i = 0; i < TOOL_BUTTONS; ++i)
	{
		Remove_From_Owner(tool_buttons[i], tool_constraints[i]);
		tool_buttons[i]->Release();
	}
}

// Keeps one view button pressed at a time. The loop relies on By_Layer, By_Row and By_Column being
// consecutive numbers that also index view_buttons.
void GRID_NAV_MODULE::Match_View_Buttons(int view)
{
	for (int v = By_Layer; v <= By_Column; ++v)
		if (v == view)
			view_buttons[v]->Press();
		else
			view_buttons[v]->Release();
}

void GRID_NAV_MODULE::Status_Text(const char *text)
{
	if (status_bar)
		status_bar->Information(I_SET_TEXT, const_cast<char *>(text));
}

void GRID_NAV_MODULE::Set_Value(LABEL_PROMPT *prompt, const std::string &text)
{
	prompt->DataSet(text.c_str());
}

// ---------------------------------------------------------------- events

EVENT_TYPE GRID_NAV_MODULE::Event(const UI_EVENT &event)
{
	// An event dealt with answers its own type, S_UNKNOWN one that others may still handle.
	// S_CHANGED and S_SIZE do both: they end the tool, whose band would not fit the new layout,
	// and answer S_UNKNOWN.
	EVENT_TYPE type = event.type;
	switch (type)
	{
	case S_CHANGED:
	case S_SIZE:
		Set_Tool(NO_TOOL);
		return S_UNKNOWN;
	case E_MOUSE:
		return Mouse_Event(event);
	case REFRESH_VIEW:
		Refit_Views();
		return type;
	case NAV_HELP:
	case TOOL_ENDS:
		Set_Tool(NO_TOOL);
		return type;
	case REDRAW_VIEW:
		if (drawing_manager && !(owner && (owner->woStatus & WOS_CURRENT)))
			drawing_manager->DrawItem(event, type);
		return type;
	case ZOOM_IN:
		// Pressed while the first corner is awaited, the button changes nothing. With the second
		// corner awaited, Set_Tool first removes the box and then starts over.
		if (tool != ZOOM_FIRST_CORNER)
		{
			Set_Tool(ZOOM_FIRST_CORNER);
			tool_buttons[ZOOM_BUTTON - 1]->Press();
		}
		return type;
	case STEP_FORWARD:
		Step_Forward(1);
		return type;
	case STEP_BACK:
		Step_Back(1);
		return type;
	case STEP_FORWARD_FIVE:
		Step_Forward(5);
		return type;
	case STEP_BACK_FIVE:
		Step_Back(5);
		return type;
	case RE_INIT_DONE:
		return type;
	case ZOOM_OUT:
		Set_Tool(NO_TOOL);
		Zoom_Full();
		return type;
	case PAN:
		if (tool != PAN_FIRST_POINT)
		{
			Set_Tool(PAN_FIRST_POINT);
			tool_buttons[PAN_BUTTON - 1]->Press();
		}
		return type;
	case VIEW_LAYER:
	case VIEW_ROW:
	case VIEW_COLUMN:
		return View_Button_Event(type);
	case MAIN_MENU:
		Post(TO_MAIN_MENU);
		return type;
	case MAIN_MENU_BUTTON:
		// Leaving takes two events so that the question can stand between them: MAIN_MENU_BUTTON
		// asks when there are unsaved changes, and MAIN_MENU, passed as the question's follow-up
		// or posted at once, goes on without asking again.
		if (Is_Modified() && !leave_answered)
			Ask_Before_Leaving(MAIN_MENU);
		else
			Post(MAIN_MENU);
		return type;
	case LEAVE_MODULE:
		Post_Mode_Change(mode);
		return type;
	case SWITCH_MODE:
		// Kept in a member because LEAVE_MODULE arrives later, possibly after the question, and
		// reads the wanted mode from there.
		mode = Event_Mode(event);
		if (Is_Modified() && !leave_answered)
			Ask_Before_Leaving(LEAVE_MODULE);
		else
			Post(LEAVE_MODULE);
		return type;
	case EXAGGERATION:
		Set_Tool(NO_TOOL);
		if (Grid_Nav_Services().vertical_exaggeration_window && windowManager)
			if (UIW_WINDOW *window = Grid_Nav_Services().vertical_exaggeration_window(5, 5, &vertical_exaggeration))
				windowManager->Add(window);
		return type;
	case APPLY_EXAGGERATION:
		Apply_Exaggeration();
		return type;
	case IMPORT_DXF:
		Set_Tool(NO_TOOL);
		Open_DXF_Dialog();
		return type;
	case DXF_CHOSEN:
		Import_DXF_Map();
		return type;
	case OVERLAY_CONTROL:
		Set_Tool(NO_TOOL);
		if (Grid_Nav_Services().overlay_control_window && windowManager && drawing_manager)
			if (UIW_WINDOW *window = Grid_Nav_Services().overlay_control_window(drawing_manager, Owner_Order_Kind(owner)))
				windowManager->Add(window);
		return type;
	case GO_TO_WINDOW::GO_TO_SLICE:
	{
		// The event carries a number allocated for it, which is deleted here whether or not there
		// is a domain to use it.
		int32_t *number = static_cast<int32_t *>(event.data);
		if (number)
			Go_To_Slice(*number);
		delete number;
		return type;
	}
	case GO_TO_DIALOG:
		Set_Tool(NO_TOOL);
		if (domain && windowManager)
		{
			int view = domain->Show_By();
			// Limits and start value are numbers as shown to the user: of 12 rows, row index 0 is
			// offered as 12 and index 11 as 1.
			int highest = view == By_Row ? domain->Rows() : view == By_Column ? domain->Columns() : domain->Layers();
			int current = view == By_Row ? domain->Rows() - domain->Current_Row()
				: view == By_Column ? domain->Current_Column() + 1
									: domain->Layers() - domain->Current_Layer();
			windowManager->Add(new GO_TO_WINDOW(view, 1, highest, current));
		}
		return type;
	case KEY_EVENT:
		return Key_Event(event);
	case ZOOM_WINDOW::ZOOM_CHOSEN:
		// The zoom dialog was given the addresses of anchor and last_end, so they hold the chosen
		// corners now. The window being left is saved before Zoom_Window replaces it.
		if (domain && device && Window_Inside_Extents())
			Save_View_Window(domain->Show_By());
		Zoom_Window(anchor, last_end);
		return type;
	case ZOOM_TO_SAVED:
	{
		double *window = static_cast<double *>(event.data);
		if (window && device)
		{
			// top, bottom, left, right: a window fitted to the map when it was kept.
			device->Set_View_Min(window[2], window[1]);
			device->Set_View_Max(window[3], window[0]);
			Post(REDRAW_VIEW);
		}
		delete[] window;
		return type;
	}
	default:
		return S_UNKNOWN;
	}
}

EVENT_TYPE GRID_NAV_MODULE::Key_Event(const UI_EVENT &event)
{
	// Only the key itself: the character messages of letters carry the same numbers.
	unsigned message = event.message.message;
	if (message != WM_KEYDOWN && message != WM_SYSKEYDOWN)
		return S_UNKNOWN;
	int key = event.key.value;
	// F2 to F9 select buttons 1 to 8 of TOOLS, from "3-D" to "Layers": F2 gives index 1 and F9
	// index 8. Help at 0 and Menu at 9 have no key here.
	if (key >= VK_F2 && key <= VK_F9)
	{
		tool_buttons[key - VK_F2 + 1]->Select();
		return event.type;
	}
	return S_UNKNOWN;
}

void GRID_NAV_MODULE::Ask_Before_Leaving(EVENT_TYPE follow_up, const char *text)
{
	// An earlier question is closed first, so two with different follow-ups cannot stand side by
	// side. The serial number is kept with the pointer because the address of a closed window may
	// be used again by another.
	MODULE_WINDOWS::Close_Window(leave_question.first, leave_question.second);
	leave_question = {nullptr, 0};
	if (!windowManager)
		return;
	UIW_WINDOW *question = new SAVE_FILE_WINDOW(30, 5, text ? text : Save_Question(), follow_up);
	leave_question = {question, question->Serial()};
	windowManager->Add(question);
}

// ---------------------------------------------------------------- tools

int GRID_NAV_MODULE::Set_Tool(int new_tool)
{
	// The old tool is ended before the new one is stored, while anchor, last_end and selection
	// still tell what is on the map. The steps within one tool, from first to second point and
	// back, set the member directly and leave the button pressed.
	if (new_tool == tool)
		return 1;
	switch (tool)
	{
	case PICK_COLUMN:
	case PICK_ROW:
	case PICK_LAYER:
		view_buttons[Tool_Target_View(tool)]->Release();
		Erase_Highlight();
		Reset_Selection_Box(&selection);
		Update_Cube();
		break;
	case ZOOM_FIRST_CORNER:
		tool_buttons[ZOOM_BUTTON - 1]->Release();
		break;
	case ZOOM_SECOND_CORNER:
		if (rubber_band == 0)
		{
			Draw_Rubber_Box(anchor, last_end);
			rubber_band = 1;
		}
		tool_buttons[ZOOM_BUTTON - 1]->Release();
		break;
	case PAN_FIRST_POINT:
		tool_buttons[PAN_BUTTON - 1]->Release();
		break;
	case PAN_SECOND_POINT:
		if (rubber_band == 0)
		{
			Draw_Rubber_Line(anchor, last_end);
			rubber_band = 1;
		}
		tool_buttons[PAN_BUTTON - 1]->Release();
		break;
	default:
		break;
	}
	// After a pick the button of the view on screen is pressed again, so that the view buttons
	// name what is shown and not what was asked for.
	if (domain && view_buttons[By_Layer]->Tool_State() >= 0 && view_buttons[By_Row]->Tool_State() >= 0 &&
		view_buttons[By_Column]->Tool_State() >= 0)
	{
		int view = domain->Show_By();
		if (view <= By_Column)
			view_buttons[view]->Press();
	}
	tool = new_tool;
	return 1;
}

EVENT_TYPE GRID_NAV_MODULE::View_Button_Event(EVENT_TYPE type)
{
	// Set_Tool returns at once when the same view button is pressed twice, so the highlight of the
	// running pick is removed here before the selection is reset.
	if (tool >= PICK_COLUMN && tool <= PICK_LAYER && rubber_band == 0 &&
		(selection.row >= 0 || selection.column >= 0 || selection.layer >= 0))
	{
		Erase_Highlight();
		Reset_Selection_Box(&selection);
		rubber_band = 1;
	}
	int pick = type == VIEW_LAYER ? PICK_LAYER : type == VIEW_ROW ? PICK_ROW : PICK_COLUMN;
	Set_Tool(pick);
	int view = Tool_Target_View(pick);
	static const char *const shown[3] = {"View domain by layer", "View domain by row", "View domain by column"};
	static const char *const asked[3] = {
		"Select which layer to view", "Select which row to view", "Select which column to view"};
	// In the view already shown there is nothing to pick and its button stays pressed. In another
	// view the button is released until View_Picked_Slice has changed the view.
	if (domain && domain->Show_By() == view)
	{
		Status_Text(shown[view]);
		view_buttons[view]->Press();
	}
	else
	{
		Status_Text(asked[view]);
		view_buttons[view]->Release();
	}
	Reset_Selection_Box(&selection);
	return type;
}

// ---------------------------------------------------------------- the mouse

int GRID_NAV_MODULE::Map_Position(const UI_EVENT &event, double &x, double &y) const
{
	if (!drawing_manager || !drawing_manager->Is_Shown())
		return 0;
	// Positions count from the corner of the window that got the message, so a message of another
	// window says nothing about the map; x and y are then left alone.
	SCREEN_ID native = event.message.hwnd;
	if (!native || native != drawing_manager->Own_Native())
		return 0;
	x = event.position.column;
	y = event.position.line;
	return 1;
}

// Tells the end of a drag from the end of a click, so zoom and pan work by two clicks or by press,
// drag and release. The start point is turned back into pixels for the comparison: a release 4
// pixels away is still a click, one more than 4 away in x or y is a drag.
int GRID_NAV_MODULE::Drag_Released(const UI_EVENT &event, double x, double y, const PLANE_POINT &from) const
{
	const int DRAG_PIXELS = 4; // a hand's tremble during a click moves less
	if (!device || !(event.rawCode & M_LEFT_CHANGE) || (event.rawCode & M_LEFT))
		return 0;
	return std::abs(x - device->Map_X(from.x)) > DRAG_PIXELS || std::abs(y - device->Map_Y(from.y)) > DRAG_PIXELS;
}

int GRID_NAV_MODULE::In_Draw_Region(double x, double y) const
{
	if (!device)
		return 0;
	const int *draw = device->Draw_Region();
	return draw[2] > draw[0] && draw[3] > draw[1] && x >= draw[0] && x <= draw[2] && y >= draw[1] && y <= draw[3];
}

EVENT_TYPE GRID_NAV_MODULE::Mouse_Event(const UI_EVENT &event)
{
	double px = 0.0, py = 0.0;
	int on_map = Map_Position(event, px, py);
	int left_pressed = Left_Pressed(event);
	if (!(owner && (owner->woStatus & WOS_CURRENT)))
	{
		if (drawing_manager && drawing_manager->LogicalEvent(event) == L_VIEW)
		{
			UI_POSITION at;
			at.column = static_cast<int>(px);
			at.line = static_cast<int>(py);
			if (on_map && drawing_manager->trueRegion.Overlap(at))
			{
				// The pointer shape is stored at the entry alone. Storing it at later moves would
				// keep the map's own pointer as the one to restore when the mouse leaves.
				if (!pointer_on_map && mouse)
					pointer_before_map = mouse->state;
				pointer_on_map = 1;
				UI_EVENT moved = event;
				moved.position = at;
				drawing_manager->Event(moved);
			}
			else if (pointer_on_map)
			{
				pointer_on_map = 0;
				MOUSE_PREVIOUS_STATE(eventManager, pointer_before_map);
			}
		}
		// A press on "Previous" or "Next" steps through the button's own selection only:
		// stepping here as well would take two slices per click.
	}
	if (!domain || !device)
		return event.type;

	if (on_map && In_Draw_Region(px, py))
	{
		device->Device_To_World(px, py, &cursor.x, &cursor.y);
		Show_Cursor_Position(cursor.x, cursor.y);
		Show_Cursor_Cell(cursor.x, cursor.y);
		// The highlight or band follows the cursor before the click is looked at, so a click takes
		// the slice under it even when no move came before.
		switch (tool)
		{
		case PICK_COLUMN:
		case PICK_ROW:
		case PICK_LAYER:
			Find_Under_Cursor();
			break;
		case ZOOM_SECOND_CORNER:
			Move_Rubber_Box(anchor, last_end, cursor);
			last_end = cursor;
			break;
		case PAN_SECOND_POINT:
			Move_Rubber_Line(anchor, last_end, cursor);
			last_end = cursor;
			break;
		default:
			break;
		}
		if (left_pressed)
			switch (tool)
			{
			case ZOOM_FIRST_CORNER:
				// The band starts without length, and rubber_band = 1 says it is not drawn yet, so
				// the next move draws it without trying to remove an old one.
				anchor = last_end = cursor;
				rubber_band = 1;
				tool = ZOOM_SECOND_CORNER;
				break;
			case ZOOM_SECOND_CORNER:
				Zoom_Window(anchor, cursor);
				break;
			case ZOOM_OUT_ON_CLICK:
				Zoom_Full();
				break;
			case PAN_FIRST_POINT:
				anchor = last_end = cursor;
				rubber_band = 1;
				tool = PAN_SECOND_POINT;
				break;
			case PAN_SECOND_POINT:
				Pan(cursor);
				break;
			case PICK_COLUMN:
			case PICK_ROW:
			case PICK_LAYER:
				// A click where no slice is highlighted changes no view, and the pick goes on
				// waiting for the next one.
				if (View_Picked_Slice(tool))
					Set_Tool(NO_TOOL);
				break;
			default:
				break;
			}
		else if (Drag_Released(event, px, py, anchor))
			switch (tool)
			{
			case ZOOM_SECOND_CORNER:
				Zoom_Window(anchor, cursor);
				break;
			case PAN_SECOND_POINT:
				Pan(cursor);
				break;
			default:
				break;
			}
		if (Right_Pressed(event) && (tool == ZOOM_FIRST_CORNER || tool == ZOOM_SECOND_CORNER))
			Open_Zoom_Dialog();
	}
	else
	{
		Erase_Highlight();
		// Off the map the band is removed but the tool and its anchor stay, so the next move over
		// the map draws it anew. Erase_Highlight above shares rubber_band and sets it to 1 after
		// removing a highlight, which keeps the two from being removed twice.
		if (rubber_band == 0 && (tool == ZOOM_SECOND_CORNER || tool == PAN_SECOND_POINT))
		{
			if (tool == ZOOM_SECOND_CORNER)
				Draw_Rubber_Box(anchor, last_end);
			else
				Draw_Rubber_Line(anchor, last_end);
			rubber_band = 1;
		}
		Clear_Cursor_Position();
		Show_Slice_Numbers();
	}
	return event.type;
}

// Before a first corner is set the dialog starts from the visible window, afterwards from the
// anchor and the last point of the box. It works on the members themselves, and ZOOM_CHOSEN then
// reads them. Mouse_Event has already made sure of the domain and the device.
void GRID_NAV_MODULE::Open_Zoom_Dialog()
{
	if (tool == ZOOM_FIRST_CORNER)
	{
		anchor = PLANE_POINT{device->View_Min_X(), device->View_Min_Y()};
		last_end = PLANE_POINT{device->View_Max_X(), device->View_Max_Y()};
	}
	GRID_NAV_SERVICES &services = Grid_Nav_Services();
	if (!services.zoom_window || !windowManager)
		return;
	MODEL_UNITS *units = Ask(owner, RET_MODEL_UNITS);
	if (UIW_WINDOW *window = services.zoom_window(5, 5, cursor, &anchor, &last_end, units, &Saved_Zoom(domain->Show_By())))
		windowManager->Add(window);
}

// ---------------------------------------------------------------- picking a slice

void GRID_NAV_MODULE::Find_Under_Cursor()
{
	// A slice can be picked in a view that cuts across it: a layer in either section, a row in the
	// layer or column view. Otherwise the index stays -1 and Move_Highlight takes an old highlight
	// away.
	int view = domain->Show_By();
	int index = -1;
	switch (tool)
	{
	case PICK_COLUMN:
		if (view == By_Layer || view == By_Row)
			index = selection.found_column = domain->Find_Column(cursor.x);
		break;
	case PICK_ROW:
		if (view == By_Layer)
			index = selection.found_row = domain->Find_Row(cursor.y);
		else if (view == By_Column)
			index = selection.found_row = domain->Find_Row(cursor.x);
		break;
	case PICK_LAYER:
		if (view == By_Row || view == By_Column)
			index = selection.found_layer = domain->View_Point_Cell_Bounds(cursor.x, cursor.y, nullptr, nullptr);
		break;
	default:
		return;
	}
	Move_Highlight(index);
}

// The highlighted index of the current pick tool.
static int &Highlighted(SELECTION_BOX &box, int tool)
{
	switch (tool)
	{
	case GRID_NAV_MODULE::PICK_COLUMN:
		return box.column;
	case GRID_NAV_MODULE::PICK_ROW:
		return box.row;
	default:
		return box.layer;
	}
}

void GRID_NAV_MODULE::Move_Highlight(int index)
{
	int &shown = Highlighted(selection, tool);
	// Drawing the same strip again would erase it, so an unchanged index is left alone. From row 3
	// to row 4, row 3 is drawn a second time and vanishes, its index becomes -1, and row 4 is
	// drawn and stored.
	if (index == shown)
		return;
	Erase_Highlight();
	if (index < 0)
		return;
	shown = index;
	selection.count = 1;
	Draw_Highlight(tool, index);
	rubber_band = 0;
	Hover_Cube(tool, index);
}

// Looks at the three kinds of pick, whatever the tool now is. The strip disappears by being drawn
// once more exactly as before, so this has to run before the view mode, the extents or the visible
// window change; later it would leave the old strip and draw another.
void GRID_NAV_MODULE::Erase_Highlight()
{
	for (int pick : {PICK_COLUMN, PICK_ROW, PICK_LAYER})
	{
		int &shown = Highlighted(selection, pick);
		if (shown < 0)
			continue;
		Draw_Highlight(pick, shown);
		shown = -1;
		selection.count = 0;
		rubber_band = 1;
		Hover_Cube(pick, -1);
	}
}

void GRID_NAV_MODULE::Hover_Cube(int pick, int index)
{
	if (!domain)
		return;
	switch (pick)
	{
	case PICK_COLUMN:
		cube->Hover_Column(static_cast<float>(index >= 0 ? index : domain->Current_Column()),
			static_cast<float>(domain->Columns()));
		break;
	case PICK_ROW:
		cube->Hover_Row(static_cast<float>(index >= 0 ? index : domain->Current_Row()), static_cast<float>(domain->Rows()));
		break;
	default:
		cube->Hover_Layer(static_cast<float>(index >= 0 ? index : domain->Current_Layer()),
			static_cast<float>(domain->Layers()));
		break;
	}
}

void GRID_NAV_MODULE::Draw_Highlight(int pick, int index)
{
	if (!domain || !device)
		return;
	int view = domain->Show_By();
	// A view mode the domain does not have draws nothing.
	if (view > By_Column)
		return;
	DLLIST<POINT_3D> strip;
	// A column stands upright in the layer view and in a row section, a row only in a column
	// section. A row in the layer view and a layer in a section lie flat.
	int vertical = (pick == PICK_COLUMN && view != By_Column) || (pick == PICK_ROW && view == By_Column);
	if (vertical)
		domain->Vertical_Strip(strip, index);
	else
		domain->Horizontal_Strip(strip, index);
	std::vector<PLANE_POINT> outline;
	for (POINT_3D *p = strip.First(); p; p = strip.Next())
		outline.push_back(View_Point(*p, view));
	if (outline.size() < 2)
		return;
	outline.push_back(outline.front());
	// The part outside the visible window is cut off. From here on count is taken as the number of
	// points the clip left, and fewer than two draw nothing.
	CLIP_BOX box(device->View_Min_X(), device->View_Min_Y(), device->View_Max_X(), device->View_Max_Y());
	int count = static_cast<int>(outline.size());
	std::vector<PLANE_POINT> visible = box.Clip_Polygon(count, outline.data());
	if (count < 2)
		return;
	std::vector<double> points;
	for (int i = 0; i < count; ++i)
	{
		points.push_back(visible[i].x);
		points.push_back(visible[i].y);
	}
	device->Polygon(count, points.data(), HIGHLIGHT_COLOUR, 0, 1);
}

int GRID_NAV_MODULE::View_Picked_Slice(int pick)
{
	int view = Tool_Target_View(pick);
	// A copy, not a reference: Erase_Highlight below sets the highlighted index back to -1, and
	// the slice is still needed after it.
	int index = Highlighted(selection, pick);
	if (index < 0 || !domain || !device || domain->Show_By() == view)
		return 0;
	// The highlight belongs to the view being left.
	Erase_Highlight();
	// The window of the old view is saved under that view before Set_View_Mode and Reset_View
	// replace it, so coming back finds it again.
	Save_View_Window(domain->Show_By());
	switch (view)
	{
	case By_Row:
		domain->Set_Current_Row(index);
		break;
	case By_Column:
		domain->Set_Current_Column(index);
		break;
	default:
		domain->Set_Current_Layer(index);
		break;
	}
	domain->Set_View_Mode(static_cast<uint8_t>(view));
	Set_View_Extents(view);
	device->Reset_View();
	cube->Set_View(view);
	Update_Cube();
	device->Set_Y_Factor(view == By_Layer ? 1.0 : vertical_exaggeration);
	Post(REFRESH_VIEW);
	Post(READ_DATA);
	ZOOM_RECORD full;
	full.top = device->Max_Y();
	full.bottom = device->Min_Y();
	full.left = device->Min_X();
	full.right = device->Max_X();
	// A saved window equal to the full extents needs a plain redraw. Another one is sent as an
	// event behind REFRESH_VIEW, because Refit_Views may reset the view and would undo a window
	// set here.
	if (saved_zoom[view] == full)
		Post(REDRAW_VIEW);
	else
		Post_Saved_Zoom(saved_zoom[view]);
	return 1;
}

// The four numbers travel as top, bottom, left, right, the order ZOOM_TO_SAVED reads them in. The
// array belongs to the event and is deleted by its handler; when the queue does not take the
// event, it is deleted here.
void GRID_NAV_MODULE::Post_Saved_Zoom(const ZOOM_RECORD &zoom)
{
	if (!eventManager)
		return;
	UI_EVENT event(ZOOM_TO_SAVED);
	double *window = new double[4]{zoom.top, zoom.bottom, zoom.left, zoom.right};
	event.data = window;
	event.Set_Target(owner);
	if (eventManager->Put(event) != 0)
		delete[] window;
}

// ---------------------------------------------------------------- DXF site maps

void GRID_NAV_MODULE::Open_DXF_Dialog()
{
	// The file dialog is the owner's and serves others too. While it is on screen its title, types
	// and reply event are left alone.
	if (!DXF_Map_Services() || !file_dialog || !windowManager || windowManager->Is_Shown(file_dialog))
		return;
	file_dialog->Set_Title("Import DXF file");
	file_dialog->Clear_Types();
	file_dialog->Add_Type("*.dxf");
	file_dialog->Select_Type("*.dxf");
	// The choice comes back as DXF_CHOSEN, on which Event calls Import_DXF_Map; the cancel event
	// has no case there.
	file_dialog->replyEvent = DXF_CHOSEN;
	file_dialog->Set_Cancel_Event(CANCEL_ONLY);
	windowManager->Add(file_dialog);
}

void GRID_NAV_MODULE::Import_DXF_Map()
{
	DXF_MAP_SERVICES *services = DXF_Map_Services();
	if (!services || !file_dialog || !drawing_manager)
		return;
	// The conversion runs before the call returns, so the wait pointer is set ahead of it and
	// taken back before either outcome is shown.
	EVENT_TYPE pointer = MOUSE_WAIT(eventManager);
	DRAWING_LAYER *layer = services->Make_Map_Layer(file_dialog->File_Name().c_str(), device);
	if (layer)
	{
		layer->Set_Layer_View(domain ? domain->Show_By() : 0);
		// The same drawing imported again replaces its earlier map.
		Put_Map_Layer(drawing_manager, layer);
	}
	MOUSE_PREVIOUS_STATE(eventManager, pointer);
	if (layer)
		Post(REDRAW_VIEW);
	else if (windowManager)
		windowManager->Add(new WARNING_WINDOW(5, 5, "DXF file is damaged or corrupt"));
}
