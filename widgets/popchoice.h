// POPUP_CHOICE_MENU: the small menu opened at the pointer to pick one action (export "Active
// only" / "All cells", the contour editing choices, the plotting and copy choices ...).
// Choosing an item closes the menu and hands the item's event code on as an event of its
// own: to the target window when there is one, else at the end of the event queue, where
// the main window passes it to the current module.
//
// The menu is the kit's pop-up menu, which the window manager does not delete: its user
// keeps it (one at a time) and deletes it.
#pragma once

#include "kit/ui_menu.h"

class POPUP_CHOICE_MENU : public UIW_POP_UP_MENU
{
public:
	POPUP_CHOICE_MENU(int left = 0, int top = 0, WNF_FLAGS wnFlags = WNF_NO_FLAGS, WOF_FLAGS woFlags = WOF_BORDER);
	~POPUP_CHOICE_MENU() override;

	// One item; its event code is the event the choice hands on.
	UIW_POP_UP_ITEM *Add_Choice(const char *text, EVENT_TYPE code);
	// Kit input (pointer, keys, the kit's own system events) goes to the kit menu. An event
	// that an item carries (the first such item counts) closes the menu (S_CLOSE_TEMPORARY
	// on the queue) and is handed on; its code is the answer.
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "UIW_POP_UP_MENU"; }

	UI_WINDOW_OBJECT *Target() const;
	void Set_Target(UI_WINDOW_OBJECT *window);

private:
	UI_WINDOW_OBJECT *target = nullptr;
	unsigned long target_serial = 0;
};
