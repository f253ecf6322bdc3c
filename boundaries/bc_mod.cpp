/*
 * Runs the tools shared by the boundary-condition edit modules: buttons start a tool, clicks,
 * lines, polygons or windows collect grid cells in a selection, and a popup's apply or cancel
 * event ends the work. Derived modules supply the dialogs and the line interpolation, while the
 * condition to assign travels in a source cell. That cell is a scratch cell the module must
 * delete, except under Copy Single, where it belongs to the grid. The current tool tells the two
 * apart, so cleanup has to look at the tool before changing it.
 */
#include "boundaries/bc_mod.h"

#include "core/cell.h"
#include "core/cube_def.h"
#include "core/gvassert.h"
#include "graphics/celllayr.h"
#include "graphics/device.h"
#include "graphics/draw_man.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_text.h"
#include "properties/copywin.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"
#include "widgets/helpbtn.h"
#include "widgets/longwork.h"

#include <memory>

namespace {

// Both bits are needed: the button is down and changed in this very event, so a move with the
// button held does not count.
int Left_Pressed(const UI_EVENT &event)
{
	return (event.rawCode & M_LEFT) && (event.rawCode & M_LEFT_CHANGE);
}

const int HIGHLIGHT_1 = 13;
const int HIGHLIGHT_2 = 15;

} // namespace

// The tools whose window's OK applies one schedule (the scratch or source cell's) to the
// selection.
static int Applies_Source(int tool)
{
	// Line and erase are absent because Apply handles each in a branch of its own.
	switch (tool)
	{
	case BC_EDIT_MODULE::ASSIGN_SINGLE:
	case BC_EDIT_MODULE::ASSIGN_POLYGON:
	case BC_EDIT_MODULE::ASSIGN_WINDOW:
	case BC_EDIT_MODULE::COPY_SINGLE:
	case BC_EDIT_MODULE::EDIT_SINGLE:
	case BC_EDIT_MODULE::COPY_DISTRIBUTION:
		return 1;
	default:
		return 0;
	}
}

// ---------------------------------------------------------------- construction

BC_EDIT_MODULE::BC_EDIT_MODULE(UIW_WINDOW *owner_, int tools) : CELL_EDIT_MODULE(owner_)
{
	const BTF_FLAGS sends = BTF_NO_TOGGLE | BTF_SEND_MESSAGE;
	const WOF_FLAGS tenths = WOF_MINICELL | WOF_JUSTIFY_CENTER;
	// Each button goes 6 below the last (32, 38, 44), so a tool that is left out leaves no gap in
	// the column.
	int top = 32;
	auto make = [&](const char *text, EVENT_TYPE event) {
		MENU_BUTTON *button = new MENU_BUTTON(10, top, 140, text, sends, tenths, nullptr, event);
		top += 6;
		buttons.push_back(button);
		return button;
	};
	// The order of these calls is the order of the buttons vector, which BC_CONDITION_MODULE
	// matches to its help hints by index.
	assign_single = make("Assign Single", ASSIGN_SINGLE);
	assign_line = make("Assign Line", ASSIGN_LINE);
	// Without the tool its pointer stays null, and Event, Clicked and Apply test such pointers to
	// learn what the module offers.
	if (tools >= POLYGON_TOOLS)
		assign_pgon = make("Assign Polygon", ASSIGN_POLYGON);
	if (tools >= WINDOW_TOOLS)
		assign_window = make("Assign Window", ASSIGN_WINDOW);
	edit_single = make("Edit Single", EDIT_SINGLE);
	erase_single = make("Erase Single", ERASE_SINGLE);
	erase_poly = make(tools == POLYGON_TOOLS ? "Erase Polygon" : "Erase Poly", ERASE_POLY);
	copy = make("Copy Layer", COPY_LAYER);
	copy_single = make("Copy Single", COPY_SINGLE);
	// The selection only refers to cells of the grid, so clearing it must not delete them.
	cells.owns = 0;
}

BC_EDIT_MODULE::~BC_EDIT_MODULE()
{
	// Windows go first, since they were given pointers to the cells deleted below.
	windows.Close(windowManager);
	for (MENU_BUTTON *button : buttons)
	{
		// The owner must let go of a button before it is deleted.
		Remove_From_Owner(button, nullptr);
		delete button;
	}
	Delete_Scratch_Cells();
	cells.Clear();
	delete own_layer;
}

