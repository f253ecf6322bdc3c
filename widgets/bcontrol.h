// Shared user-interface services: pointer states around long work, their trace names,
// the menu-item user function, the program's message windows and word wrapping.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "kit/ui_win.h"
#include "widgets/basedlg.h"

class UIW_BUTTON;

// Room for any state text ("DM_DRAG_COPY_MULTIPLE [-1213]").
const size_t MOUSE_STATE_TEXT_SIZE = 48;

// Writes the state's trace text ("DM_WAIT [-1202]", "UNKNOWN [-999]") into text, cut
// to fit size bytes with the terminator.
void Mouse_State_Text(int code, char *text, size_t size);

// The mouse as the pointer functions see it: the kit's input device of type 30, whose
// state is the pointer shape and which takes a new state from an event of that number.
class POINTER_DEVICE
{
public:
	virtual ~POINTER_DEVICE() {}
	virtual int State() const = 0;
	virtual void Send_State(int state) = 0;
};

// Long work is bracketed by Pointer_Wait ... Pointer_Previous_State(saved). Without a
// mouse (null) the wait answers 0 and nothing is sent; a state the mouse already has is
// not sent again. With tracing on, each writes its old and new states to the trace log.
int Pointer_Wait(POINTER_DEVICE *mouse);
int Pointer_View(POINTER_DEVICE *mouse);
void Pointer_Previous_State(POINTER_DEVICE *mouse, int state);

// Messages are wrapped from a work buffer of this many characters (terminator
// included); a longer message is cut to fit.
const size_t WRAP_BUFFER_SIZE = 512;

// The lines of a message wrapped to a width (whole words; one blank between words;
// a word longer than the width stands alone); at least one line.
std::vector<std::string> Wrapped_Lines(int width, const char *text);
int Count_Wrapped_Lines(int width, const char *text);
// Adds the wrapped lines to a window as prompts at column 8, rows 1, 2, 3 ...
void Add_Wrapped_Prompts(UIW_WINDOW *window, int width, const char *text);

// The program's message windows, as the kit builds them: title, size in kit cells,
// icon, prompts and buttons. The window manager centres every one of them, so the
// position a caller gives does not show.
struct MESSAGE_ITEM
{
	enum KIND
	{
		ICON,
		PROMPT,
		BUTTON,
		CHECK_BOX,
		TEXT // a text that scrolls (a message longer than the screen)
	};
	KIND kind;
	int column, row, width;
	std::string text;
	// A button's event: the kit close event (S_CLOSE) or an event sent to the window; a
	// check box's state (1 checked); a text's rows.
	int event;
};

struct MESSAGE_LAYOUT
{
	std::string title;
	int left, top, width, height;
	std::vector<MESSAGE_ITEM> items;
};

// The message windows fit the screen: a message too wide for it, or of several lines, is
// wrapped (its line breaks kept, control characters dropped), and one taller than the
// screen scrolls.
// "Warning" with the message on one line and "&OK" that closes the window.
MESSAGE_LAYOUT Warning_Layout(int left, int top, const char *message);
// "Warning" with the message wrapped to a width.
MESSAGE_LAYOUT Wrapped_Warning_Layout(int width, const char *message);
// "Warning" whose "&OK" (event 10000) closes the window and then posts an event.
MESSAGE_LAYOUT Warning_Event_Layout(int left, int top, const char *message);
// The "Save File" question with "&Yes" (10000), "&No" (10001) and "Cancel" (10002).
MESSAGE_LAYOUT Save_File_Layout(int left, int top, const char *message);

// The events a window posts, in order, when it receives an event; none when the
// event is not its own.
std::vector<int> Warning_Event_Answer(int event, int follow_up);
// The save question's: Yes, its close and the save (SAVE_DATA, which carries the follow-up:
// see SAVE_FILE_WINDOW); No, its close, the work read back (LOAD_DATA) and the follow-up;
// Cancel, its close alone.
std::vector<int> Save_File_Answer(int event, int follow_up);

// The first input device of a type among the event manager's devices, or none.
UI_DEVICE *Find_Device(DEVICE_TYPE type, UI_EVENT_MANAGER *eventManager);

// The kit's mouse (device type 30) behind the pointer functions above.
EVENT_TYPE MOUSE_WAIT(UI_EVENT_MANAGER *eventManager);
EVENT_TYPE MOUSE_VIEW(UI_EVENT_MANAGER *eventManager);
void MOUSE_PREVIOUS_STATE(UI_EVENT_MANAGER *eventManager, EVENT_TYPE state);
// The wait pointer while long work runs: shown from construction to destruction.
class WAIT_CURSOR
{
public:
	explicit WAIT_CURSOR(UI_EVENT_MANAGER *events_) : events(events_), before(MOUSE_WAIT(events_)) {}
	~WAIT_CURSOR() { MOUSE_PREVIOUS_STATE(events, before); }
	WAIT_CURSOR(const WAIT_CURSOR &) = delete;
	WAIT_CURSOR &operator=(const WAIT_CURSOR &) = delete;

private:
	UI_EVENT_MANAGER *events;
	EVENT_TYPE before;
};

