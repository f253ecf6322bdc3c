#include "kit/ui_native.h"

#include "kit/ui_menu.h"
#include "kit/ui_native_state.h"
#include "kit/ui_win.h"

#include <FL/x.H>

#include <string>
#include <unordered_map>
#include <utility>

using namespace kit_native;

static int dispatchDepth = 0;
static int testInput = 0; // see Native_Set_Test_Input
static unsigned long heldNativeLast = 0;

// ---------------------------------------------------------------- input adapter

// The innermost widget of a group under a point, topmost first.
static Fl_Widget *Widget_At(Fl_Group *group, int x, int y)
{
	for (int i = group->children() - 1; i >= 0; --i)
	{
		Fl_Widget *child = group->child(i);
		if (!child->visible() || x < child->x() || y < child->y() || x >= child->x() + child->w() ||
			y >= child->y() + child->h())
			continue;
		if (Fl_Group *inner = child->as_group())
			if (!child->as_window())
				if (Fl_Widget *deeper = Widget_At(inner, x, y))
					return deeper;
		return child;
	}
	return nullptr;
}

static UI_WINDOW_OBJECT *captured = nullptr;
static unsigned long capturedSerial = 0;

// The kit window under a screen point (menus first), with the point in its coordinates.
static Fl_Window *Window_At_Root(int xRoot, int yRoot, int &x, int &y)
{
	Fl_Window *best = nullptr;
	for (Fl_Window *window = Fl::first_window(); window; window = Fl::next_window(window))
	{
		if (!window->visible() || widgetNatives.find(window) == widgetNatives.end())
			continue;
		if (xRoot >= window->x_root() && yRoot >= window->y_root() && xRoot < window->x_root() + window->w() &&
			yRoot < window->y_root() + window->h())
		{
			if (!best || (window->override() && !best->override()))
				best = window;
		}
	}
	if (best)
	{
		x = xRoot - best->x_root();
		y = yRoot - best->y_root();
	}
	return best;
}

static void Mouse_Target(Fl_Window *window, int x, int y, UI_WINDOW_OBJECT *&object, SCREEN_ID &native)
{
	object = nullptr;
	native = nullptr;
	Fl_Widget *widget = Widget_At(window, x, y);
	if (widget)
	{
		auto surface = widgetNatives.find(widget);
		if (surface != widgetNatives.end())
		{
			native = surface->second;
			object = native->object;
			return;
		}
		object = Native_Widget_Object(widget);
	}
	if (!object)
	{
		auto found = widgetNatives.find(window);
		if (found != widgetNatives.end())
		{
			native = found->second;
			object = native->object;
		}
		return;
	}
	native = object->Own_Native() ? object->Own_Native() : object->screenID;
}

// A menu bar's items are what the user clicks: the pointer's input over the bar is aimed at
// the item under it, and goes nowhere if that item has gone (a new set of menus) when it is
// handled.
static UI_WINDOW_OBJECT *Aimed_Item(UI_WINDOW_OBJECT *object, int nativeX, int nativeY)
{
	if (!object || !object->Inherited(ID_PULL_DOWN_MENU))
		return object;
	UI_POSITION position;
	position.column = nativeX;
	position.line = nativeY;
	UIW_PULL_DOWN_ITEM *item = static_cast<UIW_PULL_DOWN_MENU *>(object)->Item_At(position);
	return item ? item : object;
}

// The object the pointer's input is made on, as Post_Mouse aims it with no menu open.
static UI_WINDOW_OBJECT *Object_Under_Pointer(Fl_Window *window)
{
	UI_WINDOW_OBJECT *object = nullptr;
	SCREEN_ID native = nullptr;
	Mouse_Target(window, Fl::event_x(), Fl::event_y(), object, native);
	if (!object)
		return nullptr;
	return Aimed_Item(object, Fl::event_x() - (native ? native->originX : 0), Fl::event_y() - (native ? native->originY : 0));
}

