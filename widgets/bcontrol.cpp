/*
 * Builds the program's message boxes, turns their buttons into answers, and switches and traces
 * the mouse pointer. A box starts as a MESSAGE_LAYOUT, a list of placed items worked out in
 * character cells, which LAYOUT_DIALOG makes into kit objects. A pressed button comes back as an
 * event and goes one of two ways: translated into a close and follow-up events for the queue, or
 * kept as the answer for a caller blocked in Wait_For. The pointer functions work on the
 * POINTER_DEVICE interface, with the kit's mouse put behind it for one call at a time; the old
 * state they return is what restores the pointer later.
 */
#include "widgets/bcontrol.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/tracelog.h"
#include "kit/uiw_button.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_icon.h"
#include "kit/ui_msg.h"
#include "kit/uiw_prompt.h"
#include "kit/uiw_text.h"
#include "widgets/events.h"
#include "widgets/helpbtn.h"

namespace
{
struct STATE_NAME
{
	int code;
	// Used as a printf format with the code as its one argument, so it must hold exactly one %i.
	const char *format;
};

const STATE_NAME state_names[] = {
	{-1200, "DM_VIEW [%i]"},
	{-1201, "DM_EDIT [%i]"},
	{-1202, "DM_WAIT [%i]"},
	{-1203, "DM_MOVE [%i]"},
	{-1204, "DM_HORIZONTAL [%i]"},
	{-1205, "DM_VERTICAL [%i]"},
	{-1206, "DM_DIAGONAL_ULLR [%i]"},
	{-1207, "DM_DIAGONAL_LLUR [%i]"},
	{-1208, "DM_POSITION [%i]"},
	{-1209, "DM_CANCEL [%i]"},
	{-1210, "DM_DRAG_MOVE [%i]"},
	{-1211, "DM_DRAG_COPY [%i]"},
	{-1212, "DM_DRAG_MOVE_MULTIPLE [%i]"},
	{-1213, "DM_DRAG_COPY_MULTIPLE [%i]"},
	{-1000, "D_OFF [%i]"},
	{-1001, "D_ON [%i]"},
	{-1002, "D_HIDE [%i]"},
	{-1003, "D_ACTIVATE [%i]"},
	{-1004, "D_DEACTIVATE [%i]"},
};
}

// Writes a state's name and number: -1202 gives "DM_WAIT [-1202]", a code outside the table such
// as 7 gives "UNKNOWN [7]". Text longer than `size` is cut but still terminated; a null or
// zero-sized buffer is left alone.
void Mouse_State_Text(int code, char *text, size_t size)
{
	if (!text || size == 0)
		return;
	const char *format = "UNKNOWN [%i]";
	for (const STATE_NAME &name : state_names)
		if (name.code == code)
			format = name.format;
	std::snprintf(text, size, format, code);
}

static const char trace_module[] = "bcontrol.cpp";

// One trace line with the state texts filled in (only while tracing is on).
static void Trace_States(const char *format, int level, int first, int second = 0)
{
	if (!gv_trace_flag)
		return;
	char a[MOUSE_STATE_TEXT_SIZE], b[MOUSE_STATE_TEXT_SIZE], line[160];
	Mouse_State_Text(first, a, sizeof a);
	// Filled even for a format with a single %s, where snprintf ignores the surplus argument.
	Mouse_State_Text(second, b, sizeof b);
	std::snprintf(line, sizeof line, format, a, b);
	// __LINE__ is the same for every trace made here, so the format text has to say which function
	// it came from.
	Trace_Log(line, trace_module, __LINE__, level);
}

// Switches the pointer to a state unless it shows it already; answers the old state.
static int Pointer_Set(POINTER_DEVICE *mouse, int state, const char *name, int level)
{
	// Without a mouse the old state is answered as 0.
	if (!mouse)
		return 0;
	int old = mouse->State();
	std::string format = std::string(name) + "::old mouse->state: '%s'";
	Trace_States(format.c_str(), level, old);
	if (old != state)
	{
		mouse->Send_State(state);
		format = std::string(name) + "::new mouse->state: '%s'";
		// The state is read back from the device, so the trace shows what it took rather than what
		// it was asked for.
		Trace_States(format.c_str(), level, mouse->State());
	}
	return old;
}

