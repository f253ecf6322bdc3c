#include "kit/uiw_group.h"

#include "kit/ui_native.h"

#include <FL/Fl_Box.H>

UIW_GROUP::UIW_GROUP(int left, int top, int width, int height, const char *text, WNF_FLAGS wnFlags_, WOF_FLAGS woFlags_)
	: UIW_WINDOW(left, top, width, height, woFlags_), wnFlags(wnFlags_)
{
	windowID[0] = ID_GROUP;
	windowID[1] = ID_WINDOW;
	Set_Title_Text(text ? text : "");
}

void UIW_GROUP::DataSet(const char *text)
{
	Set_Title_Text(text ? text : "");
	if (widget)
		widget->copy_label(Native_Label(Title_Text()).c_str());
}

UI_WINDOW_OBJECT *UIW_GROUP::Selected() const
{
	for (UI_WINDOW_OBJECT *child = First(); child; child = child->Next())
		if (child->woStatus & WOS_SELECTED)
			return child;
	return nullptr;
}

void UIW_GROUP::Native_Create()
{
	Fl_Box *frame = new Fl_Box(0, 0, 1, 1);
	frame->box(FL_ENGRAVED_FRAME);
	frame->copy_label(Native_Label(Title_Text()).c_str());
	frame->labelsize(UI_DISPLAY::FONT_HEIGHT);
	frame->align(FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE);
	Set_Widget(frame);
	Native_Update();
}

void UIW_GROUP::Native_Update()
{
	if (!widget)
		return;
	// The frame starts a little down from the group's top, its title inside it just under
	// its top line: the title then fits in the group's row 0 and clears the first row
	// of its objects.
	UI_REGION region = Window_Region();
	int drop = 2;
	widget->resize(region.left, region.top + drop, region.Width(), region.Height() - drop);
	widget->redraw();
}
