#include "kit/ui_native.h"

#include "core/utf8.h"

#include "kit/ui_menu.h"
#include "kit/ui_msg.h"
#include "kit/ui_native_state.h"
#include "kit/ui_win.h"
#include "platform/gdi.h"

#include <FL/Fl_Menu_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <unordered_map>
#include <vector>

namespace kit_native
{
UI_EVENT_MANAGER *adapterEvents = nullptr;
UI_WINDOW_MANAGER *adapterWindows = nullptr;
std::unordered_map<Fl_Widget *, UI_NATIVE *> widgetNatives;
std::vector<UI_NATIVE *> topNatives;
int displayOpen = 0;
UI_NATIVE *keysWanted = nullptr;
UI_NATIVE *keysGiven = nullptr;
int busyPumping = 0;
int droppedInput = 0;
int replayingInput = 0;
std::unordered_map<unsigned long, NATIVE_HELD_INPUT> heldNative;
} // namespace kit_native
using namespace kit_native;

static std::unordered_map<Fl_Widget *, UI_WINDOW_OBJECT *> widgetObjects;
static std::vector<UI_NATIVE *> dirtyNatives;
// The numbers of the latest requests to give keysGiven the server's keys: the focus events
// that answer them are the program's own moves, not the user's.
static unsigned long focusRequests[16] = {0};
static int focusRequestNext = 0;
// Long work between two events (Native_Keep_Painted): inside its pump input is dropped; the
// windows it saw resized take their new bitmaps once it has ended.
static int busySinceEvent = 0; // long work pumped since the last event was handed out
static int droppedTold = 0; // told while the work ran
static std::vector<UI_NATIVE *> resizedWhileBusy;
static std::chrono::steady_clock::time_point workStart, lastPump;
// How long work runs before its first pump, and how far apart the pumps are after it.
static std::chrono::milliseconds firstPump(250), pumpEvery(100);
static void (*droppedInputTeller)(int ended) = nullptr;
static void (*paintHook)(UI_NATIVE *native) = nullptr;
static int (*workHold)() = nullptr;

// The kit's code that FLTK calls while long work pumps (a paint, a resize, the test's paint
// hook, the teller of dropped input) lets nothing unwind into FLTK or the work: what it could
// not do (memory refused inside the work's memory job) is skipped, and the windows are
// painted again at the next pump.
template <class CALL>
static void Skip_If_Failed(CALL call) noexcept
{
	try
	{
		call();
	}
	catch (...)
	{
	}
}

// ---------------------------------------------------------------- painting bitmaps

// On a true-colour display whose pixels are laid out as the bitmap's (8 bits each of red,
// green and blue in a 32-bit word), the bitmap's rows go to the X server as they stand: no
// copy converted to RGB first and back again. 0 when the display is laid out otherwise.
static int Put_Bitmap_Directly(GDI_BITMAP *bitmap, const uint8_t *bits, int stride, int x, int y, int width,
	int height, int destX, int destY)
{
	static int usable = -1;
	if (usable < 0)
	{
		int formats = 0, pixelBits = 0;
		if (XPixmapFormatValues *list = XListPixmapFormats(fl_display, &formats))
		{
			for (int i = 0; i < formats; ++i)
				if (list[i].depth == fl_visual->depth)
					pixelBits = list[i].bits_per_pixel;
			XFree(list);
		}
		usable = fl_visual->c_class == TrueColor && (fl_visual->depth == 24 || fl_visual->depth == 32) &&
			pixelBits == 32 && fl_visual->red_mask == 0xFF0000 && fl_visual->green_mask == 0xFF00 &&
			fl_visual->blue_mask == 0xFF;
	}
	if (!usable || bitmap->Has_Alpha() || !fl_gc || !fl_window)
		return 0;
	XImage *image = XCreateImage(fl_display, fl_visual->visual, fl_visual->depth, ZPixmap, 0,
		(char *)const_cast<uint8_t *>(bits), bitmap->Width(), bitmap->Height(), 32, stride);
	if (!image)
		return 0;
	// The bitmap's words are in this machine's order.
	uint32_t probe = 1;
	image->byte_order = *(const unsigned char *)&probe ? LSBFirst : MSBFirst;
	XPutImage(fl_display, fl_window, fl_gc, image, x, y, destX, destY, width, height);
	image->data = nullptr; // the bitmap's, not the image's
	XDestroyImage(image);
	return 1;
}

