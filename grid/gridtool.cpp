// The grid edit module's mouse: the pointer feedback of the tools and the grid-line tools
// Add, Delete, Move, Refine by N and Coarsen by N with their protection of fixed lines.
#include "grid/grid_edi.h"

#include "core/cell.h"
#include "core/cube_def.h"
#include "core/numfmt.h"
#include "graphics/device.h"
#include "graphics/gridprev.h"
#include "graphics/worldvw.h"
#include "grid/addline.h"
#include "grid/gridline.h"
#include "kit/ui_msg.h"
#include "core/gvexcept.h"
#include "widgets/events.h"
#include "widgets/helpsys.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {


// Both tests are ranges over the tool enumerators, so their order is part of the logic: a tool
// inserted between two of these end points becomes a line tool too and gets the line highlight of
// Edit_Mouse.
int Is_Line_Tool(int tool)
{
	return (tool >= GRID_EDIT_MODULE::DELETE_HORIZONTAL && tool <= GRID_EDIT_MODULE::ADD_VERTICAL) ||
		(tool >= GRID_EDIT_MODULE::MOVE_PICK_VERTICAL && tool <= GRID_EDIT_MODULE::COARSEN_HORIZONTAL);
}

// With these tools a left press adds a point to the polygon and a right press applies it.
int Is_Polygon_Tool(int tool)
{
	return tool == GRID_EDIT_MODULE::MARK_POLY_ACTIVE || tool == GRID_EDIT_MODULE::MARK_POLY_INACTIVE ||
		tool == GRID_EDIT_MODULE::COPY_POLYGON;
}

// A range again. Edit_Mouse also splits it at FIX_INTERVAL_COLUMNS, so the fixing tools have to
// stay in front of the releasing ones.
int Is_Interval_Tool(int tool)
{
	return tool >= GRID_EDIT_MODULE::FIX_INTERVAL_ROWS && tool <= GRID_EDIT_MODULE::RELEASE_INTERVAL_COLUMNS;
}

int Is_Refine(int tool)
{
	return tool == GRID_EDIT_MODULE::REFINE_HORIZONTAL || tool == GRID_EDIT_MODULE::REFINE_VERTICAL;
}

// Tools whose highlight follows the pointer without snapping onto a line.
int Follows_Pointer(int tool)
{
	return tool == GRID_EDIT_MODULE::ADD_HORIZONTAL || tool == GRID_EDIT_MODULE::ADD_VERTICAL ||
		tool == GRID_EDIT_MODULE::MOVE_PLACE_HORIZONTAL || tool == GRID_EDIT_MODULE::MOVE_PLACE_VERTICAL;
}

// The button is down and has just changed, which holds once a click. Testing M_LEFT alone also
// holds while the mouse is dragged, and Edit_Mouse uses that for painting cells.
int Left_Pressed(RAW_CODE raw)
{
	return (raw & M_LEFT) && (raw & M_LEFT_CHANGE);
}

int Right_Pressed(RAW_CODE raw)
{
	return (raw & M_RIGHT) && (raw & M_RIGHT_CHANGE);
}

// The answer that comes back is compared with DLG_YES or DLG_OK by the callers. Anything else
// counts as a refusal.
EVENT_TYPE Ask(const char *title, ZAF_MESSAGE_FLAGS answers, ZAF_MESSAGE_FLAGS preselected, const char *text)
{
	// With no window manager the question cannot be shown, so the preselected answer stands.
	// Check_Fixed_Line preselects No and Cancel, which leaves the marked lines alone.
	if (!UI_WINDOW_OBJECT::windowManager)
		return ZAF_MESSAGE_WINDOW::Answer_Of(preselected);
	// The text goes in as an argument of "%s", so a percent sign in it is not read as a format.
	ZAF_MESSAGE_WINDOW question(title, "EXCLAMATION", answers, preselected, "%s", text);
	return question.Control();
}

} // namespace

// ---------------------------------------------------------------- tools

int GRID_EDIT_MODULE::Set_Tool(int new_tool)
{
	// Choosing the current tool again keeps a half-finished interval. Move_Click turns the pick
	// tool into the place tool, so choosing Move again after a pick does not stop here and starts
	// afresh.
	if (new_tool == tool)
		return 1;
	// The old value of tool decides what has to be erased, so this runs before the base class is
	// given the new one.
	if (tool >= DELETE_HORIZONTAL && tool <= COARSEN_HORIZONTAL)
	{
		// What the old tool shows goes first.
		Erase_Line_Highlight();
		Erase_Marked_Line();
		Erase_Interval_Band();
		if (Is_Polygon_Tool(tool))
			Erase_Polygon();
		// A first click left over from Move, Refine or Coarsen must not be completed by a click of
		// the next tool. -1 tells Interval_Click to wait for a first line.
		picked_line = 0;
		click_state = -1;
	}
	return GRID_NAV_MODULE::Set_Tool(new_tool);
}

