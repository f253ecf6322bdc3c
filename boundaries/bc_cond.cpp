/*
 * Gives four kinds of boundary condition one edit module driven by a setup table, so the small
 * classes at the end differ only in the table and display layer they pass. The base module routes
 * tools and clicks and calls the dialog methods here, which hand a data window a scratch cell or,
 * for a copy, the picked grid cell. Apply first lets the selection move to other layers, then the
 * base copies the one schedule to it. A line goes another way: the base calls back to interpolate
 * a separate schedule for each cell.
 */
#include "boundaries/bc_cond.h"

#include "core/cell.h"
#include "core/cube_def.h"
#include "core/gvassert.h"
#include "graphics/bndlayr.h"
#include "graphics/draw_man.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"
#include "widgets/helpbtn.h"

#include <unordered_set>

namespace {

const BC_MODULE_SETUP CONSTANT_HEAD = {BC_CONSTANT_HEAD, 4, "Constant Head", "Constant head edit module", 61,
	"Assign Constant Head", "Edit Constant Head", "Copy Constant Head", "Click on Constant Head cells to be erased",
	"Define polygons of Constant Head to be erased", {62, 63, 64, 65, 66, 67, 68, 135},
	{11501, 11502, 11503, 11509, 11504, 11505, 11506, 11507, 11508}, 0, 0, 0};

// The last two numbers index the values in the order Read_Schedule stores them (stage 0, bottom 1,
// conductance 2). Assignment therefore looks up the layer by the bottom and an edit by the stage;
// a new order there would change the layer picked.
const BC_MODULE_SETUP RIVER = {BC_RIVER, 1, "River", "River edit module", 77, "Assign River", "Edit River",
	"Copy River", "Click on River cells to be erased", "Define polygons of River Cells to be erased",
	{78, 80, 81, 82, 83, 84, 79, 136}, {11801, 11802, 11803, 11809, 11804, 11805, 11806, 11807, 11808}, 1, 1, 0};

// The -1 makes the flag pointers null and turns off the layer moves in Layer_Step and
// Interpolate_Line.
const BC_MODULE_SETUP GENERAL_HEAD = {BC_GENERAL_HEAD, 2, "General Head", "General head boundary edit module", 85,
	"Assign General Head Boundary", "Edit General Head Boundary", "Copy General Head Boundary",
	"Click on General Head cells to be erased", "Define polygons of General Head cells to be erased",
	{86, 87, 88, 89, 90, 91, 92, 134}, {11601, 11602, 11609, 11610, 11604, 11605, 11606, 11607, 11608}, -1, 0, 0};

const BC_MODULE_SETUP DRAIN = {BC_DRAIN, 7, "Drain", "Drain edit module", 69, "Assign Drain", "Edit Drain",
	"Copy Drain", "Click on Drain cells to be erased", "Define polygons of Drain cells to be erased",
	{70, 71, 72, 73, 74, 75, 76, 137}, {11701, 11702, 11709, 11710, 11704, 11705, 11706, 11707, 11708}, 1, 0, 0};

// Indices into window_help, in the order of the tables above: for constant head HELP_EDIT (1)
// gives 63 and HELP_COPY (7) gives 135.
enum { HELP_ASSIGN, HELP_EDIT, HELP_LINE, HELP_ERASE_SINGLE, HELP_ERASE_POLYGON, HELP_POLYGON, HELP_WINDOW, HELP_COPY };

// Passes a null window through, and returns its argument so that a new window can be wrapped where
// it is made.
UIW_WINDOW *With_Help(UIW_WINDOW *window, UI_HELP_CONTEXT help)
{
	if (window)
		window->helpContext = help;
	return window;
}

} // namespace

// The setup is kept by reference, so it must outlive the module; the tables above have static
// lifetime.
BC_CONDITION_MODULE::BC_CONDITION_MODULE(UIW_WINDOW *owner_, const BC_MODULE_SETUP &setup_, CELL_LAYER *layer)
	: BC_WINDOW_EDIT_MODULE(owner_), setup(setup_)
{
	Set_Name(setup.name);
	// The layer may be deleted in here when the drawing manager already has one of its name, so
	// bc_layer is the pointer to use afterwards.
	Install_Layer(layer);
	bc_color = setup.colour;
	bc_type = setup.type;
	Set_Save_Question("Save boundary data before exiting?");
	// One button for each entry of hints; the loop below pairs them by position, so the base must
	// make its buttons in the order of the table.
	GV_ASSERT(buttons.size() == 9);
	for (size_t i = 0; i < buttons.size(); ++i)
		buttons[i]->helpContext = setup.hints[i];
	// A module without the option gets 0, not -1, in the flag that callers of Assign_To_Layer
	// read.
	assign_to_layer = setup.assign_to_layer < 0 ? 0 : setup.assign_to_layer;
}

// The caller owns the cell. The type field is what the painting reads and Set_BC_Type prepares the
// condition itself, so both are set.
CELL *BC_CONDITION_MODULE::Scratch_Cell() const
{
	CELL *cell = new CELL;
	cell->bc.type = static_cast<uint8_t>(bc_type);
	cell->bc.Set_BC_Type(bc_type);
	return cell;
}

