/*
 * Shows a one-line warning in a dialog as wide as its message plus 10 cells, centred when there is
 * a window manager. Escape and Enter close it as well as OK; a null message is shown as an empty
 * one.
 */
#include "shell/warnwin.h"

#include "kit/uiw_frame.h"
#include "kit/uiw_icon.h"
#include "kit/uiw_prompt.h"
#include "shell/helpbtn.h"

#include <cstring>

static int Message_Length(const char *message)
{
	return message ? (int)std::strlen(message) : 0;
}

WARNING_WINDOW::WARNING_WINDOW(int column, int line, const char *message)
	: BASE_DIALOG(column, line, Message_Length(message) + 10, 6, WOF_BORDER, WOAF_NO_SIZE | WOAF_DIALOG_OBJECT)
{
	// For 30 characters the window is 40 wide, and the button, 8 wide, starts at column 15.
	int length = Message_Length(message);
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE("Warning") + new UIW_ICON(2, 1, "WARN") +
		new UIW_PROMPT(8, 1, message ? message : "") +
		new HELP_BUTTON(length / 2, 3, 8, "&OK", BTF_NO_TOGGLE | BTF_SEND_MESSAGE | BTF_DEFAULT_BUTTON,
			WOF_JUSTIFY_CENTER, nullptr, S_CLOSE);
	if (windowManager)
		windowManager->Center(this);
}

EVENT_TYPE WARNING_WINDOW::Event(const UI_EVENT &event)
{
	if (Is_Key_Down(event, VK_ESCAPE) || Is_Key_Down(event, VK_RETURN))
	{
		Post_Close();
		return event.type;
	}
	return BASE_DIALOG::Event(event);
}
