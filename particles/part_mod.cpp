/*
 * Lets the user place, delete, copy, turn and time particles on the model's map. Tool buttons and
 * dialogs send events to Event, which sets the current tool; Mouse turns clicks into world
 * coordinates and hands them to that tool, and Confirm or Cancel ends it. The particles live in
 * the overlay, while picked merely lists those the current tool has placed or selected. Additions
 * are taken back through the overlay's Mark and Cut_Back, which therefore have to bracket the
 * work. The modified state noted when a tool starts is what Cancel returns to.
 */
#include "particles/part_mod.h"

#include "core/cell.h"
#include "core/cube_def.h"
#include "core/gvassert.h"
#include "core/numfmt.h"
#include "core/safefile.h"
#include "graphics/device.h"
#include "graphics/draw_man.h"
#include "particles/part_win.h"
#include "particles/reltime.h"
#include "translate/modf_mod.h"
#include "translate/mp_run.h"
#include "platform/files.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"
#include "widgets/helpbtn.h"
#include "shell/module.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

// The particle modules alive, the newest last: particles are drawn on the newest one's model,
// and on the one's before it again when it goes (a project that was not opened after all).
std::vector<PARTICLE_EDIT_MODULE *> &Live_Particle_Modules()
{
	static std::vector<PARTICLE_EDIT_MODULE *> live;
	return live;
}


const UI_HELP_CONTEXT PARTICLE_HELP = 99;
const int DIALOG_COLUMN = 0, DIALOG_ROW = 7;
const int NEW_COUNT = 10;
const size_t RADIUS_SHOWN = 10; // characters the Circle Particle dialog's radius field shows

// The distance between the two clicks in at most six significant digits, and no more than
// the radius field shows whole: a pointer is no finer, and the field scrolled to the end of
// a longer text would offer only its last digits.
double Offered_Radius(double distance)
{
	std::string text;
	// 1234.56789 gives 1234.57 at once. 0.000123456789 with six digits is 0.000123457, eleven
	// characters and one too many, so five digits are tried and 0.00012346 fits.
	for (int digits = 6; digits >= 1; --digits)
	{
		text = Gv_Format("%.*g", digits, distance);
		if (text.size() <= RADIUS_SHOWN)
			break;
	}
	return std::strtod(text.c_str(), nullptr);
}

// The tool buttons, top to bottom: text, event and help context.
const struct
{
	const char *text;
	EVENT_TYPE event;
	UI_HELP_CONTEXT help;
} TOOLS[PARTICLE_EDIT_MODULE::BUTTONS] = {{"Add Particle", PARTICLE_EDIT_MODULE::ADD_PARTICLE, 12001},
	{"Add Line", PARTICLE_EDIT_MODULE::ADD_LINE, 12002}, {"Add Circle", PARTICLE_EDIT_MODULE::ADD_CIRCLE, 12003},
	{"Delete", PARTICLE_EDIT_MODULE::DELETE_TOOL, 12004}, {"Tracking", PARTICLE_EDIT_MODULE::TRACKING, 12005},
	{"Copy", PARTICLE_EDIT_MODULE::COPY_TOOL, 12006}, {"Release time", PARTICLE_EDIT_MODULE::RELEASE_TIME, 16113}};

// The tools whose button stays pressed while they are current.
int Pressed_Tool(int tool)
{
	// A test of range, so it depends on the numeric order of the event codes: a code added between
	// these two would count as a tool with a pressed button.
	return tool >= PARTICLE_EDIT_MODULE::ADD_PARTICLE && tool <= PARTICLE_EDIT_MODULE::TRACKING;
}

// True just for the press itself: the button must be down and must have changed in this event, so
// moving with the button held does not click again.
int Left_Pressed(const UI_EVENT &event)
{
	return (event.rawCode & M_LEFT) && (event.rawCode & M_LEFT_CHANGE);
}

int Right_Pressed(const UI_EVENT &event)
{
	return (event.rawCode & M_RIGHT) && (event.rawCode & M_RIGHT_CHANGE);
}

double Middle(double low, double high)
{
	return low + (high - low) / 2.0;
}

} // namespace

