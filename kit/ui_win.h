// Window objects, windows and the window manager.
//
// A window object keeps everything the program reads and sets (region, flag words,
// status, parent, help context, ids, user function, value) whether or not it is shown.
// When its window is added to the window manager it is initialised (S_INITIALIZE: its
// region turns from cells into pixels), created (S_CREATE: placed, given its native
// widget) and painted; taking the window down (S_DEINITIALIZE) removes the native parts
// again. Answering S_UNKNOWN (-2) means "not handled".
#pragma once

#include "kit/ui_dsp.h"
#include "kit/ui_evt.h"

#include <functional>
#include <utility>
#include <vector>

class Fl_Widget;
class UI_WINDOW_OBJECT;
class UIW_WINDOW;
class UI_WINDOW_MANAGER;
class UI_ERROR_SYSTEM;
class UI_HELP_SYSTEM;
class UI_RESOURCE_STORE;

typedef EVENT_TYPE (*USER_FUNCTION)(UI_WINDOW_OBJECT *object, UI_EVENT &event, EVENT_TYPE ccode);

// An ordered list of window objects (children, support objects, windows). An object is in
// at most one list at a time.
class UI_LIST
{
public:
	UI_WINDOW_OBJECT *First() const { return first; }
	UI_WINDOW_OBJECT *Last() const { return last; }
	int Count() const { return count; }
	void Add(UI_WINDOW_OBJECT *object, UI_WINDOW_OBJECT *before = nullptr); // at the end by default
	void Subtract(UI_WINDOW_OBJECT *object);
	int Index(const UI_WINDOW_OBJECT *object) const; // -1 when absent
	int Contains(const UI_WINDOW_OBJECT *object) const { return Index(object) >= 0; }

private:
	UI_WINDOW_OBJECT *first = nullptr;
	UI_WINDOW_OBJECT *last = nullptr;
	int count = 0;
};

class UI_WINDOW_OBJECT
{
public:
	// The kit's shared objects: the application object sets the first three, the program
	// the error and help systems and the resource store.
	static UI_DISPLAY *display;
	static UI_EVENT_MANAGER *eventManager;
	static UI_WINDOW_MANAGER *windowManager;
	static UI_ERROR_SYSTEM *errorSystem;
	static UI_HELP_SYSTEM *helpSystem;
	static UI_RESOURCE_STORE *defaultStorage;

	WOF_FLAGS woFlags;
	WOAF_FLAGS woAdvancedFlags;
	WOS_STATUS woStatus = WOS_NO_STATUS;
	UI_REGION relative;   // in the parent's client area: cells (tenths) until initialised, then pixels
	UI_REGION trueRegion; // pixels of the native window it draws on (screenID)
	UI_WINDOW_OBJECT *parent = nullptr;
	SCREEN_ID screenID = nullptr;
	UI_HELP_CONTEXT helpContext = NO_HELP_CONTEXT;
	USER_FUNCTION userFunction = nullptr;
	EVENT_TYPE value = 0;
	int windowID[5] = {ID_WINDOW_OBJECT, ID_WINDOW_OBJECT, ID_WINDOW_OBJECT, ID_WINDOW_OBJECT, ID_WINDOW_OBJECT};
	UI_PALETTE palette; // colours the kit paints the object with

	UI_WINDOW_OBJECT(int left, int top, int width, int height, WOF_FLAGS woFlags = WOF_NO_FLAGS,
		WOAF_FLAGS woAdvancedFlags = WOAF_NO_FLAGS);
	virtual ~UI_WINDOW_OBJECT();
	UI_WINDOW_OBJECT(const UI_WINDOW_OBJECT &) = delete;
	UI_WINDOW_OBJECT &operator=(const UI_WINDOW_OBJECT &) = delete;

	virtual EVENT_TYPE Event(const UI_EVENT &event);
	virtual void *Information(INFO_REQUEST request, void *data, int objectID = 0);
	// Paints an owner-drawn object (status WOS_OWNERDRAW); the base paints nothing.
	virtual EVENT_TYPE DrawItem(const UI_EVENT &event, EVENT_TYPE ccode);
	virtual int Validate(int processError = 1);
	virtual const char *ClassName() const { return "UI_WINDOW_OBJECT"; }

	// Maps an event to the object's logical event: mouse events by their buttons (L_VIEW,
	// L_BEGIN_SELECT, L_CONTINUE_SELECT, L_END_SELECT), raw messages of the object's
	// native control to L_SELECT, F1 to L_HELP; anything else keeps its type.
	EVENT_TYPE LogicalEvent(const UI_EVENT &event, int objectID = 0);

	UI_WINDOW_OBJECT *Next() const { return next; }
	UI_WINDOW_OBJECT *Previous() const { return previous; }
	UI_WINDOW_OBJECT *Root(); // the top-level window the object lies in (itself when none)