void GRID_EDIT_MODULE::Report_Limit(const char *message)
{
	if (UI_WINDOW_OBJECT::errorSystem)
		UI_WINDOW_OBJECT::errorSystem->Report_Error(windowManager, 0, message, "Warning");
}

// ---------------------------------------------------------------- which line a point means

int GRID_EDIT_MODULE::Layer_Direction() const
{
	// Direction 1 in a section means layer surfaces. There is no fixed-line list for them, so the
	// callers pass over the protection when this is true.
	return edit_direction == 1 && domain && domain->View_Mode() != By_Layer;
}

// The view decides what h and v are: x and y in the layer view, x and elevation in a row section,
// y and elevation in a column section. Snap_Z needs h as well, because the elevation of a layer
// surface changes along the section.
double GRID_EDIT_MODULE::Snap_Along(double h, double v)
{
	int view = domain->View_Mode();
	if (edit_direction == 1)
		return view == By_Layer ? domain->Snap_Y(v) : domain->Snap_Z(h, v);
	return view == By_Column ? domain->Snap_Y(h) : domain->Snap_X(h);
}

// In a column section the horizontal axis is y, so the vertical lines there are row lines. Layer
// surfaces answer null with rows at 0, and without a domain the layer view is assumed.
FIXED_LINE_LIST *GRID_EDIT_MODULE::Applicable_List(int *rows)
{
	int view = domain ? domain->View_Mode() : static_cast<int>(By_Layer);
	int list = -1;
	if (edit_direction == 1 && view == By_Layer)
		list = ROWS;
	else if (edit_direction == 2)
		list = view == By_Column ? ROWS : COLUMNS;
	if (rows)
		*rows = list == ROWS;
	return list < 0 ? nullptr : &fixed_lines[list];
}

void GRID_EDIT_MODULE::Line_Through(double h, double v, DLLIST<POINT_3D> &points)
{
	if (edit_direction == 1)
		domain->New_Horizontal_Line(h, v, points);
	else
		domain->New_Vertical_Line(h, v, points);
}

// ---------------------------------------------------------------- pointer feedback

void GRID_EDIT_MODULE::Move_Line_Highlight(double x, double y, int snap)
{
	if (!domain->View_Point_Inside(x, y))
	{
		// Outside the model there is no line to show, and the old one must not stay behind at the
		// edge.
		Erase_Line_Highlight();
		return;
	}
	double h = x, v = y;
	if (snap)
	{
		// Only the coordinate across the line is snapped; the one along it stays with the pointer.
		double at = Snap_Along(x, y);
		(edit_direction == 1 ? v : h) = at;
	}
	// Positions are compared in whole pixels, so a mouse movement that leaves the line on the same
	// pixel draws nothing and does not flicker.
	int position = Round_Int(edit_direction == 1 ? device->Map_Y(v) : device->Map_X(h));
	if (highlight.Count() && position == highlight_position)
		return;
	DLLIST<POINT_3D> next;
	Line_Through(h, v, next);
	Draw_Grid_Line_Preview(device, domain->View_Mode(), next, HIGHLIGHT_COLOUR, 1);
	Erase_Line_Highlight();
	// The points are kept because Erase_Line_Highlight needs exactly these to take the line off
	// again. They are copied since next gives up its own as the loop runs.
	while (POINT_3D *p = next.First())
	{
		highlight.Add(new POINT_3D(*p));
		next.Remove();
	}
	highlight_position = position;
}

void GRID_EDIT_MODULE::Erase_Line_Highlight()
{
	// Drawing the same points a second time in this mode removes them from the screen. Without a
	// device or domain the list is still emptied.
	if (highlight.Count() && device && domain)
		Draw_Grid_Line_Preview(device, domain->View_Mode(), highlight, HIGHLIGHT_COLOUR, 1);
	highlight.Clear();
}

// The mark comes in two kinds: the line picked by Move is removed by drawing it again, the first
// line of Refine and Coarsen is solid and needs a redraw. marked_solid tells them apart and has to
// be set together with marked_line.
void GRID_EDIT_MODULE::Erase_Marked_Line()
{
	if (marked_line.Count() && marked_solid)
	{
		// Drawn solid, it goes only with a new picture.
		marked_line.Clear();
		marked_solid = 0;
		Post(REDRAW_VIEW);
		return;
	}
	if (marked_line.Count() && device && domain)
		Draw_Grid_Line_Preview(device, domain->View_Mode(), marked_line, HIGHLIGHT_COLOUR, 1);
	marked_line.Clear();
}

