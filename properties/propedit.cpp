/*
 * Runs the editing of cell properties: tool buttons and windows send events here, and the event
 * handler starts a tool, opens a dialog or changes cells. Picked cells wait in a pending list,
 * painted as they would look, until an apply gives them their zone or a cancel paints them back.
 * The current tool decides what a pick, a closed polygon or an apply means, so it must be set
 * before those events come and reset after the work. A second list holds the cells gathered by
 * polygon for copying transport flags. Dialogs for particular properties come from virtual methods
 * of derived modules.
 */
#include "properties/propedit.h"

#include "core/cell.h"
#include "core/cube_def.h"
#include "core/gvassert.h"
#include "graphics/celllayr.h"
#include "graphics/draw_man.h"
#include "kit/uiw_frame.h"
#include "properties/copyprmt.h"
#include "properties/copywin.h"
#include "properties/editcell.h"
#include "properties/walkwin.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"
#include "widgets/helpbtn.h"
#include "widgets/longwork.h"

#include <memory>

namespace {

int Left_Pressed(const UI_EVENT &event)
{
	// Both bits are needed: the button is down, and it changed in this very event. A drag with the
	// button held has only the first and is no new press.
	return (event.rawCode & M_LEFT) && (event.rawCode & M_LEFT_CHANGE);
}

// The number a window sent; the module owns it from here on.
int Take_Number(const UI_EVENT &event, int &number)
{
	// The pointer frees the number on every way out, so an event may be taken only once. Without a
	// number the caller's variable stays as it was.
	std::unique_ptr<int> sent(static_cast<int *>(event.data));
	if (!sent)
		return 0;
	number = *sent;
	return 1;
}

} // namespace

PROPERTY_EDIT_MODULE::PROPERTY_EDIT_MODULE(UIW_WINDOW *owner_) : CELL_EDIT_MODULE(owner_)
{
	GV_ASSERT(owner_ != NULL);
	// The list only refers to cells of the model, so clearing it must not delete them.
	copy_cells.owns = 0;
	Stack_Tools({{&assign_single, "Assign Single", ASSIGN_SINGLE}, {&assign_poly, "Assign Polygon", ASSIGN_POLYGON},
		{&assign_window, "Assign Window", ASSIGN_WINDOW}, {&edit_single, "Edit Single", EDIT_SINGLE},
		{&edit_property, "Edit Property", EDIT_PROPERTY}, {&copy_layer, "Copy Layer", COPY_LAYER},
		{&database, "Database", DATABASE}, {&copy_distrib, "Copy Distrib", COPY_DISTRIBUTION}});
	// Asked for once and kept; windows that ask this module for the units get the same pointer
	// from Information.
	model_units = Ask(owner, RET_MODEL_UNITS);
}

PROPERTY_EDIT_MODULE::~PROPERTY_EDIT_MODULE()
{
	Close_Windows();
	// Nothing is repainted by a module going away.
	cells.Clear();
	// The pending cells are gone by now, so the change to tool 0 inside this call finds none to
	// repaint. The class name is spelled out because virtual dispatch in a destructor goes no
	// further than this class.
	PROPERTY_EDIT_MODULE::Remove_Tools();
	// The buttons were taken off the owner just before, so the window no longer lists them when
	// they are deleted.
	for (MENU_BUTTON *button :
		{assign_single, assign_poly, assign_window, edit_single, edit_property, copy_layer, database, copy_distrib})
		delete button;
	copy_cells.Clear();
}

void *PROPERTY_EDIT_MODULE::Information(INFO_REQUEST request, void *data, int objectID)
{
	if (request == RET_MODEL_UNITS)
		return model_units;
	return CELL_EDIT_MODULE::Information(request, data, objectID);
}

// ---------------------------------------------------------------- tools