PARTICLE_EDIT_MODULE::PARTICLE_EDIT_MODULE(UIW_WINDOW *owner_) : GRID_NAV_MODULE(owner_)
{
	Set_Name("Particle edit module");
	const BTF_FLAGS sends = BTF_NO_TOGGLE | BTF_SEND_MESSAGE;
	const WOF_FLAGS tenths = WOF_MINICELL | WOF_JUSTIFY_CENTER;
	for (int i = 0; i < BUTTONS; ++i)
	{
		buttons[i] = new MENU_BUTTON(10, 32 + 6 * i, 140, TOOLS[i].text, sends, tenths, nullptr, TOOLS[i].event,
			TOOLS[i].help);
		GV_ASSERT(buttons[i] != NULL);
	}
	Set_Save_Question("Save PARTICLE data before exiting?");
	// The list refers to particles that belong to the overlay, so clearing it must not delete
	// them.
	picked.owns = 0;
	overlay = new PARTICLE_OVERLAY;
	// The module deletes the overlay in its destructor only when no drawing manager holds it,
	// which is what owns_overlay records.
	if (!drawing_manager)
		owns_overlay = 1;
	else if (!drawing_manager->Add(overlay, 1))
	{
		// The map holds a particle overlay already (from the project before): it is used.
		delete overlay;
		overlay = dynamic_cast<PARTICLE_OVERLAY *>(drawing_manager->Get_Layer(PARTICLE_OVERLAY::NAME));
		// The layer of that name is missing or of another type, so the module works on an overlay
		// of its own that is not in the map.
		if (!overlay)
		{
			overlay = new PARTICLE_OVERLAY;
			owns_overlay = 1;
		}
	}
	Live_Particle_Modules().push_back(this);
	PARTICLE_OVERLAY::Set_Model(domain);
}

PARTICLE_EDIT_MODULE::~PARTICLE_EDIT_MODULE()
{
	// The windows hold a pointer to this module and the owner shows its buttons, so both are taken
	// away before anything they use is deleted.
	windows.Close(windowManager);
	Hide_Tools();
	for (MENU_BUTTON *button : buttons)
		delete button;
	picked.Clear();
	if (owns_overlay)
		delete overlay;
	// The overlay may outlive the model it was drawn on.
	std::erase(Live_Particle_Modules(), this);
	// The list has already lost this module, so its last entry is the newest one left. When
	// particles are drawn on some other model, that model stays.
	if (PARTICLE::model == domain)
		PARTICLE_OVERLAY::Set_Model(Live_Particle_Modules().empty() ? nullptr : Live_Particle_Modules().back()->domain);
}

MODULE *Make_Particle_Module(UIW_WINDOW *owner)
{
	return new PARTICLE_EDIT_MODULE(owner);
}

void *PARTICLE_EDIT_MODULE::Information(INFO_REQUEST request, void *data, int objectID)
{
	// This is how code that knows just a window reaches the particles: the run's particle starts
	// ask for the overlay with this request.
	if (request == RET_PARTICLE_OVERLAY)
		return overlay;
	return GRID_NAV_MODULE::Information(request, data, objectID);
}

// ---------------------------------------------------------------- tools

void PARTICLE_EDIT_MODULE::Show_Tools()
{
	for (MENU_BUTTON *button : buttons)
	{
		button->woStatus &= ~WOS_CURRENT;
		Add_To_Owner(button, nullptr);
	}
	Post(RESTORE_MENUS);
	if (drawing_manager)
	{
		drawing_manager->Show_Layers(0, 50);
		// Done after the range of layers is set, so the particles show whatever that call decided
		// for their layer.
		if (DRAWING_LAYER *layer = drawing_manager->Get_Layer(PARTICLE_OVERLAY::NAME))
			layer->Set_Visible(1);
	}
	if (owner)
		owner->helpContext = PARTICLE_HELP;
	Status_Text("Particle edit module");
}

void PARTICLE_EDIT_MODULE::Hide_Tools()
{
	Status_Text("");
	for (MENU_BUTTON *button : buttons)
		Remove_From_Owner(button, nullptr);
}

// A tool without a pressed button leaves nothing to tidy up, so the base class makes the change.
// Otherwise the old tool's button is released and a half-drawn line or circle is removed before
// the new code is stored.
int PARTICLE_EDIT_MODULE::Set_Tool(int code)
{
	if (code == tool)
		return 1;
	if (!Pressed_Tool(tool))
		return GRID_NAV_MODULE::Set_Tool(code);
	for (int i = 0; i < BUTTONS; ++i)
		if (TOOLS[i].event == tool)
			buttons[i]->Release();
	if (tool == ADD_LINE || tool == ADD_CIRCLE)
	{
		// Must come before tool_state is reset: Draw_Band draws the circle in the state
		// CIRCLE_RADIUS alone, so afterwards the line would be erased and the circle left on the
		// map.
		Erase_Band();
		tool_state = 0;
	}
	tool = code;
	return 1;
}

void PARTICLE_EDIT_MODULE::Start_Tool(int code)
{
	// Choosing a tool changes nothing: what it places, deletes, copies or turns is work to
	// save as it is done, and its Cancel leaves the work as it was here.
	modified_before_tool = Is_Modified();
	// The previous tool's button is released in here, so the new one is pressed afterwards. Tools
	// outside the range of Pressed_Tool get no pressed button.
	Set_Tool(code);
	if (Pressed_Tool(code))
		for (int i = 0; i < BUTTONS; ++i)
			if (TOOLS[i].event == code)
				buttons[i]->Press();
}