void GRID_EDIT_MODULE::Erase_Feedback()
{
	// The marked line is left out on purpose: a pick or a first interval click has to survive the
	// pointer leaving the drawing.
	Erase_Line_Highlight();
	Erase_Interval_Band();
	Erase_Rubber();
}

void GRID_EDIT_MODULE::Forget_Feedback()
{
	// For use when the picture has been replaced: the lists are emptied without drawing, since
	// drawing an old line "away" would put it onto the new picture.
	highlight.Clear();
	// A solid mark stays listed along with its flag, so that Erase_Marked_Line still knows to ask
	// for a redraw.
	if (!marked_solid)
		marked_line.Clear();
	band_interval = -1;
	hover_interval = -1;
	rubber_band = 1;
	// A polygon of the old picture means nothing on the new one.
	polygon.Clear();
}

void GRID_EDIT_MODULE::Draw_Solid_Line(double h, double v, int colour)
{
	// Line_Through follows edit_direction, not an argument, so the add operations set the
	// direction before they call this.
	DLLIST<POINT_3D> points;
	Line_Through(h, v, points);
	Draw_Grid_Line_Preview(device, domain->View_Mode(), points, colour, 0);
}

// ---------------------------------------------------------------- the mouse

EVENT_TYPE GRID_EDIT_MODULE::Edit_Mouse(const UI_EVENT &event)
{
	// The feedback is updated first, then the presses and the held buttons are handled. Every path
	// ends in the base class, which sees the event whether or not a tool used it.
	double px = 0.0, py = 0.0;
	if (!domain || !device)
		return GRID_NAV_MODULE::Event(event);
	// Off the drawing region the feedback goes at once, as no later position would come to replace
	// it.
	if (!Map_Position(event, px, py) || !In_Draw_Region(px, py))
	{
		Erase_Feedback();
		return GRID_NAV_MODULE::Event(event);
	}
	double x, y;
	device->Device_To_World(px, py, &x, &y);
	cursor = PLANE_POINT{x, y};
	RAW_CODE raw = event.rawCode;

	// What follows the pointer.
	if (Is_Line_Tool(tool))
		Move_Line_Highlight(x, y, !Follows_Pointer(tool));
	else if (Is_Interval_Tool(tool))
	{
		if (domain->View_Point_Inside(x, y))
			Highlight_Interval(x, y, tool <= FIX_INTERVAL_COLUMNS ? 0 : 1);
		else
			Erase_Interval_Band();
	}
	else if (Is_Polygon_Tool(tool))
		Draw_Rubber(x, y);

	// A tool's click acts once here, while the block below runs for each event with the button
	// held, so dragging paints cell after cell.
	if (Left_Pressed(raw) && domain->View_Point_Inside(x, y))
		Left_Press(x, y);
	if (raw & M_LEFT)
	{
		if (tool == MARK_SINGLE)
			Deactivate_Cell_At(x, y);
		else if (tool == COPY_SINGLE)
			if (CELL *cell = domain->Cell_At_View_Point(x, y))
			{
				// Dragging reports the same cell many times; the search keeps it in the list once.
				// The right button relies on that, as it removes a single entry.
				CELL *listed = copy_list.First();
				while (listed && listed != cell)
					listed = copy_list.Next();
				if (!listed)
				{
					copy_list.Add(cell);
					Paint_Copy_Cell(cell);
				}
			}
	}
	if (Right_Pressed(raw))
	{
		if (Is_Polygon_Tool(tool))
			Apply_Polygon();
		else if (tool == ADD_HORIZONTAL || tool == ADD_VERTICAL)
		{
			Erase_Line_Highlight();
			if (domain->View_Point_Inside(x, y))
			{
				// At 0 the one-pixel tolerance is off, and it stays off: the add operations
				// rescale only a tolerance other than 0.
				domain->Set_Snap_Tolerance(0.0);
				if (tool == ADD_HORIZONTAL)
					Open_Horizontal_Line_Dialog(x, y);
				else
					Open_Vertical_Line_Dialog(x, y);
			}
		}
	}
	if (raw & M_RIGHT)
	{
		if (tool == MARK_SINGLE)
			Activate_Cell_At(x, y);
		else if (tool == COPY_SINGLE)
			if (CELL *cell = domain->Cell_At_View_Point(x, y))
				for (CELL *listed = copy_list.First(); listed; listed = copy_list.Next())
					if (listed == cell)
					{
						// The loop must end after the removal, because it was walking the list
						// through the entry just taken out.
						copy_list.Remove();
						Repaint_By_State(cell);
						break;
					}
	}
	return GRID_NAV_MODULE::Event(event);
}

