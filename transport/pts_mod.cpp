/*
 * Gives cells a point-source concentration schedule, edits and erases it, and deletes schedules
 * that nothing feeds any more. The free functions hold the rules on cells and wells, and the
 * module applies them wherever cells enter a selection to be assigned. Clicks arrive through
 * Mark_Cell and finished polygons or windows through Region_Closed; when assigning, both fill the
 * shared list cells, and accepted cells are passed on to the open assign window. Apply forgets
 * that window, checks the selection again and only then lets the base class finish. A cell has a
 * point source exactly when its point_source_list is not null, so deleting a list and clearing its
 * pointer go together.
 */
#include "transport/pts_mod.h"

#include "boundaries/bc_data.h"
#include "boundaries/ptsrc_win.h"
#include "boundaries/well.h"
#include "boundaries/well_ovr.h"
#include "core/cell.h"
#include "core/cube_def.h"
#include "core/numfmt.h"
#include "core/tracelog.h"
#include "graphics/draw_man.h"
#include "kit/uiw_scroll.h"
#include "shell/mainwin.h"
#include "shell/projfile.h"
#include "transport/mt3dver.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"
#include "widgets/helpbtn.h"

#include <algorithm>

namespace {

void Trace(const char *message, int line)
{
	Trace_Log(message, "pts_mod", line, 2);
}

// Both Point_Source_Eligible and Point_Source_Held rest on this list: a type added here can take
// new schedules and also keeps existing ones from being deleted as orphans.
int Flow_Condition(const CELL *cell)
{
	switch (cell->bc.type)
	{
	case BC_CONSTANT_HEAD:
	case BC_RIVER:
	case BC_GENERAL_HEAD:
	case BC_DRAIN:
		return 1;
	default:
		return 0;
	}
}

// Compares the position in the grid, not the address, so a cell listed for a well matches even if
// it is another object than the cell asked about.
int Same_Place(const CELL *a, const CELL *b)
{
	return a->Layer() == b->Layer() && a->Column() == b->Column() && a->Row() == b->Row();
}

// The colour of the cell's condition as this mode shows a cell without a point source.
int Condition_Colour(const CELL *cell)
{
	return BC_Type_Colour(cell->bc.type);
}

const char CELL_NOT_ELIGIBLE[] = "The cell cannot take a point source: it needs a well or a boundary condition";
const int HIGHLIGHT_FILL = 13;
const int HIGHLIGHT_BORDER = 15;
const int PATTERN = 9;
const UI_HELP_CONTEXT MODE_HELP = 61;

} // namespace

// ---------------------------------------------------------------- the rules

void Active_Well_Cells(WELL_OVERLAY *wells, DLLIST<CELL> &list)
{
	// Without an overlay the list stays as it was, and only the flow conditions can then make a
	// cell eligible.
	if (!wells)
		return;
	std::vector<WELL *> active;
	for (WELL *well = wells->First_Well(); well; well = wells->Next_Well())
		if (well->Active())
			active.push_back(well);
	// Get_Well_Cells may move the overlay's cursor: walk a copy.
	for (WELL *well : active)
		wells->Get_Well_Cells(well, &list);
}

// The activity tests come first, so an inactive river cell is refused even with an active well in
// it. A null list of well cells is allowed and leaves only the flow conditions to decide.
int Point_Source_Eligible(const CELL *cell, DLLIST<CELL> *active_well_cells)
{
	if (!cell || !cell->Active() || !cell->Transport_Active())
		return 0;
	if (Flow_Condition(cell))
		return 1;
	// This search moves the list's own cursor, so a caller must not be walking the same list when
	// it asks.
	if (active_well_cells)
		for (CELL *well_cell = active_well_cells->First(); well_cell; well_cell = active_well_cells->Next())
			if (Same_Place(well_cell, cell))
				return 1;
	return 0;
}