// Keep the returned state and give it to Pointer_Previous_State when the work is done; that
// restores the pointer correctly even when waits are nested.
int Pointer_Wait(POINTER_DEVICE *mouse)
{
	return Pointer_Set(mouse, DM_WAIT, "MOUSE_WAIT", 32);
}

int Pointer_View(POINTER_DEVICE *mouse)
{
	return Pointer_Set(mouse, DM_VIEW, "MOUSE_VIEW", 1);
}

// Sends the state only when it differs from the present one, so restoring after a switch that
// changed nothing costs no device event.
void Pointer_Previous_State(POINTER_DEVICE *mouse, int state)
{
	if (!mouse)
		return;
	int old = mouse->State();
	Trace_States("MOUSE_PREVIOUS_STATE::old mouse->state: '%s'  new mouse->state: '%s'", 1, old, state);
	if (old != state)
	{
		mouse->Send_State(state);
		Trace_States("MOUSE_PREVIOUS_STATE::set mouse poiner to '%s'", 1, state);
	}
}

// Wraps by counting characters, each word followed by one space. With width 10, "hello world foo"
// runs 5, then 6 with the space; "world" would make 11, so "hello " is closed and the count
// restarts at 5. "foo" then reaches 9, and the result is "hello " and "world foo ". Line breaks in
// the text count as plain spaces, a word longer than the width is not broken, and empty or null
// text gives one empty line.
std::vector<std::string> Wrapped_Lines(int width, const char *text)
{
	char buffer[WRAP_BUFFER_SIZE];
	std::strncpy(buffer, text ? text : "", WRAP_BUFFER_SIZE - 1);
	// strncpy leaves no terminator when the text fills the buffer; longer text is cut here.
	buffer[WRAP_BUFFER_SIZE - 1] = 0;

	std::vector<std::string> lines;
	std::string line;
	int running = 0;
	const char *separators = " \t\n\r";
	const char *p = buffer;
	for (;;)
	{
		p += std::strspn(p, separators);
		if (!*p)
			break;
		size_t length = std::strcspn(p, separators);
		std::string word(p, length);
		p += length;
		int n = static_cast<int>(length);
		running += n;
		if (running > width)
		{
			lines.push_back(line);
			line = word + ' ';
			running = n;
		}
		else
		{
			line += word;
			// A line that fills the width exactly gets no trailing space.
			if (running != width)
				line += ' ';
		}
		// The space is counted even where it was not added, so after an exactly full line the
		// count is past the width and the next word must start a new line.
		running += 1;
	}
	lines.push_back(line);
	return lines;
}

int Count_Wrapped_Lines(int width, const char *text)
{
	return static_cast<int>(Wrapped_Lines(width, text).size());
}

// Length in bytes, 0 for null; the drawn width in cells is Kit_Text_Cells.
static int Length(const char *text)
{
	return text ? static_cast<int>(std::strlen(text)) : 0;
}

