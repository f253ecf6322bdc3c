// GRID_NAV_MODULE: the base of every module that shows the model grid. It gives each the
// same screen furniture and the same way through the model: the navigation panel (the
// view buttons, "Previous", "Next", "Goto", the navigation cube and the cursor read-out),
// ten tool buttons along the bottom with their function keys, rubber-band zooming and
// panning, DXF site-map import and the save question when a modified module is left.
// Derived modules handle their own events and pass everything else to this Event. Its Enter
// and Leave add the furniture and take it away, and a derived module's overrides add and
// take away its own tools around that.
#pragma once

#include "core/geometry.h"
#include "graphics/ovlctrl.h"
#include "graphics/zoom_win.h"
#include "shell/modenum.h"
#include "shell/module.h"
#include "widgets/helpbtn.h"

#include <string>
#include <utility>

class CUBE_VIEW;
class DEVICE;
class DRAWING_LAYER;
class DRAWING_MANAGER;
class FILE_SELECTION_DIALOG;
class MODEL_DOMAIN;
class MODEL_UNITS;
class UI_ATTACHMENT;
class UI_GEOMETRY_MANAGER;

// What is highlighted while the user picks a slice on the map, and what was last found
// under the pointer; indexes, -1 for none.
struct SELECTION_BOX
{
	int row = -1;
	int column = -1;
	int layer = -1;
	int found_row = -1;
	int found_column = -1;
	int found_layer = -1;
	int count = 0;
};
void Reset_Selection_Box(SELECTION_BOX *box);

// The group of modes whose overlay order file a mode uses: the run mode runs, the views of
// the heads to the results' annotation show results, every other mode builds the model.
OVERLAY_ORDER_KIND Overlay_Order_Kind(int mode);

// The windows the navigator opens of the drawing and grid-design subsystems. Each subsystem
// installs its own when it is built; a command whose window is missing does nothing. The
// DXF site maps come through the project file's DXF_MAP_SERVICES.
struct GRID_NAV_SERVICES
{
	// The "Vertical Exaggeration" dialog on the program's value; it posts 10201 on OK.
	UIW_WINDOW *(*vertical_exaggeration_window)(int column, int line, double *value) = nullptr;
	// The "Overlay Control" window over the drawing manager's layers, with the order file of
	// the kind Overlay_Order_Kind gives the program's mode.
	UIW_WINDOW *(*overlay_control_window)(DRAWING_MANAGER *manager, OVERLAY_ORDER_KIND kind) = nullptr;
	// The "Zoom Window" dialog: the cursor (x, y), the two corners it writes back on OK
	// before it posts ZOOM_WINDOW::ZOOM_CHOSEN, the model units and the view's saved zoom window.
	UIW_WINDOW *(*zoom_window)(int column, int line, const PLANE_POINT &cursor, PLANE_POINT *anchor,
		PLANE_POINT *end, MODEL_UNITS *units, ZOOM_RECORD *saved) = nullptr;
	// The prompt of a copy tool, installed by the property subsystem: "Click on the cells"
	// (polygon 0) or "Define regions" (1), offering the slices across the view but the one
	// shown. Its OK posts POPUP_APPLY with a new DLLIST<int> of slice indexes, its Cancel
	// POPUP_CANCELLED.
	UIW_WINDOW *(*copy_prompt)(int polygon, int view, int count, int current, MODULE *owner) = nullptr;
};
GRID_NAV_SERVICES &Grid_Nav_Services();

// Events a navigator module takes from its pop-ups and from itself: a module's pop-up window
// (a data window, the copy prompt) applied (data as the pop-up says) or cancelled; the
// "Menu" button, also posted by a module that goes back to the main menu; the view redrawn
// after the model changed under it.
enum
{
	POPUP_APPLY = 10103,
	POPUP_CANCELLED = 10106,
	MAIN_MENU_BUTTON = 10116,
	REFRESH_VIEW = 18006
};

// The panel that holds the cube and the read-out, with its own frame lines.
class NAVIGATION_PANEL : public UIW_WINDOW
{
public:
	NAVIGATION_PANEL(int left, int top, int width, int height);
	~NAVIGATION_PANEL() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	EVENT_TYPE DrawItem(const UI_EVENT &event, EVENT_TYPE ccode) override;
	const char *ClassName() const override { return "NAVIGATION_PANEL"; }
};

// "Previous" and "Next": one slice per click, five with Shift held at the press.
class STEP_BUTTON : public MENU_BUTTON
{
public:
	STEP_BUTTON(int left, int top, int width, const char *text, EVENT_TYPE step, EVENT_TYPE five_steps,
		UI_HELP_CONTEXT helpContext);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "STEP_BUTTON"; }

	EVENT_TYPE Step_Event() const { return step; }
	EVENT_TYPE Five_Step_Event() const { return five_steps; }
	int shift_held = 0; // Shift was down at the last press