// Looser than Point_Source_Eligible: the cell's activity flags are not looked at. A schedule in a
// river cell that was made inactive is therefore kept, although the cell could not be chosen for a
// new one.
int Point_Source_Held(const CELL *cell, WELL_OVERLAY *wells, int mt3d_version)
{
	if (!cell)
		return 0;
	if (Flow_Condition(cell))
		return 1;
	// With a reference of 5 and neither a well nor a flow condition, a cell keeps its schedule
	// under version 4 and loses it under version 2.
	if ((mt3d_version == 3 || mt3d_version == 4) && cell->Cncn_Ref() > 0)
		return 1;
	if (!wells)
		return 0;
	DLLIST<WELL> found;
	// The wells belong to the overlay; this list only links to them and must not delete them when
	// it goes out of scope.
	found.owns = 0;
	wells->Wells_In_Cell(cell, &found);
	return found.Count() > 0;
}

int Erase_Orphaned_Point_Sources(MODEL_DOMAIN *domain, WELL_OVERLAY *wells, int mt3d_version)
{
	Trace("Erase_Orphaned_Sinks_Sources", __LINE__);
	int erased = 0;
	if (domain)
	{
		const int NL = domain->Layers(), NC = domain->Columns(), NR = domain->Rows();
		for (int k = 0; k < NL; ++k)
			for (int c = 0; c < NC; ++c)
				for (int r = 0; r < NR; ++r)
				{
					CELL *cell = domain->Cell(k, c, r);
					// The order matters for speed: the wells are searched only for cells that have
					// a schedule, not for the whole grid.
					if (!cell || !cell->mt3d_bnd.point_source_list || Point_Source_Held(cell, wells, mt3d_version))
						continue;
					delete cell->mt3d_bnd.point_source_list;
					// Has_BC, Zone and Erasable all read a non-null pointer as a point source, so
					// it may not be left pointing at the deleted list.
					cell->mt3d_bnd.point_source_list = nullptr;
					++erased;
					// Layers and rows are logged counted from the other end than the index. With 3
					// layers and 10 rows, k = 0 and r = 0 are written as Layer 3 and Row 10, while
					// c = 0 is Column 1.
					Trace(Gv_Format("Warning! Orphaned sink/source specified in Layer %i Column: %i Row: %i has been "
									"deleted",
							  NL - k, c + 1, NR - r)
							  .c_str(),
						__LINE__);
				}
	}
	Trace("Erase_Orphaned_Sinks_Sources done", __LINE__);
	return erased;
}

// ---------------------------------------------------------------- the overlay

POINT_SOURCE_LAYER::POINT_SOURCE_LAYER() : BND_LAYER("Point Source Overlay", "Point Source Layer Settings")
{
	// Initialize looks for this type when it makes layers visible, so the overlay appears together
	// with the other condition layers.
	type = CONDITION_LAYER_TYPE;
	Set_Switchable(1);
}

// Draw_Layer uses the same test to pick its cells, so the filled and the outlined display cover
// the same set.
int POINT_SOURCE_LAYER::Zone(const CELL *cell) const
{
	return cell && Cell_Active(cell) && cell->mt3d_bnd.point_source_list ? 1 : 0;
}

void POINT_SOURCE_LAYER::Draw_Layer(int)
{
	Walk_Cells([this](CELL *cell) {
		if (!Zone(cell))
			return;
		if (outlines)
			Outline_Cell(this, cell);
		else
			Paint_Cell(this, cell, POINT_SOURCE_EDIT_MODULE::COLOUR, POINT_SOURCE_EDIT_MODULE::COLOUR, PATTERN);
	});
}

// ---------------------------------------------------------------- construction

