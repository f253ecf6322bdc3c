// UIW_INTEGER and UIW_REAL: entry fields for a number, with an optional range text.
//
// A range text lists the accepted values: ranges "low..high" separated by commas, where
// an empty side is open ("0.001.." or "..5") and a single number accepts only itself; a
// range text that holds no range accepts every number. When a field's text is accepted
// (Enter, leaving the field, or Validate) a text that is not a number or lies outside the
// range is refused with a message through the error system; the text stays as typed for
// the user to mend, and the field's value stays the one accepted last. A blank text is
// accepted as unanswered (WOF_UNANSWERED): the field
// shows nothing and its value reads 0. The field's user function then hears the event
// (a check answering -1 refuses the value and keeps the focus in the field).
#pragma once

#include "kit/uiw_string.h"

#include <string>

typedef unsigned int NMF_FLAGS;

// The most significant digits a real field shows of a value the program puts into it.
const int KIT_FIELD_DIGITS = 10;
const NMF_FLAGS NMF_NO_FLAGS = 0x0000;

// Validation codes (Validate's answer).
enum
{
	NMI_OK = 0,
	NMI_INVALID = 1,
	NMI_OUT_OF_RANGE = 2,
	NMI_LESS_THAN_RANGE = 3,
	NMI_GREATER_THAN_RANGE = 4
};

// The range-text check, shared by the number fields: NMI_OK, NMI_LESS_THAN_RANGE or
// NMI_GREATER_THAN_RANGE (outside every range: below the lowest, else above).
int Kit_Range_Check(const char *range, double value);

// Under a locale whose numbers take a decimal comma (LC_ALL, LC_NUMERIC, LANG), for a text
// that is a number with a point in place of its one comma: " Numbers take a point as the
// decimal sign: 40.5", which a refusal of the text adds to its message; else "".
std::string Kit_Comma_Hint(const std::string &text);

class UIW_NUMBER : public UIW_STRING
{
public:
	NMF_FLAGS nmFlags;

	const char *Range() const { return range.c_str(); }
	void Range(const char *text);

	// Checks the shown text (processError: a refusal says why in a message). Answers an
	// NMI_ code.
	int Validate(int processError = 1) override;
	// Makes the field `pixels` high below its top (once its region is in pixels).
	void Set_Pixel_Height(int pixels);
	// The text that says why a value was refused (for the error message).
	static std::string Refusal_Text(int code, const char *shown, const char *range);

protected:
	UIW_NUMBER(int left, int top, int width, const char *range, NMF_FLAGS nmFlags, WOF_FLAGS woFlags,
		USER_FUNCTION userFunction);
	// Parses a text (no blanks around it) as the field's kind of number: 1 when it is one.
	virtual int Parse(const char *text, double &number) const = 0;
	virtual std::string Format(double number) const = 0;
	void Show_Number(double number);
	double Accepted() const { return accepted; }
	// The shown text as a value the field accepts (blank reads 0): 1 when it is one.
	int Shown_Value(double &number);
	// Kit_Comma_Hint for a text that would be the field's kind of number (an integer field
	// gives none for "40,5").
	std::string Comma_Hint(const std::string &shown) const;

private:
	std::string range;
	double accepted = 0.0; // the last accepted value
};

class UIW_INTEGER : public UIW_NUMBER
{
public:
	// Without a value the field starts unanswered.
	UIW_INTEGER(int left, int top, int width, int *value, const char *range = nullptr,
		NMF_FLAGS nmFlags = NMF_NO_FLAGS, WOF_FLAGS woFlags = WOF_BORDER | WOF_AUTO_CLEAR,
		USER_FUNCTION userFunction = nullptr);

	int Get_Value(); // the shown value; 0 when blank or not a number
	void Set_Value(int value); // shows it and clears the unanswered status
	void *Information(INFO_REQUEST request, void *data, int objectID = 0) override;
	const char *ClassName() const override { return "UIW_INTEGER"; }

protected:
	int Parse(const char *text, double &number) const override;
	std::string Format(double number) const override;
};

class UIW_REAL : public UIW_NUMBER
{
public:
	UIW_REAL(int left, int top, int width, double *value, const char *range = nullptr,
		NMF_FLAGS nmFlags = NMF_NO_FLAGS, WOF_FLAGS woFlags = WOF_BORDER | WOF_AUTO_CLEAR,
		USER_FUNCTION userFunction = nullptr);

	double Get_Value();
	void Set_Value(double value);
	void *Information(INFO_REQUEST request, void *data, int objectID = 0) override;
	const char *ClassName() const override { return "UIW_REAL"; }

protected:
	int Parse(const char *text, double &number) const override;
	std::string Format(double number) const override;
};

// UIW_BIGNUM: a decimal number field that always shows its value in fixed-point notation
// (never with an exponent), with as many decimals as the value needs up to
// KIT_FIELD_DIGITS significant digits.
class UIW_BIGNUM : public UIW_REAL
{
public:
	UIW_BIGNUM(int left, int top, int width, double *value, const char *range = nullptr,
		NMF_FLAGS nmFlags = NMF_NO_FLAGS, WOF_FLAGS woFlags = WOF_BORDER | WOF_AUTO_CLEAR,
		USER_FUNCTION userFunction = nullptr);
	const char *ClassName() const override { return "UIW_BIGNUM"; }

protected:
	std::string Format(double number) const override;
};
