/*
 * Shows boundary and property overlays over the results, opens the cell inspector and exports
 * property values by cell. Event matches a code against the two switch tables first, then handles
 * menus, inspector, exports and mouse. The tables drive both the menus and the toggling, so an
 * overlay's text, event and layer name stay together. An export asks for the property list and the
 * output time, then writes one line per cell through a file that replaces the old one only when
 * committed. The buttons live as long as the module but stand in the owner only between Enter and
 * Leave.
 */
#include "results/bnd_post.h"

#include "core/cell.h"
#include "core/cube_def.h"
#include "core/numfmt.h"
#include "core/safefile.h"
#include "graphics/celllayr.h"
#include "graphics/draw_man.h"
#include "kit/ui_menu.h"
#include "properties/propdef.h"
#include "results/c_inspct.h"
#include "results/out_serv.h"
#include "shell/modenum.h"
#include "translate/md_data.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"
#include "widgets/filesel.h"
#include "widgets/helpbtn.h"

#include <string>
#include <vector>

// The overlay names must equal the names the layers are registered under, as "Recharge Overlay"
// does in RECHARGE_LAYER; with a name not found, the switch does nothing. The last value tells
// Switch_Overlay whether to release the current tool first: 0 for boundaries, 1 for properties.
const BND_POST_MODULE::SWITCH BND_POST_MODULE::BOUNDARY_SWITCHES[BOUNDARY_ITEMS] = {
	{12135, "Const. head", 15701, "Const H:  On", "Const H: Off", "Constant Head Overlay", 0},
	{12136, "Rivers", 15702, "Rivers:   On", "Rivers:  Off", "River Overlay", 0},
	{12137, "G.H.B", 15703, "GHB:     On", "GHB:    Off", "General Head Overlay", 0},
	{12138, "Drain", 15704, "Drain:    On", "Drain:   Off", "Drain Overlay", 0},
	{12139, "Wall", 15705, "Wall:     On", "Wall:    Off", "Wall/HFB Overlay", 0}};
const BND_POST_MODULE::SWITCH BND_POST_MODULE::PROPERTY_SWITCHES[PROPERTY_ITEMS] = {
	{12133, "Conductivity", 15901, "Conduct:  On", "Conduct: Off", "Conductivity Overlay", 1},
	{12132, "Storage", 15902, "Storage:  On", "Storage: Off", "Storage Overlay", 1},
	{12131, "Recharge", 15903, "Rechrge:  On", "Rechrge: Off", "Recharge Overlay", 1},
	{12134, "Evap ", 15904, "Evapotr:  On", "Evapotr: Off", "Evapotranspiration Overlay", 1}};