POINT_SOURCE_EDIT_MODULE::POINT_SOURCE_EDIT_MODULE(UIW_WINDOW *owner_) : BC_POLYGON_EDIT_MODULE(owner_)
{
	Set_Name("Point Source");
	Install_Layer(new POINT_SOURCE_LAYER);
	// A layer of the name that was there already stays in its place.
	overlay = dynamic_cast<POINT_SOURCE_LAYER *>(bc_layer);
	bc_color = COLOUR;
	Set_Save_Question("Save boundary data before exiting?");
	// No line assignment: Assign Window takes the place of Assign Line in the column.
	auto line = std::find(buttons.begin(), buttons.end(), assign_line);
	const BTF_FLAGS sends = BTF_NO_TOGGLE | BTF_SEND_MESSAGE;
	const WOF_FLAGS tenths = WOF_MINICELL | WOF_JUSTIFY_CENTER;
	assign_window = new MENU_BUTTON(10, 38, 140, "Assign Window", sends, tenths, nullptr, ASSIGN_WINDOW);
	// The new button takes over the slot before the old one is deleted, so the list is not left
	// with a pointer to a deleted button.
	if (line != buttons.end())
		*line = assign_window;
	else
		buttons.push_back(assign_window);
	delete assign_line;
	assign_line = nullptr;
	struct
	{
		MENU_BUTTON *button;
		UI_HELP_CONTEXT help;
	} hints[] = {{assign_single, 16701}, {assign_pgon, 16703}, {assign_window, 16703}, {edit_single, 16704},
		{erase_single, 16705}, {erase_poly, 16706}, {copy, 16707}, {copy_single, 16708}};
	for (auto &hint : hints)
		if (hint.button)
			hint.button->helpContext = hint.help;
}

POINT_SOURCE_EDIT_MODULE::~POINT_SOURCE_EDIT_MODULE()
{
	// The module holds only a link to the window and does not delete it.
	current_dialog = nullptr;
}

// ---------------------------------------------------------------- entering and leaving

void POINT_SOURCE_EDIT_MODULE::Initialize()
{
	Trace("POINT_SOURCE_EDIT_MODULE::Initialize", __LINE__);
	WAIT_CURSOR wait(eventManager);
	// The flow modes hide the transport overlays; here the condition, source and wall layers
	// show together.
	Show_Module("Point source edit module", MODE_HELP);
	if (drawing_manager)
	{
		LAYER_LIST *layers = drawing_manager->Layers();
		for (DRAWING_LAYER *layer = layers->First(); layer; layer = layers->Next())
			if (layer->Layer_Type() == BND_LAYER::CONDITION_LAYER_TYPE || layer->Layer_Type() == WALL_LAYER_TYPE)
				layer->Set_Visible(1);
	}
	// Copying would carry schedules to cells that cannot take them.
	Remove_From_Owner(copy, nullptr);
	Remove_From_Owner(copy_single, nullptr);
	// Wells and conditions may have changed since the last visit, so this runs on every entry.
	Erase_Orphaned_Sinks_Sources();
	Trace("POINT_SOURCE_EDIT_MODULE::Initialize done", __LINE__);
}

void POINT_SOURCE_EDIT_MODULE::DeInitialize()
{
	Trace("POINT_SOURCE_EDIT_MODULE::DeInitialize", __LINE__);
	current_dialog = nullptr;
	Status_Text("");
	Trace("POINT_SOURCE_EDIT_MODULE::DeInitialize done", __LINE__);
}

int POINT_SOURCE_EDIT_MODULE::MT3D_Version() const
{
	return Selected_MT3D_Version();
}

WELL_OVERLAY *POINT_SOURCE_EDIT_MODULE::Wells() const
{
	return Ask(owner, RET_WELL_OVERLAY);
}

void POINT_SOURCE_EDIT_MODULE::Erase_Orphaned_Sinks_Sources()
{
	// What was dropped is a change of the model, to be saved like any other.
	if (Erase_Orphaned_Point_Sources(domain, Wells(), MT3D_Version()) > 0)
		Set_Modified(1);
}

// ---------------------------------------------------------------- cells

int POINT_SOURCE_EDIT_MODULE::Has_BC(const CELL *cell) const
{
	return cell && cell->mt3d_bnd.point_source_list ? 1 : 0;
}

int POINT_SOURCE_EDIT_MODULE::Has_Code(const CELL *cell, int code) const
{
	return cell && cell->mt3d_bnd.code == code ? 1 : 0;
}

// Eligibility is not asked for: a source whose well has since been switched off can still be
// erased. Marking, region erasing and Erase_Cells share this test, so the cells highlighted are
// those that will lose their source.
int POINT_SOURCE_EDIT_MODULE::Erasable(const CELL *cell)
{
	return cell && cell->Active() && cell->Transport_Active() && cell->mt3d_bnd.point_source_list ? 1 : 0;
}

