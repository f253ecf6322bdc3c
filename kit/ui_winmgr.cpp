#include "kit/ui_win.h"

#include "kit/ui_hlp.h"
#include "kit/ui_menu.h"
#include "kit/ui_native.h"
#include "kit/uiw_button.h"
#include "kit/uiw_string.h"
#include "platform/gdi.h"

#include <FL/Fl_Group.H>

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

// The window manager: the windows' stacking, the current window, modal boxes and the steps
// that wait for them, and the routing of events to their windows.
UI_WINDOW_MANAGER::UI_WINDOW_MANAGER(UI_DISPLAY *display_, UI_EVENT_MANAGER *eventManager_)
	: display(display_), eventManager(eventManager_)
{
}

UI_WINDOW_MANAGER::~UI_WINDOW_MANAGER()
{
	// Windows that others own (open menus, help windows) are only taken down.
	while (UIW_WINDOW *window = First())
	{
		Subtract(window);
		if (!(window->woAdvancedFlags & WOAF_NO_DESTROY))
			delete window;
	}
}

// The window in front is the current one: it hears so, and the one before it hears that
// it no longer is.
void UI_WINDOW_MANAGER::Make_Current(UIW_WINDOW *front, UIW_WINDOW *window)
{
	if (front && front != window)
	{
		front->woStatus &= ~WOS_CURRENT;
		front->Event(UI_EVENT(S_NON_CURRENT));
	}
	// The window may have closed itself meanwhile.
	if (window && windows.Contains(window))
	{
		window->woStatus |= WOS_CURRENT;
		window->Event(UI_EVENT(S_CURRENT));
	}
}

// A message box (WOAF_MODAL) holds the program's input and keys until it is answered, and
// no window opened or brought forward while it is up lies over it: such windows go below
// the boxes, each box staying above the window it was opened from.
static int Is_Box(const UI_WINDOW_OBJECT *window)
{
	return window && (window->woAdvancedFlags & WOAF_MODAL);
}

static int Is_Menu(const UI_WINDOW_OBJECT *window)
{
	return window && (window->woAdvancedFlags & WOAF_TEMPORARY);
}

UIW_WINDOW *Kit_Holding_Window(const UI_WINDOW_MANAGER *manager)
{
	if (!manager)
		return nullptr;
	for (UI_WINDOW_OBJECT *window = manager->First(); window; window = window->Next())
		if (Is_Box(window))
			return (UIW_WINDOW *)window;
	UIW_WINDOW *waiting = manager->Modal_Window();
	return waiting && manager->Is_Shown(waiting) ? waiting : nullptr;
}

// The first window of the list behind the open menus and the boxes (null when none).
static UI_WINDOW_OBJECT *Below_Boxes(UI_WINDOW_OBJECT *first)
{
	UI_WINDOW_OBJECT *window = first;
	while (window && (Is_Box(window) || Is_Menu(window)))
		window = window->Next();
	return window;
}

static void Raise_Boxes(const UI_WINDOW_MANAGER *manager)
{
	std::vector<UIW_WINDOW *> boxes;
	for (UI_WINDOW_OBJECT *window = manager->First(); window; window = window->Next())
		if (Is_Box(window))
			boxes.push_back((UIW_WINDOW *)window);
	// The box in front last, so that it ends on top.
	for (auto box = boxes.rbegin(); box != boxes.rend(); ++box)
		if ((*box)->Own_Native())
			Native_Raise((*box)->Own_Native());
	if (!boxes.empty() && boxes.front()->Own_Native())
	{
		UIW_WINDOW *box = boxes.front();
		Native_Focus(box->Own_Native(), box->Key_Widget());
	}
}

void UI_WINDOW_MANAGER::Activate(UIW_WINDOW *window)
{
	UIW_WINDOW *front = First();
	if (Kit_Holding_Window(this) && !Is_Box(window) && !Is_Menu(window))
	{
		// Forward, but not over the box that holds the keys.
		windows.Subtract(window);
		windows.Add(window, Below_Boxes(windows.First()));
		if (window->ownNative)
			Native_Raise(window->ownNative);
		Raise_Boxes(this);
		return;
	}
	if (window->ownNative)
		Native_Raise(window->ownNative);
	if (front == window)
		return;
	windows.Subtract(window);
	windows.Add(window, windows.First());
	Make_Current(front, window);
}

