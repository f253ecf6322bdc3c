/*
 * Runs the tools that assign, edit, copy and erase recharge or evapotranspiration concentrations
 * on grid cells, and draws the cells that have them. The dialogs work on scratch or line cells
 * held by the module, and Apply prepares the selected model cells before the base module's Apply
 * runs. Copying a distribution takes two events in order: the copy window's number selects the
 * cells of that zone, then the apply acts on the selection. Entering the mode adds the extra tool
 * button and shows the overlays; leaving takes the button away again.
 */
#include "transport/rfluxmod.h"

#include "boundaries/bc_data.h"
#include "core/cell.h"
#include "core/cube_def.h"
#include "core/gvassert.h"
#include "core/tracelog.h"
#include "graphics/draw_man.h"
#include "transport/rfluxbnd.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"
#include "widgets/helpbtn.h"

#include <memory>

namespace {

const int PATTERN = 9;
const int CLEARED = 15;
const UI_HELP_CONTEXT MODE_HELP = 61;

} // namespace

// ---------------------------------------------------------------- the overlay

FLUX_CONC_LAYER::FLUX_CONC_LAYER(const FLUX_CONC_KIND &kind_) : BND_LAYER(kind_.layer_name, kind_.settings_title), kind(kind_)
{
	type = CONDITION_LAYER_TYPE;
	Set_Switchable(1);
}

int FLUX_CONC_LAYER::Zone(const CELL *cell) const
{
	// The answer is only 0 or 1, so cells with different concentrations look alike. An empty
	// schedule counts as 1, while an inactive cell gives 0 even if it has one.
	return cell && Cell_Active(cell) && Has_Flux_Schedule(kind, cell) ? 1 : 0;
}

void FLUX_CONC_LAYER::Draw_Layer(int)
{
	// Outlines take precedence over both ways of filling.
	if (outlines)
	{
		Walk_Cells([this](CELL *cell) {
			if (Zone(cell))
				Outline_Cell(this, cell);
		});
		return;
	}
	if (Show_By() == By_Layer)
	{
		Paint_Runs([this](const CELL *cell) { return Zone(cell); },
			[this](int painted, const CELL *, UI_PALETTE &palette) {
				palette.fillPattern = PATTERN;
				palette.colorForeground = kind.colour;
				palette.colorBackground = kind.colour;
				// One colour serves the whole overlay, so the zone number goes back unchanged.
				return painted;
			});
		return;
	}
	Walk_Cells([this](CELL *cell) {
		if (Zone(cell))
			Paint_Cell(this, cell, kind.colour, kind.colour, PATTERN);
	});
}

// ---------------------------------------------------------------- the module

FLUX_CONC_EDIT_MODULE::FLUX_CONC_EDIT_MODULE(UIW_WINDOW *owner_, const FLUX_CONC_KIND &kind_)
	: BC_POLYGON_EDIT_MODULE(owner_), kind(kind_)
{
	Install_Layer(new FLUX_CONC_LAYER(kind));
	bc_color = kind.colour;
	Set_Save_Question("Save boundary data before exiting?");
	// This button is the module's own, so the module also has to add, release, remove and delete
	// it.
	copy_distrib = new MENU_BUTTON(10, 80, 140, "Copy Distrib", BTF_NO_TOGGLE | BTF_SEND_MESSAGE,
		WOF_MINICELL | WOF_JUSTIFY_CENTER, nullptr, COPY_DISTRIBUTION);
	// The order sets the help numbers: for recharge, assign_single gets 16501 and copy_distrib,
	// the ninth, 16509. Moving an entry would give the tools each other's help.
	MENU_BUTTON *tools[] = {
		assign_single, assign_line, assign_pgon, edit_single, erase_single, erase_poly, copy, copy_single, copy_distrib};
	for (int i = 0; i < 9; ++i)
	{
		GV_ASSERT(tools[i] != NULL);
		tools[i]->helpContext = static_cast<UI_HELP_CONTEXT>(kind.first_help + i);
	}
}

