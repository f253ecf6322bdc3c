/*
 * Turns button events and mouse presses into changes to the annotation layer, and loads and saves
 * that layer with the project. An event that names a tool goes through Set_Tool, which first winds
 * up the previous tool; mouse events then reach Mouse, which acts by the current tool. The shared
 * state is pending, the annotation in the making or on the move, and pending_owned, which says
 * whether the module or the layer must free it. Adding and box erasing take two presses, the first
 * creating pending and the second finishing it. Whatever may destroy annotations closes the
 * module's windows first, since these can hold pointers to them.
 */
#include "annotate/annot_mod.h"

#include "core/cube_def.h"
#include "core/numfmt.h"
#include "core/safefile.h"
#include "core/utf8.h"
#include "graphics/annotobj.h"
#include "graphics/annotwin.h"
#include "graphics/device.h"
#include "graphics/draw_man.h"
#include "platform/files.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"
#include "widgets/helpbtn.h"
#include "shell/module.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

const UI_HELP_CONTEXT ANNOTATION_HELP = 37;
const unsigned char BACKGROUND = 15;

// The tool buttons: text, event (the tool's code) and help context, top to bottom.
const struct
{
	const char *text;
	int tool;
	UI_HELP_CONTEXT help;
} TOOLS[ANNOTATION_MODULE::BUTTONS] = {{"Add Arrow", ANNOTATION_MODULE::ADD_ARROW, 15500},
	{"Add Rectangle", ANNOTATION_MODULE::ADD_RECTANGLE, 15501}, {"Add Circle", ANNOTATION_MODULE::ADD_CIRCLE, 15502},
	{"Add Text", ANNOTATION_MODULE::ADD_TEXT, 15504}, {"Add Line", ANNOTATION_MODULE::ADD_LINE, 15503},
	{"Edit Single", ANNOTATION_MODULE::EDIT_SINGLE, 15508}, {"Move Single", ANNOTATION_MODULE::MOVE_SINGLE, 15505},
	{"Erase Single", ANNOTATION_MODULE::ERASE_SINGLE, 15506}, {"Erase Box", ANNOTATION_MODULE::ERASE_BOX, 15509}};

// True for the tools that create an annotation. Their codes run from 24000 to 24005, but 24003 in
// the middle is MOVE_SINGLE and has to be cut out; a new code inside the range would count as an
// add tool.
int Add_Tool(int tool)
{
	return tool >= ANNOTATION_MODULE::ADD_ARROW && tool <= ANNOTATION_MODULE::ADD_TEXT &&
		tool != ANNOTATION_MODULE::MOVE_SINGLE;
}

// Tells this module's tools from the navigator's: Event uses it to pick out button codes, Mouse to
// leave other tools to the base class.
int Annotation_Tool(int tool)
{
	for (const auto &entry : TOOLS)
		if (entry.tool == tool)
			return 1;
	return 0;
}

// True only at the moment the button goes down: M_LEFT alone is a move with the button held,
// M_LEFT_CHANGE alone is its release. Without both tests one click would count as both presses of
// a two-press tool.
int Left_Pressed(const UI_EVENT &event)
{
	return (event.rawCode & M_LEFT) && (event.rawCode & M_LEFT_CHANGE);
}

} // namespace

ANNOTATION_MODULE::ANNOTATION_MODULE(UIW_WINDOW *owner_) : GRID_NAV_MODULE(owner_)
{
	const BTF_FLAGS sends = BTF_NO_TOGGLE | BTF_SEND_MESSAGE;
	const WOF_FLAGS tenths = WOF_MINICELL | WOF_JUSTIFY_CENTER;
	for (int i = 0; i < BUTTONS; ++i)
		buttons[i] = new MENU_BUTTON(10, 32 + 6 * i, 140, TOOLS[i].text, sends, tenths, nullptr, TOOLS[i].tool,
			TOOLS[i].help);
	// With no drawing manager the module keeps and later frees the layer itself; otherwise the
	// manager's layer is used and owns_layer stays 0. The cast further down can yield null, so
	// code using layer has to check it.
	layer = new ANNOTATION_LAYER;
	layer->Set_Domain(domain);
	if (!drawing_manager)
		owns_layer = 1;
	else if (!drawing_manager->Add(layer, 1))
	{
		// A layer of that name is there already: the annotations are drawn from it.
		delete layer;
		layer = dynamic_cast<ANNOTATION_LAYER *>(drawing_manager->Get_Layer("Annotation Overlay"));
		if (layer)
			layer->Set_Domain(domain);
	}
	Set_Save_Question("Save annotations before exiting?");
}