// Paints a box of a native's bitmap at a place of the current FLTK drawable.
static void Paint_Bitmap(UI_NATIVE *native, int x, int y, int width, int height, int destX, int destY)
{
	if (!native || !native->bitmap)
		return;
	int cx, cy, cw, ch;
	// Only what the damage covers.
	fl_clip_box(destX, destY, width, height, cx, cy, cw, ch);
	x += cx - destX;
	y += cy - destY;
	destX = cx;
	destY = cy;
	width = std::min(cw, native->bitmap->Width() - x);
	height = std::min(ch, native->bitmap->Height() - y);
	if (width <= 0 || height <= 0 || x < 0 || y < 0)
		return;
	GDI_COLOR uniform = 0;
	if (native->bitmap->Uniform(uniform))
	{
		// Nothing drawn on it yet: one rectangle of its colour, and no pixels made for it.
		fl_color((uniform >> 16) & 0xFF, (uniform >> 8) & 0xFF, uniform & 0xFF);
		fl_rectf(destX, destY, width, height);
		return;
	}
	const uint8_t *bits = native->bitmap->Bits();
	int stride = native->bitmap->Stride();
	if (Put_Bitmap_Directly(native->bitmap, bits, stride, x, y, width, height, destX, destY))
		return;
	Skip_If_Failed([&] {
		std::vector<unsigned char> rgb((size_t)width * height * 3);
		for (int row = 0; row < height; ++row)
		{
			const uint32_t *in = (const uint32_t *)(bits + (size_t)(y + row) * stride) + x;
			unsigned char *out = &rgb[(size_t)row * width * 3];
			for (int column = 0; column < width; ++column)
			{
				uint32_t pixel = in[column];
				out[3 * column] = (pixel >> 16) & 0xFF;
				out[3 * column + 1] = (pixel >> 8) & 0xFF;
				out[3 * column + 2] = pixel & 0xFF;
			}
		}
		fl_draw_image(rgb.data(), destX, destY, width, height, 3, 0);
	});
}

// A window paints its bitmap and then its widgets; when only some widgets changed, only
// the bitmap under them is painted again before they draw themselves. A widget painted
// over draws itself whole: one that changed only in part (a field that had a character
// typed or lost its cursor) would otherwise draw just that part, and the rest of it would
// show the bitmap until something exposed the window again.
static void Paint_Window(Fl_Window *window, UI_NATIVE *native)
{
	if (window->damage() & ~FL_DAMAGE_CHILD)
		Paint_Bitmap(native, 0, 0, window->w(), window->h(), 0, 0);
	else
		for (int i = 0; i < window->children(); ++i)
		{
			Fl_Widget *child = window->child(i);
			if (!child->visible() || !child->damage() || child->as_window())
				continue;
			fl_push_clip(child->x(), child->y(), child->w(), child->h());
			Paint_Bitmap(native, child->x(), child->y(), child->w(), child->h(), child->x(), child->y());
			fl_pop_clip();
			child->clear_damage(FL_DAMAGE_ALL);
		}
}

// Window-system messages reach the program in the order the widgets lived through what they
// tell: behind the input waiting, but before the input held for the widgets, which they see
// later (a focus the program gave a new window before the keys typed ahead are handed to
// it). Those that held input makes as it is handed to the widgets come next, before the
// input after it (and wait as input only when the queue is full).
static int Posts_As_Input()
{
	return !replayingInput || adapterEvents->Count() >= adapterEvents->Capacity();
}

void kit_native::Post(const UI_EVENT &event, int move)
{
	if (!adapterEvents)
		return;
	// A move of the pointer is merged with a move waiting last.
	if (Posts_As_Input())
		move ? adapterEvents->Put_Input_Move(event) : adapterEvents->Put_Input_Before_Held(event);
	else
		move ? (void)adapterEvents->Put_Mouse_Move(event) : (void)adapterEvents->Put(event);
}

void kit_native::Post_Message(UI_WINDOW_OBJECT *object, unsigned message, uintptr_t wParam, intptr_t lParam,
	unsigned long openings)
{
	if (!object)
		return;
	UI_EVENT event(E_MSWINDOWS);
	event.message.hwnd = object->Own_Native() ? object->Own_Native() : object->screenID;
	event.message.message = message;
	event.message.wParam = wParam;
	event.message.lParam = lParam;
	event.message.openings = openings;
	event.Set_Target(object);
	Post(event);
}

// ---------------------------------------------------------------- FLTK classes

class KIT_WINDOW : public Fl_Double_Window
{
public:
	UI_NATIVE *native;
	KIT_WINDOW(UI_NATIVE *native_, int x, int y, int w, int h, const char *title)
		: Fl_Double_Window(x, y, w, h, title), native(native_)
	{
	}
	void draw() override
	{
		Paint_Window(this, native);
		draw_children();
	}
	void resize(int x, int y, int w, int h) override;
	// What was exposed is copied from the window's back buffer, without a draw: tests see
	// each paint here.
	void flush() override
	{
		Fl_Double_Window::flush();
		if (paintHook)
		{
			XFlush(fl_display);
			Skip_If_Failed([this] { paintHook(native); });
		}
	}
	int handle(int event) override
	{
		if (event == FL_FOCUS && native && native->lastFocus && native->lastFocus->visible_r() &&
			native->lastFocus->active_r() && native->lastFocus->take_focus())
			return 1;
		return Fl_Double_Window::handle(event);
	}
};