FLUX_CONC_EDIT_MODULE::~FLUX_CONC_EDIT_MODULE()
{
	// The button must leave the owner window before it is deleted, or the window would keep a dead
	// pointer. Leave also calls DeInitialize, so it has to bear being run twice.
	DeInitialize();
	delete copy_distrib;
}

FLUX_CONC_LAYER *FLUX_CONC_EDIT_MODULE::Overlay() const
{
	return dynamic_cast<FLUX_CONC_LAYER *>(bc_layer);
}

int FLUX_CONC_EDIT_MODULE::Set_Tool(int new_tool)
{
	if (new_tool == tool)
		return 1;
	// Must come before the base call, while tool still names the old tool.
	if (tool == COPY_DISTRIBUTION && copy_distrib)
		copy_distrib->Release();
	return BC_POLYGON_EDIT_MODULE::Set_Tool(new_tool);
}

// ---------------------------------------------------------------- entering and leaving

void FLUX_CONC_EDIT_MODULE::Show_Overlays()
{
	if (!drawing_manager)
		return;
	drawing_manager->Show_Layers(0, 50);
	drawing_manager->Show_Overlay_Group(1, 0);
	// These come after the general calls above, so both overlays end up visible; a name with no
	// layer is skipped.
	for (const char *name : {kind.flow_layer, kind.layer_name})
		if (DRAWING_LAYER *layer = drawing_manager->Get_Layer(name))
			layer->Set_Visible(1);
}

void FLUX_CONC_EDIT_MODULE::Initialize()
{
	Add_To_Owner(copy_distrib, nullptr);
	Status_Text(kind.status);
	Show_Overlays();
	Post(RESTORE_MENUS);
	if (owner)
		owner->helpContext = MODE_HELP;
}

void FLUX_CONC_EDIT_MODULE::DeInitialize()
{
	Status_Text("");
	Remove_From_Owner(copy_distrib, nullptr);
}

// ---------------------------------------------------------------- cells

int FLUX_CONC_EDIT_MODULE::Has_BC(const CELL *cell) const
{
	return Has_Flux_Schedule(kind, cell);
}

int FLUX_CONC_EDIT_MODULE::Has_Code(const CELL *cell, int code) const
{
	return cell && cell->mt3d_bnd.code == code ? 1 : 0;
}

// The cell must not be null here; Select_Zone tests it first.
int FLUX_CONC_EDIT_MODULE::Zone_Of(const CELL *cell) const
{
	return kind.evapotranspiration ? cell->E_Ref() : cell->R_Ref();
}

void FLUX_CONC_EDIT_MODULE::Paint_BC_Cell(CELL *cell)
{
	if (!cell)
		return;
	int colour = Has_BC(cell) ? kind.colour : CLEARED;
	Paint_Cell(bc_layer, cell, colour, colour, PATTERN);
}

// Drops the schedules but keeps the codes, and repaints each cell in the cleared colour.
void FLUX_CONC_EDIT_MODULE::Erase_Cells(DLLIST<CELL> *list)
{
	if (!list)
		return;
	for (CELL *cell = list->First(); cell; cell = list->Next())
	{
		Erase_Flux_Schedule(kind, cell);
		Paint_Cell(bc_layer, cell, CLEARED, CLEARED, PATTERN);
	}
}

void FLUX_CONC_EDIT_MODULE::Copy_Cell_BC(CELL *target, CELL *source)
{
	if (!target || !source || target == source)
		return;
	// Copy_Flux_Schedule leaves the code alone, so it is copied separately.
	target->mt3d_bnd.code = source->mt3d_bnd.code;
	Copy_Flux_Schedule(kind, target, source);
}

