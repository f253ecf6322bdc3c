/*
 * Describes the two layer settings windows as layout data and keeps the handling of the outline
 * answer in a plain function, which works without a window. The outline window passes each event
 * and the box's state to Outline_Settings_Answer and hands the result to Answer.
 */
#include "graphics/laysetwn.h"

#include "kit/uiw_button.h"

MESSAGE_LAYOUT Layer_Settings_Layout()
{
	MESSAGE_LAYOUT layout{"Layer Settings", 30, 13, 52, 6, {}};
	layout.items.push_back({MESSAGE_ITEM::ICON, 4, 1, 0, "INFO", 0});
	layout.items.push_back({MESSAGE_ITEM::PROMPT, 12, 1, 39, "No additional settings for this overlay", 0});
	layout.items.push_back({MESSAGE_ITEM::BUTTON, 21, 3, 10, "&OK", S_CLOSE});
	return layout;
}

MESSAGE_LAYOUT Outline_Settings_Layout(const char *title, int outlines)
{
	MESSAGE_LAYOUT layout{title ? title : "", 58, 12, 29, 5, {}};
	layout.items.push_back({MESSAGE_ITEM::CHECK_BOX, 4, 1, 26, "Draw as outlines", outlines ? 1 : 0});
	// The button sends 10000 rather than S_CLOSE, so the flag can be stored before the window
	// closes.
	layout.items.push_back({MESSAGE_ITEM::BUTTON, 7, 2, 10, "&OK", 10000});
	return layout;
}

std::vector<int> Outline_Settings_Answer(int event, int checked, int *outlines)
{
	if (event != 10000)
		return {};
	if (outlines)
		*outlines = checked ? 1 : 0;
	return {S_CLOSE};
}

OUTLINE_SETTINGS_WINDOW::OUTLINE_SETTINGS_WINDOW(const char *title, int *outlines_)
	: LAYOUT_DIALOG(Outline_Settings_Layout(title, outlines_ ? *outlines_ : 0)), outlines(outlines_)
{
}

EVENT_TYPE OUTLINE_SETTINGS_WINDOW::Event(const UI_EVENT &event)
{
	// Without a check box the state counts as 0.
	int checked = !check_boxes.empty() && (check_boxes[0]->woStatus & WOS_SELECTED) ? 1 : 0;
	return Answer(event, Outline_Settings_Answer(event.type, checked, outlines));
}
