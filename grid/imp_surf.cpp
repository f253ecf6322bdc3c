#include "grid/imp_surf.h"

#include "core/cube_def.h"
#include "core/gvassert.h"
#include "core/numfmt.h"
#include "core/ordered.h"
#include "kit/uiw_button.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_prompt.h"
#include "kit/uiw_string.h"
#include "shell/gridnav.h"
#include "shell/module.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"
#include "widgets/filesel.h"
#include "widgets/helpbtn.h"
#include "widgets/optgroup.h"
#include "widgets/statuswin.h"

namespace {

const BTF_FLAGS SENDS = BTF_NO_TOGGLE | BTF_SEND_MESSAGE;
const EVENT_TYPE CANCEL_CHOICE = -7;

UIW_BUTTON *Option(int left, int top, int width, const char *text, EVENT_TYPE event = 0)
{
	return new UIW_BUTTON(left, top, width, text, BTF_RADIO_BUTTON | (event ? BTF_SEND_MESSAGE : 0), WOF_NO_FLAGS,
		nullptr, event);
}

} // namespace

IMPORT_SURFACE_WINDOW::IMPORT_SURFACE_WINDOW(FILE_SELECTION_DIALOG *file_dialog_, MODEL_DOMAIN *domain_,
	MODULE *owner_)
	: BASE_DIALOG(27, 4, 49, 17, WOF_NO_FLAGS, WOAF_NO_SIZE | WOAF_DIALOG_OBJECT), file_dialog(file_dialog_),
	  domain(domain_), owner(owner_)
{
	GV_ASSERT(file_dialog != NULL);
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE("Import Surface");
	// The path whole, however long: a path cut to fit would name another file.
	file_field = new UIW_STRING(18, 1, 28, "", -1, STF_NO_FLAGS, WOF_BORDER);
	*this + new UIW_PROMPT(2, 1, "Import Filename:") + file_field +
		new HELP_BUTTON(18, 2, 18, "Choose Filename", SENDS, WOF_JUSTIFY_CENTER, nullptr, CHOOSE_FILENAME);

	import_options = new OPTION_GROUP(2, 3, 45, 3, "Import Options  ");
	UIW_BUTTON *table = Option(1, 1, 20, "From ASCII (x,y,z)");
	*import_options + table + Option(23, 1, 20, "From Surfer .grd");
	import_options->Set_Selection(IMPORT_FROM_XYZ);

	int layers = domain ? domain->Layers() : 1;
	int one = 1;
	layer_field = new INTEGER_FIELD(36, 2, 6, &one, Gv_Format("%i..%i", 1, layers).c_str());
	surface_options = new OPTION_GROUP(2, 6, 45, 4, "Surface Options  ");
	*surface_options + Option(1, 1, 30, "Import ground surface", GROUND_OPTION) +
		Option(1, 2, 30, "Import bottom elevation of:", BOTTOM_OPTION) + new UIW_PROMPT(30, 2, "Layer") +
		layer_field;
	surface_options->Set_Selection(IMPORT_GROUND_SURFACE);
	*this + import_options + surface_options;
	Enable_Layer(0);

	double thickness = 1.0;
	int nearest = 5;
	thickness_field = new REAL_FIELD(28, 10, 10, &thickness, "0..");
	nearest_field = new INTEGER_FIELD(8, 11, 5, &nearest, "1..");
	*this + new UIW_PROMPT(2, 10, "Minimum Layer Thickness :") + thickness_field + new UIW_PROMPT(2, 11, "Use") +
		nearest_field + new UIW_PROMPT(14, 11, "Nearest Sample Points.");
	*this + new HELP_BUTTON(3, 13, 12, "&OK", SENDS | BTF_DEFAULT_BUTTON, WOF_JUSTIFY_CENTER, nullptr, OK_EVENT) +
		new HELP_BUTTON(18, 13, 12, "&Cancel", SENDS, WOF_JUSTIFY_CENTER, nullptr, S_CLOSE) +
		new HELP_BUTTON(33, 13, 12, "&Help", SENDS, WOF_JUSTIFY_CENTER, nullptr, L_HELP);
	if (windowManager)
		windowManager->Center(this);
}

IMPORT_SURFACE_WINDOW::~IMPORT_SURFACE_WINDOW()
{
	Remove_Status();
}

