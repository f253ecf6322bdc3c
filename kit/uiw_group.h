// UIW_GROUP: a framed group of objects with its title in the frame (option groups of
// radio buttons). Its children are placed from the group's top-left corner; row 0 holds
// the title. Choosing one radio button of a group clears the others (UIW_BUTTON).
#pragma once

#include "kit/ui_win.h"

#include <string>

// Group flags: the group keeps one radio button selected.
const WNF_FLAGS WNF_AUTO_SELECT = 0x0020;

class UIW_GROUP : public UIW_WINDOW
{
public:
	WNF_FLAGS wnFlags;

	UIW_GROUP(int left, int top, int width, int height, const char *text, WNF_FLAGS wnFlags = WNF_NO_FLAGS,
		WOF_FLAGS woFlags = WOF_NO_FLAGS);

	const char *DataGet() const { return Title_Text(); }
	void DataSet(const char *text);
	// The selected child (the first with WOS_SELECTED), or null.
	UI_WINDOW_OBJECT *Selected() const;

	const char *ClassName() const override { return "UIW_GROUP"; }
	void Native_Create() override;
	void Native_Update() override;
};
