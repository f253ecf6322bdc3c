#include "import/basept.h"

#include "core/numfmt.h"
#include "core/units.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_prompt.h"
#include "widgets/helpbtn.h"

MODEL_BASE_POINT_WINDOW::MODEL_BASE_POINT_WINDOW(EVENT_TYPE ok, EVENT_TYPE cancel, double *x_, double *y_,
                                                 const MODEL_UNITS *units)
	: BASE_DIALOG(0, 0, 40, 6, WOF_NO_FLAGS, WOAF_NO_SIZE | WOAF_DIALOG_OBJECT), ok_event(ok), cancel_event(cancel),
	  x(x_), y(y_)
{
	const char *length = units ? units->Length_Name() : "m";
	*this + new UIW_BORDER + new UIW_TITLE("Model Base Point");
	*this + new UIW_PROMPT(1, 0, Gv_Format("Enter minimum X [%s]", length).c_str());
	// The second prompt is spelt as users of the import have always seen it.
	*this + new UIW_PROMPT(1, 1, Gv_Format("Enter minimum Y [%s]", length).c_str());
	x_field = new REAL_FIELD(22, 0, 15, x);
	y_field = new REAL_FIELD(22, 1, 15, y);
	*this + x_field + y_field +
		new HELP_BUTTON(6, 3, 12, "&OK", BTF_NO_TOGGLE | BTF_SEND_MESSAGE | BTF_DEFAULT_BUTTON, WOF_JUSTIFY_CENTER,
	                    nullptr, OK_EVENT) +
		new HELP_BUTTON(22, 3, 12, "&Cancel", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr,
	                    CANCEL_EVENT);
	Current(x_field);
	if (windowManager)
		windowManager->Center(this);
}

MODEL_BASE_POINT_WINDOW::~MODEL_BASE_POINT_WINDOW() {}

EVENT_TYPE MODEL_BASE_POINT_WINDOW::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case S_CREATE:
	{
		// The first value is typed at once.
		EVENT_TYPE ccode = BASE_DIALOG::Event(event);
		x_field->Take_Focus();
		return ccode;
	}
	default:
		return BASE_DIALOG::Event(event);
	}
}

bool MODEL_BASE_POINT_WINDOW::Check()
{
	// A value still being typed is checked first; a refused one keeps the dialog open.
	return x_field->Validate(1) == NMI_OK && y_field->Validate(1) == NMI_OK;
}

void MODEL_BASE_POINT_WINDOW::Store()
{
	if (x)
		*x = x_field->Get_Value();
	if (y)
		*y = y_field->Get_Value();
}
