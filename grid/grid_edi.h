// GRID_EDIT_MODULE: the grid mode (mode 1). On the grid navigator it edits the grid of the
// viewed slice with the mouse: adds, deletes, moves, refines and coarsens grid lines and
// layer surfaces, fixes lines for the smoothing, marks cells inactive or active and copies
// the active pattern to other slices. It owns the grid file <project>.gvg and the grid
// marks file <project>.mrk, the fixed-line lists of both directions and the "No Flow Cell
// Overlay". Its floating windows (line windows, fixing window) report back by events.
#pragma once

#include "core/dllist.h"
#include "core/geometry.h"
#include "grid/editor.h"

#include <functional>
#include <string>
#include <vector>

class CELL;
class FILE_SELECTION_DIALOG;
class GRID_EDIT_MODULE;
class GRID_LAYER;
class NO_FLOW_LAYER;
class UIW_POP_UP_MENU;

// The windows the grid editor opens of other parts of the program. A command whose window
// is not installed does nothing.
struct GRID_EDIT_WINDOWS
{
	// "X grid smoothing" or "Y grid smoothing" on the module's fixed-line list of its
	// direction (Fixed_Lines); the module adds it to the window manager.
	UIW_WINDOW *(*smoothing_window)(const char *title, GRID_EDITOR *owner) = nullptr;
	// The "Import Surface" window with the shared file dialog and the model; the module
	// hands it back its IMPORT_SURFACE_WINDOW::IMPORT.
	UIW_WINDOW *(*import_surface_window)(FILE_SELECTION_DIALOG *dialog, MODEL_DOMAIN *domain,
		GRID_EDIT_MODULE *owner) = nullptr;
};
GRID_EDIT_WINDOWS &Grid_Edit_Windows();

// User function of kit buttons used as menu items: on selection it posts the close
// request, TOOL_ENDS (the current tool ends) and the button's own value.
EVENT_TYPE Menu_Item_Post_Hook(UI_WINDOW_OBJECT *object, UI_EVENT &event, EVENT_TYPE ccode);

// A click of a two-click tool: where it was, and where it snapped to.
struct GRID_CLICK
{
	double x = 0.0;
	double y = 0.0;
	double snapped_x = 0.0;
	double snapped_y = 0.0;
};

class GRID_EDIT_MODULE : public GRID_EDITOR
{
public:
	// Tools; 0 is none, those below 9 belong to the navigator.
	enum
	{
		DELETE_HORIZONTAL = 9,
		DELETE_VERTICAL = 10,
		ADD_HORIZONTAL = 11,
		ADD_VERTICAL = 12,
		MARK_POLY_ACTIVE = 13,
		MARK_POLY_INACTIVE = 15,
		MARK_SINGLE = 17,
		COPY_SINGLE = 18,
		COPY_POLYGON = 20,
		FIX_SINGLE_ROWS = 23,
		FIX_SINGLE_COLUMNS = 24,
		RELEASE_SINGLE_ROWS = 25,
		RELEASE_SINGLE_COLUMNS = 26,
		FIX_INTERVAL_ROWS = 27,
		FIX_INTERVAL_COLUMNS = 28,
		RELEASE_INTERVAL_ROWS = 29,
		RELEASE_INTERVAL_COLUMNS = 30,
		MOVE_PICK_VERTICAL = 31,
		MOVE_PICK_HORIZONTAL = 32,
		MOVE_PLACE_VERTICAL = 33,
		MOVE_PLACE_HORIZONTAL = 34,
		REFINE_HORIZONTAL = 35,
		REFINE_VERTICAL = 36,
		COARSEN_VERTICAL = 37,
		COARSEN_HORIZONTAL = 38
	};
	// Fixed-line checks.
	enum { CHECK_DELETE = 1, CHECK_MOVE = 2, CHECK_COARSEN = 3 };
	static const int HIGHLIGHT_COLOUR = 3;
	static const int NEW_LINE_COLOUR = 10;
	static const int MARKED_COLOUR = 13;

