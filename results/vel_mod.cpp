/*
 * Connects the velocity overlay to the results program at two ends. Three small functions are
 * placed in the shared results services table, through which layers are made, told of a new output
 * time and saved without the caller knowing their class. The view module then steers such a layer:
 * each event looks the layer up again, and mode changes, exports and right-button edits are handed
 * to it, while other events fall through to the base module.
 */
#include "results/vel_mod.h"

#include "graphics/draw_man.h"
#include "results/out_serv.h"
#include "results/vl_layr.h"
#include "shell/menus.h"
#include "widgets/events.h"
#include "widgets/filesel.h"
#include "widgets/helpbtn.h"

namespace {

const int VELOCITY_HELP = 122;

DRAWING_LAYER *Make_Velocity_Layer(UIW_WINDOW *owner, MODEL_DOMAIN *domain, WATER_TABLE *table, SLICE_SOURCE *heads,
	int deletable, int switchable, int hidden)
{
	return new VELOCITY_LAYER(owner, domain, table, heads, "Velocity Overlay", 93, deletable, switchable, hidden);
}

void Velocity_Time(DRAWING_LAYER *layer)
{
	// A layer of another class, or a null one, fails the cast and is passed over.
	if (auto *velocities = dynamic_cast<VELOCITY_LAYER *>(layer))
		velocities->Output_Time_Changed();
}

int Save_Velocity_Settings(DRAWING_LAYER *layer, FILE *file)
{
	auto *velocities = dynamic_cast<VELOCITY_LAYER *>(layer);
	return velocities ? velocities->Save_Settings(file) : 0;
}

} // namespace

void Install_Velocity_Layer()
{
	RESULT_SERVICES &services = Result_Services();
	services.velocity = Make_Velocity_Layer;
	services.velocity_time = Velocity_Time;
	services.velocity_save = Save_Velocity_Settings;
}

VEL_POST_MODULE::VEL_POST_MODULE(UIW_WINDOW *owner_) : POST_MODULE(owner_, "Velocity module")
{
	options_button->helpContext = 15804;
	time_button->helpContext = 15806;
	next_time_button->helpContext = 15807;
	previous_time_button->helpContext = 15808;
}

VEL_POST_MODULE::~VEL_POST_MODULE()
{
	// Repeats part of Remove_Tools, so that a module destroyed with its tools still showing leaves
	// no buttons behind in the owner.
	inspector.Close();
	for (int k = 0; k < VELOCITY_TOOLS::BUTTONS; ++k)
		Remove_From_Owner(tools.Button(k), nullptr);
}

VELOCITY_LAYER *VEL_POST_MODULE::Layer() const
{
	// Asked each time: the results module deletes its layers when it is taken down.
	auto *answer = Ask(owner, RET_VELOCITY_LAYER);
	return dynamic_cast<VELOCITY_LAYER *>(answer);
}

void VEL_POST_MODULE::Show_Status()
{
	POST_MODULE::Show_Status();
	layer = Layer();
}

void VEL_POST_MODULE::Add_Tools()
{
	POST_MODULE::Add_Tools();
	Set_Tool(NO_TOOL);
	for (int k = 0; k < VELOCITY_TOOLS::BUTTONS; ++k)
		Add_To_Owner(tools.Button(k), nullptr);
	if (owner)
		owner->helpContext = VELOCITY_HELP;
	VELOCITY_LAYER *velocities = Layer();
	if (!velocities)
		return;
	// Entering the view turns the overlay on, even if it was hidden before.
	velocities->Set_Visible(1);
	int mode = velocities->Calculator()->Settings()->mode;
	tools.Show_Mode(mode);
	if (status_bar)
		status_bar->Information(I_SET_TEXT, const_cast<char *>(VELOCITY_TOOLS::Mode_Text(mode)));
}

void VEL_POST_MODULE::Remove_Tools()
{
	for (int k = 0; k < VELOCITY_TOOLS::BUTTONS; ++k)
		Remove_From_Owner(tools.Button(k), nullptr);
	// The inspector reads this view's output time: it goes with the view.
	inspector.Close();
	POST_MODULE::Remove_Tools();
}

void VEL_POST_MODULE::Open_Export_Dialog()
{
	auto *dialog = Ask(owner, RET_FILE_CHOOSER);
	if (!dialog || !windowManager || !Layer())
		return;
	Prepare_Table_Import(dialog, "Export Velocities - ASCII", EXPORT, -7);
	windowManager->Add(dialog);
}

EVENT_TYPE VEL_POST_MODULE::Event(const UI_EVENT &event)
{
	VELOCITY_LAYER *velocities = Layer();
	layer = velocities;
	switch (event.type)
	{
	case VL_PROJECTION_EVENT:
	case VL_DIRECTION_EVENT:
	case VL_MAGNITUDE_EVENT:
		// A refused mode leaves the status text and the picture as they are.
		if (velocities && tools.Choose_Mode(velocities, event.type))
		{
			if (status_bar)
				status_bar->Information(I_SET_TEXT,
					const_cast<char *>(VELOCITY_TOOLS::Mode_Text(velocities->Calculator()->Settings()->mode)));
			Post(REDRAW_VIEW);
		}
		return event.type;
	case VELOCITY_TOOLS::VL_INSPECT_EVENT:
		Set_Tool(NO_TOOL);
		inspector.Open(this);
		return event.type;
	case EXPORT_ASCII_ITEM:
		Set_Tool(NO_TOOL);
		Open_Export_Dialog();
		return event.type;
	case EXPORT:
		if (velocities)
			velocities->Object_Event(UI_EVENT(EXPORT));
		return event.type;
	case E_MOUSE:
	{
		double x = 0.0, y = 0.0;
		// The inspector follows the pointer before the button test, and the event still goes on to
		// the code below.
		if (Inspector() && Map_Position(event, x, y))
			inspector.Follow(x, y);
		// Both flags together mean that the right button has just gone down, so dragging and
		// releasing do not edit again. Tools 4 and 5 leave the right button to the base module.
		// With Ctrl held the click deletes, otherwise it adds.
		if ((event.rawCode & M_RIGHT) && (event.rawCode & M_RIGHT_CHANGE) && tool != 4 && tool != 5 && velocities)
		{
			Set_Tool(NO_TOOL);
			UI_EVENT edit((event.rawCode & S_CTRL) ? VECTOR_DELETE : VECTOR_ADDED);
			edit.position = event.position;
			velocities->Object_Event(edit);
			return event.type;
		}
		return POST_MODULE::Event(event);
	}
	default:
		return POST_MODULE::Event(event);
	}
}