UIW_WINDOW *UI_WINDOW_MANAGER::Add(UIW_WINDOW *window)
{
	if (!window)
		return window;
	if (windows.Contains(window))
	{
		// Brought forward again (a question asked a second time), it takes the keys as a
		// window shown anew does, unless a box holds them.
		int held = Kit_Holding_Window(this) && !Is_Box(window);
		Activate(window);
		if (!held && !Is_Menu(window) && window->ownNative && windows.Contains(window))
			Native_Focus(window->ownNative, window->Key_Widget());
		return window;
	}
	if (window->parent && window->parent->Inherited(ID_WINDOW))
		((UIW_WINDOW *)window->parent)->Subtract(window);
	UIW_WINDOW *front = First();
	// One event, one box: a box for the event that showed the box in front joins it.
	if (front && front != window && Is_Box(front) && Is_Box(window) && !Is_Menu(window) &&
		front->shownFor == served && routing && window->Take_In(front))
	{
		Close(front);
		front = First();
	}
	window->shownFor = served;
	if (!Is_Menu(window))
		++openings;
	for (int i = 0; i < KIT_COMMAND_DEPTH; ++i)
		window->commands[i] = Kit_Serving_Commands()[i];
	// A window opened while a box holds the keys goes below the boxes; the box stays.
	int below = Kit_Holding_Window(this) && !Is_Box(window) && !Is_Menu(window);
	UIW_WINDOW *opener = below ? (UIW_WINDOW *)Below_Boxes(front) : Opener();
	windows.Add(window, below ? Below_Boxes(front) : front);
	window->parent = nullptr;
	window->topLevel = 1;
	window->Event(UI_EVENT(S_INITIALIZE));
	window->Event(UI_EVENT(S_CREATE));
	window->Redisplay();
	// A box its creation showed (the program's start-up messages) stays above it too.
	UIW_WINDOW *holder = Kit_Holding_Window(this);
	if (!below && holder && holder != window && !Is_Box(window) && !Is_Menu(window))
		below = 1;
	if (window->ownNative)
	{
		// A dialog, box or tool window stays above the window it was opened from and
		// takes the keys; menus leave the focus where it is.
		Native_Show(window->ownNative, opener ? opener->ownNative : nullptr);
		if (below)
		{
			// A box shown before any window it could stay above was raised from this one.
			for (UI_WINDOW_OBJECT *box = windows.First(); box; box = box->Next())
				if (Is_Box(box) && box->Own_Native())
					Native_Adopt(box->Own_Native(), window->ownNative);
			Raise_Boxes(this);
		}
		else if (!Is_Menu(window) && windows.Contains(window))
			Native_Focus(window->ownNative, window->Key_Widget());
	}
	if (!below)
		Make_Current(front, window);
	return window;
}

UIW_WINDOW *UI_WINDOW_MANAGER::Opener() const
{
	// A window shown while a modal one waits comes from it; otherwise from the window in
	// front (menus open windows for the window whose menu they are).
	if (UIW_WINDOW *modalWindow = Modal_Window())
		if (windows.Contains(modalWindow) && !Is_Box(windows.First()))
			return modalWindow;
	for (UI_WINDOW_OBJECT *window = windows.First(); window; window = window->Next())
		if (!Is_Menu(window))
			return (UIW_WINDOW *)window;
	return nullptr;
}

UIW_WINDOW *UI_WINDOW_MANAGER::Subtract(UIW_WINDOW *window)
{
	if (!window || !windows.Contains(window))
		return window;
	int wasFront = First() == window;
	window->Event(UI_EVENT(S_DEINITIALIZE));
	windows.Subtract(window);
	window->woStatus &= ~WOS_CURRENT;
	if (wasFront && First())
	{
		UIW_WINDOW *front = First();
		front->woStatus |= WOS_CURRENT;
		if (front->ownNative)
		{
			Native_Raise(front->ownNative);
			// The keys go back to the window in front when the one that had them went.
			if (!Fl::focus() && !(window->woAdvancedFlags & WOAF_TEMPORARY))
				Native_Focus(front->ownNative, front->Key_Widget());
		}
		front->Event(UI_EVENT(S_CURRENT));
	}
	// The steps waiting for the boxes take their turn once the last is gone.
	Release_Steps();
	return window;
}

