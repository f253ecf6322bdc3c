// OPTION_GROUP: a framed group of radio buttons (and prompts among them) with a selection
// counted from 1, sized in whole text cells.
#pragma once

#include "kit/uiw_group.h"

class OPTION_GROUP : public UIW_GROUP
{
public:
	// With WOF_MINICELL, left and top are tenths of a cell but width and height whole cells.
	OPTION_GROUP(int left, int top, int width, int height, const char *text, WNF_FLAGS wnFlags = WNF_NO_FLAGS,
		WOF_FLAGS woFlags = WOF_NO_FLAGS);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "OPTION_GROUP"; }

	// Selects the n-th option: the children are counted from 1 at the first, one more at
	// every later child that is a button; the child of count n is selected, every other one
	// loses its selection.
	void Set_Selection(int n);
	// The count (buttons from 1) of the first selected radio button; the number of buttons
	// + 1 when none is selected.
	int Get_Selection() const;
};