void PARTICLE_EDIT_MODULE::Open_Window(UIW_WINDOW *window)
{
	windows.Open(windowManager, window);
}

// ---------------------------------------------------------------- files

void PARTICLE_EDIT_MODULE::Load()
{
	// The earlier pointer is kept because both ways out of the load have to put it back.
	EVENT_TYPE pointer = MOUSE_WAIT(eventManager);
	// Windows and the selection may point at objects that are about to go.
	windows.Close(windowManager);
	Set_Tool(NO_TOOL);
	picked.Clear();
	current = nullptr;
	keep_refused = 0;
	std::string path = Particle_File();
	FILE *file = path.size() > 1 ? Gv_Open_File(path, "r") : nullptr;
	// In the mode, a file that cannot be opened (gone with its folder) is no project without
	// particles: they go back to those the mode was entered with, still marked as they were.
	if (!file && Entry_State_Back())
	{
		MOUSE_PREVIOUS_STATE(eventManager, pointer);
		return;
	}
	if (file && overlay)
	{
		std::string why;
		if (!overlay->Read(file, &why))
		{
			// Remembered for Save, which must not simply overwrite a file whose contents never
			// reached the overlay.
			keep_refused = 1;
			Open_Window(new WARNING_WINDOW(5, 5,
				Gv_Format("The particle file %s was not read: %s. Saving keeps it as %s.bak.", path.c_str(),
					why.c_str(), path.c_str())
					.c_str()));
		}
	}
	if (file)
		std::fclose(file);
	MOUSE_PREVIOUS_STATE(eventManager, pointer);
	Set_Modified(0);
}

void PARTICLE_EDIT_MODULE::Save()
{
	std::string path = Particle_File();
	// A path of one character or none counts as having no particle file, as it does in Load.
	if (path.size() <= 1 || !overlay)
		return;
	// A file its reader refused is kept as .bak only once the new text is whole.
	if (keep_refused)
		Gv_Keep_Unread(path);
	SAFE_FILE out(path);
	if (FILE *file = out.File())
	{
		overlay->Write(file);
		if (out.Commit())
		{
			// Cleared only once the new file is in place, so after a failed save the next attempt
			// still keeps the unread file.
			keep_refused = 0;
			Set_Modified(0);
			return;
		}
	}
	// Not saved: the module stays modified and the user hears why.
	std::string text = Gv_Format("The particle file %s could not be written", path.c_str());
	text = out.Refusal().empty() ? text + "." : Gv_With_Reason(text, out.Refusal());
	// The text is captured by value, so the message does not depend on this function still running
	// when it is shown.
	Tell_Not_Written([this, text] { Open_Window(new WARNING_WINDOW(5, 5, text.c_str())); });
}

// ---------------------------------------------------------------- events

void PARTICLE_EDIT_MODULE::Enter(int mode)
{
	// The entry state is kept before the tools appear, so that Load can go back to the particles
	// as they were when the mode was entered.
	GRID_NAV_MODULE::Enter(mode);
	Keep_Entry_State();
	Show_Tools();
}

void PARTICLE_EDIT_MODULE::Leave()
{
	GRID_NAV_MODULE::Leave();
	// Ends the tool while the buttons are still in the window, which releases a pressed one and
	// erases an unfinished band before Hide_Tools removes them.
	Set_Tool(NO_TOOL);
	Drop_Entry_State();
	windows.Close(windowManager);
	Hide_Tools();
}

// The stream stays open for the caller. Its error flag is what tells a failed write, since the
// result of the overlay's own Write is not used.
int PARTICLE_EDIT_MODULE::Write_Own(FILE *file)
{
	if (!overlay)
		return 0;
	overlay->Write(file);
	return !std::ferror(file);
}

int PARTICLE_EDIT_MODULE::Read_Own(FILE *file)
{
	return overlay && overlay->Read(file);
}

