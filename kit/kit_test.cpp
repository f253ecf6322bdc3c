// The double buffer of a window (Fl_X) is read to see what the window drew.
#define FL_INTERNALS
#include "kit/kit_test.h"

#include "kit/ui_native.h"
#include "kit/uiw_button.h"
#include "platform/gdi.h"

#include <FL/Fl_Browser.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <csignal>
#include <ctime>
#include <sys/wait.h>
#include <unistd.h>
#include <cstring>

static_assert(KIT_KEY_ESCAPE == FL_Escape && KIT_KEY_ENTER == FL_Enter && KIT_KEY_F == FL_F && KIT_KEY_DELETE == FL_Delete &&
		KIT_KEY_KEYPAD == FL_KP && KIT_KEY_DOWN == FL_Down && KIT_STATE_ALT == FL_ALT && KIT_STATE_CTRL == FL_CTRL &&
		KIT_STATE_SHIFT == FL_SHIFT && KIT_KEY_INSERT == FL_Insert && KIT_KEY_PAGE_DOWN == FL_Page_Down,
	"the harness's key numbers are FLTK's");

char *KIT_TEST_APPLICATION::arguments[2] = {(char *)"kit_test", nullptr};

KIT_TEST_APPLICATION::KIT_TEST_APPLICATION() : UI_APPLICATION(1, arguments)
{
	Set_Up();
}

KIT_TEST_APPLICATION::KIT_TEST_APPLICATION(int argc_, char **argv_) : UI_APPLICATION(argc_, argv_)
{
	Set_Up();
}

void KIT_TEST_APPLICATION::Set_Up()
{
	dispatcher = [this](const UI_EVENT &event) { return windowManager->Event(event); };
	windowManager->Set_Modal_Responder([this](UIW_WINDOW *window) {
		std::string all;
		for (const std::string &text : Texts(window))
			all += (all.empty() ? "" : "\n") + text;
		modalTexts.push_back(all);
		if (responder)
			responder(window);
	});
	// A modal wait with nothing left to take would wait for ever: close it, and count it.
	eventManager->Set_Idle_Hook([this] {
		if (UIW_WINDOW *modal = windowManager->Modal_Window())
		{
			++unanswered;
			UI_EVENT close(S_CLOSE);
			close.Set_Target(modal);
			eventManager->Put(close);
		}
	});
}

KIT_TEST_APPLICATION::~KIT_TEST_APPLICATION()
{
	eventManager->Set_Idle_Hook(nullptr);
	windowManager->Set_Modal_Responder(nullptr);
}

int KIT_TEST_APPLICATION::Display_Available()
{
	return Native_Open_Display();
}

void KIT_TEST_APPLICATION::Set_Dispatcher(std::function<EVENT_TYPE(const UI_EVENT &)> dispatcher_)
{
	dispatcher = std::move(dispatcher_);
}

void KIT_TEST_APPLICATION::Set_Responder(std::function<void(UIW_WINDOW *)> responder_)
{
	responder = std::move(responder_);
}

void KIT_TEST_APPLICATION::Answer_Modal(EVENT_TYPE answer)
{
	// The user's answer comes after the input made before the window showed (the release of
	// the click that opened it), as the user's input does.
	Set_Responder([this, answer](UIW_WINDOW *window) {
		UI_EVENT event(answer);
		event.Set_Target(window);
		eventManager->Put_Input(event);
	});
}

int KIT_TEST_APPLICATION::Drain(int limit)
{
	answers.clear();
	int handled = 0;
	// What comes once a window manager has mapped the windows shown belongs to the same
	// step: its answers are kept with those before it (an exit handled before the wait
	// is still one of this Drain's answers).
	do
		handled += Handle_Queued(limit - handled);
	while (handled < limit && (Manager_Settling() || Manager_Answered()));
	return handled;
}

// The small window manager a test starts has handled all the server gave it: 1 when what it
// did meanwhile (a focus, a raise, a frame taken away) left the program events to take.
int KIT_TEST_APPLICATION::Manager_Answered()
{
	if (!KIT_TEST_WINDOW_MANAGER::Any_Running() || KIT_TEST_WINDOW_MANAGER::Any_Paused())
		return 0;
	KIT_TEST_WINDOW_MANAGER::Settle();
	return eventManager->Count() || eventManager->Input_Waiting();
}

int KIT_TEST_APPLICATION::Handle_Queued(int limit)
{
	int handled = 0;
	for (int round = 0; round < 4 && handled < limit; ++round)
	{
		Native_Sync();
		int before = handled;
		UI_EVENT event;
		while (handled < limit && eventManager->Get(event, Q_NO_BLOCK) == 0)
		{
			lastAnswer = dispatcher(event);
			answers.push_back(lastAnswer);
			if (lastAnswer == L_EXIT)
				++exits;
			++handled;
			Native_Sync();
		}
		// The X server may still answer what the handling did (exposure, focus).
		if (handled == before && round > 0)
			break;
	}
	return handled;
}

int Kit_Test_Await(double seconds, const std::function<int()> &ready)
{
	const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
	for (;;)
	{
		if (int answer = ready())
			return answer;
		if (std::chrono::steady_clock::now() >= limit)
			return ready();
		usleep(5000);
	}
}