void GRID_EDIT_MODULE::Left_Press(double x, double y)
{
	// The caller has checked that the point lies inside the model. Tools not named here, such as
	// MARK_SINGLE, work from the held button in Edit_Mouse instead.
	switch (tool)
	{
	case MARK_POLY_ACTIVE:
	case MARK_POLY_INACTIVE:
	case COPY_POLYGON:
		Add_Polygon_Point(x, y);
		return;
	case ADD_HORIZONTAL:
	case ADD_VERTICAL:
		Erase_Line_Highlight();
		Add_Line_Reporting(x, y, edit_direction);
		// The new line was drawn solid as a preview; the redraw replaces it by the grid as it now
		// is, also when the limit refused the line.
		Redraw_View();
		return;
	case FIX_SINGLE_ROWS:
		Fix_Row_Line(x, y);
		return;
	case FIX_SINGLE_COLUMNS:
		Fix_Column_Line(x, y);
		return;
	case RELEASE_SINGLE_ROWS:
		Release_Row_Line(x, y);
		return;
	case RELEASE_SINGLE_COLUMNS:
		Release_Column_Line(x, y);
		return;
	case FIX_INTERVAL_ROWS:
	case FIX_INTERVAL_COLUMNS:
		Set_Interval_Flag(1, x, y);
		return;
	case RELEASE_INTERVAL_ROWS:
	case RELEASE_INTERVAL_COLUMNS:
		Set_Interval_Flag(0, x, y);
		return;
	case MOVE_PICK_HORIZONTAL:
	case MOVE_PICK_VERTICAL:
	case MOVE_PLACE_HORIZONTAL:
	case MOVE_PLACE_VERTICAL:
		Move_Click(x, y);
		return;
	case REFINE_HORIZONTAL:
	case REFINE_VERTICAL:
	case COARSEN_HORIZONTAL:
	case COARSEN_VERTICAL:
		Interval_Click(x, y);
		return;
	case DELETE_HORIZONTAL:
	case DELETE_VERTICAL:
		Delete_Line(x, y, 1);
		Redraw_View();
		return;
	default:
		return;
	}
}

// ---------------------------------------------------------------- Add

void GRID_EDIT_MODULE::Add_Line_Reporting(double x, double y, int direction)
{
	// The limit of rows, columns or layers arrives as an exception. It is turned into a message
	// here so that the callers go on to their redraw and, in Move_Click, to resetting the tool.
	try
	{
		if (direction == 1)
			Add_Horizontal_Line(x, y);
		else
			Add_Vertical_Line(x, y);
	}
	catch (const GV_EXCEPTION &limit)
	{
		Report_Limit(limit.Message());
	}
}

void GRID_EDIT_MODULE::Add_Horizontal_Line(double x, double y)
{
	if (!domain || !domain->View_Point_Inside(x, y))
		return;
	// One pixel in model units: at 4 pixels a unit the tolerance is 0.25. A tolerance of 0 is left
	// as it is, since Refine_Interval uses it to place lines closer than a pixel.
	if (domain->Snap_Tolerance() != 0.0 && device && device->Pixels_Per_Unit_Y() > 0.0)
		domain->Set_Snap_Tolerance(1.0 / device->Pixels_Per_Unit_Y());
	int saved = edit_direction;
	edit_direction = 1;
	if (domain->View_Mode() == By_Layer)
	{
		// The limit is tested before the snap, so in a full grid a click on an existing row
		// reports the limit too.
		if (domain->Rows() >= MAX_ROWS)
			throw GV_EXCEPTION(7, "grid_edi", __LINE__,
				Gv_Format("You must not insert more than %d rows !", MAX_ROWS).c_str());
		// Called for what Snapped() then answers, not for the value: a row already within the
		// tolerance means nothing is inserted, otherwise the row goes in at the unsnapped y.
		domain->Snap_Y(y);
		if (!domain->Snapped())
		{
			if (device)
				Draw_Solid_Line(x, y, NEW_LINE_COLOUR);
			domain->Insert_Row(y);
		}
	}
	else
	{
		if (domain->Layers() >= MAX_LAYERS)
			throw GV_EXCEPTION(7, "grid_edi", __LINE__,
				Gv_Format("You must not insert more than %d layers !", MAX_LAYERS).c_str());
		domain->Snap_Z(x, y);
		if (!domain->Snapped())
		{
			if (device)
				Draw_Solid_Line(x, y, NEW_LINE_COLOUR);
			// The elevation holds at this x of the section only, so the position goes along with
			// it.
			domain->Insert_Layer(x, y);
		}
	}
	edit_direction = saved;
}

