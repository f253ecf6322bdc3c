/*
 * Builds a small dialog around one number field that starts from the caller's factor, and writes
 * the number back through the same pointer. Check decides whether the entry can be accepted and
 * Store copies it out, so the caller's value is untouched until Store runs.
 */
#include "grid/vexag.h"

#include "kit/uiw_frame.h"
#include "kit/uiw_prompt.h"
#include "kit/uiw_text.h"
#include "widgets/helpbtn.h"

VERTICAL_EXAGGERATION_WINDOW::VERTICAL_EXAGGERATION_WINDOW(int left, int top, double *exaggeration_)
	: BASE_DIALOG(left, top, 46, 9, WOF_NO_FLAGS, WOAF_NO_SIZE | WOAF_DIALOG_OBJECT, 3), exaggeration(exaggeration_)
{
	// A null pointer is allowed: the field then starts at 1.0 and Store writes nothing.
	double value = exaggeration ? *exaggeration : 1.0;
	// The range leaves out zero and negative factors; Check has the field validate its entry.
	field = new REAL_FIELD(22, 1, 9, &value, "0.001..10000.0");
	const BTF_FLAGS sends = BTF_NO_TOGGLE | BTF_SEND_MESSAGE;
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE("Vertical Exaggeration") +
		new UIW_PROMPT(2, 1, "Vertical Exaggeration:") + field +
		new UIW_TEXT(2, 2, 43, 4,
			"NOTE: Vertical exaggeration is only taken  into consideration when the model domain is viewed by "
			"column or row. A vertical exaggeration of 1.0 represents the true scale of the vertical cross section.",
			200, WNF_NO_FLAGS, WOF_VIEW_ONLY | WOF_NON_SELECTABLE) +
		new HELP_BUTTON(3, 6, 10, "&OK", sends | BTF_DEFAULT_BUTTON, WOF_JUSTIFY_CENTER, nullptr, OK_EVENT) +
		new HELP_BUTTON(18, 6, 10, "&Cancel", sends, WOF_JUSTIFY_CENTER, nullptr, S_CLOSE) +
		new HELP_BUTTON(33, 6, 10, "&Help", sends, WOF_JUSTIFY_CENTER, nullptr, L_HELP);
	// Without a window manager the dialog is not centred.
	if (windowManager)
		windowManager->Center(this);
}

VERTICAL_EXAGGERATION_WINDOW::~VERTICAL_EXAGGERATION_WINDOW()
{
}

bool VERTICAL_EXAGGERATION_WINDOW::Check()
{
	// A refused or blank value keeps the dialog open: a factor of 0 would flatten the
	// sections to a line.
	return field->Validate(1) == NMI_OK && !(field->woFlags & WOF_UNANSWERED);
}

void VERTICAL_EXAGGERATION_WINDOW::Store()
{
	if (exaggeration)
		*exaggeration = field->Get_Value();
}