// Waits until every window shown is on the screen, at most KIT_TEST_HANG_SECONDS (said when
// they never came): 1 when it is.
static int Await_Settled()
{
	if (Kit_Test_Await(KIT_TEST_HANG_SECONDS, [] { return Native_Settled(); }))
		return 1;
	std::fprintf(stderr, "kit_test: the windows shown were not all on the screen after %g s\n", KIT_TEST_HANG_SECONDS);
	return 0;
}

// A window manager maps, raises and focuses a window the program shows in its own time; a
// user sees the window come before the next click, so the next step of a test waits for it
// too. Otherwise the manager's late focus of a window shown earlier would undo a window the
// test brought to the front since. 1 when the windows came after a wait and there may be
// events to take; 0 at once when nothing waits, or when they never came.

int KIT_TEST_APPLICATION::Manager_Settling()
{
	if (Native_Settled() || !KIT_TEST_WINDOW_MANAGER::Any_Running() || KIT_TEST_WINDOW_MANAGER::Any_Paused())
		return 0;
	std::vector<UI_NATIVE *> coming = Native_Unmapped();
	// Bounded: a manager that never maps the window fails the test's own checks.
	if (!Await_Settled())
		return 0;
	// Its focus follows the map: the keys go to a window it has just mapped (bounded: a
	// manager that gives them elsewhere fails the test's own checks).
	if (!coming.empty() && !Kit_Test_Await(KIT_TEST_HANG_SECONDS, [&] {
			UI_NATIVE *focus = Native_Server_Focus();
			return focus && std::find(coming.begin(), coming.end(), focus) != coming.end();
		}))
		std::fprintf(stderr, "kit_test: no window just shown had the keys after %g s\n", KIT_TEST_HANG_SECONDS);
	Native_Sync();
	return 1;
}

// ---------------------------------------------------------------- standing in for the user

static Fl_Window *Window_Of(UI_WINDOW_OBJECT *object, int &x, int &y, int px, int py)
{
	SCREEN_ID native = object->Own_Native() ? object->Own_Native() : object->screenID;
	if (!native || !native->window)
		return nullptr;
	const UI_REGION &region = object->trueRegion;
	x = native->originX + region.left + (px < 0 ? region.Width() / 2 : px);
	y = native->originY + region.top + (py < 0 ? region.Height() / 2 : py);
	return native->window;
}

static void Park_Pointer();

void KIT_TEST_APPLICATION::Fake_Mouse(UI_WINDOW_OBJECT *object, int fltkEvent, int px, int py, int button, int state)
{
	int x, y;
	Fl_Window *window = object ? Window_Of(object, x, y, px, py) : nullptr;
	if (!window)
		return;
	Native_Sync();
	// Under a window manager whose focus follows the pointer, the pointer goes where the
	// user clicks.
	if (KIT_TEST_WINDOW_MANAGER::Any_Running())
	{
		XWarpPointer(fl_display, None, RootWindow(fl_display, fl_screen), 0, 0, 0, 0, window->x_root() + x,
			window->y_root() + y);
		Native_Sync();
	}
	Fl::e_x = x;
	Fl::e_y = y;
	Fl::e_x_root = window->x_root() + x;
	Fl::e_y_root = window->y_root() + y;
	Fl::e_keysym = FL_Button + button;
	Fl::e_state = state;
	Fl::e_clicks = 0;
	Fl::e_is_click = fltkEvent == FL_RELEASE;
	Native_Set_Test_Input(1);
	Fl::handle(fltkEvent, window);
	Native_Set_Test_Input(0);
	Native_Sync();
	// The click done, the pointer rests off every window, so that a window manager whose
	// focus follows it moves the focus only as the user's clicks do.
	if (fltkEvent == FL_RELEASE)
		Park_Pointer();
}

static void Park_Pointer()
{
	if (!KIT_TEST_WINDOW_MANAGER::Any_Running())
		return;
	int width = 0, height = 0;
	Native_Screen_Size(width, height);
	XWarpPointer(fl_display, None, RootWindow(fl_display, fl_screen), 0, 0, 0, 0, width - 1, height - 1);
	Native_Sync();
}

static int Button_State(int button)
{
	return button == 1 ? FL_BUTTON1 : button == 2 ? FL_BUTTON2 : FL_BUTTON3;
}

void KIT_TEST_APPLICATION::Press(UI_WINDOW_OBJECT *object, int x, int y, int button, int state)
{
	Fake_Mouse(object, FL_PUSH, x, y, button, Button_State(button) | state);
}

void KIT_TEST_APPLICATION::Release(UI_WINDOW_OBJECT *object, int x, int y, int button, int state)
{
	Fake_Mouse(object, FL_RELEASE, x, y, button, Button_State(button) | state);
}

void KIT_TEST_APPLICATION::Click(UI_WINDOW_OBJECT *object, int x, int y, int button, int state)
{
	Press(object, x, y, button, state);
	Release(object, x, y, button, state);
}

void KIT_TEST_APPLICATION::Move(UI_WINDOW_OBJECT *object, int x, int y, int buttons)
{
	int state = 0;
	if (buttons & 1)
		state |= FL_BUTTON1;
	if (buttons & 2)
		state |= FL_BUTTON3;
	Fake_Mouse(object, state ? FL_DRAG : FL_MOVE, x, y, 0, state);
}

