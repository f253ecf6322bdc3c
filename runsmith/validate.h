// The input filters of the solver fields of the " Run" page: an integer field takes an
// optional sign in front of digits, a real field [sign] digits [. digits] [e|E [sign]
// digits], each run of digits possibly empty. A character that breaks the form is refused
// by putting the last good text back, the caret before the refused character.
#pragma once

#include <string>

class Fl_Input;

// The position (from 1) of the first character that breaks the form, 0 when none does.
int Int_Check_Text(const std::string &text);
int Real_Check_Text(const std::string &text);

class TIntValidate
{
public:
	// Keeps the longest start of the field's text that converts as the last good text; the
	// field itself is not changed.
	explicit TIntValidate(Fl_Input *edit);
	// After every change of the field.
	void Change();

	int minimum = 1, maximum = 2147483647; // kept, never applied
	int value = 0;
	Fl_Input *edit;
	std::string last_good;
	std::string message = "Out of Range!";
};

class TRealValidate
{
public:
	// A field whose text does not convert is emptied.
	explicit TRealValidate(Fl_Input *edit);
	virtual ~TRealValidate() {}
	virtual int Check_Text(const std::string &text) { return Real_Check_Text(text); }
	// After every change of the field: only a text longer than the last good one is checked,
	// so deleting is never refused.
	void Change();

	double minimum = 1e-20, maximum = 1e30; // kept, never applied
	double value = 0.0;
	Fl_Input *edit;
	std::string last_good;
	std::string message = "Out of Range!";
};