UIW_WINDOW *BC_CONDITION_MODULE::Single_Window(const char *title, CELL *cell, UI_HELP_CONTEXT help)
{
	int *flag = setup.assign_to_layer < 0 ? nullptr : &assign_to_layer;
	UIW_WINDOW *window = nullptr;
	switch (bc_type)
	{
	case BC_CONSTANT_HEAD:
		window = new CH_DATA_WINDOW(5, 5, title, this, cell, flag, owner);
		break;
	case BC_RIVER:
		window = new RIVER_DATA_WINDOW(5, 5, title, this, cell, flag, owner);
		break;
	case BC_GENERAL_HEAD:
		window = new GHB_DATA_WINDOW(5, 5, title, this, cell, owner);
		break;
	// Every type but the three above gets the drain window, so a new kind needs a case of its own
	// here and in Assign_Line_Dialog.
	default:
		window = new DRAIN_DATA_WINDOW(5, 5, title, this, cell, flag, owner);
		break;
	}
	return With_Help(window, help);
}

// This window opens before a cell is picked; the cells clicked while it is open get the schedule
// of bc_cell on Apply.
UIW_WINDOW *BC_CONDITION_MODULE::Assign_Single_Dialog()
{
	delete bc_cell;
	bc_cell = Scratch_Cell();
	return Single_Window(setup.assign_title, bc_cell, setup.window_help[HELP_ASSIGN]);
}

UIW_WINDOW *BC_CONDITION_MODULE::Assign_Polygon_Dialog()
{
	delete bc_cell;
	bc_cell = Scratch_Cell();
	return Single_Window(setup.assign_title, bc_cell, setup.window_help[HELP_POLYGON]);
}

UIW_WINDOW *BC_CONDITION_MODULE::Assign_Window_Dialog()
{
	delete bc_cell;
	bc_cell = Scratch_Cell();
	return Single_Window(setup.assign_title, bc_cell, setup.window_help[HELP_WINDOW]);
}

// The window works on a copy of the selected cell's condition, so a Cancel leaves the grid cell as
// it was. Null when nothing is selected.
UIW_WINDOW *BC_CONDITION_MODULE::Edit_Dialog()
{
	CELL *edited = cells.First();
	if (!edited)
		return nullptr;
	delete bc_cell;
	bc_cell = Scratch_Cell();
	bc_cell->bc.Copy_BC(edited->bc);
	return Single_Window(setup.edit_title, bc_cell, setup.window_help[HELP_EDIT]);
}

// Here bc_cell is the grid cell that Clicked picked as the source, so no scratch cell replaces it.
UIW_WINDOW *BC_CONDITION_MODULE::Copy_Single_Dialog()
{
	return bc_cell ? Single_Window(setup.copy_title, bc_cell, setup.window_help[HELP_COPY]) : nullptr;
}

// A line needs a schedule for each end, so it uses two scratch cells in place of bc_cell;
// Interpolate_Line reads them on Apply.
UIW_WINDOW *BC_CONDITION_MODULE::Assign_Line_Dialog()
{
	delete line_start;
	delete line_end;
	line_start = Scratch_Cell();
	line_end = Scratch_Cell();
	int *flag = setup.assign_to_layer < 0 ? nullptr : &assign_to_layer;
	UIW_WINDOW *window = nullptr;
	switch (bc_type)
	{
	case BC_CONSTANT_HEAD:
		window = new CH_LINE_DATA_WINDOW(5, 5, this, line_start, line_end, flag, owner);
		break;
	case BC_RIVER:
		window = new RIVER_LINE_DATA_WINDOW(5, 5, this, line_start, line_end, flag, owner);
		break;
	case BC_GENERAL_HEAD:
		window = new GHB_LINE_DATA_WINDOW(5, 5, this, line_start, line_end, owner);
		break;
	default:
		window = new DRAIN_LINE_DATA_WINDOW(5, 5, this, line_start, line_end, flag, owner);
		break;
	}
	return With_Help(window, setup.window_help[HELP_LINE]);
}

UIW_WINDOW *BC_CONDITION_MODULE::Erase_Single_Prompt()
{
	return With_Help(new ERASE_CELLS_PROMPT(this, "Erase Single", setup.erase_single_message),
		setup.window_help[HELP_ERASE_SINGLE]);
}

UIW_WINDOW *BC_CONDITION_MODULE::Erase_Polygon_Prompt()
{
	return With_Help(new ERASE_CELLS_PROMPT(this, "Erase Polygon", setup.erase_polygon_message),
		setup.window_help[HELP_ERASE_POLYGON]);
}

// ---------------------------------------------------------------- placing