	NUMBERID NumberID() const { return numberID; }
	void NumberID(NUMBERID id) { numberID = id; }
	const char *StringID() const { return stringID; }
	void StringID(const char *id);
	UI_HELP_CONTEXT HelpContext() const { return helpContext; }
	void HelpContext(UI_HELP_CONTEXT context) { helpContext = context; }
	int Inherited(int id) const; // the id is among its window ids
	int Is_Shown() const { return created; }
	// Makes the object a native window of its own (registered by class name): its region
	// then counts from its own top-left corner and it draws on its own screen ID.
	void RegisterObject(const char *className);
	const char *Registered_Class() const { return registeredClass; }
	// Repaints the object now (owner-drawn objects through DrawItem), then its children.
	void Redisplay();
	virtual void Redisplay_Children() {}

	// ---- native parts (for the kit's widget classes) ----
	// Makes the FLTK widget once trueRegion and screenID are set; the base makes none.
	virtual void Native_Create() {}
	virtual void Native_Destroy();
	// Brings the widget in line with the object (place, text, flags).
	virtual void Native_Update();
	// Paints a kit-drawn object into its screen ID's bitmap.
	virtual void Native_Paint() {}
	// Handles WM_COMMAND from the object's widget (its button was pressed ...).
	virtual EVENT_TYPE Native_Action(const UI_EVENT &event);
	// Support objects (border, title, menus, status bar, geometry manager) belong to a
	// window's frame: they go to its support list and take their room from the window's
	// region before the children are placed.
	virtual int Support_Object() const { return (woFlags & WOF_SUPPORT_OBJECT) != 0; }
	// Takes the object's room out of `client` and places the object there; the base
	// takes no room and covers the client area.
	virtual void Support_Place(UI_REGION &client);
	Fl_Widget *Native_Widget() const { return widget; }
	SCREEN_ID Own_Native() const { return ownNative; }
	// The region in the FLTK window the widget lies in (for placing widgets).
	UI_REGION Window_Region() const;
	// Gives the object a region in pixels of its parent's client area (layouts that place
	// their objects themselves: menus, the geometry manager).
	void Set_Pixel_Region(const UI_REGION &region);
	int Converted() const { return converted; }
	unsigned long Serial() const { return serial; }
	static int Alive(const UI_WINDOW_OBJECT *object, unsigned long serial);

protected:
	friend class UI_LIST;
	friend class UIW_WINDOW;
	friend class UI_WINDOW_MANAGER;

	// Places the object from its parent's client area (or at 0, 0 on its own native).
	virtual void Compute_Region();
	void Create_Own_Native(); // for registered objects once they are placed
	void Set_Widget(Fl_Widget *widget);

	Fl_Widget *widget = nullptr;
	SCREEN_ID ownNative = nullptr;
	int converted = 0; // relative is in pixels
	int created = 0;   // has its native parts and place
	UI_REGION placeRegion; // its region on its parent's native window (trueRegion unless registered)

private:
	UI_WINDOW_OBJECT *next = nullptr;
	UI_WINDOW_OBJECT *previous = nullptr;
	UI_LIST *list = nullptr;
	NUMBERID numberID = 0;
	char stringID[32] = {0};
	char registeredClass[32] = {0};
	unsigned long serial;
};

// The kit's text requests (I_GET_TEXT, I_SET_TEXT) for a widget that keeps its text with
// DataGet and DataSet; other requests go to the window object.
template <class WIDGET> void *Kit_Text_Information(WIDGET *widget, INFO_REQUEST request, void *data, int objectID)
{
	if (request == I_GET_TEXT)
	{
		const char *text = widget->DataGet();
		if (data)
			*(const char **)data = text;
		return (void *)text;
	}
	if (request == I_SET_TEXT)
	{
		widget->DataSet((const char *)data);
		return data;
	}
	return widget->UI_WINDOW_OBJECT::Information(request, data, objectID);
}

class UIW_WINDOW : public UI_WINDOW_OBJECT
{
public:
	UI_REGION clientRegion; // where the children lie (pixels of the screen ID)
	UI_WINDOW_OBJECT *minObject = nullptr;
	// The commands served when the window was shown (UI_EVENT::commands): chosen again while
	// it is up, such a command brings it to the front instead of running a second time.
	EVENT_TYPE commands[KIT_COMMAND_DEPTH] = {0};
	// 0 for a window whose program replaces it, with what is current, when its command is
	// chosen again: the choice then goes to the program instead of showing the old window.
	int oneWindowPerCommand = 1;

