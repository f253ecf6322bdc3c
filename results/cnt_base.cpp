/*
 * Runs the output-time buttons of a result view and, for contoured views, the editing, export and
 * inspection of one contour layer. The module keeps no copy of the time shown: it asks its owner,
 * and a step posts the new number to the owner instead of changing anything here. Button and menu
 * events arrive in Event, where the contoured class handles its own and passes the rest down to
 * its base classes. A chosen contour or label edit is parked in edit_state until a pointer event
 * carries it out on the contour layer or the labels layer. Adding the tools fetches reader and
 * layer through Show_Status; removing them drops the reader, the export menu and the inspector.
 */
#include "results/cnt_base.h"

#include "contour/lb_layr.h"
#include "results/c_inspct.h"
#include "widgets/filesel.h"

#include "contour/cn_layr.h"
#include "contour/cn_opts.h"
#include "contour/cn_lcalc.h"
#include "contour/cn_serv.h"
#include "core/numfmt.h"
#include "core/units.h"
#include "graphics/device.h"
#include "graphics/draw_man.h"
#include "kit/uiw_list.h"
#include "widgets/events.h"
#include "widgets/helpbar.h"
#include "widgets/helpbtn.h"
#include "widgets/helpsys.h"
#include "widgets/popchoice.h"
#include "kit/uiw_frame.h"
#include "translate/outtime.h"

#include <cfloat>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const BTF_FLAGS SENDS = BTF_NO_TOGGLE | BTF_SEND_MESSAGE;
const WOF_FLAGS TENTHS = WOF_MINICELL | WOF_JUSTIFY_CENTER;
const EVENT_TYPE POINTER_EVENT = E_MOUSE;

// The module's event and its number, freed by whoever takes the event.
void Post_Number_Event(UI_WINDOW_OBJECT *target, EVENT_TYPE type, int number)
{
	Post_Number_To(target, type, number);
}

} // namespace

// ---------------------------------------------------------------- every result view

RESULT_VIEW_MODULE::RESULT_VIEW_MODULE(UIW_WINDOW *owner_) : CELL_EDIT_MODULE(owner_)
{
	options_button = new MENU_BUTTON(10, 32, 140, "Options", SENDS, TENTHS, nullptr, CP_OPTIONS);
	time_button = new TALL_MENU_BUTTON(10, 38, 60, "Time", SENDS, TENTHS, nullptr, CP_TIME);
	previous_time_button = new MENU_BUTTON(70, 38, 80, "Previous", SENDS, TENTHS, nullptr, CP_PREVIOUS);
	next_time_button = new MENU_BUTTON(70, 44, 80, "Next", SENDS, TENTHS, nullptr, CP_NEXT);
}

RESULT_VIEW_MODULE::~RESULT_VIEW_MODULE()
{
	windows.Close(windowManager);
	// Taken off the owner first: the owner would otherwise delete them with itself.
	for (MENU_BUTTON *button : {time_button, next_time_button, previous_time_button, options_button})
	{
		Show_Button(button, 0);
		delete button;
	}
}

// Only the small adapter around the reader is created and deleted here; the result file object
// itself stays with its owner. After a null the Time dialog and Next do nothing.
void RESULT_VIEW_MODULE::Set_Reader(MF_DATA *reader_)
{
	reader.reset(reader_ ? new READER_TIMES<MF_DATA>(reader_) : nullptr);
}

void RESULT_VIEW_MODULE::Set_Reader(MT_DATA *reader_)
{
	reader.reset(reader_ ? new READER_TIMES<MT_DATA>(reader_) : nullptr);
}

void RESULT_VIEW_MODULE::Show_Button(MENU_BUTTON *button, int show)
{
	if (show)
		Add_To_Owner(button, nullptr);
	else
		Remove_From_Owner(button, nullptr);
}

void RESULT_VIEW_MODULE::Add_Tools()
{
	// Derived modules set their reader, time request and layer in this call, so it comes before
	// the buttons that use them are put on the window.
	Show_Status();
	for (MENU_BUTTON *button : {options_button, time_button, next_time_button, previous_time_button})
		Show_Button(button, 1);
	Post(RESTORE_MENUS);
}

