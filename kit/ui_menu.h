// Menus: the pull-down menu bar of a window with its items, and pop-up menus of items.
//
// The kit draws its menus itself, so that every item is a window object that hears the
// pointer: an item that becomes highlighted gets S_CURRENT, and the mouse events of the
// program's loop reach the item under the pointer. Choosing an item closes the open menus
// and does what a button does (user function, BTF_SEND_MESSAGE). An item with sub-items
// only opens them. An open pop-up menu is a temporary window (WOAF_TEMPORARY) that holds
// the pointer until it closes.
#pragma once

#include "kit/uiw_button.h"

class UIW_POP_UP_MENU;
class UIW_PULL_DOWN_MENU;

class UIW_POP_UP_ITEM : public UIW_BUTTON
{
public:
	MNIF_FLAGS mniFlags;

	UIW_POP_UP_ITEM(); // a separator line
	UIW_POP_UP_ITEM(const char *text, MNIF_FLAGS mniFlags = MNIF_NO_FLAGS, BTF_FLAGS btFlags = BTF_NO_3D,
		WOF_FLAGS woFlags = WOF_NO_FLAGS, USER_FUNCTION userFunction = nullptr, EVENT_TYPE value = 0);
	~UIW_POP_UP_ITEM() override;

	// Sub-items go to the item's own pop-up menu.
	UI_WINDOW_OBJECT *Add(UI_WINDOW_OBJECT *item);
	UIW_POP_UP_ITEM &operator+(UI_WINDOW_OBJECT *item)
	{
		Add(item);
		return *this;
	}
	UIW_POP_UP_MENU *Menu() const { return menu; } // null until a sub-item is added
	int Has_Items() const;
	int Separator() const { return (mniFlags & MNIF_SEPARATOR) != 0; }
	int Selectable() const { return !Separator() && !(woFlags & WOF_NON_SELECTABLE); }
	int Highlighted() const { return highlighted; }
	void Highlight(int on);
	// The hot key: the letter after '&' in lower case, 0 when none.
	int Hot_Key() const;

	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "UIW_POP_UP_ITEM"; }
	void Native_Create() override {}
	void Native_Update() override {}
	void Native_Paint() override;

	// Pixels the item needs.
	int Item_Width() const;
	int Item_Height() const;

protected:
	UIW_POP_UP_MENU *menu = nullptr;
	int highlighted = 0;
};

class UIW_POP_UP_MENU : public UIW_WINDOW
{
public:
	UIW_POP_UP_MENU(int left = 0, int top = 0, WNF_FLAGS wnFlags = WNF_NO_FLAGS, WOF_FLAGS woFlags = WOF_BORDER,
		WOAF_FLAGS woAdvancedFlags = WOAF_NO_FLAGS);
	~UIW_POP_UP_MENU() override;

	// The item (or window) the menu belongs to; its events go to that item's window.
	UI_WINDOW_OBJECT *Owner() const { return owner; }
	void Owner(UI_WINDOW_OBJECT *owner_) { owner = owner_; }

	// Shows the menu with its top-left corner at a screen point.
	void Open(int screenX, int screenY);
	int Is_Open() const;
	UIW_POP_UP_ITEM *Highlighted() const;
	void Highlight(UIW_POP_UP_ITEM *item); // null: none
	void Step(int direction);              // the next selectable item up (-1) or down (+1)
	// Chooses an item: closes every open menu, then does what the item does.
	EVENT_TYPE Choose(UIW_POP_UP_ITEM *item);

	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "UIW_POP_UP_MENU"; }
	void Native_Paint() override;
	void Compute_Client_Region() override;

private:
	void Arrange();
	void Open_Sub_Menu(UIW_POP_UP_ITEM *item);
	UIW_POP_UP_ITEM *Item_At(const UI_POSITION &position);
	UI_WINDOW_OBJECT *owner = nullptr;
};

class UIW_PULL_DOWN_ITEM : public UIW_POP_UP_ITEM
{
public:
	UIW_PULL_DOWN_ITEM(const char *text, WNF_FLAGS wnFlags = WNF_NO_FLAGS, USER_FUNCTION userFunction = nullptr,
		EVENT_TYPE value = 0, BTF_FLAGS btFlags = BTF_NO_3D);
	const char *ClassName() const override { return "UIW_PULL_DOWN_ITEM"; }
	void Native_Paint() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	int Item_Width() const;
};

class UIW_PULL_DOWN_MENU : public UIW_WINDOW
{
public:
	UIW_PULL_DOWN_MENU(int indentation = 0, WOF_FLAGS woFlags = WOF_BORDER, WOAF_FLAGS woAdvancedFlags = WOAF_NO_FLAGS);

	int Support_Object() const override { return 1; }
	void Support_Place(UI_REGION &client) override;
	void Compute_Client_Region() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "UIW_PULL_DOWN_MENU"; }
	void Native_Create() override;
	void Native_Update() override;
	void Native_Paint() override;

	// Opens the sub-items of an item below it (closing other menus); null closes them.
	void Open_Item(UIW_PULL_DOWN_ITEM *item);
	UIW_PULL_DOWN_ITEM *Open_Item() const;
	void Forget_Open_Item(UIW_PULL_DOWN_ITEM *item);
	// Opens or chooses the item whose hot key this is; 0 when none has it.
	int Hot_Key(int key);
	// The item next to `item` (direction -1 left, +1 right), wrapping.
	UIW_PULL_DOWN_ITEM *Neighbour(UIW_PULL_DOWN_ITEM *item, int direction);
	// Items that do not fit the bar's width go on to further rows, as the window system's
	// bars do: the bar is as high as its rows.
	int Bar_Height() const;
	int Rows() const { return rows; }
	// The rows the items take in a bar of this width (placed there when `place`).
	int Lay_Out(int width, int place);
	// The item at a point of the native window (null when none).
	UIW_PULL_DOWN_ITEM *Item_At(const UI_POSITION &position);

private:
	int indentation;
	int rows = 1;
	UIW_PULL_DOWN_ITEM *openItem = nullptr;
	unsigned long openSerial = 0;
};

// Text with a hot key: draws the text without its '&' and underlines the letter after it.
void Kit_Draw_Hot_Key_Text(SCREEN_ID screenID, int left, int top, const char *text, const UI_PALETTE *palette,
	const UI_REGION *clip);
// The text without its '&' (a doubled '&' stays one '&').
std::string Kit_Plain_Text(const char *text);