void KIT_TEST_APPLICATION::Focus(UI_WINDOW_OBJECT *object)
{
	if (!object || !object->Native_Widget())
		return;
	// Under a window manager the keys go to the window the user clicked into: its focus
	// follows the pointer, and a focus it moves late (a click on another window just before)
	// would take the field's keys elsewhere while they are typed. The window takes the keys
	// first, as a click into it gives them (bounded: a manager that keeps them elsewhere
	// fails the test's own checks).
	Fl_Window *top = object->Native_Widget()->top_window();
	if (top && top->shown() && KIT_TEST_WINDOW_MANAGER::Any_Running() && !KIT_TEST_WINDOW_MANAGER::Any_Paused())
	{
		// A crossing the manager has not handled yet would move the keys after they are
		// given here: it is handled first.
		KIT_TEST_WINDOW_MANAGER::Settle();
		XSetInputFocus(fl_display, fl_xid(top), RevertToParent, CurrentTime);
		Kit_Test_Await(KIT_TEST_HANG_SECONDS, [top] {
			UI_NATIVE *focus = Native_Server_Focus();
			return focus && (focus->window == top || focus->widget == top);
		});
		Native_Sync();
	}
	object->Native_Widget()->take_focus();
}

void KIT_TEST_APPLICATION::Say_Keys_Came(UIW_WINDOW *window)
{
	SCREEN_ID native = window ? window->Own_Native() : nullptr;
	if (!native || !native->window || !native->window->shown())
		return;
	XEvent focus{};
	focus.xfocus.type = FocusIn;
	focus.xfocus.display = fl_display;
	focus.xfocus.window = fl_xid(native->window);
	focus.xfocus.mode = NotifyNormal;
	focus.xfocus.detail = NotifyNonlinear;
	XSendEvent(fl_display, focus.xfocus.window, False, FocusChangeMask, &focus);
	XFlush(fl_display);
}

void KIT_TEST_APPLICATION::Say_Close_Asked(UIW_WINDOW *window)
{
	SCREEN_ID native = window ? window->Own_Native() : nullptr;
	if (!native || !native->window || !native->window->shown())
		return;
	XEvent close{};
	close.xclient.type = ClientMessage;
	close.xclient.display = fl_display;
	close.xclient.window = fl_xid(native->window);
	close.xclient.message_type = XInternAtom(fl_display, "WM_PROTOCOLS", False);
	close.xclient.format = 32;
	close.xclient.data.l[0] = static_cast<long>(XInternAtom(fl_display, "WM_DELETE_WINDOW", False));
	close.xclient.data.l[1] = CurrentTime;
	XSendEvent(fl_display, close.xclient.window, False, NoEventMask, &close);
	XFlush(fl_display);
}

// The names of the shown windows at and under `window`, down to `depth` levels (a window
// manager puts each program's window into a frame of its own).
static void Shown_Window_Names(Window window, int depth, std::vector<std::string> &names)
{
	XWindowAttributes attributes;
	if (!XGetWindowAttributes(fl_display, window, &attributes) || attributes.map_state != IsViewable)
		return;
	char *name = nullptr;
	if (XFetchName(fl_display, window, &name) && name)
	{
		names.push_back(name);
		XFree(name);
	}
	Window root = 0, parent = 0, *children = nullptr;
	unsigned count = 0;
	if (depth <= 0 || !XQueryTree(fl_display, window, &root, &parent, &children, &count))
		return;
	for (unsigned i = 0; i < count; ++i)
		Shown_Window_Names(children[i], depth - 1, names);
	if (children)
		XFree(children);
}

std::vector<std::string> KIT_TEST_APPLICATION::Display_Window_Titles()
{
	std::vector<std::string> names;
	if (!Native_Open_Display())
		return names;
	XSync(fl_display, False);
	Window root = RootWindow(fl_display, fl_screen), parent = 0, *children = nullptr;
	unsigned count = 0;
	if (!XQueryTree(fl_display, root, &root, &parent, &children, &count))
		return names;
	for (unsigned i = 0; i < count; ++i)
		Shown_Window_Names(children[i], 2, names);
	if (children)
		XFree(children);
	return names;
}

void KIT_TEST_APPLICATION::Key(int fltkKey, int state, const char *text, UIW_WINDOW *window)
{
	Fl_Window *target = nullptr;
	if (window)
	{
		SCREEN_ID native = window->Own_Native();
		target = native ? native->window : nullptr;
	}
	if (!target && Native_Grab_Window())
		target = Native_Grab_Window()->window;
	if (!target && Fl::focus())
		target = Fl::focus()->window() ? Fl::focus()->window() : Fl::focus()->as_window();
	if (!target && windowManager->First() && windowManager->First()->Own_Native())
		target = windowManager->First()->Own_Native()->window;
	if (!target)
		return;
	static char buffer[8];
	std::strncpy(buffer, text ? text : "", sizeof(buffer) - 1);
	Native_Sync();
	Fl::e_keysym = fltkKey;
	Fl::e_state = state;
	Fl::e_text = buffer;
	Fl::e_length = (int)std::strlen(buffer);
	Native_Set_Test_Input(1);
	Fl::handle(FL_KEYDOWN, target);
	Fl::e_text = (char *)"";
	Fl::e_length = 0;
	Fl::handle(FL_KEYUP, target);
	Native_Set_Test_Input(0);
	Native_Sync();
}