int PROPERTY_EDIT_MODULE::Set_Tool(int code)
{
	// Choosing the same tool again leaves its pending cells alone. Callers that want a fresh
	// start, such as Start_Single_Tool, therefore drop the cells themselves.
	if (code == tool)
		return 1;
	// Cells picked for an assignment that will not come show their own zone again: the map
	// never shows a zone that is not saved.
	auto assigns = [](int t) {
		return t == ASSIGN_SINGLE || t == ASSIGN_POLYGON || t == ASSIGN_WINDOW || t == ASSIGN_LINE;
	};
	// Going from the polygon tool to the window tool keeps the pending cells, so one assignment
	// can gather both; going to the cell edit tool drops them.
	if (assigns(tool) && !assigns(code))
		Drop_Pending_Cells();
	// The button of the tool being left shows released.
	switch (tool)
	{
	case ASSIGN_POLYGON:
		if (assign_poly)
			assign_poly->Release();
		break;
	case ASSIGN_WINDOW:
		if (assign_window)
			assign_window->Release();
		break;
	case EDIT_SINGLE:
		if (edit_single)
			edit_single->Release();
		edit_cell = nullptr;
		break;
	default:
		break;
	}
	// The base is called last, because the code above needs the tool that is being left.
	return CELL_EDIT_MODULE::Set_Tool(code);
}

MENU_BUTTON *PROPERTY_EDIT_MODULE::Tool_Button(int top, const char *text, EVENT_TYPE value)
{
	return new MENU_BUTTON(10, top, 140, text, BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_MINICELL | WOF_JUSTIFY_CENTER,
		nullptr, value);
}

void PROPERTY_EDIT_MODULE::Stack_Tools(std::initializer_list<TOOL> tools)
{
	// The buttons stand in the order of the list, 6 apart: the first at 32, the second at 38, the
	// eighth at 74.
	int top = 32;
	for (const TOOL &tool : tools)
	{
		*tool.button = Tool_Button(top, tool.text, tool.value);
		top += 6;
	}
}

void PROPERTY_EDIT_MODULE::Send_Tool(MENU_BUTTON *button, int add)
{
	if (!button)
		return;
	if (add)
	{
		// A button that was current when it was taken away would otherwise come back still marked
		// as current.
		button->woStatus &= ~WOS_CURRENT;
		Add_To_Owner(button, nullptr);
	}
	else
		Remove_From_Owner(button, nullptr);
}

void PROPERTY_EDIT_MODULE::Add_Tools()
{
	for (MENU_BUTTON *button :
		{assign_single, assign_poly, assign_window, edit_single, edit_property, copy_layer, database, copy_distrib})
		Send_Tool(button, 1);
	Post(RESTORE_MENUS);
	Fetch_Lists();
	current_property = 1;
	// Comes last so that a derived module finds the lists fetched and property 1 chosen.
	Derived_Init();
}

void PROPERTY_EDIT_MODULE::Fetch_Lists()
{
	if (owner)
	{
		storage_list = Ask(owner, RET_S_PROPERTIES);
		conductivity_list = Ask(owner, RET_K_PROPERTIES);
	}
	if (drawing_manager)
		drawing_manager->Show_Layers(0, 50);
}

void PROPERTY_EDIT_MODULE::Remove_Tools()
{
	// The tool ends while its button is still on the owner, so the button is released before it is
	// taken away.
	Set_Tool(0);
	for (MENU_BUTTON *button :
		{assign_single, assign_poly, assign_window, edit_single, edit_property, copy_layer, database, copy_distrib})
		Send_Tool(button, 0);
	Status_Text("");
}

void PROPERTY_EDIT_MODULE::Open(UIW_WINDOW *window)
{
	windows.Open(windowManager, window);
}

void PROPERTY_EDIT_MODULE::Close_Windows()
{
	windows.Close(windowManager);
}

int PROPERTY_EDIT_MODULE::Owner_Current() const
{
	return owner && (owner->woStatus & WOS_CURRENT);
}

void PROPERTY_EDIT_MODULE::Paint_Own_Colours(CELL *cell)
{
	// Paint_Current_Cell takes its cell from picked_cell, so the cell is put there for the call
	// and the user's own pick is restored afterwards.
	CELL *current = picked_cell;
	picked_cell = cell;
	Paint_Current_Cell();
	picked_cell = current;
}