// Takes over the layer, with three outcomes: the manager accepts it, a present layer of the same
// name replaces it and it is deleted, or the module keeps it in own_layer and deletes it at the
// end.
void BC_EDIT_MODULE::Install_Layer(CELL_LAYER *layer)
{
	layer->Set_Model_Domain(domain);
	bc_layer = layer;
	if (!drawing_manager)
		own_layer = layer;
	else if (!drawing_manager->Add(layer, 1))
	{
		// A layer of that name is there already (a module of the project before): it shows
		// this module's cells from now on.
		CELL_LAYER *present = dynamic_cast<CELL_LAYER *>(drawing_manager->Get_Layer(layer->Layer_Name()));
		if (present)
		{
			present->Set_Model_Domain(domain);
			delete layer;
			bc_layer = present;
		}
		else
			own_layer = layer;
	}
}

void BC_EDIT_MODULE::Delete_Scratch_Cells()
{
	// Under Copy Single bc_cell is a grid cell, so it is only forgotten. Call this while tool
	// still names the tool that set it.
	if (tool != COPY_SINGLE)
		delete bc_cell;
	bc_cell = nullptr;
	delete line_start;
	delete line_end;
	line_start = line_end = nullptr;
}

CELL *BC_EDIT_MODULE::New_Scratch_Cell()
{
	// Here the grid decides the ownership, not the tool: a cell the domain holds at its own layer,
	// column and row under this very address is left alone, any other is deleted.
	if (bc_cell && !(domain && domain->Cell(bc_cell->Layer(), bc_cell->Column(), bc_cell->Row()) == bc_cell))
		delete bc_cell;
	bc_cell = new CELL;
	return bc_cell;
}

void *BC_EDIT_MODULE::Information(INFO_REQUEST request, void *data, int objectID)
{
	// The units were fetched from the owner in Enter, so windows of this module get them without a
	// further request.
	if (request == RET_MODEL_UNITS)
		return model_units;
	return CELL_EDIT_MODULE::Information(request, data, objectID);
}

MENU_BUTTON *BC_EDIT_MODULE::Button(EVENT_TYPE event) const
{
	// A button's value is the event it sends, which is also the number of its tool.
	for (MENU_BUTTON *button : buttons)
		if (button->value == event)
			return button;
	return nullptr;
}

void BC_EDIT_MODULE::Show_Module(const char *status, UI_HELP_CONTEXT help)
{
	Status_Text(status);
	if (drawing_manager)
	{
		drawing_manager->Show_Layers(0, 50);
		LAYER_LIST *layers = drawing_manager->Layers();
		for (DRAWING_LAYER *layer = layers->First(); layer; layer = layers->Next())
			if (layer->Layer_Type() == BND_LAYER::CONDITION_LAYER_TYPE || layer->Layer_Type() == WALL_LAYER_TYPE)
				layer->Set_Visible(1);
		drawing_manager->Show_Overlay_Group(0, 0);
	}
	Post(RESTORE_MENUS);
	if (owner)
		owner->helpContext = help;
}

void BC_EDIT_MODULE::Open(UIW_WINDOW *window)
{
	windows.Open(windowManager, window);
}

// ---------------------------------------------------------------- tools

int BC_EDIT_MODULE::Set_Tool(int new_tool)
{
	// Choosing the current tool again changes nothing and leaves its button pressed.
	if (new_tool == tool)
		return 1;
	// The button of the tool being left shows released.
	MENU_BUTTON *pressed = nullptr;
	// These are the tools Start_Tool is asked to show pressed; the others open their window at
	// once and have nothing to release.
	switch (tool)
	{
	case ASSIGN_WINDOW:
		pressed = assign_window;
		break;
	case ASSIGN_POLYGON:
		pressed = assign_pgon;
		break;
	case ASSIGN_LINE:
		pressed = assign_line;
		break;
	case EDIT_SINGLE:
		pressed = edit_single;
		break;
	case COPY_SINGLE:
		pressed = copy_single;
		break;
	default:
		break;
	}
	if (pressed)
		pressed->Release();
	return CELL_EDIT_MODULE::Set_Tool(new_tool);
}