void KIT_TEST_APPLICATION::Type(const char *text, UIW_WINDOW *window)
{
	for (const char *c = text ? text : ""; *c;)
	{
		// A character's bytes: its first and the continuation bytes after it.
		size_t length = 1;
		while (length < 4 && (static_cast<unsigned char>(c[length]) & 0xC0) == 0x80)
			++length;
		std::string one(c, length);
		Key(length == 1 ? (unsigned char)*c : 0, 0, one.c_str(), window);
		c += length;
	}
}

// ---------------------------------------------------------------- reading back

GDI_COLOR KIT_TEST_APPLICATION::Pixel(UI_WINDOW_OBJECT *object, int x, int y)
{
	if (!object || !object->screenID || !object->screenID->bitmap)
		return 0xFFFFFFFF;
	return object->screenID->bitmap->Pixel(object->trueRegion.left + x, object->trueRegion.top + y);
}

GDI_COLOR KIT_TEST_APPLICATION::Screen_Pixel(UI_WINDOW_OBJECT *object, int x, int y)
{
	int wx, wy;
	Fl_Window *window = object ? Window_Of(object, wx, wy, x, y) : nullptr;
	if (!window || !window->shown())
		return 0xFFFFFFFF;
	Native_Sync();
	// Other test programs share the X server: hold it while the window comes to the top,
	// paints itself whole and is read, so that nothing else can lie over it meanwhile.
	XGrabServer(fl_display);
	XRaiseWindow(fl_display, fl_xid(window));
	XSync(fl_display, False);
	window->redraw();
	Fl::flush();
	XSync(fl_display, False);
	window->make_current();
	unsigned char rgb[3] = {0, 0, 0};
	fl_read_image(rgb, wx, wy, 1, 1);
	XUngrabServer(fl_display);
	XSync(fl_display, False);
	return ((GDI_COLOR)rgb[0] << 16) | ((GDI_COLOR)rgb[1] << 8) | rgb[2];
}

std::vector<GDI_COLOR> KIT_TEST_APPLICATION::Drawn_Pixels(UI_WINDOW_OBJECT *object, int whole)
{
	std::vector<GDI_COLOR> pixels;
	int x, y;
	Fl_Window *window = object ? Window_Of(object, x, y, 0, 0) : nullptr;
	if (!window || !window->shown())
		return pixels;
	Native_Sync();
	if (whole)
	{
		window->redraw();
		Fl::flush();
	}
	XSync(fl_display, False);
	// A double-buffered window's picture is its back buffer, which nothing else on the
	// display can lie over.
	Fl_X *native = Fl_X::i(window);
	Drawable drawn = native->other_xid ? native->other_xid : native->xid;
	int width = object->trueRegion.Width(), height = object->trueRegion.Height();
	XImage *image = XGetImage(fl_display, drawn, x, y, (unsigned)width, (unsigned)height, AllPlanes, ZPixmap);
	if (!image)
		return pixels;
	for (int row = 0; row < height; ++row)
		for (int column = 0; column < width; ++column)
			pixels.push_back((GDI_COLOR)XGetPixel(image, column, row) & 0xFFFFFF);
	XDestroyImage(image);
	return pixels;
}

std::vector<UIW_WINDOW *> KIT_TEST_APPLICATION::Stacking()
{
	// A window manager maps and stacks the windows in its own time.
	Await_Settled();
	auto Order = [] {
		std::vector<UIW_WINDOW *> order;
		for (UI_NATIVE *native : Native_Stacking())
			if (native->object && native->object->Inherited(ID_WINDOW))
				order.push_back((UIW_WINDOW *)native->object);
		return order;
	};
	if (!KIT_TEST_WINDOW_MANAGER::Any_Running() || KIT_TEST_WINDOW_MANAGER::Any_Paused())
		return Order();
	// It raises a window the program brought to the front in its own time too: the order is
	// read once the program's front window is on top, or a window transient for it (a box it
	// opened) is (bounded: an order where neither ever is, is what the test sees).
	UI_WINDOW_MANAGER *manager = UI_WINDOW_OBJECT::windowManager;
	UIW_WINDOW *front = manager ? manager->First() : nullptr;
	std::vector<UIW_WINDOW *> order;
	auto raised = [&] {
		if (!front || order.empty())
			return true;
		UIW_WINDOW *top = order.back();
		for (size_t up = 0; top && up <= order.size(); ++up, top = Transient_For(top))
			if (top == front)
				return true;
		return false;
	};
	if (!Kit_Test_Await(KIT_TEST_HANG_SECONDS, [&] {
			Native_Sync();
			order = Order();
			return raised();
		}))
		std::fprintf(stderr, "kit_test: the front window was not on top after %g s\n", KIT_TEST_HANG_SECONDS);
	return order;
}

UIW_WINDOW *KIT_TEST_APPLICATION::Transient_For(UIW_WINDOW *window)
{
	SCREEN_ID native = window ? window->Own_Native() : nullptr;
	if (!native || !native->window || !native->window->shown())
		return nullptr;
	Window owner = 0;
	if (!XGetTransientForHint(fl_display, fl_xid(native->window), &owner) || !owner)
		return nullptr;
	for (Fl_Window *other = Fl::first_window(); other; other = Fl::next_window(other))
		if (fl_xid(other) == owner)
		{
			UI_WINDOW_OBJECT *object = Native_Widget_Object(other);
			return object && object->Inherited(ID_WINDOW) ? (UIW_WINDOW *)object : nullptr;
		}
	return nullptr;
}

