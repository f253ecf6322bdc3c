#include "kit/kit_xin.h"

#include "kit/kit_test.h"
#include "kit/ui_native.h"
#include "kit/ui_win.h"

#include <FL/Enumerations.H>
#include <FL/x.H>
#include <X11/XKBlib.h>

#include <cstring>
#include <dlfcn.h>
#include <vector>
#include <unistd.h>

namespace {

// The one function of the X test library the tests need, found when first asked for.
typedef int (*FAKE_KEY)(Display *, unsigned int, int, unsigned long);

FAKE_KEY Fake_Key()
{
	static FAKE_KEY fake = nullptr;
	static int looked = 0;
	if (!looked)
	{
		looked = 1;
		if (void *library = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL))
			fake = reinterpret_cast<FAKE_KEY>(dlsym(library, "XTestFakeKeyEvent"));
	}
	return fake;
}

void Press(KeySym symbol, int state = 0)
{
	FAKE_KEY fake = Fake_Key();
	if (!fake || !Native_Open_Display())
		return;
	KeyCode code = XKeysymToKeycode(fl_display, symbol);
	if (!code)
		return;
	// A character on the key's shifted level needs Shift held.
	int shifted = XkbKeycodeToKeysym(fl_display, code, 0, 0) != symbol;
	std::vector<KeyCode> held;
	if (shifted || (state & FL_SHIFT))
		held.push_back(XKeysymToKeycode(fl_display, XK_Shift_L));
	if (state & FL_CTRL)
		held.push_back(XKeysymToKeycode(fl_display, XK_Control_L));
	if (state & FL_ALT)
		held.push_back(XKeysymToKeycode(fl_display, XK_Alt_L));
	for (KeyCode modifier : held)
		fake(fl_display, modifier, True, 0);
	fake(fl_display, code, True, 0);
	fake(fl_display, code, False, 0);
	for (auto modifier = held.rbegin(); modifier != held.rend(); ++modifier)
		fake(fl_display, *modifier, False, 0);
	XSync(fl_display, False);
}

} // namespace

int Kit_X_Input_Available()
{
	int opcode = 0, event = 0, error = 0;
	return Native_Open_Display() && Fake_Key() && XQueryExtension(fl_display, "XTEST", &opcode, &event, &error);
}

void Kit_X_Key(int key, int state)
{
	// The kit's key numbers are the server's key symbols, its key states FLTK's.
	Press(static_cast<KeySym>(key), state);
}

void Kit_X_Type(const char *text)
{
	for (const char *c = text ? text : ""; *c; ++c)
		Press(*c == '\t' ? XK_Tab : *c == '\r' ? XK_Return : static_cast<KeySym>(static_cast<unsigned char>(*c)));
}

UIW_WINDOW *Kit_X_Focus_Window()
{
	UI_NATIVE *native = Native_Server_Focus();
	UI_WINDOW_OBJECT *object = native ? native->object : nullptr;
	return object && object->Inherited(ID_WINDOW) ? static_cast<UIW_WINDOW *>(object) : nullptr;
}

int Kit_X_Await_Focus(UIW_WINDOW *window)
{
	// A window manager gives the keys to a window it maps in its own time.
	return Kit_Test_Await(KIT_TEST_HANG_SECONDS, [window] {
		UIW_WINDOW *focus = Kit_X_Focus_Window();
		return focus && (focus == window || !window);
	});
}

void Kit_X_Reset_Focus()
{
	if (!Native_Open_Display())
		return;
	int width = 0, height = 0;
	Native_Screen_Size(width, height);
	XWarpPointer(fl_display, None, RootWindow(fl_display, fl_screen), 0, 0, 0, 0, width - 1, height - 1);
	XSetInputFocus(fl_display, PointerRoot, RevertToPointerRoot, CurrentTime);
	XSync(fl_display, False);
}

namespace {

// The shown window titled `title` at or under `window`, down to `depth` levels (a window
// manager puts each program's window into a frame of its own); 0 when there is none.
Window Titled(Window window, const char *title, int depth)
{
	XWindowAttributes attributes;
	if (!XGetWindowAttributes(fl_display, window, &attributes) || attributes.map_state != IsViewable)
		return 0;
	char *name = nullptr;
	if (XFetchName(fl_display, window, &name) && name)
	{
		bool same = std::strcmp(name, title) == 0;
		XFree(name);
		if (same)
			return window;
	}
	Window root = 0, parent = 0, *children = nullptr, found = 0;
	unsigned count = 0;
	if (depth <= 0 || !XQueryTree(fl_display, window, &root, &parent, &children, &count))
		return 0;
	for (unsigned i = 0; i < count && !found; ++i)
		found = Titled(children[i], title, depth - 1);
	if (children)
		XFree(children);
	return found;
}

} // namespace

int Kit_X_Point_At(const char *title)
{
	if (!title || !Native_Open_Display())
		return 0;
	XSync(fl_display, False);
	Window root = RootWindow(fl_display, fl_screen);
	Window window = Titled(root, title, 2);
	XWindowAttributes attributes;
	if (!window || !XGetWindowAttributes(fl_display, window, &attributes))
		return 0;
	int x = 0, y = 0;
	Window child = 0;
	XTranslateCoordinates(fl_display, window, root, attributes.width / 2, attributes.height / 2, &x, &y, &child);
	XWarpPointer(fl_display, None, root, 0, 0, 0, 0, x, y);
	XSetInputFocus(fl_display, window, RevertToPointerRoot, CurrentTime);
	XSync(fl_display, False);
	return 1;
}

int Kit_X_Close_Client(const char *title)
{
	if (!title || !Native_Open_Display())
		return 0;
	XSync(fl_display, False);
	Window window = Titled(RootWindow(fl_display, fl_screen), title, 2);
	if (!window)
		return 0;
	XKillClient(fl_display, window);
	XSync(fl_display, False);
	return 1;
}