// With press set, the tool's button stays down while the user draws or picks; the tools that open
// a window immediately pass 0.
void BC_EDIT_MODULE::Start_Tool(int new_tool, int state, int press)
{
	// A tool changes cells only when applied (an edit window's OK applies too): choosing it,
	// or a Cancel, leaves nothing to save.
	Set_Tool(new_tool);
	selection_state = state;
	points.Clear();
	band_open = 0;
	Clear_Selection();
	if (press)
		if (MENU_BUTTON *button = Button(new_tool))
			button->Press();
}

void BC_EDIT_MODULE::End_Tool()
{
	Clear_Selection();
	Drop_Outline();
	// The test needs the tool being ended, so it comes before Set_Tool(0).
	if (tool != COPY_SINGLE)
		delete bc_cell;
	bc_cell = nullptr;
	Set_Tool(0);
	selection_state = NO_SELECTION;
}

void BC_EDIT_MODULE::Set_Copy_Caption()
{
	if (!copy || !domain)
		return;
	static const char *const captions[] = {"Copy Layer", "Copy Row", "Copy Column"};
	int view = domain->Show_By();
	// The view indexes the captions; a view past By_Column gets the caption of By_Layer.
	copy->DataSet(captions[view <= By_Column ? view : By_Layer]);
}

// ---------------------------------------------------------------- cells

int BC_EDIT_MODULE::Has_BC(const CELL *cell) const
{
	return cell && cell->bc.type == bc_type;
}

int BC_EDIT_MODULE::Has_Code(const CELL *cell, int code) const
{
	return cell && cell->bc.code == code;
}

void BC_EDIT_MODULE::Filter_Cells(DLLIST<CELL> *list)
{
	// A wall can stand beside a condition of another type, so a wall module looks for the wall
	// record and not at the type.
	std::vector<CELL *> kept;
	for (CELL *cell = list->First(); cell; cell = list->Next())
		if (bc_type == WALL_TYPE ? cell->bc.Wall() != nullptr : Has_BC(cell))
			kept.push_back(cell);
	if (static_cast<int>(kept.size()) == list->Count())
		return;
	// The list must not own its cells, or this would delete the ones about to be added again.
	list->Clear();
	for (CELL *cell : kept)
		list->Add(cell);
}

void BC_EDIT_MODULE::Paint_BC_Cell(CELL *cell)
{
	if (!cell)
		return;
	// The colour follows the cell's own type, not the module's, so a cell leaving the selection
	// shows what it really holds.
	int colour;
	switch (cell->bc.type)
	{
	case BC_CONSTANT_HEAD:
		colour = 4;
		break;
	case BC_RIVER:
		colour = 1;
		break;
	case BC_GENERAL_HEAD:
		colour = 2;
		break;
	case BC_DRAIN:
		colour = 7;
		break;
	case BC_WALL_RECORD:
		colour = 6;
		break;
	case BC_TIME_ONLY:
		colour = 11;
		break;
	case BC_NONE:
		colour = 15;
		break;
	default:
		colour = 0;
		break;
	}
	Paint_Cell(bc_layer, cell, colour, colour, 9);
}

void BC_EDIT_MODULE::Paint_Cells(DLLIST<CELL> *list)
{
	for (CELL *cell = list->First(); cell; cell = list->Next())
		Paint_BC_Cell(cell);
}

void BC_EDIT_MODULE::Highlight(CELL *cell)
{
	Paint_Cell(bc_layer, cell, HIGHLIGHT_1, HIGHLIGHT_2, 9);
}

void BC_EDIT_MODULE::Mark_Cell(CELL *cell)
{
	CELL_EDIT_MODULE::Add_Cell(cell, &cells);
	Highlight(cell);
}

void BC_EDIT_MODULE::Clear_Selection()
{
	// Nothing is repainted here: a caller that wants the highlight gone must paint the cells
	// before the selection forgets them.
	cells.Clear();
}

