/*
 * Hooks for value fields: one announces an edit that passed the field's own check, the other
 * refuses numbers outside the fraction range.
 */
#include "properties/propfld.h"

#include "kit/ui_hlp.h"
#include "kit/uiw_string.h"
#include "widgets/basedlg.h"
#include "widgets/helpbtn.h"

#include <cstdlib>

int Post_Field_Change(UI_WINDOW_OBJECT *field, EVENT_TYPE ccode, EVENT_TYPE changed)
{
	if (!field || ccode == S_CURRENT || !(field->woStatus & WOS_CHANGED))
		return 0;
	// Cleared before the check runs, so a refused value posts nothing and the field is ignored
	// here until it is marked changed again.
	field->woStatus &= ~WOS_CHANGED;
	int result = field->Validate(1);
	if (result == 0)
		Post_Event(changed);
	return result;
}

EVENT_TYPE Field_Changed_Hook(UI_WINDOW_OBJECT *field, UI_EVENT &, EVENT_TYPE ccode)
{
	return Post_Field_Change(field, ccode, VALUE_FIELD_CHANGED);
}

EVENT_TYPE Fraction_Field_Check(UI_WINDOW_OBJECT *field, UI_EVENT &, EVENT_TYPE ccode)
{
	if (!field)
		return -1;
	// Values are checked as they are given, not when the focus comes back after a refusal.
	if (ccode == S_CURRENT)
		return 0;
	// Missing or empty text reads as 0, which is not strictly above 0 and so does not pass.
	const char *text = nullptr;
	field->Information(I_GET_TEXT, &text);
	double value = std::strtod(text ? text : "", nullptr);
	const VALUE_RANGE &range = Value_Range(FRACTION_RANGE);
	if (range.Holds(value))
		return 0;
	if ((field->woStatus & WOS_CHANGED) && UI_WINDOW_OBJECT::errorSystem)
		UI_WINDOW_OBJECT::errorSystem->Report_Error(UI_WINDOW_OBJECT::windowManager, 0,
			Range_Refusal_Text(range, value, text ? text : "").c_str());
	return -1;
}
