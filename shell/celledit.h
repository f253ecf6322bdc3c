// CELL_EDIT_MODULE: the root of every module that edits cells. On the grid navigator it
// adds a small selection machine that turns clicks on the map into a picked cell, a
// polygon, a window or a polyline, drawn as a rubber band while it is defined, and the
// cell-list operations the edit modules build their selections with. It changes no cell
// itself: a finished selection posts one of 18000 to 18004, which the derived module
// handles before passing events here.
#pragma once

#include "core/cellpick.h"
#include "core/dllist.h"
#include "shell/gridnav.h"

#include <string>

class CELL;
class MODEL_DOMAIN;

// The cells the selection of the points chooses join `chosen` (Choose_Cells); a selection
// that was drawn and chooses none is said, in a warning in front, with its reason, and the
// caller opens nothing for it. The count chosen.
int Choose_Or_Tell(MODEL_DOMAIN *domain, DLLIST<POINT_2D> &points, SELECTION_SHAPE shape, DLLIST<CELL> &chosen);
// A warning in front that a selection chose no cell, in the words given; nothing for none.
void Tell_No_Cell(const std::string &text);

class CELL_EDIT_MODULE : public GRID_NAV_MODULE
{
public:
	// Selection states.
	enum
	{
		NO_SELECTION = 0,
		SINGLE_CELL = 1,
		POLYGON = 2,
		WINDOW_FIRST_CORNER = 3,
		WINDOW_SECOND_CORNER = 4,
		POLYLINE = 5
	};
	// The events of a finished selection.
	enum
	{
		POLYGON_CLOSED = 18000,
		WINDOW_DONE = 18001,
		CELL_PICKED_LEFT = 18002,
		CELL_PICKED_RIGHT = 18003,
		LINE_ENDED = 18004
	};
	static const int RUBBER_SEGMENT_COLOUR = 3;
	static const int EDGE_COLOUR = 15;

	explicit CELL_EDIT_MODULE(UIW_WINDOW *owner);
	int Set_Tool(int tool) override;
	~CELL_EDIT_MODULE() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;

	// Removes the first cell of the list on the cell's column and row, whatever its layer;
	// 1 when one went.
	virtual int Remove_Cell(CELL *cell, DLLIST<CELL> *list);
	// Appends the cell unless the list holds it (same column, row and layer): then 0.
	virtual int Add_Cell(CELL *cell, DLLIST<CELL> *list);
	virtual int Find_Cell(CELL *cell, DLLIST<CELL> *list);
	// Appends every cell of the source, duplicates included.
	virtual void Add_Cells(DLLIST<CELL> *target, DLLIST<CELL> *source);
	// Appends the cells of the current layer, row or column.
	virtual void Add_View_Cells(DLLIST<CELL> *list);
	// Drops every link; the cells stay the model's.
	virtual void Clear_Cells(DLLIST<CELL> *list);
	// A click picking single cells that lands beside the grid; nothing by default.
	virtual void Picked_Outside_Grid() {}
	// The cells the finished selection of the point list chooses join the list, as
	// Choose_Or_Tell takes them: what a tool highlights and what it changes come from here.
	// The point list stays for the caller to empty.
	int Cells_Chosen(SELECTION_SHAPE shape, DLLIST<CELL> &chosen);
	// 1 while one of the module's windows (or another dialog) is open: a selection made then
	// joins the window that is open, which is not opened again.
	int Dialog_Open() const;

	// The outline being defined, in exclusive-or mode: the fixed edges between the points,
	// and the rubber segment from the anchor to the last end while it shows (it is taken
	// off then). Drawing the edges twice erases them.
	void Draw_Outline();

	// The orientation of the view (0 by layer, 1 by row, 2 by column), its count of slices
	// and the slice shown; all 0 without a domain.
	void View_Slices(int &view, int &count, int &current) const;

	int Selection_State() const { return selection_state; }
	void Set_Selection_State(int state) { selection_state = state; }
	DLLIST<POINT_2D> &Points() { return points; }
	DLLIST<CELL> &Cells() { return cells; }
	CELL *Picked_Cell() const { return picked_cell; }

protected:
	EVENT_TYPE Selection_Mouse(const UI_EVENT &event, EVENT_TYPE answer);
	void Draw_Edges();
	// Replaces the rubber segment that ends at p by a fixed edge.
	void Fix_Rubber_Segment(const PLANE_POINT &p);
	void Add_Point(double x, double y);
	void Pick_Cell(double x, double y, EVENT_TYPE type);

	int selection_state = NO_SELECTION;
	DLLIST<POINT_2D> points; // owns its points
	DLLIST<CELL> cells;      // the model's cells, not owned
	CELL *picked_cell = nullptr;
	int band_open = 0; // the rubber band follows the pointer
};