class KIT_MENU_WINDOW : public Fl_Menu_Window
{
public:
	UI_NATIVE *native;
	KIT_MENU_WINDOW(UI_NATIVE *native_, int x, int y, int w, int h) : Fl_Menu_Window(x, y, w, h), native(native_)
	{
		set_override();
		clear_border();
	}
	void draw() override
	{
		Paint_Window(this, native);
		draw_children();
	}
};

// The surface of an object registered as a native window of its own.
class KIT_SURFACE : public Fl_Widget
{
public:
	UI_NATIVE *native;
	KIT_SURFACE(UI_NATIVE *native_, int x, int y, int w, int h) : Fl_Widget(x, y, w, h), native(native_) {}
	void draw() override { Paint_Bitmap(native, 0, 0, w(), h(), x(), y()); }
	int handle(int) override { return 0; }
};

// An input area of a kit-drawn object: paints its part of the window's bitmap.
class KIT_AREA : public Fl_Widget
{
public:
	UI_NATIVE *native;
	KIT_AREA(UI_NATIVE *native_, int x, int y, int w, int h) : Fl_Widget(x, y, w, h), native(native_) {}
	void draw() override
	{
		Paint_Bitmap(native, x() - native->originX, y() - native->originY, w(), h(), x(), y());
	}
	int handle(int event) override { return event == FL_PUSH || event == FL_DRAG || event == FL_RELEASE; }
};

static void Resize_Bitmap(UI_NATIVE *native, int width, int height)
{
	if (!native->bitmap || (native->bitmap->Width() == width && native->bitmap->Height() == height))
		return;
	GDI_BITMAP *bitmap = new GDI_BITMAP(width, height);
	bitmap->Fill(0xC0C0C0);
	GDI_DC from(native->bitmap), to(bitmap);
	Gdi_Bit_Blt(&to, 0, 0, width, height, &from, 0, 0);
	from.Select_Bitmap(nullptr);
	to.Select_Bitmap(nullptr);
	delete native->bitmap;
	native->bitmap = bitmap;
}

void KIT_WINDOW::resize(int x, int y, int w, int h)
{
	int sized = w != this->w() || h != this->h();
	Fl_Double_Window::resize(x, y, w, h);
	Skip_If_Failed([&] {
		// Long work may be drawing into the bitmap: it is replaced once the work has ended.
		if (sized && native && busyPumping)
		{
			if (std::find(resizedWhileBusy.begin(), resizedWhileBusy.end(), native) == resizedWhileBusy.end())
				resizedWhileBusy.push_back(native);
			return;
		}
		if (sized && native)
		{
			// The old picture stays until the window has laid itself out again.
			Resize_Bitmap(native, w, h);
			Post_Message(native->object, WM_SIZE, SIZE_RESTORED, ((intptr_t)(h & 0xFFFF) << 16) | (w & 0xFFFF));
		}
	});
}

static void Window_Close_Callback(Fl_Widget *widget, void *)
{
	// FLTK closes windows on Esc; here Esc is a key like the others.
	if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape)
		return;
	auto found = widgetNatives.find(widget);
	if (found != widgetNatives.end())
		Post_Message(found->second->object, WM_CLOSE, 0, 0);
}

// ---------------------------------------------------------------- natives

int Native_Has_Display()
{
	return displayOpen;
}

std::string Native_Label(const char *text)
{
	std::string shown = Kit_Shown_Text(text ? text : ""), label;
	label.reserve(shown.size());
	for (char c : shown)
	{
		if (c == '@')
			label += '@';
		label += c;
	}
	return label;
}

int Native_Open_Display()
{
	if (displayOpen)
		return 1;
	const char *name = std::getenv("DISPLAY");
	if (!name || !*name)
		return 0;
	fl_open_display();
	displayOpen = fl_display != nullptr;
	return displayOpen;
}

void Native_Screen_Size(int &width, int &height)
{
	if (Native_Open_Display())
	{
		width = Fl::w();
		height = Fl::h();
	}
}