// Gives each cell on the line the start cell's code and a schedule whose concentrations run from
// the start cell's to the end cell's.
void FLUX_CONC_EDIT_MODULE::Interpolate_Line()
{
	if (!domain || !line_start || !line_end)
		return;
	// The cells are noted before the list is handed to Draw_Line_Path, so the loops below do not
	// depend on its cursor.
	std::vector<CELL *> line;
	for (CELL *cell = cells.First(); cell; cell = cells.Next())
		line.push_back(cell);
	Draw_Line_Path(cells);
	// Holds the distance from the first cell, measured from centre to centre. Centres at (5,5),
	// (15,5) and (15,15) give 0, 10 and 20, so the total is 20.
	std::vector<double> along(line.size(), 0.0);
	double x = 0.0, y = 0.0;
	for (size_t i = 0; i < line.size(); ++i)
	{
		CELL_BOX box = domain->Cell_Box(line[i]);
		double cx = box.x + 0.5 * box.dx, cy = box.y + 0.5 * box.dy;
		if (i > 0)
			along[i] = along[i - 1] + Point_Distance(x, y, cx, cy);
		x = cx, y = cy;
	}
	const double total = line.empty() ? 0.0 : along.back();
	const std::vector<FLUX_PERIOD> from = Flux_Schedule(kind, line_start), to = Flux_Schedule(kind, line_end);
	// Periods are paired by index, and the shorter schedule sets how many there are.
	const size_t pairs = std::min(from.size(), to.size());
	for (size_t i = 0; i < line.size(); ++i)
	{
		CELL *cell = line[i];
		cell->mt3d_bnd.code = line_start->mt3d_bnd.code;
		std::vector<FLUX_PERIOD> periods;
		// With 10 at the start and 30 at the end, a cell at 10 of 20 along the line gets 20. The
		// times are taken from the end schedule; the line window gives both schedules the same
		// ones.
		for (size_t p = 0; p < pairs; ++p)
		{
			// A line of no length has nothing to interpolate along: the start schedule holds.
			double value = total > 0.0
				? Interpolate_Linear(along[i], total, from[p].concentration, to[p].concentration)
				: from[p].concentration;
			periods.push_back({to[p].start, to[p].stop, value});
		}
		Set_Flux_Schedule(kind, cell, periods);
		Paint_BC_Cell(cell);
	}
}

// ---------------------------------------------------------------- windows

UIW_WINDOW *FLUX_CONC_EDIT_MODULE::Edit_Dialog()
{
	CELL *edited = cells.First();
	if (!edited)
		return nullptr;
	// The window edits a copy, so Cancel leaves the model cell as it was.
	CELL *scratch = New_Scratch_Cell();
	Copy_Cell_BC(scratch, edited);
	return Make_Flux_Conc_Window(kind, 5, 5, kind.edit_title, this, scratch);
}

UIW_WINDOW *FLUX_CONC_EDIT_MODULE::Assign_Single_Dialog()
{
	return Make_Flux_Conc_Window(kind, 5, 5, kind.assign_title, this, New_Scratch_Cell());
}

UIW_WINDOW *FLUX_CONC_EDIT_MODULE::Assign_Polygon_Dialog()
{
	return Make_Flux_Conc_Window(kind, 5, 5, kind.polygon_title, this, New_Scratch_Cell());
}

UIW_WINDOW *FLUX_CONC_EDIT_MODULE::Copy_Single_Dialog()
{
	if (!bc_cell)
		return nullptr;
	// Opens on bc_cell as it stands, where the assign tools begin with a new scratch cell.
	return Make_Flux_Conc_Window(kind, 5, 5, kind.copy_title, this, bc_cell);
}

UIW_WINDOW *FLUX_CONC_EDIT_MODULE::Assign_Line_Dialog()
{
	// The module owns the two line cells; each new line starts with fresh ones, and deleting a
	// null pointer does nothing.
	delete line_start;
	delete line_end;
	line_start = new CELL;
	line_end = new CELL;
	return Make_Flux_Conc_Line_Window(kind, 5, 5, this, line_start, line_end);
}

UIW_WINDOW *FLUX_CONC_EDIT_MODULE::Erase_Single_Prompt()
{
	return new ERASE_CELLS_PROMPT(this, "Erase Single", kind.erase_single_text);
}

UIW_WINDOW *FLUX_CONC_EDIT_MODULE::Erase_Polygon_Prompt()
{
	return new ERASE_CELLS_PROMPT(this, "Erase Polygon", kind.erase_polygon_text);
}

