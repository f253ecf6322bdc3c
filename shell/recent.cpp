/*
 * Keeps the short list of recent projects in a text file, and reads tables of numbers line by line
 * for other code; both use Read_Line. The list's slots match the file's lines one to one, so an
 * empty slot is written as an empty line. The table reader goes forward only: Read_Row takes the
 * next line that has words, checks it and hands over a new array, or sets the error and returns
 * null. For a schedule it also carries the last stop from one accepted row to the next.
 */
#include "shell/recent.h"

#include <sys/stat.h>
#include <unistd.h>

#include "core/gvassert.h"
#include "core/numfmt.h"
#include "core/safefile.h"
#include "core/textio.h"
#include "core/valrange.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

// One whole line (any length) without its line feed; 0 at the end of the file.
static int Read_Line(FILE *file, std::string &line, int keepLineFeed)
{
	line.clear();
	int c;
	while ((c = std::fgetc(file)) != EOF)
	{
		if (c == '\n')
		{
			if (keepLineFeed)
				line += '\n';
			return 1;
		}
		line += (char)c;
	}
	// A last line without a line feed still counts: "abc" at the end gives 1, and the next call 0.
	// A read error also ends here, so a caller that cares asks ferror.
	return !line.empty();
}

void RECENT_FILES::Clear()
{
	for (std::string &entry : entries)
		entry.clear();
}

std::string RECENT_FILES::File_Path()
{
	return Gv_Temp_File("lastfile.txt");
}

const char *RECENT_FILES::Entry(int number) const
{
	return number >= 1 && number <= COUNT ? entries[number - 1].c_str() : "";
}

