#include "results/zbud_mod.h"

#include "core/cell.h"
#include "core/cube_def.h"
#include "core/gvassert.h"
#include "core/numfmt.h"
#include "core/safefile.h"
#include "properties/copywin.h"
#include "results/zbud_win.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"
#include "widgets/helpbtn.h"
#include "shell/module.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

const char *const ZONE_BUDGET_EDIT_MODULE::BY_LAYER_ONLY_ASSIGN = "Can only assign zone budgeting when viewing by layer";
const char *const ZONE_BUDGET_EDIT_MODULE::BY_LAYER_ONLY_EDIT =
	"Can only edit zone budgeting rates when viewing by layer";
const char *const ZONE_BUDGET_EDIT_MODULE::BY_LAYER_ONLY_VIEW =
	"Can only view the zone budgeting distribution when viewing by layer";

ZONE_BUDGET_EDIT_MODULE::ZONE_BUDGET_EDIT_MODULE(UIW_WINDOW *owner_) : ZONE_EDIT_MODULE(owner_, new ZONE_BUDGET_LAYER)
{
	Set_Name("Zone budget edit module");
	// Assign Single, Polygon and Window, Copy Layer and Database; no cell or property editing.
	for (MENU_BUTTON **button : {&edit_single, &edit_property, &copy_distrib})
	{
		delete *button;
		*button = nullptr;
	}
	for (MENU_BUTTON *button : {assign_single, assign_poly, assign_window, copy_layer, database})
		GV_ASSERT(button != NULL);
	copy_layer->relative.top = assign_window->relative.top + 6;
	copy_layer->relative.bottom = copy_layer->relative.top + 9;
	database->relative.top = copy_layer->relative.top + 6;
	database->relative.bottom = database->relative.top + 9;
	assign_single->helpContext = 15601;
	assign_poly->helpContext = 15602;
	assign_window->helpContext = 15603;
	copy_layer->helpContext = 15604;
	database->helpContext = 15605;
	zones.Add(new ZONE_RECORD(1));
}

ZONE_BUDGET_EDIT_MODULE::~ZONE_BUDGET_EDIT_MODULE()
{
}

int ZONE_BUDGET_EDIT_MODULE::Zone(const CELL *cell) const
{
	return cell->Z_Ref();
}

void ZONE_BUDGET_EDIT_MODULE::Set_Zone(CELL *cell, int zone) const
{
	cell->Set_Z_Ref(static_cast<int16_t>(zone));
}

void ZONE_BUDGET_EDIT_MODULE::Derived_Init()
{
	Show_Module("Zone budget edit module", 15600);
	Set_Save_Question("Save zone budget data before exiting?");
}

UIW_WINDOW *ZONE_BUDGET_EDIT_MODULE::Edit_Property_Dialog(int, int, WOF_FLAGS)
{
	return nullptr;
}

UIW_WINDOW *ZONE_BUDGET_EDIT_MODULE::Assign_Property_Dialog(int left, int top, WOF_FLAGS flags)
{
	// A file may have held no zones and the user closed "Default Zone Budget Values" without
	// its OK: painting starts with zone 1 rather than with no zone at all. The zone alone is
	// no work to save; the cells painted with it are.
	if (!zones.Count())
		zones.Add(new ZONE_RECORD(1));
	if (current_property < 1 || current_property > zones.Count())
		current_property = 1;
	return new ASSIGN_ZONE_WINDOW(left, top, flags, this, &zones, current_property);
}

UIW_WINDOW *ZONE_BUDGET_EDIT_MODULE::Database_Dialog()
{
	return new ZONE_DATABASE_WINDOW(5, 5, &zones, this);
}

UIW_WINDOW *ZONE_BUDGET_EDIT_MODULE::Copy_Dialog(int left, int top, int view, int count, int current)
{
	COPY_WINDOW *window = new COPY_WINDOW(left, top, view, count, current, zones.Count(), COPY_WINDOW::ZONES);
	window->helpContext = 15606;
	return window;
}

