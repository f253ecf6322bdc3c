/*
 * Contours the top, bottom and thickness of the model grid as three overlays, which the
 * constructor makes and hands to the drawing manager. The cycle button's choice leads through
 * Overlay to a layer, and Add_Tools and CYCLE_EVENT make that layer the one the base class works
 * on. Settings are read from files when the module is made and again on LOAD_DATA, and are written
 * back in Remove_Tools. The geometry does not change with output time, so the time events are
 * swallowed.
 */
#include "results/elev_mod.h"

#include "contour/el_lcalc.h"
#include "contour/rs_layr.h"
#include "core/units.h"
#include "core/workstep.h"
#include "graphics/draw_man.h"
#include "results/requests.h"
#include "shell/modenum.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"
#include "widgets/helpbtn.h"

#include <cstdio>

// A row's position must equal its choice number, because Overlay indexes this table with the cycle
// button's choice. Reordering the rows alone would show the wrong surface for a caption.
const ELEVATION_OVERLAY ELEVATION_OVERLAYS[3] = {{EL_TOP_NAME, 0, ".gbt", 12}, {EL_BOTTOM_NAME, 1, ".gbb", 9},
	{EL_THICKNESS_NAME, 2, ".gbh", 2}};

namespace {

const int ELEVATION_TYPE = 95;
const int ELEVATION_HELP = 16190;
const int OPTIONS_HELP = 16191;
const int INSPECT_HELP = 16192;

} // namespace

ELEVATION_CONTOUR_LAYER::ELEVATION_CONTOUR_LAYER(UI_WINDOW_OBJECT *owner_, MODEL_DOMAIN *domain, const char *name,
	int type_, int deletable_, int switchable_, int hidden_)
	: CONTOUR_LAYER(owner_, name, type_, deletable_, switchable_, hidden_)
{
	Set_Calculator(new EL_LCALC(owner_, domain, this, Link()));
	Set_Modified(1);
}

UI_WINDOW_OBJECT *ELEVATION_CONTOUR_LAYER::Edit_Settings()
{
	// Without units the options still open, with an empty unit text.
	const MODEL_UNITS *units = Owner_Units(owner);
	return Contour_Options(this, units ? units->Length_Name() : "");
}

EVENT_TYPE ELEVATION_CONTOUR_LAYER::Object_Event(const UI_EVENT &event)
{
	// The event does not fall through to the base class: without a calculator the answer is -2.
	if (event.type == CN_EXPORT_GRID)
		return calculator ? calculator->Event_Filter(event) : -2;
	return CONTOUR_LAYER::Object_Event(event);
}

ELEVATION_MODULE::ELEVATION_MODULE(UIW_WINDOW *owner_) : CONTOUR_POST_MODULE(owner_)
{
	const BTF_FLAGS sends = BTF_NO_TOGGLE | BTF_SEND_MESSAGE;
	const WOF_FLAGS tenths = WOF_MINICELL | WOF_JUSTIFY_CENTER;
	options_button->helpContext = OPTIONS_HELP;
	// Its caption names the output time of the results' heads.
	Set_Time_Request(RET_HEAD_TIME_INDEX);
	// The button starts at "Top", choice 0; the two choices added next become 1 and 2, the order
	// of ELEVATION_OVERLAYS.
	cycle_button = new CYCLE_BUTTON(10, 38, 140, "Top", BTF_NO_TOGGLE, tenths, CYCLE_EVENT, ELEVATION_HELP);
	cycle_button->Add_Choice("Bottom");
	cycle_button->Add_Choice("Thickness");
	// Made before the base's button goes: memory that runs out here leaves the base's own
	// button to its destructor, not one already deleted.
	MENU_BUTTON *inspect =
		new MENU_BUTTON(10, 44, 140, "Inspect Cell", sends, tenths, nullptr, CP_INSPECT_CELL, INSPECT_HELP);
	delete inspect_button;
	// Stored in the base's own pointer, so the base's destructor frees the replacement as it would
	// have freed the first button.
	inspect_button = inspect;
	// Bottom, thickness, then top; each keeps its settings beside the project.
	for (int k : {1, 2, 0})
	{
		const ELEVATION_OVERLAY &overlay = ELEVATION_OVERLAYS[k];
		auto *layer = new ELEVATION_CONTOUR_LAYER(owner, domain, overlay.name, ELEVATION_TYPE, 0, 1, 0);
		// Each overlay's calculator takes a while on a large grid: the windows stay painted.
		Gv_Work_Step();
		// Settings are restored before the manager gets the layer, and this is the one call that
		// reports refused settings to the user.
		Restore_Overlay(layer, overlay, 1);
		// A layer that was not added has no other holder, so it is deleted here and the loop goes
		// on. Code that calls Overlay therefore has to accept null.
		if (!drawing_manager || !drawing_manager->Add(layer, 1))
		{
			delete layer;
			continue;
		}
		layer->Set_Visible(0);
		// The top is the cycle button's first choice, so it starts as the current layer although
		// it is made last.
		if (k == 0)
			current_layer = layer;
	}
}

// Only the cycle button is deleted here; the overlays stay with the drawing manager.
ELEVATION_MODULE::~ELEVATION_MODULE()
{
	Show_Button(cycle_button, 0);
	delete cycle_button;
}

int ELEVATION_MODULE::Set_Tool(int tool_)
{
	// The base acts first; the tool asked for is then recorded whatever the base answered.
	int answer = CONTOUR_POST_MODULE::Set_Tool(tool_);
	current_tool = tool_;
	return answer;
}

