/*
 * Marks cells with the number of a constant-concentration property and paints those numbers over
 * the grid. Event receives the tool buttons, cell picks and popup answers; what it does not handle
 * goes on to the base module. Assign Single and the erase tools gather cells in the shared list
 * `cells` and paint a preview, while the numbers stored in the cells stay as they were. OK on an
 * erase then assigns property 0 to the gathered cells, and Cancel repaints them from their stored
 * numbers. `tool` decides which of these paths a popup answer takes, so it has to be set before
 * the popup opens.
 */
#include "transport/cc_mod.h"

#include "boundaries/bc_mod.h"
#include "core/cell.h"
#include "core/cube_def.h"
#include "core/gvassert.h"
#include "graphics/draw_man.h"
#include "properties/propdef.h"
#include "transport/cc_win.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"
#include "widgets/helpbtn.h"

#include <memory>

namespace {

// The overlay and the repainting of single cells share this pattern, so a cell painted after an
// edit matches a full repaint.
const int PATTERN = 9;
const UI_HELP_CONTEXT MODE_HELP = 50;
// The highlight of the cells chosen for erasing: the colours of zone -1.
const int HIGHLIGHT = -2;

// The colours of property n are those of zone n + 1.
void Property_Colours(int number, int &first, int &second)
{
	// Property 3 takes the colours of zone 4, number 0 (none) those of zone 1, and HIGHLIGHT, -2,
	// those of zone -1.
	MODEL_DOMAIN::Zone_Colours(number + 1, first, second);
}

} // namespace

// ---------------------------------------------------------------- the overlay

CONSTANT_CONCENTRATION_LAYER::CONSTANT_CONCENTRATION_LAYER()
	: ZONE_LAYER("Constant Conc. Overlay", "Constant Concentration Layer Settings")
{
	Set_Switchable(1);
}

int CONSTANT_CONCENTRATION_LAYER::Zone(const CELL *cell) const
{
	return cell->Cncn_Ref();
}

void CONSTANT_CONCENTRATION_LAYER::Paint_Zones()
{
	// The order of the tests matters: a transport-inactive cell is outlined even when it has a
	// property number, and an active cell numbered 0 is left unpainted.
	Walk_Cells([this](CELL *cell) {
		if (!Cell_Active(cell))
			return;
		if (!cell->Transport_Active())
			Paint_Cell_Outlined(this, cell, 2, 4);
		else if (cell->Cncn_Ref() > 0)
		{
			int first = 0, second = 0;
			Property_Colours(cell->Cncn_Ref(), first, second);
			Paint_Cell(this, cell, first, second, PATTERN);
		}
	});
}

int Ensure_Constant_Concentration_Placeholder(PROPERTY_LIST *list)
{
	// A null list or one with entries is left alone, so the call can be repeated whenever the list
	// may have changed.
	if (!list || list->Count())
		return 0;
	CONST_CONC_PROPERTY *placeholder = new CONST_CONC_PROPERTY;
	placeholder->Set_Number(-1);
	// The arguments are number, concentration, start and stop: a concentration of -1.0 over a
	// period of no length.
	placeholder->Add(new CONST_CONC_PERIOD(0, -1.0, 0.0, 0.0));
	list->Add(placeholder);
	return 1;
}

// ---------------------------------------------------------------- the module

CONSTANT_CONCENTRATION_EDIT_MODULE::CONSTANT_CONCENTRATION_EDIT_MODULE(UIW_WINDOW *owner_)
	: TRANSPORT_ZONE_MODULE_OF(owner_, new CONSTANT_CONCENTRATION_LAYER)
{
	Set_Name("Constant Concentration");
	// This module does without the base's copy_distrib button; clearing the pointer keeps it from
	// dangling after the delete.
	delete copy_distrib;
	copy_distrib = nullptr;
	const BTF_FLAGS sends = BTF_NO_TOGGLE | BTF_SEND_MESSAGE;
	const WOF_FLAGS tenths = WOF_MINICELL | WOF_JUSTIFY_CENTER;
	// The last argument is the event type the button sends, which brings the click back to Event.
	erase_single = new MENU_BUTTON(10, 68, 140, "Erase Single", sends, tenths, nullptr, ERASE_SINGLE);
	erase_poly = new MENU_BUTTON(10, 74, 140, "Erase Poly", sends, tenths, nullptr, ERASE_POLY);
	// The hint table keeps 15318 and 15319 for the conductivity views: Erase Single takes the
	// constant-concentration erase hint, Erase Poly shows none rather than a wrong one.
	struct
	{
		// The table copies the pointers, so the two erase buttons must be made before it.
		MENU_BUTTON *button;
		UI_HELP_CONTEXT help;
	} hints[] = {{assign_single, 16801}, {assign_line, 16803}, {assign_poly, 16802}, {assign_window, 16804},
		{edit_property, 16806}, {copy_layer, 16807}, {erase_single, 16805}, {erase_poly, NO_HELP_CONTEXT}};
	for (auto &hint : hints)
	{
		GV_ASSERT(hint.button != NULL);
		hint.button->helpContext = hint.help;
	}
}