std::vector<std::string> KIT_TEST_APPLICATION::Shown_Lines(UI_WINDOW_OBJECT *list)
{
	std::vector<std::string> lines;
	if (Fl_Browser *browser = dynamic_cast<Fl_Browser *>(list ? list->Native_Widget() : nullptr))
		for (int line = 1; line <= browser->size(); ++line)
			lines.push_back(browser->text(line) ? browser->text(line) : "");
	return lines;
}

UI_WINDOW_OBJECT *KIT_TEST_APPLICATION::Focus_Holder()
{
	return Fl::focus() ? Native_Widget_Object(Fl::focus()) : nullptr;
}

std::vector<UIW_WINDOW *> KIT_TEST_APPLICATION::Windows() const
{
	std::vector<UIW_WINDOW *> list;
	for (UIW_WINDOW *window = windowManager->First(); window; window = (UIW_WINDOW *)window->Next())
		list.push_back(window);
	return list;
}

int KIT_TEST_APPLICATION::Menu_Holds_Pointer() const
{
	return Native_Grab_Window() != nullptr;
}

UIW_WINDOW *KIT_TEST_APPLICATION::Find_Window(const char *title) const
{
	for (UIW_WINDOW *window : Windows())
		if (std::strcmp(window->Title_Text(), title ? title : "") == 0)
			return window;
	return nullptr;
}

static void Collect_Texts(UI_WINDOW_OBJECT *object, std::vector<std::string> &texts)
{
	if (!object)
		return;
	if (object->Inherited(ID_WINDOW))
	{
		UIW_WINDOW *window = (UIW_WINDOW *)object;
		if (!object->parent && *window->Title_Text())
			texts.push_back(window->Title_Text());
		for (UI_WINDOW_OBJECT *child = window->SupportFirst(); child; child = child->Next())
			if (!child->Inherited(ID_TITLE))
				Collect_Texts(child, texts);
		for (UI_WINDOW_OBJECT *child = window->First(); child; child = child->Next())
			Collect_Texts(child, texts);
		return;
	}
	const char *text = nullptr;
	object->Information(I_GET_TEXT, &text);
	if (text && *text)
		texts.push_back(text);
}

std::vector<std::string> KIT_TEST_APPLICATION::Texts(UI_WINDOW_OBJECT *window)
{
	std::vector<std::string> texts;
	Collect_Texts(window, texts);
	return texts;
}

static void Collect_Over_Titles(UI_WINDOW_OBJECT *object, std::vector<std::string> &texts)
{
	if (!object || !object->Inherited(ID_WINDOW))
		return;
	UIW_WINDOW *window = (UIW_WINDOW *)object;
	Fl_Widget *frame = object->Native_Widget();
	if (object->Inherited(ID_GROUP) && frame && frame->label() && *frame->label())
	{
		// Where the frame draws its title: its top-left corner inside the frame.
		fl_font(frame->labelfont(), frame->labelsize());
		int width = 0, height = 0;
		fl_measure(frame->label(), width, height, 0);
		int left = frame->x() + Fl::box_dx(frame->box()), top = frame->y() + Fl::box_dy(frame->box());
		for (UI_WINDOW_OBJECT *child = window->First(); child; child = child->Next())
		{
			Fl_Widget *shown = child->Native_Widget();
			if (!shown || !shown->visible())
				continue;
			int across = shown->x() < left + width && shown->x() + shown->w() > left;
			int down = shown->y() < top + height && shown->y() + shown->h() > top;
			const char *text = nullptr;
			child->Information(I_GET_TEXT, &text);
			if (across && down)
				texts.push_back(text ? text : "");
		}
	}
	for (UI_WINDOW_OBJECT *child = window->First(); child; child = child->Next())
		Collect_Over_Titles(child, texts);
}

std::vector<std::string> KIT_TEST_APPLICATION::Over_Group_Titles(UI_WINDOW_OBJECT *window)
{
	std::vector<std::string> texts;
	Collect_Over_Titles(window, texts);
	return texts;
}

// The prompts of a window, with where their text is drawn.
struct SHOWN_TEXT
{
	std::string text;
	int left, right, top, bottom;
	int cut; // wider than its prompt, which clips it
};

static void Collect_Prompts(UI_WINDOW_OBJECT *object, std::vector<SHOWN_TEXT> &shown)
{
	if (!object)
		return;
	if (object->Inherited(ID_WINDOW))
	{
		UIW_WINDOW *window = (UIW_WINDOW *)object;
		for (UI_WINDOW_OBJECT *child = window->First(); child; child = child->Next())
			Collect_Prompts(child, shown);
		return;
	}
	Fl_Widget *box = object->Native_Widget();
	if (!object->Inherited(ID_PROMPT) || !box || !box->visible() || !box->label() || !*box->label())
		return;
	fl_font(box->labelfont(), box->labelsize());
	int width = 0, height = 0;
	fl_measure(box->label(), width, height, 0);
	int left = box->x();
	if (box->align() & FL_ALIGN_RIGHT)
		left = box->x() + box->w() - width;
	else if (!(box->align() & FL_ALIGN_LEFT))
		left = box->x() + (box->w() - width) / 2;
	// A line is centred in the prompt's height; its letters take about the font's size of
	// it (the rest of the line's height is spacing, which may touch the next line's).
	int top = box->y() + (box->h() - box->labelsize()) / 2;
	shown.push_back({box->label(), left, left + width, top, top + box->labelsize(), width > box->w()});
}

