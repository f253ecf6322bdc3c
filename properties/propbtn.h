// The small arrow buttons the property windows step through their properties with: a
// blank button that draws an arrow pointing left or right.
#pragma once

#include "widgets/helpbtn.h"

class ARROW_BUTTON : public SIZED_HELP_BUTTON
{
public:
	// direction: -1 left, 1 right, 2 up, -2 down; the button posts `event` when chosen.
	ARROW_BUTTON(int left, int top, int direction, EVENT_TYPE event, UI_HELP_CONTEXT help = NO_HELP_CONTEXT);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	EVENT_TYPE DrawItem(const UI_EVENT &event, EVENT_TYPE ccode) override;
	const char *ClassName() const override { return "ARROW_BUTTON"; }

private:
	int direction;
};

class FILL_BUTTON;
class MODULE;

// The button shows the two colours of a zone number in the checkerboard the zones are
// painted in. Nothing without a button.
void Show_Zone_Fill(FILL_BUTTON *button, int zone);
// Hands an event with its number (owned by the receiver) straight to the module's Event;
// without a module the number is freed.
void Send_To_Module(MODULE *module, EVENT_TYPE type, int *number);
// The map's selection events (18000 to 18004) go on to the module while one of its windows
// is open, so that the user keeps picking cells: 1 when the event was one of them.
int Pass_Selection_Event(MODULE *module, const UI_EVENT &event);
