// BASE_DIALOG: the kit window every dialog and tool window of the program derives from,
// so that all of them share one place of construction and event handling.
#pragma once

#include "kit/ui_win.h"

class BASE_DIALOG : public UIW_WINDOW
{
public:
	BASE_DIALOG(int left, int top, int width, int height, WOF_FLAGS woFlags, WOAF_FLAGS woAdvancedFlags,
		UI_HELP_CONTEXT helpContext, UI_WINDOW_OBJECT *minObject);
	~BASE_DIALOG() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "BASE_DIALOG"; }
};
