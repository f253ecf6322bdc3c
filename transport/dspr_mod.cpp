/*
 * Adds to the shared transport zone module what is particular to dispersivity: its dialogs, its
 * per-layer settings and their options window. Settings asks the owner once and keeps the pointer,
 * and the default dialog, the options window and the layer shifts all change that same object.
 * Dialogs report stored changes through callbacks that mark the module modified. Events not
 * handled here go to the base.
 */
#include "transport/dspr_mod.h"

#include "core/cube_def.h"
#include "core/dispset.h"
#include "core/gridsvc.h"
#include "core/gvassert.h"
#include "graphics/draw_man.h"
#include "shell/mainwin.h"
#include "transport/dspropt.h"
#include "transport/layshift.h"
#include "transport/trn_file.h"
#include "transport/trnlayr.h"
#include "transport/zonedb.h"
#include "transport/zonewin.h"
#include "widgets/events.h"
#include "widgets/helpbtn.h"

namespace {

const UI_HELP_CONTEXT MODE_HELP = 50;
const UI_HELP_CONTEXT HELPS[8] = {17701, 17702, 17703, 17704, 17705, NO_HELP_CONTEXT, 17706, 17707};

// Gives pointers into the settings, so the shift functions move the stored values in place and
// keep all arrays in step.
std::vector<double *> Layer_Arrays(DISPERSION_SETTINGS &settings)
{
	std::vector<double *> arrays;
	for (int a = 0; a < DISPERSION_SETTINGS::ARRAYS; ++a)
		arrays.push_back(settings.Array(a));
	return arrays;
}

} // namespace

DISPERSIVITY_EDIT_MODULE::DISPERSIVITY_EDIT_MODULE(UIW_WINDOW *owner_)
	: TRANSPORT_ZONE_EDIT_MODULE(owner_, new DISPERSIVITY_LAYER, Dispersivity_Zone_Kind(), RET_DISPERSIVITY_ZONES,
		  "Dispersivity edit module", "Dispersivity Options", OPTIONS, HELPS)
{
	Set_Name("Dispersivity");
	// Registration is paired with the destructor, so that the domain does not keep a module that
	// is gone.
	if (domain)
		domain->Register_Module(this);
}

DISPERSIVITY_EDIT_MODULE::~DISPERSIVITY_EDIT_MODULE()
{
	if (domain)
		domain->Unregister_Module(this);
}

// The module keeps but never deletes this object. A missing owner or answer ends in the assertion,
// so callers use the result without a test.
DISPERSION_SETTINGS *DISPERSIVITY_EDIT_MODULE::Settings()
{
	if (!dspdat && owner)
		dspdat = Ask(owner, RET_DISPERSION_SETTINGS);
	GV_ASSERT(dspdat);
	return dspdat;
}

void DISPERSIVITY_EDIT_MODULE::Shift_For_Insert(DISPERSION_SETTINGS &settings, int p, int n)
{
	Shift_Layers_For_Insert(Layer_Arrays(settings), p, n, DISPERSION_SETTINGS::LAYERS);
}

void DISPERSIVITY_EDIT_MODULE::Shift_For_Delete(DISPERSION_SETTINGS &settings, int s, int lower, int n)
{
	Shift_Layers_For_Delete(Layer_Arrays(settings), s, lower, n, DISPERSION_SETTINGS::LAYERS);
}

void DISPERSIVITY_EDIT_MODULE::Show_Mode()
{
	// Fetches the settings as the mode is shown, so a missing answer is noticed here and not first
	// when a layer changes.
	Settings();
	if (drawing_manager)
		drawing_manager->Show_Layers(0, 50);
	Show_Module(status, MODE_HELP);
}

// The dialog is made even when the owner gives no project path; the settings path is then empty.
UIW_WINDOW *DISPERSIVITY_EDIT_MODULE::Default_Dialog()
{
	const char *project = Ask(owner, RET_PROJECT_PATH);
	std::string settings_path = project ? Transport_File_Name(project, TRANSPORT_DISPERSION) : std::string();
	auto *dialog = new DEFAULT_DISPERSIVITY_WINDOW(model_units, Zone_List(), settings_path, Settings());
	// The callback holds a bare pointer to this module, so it must not run after the module is
	// gone; the same goes for the one given to the options window.
	dialog->On_Taken([this] { Set_Modified(1); });
	return dialog;
}

UIW_WINDOW *DISPERSIVITY_EDIT_MODULE::Zone_Window(int form, int left, int top, CELL *cell)
{
	switch (form)
	{
	case ZONE_VALUE_WINDOW::ASSIGN_FORM:
		return new ASSIGN_DISPERSIVITY_WINDOW(left, top, this, Zone_List(), current_property);
	case ZONE_VALUE_WINDOW::EDIT_FORM:
		return new EDIT_DISPERSIVITY_WINDOW(left, top, this, Zone_List(), current_property);
	// Any form other than assign or edit gets the single-cell window, the only one of the three
	// that uses cell.
	default:
		return new EDIT_SINGLE_DISPERSIVITY_WINDOW(left, top, this, Zone_List(), current_property, cell);
	}
}

UIW_WINDOW *DISPERSIVITY_EDIT_MODULE::Database_Dialog()
{
	return new DISPERSIVITY_DATABASE_WINDOW(this, Zone_List());
}

EVENT_TYPE DISPERSIVITY_EDIT_MODULE::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	// Handled wholly here, so the base does not see this event.
	case RE_INIT_DONE:
		Open_Default();
		return event.type;
	case OPTIONS:
		// The active tool is dropped even when no window follows. The window opens only with at
		// least one layer and known units; otherwise the event still counts as handled.
		Set_Tool(0);
		if (domain && domain->Layers() > 0 && model_units)
		{
			// Only what OK stores is work to save.
			auto *options = new DISPERSION_OPTIONS_WINDOW(Settings(), domain->Layers(), model_units);
			options->On_Stored([this] { Set_Modified(1); });
			Open(options);
		}
		return event.type;
	case LAYER_INSERTED:
	case LAYER_DELETED:
		// Without a domain the count passed is 0; otherwise it is the number of layers the domain
		// reports now.
		Shift_Layers_For_Event(event, Layer_Arrays(*Settings()), domain ? domain->Layers() : 0,
			DISPERSION_SETTINGS::LAYERS);
		return event.type;
	default:
		return TRANSPORT_ZONE_EDIT_MODULE::Event(event);
	}
}

MODULE *Make_Dispersivity_Module(UIW_WINDOW *owner)
{
	return new DISPERSIVITY_EDIT_MODULE(owner);
}