ANNOTATION_MODULE::~ANNOTATION_MODULE()
{
	// Must come before the deletions: it ends the tool, which may still draw or place pending and
	// release a button, and takes the buttons out of the owner.
	Remove_Tools();
	for (MENU_BUTTON *button : buttons)
		delete button;
	if (pending_owned)
		delete pending;
	if (owns_layer)
		delete layer;
}

MENU_BUTTON *ANNOTATION_MODULE::Button_Of(int code) const
{
	for (int i = 0; i < BUTTONS; ++i)
		if (TOOLS[i].tool == code)
			return buttons[i];
	return nullptr;
}

// Asks whether the layer may still be used. A layer held by the manager can go while this pointer
// stays set, so a non-null pointer is not enough and the manager's list is searched for it.
int ANNOTATION_MODULE::Layer_Alive() const
{
	if (!layer)
		return 0;
	return owns_layer || (drawing_manager && drawing_manager->Layers()->Seek(layer));
}

// The slice number given to new annotations, counted from 1 for the direction of view. Rows and
// layers count backwards: with 10 layers, current layer 0 gives 10 and current layer 9 gives 1,
// while column 0 gives 1. Without a domain it is 1.
int ANNOTATION_MODULE::Slice_Of_View() const
{
	if (!domain)
		return 1;
	switch (domain->Show_By())
	{
	case By_Row:
		return domain->Rows() - domain->Current_Row();
	case By_Column:
		return domain->Current_Column() + 1;
	default:
		return domain->Layers() - domain->Current_Layer();
	}
}

std::string ANNOTATION_MODULE::Annotation_File()
{
	return Project_Filename(".gvn");
}

// ---------------------------------------------------------------- windows

void ANNOTATION_MODULE::Close_Windows()
{
	windows.Close(windowManager);
	text_window = {nullptr, 0};
}

// ---------------------------------------------------------------- tools

void ANNOTATION_MODULE::Add_Tools()
{
	for (MENU_BUTTON *button : buttons)
	{
		button->woStatus &= ~WOS_CURRENT;
		Add_To_Owner(button, nullptr);
	}
	Post(RESTORE_MENUS);
	if (owner)
		owner->helpContext = ANNOTATION_HELP;
	Status_Text("Annotate model domain");
}

void ANNOTATION_MODULE::Remove_Tools()
{
	// Ended first, while the buttons are still in the owner and the windows open, so that a
	// pending annotation is settled before either goes.
	Set_Tool(NO_TOOL);
	Close_Windows();
	for (MENU_BUTTON *button : buttons)
		Remove_From_Owner(button, nullptr);
	Status_Text("");
}

int ANNOTATION_MODULE::Set_Tool(int code)
{
	// A moved annotation that its layer took along is gone with it.
	int alive = Layer_Alive() || pending_owned;
	// Kept because the base call below may change tool, and the button to release is that of the
	// tool being left.
	int left = tool;
	if (Add_Tool(tool) || tool == ERASE_BOX)
	{
		if (pending)
		{
			// Drawn once more in exclusive-or, the rubber band goes.
			pending->Draw();
			if (tool == ADD_TEXT)
				MODULE_WINDOWS::Close_Window(text_window.first, text_window.second);
			// A text the user typed and confirmed is theirs: it is placed, not dropped, when
			// the tool ends before its box was clicked (a save, another tool, leaving).
			if (tool == ADD_TEXT && pending_owned && Layer_Alive() && !Window_Open(text_window) &&
				static_cast<ANNOTATION_TEXT *>(pending)->Text()[0])
				Place_Text();
			else if (pending_owned)
				delete pending;
		}
		if (tool == ADD_TEXT)
			Status_Text("Annotate model domain");
	}
	else if (tool == MOVE_SINGLE)
	{
		if (pending && alive)
		{
			// Puts the annotation back at its old point while it is still a rubber band, then
			// draws it plainly in its own colour. Skipped when the layer is gone, as pending would
			// then point to a freed object.
			pending->Move_To(remembered_x, remembered_y);
			pending->Set_Rubber_Band(0);
			pending->Set_Colour(remembered_colour);
			pending->Draw();
		}
	}
	else
		GRID_NAV_MODULE::Set_Tool(code);
	pending = nullptr;
	pending_owned = 0;
	if (MENU_BUTTON *button = Button_Of(left))
		button->Release();
	tool = code;
	return 1;
}