// The icon and the message: one line when it fits the screen, else its lines wrapped to a
// reading width, and scrolling when they are more than the screen holds. The buttons go on the
// row three above the bottom, centred.
static MESSAGE_LAYOUT One_Line_Layout(const char *title, int left, int top, const char *message)
{
	std::string text = message ? message : "";
	int n = Length(message);
	MESSAGE_LAYOUT layout{title, left, top, n + 10, 6, {}};
	layout.items.push_back({MESSAGE_ITEM::ICON, 2, 1, 0, "WARN", 0});
	// The display gives its columns in pixels, hence the division into cells; 1024 pixels are
	// assumed before a display exists.
	int screen = (UI_WINDOW_OBJECT::display ? UI_WINDOW_OBJECT::display->columns : 1024) / UI_DISPLAY::CELL_WIDTH;
	int cells = Kit_Text_Cells(text);
	int plain = cells + 12 <= screen;
	// A control character, a line break above all, rules out the single prompt and sends even a
	// short message to the wrapping below.
	for (char c : text)
		plain = plain && ((unsigned char)c >= 0x20 && c != 0x7F);
	if (plain)
	{
		// A character a cell, as the message's length gives it, unless the drawn text is
		// wider; never wider than the screen less a margin (many narrow characters).
		layout.width = std::max(cells + 10, std::min(n + 10, screen - 2));
		layout.items.push_back({MESSAGE_ITEM::PROMPT, 8, 1, std::max(n, cells), text, 0});
		return layout;
	}
	std::vector<std::string> lines = Kit_Wrap_Text(text, Kit_Message_Width());
	int widest = 0;
	for (const std::string &line : lines)
		widest = std::max(widest, Kit_Text_Cells(line));
	int rows = static_cast<int>(lines.size());
	if (rows > Kit_Message_Rows())
	{
		rows = Kit_Message_Rows();
		widest += 3; // the scroll bar
		std::string shown;
		for (const std::string &line : lines)
			shown += (shown.empty() ? "" : "\n") + line;
		// For a TEXT item the last field, the event of a button, carries the number of visible
		// rows; Build reads it that way.
		layout.items.push_back({MESSAGE_ITEM::TEXT, 8, 1, widest, shown, rows});
	}
	else
		for (int i = 0; i < rows; ++i)
			layout.items.push_back({MESSAGE_ITEM::PROMPT, 8, 1 + i, Kit_Text_Cells(lines[i]), lines[i], 0});
	layout.width = widest + 10;
	// The text starts on row 1 and the buttons stand at height - 3, so five extra rows leave one
	// blank row between them.
	layout.height = rows + 5;
	return layout;
}

// Uses the layout's final width and height, so it must come after the message is placed. A width
// of 30 and a height of 6 put the button at column 10, row 3.
static void Add_Button(MESSAGE_LAYOUT &layout, const char *text, int event)
{
	layout.items.push_back({MESSAGE_ITEM::BUTTON, (layout.width - 10) / 2, layout.height - 3, 8, text, event});
}

// OK sends the close request itself, so nothing else happens when the box is answered.
MESSAGE_LAYOUT Warning_Layout(int left, int top, const char *message)
{
	MESSAGE_LAYOUT layout = One_Line_Layout("Warning", left, top, message);
	Add_Button(layout, "&OK", S_CLOSE);
	return layout;
}

// OK sends 10000 instead of a close, which Warning_Event_Answer turns into the close and the
// follow-up event.
MESSAGE_LAYOUT Warning_Event_Layout(int left, int top, const char *message)
{
	MESSAGE_LAYOUT layout = One_Line_Layout("Warning", left, top, message);
	Add_Button(layout, "&OK", 10000);
	return layout;
}

MESSAGE_LAYOUT Wrapped_Warning_Layout(int width, const char *message)
{
	// What a width of characters cannot hold fits the screen as any warning does.
	std::string text = message ? message : "";
	// Wrapped_Lines would cut a text of this size and lose its line breaks, so such a message
	// takes the other layout.
	if (text.size() >= WRAP_BUFFER_SIZE || text.find_first_of("\r\n") != std::string::npos)
		return Warning_Layout(5, 5, message);
	// Kit_Message_Width is in pixels while `width` counts characters; a request wider than the
	// reading width is brought down to it.
	width = std::min(width, Kit_Message_Width() / UI_DISPLAY::CELL_WIDTH);
	std::vector<std::string> lines;
	// A word longer than the width (a long path) is broken to it too, so that it can be read
	// inside the window.
	for (const std::string &line : Wrapped_Lines(width, message))
		if (Kit_Text_Cells(line) <= width)
			lines.push_back(line);
		else
			for (const std::string &part : Kit_Wrap_Text(line, width * UI_DISPLAY::CELL_WIDTH))
				lines.push_back(part);
	int count = static_cast<int>(lines.size());
	MESSAGE_LAYOUT layout{"Warning", 5, 5, width + 10, count + 5, {}};
	layout.items.push_back({MESSAGE_ITEM::ICON, 2, 1, 0, "WARN", 0});
	for (int i = 0; i < count; ++i)
		layout.items.push_back({MESSAGE_ITEM::PROMPT, 8, i + 1, static_cast<int>(lines[i].size()), lines[i], 0});
	// The same place Add_Button would choose: the window is width + 10 wide and count + 5 high.
	layout.items.push_back({MESSAGE_ITEM::BUTTON, width / 2, count + 2, 8, "&OK", S_CLOSE});
	return layout;
}