EVENT_TYPE PARTICLE_EDIT_MODULE::Event(const UI_EVENT &event)
{
	EVENT_TYPE type = event.type;
	switch (type)
	{
	case LOAD_DATA:
		Load();
		return type;
	case SAVE_DATA:
	case SAVE_DATA_AS:
		// The tool is ended first, so no half-placed line or circle is pending while the file is
		// written.
		Set_Tool(NO_TOOL);
		GRID_NAV_MODULE::Event(event);
		Save();
		return type;
	case TOOL_ENDS:
		Set_Tool(NO_TOOL);
		return type;
	case ADD_PARTICLE:
		Start_Tool(type);
		new_direction = PARTICLE::FORWARD;
		Open_Window(new SINGLE_PARTICLE_WINDOW(DIALOG_COLUMN, DIALOG_ROW, this));
		// From this mark on, what is added can be taken back by Cut_Back when the tool is
		// cancelled.
		overlay->Mark();
		picked.Clear();
		return type;
	case ADD_LINE:
	case ADD_CIRCLE:
		Start_Tool(type);
		// Set after Start_Tool, because leaving a line or circle tool resets the state to 0 and
		// would undo it.
		tool_state = type == ADD_LINE ? LINE_FIRST : CIRCLE_CENTRE;
		overlay->Mark();
		picked.Clear();
		return type;
	case DELETE_TOOL:
		Start_Tool(type);
		picked.Clear();
		Open_Window(new DELETE_PARTICLE_WINDOW(DIALOG_COLUMN, DIALOG_ROW, this));
		return type;
	case TRACKING:
		Start_Tool(type);
		return type;
	case COPY_TOOL:
	{
		Start_Tool(type);
		picked.Clear();
		// The dialog offers slices across the current view: rows in a row view, columns in a
		// column view, otherwise layers. Without a model it gets a count and a current slice of 0.
		int view = domain ? domain->Show_By() : static_cast<int>(By_Layer);
		int count = !domain ? 0 : view == By_Row ? domain->Rows() : view == By_Column ? domain->Columns() : domain->Layers();
		int slice = !domain ? 0
			: view == By_Row ? domain->Current_Row()
			: view == By_Column ? domain->Current_Column()
								: domain->Current_Layer();
		Open_Window(new COPY_PARTICLE_WINDOW(DIALOG_COLUMN, DIALOG_ROW, this, view, count, slice));
		return type;
	}
	case RELEASE_TIME:
	{
		MODPATH_RUN_SETTINGS *run =
			Ask(owner, RUN_MODPATH_SETTINGS);
		// The cast holds because the settings loader stores a MODPATH_SETTINGS in the run's
		// record. The pointer may be null, and the window gets it without a share in its
		// ownership.
		MODPATH_SETTINGS *settings = run ? static_cast<MODPATH_SETTINGS *>(run->record.get()) : nullptr;
		release_assigned = 0;
		release_window = new PARTICLE_RELEASE_WINDOW(this, settings, nullptr);
		// The window can be closed before the module hears of it, so Tell_Release passes this
		// serial along with the pointer to ask whether it is still alive.
		release_serial = release_window->Serial();
		Open_Window(release_window);
		return type;
	}
	case PARTICLE_RELEASE_WINDOW::RELEASE_ALL:
	case PARTICLE_RELEASE_WINDOW::RELEASE_PICKED:
		// These two arrive as events of the release dialog and not from a tool button, so the part
		// of Start_Tool that is needed is done here.
		modified_before_tool = Is_Modified();
		Set_Tool(type);
		picked.Clear();
		return type;
	case PARTICLE_DIALOG::FORWARD_EVENT:
	case PARTICLE_DIALOG::BACKWARD_EVENT:
		// Acts in two ways: new_direction serves the single particles still to be placed, and the
		// loop turns those already in picked.
		new_direction = type == PARTICLE_DIALOG::FORWARD_EVENT ? PARTICLE::FORWARD : PARTICLE::BACKWARD;
		for (PARTICLE *object = picked.First(); object; object = picked.Next())
		{
			object->Set_Direction(new_direction);
			Set_Modified(1);
			Redraw(object);
		}
		return type;
	case PARTICLE_DIALOG::COUNT_EVENT:
		// The number comes on the heap and is this module's to free, whether or not anything is
		// picked.
		if (int *count = static_cast<int *>(event.data))
		{
			for (PARTICLE *object = picked.First(); object; object = picked.Next())
			{
				object->Set_Count(*count);
				Set_Modified(1);
			}
			delete count;
		}
		return type;
	case PARTICLE_DIALOG::RADIUS_EVENT:
		if (double *radius = static_cast<double *>(event.data))
		{
			// A radius means something to a circle alone. With any other current object it is
			// ignored but still freed below.
			if (PARTICLE_CIRCLE *circle = dynamic_cast<PARTICLE_CIRCLE *>(current))
			{
				circle->Set_Radius(*radius);
				Set_Modified(1);
			}
			delete radius;
		}
		return type;
	case PARTICLE_DIALOG::REDRAW_EVENT:
		overlay->Draw_Layer(0);
		return type;
	case PARTICLE_RELEASE_WINDOW::ASSIGN:
		if (RELEASE_TIME_RECORD *record = static_cast<RELEASE_TIME_RECORD *>(event.data))
		{
			// Times sent when neither release tool is active are dropped, though the record is
			// freed all the same.
			if (tool == PARTICLE_RELEASE_WINDOW::RELEASE_ALL || tool == PARTICLE_RELEASE_WINDOW::RELEASE_PICKED)
			{
				Apply_Release_Times(*record);
				picked.Clear();
				// Assigned times stay when the dialog is cancelled later, so they must be saved.
				release_assigned = 1;
				Set_Modified(1);
			}
			delete record;
		}
		return type;
	case CONFIRM:
		Confirm(event);
		return type;
	case CANCEL:
		Cancel();
		return type;
	case E_MOUSE:
		return Mouse(event);
	default:
		return GRID_NAV_MODULE::Event(event);
	}
}

