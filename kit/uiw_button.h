// UIW_BUTTON: a push button (a check box or radio button with those flags). Choosing it
// calls its user function with L_SELECT and, with BTF_SEND_MESSAGE, puts an event of its
// value on the queue for the window it lies in. Its selected status (WOS_SELECTED) is
// the check mark of a check box or radio button; choosing a radio button selects it and
// clears the other radio buttons of its parent. A push button can be shown held down
// (tool buttons). Enter or the space bar on a button with the focus chooses it.
#pragma once

#include "kit/ui_win.h"

#include <memory>
#include <string>

class GDI_BITMAP;

class UIW_BUTTON : public UI_WINDOW_OBJECT
{
public:
	BTF_FLAGS btFlags;

	UIW_BUTTON(int left, int top, int width, const char *text, BTF_FLAGS btFlags = BTF_NO_TOGGLE,
		WOF_FLAGS woFlags = WOF_NO_FLAGS, USER_FUNCTION userFunction = nullptr, EVENT_TYPE value = 0,
		const char *bitmapName = nullptr);

	const char *DataGet() const { return text.c_str(); }
	virtual void DataSet(const char *text);
	const char *Bitmap_Name() const { return bitmapName.c_str(); }
	// A picture of the button's own (a colour swatch), shown in place of a bitmap of the
	// resource store; buttons may share one.
	void Set_Picture(std::shared_ptr<const GDI_BITMAP> picture_) { picture = std::move(picture_); }
	const GDI_BITMAP *Picture() const { return picture.get(); }

	EVENT_TYPE Event(const UI_EVENT &event) override;
	void *Information(INFO_REQUEST request, void *data, int objectID = 0) override;
	const char *ClassName() const override { return "UIW_BUTTON"; }

	void Native_Create() override;
	void Native_Update() override;
	EVENT_TYPE Native_Action(const UI_EVENT &event) override;

	// What choosing the button does, without the native widget: the user function, then
	// the event of its value (BTF_SEND_MESSAGE). Menu items share it.
	EVENT_TYPE Select();

	// Shows a push button held down (1) or released (0).
	void Show_Down(int down);
	int Shown_Down() const { return down; }

protected:
	// Choosing by the user: check marks and radio groups first, then Select.
	EVENT_TYPE Choose();
	int down = 0;
	std::string text;
	std::string bitmapName;
	std::shared_ptr<const GDI_BITMAP> picture;
};

// The window an event of a control goes to: its top-level window, or for a menu item the
// window whose menu it belongs to.
UI_WINDOW_OBJECT *Kit_Owner_Window(UI_WINDOW_OBJECT *object);
