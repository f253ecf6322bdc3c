// Reader of delimited text tables: the first line names the columns, every later line is
// one record of fields separated by blanks or tabs. Fields are found by column name (or
// 1-based column number) and come back as text, integer or double.
#pragma once

#include "core/dllist.h"

#include <cstdio>
#include <string>

class TABLE_FILE_READER
{
public:
	explicit TABLE_FILE_READER(const char *file_name);
	~TABLE_FILE_READER();
	TABLE_FILE_READER(const TABLE_FILE_READER &) = delete;
	TABLE_FILE_READER &operator=(const TABLE_FILE_READER &) = delete;

	int Is_Open() const { return file != nullptr; }
	// Size of the copies of whole lines: the longer of the first two lines plus 10. Lines
	// longer than that are still read whole.
	int Line_Length() const { return line_length; }

	// Reads one line as the column names; answers the number of columns.
	int Read_Header();
	// Reads the next line and makes its fields the current record. Answers the line (valid
	// until the next read), or null at the end of the file or on a line without fields.
	char *Read_Line();
	// Makes the fields of a text the current record; answers their number.
	int Split(const char *text);
	int Split_Buffer(const STRING_BUFFER *buffer);

	// 1-based position of the first column so named, ignoring letter case; 0 when none.
	int Column_Index(const char *name);

	// Field n of the line (split first when one is given, else of the current record): null,
	// 0 or 0.0 when there is no such field.
	const char *Field_Text_At(int n, const char *line = nullptr);
	long Field_Long_At(int n, const char *line = nullptr);
	double Field_Double_At(int n, const char *line = nullptr);
	const char *Field_Text(const char *column, const char *line = nullptr);
	long Field_Long(const char *column, const char *line = nullptr);
	double Field_Double(const char *column, const char *line = nullptr);

	// A new list with copies of the lines whose field in the column equals the key (text
	// ignoring letter case, numbers exactly), or null when none does. With remove set the
	// matching lines leave the source list.
	DLLIST<STRING_BUFFER> *Select_By_Text(const char *column, const char *key, DLLIST<STRING_BUFFER> *lines,
	                                      int remove);
	DLLIST<STRING_BUFFER> *Select_By_Long(const char *column, long key, DLLIST<STRING_BUFFER> *lines, int remove);
	DLLIST<STRING_BUFFER> *Select_By_Double(const char *column, double key, DLLIST<STRING_BUFFER> *lines,
	                                        int remove);

	// A new list of the consecutive lines, from the first one (read when none is given), that
	// share its value in the column; the file is left at the first line of the next group.
	// Null at the end of the file.
	DLLIST<STRING_BUFFER> *Read_Group_By_Text(const char *column, const STRING_BUFFER *first = nullptr);
	DLLIST<STRING_BUFFER> *Read_Group_By_Long(const char *column, const STRING_BUFFER *first = nullptr);
	DLLIST<STRING_BUFFER> *Read_Group_By_Double(const char *column, const STRING_BUFFER *first = nullptr);

private:
	// A value to look for in a column, of one of the three kinds.
	struct KEY
	{
		int kind; // 0 text, 1 long, 2 double
		int has_text;
		std::string text;
		long integer;
		double real;
	};
	KEY Key_Of(const char *column, int kind);
	int Matches(const char *column, const KEY &key);
	DLLIST<STRING_BUFFER> *Select(const char *column, const KEY &key, DLLIST<STRING_BUFFER> *lines, int remove);
	DLLIST<STRING_BUFFER> *Read_Group(const char *column, const STRING_BUFFER *first, int kind);
	STRING_BUFFER *Copy_Of(const char *line) const;

	int line_length = 10;
	DLLIST<STRING_BUFFER> column_names;
	DLLIST<STRING_BUFFER> fields;
	std::string line_buffer;
	FILE *file = nullptr;
};