void PARTICLE_EDIT_MODULE::Redraw(PARTICLE *object)
{
	// A particle drawn by itself needs the device, section and view that the overlay is using at
	// the moment, or it could be drawn for a view that is gone.
	object->Set_Device(overlay->Device());
	object->Set_Section(overlay->Section());
	object->Set_Show_By(overlay->Show_By());
	object->Draw_Layer(0);
}

void PARTICLE_EDIT_MODULE::Apply_Release_Times(const RELEASE_TIME_RECORD &record)
{
	// A null list means every particle of the overlay. The choice is read from the current tool,
	// so this must run before the tool ends.
	overlay->Set_Release_Times(tool == PARTICLE_RELEASE_WINDOW::RELEASE_ALL ? nullptr : &picked, record);
}

void PARTICLE_EDIT_MODULE::Tell_Release(EVENT_TYPE type, void *data)
{
	// The release dialog hears of picks and of the end through the queue; without it the
	// events go to the main window as before.
	if (release_window && UI_WINDOW_OBJECT::Alive(release_window, release_serial))
		Post_Event(type, data, release_window);
	else
		Post_Event(type, data, owner);
}

void PARTICLE_EDIT_MODULE::Restore_Selection()
{
	for (PARTICLE *object = picked.First(); object; object = picked.Next())
	{
		// The colour goes back before the redraw, or the particle would be drawn as selected once
		// more.
		object->Restore_Colour();
		Redraw(object);
	}
	picked.Clear();
}

void PARTICLE_EDIT_MODULE::Confirm(const UI_EVENT &event)
{
	switch (tool)
	{
	case DELETE_TOOL:
		// Asked before the list is emptied: confirming with nothing picked is no change to save.
		if (picked.Count())
			Set_Modified(1);
		overlay->Remove_Particles(picked);
		picked.Clear();
		// It may point at one of the particles just removed.
		current = nullptr;
		break;
	case COPY_TOOL:
		Copy(static_cast<COPY_TARGETS *>(event.data));
		break;
	case PARTICLE_RELEASE_WINDOW::RELEASE_ALL:
	case PARTICLE_RELEASE_WINDOW::RELEASE_PICKED:
		if (RELEASE_TIME_RECORD *record = static_cast<RELEASE_TIME_RECORD *>(event.data))
		{
			Apply_Release_Times(*record);
			Set_Modified(1);
			delete record;
		}
		picked.Clear();
		// Queued and not done here, so the save runs after this event is finished and the tool has
		// ended.
		Post(SAVE_DATA);
		Tell_Release(PARTICLE_RELEASE_WINDOW::CLOSE_EVENT, nullptr);
		break;
	default:
		// What the tool added stays: the mark goes without taking anything back.
		overlay->Mark();
		overlay->Cut_Back();
		overlay->Draw_Layer(0);
		picked.Clear();
		break;
	}
	// The tool ends last, because the switch above and Apply_Release_Times both depend on it.
	Set_Tool(NO_TOOL);
}

void PARTICLE_EDIT_MODULE::Cancel()
{
	// What the tool did is taken back: the work to save is what it was when the tool started
	// (times assigned meanwhile stay, and stay to be saved).
	switch (tool)
	{
	case PARTICLE_RELEASE_WINDOW::RELEASE_PICKED:
		// Times applied through ASSIGN are not undone by Cancel, so once there are some the module
		// must stay modified.
		if (!release_assigned)
			Set_Modified(modified_before_tool);
		Restore_Selection();
		break;
	case DELETE_TOOL:
	case COPY_TOOL:
		Set_Modified(modified_before_tool);
		Restore_Selection();
		break;
	default:
		if (tool == ADD_PARTICLE || tool == ADD_LINE || tool == ADD_CIRCLE)
			Set_Modified(modified_before_tool);
		overlay->Cut_Back();
		picked.Clear();
		// The object may have been among those Cut_Back took away.
		current = nullptr;
		break;
	}
	Set_Tool(NO_TOOL);
}

