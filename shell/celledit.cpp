/*
 * Turns mouse input on the map into a picked cell or a list of points, and posts an event when a
 * selection is finished. A mouse event goes through the navigator first and then through
 * Selection_Mouse, which moves selection_state on and keeps anchor and last_end as the ends of the
 * rubber band. rubber_band is 0 while the band is on the screen and 1 while it is not; since
 * drawing it twice erases it, that flag must be right before each drawing. Finished points stay in
 * the list, where Cells_Chosen turns them into cells, until the caller empties it.
 */
#include "shell/celledit.h"

#include "core/cell.h"
#include "core/cube_def.h"
#include "graphics/device.h"
#include "widgets/bcontrol.h"
#include "widgets/helpsys.h"

#include <algorithm>

CELL_EDIT_MODULE::CELL_EDIT_MODULE(UIW_WINDOW *owner_) : GRID_NAV_MODULE(owner_)
{
	// Add_Point allocates the points with new and keeps no other pointer to them, so the list has
	// to be their owner.
	points.owns = 1;
	cells.owns = 0; // the cells are the model domain's
}

CELL_EDIT_MODULE::~CELL_EDIT_MODULE()
{
	points.Clear();
	cells.Clear();
}

// ---------------------------------------------------------------- cell lists

int CELL_EDIT_MODULE::Remove_Cell(CELL *cell, DLLIST<CELL> *list)
{
	if (!cell || !list)
		return 0;
	// First and Next move a position inside the list, and Remove takes no argument: it drops the
	// item the walk stands on. Returning at once avoids going on from a removed item.
	for (CELL *item = list->First(); item; item = list->Next())
		if (item->Column() == cell->Column() && item->Row() == cell->Row())
		{
			list->Remove();
			return 1;
		}
	return 0;
}

int CELL_EDIT_MODULE::Find_Cell(CELL *cell, DLLIST<CELL> *list)
{
	if (!cell || !list)
		return 0;
	for (CELL *item = list->First(); item; item = list->Next())
		if (item->Column() == cell->Column() && item->Row() == cell->Row() && item->Layer() == cell->Layer())
			return 1;
	return 0;
}

int CELL_EDIT_MODULE::Add_Cell(CELL *cell, DLLIST<CELL> *list)
{
	// The qualified call is bound to this class, so a derived Find_Cell does not change what
	// counts as a duplicate here.
	if (!cell || !list || CELL_EDIT_MODULE::Find_Cell(cell, list))
		return 0;
	list->Add(cell);
	return 1;
}

void CELL_EDIT_MODULE::Add_Cells(DLLIST<CELL> *target, DLLIST<CELL> *source)
{
	// A list appended to itself would grow as fast as it is walked, and the loop would not end.
	if (!target || !source || target == source)
		return;
	for (CELL *item = source->First(); item; item = source->Next())
		target->Add(item);
}

void CELL_EDIT_MODULE::Add_View_Cells(DLLIST<CELL> *list)
{
	if (list && domain)
		domain->Slice_Cells(*list);
}

void CELL_EDIT_MODULE::Clear_Cells(DLLIST<CELL> *list)
{
	if (list)
		list->Clear();
}

int CELL_EDIT_MODULE::Cells_Chosen(SELECTION_SHAPE shape, DLLIST<CELL> &chosen)
{
	return Choose_Or_Tell(domain, points, shape, chosen);
}

int CELL_EDIT_MODULE::Dialog_Open() const
{
	// One window is taken as the normal state, so a dialog counts from the second on.
	return windowManager && windowManager->Count() > 1;
}

int Choose_Or_Tell(MODEL_DOMAIN *domain, DLLIST<POINT_2D> &points, SELECTION_SHAPE shape, DLLIST<CELL> &chosen)
{
	CELL_CHOICE choice = Choose_Cells(domain, points, shape, chosen);
	Tell_No_Cell(No_Cell_Text(choice));
	return choice.count;
}

void Tell_No_Cell(const std::string &text)
{
	if (!text.empty() && UI_WINDOW_OBJECT::windowManager)
		UI_WINDOW_OBJECT::windowManager->Add(new WARNING_WINDOW(5, 5, text.c_str()));
}

// ---------------------------------------------------------------- outline

void CELL_EDIT_MODULE::Draw_Edges()
{
	if (!device)
		return;
	// Joins neighbours only: three points give two edges, and the last point is not joined to the
	// first. An empty list or a single point draws nothing.
	POINT_2D *previous = points.First();
	for (POINT_2D *p = previous ? points.Next() : nullptr; p; p = points.Next())
	{
		device->Line(previous->x, previous->y, p->x, p->y, EDGE_COLOUR, 1, 1);
		previous = p;
	}
}