UI_NATIVE *Native_Create_Window(UI_WINDOW_OBJECT *object, const UI_REGION &region, const char *title, int resizable,
	int popup)
{
	UI_NATIVE *native = new UI_NATIVE;
	native->object = object;
	int width = std::max(1, region.Width()), height = std::max(1, region.Height());
	native->bitmap = new GDI_BITMAP(width, height);
	native->bitmap->Fill(0xC0C0C0);
	if (!Native_Open_Display())
		return native; // drawn into, never shown
	// A window begins a group of FLTK's that every widget made after it would join: it is
	// ended, and the group before it restored, on every way out (memory refused while long
	// work shows its window), or later widgets would join a window that is gone.
	Fl_Group *saved = Fl_Group::current();
	Fl_Group::current(nullptr);
	Fl_Window *window = nullptr;
	try
	{
		if (popup)
			window = new KIT_MENU_WINDOW(native, region.left, region.top, width, height);
		else
		{
			const std::string label = Kit_Shown_Text(title ? title : "");
			KIT_WINDOW *kitWindow = new KIT_WINDOW(native, region.left, region.top, width, height, nullptr);
			window = kitWindow;
			kitWindow->copy_label(label.c_str());
		}
		window->end();
		Fl_Group::current(saved);
		if (!popup)
			topNatives.reserve(topNatives.size() + 1);
		widgetNatives[window] = native;
	}
	catch (...)
	{
		if (window)
		{
			widgetNatives.erase(window);
			window->end();
			delete window;
		}
		Fl_Group::current(saved);
		delete native->bitmap;
		delete native;
		throw;
	}
	if (resizable && !popup)
		window->resizable(window);
	else
		window->size_range(width, height, width, height);
	window->callback(Window_Close_Callback);
	native->widget = window;
	native->window = window;
	if (!popup)
		topNatives.push_back(native);
	return native;
}

UI_NATIVE *Native_Create_Surface(UI_WINDOW_OBJECT *object, UI_NATIVE *parent, const UI_REGION &region)
{
	UI_NATIVE *native = new UI_NATIVE;
	native->object = object;
	native->bitmap = new GDI_BITMAP(std::max(1, region.Width()), std::max(1, region.Height()));
	native->bitmap->Fill(0xC0C0C0);
	native->window = parent ? parent->window : nullptr;
	native->originX = (parent ? parent->originX : 0) + region.left;
	native->originY = (parent ? parent->originY : 0) + region.top;
	if (native->window)
	{
		KIT_SURFACE *surface = new KIT_SURFACE(native, native->originX, native->originY, region.Width(), region.Height());
		native->window->add(surface);
		native->widget = surface;
		widgetNatives[surface] = native;
		surface->redraw();
	}
	return native;
}

Fl_Widget *Native_Create_Area(UI_WINDOW_OBJECT *object, UI_NATIVE *parent, const UI_REGION &region)
{
	if (!parent || !parent->window)
		return nullptr;
	KIT_AREA *area = new KIT_AREA(parent, parent->originX + region.left, parent->originY + region.top, region.Width(),
		region.Height());
	parent->window->add(area);
	Native_Register_Widget(area, object);
	return area;
}

void Native_Destroy(UI_NATIVE *native)
{
	if (!native)
		return;
	dirtyNatives.erase(std::remove(dirtyNatives.begin(), dirtyNatives.end(), native), dirtyNatives.end());
	resizedWhileBusy.erase(std::remove(resizedWhileBusy.begin(), resizedWhileBusy.end(), native), resizedWhileBusy.end());
	if (keysWanted == native)
		keysWanted = nullptr;
	if (keysGiven == native)
		keysGiven = nullptr;
	if (native->window && native->widget == native->window)
		for (auto &held : heldNative)
			if (held.second.window == native->window)
				held.second.window = nullptr;
	topNatives.erase(std::remove(topNatives.begin(), topNatives.end(), native), topNatives.end());
	// Windows opened from this one now belong to the window it was opened from.
	for (UI_NATIVE *other : topNatives)
		if (other->opener == native)
			other->opener = native->opener;
	if (native->widget)
	{
		widgetNatives.erase(native->widget);
		Fl_Widget *widget = native->widget;
		native->widget = nullptr;
		if (Fl::grab() == widget)
			Fl::grab(nullptr);
		if (widget == native->window)
		{
			native->window->hide();
			delete native->window;
		}
		else
		{
			if (widget->parent())
				widget->parent()->remove(widget);
			if (native->window)
				native->window->redraw();
			delete widget;
		}
	}
	delete native->bitmap;
	delete native;
}

int kit_native::Top_Shown(UI_NATIVE *native)
{
	return native && native->window && native->widget == native->window && native->window->shown();
}

void Native_Show(UI_NATIVE *native, UI_NATIVE *opener)
{
	if (!native || !native->window || native->widget != native->window)
		return;
	Fl_Window *window = native->window;
	if (!window->shown() && opener != native && Top_Shown(opener) && !window->override())
	{
		// FLTK names the first of its windows as the one a non-modal window is transient
		// for, when it maps it: the opener.
		native->opener = opener;
		window->set_non_modal();
		Fl::first_window(opener->window);
	}
	if (!window->shown() && !window->override())
		native->mapPending = 1;
	window->show();
	if (native->opener && window->shown())
		XSetTransientForHint(fl_display, fl_xid(window), fl_xid(native->opener->window));
	window->redraw();
}

void Native_Adopt(UI_NATIVE *native, UI_NATIVE *opener)
{
	if (!Top_Shown(native) || native->opener || !Top_Shown(opener) || opener == native)
		return;
	native->opener = opener;
	XSetTransientForHint(fl_display, fl_xid(native->window), fl_xid(opener->window));
}

