/*
 * Places a bar over the bottom strip of its parent's client area, insets its own client region
 * within the border and paints a grey background.
 */
#include "kit/ui_sbar.h"

#include <algorithm>

UIW_STATUS_BAR::UIW_STATUS_BAR(int height, WOF_FLAGS woFlags_)
	: UIW_WINDOW(0, 0, 1, height, woFlags_ | WOF_SUPPORT_OBJECT, WOAF_NON_CURRENT)
{
	windowID[0] = ID_STATUS_BAR;
	windowID[1] = ID_WINDOW;
}

int UIW_STATUS_BAR::Bar_Height() const
{
	int wanted = converted ? relative.Height() : relative.Height() * display->cellHeight;
	// Leaves room for a text line plus 6 pixels.
	return std::max(wanted, display->TextHeight("H") + 6);
}

void UIW_STATUS_BAR::Support_Place(UI_REGION &client)
{
	placeRegion = client;
	// Rows are inclusive: bottom 99 and height 20 give top 80.
	placeRegion.top = client.bottom - Bar_Height() + 1;
}

void UIW_STATUS_BAR::Compute_Client_Region()
{
	UIW_WINDOW::Compute_Client_Region();
	if (woFlags & WOF_BORDER)
	{
		clientRegion.left += 2;
		clientRegion.top += 2;
		clientRegion.right -= 2;
		clientRegion.bottom -= 2;
	}
}

void UIW_STATUS_BAR::Native_Paint()
{
	UI_PALETTE background;
	background.colorForeground = LIGHTGRAY;
	display->Rectangle(screenID, trueRegion, &background, 0, 1);
	if (woFlags & WOF_BORDER)
		display->Bevel(screenID, trueRegion, DARKGRAY, WHITE);
}