// Takes over the targets and frees them on every way out. Each picked particle is cloned once for
// each target slice, so two picks and three slices give up to six new particles.
void PARTICLE_EDIT_MODULE::Copy(COPY_TARGETS *targets)
{
	if (!targets || !domain)
	{
		delete targets;
		return;
	}
	int view = domain->Show_By();
	for (PARTICLE *object = picked.First(); object; object = picked.Next())
	{
		// Restored before the clones are made, so that no copy starts out in the selection colour.
		object->Restore_Colour();
		Redraw(object);
		for (int *slice = targets->targets.First(); slice; slice = targets->targets.Next())
		{
			PARTICLE *clone = object->Clone();
			CELL *cell = domain->Find_Cell(clone->X(), clone->Y(), clone->Z());
			// The particle lies in no cell of the model, so there is no place to carry over to
			// another slice.
			if (!cell)
			{
				delete clone;
				continue;
			}
			// Two of the cell's indices are kept and the one across the view is replaced. In a
			// layer view a particle at layer 2, column 5, row 7 copied to slice 4 goes to layer 4,
			// column 5, row 7.
			CELL *target = view == By_Row ? domain->Cell(cell->Layer(), cell->Column(), *slice)
				: view == By_Column		  ? domain->Cell(cell->Layer(), *slice, cell->Row())
										  : domain->Cell(*slice, cell->Column(), cell->Row());
			GV_ASSERT(target != NULL);
			CELL_BOX box = domain->Cell_Box(target);
			// The copy keeps its place within the view and moves to the middle of the target cell
			// across it: a bottom of 10 and a thickness of 4 give 12.
			double middle = view == By_Row ? box.y + box.dy / 2.0
				: view == By_Column		   ? box.x + box.dx / 2.0
										   : box.z + box.dz / 2.0;
			clone->Set_Coordinate(view, middle);
			overlay->Add(clone);
			Set_Modified(1);
		}
	}
	delete targets;
}

// ---------------------------------------------------------------- the mouse

void PARTICLE_EDIT_MODULE::Draw_Band(const PLANE_POINT &end)
{
	// Drawing the same band a second time removes it, which Erase_Band relies on, so the state and
	// the end point must be those it was drawn with.
	Draw_Rubber_Line(anchor, end);
	if (tool_state == CIRCLE_RADIUS && device)
		device->Ellipse(anchor.x, anchor.y, 0.0, 360.0, std::hypot(end.x - anchor.x, end.y - anchor.y), RUBBER_COLOUR,
			0, 1);
}

void PARTICLE_EDIT_MODULE::Erase_Band()
{
	// The flag reads the other way round from its name: 0 means that a band is on the map, 1 that
	// there is none. Calling this with no band does nothing.
	if (rubber_band == 0)
		Draw_Band(last_end);
	rubber_band = 1;
}

EVENT_TYPE PARTICLE_EDIT_MODULE::Mouse(const UI_EVENT &event)
{
	double px = 0.0, py = 0.0;
	if (device && domain && overlay && Map_Position(event, px, py))
	{
		int inside = In_Draw_Region(px, py);
		double h = 0.0, v = 0.0;
		device->Device_To_World(px, py, &h, &v);
		if (tool_state == LINE_SECOND || tool_state == CIRCLE_RADIUS)
		{
			if (!inside)
				Erase_Band();
			else if (rubber_band || last_end.x != h || last_end.y != v)
			{
				Erase_Band();
				last_end = {h, v};
				Draw_Band(last_end);
				rubber_band = 0;
			}
		}
		// Clicks count only inside the drawing region, while the base class below is given the
		// event in every case.
		if (inside && Left_Pressed(event))
			Left_Press(h, v);
		else if (inside && Right_Pressed(event))
			Right_Press(h, v);
	}
	return GRID_NAV_MODULE::Event(event);
}

// Turns a click into a point in space: the two view coordinates are taken as they are and the
// third is the middle of the cell under the click. In a row view a cell from y 100 with a width of
// 20 gives y 110. Outside the cells it returns null and leaves the point unchanged.
CELL *PARTICLE_EDIT_MODULE::Place(double h, double v, POINT_3D &point)
{
	CELL *cell = domain->Cell_At_View_Point(h, v);
	if (!cell)
		return nullptr;
	CELL_BOX box = domain->Cell_Box(cell);
	switch (domain->Show_By())
	{
	case By_Row:
		point = POINT_3D(h, box.y + box.dy / 2.0, v);
		break;
	case By_Column:
		point = POINT_3D(box.x + box.dx / 2.0, h, v);
		break;
	default:
		point = POINT_3D(h, v, box.z + box.dz / 2.0);
		break;
	}
	return cell;
}