EVENT_TYPE UI_WINDOW_MANAGER::Close(UIW_WINDOW *window)
{
	if (window && windows.Contains(window))
	{
		Subtract(window);
		if (!(window->woAdvancedFlags & WOAF_NO_DESTROY))
			delete window;
	}
	return windows.First() ? S_CLOSE : S_NO_OBJECT;
}

void UI_WINDOW_MANAGER::Center(UIW_WINDOW *window)
{
	if (!window)
		return;
	if (!window->converted)
	{
		display->RegionConvert(window->relative, (window->woFlags & WOF_MINICELL) != 0);
		window->converted = 1;
	}
	int screenWidth = display->columns, screenHeight = display->lines;
	if (Native_Has_Display())
		Native_Screen_Size(screenWidth, screenHeight);
	int width = window->relative.Width();
	int height = window->relative.Height();
	window->relative.left = std::max(0, (screenWidth - width) / 2);
	window->relative.top = std::max(0, (screenHeight - height) / 2);
	window->relative.right = window->relative.left + width - 1;
	window->relative.bottom = window->relative.top + height - 1;
	if (window->created && window->ownNative && !window->parent)
		Native_Move(window->ownNative, window->relative);
}

void UI_WINDOW_MANAGER::Place(UIW_WINDOW *window, const UI_REGION &region)
{
	if (!window)
		return;
	window->relative = region;
	window->converted = 1;
	if (window->created && window->ownNative && !window->parent)
		Native_Move(window->ownNative, window->relative);
	window->Event(UI_EVENT(S_CHANGED));
}

void UI_WINDOW_MANAGER::Resize(UIW_WINDOW *window, int columns, int lines)
{
	if (!window)
		return;
	UI_REGION size;
	size.left = size.top = 0;
	size.right = std::max(1, columns) - 1;
	size.bottom = std::max(1, lines) - 1;
	// Cells written over a region already in pixels would make a window of a few pixels.
	if (window->converted)
		display->RegionConvert(size, 0);
	window->relative.right = window->relative.left + size.right;
	window->relative.bottom = window->relative.top + size.bottom;
	Center(window);
	if (window->created)
		window->Event(UI_EVENT(S_CHANGED));
}

UIW_WINDOW *UI_WINDOW_MANAGER::Modal_Window() const
{
	return modalDepth > 0 ? modal[modalDepth - 1] : nullptr;
}

int UI_WINDOW_MANAGER::Input_Blocked(const UI_EVENT &event, UI_WINDOW_OBJECT *target) const
{
	UIW_WINDOW *modalWindow = Kit_Holding_Window(this);
	if (!modalWindow)
		return 0;
	EVENT_TYPE input = event.InputType();
	int isInput = input == E_MOUSE || input == E_KEY ||
		(event.type == E_MSWINDOWS && (event.message.message == WM_COMMAND || event.message.message == WM_CLOSE ||
			event.message.message == WM_ACTIVATE));
	if (!isInput || !target)
		return 0;
	UI_WINDOW_OBJECT *root = target->Root();
	if (root == modalWindow)
		return 0;
	// Menus the modal window opened stay usable.
	return !(root->woAdvancedFlags & WOAF_TEMPORARY);
}

// The commands end with the choice's: what they belong to came of that choice, or of a
// window that choice opened. A list cut at its depth proves nothing.
static int Serves(const EVENT_TYPE *commands, const UI_EVENT &choice)
{
	int length = 0, depth = 0;
	while (length < KIT_COMMAND_DEPTH && choice.commands[length])
		++length;
	while (depth < KIT_COMMAND_DEPTH && commands[depth])
		++depth;
	if (!length || depth < length || depth == KIT_COMMAND_DEPTH)
		return 0;
	for (int i = 0; i < length; ++i)
		if (commands[depth - length + i] != choice.commands[i])
			return 0;
	return 1;
}