void CELL_EDIT_MODULE::View_Slices(int &view, int &count, int &current) const
{
	view = domain ? static_cast<int>(domain->Show_By()) : static_cast<int>(By_Layer);
	count = current = 0;
	if (!domain)
		return;
	switch (view)
	{
	case By_Row:
		count = domain->Rows(), current = domain->Current_Row();
		break;
	case By_Column:
		count = domain->Columns(), current = domain->Current_Column();
		break;
	default:
		// An orientation that is neither row nor column is reported as by layer, so that view,
		// count and current describe the same direction.
		view = By_Layer;
		count = domain->Layers(), current = domain->Current_Layer();
		break;
	}
}

void CELL_EDIT_MODULE::Draw_Outline()
{
	// The rubber segment only while it shows: drawn when it is not there, it would stay.
	if (rubber_band == 0 && points.Count() && device)
		device->Line(anchor.x, anchor.y, last_end.x, last_end.y, RUBBER_SEGMENT_COLOUR, 1, 1);
	// With the segment marked as gone, a second call touches the fixed edges alone.
	rubber_band = 1;
	Draw_Edges();
}

void CELL_EDIT_MODULE::Fix_Rubber_Segment(const PLANE_POINT &p)
{
	// The first point of an outline has no edge leading to it, and the anchor may be left from an
	// earlier selection. Callers therefore run this before Add_Point, while the list is still
	// empty for that first click.
	if (!points.Count() || !device)
		return;
	if (rubber_band == 0)
		device->Line(anchor.x, anchor.y, p.x, p.y, RUBBER_SEGMENT_COLOUR, 1, 1);
	device->Line(anchor.x, anchor.y, p.x, p.y, EDGE_COLOUR, 1, 1);
	rubber_band = 1;
}

void CELL_EDIT_MODULE::Add_Point(double x, double y)
{
	points.Add(new POINT_2D(x, y));
}

void CELL_EDIT_MODULE::Pick_Cell(double x, double y, EVENT_TYPE type)
{
	// The domain must exist, which Selection_Mouse checks. A place without a cell leaves
	// picked_cell null and posts nothing.
	picked_cell = domain->Cell_At_View_Point(x, y);
	if (picked_cell)
		Post(type);
}

// ---------------------------------------------------------------- tools and events

int CELL_EDIT_MODULE::Set_Tool(int new_tool)
{
	if (new_tool == tool)
		return 1;
	// A selection under way is abandoned here: its drawing is erased and the state reset. Other
	// states leave the change of tool to the navigator.
	switch (selection_state)
	{
	case WINDOW_SECOND_CORNER:
		if (rubber_band == 0)
		{
			Draw_Rubber_Box(anchor, last_end);
			last_end = anchor;
		}
		rubber_band = 1;
		band_open = 0;
		selection_state = NO_SELECTION;
		tool = new_tool;
		return 1;
	case POLYGON:
	case POLYLINE:
		// The edges are erased by drawing them again from the points, so this has to come before
		// Clear.
		Draw_Outline();
		points.Clear();
		band_open = 0;
		selection_state = NO_SELECTION;
		tool = new_tool;
		return 1;
	default:
		return GRID_NAV_MODULE::Set_Tool(new_tool);
	}
}

EVENT_TYPE CELL_EDIT_MODULE::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case POLYGON_CLOSED:
	case CELL_PICKED_LEFT:
	case CELL_PICKED_RIGHT:
	case LINE_ENDED:
		return event.type;
	case WINDOW_DONE:
		// The same tool is ready for another window at once.
		selection_state = WINDOW_FIRST_CORNER;
		return event.type;
	case KEY_EVENT:
		if ((event.message.message == WM_KEYDOWN || event.message.message == WM_SYSKEYDOWN) &&
			event.key.value == VK_ESCAPE && (selection_state == POLYGON || selection_state == POLYLINE))
		{
			// The outline goes; the next click starts a new one.
			Draw_Outline();
			points.Clear();
			band_open = 0;
			return event.type;
		}
		return GRID_NAV_MODULE::Event(event);
	case E_MOUSE:
		// The navigator's Event runs while the arguments are evaluated, so it has seen the event
		// before the selection does; its answer is what the caller gets back.
		return Selection_Mouse(event, GRID_NAV_MODULE::Event(event));
	default:
		return GRID_NAV_MODULE::Event(event);
	}
}

