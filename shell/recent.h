// RECENT_FILES: the four projects opened last, most recent first, kept in lastfile.txt in
// the GVTEMP folder (one per line, empty lines for empty entries). ASCII_TABLE_READER:
// reads a text file row by row, each row a fixed number of numbers separated by blanks,
// tabs or commas.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

struct VALUE_RANGE;

class RECENT_FILES
{
public:
	enum { COUNT = 4 };

	RECENT_FILES() { Clear(); }
	void Clear();
	// Reads lastfile.txt; a missing file leaves the entries as they are. An entry whose
	// file cannot be opened becomes empty and keeps its place.
	void Read();
	// Writes lastfile.txt anew; a file that cannot be written is not reported.
	void Write() const;
	// Moves the path to the front (or inserts it there, dropping the last entry).
	void Add(const char *path);

	// Entry 1 to 4 ("" for an empty entry or a number outside 1 to 4).
	const char *Entry(int number) const;
	static std::string File_Path(); // lastfile.txt in the GVTEMP folder

private:
	std::string entries[COUNT];
};

// What a column of a table holds: its name in a fault ("Conductance"), and the range its
// values are taken in (core/valrange.h; null: any number).
struct TABLE_COLUMN
{
	std::string name;
	const VALUE_RANGE *range;
};

class ASCII_TABLE_READER
{
public:
	// With `columns` (one for each of the n numbers), each value is taken in its column's
	// range; a value outside it fails its row ("Line 3 of rates.txt: \"-5\" is out of range:
	// a conductance is 0 to 1e35 (Conductance)").
	ASCII_TABLE_READER(int n, const char *fileName, std::vector<TABLE_COLUMN> columns = {});
	~ASCII_TABLE_READER();
	ASCII_TABLE_READER(const ASCII_TABLE_READER &) = delete;
	ASCII_TABLE_READER &operator=(const ASCII_TABLE_READER &) = delete;

	// The next row as a new array of n doubles that the caller frees (delete[]), or null at
	// the end of the file and at a row that cannot be taken: fewer than n words, or one of
	// the first n not a number, all of it ("1x0" is none). Error() then says why; it stays
	// empty at the end of the file. Blank lines are passed over; words beyond the n-th are
	// ignored.
	double *Read_Row();
	// The rows are the periods of a schedule, the first two numbers a period's start and stop:
	// each period stops after it starts and starts where the one before it stops, and a row
	// where that order breaks fails, named by its line ("Line 4 of rates.txt: the start 12
	// is not where the period before it stops, 10 (Start)"). `chained`: the first number is
	// not read as a time, each period starting where the one before stops (the first at 0),
	// and the row holds that start.
	void Read_As_Schedule(int chained);
	// The line the last row was read from.
	int Line() const { return line_number; }
	void Close();
	int Is_Open() const { return file != nullptr; }
	// Why the file could not be opened or the last row could not be read, naming the file
	// and the line ("Line 3 of rates.txt: \"1x0\" is not a number (value 2)"); empty when
	// nothing went wrong.
	const std::string &Error() const { return error; }

private:
	// The fault of the current line: "Line 3 of rates.txt: <what> (<column>)"; null.
	double *Refuse(const std::string &what, int column);

	int n;
	FILE *file = nullptr;
	std::string name; // the file's name without its folder
	int line_number = 0;
	std::string error;
	std::vector<TABLE_COLUMN> columns;
	int schedule = 0, chained = 0;
	int rows = 0;             // rows read
	double previous_stop = 0.0; // of the row before
};
