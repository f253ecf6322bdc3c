#include "widgets/basedlg.h"

#include "kit/uiw_button.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_string.h"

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

// The first button of the window, at any depth, that `wanted` accepts.
template <class WANTED> static UIW_BUTTON *Button_Where(UI_WINDOW_OBJECT *object, WANTED wanted)
{
	if (!object)
		return nullptr;
	if (object->Inherited(ID_WINDOW))
	{
		for (UI_WINDOW_OBJECT *child = ((UIW_WINDOW *)object)->First(); child; child = child->Next())
			if (UIW_BUTTON *found = Button_Where(child, wanted))
				return found;
		return nullptr;
	}
	if (object->Inherited(ID_BUTTON) && wanted((UIW_BUTTON *)object))
		return (UIW_BUTTON *)object;
	return nullptr;
}

// The button that leaves the window without its values (Cancel, Close).
static UIW_BUTTON *Leave_Button(UI_WINDOW_OBJECT *object)
{
	return Button_Where(object,
		[](UIW_BUTTON *button) { return Kit_Leave_Button(button) && !(button->woFlags & WOF_NON_SELECTABLE); });
}

// Whether a button of the window sends `type` when pressed.
static bool Sends(UI_WINDOW_OBJECT *object, EVENT_TYPE type)
{
	return Button_Where(object,
			   [type](UIW_BUTTON *button) { return (button->btFlags & BTF_SEND_MESSAGE) && button->value == type; }) !=
		nullptr;
}

EVENT_TYPE BASE_DIALOG::Event(const UI_EVENT &event)
{
	if (event.type == OK_EVENT && Sends(this, OK_EVENT))
	{
		if (Check())
			Store_And_Close(OK_Then());
		return event.type;
	}
	if (event.type == CANCEL_EVENT && Sends(this, CANCEL_EVENT))
	{
		Close_And_Post(Cancel_Then());
		return event.type;
	}
	EVENT_TYPE ccode = UIW_WINDOW::Event(event);
	// Esc that nothing in the window took leaves it as its Cancel does (or closes it).
	if (ccode == S_UNKNOWN && Is_Key_Down(event, VK_ESCAPE))
	{
		Leave();
		return event.type;
	}
	return ccode;
}

void BASE_DIALOG::Leave()
{
	if (UIW_BUTTON *leave = Leave_Button(this))
		leave->Select();
	else
		Post_Close();
}

void BASE_DIALOG::Post_Close()
{
	Post_Event(S_CLOSE, nullptr, this);
}

void BASE_DIALOG::Store_And_Close(EVENT_TYPE then, void *data, UI_WINDOW_OBJECT *target)
{
	Store();
	Close_And_Post(then, data, target);
}

void BASE_DIALOG::Close_And_Post(EVENT_TYPE then, void *data, UI_WINDOW_OBJECT *target)
{
	Post_Close();
	if (then)
		Post_Event(then, data, target);
}