void PROPERTY_EDIT_MODULE::Repaint_Cell(CELL *cell)
{
	if (!cell)
		return;
	// A cell inactive for transport is shown by an outline, an active one in its own colours.
	if (cell->Transport_Active() == 0)
		Paint_Cell_Outlined(cell_layer, cell, 2, 4);
	else
		Paint_Own_Colours(cell);
}

void PROPERTY_EDIT_MODULE::Drop_Pending_Cells()
{
	// Cells picked and never given their zone show their own zone again: what the map shows
	// is what is saved.
	for (CELL *cell = cells.First(); cell; cell = cells.Next())
		Repaint_Cell(cell);
	cells.Clear();
}

void PROPERTY_EDIT_MODULE::Start_Single_Tool(int code)
{
	Set_Tool(code);
	selection_state = SINGLE_CELL;
	Drop_Pending_Cells();
}

void PROPERTY_EDIT_MODULE::Start_Outline_Tool(int code, int state)
{
	// The tool being left takes its outline off the map before the points go.
	Set_Tool(code);
	points.Clear();
	selection_state = state;
	band_open = 0;
	rubber_band = 1;
}

// ---------------------------------------------------------------- base versions

UIW_WINDOW *PROPERTY_EDIT_MODULE::Edit_Cell_Dialog(int left, int top)
{
	return new EDIT_CELL_WINDOW(left, top, conductivity_list, storage_list, model_units, edit_cell, this);
}

UIW_WINDOW *PROPERTY_EDIT_MODULE::Copy_Distribution_Warning()
{
	// A string literal is never null, so its negation is false and the assertion fails whenever
	// this base version is reached. A derived module that offers the tool has to override it.
	GV_ASSERT(!"Copy_Distribution_Warning");
	return nullptr;
}

void PROPERTY_EDIT_MODULE::Copy_Distribution()
{
	GV_ASSERT(!"Copy_Distribution");
}

int PROPERTY_EDIT_MODULE::Properties_Exist()
{
	GV_ASSERT(!"Properties_Exist");
	return 0;
}

// ---------------------------------------------------------------- events

EVENT_TYPE PROPERTY_EDIT_MODULE::Mouse(const UI_EVENT &event)
{
	// While another window is in front, a left press on the map does not start a second
	// cell edit, nor does a step button change the slice under a polygon being drawn.
	if (!Owner_Current() && Left_Pressed(event))
	{
		if (tool == EDIT_SINGLE)
			return event.type;
		// Only tools that draw a polygon are held back, and below only once a first point is set,
		// since the points belong to the slice on view.
		int polygon_tool = tool == ASSIGN_POLYGON || tool == MARK_POLYGON_INACTIVE || tool == MARK_POLYGON_ACTIVE ||
			tool == COPY_POLYGON;
		if (polygon_tool && points.Count() && owner && event.message.hwnd == owner->Own_Native())
			for (STEP_BUTTON *button : {previous_button, next_button})
				if (button && button->parent == owner && button->trueRegion.Overlap(event.position))
					return event.type;
	}
	return CELL_EDIT_MODULE::Event(event);
}