UIW_WINDOW *UI_WINDOW_MANAGER::Opened_By(const UI_EVENT &choice) const
{
	if (!choice.Is_Choice())
		return nullptr;
	for (UI_WINDOW_OBJECT *object = windows.First(); object; object = object->Next())
		if (!Is_Menu(object) && static_cast<UIW_WINDOW *>(object)->oneWindowPerCommand &&
			Serves(static_cast<UIW_WINDOW *>(object)->commands, choice))
			return static_cast<UIW_WINDOW *>(object);
	return nullptr;
}

int UI_WINDOW_MANAGER::Steps_Queued(const UI_EVENT &choice) const
{
	if (!choice.Is_Choice() || !eventManager)
		return 0;
	UI_EVENT queued;
	for (int i = 0; eventManager->Queued(i, queued); ++i)
		if (!queued.chosen && Serves(queued.commands, choice))
			return 1;
	return 0;
}

namespace
{
// The commands served while an event is routed; the outer ones come back after it.
class SERVING
{
public:
	explicit SERVING(const EVENT_TYPE *commands)
	{
		for (int i = 0; i < KIT_COMMAND_DEPTH; ++i)
			outer[i] = Kit_Serving_Commands()[i], own[i] = commands[i];
		Kit_Serve_Commands(own);
	}
	~SERVING() { Kit_Serve_Commands(outer); }
	SERVING(const SERVING &) = delete;
	SERVING &operator=(const SERVING &) = delete;

private:
	EVENT_TYPE outer[KIT_COMMAND_DEPTH], own[KIT_COMMAND_DEPTH];
};
}

void UI_WINDOW_MANAGER::Post_After_Boxes(const UI_EVENT &step)
{
	UI_EVENT kept = step;
	// It serves the command it was put for, whenever it comes.
	if (!kept.commands[0])
		for (int i = 0; i < KIT_COMMAND_DEPTH; ++i)
			kept.commands[i] = Kit_Serving_Commands()[i];
	const RAW_CODE number = ++stepsPut;
	stepsQueued.emplace_back(number, kept);
	if (eventManager->Put(UI_EVENT(S_AFTER_BOXES, number)) != 0)
		stepsQueued.pop_back();
}

EVENT_TYPE UI_WINDOW_MANAGER::Step_Turn(const UI_EVENT &mark)
{
	auto at = std::find_if(stepsQueued.begin(), stepsQueued.end(),
		[&mark](const std::pair<RAW_CODE, UI_EVENT> &queued) { return queued.first == mark.rawCode; });
	if (at == stepsQueued.end())
		return S_UNKNOWN;
	UI_EVENT step = at->second;
	stepsQueued.erase(at);
	// Behind a box, or behind steps that wait already: it waits too.
	if (Kit_Holding_Window(this) || !stepsWaiting.empty())
	{
		stepsWaiting.push_back(step);
		return S_AFTER_BOXES;
	}
	// Handed out next by the loop as itself, as any event of the program is.
	if (eventManager->Put(step, Q_BEGIN) != 0)
		return Event(step);
	return S_AFTER_BOXES;
}

void UI_WINDOW_MANAGER::Release_Steps()
{
	if (stepsWaiting.empty() || Kit_Holding_Window(this))
		return;
	// Each takes its turn again: a box shown meanwhile (one that takes the last one's
	// message in, or one an event queued before it shows) is waited for too.
	std::vector<UI_EVENT> steps;
	steps.swap(stepsWaiting);
	for (const UI_EVENT &step : steps)
		Post_After_Boxes(step);
}

