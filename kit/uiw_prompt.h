// UIW_PROMPT: one line of text in a window.
#pragma once

#include "kit/ui_win.h"

#include <string>

class UIW_PROMPT : public UI_WINDOW_OBJECT
{
public:
	// Its width is the text's, in cells (or tenths with WOF_MINICELL); a prompt read from
	// its left edge is never narrower than its text, then or after DataSet.
	UIW_PROMPT(int left, int top, const char *text, WOF_FLAGS woFlags = WOF_NO_FLAGS);
	UIW_PROMPT(int left, int top, int width, const char *text, WOF_FLAGS woFlags = WOF_NO_FLAGS);

	const char *DataGet() const { return text.c_str(); }
	void DataSet(const char *text);

	void *Information(INFO_REQUEST request, void *data, int objectID = 0) override;
	const char *ClassName() const override { return "UIW_PROMPT"; }
	void Native_Create() override;
	// Shows the text in the palette's foreground colour (a colour number 0..15).
	void Native_Update() override;

private:
	void Fit_Text();
	std::string text;
};
