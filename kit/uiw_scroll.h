// UIW_SCROLL_BAR: a scroll bar added to a window as a support object. Lists scroll with the
// bar their native list draws, so inside them it takes no room. Any other window (a table of
// rows) gets a bar along its right edge: the window tells it where the view is with
// Set_Scroll, and moving the bar sends the window S_VSCROLL with the distance in pixels
// (rawCode; positive to go down).
#pragma once

#include "kit/ui_win.h"

typedef unsigned int SBF_FLAGS;
const SBF_FLAGS SBF_NO_FLAGS = 0x0000;
const SBF_FLAGS SBF_VERTICAL = 0x0001;
const SBF_FLAGS SBF_HORIZONTAL = 0x0002;

class UIW_SCROLL_BAR : public UI_WINDOW_OBJECT
{
public:
	enum { WIDTH = 16 }; // pixels

	SBF_FLAGS sbFlags;

	UIW_SCROLL_BAR(int left, int top, int width, int height, SBF_FLAGS sbFlags = SBF_VERTICAL,
		WOF_FLAGS woFlags = WOF_SUPPORT_OBJECT);
	int Support_Object() const override { return 1; }
	void Support_Place(UI_REGION &client) override;
	const char *ClassName() const override { return "UIW_SCROLL_BAR"; }

	// The view: its position, how much of the window's contents shows, how much there is.
	void Set_Scroll(int position, int shown, int total);
	int Position() const { return position; }
	int Shown() const { return shown; }
	int Total() const { return total; }

	void Native_Create() override;
	void Native_Update() override;
	EVENT_TYPE Native_Action(const UI_EVENT &event) override;

private:
	int Own_Bar() const; // not inside a list
	int position = 0, shown = 0, total = 0;
};