CONSTANT_CONCENTRATION_EDIT_MODULE::~CONSTANT_CONCENTRATION_EDIT_MODULE()
{
	// The buttons must leave the window before they are deleted. The call belongs here because a
	// base destructor would no longer reach this class's Remove_Tools.
	Remove_Tools();
	delete erase_single;
	delete erase_poly;
}

void CONSTANT_CONCENTRATION_EDIT_MODULE::Fetch_List()
{
	if (owner)
		property_list = Ask(owner, RET_CONSTANT_PROPERTIES);
}

void CONSTANT_CONCENTRATION_EDIT_MODULE::Derived_Init()
{
	Show_Tools(
		{assign_single, assign_line, assign_poly, assign_window, edit_property, copy_layer, erase_single, erase_poly});
	Fetch_List();
	// The windows count the properties after property 0: a project without one gets it now.
	if (Ensure_Constant_Concentration_Placeholder(property_list))
		Set_Modified(1);
	if (drawing_manager)
		drawing_manager->Show_Layers(0, 50);
	Show_Module("Constant concentration edit module", MODE_HELP);
}

void CONSTANT_CONCENTRATION_EDIT_MODULE::Remove_Tools()
{
	PROPERTY_EDIT_MODULE::Remove_Tools();
	for (MENU_BUTTON *button : {assign_line, erase_single, erase_poly})
		Send_Tool(button, 0);
}

void CONSTANT_CONCENTRATION_EDIT_MODULE::Paint_Current_Cell()
{
	if (!picked_cell)
		return;
	int first = 0, second = 0;
	// A cell whose number is 0 is painted too, in the colours of zone 1, which covers whatever
	// colours it had before.
	Property_Colours(picked_cell->Cncn_Ref(), first, second);
	Paint_Cell(cell_layer, picked_cell, first, second, PATTERN);
}

void CONSTANT_CONCENTRATION_EDIT_MODULE::Paint_Cells(DLLIST<CELL> *list, int zone)
{
	// The walk moves the list's own cursor, so a caller must not be in the middle of walking the
	// same list.
	for (CELL *cell = list->First(); cell; cell = list->Next())
	{
		int first = 0, second = 0;
		Property_Colours(zone == -1 ? cell->Cncn_Ref() : zone, first, second);
		Paint_Cell(cell_layer, cell, first, second, PATTERN);
	}
}

void CONSTANT_CONCENTRATION_EDIT_MODULE::Start_Erase(int code)
{
	// Choosing the tool changes nothing: the erase itself marks the module changed.
	Set_Tool(code);
	selection_state = code == ERASE_SINGLE ? SINGLE_CELL : POLYGON;
	// Points left from an unfinished outline would otherwise become corners of the new polygon.
	points.Clear();
	band_open = 0;
	rubber_band = 1;
	ERASE_CELLS_PROMPT *prompt = code == ERASE_SINGLE
		? new ERASE_CELLS_PROMPT(this, "Erase Single", "Click on Constant Concentration cells to be erased")
		: new ERASE_CELLS_PROMPT(this, "Erase Polygon", "Define polygons of Constant Concentration to be erased");
	prompt->helpContext = code == ERASE_SINGLE ? 65 : 66;
	Open(prompt);
	// Cells gathered by an earlier tool would otherwise be erased along with the new choice on OK.
	cells.Clear();
}

void CONSTANT_CONCENTRATION_EDIT_MODULE::Erase_Selected()
{
	WAIT_CURSOR wait(eventManager);
	if (cells.Count())
		Set_Modified(1);
	// Erasing is assigning property 0. The repaint with -1 reads the number in each cell, so it
	// has to follow Assign_Zone, and the list can be emptied only after both.
	current_property = 0;
	Assign_Zone();
	Paint_Cells(&cells, -1);
	cells.Clear();
	Set_Tool(0);
	selection_state = NO_SELECTION;
}

void CONSTANT_CONCENTRATION_EDIT_MODULE::Drop_Selection()
{
	WAIT_CURSOR wait(eventManager);
	// The gathered cells still hold their old numbers, so painting with -1 removes the preview of
	// a cancelled erase or Assign Single.
	Paint_Cells(&cells, -1);
	if (points.Count())
		Draw_Outline();
	points.Clear();
	band_open = 0;
	cells.Clear();
	Set_Tool(0);
	selection_state = NO_SELECTION;
}