static void Post_Mouse(int fltkEvent, Fl_Window *window)
{
	int x = Fl::event_x(), y = Fl::event_y();
	UI_WINDOW_OBJECT *object = nullptr;
	SCREEN_ID native = nullptr;
	UI_NATIVE *grab = Native_Grab_Window();
	if (grab)
	{
		// While a menu holds the pointer, the event belongs to the kit window under it.
		int localX, localY;
		Fl_Window *under = Window_At_Root(Fl::event_x_root(), Fl::event_y_root(), localX, localY);
		if (under)
		{
			window = under;
			x = localX;
			y = localY;
		}
		else
		{
			window = grab->window;
			x = Fl::event_x_root() - window->x_root();
			y = Fl::event_y_root() - window->y_root();
		}
	}
	if (captured && !UI_WINDOW_OBJECT::Alive(captured, capturedSerial))
		captured = nullptr;
	if (captured && (fltkEvent == FL_DRAG || fltkEvent == FL_RELEASE) && !grab)
	{
		object = captured;
		native = object->Own_Native() ? object->Own_Native() : object->screenID;
	}
	else
		Mouse_Target(window, x, y, object, native);
	if (grab && (!object || (!(object->Root()->woAdvancedFlags & WOAF_TEMPORARY) &&
						 !object->Inherited(ID_PULL_DOWN_MENU) &&
						 !(object->parent && object->parent->Inherited(ID_PULL_DOWN_MENU)))))
	{
		// Outside the open menus and their bar: the menu hears it (and closes on a press).
		object = grab->object;
		native = grab;
		window = grab->window;
		x = Fl::event_x_root() - window->x_root();
		y = Fl::event_y_root() - window->y_root();
	}
	if (!object)
		return;
	// The position counts on the object's native window, from the client origin.
	int nativeX = x - (native ? native->originX : 0);
	int nativeY = y - (native ? native->originY : 0);
	if (native && native->window != window && native->window)
	{
		nativeX = Fl::event_x_root() - native->window->x_root() - native->originX;
		nativeY = Fl::event_y_root() - native->window->y_root() - native->originY;
	}
	int state = Fl::event_state();
	uintptr_t keys = 0;
	if (state & FL_BUTTON1)
		keys |= MK_LBUTTON;
	if (state & FL_BUTTON3)
		keys |= MK_RBUTTON;
	if (state & FL_BUTTON2)
		keys |= MK_MBUTTON;
	if (state & FL_SHIFT)
		keys |= MK_SHIFT;
	if (state & FL_CTRL)
		keys |= MK_CONTROL;
	unsigned message = WM_MOUSEMOVE;
	int button = Fl::event_button();
	if (fltkEvent == FL_PUSH)
	{
		int twice = Fl::event_clicks() > 0;
		message = button == FL_LEFT_MOUSE ? (twice ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN)
			: button == FL_RIGHT_MOUSE ? (twice ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN)
			: (twice ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN);
		captured = object;
		capturedSerial = object->Serial();
	}
	else if (fltkEvent == FL_RELEASE)
	{
		message = button == FL_LEFT_MOUSE ? WM_LBUTTONUP : button == FL_RIGHT_MOUSE ? WM_RBUTTONUP : WM_MBUTTONUP;
		// FLTK still reports the released button as held.
		keys &= ~(button == FL_LEFT_MOUSE ? MK_LBUTTON : button == FL_RIGHT_MOUSE ? MK_RBUTTON : MK_MBUTTON);
		if (!(keys & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)))
			captured = nullptr;
	}
	object = Aimed_Item(object, nativeX, nativeY);
	int clientX = nativeX - KIT_CLIENT_OFFSET, clientY = nativeY - KIT_CLIENT_OFFSET;
	UI_EVENT event(E_MSWINDOWS);
	event.message.hwnd = native;
	event.message.message = message;
	event.message.wParam = keys;
	event.message.lParam = ((intptr_t)(uint16_t)clientY << 16) | (uint16_t)clientX;
	event.position.column = nativeX;
	event.position.line = nativeY;
	event.Set_Target(object);
	Post(event, message == WM_MOUSEMOVE);
}

static void Post_Key(int fltkEvent, Fl_Window *window)
{
	UI_WINDOW_OBJECT *object = nullptr;
	if (UI_NATIVE *grab = Native_Grab_Window())
		object = grab->object;
	if (!object && Fl::focus())
		object = Native_Widget_Object(Fl::focus());
	if (!object && window)
		object = Native_Widget_Object(window);
	if (!object)
		return;
	int state = Fl::event_state();
	int alt = (state & FL_ALT) != 0;
	NATIVE_KEY key = Native_Translate_Key(Fl::event_key());
	intptr_t lParam = 1 | ((intptr_t)(key.scanCode & 0xFF) << 16) | ((intptr_t)key.extended << 24);
	RAW_CODE shift = ((state & FL_SHIFT) ? S_SHIFT : 0) | ((state & FL_CTRL) ? S_CTRL : 0) | (alt ? S_ALT : 0);
	UI_EVENT event(E_MSWINDOWS);
	event.message.hwnd = object->Own_Native() ? object->Own_Native() : object->screenID;
	event.message.lParam = lParam;
	event.key.shiftState = shift;
	event.Set_Target(object);
	if (fltkEvent == FL_KEYUP)
	{
		event.message.message = alt ? WM_SYSKEYUP : WM_KEYUP;
		event.message.wParam = key.virtualKey;
		event.key.value = key.virtualKey;
		Post(event);
		return;
	}
	event.message.message = alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
	event.message.wParam = key.virtualKey;
	event.key.value = key.virtualKey;
	Post(event);
	// Keys that type a character also send it, as the window system does.
	const char *text = Fl::event_text();
	if (Fl::event_length() == 1 && text && (unsigned char)text[0] >= 8 && (unsigned char)text[0] < 128)
	{
		event.message.message = alt ? WM_SYSCHAR : WM_CHAR;
		event.message.wParam = (unsigned char)text[0];
		event.key.value = (unsigned char)text[0];
		Post(event);
	}
}