private:
	EVENT_TYPE step;
	EVENT_TYPE five_steps;
};

class GRID_NAV_MODULE : public MODULE
{
public:
	enum
	{
		NO_TOOL = 0,
		PICK_COLUMN = 1,
		PICK_ROW = 2,
		PICK_LAYER = 3,
		ZOOM_FIRST_CORNER = 4,
		ZOOM_SECOND_CORNER = 5,
		ZOOM_OUT_ON_CLICK = 6,
		PAN_FIRST_POINT = 7,
		PAN_SECOND_POINT = 8
	};
	enum { TOOL_BUTTONS = 10, TOOL_BUTTON_ID = 20000, PLAN = 0, ROW_VIEW = 1, COLUMN_VIEW = 2 };
	enum { ZOOM_BUTTON = 5, PAN_BUTTON = 7 }; // tool buttons, counted from 1
	static const char *const VALUE_BLANKS; // 17 blanks: an empty read-out value
	static const int RUBBER_COLOUR = 3;
	static const int HIGHLIGHT_COLOUR = 15;

	explicit GRID_NAV_MODULE(UIW_WINDOW *owner);
	int Set_Tool(int tool) override;
	~GRID_NAV_MODULE() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	// The module publishes nothing but its owner (request 10138).
	void *Information(INFO_REQUEST request, void *data, int objectID = 0) override;

	// The open project's path, whole ("" when none is open), asked of the owner each time:
	// a Save As changes it.
	std::string Project_Path() const;
	// The project's file of this extension: its path without its extension, then this one;
	// "" when no project is open.
	std::string Project_Filename(const char *extension) const;

	// The read-out.
	void Show_Cursor_Position(double x, double y);
	void Show_Cursor_Cell(double x, double y);
	void Show_Slice_Numbers();
	void Clear_Cursor_Position();

	// Rubber bands in exclusive-or mode: drawing one twice erases it.
	void Draw_Rubber_Box(const PLANE_POINT &a, const PLANE_POINT &b);
	void Move_Rubber_Box(const PLANE_POINT &anchor, const PLANE_POINT &old_end, const PLANE_POINT &new_end);
	void Draw_Rubber_Line(const PLANE_POINT &start, const PLANE_POINT &end);
	void Move_Rubber_Line(const PLANE_POINT &anchor, const PLANE_POINT &old_end, const PLANE_POINT &new_end);

	void Step_Forward(int count);
	void Step_Back(int count);
	void Go_To_Slice(int number);
	void Zoom_Full();
	void Zoom_Window(const PLANE_POINT &a, const PLANE_POINT &b);
	void Set_View_Extents(int view);

	int Tool() const { return tool; }
	int Mode() const { return mode; }
	int Rubber_Band_Flag() const { return rubber_band; }
	const SELECTION_BOX &Selection_Box() const { return selection; }
	const PLANE_POINT &Cursor() const { return cursor; }
	const PLANE_POINT &Anchor() const { return anchor; }
	const PLANE_POINT &Last_End() const { return last_end; }
	static ZOOM_RECORD &Saved_Zoom(int view) { return saved_zoom[view >= 0 && view < 3 ? view : 0]; }
	const char *Save_Question() const override { return save_question.c_str(); }
	void Set_Save_Question(const char *text) { save_question = text ? text : ""; }

	// The widgets, for derived modules and tests.
	NAVIGATION_PANEL *Panel() const { return panel; }
	CUBE_VIEW *Cube() const { return cube; }
	MENU_BUTTON *View_Button(int view) const { return view_buttons[view >= 0 && view < 3 ? view : 0]; }
	STEP_BUTTON *Previous_Button() const { return previous_button; }
	STEP_BUTTON *Next_Button() const { return next_button; }
	HELP_BUTTON *Goto_Button() const { return goto_button; }
	MENU_BUTTON *Tool_Button(int i) const { return i >= 1 && i <= TOOL_BUTTONS ? tool_buttons[i - 1] : nullptr; }
	LABEL_PROMPT *Coordinate_Value(int i) const { return coordinate_values[i]; }
	LABEL_PROMPT *Coordinate_Label(int i) const { return coordinate_labels[i]; }
	LABEL_PROMPT *Cell_Value(int i) const { return cell_values[i]; }
	DEVICE *Output_Device() const { return device; }

protected:
	EVENT_TYPE Mouse_Event(const UI_EVENT &event);
	EVENT_TYPE Key_Event(const UI_EVENT &event);
	EVENT_TYPE View_Button_Event(EVENT_TYPE type);
	// The navigator's widgets go on the owner; the module starts unmodified, with no tool
	// and each view's zoom on the whole model.
	void Enter(int mode) override;
	// The navigator's widgets come off the owner.
	void Leave() override;
	// One question at a time: a second request to leave while it is asked replaces it, so
	// the user answers once, for the latest destination. The module's own question unless
	// another is given.
	void Ask_Before_Leaving(EVENT_TYPE follow_up, const char *question = nullptr);
	std::pair<UIW_WINDOW *, unsigned long> leave_question = {nullptr, 0};
	void Open_DXF_Dialog();
	void Import_DXF_Map();
	void Open_Zoom_Dialog();
	void Apply_Exaggeration();

