/*
 * Holds the project lines, date and legend rectangle for a printed page and chooses which record
 * answers for them. Callers ask Print_Info(), which prefers the record given to Set_Print_Info and
 * falls back to the one kept here.
 */
#include "graphics/prninfo.h"

#include <cstring>
#include <ctime>

// Stops at the first line break or after 79 characters, so the 80-byte line has room for its
// terminator; null text gives an empty line.
static void Copy_Line(char *line, const char *text)
{
	size_t length = 0;
	if (text)
		while (length < 79 && text[length] && text[length] != '\n' && text[length] != '\r')
			++length;
	if (length)
		std::memcpy(line, text, length);
	line[length] = '\0';
}

PRINT_INFO_RECORD::PRINT_INFO_RECORD()
{
	project[0] = description[0] = modeller[0] = '\0';
	std::time_t now = std::time(nullptr);
	std::tm local{};
	localtime_r(&now, &local);
	day = local.tm_mday;
	// The C library counts months from 0 and years from 1900: 4 and 125 become 5 and 2025.
	month = local.tm_mon + 1;
	year = local.tm_year + 1900;
}

void PRINT_INFO_RECORD::Date(int *day_, int *month_, int *year_) const
{
	*day_ = day;
	*month_ = month;
	*year_ = year;
}

void PRINT_INFO_RECORD::Set_Date(int day_, int month_, int year_)
{
	day = day_;
	month = month_;
	year = year_;
}

void PRINT_INFO_RECORD::Set_Legend_Rectangle(int left, int top, int right, int bottom)
{
	legend[0] = left;
	legend[1] = top;
	legend[2] = right;
	legend[3] = bottom;
}

void PRINT_INFO_RECORD::Legend_Rectangle(int *rectangle) const
{
	std::memcpy(rectangle, legend, sizeof legend);
}

void PRINT_INFO_RECORD::Set_Project(const char *text)
{
	Copy_Line(project, text);
}

void PRINT_INFO_RECORD::Set_Description(const char *text)
{
	Copy_Line(description, text);
}

void PRINT_INFO_RECORD::Set_Modeller(const char *text)
{
	Copy_Line(modeller, text);
}

static PRINT_INFO *installed = nullptr;

PRINT_INFO_RECORD &Own_Print_Info()
{
	// Built on the first call, so its date is the day of that call.
	static PRINT_INFO_RECORD record;
	return record;
}

PRINT_INFO &Print_Info()
{
	return installed ? *installed : Own_Print_Info();
}

void Set_Print_Info(PRINT_INFO *info)
{
	installed = info;
}