void ZONE_BUDGET_EDIT_MODULE::Load_Zones()
{
	domain = Owner_Domain();
	GV_ASSERT(domain != NULL);
	std::string path = Zone_File();
	refusal.clear();
	keep_refused = 0;
	if (path.empty())
		return;
	// In the mode, a file that cannot be opened (gone with its folder) is no project without
	// zones: the zones go back to those the mode was entered with.
	FILE *probe = std::fopen(path.c_str(), "r");
	if (probe)
		std::fclose(probe);
	else if (Entry_State_Back())
		return;
	// What is read again is the project's: no work of the module is left unsaved.
	Set_Modified(0);
	std::string why;
	// A file the project holds was made for the grid its unread grid file holds: the grid's
	// box has said so.
	if (Read_Zone_File(path, domain, zones, why) != ZONE_FILE_REFUSED || Held_Unread(path))
		return;
	refusal = why;
	keep_refused = 1;
	Open(new WARNING_WINDOW(5, 5,
		Gv_Format("The zone budget file %s was not read: %s Its zones stay unassigned; saving keeps the file as %s.bak.",
			path.c_str(), why.c_str(), path.c_str())
			.c_str()));
}

void ZONE_BUDGET_EDIT_MODULE::Save_Zones()
{
	std::string path = Zone_File();
	if (path.empty() || !domain)
		return;
	// A file its reader refused is kept as .bak only once the new text is whole.
	if (keep_refused)
		Gv_Keep_Unread(path);
	std::string why;
	if (Write_Zone_File(path, domain, zones, &why))
	{
		keep_refused = 0;
		Set_Modified(0);
		return;
	}
	std::string text = Gv_Format("The zone budget file %s could not be written", path.c_str());
	text = why.empty() ? text + "." : Gv_With_Reason(text, why);
	Tell_Not_Written([this, text] { Open(new WARNING_WINDOW(5, 5, text.c_str())); });
}

void ZONE_BUDGET_EDIT_MODULE::Enter(int mode)
{
	ZONE_EDIT_MODULE::Enter(mode);
	Keep_Entry_State();
}

void ZONE_BUDGET_EDIT_MODULE::Leave()
{
	ZONE_EDIT_MODULE::Leave();
	Drop_Entry_State();
}

int ZONE_BUDGET_EDIT_MODULE::Write_Own(FILE *file)
{
	MODEL_DOMAIN *model = Owner_Domain();
	return model && Write_Zone_Text(file, model, zones);
}

int ZONE_BUDGET_EDIT_MODULE::Read_Own(FILE *file)
{
	MODEL_DOMAIN *model = Owner_Domain();
	std::string why;
	return model && Read_Zone_Text(file, model, zones, why) == ZONE_FILE_READ;
}

EVENT_TYPE ZONE_BUDGET_EDIT_MODULE::By_Layer_Only(const UI_EVENT &event, const char *warning)
{
	Set_Tool(0);
	if (domain && domain->Show_By() == By_Layer)
		return PROPERTY_EDIT_MODULE::Event(event);
	Open(new WARNING_WINDOW(5, 5, warning));
	return event.type;
}

EVENT_TYPE ZONE_BUDGET_EDIT_MODULE::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case LOAD_DATA:
		Load_Zones();
		return event.type;
	case SAVE_DATA:
	case SAVE_DATA_AS:
		// The tool in use ends; the buttons stay while the module is shown.
		Set_Tool(0);
		selection_state = NO_SELECTION;
		Save_Zones();
		return event.type;
	case ASSIGN_SINGLE:
	case ASSIGN_POLYGON:
	case ASSIGN_WINDOW:
		return By_Layer_Only(event, BY_LAYER_ONLY_ASSIGN);
	case EDIT_PROPERTY:
		return By_Layer_Only(event, BY_LAYER_ONLY_EDIT);
	case DATABASE:
		return By_Layer_Only(event, BY_LAYER_ONLY_VIEW);
	case RE_INIT_DONE:
		if (!zones.Count())
		{
			// Only its OK makes zone 1: the window closed without it changed nothing.
			auto *defaults = new DEFAULT_ZONE_BUDGET_WINDOW(nullptr, &zones);
			defaults->On_Taken([this] { Set_Modified(1); });
			Open(defaults);
		}
		return event.type;
	default:
		return PROPERTY_EDIT_MODULE::Event(event);
	}
}

MODULE *Make_Zone_Budget_Module(UIW_WINDOW *owner)
{
	return new ZONE_BUDGET_EDIT_MODULE(owner);
}

void Install_Zone_Budget_Services()
{
	Set_Module_Maker(KIND_ZBUD, Make_Zone_Budget_Module);
}