void PROPERTY_EDIT_MODULE::Polygon_Closed()
{
	switch (tool)
	{
	case ASSIGN_POLYGON:
	{
		WAIT_CURSOR wait(eventManager);
		LONG_WORK work(CHOOSING_CELLS_LINE);
		// While the property's window is already open, a further polygon only adds its cells to
		// the pending ones, and no second window appears.
		if (Select_Chosen(SELECTION_SHAPE::POLYGON) && Owner_Current() && !Dialog_Open())
			Open(Assign_Property_Dialog(50, 50, WOF_NO_FLAGS));
		break;
	}
	case MARK_POLYGON_INACTIVE:
	case MARK_POLYGON_ACTIVE:
	{
		int active = tool == MARK_POLYGON_ACTIVE;
		// The pending list serves as a work list here: it is emptied first and again at the end,
		// so no later apply or cancel meets these cells.
		cells.Clear();
		Cells_Chosen(SELECTION_SHAPE::POLYGON, cells);
		points.Clear();
		if (cells.Count())
			Set_Modified(1);
		for (CELL *cell = cells.First(); cell; cell = cells.Next())
		{
			cell->Set_Transport_Active(active);
			if (!active)
				Paint_Cell_Outlined(cell_layer, cell, 2, 4);
		}
		if (active)
			Paint_Cells(&cells, -1);
		cells.Clear();
		break;
	}
	case COPY_POLYGON:
	{
		// Each closed polygon adds to copy_cells, which lasts until the copy is applied or the
		// tool is started anew. Several polygons can thus form one source.
		DLLIST<CELL> inside;
		inside.owns = 0;
		Cells_Chosen(SELECTION_SHAPE::POLYGON, inside);
		for (CELL *cell = inside.First(); cell; cell = inside.Next())
		{
			Paint_Cell(cell_layer, cell, 0, 0, 9);
			copy_cells.Add(cell);
		}
		points.Clear();
		cells.Clear();
		break;
	}
	default:
		break;
	}
}

int PROPERTY_EDIT_MODULE::Select_Chosen(SELECTION_SHAPE shape, int replacing)
{
	DLLIST<CELL> chosen;
	chosen.owns = 0;
	int count = Cells_Chosen(shape, chosen);
	// The points go even when the shape held no cell, so the next outline starts empty.
	points.Clear();
	if (!count)
		return 0;
	// When replacing, the earlier pending cells get their own colours back before they are
	// forgotten; otherwise they would keep showing a zone they never received.
	if (replacing)
	{
		if (cells.Count())
			Paint_Cells(&cells, -1);
		cells.Clear();
	}
	// Shown as they will be given: a window drawn while the property's window is open
	// shows its cells too.
	Paint_Cells(&chosen, current_property);
	Add_Cells(&cells, &chosen);
	// Counts the cells of this shape only, not all pending ones, so an empty shape does not open a
	// window on account of earlier picks.
	return count;
}

void PROPERTY_EDIT_MODULE::Cell_Picked(int left)
{
	CELL *cell = picked_cell;
	if (!cell)
		return;
	switch (tool)
	{
	case ASSIGN_SINGLE:
		// The left button adds the cell and previews the current property's colours; the right
		// button takes it out again and restores its look.
		if (left)
		{
			Add_Cell(cell, &cells);
			int first = 0, second = 0;
			MODEL_DOMAIN::Zone_Colours(current_property, first, second);
			Paint_Cell(cell_layer, cell, first, second, 9);
		}
		else
		{
			Remove_Cell(cell, &cells);
			Paint_Current_Cell();
		}
		break;
	case EDIT_SINGLE:
		// One cell at a time, and only while nothing else is open; what the window hands
		// over marks the work.
		if (Owner_Current() && !Dialog_Open())
		{
			// Set before the dialog is built, because Edit_Cell_Dialog hands edit_cell to the new
			// window.
			edit_cell = cell;
			Open(Edit_Cell_Dialog(10, 50));
		}
		break;
	case MARK_SINGLE:
		Set_Modified(1);
		// The left button makes the cell inactive for transport, the right button active again.
		cell->Set_Transport_Active(left ? 0 : 1);
		if (left)
			Paint_Cell_Outlined(cell_layer, cell, 2, 4);
		else
			Paint_Current_Cell();
		break;
	case COPY_SINGLE:
		// The left button adds a cell to the source of the copy. The right button acts only on a
		// cell that is in the list, so a click elsewhere repaints nothing.
		if (left)
		{
			Paint_Cell(cell_layer, cell, 0, 0, 9);
			Add_Cell(cell, &cells);
		}
		else if (Find_Cell(cell, &cells))
		{
			Repaint_Cell(cell);
			Remove_Cell(cell, &cells);
		}
		break;
	default:
		break;
	}
}