int POINT_SOURCE_EDIT_MODULE::Add_Eligible(CELL *cell, DLLIST<CELL> *list, DLLIST<CELL> *active_well_cells)
{
	// The base version is named outright. A plain Add_Cell would call the override below, which
	// calls this method again without end.
	if (!Point_Source_Eligible(cell, active_well_cells) || !CELL_EDIT_MODULE::Add_Cell(cell, list))
		return 0;
	// Only the module's own selection concerns the window; cells added to another list are not
	// reported.
	if (list == &cells)
		Tell_Dialog(cell);
	return 1;
}

// Gathers the well cells anew on each call, which suits a single cell. For many cells Add_Cells
// does this once: 200 cells cost one gathering instead of 200.
int POINT_SOURCE_EDIT_MODULE::Add_Cell(CELL *cell, DLLIST<CELL> *list)
{
	DLLIST<CELL> active_well_cells;
	active_well_cells.owns = 0;
	Active_Well_Cells(Wells(), active_well_cells);
	return Add_Eligible(cell, list, &active_well_cells);
}

void POINT_SOURCE_EDIT_MODULE::Add_Cells(DLLIST<CELL> *target, DLLIST<CELL> *source)
{
	if (!target || !source || target == source)
		return;
	DLLIST<CELL> active_well_cells;
	active_well_cells.owns = 0;
	Active_Well_Cells(Wells(), active_well_cells);
	// The walk may not share the source's cursor with anything Add_Eligible does.
	std::vector<CELL *> taken;
	for (CELL *cell = source->First(); cell; cell = source->Next())
		taken.push_back(cell);
	for (CELL *cell : taken)
		Add_Eligible(cell, target, &active_well_cells);
}

void POINT_SOURCE_EDIT_MODULE::Filter_Cells(DLLIST<CELL> *list)
{
	if (!list)
		return;
	DLLIST<CELL> active_well_cells;
	active_well_cells.owns = 0;
	Active_Well_Cells(Wells(), active_well_cells);
	std::vector<CELL *> kept;
	for (CELL *cell = list->First(); cell; cell = list->Next())
		if (Point_Source_Eligible(cell, &active_well_cells))
			kept.push_back(cell);
	// The pointers in kept must outlive this call, so the list has to be one that links to its
	// cells without owning them. The refill keeps their order.
	list->Clear();
	for (CELL *cell : kept)
		list->Add(cell);
}

void POINT_SOURCE_EDIT_MODULE::Mark_Cell(CELL *cell)
{
	// Erasing goes by Erasable alone, so the well cells need not be gathered and the assign window
	// is not told.
	if (Erasing())
	{
		if (!Erasable(cell))
			return;
		CELL_EDIT_MODULE::Add_Cell(cell, &cells);
		Highlight(cell);
		return;
	}
	DLLIST<CELL> active_well_cells;
	active_well_cells.owns = 0;
	Active_Well_Cells(Wells(), active_well_cells);
	// Assigning single cells, the window opens with the first cell that can take a source:
	// its periods come from the cells. Until then a cell that cannot is said.
	const int opening = tool == ASSIGN_SINGLE && !Current_Dialog();
	if (!Point_Source_Eligible(cell, &active_well_cells))
	{
		// Once the window is open, an unsuitable cell is passed over without a message.
		if (opening)
			Open(new WARNING_WINDOW(5, 5, CELL_NOT_ELIGIBLE));
		return;
	}
	Highlight(cell);
	Add_Eligible(cell, &cells, &active_well_cells);
	if (!opening)
		return;
	// Assign_Window has already remembered the window, but Current_Dialog answers it only once it
	// is shown, so it must be opened before cells are sent to it.
	Open(Assign_Window("Assign Point Source"));
	// When the first cell was added above there was no window to hear of it, so the selection is
	// sent now. Without this loop the window would miss the cell that opened it.
	for (CELL *chosen = cells.First(); chosen; chosen = cells.Next())
		Tell_Dialog(chosen);
}

