// UIW_SPIN_CONTROL: an integer field whose value steps up and down by a fixed amount with
// the arrow keys, staying inside the field's range; typed values are checked like any
// integer field's.
#pragma once

#include "kit/uiw_number.h"

class UIW_SPIN_CONTROL : public UIW_INTEGER
{
public:
	UIW_SPIN_CONTROL(int left, int top, int width, int *value, const char *range, int delta,
		WOF_FLAGS woFlags = WOF_BORDER | WOF_AUTO_CLEAR);

	int Delta() const { return delta; }
	// One step up (direction > 0) or down; a step that would leave the range is not taken.
	// Answers the value shown afterwards.
	int Step(int direction);

	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "UIW_SPIN_CONTROL"; }

private:
	int delta;
};
