// UIW_STATUS_BAR: a bar along the bottom of a window that holds its own children (texts,
// prompts, progress bars). It lies over the bottom strip of the window's client area,
// which the window's layout leaves free for it.
#pragma once

#include "kit/ui_win.h"

class UIW_STATUS_BAR : public UIW_WINDOW
{
public:
	// Height in cells, or tenths of a cell with WOF_MINICELL; never lower than a line of text.
	UIW_STATUS_BAR(int height = 1, WOF_FLAGS woFlags = WOF_BORDER);

	int Support_Object() const override { return 1; }
	void Support_Place(UI_REGION &client) override;
	void Compute_Client_Region() override;
	void Native_Paint() override;
	const char *ClassName() const override { return "UIW_STATUS_BAR"; }
	int Bar_Height() const;
};
