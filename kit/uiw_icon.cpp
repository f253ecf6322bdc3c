/*
 * Draws a stored picture with an optional title below it, over a fill in the parent's background
 * colour. Native_Paint asks Shown_Picture for the picture whose number was last set.
 */
#include "kit/uiw_icon.h"

#include "kit/ui_res.h"
#include "platform/gdi.h"

UIW_ICON::UIW_ICON(int left, int top, const char *iconName_, const char *title_, ICF_FLAGS icFlags_, WOF_FLAGS woFlags_,
	USER_FUNCTION userFunction_)
	: UI_WINDOW_OBJECT(left, top, (woFlags_ & WOF_MINICELL) ? 40 : 4, (woFlags_ & WOF_MINICELL) ? 15 : 2, woFlags_),
	  icFlags(icFlags_), iconName(iconName_ ? iconName_ : ""), title(title_ ? title_ : "")
{
	windowID[0] = ID_ICON;
	userFunction = userFunction_;
}

void UIW_ICON::DataSet(const char *title_)
{
	title = title_ ? title_ : "";
	Redisplay();
}

void UIW_ICON::Picture(int index)
{
	// The number is stored unchecked and nothing is redrawn here; Shown_Picture copes with one the
	// icon lacks.
	picture = index;
}

const GDI_BITMAP *UIW_ICON::Shown_Picture() const
{
	if (!defaultStorage)
		return nullptr;
	const GDI_BITMAP *shown = defaultStorage->Picture(iconName.c_str(), picture);
	// Still null when the icon has no picture 0 either; Native_Paint then draws the title alone.
	return shown ? shown : defaultStorage->Picture(iconName.c_str(), 0);
}

void UIW_ICON::Native_Paint()
{
	// The window behind shows through the icon's transparent parts.
	if (parent)
	{
		UI_PALETTE background = parent->palette;
		background.colorForeground = parent->palette.colorBackground;
		display->Rectangle(screenID, trueRegion, &background, 0, 1);
	}
	const GDI_BITMAP *shown = Shown_Picture();
	if (shown)
		display->Bitmap(screenID, trueRegion.left, trueRegion.top, shown->Width(), shown->Height(), nullptr, nullptr,
			&trueRegion, shown);
	// A picture 32 pixels high puts the title 34 below the top; without a picture it is 2 below.
	if (!title.empty())
		display->Text(screenID, trueRegion.left, trueRegion.top + (shown ? shown->Height() : 0) + 2, title.c_str(),
			&palette, -1, 0, 0, &trueRegion);
}
