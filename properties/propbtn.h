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
