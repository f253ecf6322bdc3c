// The project information of the printed title block: three text lines that travel with
// the project file, and the page settings the print dialog keeps with them for the run.
#pragma once

#include <chrono>
#include <cstdio>

const int PROJECT_INFO_LINES = 4;
const int PROJECT_INFO_LINE_LENGTH = 80; // 79 bytes and the terminator

class PROJECT_INFO
{
public:
	// Empty lines, today's date, title block on, colour legend off.
	PROJECT_INFO();

	// Line 0 is always empty; 1 the project, 2 the description, 3 the modeller.
	const char *Line(int line) const;
	const char *Project() const { return lines[1]; }
	const char *Description() const { return lines[2]; }
	const char *Modeller() const { return lines[3]; }
	// Keeps the first 79 bytes, whole characters only, and nothing from a line break on (a
	// line of the project file must stay one line).
	void Set_Project(const char *text) { Set_Line(1, text); }
	void Set_Description(const char *text) { Set_Line(2, text); }
	void Set_Modeller(const char *text) { Set_Line(3, text); }
	void Clear();

	// The four lines, each as "%s\n".
	void Write_Project_Info(FILE *file) const;
	// Four lines of any length; the first is skipped, the others keep their first 79 bytes
	// (whole characters). A line missing at the end of the file reads as empty.
	void Read_Project_Info(FILE *file);

	std::chrono::year_month_day date;
	unsigned char title_block = 1;   // 0: no title block on the page
	unsigned char colour_legend = 0; // 1: the page keeps a band for the colour legend
	int legend[4] = {0, 0, 0, 0};    // the legend's left, top, right, bottom in device dots

private:
	void Set_Line(int line, const char *text);
	char lines[PROJECT_INFO_LINES][PROJECT_INFO_LINE_LENGTH];
};

// The one record of the program.
PROJECT_INFO &Project_Info();

// The program's record written to and read from an open project file.
void Write_Project_Info(FILE *file);
void Read_Project_Info(FILE *file);
