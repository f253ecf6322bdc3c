#include "widgets/optgroup.h"

#include "kit/uiw_button.h"
#include "widgets/unitswin.h"

namespace {

int Is_Button(const UI_WINDOW_OBJECT *object)
{
	return object->windowID[0] == ID_BUTTON;
}

} // namespace

OPTION_GROUP::OPTION_GROUP(int left, int top, int width, int height, const char *text, WNF_FLAGS wnFlags_,
	WOF_FLAGS woFlags_)
	: UIW_GROUP(left, top, width, height, text, wnFlags_, woFlags_)
{
	if (woFlags & WOF_MINICELL)
	{
		relative.right = left + 10 * width;
		relative.bottom = top + 10 * height;
	}
}

void OPTION_GROUP::Set_Selection(int n)
{
	int count = 1;
	for (UI_WINDOW_OBJECT *child = First(); child; child = child->Next())
	{
		if (child != First() && Is_Button(child))
			++count;
		if (count == n)
			child->woStatus |= WOS_SELECTED;
		else
			child->woStatus &= ~WOS_SELECTED;
		child->Information(I_CHANGED_FLAGS, nullptr);
	}
}

int OPTION_GROUP::Get_Selection() const
{
	int count = 0;
	for (UI_WINDOW_OBJECT *child = First(); child; child = child->Next())
	{
		if (!Is_Button(child))
			continue;
		++count;
		if ((((const UIW_BUTTON *)child)->btFlags & BTF_RADIO_BUTTON) && (child->woStatus & WOS_SELECTED))
			return count;
	}
	return count + 1;
}

EVENT_TYPE OPTION_GROUP::Event(const UI_EVENT &event)
{
	// The next-field key stays with an entry field of the group.
	int next = event.type == L_NEXT ||
		(event.type == E_MSWINDOWS && event.message.message == WM_KEYDOWN && event.message.wParam == VK_TAB &&
			!(event.key.shiftState & S_SHIFT));
	UI_WINDOW_OBJECT *field = Current();
	if (next && field && (field->Inherited(ID_STRING) || field->Inherited(ID_TEXT)))
		return field->Event(event);
	return UIW_GROUP::Event(event);
}