SURFACE_IMPORT_SETTINGS IMPORT_SURFACE_WINDOW::Settings() const
{
	SURFACE_IMPORT_SETTINGS settings;
	settings.file_name = file_field->DataGet();
	settings.import_option = import_options->Get_Selection();
	settings.surface_option = surface_options->Get_Selection();
	settings.layer = layer_field->Get_Value();
	settings.minimum_thickness = thickness_field->Get_Value();
	settings.nearest = nearest_field->Get_Value();
	return settings;
}

void IMPORT_SURFACE_WINDOW::Enable_Layer(int enable)
{
	if (enable)
		layer_field->woFlags &= ~WOF_NON_SELECTABLE;
	else
		layer_field->woFlags |= WOF_NON_SELECTABLE;
	layer_field->Information(I_CHANGED_FLAGS, nullptr);
	if (layer_field->Is_Shown())
		layer_field->Redisplay();
}

void IMPORT_SURFACE_WINDOW::Choose_Filename()
{
	if (!file_dialog || !windowManager || windowManager->Is_Shown(file_dialog))
		return;
	file_dialog->Set_Title("Import Surface");
	file_dialog->Restore_Directory();
	file_dialog->Clear_Types();
	const std::vector<std::string> &types = Import_File_Types(import_options->Get_Selection());
	for (const std::string &type : types)
		file_dialog->Add_Type(type.c_str());
	file_dialog->Select_Type(types.front().c_str());
	file_dialog->replyEvent = FILE_CHOSEN;
	file_dialog->Set_Cancel_Event(CANCEL_CHOICE);
	windowManager->Add(file_dialog);
}

void IMPORT_SURFACE_WINDOW::Remove_Status()
{
	STATUS_WINDOW::Remove(status);
}

void IMPORT_SURFACE_WINDOW::Start()
{
	Remove_Status();
	UIW_WINDOW *main = Ask(owner, RET_OWNER_WINDOW);
	// Once the Status window shows, it sends the module the import, which hands it back to
	// the dialog.
	status = new STATUS_WINDOW(main, owner, IMPORT);
	status->woAdvancedFlags |= WOAF_NO_DESTROY;
	if (windowManager)
		windowManager->Add(status);
}

void IMPORT_SURFACE_WINDOW::Import()
{
	if (!domain)
		return;
	EVENT_TYPE pointer = MOUSE_WAIT(eventManager);
	STATUS_WINDOW *lines = status;
	// Memory that runs out ends the import alone: no elevation changes before every estimate
	// is made, so the model is as it was.
	int answer = SURFACE_IMPORT::IMPORT_REFUSED;
	int memory = 0;
	try
	{
		GV_MEMORY_JOB job;
		answer = surface_import.Import(*domain, Settings(), [lines](const char *line) {
			if (lines)
				lines->Add_Line(line);
		});
	}
	catch (const std::bad_alloc &)
	{
		memory = 1;
	}
	MOUSE_PREVIOUS_STATE(eventManager, pointer);
	Remove_Status();
	if (answer != SURFACE_IMPORT::IMPORT_DONE)
	{
		// The dialog stays for another try; the model is as it was.
		const std::string why = memory ? "The surface was not imported: there is not enough memory. The model is as it was."
									   : surface_import.Error_Text();
		if (windowManager)
			// A reason of a sentence or two is wrapped to fit, not shown as one long line.
			windowManager->Add(new WRAPPED_WARNING_WINDOW(60, why.empty() ? "Import file is not found" : why.c_str()));
		return;
	}
	// The elevations it changed marked the grid changed (an import that left every one as it
	// was changed nothing to save). The main window hands each on: the module refreshes its
	// view, the model data are read again, the view is redrawn.
	UIW_WINDOW *main = Ask(owner, RET_OWNER_WINDOW);
	Post_Close();
	Post_Event(REFRESH_VIEW, nullptr, main);
	Post_Event(READ_DATA, nullptr, main);
	Post_Event(REDRAW_VIEW, nullptr, main);
}

EVENT_TYPE IMPORT_SURFACE_WINDOW::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case CHOOSE_FILENAME:
		Choose_Filename();
		return event.type;
	case FILE_CHOSEN:
		if (file_dialog)
		{
			file_field->DataSet(file_dialog->File_Name().c_str());
			if (file_field->Is_Shown())
				file_field->Redisplay();
		}
		return event.type;
	case BOTTOM_OPTION:
	case GROUND_OPTION:
		Enable_Layer(event.type == BOTTOM_OPTION);
		return event.type;
	case OK_EVENT:
		Start();
		return event.type;
	case IMPORT:
		Import();
		return event.type;
	default:
		return BASE_DIALOG::Event(event);
	}
}