MESSAGE_LAYOUT Save_File_Layout(int left, int top, const char *message)
{
	MESSAGE_LAYOUT layout = One_Line_Layout("Save File", left, top, message);
	// A message shorter than the three buttons would put them outside the window.
	int c = (layout.width - 10 - 24) / 2;
	if (c < 0)
		c = 0;
	if (layout.width < c + 26 + 8 + 2)
		layout.width = c + 26 + 8 + 2;
	layout.items.push_back({MESSAGE_ITEM::BUTTON, c, layout.height - 3, 8, "&Yes", SAVE_FILE_WINDOW::OK_EVENT});
	// "No" sends CANCEL_EVENT, while the button labelled Cancel sends CANCEL_ANSWER; the two must
	// not be swapped when answers are handled.
	layout.items.push_back({MESSAGE_ITEM::BUTTON, c + 13, layout.height - 3, 8, "&No", SAVE_FILE_WINDOW::CANCEL_EVENT});
	layout.items.push_back({MESSAGE_ITEM::BUTTON, c + 26, layout.height - 3, 8, "Cancel", SAVE_FILE_WINDOW::CANCEL_ANSWER});
	return layout;
}

// The events to post for a button's event, in order. An empty list means the event is no answer,
// and LAYOUT_DIALOG::Answer then gives it to the base dialog.
std::vector<int> Warning_Event_Answer(int event, int follow_up)
{
	if (event == 10000)
		return {S_CLOSE, follow_up};
	return {};
}

// Yes saves, No loads and then posts the follow-up if there is one, Cancel only closes.
// SAVE_FILE_WINDOW::Event handles Yes itself, and a No with a follow-up differently, so a change
// here may need one there.
std::vector<int> Save_File_Answer(int event, int follow_up)
{
	if (event == SAVE_FILE_WINDOW::OK_EVENT)
		return {S_CLOSE, SAVE_DATA};
	if (event == SAVE_FILE_WINDOW::CANCEL_EVENT)
		return follow_up ? std::vector<int>{S_CLOSE, LOAD_DATA, follow_up} : std::vector<int>{S_CLOSE, LOAD_DATA};
	if (event == SAVE_FILE_WINDOW::CANCEL_ANSWER)
		return {S_CLOSE};
	return {};
}

// Places the lines from column 8, row 1, where the layouts put their text beside the icon. The
// window must be high enough for Count_Wrapped_Lines of the same width and text.
void Add_Wrapped_Prompts(UIW_WINDOW *window, int width, const char *text)
{
	if (!window)
		return;
	std::vector<std::string> lines = Wrapped_Lines(width, text);
	for (size_t i = 0; i < lines.size(); ++i)
		window->Add(new UIW_PROMPT(8, static_cast<int>(i) + 1, lines[i].c_str()));
}

// Discards its arguments, though callers still evaluate them.
int Debug_Printf(INSTANCE_COUNTER *, const char *, ...)
{
	return 0;
}

// Answers the first device of the type in the manager's list, null when there is none or no
// manager.
UI_DEVICE *Find_Device(DEVICE_TYPE type, UI_EVENT_MANAGER *eventManager)
{
	if (!eventManager)
		return nullptr;
	for (UI_DEVICE *device = eventManager->First(); device; device = device->Next())
		if (device->type == type)
			return device;
	return nullptr;
}

namespace
{
// The kit's mouse device seen through the pointer functions.
class KIT_MOUSE : public POINTER_DEVICE
{
public:
	explicit KIT_MOUSE(UI_EVENT_MANAGER *eventManager) : device(Find_Device(E_MOUSE, eventManager)) {}
	// State and Send_State use the device unchecked, so callers must pass this result on: it is
	// null without a mouse, which the pointer functions accept.
	POINTER_DEVICE *Found() { return device ? this : nullptr; }
	int State() const override { return device->state; }
	void Send_State(int state) override { device->Event(UI_EVENT(state)); }

private:
	UI_DEVICE *device;
};
}