void BC_EDIT_MODULE::Erase_Cells(DLLIST<CELL> *list)
{
	for (CELL *cell = list->First(); cell; cell = list->Next())
	{
		cell->bc.type = BC_NONE;
		cell->bc.Set_BC_Type(BC_NONE);
		Paint_Cell(bc_layer, cell, 15, 15, 9);
		// The point-source schedule goes with the condition, which is why Layer_Step erases only a
		// cell that the condition has left.
		delete cell->mt3d_bnd.point_source_list;
		cell->mt3d_bnd.point_source_list = nullptr;
	}
}

void BC_EDIT_MODULE::Copy_Cell_BC(CELL *target, CELL *source)
{
	if (!target || !source || target == source)
		return;
	// Walls and conditions are independent: the target keeps its own wall.
	WALL_RECORD *wall = target->bc.Wall() ? new WALL_RECORD(*target->bc.Wall()) : nullptr;
	// The type is the module's, not the source's. The wall was duplicated beforehand, because
	// these steps may replace it; Set_Wall puts the duplicate back last.
	target->bc.type = static_cast<uint8_t>(bc_type);
	target->bc.Set_BC_Type(bc_type);
	target->bc.Copy_BC(source->bc);
	target->bc.Set_Wall(wall);
}

void BC_EDIT_MODULE::Copy_Cells(DLLIST<CELL> *source, DLLIST<CELL> *target, int code)
{
	// Cells are paired by position, so both lists must run through their slices in the same order;
	// the longer one's rest is ignored. A source cell without the condition is skipped and its
	// target keeps what it has. A negative code accepts every code.
	CELL *to = target->First();
	for (CELL *from = source->First(); from && to; from = source->Next(), to = target->Next())
		if (Has_BC(from) && (code < 0 || Has_Code(from, code)))
			Copy_Cell_BC(to, from);
}

UIW_WINDOW *BC_EDIT_MODULE::Copy_Layer_Dialog()
{
	if (!domain)
		return nullptr;
	int view, count, current;
	View_Slices(view, count, current);
	COPY_WINDOW *window = new COPY_WINDOW(8, 1, view, count, current, 32767, COPY_WINDOW::CODES);
	window->helpContext = 60;
	return window;
}

CELL *BC_EDIT_MODULE::Find_Layer_At_Elevation(CELL *cell, double z) const
{
	// The :: reaches the free function of the same name, which this method hides.
	return ::Find_Layer_At_Elevation(domain, cell, z);
}

void BC_EDIT_MODULE::Draw_Line_Path(DLLIST<CELL> &list)
{
	if (!domain || !device)
		return;
	// Joins the cell centres, the same points between which Line_Distances measures.
	double x = 0.0, y = 0.0;
	int first = 1;
	for (CELL *cell = list.First(); cell; cell = list.Next())
	{
		CELL_BOX box = domain->Cell_Box(cell);
		double cx = box.x + box.dx / 2, cy = box.y + box.dy / 2;
		if (!first)
			device->Line(x, y, cx, cy, 0, 1, 0);
		first = 0;
		x = cx, y = cy;
	}
}

void BC_EDIT_MODULE::Drop_Outline()
{
	// The outline is drawn while its points still exist, so the order of these steps matters.
	if (points.Count())
		Draw_Outline();
	points.Clear();
	band_open = 0;
}

// ---------------------------------------------------------------- selections

void BC_EDIT_MODULE::Clicked(int left)
{
	CELL *cell = picked_cell;
	if (!cell)
		return;
	// Takes a cell out of the selection and removes its highlight; a negative colour means the
	// colour of the cell's own condition. A cell that was not selected is left untouched.
	auto drop = [this, cell](int colour) {
		if (!Find_Cell(cell, &cells))
			return;
		Remove_Cell(cell, &cells);
		if (colour < 0)
			Paint_BC_Cell(cell);
		else
			Paint_Cell(bc_layer, cell, colour, colour, 9);
	};
	switch (tool)
	{
	case ASSIGN_SINGLE:
		if (left)
			Mark_Cell(cell);
		else
			drop(-1);
		break;
	// The first left click picks the source and opens its window; while that is open, further
	// clicks mark the cells to copy to. The source itself cannot be marked.
	case COPY_SINGLE:
		if (!left)
			drop(-1);
		else if (!Dialog_Open())
		{
			if (cell->Active() && Has_BC(cell))
			{
				bc_cell = cell;
				Open(Copy_Single_Dialog());
			}
		}
		else if (cell != bc_cell)
			Mark_Cell(cell);
		break;
	// An edit concerns one cell at a time, so the selection is emptied first and clicks are
	// ignored while the window is open.
	case EDIT_SINGLE:
		if (left && !Dialog_Open() && cell->Active() && Has_BC(cell))
		{
			Clear_Selection();
			if (assign_window)
				Highlight(cell);
			cells.Add(cell);
			Open(Edit_Dialog());
		}
		break;
	// Only cells with the module's condition can be marked, so a dropped one can be painted in the
	// module's colour directly.
	case ERASE_SINGLE:
		if (left)
		{
			if (cell->Active() && Has_BC(cell))
				Mark_Cell(cell);
		}
		else
			drop(bc_color);
		break;
	default:
		break;
	}
}

