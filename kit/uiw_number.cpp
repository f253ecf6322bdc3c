#include "kit/uiw_number.h"

#include "kit/ui_hlp.h"

#include "core/valrange.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <locale.h>

static std::string Trimmed(const char *text)
{
	std::string s = text ? text : "";
	size_t first = s.find_first_not_of(" \t\r\n");
	if (first == std::string::npos)
		return "";
	size_t last = s.find_last_not_of(" \t\r\n");
	return s.substr(first, last - first + 1);
}

static int Parse_Real(const std::string &text, double &number)
{
	if (text.empty())
		return 0;
	char *end = nullptr;
	errno = 0;
	double value = std::strtod(text.c_str(), &end);
	if (end == text.c_str() || *end || errno == ERANGE || !std::isfinite(value))
		return 0;
	number = value;
	return 1;
}

int Kit_Range_Check(const char *rangeText, double value)
{
	const int where = Range_Text_Check(rangeText, value);
	return where == 0 ? NMI_OK : where < 0 ? NMI_LESS_THAN_RANGE : NMI_GREATER_THAN_RANGE;
}

UIW_NUMBER::UIW_NUMBER(int left, int top, int width, const char *range_, NMF_FLAGS nmFlags_, WOF_FLAGS woFlags_,
	USER_FUNCTION userFunction_)
	: UIW_STRING(left, top, width, "", -1, STF_NO_FLAGS, woFlags_, userFunction_), nmFlags(nmFlags_),
	  range(range_ ? range_ : "")
{
}

void UIW_NUMBER::Range(const char *text)
{
	range = text ? text : "";
}

void UIW_NUMBER::Show_Number(double number)
{
	accepted = number;
	woFlags &= ~WOF_UNANSWERED;
	DataSet(Format(number).c_str());
}

void UIW_NUMBER::Set_Pixel_Height(int pixels)
{
	if (!Converted())
		return;
	relative.bottom = relative.top + pixels;
	if (created)
	{
		Compute_Region();
		Native_Update();
	}
}

// Whether the user's numbers (LC_ALL, LC_NUMERIC, LANG) are written with a decimal comma.
// The program reads and writes a point whatever the user's locale.
static int Comma_Locale()
{
	locale_t user = newlocale(LC_NUMERIC_MASK, "", (locale_t)0);
	if (!user)
		return 0;
	const char *radix = nl_langinfo_l(RADIXCHAR, user);
	int comma = radix && std::strcmp(radix, ",") == 0;
	freelocale(user);
	return comma;
}

// The text with a point in place of its one decimal comma, when the user's locale writes
// numbers so; else "".
static std::string Pointed(const std::string &text)
{
	size_t comma = text.find(',');
	if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos ||
		text.find('.') != std::string::npos || !Comma_Locale())
		return "";
	std::string pointed = text;
	pointed[comma] = '.';
	return pointed;
}

static std::string Point_Hint(const std::string &pointed)
{
	return " Numbers take a point as the decimal sign: " + pointed;
}

std::string Kit_Comma_Hint(const std::string &text)
{
	std::string pointed = Pointed(Trimmed(text.c_str()));
	double number = 0.0;
	return !pointed.empty() && Parse_Real(pointed, number) ? Point_Hint(pointed) : "";
}

std::string UIW_NUMBER::Comma_Hint(const std::string &shown) const
{
	std::string pointed = Pointed(shown);
	double number = 0.0;
	return !pointed.empty() && Parse(pointed.c_str(), number) ? Point_Hint(pointed) : "";
}

std::string UIW_NUMBER::Refusal_Text(int code, const char *shown, const char *rangeText)
{
	char message[512];
	if (code == NMI_INVALID)
		std::snprintf(message, sizeof(message), "\"%s\" is not a valid number.", shown ? shown : "");
	else
		std::snprintf(message, sizeof(message), "The value %s is out of range. Valid range: %s", shown ? shown : "",
			rangeText ? rangeText : "");
	return message;
}

int UIW_NUMBER::Shown_Value(double &number)
{
	std::string shown = Trimmed(DataGet());
	if (shown.empty())
	{
		number = 0.0;
		return 1;
	}
	return Parse(shown.c_str(), number) && Kit_Range_Check(range.c_str(), number) == NMI_OK;
}

int UIW_NUMBER::Validate(int processError)
{
	std::string shown = Trimmed(DataGet());
	if (shown.empty())
	{
		// A blank field is unanswered, not refused.
		woFlags |= WOF_UNANSWERED;
		accepted = 0.0;
		text.clear();
		return NMI_OK;
	}
	double number = 0.0;
	int code = Parse(shown.c_str(), number) ? Kit_Range_Check(range.c_str(), number) : NMI_INVALID;
	// The text the value was shown with stands for the value itself: leaving the field
	// unedited keeps every digit of it, not only the digits shown.
	if (code == NMI_OK && !(woFlags & WOF_UNANSWERED) && shown == Format(accepted) &&
		Kit_Range_Check(range.c_str(), accepted) == NMI_OK)
		return NMI_OK;
	if (code == NMI_OK)
	{
		Show_Number(number);
		return NMI_OK;
	}
	// The refused text stays for the user to mend; the value is still the one accepted last.
	if (processError && errorSystem)
	{
		// A decimal comma, as the user's locale writes numbers, is refused with what to type.
		std::string said = Refusal_Text(code, shown.c_str(), range.c_str());
		if (code == NMI_INVALID)
			said += Comma_Hint(shown);
		errorSystem->Report_Error(windowManager, 0, said.c_str());
	}
	return code;
}