// ---------------------------------------------------------------- events

void ANNOTATION_MODULE::Enter(int mode)
{
	GRID_NAV_MODULE::Enter(mode);
	Keep_Entry_State();
	Add_Tools();
}

void ANNOTATION_MODULE::Leave()
{
	GRID_NAV_MODULE::Leave();
	Drop_Entry_State();
	Remove_Tools();
}

int ANNOTATION_MODULE::Write_Own(FILE *file)
{
	if (!layer)
		return 0;
	// The result of Write is not used; a failure shows in the stream's error flag.
	layer->Write(file);
	return !std::ferror(file);
}

int ANNOTATION_MODULE::Read_Own(FILE *file)
{
	if (!layer)
		return 0;
	layer->Read(file);
	return 1;
}

EVENT_TYPE ANNOTATION_MODULE::Event(const UI_EVENT &event)
{
	EVENT_TYPE type = event.type;
	switch (type)
	{
	case E_MOUSE:
		return Mouse(event);
	case TOOL_ENDS:
		Set_Tool(NO_TOOL);
		return type;
	case SAVE_DATA_AS:
	case SAVE_DATA:
		// Ends the tool before anything is written, so that a confirmed text gets into the file
		// and a half-moved annotation is saved at its old place.
		Set_Tool(NO_TOOL);
		GRID_NAV_MODULE::Event(event);
		Save();
		return type;
	case LOAD_DATA:
		Load();
		return type;
	default:
		break;
	}
	if (Annotation_Tool(type))
	{
		// Choosing a tool changes nothing: an annotation placed, moved, erased or edited does.
		Set_Tool(type);
		// Pressed only after Set_Tool, which releases the button of the tool left; when the same
		// tool is chosen again, that is this very button.
		if (MENU_BUTTON *button = Button_Of(type))
			button->Press();
		return type;
	}
	return GRID_NAV_MODULE::Event(event);
}

void ANNOTATION_MODULE::Save()
{
	// Without a project name or a layer nothing is written and the modified flag stays as it is.
	std::string name = Annotation_File();
	if (name.empty() || !layer)
		return;
	SAFE_FILE out(name);
	if (FILE *file = out.File())
	{
		layer->Write(file);
		if (out.Commit())
		{
			Set_Modified(0);
			return;
		}
	}
	// The annotations are not saved: the module stays modified, and the user hears why.
	const std::string text = out.Refusal().empty()
		? Gv_Format("The annotation file %s could not be written.", name.c_str())
		: Gv_With_Reason(Gv_Format("The annotation file %s could not be written", name.c_str()), out.Refusal());
	// The message is captured by value, so the closure does not depend on the locals of this call.
	Tell_Not_Written([this, text] {
		if (windowManager)
			windowManager->Add(new WARNING_WINDOW(5, 5, text.c_str()));
	});
}