void PROPERTY_EDIT_MODULE::Apply(const UI_EVENT &event)
{
	WAIT_CURSOR wait(eventManager);
	LONG_WORK work(ASSIGNING_CELLS_LINE);
	switch (tool)
	{
	case ASSIGN_SINGLE:
	case ASSIGN_POLYGON:
	case ASSIGN_WINDOW:
	case ASSIGN_LINE:
	{
		int number = 0;
		// An apply without its number changes nothing.
		if (!Take_Number(event, number))
			return;
		// Assign_Zone takes no argument, so the number must be in place before the call.
		current_property = number;
		if (cells.Count())
			Set_Modified(1);
		Assign_Zone();
		Paint_Cells(&cells, number);
		// The list is emptied before the tool ends, since Set_Tool would treat cells still in it
		// as pending and paint them again.
		cells.Clear();
		Set_Tool(0);
		selection_state = NO_SELECTION;
		return;
	}
	case COPY_POLYGON:
	case COPY_SINGLE:
	{
		// The list of targets belongs to this method and is freed on return. Without one the tool
		// and its picked cells stay as they are.
		std::unique_ptr<DLLIST<int>> targets(static_cast<DLLIST<int> *>(event.data));
		if (targets)
			Copy_Transport_Flags(targets.get());
		return;
	}
	default:
		// What came with it is not known here; it is left alone rather than freed as the
		// wrong kind.
		Set_Tool(0);
		selection_state = NO_SELECTION;
		return;
	}
}

void PROPERTY_EDIT_MODULE::Copy_Transport_Flags(DLLIST<int> *targets)
{
	// The polygon tool gathers its source in copy_cells, the single tool in cells. The choice is
	// made while the tool is still set.
	DLLIST<CELL> &sources = tool == COPY_POLYGON ? copy_cells : cells;
	if (targets->Count() && sources.Count())
		Set_Modified(1);
	int view = domain ? static_cast<int>(domain->Show_By()) : static_cast<int>(By_Layer);
	for (int *target = targets->First(); target && domain; target = targets->Next())
		for (CELL *source = sources.First(); source; source = sources.Next())
		{
			CELL *copy = nullptr;
			// The target replaces the coordinate the view is sliced by, and the other two come
			// from the source. For a source at layer 2, column 5, row 7 and target 9, a view by
			// row gives (2, 5, 9), by column (2, 9, 7) and by layer (9, 5, 7).
			switch (view)
			{
			case By_Row:
				copy = domain->Cell(source->Layer(), source->Column(), *target);
				break;
			case By_Column:
				copy = domain->Cell(source->Layer(), *target, source->Row());
				break;
			default:
				copy = domain->Cell(*target, source->Column(), source->Row());
				break;
			}
			// A target without a cell there is skipped.
			if (copy)
				copy->Set_Transport_Active(source->Transport_Active());
		}
	// The source cells still carry their copy marking on the map, so they are repainted before the
	// lists are emptied.
	for (CELL *source = sources.First(); source; source = sources.Next())
		Repaint_Cell(source);
	Set_Tool(0);
	selection_state = NO_SELECTION;
	cells.Clear();
	copy_cells.Clear();
}

void PROPERTY_EDIT_MODULE::Cancel()
{
	WAIT_CURSOR wait(eventManager);
	switch (tool)
	{
	case ASSIGN_SINGLE:
	case ASSIGN_POLYGON:
	case ASSIGN_WINDOW:
	case ASSIGN_LINE:
		Paint_Cells(&cells, -1);
		// An outline still being drawn goes from the map.
		if (points.Count())
			Draw_Outline();
		// The outline is drawn before its points are cleared, as the check above shows that there
		// is one only while points remain.
		points.Clear();
		band_open = 0;
		cells.Clear();
		break;
	default:
		Drop_Pending_Cells();
		break;
	}
	// The cells are already repainted and the list is empty in either case, so ending the tool
	// does not paint them a second time.
	Set_Tool(0);
	selection_state = NO_SELECTION;
}

