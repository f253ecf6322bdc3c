// UIW_TEXT: a text of several lines (the help text, notes); view-only texts scroll but
// cannot be changed. A text is held as the kit shows it (Kit_Shown_Text): its lines end in
// line feeds, a carriage return of a Windows line end left out.
#pragma once

#include "kit/ui_win.h"

#include <string>

class UIW_TEXT : public UI_WINDOW_OBJECT
{
public:
	WNF_FLAGS wnFlags;

	UIW_TEXT(int left, int top, int width, int height, const char *text, int maxLength = -1,
		WNF_FLAGS wnFlags = WNF_NO_FLAGS, WOF_FLAGS woFlags = WOF_NO_FLAGS, USER_FUNCTION userFunction = nullptr);
	~UIW_TEXT() override;

	const char *DataGet();
	void DataSet(const char *text);

	void *Information(INFO_REQUEST request, void *data, int objectID = 0) override;
	const char *ClassName() const override { return "UIW_TEXT"; }
	void Native_Create() override;
	void Native_Destroy() override;
	EVENT_TYPE Native_Action(const UI_EVENT &event) override;

private:
	std::string text;
	int maxLength;
	struct BUFFER;
	BUFFER *buffer = nullptr;
};
