/*
 * Assigns, edits, copies and erases the wall records of grid cells, on top of the general
 * boundary-condition module. The dialog methods make the window for each tool, and the windows
 * write into template cells, except that Edit Single works on the selected cell itself. Apply then
 * copies the template to the selection or deletes walls, while Cancel repaints the selection. The
 * tools share the base's cell list, so repainting has to come before the selection is cleared.
 */
#include "boundaries/wall_mod.h"

#include "boundaries/wall_win.h"
#include "core/cell.h"
#include "core/cube_def.h"
#include "graphics/draw_man.h"
#include "graphics/wall_layr.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"
#include "widgets/helpbtn.h"

#include <algorithm>

namespace {

const UI_HELP_CONTEXT WALL_HELP = 93;
const UI_HELP_CONTEXT WALL_HINTS[7] = {11901, 11902, 11904, 11905, 11906, 11907, 11908};

UIW_WINDOW *With_Help(UIW_WINDOW *window, UI_HELP_CONTEXT help)
{
	// Returns the window it was given, so a dialog can be made, tagged and returned in one
	// expression.
	if (window)
		window->helpContext = help;
	return window;
}

} // namespace

WALL_EDIT_MODULE::WALL_EDIT_MODULE(UIW_WINDOW *owner_) : BC_EDIT_MODULE(owner_, BASIC_TOOLS)
{
	Set_Name("Wall");
	Install_Layer(new WALL_LAYER);
	bc_color = 6;
	bc_type = WALL_TYPE;
	Set_Save_Question("Save boundary data before exiting?");
	for (size_t i = 0; i < buttons.size() && i < 7; ++i)
		buttons[i]->helpContext = WALL_HINTS[i];
}

int WALL_EDIT_MODULE::Has_BC(const CELL *cell) const
{
	// Just a wall counts here; a cell with some other condition but no wall answers 0.
	return cell && cell->bc.Wall() != nullptr;
}

void WALL_EDIT_MODULE::Take_Wall(CELL *target, const CELL *source)
{
	// The target gets its own copy of the record, so a later edit of one cell does not alter the
	// other. A source without a wall removes the target's wall, and the code is copied either way.
	const WALL_RECORD *wall = source->bc.Wall();
	target->bc.Set_Wall(wall ? new WALL_RECORD(*wall) : nullptr);
	target->bc.code = source->bc.code;
}

void WALL_EDIT_MODULE::Repaint(CELL *cell)
{
	// The cell goes first and the wall over it; the other order would paint over the wall. The
	// wall is left out while the layer has no device to draw on.
	Paint_BC_Cell(cell);
	if (WALL_LAYER *walls = dynamic_cast<WALL_LAYER *>(bc_layer))
		if (walls->Device())
			walls->Draw_Wall_Cell(cell);
}

void WALL_EDIT_MODULE::Preview_Line_Face(int face)
{
	WALL_LAYER *walls = dynamic_cast<WALL_LAYER *>(bc_layer);
	if (tool != ASSIGN_LINE || !walls || !walls->Device())
		return;
	// Remembered so that a later BC_REPAINT can show the same face again.
	line_face = face;
	for (CELL *cell = cells.First(); cell; cell = cells.Next())
	{
		// Repainting the cell first wipes the side drawn for the face chosen before.
		Repaint(cell);
		walls->Draw_Wall_Side(cell, face);
	}
}

void WALL_EDIT_MODULE::Repaint_Selection()
{
	for (CELL *cell = cells.First(); cell; cell = cells.Next())
		Repaint(cell);
}

// ---------------------------------------------------------------- windows

UIW_WINDOW *WALL_EDIT_MODULE::Assign_Single_Dialog()
{
	return With_Help(new WALL_DATA_WINDOW(5, 5, New_Scratch_Cell(), "Assign Wall", model_units, this), 94);
}

UIW_WINDOW *WALL_EDIT_MODULE::Edit_Dialog()
{
	// Needs the picked cell to be in the selection already; an empty selection gives no window.
	CELL *edited = cells.First();
	return edited ? With_Help(new WALL_DATA_WINDOW(5, 5, edited, "Edit Wall", model_units, this), 95) : nullptr;
}

