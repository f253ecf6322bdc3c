// Events, input devices and the event manager with its queue of 100 events.
//
// Everything the user does reaches the program as events on the one queue: the native
// layer turns each X11 input into a raw event (type E_MSWINDOWS) shaped like the window
// message the system decodes, and widget actions into the events the widgets promise.
// Get pumps the native layer until the queue holds an event; Put appends. The window
// system's input waits apart, in its order (Put_Input), and comes once the program's own
// events are through.
#pragma once

#include "kit/ui_env.h"

#include <deque>
#include <functional>

class UI_WINDOW_OBJECT;
class UI_EVENT_MANAGER;
class UI_DISPLAY;

struct UI_KEY
{
	RAW_CODE shiftState = 0;
	RAW_CODE value = 0; // virtual key of key-down messages, the character of character messages
};

// A raw window-system message: the native window it happened in, the message number, and
// its two parameters. Mouse messages carry the buttons and keys held in wParam (MK_*) and
// the position in lParam (x in the low, y in the high signed word), measured from the
// client area, which lies 3 pixels inside the native window. Key messages carry the key in
// wParam and in lParam the repeat count (bits 0-15), the scan code (bits 16-23) and the
// extended-key bit (bit 24).
struct UI_MESSAGE
{
	SCREEN_ID hwnd = nullptr;
	unsigned message = 0;
	uintptr_t wParam = 0;
	intptr_t lParam = 0;
	// An activation's age: how many windows the program had opened when it was posted.
	unsigned long openings = 0;
};

// How many commands an event or a window remembers (see UI_EVENT::commands).
const int KIT_COMMAND_DEPTH = 6;

class UI_EVENT
{
public:
	EVENT_TYPE type = 0;
	RAW_CODE rawCode = 0;
	void *data = nullptr; // an allocated value the receiver frees, where the sender says so
	UI_KEY key;
	UI_POSITION position; // pixels of the native window the event belongs to
	UI_REGION region;
	UI_MESSAGE message;
	// The command the event serves: the menu item or button the user chose (its value), then
	// the commands that opened the window it was chosen in, nearest first; 0 ends the list.
	// An event put while another is served serves the same commands, so every window a
	// command opens, at any remove, is known as that command's.
	EVENT_TYPE commands[KIT_COMMAND_DEPTH] = {0};
	int chosen = 0; // made by Chosen (more when it was put back to wait)
	// Input the native layer hands to its widgets only when it is taken (0: none; see
	// UI_EVENT_MANAGER::Get): the event stands for it while it waits.
	unsigned long held = 0;

	UI_EVENT() {}
	explicit UI_EVENT(EVENT_TYPE type_, RAW_CODE rawCode_ = 0) : type(type_), rawCode(rawCode_) {}
	UI_EVENT(EVENT_TYPE type_, RAW_CODE rawCode_, const UI_POSITION &position_)
		: type(type_), rawCode(rawCode_), position(position_)
	{
	}

	// The object a kit-made event is for (the control that was used, the window a close
	// request came from). Target answers null when there is none or it no longer exists.
	void Set_Target(UI_WINDOW_OBJECT *object);
	UI_WINDOW_OBJECT *Target() const;
	int Has_Target() const { return target != nullptr; }

	// The event of an item the user chose, with the value as its type and first command,
	// followed by the commands being served.
	static UI_EVENT Chosen(EVENT_TYPE value);
	// A choice the user made rather than a step of the program's own.
	int Is_Choice() const { return chosen && type > 0 && commands[0] == type; }

	// Kind of input: E_MOUSE for raw mouse messages and mouse events, E_KEY for key
	// messages, else the event type.
	EVENT_TYPE InputType() const;

private:
	UI_WINDOW_OBJECT *target = nullptr;
	unsigned long targetSerial = 0;
};

// Long work between two events (a save, a new grid, an assignment over many cells; see
// core/workstep.h) calls this now and then. Once the work has run a quarter of a second the
// program's windows are kept painted, a tenth of a second apart: what the X server exposed
// or resized is painted from the windows' bitmaps, and nothing of the program runs. Keys,
// clicks and close requests made while it runs are dropped, never handed on when the work
// ends. Answers how many were dropped by this call.
int Kit_Keep_Painted();
// The seconds since the event now being served was handed out.
double Kit_Work_Seconds();
// Called when input made during long work was dropped: once while the work runs (ended 0),
// and once more when it has ended (ended 1). Null: nothing is called.
void Kit_Set_Dropped_Input_Teller(void (*tell)(int ended));
// How long work runs before the windows are first kept painted, and how far apart after
// that (250 and 100 ms); tests set 0 and 0 to have every step of long work pump.
void Kit_Set_Work_Pace(int first_ms, int every_ms);
// Tests only: while `hold` answers nonzero, long work stays at the pump it reached and the
// windows go on being kept painted there (a twentieth of a second apart), so that what a
// test watches for is seen whatever the machine's speed. Null: no work is held.
void Kit_Set_Work_Hold(int (*hold)());

// The commands of the event the window manager serves now (all 0 when none); events put
// without commands of their own take them.
const EVENT_TYPE *Kit_Serving_Commands();
void Kit_Serve_Commands(const EVENT_TYPE *commands);

class UI_DEVICE
{
public:
	DEVICE_TYPE type;
	DEVICE_STATE state;
	UI_EVENT_MANAGER *eventManager = nullptr;