// Returns the state to hand to MOUSE_PREVIOUS_STATE afterwards, 0 without a mouse.
EVENT_TYPE MOUSE_WAIT(UI_EVENT_MANAGER *eventManager)
{
	KIT_MOUSE mouse(eventManager);
	return Pointer_Wait(mouse.Found());
}

EVENT_TYPE MOUSE_VIEW(UI_EVENT_MANAGER *eventManager)
{
	KIT_MOUSE mouse(eventManager);
	return Pointer_View(mouse.Found());
}

void MOUSE_PREVIOUS_STATE(UI_EVENT_MANAGER *eventManager, EVENT_TYPE state)
{
	KIT_MOUSE mouse(eventManager);
	Pointer_Previous_State(mouse.Found(), state);
}

// Acts only when the item is selected: reads the item's value and queues it as a chosen event. The
// code passes through unchanged in every case, so the kit goes on as if nothing had been added.
EVENT_TYPE Post_Item_Event(UI_WINDOW_OBJECT *object, UI_EVENT &, EVENT_TYPE ccode)
{
	if (ccode != L_SELECT || !object || !UI_WINDOW_OBJECT::eventManager)
		return ccode;
	EVENT_TYPE value = 0;
	object->Information(I_GET_VALUE, &value);
	UI_WINDOW_OBJECT::eventManager->Put(UI_EVENT::Chosen(value));
	return ccode;
}

// A layout with a warning or question icon is a message box: the kit keeps it above every
// window opened while it is up and gives it the program's keys until it is answered.
static int Message_Box_Layout(const MESSAGE_LAYOUT &layout)
{
	for (const MESSAGE_ITEM &item : layout.items)
		if (item.kind == MESSAGE_ITEM::ICON && (item.text == "WARN" || item.text == "Q_MARK"))
			return 1;
	return 0;
}

LAYOUT_DIALOG::LAYOUT_DIALOG(const MESSAGE_LAYOUT &layout)
	: BASE_DIALOG(layout.left, layout.top, layout.width, layout.height, WOF_NO_FLAGS,
		  WOAF_NO_SIZE | WOAF_DIALOG_OBJECT | (Message_Box_Layout(layout) ? WOAF_MODAL : WOAF_NO_FLAGS))
{
	Add(new UIW_BORDER);
	Add(new UIW_SYSTEM_BUTTON);
	Add(new UIW_TITLE(layout.title.c_str()));
	Build(layout);
}

// Merges an earlier box's message into this one before it is shown, so that the user answers one
// box. Returns 1 when this box now says both; 0 leaves it as it was, because the other is no
// layout dialog, has no warning text, or this one is already on the screen or cannot put a cause
// first.
int LAYOUT_DIALOG::Take_In(UIW_WINDOW *earlier)
{
	LAYOUT_DIALOG *box = dynamic_cast<LAYOUT_DIALOG *>(earlier);
	if (!box || box->warning.empty() || Is_Shown())
		return 0;
	MESSAGE_LAYOUT layout;
	if (warning.empty())
	{
		// A question asked over what went wrong (a failed save's reason) says it first.
		if (!Say_First(box->warning, layout))
			return 0;
	}
	else
	{
		// A message the box says already (a save tried again that failed again) is said once:
		// a box that grew with each would soon be taller than the screen.
		const std::string joined = "\n" + box->warning + "\n";
		// The line breaks around both texts make only whole lines match: "Save failed" is found in
		// "Disk full\nSave failed", but "Save" is not.
		if (joined.find("\n" + warning + "\n") != std::string::npos)
			warning = box->warning;
		else
			warning = box->warning + "\n" + warning;
		layout = Warning_Layout(5, 5, warning.c_str());
	}
	Destroy();
	// These pointers refer to objects of the old contents; Build fills the list again for the new
	// ones.
	check_boxes.clear();
	// The box was sized (in pixels) when it was made: it takes the joined message's size
	// through the window manager, which knows what its region is in.
	if (windowManager)
		windowManager->Resize(this, layout.width, layout.height);
	Build(layout);
	return 1;
}

