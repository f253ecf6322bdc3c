#include "widgets/basedlg.h"

#include "kit/uiw_button.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_number.h"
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

// Whether a button of the window sends `type` when pressed.
static bool Sends(UI_WINDOW_OBJECT *object, EVENT_TYPE type)
{
	return Button_Where(object,
			   [type](UIW_BUTTON *button) { return (button->btFlags & BTF_SEND_MESSAGE) && button->value == type; }) !=
		nullptr;
}

// Where a dialog that names no current object takes the keys as it shows: its first radio
// button (the chosen one of its group), check box or field, so that Tab, the space bar and
// the arrows work from there; without one, its OK. None (the window keeps them) when a list
// or table comes first, which keeps the keys its own way.
static UI_WINDOW_OBJECT *First_Key_Object(UIW_WINDOW *window, int &stop)
{
	for (UI_WINDOW_OBJECT *object = window->First(); object && !stop; object = object->Next())
	{
		if (object->woFlags & (WOF_NON_SELECTABLE | WOF_VIEW_ONLY) || !object->Is_Shown())
			continue;
		if (object->Inherited(ID_GROUP))
		{
			if (UI_WINDOW_OBJECT *found = First_Key_Object((UIW_WINDOW *)object, stop))
				return found;
			continue;
		}
		if (object->Inherited(ID_WINDOW) || object->Inherited(ID_LIST) || object->Inherited(ID_COMBO_BOX) ||
			object->Inherited(ID_TEXT))
		{
			stop = 1;
			return nullptr;
		}
		if (object->Inherited(ID_STRING))
			return object;
		if (!object->Inherited(ID_BUTTON))
			continue;
		UIW_BUTTON *button = (UIW_BUTTON *)object;
		if (button->btFlags & BTF_CHECK_BOX)
			return button;
		if (!(button->btFlags & BTF_RADIO_BUTTON))
			continue;
		for (UI_WINDOW_OBJECT *other = button; other; other = other->Next())
			if (other->Inherited(ID_BUTTON) && (((UIW_BUTTON *)other)->btFlags & BTF_RADIO_BUTTON) &&
				(other->woStatus & WOS_SELECTED) && !(other->woFlags & WOF_NON_SELECTABLE))
				return other;
		return button;
	}
	return nullptr;
}

void BASE_DIALOG::Take_First_Keys()
{
	int stop = 0;
	UI_WINDOW_OBJECT *object = First_Key_Object(this, stop);
	if (!object && !stop)
		object = Kit_Confirm_Button(this);
	if (!object)
		return;
	// Each window on the way has the one below as its current object.
	for (UI_WINDOW_OBJECT *child = object; child != this && child->parent; child = child->parent)
		((UIW_WINDOW *)child->parent)->Current(child);
}

EVENT_TYPE BASE_DIALOG::Event(const UI_EVENT &event)
{
	if (event.type == S_CREATE)
	{
		int first = !Is_Shown();
		EVENT_TYPE ccode = UIW_WINDOW::Event(event);
		if (first && !Current())
			Take_First_Keys();
		return ccode;
	}
	if (event.type == OK_EVENT && Sends(this, OK_EVENT))
	{
		if (Number_Fields_In_Range(this) && Check())
			Store_And_Close(OK_Then());
		return event.type;
	}
	if (event.type == CANCEL_EVENT && Sends(this, CANCEL_EVENT))
	{
		Close_And_Post(Cancel_Then());
		return event.type;
	}
	EVENT_TYPE ccode = UIW_WINDOW::Event(event);
	// Esc that nothing in the window took leaves it as its Cancel does (or closes it); Return
	// presses a button that sends OK where none is named so.
	if (ccode == S_UNKNOWN && Is_Key_Down(event, VK_ESCAPE))
	{
		Leave();
		return event.type;
	}
	if (ccode == S_UNKNOWN && Is_Key_Down(event, VK_RETURN))
		if (UIW_BUTTON *ok = Button_Where(this, [](UIW_BUTTON *button) {
				return (button->btFlags & BTF_SEND_MESSAGE) && button->value == OK_EVENT &&
					!(button->woFlags & WOF_NON_SELECTABLE);
			}))
		{
			ok->Select();
			return event.type;
		}
	return ccode;
}

void BASE_DIALOG::Leave()
{
	if (UIW_BUTTON *leave = Kit_Find_Leave_Button(this))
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

int Number_Fields_In_Range(UI_WINDOW_OBJECT *window)
{
	if (!window || (window->woFlags & (WOF_NON_SELECTABLE | WOF_VIEW_ONLY)))
		return 1;
	if (window->Inherited(ID_WINDOW))
	{
		for (UI_WINDOW_OBJECT *child = static_cast<UIW_WINDOW *>(window)->First(); child; child = child->Next())
			if (!Number_Fields_In_Range(child))
				return 0;
		return 1;
	}
	UIW_NUMBER *field = dynamic_cast<UIW_NUMBER *>(window);
	if (!field || field->Validate(1) == NMI_OK)
		return 1;
	field->Take_Focus();
	return 0;
}
