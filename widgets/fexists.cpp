/*
 * Tests whether a path names a file and asks, in a small modal window, whether it may be
 * overwritten. Yes sends 10000 to the window itself, which closes and posts SAVE_DATA_AS for the
 * saving code; No sends the kit's close event instead.
 */
#include "widgets/fexists.h"

#include "kit/uiw_frame.h"
#include "kit/uiw_icon.h"
#include "kit/uiw_prompt.h"
#include "platform/files.h"
#include "widgets/events.h"
#include "widgets/helpbtn.h"

int File_Exists(const char *path)
{
	// A null or empty path answers 0 without a search.
	return path && *path && !Gv_Find_File(path).empty();
}

FILE_EXISTS_DIALOG::FILE_EXISTS_DIALOG(int left, int top)
	: BASE_DIALOG(left, top, 32, 6, WOF_BORDER, WOAF_NO_SIZE | WOAF_DIALOG_OBJECT | WOAF_MODAL)
{
	HELP_BUTTON *yes = new HELP_BUTTON(6, 3, 8, "&Yes", BTF_NO_TOGGLE | BTF_SEND_MESSAGE | BTF_DEFAULT_BUTTON,
		WOF_JUSTIFY_CENTER, nullptr, 10000);
	HELP_BUTTON *no = new HELP_BUTTON(17, 3, 8, "&No", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr,
		S_CLOSE);
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE("File Exists") + yes + no +
		new UIW_PROMPT(8, 1, "File exists, overwrite?") + new UIW_ICON(2, 1, "WARN");
	// A box: its default answer has the keys.
	current = yes;
	// Without a window manager the box keeps the position given.
	if (windowManager)
		windowManager->Center(this);
}

FILE_EXISTS_DIALOG::~FILE_EXISTS_DIALOG()
{
}

EVENT_TYPE FILE_EXISTS_DIALOG::Event(const UI_EVENT &event)
{
	if (event.type == 10000)
	{
		Post_Close();
		Post_Event(SAVE_DATA_AS);
		return 10000;
	}
	if (Is_Key_Down(event, VK_ESCAPE))
	{
		Post_Close();
		return event.type;
	}
	return BASE_DIALOG::Event(event);
}
