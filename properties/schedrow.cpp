/*
 * Supplies the value columns of the schedule rows and two helpers for the windows that hold them.
 * Each column list is a local static, built on the first call and returned by reference
 * afterwards, so rows of a kind share one list.
 */
#include "properties/schedrow.h"

#include "core/valrange.h"
#include "kit/uiw_prompt.h"

const std::vector<VALUE_COLUMN> &ET_Columns()
{
	static const std::vector<VALUE_COLUMN> columns = {{23, Value_Range(RATE_RANGE).text},
		{34, Value_Range(EXTINCTION_DEPTH_RANGE).text}};
	return columns;
}

const std::vector<VALUE_COLUMN> &Recharge_Columns()
{
	static const std::vector<VALUE_COLUMN> columns = {{23, Value_Range(RATE_RANGE).text}};
	return columns;
}

const std::vector<VALUE_COLUMN> &Conc_Columns()
{
	static const std::vector<VALUE_COLUMN> columns = {{23, "0..1e+9"}};
	return columns;
}

// ---------------------------------------------------------------- window utilities

void Enable_Window_Fields(UIW_WINDOW *window, int flag)
{
	if (!window)
		return;
	for (UI_WINDOW_OBJECT *child = window->First(); child; child = child->Next())
	{
		// Only nested windows count as rows; other direct children are passed over.
		UIW_WINDOW *row = dynamic_cast<UIW_WINDOW *>(child);
		if (!row)
			continue;
		for (UI_WINDOW_OBJECT *field = row->First(); field; field = field->Next())
		{
			if (dynamic_cast<UIW_PROMPT *>(field))
				continue;
			if (flag)
				field->woFlags &= ~WOF_NON_SELECTABLE;
			else
				field->woFlags |= WOF_NON_SELECTABLE;
			// Must follow the flag change, which it announces to the field.
			field->Information(I_CHANGED_FLAGS, nullptr);
			if (flag)
				row->Current(field);
		}
	}
}

void Get_Screen_Position(SCREEN_ID screenID, const UI_REGION &region, int x, int y, int &screenX, int &screenY)
{
	Kit_Screen_Position(screenID, x, y, screenX, screenY);
	// With region.left 40, x grows by 37.
	screenX += region.left - 3;
	screenY += region.top - 3;
}