// Makes the kit objects of a layout, for a new box and again when Take_In joins messages. An
// item's `event` depends on its kind: the event a button sends, whether a check box starts
// checked, or the visible rows of a text.
void LAYOUT_DIALOG::Build(const MESSAGE_LAYOUT &layout)
{
	for (const MESSAGE_ITEM &item : layout.items)
	{
		switch (item.kind)
		{
		case MESSAGE_ITEM::ICON:
			Add(new UIW_ICON(item.column, item.row, item.text.c_str()));
			break;
		case MESSAGE_ITEM::PROMPT:
			Add(new UIW_PROMPT(item.column, item.row, item.text.c_str()));
			break;
		case MESSAGE_ITEM::BUTTON:
		{
			HELP_BUTTON *button = new HELP_BUTTON(item.column, item.row, item.width, item.text.c_str(),
				BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr, item.event);
			Add(button);
			// A box's first answer has the keys: Enter (or the space bar) gives it.
			if (!current && (woAdvancedFlags & WOAF_MODAL))
				current = button;
			break;
		}
		case MESSAGE_ITEM::CHECK_BOX:
		{
			UIW_BUTTON *box = new UIW_BUTTON(item.column, item.row, item.width, item.text.c_str(), BTF_CHECK_BOX);
			if (item.event)
				box->woStatus |= WOS_SELECTED;
			check_boxes.push_back(box);
			Add(box);
			break;
		}
		case MESSAGE_ITEM::TEXT:
			Add(new UIW_TEXT(item.column, item.row, item.width, item.event, item.text.c_str(), -1, WNF_NO_WRAP,
				WOF_VIEW_ONLY));
			break;
		}
	}
	if (windowManager)
		windowManager->Center(this);
}

// Queues an event without a target, unlike Post_Close, which addresses this dialog.
void LAYOUT_DIALOG::Post(EVENT_TYPE type)
{
	if (eventManager)
		eventManager->Put(UI_EVENT(type));
}

// Posts the events in list order, the close to this dialog and the rest to whoever takes them.
// With nothing to post, the event gets the base dialog's usual handling.
EVENT_TYPE LAYOUT_DIALOG::Answer(const UI_EVENT &event, const std::vector<int> &posts)
{
	if (posts.empty())
		return BASE_DIALOG::Event(event);
	for (int type : posts)
		if (type == S_CLOSE)
			Post_Close();
		else
			Post(type);
	return event.type;
}

EVENT_TYPE WARNING_EVENT_WINDOW::Event(const UI_EVENT &event)
{
	// 10000 is also BASE_DIALOG's OK_EVENT; translating it here first keeps the base's own
	// store-and-close from taking it.
	return Answer(event, Warning_Event_Answer(event.type, event_code));
}

// The wrapped form has its own position, so `left` and `top` count only for a short message. The
// caller gets a new window that is not yet shown.
LAYOUT_DIALOG *Fitting_Warning_Window(int left, int top, const char *message)
{
	if (Length(message) <= WARNING_COLUMNS)
		return new WARNING_WINDOW(left, top, message);
	return new WRAPPED_WARNING_WINDOW(WARNING_COLUMNS, message);
}

// While Wait_For runs, an awaited event is recorded instead of acted on. The first one counts;
// later ones are swallowed, so a second press cannot change the answer.
EVENT_TYPE LAYOUT_DIALOG::Event(const UI_EVENT &event)
{
	for (EVENT_TYPE awaited_answer : awaited)
		if (event.type == awaited_answer)
		{
			if (!answer)
				answer = event.type;
			return event.type;
		}
	return BASE_DIALOG::Event(event);
}