void RESULT_VIEW_MODULE::Remove_Tools()
{
	for (MENU_BUTTON *button : {time_button, next_time_button, previous_time_button, options_button})
		Show_Button(button, 0);
}

void RESULT_VIEW_MODULE::Enter(int mode)
{
	CELL_EDIT_MODULE::Enter(mode);
	Add_Tools();
	// The refresh is posted, not called, so it is handled after the tools are in place; its
	// handler also writes the time caption.
	Post(REFRESH_VIEW);
}

void RESULT_VIEW_MODULE::Leave()
{
	CELL_EDIT_MODULE::Leave();
	Remove_Tools();
}

// Asked anew on each call, so a time changed by the owner is seen at once without any notice to
// this module.
int RESULT_VIEW_MODULE::Output_Time() const
{
	return Asked_Output_Time(owner, time_request);
}

void RESULT_VIEW_MODULE::Open_Time_Dialog()
{
	if (!reader)
		return;
	const MODEL_UNITS *units = Ask(owner, RET_MODEL_UNITS);
	windows.Open(windowManager, Select_Output_Time_Window(owner, Output_Time(), reader.get(), units));
}

EVENT_TYPE RESULT_VIEW_MODULE::Event(const UI_EVENT &event)
{
	EVENT_TYPE type = event.type;
	switch (type)
	{
	case TOOL_ENDS:
		Set_Tool(NO_TOOL);
		return type;
	case CP_OPTIONS:
		Set_Tool(NO_TOOL);
		Open_Settings_Window(Options_Layer());
		return type;
	case CP_TITLE:
		Set_Tool(NO_TOOL);
		Update_Title();
		return type;
	case CP_TIME:
		Set_Tool(NO_TOOL);
		Open_Time_Dialog();
		return type;
	case CP_NEXT:
		// Next needs the reader for its upper limit. Previous passes 0 as the count because
		// Step_Output_Time ignores the count when stepping back.
		if (reader)
			Step_Output_Time(owner, Output_Time(), reader->Times(), 1);
		return type;
	case CP_PREVIOUS:
		Step_Output_Time(owner, Output_Time(), 0, -1);
		return type;
	case REFRESH_VIEW:
	{
		// The base class refreshes first, so the caption written afterwards is the text left in
		// the hint bar.
		EVENT_TYPE answer = CELL_EDIT_MODULE::Event(event);
		Time_Caption();
		return answer;
	}
	default:
		return CELL_EDIT_MODULE::Event(event);
	}
}

// ---------------------------------------------------------------- contoured views

CONTOUR_POST_MODULE::CONTOUR_POST_MODULE(UIW_WINDOW *owner_) : RESULT_VIEW_MODULE(owner_)
{
	inspect_button = new MENU_BUTTON(10, 50, 140, "Inspect Cell", SENDS, TENTHS, nullptr, CP_INSPECT_CELL);
}

CONTOUR_POST_MODULE::~CONTOUR_POST_MODULE()
{
	Close_Inspector();
	Show_Button(inspect_button, 0);
	delete inspect_button;
}

DRAWING_LAYER *CONTOUR_POST_MODULE::Options_Layer() const
{
	return contour_layer;
}

// Since this override is virtual, the Set_Tool(NO_TOOL) calls in the base class's Options, Title
// and Time events also cancel a pending contour edit.
int CONTOUR_POST_MODULE::Set_Tool(int tool_)
{
	edit_state = 0;
	return CELL_EDIT_MODULE::Set_Tool(tool_);
}

void *CONTOUR_POST_MODULE::Information(INFO_REQUEST request, void *data, int objectID)
{
	// These requests bypass the cell-edit base and go straight to the owner, giving null without
	// one; the others are left to the base.
	switch (request)
	{
	case RET_SCREEN_DEVICE:
	case RET_MODEL_DOMAIN:
	case RET_MODEL_UNITS:
	case RET_K_PROPERTIES:
	case RET_S_PROPERTIES:
	case RET_R_PROPERTIES:
	case RET_E_PROPERTIES:
		return owner ? owner->Information(request, data, objectID) : nullptr;
	default:
		return CELL_EDIT_MODULE::Information(request, data, objectID);
	}
}