// Used for finding particles, not for placing them. Row and column views take the middle of the
// whole current slice, so a click beside the cells still counts. A layer has no single height, so
// there the click must hit a cell.
int PARTICLE_EDIT_MODULE::Pick_Point(double h, double v, POINT_3D &point)
{
	double low = 0.0, high = 0.0;
	switch (domain->Show_By())
	{
	case By_Row:
		domain->Current_Row_Y_Range(low, high);
		point = POINT_3D(h, Middle(low, high), v);
		return 1;
	case By_Column:
		domain->Current_Column_X_Range(low, high);
		point = POINT_3D(Middle(low, high), h, v);
		return 1;
	default:
		return Place(h, v, point) != nullptr;
	}
}

void PARTICLE_EDIT_MODULE::Left_Press(double h, double v)
{
	POINT_3D point;
	switch (tool)
	{
	case ADD_PARTICLE:
		if (Place(h, v, point))
		{
			PARTICLE *particle = new PARTICLE;
			particle->Set_Direction(new_direction);
			particle->Set_X(point.x);
			particle->Set_Y(point.y);
			particle->Set_Z(point.z);
			current = particle;
			overlay->Add(particle);
			Set_Modified(1);
			// Listed as picked too, so that a direction chosen later in the open dialog also
			// reaches this particle.
			picked.Add(particle);
		}
		break;
	case ADD_LINE:
		Add_Line_Click(h, v);
		break;
	case ADD_CIRCLE:
		Add_Circle_Click(h, v);
		break;
	case DELETE_TOOL:
	case PARTICLE_RELEASE_WINDOW::RELEASE_PICKED:
	case COPY_TOOL:
		if (Pick_Point(h, v, point))
			Select_Near(point);
		break;
	// The left button turns particles forward; the right button, in Right_Press, turns them
	// backward.
	case TRACKING:
		picked.Clear();
		if (Pick_Point(h, v, point))
			Track_Near(point, PARTICLE::FORWARD);
		break;
	default:
		break;
	}
}

void PARTICLE_EDIT_MODULE::Right_Press(double h, double v)
{
	POINT_3D point;
	switch (tool)
	{
	case TRACKING:
		picked.Clear();
		if (Pick_Point(h, v, point))
			Track_Near(point, PARTICLE::BACKWARD);
		break;
	case DELETE_TOOL:
	case PARTICLE_RELEASE_WINDOW::RELEASE_PICKED:
	case COPY_TOOL:
		if (Pick_Point(h, v, point))
			Deselect_Near(point);
		break;
	default:
		break;
	}
}

void PARTICLE_EDIT_MODULE::Add_Line_Click(double h, double v)
{
	// While a dialog is open the clicks are the dialog's.
	if (!windowManager || windowManager->Count() != 1)
		return;
	POINT_3D end;
	if (tool_state == LINE_FIRST)
	{
		anchor = last_end = {h, v};
		rubber_band = 1;
		// A first click outside the cells leaves the state as it is, so the next click is taken as
		// the first again.
		if (domain->Cell_At_View_Point(h, v))
			tool_state = LINE_SECOND;
		return;
	}
	// A second click outside the cells is ignored and the band goes on following the pointer.
	if (tool_state != LINE_SECOND || !Place(h, v, end))
		return;
	// Marked just before the line is added, so cancelling its dialog takes back this line.
	overlay->Mark();
	PARTICLE_LINE *line = new PARTICLE_LINE;
	Erase_Band();
	int view = domain->Show_By();
	line->Set_Layer_View(static_cast<unsigned char>(view));
	line->Set_Count(NEW_COUNT);
	current = line;
	// The coordinate across the view comes from the cell under the second click.
	POINT_3D start = end;
	// The anchor is in view coordinates, so its y is a height in row and column views. In a row
	// view an anchor of 5, 2 gives the start x 5 and z 2, with y shared with the end.
	if (view == By_Row)
	{
		start.x = anchor.x;
		start.z = anchor.y;
	}
	else if (view == By_Column)
	{
		start.y = anchor.x;
		start.z = anchor.y;
	}
	else
	{
		start.x = anchor.x;
		start.y = anchor.y;
	}
	line->Set_X(start.x);
	line->Set_Y(start.y);
	line->Set_Z(start.z);
	line->Set_End_X(end.x);
	line->Set_End_Y(end.y);
	line->Set_End_Z(end.z);
	overlay->Add(line);
	Set_Modified(1);
	picked.Add(line);
	Open_Window(new LINE_PARTICLE_WINDOW(DIALOG_COLUMN, DIALOG_ROW, this));
	tool_state = LINE_FIRST;
}