// Shows the box and blocks until one of the events arrives. Returns 0 when there is no window
// manager or the box was closed without an answer, so 0 cannot serve as an answer itself.
EVENT_TYPE LAYOUT_DIALOG::Wait_For(const std::vector<EVENT_TYPE> &answers)
{
	if (!windowManager)
		return 0;
	awaited = answers;
	answer = 0;
	// Closed another way, it stays the asker's to delete.
	woAdvancedFlags |= WOAF_NO_DESTROY;
	windowManager->Modal_Wait(this, [this] { return answer != 0; });
	// An answer only ends the wait; the box is still up and has to be taken off here.
	if (windowManager->Is_Shown(this))
		windowManager->Subtract(this);
	// With the list empty, events get the ordinary handling again.
	awaited.clear();
	return answer;
}

EVENT_TYPE SAVE_FILE_WINDOW::Event(const UI_EVENT &event)
{
	// A caller blocked in Ask wants only the answer; the save and load events below would do the
	// work a second time.
	if (Waiting())
		return LAYOUT_DIALOG::Event(event);
	if (event.type == CANCEL_EVENT && event_code && windowManager)
	{
		// The follow-up comes once what reading the work back says (if anything) is answered.
		std::vector<int> posts = Save_File_Answer(event.type, event_code);
		// The last entry is the follow-up, present because event_code is not 0; it is taken off
		// here and handed to the window manager below.
		posts.pop_back();
		Answer(event, posts);
		windowManager->Post_After_Boxes(UI_EVENT(event_code));
		return event.type;
	}
	if (event.type != OK_EVENT)
		return Answer(event, Save_File_Answer(event.type, event_code));
	// The follow-up goes with the save: it comes only once the save is done.
	Post_Close();
	// The follow-up travels inside the save event instead of being queued behind it.
	UI_EVENT save(SAVE_DATA, event_code);
	if (eventManager)
		eventManager->Put(save);
	return event.type;
}

EVENT_TYPE SAVE_FILE_WINDOW::Ask()
{
	// Accepts the box's own button events and the DLG_ codes alike, and answers in DLG_ codes. A
	// box closed without an answer counts as Cancel.
	switch (Wait_For({OK_EVENT, CANCEL_EVENT, CANCEL_ANSWER, DLG_YES, DLG_NO, DLG_CANCEL}))
	{
	case OK_EVENT:
	case DLG_YES:
		return DLG_YES;
	case CANCEL_EVENT:
	case DLG_NO:
		return DLG_NO;
	default:
		return DLG_CANCEL;
	}
}

namespace {

// The buttons side by side, centred on the row three above the bottom; the window widens to
// hold them.
void Add_Button_Row(MESSAGE_LAYOUT &layout, const std::vector<QUESTION_WINDOW::ANSWER> &buttons)
{
	int needed = 0;
	for (const QUESTION_WINDOW::ANSWER &button : buttons)
		needed += button.width + 2;
	if (layout.width < needed + 4)
		layout.width = needed + 4;
	int column = (layout.width - needed) / 2;
	for (const QUESTION_WINDOW::ANSWER &button : buttons)
	{
		layout.items.push_back({MESSAGE_ITEM::BUTTON, column, layout.height - 3, button.width, button.text, button.event});
		column += button.width + 2;
	}
}

} // namespace

// `leaving` chooses the last sentence and the buttons together: No is offered on leaving,
// otherwise keeping the files on disk. The line breaks in the text make One_Line_Layout wrap it,
// and scroll it when the list of files is long.
MESSAGE_LAYOUT Changed_Files_Layout(const std::vector<std::string> &files, int leaving)
{
	std::string text = "These files of the project were changed on disk since they were read or saved here:";
	for (const std::string &file : files)
		text += "\n" + file;
	text += leaving ? "\nOverwrite them with the work here, save the project under another name, or leave without "
	                  "saving (No: the files on disk are kept as they are)?"
	                : "\nOverwrite them with the work here, keep the files on disk (they are read again, and the work "
	                  "here since it was last saved is dropped), or save the project under another name?";
	MESSAGE_LAYOUT layout = One_Line_Layout("Files Changed on Disk", 5, 5, text.c_str());
	if (leaving)
		Add_Button_Row(layout, {{"&Overwrite", 11, CHANGED_FILES_WINDOW::OVERWRITE},
								   {"Save &As", 10, CHANGED_FILES_WINDOW::SAVE_AS}, {"&No", 8, CHANGED_FILES_WINDOW::LEAVE},
								   {"Cancel", 8, CHANGED_FILES_WINDOW::CANCEL}});
	else
		Add_Button_Row(layout, {{"&Overwrite", 11, CHANGED_FILES_WINDOW::OVERWRITE},
								   {"&Keep the files on disk", 24, CHANGED_FILES_WINDOW::KEEP},
								   {"Save &As", 10, CHANGED_FILES_WINDOW::SAVE_AS}, {"Cancel", 8, CHANGED_FILES_WINDOW::CANCEL}});
	return layout;
}

