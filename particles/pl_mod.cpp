/*
 * Runs the pathline view of the results: it switches the overlay between projections and segments,
 * toggles pathlines picked by click, box or polygon, and opens a cell inspector. The small tool
 * window posts the user's choice as an event; Event turns it into a tool and a selection state,
 * and later clicks or a finished region reach the layer as toggle events. Add_Tools sets the
 * flags, reads the files and then places the release markers; Remove_Tools takes away the buttons,
 * the markers and the inspector.
 */
#include "particles/pl_mod.h"

#include "core/cube_def.h"
#include "core/geometry.h"
#include "graphics/device.h"
#include "kit/ui_evt.h"
#include "kit/uiw_frame.h"
#include "particles/pl_layr.h"
#include "particles/part_obj.h"
#include "particles/pl_lcalc.h"
#include "results/c_inspct.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"
#include "widgets/helpbtn.h"
#include "widgets/helpsys.h"

#include <memory>
#include <string>

namespace {

const int PATHLINE_HELP = 16100;

struct TOOL
{
	const char *text;
	int top;
	EVENT_TYPE event;
	UI_HELP_CONTEXT help;
};

// The order counts: Add_Tools and Choose_View address the first two entries by index, as the pair
// of views.
const TOOL TOOLS[PATH_POST_MODULE::BUTTONS] = {
	{"Projections", 50, PM_PROJECTIONS, 16106},
	{"Segments", 56, PM_SEGMENTS, 16107},
	{"Toggle", 62, PM_TOGGLE, 16108},
	{"Inspect", 68, PATH_POST_MODULE::PM_INSPECT, 16109},
};

} // namespace

PATH_POST_MODULE::PATH_POST_MODULE(UIW_WINDOW *owner_) : POST_MODULE(owner_, "Pathlines module")
{
	options_button->helpContext = 16101;
	time_button->helpContext = 16103;
	previous_time_button->helpContext = 16104;
	next_time_button->helpContext = 16105;
	for (int k = 0; k < BUTTONS; ++k)
		buttons[k] = new MENU_BUTTON(10, TOOLS[k].top, 140, TOOLS[k].text, BTF_NO_TOGGLE | BTF_SEND_MESSAGE,
			WOF_MINICELL | WOF_JUSTIFY_CENTER, nullptr, TOOLS[k].event, TOOLS[k].help);
	// Pathlines are first drawn whole, projected onto the view.
	buttons[0]->Set_Tool_State(-1);
}

PATH_POST_MODULE::~PATH_POST_MODULE()
{
	// Must come first, since it takes the buttons off the owner before they are deleted.
	Remove_Tools();
	for (MENU_BUTTON *button : buttons)
		delete button;
}

// Null when the owner's answer is not a PATHLINE_LAYER, so callers test it before use.
PATHLINE_LAYER *PATH_POST_MODULE::Layer() const
{
	auto *answer = Ask(owner, RET_PATHLINE_LAYER);
	return dynamic_cast<PATHLINE_LAYER *>(answer);
}

CELL_INSPECTOR *PATH_POST_MODULE::Inspector() const
{
	// The window can be gone while the pointer still holds its address. The serial taken when it
	// was made tells whether that same inspector is still alive.
	return inspector && UI_WINDOW_OBJECT::Alive(inspector, inspector_serial) ? inspector : nullptr;
}

// Choosing the active tool again keeps the selection under way; a change of tool drops it before
// the base class takes over.
int PATH_POST_MODULE::Set_Tool(int tool_)
{
	if (tool_ == tool)
		return 1;
	selection_state = NO_SELECTION;
	return POST_MODULE::Set_Tool(tool_);
}

void PATH_POST_MODULE::Show_Status()
{
	POST_MODULE::Show_Status();
	layer = Layer();
	if (status_bar)
		status_bar->Information(I_SET_TEXT, const_cast<char *>("Pathline module"));
}

void PATH_POST_MODULE::Report_Refused_Files(PATHLINE_LAYER *pathlines)
{
	// The files are read here rather than at the first drawing, so that a refused file is
	// told once, in a window, and not from inside a drawing.
	PL_LCALC *calc = pathlines->Calculator();
	if (!calc)
		return;
	calc->Read_Data();
	std::string why = calc->Take_Error();
	if (why.empty() || !windowManager)
		return;
	windows.Open(windowManager, new WRAPPED_WARNING_WINDOW(60, why.c_str()));
}