EVENT_TYPE CELL_EDIT_MODULE::Selection_Mouse(const UI_EVENT &event, EVENT_TYPE answer)
{
	if (!domain || !device)
		return answer;
	RAW_CODE raw = event.rawCode;
	int left_pressed = (raw & M_LEFT) && (raw & M_LEFT_CHANGE);
	int right_pressed = (raw & M_RIGHT) && (raw & M_RIGHT_CHANGE);
	// Pressed means down and changed in this very event, held means down alone. Single cells are
	// picked while held, so dragging across the grid goes on picking.
	int left_held = (raw & M_LEFT) != 0;
	int right_held = (raw & M_RIGHT) != 0;
	int state = selection_state;
	int outlined = state == POLYGON || state == POLYLINE;
	double px = 0.0, py = 0.0;
	int mapped = Map_Position(event, px, py);
	// A window's corner pressed (or released) on the map beside the drawn region stands at
	// the region's edge: a window started just outside the grid takes the cells it covers.
	int released = (raw & M_LEFT_CHANGE) && !(raw & M_LEFT);
	if (mapped && !In_Draw_Region(px, py) &&
		((left_pressed && state == WINDOW_FIRST_CORNER) || ((left_pressed || released) && state == WINDOW_SECOND_CORNER)))
	{
		const int *draw = device->Draw_Region();
		// std::clamp needs its low bound not above its high one, so an empty region is left out.
		// With a region from 100 to 400, a press at column 80 counts as 100.
		if (draw[2] > draw[0] && draw[3] > draw[1])
		{
			px = std::clamp(px, static_cast<double>(draw[0]), static_cast<double>(draw[2]));
			py = std::clamp(py, static_cast<double>(draw[1]), static_cast<double>(draw[3]));
		}
	}
	if (!mapped || !In_Draw_Region(px, py))
	{
		// Beside the map's drawing a single cell chosen lies outside the grid as well.
		if (mapped && left_pressed && state == SINGLE_CELL)
			Picked_Outside_Grid();
		// Off the map a pending rubber band goes, and comes back from the anchor.
		if (state == WINDOW_SECOND_CORNER && rubber_band == 0)
		{
			Draw_Rubber_Box(anchor, last_end);
			last_end = anchor;
		}
		if (outlined && rubber_band == 0 && points.Count())
		{
			Draw_Rubber_Line(anchor, last_end);
			last_end = anchor;
		}
		if (state == WINDOW_SECOND_CORNER || outlined)
			rubber_band = 1;
		return answer;
	}
	PLANE_POINT p;
	device->Device_To_World(px, py, &p.x, &p.y);

	// The band follows the pointer only until the selection it belongs to is posted.
	if (state == WINDOW_SECOND_CORNER && band_open)
	{
		// last_end still holds the old end here, which is needed to take the old box off. Once
		// moved, the band ends at p, as Fix_Rubber_Segment expects for a click in this same event.
		Move_Rubber_Box(anchor, last_end, p);
		last_end = p;
		rubber_band = 0;
	}
	else if (outlined && band_open && points.Count())
	{
		Move_Rubber_Line(anchor, last_end, p);
		last_end = p;
		rubber_band = 0;
	}

	int inside = domain->View_Point_Inside(p.x, p.y);
	if (left_pressed && outlined && inside)
	{
		// The rubber segment goes and the fixed edge takes its place.
		Fix_Rubber_Segment(p);
		Add_Point(p.x, p.y);
		anchor = last_end = p;
		rubber_band = 1;
		band_open = 1;
	}
	else if (left_pressed && state == WINDOW_FIRST_CORNER)
	{
		// The first corner is kept in anchor alone and may lie outside the grid; the points join
		// the list when the window is finished.
		anchor = last_end = p;
		rubber_band = 1;
		band_open = 1;
		selection_state = WINDOW_SECOND_CORNER;
	}
	else if ((left_pressed || Drag_Released(event, px, py, anchor)) && state == WINDOW_SECOND_CORNER && band_open)
	{
		if (rubber_band == 0)
			Draw_Rubber_Box(anchor, last_end);
		rubber_band = 1;
		// Until WINDOW_DONE is handled the state still reads second corner; band_open at 0 keeps
		// another click from adding four more points.
		band_open = 0;
		// The corners may be given in any direction: anchor (5, 2) and p (1, 6) give the points
		// (1, 2), (1, 6), (5, 6), (5, 2), in order round the rectangle.
		double x_min = std::min(anchor.x, p.x), x_max = std::max(anchor.x, p.x);
		double y_min = std::min(anchor.y, p.y), y_max = std::max(anchor.y, p.y);
		Add_Point(x_min, y_min);
		Add_Point(x_min, y_max);
		Add_Point(x_max, y_max);
		Add_Point(x_max, y_min);
		Post(WINDOW_DONE);
	}
	else if (left_held && state == SINGLE_CELL && inside)
		Pick_Cell(p.x, p.y, CELL_PICKED_LEFT);
	else if (left_pressed && state == SINGLE_CELL)
		Picked_Outside_Grid();

	if (right_pressed && state == POLYGON)
	{
		Post(POLYGON_CLOSED);
		// The outline goes before the last point joins: the edge to that point was never drawn, so
		// drawing it now would leave it on the screen.
		Draw_Outline();
		Add_Point(p.x, p.y);
		band_open = 0;
	}
	else if (right_pressed && state == POLYLINE && inside)
	{
		// The line's last edge is drawn like the others, so one Draw_Outline takes it off.
		Fix_Rubber_Segment(p);
		Add_Point(p.x, p.y);
		anchor = last_end = p;
		band_open = 0;
		Post(LINE_ENDED);
	}
	else if (right_held && state == SINGLE_CELL && inside)
		Pick_Cell(p.x, p.y, CELL_PICKED_RIGHT);
	return answer;
}