void BC_CONDITION_MODULE::Layer_Step()
{
	if (setup.assign_to_layer < 0 || !bc_cell)
		return;
	BC_SCHEDULE schedule = Read_Schedule(bc_cell->bc);
	// The first period alone picks the layer, so an empty schedule moves nothing and schedule[0]
	// is not read.
	int move = assign_to_layer == 1 && !schedule.empty();
	switch (tool)
	{
	case ASSIGN_SINGLE:
	case ASSIGN_POLYGON:
	case ASSIGN_WINDOW:
	case COPY_SINGLE:
	{
		DLLIST<CELL> placed;
		placed.owns = 0;
		// Each cell once: a search of the list for every cell would take minutes on a whole
		// layer of the largest grid.
		std::unordered_set<const CELL *> taken;
		// The old cell gets its own colour back first, as it may drop out of the selection. In a
		// row or column view two selected cells can share a grid column and so find the same
		// target, which is kept once.
		for (CELL *cell = cells.First(); cell; cell = cells.Next())
		{
			Paint_BC_Cell(cell);
			CELL *target = move ? Find_Layer_At_Elevation(cell, schedule[0].value[setup.assign_value]) : cell;
			if (target && taken.insert(target).second)
				placed.Add(target);
		}
		// The selection is refilled only after the walk over it has ended, and the base then
		// applies to the new cells.
		cells.Clear();
		for (CELL *cell = placed.First(); cell; cell = placed.Next())
			cells.Add(cell);
		break;
	}
	case EDIT_SINGLE:
	{
		CELL *edited = cells.First();
		if (!edited)
			break;
		Paint_BC_Cell(edited);
		CELL *target = move ? Find_Layer_At_Elevation(edited, schedule[0].value[setup.edit_value]) : edited;
		// A condition that stays in its cell keeps the cell's point-source schedule; one that
		// moves leaves its old cell.
		if (target != edited)
		{
			DLLIST<CELL> old;
			old.owns = 0;
			old.Add(edited);
			Erase_Cells(&old);
		}
		// The base copies bc_cell to whatever is selected, so the target must replace the edited
		// cell here.
		cells.Clear();
		cells.Add(target);
		break;
	}
	default:
		break;
	}
}

void BC_CONDITION_MODULE::Apply()
{
	// The layer step has to come first: the base deletes or drops bc_cell and empties the
	// selection.
	Layer_Step();
	BC_WINDOW_EDIT_MODULE::Apply();
}

// Called by the base's Apply while both end cells still exist. With heads 100 and 90 at the ends
// of a 40 long line, the cell at distance 10 gets 100 - 10 * 0.25 = 97.5.
void BC_CONDITION_MODULE::Interpolate_Line()
{
	if (!line_start || !line_end || !domain)
		return;
	Draw_Line_Path(cells);
	double total = 0.0;
	std::vector<double> distances = Line_Distances(domain, cells, total);
	BC_SCHEDULE start = Read_Schedule(line_start->bc), end = Read_Schedule(line_end->bc);
	const int count = BC_Value_Count(bc_type);
	// Both schedules must have a period, since the interpolated one is as long as the shorter and
	// schedule[0] is read below.
	const int move = setup.assign_to_layer >= 0 && assign_to_layer == 1 && !start.empty() && !end.empty();
	size_t i = 0;
	for (CELL *cell = cells.First(); cell; cell = cells.Next(), ++i)
	{
		BC_SCHEDULE schedule = Interpolate_Schedule(start, end, count, distances[i], total);
		CELL *target = cell;
		if (move)
		{
			// Takes the highlight off the line's cell, since the condition may go to a cell of
			// another layer.
			Paint_BC_Cell(cell);
			target = Find_Layer_At_Elevation(cell, schedule[0].value[setup.edit_value]);
		}
		// The type comes before Write_Schedule, which fills whichever list the condition has. When
		// two cells of the line find one target, the later schedule replaces the earlier.
		target->bc.type = static_cast<uint8_t>(bc_type);
		target->bc.Set_BC_Type(bc_type);
		// The code is not interpolated: the whole line takes that of its start point.
		target->bc.code = line_start->bc.code;
		Write_Schedule(target->bc, schedule);
		Paint_BC_Cell(target);
	}
}

// ---------------------------------------------------------------- events

void BC_CONDITION_MODULE::Activate()
{
	Show_Module(setup.status, setup.help);
}

void BC_CONDITION_MODULE::Enter(int mode)
{
	BC_WINDOW_EDIT_MODULE::Enter(mode);
	Activate();
}

void BC_CONDITION_MODULE::Leave()
{
	BC_WINDOW_EDIT_MODULE::Leave();
	Status_Text("");
}

CONSTANT_HEAD_EDIT_MODULE::CONSTANT_HEAD_EDIT_MODULE(UIW_WINDOW *owner_)
	: BC_CONDITION_MODULE(owner_, CONSTANT_HEAD, new CH_LAYER)
{
}

RIVER_EDIT_MODULE::RIVER_EDIT_MODULE(UIW_WINDOW *owner_) : BC_CONDITION_MODULE(owner_, RIVER, new RIVER_LAYER)
{
}

GHB_EDIT_MODULE::GHB_EDIT_MODULE(UIW_WINDOW *owner_) : BC_CONDITION_MODULE(owner_, GENERAL_HEAD, new GHB_LAYER)
{
}

DRAIN_EDIT_MODULE::DRAIN_EDIT_MODULE(UIW_WINDOW *owner_) : BC_CONDITION_MODULE(owner_, DRAIN, new DRAIN_LAYER)
{
}