EVENT_TYPE UI_WINDOW_MANAGER::Event(const UI_EVENT &event)
{
	if (event.type == L_EXIT)
		return L_EXIT;
	if (event.type == S_AFTER_BOXES)
		return Step_Turn(event);
	if (!windows.First())
		return S_NO_OBJECT;
	UI_WINDOW_OBJECT *target = event.Target();
	if (event.Has_Target() && !target)
		return S_UNKNOWN; // what it was meant for is gone
	UIW_WINDOW *window = nullptr;
	if (target)
	{
		// Only a shown window is one: a field outside any window is its own root.
		UI_WINDOW_OBJECT *root = target->Root();
		if (!windows.Contains(root))
			return S_UNKNOWN;
		window = static_cast<UIW_WINDOW *>(root);
	}
	if (Input_Blocked(event, target))
		return S_UNKNOWN;
	// A command chosen again while its window is up (a second click while a slow window
	// was coming, or a window left behind) shows that window: a second one would store
	// over what the first holds.
	if (UIW_WINDOW *opened = Opened_By(event))
	{
		Add(opened);
		return event.type;
	}
	// Chosen again before the program is through with it (its steps still wait in the
	// queue), the choice waits behind them: the window they open is then up. Only so long.
	if (event.chosen < 32 && Steps_Queued(event))
	{
		UI_EVENT later = event;
		++later.chosen;
		eventManager->Put(later);
		return event.type;
	}
	// Input serves the commands of the window it happens in.
	SERVING serving(window && !event.commands[0] ? window->commands : event.commands);
	struct DEPTH
	{
		int &depth;
		explicit DEPTH(int &depth_, unsigned long &served) : depth(depth_)
		{
			if (depth++ == 0)
				++served;
		}
		~DEPTH() { --depth; }
	} depth(routing, served);
	if (event.type == S_CLOSE)
		return Close(window ? window : First());
	if (event.type == S_CLOSE_TEMPORARY)
	{
		for (UIW_WINDOW *w = First(); w;)
		{
			UIW_WINDOW *next = (UIW_WINDOW *)w->Next();
			if (w->woAdvancedFlags & WOAF_TEMPORARY)
				Close(w);
			w = next;
		}
		return windows.First() ? S_CLOSE_TEMPORARY : S_NO_OBJECT;
	}
	if (event.type == E_MSWINDOWS || event.type == E_MOUSE)
	{
		if (!window)
			return S_UNKNOWN;
		if (event.type == E_MSWINDOWS && event.message.message == WM_ACTIVATE && event.message.wParam == WA_ACTIVE &&
			event.message.openings != openings)
		{
			// The keys came to this window (a window manager's choice) before the program
			// opened another window, which stays in front: the activation is stale.
			return S_UNKNOWN;
		}
		if (event.type == E_MSWINDOWS && event.message.message == WM_ACTIVATE && event.message.wParam != WA_INACTIVE)
			Activate(window);
		return window->Event(event);
	}
	if (window)
		return window->Event(event);
	if (event.type < 0)
		return First()->Event(event);
	// Program events: the windows from front to back, until one takes it.
	std::vector<std::pair<UIW_WINDOW *, unsigned long>> order;
	for (UI_WINDOW_OBJECT *w = windows.First(); w; w = w->Next())
		order.push_back({(UIW_WINDOW *)w, w->Serial()});
	for (auto &entry : order)
	{
		if (!UI_WINDOW_OBJECT::Alive(entry.first, entry.second) || !windows.Contains(entry.first))
			continue;
		EVENT_TYPE ccode = entry.first->Event(event);
		if (ccode != S_UNKNOWN)
			return ccode;
	}
	return windows.First() ? S_UNKNOWN : S_NO_OBJECT;
}

EVENT_TYPE UI_WINDOW_MANAGER::Modal_Wait(UIW_WINDOW *window, const std::function<int()> &done)
{
	if (!window || modalDepth >= (int)(sizeof(modal) / sizeof(modal[0])))
		return S_ERROR;
	if (!windows.Contains(window))
		Add(window);
	modal[modalDepth++] = window;
	unsigned long serial = window->Serial();
	if (modalResponder)
		modalResponder(window);
	EVENT_TYPE result = 0;
	while (!done())
	{
		if (!UI_WINDOW_OBJECT::Alive(window, serial) || !windows.Contains(window))
			break;
		UI_EVENT event;
		eventManager->Get(event);
		EVENT_TYPE ccode = Event(event);
		if (ccode == L_EXIT)
		{
			// The program's own loop must see the exit too.
			eventManager->Put(event, Q_BEGIN);
			result = L_EXIT;
			break;
		}
		if (ccode == S_NO_OBJECT)
		{
			result = S_NO_OBJECT;
			break;
		}
	}
	--modalDepth;
	return result;
}

void Kit_Screen_Position(SCREEN_ID screenID, int x, int y, int &screenX, int &screenY)
{
	Native_Screen_Position(screenID, x, y, screenX, screenY);
}
