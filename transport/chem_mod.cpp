/*
 * Runs the chemical reaction mode and makes the dialogs through which zones are assigned, edited,
 * copied and looked up. Enter calls Derived_Init, which fetches the settings and the zone list
 * from the owner and sends it the tool buttons; Leave closes the windows and takes the buttons off
 * before the base leaves. Settings keeps the owner's object, and the options, the tool states, the
 * dialogs' reaction masks and the layer shifts all work on that one object. Event types not listed
 * in Event go on to the zone base.
 */
#include "transport/chem_mod.h"

#include "core/cell.h"
#include "core/chemset.h"
#include "core/cube_def.h"
#include "core/gridsvc.h"
#include "core/gvassert.h"
#include "core/tracelog.h"
#include "graphics/draw_man.h"
#include "properties/chemlayr.h"
#include "properties/chrc_win.h"
#include "shell/mainwin.h"
#include "shell/projfile.h"
#include "translate/engine.h"
#include "transport/layshift.h"
#include "transport/mt3dver.h"
#include "widgets/events.h"
#include "widgets/helpbtn.h"
#include "widgets/selectbl.h"

namespace {

// While this is null, Options opens nothing for a version other than 3.
CHEMICAL_REACTION_WINDOW_MAKER chemical_reaction_window_maker = nullptr;

void Trace(const char *message, int line)
{
	Trace_Log(message, "chem_mod", line, 2);
}

} // namespace

void Set_Chemical_Reaction_Window_Maker(CHEMICAL_REACTION_WINDOW_MAKER maker)
{
	chemical_reaction_window_maker = maker;
}

CHEMICAL_REACTION_EDIT_MODULE::CHEMICAL_REACTION_EDIT_MODULE(UIW_WINDOW *owner_)
	: ZONE_EDIT_MODULE(owner_, new CHEM_REACTION_LAYER)
{
	Set_Name("Chemical Reaction");
	// No Edit Single and no copy distribution; Edit Property, Copy Layer and Database lower
	// down, then the options.
	delete edit_single;
	// Nulled, like copy_distrib below, so that a later test or delete does not meet a freed
	// button.
	edit_single = nullptr;
	delete copy_distrib;
	copy_distrib = nullptr;
	for (MENU_BUTTON *button : {assign_single, assign_poly, assign_window, edit_property, copy_layer, database})
		GV_ASSERT(button != NULL);
	const BTF_FLAGS sends = BTF_NO_TOGGLE | BTF_SEND_MESSAGE;
	const WOF_FLAGS tenths = WOF_MINICELL | WOF_JUSTIFY_CENTER;
	int top = 50;
	// The buttons keep their heights and only move: the tops become 50, 56 and 62, which leaves
	// top at 68 for the options button.
	for (MENU_BUTTON *button : {edit_property, copy_layer, database})
	{
		int height = button->relative.Height();
		button->relative.top = top;
		button->relative.bottom = top + height - 1;
		top += 6;
	}
	_options = new MENU_BUTTON(10, top, 140, "Options/Defaults", sends, tenths, nullptr, OPTIONS, 181);
	assign_single->helpContext = 15307;
	assign_poly->helpContext = 15308;
	assign_window->helpContext = 15309;
	edit_property->helpContext = 15311;
	copy_layer->helpContext = 15312;
	database->helpContext = 15313;
	if (domain)
		domain->Register_Module(this);
}

// The buttons must leave the owner before _options is deleted, or the owner could still hold a
// freed button.
CHEMICAL_REACTION_EDIT_MODULE::~CHEMICAL_REACTION_EDIT_MODULE()
{
	Remove_Tools();
	delete _options;
	if (domain)
		domain->Unregister_Module(this);
}

int CHEMICAL_REACTION_EDIT_MODULE::Zone(const CELL *cell) const
{
	return cell->Chrc_Ref();
}

