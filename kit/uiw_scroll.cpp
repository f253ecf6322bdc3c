/*
 * Gives a window that is not a list a vertical FLTK bar and keeps the two in step. Support_Place
 * takes the bar's strip from the client area, Set_Scroll passes the window's view to the widget,
 * and a moved bar reports a distance to the parent.
 */
#include "kit/uiw_scroll.h"

#include "kit/ui_native.h"

#include <FL/Fl_Scrollbar.H>

UIW_SCROLL_BAR::UIW_SCROLL_BAR(int left, int top, int width, int height, SBF_FLAGS sbFlags_, WOF_FLAGS woFlags_)
	: UI_WINDOW_OBJECT(left, top, width, height, woFlags_ | WOF_SUPPORT_OBJECT), sbFlags(sbFlags_)
{
	windowID[0] = ID_SCROLL_BAR;
}

int UIW_SCROLL_BAR::Own_Bar() const
{
	return parent && !parent->Inherited(ID_LIST) && !parent->Inherited(ID_COMBO_BOX) &&
		(sbFlags & SBF_VERTICAL);
}

void UIW_SCROLL_BAR::Support_Place(UI_REGION &client)
{
	placeRegion = client;
	if (!Own_Bar())
	{
		placeRegion.right = placeRegion.left - 1;
		return;
	}
	// Edges are inclusive: a client ending at 199 gives the bar 184 to 199 and then ends at 183
	// itself.
	placeRegion.left = client.right - WIDTH + 1;
	client.right -= WIDTH;
}

void UIW_SCROLL_BAR::Set_Scroll(int position_, int shown_, int total_)
{
	position = position_;
	shown = shown_;
	total = total_;
	Native_Update();
}

void UIW_SCROLL_BAR::Native_Create()
{
	if (!Own_Bar())
		return;
	UI_REGION region = Window_Region();
	Fl_Scrollbar *bar = new Fl_Scrollbar(region.left, region.top, region.Width(), region.Height());
	bar->type(FL_VERTICAL);
	bar->linesize(UI_DISPLAY::CELL_HEIGHT);
	Set_Widget(bar);
	Native_Update();
}

void UIW_SCROLL_BAR::Native_Update()
{
	UI_WINDOW_OBJECT::Native_Update();
	if (Fl_Scrollbar *bar = (Fl_Scrollbar *)widget)
		bar->value(position, shown, 0, total > shown ? total : shown);
}

EVENT_TYPE UIW_SCROLL_BAR::Native_Action(const UI_EVENT &)
{
	Fl_Scrollbar *bar = (Fl_Scrollbar *)widget;
	if (!bar || !parent)
		return S_UNKNOWN;
	// position stays the last view set, so until Set_Scroll is called again the next distance
	// still counts from there.
	int distance = bar->value() - position;
	if (distance)
		parent->Event(UI_EVENT(S_VSCROLL, distance));
	return L_SELECT;
}