namespace {

const BTF_FLAGS SENDS = BTF_NO_TOGGLE | BTF_SEND_MESSAGE;
const WOF_FLAGS TENTHS = WOF_MINICELL | WOF_JUSTIFY_CENTER;

// The period of a recharge or evapotranspiration zone in force at t, else its last one.
template <class PERIOD> PERIOD *Period_In_Force(SCHEDULE_PROPERTY<PERIOD> *zone, double t)
{
	PERIOD *chosen = nullptr;
	for (PERIOD *period = zone->First(); period; period = zone->Next())
	{
		chosen = period;
		// Both ends count, and the first match wins: with periods 0 to 10 and 10 to 20, t = 10
		// takes the first. At t = 25 no period matches and the loop ends on the last one. A zone
		// without periods gives null.
		if (period->Start() <= t && t <= period->Stop())
			break;
	}
	return chosen;
}

// A cell's line: its centre, then the record's own values; 0 without a record, -1 when the
// file did not take the line.
template <class RECORD> int Write_Line(FILE *file, const CELL_BOX &box, const RECORD *record)
{
	if (!record)
		return 0;
	// A box at x = 100 with dx = 50 is written as 125. The format ends in a blank, not a line end,
	// so that the record's own values follow on the same line.
	int centre = Gv_Fprintf(file, "%15.7g %15.7g %15.7g ", box.x + box.dx / 2.0, box.y + box.dy / 2.0,
		box.z + box.dz / 2.0);
	return centre >= 0 && record->Write(file) ? 1 : -1;
}

// The period in force, with the rate the engine gets.
template <class PERIOD> int Write_Scheduled(FILE *file, const CELL_BOX &box, SCHEDULE_PROPERTY<PERIOD> *zone, double t)
{
	PERIOD *period = zone ? Period_In_Force(zone, t) : nullptr;
	if (!period)
		return 0;
	// Scaled on a copy, so the zone's stored rates stay as entered and a second export does not
	// multiply them again.
	PERIOD scaled = *period;
	scaled.Scale(zone->_multiplier);
	return Write_Line(file, box, &scaled);
}

int Write_Cell(FILE *file, MODEL_DOMAIN *domain, PROPERTY_LIST *zones, const CELL *cell, int kind, double t)
{
	CELL_BOX box = domain->Cell_Box(cell);
	switch (kind)
	{
	case EXPORT_CONDUCTIVITY:
		return Write_Line(file, box, K_Property_At(zones, cell->K_Ref()));
	case EXPORT_STORAGE:
		return Write_Line(file, box, Storage_Property_At(zones, cell->S_Ref()));
	case EXPORT_RECHARGE:
		return Write_Scheduled(file, box, Recharge_Property_At(zones, cell->R_Ref()), t);
	case EXPORT_EVAPOTRANSPIRATION:
		return Write_Scheduled(file, box, ET_Property_At(zones, cell->E_Ref()), t);
	default:
		return 0;
	}
}

} // namespace

int Write_Property_Export(FILE *file, MODEL_DOMAIN *domain, PROPERTY_LIST *zones, int kind, double t)
{
	if (!file || !domain || !zones)
		return -1;
	// Layers are walked from the highest index, the top, downwards, rows from the highest index
	// and columns from 0. With 5 layers, conductivity and storage take layers 4 to 0, recharge and
	// evapotranspiration layer 4 alone.
	const int NL = domain->Layers(), NR = domain->Rows(), NC = domain->Columns();
	// Recharge and evapotranspiration reach the engine from the top layer's zones only.
	const int lowest = kind == EXPORT_RECHARGE || kind == EXPORT_EVAPOTRANSPIRATION ? NL - 1 : 0;
	int lines = 0;
	for (int l = NL - 1; l >= lowest; --l)
		for (int r = NR - 1; r >= 0; --r)
			for (int c = 0; c < NC; ++c)
				if (const CELL *cell = domain->Cell(l, c, r))
				{
					int written = Write_Cell(file, domain, zones, cell, kind, t);
					// One failed line ends the export; a cell without a record returns 0 and is
					// merely not counted.
					if (written < 0)
						return -1;
					lines += written;
				}
	// The stream's error flag is asked as well, so an error it recorded is reported even if each
	// line seemed to be taken.
	return std::ferror(file) ? -1 : lines;
}

// ---------------------------------------------------------------- the module

namespace {

MODULE *Make_Boundary_Property_View(UIW_WINDOW *owner)
{
	return new BND_POST_MODULE(owner);
}

// In the results the zone overlays show their borders only: the result drawing stays
// readable beneath them. Leaving the results gives each back the look the user chose.
void Zone_Results_Drawing(DRAWING_LAYER *layer, int flag)
{
	// Layers that are not zone layers are left as they are.
	if (auto *zones = dynamic_cast<ZONE_LAYER *>(layer))
		zones->Take_Results_Look(flag);
}

} // namespace

void Install_Boundary_Property_View()
{
	// Registers the maker and the drawing hook; the module itself is created only when the maker
	// is called.
	Set_Result_Module_Maker(MODE_BOUNDARY_VIEW, Make_Boundary_Property_View);
	Result_Services().zone_results_drawing = Zone_Results_Drawing;
}