void BC_EDIT_MODULE::Line_Finished()
{
	if (Dialog_Open())
		return;
	WAIT_CURSOR wait(eventManager);
	DLLIST<CELL> along;
	along.owns = 0;
	// A line that chooses no cell opens nothing: it is said why, and another may be drawn.
	if (!Cells_Chosen(SELECTION_SHAPE::LINE, along))
	{
		// Fewer than two points make no line, so there is no outline to take off.
		if (points.Count() < 2)
			points.Clear();
		else
			Drop_Outline();
		return;
	}
	for (CELL *cell = along.First(); cell; cell = along.Next())
	{
		Highlight(cell);
		// The cells are kept in line order, on which the distances in Interpolate_Line depend.
		cells.Add(cell);
	}
	Open(Assign_Line_Dialog());
	// No second line can be started while the window is open; Apply and Cancel set POLYLINE again.
	selection_state = NO_SELECTION;
}

// Returns the number of cells selected, after the filter when erasing, so 0 tells the caller to
// open no window.
int BC_EDIT_MODULE::Select_Inside(SELECTION_SHAPE shape, int erasing)
{
	DLLIST<CELL> inside;
	inside.owns = 0;
	int chosen = Cells_Chosen(shape, inside);
	points.Clear();
	if (chosen && erasing)
	{
		Filter_Cells(&inside);
		if (!inside.Count())
			Tell_None_To_Erase();
	}
	for (CELL *cell = inside.First(); cell; cell = inside.Next())
	{
		Highlight(cell);
		cells.Add(cell);
	}
	return inside.Count();
}

void BC_EDIT_MODULE::Tell_None_To_Erase()
{
	Tell_No_Cell(std::string("The polygon holds no ") + Name() + " cell: no cell is chosen");
}

void BC_EDIT_MODULE::Polygon_Closed()
{
	WAIT_CURSOR wait(eventManager);
	LONG_WORK work(CHOOSING_CELLS_LINE);
	int chosen = Select_Inside(SELECTION_SHAPE::POLYGON, tool == ERASE_POLY);
	rubber_band = 1;
	// The erase prompt has been open since the tool started, so only an assignment opens a window
	// now.
	if (chosen && tool == ASSIGN_POLYGON && !Dialog_Open())
		Open(Assign_Polygon_Dialog());
}

void BC_EDIT_MODULE::Window_Finished()
{
	if (Dialog_Open())
		return;
	WAIT_CURSOR wait(eventManager);
	LONG_WORK work(CHOOSING_CELLS_LINE);
	int chosen = Select_Inside(SELECTION_SHAPE::WINDOW, 0);
	// Another window may be drawn even when this one chose no cell.
	selection_state = WINDOW_FIRST_CORNER;
	if (chosen)
		Open(Assign_Window_Dialog());
}

// ---------------------------------------------------------------- apply and cancel