EVENT_TYPE CONSTANT_CONCENTRATION_EDIT_MODULE::Picked(const UI_EVENT &event)
{
	CELL *cell = picked_cell;
	if (!cell)
		return event.type;
	switch (tool)
	{
	case ERASE_SINGLE:
		Add_Cell(cell, &cells);
		Paint_Cell(cell_layer, cell, 13, 15, PATTERN);
		return event.type;
	case ASSIGN_SINGLE:
	{
		// This only gathers the cell and shows the colours it would get; its number is not changed
		// here.
		Add_Cell(cell, &cells);
		int first = 0, second = 0;
		Property_Colours(current_property, first, second);
		Paint_Cell(cell_layer, cell, first, second, PATTERN);
		return event.type;
	}
	case EDIT_SINGLE:
		// A cell without a constant concentration has nothing to edit; what the window hands
		// over marks the work.
		if (cell->Cncn_Ref() > 0 && Owner_Current())
		{
			// Edit_Cell_Dialog reads edit_cell and answers null without it, so it is set first.
			edit_cell = cell;
			Open(Edit_Cell_Dialog(10, 50));
		}
		return event.type;
	default:
		return AREAL_PROPERTY_EDIT_MODULE::Event(event);
	}
}

EVENT_TYPE CONSTANT_CONCENTRATION_EDIT_MODULE::Event(const UI_EVENT &event)
{
	EVENT_TYPE answer = 0;
	if (Shared_Event(event, answer))
		return answer;
	switch (event.type)
	{
	case ASSIGN_LINE:
		// A leftover erase tool would make Erasing() true and turn the OK meant for the line into
		// an erase.
		Set_Tool(0);
		return AREAL_PROPERTY_EDIT_MODULE::Event(event);
	case ERASE_SINGLE:
	case ERASE_POLY:
		Start_Erase(event.type);
		return event.type;
	case POLYGON_CLOSED:
		if (tool != ERASE_POLY)
			return AREAL_PROPERTY_EDIT_MODULE::Event(event);
		{
			DLLIST<CELL> inside;
			// The list only borrows the grid's cells; if it owned them, leaving this block would
			// delete them.
			inside.owns = 0;
			Cells_Chosen(SELECTION_SHAPE::POLYGON, inside);
			// The points are needed until the cells have been chosen. Clearing them then lets
			// another polygon be drawn, whose cells join those already in `cells`.
			points.Clear();
			for (CELL *cell = inside.First(); cell; cell = inside.Next())
			{
				int first = 0, second = 0;
				Property_Colours(HIGHLIGHT, first, second);
				Paint_Cell(cell_layer, cell, first, second, PATTERN);
			}
			Add_Cells(&cells, &inside);
		}
		return event.type;
	case CELL_PICKED_LEFT:
	case CELL_PICKED_RIGHT:
		return Picked(event);
	case POPUP_APPLY:
		if (Erasing())
		{
			// The prompt sends nothing with its OK.
			Erase_Selected();
			return event.type;
		}
		return AREAL_PROPERTY_EDIT_MODULE::Event(event);
	case POPUP_CANCELLED:
		if (Erasing() || tool == ASSIGN_SINGLE)
		{
			Drop_Selection();
			return event.type;
		}
		return AREAL_PROPERTY_EDIT_MODULE::Event(event);
	case RE_INIT_DONE:
		if (!property_list)
			Fetch_List();
		// The list may have been fetched just now or emptied since, so the check for property 0 is
		// repeated here.
		if (Ensure_Constant_Concentration_Placeholder(property_list))
			Set_Modified(1);
		return event.type;
	case REFRESH_VIEW:
		return event.type;
	default:
		return AREAL_PROPERTY_EDIT_MODULE::Event(event);
	}
}

UIW_WINDOW *CONSTANT_CONCENTRATION_EDIT_MODULE::Edit_Cell_Dialog(int left, int top)
{
	if (!edit_cell)
		return nullptr;
	// The cell's number becomes the current property, so the Edit and Assign windows opened next
	// start from it too.
	current_property = edit_cell->Cncn_Ref();
	EDIT_SINGLE_CONC_WINDOW *window =
		new EDIT_SINGLE_CONC_WINDOW(left, top, WOF_NO_FLAGS, this, property_list, current_property, edit_cell);
	return window;
}

UIW_WINDOW *CONSTANT_CONCENTRATION_EDIT_MODULE::Edit_Property_Dialog(int left, int top, WOF_FLAGS flags)
{
	return new EDIT_CONC_WINDOW(left, top, flags, this, property_list, current_property);
}

UIW_WINDOW *CONSTANT_CONCENTRATION_EDIT_MODULE::Assign_Property_Dialog(int left, int top, WOF_FLAGS flags)
{
	return new ASSIGN_CONC_WINDOW(left, top, flags, this, property_list, current_property);
}

UIW_WINDOW *CONSTANT_CONCENTRATION_EDIT_MODULE::Copy_Dialog(int left, int top, int view, int count, int current)
{
	return Zone_Copy_Dialog(left, top, view, count, current, property_list, MODE_HELP);
}

MODULE *Make_Constant_Concentration_Module(UIW_WINDOW *owner)
{
	return new CONSTANT_CONCENTRATION_EDIT_MODULE(owner);
}
