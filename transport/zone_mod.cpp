/*
 * Runs an editing mode in which cells of the model are given zones of one kind, the cell's zone
 * being read and written through the functions in `kind`. The constructor rebuilds the set of
 * tools, Derived_Init shows it on entry and Remove_Tools takes it off. The dialog overrides differ
 * mainly in the form number they hand to Zone_Window, which the derived mode supplies. The zone
 * list is fetched from the owner on first need and then shared by the copy dialog and the
 * default-value dialog.
 */
#include "transport/zone_mod.h"

#include "core/cube_def.h"
#include "graphics/device.h"
#include "transport/zonedb.h"
#include "transport/zonewin.h"
#include "widgets/events.h"
#include "widgets/helpbtn.h"

#include <algorithm>
#include <limits>
#include <vector>

TRANSPORT_ZONE_EDIT_MODULE::TRANSPORT_ZONE_EDIT_MODULE(UIW_WINDOW *owner_, ZONE_LAYER *layer_,
	const ZONE_VALUE_KIND &kind_, REQUEST<PROPERTY_LIST> list_request_, const char *status_, const char *own_text,
	EVENT_TYPE own_event, const UI_HELP_CONTEXT helps[8])
	: TRANSPORT_ZONE_MODULE_OF(owner_, layer_), kind(kind_), list_request(list_request_), status(status_)
{
	// No copy distribution; "Database" made anew below the other tools, the mode's own
	// tool under it.
	delete copy_distrib;
	// The pointer is the base's, so it is set to null and not left on a freed button.
	copy_distrib = nullptr;
	delete database;
	const BTF_FLAGS sends = BTF_NO_TOGGLE | BTF_SEND_MESSAGE;
	const WOF_FLAGS tenths = WOF_MINICELL | WOF_JUSTIFY_CENTER;
	database = new MENU_BUTTON(10, 68, 140, "Database", sends, tenths, nullptr, DATABASE);
	own_button = new MENU_BUTTON(10, 74, 140, own_text, sends, tenths, nullptr, own_event);
	// The order must match `helps`: helps[0] goes to assign_single, helps[6] to the new Database
	// button and helps[7] to the mode's own tool. Database is remade before this array is filled,
	// or the loop would write into the deleted one.
	MENU_BUTTON *tools[] = {
		assign_single, assign_poly, assign_window, edit_single, edit_property, copy_layer, database, own_button};
	for (int i = 0; i < 8; ++i)
	{
		GV_ASSERT(tools[i] != NULL);
		tools[i]->helpContext = helps[i];
	}
}

TRANSPORT_ZONE_EDIT_MODULE::~TRANSPORT_ZONE_EDIT_MODULE()
{
	// Remove_Tools hands own_button to Send_Tool, so the button must still exist then and its
	// delete comes last.
	Close_Windows();
	Remove_Tools();
	delete own_button;
}

int TRANSPORT_ZONE_EDIT_MODULE::Zone(const CELL *cell) const
{
	return kind.cell_zone(cell);
}

void TRANSPORT_ZONE_EDIT_MODULE::Set_Zone(CELL *cell, int zone) const
{
	kind.set_cell_zone(cell, zone);
}

void TRANSPORT_ZONE_EDIT_MODULE::Paint_Cells(DLLIST<CELL> *list, int zone)
{
	DEVICE *device = cell_layer ? cell_layer->Device() : nullptr;
	// Joining cells into rectangles needs a plan view and a device to draw on; other cases, a null
	// list included, are left to the base.
	if (!list || !domain || !device || cell_layer->Show_By() != By_Layer)
	{
		ZONE_MODULE_OF::Paint_Cells(list, zone);
		return;
	}
	const int NC = domain->Columns(), NR = domain->Rows(), layer = domain->Current_Layer();
	const int NONE = std::numeric_limits<int>::min();
	// One entry for each cell of the layer, column after column: with NR = 50, column 2, row 3 is
	// entry 103. NONE marks places with nothing to paint.
	std::vector<int> painted(static_cast<size_t>(NC) * NR, NONE);
	std::vector<CELL *> cleared;
	for (CELL *cell = list->First(); cell; cell = list->Next())
	{
		if (cell->Layer() != layer)
			continue;
		// -1 asks for each cell in its own zone; another number paints the whole list in that one.
		int shown = zone == -1 ? Zone(cell) : zone;
		int first = 0, second = 0;
		MODEL_DOMAIN::Zone_Colours(shown, first, second);
		if (first == 15 && second == 15)
			cleared.push_back(cell);
		else
			painted[static_cast<size_t>(cell->Column()) * NR + cell->Row()] = shown;
	}
	for (int c = 0; c < NC; ++c)
		for (int r = 0; r < NR;)
		{
			int shown = painted[static_cast<size_t>(c) * NR + r];
			int end = r + 1;
			// A run ends at another zone number or at the end of the column. With zone 3 in rows 2
			// to 4, `end` becomes 5, the rectangle spans the boxes of rows 2 and 4, and the scan
			// goes on at row 5.
			while (end < NR && painted[static_cast<size_t>(c) * NR + end] == shown)
				++end;
			if (shown != NONE)
			{
				double h1, v1, h2, v2, lh1, lv1, lh2, lv2;
				cell_layer->View_Box(domain->Cell(layer, c, r), h1, v1, h2, v2);
				cell_layer->View_Box(domain->Cell(layer, c, end - 1), lh1, lv1, lh2, lv2);
				UI_PALETTE fill;
				fill.fillPattern = 9;
				MODEL_DOMAIN::Zone_Colours(shown, fill.colorForeground, fill.colorBackground);
				// min and max let the rectangle come out right whichever way rows run along v.
				device->Pattern_Rectangle(h1, std::min(v1, lv1), h2, std::max(v2, lv2), &fill, 0, 1, 0);
			}
			r = end;
		}
	for (CELL *cell : cleared)
		Paint_Cell(cell_layer, cell, 15, 15, 9);
}

