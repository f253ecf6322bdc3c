#include "kit/uiw_button.h"

#include "kit/ui_menu.h"
#include "kit/ui_native.h"
#include "kit/uiw_list.h"
#include "kit/uiw_string.h"

#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Round_Button.H>

UI_WINDOW_OBJECT *Kit_Owner_Window(UI_WINDOW_OBJECT *object)
{
	UI_WINDOW_OBJECT *root = object ? object->Root() : nullptr;
	// A pop-up menu is a window of its own while open; its events belong to its owner.
	for (int depth = 0; root && root->Inherited(ID_POP_UP_MENU) && depth < 16; ++depth)
	{
		UI_WINDOW_OBJECT *owner = ((UIW_POP_UP_MENU *)root)->Owner();
		if (!owner)
			break;
		root = owner->Root();
	}
	return root;
}

UIW_BUTTON::UIW_BUTTON(int left, int top, int width, const char *text_, BTF_FLAGS btFlags_, WOF_FLAGS woFlags_,
	USER_FUNCTION userFunction_, EVENT_TYPE value_, const char *bitmapName_)
	: UI_WINDOW_OBJECT(left, top, width, (woFlags_ & WOF_MINICELL) ? 10 : 1, woFlags_), btFlags(btFlags_),
	  text(text_ ? text_ : ""), bitmapName(bitmapName_ ? bitmapName_ : "")
{
	windowID[0] = ID_BUTTON;
	userFunction = userFunction_;
	value = value_;
}

void UIW_BUTTON::DataSet(const char *text_)
{
	text = text_ ? text_ : "";
	if (widget)
	{
		widget->copy_label(Native_Label(text.c_str()).c_str());
		widget->redraw();
	}
	else if (UIW_ITEM_LIST *list = dynamic_cast<UIW_ITEM_LIST *>(parent))
		list->Item_Changed(this);
	else if (created)
		Redisplay();
}

void UIW_BUTTON::Native_Create()
{
	if (woStatus & WOS_OWNERDRAW)
	{
		// The kit paints the face; the widget only takes the pointer.
		Set_Widget(Native_Create_Area(this, screenID, trueRegion));
		return;
	}
	UI_REGION region = Window_Region();
	Fl_Button *button;
	if (btFlags & BTF_CHECK_BOX)
		button = new Fl_Check_Button(region.left, region.top, region.Width(), region.Height());
	else if (btFlags & BTF_RADIO_BUTTON)
		button = new Fl_Round_Button(region.left, region.top, region.Width(), region.Height());
	else
		button = new Fl_Button(region.left, region.top, region.Width(), region.Height());
	button->copy_label(Native_Label(text.c_str()).c_str());
	button->labelsize(UI_DISPLAY::FONT_HEIGHT);
	if (btFlags & (BTF_CHECK_BOX | BTF_RADIO_BUTTON))
	{
		button->type(FL_TOGGLE_BUTTON);
		button->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
	}
	Set_Widget(button);
	Native_Update();
}

void UIW_BUTTON::Native_Update()
{
	UI_WINDOW_OBJECT::Native_Update();
	if (woStatus & WOS_OWNERDRAW)
		return;
	if (Fl_Button *button = (Fl_Button *)widget)
	{
		if (btFlags & (BTF_CHECK_BOX | BTF_RADIO_BUTTON))
			button->value((woStatus & WOS_SELECTED) ? 1 : 0);
		else
			button->value(down ? 1 : 0);
	}
}

void UIW_BUTTON::Show_Down(int down_)
{
	down = down_ ? 1 : 0;
	if (widget)
		Native_Update();
}

// A button that takes its window's values: not a toggle, Help, Cancel or Close.
static int Takes_Values(UIW_BUTTON *button)
{
	return !(button->btFlags & (BTF_CHECK_BOX | BTF_RADIO_BUTTON)) && button->value != L_HELP &&
		!Kit_Leave_Button(button) && button->Root() != button;
}

EVENT_TYPE UIW_BUTTON::Select()
{
	// Not while a field of the window shows a text it refused without a word: the field
	// says why and has the keys again.
	if (Takes_Values(this) && Kit_Say_Unsaid_Refusal(Root()))
		return S_UNKNOWN;
	EVENT_TYPE ccode = L_SELECT;
	UI_EVENT selected(L_SELECT);
	selected.Set_Target(this);
	unsigned long self = Serial();
	if (userFunction)
		ccode = userFunction(this, selected, L_SELECT);
	// The user function may have closed the window and deleted the button.
	if (!Alive(this, self))
		return ccode;
	if ((btFlags & BTF_SEND_MESSAGE) && eventManager)
	{
		UI_EVENT message = UI_EVENT::Chosen(value);
		message.Set_Target(Kit_Owner_Window(this));
		eventManager->Put(message);
	}
	return ccode;
}

EVENT_TYPE UIW_BUTTON::Choose()
{
	if (btFlags & BTF_RADIO_BUTTON)
	{
		// One radio button of a parent is selected: choosing one clears the others.
		woStatus |= WOS_SELECTED;
		if (parent && parent->Inherited(ID_WINDOW))
			for (UI_WINDOW_OBJECT *other = ((UIW_WINDOW *)parent)->First(); other; other = other->Next())
				if (other != this && other->windowID[0] == ID_BUTTON &&
					(((UIW_BUTTON *)other)->btFlags & BTF_RADIO_BUTTON) && (other->woStatus & WOS_SELECTED))
				{
					other->woStatus &= ~WOS_SELECTED;
					other->Native_Update();
				}
	}
	else if (btFlags & BTF_CHECK_BOX)
		woStatus ^= WOS_SELECTED;
	Native_Update();
	return Select();
}

EVENT_TYPE UIW_BUTTON::Native_Action(const UI_EVENT &)
{
	if (woStatus & WOS_OWNERDRAW)
		return S_UNKNOWN;
	if (btFlags & BTF_CHECK_BOX)
	{
		// The widget has toggled itself already: take its mark, then choose.
		Fl_Button *button = (Fl_Button *)widget;
		if (button && button->value())
			woStatus &= ~WOS_SELECTED;
		else
			woStatus |= WOS_SELECTED;
	}
	return Choose();
}

EVENT_TYPE UIW_BUTTON::Event(const UI_EVENT &event)
{
	// Return presses a push button that has the keys; on a radio button or check box (which
	// the space bar marks) it is the window's, which takes it as its OK.
	if (event.type == E_MSWINDOWS && event.message.message == WM_KEYDOWN && event.message.wParam == VK_RETURN &&
		widget && !(woFlags & WOF_NON_SELECTABLE) && !(btFlags & (BTF_CHECK_BOX | BTF_RADIO_BUTTON)))
	{
		// The key is the button's even when the press is refused (a field said why): the
		// window must not take it as its OK and say it again.
		Choose();
		return event.type;
	}
	return UI_WINDOW_OBJECT::Event(event);
}

void *UIW_BUTTON::Information(INFO_REQUEST request, void *data, int objectID)
{
	if (request == I_CHANGED_FLAGS)
	{
		Native_Update();
		return data;
	}
	return Kit_Text_Information(this, request, data, objectID);
}
