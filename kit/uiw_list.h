// Lists of items: UIW_VT_LIST (a vertical list) and UIW_COMBO_BOX (a drop-down list with
// the chosen item's text in its field). Their items are kit objects added as children
// (buttons or strings): the list shows their texts, a button's own picture or its bitmap
// from the resource store as the item's image, and an item's left position (in cells) as its
// indentation. A combo box shows an item that is a picture without text (a colour swatch) as
// a block of the picture's colour, in its list and in its field.
// Items have no widgets of their own; they keep their state like any window object, and a
// new text of an item shows in its list at once.
//
// Choosing an item makes it the current item (with WOS_SELECTED) and then calls it as the
// user chose it: a button item is selected (its user function hears L_SELECT and, with
// BTF_SEND_MESSAGE, its value is posted); a double click or Enter on the list's current
// item calls the item's user function with L_DOUBLE_CLICK. In a list with
// WNF_SELECT_MULTIPLE choosing an item turns its WOS_SELECTED on or off and leaves the
// other items as they are (Native_Refresh shows marks the program changed).
#pragma once

#include "kit/ui_win.h"

#include <memory>
#include <string>
#include <vector>

class Fl_Image;
class GDI_BITMAP;

// The common part of the lists: items that are not shown one by one.
class UIW_ITEM_LIST : public UIW_WINDOW
{
public:
	WNF_FLAGS wnFlags;

	UI_WINDOW_OBJECT *Add(UI_WINDOW_OBJECT *object) override;
	UI_WINDOW_OBJECT *Subtract(UI_WINDOW_OBJECT *object) override;
	void Destroy(); // deletes every item

	UI_WINDOW_OBJECT *Item(int index) const; // null when there is none
	int Index(const UI_WINDOW_OBJECT *item) const; // -1 when it is not an item
	static const char *Item_Text(UI_WINDOW_OBJECT *item);
	// A button item's own picture, else its bitmap of the resource store; null for none.
	static const GDI_BITMAP *Item_Picture(UI_WINDOW_OBJECT *item);
	// Makes an item current (null: none) without calling it.
	virtual void Set_Current(UI_WINDOW_OBJECT *item);
	// What the user's choice does (see above).
	EVENT_TYPE Choose(UI_WINDOW_OBJECT *item, int doubleClick = 0);

	EVENT_TYPE Event(const UI_EVENT &event) override;
	void Redisplay_Children() override {}
	void Native_Paint() override {}
	// Shows the items again after they changed.
	virtual void Native_Refresh() = 0;
	// Shows the new text of one item (items tell their list when their text changes).
	virtual void Item_Changed(UI_WINDOW_OBJECT *item);

protected:
	UIW_ITEM_LIST(int left, int top, int width, int height, WNF_FLAGS wnFlags, WOF_FLAGS woFlags,
		UI_HELP_CONTEXT helpContext);
	Fl_Image *Item_Image(UI_WINDOW_OBJECT *item, int indent);
	std::vector<std::unique_ptr<Fl_Image>> images;
};

class UIW_VT_LIST : public UIW_ITEM_LIST
{
public:
	UIW_VT_LIST(int left, int top, int width, int height, void *compareFunction = nullptr,
		WNF_FLAGS wnFlags = WNF_NO_FLAGS, WOF_FLAGS woFlags = WOF_BORDER, UI_HELP_CONTEXT helpContext = NO_HELP_CONTEXT);
	~UIW_VT_LIST() override;

	const char *ClassName() const override { return "UIW_VT_LIST"; }
	void Set_Current(UI_WINDOW_OBJECT *item) override;
	// The top of an item's line, in pixels from the list's top (for pointing at it).
	int Item_Top(int index) const;
	int Item_Height(int index) const;

	void Native_Create() override;
	void Native_Update() override;
	void Native_Refresh() override;
	void Item_Changed(UI_WINDOW_OBJECT *item) override;
	EVENT_TYPE Native_Action(const UI_EVENT &event) override;
};

class UIW_COMBO_BOX : public UIW_ITEM_LIST
{
public:
	UIW_COMBO_BOX(int left, int top, int width, int height, void *compareFunction = nullptr,
		WNF_FLAGS wnFlags = WNF_NO_FLAGS, WOF_FLAGS woFlags = WOF_BORDER, UI_HELP_CONTEXT helpContext = NO_HELP_CONTEXT);
	~UIW_COMBO_BOX() override;

	// The text in the field: the chosen item's, or one the program puts there.
	const char *DataGet() const { return text.c_str(); }
	void DataSet(const char *text);
	void Set_Current(UI_WINDOW_OBJECT *item) override;

	void *Information(INFO_REQUEST request, void *data, int objectID = 0) override;
	const char *ClassName() const override { return "UIW_COMBO_BOX"; }
	void Native_Create() override;
	void Native_Update() override;
	void Native_Destroy() override;
	void Native_Refresh() override;
	EVENT_TYPE Native_Action(const UI_EVENT &event) override;

private:
	void Show_Swatch();
	std::string text;
	struct MENU;
	MENU *menu = nullptr;
};
