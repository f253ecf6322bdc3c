/*
 * Edits a zoom box that stays in the caller's variables: the constructor sorts pointers to the
 * four coordinates into left, right, bottom and top, and Store later writes the fields back
 * through them. The fields open on the previous zoom record, which the constructor fills from the
 * box if it is all zero. The two radio buttons send events that refill the fields from the box or
 * from the record. Check has the kit accept each field, and Cancel posts TOOL_ENDS.
 */
#include "graphics/zoom_win.h"

#include <string>

#include "core/units.h"
#include "kit/uiw_button.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_group.h"
#include "kit/uiw_prompt.h"
#include "widgets/events.h"
#include "widgets/helpbtn.h"

ZOOM_WINDOW::ZOOM_WINDOW(int left_, int top_, double *x1, double *y1, double *x2, double *y2, MODEL_UNITS *units_,
	ZOOM_RECORD *previous_)
	: BASE_DIALOG(left_, top_, 50, 13, WOF_NO_FLAGS, WOAF_NO_SIZE | WOAF_DIALOG_OBJECT), units(units_),
	  previous(previous_)
{
	// Equal values leave the first of each pair on the low side.
	left = *x2 < *x1 ? x2 : x1;
	// Compares addresses, not values, so right is the other variable even when both hold the same
	// number. With *x1 = 8 and *x2 = 3, left is x2 and right is x1.
	right = left == x1 ? x2 : x1;
	bottom = *y2 < *y1 ? y2 : y1;
	top = bottom == y1 ? y2 : y1;
	// The caller's record itself is filled here, so on a first use both radio choices show the
	// same box.
	if (previous->top == 0.0 && previous->bottom == 0.0 && previous->left == 0.0 && previous->right == 0.0)
	{
		previous->top = *top;
		previous->bottom = *bottom;
		previous->left = *left;
		previous->right = *right;
	}

	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE("Zoom Window");
	*this + new UIW_PROMPT(9, 0, "Edit/View The Zoom Boundaries.");
	top_field = new REAL_FIELD(19, 1, 13, &previous->top);
	left_field = new REAL_FIELD(6, 3, 13, &previous->left);
	right_field = new REAL_FIELD(31, 3, 13, &previous->right);
	bottom_field = new REAL_FIELD(19, 5, 13, &previous->bottom);
	*this + new UIW_PROMPT(14, 1, "Top:") + top_field;
	*this + new UIW_PROMPT(1, 3, "Left:") + left_field;
	*this + new UIW_PROMPT(25, 3, "Right:") + right_field;
	*this + new UIW_PROMPT(12, 5, "Bottom:") + bottom_field;
	std::string unit = std::string("[") + (units ? units->Length_Name(-1) : "") + "]";
	*this + new UIW_PROMPT(33, 1, unit.c_str()) + new UIW_PROMPT(20, 3, unit.c_str()) +
		new UIW_PROMPT(45, 3, unit.c_str()) + new UIW_PROMPT(33, 5, unit.c_str());

	UIW_GROUP *group = new UIW_GROUP(4, 6, 41, 3, "Select Zoom Boundaries To Use", WNF_AUTO_SELECT);
	UIW_BUTTON *current = new UIW_BUTTON(1, 1, 38, "Current Zoom", BTF_RADIO_BUTTON | BTF_SEND_MESSAGE,
		WOF_NO_FLAGS, nullptr, SHOW_CURRENT);
	UIW_BUTTON *shown = new UIW_BUTTON(1, 2, 38, "Previous Zoom (of current view)",
		BTF_RADIO_BUTTON | BTF_SEND_MESSAGE, WOF_NO_FLAGS, nullptr, SHOW_PREVIOUS);
	// The fields open on the previous zoom.
	shown->woStatus |= WOS_SELECTED;
	group->Add(current);
	group->Add(shown);
	*this + group;

	*this + new HELP_BUTTON(7, 10, 12, "&OK", BTF_NO_TOGGLE | BTF_SEND_MESSAGE | BTF_DEFAULT_BUTTON,
				WOF_JUSTIFY_CENTER, nullptr, OK_EVENT) +
		new HELP_BUTTON(27, 10, 12, "&Cancel", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr,
			ZOOM_CANCELLED);
	if (windowManager)
		windowManager->Center(this);
}

// The order is top, bottom, left, right, unlike the constructor's corner pairs; four doubles in
// the wrong order would still compile.
void ZOOM_WINDOW::Show(double top_value, double bottom_value, double left_value, double right_value)
{
	top_field->Set_Value(top_value);
	bottom_field->Set_Value(bottom_value);
	left_field->Set_Value(left_value);
	right_field->Set_Value(right_value);
}

bool ZOOM_WINDOW::Check()
{
	// A value still being typed is checked first; one that is refused keeps the window.
	REAL_FIELD *fields[] = {top_field, bottom_field, left_field, right_field};
	// Stops at the first refused field, so the later ones are not validated in that pass.
	for (REAL_FIELD *field : fields)
		if (field->Validate(1) != NMI_OK)
			return false;
	return true;
}

EVENT_TYPE ZOOM_WINDOW::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case SHOW_CURRENT:
		// Reads the box through the pointers when the button is pressed, not from a copy made at
		// opening.
		Show(*top, *bottom, *left, *right);
		return event.type;
	case SHOW_PREVIOUS:
		Show(previous->top, previous->bottom, previous->left, previous->right);
		return event.type;
	case ZOOM_CANCELLED:
		Close_And_Post(TOOL_ENDS);
		return BASE_DIALOG::Event(event);
	default:
		return BASE_DIALOG::Event(event);
	}
}

// The caller's corner order survives: for a box opened as (8, 1)-(3, 5), Left goes to x2, Right to
// x1, Bottom to y1 and Top to y2.
void ZOOM_WINDOW::Store()
{
	*top = top_field->Get_Value();
	*bottom = bottom_field->Get_Value();
	*left = left_field->Get_Value();
	*right = right_field->Get_Value();
}

// Exact comparison without a tolerance: two zooms that differ by a rounding error count as
// different.
int operator==(const ZOOM_RECORD &a, const ZOOM_RECORD &b)
{
	return a.top == b.top && a.bottom == b.bottom && a.left == b.left && a.right == b.right;
}