void Native_Move(UI_NATIVE *native, const UI_REGION &region)
{
	if (!native)
		return;
	int width = std::max(1, region.Width()), height = std::max(1, region.Height());
	if (native->widget && native->widget == native->window)
	{
		KIT_WINDOW *window = dynamic_cast<KIT_WINDOW *>(native->window);
		// Moving a window from the program is not the user's resize: no WM_SIZE for it.
		UI_NATIVE *saved = window ? window->native : nullptr;
		if (window)
			window->native = nullptr;
		Resize_Bitmap(native, width, height);
		native->window->resize(region.left, region.top, width, height);
		if (window)
			window->native = saved;
		return;
	}
	// A surface: the region counts on the native its object's parent draws on.
	int parentX = native->originX, parentY = native->originY;
	UI_WINDOW_OBJECT *object = native->object;
	if (object && object->parent)
	{
		SCREEN_ID parentScreen = object->parent->Own_Native() ? object->parent->Own_Native() : object->parent->screenID;
		parentX = (parentScreen ? parentScreen->originX : 0) + region.left;
		parentY = (parentScreen ? parentScreen->originY : 0) + region.top;
	}
	native->originX = parentX;
	native->originY = parentY;
	Resize_Bitmap(native, width, height);
	if (native->widget)
	{
		native->widget->resize(parentX, parentY, width, height);
		native->widget->redraw();
	}
}

void Native_Set_Title(UI_NATIVE *native, const char *title)
{
	if (native && native->window && native->widget == native->window)
		native->window->copy_label(Kit_Shown_Text(title ? title : "").c_str());
}

// Raises the windows opened from a window above it, each with its own above it, oldest
// first. Without a window manager nothing else keeps them there.
void kit_native::Raise_Transients(UI_NATIVE *native)
{
	std::vector<UI_NATIVE *> opened;
	for (UI_NATIVE *other : topNatives)
		if (other->opener == native && Top_Shown(other) && other->window->visible())
			opened.push_back(other);
	for (UI_NATIVE *other : opened)
	{
		XRaiseWindow(fl_display, fl_xid(other->window));
		Raise_Transients(other);
	}
}

void Native_Raise(UI_NATIVE *native)
{
	if (!Top_Shown(native))
		return;
	native->window->show();
	Raise_Transients(native);
}

// 1 when a window manager runs: it gives the keys to the windows it maps and raises.
static int Window_Manager_Runs()
{
	XWindowAttributes root;
	return XGetWindowAttributes(fl_display, RootWindow(fl_display, fl_screen), &root) &&
		(root.all_event_masks & SubstructureRedirectMask);
}

void kit_native::Give_Server_Focus(UI_NATIVE *native)
{
	keysWanted = nullptr;
	if (!Top_Shown(native) || native->window->override() || Window_Manager_Runs())
		return;
	Window xid = fl_xid(native->window);
	XWindowAttributes attributes;
	if (!XGetWindowAttributes(fl_display, xid, &attributes) || attributes.map_state != IsViewable)
	{
		// A window manager maps it in its own time.
		keysWanted = native;
		return;
	}
	Window focus = 0;
	int revert = 0;
	XGetInputFocus(fl_display, &focus, &revert);
	if (focus == xid)
		return;
	focusRequests[focusRequestNext] = NextRequest(fl_display);
	focusRequestNext = (focusRequestNext + 1) % 16;
	keysGiven = native;
	XSetInputFocus(fl_display, xid, RevertToParent, CurrentTime);
}

// 1 when the focus event being handled is the server's answer to the program's own request.
int kit_native::Own_Focus_Event(Fl_Window *window)
{
	if (!fl_xevent || (fl_xevent->type != FocusIn && fl_xevent->type != FocusOut) ||
		fl_xevent->xfocus.window != fl_xid(window))
		return 0;
	for (unsigned long serial : focusRequests)
		if (serial && serial == fl_xevent->xany.serial)
			return 1;
	return 0;
}

// 1 when the focus event only says that the keys now go where the pointer is: the server
// sends these when the window that had the keys goes and they fall back on the screen. No
// one chose the window under the pointer; the program gives the keys to its front window.
int kit_native::Pointer_Focus_Event()
{
	return fl_xevent && (fl_xevent->type == FocusIn || fl_xevent->type == FocusOut) &&
		fl_xevent->xfocus.detail >= NotifyPointer;
}

void Native_Focus(UI_NATIVE *native, Fl_Widget *preferred)
{
	if (!Top_Shown(native) || native->window->override())
		return;
	Give_Server_Focus(native);
	Fl_Window *window = native->window;
	if (preferred && preferred->window() == window && preferred->visible() && preferred->active() &&
		preferred->take_focus())
		return;
	if (Fl::focus() && (Fl::focus() == window || Fl::focus()->inside(window)))
		return;
	// The window itself: Tab then goes to its first field.
	Fl::focus(window);
}

