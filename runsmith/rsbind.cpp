/*
 * Converts field texts to numbers, storing a result on success alone, and words the errors for
 * texts that fail.
 */
#include "runsmith/rsbind.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

bool Rs_To_Real(const char *text, double *value)
{
	char *end = nullptr;
	// strtod sets errno on a range error but does not clear it on success, so a stale ERANGE would
	// refuse a good number.
	errno = 0;
	double converted = std::strtod(text, &end);
	// Blanks around a number are no fault of it.
	while (end && (*end == ' ' || *end == '\t'))
		++end;
	if (end == text || *end || errno == ERANGE)
		return false;
	*value = converted;
	return true;
}

bool Rs_To_Int(const char *text, int *value)
{
	char *end = nullptr;
	errno = 0;
	long converted = std::strtol(text, &end, 10);
	while (end && (*end == ' ' || *end == '\t'))
		++end;
	// With a 64-bit long, 3000000000 converts without ERANGE, so the int bounds are tested before
	// the cast.
	if (end == text || *end || errno || converted < INT_MIN || converted > INT_MAX)
		return false;
	*value = static_cast<int>(converted);
	return true;
}

std::string Rs_Real_Error(const char *text)
{
	return std::string("'") + text + "' is not a valid floating point value";
}

std::string Rs_Int_Error(const char *text)
{
	return std::string("'") + text + "' is not a valid integer value";
}

std::string Rs_Real_Text(double value)
{
	char text[40];
	std::snprintf(text, sizeof text, "%.15g", value);
	return text;
}