std::vector<std::string> KIT_TEST_APPLICATION::Clipped_Prompts(UI_WINDOW_OBJECT *window)
{
	std::vector<SHOWN_TEXT> shown;
	Collect_Prompts(window, shown);
	std::vector<std::string> cut;
	for (const SHOWN_TEXT &text : shown)
		if (text.cut)
			cut.push_back(text.text);
	return cut;
}

std::vector<std::string> KIT_TEST_APPLICATION::Drawn_Texts(UIW_WINDOW *window)
{
	std::vector<std::string> drawn;
	SCREEN_ID native = window ? window->Own_Native() : nullptr;
	if (!native || !native->window || !native->window->shown())
		return drawn;
	Native_Sync();
	Fl_Window *shown = native->window;
	Window root;
	int x = 0, y = 0;
	unsigned width = 0, height = 0, border = 0, depth = 0;
	if (!XGetGeometry(fl_display, fl_xid(shown), &root, &x, &y, &width, &height, &border, &depth))
		return drawn;
	shown->redraw();
	Fl::flush();
	XSync(fl_display, False);
	Fl_X *own = Fl_X::i(shown);
	Drawable picture = own->other_xid ? own->other_xid : own->xid;
	std::vector<SHOWN_TEXT> texts;
	Collect_Prompts(window, texts);
	for (const SHOWN_TEXT &text : texts)
	{
		if (text.cut || text.left < 0 || text.top < 0 || text.right > (int)width || text.bottom > (int)height ||
			text.right <= text.left || text.bottom <= text.top)
			continue;
		XImage *image = XGetImage(fl_display, picture, text.left, text.top, (unsigned)(text.right - text.left),
			(unsigned)(text.bottom - text.top), AllPlanes, ZPixmap);
		if (!image)
			continue;
		std::set<unsigned long> colours;
		for (int row = 0; row < text.bottom - text.top; ++row)
			for (int column = 0; column < text.right - text.left; ++column)
				colours.insert(XGetPixel(image, column, row) & 0xFFFFFF);
		XDestroyImage(image);
		if (colours.size() > 1)
			drawn.push_back(text.text);
	}
	return drawn;
}

unsigned long KIT_TEST_APPLICATION::X_Window(UIW_WINDOW *window)
{
	SCREEN_ID native = window ? window->Own_Native() : nullptr;
	if (!native || !native->window || !native->window->shown())
		return 0;
	return fl_xid(native->window);
}

namespace {

struct PAINT_COUNT
{
	std::mutex lock;
	std::condition_variable painted;
	UI_NATIVE *counted = nullptr;
	unsigned long paints = 0;
};

PAINT_COUNT &Paint_Count()
{
	static PAINT_COUNT count;
	return count;
}

void Count_Paint(UI_NATIVE *native)
{
	PAINT_COUNT &count = Paint_Count();
	std::lock_guard<std::mutex> hold(count.lock);
	if (native != count.counted)
		return;
	++count.paints;
	count.painted.notify_all();
}

} // namespace

void KIT_TEST_APPLICATION::Count_Paints(UIW_WINDOW *window)
{
	PAINT_COUNT &count = Paint_Count();
	std::lock_guard<std::mutex> hold(count.lock);
	count.counted = window ? window->Own_Native() : nullptr;
	count.paints = 0;
	Native_Set_Paint_Hook(count.counted ? Count_Paint : nullptr);
}

unsigned long KIT_TEST_APPLICATION::Paints()
{
	PAINT_COUNT &count = Paint_Count();
	std::lock_guard<std::mutex> hold(count.lock);
	return count.paints;
}

int KIT_TEST_APPLICATION::Await_Paints(unsigned long after, double seconds)
{
	PAINT_COUNT &count = Paint_Count();
	std::unique_lock<std::mutex> hold(count.lock);
	return count.painted.wait_for(hold, std::chrono::duration<double>(seconds), [&] { return count.paints > after; });
}

// The buttons of a window and below, with their widgets.
static void Collect_Buttons(UI_WINDOW_OBJECT *object, std::vector<UI_WINDOW_OBJECT *> &buttons)
{
	if (!object)
		return;
	if (object->Inherited(ID_WINDOW))
		for (UI_WINDOW_OBJECT *child = ((UIW_WINDOW *)object)->First(); child; child = child->Next())
			Collect_Buttons(child, buttons);
	else if (object->Inherited(ID_BUTTON) && object->Native_Widget() && object->Native_Widget()->visible())
		buttons.push_back(object);
}