	UI_DEVICE(DEVICE_TYPE type_, DEVICE_STATE state_) : type(type_), state(state_) {}
	virtual ~UI_DEVICE() {}
	UI_DEVICE(const UI_DEVICE &) = delete;
	UI_DEVICE &operator=(const UI_DEVICE &) = delete;

	// A device takes its state from events of a state's number (D_ON, DM_WAIT ...).
	virtual EVENT_TYPE Event(const UI_EVENT &event);

	UI_DEVICE *Next() const { return next; }
	UI_DEVICE *Previous() const { return previous; }

private:
	friend class UI_EVENT_MANAGER;
	UI_DEVICE *next = nullptr;
	UI_DEVICE *previous = nullptr;
};

class UID_KEYBOARD : public UI_DEVICE
{
public:
	UID_KEYBOARD() : UI_DEVICE(E_KEY, D_ON) {}
};

// The mouse: its state is the pointer shape (DM_VIEW, DM_WAIT ...), shown on every window.
class UID_MOUSE : public UI_DEVICE
{
public:
	UID_MOUSE() : UI_DEVICE(E_MOUSE, DM_VIEW) {}
	EVENT_TYPE Event(const UI_EVENT &event) override;
};

// A timer: while on, puts an E_TIMER event on the queue every `interval` milliseconds
// (one at a time: no tick is queued while the last one waits).
class UID_TIMER : public UI_DEVICE
{
public:
	UID_TIMER(DEVICE_STATE state = D_ON, unsigned interval = 100);
	~UID_TIMER() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	unsigned Interval() const { return interval; }
	void Tick(); // called by the native timer

private:
	void Arm();
	void Disarm();
	unsigned interval;
	int armed = 0;
};

class UI_EVENT_MANAGER
{
public:
	enum { QUEUE_SIZE = 100 };

	UI_DISPLAY *display;

	explicit UI_EVENT_MANAGER(UI_DISPLAY *display = nullptr, int queueSize = QUEUE_SIZE);
	virtual ~UI_EVENT_MANAGER(); // deletes the devices still added
	UI_EVENT_MANAGER(const UI_EVENT_MANAGER &) = delete;
	UI_EVENT_MANAGER &operator=(const UI_EVENT_MANAGER &) = delete;

	// Hands out the oldest event: the program's own events first, then the window system's
	// input, one event at a time (see Put_Input). Waits (pumping the native layer) until there
	// is one, unless Q_NO_BLOCK; Q_NO_DESTROY leaves it queued. 0 when an event was given, -1
	// when none. With nothing that could ever make an event (no window shown, no timer on) a
	// blocking Get answers an event of type 0 instead of waiting for ever.
	int Get(UI_EVENT &event, int flags = Q_NORMAL);

	// Appends (or, with Q_BEGIN, puts first). A full queue refuses the event, says so in
	// the log and answers -1; else 0.
	int Put(const UI_EVENT &event, int where = Q_END);

	int Count() const { return count; }
	int Capacity() const { return capacity; }
	// A copy of the queued event at `index` (0 the oldest); 0 when there is none.
	int Queued(int index, UI_EVENT &event) const;
	void Flush(); // drops every queued event and all input waiting

	void Add(UI_DEVICE *device);
	void Subtract(UI_DEVICE *device);
	UI_DEVICE *First() const { return firstDevice; }
	UI_DEVICE *Get_Device(DEVICE_TYPE type) const;
	// Sends the first device of the type an event of the state's number; answers its state.
	DEVICE_STATE DeviceState(DEVICE_TYPE type, DEVICE_STATE state);

	// Called when a blocking Get finds nothing to hand out and is about to wait (tests
	// answer modal waits here).
	void Set_Idle_Hook(std::function<void()> hook) { idleHook = std::move(hook); }

	// Merges a raw mouse-move message into a move still waiting at the queue's end for
	// the same window instead of queuing another (as window systems do).
	int Put_Mouse_Move(const UI_EVENT &event);

	// The window system's input (raw messages, a widget's focus and actions, input the native
	// layer holds for its widgets) waits apart, in the order it came, and goes on the queue
	// one event at a time, when the queue is empty: every event the program posts while it
	// handles one comes before the next input, however much input waits, and the queue
	// keeps its room for the program. At most INPUT_WAITING_MAX wait; beyond that, or
	// without memory, input is dropped and said in the log.
	enum { INPUT_WAITING_MAX = 10000 };
	void Put_Input(const UI_EVENT &event);
	// A window-system message that tells of the state the widgets are in now (a focus given,
	// a size): it goes before the input held for the widgets (UI_EVENT::held), which reaches
	// them later, in that state.
	void Put_Input_Before_Held(const UI_EVENT &event);
	// A move of the pointer: merged with a move waiting last, else waits.
	void Put_Input_Move(const UI_EVENT &event);
	int Input_Waiting() const { return (int)input.size(); }
	// 1 while the program is busy: it handles an event it was given (it has not asked for
	// the next), or events of its own wait to be handed out.
	int Program_Busy() const { return working || count; }

private:
	void Take_Input();
	std::deque<UI_EVENT> input;
	int working = 0; // an event was handed out and the program has not asked for the next
	UI_EVENT *queue;
	int capacity;
	int head = 0;
	int count = 0;
	UI_DEVICE *firstDevice = nullptr;
	UI_DEVICE *lastDevice = nullptr;
	std::function<void()> idleHook;
};