	// The pointer's place on the drawing manager, and whether it lies on it at all.
	int Map_Position(const UI_EVENT &event, double &x, double &y) const;
	int In_Draw_Region(double x, double y) const;
	// Whether the left button came up at (x, y) in device units far enough from the world
	// point `from` for a drag: a two-corner tool then ends there as on a second click.
	int Drag_Released(const UI_EVENT &event, double x, double y, const PLANE_POINT &from) const;

	// Picking a slice on the map.
	void Find_Under_Cursor();
	void Move_Highlight(int index);
	void Erase_Highlight();
	void Draw_Highlight(int kind, int index);
	void Hover_Cube(int kind, int index);
	int View_Picked_Slice(int pick_tool);

	void Step(int count, int forward);
	void Pan(const PLANE_POINT &p);
	void Apply_Zoom(const PLANE_POINT &a, const PLANE_POINT &b);
	void Save_View_Window(int view);
	int Window_Inside_Extents() const;
	ZOOM_RECORD Full_Extent(int view) const;
	// After the model's extent changed (a surface import raised its top): the kept zooms of
	// the views it changed become the whole model, and a section shown is fitted anew.
	void Refit_Views();
	void Post_Saved_Zoom(const ZOOM_RECORD &zoom);
	void Match_View_Buttons(int view);
	void Update_Cube();
	void Set_Value(LABEL_PROMPT *prompt, const std::string &text);
	void Status_Text(const char *text);
	UI_GEOMETRY_MANAGER *Owner_Geometry() const;
	void Add_To_Owner(UI_WINDOW_OBJECT *object, UI_ATTACHMENT *constraint);
	void Remove_From_Owner(UI_WINDOW_OBJECT *object, UI_ATTACHMENT *constraint);

	int mode = MODE_MAIN_MENU; // the mode asked for by the last SWITCH_MODE
	int tool = NO_TOOL;
	int rubber_band = 1; // 1 while nothing is drawn in exclusive-or on the map
	PLANE_POINT cursor = {0.0, 0.0};
	PLANE_POINT anchor = {0.0, 0.0};
	PLANE_POINT last_end = {0.0, 0.0};
	SELECTION_BOX selection;
	// The current slice's extents as the cube shows them.
	double layer_bottom = 0.0, layer_top = 0.0;
	double row_low = 0.0, row_high = 0.0;
	double column_low = 0.0, column_high = 0.0;

	UI_WINDOW_OBJECT *status_bar = nullptr;
	MODEL_DOMAIN *domain = nullptr;
	DRAWING_MANAGER *drawing_manager = nullptr;
	FILE_SELECTION_DIALOG *file_dialog = nullptr;
	DEVICE *device = nullptr;
	UI_DEVICE *mouse = nullptr;
	int pointer_on_map = 0;
	EVENT_TYPE pointer_before_map = DM_VIEW;

	NAVIGATION_PANEL *panel = nullptr;
	CUBE_VIEW *cube = nullptr;
	MENU_BUTTON *view_buttons[3] = {nullptr, nullptr, nullptr}; // by layer, row, column
	STEP_BUTTON *previous_button = nullptr;
	STEP_BUTTON *next_button = nullptr;
	HELP_BUTTON *goto_button = nullptr;
	LABEL_PROMPT *coordinate_labels[3] = {nullptr, nullptr, nullptr};
	LABEL_PROMPT *coordinate_values[3] = {nullptr, nullptr, nullptr};
	LABEL_PROMPT *cell_labels[3] = {nullptr, nullptr, nullptr};
	LABEL_PROMPT *cell_values[3] = {nullptr, nullptr, nullptr}; // row, column, layer
	MENU_BUTTON *tool_buttons[TOOL_BUTTONS] = {};
	UI_ATTACHMENT *panel_constraint = nullptr;
	UI_ATTACHMENT *tool_constraints[TOOL_BUTTONS] = {};
	std::string save_question = "Save data before exiting?";

	static ZOOM_RECORD saved_zoom[3]; // plan, row view, column view
	static ZOOM_RECORD full_zoom[3];  // the whole model in each view when the zooms were kept

private:
	// Leave's work, which the destructor does too, without a virtual call.
	void Close_Module();
};
