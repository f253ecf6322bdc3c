/*
 * Reads a table one line at a time and cuts each line into a list of fields, the current record,
 * on which the lookups by number and by name work. Lookups by name also need the column names that
 * Read_Header stores; until then they find no column. Reading, splitting, selecting and grouping
 * all replace the current record, so a field's text holds only until the next of these. Selecting
 * and grouping build a key of one kind, compare each line with it and hand out new lists of copied
 * lines.
 */
#include "core/tblread.h"

#include "core/textline.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

const char delimiters[] = " \t";

// Characters of the line starting at the file's position, up to a line feed, a zero byte
// or the end of the file.
int Count_Line(FILE *file)
{
	int count = 0;
	// The character that ends the line is consumed too, so a second call counts the following
	// line.
	for (int c; (c = std::fgetc(file)) != EOF && c != '\n' && c != '\0';)
		++count;
	return count;
}

int Same_Text(const char *a, const char *b)
{
	// Two missing texts are equal, but a missing one differs from an empty one.
	if (!a || !b)
		return a == b;
	return strcasecmp(a, b) == 0;
}

} // namespace

TABLE_FILE_READER::TABLE_FILE_READER(const char *file_name)
{
	file = file_name ? std::fopen(file_name, "r") : nullptr;
	if (!file)
		return;
	int first = Count_Line(file);
	int second = Count_Line(file);
	// First lines of 12 and 30 characters give 40; an empty file gives 10.
	line_length = std::max(first, second) + 10;
	// Counting used up two lines; without going back the header would be lost.
	std::rewind(file);
}

TABLE_FILE_READER::~TABLE_FILE_READER()
{
	if (file)
		std::fclose(file);
}

int TABLE_FILE_READER::Read_Header()
{
	column_names.Clear();
	if (!Read_Line())
		return 0;
	for (STRING_BUFFER *field = fields.First(); field; field = fields.Next())
	{
		// The names are copied because the next line read clears the fields.
		STRING_BUFFER *name = new STRING_BUFFER(static_cast<int>(std::strlen(field->Text())) + 1);
		name->Set(field->Text());
		column_names.Add(name);
	}
	return column_names.Count();
}

char *TABLE_FILE_READER::Read_Line()
{
	if (!Gv_Read_Line(file, line_buffer))
		return nullptr;
	// A blank line gives null just as the end of the file does, so a loop that reads until null
	// stops there.
	if (Split(line_buffer.c_str()) == 0)
		return nullptr;
	return line_buffer.data();
}

int TABLE_FILE_READER::Split(const char *text)
{
	// The text may be one of the fields about to be dropped.
	std::string copy(text ? text : "");
	// The line feed goes first so that a carriage return before it becomes the last character: "a
	// b\r\n" is cut to "a b".
	copy = copy.substr(0, copy.find('\n'));
	if (!copy.empty() && copy.back() == '\r')
		copy.pop_back();
	fields.Clear();
	size_t at = 0;
	// A run of delimiters counts as one, so no field is ever empty: "a", two tabs and "b" make two
	// fields, and b is field 2.
	while ((at = copy.find_first_not_of(delimiters, at)) != std::string::npos)
	{
		size_t end = copy.find_first_of(delimiters, at);
		if (end == std::string::npos)
			end = copy.size();
		STRING_BUFFER *field = new STRING_BUFFER(static_cast<int>(end - at) + 1);
		field->Set(copy.substr(at, end - at).c_str());
		fields.Add(field);
		at = end;
	}
	return fields.Count();
}

int TABLE_FILE_READER::Split_Buffer(const STRING_BUFFER *buffer)
{
	return Split(buffer ? buffer->Text() : nullptr);
}

int TABLE_FILE_READER::Column_Index(const char *name)
{
	if (!name)
		return 0;
	// Counts along with the walk, so the result fits Field_Text_At directly, and 0 stays free for
	// a name not found.
	int index = 1;
	for (STRING_BUFFER *column = column_names.First(); column; column = column_names.Next(), ++index)
		if (strcasecmp(column->Text(), name) == 0)
			return index;
	return 0;
}

const char *TABLE_FILE_READER::Field_Text_At(int n, const char *line)
{
	if (line)
		Split(line);
	// Also catches the 0 that Column_Index gives for an unknown name.
	if (n < 1 || n > fields.Count())
		return nullptr;
	return fields.Go_To(n)->Text();
}

long TABLE_FILE_READER::Field_Long_At(int n, const char *line)
{
	const char *text = Field_Text_At(n, line);
	// Conversion stops at the first character that does not fit: "12.7" gives 12. Text without a
	// number gives 0, the same as a missing field.
	return text ? std::strtol(text, nullptr, 10) : 0;
}

double TABLE_FILE_READER::Field_Double_At(int n, const char *line)
{
	const char *text = Field_Text_At(n, line);
	return text ? std::strtod(text, nullptr) : 0.0;
}

const char *TABLE_FILE_READER::Field_Text(const char *column, const char *line)
{
	int n = Column_Index(column);
	// The line is split even when the column is unknown, so it becomes the current record either
	// way.
	if (line)
		Split(line);
	return n ? Field_Text_At(n) : nullptr;
}

long TABLE_FILE_READER::Field_Long(const char *column, const char *line)
{
	const char *text = Field_Text(column, line);
	return text ? std::strtol(text, nullptr, 10) : 0;
}

double TABLE_FILE_READER::Field_Double(const char *column, const char *line)
{
	const char *text = Field_Text(column, line);
	return text ? std::strtod(text, nullptr) : 0.0;
}