void POINT_SOURCE_EDIT_MODULE::Paint_BC_Cell(CELL *cell)
{
	if (!cell)
		return;
	int colour = Has_BC(cell) ? COLOUR : Condition_Colour(cell);
	Paint_Cell(bc_layer, cell, colour, colour, PATTERN);
	// An inactive cell gets this outline whether or not it is also transport-inactive; the second
	// is drawn only for active cells.
	if (!cell->Active())
		Paint_Cell_Outlined(bc_layer, cell, 11, 4);
	else if (!cell->Transport_Active())
		Paint_Cell_Outlined(bc_layer, cell, 2, 4);
}

void POINT_SOURCE_EDIT_MODULE::Erase_Cells(DLLIST<CELL> *list)
{
	if (!list)
		return;
	for (CELL *cell = list->First(); cell; cell = list->Next())
	{
		if (!Erasable(cell))
			continue;
		delete cell->mt3d_bnd.point_source_list;
		cell->mt3d_bnd.point_source_list = nullptr;
		// No outline is needed as in Paint_BC_Cell, since Erasable lets through only cells that
		// are active and transport-active.
		int colour = Condition_Colour(cell);
		Paint_Cell(bc_layer, cell, colour, colour, PATTERN);
	}
}

void POINT_SOURCE_EDIT_MODULE::Copy_Cell_BC(CELL *target, CELL *source)
{
	// Copying a cell onto itself must stop here: the target's list is deleted below, and it would
	// be the very list to copy from.
	if (!target || !source || target == source)
		return;
	CELL_TRANSPORT_DATA &to = target->mt3d_bnd;
	const CELL_TRANSPORT_DATA &from = source->mt3d_bnd;
	to.code = from.code;
	delete to.point_source_list;
	to.point_source_list = nullptr;
	if (from.point_source_list)
	{
		// Each period is duplicated so that the two cells own separate lists. With a shared list,
		// erasing one cell's source would leave the other pointing at deleted memory.
		to.point_source_list = new SOURCE_CONC_LIST;
		for (SOURCE_CONC_PERIOD *p = from.point_source_list->First(); p; p = from.point_source_list->Next())
			to.point_source_list->Add(new SOURCE_CONC_PERIOD(*p));
	}
}

// ---------------------------------------------------------------- windows

UIW_WINDOW *POINT_SOURCE_EDIT_MODULE::Current_Dialog() const
{
	// The remembered pointer may outlast its window, so it is checked against the serial stored
	// with it before anything else uses it. A window that is alive but no longer shown counts as
	// closed too.
	if (current_dialog && UI_WINDOW_OBJECT::Alive(current_dialog, dialog_serial) && windowManager &&
		windowManager->Is_Shown(current_dialog))
		return current_dialog;
	return nullptr;
}

void POINT_SOURCE_EDIT_MODULE::Set_Current_Dialog(UIW_WINDOW *window)
{
	current_dialog = window;
	dialog_serial = window ? window->Serial() : 0;
}

void POINT_SOURCE_EDIT_MODULE::Tell_Dialog(CELL *cell)
{
	UIW_WINDOW *dialog = Current_Dialog();
	if (!dialog)
		return;
	UI_EVENT taken(PS_TAKE_CELL);
	taken.data = cell;
	// The event goes straight to the window rather than through a queue, so the window has handled
	// the cell when this returns. The cell passed is the model's own, not a copy.
	dialog->Event(taken);
}

UIW_WINDOW *POINT_SOURCE_EDIT_MODULE::Assign_Window(const char *title)
{
	// The window works on a scratch cell and is only created and remembered here; the caller has
	// to open it.
	UIW_WINDOW *window = new POINT_CONC_WELL_WINDOW(5, 5, title, this, New_Scratch_Cell());
	Set_Current_Dialog(window);
	return window;
}

UIW_WINDOW *POINT_SOURCE_EDIT_MODULE::Assign_Single_Dialog()
{
	// Opened by the first cell chosen (Mark_Cell), never empty.
	return nullptr;
}