// ---------------------------------------------------------------- integer

UIW_INTEGER::UIW_INTEGER(int left, int top, int width, int *value_, const char *range_, NMF_FLAGS nmFlags_,
	WOF_FLAGS woFlags_, USER_FUNCTION userFunction_)
	: UIW_NUMBER(left, top, width, range_, nmFlags_, woFlags_, userFunction_)
{
	windowID[0] = ID_INTEGER;
	windowID[1] = ID_STRING;
	if (value_)
		Set_Value(*value_);
	else
		woFlags |= WOF_UNANSWERED;
}

int UIW_INTEGER::Parse(const char *text_, double &number) const
{
	char *end = nullptr;
	errno = 0;
	long value = std::strtol(text_, &end, 10);
	if (end == text_ || *end || errno == ERANGE || value < INT_MIN || value > INT_MAX)
		return 0;
	number = (double)value;
	return 1;
}

std::string UIW_INTEGER::Format(double number) const
{
	char buffer[32];
	std::snprintf(buffer, sizeof(buffer), "%d", (int)number);
	return buffer;
}

int UIW_INTEGER::Get_Value()
{
	double number = 0.0;
	return Shown_Value(number) ? (int)number : (int)Accepted();
}

void UIW_INTEGER::Set_Value(int value_)
{
	Show_Number(value_);
}

void *UIW_INTEGER::Information(INFO_REQUEST request, void *data, int objectID)
{
	if (request == I_GET_VALUE)
	{
		if (data)
			*(int *)data = Get_Value();
		return data;
	}
	if (request == I_SET_VALUE)
	{
		if (data)
			Set_Value(*(int *)data);
		return data;
	}
	return UIW_STRING::Information(request, data, objectID);
}

// ---------------------------------------------------------------- real

UIW_REAL::UIW_REAL(int left, int top, int width, double *value_, const char *range_, NMF_FLAGS nmFlags_,
	WOF_FLAGS woFlags_, USER_FUNCTION userFunction_)
	: UIW_NUMBER(left, top, width, range_, nmFlags_, woFlags_, userFunction_)
{
	windowID[0] = ID_REAL;
	windowID[1] = ID_STRING;
	if (value_)
		Set_Value(*value_);
	else
		woFlags |= WOF_UNANSWERED;
}

int UIW_REAL::Parse(const char *text_, double &number) const
{
	return Parse_Real(text_, number);
}

std::string UIW_REAL::Format(double number) const
{
	// The shortest text that reads back as the same value, with no more significant digits
	// than a field shows: a computed position is not shown to the last binary digit (the
	// field keeps the exact value while its text is not edited).
	char buffer[40];
	for (int digits = 6; digits <= KIT_FIELD_DIGITS; ++digits)
	{
		std::snprintf(buffer, sizeof(buffer), "%.*g", digits, number);
		if (std::strtod(buffer, nullptr) == number)
			break;
	}
	return buffer;
}

double UIW_REAL::Get_Value()
{
	double number = 0.0;
	if (!Shown_Value(number))
		return Accepted();
	// The text the value was shown with stands for the value itself.
	if (Trimmed(DataGet()) == Format(Accepted()) && !(woFlags & WOF_UNANSWERED))
		return Accepted();
	return number;
}

void UIW_REAL::Set_Value(double value_)
{
	Show_Number(value_);
}

void *UIW_REAL::Information(INFO_REQUEST request, void *data, int objectID)
{
	if (request == I_GET_VALUE)
	{
		if (data)
			*(double *)data = Get_Value();
		return data;
	}
	if (request == I_SET_VALUE)
	{
		if (data)
			Set_Value(*(double *)data);
		return data;
	}
	return UIW_STRING::Information(request, data, objectID);
}

// ---------------------------------------------------------------- big number

UIW_BIGNUM::UIW_BIGNUM(int left, int top, int width, double *value_, const char *range_, NMF_FLAGS nmFlags_,
	WOF_FLAGS woFlags_, USER_FUNCTION userFunction_)
	: UIW_REAL(left, top, width, value_, range_, nmFlags_, woFlags_, userFunction_)
{
	windowID[0] = ID_BIGNUM;
	windowID[1] = ID_REAL;
	windowID[2] = ID_STRING;
	// The real field showed the value in its own form while it was being built.
	if (value_)
		Set_Value(*value_);
}

std::string UIW_BIGNUM::Format(double number) const
{
	// The fewest decimals that read back as the same value, but no more significant digits
	// than a field shows (a computed position is not shown to the last binary digit);
	// trailing zeros go.
	int most = 40;
	if (number != 0.0 && std::isfinite(number))
		most = std::clamp(KIT_FIELD_DIGITS - 1 - (int)std::floor(std::log10(std::fabs(number))), 0, 40);
	std::string shown;
	for (int decimals = 0; decimals <= most; ++decimals)
	{
		int length = std::snprintf(nullptr, 0, "%.*f", decimals, number);
		shown.assign((size_t)length + 1, '\0');
		std::snprintf(&shown[0], shown.size(), "%.*f", decimals, number);
		shown.resize((size_t)length);
		if (std::strtod(shown.c_str(), nullptr) == number)
			break;
	}
	if (shown.find('.') != std::string::npos)
	{
		while (shown.back() == '0')
			shown.pop_back();
		if (shown.back() == '.')
			shown.pop_back();
	}
	if (shown == "-0")
		shown = "0";
	return shown;
}
