// The program's dialog base: BASE_DIALOG (every dialog and tool window), and posting events.
// The floating pop-up window of a model module (MODULE_POPUP_WINDOW) stands on it in
// shell/module.h.
#pragma once

#include "kit/ui_win.h"

#include <string>

// Puts an event at the end of the kit's queue. `data` is a newly allocated value that the
// receiver frees; a target addresses the event to that window object.
void Post_Event(EVENT_TYPE type, void *data = nullptr, UI_WINDOW_OBJECT *target = nullptr);
// A raw key-down message of a key (VK_ESCAPE, VK_RETURN ...).
int Is_Key_Down(const UI_EVENT &event, int virtualKey);
// Whether every number field of a window (at any depth) that the user may type into shows a
// value its range text takes; the first that does not is refused as it refuses a typed one
// (the kit's words) and takes the focus. A dialog's OK asks it, so that a value shown, not
// typed, is never taken where its field would refuse it.
int Number_Fields_In_Range(UI_WINDOW_OBJECT *window);

class BASE_DIALOG : public UIW_WINDOW
{
public:
	BASE_DIALOG(int left, int top, int width, int height, WOF_FLAGS woFlags = WOF_NO_FLAGS,
		WOAF_FLAGS woAdvancedFlags = WOAF_NO_FLAGS, UI_HELP_CONTEXT helpContext = NO_HELP_CONTEXT,
		UI_WINDOW_OBJECT *minObject = nullptr);
	~BASE_DIALOG() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "BASE_DIALOG"; }

	// The events of every dialog's OK and Cancel buttons, which the dialog itself takes.
	// Unless the dialog's own Event takes them first, a dialog holding a button that sends
	// one has the usual tail: OK stores and closes once every number field shows a value in
	// its range (Number_Fields_In_Range) and Check accepts (Store_And_Close with OK_Then),
	// Cancel closes (Close_And_Post with Cancel_Then). A window without such a button lets
	// them pass on to the windows behind it.
	enum { OK_EVENT = 10000, CANCEL_EVENT = 10001 };

	// Posts the kit's close request for this dialog (it closes once the queue reaches it).
	void Post_Close();
	// Leaves the dialog as its Cancel (or Close) button does, else closes it.
	void Leave();

protected:
	// A dialog shown without a current object gives the keys to its first radio button (the
	// chosen one), check box or field, else to its OK.
	void Take_First_Keys();
	// Whether OK may take the values; one that refuses has said why and keeps the dialog.
	virtual bool Check() { return true; }
	// Writes the dialog's values out to what it edits; OK's tail calls it.
	virtual void Store() {}
	// What the usual OK and Cancel post once the dialog has closed (none when 0).
	virtual EVENT_TYPE OK_Then() const { return 0; }
	virtual EVENT_TYPE Cancel_Then() const { return 0; }
	// OK's tail once the values are checked: stores them, closes the dialog and then posts
	// `then` (none when 0) with its data, to `target` when one is given.
	void Store_And_Close(EVENT_TYPE then = 0, void *data = nullptr, UI_WINDOW_OBJECT *target = nullptr);
	// Cancel's tail: closes the dialog and then posts `then` (none when 0).
	void Close_And_Post(EVENT_TYPE then, void *data = nullptr, UI_WINDOW_OBJECT *target = nullptr);
};