// The zone is narrowed to 16 bits, so it must not exceed 32767.
void CHEMICAL_REACTION_EDIT_MODULE::Set_Zone(CELL *cell, int zone) const
{
	cell->Set_Chrc_Ref(static_cast<int16_t>(zone));
}

// Asks the owner until it gets an answer, then reuses the pointer, which this module never
// deletes. With neither a kept pointer nor an answer the assertion fires.
CHEMICAL_REACTION_SETTINGS *CHEMICAL_REACTION_EDIT_MODULE::Settings()
{
	if (!chemdat && owner)
		chemdat = Ask(owner, RET_CHEMICAL_SETTINGS);
	GV_ASSERT(chemdat);
	return chemdat;
}

int CHEMICAL_REACTION_EDIT_MODULE::MT3D_Version()
{
	return Selected_MT3D_Version();
}

// Leaves _options out, so that a reaction can still be chosen while the zone tools are greyed.
void CHEMICAL_REACTION_EDIT_MODULE::Enable_Zone_Tools(int enable)
{
	for (MENU_BUTTON *button : {assign_single, assign_poly, assign_window, edit_property, copy_layer, database})
		Set_Object_Selectable(button, enable);
}

void CHEMICAL_REACTION_EDIT_MODULE::Zone_Tools_From_Settings()
{
	// Version 3 without a reaction greys the tools; with another version they are greyed without
	// the settings being read.
	Enable_Zone_Tools(MT3D_Version() == 3 && Settings()->reaction);
}

// Runs on each entry to the mode, so the current zone goes back to 1 and the zone list is asked
// for again, while the settings pointer is kept from the first time.
void CHEMICAL_REACTION_EDIT_MODULE::Derived_Init()
{
	current_property = 1;
	Settings();
	Zone_Tools_From_Settings();
	for (MENU_BUTTON *button : {assign_single, assign_poly, assign_window, edit_property, database, copy_layer, _options})
		Send_Tool(button, 1);
	Post(RESTORE_MENUS);
	if (owner)
		chemical_list = Ask(owner, RET_CHEMICAL_ZONES);
	Show_Module("Chemical reaction edit module", 191);
}

void CHEMICAL_REACTION_EDIT_MODULE::Remove_Tools()
{
	// The base does not know _options, so this class has to take that button off itself.
	PROPERTY_EDIT_MODULE::Remove_Tools();
	Send_Tool(_options, 0);
}

void CHEMICAL_REACTION_EDIT_MODULE::Options()
{
	CHEMICAL_REACTION_SETTINGS *settings = Settings();
	if (MT3D_Version() == 3)
		Open(new CHEM_REACTION_PACKAGE_WINDOW(settings));
	else if (chemical_reaction_window_maker)
		Open(chemical_reaction_window_maker(settings, domain ? domain->Layers() : 0, model_units));
}

namespace {

// The pointers lead into the settings themselves, so a shift through them changes the stored
// values in place.
std::vector<double *> Layer_Arrays(CHEMICAL_REACTION_SETTINGS &settings)
{
	std::vector<double *> arrays;
	for (int a = 0; a < CHEMICAL_REACTION_SETTINGS::ARRAYS; ++a)
		arrays.push_back(settings.Array(a));
	return arrays;
}

} // namespace

// Every array is shifted with the same p and n, so that one index still means the same layer in
// each of them.
void CHEMICAL_REACTION_EDIT_MODULE::Shift_For_Insert(CHEMICAL_REACTION_SETTINGS &settings, int p, int n)
{
	Shift_Layers_For_Insert(Layer_Arrays(settings), p, n, CHEMICAL_REACTION_SETTINGS::LAYERS);
}

void CHEMICAL_REACTION_EDIT_MODULE::Shift_For_Delete(CHEMICAL_REACTION_SETTINGS &settings, int s, int lower, int n)
{
	Shift_Layers_For_Delete(Layer_Arrays(settings), s, lower, n, CHEMICAL_REACTION_SETTINGS::LAYERS);
}