UIW_WINDOW *WALL_EDIT_MODULE::Copy_Single_Dialog()
{
	return bc_cell ? With_Help(new WALL_DATA_WINDOW(5, 5, bc_cell, "Copy Wall", model_units, this), 133) : nullptr;
}

UIW_WINDOW *WALL_EDIT_MODULE::Assign_Line_Dialog()
{
	// The templates outlive their window because Interpolate_Line reads them, so the pair from the
	// previous line is freed when the next one starts.
	delete line_start;
	delete line_end;
	line_start = new CELL;
	line_end = new CELL;
	// Both ends need a record from the start, as Interpolate_Line does nothing when either is
	// lacking.
	line_start->bc.Set_Wall(new WALL_RECORD);
	line_end->bc.Set_Wall(new WALL_RECORD);
	auto *window = new WALL_LINE_DATA_WINDOW(5, 5, line_start, line_end, model_units, this);
	// The face first offered lies along the line drawn.
	int low[3] = {0, 0, 0}, high[3] = {0, 0, 0}, any = 0;
	for (CELL *cell = cells.First(); cell; cell = cells.Next())
	{
		const int at[3] = {cell->Column(), cell->Row(), cell->Layer()};
		for (int k = 0; k < 3; ++k)
		{
			// The first cell sets both limits, since starting from 0 would stretch the range to
			// the grid's origin. Columns 4 to 9 in one row and layer give extents 5, 0 and 0 for
			// the choice of face.
			low[k] = any ? std::min(low[k], at[k]) : at[k];
			high[k] = any ? std::max(high[k], at[k]) : at[k];
		}
		any = 1;
	}
	window->Picker()->Set_Face(Wall_Face_For_Line(domain ? static_cast<int>(domain->View_Mode()) : static_cast<int>(By_Layer), high[0] - low[0],
		high[1] - low[1], high[2] - low[2]));
	// The line's cells show the barrier on the chosen face while it is chosen.
	window->Picker()->face_changed = [this](int face) { Preview_Line_Face(face); };
	return With_Help(window, 96);
}

UIW_WINDOW *WALL_EDIT_MODULE::Erase_Single_Prompt()
{
	return With_Help(new ERASE_CELLS_PROMPT(this, "Erase Single", "Click on Wall cells to be erased"), 97);
}

UIW_WINDOW *WALL_EDIT_MODULE::Erase_Polygon_Prompt()
{
	return With_Help(new ERASE_CELLS_PROMPT(this, "Erase Polygon", "Define polygons of Walls to be erased"), 98);
}

// ---------------------------------------------------------------- changing walls

void WALL_EDIT_MODULE::Copy_Cells(DLLIST<CELL> *source, DLLIST<CELL> *target, int code)
{
	// Cells are paired by their place in the two lists, and the walk ends with the shorter one. A
	// negative code takes every wall; a code of 3 takes just walls whose cell has code 3. A source
	// cell without a wall leaves its partner as it was.
	CELL *to = target->First();
	for (CELL *from = source->First(); from && to; from = source->Next(), to = target->Next())
		if (from->bc.Wall() && (code < 0 || from->bc.code == code))
			Take_Wall(to, from);
}

void WALL_EDIT_MODULE::Interpolate_Line()
{
	if (!line_start || !line_end || !line_start->bc.Wall() || !line_end->bc.Wall() || !domain)
		return;
	Draw_Line_Path(cells);
	double total = 0.0;
	// distances[i] belongs to the i-th cell of the list, so the list must not change between this
	// call and the loop.
	std::vector<double> distances = Line_Distances(domain, cells, total);
	const WALL_RECORD &a = *line_start->bc.Wall(), &b = *line_end->bc.Wall();
	size_t i = 0;
	for (CELL *cell = cells.First(); cell; cell = cells.Next(), ++i)
	{
		double d = distances[i];
		// Thickness and conductivity vary along the line: between 1 and 3, a cell at distance 50
		// of 100 gets 2. The side is the same for the whole line and comes from the end template,
		// the code from the start template.
		cell->bc.Set_Wall(new WALL_RECORD(0.0, 0.0, b.Side(), Interpolate_Linear(d, total, a.Thickness(), b.Thickness()),
			Interpolate_Linear(d, total, a.Conductivity(), b.Conductivity())));
		cell->bc.code = line_start->bc.code;
		Repaint(cell);
	}
}

