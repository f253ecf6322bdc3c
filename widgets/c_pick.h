// COLOR_PICK: a drop-down list of the sixteen display colours, each item a solid swatch,
// whose value is the colour number 0 to 15 (line, fill and label colours of the settings
// dialogs).
#pragma once

#include "kit/uiw_list.h"

class COLOR_PICK : public UIW_COMBO_BOX
{
public:
	enum { COLORS = 16 };

	// 100 by 40 tenths of a cell with WOF_MINICELL, else 10 by 4 cells.
	COLOR_PICK(int left, int top, WOF_FLAGS woFlags = WOF_BORDER);
	const char *ClassName() const override { return "COLOR_PICK"; }

	// The colour of the current item; 0 when none is current.
	int Get_Color() const;
	// Makes the item of colour `new_pick` current and answers it. A number outside 0 to 15
	// (a colour read from a file, say) changes nothing and answers null.
	UI_WINDOW_OBJECT *Set_Color(int new_pick);
};
