/*
 * Holds the title block's text in fixed buffers and moves it to and from an open project file,
 * line by line in index order. Writing and reading share one line count, so changing it shifts
 * whatever follows in the file.
 */
#include "core/projinfo.h"

#include "core/textline.h"
#include "core/utf8.h"

#include <cstring>
#include <ctime>
#include <string>

namespace {

std::chrono::year_month_day Today()
{
	std::time_t now = std::time(nullptr);
	std::tm local{};
	localtime_r(&now, &local);
	// tm_year counts from 1900 and tm_mon from 0: 124 and 4 give May 2024.
	return std::chrono::year_month_day{std::chrono::year{local.tm_year + 1900},
		std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)}, std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

} // namespace

PROJECT_INFO::PROJECT_INFO() : date(Today())
{
	Clear();
}

const char *PROJECT_INFO::Line(int line) const
{
	return line >= 0 && line < PROJECT_INFO_LINES ? lines[line] : "";
}

void PROJECT_INFO::Clear()
{
	// The date and page settings stay as they are.
	std::memset(lines, 0, sizeof lines);
}

void PROJECT_INFO::Set_Line(int line, const char *text)
{
	// The index is not checked here; callers pass 1 to 3.
	std::string one(text ? text : "", text ? std::strcspn(text, "\r\n") : 0);
	Gv_Copy_Cut(lines[line], PROJECT_INFO_LINE_LENGTH, one.c_str());
}

void PROJECT_INFO::Write_Project_Info(FILE *file) const
{
	for (const char *line : lines)
		std::fprintf(file, "%s\n", line);
}

void PROJECT_INFO::Read_Project_Info(FILE *file)
{
	std::string line;
	for (int i = 0; i < PROJECT_INFO_LINES; ++i)
	{
		if (!Gv_Read_Line(file, line))
			line.clear();
		if (i > 0)
			Set_Line(i, line.c_str());
	}
}

PROJECT_INFO &Project_Info()
{
	static PROJECT_INFO record;
	return record;
}

void Write_Project_Info(FILE *file)
{
	Project_Info().Write_Project_Info(file);
}

void Read_Project_Info(FILE *file)
{
	Project_Info().Read_Project_Info(file);
}