void CONTOUR_POST_MODULE::Add_Tools()
{
	RESULT_VIEW_MODULE::Add_Tools();
	Show_Button(inspect_button, 1);
	edit_state = 0;
	tool = NO_TOOL;
}

void CONTOUR_POST_MODULE::Remove_Tools()
{
	RESULT_VIEW_MODULE::Remove_Tools();
	Show_Button(inspect_button, 0);
	export_menu.reset();
	// The inspector reads this view's results: it goes with the view.
	Close_Inspector();
	// With the reader gone, the next Time_Caption asks the owner for the heads again, so a reader
	// from an earlier visit is not reused.
	reader.reset();
}

void CONTOUR_POST_MODULE::Set_Head_View(const char *name, const int help[5])
{
	Set_Name(name);
	// The order must match the help array: Next comes before Previous here, although Previous
	// stands first on the window.
	MENU_BUTTON *buttons[5] = {options_button, time_button, next_time_button, previous_time_button, inspect_button};
	for (int k = 0; k < 5; ++k)
		buttons[k]->helpContext = help[k];
}

CELL_INSPECTOR *CONTOUR_POST_MODULE::Inspector() const
{
	return inspector.Window();
}

void CONTOUR_POST_MODULE::Open_Inspector()
{
	Set_Tool(NO_TOOL);
	inspector.Open(this);
}

void CONTOUR_POST_MODULE::Close_Inspector()
{
	inspector.Close();
}

void CONTOUR_POST_MODULE::Open_Export_Menu(MENU_BUTTON *button)
{
	export_menu.reset(new POPUP_CHOICE_MENU);
	export_menu->Add_Choice("All cells", CP_EXPORT_ALL);
	export_menu->Add_Choice("Active only", CP_EXPORT_ACTIVE);
	export_menu->Open(button->trueRegion.left, button->trueRegion.bottom);
}

void CONTOUR_POST_MODULE::Open_Export_File(int choice, const char *title)
{
	if (choice != 1 && choice != 2)
		return;
	auto *dialog = Ask(owner, RET_FILE_CHOOSER);
	if (!dialog || !windowManager)
		return;
	// The reply event carries the choice through the dialog: choice 1 returns as
	// CP_EXPORT_FILE_ACTIVE and ends in Export_Layer(1), choice 2 as CP_EXPORT_FILE_ALL and ends
	// in Export_Layer(2).
	dialog->replyEvent = choice == 1 ? CP_EXPORT_FILE_ACTIVE : CP_EXPORT_FILE_ALL;
	dialog->Restore_Directory();
	// The dialog is shared with other users, so their file types are cleared before this export
	// adds its own.
	dialog->Clear_Types();
	for (const char *type : {"*.asc", "*.txt", "*.xyz"})
		dialog->Add_Type(type);
	dialog->Select_Type("*.asc");
	dialog->Set_Title(title);
	dialog->Set_Cancel_Event(-7);
	windowManager->Add(dialog);
}

void Open_Settings_Window(DRAWING_LAYER *layer)
{
	if (layer && UI_WINDOW_OBJECT::windowManager)
		if (UI_WINDOW_OBJECT *window = layer->Edit_Settings())
			UI_WINDOW_OBJECT::windowManager->Add(static_cast<UIW_WINDOW *>(window));
}

// With 5 times, a step of +1 from time 3 posts 4, while from time 5 it gives 6 and posts nothing.
// A step of -1 from time 1 gives 0 and is dropped as well. A current time of 0 means that no time
// is known, so there is nothing to step from.
void Step_Output_Time(UIW_WINDOW *owner, int current, int times, int step)
{
	if (current < 1)
		return;
	int next = current + step;
	if (next >= 1 && (step < 0 || next <= times))
		Post_Number_Event(owner, OUTPUT_TIME_CHOSEN, next);
}

const char *Output_Time_Unit(const MODEL_UNITS *units)
{
	static const char *const UNIT_TEXT[5] = {"(sec)", "(min)", "(hrs)", "(day)", "(yrs)"};
	// The model's time unit is an index into the table, so 3 gives "(day)"; missing units or an
	// index outside 0 to 4 give an empty text.
	return units && units->time >= 0 && units->time < 5 ? UNIT_TEXT[units->time] : "";
}