TABLE_FILE_READER::KEY TABLE_FILE_READER::Key_Of(const char *column, int kind)
{
	KEY key{kind, 0, std::string(), 0, 0.0};
	if (kind == 0)
	{
		const char *text = Field_Text(column);
		// Keeps a missing field apart from a text, so that a group begun by a record without the
		// field goes on only with records that lack it too.
		key.has_text = text != nullptr;
		key.text = text ? text : "";
	}
	else if (kind == 1)
		key.integer = Field_Long(column);
	else
		key.real = Field_Double(column);
	return key;
}

int TABLE_FILE_READER::Matches(const char *column, const KEY &key)
{
	// A missing field reads as 0 here, so a numeric key of 0 also matches records that lack the
	// column.
	if (key.kind == 1)
		return Field_Long(column) == key.integer;
	if (key.kind == 2)
		return Field_Double(column) == key.real;
	return Same_Text(Field_Text(column), key.has_text ? key.text.c_str() : nullptr);
}

STRING_BUFFER *TABLE_FILE_READER::Copy_Of(const char *line) const
{
	int length = static_cast<int>(std::strlen(line));
	// Room for the usual line length or for this line if longer: with 40 as the usual length, a
	// line of 55 characters gets 56.
	STRING_BUFFER *copy = new STRING_BUFFER(std::max(line_length, length) + 1);
	copy->Set(line);
	return copy;
}

DLLIST<STRING_BUFFER> *TABLE_FILE_READER::Select(const char *column, const KEY &key, DLLIST<STRING_BUFFER> *lines,
                                                 int remove)
{
	if (!lines || lines->Count() == 0)
		return nullptr;
	DLLIST<STRING_BUFFER> *result = new DLLIST<STRING_BUFFER>;
	STRING_BUFFER *line = lines->First();
	while (line)
	{
		Split(line->Text());
		if (!Matches(column, key))
		{
			line = lines->Next();
			continue;
		}
		// Copied before any removal, so the result does not depend on the source list.
		result->Add(Copy_Of(line->Text()));
		if (!remove)
		{
			line = lines->Next();
			continue;
		}
		// Removing the last line puts the list's cursor back on the one before it, which
		// has been looked at already.
		int was_last = lines->Position() == lines->Count();
		lines->Remove();
		// Relies on the cursor standing on the line after the removed one; a call of Next here
		// would skip that line unchecked.
		line = was_last ? nullptr : lines->Current();
	}
	if (result->Count() == 0)
	{
		delete result;
		return nullptr;
	}
	return result;
}

DLLIST<STRING_BUFFER> *TABLE_FILE_READER::Select_By_Text(const char *column, const char *key,
                                                         DLLIST<STRING_BUFFER> *lines, int remove)
{
	// Checked first because the key becomes a std::string, which cannot be made from null.
	if (!key)
		return nullptr;
	return Select(column, KEY{0, 1, key, 0, 0.0}, lines, remove);
}

DLLIST<STRING_BUFFER> *TABLE_FILE_READER::Select_By_Long(const char *column, long key, DLLIST<STRING_BUFFER> *lines,
                                                         int remove)
{
	return Select(column, KEY{1, 0, std::string(), key, 0.0}, lines, remove);
}

DLLIST<STRING_BUFFER> *TABLE_FILE_READER::Select_By_Double(const char *column, double key,
                                                           DLLIST<STRING_BUFFER> *lines, int remove)
{
	return Select(column, KEY{2, 0, std::string(), 0, key}, lines, remove);
}

DLLIST<STRING_BUFFER> *TABLE_FILE_READER::Read_Group(const char *column, const STRING_BUFFER *first, int kind)
{
	// The key comes from the group's first line, whichever line was split last.
	std::string first_line;
	if (first)
	{
		first_line = first->Text();
		Split(first_line.c_str());
	}
	else
	{
		if (!Read_Line())
			return nullptr;
		// Copied because the next read overwrites the line buffer.
		first_line = line_buffer;
	}
	// Taken from the current record, so it must come before the loop splits another line.
	KEY key = Key_Of(column, kind);
	DLLIST<STRING_BUFFER> *group = new DLLIST<STRING_BUFFER>;
	group->Add(Copy_Of(first_line.c_str()));
	for (;;)
	{
		// Noted before each read so that a line of another group can be given back. With keys A,
		// A, B the first call returns two lines and the next call starts at B.
		long position = file ? std::ftell(file) : -1;
		// A line without fields ends the group as the end of the file does, and is not given back.
		if (!Read_Line())
			return group;
		if (!Matches(column, key))
		{
			// The next group starts with this line.
			std::fseek(file, position, SEEK_SET);
			// The current record is now the next group's first line, not a line of the group
			// returned.
			return group;
		}
		group->Add(Copy_Of(line_buffer.c_str()));
	}
}

DLLIST<STRING_BUFFER> *TABLE_FILE_READER::Read_Group_By_Text(const char *column, const STRING_BUFFER *first)
{
	return Read_Group(column, first, 0);
}

DLLIST<STRING_BUFFER> *TABLE_FILE_READER::Read_Group_By_Long(const char *column, const STRING_BUFFER *first)
{
	return Read_Group(column, first, 1);
}

DLLIST<STRING_BUFFER> *TABLE_FILE_READER::Read_Group_By_Double(const char *column, const STRING_BUFFER *first)
{
	return Read_Group(column, first, 2);
}