void ANNOTATION_MODULE::Load()
{
	EVENT_TYPE pointer = MOUSE_WAIT(eventManager);
	if (tool != NO_TOOL)
		Set_Tool(NO_TOOL);
	// The windows may edit annotations that are about to go.
	Close_Windows();
	std::string name = Annotation_File();
	FILE *file = name.empty() ? nullptr : Gv_Open_File(name, "r");
	// In the mode, a file that cannot be opened (gone with its folder) is no project without
	// annotations: they go back to those the mode was entered with.
	if (!file && Entry_State_Back())
	{
		MOUSE_PREVIOUS_STATE(eventManager, pointer);
		return;
	}
	// The file can be null here, when there is no project or no file and no entry state was
	// restored; Read is called all the same.
	if (layer)
		layer->Read(file);
	if (file)
		std::fclose(file);
	MOUSE_PREVIOUS_STATE(eventManager, pointer);
	Set_Modified(0);
}

// ---------------------------------------------------------------- the mouse

EVENT_TYPE ANNOTATION_MODULE::Mouse(const UI_EVENT &event)
{
	// The navigator keeps the pointer's shape and the read-out.
	EVENT_TYPE answer = GRID_NAV_MODULE::Event(event);
	double px = 0.0, py = 0.0;
	if (!device || !domain || !layer || !Annotation_Tool(tool) || !Map_Position(event, px, py))
		return answer;
	// The draw region, one unit wider to the right and to the bottom.
	const int *draw = device->Draw_Region();
	if (px < draw[0] || px > draw[2] + 1 || py < draw[1] || py > draw[3] + 1)
		return answer;
	double wx = 0.0, wy = 0.0;
	device->Device_To_World(px, py, &wx, &wy);
	Show_Cursor_Position(wx, wy);
	Show_Cursor_Cell(wx, wy);
	int press = Left_Pressed(event);
	int x = static_cast<int>(px), y = static_cast<int>(py);
	if (Add_Tool(tool) || tool == ERASE_BOX)
	{
		// The first press creates pending at the pointer; later moves stretch it with the button
		// up, and the second press falls through to finish it.
		if (!pending)
		{
			if (press)
				Press_Add_Tool(wx, wy);
			return event.type;
		}
		pending->Drag_To(wx, wy);
		if (!press)
			return event.type;
		if (tool == ERASE_BOX)
		{
			// A second drawing in exclusive-or wipes the box. It only marks the area and never
			// joins the layer, so it is deleted here.
			pending->Draw();
			if (Layer_Alive())
			{
				Close_Windows();
				layer->Erase_In_Box(pending);
				Set_Modified(1);
			}
			delete pending;
		}
		else
		{
			pending->Set_Rubber_Band(0);
			pending->Set_Colour(0);
			pending->Draw();
			if (Layer_Alive())
			{
				// From here the layer owns the annotation, which is why pending and pending_owned
				// are cleared below without a delete.
				layer->Add(pending);
				Set_Modified(1);
			}
			else
				delete pending;
			if (tool == ADD_TEXT)
				Status_Text("Annotate model domain");
		}
		pending = nullptr;
		pending_owned = 0;
		return event.type;
	}
	// Edit, erase and the start of a move need a press; a move under way must also follow plain
	// pointer motion.
	if (!press && !(tool == MOVE_SINGLE && pending))
		return event.type;
	Set_Annotation_Device(device);
	switch (tool)
	{
	case MOVE_SINGLE:
		if (!pending)
			Press_Move(x, y);
		else
		{
			pending->Move_To(wx, wy);
			if (press)
			{
				pending->Set_Rubber_Band(0);
				pending->Set_Colour(remembered_colour);
				pending->Draw();
				pending = nullptr;
				Set_Modified(1);
			}
		}
		break;
	case EDIT_SINGLE:
		if (ANNOTATION_OBJECT *found = layer->Find(x, y))
		{
			UIW_WINDOW *settings = found->Edit_Settings();
			if (auto *editor = dynamic_cast<ANNOTATION_SETTINGS_WINDOW *>(settings))
				editor->On_Confirmed([this] { Set_Modified(1); });
			windows.Open(windowManager, settings);
		}
		break;
	case ERASE_SINGLE:
		if (ANNOTATION_OBJECT *found = layer->Find(x, y))
		{
			// A settings window may be showing it.
			Close_Windows();
			found->Set_Colour(BACKGROUND);
			found->Draw();
			// Removes the annotation that Find made current, so no other search may come between.
			// It is painted over first, as found may not be used after this.
			layer->Remove_Current();
			Set_Modified(1);
		}
		break;
	default:
		break;
	}
	return event.type;
}