// User function of menu items and buttons (the main window's menus too): on selection (1002) posts an event whose type
// is the object's value at the end of the queue. Answers the code unchanged.
EVENT_TYPE Post_Item_Event(UI_WINDOW_OBJECT *object, UI_EVENT &event, EVENT_TYPE ccode);

// A dialog built from a layout: border, system button, title, then the layout's items;
// centred by the window manager. Window flags 0, advanced flags 320.
class LAYOUT_DIALOG : public BASE_DIALOG
{
	void Build(const MESSAGE_LAYOUT &layout);

public:
	explicit LAYOUT_DIALOG(const MESSAGE_LAYOUT &layout);
	const char *ClassName() const override { return "LAYOUT_DIALOG"; }
	// A warning takes in the message of a warning still up that the same event showed; so
	// does a question that can say it first (Say_First): one box says what failed and asks.
	int Take_In(UIW_WINDOW *earlier) override;
	// What a plain warning says, whole (the messages it took in first, one a line).
	const std::string &Warning() const { return warning; }
	EVENT_TYPE Event(const UI_EVENT &event) override;

protected:
	// The layout of this box saying `cause` before its own words, which then include it; 0
	// (the default) for a box that says nothing of another's.
	virtual int Say_First(const std::string &cause, MESSAGE_LAYOUT &layout)
	{
		(void)cause;
		(void)layout;
		return 0;
	}
	// Shows the window and waits until one of the answers comes (a button of the window, or
	// the event sent to it): the answer, or 0 when the window was closed another way. It
	// posts nothing meanwhile, and stays the asker's (it may live on the stack).
	EVENT_TYPE Wait_For(const std::vector<EVENT_TYPE> &answers);
	int Waiting() const { return !awaited.empty(); }
	// The message of a plain warning (only OK, which closes it); empty for other layouts.
	std::string warning;
	// Posts the events of an answer at the end of the queue, the close event aimed at this
	// window; an event without an answer goes to the kit window.
	EVENT_TYPE Answer(const UI_EVENT &event, const std::vector<int> &posts);
	static void Post(EVENT_TYPE type);

	// The check boxes of the layout, in its order.
	std::vector<UIW_BUTTON *> check_boxes;

private:
	std::vector<EVENT_TYPE> awaited; // while Wait_For waits
	EVENT_TYPE answer = 0;
};

class WARNING_WINDOW : public LAYOUT_DIALOG
{
public:
	WARNING_WINDOW(int left, int top, const char *message) : LAYOUT_DIALOG(Warning_Layout(left, top, message))
	{
		warning = message ? message : "";
	}
	const char *ClassName() const override { return "WARNING_WINDOW"; }
};

class WRAPPED_WARNING_WINDOW : public LAYOUT_DIALOG
{
public:
	WRAPPED_WARNING_WINDOW(int width, const char *message) : LAYOUT_DIALOG(Wrapped_Warning_Layout(width, message))
	{
		warning = message ? message : "";
	}
	const char *ClassName() const override { return "WRAPPED_WARNING_WINDOW"; }
};

// A warning that fits the screen: on one line when it is short, else wrapped to
// WARNING_COLUMNS columns.
const int WARNING_COLUMNS = 70;
LAYOUT_DIALOG *Fitting_Warning_Window(int left, int top, const char *message);

class WARNING_EVENT_WINDOW : public LAYOUT_DIALOG
{
public:
	WARNING_EVENT_WINDOW(int left, int top, const char *message, EVENT_TYPE code)
		: LAYOUT_DIALOG(Warning_Event_Layout(left, top, message)), event_code(code)
	{
	}
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "WARNING_EVENT_WINDOW"; }

private:
	EVENT_TYPE event_code;
};

