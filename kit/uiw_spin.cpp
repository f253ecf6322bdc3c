/*
 * Turns the up and down arrow keys into range-checked steps of an integer field and leaves other
 * events to the base class.
 */
#include "kit/uiw_spin.h"

#include <climits>

UIW_SPIN_CONTROL::UIW_SPIN_CONTROL(int left, int top, int width, int *value_, const char *range_, int delta_,
	WOF_FLAGS woFlags_)
	: UIW_INTEGER(left, top, width, value_, range_, NMF_NO_FLAGS, woFlags_), delta(delta_ > 0 ? delta_ : 1)
{
}

int UIW_SPIN_CONTROL::Step(int direction)
{
	// A text being typed is checked first: the step starts from what the field holds.
	if (Validate(0) != NMI_OK)
		return Get_Value();
	// A step past the range is dropped, not clamped: with a top of 10, a value of 9 and a delta of
	// 3 stays 9.
	long next = (long)Get_Value() + (direction > 0 ? delta : -delta);
	if (next >= INT_MIN && next <= INT_MAX && Kit_Range_Check(Range(), (double)next) == NMI_OK)
		Set_Value((int)next);
	return Get_Value();
}

EVENT_TYPE UIW_SPIN_CONTROL::Event(const UI_EVENT &event)
{
	int editable = !(woFlags & (WOF_VIEW_ONLY | WOF_NON_SELECTABLE));
	if (editable && event.type == E_MSWINDOWS && event.message.message == WM_KEYDOWN &&
		(event.message.wParam == VK_UP || event.message.wParam == VK_DOWN))
	{
		Step(event.message.wParam == VK_UP ? 1 : -1);
		// The key is used up even when no step was taken.
		return L_SELECT;
	}
	return UIW_INTEGER::Event(event);
}