void GRID_EDIT_MODULE::Add_Vertical_Line(double x, double y)
{
	if (!domain || !domain->View_Point_Inside(x, y))
		return;
	if (domain->Snap_Tolerance() != 0.0 && device && device->Pixels_Per_Unit_X() > 0.0)
		domain->Set_Snap_Tolerance(1.0 / device->Pixels_Per_Unit_X());
	// In a column section x carries a y coordinate, and the vertical line becomes a row, with the
	// limit and the snap of rows.
	int rows = domain->View_Mode() == By_Column;
	if (rows ? domain->Rows() >= MAX_ROWS : domain->Columns() >= MAX_COLUMNS)
		throw GV_EXCEPTION(7, "grid_edi", __LINE__,
			rows ? Gv_Format("You must not insert more than %d rows !", MAX_ROWS).c_str()
				 : Gv_Format("You must not insert more than %d columns !", MAX_COLUMNS).c_str());
	if (rows)
		domain->Snap_Y(x);
	else
		domain->Snap_X(x);
	if (domain->Snapped())
		return;
	// The direction is switched just around the drawing, after the limit test that may throw.
	int saved = edit_direction;
	edit_direction = 2;
	if (device)
		Draw_Solid_Line(x, y, NEW_LINE_COLOUR);
	edit_direction = saved;
	if (rows)
		domain->Insert_Row(x);
	else
		domain->Insert_Column(x);
}

void GRID_EDIT_MODULE::Open_Horizontal_Line_Dialog(double x, double y)
{
	if (windowManager && domain)
		windowManager->Add(new ADD_HORIZONTAL_LINE_DIALOG(domain, x, y, model_units));
}

void GRID_EDIT_MODULE::Open_Vertical_Line_Dialog(double x, double y)
{
	if (windowManager && domain)
		windowManager->Add(new ADD_VERTICAL_LINE_DIALOG(domain, x, y, model_units));
}

// ---------------------------------------------------------------- Delete

void GRID_EDIT_MODULE::Delete_Line(double x, double y, int check)
{
	double at = Snap_Along(x, y);
	// Move_Click passes 0 because the line was checked when it was picked; asking again would come
	// after the user has placed it.
	if (check && !Check_Fixed_Line(x, y, CHECK_DELETE))
		return;
	// The boundary of the grid never changes through Delete.
	double low, high;
	int view = domain->View_Mode();
	if (edit_direction == 1)
	{
		if (view == By_Layer)
			domain->Y_Range(low, high);
		else
			domain->View_Vertical_Range(low, high);
	}
	else if (view == By_Column)
		domain->Y_Range(low, high);
	else
		domain->X_Range(low, high);
	// The comparison is exact and relies on the snap and the range giving the same number for an
	// outer line.
	if (at == low || at == high)
		return;
	Erase_Line_Highlight();
	// A layer surface is identified by its elevation at x, so x goes along; rows and columns need
	// their one coordinate only.
	if (edit_direction == 1 && view != By_Layer)
		domain->Delete_Layer(x, at);
	else if (edit_direction == 1)
		domain->Delete_Row(at);
	else
		Delete_Vertical_Line_At(at);
}

// This makes no check of its own for fixed or boundary lines. Coarsen_Interval hands it only lines
// strictly inside the interval and leaves out the fixed ones.
void GRID_EDIT_MODULE::Delete_Horizontal_Line_At(double value)
{
	if (!domain)
		return;
	if (domain->View_Mode() == By_Layer)
		domain->Delete_Row(domain->Snap_Y(value));
	else
		domain->Delete_Layer(first_click.x, domain->Snap_Z(first_click.x, value));
}

void GRID_EDIT_MODULE::Delete_Vertical_Line_At(double value)
{
	if (!domain)
		return;
	if (domain->View_Mode() == By_Column)
		domain->Delete_Row(domain->Snap_Y(value));
	else
		domain->Delete_Column(domain->Snap_X(value));
}

// ---------------------------------------------------------------- Move

