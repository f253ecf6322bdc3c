/*
 * Keeps a text of several lines in an FLTK buffer while a widget exists and in a string otherwise.
 * DataGet copies the buffer back into the string, DataSet fills both, and destroying the widget
 * saves the text first, so that it outlives the widget.
 */
#include "kit/uiw_text.h"

#include "core/utf8.h"
#include "kit/ui_msg.h"
#include "kit/ui_native.h"

#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Editor.H>

struct UIW_TEXT::BUFFER
{
	Fl_Text_Buffer text;
};

UIW_TEXT::UIW_TEXT(int left, int top, int width, int height, const char *text_, int maxLength_, WNF_FLAGS wnFlags_,
	WOF_FLAGS woFlags_, USER_FUNCTION userFunction_)
	: UI_WINDOW_OBJECT(left, top, width, height, woFlags_), wnFlags(wnFlags_), maxLength(maxLength_)
{
	windowID[0] = ID_TEXT;
	userFunction = userFunction_;
	DataSet(text_);
}

UIW_TEXT::~UIW_TEXT()
{
	// The base destructor can no longer reach this override, so the buffer is freed from here.
	UIW_TEXT::Native_Destroy();
}

const char *UIW_TEXT::DataGet()
{
	if (buffer)
	{
		char *copy = buffer->text.text();
		text = copy ? copy : "";
		// FLTK hands out a malloc'd copy that the caller must free.
		free(copy);
	}
	return text.c_str();
}

void UIW_TEXT::DataSet(const char *text_)
{
	// Shown as the kit shows a text: a Windows line end is a line end, not a box after the
	// line.
	text = Kit_Shown_Text(text_ ? text_ : "");
	if (maxLength >= 0)
		text = Gv_Cut_UTF8(text, (size_t)maxLength);
	if (buffer)
		buffer->text.text(text.c_str());
}

void UIW_TEXT::Native_Create()
{
	UI_REGION region = Window_Region();
	buffer = new BUFFER;
	buffer->text.text(text.c_str());
	Fl_Text_Display *display_;
	if (woFlags & (WOF_VIEW_ONLY | WOF_NON_SELECTABLE))
		display_ = new Fl_Text_Display(region.left, region.top, region.Width(), region.Height());
	else
		display_ = new Fl_Text_Editor(region.left, region.top, region.Width(), region.Height());
	display_->buffer(&buffer->text);
	display_->textsize(UI_DISPLAY::FONT_HEIGHT);
	if (!(wnFlags & WNF_NO_WRAP))
		display_->wrap_mode(Fl_Text_Display::WRAP_AT_BOUNDS, 0);
	Set_Widget(display_);
}

void UIW_TEXT::Native_Destroy()
{
	if (buffer)
		DataGet();
	// The display points at the buffer, so the buffer is deleted only after the base call; setting
	// it to null lets the destructor come here again after an earlier destroy.
	UI_WINDOW_OBJECT::Native_Destroy();
	delete buffer;
	buffer = nullptr;
}

EVENT_TYPE UIW_TEXT::Native_Action(const UI_EVENT &event)
{
	DataGet();
	return UI_WINDOW_OBJECT::Native_Action(event);
}

void *UIW_TEXT::Information(INFO_REQUEST request, void *data, int objectID)
{
	return Kit_Text_Information(this, request, data, objectID);
}
