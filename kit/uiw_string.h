// UIW_STRING: a one-line text field of at most maxLength characters. View-only and
// non-selectable fields show their text without taking input.
#pragma once

#include "kit/ui_win.h"

#include <string>

class UIW_STRING : public UI_WINDOW_OBJECT
{
public:
	STF_FLAGS stFlags;

	UIW_STRING(int left, int top, int width, const char *text, int maxLength = -1, STF_FLAGS stFlags = STF_NO_FLAGS,
		WOF_FLAGS woFlags = WOF_NO_FLAGS, USER_FUNCTION userFunction = nullptr);

	const char *DataGet();
	void DataSet(const char *text); // cut to maxLength
	int Max_Length() const { return maxLength; }

	void *Information(INFO_REQUEST request, void *data, int objectID = 0) override;
	const char *ClassName() const override { return "UIW_STRING"; }
	void Native_Create() override;
	void Native_Update() override;
	EVENT_TYPE Native_Action(const UI_EVENT &event) override;

protected:
	std::string text;
	int maxLength;
};
