// What the kit's native layer (ui_native.cpp) and its window-system input
// (ui_native_input.cpp) both keep and call; for those two files only.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class Fl_Widget;
class Fl_Window;
class UI_EVENT;
class UI_EVENT_MANAGER;
class UI_WINDOW_MANAGER;
class UI_WINDOW_OBJECT;
struct UI_NATIVE;

namespace kit_native
{
extern UI_EVENT_MANAGER *adapterEvents;
extern UI_WINDOW_MANAGER *adapterWindows;
extern std::unordered_map<Fl_Widget *, UI_NATIVE *> widgetNatives;
extern std::vector<UI_NATIVE *> topNatives; // top-level windows (not menus), oldest first
extern int displayOpen;
// The window that is to have the X server's keys as soon as it is mapped.
extern UI_NATIVE *keysWanted;
// The window the program last gave the server's keys to.
extern UI_NATIVE *keysGiven;
// Inside the pump of long work (Native_Keep_Painted) input is dropped, and counted since the
// last event was handed out.
extern int busyPumping;
extern int droppedInput;
// Input held for its turn is being handed to the widgets: what they make of it comes next.
extern int replayingInput;

// Input as FLTK read it from the window system, for its widgets to see in its turn.
struct NATIVE_HELD_INPUT
{
	int event = 0;
	Fl_Window *window = nullptr; // null once that window has gone
	int x = 0, y = 0, xRoot = 0, yRoot = 0, dx = 0, dy = 0, state = 0, clicks = 0, isClick = 0;
	int keysym = 0, originalKeysym = 0;
	std::string text;
	// What a click or move was made on, as the user saw it: gone, the input goes nowhere.
	UI_WINDOW_OBJECT *aimed = nullptr;
	unsigned long aimedSerial = 0;
};
extern std::unordered_map<unsigned long, NATIVE_HELD_INPUT> heldNative;

void Post(const UI_EVENT &event, int move = 0);
void Post_Message(UI_WINDOW_OBJECT *object, unsigned message, uintptr_t wParam, intptr_t lParam,
	unsigned long openings = 0);
int Top_Shown(UI_NATIVE *native);
void Raise_Transients(UI_NATIVE *native);
void Give_Server_Focus(UI_NATIVE *native);
int Own_Focus_Event(Fl_Window *window);
int Pointer_Focus_Event();
int Held_Back_Input(int event);
int Deliberate_Input(int event);
} // namespace kit_native
