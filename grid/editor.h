// GRID_EDITOR: what the grid editor's floating windows (the line windows, the fixing
// window, the smoothing window) ask of the grid edit module. The module implements it; the
// windows know only this, so the module can hold and open them without the two depending on
// each other.
#pragma once

#include "grid/fixlines.h"
#include "shell/gridnav.h"

class GRID_LINES_WINDOW;

class GRID_EDITOR : public GRID_NAV_MODULE
{
public:
	// The six buttons.
	enum
	{
		VERTICAL_LINES_BUTTON = 0,   // "Edit Columns" ("Edit Rows" by column): direction 2
		HORIZONTAL_LINES_BUTTON = 1, // "Edit Rows" in plan, "Edit Layers": direction 1
		INACTIVE_CELLS_BUTTON = 2,
		IMPORT_SURFACE_BUTTON = 3,
		X_SMOOTHING_BUTTON = 4,
		Y_SMOOTHING_BUTTON = 5
	};
	// Directions of the fixed-line lists.
	enum { COLUMNS = 0, ROWS = 1 };

	explicit GRID_EDITOR(UIW_WINDOW *owner) : GRID_NAV_MODULE(owner) {}

	MODEL_DOMAIN *Domain() const { return domain; }
	virtual MENU_BUTTON *Button(int i) const = 0;

	// The grid-line tools (they throw GV_EXCEPTION 7 at the grid's limits).
	virtual void Add_Horizontal_Line(double x, double y) = 0;
	virtual void Add_Vertical_Line(double x, double y) = 0;
	// Draws the view again now; what the tools showed in exclusive-or mode is gone with it.
	virtual void Redraw_View() = 0;
	// A line window is going: the module no longer holds it.
	virtual void Forget_Line_Window(GRID_LINES_WINDOW *window) = 0;

	// The fixed lines: the list of a direction (COLUMNS, ROWS), in step with the grid after
	// the Sync, which the smoothing window works on and may replace.
	virtual void Sync_Column_Fixed_Lines() = 0;
	virtual void Sync_Row_Fixed_Lines() = 0;
	virtual FIXED_LINE_LIST &Fixed_Lines(int direction) = 0;
	virtual void Set_Fixed_Lines(int direction, const FIXED_LINE_LIST &list) = 0;
	// Hands the shown direction and the lists to the grid overlay.
	virtual void Set_Shown_Fixed_Lines(int shown) = 0;
	virtual void Show_Fixed_Lines() = 0;
};