void RECENT_FILES::Read()
{
	FILE *file = std::fopen(File_Path().c_str(), "r");
	if (!file)
		return;
	std::string line;
	for (std::string &entry : entries)
	{
		// A file with fewer lines leaves the remaining entries as they were.
		if (!Read_Line(file, line, 0))
			break;
		if (!line.empty() && line.back() == '\r')
			line.pop_back();
		entry = line;
	}
	std::fclose(file);
	for (std::string &entry : entries)
	{
		if (entry.empty())
			continue;
		// Tested without opening: opening a named pipe or a device would wait for ever.
		struct stat status;
		if (stat(entry.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || access(entry.c_str(), R_OK) != 0)
			entry.clear();
	}
}

void RECENT_FILES::Write() const
{
	// Replaced whole: a failed write keeps the list there was.
	SAFE_FILE out(File_Path());
	if (!out.File())
		return;
	for (const std::string &entry : entries)
		std::fprintf(out.File(), "%s\n", entry.c_str());
	out.Commit();
}

void RECENT_FILES::Add(const char *path)
{
	// Copied before anything moves, so `path` may point into the list itself, as Entry(3) does.
	std::string added = path ? path : "";
	int at = COUNT - 1; // a new path pushes the last entry out
	for (int i = 0; i < COUNT; ++i)
		if (entries[i] == added)
		{
			at = i;
			break;
		}
	// Runs downwards so that each entry is copied before it is overwritten. With A, B, C, D,
	// adding C gives C, A, B, D; adding E gives E, A, B, C.
	for (int i = at; i > 0; --i)
		entries[i] = entries[i - 1];
	entries[0] = added;
}

ASCII_TABLE_READER::ASCII_TABLE_READER(int n_, const char *fileName, std::vector<TABLE_COLUMN> columns_)
	: n(n_), columns(std::move(columns_))
{
	std::string path = fileName ? fileName : "";
	size_t slash = path.rfind('/');
	name = slash == std::string::npos ? path : path.substr(slash + 1);
	file = fileName ? std::fopen(fileName, "r") : nullptr;
	// A null name is told as a file that does not exist, since no open was tried and errno means
	// nothing then.
	if (!file)
		error = Gv_Format("%s cannot be opened: %s.", name.c_str(), std::strerror(fileName ? errno : ENOENT));
}

ASCII_TABLE_READER::~ASCII_TABLE_READER()
{
	Close();
}

void ASCII_TABLE_READER::Close()
{
	if (file)
		std::fclose(file);
	// Makes a second Close harmless and lets Read_Row return null from then on.
	file = nullptr;
}

double *ASCII_TABLE_READER::Read_Row()
{
	// Leaves before the error is cleared, so the reason for a failed open can still be asked for.
	if (!file || n <= 0)
		return nullptr;
	error.clear();
	std::string line;
	std::vector<std::string> words;
	// Blank lines (or lines of separators only) are passed over.
	while (words.empty())
	{
		if (!Read_Line(file, line, 0))
		{
			if (std::ferror(file))
				error = Gv_Format("%s could not be read after line %d.", name.c_str(), line_number);
			return nullptr;
		}
		// Blank lines count too, so the number in a message is the line's place in the file.
		++line_number;
		for (char &c : line)
			if (c == ',' || c == '\t' || c == '\r')
				c = ' ';
		words = Line_Words(line);
	}
	if (static_cast<int>(words.size()) < n)
	{
		error = Gv_Format("Line %d of %s: %d value%s where each line needs %d.", line_number, name.c_str(),
		                  static_cast<int>(words.size()), words.size() == 1 ? "" : "s", n);
		return nullptr;
	}
	// Freed by itself when a check below refuses the row; release hands it to the caller at the
	// end.
	std::unique_ptr<double[]> row(new double[n]);
	for (int i = 0; i < n; ++i)
		if (!Whole_Real(words[i], row[i]))
			return Refuse(Gv_Format("\"%.40s\" is not a number", words[i].c_str()), i);
	// The first word must still be a number, though its value is replaced: rows "7 10" and "7 25"
	// become 0 to 10 and 10 to 25.
	if (schedule && chained)
		row[0] = rows ? previous_stop : 0.0;
	// A chained start is not checked against its range, as it did not come from the file.
	for (int i = 0; i < n; ++i)
		if (i < static_cast<int>(columns.size()) && columns[i].range && !(schedule && chained && i == 0) &&
		    !columns[i].range->Holds(row[i]))
			return Refuse(columns[i].range->Refusal(words[i].substr(0, 40)), i);
	if (schedule && n >= 2)
	{
		// Where the order of the periods breaks is where the file is at fault.
		if (!chained && rows && row[0] != previous_stop)
			return Refuse(Gv_Format("the start %s is not where the period before it stops, %s",
			                        Gv_Exact_Text(row[0]).c_str(), Gv_Exact_Text(previous_stop).c_str()),
			              0);
		// Written as a negation so that an equal stop, or one that does not compare, is refused
		// too.
		if (!(row[1] > row[0]))
			return Refuse(Gv_Format("the stop %s does not lie after the start %s", Gv_Exact_Text(row[1]).c_str(),
			                        Gv_Exact_Text(row[0]).c_str()),
			              1);
		previous_stop = row[1];
	}
	// Counts accepted rows only: after a refused row the next is still measured against the last
	// good stop.
	++rows;
	return row.release();
}

// Belongs before the first Read_Row, because stops are recorded only once this is set.
void ASCII_TABLE_READER::Read_As_Schedule(int chained_)
{
	schedule = 1;
	chained = chained_;
}

// `column` counts from 0, so column 1 without a name is told as value 2. The file stays open, and
// the next Read_Row goes on with the following line.
double *ASCII_TABLE_READER::Refuse(const std::string &what, int column)
{
	error = column < static_cast<int>(columns.size())
		? Gv_Format("Line %d of %s: %s (%s).", line_number, name.c_str(), what.c_str(), columns[column].name.c_str())
		: Gv_Format("Line %d of %s: %s (value %d).", line_number, name.c_str(), what.c_str(), column + 1);
	return nullptr;
}