void WALL_EDIT_MODULE::Apply()
{
	WAIT_CURSOR wait(eventManager);
	switch (tool)
	{
	case ASSIGN_SINGLE:
	case COPY_SINGLE:
		// Without a template cell nothing is copied, but the tool still ends.
		for (CELL *cell = cells.First(); cell && bc_cell; cell = cells.Next())
		{
			Take_Wall(cell, bc_cell);
			Repaint(cell);
		}
		End_Tool();
		return;
	case EDIT_SINGLE:
		// The window changed the cell itself.
		Repaint_Selection();
		// The selection is cleared without ending the tool, so another cell can be picked for
		// editing.
		Clear_Selection();
		return;
	case ASSIGN_LINE:
		BC_EDIT_MODULE::Apply();
		return;
	case ERASE_SINGLE:
	case ERASE_POLY:
		// The wall goes; the cell's condition stays.
		for (CELL *cell = cells.First(); cell; cell = cells.Next())
		{
			// No wall is left to draw, so painting the cell alone is enough.
			cell->bc.Delete_Wall();
			Paint_BC_Cell(cell);
		}
		End_Tool();
		return;
	default:
		return;
	}
}

void WALL_EDIT_MODULE::Cancel()
{
	WAIT_CURSOR wait(eventManager);
	switch (tool)
	{
	case ASSIGN_SINGLE:
	case COPY_SINGLE:
		// The selected cells get their walls in Apply, so cancelling has just their display to
		// restore.
		Paint_Cells(&cells);
		End_Tool();
		return;
	case EDIT_SINGLE:
		Repaint_Selection();
		Clear_Selection();
		BC_EDIT_MODULE::Cancel();
		return;
	case ERASE_SINGLE:
	case ERASE_POLY:
		// The walls are still there and are drawn again over the cells.
		Repaint_Selection();
		End_Tool();
		return;
	default:
		BC_EDIT_MODULE::Cancel();
		return;
	}
}

// ---------------------------------------------------------------- events

void WALL_EDIT_MODULE::Enter(int mode)
{
	BC_EDIT_MODULE::Enter(mode);
	Show_Module("Wall edit module", WALL_HELP);
}

void WALL_EDIT_MODULE::Leave()
{
	BC_EDIT_MODULE::Leave();
	Status_Text("");
}

EVENT_TYPE WALL_EDIT_MODULE::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case BC_REPAINT:
		// The line window coming to the front shows the chosen face again, not the plain
		// highlight over it.
		if (tool == ASSIGN_LINE && line_face && Dialog_Open())
		{
			// Returns without the base class, whose repaint would cover the face.
			Preview_Line_Face(line_face);
			return event.type;
		}
		return BC_EDIT_MODULE::Event(event);
	case CELL_PICKED_LEFT:
	case CELL_PICKED_RIGHT:
		// Edit Single opens on either button.
		if (tool == EDIT_SINGLE && picked_cell)
		{
			// A pick is ignored while a window is open, or when the cell is inactive or has no
			// wall. It still counts as handled and does not reach the base class.
			if (!Dialog_Open() && picked_cell->Active() && Has_BC(picked_cell))
			{
				// The old selection goes first, then the picked cell is added, and only then is
				// the dialog made, because Edit_Dialog takes the first cell of the list.
				Clear_Selection();
				Highlight(picked_cell);
				cells.Add(picked_cell);
				Open(Edit_Dialog());
			}
			return event.type;
		}
		return BC_EDIT_MODULE::Event(event);
	default:
		return BC_EDIT_MODULE::Event(event);
	}
}