void PARTICLE_EDIT_MODULE::Add_Circle_Click(double h, double v)
{
	if (!windowManager || windowManager->Count() != 1)
		return;
	if (tool_state == CIRCLE_CENTRE)
	{
		anchor = last_end = {h, v};
		rubber_band = 1;
		if (domain->Cell_At_View_Point(h, v))
			tool_state = CIRCLE_RADIUS;
		return;
	}
	POINT_3D centre;
	if (tool_state != CIRCLE_RADIUS)
		return;
	// The centre is looked up again at the second click, in the view as it is by then, because the
	// first click stored only view coordinates.
	if (!Place(anchor.x, anchor.y, centre))
	{
		// The view moved away from the centre's cell: a new centre is wanted.
		Erase_Band();
		tool_state = CIRCLE_CENTRE;
		return;
	}
	PARTICLE_CIRCLE *circle = new PARTICLE_CIRCLE;
	overlay->Mark();
	// One rounded value goes to both the circle and its dialog, so what the user sees is what the
	// circle has.
	double radius = Offered_Radius(std::hypot(h - anchor.x, v - anchor.y));
	current = circle;
	circle->Set_Layer_View(static_cast<unsigned char>(domain->Show_By()));
	circle->Set_X(centre.x);
	circle->Set_Y(centre.y);
	circle->Set_Z(centre.z);
	overlay->Add(circle);
	Set_Modified(1);
	picked.Add(circle);
	circle->Set_Count(NEW_COUNT);
	circle->Set_Radius(radius);
	circle->Set_Direction(PARTICLE::BACKWARD);
	// Erased while the state is still CIRCLE_RADIUS, so that the circle of the band goes along
	// with its line.
	Erase_Band();
	Open_Window(new CIRCLE_PARTICLE_WINDOW(DIALOG_COLUMN, DIALOG_ROW, this, radius));
	tool_state = CIRCLE_CENTRE;
}

// Moves the cursor of picked, so it must not be called from a loop that is walking the same list.
int PARTICLE_EDIT_MODULE::Selected(PARTICLE *object)
{
	for (PARTICLE *listed = picked.First(); listed; listed = picked.Next())
		if (listed == object)
			return 1;
	return 0;
}

// Release times are not offered to backward particles. For copying, a line or circle must have
// been made in the kind of view now shown, since a copy changes just the coordinate across that
// view; single particles can be copied from any view.
int PARTICLE_EDIT_MODULE::Selectable(PARTICLE *object) const
{
	if (tool == PARTICLE_RELEASE_WINDOW::RELEASE_PICKED)
		return object->Get_Direction() != PARTICLE::BACKWARD;
	if (tool == COPY_TOOL)
		return object->Kind() == PARTICLE::SINGLE || object->Layer_View() == domain->Show_By();
	return 1;
}

void PARTICLE_EDIT_MODULE::Select_Near(const POINT_3D &point)
{
	DLLIST<PARTICLE> near;
	overlay->Find_Near(point.x, point.y, point.z, near);
	for (PARTICLE *object = near.First(); object; object = near.Next())
	{
		// Skipping those already selected keeps a second click on the same spot from listing a
		// particle twice.
		if (Selected(object) || !Selectable(object))
			continue;
		object->Set_Colour(PARTICLE::SELECTED_COLOUR);
		Redraw(object);
		picked.Add(object);
		if (tool != COPY_TOOL)
			Tell_Release(PARTICLE_RELEASE_WINDOW::PICKED, object);
	}
}

void PARTICLE_EDIT_MODULE::Drop_From_Selection(PARTICLE *object)
{
	for (PARTICLE *listed = picked.First(); listed; listed = picked.Next())
		if (listed == object)
		{
			// Remove works on the entry the cursor stands on, so the loop stops right here and
			// does not go on from a changed list.
			picked.Remove();
			return;
		}
}

void PARTICLE_EDIT_MODULE::Deselect_Near(const POINT_3D &point)
{
	DLLIST<PARTICLE> near;
	overlay->Find_Near(point.x, point.y, point.z, near);
	for (PARTICLE *object = near.First(); object; object = near.Next())
	{
		if (!Selected(object))
			continue;
		object->Restore_Colour();
		Drop_From_Selection(object);
		Redraw(object);
		// Sent after the particle has left the list, so the dialog is given the last of the
		// remaining picks, or null when none is left.
		Tell_Release(PARTICLE_RELEASE_WINDOW::UNPICKED, picked.Count() ? picked.Go_To(picked.Count()) : nullptr);
	}
}

void PARTICLE_EDIT_MODULE::Track_Near(const POINT_3D &point, int direction)
{
	DLLIST<PARTICLE> near;
	overlay->Find_Near(point.x, point.y, point.z, near);
	for (PARTICLE *object = near.First(); object; object = near.Next())
	{
		// Compared before the direction is set, so clicking a particle that already runs this way
		// leaves nothing to save.
		if (object->Get_Direction() != direction)
			Set_Modified(1);
		object->Set_Direction(direction);
		Redraw(object);
	}
}
