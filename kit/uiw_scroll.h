// UIW_SCROLL_BAR: a scroll bar added to a list or combo box as a support object. Lists
// scroll with the bar their native list draws, so inside them it takes no room.
#pragma once

#include "kit/ui_win.h"

typedef unsigned int SBF_FLAGS;
const SBF_FLAGS SBF_NO_FLAGS = 0x0000;
const SBF_FLAGS SBF_VERTICAL = 0x0001;
const SBF_FLAGS SBF_HORIZONTAL = 0x0002;

class UIW_SCROLL_BAR : public UI_WINDOW_OBJECT
{
public:
	SBF_FLAGS sbFlags;

	UIW_SCROLL_BAR(int left, int top, int width, int height, SBF_FLAGS sbFlags = SBF_VERTICAL,
		WOF_FLAGS woFlags = WOF_SUPPORT_OBJECT);
	int Support_Object() const override { return 1; }
	void Support_Place(UI_REGION &client) override;
	const char *ClassName() const override { return "UIW_SCROLL_BAR"; }
};
