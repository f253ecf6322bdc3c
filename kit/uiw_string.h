// UIW_STRING: a one-line text field of at most maxLength bytes. View-only and
// non-selectable fields show their text without taking input.
//
// The field's user function hears S_CURRENT when the field gets the keyboard focus,
// L_SELECT when Enter accepts its text and S_NON_CURRENT when the focus leaves it; text
// is accepted only when Validate answers 0, and a user function that answers -1 refuses
// it too: the text stays as typed, selected, and the focus comes back to the field. A text
// that Validate refuses when the focus only leaves the field stays as typed, in red, and
// says why when the window's values are taken (Enter, or a button other than Cancel,
// Close, Help or a toggle, which then does nothing), so that keys typed into the next
// field are never lost to a box, and a window never takes the value accepted before in its
// place. Focus
// that goes to a message box, to a Cancel or close button of the field's window or out of
// the program leaves the text unchecked. While it runs after a change the field still
// carries WOS_CHANGED (cleared once the text is accepted). Enter that is accepted and not
// refused presses the window's default button (BTF_DEFAULT_BUTTON). With WOF_AUTO_CLEAR
// the first key typed after the field gets the focus replaces its text; WOF_UNANSWERED
// marks a field left blank (it shows no text).
#pragma once

#include "kit/ui_win.h"

#include <string>

class UIW_STRING : public UI_WINDOW_OBJECT
{
public:
	STF_FLAGS stFlags;

	UIW_STRING(int left, int top, int width, const char *text, int maxLength = -1, STF_FLAGS stFlags = STF_NO_FLAGS,
		WOF_FLAGS woFlags = WOF_NO_FLAGS, USER_FUNCTION userFunction = nullptr);

	const char *DataGet();
	void DataSet(const char *text); // cut to maxLength bytes, whole characters only
	int Max_Length() const { return maxLength; }

	// Accepts the text as Enter does (validation, then the user function with `ccode`);
	// answers 0 when accepted, else the refusal.
	int Accept(EVENT_TYPE ccode = L_SELECT);

	EVENT_TYPE Event(const UI_EVENT &event) override;
	void *Information(INFO_REQUEST request, void *data, int objectID = 0) override;
	const char *ClassName() const override { return "UIW_STRING"; }
	void Native_Create() override;
	void Native_Update() override;
	EVENT_TYPE Native_Action(const UI_EVENT &event) override;

	// Gives the field's widget the keyboard focus (a refused entry keeps it).
	void Take_Focus();
	int Is_Focused() const { return focused; }
	// The text shown was refused and has not been edited since.
	int Refused() const { return refused != 0; }
	// ... by the field's own rule (not a number, out of its range) as the focus left it, and
	// not said yet: the window's values would take the last value accepted instead.
	int Refused_Unsaid() const { return refused == UNSAID; }
	// The part of the text the field's box shows whole, as scrolled (empty before it shows).
	std::string Visible_Text();
	// A field with a limit takes at most that many bytes as it is typed into, whole
	// characters only; what a key or a paste brought beyond it is not taken, and a note under
	// the field says so at once (the limit, and what was not taken). The note's text as the
	// screen shows it now, "" when none shows; it goes once the text is shorter again or the
	// field is left.
	std::string Limit_Note() const;

protected:
	// The text the widget shows (blank while unanswered).
	void Show_Text();
	EVENT_TYPE Call_User(EVENT_TYPE ccode);
	// A refused text stays as typed, selected, with the focus back in the field.
	void Refuse();
	void Mark_Refused(int on);
	// The focus went where leaving the field does not check it.
	int Leaving_Unchecked() const;
	std::string text;
	int maxLength;
	int focused = 0;
	enum
	{
		UNSAID = 2
	};
	int refused = 0; // 1, or UNSAID
	int leftByPress = 0; // the focus went last to what the pointer pressed
};

// Posts a raw message for the kit object of a widget (the kit's widgets tell the kit
// about focus and choices this way, from FLTK's handlers).
class Fl_Widget;
void Kit_Post_Widget_Message(Fl_Widget *widget, unsigned message, uintptr_t wParam = 0, intptr_t lParam = 0);

// The first button of a window (at any depth) with BTF_DEFAULT_BUTTON, or null.
class UIW_BUTTON;
UIW_BUTTON *Kit_Default_Button(UI_WINDOW_OBJECT *window);
// The button Return presses in a window: its default button, else its first "OK" (at any
// depth, not greyed), or null.
UIW_BUTTON *Kit_Confirm_Button(UI_WINDOW_OBJECT *window);
// A button that leaves its window without its values (Cancel, Close, the kit's close).
int Kit_Leave_Button(UI_WINDOW_OBJECT *object);
// The first button of a window (at any depth, not greyed) that leaves it so, or null.
UIW_BUTTON *Kit_Find_Leave_Button(UI_WINDOW_OBJECT *window);
// The first field of a window (at any depth) that shows a refused text checks it again
// (its message, the focus back in it): 1 when it is still refused. A window's OK asks this
// first, so that a refused value is never passed over, however the focus left it.
int Kit_Recheck_Refused(UI_WINDOW_OBJECT *window);
// The same for a text refused without a word as the focus left its field: a button that
// takes its window's values asks this and does nothing when it answers 1. A text a user
// function refused was said as the field was left; the window's own checks see it.
int Kit_Say_Unsaid_Refusal(UI_WINDOW_OBJECT *window);
