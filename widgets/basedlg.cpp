#include "widgets/basedlg.h"

#include "kit/uiw_frame.h"
#include "kit/uiw_icon.h"
#include "kit/uiw_prompt.h"
#include "kit/uiw_string.h"
#include "platform/files.h"
#include "widgets/helpbtn.h"

void Post_Event(EVENT_TYPE type, void *data, UI_WINDOW_OBJECT *target)
{
	UI_EVENT event(type);
	event.data = data;
	if (target)
		event.Set_Target(target);
	if (UI_WINDOW_OBJECT::eventManager)
		UI_WINDOW_OBJECT::eventManager->Put(event);
}

int Is_Key_Down(const UI_EVENT &event, int virtualKey)
{
	return event.type == E_MSWINDOWS && event.message.message == WM_KEYDOWN && (int)event.message.wParam == virtualKey;
}

// ---------------------------------------------------------------- base dialog

BASE_DIALOG::BASE_DIALOG(int left, int top, int width, int height, WOF_FLAGS woFlags_, WOAF_FLAGS woAdvancedFlags_,
	UI_HELP_CONTEXT helpContext_, UI_WINDOW_OBJECT *minObject_)
	: UIW_WINDOW(left, top, width, height, woFlags_, woAdvancedFlags_, helpContext_, minObject_)
{
}

BASE_DIALOG::~BASE_DIALOG()
{
}

// The button that leaves the window without its values (Cancel, Close), at any depth.
static UIW_BUTTON *Leave_Button(UI_WINDOW_OBJECT *object)
{
	if (!object)
		return nullptr;
	if (object->Inherited(ID_WINDOW))
	{
		for (UI_WINDOW_OBJECT *child = ((UIW_WINDOW *)object)->First(); child; child = child->Next())
			if (UIW_BUTTON *found = Leave_Button(child))
				return found;
		return nullptr;
	}
	if (Kit_Leave_Button(object) && !(object->woFlags & WOF_NON_SELECTABLE))
		return (UIW_BUTTON *)object;
	return nullptr;
}

EVENT_TYPE BASE_DIALOG::Event(const UI_EVENT &event)
{
	EVENT_TYPE ccode = UIW_WINDOW::Event(event);
	// Esc that nothing in the window took leaves it as its Cancel does (or closes it).
	if (ccode == S_UNKNOWN && Is_Key_Down(event, VK_ESCAPE))
	{
		if (UIW_BUTTON *leave = Leave_Button(this))
			leave->Select();
		else
			Post_Close();
		return event.type;
	}
	return ccode;
}

void BASE_DIALOG::Post_Close()
{
	Post_Event(S_CLOSE, nullptr, this);
}

// ---------------------------------------------------------------- overwrite question

int File_Exists(const char *path)
{
	return path && *path && !Gv_Find_File(path).empty();
}

FILE_EXISTS_DIALOG::FILE_EXISTS_DIALOG(int left, int top)
	: BASE_DIALOG(left, top, 32, 6, WOF_BORDER, WOAF_NO_SIZE | WOAF_DIALOG_OBJECT)
{
	HELP_BUTTON *yes = new HELP_BUTTON(6, 3, 8, "&Yes", BTF_NO_TOGGLE | BTF_SEND_MESSAGE | BTF_DEFAULT_BUTTON,
		WOF_JUSTIFY_CENTER, nullptr, 10000);
	HELP_BUTTON *no = new HELP_BUTTON(17, 3, 8, "&No", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr,
		S_CLOSE);
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE("File Exists") + yes + no +
		new UIW_PROMPT(8, 1, "File exists, overwrite?") + new UIW_ICON(2, 1, "WARN");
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
		Post_Event(SAVE_DATA_ASK);
		return 10000;
	}
	if (Is_Key_Down(event, VK_ESCAPE))
	{
		Post_Close();
		return event.type;
	}
	return BASE_DIALOG::Event(event);
}

// ---------------------------------------------------------------- pathline selection

PATHLINE_SELECT_TOOLBAR::PATHLINE_SELECT_TOOLBAR()
	: BASE_DIALOG(10, 5, 32, 4, WOF_NO_FLAGS, WOAF_NO_SIZE | WOAF_DIALOG_OBJECT)
{
	*this + new UIW_BORDER + new UIW_TITLE("Toggle") +
		new HELP_BUTTON(1, 1, 9, "Single", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr, 14030) +
		new HELP_BUTTON(11, 1, 9, "Box", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr, 14031) +
		new HELP_BUTTON(21, 1, 9, "Polygon", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr, 14032);
}

PATHLINE_SELECT_TOOLBAR::~PATHLINE_SELECT_TOOLBAR()
{
}

EVENT_TYPE PATHLINE_SELECT_TOOLBAR::Event(const UI_EVENT &event)
{
	if (event.type >= 14030 && event.type <= 14032)
	{
		// The choice comes back as an ordinary event once the tool bar has closed.
		Post_Close();
		Post_Event(event.type);
		return event.type;
	}
	return BASE_DIALOG::Event(event);
}