int Asked_Output_Time(UI_WINDOW_OBJECT *owner, REQUEST<int> request)
{
	// A request code of 0 means none was set, so the owner is not asked and the answer is 0, which
	// the callers take as no output time.
	const int *time = request.code ? Ask(owner, request) : nullptr;
	return time ? *time : 0;
}

std::string Output_Time_Caption(RESULT_TIMES *reader, int t, const MODEL_UNITS *units, const char *lead)
{
	return Gv_Format("%s Time :%s %s Stress period : %i Time step : %i", lead, Output_Time_Text(reader->Time(t)).c_str(),
		Output_Time_Unit(units), reader->Stress_Period(t), reader->Time_Step(t));
}

std::string Output_Time_Text(double time)
{
	// Rounded to the significant digits a 4-byte real holds.
	double rounded = std::strtod(Gv_Format("%.*g", FLT_DIG, time).c_str(), nullptr);
	std::string text = Gv_Format("%13.5f", rounded);
	// The fixed width of 13 pads short numbers on the left, and these blanks would show as a gap
	// in the caption.
	text.erase(0, text.find_first_not_of(' '));
	return text;
}

void CONTOUR_POST_MODULE::Time_Caption()
{
	const MODEL_UNITS *units =
		Ask(owner, RET_MODEL_UNITS);
	// A view that has not set a reader falls back on the owner's head results, and the adapter is
	// then kept for later calls.
	if (!reader && owner)
		Set_Reader(Ask(owner, RET_HEAD_DATA));
	// Without the heads (the results not loaded, or taken down) there is no time to show.
	if (!units || !reader || !status_bar)
		return;
	std::string caption = Output_Time_Caption(reader.get(), Output_Time(), units);
	status_bar->Information(HINT_SET_SAVED, const_cast<char *>(caption.c_str()));
}

int CONTOUR_POST_MODULE::Edit_Pending() const
{
	switch (edit_state)
	{
	case CN_ADD_LABEL:
	case LABEL_PICK:
	case CN_ADD_CONTOUR:
	case CN_DELETE_CONTOUR:
	case CP_DELETE_CUSTOM:
	case CP_MOVE_LABEL:
		return 1;
	default:
		return 0;
	}
}

EVENT_TYPE CONTOUR_POST_MODULE::Export_Layer(int mode)
{
	if (!contour_layer)
		return S_UNKNOWN;
	UI_EVENT send(EXPORT);
	send.data = new int(mode);
	return contour_layer->Object_Event(send);
}

void CONTOUR_POST_MODULE::Delete_Custom_Contours()
{
	if (!contour_layer)
		return;
	DLLIST<GRAPHIC_OBJECT> *objects = contour_layer->Objects();
	GRAPHIC_OBJECT *object = objects->First();
	// After a removal the loop tests Current() without stepping on, so two custom contours in a
	// row are both examined and removed.
	while (object)
		if (object->flags & CONTOUR_CUSTOM)
		{
			objects->Remove();
			object = objects->Current();
		}
		else
			object = objects->Next();
	// Taking out the drawn objects alone would leave their levels in the calculator's settings, so
	// both are cleared before the redraw.
	if (CN_LCALC *calculator = dynamic_cast<CN_LCALC *>(contour_layer->Calculator()))
		calculator->Settings()->Clear_Custom_Levels();
	Post(REDRAW_VIEW);
}