void ANNOTATION_MODULE::Press_Add_Tool(double x, double y)
{
	ANNOTATION_OBJECT *created = nullptr;
	switch (tool)
	{
	case ADD_ARROW:
		created = new ANNOTATION_ARROW(x, y);
		break;
	case ADD_RECTANGLE:
	case ERASE_BOX:
		created = new ANNOTATION_RECTANGLE(x, y);
		break;
	case ADD_CIRCLE:
		created = new ANNOTATION_CIRCLE(x, y);
		break;
	case ADD_LINE:
		created = new ANNOTATION_LINE(x, y);
		break;
	case ADD_TEXT:
	{
		// Placing a text takes two steps; the hint bar says both: the text, then its box.
		Status_Text("Type the text and press OK, then move the pointer to size it and click to place it");
		// The text object is shared: the window fills it while pending sizes it. Set_Tool
		// therefore closes the window before it may delete the text.
		ANNOTATION_TEXT *text = new ANNOTATION_TEXT(x, y);
		UIW_WINDOW *window = new ANNOTATION_TEXT_WINDOW(text);
		windows.Open(windowManager, window);
		text_window = {window, window->Serial()};
		created = text;
		break;
	}
	default:
		return;
	}
	if (tool == ERASE_BOX)
		created->Set_Colour(BOX_COLOUR);
	else
	{
		created->Set_Slice(Slice_Of_View());
		created->Set_Colour(RUBBER_COLOUR);
	}
	Set_Annotation_Device(device);
	created->Set_Rubber_Band(1);
	pending = created;
	pending_owned = 1;
}

// Gives the pending text its final look and hands it to the layer; the caller checks that the
// layer is alive and clears pending afterwards.
void ANNOTATION_MODULE::Place_Text()
{
	// A box too small to read gets the height of a thirtieth of the view.
	double height = device ? (device->View_Max_Y() - device->View_Min_Y()) / 30.0 : 1.0;
	double x1 = pending->X1(), y1 = pending->Y1();
	// Only the height is tested. In a view 300 units high, height is 10: a box lower than 2.5 is
	// replaced, and a text of 5 characters gets one 40 wide and 10 high.
	if (std::abs(pending->Y2() - y1) < height / 4)
	{
		size_t length = Gv_Characters(static_cast<ANNOTATION_TEXT *>(pending)->Text());
		pending->Drag_To(x1 + height * 0.8 * static_cast<double>(length), y1 + height);
	}
	pending->Set_Rubber_Band(0);
	pending->Set_Colour(0);
	Set_Annotation_Device(device);
	pending->Draw();
	layer->Add(pending);
	pending_owned = 0;
	Set_Modified(1);
}

int ANNOTATION_MODULE::Window_Open(const std::pair<UIW_WINDOW *, unsigned long> &window) const
{
	// The serial guards against a pointer whose window is gone and whose address a newer window
	// has taken; it is tested before the manager is asked.
	return window.first && UI_WINDOW_OBJECT::Alive(window.first, window.second) && windowManager &&
		windowManager->Is_Shown(window.first);
}

// Starts a move of the annotation under the pointer, if there is one. It stays in the layer, hence
// pending_owned is 0, and its place and colour are noted before they change so that Set_Tool can
// restore them.
void ANNOTATION_MODULE::Press_Move(int x, int y)
{
	ANNOTATION_OBJECT *found = layer->Find(x, y);
	if (!found)
		return;
	pending = found;
	pending_owned = 0;
	// The exact point: put back, an abandoned move leaves the annotation where it was.
	remembered_x = found->X1();
	remembered_y = found->Y1();
	remembered_colour = found->Colour();
	// Painted in the background colour, the old picture goes; the drawing after it is the first in
	// exclusive-or.
	found->Set_Colour(BACKGROUND);
	found->Draw();
	found->Set_Colour(RUBBER_COLOUR);
	found->Set_Rubber_Band(1);
	found->Draw();
}