PROPERTY_LIST *TRANSPORT_ZONE_EDIT_MODULE::Zone_List()
{
	// A null answer is not final: the next call asks again.
	if (!zone_list && owner)
		zone_list = Ask(owner, list_request);
	return zone_list;
}

void TRANSPORT_ZONE_EDIT_MODULE::Derived_Init()
{
	Show_Tools(
		{assign_single, assign_poly, assign_window, edit_single, edit_property, copy_layer, database, own_button});
	Zone_List();
	Status_Text(status);
	Show_Mode();
}

void TRANSPORT_ZONE_EDIT_MODULE::Remove_Tools()
{
	PROPERTY_EDIT_MODULE::Remove_Tools();
	Send_Tool(own_button, 0);
}

UIW_WINDOW *TRANSPORT_ZONE_EDIT_MODULE::Default_Window() const
{
	// The dialog may be gone by now, so Alive is asked before the pointer is used further. The
	// serial tells it from a later window at the same address.
	if (default_window && UI_WINDOW_OBJECT::Alive(default_window, default_serial) && windowManager &&
		windowManager->Is_Shown(default_window))
		return default_window;
	return nullptr;
}

// Zone_List() in the test also fills zone_list, which the same test then reads directly; the order
// of the conditions matters.
void TRANSPORT_ZONE_EDIT_MODULE::Open_Default()
{
	// The re-initialisation comes again with every menu change: one dialog at a time.
	if (Default_Window() || !Zone_List() || zone_list->Count())
		return;
	UIW_WINDOW *dialog = Default_Dialog();
	if (!dialog)
		return;
	default_window = dialog;
	default_serial = dialog->Serial();
	Open(dialog);
}

UIW_WINDOW *TRANSPORT_ZONE_EDIT_MODULE::Edit_Cell_Dialog(int left, int top)
{
	if (!edit_cell)
		return nullptr;
	current_property = Zone(edit_cell);
	return Zone_Window(ZONE_VALUE_WINDOW::SINGLE_FORM, left, top, edit_cell);
}

UIW_WINDOW *TRANSPORT_ZONE_EDIT_MODULE::Edit_Property_Dialog(int left, int top, WOF_FLAGS)
{
	return Zone_Window(ZONE_VALUE_WINDOW::EDIT_FORM, left, top, nullptr);
}

UIW_WINDOW *TRANSPORT_ZONE_EDIT_MODULE::Assign_Property_Dialog(int left, int top, WOF_FLAGS)
{
	return Zone_Window(ZONE_VALUE_WINDOW::ASSIGN_FORM, left, top, nullptr);
}

UIW_WINDOW *TRANSPORT_ZONE_EDIT_MODULE::Copy_Dialog(int left, int top, int view, int count, int current)
{
	UI_HELP_CONTEXT help = copy_layer && copy_layer->helpContext != NO_HELP_CONTEXT ? copy_layer->helpContext : 50;
	return Zone_Copy_Dialog(left, top, view, count, current, Zone_List(), help);
}

EVENT_TYPE TRANSPORT_ZONE_EDIT_MODULE::Event(const UI_EVENT &event)
{
	EVENT_TYPE answer = 0;
	// The return value, not `answer`, says whether the event was taken, since 0 can be a proper
	// answer.
	if (Shared_Event(event, answer))
		return answer;
	return PROPERTY_EDIT_MODULE::Event(event);
}