void BC_EDIT_MODULE::Apply()
{
	// Three ways to apply: one source schedule copied to every selected cell, a line interpolated
	// between its two ends, or the selection erased.
	WAIT_CURSOR wait(eventManager);
	if (Applies_Source(tool))
	{
		if (tool == EDIT_SINGLE && assign_window)
			Paint_Cells(&cells);
		// Inactive cells receive the condition too but are not painted. With no source cell
		// nothing is copied.
		for (CELL *cell = cells.First(); cell && bc_cell; cell = cells.Next())
		{
			Copy_Cell_BC(cell, bc_cell);
			if (cell->Active())
				Paint_BC_Cell(cell);
		}
		if (tool != COPY_SINGLE)
			delete bc_cell;
		bc_cell = nullptr;
		Clear_Selection();
		// Edit Single stays on after an OK so that the next cell can be clicked; the other tools
		// of this branch end.
		if (tool != EDIT_SINGLE)
		{
			Set_Tool(0);
			selection_state = NO_SELECTION;
		}
		return;
	}
	if (tool == ASSIGN_LINE)
	{
		// The interpolation reads both end cells and the selection, so it must run before they are
		// dropped.
		Interpolate_Line();
		Delete_Scratch_Cells();
		Clear_Selection();
		Drop_Outline();
		selection_state = POLYLINE;
		return;
	}
	if (tool == ERASE_SINGLE || tool == ERASE_POLY)
		Erase_Cells(&cells);
	Clear_Selection();
	Set_Tool(0);
	selection_state = NO_SELECTION;
}

void BC_EDIT_MODULE::Cancel()
{
	WAIT_CURSOR wait(eventManager);
	// This tool's source is a scratch cell to delete, and no cell is repainted for it.
	if (tool == COPY_DISTRIBUTION)
	{
		delete bc_cell;
		bc_cell = nullptr;
		Clear_Selection();
		Set_Tool(0);
		return;
	}
	if (Applies_Source(tool) || tool == ERASE_SINGLE || tool == ERASE_POLY)
	{
		// Takes the highlight off while the selection still lists the cells.
		Paint_Cells(&cells);
		Clear_Selection();
		Drop_Outline();
		if (tool != COPY_SINGLE)
			delete bc_cell;
		bc_cell = nullptr;
		if (tool != EDIT_SINGLE)
		{
			Set_Tool(0);
			selection_state = NO_SELECTION;
		}
		return;
	}
	if (tool == ASSIGN_LINE)
	{
		Delete_Scratch_Cells();
		Paint_Cells(&cells);
		Clear_Selection();
		Drop_Outline();
		// The line tool stays on after a Cancel, as it does after an Apply.
		selection_state = POLYLINE;
		return;
	}
	Clear_Selection();
	Drop_Outline();
}

void BC_EDIT_MODULE::Copy_Layer_Request(const UI_EVENT &event)
{
	// The event hands over the request, which is freed on every way out of here.
	std::unique_ptr<COPY_REQUEST> request(static_cast<COPY_REQUEST *>(event.data));
	if (!request || !domain)
		return;
	// A copy to no layer changes nothing to save.
	if (request->targets.Count())
		Set_Modified(1);
	WAIT_CURSOR wait(eventManager);
	LONG_WORK work(COPYING_CELLS_LINE);
	DLLIST<CELL> source, target;
	source.owns = target.owns = 0;
	// The source slice is collected once and paired with each target slice in turn. If the source
	// is among the targets, Copy_Cell_BC passes over its cells because both pointers are the same.
	domain->Slice_Cells(source, request->source);
	for (int *index = request->targets.First(); index; index = request->targets.Next())
	{
		target.Clear();
		domain->Slice_Cells(target, *index);
		Copy_Cells(&source, &target, request->only);
		Gv_Work_Step();
	}
}

// ---------------------------------------------------------------- events

void BC_EDIT_MODULE::Enter(int mode)
{
	// Asked anew on each entry, so the units follow a change made while another module was active.
	model_units = Ask(owner, RET_MODEL_UNITS);
	CELL_EDIT_MODULE::Enter(mode);
	for (MENU_BUTTON *button : buttons)
	{
		// A button left current from the last visit would come back marked as such.
		button->woStatus &= ~WOS_CURRENT;
		Add_To_Owner(button, nullptr);
	}
	Set_Copy_Caption();
}

void BC_EDIT_MODULE::Leave()
{
	CELL_EDIT_MODULE::Leave();
	// Dropping the tool also releases its pressed button. The buttons are only taken off the
	// owner, not deleted, as Enter adds them again.
	Set_Tool(0);
	for (MENU_BUTTON *button : buttons)
		Remove_From_Owner(button, nullptr);
}