static UI_WINDOW_OBJECT *activeWindow = nullptr;
static unsigned long activeSerial = 0;

static void Post_Activation(Fl_Window *window)
{
	UI_WINDOW_OBJECT *object = Native_Widget_Object(window);
	if (!object || object->woAdvancedFlags & WOAF_TEMPORARY)
		return;
	if (activeWindow && !UI_WINDOW_OBJECT::Alive(activeWindow, activeSerial))
		activeWindow = nullptr;
	if (object == activeWindow)
		return;
	SCREEN_ID gaining = object->Own_Native();
	if (activeWindow)
		Post_Message(activeWindow, WM_ACTIVATE, WA_INACTIVE, (intptr_t)gaining);
	SCREEN_ID losing = activeWindow ? activeWindow->Own_Native() : nullptr;
	Post_Message(object, WM_ACTIVATE, Fl::event() == FL_PUSH ? WA_CLICKACTIVE : WA_ACTIVE, (intptr_t)losing,
		adapterWindows ? adapterWindows->Openings() : 0);
	activeWindow = object;
	activeSerial = object->Serial();
}

// While a modal window waits for its answer, keys belong to it: the focus goes back into it
// before a key can reach a field of another window.
static void Keep_Keys_In_Modal()
{
	UIW_WINDOW *modal = Kit_Holding_Window(adapterWindows);
	if (!modal || !modal->Own_Native() || Native_Grab_Window())
		return;
	UI_WINDOW_OBJECT *holder = Fl::focus() ? Native_Widget_Object(Fl::focus()) : nullptr;
	if (holder && holder->Root() == modal)
		return;
	Native_Focus(modal->Own_Native(), modal->Key_Widget());
}

// 1 while a window the program has shown, other than this one, waits for its map. A window
// manager works through its events in order: the keys it gives another window before it
// maps the new one are its answer to what came before (the map of an earlier window, the
// pointer left over a closed one), and the new window stays in front.
static int Other_Window_Pending(Fl_Window *window)
{
	for (UI_NATIVE *other : topNatives)
		if (other->mapPending && other->window != window && Top_Shown(other))
			return 1;
	return 0;
}

static int pressing = 0; // a press of the pointer is being handed to FLTK's widgets

