/*
 * Builds the small dialog that asks for a layer, row or column number and posts the answer. The
 * constructor lays out the prompts, the number field and three buttons, and Event handles what
 * they send. OK goes on only when the field accepts its number; Escape is turned into the Cancel
 * event, and the rest is left to BASE_DIALOG.
 */
#include "widgets/goto.h"

#include "kit/uiw_frame.h"
#include "kit/uiw_prompt.h"
#include "widgets/helpbtn.h"

#include <cstdio>

static const char *Kind_Word(int kind)
{
	static const char *const words[] = {"Layer", "Row", "Column"};
	// A kind outside 0 to 2 gives "Layer", the same fallback the constructor uses for its own
	// field.
	return kind >= 0 && kind <= 2 ? words[kind] : words[0];
}

GO_TO_WINDOW::GO_TO_WINDOW(int kind_, int lowest, int highest, int current)
	: BASE_DIALOG(12, 9, 42, 6, WOF_NO_FLAGS, WOAF_NO_SIZE | WOAF_DIALOG_OBJECT), kind(kind_ >= 0 && kind_ <= 2 ? kind_ : 0)
{
	const char *word = Kind_Word(kind);
	char text[160];
	std::snprintf(text, sizeof(text), "Go To %s", word);
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE(text);
	std::snprintf(text, sizeof(text), "%ss range from %i to %i", word, lowest, highest);
	*this + new UIW_PROMPT(3, 0, text);
	std::snprintf(text, sizeof(text), "%s you wish to go to", word);
	*this + new UIW_PROMPT(3, 1, text);
	char range[64];
	std::snprintf(range, sizeof(range), "%i..%i", lowest, highest);
	// The range text is the field's limit: 1 and 40 give "1..40", which Validate checks on OK.
	field = new INTEGER_FIELD(26, 1, 5, &current, range, NMF_NO_FLAGS, WOF_BORDER | WOF_AUTO_CLEAR);
	*this + field +
		new HELP_BUTTON(3, 3, 10, "&OK", BTF_NO_TOGGLE | BTF_SEND_MESSAGE | BTF_DEFAULT_BUTTON, WOF_JUSTIFY_CENTER,
			nullptr, OK_EVENT) +
		new HELP_BUTTON(15, 3, 10, "&Cancel", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr,
			CANCEL_EVENT) +
		new HELP_BUTTON(27, 3, 10, "&Help", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr, L_HELP);
	// Contexts 128, 129 and 130 follow the order of LAYER, ROW and COLUMN, so renumbering the
	// kinds would show the wrong help.
	helpContext = (UI_HELP_CONTEXT)(128 + kind);
	Current(field);
	if (windowManager)
		windowManager->Center(this);
}

EVENT_TYPE GO_TO_WINDOW::Event(const UI_EVENT &event)
{
	if (event.type == S_CREATE)
	{
		// The number is typed at once.
		EVENT_TYPE ccode = BASE_DIALOG::Event(event);
		field->Take_Focus();
		return ccode;
	}
	if (Is_Key_Down(event, VK_ESCAPE))
		return Event(UI_EVENT(CANCEL_EVENT));
	switch (event.type)
	{
	case OK_EVENT:
		// A number still being typed is checked first; a refused or blank one keeps the
		// dialog open (there is no slice 0 to go to).
		if (field->Validate(1) != NMI_OK || (field->woFlags & WOF_UNANSWERED))
			return event.type;
		Post_Close();
		// The number travels in its own allocation because the event is handled after this dialog
		// has been told to close.
		Post_Event(GO_TO_SLICE, new int32_t(field->Get_Value()));
		return event.type;
	default:
		return BASE_DIALOG::Event(event);
	}
}