void GRID_EDIT_MODULE::Move_Click(double x, double y)
{
	// The tool itself holds the state: a pick turns it into the place tool, and the second click
	// turns it back. A refused pick leaves it unchanged.
	if (tool == MOVE_PICK_HORIZONTAL || tool == MOVE_PICK_VERTICAL)
	{
		if (!Check_Fixed_Line(x, y, CHECK_MOVE))
			return;
		first_click = GRID_CLICK{x, y, x, y};
		(edit_direction == 1 ? first_click.snapped_y : first_click.snapped_x) = Snap_Along(x, y);
		// The picked line stays marked until the second click.
		Erase_Marked_Line();
		// The points change lists without any drawing, since the line is already on the screen.
		// Left in highlight, the next movement of the pointer would erase it.
		while (POINT_3D *p = highlight.First())
		{
			marked_line.Add(new POINT_3D(*p));
			highlight.Remove();
		}
		marked_solid = 0;
		picked_line = 1;
		// Assigned directly, as Set_Tool is what clears the mark and picked_line.
		tool = tool == MOVE_PICK_HORIZONTAL ? MOVE_PLACE_HORIZONTAL : MOVE_PLACE_VERTICAL;
		return;
	}
	second_click = GRID_CLICK{x, y, x, y};
	Erase_Line_Highlight();
	Erase_Marked_Line();
	// The line goes from the first click and comes back at the second, the fixed-line
	// check passed when it was picked. A move that cannot do both changes nothing: onto
	// another line it would lose one, from the grid's edge it would add one.
	if (domain->View_Point_Inside(x, y) && !Lands_On_Line(x, y))
	{
		// The count shows whether Delete_Line did its work. With 10 rows an inner line leaves 9
		// and is added back at the new place; an edge line leaves 10 and nothing is added.
		int before = Lines_Of_Direction();
		Delete_Line(first_click.x, first_click.y, 0);
		if (Lines_Of_Direction() < before)
			Add_Line_Reporting(x, y, edit_direction);
	}
	// Reached whether or not the line moved, so the next click always starts a new pick.
	picked_line = 0;
	tool = tool == MOVE_PLACE_HORIZONTAL ? MOVE_PICK_HORIZONTAL : MOVE_PICK_VERTICAL;
	Redraw_View();
}

int GRID_EDIT_MODULE::Lines_Of_Direction() const
{
	int view = domain->View_Mode();
	if (edit_direction == 1)
		return view == By_Layer ? domain->Rows() : domain->Layers();
	return view == By_Column ? domain->Rows() : domain->Columns();
}

int GRID_EDIT_MODULE::Lands_On_Line(double x, double y)
{
	// The snap of the add operations, with their tolerance of one pixel.
	if (domain->Snap_Tolerance() != 0.0 && device)
	{
		double per_unit = edit_direction == 1 ? device->Pixels_Per_Unit_Y() : device->Pixels_Per_Unit_X();
		if (per_unit > 0.0)
			domain->Set_Snap_Tolerance(1.0 / per_unit);
	}
	// Snapped() speaks of the latest snap, so nothing may snap in between. The picked line is
	// still in the grid and counts as well: a second click on it changes nothing.
	Snap_Along(x, y);
	return domain->Snapped();
}

// ---------------------------------------------------------------- Refine and Coarsen

int GRID_EDIT_MODULE::Factor(int refine) const
{
	// Without the line window the factor is 0, which On_Interval turns down like any factor below
	// 2.
	GRID_LINES_WINDOW *window = Line_Window(edit_direction);
	if (!window)
		return 0;
	return refine ? window->Refine_Factor() : window->Coarsen_Factor();
}

void GRID_EDIT_MODULE::Interval_Click(double x, double y)
{
	// The first click only stores and marks a line; the second does the work and returns
	// click_state to -1, even when the user cancels.
	if (click_state == -1)
	{
		click_state = 0;
		first_click = GRID_CLICK{x, y, x, y};
		(edit_direction == 1 ? first_click.snapped_y : first_click.snapped_x) = Snap_Along(x, y);
		Erase_Line_Highlight();
		double h = edit_direction == 1 ? x : first_click.snapped_x;
		double v = edit_direction == 1 ? first_click.snapped_y : y;
		Line_Through(h, v, marked_line);
		Draw_Grid_Line_Preview(device, domain->View_Mode(), marked_line, MARKED_COLOUR, 0);
		marked_solid = 1;
		return;
	}
	second_click = GRID_CLICK{x, y, x, y};
	(edit_direction == 1 ? second_click.snapped_y : second_click.snapped_x) = Snap_Along(x, y);
	int refine = Is_Refine(tool);
	// Refine only adds lines, so fixed ones are not in danger and no question is asked.
	if (refine || Check_Fixed_Line(x, y, CHECK_COARSEN))
	{
		int n = Factor(refine);
		if (refine)
			Refine_Interval(n);
		else
			Coarsen_Interval(n);
	}
	// Lines have come or gone, so the fixed-line lists are matched with the grid before it is
	// drawn again.
	Sync_Column_Fixed_Lines();
	Sync_Row_Fixed_Lines();
	// No Erase_Marked_Line here: the redraw that follows removes the solid line anyway, and a
	// second one would be posted.
	marked_line.Clear();
	marked_solid = 0;
	click_state = -1;
	Redraw_View();
}

