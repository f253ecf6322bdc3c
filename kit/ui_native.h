// The kit's native layer on FLTK, for the kit's own files only (the rest of the system
// never includes it): native windows with their
// bitmaps, the widgets kit objects own, and the adapter that turns FLTK input into kit
// events. FLTK callbacks and handlers here only put events on the queue; they never call
// the system's code.
#pragma once

#include <string>
#include <vector>

#include "kit/ui_env.h"
#include "kit/ui_evt.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Widget.H>

class GDI_BITMAP;
class UI_WINDOW_OBJECT;
class UI_WINDOW_MANAGER;

// A native window: a top-level FLTK window, a pop-up menu window, or the surface of an
// object registered as a window of its own. It holds the bitmap its kit parts are drawn
// into; FLTK paints that bitmap and then its native widgets.
struct UI_NATIVE
{
	UI_WINDOW_OBJECT *object = nullptr; // the kit object this native window belongs to
	Fl_Widget *widget = nullptr;        // the FLTK window or surface widget
	Fl_Window *window = nullptr;        // the FLTK window it lies in (itself when top-level)
	int originX = 0, originY = 0;       // its place in that FLTK window
	GDI_BITMAP *bitmap = nullptr;
	int accessDepth = 0;
	int dirtyLeft = 0, dirtyTop = 0, dirtyRight = 0, dirtyBottom = 0; // right, bottom excluded
	int dirty = 0;
	UI_NATIVE *opener = nullptr; // the top-level window it was opened from (stays above it)
	Fl_Widget *lastFocus = nullptr; // the field that had the keys last (they come back to it)
	int mapPending = 0;             // shown by the program, not mapped yet (a window manager maps it)
};

// The client area lies this many pixels inside a native window; raw mouse positions are
// measured from it, and the program's loop adds it back.
const int KIT_CLIENT_OFFSET = 3;

// Native windows.
UI_NATIVE *Native_Create_Window(UI_WINDOW_OBJECT *object, const UI_REGION &region, const char *title, int resizable,
	int popup);
UI_NATIVE *Native_Create_Surface(UI_WINDOW_OBJECT *object, UI_NATIVE *parent, const UI_REGION &region);
void Native_Destroy(UI_NATIVE *native);
// Shows a top-level window. With an opener it becomes the opener's transient: the window
// manager keeps it above the opener, and raising the opener raises it again too.
void Native_Show(UI_NATIVE *native, UI_NATIVE *opener = nullptr);
void Native_Move(UI_NATIVE *native, const UI_REGION &region); // size and place (pixels)
void Native_Set_Title(UI_NATIVE *native, const char *title);
// A text as a widget label shows it: Kit_Shown_Text (kit/ui_msg.h), and every '@' drawn as
// itself rather than read as a symbol.
std::string Native_Label(const char *text);
// A window shown before the window it was opened from (a box of that window's start) is
// its transient from now on.
void Native_Adopt(UI_NATIVE *native, UI_NATIVE *opener);
// Brings a top-level window to the front, with the windows opened from it above it.
void Native_Raise(UI_NATIVE *native);
// Gives a top-level window the keyboard focus: the preferred widget when it takes it, else
// the window itself (unless a widget of it has the focus already). Without a window manager
// the X server is told to send the keys to that window too, at once or as soon as it is
// mapped: nothing else would, and keys typed into a new window would go where the pointer is.
void Native_Focus(UI_NATIVE *native, Fl_Widget *preferred = nullptr);
// The top-level windows from bottom to top as the X server stacks them (frames of a window
// manager count as the windows they hold); windows of other programs are left out.
std::vector<UI_NATIVE *> Native_Stacking();
// The top-level window that has the X server's input focus (inside it, or its window
// manager's frame); null when no window of the program has it.
UI_NATIVE *Native_Server_Focus();
// 1 when every top-level window shown is on the screen and no window manager's frame is left
// of a window gone (a window manager maps them and takes their frames away in its own time).
int Native_Settled();
// The top-level windows shown that are not on the screen yet (a window manager maps them).
std::vector<UI_NATIVE *> Native_Unmapped();
// Marks a box of the native's bitmap as changed; it reaches the screen at the next flush.
void Native_Changed(UI_NATIVE *native, int left, int top, int right, int bottom);
// Brings every changed box to the screen now.
void Native_Flush();
// The screen position of a native window's pixel (for pop-up menus).
void Native_Screen_Position(UI_NATIVE *native, int x, int y, int &screenX, int &screenY);
void Native_Set_Cursor(EVENT_TYPE state);
int Native_Has_Display();
int Native_Open_Display(); // 1 when an X display is open (opened on first use)
void Native_Screen_Size(int &width, int &height);