// ---------------------------------------------------------------- copy distribution

void FLUX_CONC_EDIT_MODULE::Copy_Distribution()
{
	PROPERTY_LIST *properties = Ask(owner, kind.property_request);
	// The copy window's OK applies (and marks the work); its Cancel leaves nothing to save.
	Set_Tool(COPY_DISTRIBUTION);
	if (!properties || !properties->Count())
	{
		if (windowManager)
			windowManager->Add(new WARNING_WINDOW(5, 5, kind.nothing_to_copy));
		return;
	}
	// The old selection must go, as the cells will be picked by zone once the window is accepted.
	Clear_Selection();
	Open(Make_Flux_Conc_Copy_Window(kind, 20, 40, kind.distribution_title, this, New_Scratch_Cell(), owner));
}

void FLUX_CONC_EDIT_MODULE::Select_Zone(int zone)
{
	Clear_Selection();
	if (!domain || domain->Layers() < 1)
		return;
	// Only the layer with the highest index is searched: index 3 of 4 layers.
	const int top = domain->Layers() - 1;
	for (int c = 0; c < domain->Columns(); ++c)
		for (int r = 0; r < domain->Rows(); ++r)
		{
			CELL *cell = domain->Cell(top, c, r);
			// A cell must be active for both flow and transport to be taken.
			if (cell && Zone_Of(cell) == zone && cell->Active() && cell->Transport_Active())
				CELL_EDIT_MODULE::Add_Cell(cell, &cells);
		}
}

// ---------------------------------------------------------------- apply and events

void FLUX_CONC_EDIT_MODULE::Apply()
{
	{
		// The inner block ends the wait cursor before the base Apply runs.
		WAIT_CURSOR wait(eventManager);
		switch (tool)
		{
		case ASSIGN_SINGLE:
		case ASSIGN_POLYGON:
		case COPY_SINGLE:
		case COPY_DISTRIBUTION:
			// The highlight goes; the schedules come with the base.
			for (CELL *cell = cells.First(); cell; cell = cells.Next())
				Paint_BC_Cell(cell);
			break;
		case EDIT_SINGLE:
			if (CELL *edited = cells.First())
			{
				Paint_BC_Cell(edited);
				DLLIST<CELL> one;
				// The list borrows the model's cell, so it must not delete it. The old schedule is
				// erased here, ahead of the base Apply.
				one.owns = 0;
				one.Add(edited);
				Erase_Cells(&one);
			}
			break;
		default:
			break;
		}
	}
	BC_POLYGON_EDIT_MODULE::Apply();
}

void FLUX_CONC_EDIT_MODULE::Enter(int mode)
{
	BC_POLYGON_EDIT_MODULE::Enter(mode);
	Initialize();
}

void FLUX_CONC_EDIT_MODULE::Leave()
{
	BC_POLYGON_EDIT_MODULE::Leave();
	DeInitialize();
}

EVENT_TYPE FLUX_CONC_EDIT_MODULE::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case TOOL_ENDS:
		Set_Tool(0);
		return event.type;
	case COPY_DISTRIBUTION:
		Copy_Distribution();
		return event.type;
	case FLUX_CONC_COPY_WINDOW::ZONE_CHOSEN:
	{
		// Takes over the int that the copy window allocated and frees it on the way out; null data
		// selects nothing.
		std::unique_ptr<int> zone(static_cast<int *>(event.data));
		if (zone)
			Select_Zone(*zone);
		return event.type;
	}
	default:
		return BC_POLYGON_EDIT_MODULE::Event(event);
	}
}

RECHARGE_CONCENTRATION_EDIT_MODULE::RECHARGE_CONCENTRATION_EDIT_MODULE(UIW_WINDOW *owner_)
	: FLUX_CONC_EDIT_MODULE(owner_, Recharge_Conc_Kind())
{
	Set_Name("Recharge Concentration");
}

MODULE *Make_Recharge_Concentration_Module(UIW_WINDOW *owner)
{
	return new RECHARGE_CONCENTRATION_EDIT_MODULE(owner);
}