std::vector<std::string> KIT_TEST_APPLICATION::Unseen_Parts(UIW_WINDOW *window)
{
	std::vector<std::string> unseen;
	SCREEN_ID native = window ? window->Own_Native() : nullptr;
	if (!native || !native->window || !native->window->shown())
		return {"window"};
	Native_Sync();
	Fl_Window *shown = native->window;
	Window root, child;
	int x = 0, y = 0;
	unsigned width = 0, height = 0, border = 0, depth = 0;
	if (!XGetGeometry(fl_display, fl_xid(shown), &root, &x, &y, &width, &height, &border, &depth) ||
		!XTranslateCoordinates(fl_display, fl_xid(shown), root, 0, 0, &x, &y, &child))
		return {"window"};
	if (x < 0 || y < 0 || x + (int)width > DisplayWidth(fl_display, fl_screen) ||
		y + (int)height > DisplayHeight(fl_display, fl_screen))
		unseen.push_back("window");
	std::vector<SHOWN_TEXT> prompts;
	Collect_Prompts(window, prompts);
	std::vector<std::string> drawn = Drawn_Texts(window);
	for (const SHOWN_TEXT &prompt : prompts)
		if (std::find(drawn.begin(), drawn.end(), prompt.text) == drawn.end())
			unseen.push_back(prompt.text);
	std::vector<UI_WINDOW_OBJECT *> buttons;
	Collect_Buttons(window, buttons);
	for (UI_WINDOW_OBJECT *button : buttons)
	{
		Fl_Widget *widget = button->Native_Widget();
		int labelWidth = 0, labelHeight = 0;
		if (widget->label())
		{
			fl_font(widget->labelfont(), widget->labelsize());
			fl_measure(widget->label(), labelWidth, labelHeight, 0);
		}
		if (widget->x() < 0 || widget->y() < 0 || widget->x() + widget->w() > (int)width ||
			widget->y() + widget->h() > (int)height || labelWidth > widget->w())
			unseen.push_back(widget->label() ? widget->label() : "button");
	}
	return unseen;
}

std::vector<std::string> KIT_TEST_APPLICATION::Overlapping_Prompts(UI_WINDOW_OBJECT *window)
{
	std::vector<SHOWN_TEXT> shown;
	Collect_Prompts(window, shown);
	std::vector<std::string> pairs;
	for (size_t a = 0; a < shown.size(); ++a)
		for (size_t b = a + 1; b < shown.size(); ++b)
			if (shown[a].left < shown[b].right && shown[b].left < shown[a].right && shown[a].top < shown[b].bottom &&
				shown[b].top < shown[a].bottom)
				pairs.push_back(shown[a].text + " / " + shown[b].text);
	return pairs;
}

std::vector<std::string> KIT_TEST_APPLICATION::Touching_Prompts(UI_WINDOW_OBJECT *window, int gap)
{
	std::vector<SHOWN_TEXT> shown;
	Collect_Prompts(window, shown);
	std::vector<std::string> pairs;
	for (size_t a = 0; a < shown.size(); ++a)
		for (size_t b = 0; b < shown.size(); ++b)
			if (a != b && shown[a].top < shown[b].bottom && shown[b].top < shown[a].bottom &&
				shown[a].left <= shown[b].left && shown[b].left < shown[a].right + gap)
				pairs.push_back(shown[a].text + " / " + shown[b].text);
	return pairs;
}

static UI_WINDOW_OBJECT *Find_In(UI_WINDOW_OBJECT *object, const char *text)
{
	if (!object)
		return nullptr;
	if (object->Inherited(ID_WINDOW))
	{
		UIW_WINDOW *window = (UIW_WINDOW *)object;
		for (UI_WINDOW_OBJECT *child = window->SupportFirst(); child; child = child->Next())
			if (UI_WINDOW_OBJECT *found = Find_In(child, text))
				return found;
		for (UI_WINDOW_OBJECT *child = window->First(); child; child = child->Next())
			if (UI_WINDOW_OBJECT *found = Find_In(child, text))
				return found;
		return nullptr;
	}
	const char *shown = nullptr;
	object->Information(I_GET_TEXT, &shown);
	return shown && std::strcmp(shown, text) == 0 ? object : nullptr;
}

UI_WINDOW_OBJECT *KIT_TEST_APPLICATION::Find_Text(UI_WINDOW_OBJECT *window, const char *text)
{
	return Find_In(window, text ? text : "");
}

// ---------------------------------------------------------------- a window manager

int KIT_TEST_WINDOW_MANAGER::Any_Running()
{
	if (!Native_Open_Display())
		return 0;
	XWindowAttributes attributes;
	XGetWindowAttributes(fl_display, RootWindow(fl_display, fl_screen), &attributes);
	return (attributes.all_event_masks & SubstructureRedirectMask) != 0;
}

// Whether the child pid ended within seconds (and was reaped).
static bool Ended_Within(pid_t pid, double seconds)
{
	timespec start, now;
	clock_gettime(CLOCK_MONOTONIC, &start);
	for (;;)
	{
		int status = 0;
		pid_t answer = waitpid(pid, &status, WNOHANG);
		if (answer == pid || (answer < 0 && errno == ECHILD))
			return true;
		clock_gettime(CLOCK_MONOTONIC, &now);
		if (now.tv_sec - start.tv_sec + (now.tv_nsec - start.tv_nsec) / 1e9 >= seconds)
			return false;
		usleep(5000);
	}
}