CHANGED_FILES_WINDOW::CHANGED_FILES_WINDOW(const std::vector<std::string> &files, int leaving)
	: LAYOUT_DIALOG(Changed_Files_Layout(files, leaving))
{
}

EVENT_TYPE CHANGED_FILES_WINDOW::Ask()
{
	// Waits for the events of both button sets, since the window does not keep which one it shows;
	// closing it counts as Cancel.
	EVENT_TYPE chosen = Wait_For({OVERWRITE, KEEP, SAVE_AS, LEAVE, CANCEL});
	return chosen ? chosen : CANCEL;
}

// The base is built before the members exist, so its layout comes from the parameters. Title,
// message and answers are kept so that Say_First can lay the question out again.
QUESTION_WINDOW::QUESTION_WINDOW(const char *title_, const std::string &message_, const std::vector<ANSWER> &answers_)
	: LAYOUT_DIALOG(Question_Layout(title_, message_, answers_)), title(title_ ? title_ : ""), message(message_),
	  answers(answers_)
{
}

// Puts the cause above the question and keeps the joined text, so a further cause would go above
// both. Returning 1 tells Take_In to rebuild the box from `layout`.
int QUESTION_WINDOW::Say_First(const std::string &cause, MESSAGE_LAYOUT &layout)
{
	message = cause + "\n" + message;
	layout = Question_Layout(title.c_str(), message, answers);
	return 1;
}

MESSAGE_LAYOUT QUESTION_WINDOW::Question_Layout(
	const char *title, const std::string &message, const std::vector<ANSWER> &answers)
{
	MESSAGE_LAYOUT layout = One_Line_Layout(title, 5, 5, message.c_str());
	Add_Button_Row(layout, answers);
	return layout;
}

EVENT_TYPE QUESTION_WINDOW::Ask()
{
	std::vector<EVENT_TYPE> events;
	for (const ANSWER &answer : answers)
		events.push_back(answer.event);
	EVENT_TYPE chosen = Wait_For(events);
	// Closing the box without an answer counts as its last button, so a list of answers should end
	// with the one that changes nothing. A question with no answers gives 0.
	return chosen || answers.empty() ? chosen : answers.back().event;
}

// The order matters: the first button gets the keys, the last is what closing the box means.
// Without `retry` the first is Save As.
std::vector<QUESTION_WINDOW::ANSWER> NOT_SAVED_WINDOW::Answers(int retry)
{
	std::vector<ANSWER> answers;
	if (retry)
		answers.push_back({"&Yes", 8, TRY_AGAIN});
	answers.push_back({"Save &As", 10, SAVE_AS});
	answers.push_back({"&No", 8, LEAVE});
	answers.push_back({"Cancel", 8, CANCEL});
	return answers;
}

NOT_SAVED_WINDOW::NOT_SAVED_WINDOW(const std::string &message, int retry)
	: QUESTION_WINDOW("Save File", message, Answers(retry))
{
}

// The flag has to change before the object is told, and the redraw comes last to show it. A field
// switched off here is also passed over by BASE_DIALOG's range check and its search for the first
// key object. `object` must not be null.
void Show_Selectable(UI_WINDOW_OBJECT *object, int on)
{
	if (on)
		object->woFlags &= ~WOF_NON_SELECTABLE;
	else
		object->woFlags |= WOF_NON_SELECTABLE;
	object->Information(I_CHANGED_FLAGS, nullptr);
	object->Redisplay();
}