	explicit GRID_EDIT_MODULE(UIW_WINDOW *owner);
	int Set_Tool(int tool) override;
	~GRID_EDIT_MODULE() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	void *Information(INFO_REQUEST request, void *data, int objectID = 0) override;

	void Add_Tools();
	void Remove_Tools();

	// The grid-line tools (the add operations throw GV_EXCEPTION 7 at the grid's limits).
	void Add_Horizontal_Line(double x, double y) override;
	void Add_Vertical_Line(double x, double y) override;
	void Open_Horizontal_Line_Dialog(double x, double y);
	void Open_Vertical_Line_Dialog(double x, double y);
	void Delete_Horizontal_Line_At(double value);
	void Delete_Vertical_Line_At(double value);
	// 1 when the action (CHECK_DELETE, CHECK_MOVE, CHECK_COARSEN) may go on at the point.
	int Check_Fixed_Line(double x, double y, int kind);
	void Refine_Interval(int n);
	void Coarsen_Interval(int n);

	// The fixed lines.
	void Init_Fixed_Lines();
	void Sync_Column_Fixed_Lines() override;
	void Sync_Row_Fixed_Lines() override;
	void Fix_Column_Line(double x, double y);
	void Fix_Row_Line(double x, double y);
	void Release_Column_Line(double x, double y);
	void Release_Row_Line(double x, double y);
	void Set_Interval_Flag(int flag, double x, double y);
	void Highlight_Interval(double x, double y, int flag);
	int Write_Marks(FILE *file);
	int Read_Marks(FILE *file);
	// The list of a direction; the smoothing window works on it and may replace it.
	FIXED_LINE_LIST &Fixed_Lines(int direction) override { return fixed_lines[direction == ROWS ? ROWS : COLUMNS]; }
	void Set_Fixed_Lines(int direction, const FIXED_LINE_LIST &list) override;
	// Hands the shown direction and the lists to the grid overlay.
	void Show_Fixed_Lines() override;
	int Shown_Fixed_Lines() const { return shown_fixed_lines; }
	void Set_Shown_Fixed_Lines(int shown) override { shown_fixed_lines = shown; }

	// Inactive cells and copying of the active pattern.
	void Add_Polygon_Point(double x, double y);
	void Erase_Polygon();
	void Apply_Polygon();
	void Activate_Polygon_Cells(DLLIST<CELL> &cells);
	void Deactivate_Polygon_Cells(DLLIST<CELL> &cells);
	void Activate_Cell_At(double x, double y);
	void Deactivate_Cell_At(double x, double y);
	// Gives the cells of each target slice (layer, row or column index of the view) at the
	// copy list's cells the flags of those.
	void Copy_Active_Flags(DLLIST<int> &targets);

	// The grid file and the marks file of the project.
	void Load_Grid();
	int Save_Grid();
	// The grid file could not be read (problem says why; null when it is missing): the
	// project's other files are held and the user is told.
	void Hold_Project(const std::string &grid_path, const char *problem);
	// Draws the view again now; what the tools showed in exclusive-or mode is gone with it.
	void Redraw_View() override;

	// For the windows and tests.
	MODEL_UNITS *Units() const { return model_units; }
	// The drawing manager's "Grid Overlay" and "No Flow Cell Overlay", or null.
	GRID_LAYER *Grid_Overlay();
	NO_FLOW_LAYER *No_Flow_Layer();
	MENU_BUTTON *Button(int i) const override { return i >= 0 && i < 6 ? buttons[i] : nullptr; }
	UIW_POP_UP_MENU *Inactive_Menu() const { return inactive_menu; }
	int Edit_Direction() const { return edit_direction; }
	GRID_LINES_WINDOW *Line_Window(int direction) const;
	// Takes down the windows of the grid's tools (lines, smoothing, fixing).
	void Take_Down_Tool_Windows();
	void Forget_Line_Window(GRID_LINES_WINDOW *window) override;
	DLLIST<CELL> &Copy_List() { return copy_list; }
	DLLIST<POINT_2D> &Polygon() { return polygon; }
	int Click_State() const { return click_state; }

protected:
	void Enter(int mode) override;
	void Leave() override;

private:
	EVENT_TYPE Edit_Event(const UI_EVENT &event);
	EVENT_TYPE Edit_Mouse(const UI_EVENT &event);
	void Select_Tool(int tool, int direction);
	void Select_Fixing_Tool(int tool, int direction);
	void Open_Line_Window(EVENT_TYPE button);
	void End_Line_Editing(GRID_LINES_WINDOW *window);
	void Open_Fixing_Window();
	void Fixing_Window_Closed();
	void Open_Smoothing_Window(int rows);
	void Open_Import_Surface();
	void Open_Inactive_Menu();
	void Start_Copy(int tool);
	void View_Changed();
	void Set_Button_Texts();
	// The status bar's caption (null clears it).
	void Set_Caption(const char *text);