// An elevation inside the model at h of a section: v when it is, else the middle of the
// model's cell column there (a new vertical line spans the whole column in any case).
double GRID_EDIT_MODULE::Section_Middle(double h, double v) const
{
	if (domain->View_Point_Inside(h, v))
		return v;
	int view = domain->View_Mode();
	// A row section runs along x, so h finds the column and the row is the current one; in a
	// column section it is the other way round.
	int c = view == By_Row ? domain->Find_Column(h) : domain->Current_Column();
	int r = view == By_Row ? domain->Current_Row() : domain->Find_Row(h);
	if (c < 0 || r < 0)
		return v;
	// The mean of the first and last surface: 30 and 10 give 20, whichever of them is on top.
	return (domain->Surface_Elevation(0, c, r) + domain->Surface_Elevation(domain->Layers(), c, r)) / 2.0;
}

// The coordinates of the lines of the edit direction, and the indexes of the two clicks'
// lines among them (ordered); 0 when a click is on no line.
static int Interval_Lines(MODEL_DOMAIN *domain, int direction, const GRID_CLICK &a, const GRID_CLICK &b,
	std::vector<double> &lines, int &i1, int &i2)
{
	int view = domain->View_Mode();
	std::vector<double> second;
	double va, vb;
	if (direction == 1 && view != By_Layer)
	{
		// Layer surfaces: each click's index among the surfaces of its own cell column;
		// the first click's column gives the elevations.
		auto column_of = [&](double h, int &c, int &r) {
			c = view == By_Row ? domain->Find_Column(h) : domain->Current_Column();
			r = view == By_Row ? domain->Current_Row() : domain->Find_Row(h);
			return c >= 0 && r >= 0;
		};
		int c1, r1, c2, r2;
		if (!column_of(a.x, c1, r1) || !column_of(b.x, c2, r2))
			return 0;
		// N layers have N + 1 surfaces.
		lines.resize(static_cast<size_t>(domain->Layers()) + 1);
		second.resize(lines.size());
		domain->Surface_Elevations(c1, r1, lines.data());
		domain->Surface_Elevations(c2, r2, second.data());
		va = domain->Snap_Z(a.x, a.y);
		vb = domain->Snap_Z(b.x, b.y);
	}
	else
	{
		int rows = direction == 1 || view == By_Column;
		lines = Grid_Lines(domain, rows);
		second = lines;
		// The coordinate across the lines: y for direction 1, otherwise the horizontal one of the
		// view.
		double ha = direction == 1 ? a.y : a.x, hb = direction == 1 ? b.y : b.x;
		va = Snap_Grid_Line(domain, rows, ha);
		vb = Snap_Grid_Line(domain, rows, hb);
	}
	// Values are compared at float precision, so two doubles that differ only beyond it still name
	// the same line.
	auto index = [](const std::vector<double> &list, double value) {
		for (size_t i = 0; i < list.size(); ++i)
			if (static_cast<float>(list[i]) == static_cast<float>(value))
				return static_cast<int>(i);
		return -1;
	};
	i1 = index(lines, va);
	i2 = index(second, vb);
	if (i1 < 0 || i2 < 0)
		return 0;
	// The clicks may come in either order. Two clicks on one line give equal indexes, and the
	// loops over the interval then do nothing.
	if (i1 > i2)
		std::swap(i1, i2);
	return 1;
}

void GRID_EDIT_MODULE::On_Interval(int n, const std::function<void(const std::vector<double> &, int, int)> &work)
{
	// Below 2 there is nothing to divide or thin out.
	if (n < 2 || !domain)
		return;
	// The tolerance is put back after the work, so the work must not let an exception out;
	// Refine_Interval catches the limit inside for that reason.
	double tolerance = domain->Snap_Tolerance();
	domain->Set_Snap_Tolerance(0.0);
	std::vector<double> lines;
	int i1, i2;
	if (Interval_Lines(domain, edit_direction, first_click, second_click, lines, i1, i2))
		work(lines, i1, i2);
	domain->Set_Snap_Tolerance(tolerance);
}

