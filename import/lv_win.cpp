/*
 * Builds small modal-style input forms and copies what the user typed into variables the caller
 * owns. Each constructor adds its text, prompts and fields, then the button row, and makes the
 * first field current. On OK, Check hands over to the window's own Accept, which reads the fields
 * and writes through the pointers given at construction. Those targets must therefore outlive the
 * dialog. Real records its fields in the order they are made, and the Accept methods that read
 * several fields rely on that order.
 */
#include "import/lv_win.h"

#include "core/numfmt.h"
#include "core/units.h"
#include "core/valrange.h"
#include "kit/ui_hlp.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_prompt.h"
#include "kit/uiw_text.h"
#include "widgets/helpbtn.h"

namespace {

enum
{
	KZ_HELP = 172,
	STORAGE_HELP = 173,
	ELEVATION_HELP = 174,
	LEAKY_BOTH_HELP = 175,
	LEAKY_UPPER_HELP = 176
};

// "m" becomes "[m]"; a null unit becomes "[]".
std::string Bracketed(const char *unit)
{
	return Gv_Format("[%s]", unit ? unit : "");
}

} // namespace

// ---------------------------------------------------------------- the base

QZ_DIALOG::QZ_DIALOG(int width, int height, const char *title, UI_HELP_CONTEXT help, EVENT_TYPE ok,
                     EVENT_TYPE cancel)
	: BASE_DIALOG(0, 0, width, height, WOF_NO_FLAGS, WOAF_NO_SIZE | WOAF_DIALOG_OBJECT, help), ok_event(ok),
	  cancel_event(cancel)
{
	*this + new UIW_BORDER + new UIW_TITLE(title);
}

// The buttons send the general OK_EVENT and CANCEL_EVENT, not the caller's events; those are
// supplied through OK_Then and Cancel_Then. Help sends L_HELP, which Event picks up.
void QZ_DIALOG::Buttons(int top, int width, int ok_left, int cancel_left, int help_left)
{
	*this + new HELP_BUTTON(ok_left, top, width, "&OK", BTF_NO_TOGGLE | BTF_SEND_MESSAGE | BTF_DEFAULT_BUTTON,
	                        WOF_JUSTIFY_CENTER, nullptr, OK_EVENT) +
		new HELP_BUTTON(cancel_left, top, width, "&Cancel", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER,
	                    nullptr, CANCEL_EVENT) +
		new HELP_BUTTON(help_left, top, width, "&Help", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER,
	                    nullptr, L_HELP);
	if (windowManager)
		windowManager->Center(this);
}

void QZ_DIALOG::Text(int left, int width, const std::string &text)
{
	*this + new UIW_TEXT(left, 0, width, 2, text.c_str(), -1, WNF_NO_FLAGS, WOF_VIEW_ONLY | WOF_NON_SELECTABLE);
}

REAL_FIELD *QZ_DIALOG::Real(int left, int top, int width, double *value, const char *range)
{
	REAL_FIELD *field = new REAL_FIELD(left, top, width, value, range);
	// The position in this list is how Accept finds a field later, so adding or moving a Real call
	// in a constructor shifts the indexes used there.
	fields.push_back(field);
	*this + field;
	return field;
}

// Accept both judges and stores, so a window that refuses its input must return 0 before it writes
// anything.
bool QZ_DIALOG::Check()
{
	// The fields' values are in their ranges (the dialogs' usual OK asks that first).
	return Accept() != 0;
}

EVENT_TYPE QZ_DIALOG::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case L_HELP:
		// Without a help system or a topic for this dialog, the request goes on to the base class
		// like any other event.
		if (helpSystem && helpContext != NO_HELP_CONTEXT)
		{
			helpSystem->DisplayHelp(windowManager, helpContext);
			return event.type;
		}
		return BASE_DIALOG::Event(event);
	default:
		return BASE_DIALOG::Event(event);
	}
}

// ---------------------------------------------------------------- Kz

QZ_KZ_WINDOW::QZ_KZ_WINDOW(EVENT_TYPE ok, EVENT_TYPE cancel, double *ratio_)
	: QZ_DIALOG(40, 8, "Vertical Hydraulic Conductivity", KZ_HELP, ok, cancel), ratio(ratio_)
{
	Text(1, 37, "Levanto does not supply vertical hydraulic conductivity.\r\nPlease enter a dividing factor for Kz.");
	// The field starts from divisor, whose initial 10 proposes Kz = 1/10 of Kx. It is an integer
	// field, so it does not go into the list that Real fills.
	field = new INTEGER_FIELD(15, 3, 10, &divisor);
	*this + new UIW_PROMPT(6, 3, "Kz = 1 / ") + field + new UIW_PROMPT(26, 3, "th of Kx");
	Buttons(5, 9, 4, 16, 27);
	Current(field);
}

int QZ_KZ_WINDOW::Accept()
{
	// This field is outside `fields`, so its validation is asked for here.
	if (field->Validate(1) != NMI_OK)
		return 0;
	// Kz is Kx divided by the factor: a factor of 0 or less divides nothing.
	int value = field->Get_Value();
	if (value <= 0)
	{
		// The input is refused whether or not there is an error system to show the message.
		if (errorSystem)
			errorSystem->Report_Error(windowManager, 0, "The dividing factor for Kz must be 1 or more.");
		return 0;
	}
	// The caller gets the multiplier, not the divisor: an entry of 10 stores 0.1. Converting with
	// 1.0 avoids integer division, which would give 0 for every factor above 1.
	if (ratio)
		*ratio = 1.0 / value;
	return 1;
}

// ---------------------------------------------------------------- storage

