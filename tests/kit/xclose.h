// What a window manager sends a window when the user closes it (its close box, Alt+F4), sent
// by a test through a connection of its own to the X server.
#pragma once

#include <X11/Xlib.h>

inline void X_Ask_Close(Display *display, Window window)
{
	XEvent close = {};
	close.xclient.type = ClientMessage;
	close.xclient.window = window;
	close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
	close.xclient.format = 32;
	close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
	close.xclient.data.l[1] = CurrentTime;
	XSendEvent(display, window, False, NoEventMask, &close);
	XFlush(display);
}