UI_NATIVE *Native_Server_Focus()
{
	if (!displayOpen)
		return nullptr;
	Native_Sync();
	Window focus = 0;
	int revert = 0;
	XGetInputFocus(fl_display, &focus, &revert);
	Window root = RootWindow(fl_display, fl_screen);
	if (!focus || focus == PointerRoot || focus == root)
		return nullptr;
	// The focus lies on one of the program's windows, on a window inside it, or on the
	// window manager's frame around it.
	auto Parent = [](Window window) {
		Window rootReturn = 0, parent = 0, *children = nullptr;
		unsigned count = 0;
		if (!XQueryTree(fl_display, window, &rootReturn, &parent, &children, &count))
			return (Window)0;
		if (children)
			XFree(children);
		return parent;
	};
	for (Window inner = focus; inner && inner != root; inner = Parent(inner))
		for (UI_NATIVE *native : topNatives)
			if (Top_Shown(native) && fl_xid(native->window) == inner)
				return native;
	for (UI_NATIVE *native : topNatives)
		if (Top_Shown(native))
			for (Window outer = Parent(fl_xid(native->window)); outer && outer != root; outer = Parent(outer))
				if (outer == focus)
					return native;
	return nullptr;
}

// 1 while a window manager's frame is still on the screen with no window shown in it: the
// manager takes the frame away a moment after the window in it has gone.
static int Empty_Frame_Shown()
{
	Window root = RootWindow(fl_display, fl_screen), rootReturn = 0, parent = 0, *children = nullptr;
	unsigned count = 0;
	if (!XQueryTree(fl_display, root, &rootReturn, &parent, &children, &count))
		return 0;
	auto Viewable = [](Window window) {
		XWindowAttributes attributes;
		return XGetWindowAttributes(fl_display, window, &attributes) && attributes.map_state == IsViewable &&
			attributes.c_class == InputOutput;
	};
	int empty = 0;
	for (unsigned i = 0; i < count && !empty; ++i)
	{
		// The program's own windows at the top (menus, tips) hold nothing.
		if (fl_find(children[i]) || !Viewable(children[i]))
			continue;
		Window *inner = nullptr;
		unsigned innerCount = 0;
		int holds = 0;
		if (XQueryTree(fl_display, children[i], &rootReturn, &parent, &inner, &innerCount))
		{
			for (unsigned j = 0; j < innerCount && !holds; ++j)
				holds = Viewable(inner[j]);
			if (inner)
				XFree(inner);
		}
		empty = !holds;
	}
	if (children)
		XFree(children);
	return empty;
}

std::vector<UI_NATIVE *> Native_Unmapped()
{
	std::vector<UI_NATIVE *> unmapped;
	if (!displayOpen)
		return unmapped;
	Native_Sync();
	for (UI_NATIVE *native : topNatives)
	{
		if (!Top_Shown(native) || !native->window->visible())
			continue;
		XWindowAttributes attributes;
		if (!XGetWindowAttributes(fl_display, fl_xid(native->window), &attributes) ||
			attributes.map_state != IsViewable)
			unmapped.push_back(native);
	}
	return unmapped;
}

int Native_Settled()
{
	if (!displayOpen)
		return 1;
	return Native_Unmapped().empty() && (!Window_Manager_Runs() || !Empty_Frame_Shown());
}

std::vector<UI_NATIVE *> Native_Stacking()
{
	std::vector<UI_NATIVE *> order;
	if (!displayOpen)
		return order;
	Native_Sync();
	Window root = RootWindow(fl_display, fl_screen);
	// The child of the root each window lies in: itself, or a window manager's frame.
	std::unordered_map<Window, UI_NATIVE *> tops;
	for (UI_NATIVE *native : topNatives)
	{
		if (!Top_Shown(native))
			continue;
		Window window = fl_xid(native->window), parent = 0, rootReturn = 0, *children = nullptr;
		unsigned count = 0;
		while (window && XQueryTree(fl_display, window, &rootReturn, &parent, &children, &count))
		{
			if (children)
				XFree(children);
			children = nullptr;
			if (parent == root || !parent)
				break;
			window = parent;
		}
		tops[window] = native;
	}
	Window rootReturn = 0, parent = 0, *children = nullptr;
	unsigned count = 0;
	if (XQueryTree(fl_display, root, &rootReturn, &parent, &children, &count))
	{
		for (unsigned i = 0; i < count; ++i)
		{
			auto found = tops.find(children[i]);
			if (found != tops.end())
				order.push_back(found->second);
		}
		if (children)
			XFree(children);
	}
	return order;
}