void PROPERTY_EDIT_MODULE::Copy_Zone_Request(const UI_EVENT &event)
{
	std::unique_ptr<COPY_REQUEST> request(static_cast<COPY_REQUEST *>(event.data));
	if (!request || !domain)
		return;
	if (request->targets.Count())
		Set_Modified(1);
	WAIT_CURSOR wait(eventManager);
	LONG_WORK work(COPYING_CELLS_LINE);
	// The source slice is listed once and the target slice anew for each target: with targets 2
	// and 4, cells_to holds slice 2, is emptied, then holds slice 4.
	DLLIST<CELL> &source = Slice_List(0), &cells_to = Slice_List(1);
	domain->Slice_Cells(source, request->source);
	for (int *target = request->targets.First(); target; target = request->targets.Next())
	{
		domain->Slice_Cells(cells_to, *target);
		Copy_Zones(&source, &cells_to, request->only);
		cells_to.Clear();
		Gv_Work_Step();
	}
	source.Clear();
}

DLLIST<CELL> &PROPERTY_EDIT_MODULE::Slice_List(int which)
{
	// Every slice of a view has as many cells: the links come from one block, kept for the
	// next copy (fresh memory for a quarter of a million links costs more than the copy).
	int cells = domain ? domain->View_Cell_Count() : 0;
	std::unique_ptr<DLLIST<CELL>> &list = slice_lists[which];
	// A list is replaced only when it is too small: one made for 900 cells also serves a view of
	// 400, while a view of 1000 gets a new one. The returned reference is good until the next call
	// with the same index, which empties the list.
	if (!list || slice_capacity[which] < cells)
	{
		list = std::make_unique<DLLIST<CELL>>();
		list->owns = 0;
		list->Use_Fast_Pool(cells);
		slice_capacity[which] = cells;
	}
	list->Clear();
	return *list;
}

void PROPERTY_EDIT_MODULE::Show_Property(const UI_EVENT &event)
{
	WAIT_CURSOR wait(eventManager);
	// The cells left from the last showing are painted as property 1 before the list is filled
	// again.
	Paint_Cells(&cells, 1);
	cells.Clear();
	int number = 0;
	if (Take_Number(event, number))
		current_property = number;
	if (!domain)
		return;
	// The loop below borrows picked_cell for painting, so the user's pick is saved here and
	// restored at the end.
	CELL *current = picked_cell;
	DLLIST<CELL> slice;
	slice.owns = 0;
	domain->Slice_Cells(slice);
	for (CELL *cell = slice.First(); cell; cell = slice.Next())
		if (cell->Active())
		{
			picked_cell = cell;
			Paint_Current_Cell();
			// The active cells of the slice are kept in the list, so that a following request can
			// repaint them.
			cells.Add(cell);
		}
	picked_cell = current;
}

void PROPERTY_EDIT_MODULE::Enter(int mode)
{
	CELL_EDIT_MODULE::Enter(mode);
	Add_Tools();
}

void PROPERTY_EDIT_MODULE::Leave()
{
	CELL_EDIT_MODULE::Leave();
	Remove_Tools();
}