	// Which line of the edit direction a view point means.
	int Layer_Direction() const;
	double Snap_Along(double h, double v);
	double Along(double h, double v) const { return edit_direction == 1 ? v : h; }
	FIXED_LINE_LIST *Applicable_List(int *rows = nullptr);
	// Line lists of a view point: the grid line through it across the slice.
	void Line_Through(double h, double v, DLLIST<POINT_3D> &points);
	void Move_Line_Highlight(double x, double y, int snap);
	void Erase_Line_Highlight();
	void Erase_Marked_Line();
	void Erase_Feedback();
	void Forget_Feedback();
	void Draw_Solid_Line(double h, double v, int colour);
	void Erase_Interval_Band();
	void Draw_Interval_Band(int interval);

	void Left_Press(double x, double y);
	// Deletes the line of the edit direction nearest to the point, unless it is the first or
	// the last or (with check) a fixed line the user keeps; the caller redraws.
	void Delete_Line(double x, double y, int check);
	void Move_Click(double x, double y);
	// The number of lines of the edit direction less one (columns, rows or layers), and
	// whether an add at the point would land on a line that is there.
	int Lines_Of_Direction() const;
	int Lands_On_Line(double x, double y);
	void Interval_Click(double x, double y);
	int Factor(int refine) const;
	// Runs the work on the lines of the direction between the two clicks (the indexes of
	// theirs, ordered) with the snap tolerance at 0; nothing for a factor below 2.
	void On_Interval(int n, const std::function<void(const std::vector<double> &, int, int)> &work);
	double Section_Middle(double h, double v) const;
	void Add_Line_Reporting(double x, double y, int direction);
	void Report_Limit(const char *message);
	void Repaint_By_State(CELL *cell);
	void Paint_Copy_Cell(CELL *cell);
	void Draw_Rubber(double x, double y);
	void Erase_Rubber();

	MODEL_UNITS *model_units = nullptr;
	MENU_BUTTON *buttons[6] = {};
	UIW_POP_UP_MENU *inactive_menu = nullptr;
	int edit_direction = 0;
	int shown_fixed_lines = 0;
	FIXED_LINE_LIST fixed_lines[2];
	GRID_LINES_WINDOW *line_windows[2] = {nullptr, nullptr}; // horizontal, vertical lines
	UIW_WINDOW *smoothing_windows[2] = {nullptr, nullptr};   // X, Y
	unsigned long smoothing_serials[2] = {0, 0};
	UIW_WINDOW *fixing_window = nullptr;
	unsigned long fixing_serial = 0;

	// Pointer feedback: the line under the pointer (drawn in exclusive-or mode) and the
	// device position it was drawn for; the first line of a two-click tool.
	DLLIST<POINT_3D> highlight;
	int highlight_position = 0;
	DLLIST<POINT_3D> marked_line;
	int marked_solid = 0; // drawn solid: only a redraw takes it off
	int band_interval = -1;  // the interval band shown, -1 none
	int hover_interval = -1; // the interval under the pointer when it last moved

	DLLIST<POINT_2D> polygon;
	DLLIST<CELL> copy_list;
	GRID_CLICK first_click;
	GRID_CLICK second_click;
	int picked_line = 0;
	int click_state = -1;
	// The grid file that could not be read when the project was loaded; it is never written.
	std::string unreadable_grid;
};