void Native_Changed(UI_NATIVE *native, int left, int top, int right, int bottom)
{
	if (!native || right <= left || bottom <= top)
		return;
	if (!native->dirty)
	{
		native->dirty = 1;
		native->dirtyLeft = left;
		native->dirtyTop = top;
		native->dirtyRight = right;
		native->dirtyBottom = bottom;
		dirtyNatives.push_back(native);
	}
	else
	{
		native->dirtyLeft = std::min(native->dirtyLeft, left);
		native->dirtyTop = std::min(native->dirtyTop, top);
		native->dirtyRight = std::max(native->dirtyRight, right);
		native->dirtyBottom = std::max(native->dirtyBottom, bottom);
	}
}

void Native_Flush()
{
	// Long work that draws much (cell by cell) shows it at its pumps, a tenth of a second
	// apart, rather than sending the server every piece.
	if (dirtyNatives.empty() || (busySinceEvent && !busyPumping))
		return;
	int shown = 0;
	for (UI_NATIVE *native : dirtyNatives)
	{
		native->dirty = 0;
		if (!native->widget || !native->window || !native->window->shown())
			continue;
		int left = std::max(0, native->dirtyLeft), top = std::max(0, native->dirtyTop);
		int width = native->dirtyRight - left, height = native->dirtyBottom - top;
		if (native->widget == native->window)
			native->window->damage(FL_DAMAGE_ALL, left, top, width, height);
		else
			native->widget->damage(FL_DAMAGE_ALL);
		shown = 1;
	}
	dirtyNatives.clear();
	// What was drawn shows now, even inside a long job that does not return to the loop.
	if (shown)
		Fl::flush();
}

void Native_Screen_Position(UI_NATIVE *native, int x, int y, int &screenX, int &screenY)
{
	screenX = x;
	screenY = y;
	if (!native)
		return;
	screenX += native->originX;
	screenY += native->originY;
	if (native->window)
	{
		screenX += native->window->x_root();
		screenY += native->window->y_root();
	}
}

void Native_Set_Cursor(EVENT_TYPE state)
{
	if (!displayOpen)
		return;
	Fl_Cursor cursor = FL_CURSOR_DEFAULT;
	switch (state)
	{
	case DM_WAIT: cursor = FL_CURSOR_WAIT; break;
	case DM_EDIT: cursor = FL_CURSOR_INSERT; break;
	case DM_MOVE: case DM_DRAG_MOVE: case DM_DRAG_MOVE_MULTIPLE: cursor = FL_CURSOR_MOVE; break;
	case DM_HORIZONTAL: cursor = FL_CURSOR_WE; break;
	case DM_VERTICAL: cursor = FL_CURSOR_NS; break;
	case DM_DIAGONAL_ULLR: cursor = FL_CURSOR_NWSE; break;
	case DM_DIAGONAL_LLUR: cursor = FL_CURSOR_NESW; break;
	case DM_POSITION: case DM_DRAG_COPY: case DM_DRAG_COPY_MULTIPLE: cursor = FL_CURSOR_CROSS; break;
	default: break;
	}
	for (Fl_Window *window = Fl::first_window(); window; window = Fl::next_window(window))
		window->cursor(cursor);
}

void Native_Register_Widget(Fl_Widget *widget, UI_WINDOW_OBJECT *object)
{
	if (widget)
		widgetObjects[widget] = object;
}

void Native_Forget_Widget(Fl_Widget *widget)
{
	widgetObjects.erase(widget);
	for (UI_NATIVE *native : topNatives)
		if (native->lastFocus == widget)
			native->lastFocus = nullptr;
}

void Native_Remember_Focus(Fl_Widget *widget)
{
	Fl_Window *window = widget ? widget->top_window() : nullptr;
	auto found = window ? widgetNatives.find(window) : widgetNatives.end();
	if (found != widgetNatives.end() && found->second->widget == window)
		found->second->lastFocus = widget;
}

UI_WINDOW_OBJECT *Native_Widget_Object(Fl_Widget *widget)
{
	for (Fl_Widget *w = widget; w; w = w->parent())
	{
		auto found = widgetObjects.find(w);
		if (found != widgetObjects.end())
			return found->second;
		auto native = widgetNatives.find(w);
		if (native != widgetNatives.end())
			return native->second->object;
	}
	return nullptr;
}

void Native_Widget_Callback(Fl_Widget *widget, void *)
{
	Post_Message(Native_Widget_Object(widget), WM_COMMAND, 0, 0);
}

void Native_Grab(UI_NATIVE *native)
{
	if (native && native->window && native->window->shown())
		Fl::grab(native->window);
}

void Native_Release_Grab(UI_NATIVE *native)
{
	if (native && native->window && Fl::grab() == native->window)
		Fl::grab(nullptr);
}

UI_NATIVE *Native_Grab_Window()
{
	Fl_Window *grab = Fl::grab();
	if (!grab)
		return nullptr;
	auto found = widgetNatives.find(grab);
	return found == widgetNatives.end() ? nullptr : found->second;
}

// ---------------------------------------------------------------- long work