BND_POST_MODULE::BND_POST_MODULE(UIW_WINDOW *owner_) : CELL_EDIT_MODULE(owner_)
{
	Set_Name("Boundary and Property module");
	boundaries_button = new MENU_BUTTON(10, 32, 140, "Boundaries", SENDS, TENTHS, nullptr, BOUNDARIES);
	properties_button = new MENU_BUTTON(10, 38, 140, "Properties", SENDS, TENTHS, nullptr, PROPERTIES);
	inspect_button = new MENU_BUTTON(10, 44, 140, "Inspect Cell", SENDS, TENTHS, nullptr, INSPECT_CELL, 15706);
}

BND_POST_MODULE::~BND_POST_MODULE()
{
	// The inspector goes first because it speaks to this module. Each button is taken out of the
	// owner before it is deleted, or the owner would keep a pointer to a dead object.
	Close_Inspector();
	menu.reset();
	for (MENU_BUTTON *button : {boundaries_button, properties_button, inspect_button})
	{
		Remove_From_Owner(button, nullptr);
		delete button;
	}
}

void *BND_POST_MODULE::Information(INFO_REQUEST request, void *data, int objectID)
{
	// The base class answers for the owner window; other requests go on to the owner, and without
	// one the answer is null.
	if (request == RET_OWNER_WINDOW)
		return CELL_EDIT_MODULE::Information(request, data, objectID);
	return owner ? owner->Information(request, data, objectID) : nullptr;
}

CELL_INSPECTOR *BND_POST_MODULE::Inspector() const
{
	return inspector.Window();
}

void BND_POST_MODULE::Open_Inspector()
{
	Set_Tool(NO_TOOL);
	inspector.Open(this);
}

void BND_POST_MODULE::Close_Inspector()
{
	// The inspector speaks to this module and reads the results of the view shown.
	inspector.Close();
}

void BND_POST_MODULE::Open_Menu(MENU_BUTTON *button, const SWITCH *switches, int count, UIW_POP_UP_ITEM **items)
{
	Set_Tool(NO_TOOL);
	if (!windowManager)
		return;
	// A new menu each time: the items show the overlays as they are now.
	menu.reset(new UIW_POP_UP_MENU);
	// The items' events go to the main window, which hands them to the results mode.
	menu->Owner(owner);
	// Both arrays are emptied, not just the one about to be filled, because the replaced menu may
	// have been the other one and its items must no longer be used.
	for (UIW_POP_UP_ITEM *&item : boundary_items)
		item = nullptr;
	for (UIW_POP_UP_ITEM *&item : property_items)
		item = nullptr;
	for (int i = 0; i < count; ++i)
	{
		const SWITCH &entry = switches[i];
		items[i] = new UIW_POP_UP_ITEM(entry.label, MNIF_NO_FLAGS, BTF_NO_3D | BTF_SEND_MESSAGE, WOF_NO_FLAGS, nullptr,
			entry.event);
		items[i]->helpContext = entry.help;
		// If the overlay does not exist, the item keeps its plain label, such as "Rivers", instead
		// of an on or off text.
		if (DRAWING_LAYER *overlay = drawing_manager ? drawing_manager->Get_Layer(entry.overlay) : nullptr)
			items[i]->DataSet(overlay->Visible() ? entry.on : entry.off);
		menu->Add(items[i]);
	}
	// The menu opens one unit to the right of the button, level with its top. The owner's corner
	// is added: a button ending at 150 in an owner at 20 gives x = 171.
	int x = button->trueRegion.right + 1, y = button->trueRegion.top;
	if (owner)
		x += owner->relative.left, y += owner->relative.top;
	menu->Open(x, y);
}

void BND_POST_MODULE::Switch_Overlay(const SWITCH &entry)
{
	if (entry.release_tool)
		Set_Tool(NO_TOOL);
	DRAWING_LAYER *overlay = drawing_manager ? drawing_manager->Get_Layer(entry.overlay) : nullptr;
	if (!overlay)
		return;
	overlay->Set_Visible(!overlay->Visible());
	Post(REDRAW_VIEW);
}

void BND_POST_MODULE::Warn(const char *text)
{
	if (windowManager)
		windowManager->Add(new WARNING_WINDOW(5, 5, text));
}