static int Kit_Handle_Input(int event, Fl_Window *window)
{
	if ((event == FL_FOCUS || event == FL_UNFOCUS) && window && displayOpen && Own_Focus_Event(window))
	{
		// The program moved the keys itself and has made that window current already:
		// only the window that has them now takes them, and nothing is activated anew (an
		// answer to an earlier request would pull the keys back to a window left since).
		if (event == FL_FOCUS && keysGiven && keysGiven->window == window)
			return Fl::handle_(event, window);
		return 1;
	}
	if ((event == FL_FOCUS || event == FL_UNFOCUS) && window && displayOpen && Pointer_Focus_Event())
		return 1;
	if (adapterEvents && window && widgetNatives.find(window) != widgetNatives.end())
	{
		switch (event)
		{
		case FL_PUSH:
			if (!Native_Grab_Window())
				Post_Activation(window);
			Post_Mouse(event, window);
			break;
		case FL_RELEASE:
		case FL_DRAG:
		case FL_MOVE:
			Post_Mouse(event, window);
			break;
		case FL_KEYDOWN:
		case FL_KEYUP:
			Keep_Keys_In_Modal();
			Post_Key(event, window);
			break;
		case FL_FOCUS:
			if (!Native_Grab_Window() && !Other_Window_Pending(window))
				Post_Activation(window);
			break;
		case FL_HIDE:
			if (window->shown() && !window->visible())
				Post_Message(Native_Widget_Object(window), WM_SIZE, SIZE_MINIMIZED, 0);
			break;
		case FL_SHOW:
			if (fl_xevent && fl_xevent->type == MapNotify)
			{
				auto shown = widgetNatives.find(window);
				if (shown != widgetNatives.end())
					shown->second->mapPending = 0;
			}
			if (keysWanted && keysWanted->window == window)
				Give_Server_Focus(keysWanted);
			if (Native_Widget_Object(window) && window->shown())
				Post_Message(Native_Widget_Object(window), WM_SIZE, SIZE_RESTORED,
					((intptr_t)(window->h() & 0xFFFF) << 16) | (window->w() & 0xFFFF));
			break;
		default:
			break;
		}
	}
	int outer = pressing;
	pressing = event == FL_PUSH;
	int used = Fl::handle_(event, window);
	pressing = outer;
	// FLTK raises a window clicked on: the windows opened from it go back above it, and a
	// box that holds the keys stays above every other window.
	if (event == FL_PUSH && window && displayOpen)
	{
		auto found = widgetNatives.find(window);
		if (found != widgetNatives.end() && Top_Shown(found->second))
			Raise_Transients(found->second);
		UIW_WINDOW *holder = Kit_Holding_Window(adapterWindows);
		UI_WINDOW_OBJECT *clicked = found != widgetNatives.end() ? found->second->object : nullptr;
		if (holder && clicked && clicked != holder && !(clicked->woAdvancedFlags & WOAF_TEMPORARY) &&
			Top_Shown(holder->Own_Native()))
		{
			Native_Raise(holder->Own_Native());
			Native_Focus(holder->Own_Native(), holder->Key_Widget());
		}
	}
	return used;
}

// ---------------------------------------------------------------- input held for its turn

// What a user does on purpose: keys, the pointer's buttons, moves and wheel.
static int User_Input(int event)
{
	switch (event)
	{
	case FL_PUSH:
	case FL_RELEASE:
	case FL_DRAG:
	case FL_MOVE:
	case FL_MOUSEWHEEL:
	case FL_KEYDOWN:
	case FL_KEYUP:
		return 1;
	default:
		return 0;
	}
}

// The user's input read while the program is busy, or while input waits, waits for its turn
// with the rest of the input: handed to the widgets now, a key typed ahead would go into the
// field of a window the program is about to close. 1 when the input is held.
static int Hold_Input(int event, Fl_Window *window)
{
	if (!adapterEvents || !window || !displayOpen)
		return 0;
	auto found = widgetNatives.find(window);
	if (found == widgetNatives.end())
		return 0;
	// A move of the pointer changes nothing a later input finds, nor does a request to close
	// a window: they wait only to stay behind input held before them. (The window manager's
	// focus is taken as it comes: the keys it gives a window are that window's when the user
	// types into it next.)
	int held = !heldNative.empty();
	int wait = event == FL_MOVE || event == FL_CLOSE ? held
		: User_Input(event) && (held || adapterEvents->Program_Busy() || (!testInput && adapterEvents->Input_Waiting()));
	if (!wait)
		return 0;
	// Input is read inside long work too, where memory may be refused: input that finds none
	// is handed on at once, as it always was.
	try
	{
		NATIVE_HELD_INPUT input;
		input.event = event;
		input.window = window;
		input.x = Fl::e_x, input.y = Fl::e_y, input.xRoot = Fl::e_x_root, input.yRoot = Fl::e_y_root;
		input.dx = Fl::e_dx, input.dy = Fl::e_dy, input.state = Fl::e_state;
		input.clicks = Fl::e_clicks, input.isClick = Fl::e_is_click;
		input.keysym = Fl::e_keysym, input.originalKeysym = Fl::e_original_keysym;
		if (Fl::e_text && Fl::e_length > 0)
			input.text.assign(Fl::e_text, (size_t)Fl::e_length);
		if (event != FL_KEYDOWN && event != FL_KEYUP && event != FL_CLOSE && !Native_Grab_Window() &&
			!(Fl::pushed() && (event == FL_DRAG || event == FL_RELEASE)))
			if ((input.aimed = Object_Under_Pointer(window)))
				input.aimedSerial = input.aimed->Serial();
		unsigned long held = ++heldNativeLast;
		heldNative.emplace(held, std::move(input));
		UI_EVENT waiting(E_MSWINDOWS);
		waiting.held = held;
		waiting.message.hwnd = found->second;
		if (event == FL_MOVE || event == FL_DRAG)
		{
			// Moves waiting last for the same window and buttons are one move, the latest.
			waiting.message.message = WM_MOUSEMOVE;
			waiting.message.wParam = (uintptr_t)(unsigned)Fl::e_state;
			adapterEvents->Put_Input_Move(waiting);
		}
		else
			adapterEvents->Put_Input(waiting);
		return 1;
	}
	catch (...)
	{
		return 0;
	}
}