	UIW_WINDOW(int left, int top, int width, int height, WOF_FLAGS woFlags = WOF_NO_FLAGS,
		WOAF_FLAGS woAdvancedFlags = WOAF_NO_FLAGS, UI_HELP_CONTEXT helpContext = NO_HELP_CONTEXT,
		UI_WINDOW_OBJECT *minObject = nullptr);
	~UIW_WINDOW() override; // deletes the children and support objects it still holds

	// Adds a child (support objects go to the support list). Adding to a shown window
	// shows the child at once. Answers the object.
	virtual UI_WINDOW_OBJECT *Add(UI_WINDOW_OBJECT *object);
	// Takes a child out (it is not deleted); its native parts go.
	virtual UI_WINDOW_OBJECT *Subtract(UI_WINDOW_OBJECT *object);
	UIW_WINDOW &operator+(UI_WINDOW_OBJECT *object)
	{
		Add(object);
		return *this;
	}
	UIW_WINDOW &operator-(UI_WINDOW_OBJECT *object)
	{
		Subtract(object);
		return *this;
	}
	void Destroy(); // deletes every child

	UI_WINDOW_OBJECT *First() const { return children.First(); }
	UI_WINDOW_OBJECT *Last() const { return children.Last(); }
	int Count() const { return children.Count(); }
	UI_WINDOW_OBJECT *SupportFirst() const { return support.First(); }
	int SupportCount() const { return support.Count(); }
	UI_WINDOW_OBJECT *Current() const { return current; }
	void Current(UI_WINDOW_OBJECT *object) { current = object; }
	// The widget the window's keys go to: that of its current object, or of the current
	// object of a group (of radio buttons) that is current (null when none is current).
	// Other windows inside it (tables, lists) keep their keys their own way.
	Fl_Widget *Key_Widget() const;
	// Finds an object by number or string id among the children and support objects, and
	// in their own children.
	UI_WINDOW_OBJECT *Get(NUMBERID numberID);
	UI_WINDOW_OBJECT *Get(const char *stringID);
	int Holds(const UI_WINDOW_OBJECT *object) const; // a child or support object, at any depth

	EVENT_TYPE Event(const UI_EVENT &event) override;
	void *Information(INFO_REQUEST request, void *data, int objectID = 0) override;
	const char *ClassName() const override { return "UIW_WINDOW"; }

	// A box about to be shown over a box still unanswered that the same event showed takes
	// that box's message in before its own (the cause before its consequences), so that
	// one event says all in one box; answers 1 when it did, and the earlier box then goes.
	virtual int Take_In(UIW_WINDOW *earlier)
	{
		(void)earlier;
		return 0;
	}

	// Title text of the window (set by its UIW_TITLE).
	void Set_Title_Text(const char *text);
	const char *Title_Text() const;

	void Native_Create() override;
	void Native_Update() override;
	void Native_Paint() override;
	void Redisplay_Children() override; // its frame and its children
	// The frame the support objects take (border, menu bar on top, status bar at bottom).
	virtual void Compute_Client_Region();

protected:
	friend class UI_WINDOW_MANAGER;
	friend class UI_WINDOW_OBJECT;
	void Compute_Region() override;
	EVENT_TYPE Route_To_Target(const UI_EVENT &event, UI_WINDOW_OBJECT *target);
	UI_WINDOW_OBJECT *Object_At(const UI_POSITION &position);
	void Broadcast(const UI_EVENT &event);
	void Show_Child(UI_WINDOW_OBJECT *object);
	void Hide_Child(UI_WINDOW_OBJECT *object);
	void Layout(); // geometry, client region, places; then repaint
	int Menu_Hot_Key(const UI_EVENT &event);
	// A Return or Esc key-down for a top-level window that nothing in it took: its OK or its
	// Cancel is pressed. 1 when one was.
	int Dialog_Key(const UI_EVENT &event);

	UI_LIST children;
	UI_LIST support;
	UI_WINDOW_OBJECT *current = nullptr;
	char *titleText = nullptr;
	int topLevel = 0;
	unsigned long shownFor = 0; // the event it was shown for (UI_WINDOW_MANAGER::served)
};

class UI_WINDOW_MANAGER
{
public:
	UI_DISPLAY *display;
	UI_EVENT_MANAGER *eventManager;

	UI_WINDOW_MANAGER(UI_DISPLAY *display, UI_EVENT_MANAGER *eventManager);
	virtual ~UI_WINDOW_MANAGER(); // deletes the windows still shown (those it may delete)
	UI_WINDOW_MANAGER(const UI_WINDOW_MANAGER &) = delete;
	UI_WINDOW_MANAGER &operator=(const UI_WINDOW_MANAGER &) = delete;