// Widgets owned by kit objects: the adapter finds the object of a widget through this.
void Native_Register_Widget(Fl_Widget *widget, UI_WINDOW_OBJECT *object);
void Native_Forget_Widget(Fl_Widget *widget);
// A field got the keys: when its window gets them back (a box went, the window manager gave
// it the focus again) they go to that field, not to the window's first one.
void Native_Remember_Focus(Fl_Widget *widget);
UI_WINDOW_OBJECT *Native_Widget_Object(Fl_Widget *widget);
// The FLTK callback of every kit widget: posts WM_COMMAND for its object.
void Native_Widget_Callback(Fl_Widget *widget, void *);
// An invisible widget that gives a kit-drawn object its own input (menu bars, items).
Fl_Widget *Native_Create_Area(UI_WINDOW_OBJECT *object, UI_NATIVE *parent, const UI_REGION &region);

// Pumps FLTK once: waits for something to happen when `block`, else only takes what is
// pending. Answers the number of FLTK windows shown. Long work that kept the windows painted
// has ended by then: the input sent while it ran is dropped first.
int Native_Pump(int block);
// Long work between two events (see Kit_Keep_Painted): the event manager marks each event
// it hands out as the start of the work.
void Native_Work_Begins();
double Native_Work_Seconds();
int Native_Keep_Painted();
void Native_Set_Dropped_Input_Teller(void (*tell)(int ended));
void Native_Set_Work_Pace(int first_ms, int every_ms);
void Native_Set_Work_Hold(int (*hold)());
// Called after each paint of a top-level window reaches the X server (tests; null: none).
void Native_Set_Paint_Hook(void (*hook)(UI_NATIVE *native));
void Native_Sync(); // draws what changed and waits until the X server has it

// Pop-up menus hold the pointer while open.
void Native_Grab(UI_NATIVE *native);
void Native_Release_Grab(UI_NATIVE *native);
UI_NATIVE *Native_Grab_Window();
// The user's input read while the program is busy (UI_EVENT_MANAGER::Program_Busy), or
// while input waits to be handed out, is held as it was read, its event waiting with the
// other input, and handed to the widgets when the event manager takes that event: keys typed
// ahead go where the keys are then (the window in front, its field, an open menu), and a
// click or move acts then on what it was made on (gone, it goes nowhere), all in the order
// they came. What the widgets make of it goes on the queue.
void Native_Replay_Input(unsigned long held);
// Held input dropped unhandled (a Flush, no room).
void Native_Forget_Input(unsigned long held);
// Tests only: while on, the input a test hands FLTK itself stands for the user's input
// while the program waits for it: the input waiting before it counts as taken, and only a
// busy program or input held before it holds it.
void Native_Set_Test_Input(int on);

// 1 while a press of the pointer is handed to the widgets (a focus it moves is the user's
// click, not a key's).
int Native_Pressing();

void Native_Install_Adapter(UI_EVENT_MANAGER *eventManager, UI_WINDOW_MANAGER *windowManager);

// The window that holds the program's input and keys now: the front message box (a shown
// window with WOAF_MODAL, whether or not its opener waits for it), else the window a modal
// wait runs for; null when none does.
class UIW_WINDOW;
UIW_WINDOW *Kit_Holding_Window(const UI_WINDOW_MANAGER *manager);
UI_EVENT_MANAGER *Native_Event_Manager();
// Puts a window-system message (a widget's focus or action) behind the input waiting: the
// messages reach the program in the order they happened. Those that held input makes as it
// is handed to the widgets come next, before the input after it.
void Native_Post(const UI_EVENT &event);

// Key translation shared by the adapter and by tests that stand in for the keyboard.
struct NATIVE_KEY
{
	int virtualKey;
	int scanCode;
	int extended;
};
NATIVE_KEY Native_Translate_Key(int fltkKey);