void POINT_SOURCE_EDIT_MODULE::Picked_Outside_Grid()
{
	if (tool == ASSIGN_SINGLE && windowManager)
		windowManager->Add(new WARNING_WINDOW(5, 5, "The point lies outside the grid: no cell is chosen"));
}

int POINT_SOURCE_EDIT_MODULE::Set_Tool(int new_tool)
{
	// Without its window, the pressed button shows that Assign Single is under way.
	if (tool == ASSIGN_SINGLE && new_tool != tool && assign_single)
		assign_single->Release();
	return BC_POLYGON_EDIT_MODULE::Set_Tool(new_tool);
}

UIW_WINDOW *POINT_SOURCE_EDIT_MODULE::Assign_Polygon_Dialog()
{
	return Assign_Window("Assign Point Source Polygon");
}

UIW_WINDOW *POINT_SOURCE_EDIT_MODULE::Assign_Window_Dialog()
{
	return Assign_Window("Assign Point Source Window");
}

UIW_WINDOW *POINT_SOURCE_EDIT_MODULE::Edit_Dialog()
{
	CELL *edited = cells.First();
	if (!edited)
		return nullptr;
	CELL *scratch = New_Scratch_Cell();
	// The edit window gets a copy of the schedule, so changes made to the scratch cell do not
	// touch the model cell.
	Copy_Cell_BC(scratch, edited);
	return new POINT_CONC_EDIT_WINDOW(5, 5, "Edit Point Source", this, scratch);
}

UIW_WINDOW *POINT_SOURCE_EDIT_MODULE::Copy_Single_Dialog()
{
	// Unlike the edit window, this one is given bc_cell itself; without it no window is made.
	return bc_cell ? new POINT_CONC_EDIT_WINDOW(5, 5, "Copy Point Source", this, bc_cell) : nullptr;
}

UIW_WINDOW *POINT_SOURCE_EDIT_MODULE::Erase_Single_Prompt()
{
	return new ERASE_CELLS_PROMPT(this, "Erase Single", "Click on Point Source cells to be erased");
}

UIW_WINDOW *POINT_SOURCE_EDIT_MODULE::Erase_Polygon_Prompt()
{
	return new ERASE_CELLS_PROMPT(this, "Erase Polygon", "Define polygons of Point Source to be erased");
}

// ---------------------------------------------------------------- tools and events

void POINT_SOURCE_EDIT_MODULE::Region_Closed(int window)
{
	WAIT_CURSOR wait(eventManager);
	// The shape must fit the tool. A polygon closed while Assign Window is the tool leaves both
	// flags at 0, so no cell is chosen and nothing happens beyond the reset below.
	const int assigning = tool == (window ? ASSIGN_WINDOW : ASSIGN_POLYGON);
	const int erasing = tool == ERASE_POLY && !window;
	DLLIST<CELL> inside;
	inside.owns = 0;
	// A region that chooses no cell opens nothing: it is said why.
	const int chosen =
		assigning || erasing ? Cells_Chosen(window ? SELECTION_SHAPE::WINDOW : SELECTION_SHAPE::POLYGON, inside) : 0;
	// The drawing state is reset before any of the returns below, so the next region can be
	// started whether or not this one chose cells.
	points.Clear();
	if (window)
		selection_state = WINDOW_FIRST_CORNER;
	else
		rubber_band = 1;
	if (!chosen)
		return;
	if (erasing)
	{
		int marked = 0;
		for (CELL *cell = inside.First(); cell; cell = inside.Next())
			if (Erasable(cell))
			{
				Highlight(cell);
				CELL_EDIT_MODULE::Add_Cell(cell, &cells);
				++marked;
			}
		if (!marked)
			Tell_None_To_Erase();
		return;
	}
	// Filtering comes before highlighting, so cells that cannot take a source are not marked on
	// the map.
	Filter_Cells(&inside);
	if (!inside.Count())
	{
		Open(new WARNING_WINDOW(5, 5,
			Gv_Format("No cell of the %s can take a point source: it needs a well or a boundary condition",
				window ? "window" : "polygon")
				.c_str()));
		return;
	}
	for (CELL *cell = inside.First(); cell; cell = inside.Next())
		Highlight(cell);
	// Null when this is the first region. Otherwise the redraw messages bracket Add_Cells, during
	// which the window receives one PS_TAKE_CELL for each cell that is newly accepted.
	UIW_WINDOW *dialog = Current_Dialog();
	if (dialog)
		dialog->Event(UI_EVENT(PS_REDRAW_OFF));
	Add_Cells(&cells, &inside);
	if (dialog)
	{
		dialog->Event(UI_EVENT(PS_REDRAW_ON));
		if (POINT_CONC_BASE_WINDOW *schedule = dynamic_cast<POINT_CONC_BASE_WINDOW *>(dialog))
		{
			schedule->Table()->Event(UI_EVENT(S_CHANGED));
			schedule->Table()->Event(UI_EVENT(S_REDISPLAY));
		}
		// Later regions add to the window that is open.
		return;
	}
	Open(window ? Assign_Window_Dialog() : Assign_Polygon_Dialog());
	// The new window learns of the cells chosen before it opened.
	for (CELL *cell = cells.First(); cell; cell = cells.Next())
		Tell_Dialog(cell);
}

