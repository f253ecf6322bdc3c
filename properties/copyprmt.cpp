#include "properties/copyprmt.h"

#include "core/dllist.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_list.h"
#include "properties/copywin.h"
#include "shell/module.h"
#include "widgets/helpbtn.h"

COPY_PROMPT::COPY_PROMPT(int left, int top, const char *first_line, int view, int count, int current,
	MODULE *module_)
	: MODULE_POPUP_WINDOW(left, top, 27, 12, WOF_NO_FLAGS, module_)
{
	*this + new UIW_BORDER + new UIW_TITLE("Copy");
	*this + new LABEL_PROMPT(20, 5, first_line) + new LABEL_PROMPT(20, 15, "you want copied") +
		new LABEL_PROMPT(20, 30, "To");
	slice_list = new UIW_VT_LIST(20, 43, 210, 50, nullptr, WNF_SELECT_MULTIPLE, WOF_BORDER | WOF_MINICELL);
	Add_Slice_Entries(slice_list, view, count, current);
	*this + slice_list +
		new HELP_BUTTON(40, 100, 70, "&OK", BTF_NO_TOGGLE | BTF_SEND_MESSAGE | BTF_DEFAULT_BUTTON,
			WOF_MINICELL | WOF_JUSTIFY_CENTER, nullptr, OK_EVENT) +
		new HELP_BUTTON(140, 100, 70, "&Cancel", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_MINICELL | WOF_JUSTIFY_CENTER,
			nullptr, CANCEL_EVENT);
}

void COPY_PROMPT::Answer(EVENT_TYPE type, void *data)
{
	Post_Close();
	UI_WINDOW_OBJECT *owner = Module() ? (UI_WINDOW_OBJECT *)Module()->Information(MODULE::OWNER_WINDOW, nullptr)
									   : nullptr;
	Post_Event(type, data, owner);
}

EVENT_TYPE COPY_PROMPT::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case OK_EVENT:
	{
		DLLIST<int> *targets = new DLLIST<int>;
		Selected_Slices(slice_list, *targets);
		Answer(APPLY, targets);
		return event.type;
	}
	case CANCEL_EVENT:
		Answer(CANCEL, nullptr);
		return event.type;
	default:
		return MODULE_POPUP_WINDOW::Event(event);
	}
}