EVENT_TYPE CONTOUR_POST_MODULE::Event(const UI_EVENT &event)
{
	EVENT_TYPE type = event.type;
	switch (type)
	{
	case KEY_EVENT:
		// Escape drops the pending edit, but the key still goes on to the cell-edit base, which
		// may have its own use for it.
		if ((event.message.message == WM_KEYDOWN || event.message.message == WM_SYSKEYDOWN) &&
			event.key.value == VK_ESCAPE && Edit_Pending())
			edit_state = 0;
		return CELL_EDIT_MODULE::Event(event);
	case POINTER_EVENT:
		return Pointer_Event(event);
	case CN_ADD_CONTOUR:
	case CN_DELETE_CONTOUR:
	case CN_ADD_LABEL:
	case LABEL_PICK:
	case CP_MOVE_LABEL:
		// The event code itself becomes the state; Pointer_Event later sends that same code to the
		// contour layer for adding and deleting.
		edit_state = type;
		return type;
	case CP_DELETE_CUSTOM:
		Delete_Custom_Contours();
		return type;
	case CO_LABELS_AGAIN:
		if (contour_layer && owner)
		{
			if (CONTOUR_SERVICES *services = Contour_Services())
				services->Create_Labels(owner, contour_layer);
			if (auto *labels = Ask(owner, RET_LABELS_LAYER))
				if (auto *calc_layer = dynamic_cast<CONTOUR_CALC_LAYER *>(labels))
					calc_layer->Set_Modified(1);
		}
		return type;
	case EXPORT:
		return Export_Layer(0);
	case CP_EXPORT_FILE_ALL:
		return Export_Layer(2);
	case CP_EXPORT_FILE_ACTIVE:
		return Export_Layer(1);
	case CP_EXPORT_ACTIVE:
		// A menu choice does not export yet. It is posted to the owner as CP_EXPORT_CHOSEN with
		// its number, and the file dialog step starts from that event.
		Post_Number_Event(owner, CP_EXPORT_CHOSEN, 1);
		return type;
	case CP_EXPORT_ALL:
		Post_Number_Event(owner, CP_EXPORT_CHOSEN, 2);
		return type;
	case CP_INSPECT_CELL:
		Open_Inspector();
		return type;
	case REFRESH_VIEW:
	{
		// The view shows another time or slice: the inspector's cell is told as it shows now.
		EVENT_TYPE answer = RESULT_VIEW_MODULE::Event(event);
		if (CELL_INSPECTOR *open = inspector.Window())
			open->Report_Again();
		return answer;
	}
	case CP_EXPORT_CHOSEN:
	{
		// The event's int is owned from here on and freed on return; an event without data counts
		// as choice 0.
		std::unique_ptr<int> choice(static_cast<int *>(event.data));
		Open_Export_Dialog(choice ? *choice : 0);
		return type;
	}
	default:
		return RESULT_VIEW_MODULE::Event(event);
	}
}

