// Real input for window tests: keys pressed through the X server's test extension go to the
// window the server gives them to (its input focus, or the window under the pointer when
// the focus follows the pointer), exactly as a user's keys do; keys that reach no window of
// the program are lost as they would be for the user. Nothing here sleeps: the keys are in
// the program's queue after the next Drain of the test application.
#pragma once

class UIW_WINDOW;

// 1 when the server's test extension can be used.
int Kit_X_Input_Available();
// Types the text (letters, digits, punctuation, ' ', '\t' for Tab, '\r' for Enter).
void Kit_X_Type(const char *text);
// Presses and releases one key (KIT_KEY_* of kit_test.h or a character), with the keys of
// `state` (KIT_STATE_SHIFT, KIT_STATE_CTRL, KIT_STATE_ALT) held down round it.
void Kit_X_Key(int key, int state = 0);
// The program's window that has the server's input focus, or null when none has.
UIW_WINDOW *Kit_X_Focus_Window();
// Waits until the window has the server's input focus, as a user waits for a new window to
// show before typing into it (at most KIT_TEST_HANG_SECONDS); 1 when it has it. Without a window, any
// window of the program will do.
int Kit_X_Await_Focus(UIW_WINDOW *window);
// A display as it starts without a window manager: the pointer off every window and the
// server's focus following it.
void Kit_X_Reset_Focus();
// Gives the keys to the shown top-level window titled `title` of any program, as a user
// clicks into it: the pointer in its middle, the server's focus on it. 1 when there is one.
int Kit_X_Point_At(const char *title);
// Closes the X connection of the program that shows the top-level window titled `title`, as
// the server does when it ends or a user's xkill does: the program loses its display. 1 when
// there is such a window.
int Kit_X_Close_Client(const char *title);