void Native_Forget_Input(unsigned long held)
{
	heldNative.erase(held);
}

void Native_Set_Test_Input(int on)
{
	testInput = on;
}

// FLTK's description of the event being handled, kept across a replay.
struct NATIVE_EVENT_STATE
{
	int number = Fl::e_number, x = Fl::e_x, y = Fl::e_y, xRoot = Fl::e_x_root, yRoot = Fl::e_y_root;
	int dx = Fl::e_dx, dy = Fl::e_dy, state = Fl::e_state, clicks = Fl::e_clicks, isClick = Fl::e_is_click;
	int keysym = Fl::e_keysym, originalKeysym = Fl::e_original_keysym, length = Fl::e_length;
	char *text = Fl::e_text;
	const XEvent *xevent = fl_xevent;
	~NATIVE_EVENT_STATE()
	{
		Fl::e_number = number, Fl::e_x = x, Fl::e_y = y, Fl::e_x_root = xRoot, Fl::e_y_root = yRoot;
		Fl::e_dx = dx, Fl::e_dy = dy, Fl::e_state = state, Fl::e_clicks = clicks, Fl::e_is_click = isClick;
		Fl::e_keysym = keysym, Fl::e_original_keysym = originalKeysym, Fl::e_length = length;
		Fl::e_text = text;
		fl_xevent = xevent;
	}
};

void Native_Replay_Input(unsigned long held)
{
	auto found = heldNative.find(held);
	if (found == heldNative.end())
		return;
	NATIVE_HELD_INPUT input = std::move(found->second);
	heldNative.erase(found);
	Fl_Window *window = input.window;
	if (input.event == FL_KEYDOWN || input.event == FL_KEYUP)
	{
		// A key goes where the keys are now: an open menu, the box that holds them, the
		// field of the window in front.
		Keep_Keys_In_Modal();
		UI_NATIVE *grab = Native_Grab_Window();
		Fl_Window *holder = grab ? grab->window : Fl::focus() ? Fl::focus()->top_window() : nullptr;
		if (holder && widgetNatives.find(holder) != widgetNatives.end())
			window = holder;
	}
	if (!window || !window->shown() || (input.aimed && !UI_WINDOW_OBJECT::Alive(input.aimed, input.aimedSerial)))
		return;
	NATIVE_EVENT_STATE outer;
	Fl::e_number = input.event;
	Fl::e_x = input.x, Fl::e_y = input.y, Fl::e_x_root = input.xRoot, Fl::e_y_root = input.yRoot;
	Fl::e_dx = input.dx, Fl::e_dy = input.dy, Fl::e_state = input.state;
	Fl::e_clicks = input.clicks, Fl::e_is_click = input.isClick;
	Fl::e_keysym = input.keysym, Fl::e_original_keysym = input.originalKeysym;
	Fl::e_text = input.text.data();
	Fl::e_length = (int)input.text.size();
	// The window system's event it was read from has gone by.
	fl_xevent = nullptr;
	struct REPLAYING
	{
		REPLAYING()
		{
			++replayingInput;
			++dispatchDepth;
		}
		~REPLAYING()
		{
			--dispatchDepth;
			--replayingInput;
		}
	} replaying;
	Kit_Handle_Input(input.event, window);
}

static int Kit_Dispatch(int event, Fl_Window *window)
{
	if (busyPumping && Held_Back_Input(event))
	{
		droppedInput += Deliberate_Input(event);
		return 1;
	}
	if (!dispatchDepth && Hold_Input(event, window))
		return 1;
	struct DEPTH
	{
		DEPTH() { ++dispatchDepth; }
		~DEPTH() { --dispatchDepth; }
	} depth;
	return Kit_Handle_Input(event, window);
}

int Native_Pressing()
{
	return pressing;
}

void Native_Install_Adapter(UI_EVENT_MANAGER *eventManager, UI_WINDOW_MANAGER *windowManager)
{
	adapterEvents = eventManager;
	adapterWindows = windowManager;
	Fl::event_dispatch(eventManager ? Kit_Dispatch : nullptr);
}

void Native_Post(const UI_EVENT &event)
{
	Post(event);
}

UI_EVENT_MANAGER *Native_Event_Manager()
{
	return adapterEvents;
}