// Passes over the property module's Enter and Leave on purpose: the reaction mode adds its
// own tools (Derived_Init) and takes them off itself.
void CHEMICAL_REACTION_EDIT_MODULE::Enter(int mode)
{
	Trace("INIT_MOD:", __LINE__);
	Derived_Init();
	Trace("Derived_Init() done!", __LINE__);
	Settings();
	CELL_EDIT_MODULE::Enter(mode);
	Trace("INIT_MOD: done!", __LINE__);
}

void CHEMICAL_REACTION_EDIT_MODULE::Leave()
{
	Trace("DE_INIT_MOD:", __LINE__);
	// The dialogs made here were given this module and its zone list, so they close before the
	// tools go and the base leaves.
	Close_Windows();
	Remove_Tools();
	Trace("Deinitialize() done!", __LINE__);
	CELL_EDIT_MODULE::Leave();
	Trace("DE_INIT_MOD: done!", __LINE__);
}

EVENT_TYPE CHEMICAL_REACTION_EDIT_MODULE::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case OPTIONS:
		Options();
		return event.type;
	// The options window reports a changed choice here; the zone tools follow it at once, without
	// leaving and entering the mode again.
	case CHEM_REACTION_PACKAGE_WINDOW::SETTINGS_CHANGED:
		if (MT3D_Version() == 3)
			Enable_Zone_Tools(Settings()->reaction != 0);
		return event.type;
	case LAYER_INSERTED:
	case LAYER_DELETED:
		// The layer count is the domain's present one, and the event ends here without reaching
		// the zone base.
		Shift_Layers_For_Event(event, Layer_Arrays(*Settings()), domain ? domain->Layers() : 0,
			CHEMICAL_REACTION_SETTINGS::LAYERS);
		return event.type;
	case REFRESH_VIEW:
		return event.type;
	case RE_INIT_DONE:
		// No default property dialogs: a new zone starts from the assign window.
		return PROPERTY_EDIT_MODULE::Event(event);
	default:
		return ZONE_EDIT_MODULE::Event(event);
	}
}

UIW_WINDOW *CHEMICAL_REACTION_EDIT_MODULE::Edit_Property_Dialog(int left, int top, WOF_FLAGS flags)
{
	// The mask is taken from the settings as the dialog is made, and it is set before the record
	// is shown so that the first display already follows the chosen reactions.
	CHEM_PROPERTY_EDIT_WINDOW *window =
		new CHEM_PROPERTY_EDIT_WINDOW(left, top, 337, 85, flags, this, chemical_list, current_property, nullptr);
	window->Add_Texts("Edit Chemical Reactions Property", 197);
	window->Set_Reaction_Mask(Settings()->decay, Settings()->sorption_type);
	window->Show_Record();
	return window;
}

UIW_WINDOW *CHEMICAL_REACTION_EDIT_MODULE::Assign_Property_Dialog(int left, int top, WOF_FLAGS flags)
{
	CHEM_PROPERTY_ASSIGN_WINDOW *window =
		new CHEM_PROPERTY_ASSIGN_WINDOW(left, top, 337, 85, flags, this, chemical_list, current_property, nullptr);
	window->Add_Texts("Assign Chemical Reactions Property", 192);
	window->Set_Reaction_Mask(Settings()->decay, Settings()->sorption_type);
	window->Show_Record();
	return window;
}

UIW_WINDOW *CHEMICAL_REACTION_EDIT_MODULE::Database_Dialog()
{
	return new CHEM_PROPERTY_DATABASE_WINDOW(this, chemical_list);
}

UIW_WINDOW *CHEMICAL_REACTION_EDIT_MODULE::Copy_Dialog(int left, int top, int view, int count, int current)
{
	return Zone_Copy_Dialog(left, top, view, count, current, chemical_list, 193);
}

MODULE *Make_Chemical_Reaction_Module(UIW_WINDOW *owner)
{
	return new CHEMICAL_REACTION_EDIT_MODULE(owner);
}
