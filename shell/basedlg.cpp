#include "shell/basedlg.h"

BASE_DIALOG::BASE_DIALOG(int left, int top, int width, int height, WOF_FLAGS woFlags_, WOAF_FLAGS woAdvancedFlags_,
	UI_HELP_CONTEXT helpContext_, UI_WINDOW_OBJECT *minObject_)
	: UIW_WINDOW(left, top, width, height, woFlags_, woAdvancedFlags_, helpContext_, minObject_)
{
}

BASE_DIALOG::~BASE_DIALOG()
{
}

EVENT_TYPE BASE_DIALOG::Event(const UI_EVENT &event)
{
	return UIW_WINDOW::Event(event);
}