EVENT_TYPE CONTOUR_POST_MODULE::Pointer_Event(const UI_EVENT &event)
{
	double px = 0.0, py = 0.0;
	// The inspector follows the pointer before any button is looked at, so it keeps up during
	// edits and drags too.
	if (Inspector() && Map_Position(event, px, py))
		inspector.Follow(px, py);
	RAW_CODE raw = event.rawCode;
	// The change flag tells a press from a button merely held: down with change is a press, down
	// without change is held, and change without down is a release.
	int left_pressed = (raw & M_LEFT) && (raw & M_LEFT_CHANGE);
	int right_pressed = (raw & M_RIGHT) && (raw & M_RIGHT_CHANGE);
	if (right_pressed && tool != 4 && tool != 5 && contour_layer && contour_layer->Calculator() &&
		contour_layer->Calculator()->Has_Data())
	{
		// With no edit pending a right click opens the menu; with one pending it ends that edit
		// instead, and the click continues to the base class.
		if (edit_state == 0)
		{
			Set_Tool(NO_TOOL);
			Open_Edit_Menu(event);
			return event.type;
		}
		if (Edit_Pending())
			edit_state = 0;
		return CELL_EDIT_MODULE::Event(event);
	}
	// Reached when the menu is ruled out, by tool 4 or 5 or by a layer without data; a right click
	// must still be able to end a pending edit.
	if (right_pressed && Edit_Pending())
	{
		edit_state = 0;
		return CELL_EDIT_MODULE::Event(event);
	}
	DRAWING_LAYER *labels =
		Ask(owner, RET_LABELS_LAYER);
	// A picked label follows the held button and is placed again where it is let go.
	int left_held = (raw & M_LEFT) && !(raw & M_LEFT_CHANGE);
	int left_released = !(raw & M_LEFT) && (raw & M_LEFT_CHANGE);
	if (edit_state == CP_MOVE_LABEL && (left_held || left_released) && contour_layer && device &&
		Map_Position(event, px, py))
	{
		UI_EVENT send(left_held ? LABEL_DRAG : LABEL_DROP);
		send.position = event.position;
		// While the button is held the event ends here whatever the layer answers. On release, an
		// answer of -2 also ends it, and no label is added.
		if (contour_layer->Object_Event(send) == -2 || left_held)
			return event.type;
		// The label is placed again in world coordinates at the release point, through the same
		// event that adds a new label.
		double *point = new double[2];
		device->Device_To_World(px, py, &point[0], &point[1]);
		UI_EVENT add(CN_ADD_LABEL);
		add.data = point;
		contour_layer->Object_Event(add);
		if (labels && labels->Visible())
			labels->Draw_Layer(1);
		return event.type;
	}
	// Past this test there is a fresh left press with an edit pending, a layer and a device to
	// work on, and a position inside the drawing. Everything else belongs to the cell-edit base.
	if (!left_pressed || !Edit_Pending() || !contour_layer || !device || !Map_Position(event, px, py) ||
		!In_Draw_Region(px, py))
		return CELL_EDIT_MODULE::Event(event);
	switch (edit_state)
	{
	case CN_ADD_CONTOUR:
	case CN_DELETE_CONTOUR:
	case CN_ADD_LABEL:
	{
		double *point = new double[2];
		device->Device_To_World(px, py, &point[0], &point[1]);
		UI_EVENT send(edit_state);
		send.data = point;
		// A point the layer does not take is offered to the base class. Otherwise the labels are
		// redrawn if visible, since the edit may have changed them.
		if (contour_layer->Object_Event(send) == S_UNKNOWN)
			return CELL_EDIT_MODULE::Event(event);
		if (labels && labels->Visible())
			labels->Draw_Layer(1);
		return event.type;
	}
	case LABEL_PICK:
	case CP_MOVE_LABEL:
	{
		LABELS_LAYER *label_layer = dynamic_cast<LABELS_LAYER *>(labels);
		if (!label_layer)
			return CELL_EDIT_MODULE::Event(event);
		// Deleting sends LABEL_PICK and moving sends LABEL_SELECT. The state stays set afterwards,
		// so the drag and release that follow still find the move pending.
		UI_EVENT send(edit_state == LABEL_PICK ? LABEL_PICK : LABEL_SELECT);
		send.position = event.position;
		EVENT_TYPE answer = label_layer->Object_Event(send);
		if (answer == -2 && edit_state == CP_MOVE_LABEL)
			answer = label_layer->Object_Event(send);
		return answer == -2 ? CELL_EDIT_MODULE::Event(event) : event.type;
	}
	default:
		return CELL_EDIT_MODULE::Event(event);
	}
}

void CONTOUR_POST_MODULE::Open_Edit_Menu(const UI_EVENT &event)
{
	edit_menu.reset(new POPUP_CHOICE_MENU);
	edit_menu->Add_Choice("Add contour(s)", CN_ADD_CONTOUR);
	edit_menu->Add_Choice("Delete contour(s)", CN_DELETE_CONTOUR);
	edit_menu->Add_Choice("Delete all custom", CP_DELETE_CUSTOM);
	auto *labels = Ask(owner, RET_LABELS_LAYER);
	// Label edits are offered only while the labels can be seen, as the user has to click on them.
	if (labels && labels->Visible())
	{
		*edit_menu + new UIW_POP_UP_ITEM;
		edit_menu->Add_Choice("Add label(s)", CN_ADD_LABEL);
		edit_menu->Add_Choice("Delete label(s)", LABEL_PICK);
		edit_menu->Add_Choice("Move label(s)", CP_MOVE_LABEL);
	}
	edit_menu->Open(event.position.column - 3, event.position.line - 3);
}

// ---------------------------------------------------------------- Select Output Time

UIW_WINDOW *Select_Output_Time_Window(UIW_WINDOW *, int selected, RESULT_TIMES *reader, const MODEL_UNITS *units)
{
	// The times are copied into a list for the dialog, which is not handed the reader. Entry 0
	// holds output time 1, and without a reader the list is empty.
	std::vector<OUTPUT_TIME> times;
	for (int t = 1; reader && t <= reader->Times(); ++t)
		times.push_back(OUTPUT_TIME{reader->Time(t), reader->Stress_Period(t), reader->Time_Step(t)});
	return new SELECT_OUTPUT_TIME_DIALOG(selected, times, units);
}