EVENT_TYPE BC_EDIT_MODULE::Event(const UI_EVENT &event)
{
	const EVENT_TYPE type = event.type;
	// Cases that return have dealt with the event; those that break, such as a tool the module
	// lacks, fall through to the base at the end.
	switch (type)
	{
	case E_MOUSE:
		// A step button does not change the slice under a polygon being drawn.
		if ((tool == ASSIGN_POLYGON || tool == ERASE_POLY) && points.Count() && Left_Pressed(event) && owner &&
			event.message.hwnd == owner->Own_Native())
			for (STEP_BUTTON *button : {previous_button, next_button})
				if (button && button->parent == owner && button->trueRegion.Overlap(event.position))
					return type;
		return CELL_EDIT_MODULE::Event(event);
	// The window opens at once and the cells are picked beside it, whereas line, polygon and
	// window open theirs once the shape is finished.
	case ASSIGN_SINGLE:
		Start_Tool(ASSIGN_SINGLE, SINGLE_CELL, 0);
		Open(Assign_Single_Dialog());
		return type;
	case ASSIGN_LINE:
		Start_Tool(ASSIGN_LINE, POLYLINE, 1);
		return type;
	case ASSIGN_POLYGON:
		if (!assign_pgon)
			break;
		Start_Tool(ASSIGN_POLYGON, POLYGON, 1);
		return type;
	case ASSIGN_WINDOW:
		if (!assign_window)
			break;
		Start_Tool(ASSIGN_WINDOW, WINDOW_FIRST_CORNER, 1);
		return type;
	// No window yet: the click on a cell that has the condition opens it.
	case COPY_SINGLE:
	case EDIT_SINGLE:
		Start_Tool(type, SINGLE_CELL, 1);
		return type;
	case ERASE_SINGLE:
		Start_Tool(ERASE_SINGLE, SINGLE_CELL, 0);
		Open(Erase_Single_Prompt());
		return type;
	case ERASE_POLY:
		Start_Tool(ERASE_POLY, POLYGON, 0);
		Open(Erase_Polygon_Prompt());
		return type;
	case COPY_LAYER:
		Set_Tool(0);
		Open(Copy_Layer_Dialog());
		Clear_Selection();
		return type;
	case REFRESH_VIEW:
		Set_Copy_Caption();
		return CELL_EDIT_MODULE::Event(event);
	case CELL_PICKED_LEFT:
	case CELL_PICKED_RIGHT:
		Clicked(type == CELL_PICKED_LEFT);
		return type;
	case LINE_ENDED:
		Line_Finished();
		return type;
	case POLYGON_CLOSED:
		Polygon_Closed();
		return type;
	case WINDOW_DONE:
		if (!assign_window)
			break;
		Window_Finished();
		return type;
	// Marks the selected cells again after something has painted over them.
	case BC_REPAINT:
		for (CELL *cell = cells.First(); cell; cell = cells.Next())
			Highlight(cell);
		return type;
	case COPY_APPLY:
		Copy_Layer_Request(event);
		return type;
	case POPUP_APPLY:
	{
		// The whole of an override's apply is the long work (a condition's layer step too).
		LONG_WORK work(ASSIGNING_CELLS_LINE);
		Set_Modified(1);
		Apply();
		return type;
	}
	case POPUP_CANCELLED:
		Cancel();
		return type;
	case TOOL_ENDS:
		Set_Tool(0);
		return type;
	default:
		break;
	}
	return CELL_EDIT_MODULE::Event(event);
}

// ---------------------------------------------------------------- erase prompt

ERASE_CELLS_PROMPT::ERASE_CELLS_PROMPT(MODULE *module_, const char *title, const char *message_)
	: BC_DATA_WINDOW(0, 0, 34, 6, module_), message(message_ ? message_ : "")
{
	// The text is built from the member string, not from the argument, so its characters last as
	// long as the prompt; a null message became an empty one.
	UIW_TEXT *text = new UIW_TEXT(1, 0, 30, 2, message.c_str(), 100, WNF_NO_FLAGS, WOF_VIEW_ONLY | WOF_NON_SELECTABLE);
	*this + new UIW_BORDER + new UIW_TITLE(title) +
		new HELP_BUTTON(3, 3, 10, "&OK", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr, OK_EVENT) +
		new HELP_BUTTON(19, 3, 10, "&Cancel", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr,
			CANCEL_EVENT) +
		text;
}