// The question asked before work that is not on disk is left, with the text of the module
// whose work it is ("Save property data before exiting?"). Cancel (Escape and the close box as
// well) leaves everything as it was. Shown on its own, its answers post the events of
// Save_File_Answer; the save of Yes carries the follow-up as its raw code (Save_Follow_Up),
// and whoever saves posts it only when every file is on disk; the follow-up of No comes once
// the boxes that reading the work back showed are answered. Asked through Ask, it waits for
// its answer and posts nothing.
class SAVE_FILE_WINDOW : public LAYOUT_DIALOG
{
public:
	// "&Yes" sends OK_EVENT and "&No" CANCEL_EVENT; "Cancel" its own.
	enum { CANCEL_ANSWER = 10002 };
	SAVE_FILE_WINDOW(int left, int top, const char *message, EVENT_TYPE code = 0)
		: LAYOUT_DIALOG(Save_File_Layout(left, top, message)), event_code(code)
	{
	}
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "SAVE_FILE_WINDOW"; }
	// Shows the question and waits for its answer: DLG_YES, DLG_NO or DLG_CANCEL (also when
	// it was closed another way). Its buttons answer, and so do those events sent to it. The
	// window stays the asker's (it may live on the stack).
	EVENT_TYPE Ask();

private:
	EVENT_TYPE event_code;
};

// The question a save asks when files it would write were changed on disk since they were
// read (by another program, or a copy of this one that did not heed the project's lock):
// the files, one a line, then "&Overwrite", "&Keep the files on disk", "Save &As" and
// "Cancel" (also Escape and the close box). Ask answers which. Asked on the way out of the
// project (`leaving`), "&No" (LEAVE: the project is left without writing, the files on disk
// kept as they are) takes the place of Keep, which would read them again only to leave them.
class CHANGED_FILES_WINDOW : public LAYOUT_DIALOG
{
public:
	enum { OVERWRITE = 10030, KEEP = 10031, SAVE_AS = 10032, CANCEL = 10033, LEAVE = 10034 };
	explicit CHANGED_FILES_WINDOW(const std::vector<std::string> &files, int leaving = 0);
	const char *ClassName() const override { return "CHANGED_FILES_WINDOW"; }
	EVENT_TYPE Ask();
};
MESSAGE_LAYOUT Changed_Files_Layout(const std::vector<std::string> &files, int leaving = 0);

// A question with answers of its own: the message, then a button for each answer side by
// side (the first takes Enter). Ask shows it and waits: the answer's event, or the last
// answer's (the one that gives up) when it was closed another way (Escape, its close box).
class QUESTION_WINDOW : public LAYOUT_DIALOG
{
public:
	struct ANSWER
	{
		const char *text;
		int width;
		EVENT_TYPE event;
	};
	QUESTION_WINDOW(const char *title, const std::string &message, const std::vector<ANSWER> &answers);
	const char *ClassName() const override { return "QUESTION_WINDOW"; }
	EVENT_TYPE Ask();
	static MESSAGE_LAYOUT Question_Layout(const char *title, const std::string &message,
		const std::vector<ANSWER> &answers);
	// What it says, whole: a message it took in first (Take_In), then its question.
	const std::string &Message() const { return message; }

protected:
	int Say_First(const std::string &cause, MESSAGE_LAYOUT &layout) override;

private:
	std::string title;
	std::string message;
	std::vector<ANSWER> answers;
};

// "Save File" asked on the way out of a project (the program ended, another project opened
// or made) whose files cannot be written where they are: the message (why first), then
// "&Yes" (TRY_AGAIN, when `retry`), "Save &As", "&No" (LEAVE: the project is left without
// saving) and "Cancel" (also Escape and the close box: the way out is given up).
class NOT_SAVED_WINDOW : public QUESTION_WINDOW
{
public:
	enum { TRY_AGAIN = 10035, SAVE_AS = 10036, LEAVE = 10037, CANCEL = 10038 };
	NOT_SAVED_WINDOW(const std::string &message, int retry);
	const char *ClassName() const override { return "NOT_SAVED_WINDOW"; }

private:
	static std::vector<ANSWER> Answers(int retry);
};

// The event that follows a save asked for by the save question (0 for none).
inline EVENT_TYPE Save_Follow_Up(const UI_EVENT &save)
{
	return save.rawCode;
}

// A rectangle record of four ints, all 0.
struct Clear_Rect
{
	int left = 0, top = 0, right = 0, bottom = 0;
};

// The debug stream object; its instances are counted.
class INSTANCE_COUNTER
{
public:
	INSTANCE_COUNTER() { ++count; }
	~INSTANCE_COUNTER() { --count; }
	INSTANCE_COUNTER(const INSTANCE_COUNTER &) { ++count; }
	static int Count() { return count; }

private:
	static inline int count = 0;
};

// Debug output that prints nothing; answers 0.
int Debug_Printf(INSTANCE_COUNTER *stream, const char *format, ...);

// Lets the object be chosen (1) or greys it (0), and shows it so.
void Show_Selectable(UI_WINDOW_OBJECT *object, int on);