EVENT_TYPE PROPERTY_EDIT_MODULE::Event(const UI_EVENT &event)
{
	EVENT_TYPE type = event.type;
	switch (type)
	{
	case E_MOUSE:
		return Mouse(event);
	case ASSIGN_SINGLE:
		// Choosing a tool or opening a window changes nothing: an apply, a copy or what a
		// window hands over marks the work, a Cancel nothing.
		Set_Tool(ASSIGN_SINGLE);
		selection_state = SINGLE_CELL;
		Open(Assign_Property_Dialog(50, 50, WOF_NO_FLAGS));
		Drop_Pending_Cells();
		return type;
	case ASSIGN_POLYGON:
		Start_Outline_Tool(ASSIGN_POLYGON, POLYGON);
		// Pressed after the change of tool, because Set_Tool releases the button of the tool being
		// left.
		if (assign_poly)
			assign_poly->Press();
		return type;
	case ASSIGN_WINDOW:
		Start_Outline_Tool(ASSIGN_WINDOW, WINDOW_FIRST_CORNER);
		if (assign_window)
			assign_window->Press();
		return type;
	case ASSIGN_LINE:
		Start_Outline_Tool(ASSIGN_LINE, POLYLINE);
		return type;
	case EDIT_SINGLE:
		Set_Tool(EDIT_SINGLE);
		selection_state = SINGLE_CELL;
		if (edit_single)
			edit_single->Press();
		return type;
	case EDIT_PROPERTY:
		Set_Tool(0);
		Open(Edit_Property_Dialog(50, 50, WOF_NO_FLAGS));
		return type;
	case COPY_LAYER:
	{
		Set_Tool(0);
		int view, count, current;
		View_Slices(view, count, current);
		Open(Copy_Dialog(8, 1, view, count, current));
		return type;
	}
	case DATABASE:
		Set_Tool(0);
		selection_state = NO_SELECTION;
		Open(Database_Dialog());
		return type;
	case COPY_DISTRIBUTION:
		Set_Tool(0);
		selection_state = NO_SELECTION;
		// The warning comes only when there are properties already; otherwise the copy goes ahead
		// at once through the same DISTRIBUTE event.
		if (Properties_Exist())
			Open(Copy_Distribution_Warning());
		else
			Event(UI_EVENT(DISTRIBUTE));
		return type;
	case DISTRIBUTE:
		Set_Modified(1);
		Copy_Distribution();
		Post(REDRAW_VIEW);
		return type;
	case POLYGON_CLOSED:
		Polygon_Closed();
		return type;
	case WINDOW_DONE:
	{
		WAIT_CURSOR wait(eventManager);
		// Back to waiting for a first corner, so that further windows can be drawn with the same
		// tool.
		selection_state = WINDOW_FIRST_CORNER;
		if (Select_Chosen(SELECTION_SHAPE::WINDOW) && Owner_Current() && !Dialog_Open())
			Open(Assign_Property_Dialog(50, 50, WOF_NO_FLAGS));
		return type;
	}
	case LINE_ENDED:
	{
		WAIT_CURSOR wait(eventManager);
		// A new line takes the place of the one before, never given the property.
		if (Select_Chosen(SELECTION_SHAPE::LINE, 1) && !Dialog_Open())
			Open(Assign_Property_Dialog(50, 50, WOF_NO_FLAGS));
		selection_state = POLYLINE;
		return type;
	}
	case CELL_PICKED_LEFT:
	case CELL_PICKED_RIGHT:
		Cell_Picked(type == CELL_PICKED_LEFT);
		return type;
	case PROPERTY_WINDOW_EVENTS::PROPERTY_CHOSEN:
	{
		int number = 0;
		// Choosing a property only previews it: the pending cells are repainted and the number is
		// remembered, but no cell gets the zone before an apply.
		if (!Take_Number(event, number))
			return type;
		WAIT_CURSOR wait(eventManager);
		current_property = number;
		Paint_Cells(&cells, number);
		return type;
	}
	case POPUP_APPLY:
		Apply(event);
		return type;
	case POPUP_CANCELLED:
		Cancel();
		return type;
	case TOOL_ENDS:
		Set_Tool(0);
		return type;
	case COPY_APPLY:
		Copy_Zone_Request(event);
		return type;
	case PROPERTY_WINDOW_EVENTS::CELL_EDITED:
		// The user may have picked another cell since the window opened, so the edited one is made
		// current again before painting.
		picked_cell = edit_cell;
		Paint_Current_Cell();
		return type;
	case PROPERTY_WINDOW_EVENTS::MARK_EDIT_CELL:
		if (edit_cell)
			picked_cell = edit_cell;
		if (picked_cell)
			Paint_Cell(cell_layer, picked_cell, 0, 0, 9);
		return type;
	case SHOW_PROPERTY:
		Show_Property(event);
		return type;
	case REFRESH_VIEW:
		if (copy_layer && domain)
		{
			static const char *const labels[] = {"Copy Layer", "Copy Row", "Copy Column"};
			// The view is the index into the labels; a value above By_Column falls back to the
			// label for layers.
			int view = domain->Show_By();
			copy_layer->DataSet(labels[view <= By_Column ? view : By_Layer]);
		}
		return type;
	case MARK_POLYGON_INACTIVE:
	case MARK_POLYGON_ACTIVE:
		cells.Clear();
		Start_Outline_Tool(type, POLYGON);
		return type;
	case MARK_SINGLE:
		Start_Single_Tool(MARK_SINGLE);
		return type;
	case COPY_POLYGON:
	{
		// Cells gathered by an earlier copy that was not applied must not join this one.
		copy_cells.Clear();
		cells.Clear();
		Start_Outline_Tool(COPY_POLYGON, POLYGON);
		int view, count, current;
		View_Slices(view, count, current);
		Open(new COPY_POLYGON_PROMPT(8, 1, view, count, current, this));
		return type;
	}
	case COPY_SINGLE:
	{
		Start_Single_Tool(COPY_SINGLE);
		int view, count, current;
		View_Slices(view, count, current);
		Open(new COPY_SINGLE_PROMPT(8, 1, view, count, current, this));
		return type;
	}
	case MARKING_TOOLS:
		Set_Tool(0);
		Open(new MARKING_TOOLS_WINDOW(this));
		return type;
	default:
		return CELL_EDIT_MODULE::Event(event);
	}
}

