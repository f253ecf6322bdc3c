/*
 * Draws a button with an arrow on its face and turns a release over it into a selection. The free
 * functions carry a zone's colours to a fill button and events to a module, and they accept a null
 * button or module. A number sent along changes owner with the call, so the caller must not use it
 * afterwards.
 */
#include "properties/propbtn.h"

#include "core/cube_def.h"
#include "shell/module.h"

#include <algorithm>

ARROW_BUTTON::ARROW_BUTTON(int left, int top, int direction_, EVENT_TYPE event, UI_HELP_CONTEXT help)
	: SIZED_HELP_BUTTON(left, top, 12, " ", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_MINICELL, nullptr, event, help, 0, 16),
	  direction(direction_)
{
	woStatus |= WOS_OWNERDRAW;
}

EVENT_TYPE ARROW_BUTTON::Event(const UI_EVENT &event)
{
	// Released over the button: chosen.
	if (event.type == E_MSWINDOWS && LogicalEvent(event) == L_END_SELECT && trueRegion.Overlap(event.position) &&
		!(woFlags & WOF_NON_SELECTABLE))
		return Select();
	return SIZED_HELP_BUTTON::Event(event);
}

EVENT_TYPE ARROW_BUTTON::DrawItem(const UI_EVENT &, EVENT_TYPE)
{
	UI_REGION face = trueRegion;
	display->Bevel(screenID, face, WHITE, DARKGRAY);
	// Shrinking the face by one on each side keeps the fill from covering the bevel just drawn.
	++face.left, ++face.top, --face.right, --face.bottom;
	UI_PALETTE grey;
	grey.colorForeground = LIGHTGRAY;
	display->Rectangle(screenID, face, &grey, 0, 1);
	int middle_x = (face.left + face.right) / 2, middle_y = (face.top + face.bottom) / 2;
	// A third of the shorter side, but at least 2: a shorter side of 15 gives 5, one of 4 gives 1
	// and is raised to 2.
	int half = std::max(2, std::min(face.Width(), face.Height()) / 3);
	int points[8];
	if (direction == -1 || direction == 1)
	{
		// With the middle at 20, half 4 and direction -1, the tip lies at 16 and the back at 24.
		int tip = middle_x + direction * half, back = middle_x - direction * half;
		int across[] = {tip, middle_y, back, middle_y - half, back, middle_y + half, tip, middle_y};
		std::copy(across, across + 8, points);
	}
	else
	{
		// Up (2) points to the top of the face, down (-2) to its bottom.
		int sign = direction > 0 ? -1 : 1;
		int tip = middle_y + sign * half, back = middle_y - sign * half;
		int upright[] = {middle_x, tip, middle_x - half, back, middle_x + half, back, middle_x, tip};
		std::copy(upright, upright + 8, points);
	}
	UI_PALETTE ink;
	ink.colorForeground = BLACK;
	display->Polygon(screenID, 4, points, &ink, 1, 0);
	return 1;
}

void Show_Zone_Fill(FILL_BUTTON *button, int zone)
{
	if (!button)
		return;
	FILL_RECORD fill;
	fill.style = 9;
	MODEL_DOMAIN::Zone_Colours(zone, fill.color1, fill.color2);
	button->Information(FILL_BUTTON::SET_FILL, &fill);
}

void Send_To_Module(MODULE *module, EVENT_TYPE type, int *number)
{
	if (!module)
	{
		delete number;
		return;
	}
	UI_EVENT event(type);
	event.data = number;
	module->Event(event);
}

int Pass_Selection_Event(MODULE *module, const UI_EVENT &event)
{
	if (event.type < 18000 || event.type > 18004)
		return 0;
	if (module)
		module->Event(event);
	return 1;
}