void BND_POST_MODULE::Export(int kind)
{
	auto *dialog = Ask(owner, RET_FILE_CHOOSER);
	if (!dialog)
		return;
	const std::string name = dialog->File_Name();
	if (name.empty())
		return;
	static const REQUEST<PROPERTY_LIST> LISTS[] = {RET_E_PROPERTIES, RET_S_PROPERTIES, RET_R_PROPERTIES, RET_K_PROPERTIES};
	// The list is picked by the distance of kind from EXPORT_EVAPOTRANSPIRATION: 0
	// evapotranspiration, 1 storage, 2 recharge, 3 conductivity. The codes must stay consecutive
	// and in this order.
	auto *zones = Ask(this, LISTS[kind - EXPORT_EVAPOTRANSPIRATION]);
	// Recharge and evapotranspiration as they stand at the output time shown.
	double t = 0.0;
	const int *index = Ask(this, RET_HEAD_TIME_INDEX);
	auto *heads = Ask(this, RET_HEAD_DATA);
	// Without a time index or head data, t stays 0.
	if (index && heads)
		t = heads->Time(*index);
	// A full disk must not leave a cut-short file in place of the old one.
	SAFE_FILE out(name);
	if (!out.File())
	{
		Warn(Gv_With_Reason(Gv_Format("File %s cannot be opened", name.c_str()), out.Refusal()).c_str());
		return;
	}
	int written = zones ? Write_Property_Export(out.File(), domain, zones, kind, t) : 0;
	// After a failed write Commit is not called at all, so the cut-short file does not take the
	// old one's place.
	if (written < 0 || !out.Commit())
		Warn(Gv_With_Reason(Gv_Format("File %s could not be written", name.c_str()), out.Refusal()).c_str());
}

void BND_POST_MODULE::Enter(int mode)
{
	CELL_EDIT_MODULE::Enter(mode);
	if (status_bar)
		status_bar->Information(I_SET_TEXT, const_cast<char *>(Name()));
	for (MENU_BUTTON *button : {boundaries_button, properties_button, inspect_button})
		Add_To_Owner(button, nullptr);
	Post(RESTORE_MENUS);
	if (owner)
		owner->helpContext = HELP_CONTEXT;
}

void BND_POST_MODULE::Leave()
{
	CELL_EDIT_MODULE::Leave();
	// The buttons are only taken out, not deleted, so the next Enter can add the same ones again.
	for (MENU_BUTTON *button : {boundaries_button, properties_button, inspect_button})
		Remove_From_Owner(button, nullptr);
	menu.reset();
	Close_Inspector();
}

EVENT_TYPE BND_POST_MODULE::Event(const UI_EVENT &event)
{
	EVENT_TYPE type = event.type;
	for (const SWITCH &entry : BOUNDARY_SWITCHES)
		if (type == entry.event)
			return Switch_Overlay(entry), type;
	for (const SWITCH &entry : PROPERTY_SWITCHES)
		if (type == entry.event)
			return Switch_Overlay(entry), type;
	switch (type)
	{
	case TOOL_ENDS:
		Set_Tool(NO_TOOL);
		return type;
	case BOUNDARIES:
		Open_Menu(boundaries_button, BOUNDARY_SWITCHES, BOUNDARY_ITEMS, boundary_items);
		return type;
	case PROPERTIES:
		Open_Menu(properties_button, PROPERTY_SWITCHES, PROPERTY_ITEMS, property_items);
		return type;
	case INSPECT_CELL:
		Open_Inspector();
		return type;
	case EXPORT_EVAPOTRANSPIRATION:
	case EXPORT_STORAGE:
	case EXPORT_RECHARGE:
	case EXPORT_CONDUCTIVITY:
		// The event code doubles as the export kind.
		Export(type);
		return type;
	case E_MOUSE:
	{
		double x = 0.0, y = 0.0;
		// The inspector follows the mouse only while its window is open and the event gives a map
		// position; the base class gets the event either way.
		if (Inspector() && Map_Position(event, x, y))
			inspector.Follow(x, y);
		return CELL_EDIT_MODULE::Event(event);
	}
	default:
		return CELL_EDIT_MODULE::Event(event);
	}
}
