/*
 * Gives a window's border, title and buttons their places and passes the title's text on. Each
 * Support_Place gets the client rectangle by reference: the border keeps all of it as its place
 * and leaves a smaller one, while the title and the buttons leave it as it is and take an empty
 * place. The title paints nothing here; it hands its text to the parent window.
 */
#include "kit/uiw_frame.h"

// Parts the window system draws take no room of the window.
static void No_Room(UI_REGION &place, const UI_REGION &client)
{
	// Edges are inclusive, so a right edge one less than the left makes a width of 0; the same
	// goes for the height.
	place = client;
	place.right = place.left - 1;
	place.bottom = place.top - 1;
}

UIW_BORDER::UIW_BORDER(int width_) : UI_WINDOW_OBJECT(0, 0, 0, 0, WOF_SUPPORT_OBJECT), width(width_ < 0 ? 0 : width_)
{
	windowID[0] = ID_BORDER;
}

void UIW_BORDER::Support_Place(UI_REGION &client)
{
	// The border's place is taken before the client shrinks: with a width of 3, a client from 0 to
	// 99 becomes 3 to 96.
	placeRegion = client;
	client.left += width;
	client.top += width;
	client.right -= width;
	client.bottom -= width;
}

void UIW_BORDER::Native_Paint()
{
	// A raised frame: light edges top and left, dark edges bottom and right.
	static const int light[3] = {LIGHTGRAY, WHITE, LIGHTGRAY};
	static const int dark[3] = {BLACK, DARKGRAY, LIGHTGRAY};
	UI_REGION r = trueRegion;
	// A fourth ring would start the colours over; a window too small for the full width ends the
	// loop early.
	for (int i = 0; i < width && r.right > r.left && r.bottom > r.top; ++i)
	{
		display->Bevel(screenID, r, light[i % 3], dark[i % 3]);
		++r.left;
		++r.top;
		--r.right;
		--r.bottom;
	}
}

UIW_TITLE::UIW_TITLE(const char *text_, WOF_FLAGS woFlags_)
	: UI_WINDOW_OBJECT(0, 0, 0, 0, woFlags_ | WOF_SUPPORT_OBJECT), text(text_ ? text_ : "")
{
	windowID[0] = ID_TITLE;
}

void UIW_TITLE::Support_Place(UI_REGION &client)
{
	No_Room(placeRegion, client);
	if (parent && parent->Inherited(ID_WINDOW))
		((UIW_WINDOW *)parent)->Set_Title_Text(text.c_str());
}

void UIW_TITLE::Native_Create()
{
	if (parent && parent->Inherited(ID_WINDOW))
		((UIW_WINDOW *)parent)->Set_Title_Text(text.c_str());
}

void UIW_TITLE::DataSet(const char *text_)
{
	text = text_ ? text_ : "";
	if (parent && parent->Inherited(ID_WINDOW))
		((UIW_WINDOW *)parent)->Set_Title_Text(text.c_str());
}

void *UIW_TITLE::Information(INFO_REQUEST request, void *data, int objectID)
{
	return Kit_Text_Information(this, request, data, objectID);
}

UIW_SYSTEM_BUTTON::UIW_SYSTEM_BUTTON(SYF_FLAGS syFlags_)
	: UI_WINDOW_OBJECT(0, 0, 0, 0, WOF_SUPPORT_OBJECT), syFlags(syFlags_)
{
	windowID[0] = ID_SYSTEM_BUTTON;
}

void UIW_SYSTEM_BUTTON::Support_Place(UI_REGION &client)
{
	No_Room(placeRegion, client);
}

UIW_MINIMIZE_BUTTON::UIW_MINIMIZE_BUTTON() : UI_WINDOW_OBJECT(0, 0, 0, 0, WOF_SUPPORT_OBJECT)
{
	windowID[0] = ID_MINIMIZE_BUTTON;
}

void UIW_MINIMIZE_BUTTON::Support_Place(UI_REGION &client)
{
	No_Room(placeRegion, client);
}

UIW_MAXIMIZE_BUTTON::UIW_MAXIMIZE_BUTTON() : UI_WINDOW_OBJECT(0, 0, 0, 0, WOF_SUPPORT_OBJECT)
{
	windowID[0] = ID_MAXIMIZE_BUTTON;
}

void UIW_MAXIMIZE_BUTTON::Support_Place(UI_REGION &client)
{
	No_Room(placeRegion, client);
}
