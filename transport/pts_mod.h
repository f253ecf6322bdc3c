// The point-source edit module of the transport model (mode 38): it gives cells a
// point-source concentration schedule, the concentration of the water a well, drain, river,
// general-head or constant-head cell brings into the transport model. Its tools are those
// of the boundary-condition modules without the line and copy tools: Assign Single, Assign
// Window, Assign Polygon, Edit Single, Erase Single and Erase Polygon. It shows the
// schedules on the "Point Source Overlay".
//
// Only eligible cells take a schedule: active and transport-active cells that either carry a
// constant-head, river, general-head or drain condition or are screened by an active well.
// Other cells are silently left out of every selection. Entering the mode drops the
// schedules that nothing holds any more (see Erase_Orphaned_Point_Sources).
//
// The module is owned by the transport module, which routes the events of mode 38 to its
// Event and enters and leaves the mode through its Enter and Leave, as for any module. Its windows' OK and Cancel reach it
// through the main window as 10103 and 10106.
#pragma once

#include "boundaries/bc_mod.h"
#include "graphics/celllayr.h"
#include "shell/modenum.h"

class MODEL_DOMAIN;
class WELL_OVERLAY;

// ---------------------------------------------------------------- the rules, without a window

// Appends the cells that the active wells are screened in (links that do not own them).
void Active_Well_Cells(WELL_OVERLAY *wells, DLLIST<CELL> &list);

// Whether the cell may take a point source: active, transport-active, and with a
// constant-head, river, general-head or drain condition or among the active-well cells (the
// same layer, column and row).
int Point_Source_Eligible(const CELL *cell, DLLIST<CELL> *active_well_cells);

// Whether an existing point source still has something to feed it: any well (active or not)
// screened in the cell, a constant-head, river, general-head or drain condition, or, with
// MT3D96 or MT3D 1.5 (versions 3 and 4), a constant-concentration reference.
int Point_Source_Held(const CELL *cell, WELL_OVERLAY *wells, int mt3d_version);

// Deletes every point-source schedule of the domain that is not held, writing a trace line
// for each; answers how many went.
int Erase_Orphaned_Point_Sources(MODEL_DOMAIN *domain, WELL_OVERLAY *wells, int mt3d_version);

// ---------------------------------------------------------------- the overlay

// "Point Source Overlay": the active cells that have a point source, painted in colour 14, or
// with Outlines set the borders around them.
class POINT_SOURCE_LAYER : public BND_LAYER
{
public:
	POINT_SOURCE_LAYER();
	// 1 for an active cell with a point source, else 0: outlines run between the two.
	int Zone(const CELL *cell) const override;
	void Draw_Layer(int flag) override;
};

// ---------------------------------------------------------------- the module

class POINT_SOURCE_EDIT_MODULE : public BC_POLYGON_EDIT_MODULE
{
public:
	enum { OWNER_MODE = MODE_POINT_SOURCE, COLOUR = 14 };

	explicit POINT_SOURCE_EDIT_MODULE(UIW_WINDOW *owner);
	~POINT_SOURCE_EDIT_MODULE() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	int Set_Tool(int tool) override;

	// Accepts an eligible cell that the list lacks; the assign window in front hears of it.
	int Add_Cell(CELL *cell, DLLIST<CELL> *list) override;
	void Add_Cells(DLLIST<CELL> *target, DLLIST<CELL> *source) override;
	// Drops the cells that are not eligible.
	void Filter_Cells(DLLIST<CELL> *list) override;
	// Colour 14 with a point source, else the colour of the cell's condition; an inactive or
	// transport-inactive cell is outlined as such.
	void Paint_BC_Cell(CELL *cell) override;
	// Deletes the point source of every active, transport-active cell of the list; the code
	// and the condition stay.
	void Erase_Cells(DLLIST<CELL> *list) override;
	UIW_WINDOW *Edit_Dialog() override;
	// Assign Single opens no window of its own: the first cell chosen that can take a
	// source opens it (Mark_Cell), so that it shows that cell's periods.
	UIW_WINDOW *Assign_Single_Dialog() override;
	// Assigning single cells, a click beside the grid (or beside the map's drawing) says
	// that it chose nothing.
	void Picked_Outside_Grid() override;
	UIW_WINDOW *Assign_Line_Dialog() override { return nullptr; }
	UIW_WINDOW *Erase_Single_Prompt() override;
	UIW_WINDOW *Copy_Single_Dialog() override;
	UIW_WINDOW *Erase_Polygon_Prompt() override;
	UIW_WINDOW *Assign_Polygon_Dialog() override;
	UIW_WINDOW *Assign_Window_Dialog() override;
	int Has_BC(const CELL *cell) const override;
	int Has_Code(const CELL *cell, int code) const override;
	void Interpolate_Line() override {}
	// The target takes the source's code and a copy of its schedule (none stays none).
	void Copy_Cell_BC(CELL *target, CELL *source) override;
	// Assigning: an eligible cell joins the selection, highlighted (with Assign Single the
	// first opens the window; before it, a cell that cannot take a source is said). Erasing:
	// a cell whose point source Erase_Cells would take.
	void Mark_Cell(CELL *cell) override;

	// What entering the mode runs: the schedules nothing holds any more are deleted.
	void Erase_Orphaned_Sinks_Sources();
	// The selected transport engine (3 MT3D96, 2 MT3D 1.86, 4 MT3D 1.5, 1 MT3D 1.1, -1 none).
	int MT3D_Version() const;
	// The wells of the project (the main window's answer to 10116), or null.
	WELL_OVERLAY *Wells() const;
	MENU_BUTTON *Assign_Window_Button() const { return assign_window; }
	POINT_SOURCE_LAYER *Overlay() const { return overlay; }
	// The assign window that hears of the cells added to the selection, while it is open.
	UIW_WINDOW *Current_Dialog() const;

protected:
	void Enter(int mode) override;
	void Leave() override;
	void Apply() override;
	void Cancel() override;

private:
	void Initialize();
	void DeInitialize();
	// A new, empty scratch cell in place of the last one (never a model cell).
	UIW_WINDOW *Assign_Window(const char *title);
	// Polygon (18000) and window (18001) selections.
	void Region_Closed(int window);
	int Erasing() const { return tool == ERASE_SINGLE || tool == ERASE_POLY; }
	// Whether Erase_Cells would take the cell's point source.
	static int Erasable(const CELL *cell);
	// The window opened by an assign dialog, told of every selected cell.
	void Set_Current_Dialog(UIW_WINDOW *window);
	void Tell_Dialog(CELL *cell);
	// Add_Cell with the active wells' cells gathered once by the caller.
	int Add_Eligible(CELL *cell, DLLIST<CELL> *list, DLLIST<CELL> *active_well_cells);

	POINT_SOURCE_LAYER *overlay = nullptr;
	UIW_WINDOW *current_dialog = nullptr;
	unsigned long dialog_serial = 0;
};

MODULE *Make_Point_Source_Module(UIW_WINDOW *owner);