// ---------------------------------------------------------------- marking tools

MARKING_TOOLS_WINDOW::MARKING_TOOLS_WINDOW(MODULE *module_)
	: MODULE_POPUP_WINDOW(30, 60, 180, 80, WOF_MINICELL, module_)
{
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE("Transport");
	static const struct
	{
		const char *text;
		EVENT_TYPE event;
	} tools[] = {
		{"Copy Polygon", PROPERTY_EDIT_MODULE::COPY_POLYGON},
		{"Copy Single", PROPERTY_EDIT_MODULE::COPY_SINGLE},
		{"Mark Single", PROPERTY_EDIT_MODULE::MARK_SINGLE},
		{"Mark Poly. Inactive", PROPERTY_EDIT_MODULE::MARK_POLYGON_INACTIVE},
		{"Mark Poly. Active", PROPERTY_EDIT_MODULE::MARK_POLYGON_ACTIVE},
	};
	// Five buttons 12 apart, at 4, 16, 28, 40 and 52.
	int top = 4;
	for (auto &entry : tools)
	{
		*this + new HELP_BUTTON(10, top, 160, entry.text, BTF_NO_TOGGLE | BTF_SEND_MESSAGE,
					WOF_MINICELL | WOF_JUSTIFY_CENTER, nullptr, entry.event);
		top += 12;
	}
}

EVENT_TYPE MARKING_TOOLS_WINDOW::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case PROPERTY_EDIT_MODULE::COPY_POLYGON:
	case PROPERTY_EDIT_MODULE::COPY_SINGLE:
	case PROPERTY_EDIT_MODULE::MARK_SINGLE:
	case PROPERTY_EDIT_MODULE::MARK_POLYGON_INACTIVE:
	case PROPERTY_EDIT_MODULE::MARK_POLYGON_ACTIVE:
	{
		// The order of the posts matters: TOOL_ENDS resets the tool, so it has to be queued before
		// the chosen tool's event. The other way round it would end the tool just started. The
		// events go to the module's owner window and not straight to the module.
		Post_Close();
		UI_WINDOW_OBJECT *owner =
			Ask(Module(), RET_OWNER_WINDOW);
		Post_Event(TOOL_ENDS, nullptr, owner);
		Post_Event(event.type, nullptr, owner);
		return event.type;
	}
	default:
		return MODULE_POPUP_WINDOW::Event(event);
	}
}