int Kit_Test_Stop_Process(int pid, const char *what, double seconds)
{
	kill(pid, SIGCONT);
	kill(pid, SIGTERM);
	if (Ended_Within(pid, seconds))
		return 1;
	std::fprintf(stderr, "kit_test: %s (process %d) did not end within %g s of SIGTERM; killed\n", what, pid, seconds);
	kill(pid, SIGKILL);
	// Nothing stops SIGKILL: only a machine that hangs keeps it waiting.
	if (!Ended_Within(pid, KIT_TEST_HANG_SECONDS))
		std::fprintf(stderr, "kit_test: %s (process %d) did not end after SIGKILL either; left\n", what, pid);
	return 0;
}

// A window manager that caught SIGTERM can stay in its loop until the next event comes.
static const double WINDOW_MANAGER_STOP_SECONDS = 10;

static int startedManagers = 0;

int KIT_TEST_WINDOW_MANAGER::Started()
{
	return startedManagers;
}

static int judgedFirstRun = 0;

void KIT_TEST_WINDOW_MANAGER::Judge_On_First_Run()
{
	++judgedFirstRun;
}

int KIT_TEST_WINDOW_MANAGER::Judged_On_First_Run()
{
	return judgedFirstRun;
}

static int answeringManagers = 0;

KIT_TEST_WINDOW_MANAGER::KIT_TEST_WINDOW_MANAGER()
	: KIT_TEST_WINDOW_MANAGER([] { execlp("evilwm", "evilwm", "-fn", "fixed", (char *)nullptr); },
		  WINDOW_MANAGER_STOP_SECONDS)
{
	answers = pid > 0;
	answeringManagers += answers;
}

KIT_TEST_WINDOW_MANAGER::KIT_TEST_WINDOW_MANAGER(std::function<void()> program, double stopSeconds_)
	: stopSeconds(stopSeconds_)
{
	if (!Native_Open_Display() || Any_Running())
		return;
	pid_t child = fork();
	if (child == 0)
	{
		program();
		_exit(127);
	}
	if (child < 0)
		return;
	pid = child;
	++startedManagers;
	// The window manager takes the display when it is ready; a program that ended gave up.
	int ended = 0;
	Kit_Test_Await(KIT_TEST_HANG_SECONDS, [&] {
		int status = 0;
		ended = waitpid(pid, &status, WNOHANG) == pid;
		return ended || Any_Running();
	});
	if (ended)
	{
		pid = 0;
		return;
	}
	if (!Any_Running())
	{
		Kit_Test_Stop_Process(pid, "a window manager that never took the display", stopSeconds);
		pid = 0;
	}
	Park_Pointer();
}

static int pausedManagers = 0;

int KIT_TEST_WINDOW_MANAGER::Any_Paused()
{
	return pausedManagers > 0;
}

void KIT_TEST_WINDOW_MANAGER::Pause()
{
	if (pid > 0 && !paused)
	{
		kill(pid, SIGSTOP);
		paused = 1;
		++pausedManagers;
	}
}

void KIT_TEST_WINDOW_MANAGER::Resume()
{
	if (pid > 0 && paused)
	{
		kill(pid, SIGCONT);
		paused = 0;
		--pausedManagers;
	}
}

void KIT_TEST_WINDOW_MANAGER::Lag(double seconds)
{
	if (pid <= 0 || paused)
		return;
	if (lag.joinable())
		lag.join();
	kill(pid, SIGSTOP);
	lag = std::thread([child = pid, seconds] {
		std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
		kill(child, SIGCONT);
	});
}

void KIT_TEST_WINDOW_MANAGER::Settle()
{
	if (!Native_Open_Display())
		return;
	Native_Sync();
	if (!answeringManagers || pausedManagers)
		return;
	// The manager answers a request for the frame of a window it does not manage (one never
	// shown) after every event the server queued for it before the request: its answer on
	// the window says those are handled, the focus it gave for them included.
	Window root = RootWindow(fl_display, fl_screen);
	Window probe = XCreateSimpleWindow(fl_display, root, -10, -10, 1, 1, 0, 0, 0);
	Atom extents = XInternAtom(fl_display, "_NET_FRAME_EXTENTS", False);
	XEvent request{};
	request.xclient.type = ClientMessage;
	request.xclient.display = fl_display;
	request.xclient.window = probe;
	request.xclient.message_type = XInternAtom(fl_display, "_NET_REQUEST_FRAME_EXTENTS", False);
	request.xclient.format = 32;
	XSendEvent(fl_display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
	XSync(fl_display, False);
	Kit_Test_Await(KIT_TEST_HANG_SECONDS, [&] {
		Atom type = None;
		int format = 0;
		unsigned long items = 0, after = 0;
		unsigned char *data = nullptr;
		XGetWindowProperty(fl_display, probe, extents, 0, 4, False, AnyPropertyType, &type, &format, &items, &after,
			&data);
		if (data)
			XFree(data);
		return type != None;
	});
	XDestroyWindow(fl_display, probe);
	Native_Sync();
}

KIT_TEST_WINDOW_MANAGER::~KIT_TEST_WINDOW_MANAGER()
{
	if (lag.joinable())
		lag.join();
	if (pid <= 0)
		return;
	if (paused)
		--pausedManagers;
	answeringManagers -= answers;
	Kit_Test_Stop_Process(pid, "the window manager", stopSeconds);
	// Until the server has seen it go, the windows are still in its frames.
	Kit_Test_Await(KIT_TEST_HANG_SECONDS, [] { return !Any_Running(); });
	Native_Sync();
}