std::string ELEVATION_MODULE::Settings_File(const char *extension) const
{
	const char *path = Ask(owner, RET_PROJECT_PATH);
	if (!path || !*path)
		return "";
	std::string name(path);
	// The last dot and what follows it give way to the extension: "site.abc" with ".gbt" becomes
	// "site.gbt". A path without a dot just gets the extension appended, and an empty path gives
	// an empty name, which Remove_Tools takes as nothing to write.
	size_t dot = name.rfind('.');
	if (dot != std::string::npos)
		name.erase(dot);
	return name + extension;
}

void ELEVATION_MODULE::Restore_Overlay(CONTOUR_LAYER *layer, const ELEVATION_OVERLAY &overlay, int tell)
{
	// What the settings file held that was refused is told, not passed over.
	for (const std::string &text : layer->Restore(Settings_File(overlay.extension), overlay.colour))
		if (windowManager && tell)
			windowManager->Add(Fitting_Warning_Window(5, 5, text.c_str()));
}

DRAWING_LAYER *ELEVATION_MODULE::Overlay(int choice) const
{
	// The choice is used as an index into a table of three rows, so anything outside 0 to 2 is
	// turned away first.
	if (choice < 0 || choice > 2 || !drawing_manager)
		return nullptr;
	return drawing_manager->Get_Layer(ELEVATION_OVERLAYS[choice].name);
}

// Does not call the base version: it puts up its own three buttons and leaves out those for
// stepping through output times.
void ELEVATION_MODULE::Add_Tools()
{
	Set_Tool(NO_TOOL);
	for (MENU_BUTTON *button : {options_button, static_cast<MENU_BUTTON *>(cycle_button), inspect_button})
		Show_Button(button, 1);
	Post(RESTORE_MENUS);
	if (owner)
		owner->helpContext = ELEVATION_HELP;
	// The button lives as long as the module, so the choice made on the last visit is the one that
	// comes back.
	current_layer = Overlay(cycle_button->Choice_Index());
	if (current_layer)
		current_layer->Set_Visible(1);
	Set_Contour_Layer(dynamic_cast<CONTOUR_LAYER *>(current_layer));
}

void ELEVATION_MODULE::Remove_Tools()
{
	Set_Tool(NO_TOOL);
	for (MENU_BUTTON *button : {static_cast<MENU_BUTTON *>(cycle_button), options_button, inspect_button})
		Show_Button(button, 0);
	for (const ELEVATION_OVERLAY &overlay : ELEVATION_OVERLAYS)
	{
		auto *layer = dynamic_cast<CONTOUR_LAYER *>(Overlay(overlay.choice));
		std::string path = Settings_File(overlay.extension);
		// A project without a path has nowhere to keep settings; its overlays are skipped and the
		// rest of the leaving still runs.
		if (!layer || path.empty())
			continue;
		Write_Project_File("settings", path, [layer](FILE *file) {
			layer->Save(file);
			return 1;
		});
	}
	// The heads' reader and the inspector go with the view, as in the other contour views:
	// the results they read are freed when the user leaves the results.
	CONTOUR_POST_MODULE::Remove_Tools();
}

void ELEVATION_MODULE::Time_Caption()
{
	if (owner && owner->Information(RET_HEAD_DATA, nullptr))
		CONTOUR_POST_MODULE::Time_Caption();
}

void *ELEVATION_MODULE::Information(INFO_REQUEST request, void *data, int objectID)
{
	if (request == RET_ANISOTROPY)
	{
		MODULE *results = Ask(owner, RET_MODE_MODULE, nullptr, MODE_RESULTS);
		// The owner may name this very module as the results module; without the comparison the
		// request would call itself without end.
		return results && results != this ? results->Information(request, data, objectID) : nullptr;
	}
	return CONTOUR_POST_MODULE::Information(request, data, objectID);
}

EVENT_TYPE ELEVATION_MODULE::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case READ_DATA:
		// Only visible overlays are marked and read, so the hidden ones cost no calculation here.
		for (const ELEVATION_OVERLAY &overlay : ELEVATION_OVERLAYS)
			if (auto *layer = dynamic_cast<CONTOUR_LAYER *>(Overlay(overlay.choice)))
				if (layer->Visible())
				{
					layer->Set_Modified(1);
					layer->Read_Data();
				}
		return event.type;
	case LOAD_DATA:
		Set_Modified(0);
		for (const ELEVATION_OVERLAY &overlay : ELEVATION_OVERLAYS)
			if (auto *layer = dynamic_cast<CONTOUR_LAYER *>(Overlay(overlay.choice)))
			{
				Restore_Overlay(layer, overlay, 0);
				// Hidden overlays are marked too, unlike under READ_DATA, because nothing is read
				// at this point.
				layer->Set_Modified(1);
			}
		return event.type;
	// Taken here so that the base does not act on them: a step in time would not alter these
	// contours.
	case CP_TIME:
	case CP_NEXT:
	case CP_PREVIOUS:
		return event.type;
	case CYCLE_EVENT:
		// If the chosen overlay is missing, the present layer stays current.
		if (DRAWING_LAYER *layer = Overlay(cycle_button->Choice_Index()))
		{
			current_layer = layer;
			Set_Contour_Layer(dynamic_cast<CONTOUR_LAYER *>(layer));
			layer->Set_Visible(1);
			Post(REDRAW_VIEW);
		}
		return event.type;
	default:
		return CONTOUR_POST_MODULE::Event(event);
	}
}
