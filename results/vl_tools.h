// The velocity module's own tool buttons ("Projection", "Direction", "Magnitude",
// "Inspect Cell") and its display modes: choosing a mode changes only how the vectors are
// drawn, never the vectors themselves. The module (on the result-module base) adds the
// buttons to the main window's tool area in this order and hands the mode events here.
#pragma once

#include "kit/ui_env.h"

class MENU_BUTTON;
class VELOCITY_LAYER;

// Events of the buttons.
enum
{
	VL_PROJECTION_EVENT = 14001,
	VL_DIRECTION_EVENT = 14002,
	VL_MAGNITUDE_EVENT = 14003
};

class VELOCITY_TOOLS
{
public:
	enum { BUTTONS = 4 };
	// The "Inspect Cell" button, which the velocity view takes.
	enum { VL_INSPECT_EVENT = 23500 };
	VELOCITY_TOOLS();
	~VELOCITY_TOOLS();
	VELOCITY_TOOLS(const VELOCITY_TOOLS &) = delete;
	VELOCITY_TOOLS &operator=(const VELOCITY_TOOLS &) = delete;

	// 0 "Projection", 1 "Direction", 2 "Magnitude", 3 "Inspect Cell".
	MENU_BUTTON *Button(int k) const { return k >= 0 && k < BUTTONS ? buttons[k] : nullptr; }
	// The display mode an event chooses (0 for another event), and the status text of a mode.
	static int Mode_Of_Event(EVENT_TYPE event);
	static const char *Mode_Text(int mode);
	// Shows the button of the mode pressed and the other two released; a mode other than
	// 1, 2 and 3 is an internal error.
	void Show_Mode(int mode);
	// For 14001 to 14003: nothing when the layer already shows the mode (answers 0); else
	// the settings take the mode, the vector sets draw in it and its button shows pressed
	// (answers 1: the module then shows Mode_Text and asks for a redraw).
	int Choose_Mode(VELOCITY_LAYER *layer, EVENT_TYPE event);

private:
	MENU_BUTTON *buttons[BUTTONS];
};