void GRID_EDIT_MODULE::Refine_Interval(int n)
{
	On_Interval(n, [&](const std::vector<double> &lines, int i1, int i2) {
		int view = domain->View_Mode();
		double other = (first_click.y + second_click.y) / 2.0;
		try
		{
			for (int k = i1; k < i2; ++k)
			{
				// Between lines at 10 and 20 with n = 4 the step is 2.5, and lines are added at
				// 12.5, 15 and 17.5. The vector was filled before the first insertion, so its
				// indexes do not shift.
				double step = (lines[k + 1] - lines[k]) / n;
				for (int j = 1; j < n; ++j)
				{
					double at = lines[k] + j * step;
					domain->Set_Snap_Tolerance(0.0);
					// Elevations were taken at the first click, so the new surfaces are placed
					// there. A vertical line needs a second coordinate inside the model, or
					// Add_Vertical_Line would turn it down.
					if (edit_direction == 1)
						Add_Horizontal_Line(first_click.x, at);
					else
						Add_Vertical_Line(at, view == By_Layer ? other : Section_Middle(at, other));
				}
			}
		}
		catch (const GV_EXCEPTION &limit)
		{
			// The limit ends the refinement, but the lines added up to then stay.
			Report_Limit(limit.Message());
		}
	});
}

void GRID_EDIT_MODULE::Coarsen_Interval(int n)
{
	On_Interval(n, [&](const std::vector<double> &lines, int i1, int i2) {
		std::vector<int> fixed;
		int rows = 0;
		if (FIXED_LINE_LIST *list = Layer_Direction() ? nullptr : Applicable_List(&rows))
		{
			// Synchronised before any deletion, so first_line counts in the same numbering as the
			// copy in lines.
			Sync_Fixed_Lines(*list, domain, rows);
			// The first and last entries are left out: only inner ones can lie strictly inside an
			// interval.
			for (int k = 1; k < list->Count() - 1; ++k)
				fixed.push_back(list->entries[k].first_line);
		}
		// Deleting by coordinate keeps later lines where the copy has them.
		for (int k = i1 + 1; k < i2; k += n)
			for (int i = k; i < k + n - 1 && i < i2; ++i)
			{
				if (std::find(fixed.begin(), fixed.end(), i) != fixed.end())
					continue;
				if (edit_direction == 1)
					Delete_Horizontal_Line_At(lines[i]);
				else
					Delete_Vertical_Line_At(lines[i]);
			}
	});
}

// ---------------------------------------------------------------- fixed lines

int GRID_EDIT_MODULE::Check_Fixed_Line(double x, double y, int kind)
{
	// 1 means go ahead, 0 means leave the grid alone.
	if (kind == CHECK_COARSEN && Is_Refine(tool))
		return 1;
	int rows = 0;
	FIXED_LINE_LIST *list = Layer_Direction() ? nullptr : Applicable_List(&rows);
	if (!list || list->Count() < 2)
		return 1;
	Sync_Fixed_Lines(*list, domain, rows);
	double at = Snap_Grid_Line(domain, rows, Along(x, y));
	int protected_line;
	if (kind == CHECK_COARSEN)
	{
		// Coarsen is concerned with the whole interval between the two clicked lines, the other
		// kinds with the one line under the click.
		double first = Snap_Grid_Line(domain, rows, Along(first_click.x, first_click.y));
		protected_line = Fixed_Line_Between(*list, first, at);
	}
	else
		protected_line = Is_Inner_Fixed_Line(*list, at);
	if (!protected_line)
		return 1;
	switch (kind)
	{
	case CHECK_DELETE:
	{
		const char *text = rows ? "This line is marked as a reference one.\nDo you really mean to delete it?"
								: "This line is marked as a reference one.\nDo you really meant to delete it?";
		if (Ask("Confirmation request", ZAF_MSG_YES | ZAF_MSG_NO, ZAF_MSG_NO, text) != DLG_YES)
			return 0;
		// The mark is released before Delete_Line removes the line, so the list does not keep an
		// entry for a line that is gone.
		if (Release_Line(*list, at))
			Set_Modified(1);
		Show_Fixed_Lines();
		return 1;
	}
	case CHECK_MOVE:
		// There is no choice here: a fixed line has to be released before it can be moved.
		Ask("Prohibited move", ZAF_MSG_OK, ZAF_MSG_OK, "This line is marked as a fixed one\nand can not be moved!");
		return 0;
	default:
		// OK lets the coarsening run, and Coarsen_Interval then leaves the fixed lines standing by
		// itself.
		return Ask("Fixed line warning", ZAF_MSG_OK | ZAF_MSG_CANCEL, ZAF_MSG_CANCEL,
				   "This interval contains fixed lines\nwhich will be ignored by\nthe Refine / Coarse procedure !") ==
			DLG_OK;
	}
}