void PATH_POST_MODULE::Add_Tools()
{
	POST_MODULE::Add_Tools();
	PATHLINE_LAYER *pathlines = Layer();
	if (pathlines)
		pathlines->Set_Visible(1);
	PARTICLE_OVERLAY *particles = Ask(owner, RET_PARTICLE_OVERLAY);
	if (particles)
		particles->Set_Visible(1);
	for (MENU_BUTTON *button : buttons)
		Add_To_Owner(button, nullptr);
	if (owner)
		owner->helpContext = PATHLINE_HELP;
	if (pathlines)
	{
		// The first button's state decides the flags: negative stands for projections, as the
		// constructor sets it at the start.
		Set_Pathline_Flags(pathlines->Calculator()->Settings(),
			buttons[0]->Tool_State() < 0 ? PL_PROJECTIONS : PL_SEGMENTS);
		// Has to run before Show_Releases, which takes its markers from the lists filled by this
		// reading.
		Report_Refused_Files(pathlines);
		Show_Releases(particles, pathlines);
	}
}

// Puts one release marker at the first point of each pathline, with direction 1 for forward and 0
// for backward. Earlier markers are cleared first, so repeated calls do not pile them up. Point
// indices are 1-based and Cell is given 0-based ones: layer 3, column 5, row 2 become Cell(2, 4,
// 1). The shown flag is not consulted, so a pathline toggled off has its marker too.
void PATH_POST_MODULE::Show_Releases(PARTICLE_OVERLAY *particles, PATHLINE_LAYER *pathlines)
{
	Forget_Releases();
	PL_LCALC *calc = pathlines->Calculator();
	if (!particles || !calc || !domain)
		return;
	// Remembered so that Forget_Releases clears the overlay that was filled, without asking the
	// owner for it again.
	released_on = particles;
	PARTICLE_RELEASES &releases = particles->Releases();
	const std::pair<int, PATHLINE_LIST *> lists[] = {{1, &calc->Forward()}, {0, &calc->Backward()}};
	for (const auto &[direction, list] : lists)
		for (PATHLINE *pathline = list->First(); pathline; pathline = list->Next())
			if (PL_POINT *start = pathline->points.First())
				releases.Add(direction, domain->Cell(start->layer - 1, start->column - 1, start->row - 1), start->x,
					start->y, start->local_z, start->z);
}

void PATH_POST_MODULE::Forget_Releases()
{
	if (released_on)
		released_on->Releases().Clear();
	released_on = nullptr;
}

void PATH_POST_MODULE::Remove_Tools()
{
	// The inspector follows the pointer for this view only.
	if (CELL_INSPECTOR *open = Inspector())
	{
		windowManager->Subtract(open);
		delete open;
	}
	inspector = nullptr;
	// Elsewhere the markers stand where the particles were placed.
	Forget_Releases();
	for (MENU_BUTTON *button : buttons)
		Remove_From_Owner(button, nullptr);
	POST_MODULE::Remove_Tools();
}

void PATH_POST_MODULE::Choose_View(int projections)
{
	Set_Tool(NO_TOOL);
	// The two buttons are kept opposite by hand: with projections at 0, buttons[1] is pressed and
	// buttons[0] released.
	MENU_BUTTON *chosen = buttons[projections ? 0 : 1], *other = buttons[projections ? 1 : 0];
	chosen->Press();
	other->Release();
	if (status_bar)
		status_bar->Information(I_SET_TEXT,
			const_cast<char *>(projections ? "View pathlines' projections" : "View pathlines' segments"));
	PATHLINE_LAYER *pathlines = Layer();
	if (!pathlines)
		return;
	PATHLINE_SETTINGS *s = pathlines->Calculator()->Settings();
	int wanted = projections ? PL_PROJECTIONS : PL_SEGMENTS;
	// The wanted view is already set, so there are no flags to change and no redraw to ask for.
	if (s->flags & wanted)
		return;
	Set_Pathline_Flags(s, wanted);
	Post(REDRAW_VIEW);
}

void PATH_POST_MODULE::Toggle_In_Region()
{
	PATHLINE_LAYER *pathlines = Layer();
	if (pathlines && points.Count())
	{
		POLYGON_REGION region;
		region.Set_Points(&points);
		UI_EVENT toggle(PATHLINE_SELECT_IN_POLYGON);
		// The event carries the address of a local region, so it is handed to the layer directly;
		// posted for later, it would point to an object that is gone.
		toggle.data = &region;
		pathlines->Object_Event(toggle);
	}
	// Cleared even when there was no layer to tell, so the next region starts without old corners.
	points.Clear();
}

