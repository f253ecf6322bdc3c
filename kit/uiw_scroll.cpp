#include "kit/uiw_scroll.h"

UIW_SCROLL_BAR::UIW_SCROLL_BAR(int left, int top, int width, int height, SBF_FLAGS sbFlags_, WOF_FLAGS woFlags_)
	: UI_WINDOW_OBJECT(left, top, width, height, woFlags_ | WOF_SUPPORT_OBJECT), sbFlags(sbFlags_)
{
	windowID[0] = ID_SCROLL_BAR;
}

void UIW_SCROLL_BAR::Support_Place(UI_REGION &client)
{
	placeRegion = client;
	placeRegion.right = placeRegion.left - 1;
}