QZ_STORAGE_WINDOW::QZ_STORAGE_WINDOW(EVENT_TYPE ok, EVENT_TYPE cancel, double *ss_, double *sy_,
                                     const MODEL_UNITS *units)
	: QZ_DIALOG(41, 9, "Specific Storage / Specific Yield", STORAGE_HELP, ok, cancel), ss(ss_), sy(sy_)
{
	Text(2, 37, "Levanto does not supply specific storage (Ss) or specific yield (Sy).\r\nPlease enter a set of "
	            "default values:");
	*this + new UIW_PROMPT(5, 3, "Ss = ");
	Real(12, 3, 15, &start, Value_Range(DEFAULT_STORAGE_RANGE).text);
	*this + new UIW_PROMPT(28, 3, Gv_Format("[1%s%s]", MODEL_UNITS::Fixed_Name_1(), units ? units->Length_Name() : "m").c_str());
	*this + new UIW_PROMPT(5, 4, "Sy =");
	Real(12, 4, 15, &start, Value_Range(DEFAULT_STORAGE_RANGE).text);
	*this + new UIW_PROMPT(28, 4, "[ - ]");
	Buttons(6, 9, 4, 17, 30);
	Current(fields.front());
}

int QZ_STORAGE_WINDOW::Accept()
{
	// Index 0 is Ss and 1 is Sy, after the order of the Real calls. A null target just drops its
	// value.
	if (ss)
		*ss = fields[0]->Get_Value();
	if (sy)
		*sy = fields[1]->Get_Value();
	return 1;
}

// ---------------------------------------------------------------- unconfined top

QZ_UCF_ELEVATION_WINDOW::QZ_UCF_ELEVATION_WINDOW(double *target_, EVENT_TYPE ok, EVENT_TYPE cancel,
                                                 const MODEL_UNITS *units, double minimum)
	: QZ_DIALOG(46, 7, "Unconfined upper elevation", ELEVATION_HELP, ok, cancel), target(target_),
	  least(minimum + 1.0)
{
	const char *length = units ? units->Length_Name() : "m";
	Text(3, 37, Gv_Format("Please enter the upper elevation of the unconfined aquifer (must be at least %g %s)", least,
	                      length));
	*this + new UIW_PROMPT(2, 2, "Upper elevation of aquifer :");
	// A minimum of 99 makes least 100 and the range "100..1.0e+7". The text is kept in a member,
	// so it lives as long as the dialog.
	range = Gv_Format("%g..1.0e+7", least);
	Real(28, 2, 10, &least, range.c_str());
	*this + new UIW_PROMPT(39, 2, Bracketed(length).c_str());
	Buttons(4, 11, 1, 16, 31);
	Current(fields.front());
}

int QZ_UCF_ELEVATION_WINDOW::Accept()
{
	if (target)
		*target = fields.front()->Get_Value();
	return 1;
}

// ---------------------------------------------------------------- leaky layers

QZ_LEAKY_WINDOW::QZ_LEAKY_WINDOW(int both_, double *record_, EVENT_TYPE ok, EVENT_TYPE cancel,
                                 const MODEL_UNITS *units)
	: QZ_DIALOG(both_ ? 46 : 44, both_ ? 12 : 8, both_ ? "Leaky from upper and lower aquifers" : "Leaky from upper aquifer",
	            both_ ? LEAKY_BOTH_HELP : LEAKY_UPPER_HELP, ok, cancel),
	  both(both_), record(record_)
{
	struct ROW
	{
		const char *prompt;
		int element;
		int length; // 1 a thickness, 0 a conductivity
	};
	static const ROW upper_rows[] = {{"Upper aquifer thickness:", 0, 1}, {"Kx,Ky for upper aquifer:", 1, 0},
		{"Kz for upper aquifer:", 2, 0}, {"Aquitard thickness:", 3, 1}};
	// Rows run from the top layer down, but the record keeps the lower aquitard's thickness last,
	// so element 7 comes between 3 and 4.
	static const ROW both_rows[] = {{"Upper aquifer thickness:", 0, 1}, {"Kx, Ky for upper aquifer:", 1, 0},
		{"Kz for upper aquifer:", 2, 0}, {"Upper aquitard thickness:", 3, 1}, {"Lower aquitard thickness:", 7, 1},
		{"Lower aquifer thickness:", 4, 1}, {"Kx, Ky for lower aquifer:", 5, 0}, {"Kz for lower aquifer:", 6, 0}};
	const ROW *rows = both ? both_rows : upper_rows;
	const int count = both ? 8 : 4, field_left = both ? 25 : 24, unit_left = both ? 37 : 35;
	for (int i = 0; i < count; ++i)
	{
		const ROW &row = rows[i];
		// Pushed in the same pass as the field, so elements[i] belongs to fields[i]. The record
		// needs eight elements for both aquifers, four for the upper alone.
		elements.push_back(row.element);
		*this + new UIW_PROMPT(1, i, row.prompt);
		// Every thickness has a range: a layer of no thickness is no layer; a conductivity
		// takes what the conductivity windows take.
		Real(field_left, i, 10, &record[row.element],
		     Value_Range(row.length ? THICKNESS_RANGE : CONDUCTIVITY_RANGE).text);
		const char *unit = units ? (row.length ? units->Length_Name() : units->Conductivity_Name()) : "";
		*this + new UIW_PROMPT(unit_left, i, Bracketed(unit).c_str());
	}
	if (both)
		Buttons(9, 9, 2, 15, 29);
	else
		Buttons(5, 9, 2, 16, 30);
	Current(fields.front());
}

int QZ_LEAKY_WINDOW::Accept()
{
	// The fifth row of the two-aquifer form, for example, goes to record[7], not record[4].
	for (size_t i = 0; i < fields.size(); ++i)
		record[elements[i]] = fields[i]->Get_Value();
	return 1;
}
