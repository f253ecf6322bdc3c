/*
 * A small dialog that edits two integer settings in place through the caller's pointers. The check
 * boxes are filled from them once, at construction; OK writes both back as 1 or 0, Cancel leaves
 * them alone, and either one closes the window.
 */
#include "boundaries/well_set.h"

#include "kit/uiw_frame.h"
#include "widgets/helpbtn.h"

WELL_OVERLAY_SETTINGS_WINDOW::WELL_OVERLAY_SETTINGS_WINDOW(int *highlight_cells, int *label_wells)
	: BASE_DIALOG(58, 12, 30, 5, WOF_NO_FLAGS, WOAF_NO_SIZE | WOAF_DIALOG_OBJECT), settings{highlight_cells, label_wells}
{
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE("Well Overlay Settings");
	const char *texts[2] = {"Highlight Well Cells", "Label Pumping Wells"};
	for (int i = 0; i < 2; ++i)
	{
		boxes[i] = new HELP_BUTTON(6, i, 22, texts[i], BTF_CHECK_BOX, WOF_NO_FLAGS);
		// Only the value 1 shows as checked: a setting of 2 appears unchecked and becomes 0 on OK.
		// A null pointer leaves its box unchecked.
		if (settings[i] && *settings[i] == 1)
			boxes[i]->woStatus |= WOS_SELECTED;
		*this + boxes[i];
	}
	*this + new HELP_BUTTON(5, 2, 8, "&OK", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr, OK_EVENT) +
		new HELP_BUTTON(17, 2, 8, "&Cancel", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr, CANCEL_EVENT);
	if (windowManager)
		windowManager->Center(this);
}

EVENT_TYPE WELL_OVERLAY_SETTINGS_WINDOW::Event(const UI_EVENT &event)
{
	if (event.type == OK_EVENT)
		for (int i = 0; i < 2; ++i)
			if (settings[i])
				*settings[i] = (boxes[i]->woStatus & WOS_SELECTED) ? 1 : 0;
	if (event.type == OK_EVENT || event.type == CANCEL_EVENT)
	{
		Post_Close();
		return event.type;
	}
	return BASE_DIALOG::Event(event);
}