// An open inspector hears of the position first, whatever the tool. While single picks are on, a
// left press inside the drawing region toggles a pathline and goes no further; a right press there
// ends the picks and still reaches the base class, as do all other pointer events.
EVENT_TYPE PATH_POST_MODULE::Pointer(const UI_EVENT &event)
{
	if (CELL_INSPECTOR *open = Inspector())
	{
		double x = 0.0, y = 0.0;
		if (Map_Position(event, x, y))
			open->Pointer_At(x, y);
	}
	RAW_CODE raw = event.rawCode;
	// Both bits are needed, down and just changed: dragging with the button held would otherwise
	// toggle the pathline again at each move.
	int left = (raw & M_LEFT) && (raw & M_LEFT_CHANGE);
	int right = (raw & M_RIGHT) && (raw & M_RIGHT_CHANGE);
	double px = 0.0, py = 0.0;
	if ((left || right) && selection_state == SINGLE_PICK && device && Map_Position(event, px, py) &&
		In_Draw_Region(px, py))
	{
		if (left)
		{
			PLANE_POINT at{0.0, 0.0};
			// The layer is given the point in world coordinates, while Map_Position and the region
			// test work in the device's.
			device->Device_To_World(px, py, &at.x, &at.y);
			if (PATHLINE_LAYER *pathlines = Layer())
			{
				UI_EVENT toggle(PATHLINE_SELECT_AT);
				toggle.data = &at;
				pathlines->Object_Event(toggle);
			}
			return event.type;
		}
		// The right button ends the single picks.
		tool = NO_TOOL;
		selection_state = NO_SELECTION;
	}
	return POST_MODULE::Event(event);
}

EVENT_TYPE PATH_POST_MODULE::Event(const UI_EVENT &event)
{
	// Asked for anew at each event, so the member follows the owner's present answer.
	layer = Layer();
	switch (event.type)
	{
	case PM_PROJECTIONS:
	case PM_SEGMENTS:
		Choose_View(event.type == PM_PROJECTIONS);
		return event.type;
	case PM_TOGGLE:
		// Coming from another tool, this clears the selection state, so picking starts only when
		// the tool window sends one of the three choices below.
		Set_Tool(TOGGLE_TOOL);
		windows.Open(windowManager, new PATHLINE_SELECT_TOOLBAR);
		return event.type;
	case PM_SINGLE:
	case PM_BOX:
	case PM_POLYGON:
		// Corners left from an unfinished selection must not join the new region.
		points.Clear();
		tool = TOGGLE_TOOL;
		if (event.type == PM_SINGLE)
			selection_state = SINGLE_PICK;
		else
			selection_state = event.type == PM_BOX ? WINDOW_FIRST_CORNER : POLYGON;
		return event.type;
	case WINDOW_DONE:
		// Back to waiting for a first corner, so one box can follow another without a new choice
		// in the tool window.
		selection_state = WINDOW_FIRST_CORNER;
		Toggle_In_Region();
		return event.type;
	case POLYGON_CLOSED:
		Toggle_In_Region();
		return event.type;
	case PATH_POST_MODULE::PM_INSPECT:
		Set_Tool(NO_TOOL);
		if (!Inspector() && windowManager)
		{
			inspector = new CELL_INSPECTOR(this);
			inspector_serial = inspector->Serial();
			windowManager->Add(inspector);
		}
		return event.type;
	case E_MOUSE:
		return Pointer(event);
	case KEY_EVENT:
		// Escape ends the single picks as the right button does, and the key still goes on to the
		// base class.
		if (selection_state == SINGLE_PICK && Is_Key_Down(event, VK_ESCAPE))
		{
			tool = NO_TOOL;
			selection_state = NO_SELECTION;
		}
		return POST_MODULE::Event(event);
	case TOOL_ENDS:
		Set_Tool(NO_TOOL);
		return event.type;
	case REFRESH_VIEW:
	{
		// Another output time or slice shown: the inspector's cell is told as it shows now.
		EVENT_TYPE answer = POST_MODULE::Event(event);
		if (CELL_INSPECTOR *open = Inspector())
			open->Report_Again();
		return answer;
	}
	default:
		return POST_MODULE::Event(event);
	}
}

// ---------------------------------------------------------------- the Toggle tool window

PATHLINE_SELECT_TOOLBAR::PATHLINE_SELECT_TOOLBAR()
	: BASE_DIALOG(10, 5, 32, 4, WOF_NO_FLAGS, WOAF_NO_SIZE | WOAF_DIALOG_OBJECT)
{
	*this + new UIW_BORDER + new UIW_TITLE("Toggle") +
		new HELP_BUTTON(1, 1, 9, "Single", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr, PM_SINGLE) +
		new HELP_BUTTON(11, 1, 9, "Box", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr, PM_BOX) +
		new HELP_BUTTON(21, 1, 9, "Polygon", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr, PM_POLYGON);
}

PATHLINE_SELECT_TOOLBAR::~PATHLINE_SELECT_TOOLBAR()
{
}

EVENT_TYPE PATHLINE_SELECT_TOOLBAR::Event(const UI_EVENT &event)
{
	// The range test relies on PM_BOX lying between PM_SINGLE and PM_POLYGON.
	if (event.type >= PM_SINGLE && event.type <= PM_POLYGON)
	{
		// The choice comes back as an ordinary event once the tool bar has closed.
		Post_Close();
		Post_Event(event.type);
		return event.type;
	}
	return BASE_DIALOG::Event(event);
}
