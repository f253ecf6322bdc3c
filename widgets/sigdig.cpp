/*
 * Builds the dialog that asks for a digit count and supplies the two steps behind its OK button.
 * Check decides whether the entry can be taken, and Store copies it through the caller's pointer,
 * which must therefore stay valid while the dialog is open. Other events go to BASE_DIALOG.
 */
#include "widgets/sigdig.h"

#include "kit/ui_hlp.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_prompt.h"
#include "widgets/helpbtn.h"

namespace {

// Shared by the field and the refusal message, so the limits checked and the limits shown stay the
// same.
const char *const DIGITS_RANGE = "1..24";

} // namespace

SIGNIFICANT_DIGITS_DIALOG::SIGNIFICANT_DIGITS_DIALOG(int *digits_)
	: BASE_DIALOG(0, 0, 430, 60, WOF_MINICELL), digits(digits_)
{
	int start = START_DIGITS;
	field = new INTEGER_FIELD(190, 20, 10, &start, DIGITS_RANGE, NMF_NO_FLAGS,
		WOF_BORDER | WOF_AUTO_CLEAR | WOF_MINICELL);
	const WOF_FLAGS buttons = WOF_MINICELL | WOF_JUSTIFY_CENTER;
	*this + new UIW_TITLE("Significant Digits for Conductivities") + new UIW_BORDER +
		new UIW_PROMPT(5, 5, 40, "Enter the number of significant digits for", WOF_MINICELL) +
		new UIW_PROMPT(5, 12, 40, "the conductivities.", WOF_MINICELL) + field +
		new HELP_BUTTON(70, 35, 90, "&OK", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, buttons, nullptr, OK_EVENT) +
		new HELP_BUTTON(170, 35, 90, "&Cancel", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, buttons, nullptr, CANCEL_EVENT) +
		new HELP_BUTTON(270, 35, 90, "Help", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, buttons, nullptr, L_HELP);
	Current(field);
	if (windowManager)
		windowManager->Center(this);
}

SIGNIFICANT_DIGITS_DIALOG::~SIGNIFICANT_DIGITS_DIALOG()
{
}

bool SIGNIFICANT_DIGITS_DIALOG::Check()
{
	// Only a number in the range goes to the import; the dialog stays open otherwise.
	if (field->Validate(1) != NMI_OK)
		return false;
	// A field still marked unanswered is refused even after Validate returns NMI_OK; otherwise
	// Store would write a number nobody entered.
	if (field->woFlags & WOF_UNANSWERED)
	{
		if (errorSystem)
			errorSystem->Report_Error(windowManager, 0, UIW_NUMBER::Refusal_Text(NMI_INVALID, "", DIGITS_RANGE).c_str());
		return false;
	}
	return true;
}

void SIGNIFICANT_DIGITS_DIALOG::Store()
{
	if (digits)
		*digits = field->Get_Value();
}

EVENT_TYPE SIGNIFICANT_DIGITS_DIALOG::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case S_CREATE:
	{
		// The number is typed at once.
		EVENT_TYPE ccode = BASE_DIALOG::Event(event);
		// Comes after the base class has handled S_CREATE, so the focus goes to a field that has
		// been through creation.
		field->Take_Focus();
		return ccode;
	}
	default:
		return BASE_DIALOG::Event(event);
	}
}