	// Shows a window in front of the others; a window already shown only comes to the front.
	UIW_WINDOW *Add(UIW_WINDOW *window);
	// Takes a window down without deleting it.
	UIW_WINDOW *Subtract(UIW_WINDOW *window);
	UI_WINDOW_MANAGER &operator+(UIW_WINDOW *window)
	{
		Add(window);
		return *this;
	}
	UI_WINDOW_MANAGER &operator-(UIW_WINDOW *window)
	{
		Subtract(window);
		return *this;
	}
	// Places a window (not shown yet, or shown) in the middle of the screen.
	void Center(UIW_WINDOW *window);
	// Gives a window a new place and size in pixels of the screen; a shown window moves
	// there and lays itself out again.
	void Place(UIW_WINDOW *window, const UI_REGION &region);
	// Gives a window a new size in text cells and centres it, whatever it has been through:
	// one whose region is in pixels already takes the cells' pixels, and a shown one takes
	// the new size on the screen and lays its objects out again. A window whose contents
	// are built anew after it was sized (a box taking in another's message) is sized so.
	void Resize(UIW_WINDOW *window, int columns, int lines);

	UIW_WINDOW *First() const { return (UIW_WINDOW *)windows.First(); } // the front window
	UIW_WINDOW *Last() const { return (UIW_WINDOW *)windows.Last(); }
	int Count() const { return windows.Count(); }
	int Is_Shown(const UIW_WINDOW *window) const { return windows.Contains(window); }

	// The shown window a choice would open a second time (one the same command opened, from
	// the same place), or none.
	UIW_WINDOW *Opened_By(const UI_EVENT &choice) const;
	// Events the choice's command put still wait in the queue.
	int Steps_Queued(const UI_EVENT &choice) const;

	// Routes an event: a choice whose window is up brings that window to the front (see
	// Opened_By) and is not served again; raw messages and mouse events to the window they happened in,
	// kit-made events to their target, system events to the front window, other events
	// to the windows from front to back until one handles them. Answers L_EXIT for the exit
	// event, S_NO_OBJECT when no window is left, else the answer of the window.
	virtual EVENT_TYPE Event(const UI_EVENT &event);

	// Closes a window as S_CLOSE does: takes it down and deletes it (unless it has
	// WOAF_NO_DESTROY). Answers S_NO_OBJECT when no window is left.
	EVENT_TYPE Close(UIW_WINDOW *window);

	// Modal waits: runs the event loop on the same queue until `done` answers true.
	// While it runs, input for other windows than `window` is dropped. An exit event or
	// the last window closing ends the wait and is put back for the caller's loop.
	// Answers 0 when `done` ended it, L_EXIT or S_NO_OBJECT otherwise.
	EVENT_TYPE Modal_Wait(UIW_WINDOW *window, const std::function<int()> &done);
	UIW_WINDOW *Modal_Window() const;
	// The window a window shown now is opened from (it stays above it): the modal window
	// that waits, else the front window that is not a menu; none for the first window.
	UIW_WINDOW *Opener() const;
	// How many windows the program has opened (menus aside): an activation the window system
	// reported before the last of them is older than that window.
	unsigned long Openings() const { return openings; }

	// Tests answer modal windows from here: called once a modal window is shown.
	void Set_Modal_Responder(std::function<void(UIW_WINDOW *)> responder) { modalResponder = std::move(responder); }

	// The program's next step that is to come after the boxes up are answered (the window a
	// way out opens next, once the box that said what its save did is read): the step takes
	// its place at the end of the queue now, and is served when its turn comes with no box
	// holding the keys; otherwise it waits until none does, and takes a turn at the end of
	// the queue again (steps so put keep their order).
	void Post_After_Boxes(const UI_EVENT &step);

private:
	UI_LIST windows;
	UIW_WINDOW *modal[16] = {nullptr};
	int modalDepth = 0;
	unsigned long openings = 0;
	unsigned long served = 0; // events routed from the program's loop so far
	int routing = 0;          // depth of the routing under way
	std::function<void(UIW_WINDOW *)> modalResponder;
	// Steps of Post_After_Boxes: those whose turn has not come (by number), and those whose
	// turn came while a box was up, in order.
	std::vector<std::pair<RAW_CODE, UI_EVENT>> stepsQueued;
	std::vector<UI_EVENT> stepsWaiting;
	RAW_CODE stepsPut = 0;
	EVENT_TYPE Step_Turn(const UI_EVENT &mark);
	void Release_Steps();
	int Input_Blocked(const UI_EVENT &event, UI_WINDOW_OBJECT *target) const;
	void Activate(UIW_WINDOW *window);
	void Make_Current(UIW_WINDOW *front, UIW_WINDOW *window);
};

// Where a pixel of a screen ID's picture lies on the screen (the position unchanged for no
// screen ID).
void Kit_Screen_Position(SCREEN_ID screenID, int x, int y, int &screenX, int &screenY);