void POINT_SOURCE_EDIT_MODULE::Apply()
{
	const int refilter = tool == ASSIGN_SINGLE || tool == ASSIGN_POLYGON || tool == ASSIGN_WINDOW || tool == COPY_SINGLE;
	// Forgotten before the selection is rebuilt below; otherwise Add_Cells would report every cell
	// to the window a second time.
	Set_Current_Dialog(nullptr);
	// An OK with no cell chosen gives nothing: it is said, not passed over.
	if (refilter && tool != COPY_SINGLE && !cells.Count())
		Open(new WARNING_WINDOW(5, 5, "No cell was chosen: the point source was not assigned. Click wells or boundary "
		                              "cells inside the grid while the window is open"));
	if (refilter)
	{
		WAIT_CURSOR wait(eventManager);
		// Only the cells that are still eligible take the schedule.
		DLLIST<CELL> selected;
		selected.owns = 0;
		for (CELL *cell = cells.First(); cell; cell = cells.Next())
		{
			// Repainting covers the highlight, also on a cell that is about to drop out of the
			// selection.
			Paint_BC_Cell(cell);
			selected.Add(cell);
		}
		// The list is emptied so that Add_Cells tests each cell afresh. If five cells were chosen
		// and the well of one has been switched off since, and it has no flow condition, four come
		// back.
		cells.Clear();
		Add_Cells(&cells, &selected);
	}
	else if (tool == EDIT_SINGLE)
		Paint_Cells(&cells);
	// Comes last, so that the base class works on the selection as filtered above.
	BC_POLYGON_EDIT_MODULE::Apply();
}

void POINT_SOURCE_EDIT_MODULE::Cancel()
{
	Set_Current_Dialog(nullptr);
	BC_POLYGON_EDIT_MODULE::Cancel();
}

void POINT_SOURCE_EDIT_MODULE::Enter(int mode)
{
	BC_POLYGON_EDIT_MODULE::Enter(mode);
	Initialize();
}

void POINT_SOURCE_EDIT_MODULE::Leave()
{
	BC_POLYGON_EDIT_MODULE::Leave();
	DeInitialize();
}

EVENT_TYPE POINT_SOURCE_EDIT_MODULE::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	// Starts without a window; Mark_Cell opens it at the first cell that can take a source.
	case ASSIGN_SINGLE:
		Start_Tool(ASSIGN_SINGLE, SINGLE_CELL, 1);
		return event.type;
	// The argument tells Region_Closed which shape was finished, 0 for a polygon and 1 for a
	// window. These events are answered here and do not reach the base class.
	case POLYGON_CLOSED:
		Region_Closed(0);
		return event.type;
	case WINDOW_DONE:
		Region_Closed(1);
		return event.type;
	default:
		return BC_POLYGON_EDIT_MODULE::Event(event);
	}
}

// Each call makes a new module, which the caller takes over.
MODULE *Make_Point_Source_Module(UIW_WINDOW *owner)
{
	return new POINT_SOURCE_EDIT_MODULE(owner);
}