// FLTK's events that are the user's input: dropped while long work pumps. A release or drag
// of a press made before the work began goes on, so that no widget is left pressed.
int kit_native::Held_Back_Input(int event)
{
	switch (event)
	{
	case FL_RELEASE:
	case FL_DRAG:
		return !Fl::pushed();
	case FL_PUSH:
	case FL_MOVE:
	case FL_MOUSEWHEEL:
	case FL_KEYDOWN:
	case FL_KEYUP:
	case FL_SHORTCUT:
	case FL_CLOSE:
	case FL_PASTE:
	case FL_DND_ENTER:
	case FL_DND_DRAG:
	case FL_DND_LEAVE:
	case FL_DND_RELEASE:
		return 1;
	default:
		return 0;
	}
}

// Input a user makes on purpose (not the pointer's moves): what the user is told was dropped.
int kit_native::Deliberate_Input(int event)
{
	return event == FL_PUSH || event == FL_MOUSEWHEEL || event == FL_KEYDOWN || event == FL_CLOSE;
}

// What the X server has for the program is taken with the input dropped: exposures are
// painted from the windows' bitmaps, nothing else of the program runs.
static void Busy_Pump() noexcept
{
	busyPumping = 1;
	Skip_If_Failed([] {
		Native_Flush();
		Fl::check();
		// FLTK paints what the events damaged only at its next wait, and the X server has the
		// paint only when the requests go out: both now.
		Fl::flush();
	});
	XFlush(fl_display);
	busyPumping = 0;
}

// Once while the work runs, and once more when it has ended, when input was dropped.
static void Tell_Dropped(int ended) noexcept
{
	if (!droppedInput || !droppedInputTeller || (droppedTold && !ended))
		return;
	droppedTold = 1;
	Skip_If_Failed([ended] { droppedInputTeller(ended); });
}

// Long work has ended (the program asks for its next event): the input sent while it ran is
// dropped too, and the windows resized meanwhile take their new bitmaps.
static void End_Long_Work()
{
	if (!busySinceEvent || busyPumping)
		return;
	busySinceEvent = 0;
	XSync(fl_display, False);
	Busy_Pump();
	std::vector<UI_NATIVE *> resized;
	resized.swap(resizedWhileBusy);
	for (UI_NATIVE *native : resized)
		if (native->window && native->window->shown())
		{
			int w = native->window->w(), h = native->window->h();
			Resize_Bitmap(native, w, h);
			Post_Message(native->object, WM_SIZE, SIZE_RESTORED, ((intptr_t)(h & 0xFFFF) << 16) | (w & 0xFFFF));
		}
	Tell_Dropped(1);
}

void Native_Work_Begins()
{
	workStart = std::chrono::steady_clock::now();
	droppedInput = 0;
	droppedTold = 0;
}

double Native_Work_Seconds()
{
	return std::chrono::duration<double>(std::chrono::steady_clock::now() - workStart).count();
}

// A test's hold on long work; one that fails holds nothing.
static bool Held() noexcept
{
	if (!workHold)
		return false;
	try
	{
		return workHold() != 0;
	}
	catch (...)
	{
		return false;
	}
}

int Native_Keep_Painted()
{
	if (!displayOpen || busyPumping)
		return 0;
	// The first pump a quarter of a second into the work, then every tenth: short work
	// is left alone, and takes its input as ever.
	const auto now = std::chrono::steady_clock::now();
	if (busySinceEvent ? now - lastPump < pumpEvery : now - workStart < firstPump)
		return 0;
	busySinceEvent = 1;
	const int before = droppedInput;
	Busy_Pump();
	while (Held())
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(50));
		Busy_Pump();
	}
	lastPump = std::chrono::steady_clock::now();
	Tell_Dropped(0);
	return droppedInput - before;
}

void Native_Set_Work_Pace(int first_ms, int every_ms)
{
	firstPump = std::chrono::milliseconds(first_ms);
	pumpEvery = std::chrono::milliseconds(every_ms);
}

void Native_Set_Work_Hold(int (*hold)())
{
	workHold = hold;
}

void Native_Set_Dropped_Input_Teller(void (*tell)(int ended))
{
	droppedInputTeller = tell;
}

void Native_Set_Paint_Hook(void (*hook)(UI_NATIVE *native))
{
	paintHook = hook;
}

int Native_Pump(int block)
{
	if (!displayOpen)
		return 0;
	End_Long_Work();
	if (block)
		Fl::wait();
	else
		Fl::check();
	int count = 0;
	for (Fl_Window *window = Fl::first_window(); window; window = Fl::next_window(window))
		++count;
	return count;
}

void Native_Sync()
{
	if (!displayOpen)
		return;
	End_Long_Work();
	Native_Flush();
	Fl::flush();
	XSync(fl_display, False);
	Fl::check();
	Fl::flush();
	XSync(fl_display, False);
}
