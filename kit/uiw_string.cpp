#include "kit/uiw_string.h"

#include "kit/ui_native.h"

#include <FL/Fl_Input.H>

UIW_STRING::UIW_STRING(int left, int top, int width, const char *text_, int maxLength_, STF_FLAGS stFlags_,
	WOF_FLAGS woFlags_, USER_FUNCTION userFunction_)
	: UI_WINDOW_OBJECT(left, top, width, (woFlags_ & WOF_MINICELL) ? 10 : 1, woFlags_), stFlags(stFlags_),
	  maxLength(maxLength_)
{
	windowID[0] = ID_STRING;
	userFunction = userFunction_;
	DataSet(text_);
}

const char *UIW_STRING::DataGet()
{
	if (Fl_Input *input = (Fl_Input *)widget)
		text = input->value();
	return text.c_str();
}

void UIW_STRING::DataSet(const char *text_)
{
	text = text_ ? text_ : "";
	if (maxLength >= 0 && text.size() > (size_t)maxLength)
		text.resize(maxLength);
	if (Fl_Input *input = (Fl_Input *)widget)
		input->value(text.c_str());
}

void UIW_STRING::Native_Create()
{
	UI_REGION region = Window_Region();
	Fl_Input *input = new Fl_Input(region.left, region.top, region.Width(), region.Height());
	input->textsize(UI_DISPLAY::FONT_HEIGHT);
	if (maxLength >= 0)
		input->maximum_size(maxLength);
	input->value(text.c_str());
	input->box((woFlags & WOF_BORDER) ? FL_DOWN_BOX : FL_FLAT_BOX);
	input->when(FL_WHEN_CHANGED);
	Set_Widget(input);
	Native_Update();
}

void UIW_STRING::Native_Update()
{
	UI_WINDOW_OBJECT::Native_Update();
	if (Fl_Input *input = (Fl_Input *)widget)
	{
		// A field that only shows its text stays readable, not greyed.
		int showOnly = (woFlags & (WOF_VIEW_ONLY | WOF_NON_SELECTABLE)) != 0;
		input->readonly(showOnly);
		input->activate();
		if (showOnly)
			input->visible_focus(0);
		input->color(showOnly ? FL_BACKGROUND_COLOR : FL_BACKGROUND2_COLOR);
	}
}

EVENT_TYPE UIW_STRING::Native_Action(const UI_EVENT &event)
{
	DataGet();
	woStatus |= WOS_CHANGED;
	return UI_WINDOW_OBJECT::Native_Action(event);
}

void *UIW_STRING::Information(INFO_REQUEST request, void *data, int objectID)
{
	return Kit_Text_Information(this, request, data, objectID);
}
