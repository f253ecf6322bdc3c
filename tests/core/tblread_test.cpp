/*
 * Exercises TABLE_FILE_READER on small tables of blank- and tab-separated words: fields taken by
 * column name or by number, lines read whole, lines selected from a list, and runs of equal lines
 * gathered from the file. A reader has one current record, which Read_Line, Split and the numbered
 * field calls given a line replace, so the order of calls decides which line a field comes from.
 * The tests read the header before they look up names. Lists handed out by the selecting and
 * grouping calls are deleted here by the caller.
 */
#include "core/tblread.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

class TableReader : public testing::Test
{
protected:
	// Writes the table to a file of this test and answers its name.
	std::string Table(const std::string &text)
	{
		// The process id keeps two runs of the program at once apart, and the test's name below
		// keeps the tests of one run apart.
		std::filesystem::path folder = std::filesystem::temp_directory_path() / ("gv_tblread_test_" + std::to_string(getpid()));
		std::filesystem::create_directories(folder);
		path = (folder / testing::UnitTest::GetInstance()->current_test_info()->name()).string();
		std::ofstream(path, std::ios::binary) << text;
		return path;
	}
	void TearDown() override
	{
		// Tests that never call Table leave path empty and have nothing to remove. The shared
		// folder stays.
		if (!path.empty())
			std::filesystem::remove(path);
	}
	std::string path;
};

// Gives an empty vector for a null list as well as for an empty one, so a test that cares about
// the difference has to check the pointer itself.
std::vector<std::string> Texts(DLLIST<STRING_BUFFER> *list)
{
	std::vector<std::string> texts;
	if (list)
		for (STRING_BUFFER *b = list->First(); b; b = list->Next())
			texts.push_back(b->Text());
	return texts;
}

DLLIST<STRING_BUFFER> *List_Of(std::vector<std::string> lines)
{
	DLLIST<STRING_BUFFER> *list = new DLLIST<STRING_BUFFER>;
	for (const std::string &line : lines)
	{
		// One place more than the text, for the closing zero: "A 1 0.5" has 7 characters and asks
		// for 8.
		STRING_BUFFER *b = new STRING_BUFFER(static_cast<int>(line.size()) + 1);
		b->Set(line.c_str());
		list->Add(b);
	}
	return list;
}

using Lines = std::vector<std::string>;

TEST_F(TableReader, FieldsByColumnNameIgnoringCase)
{
	// The file's name is a temporary that is gone after this statement, so its pointer is good
	// only while the constructor runs.
	TABLE_FILE_READER reader(Table("Well_Name X_Location\tY_Location\nW1 100.5   200\n").c_str());
	ASSERT_TRUE(reader.Is_Open());
	ASSERT_EQ(reader.Read_Header(), 3);
	ASSERT_NE(reader.Read_Line(), nullptr);
	EXPECT_DOUBLE_EQ(reader.Field_Double("x_location"), 100.5);
	EXPECT_EQ(reader.Field_Long("Y_Location"), 200);
	EXPECT_STREQ(reader.Field_Text("WELL_NAME"), "W1");
	// A column that is not in the header gives null as text but plain 0 as a number, which a
	// caller cannot tell from a stored 0.
	EXPECT_EQ(reader.Field_Text("Depth"), nullptr);
	EXPECT_EQ(reader.Field_Long("Depth"), 0);
	EXPECT_EQ(reader.Field_Double("Depth"), 0.0);
	// Columns count from 1, which leaves 0 free to mean "no such column".
	EXPECT_EQ(reader.Column_Index("y_location"), 3);
	EXPECT_EQ(reader.Column_Index(nullptr), 0);
	EXPECT_EQ(reader.Read_Line(), nullptr);
}

TEST_F(TableReader, FieldsByNumberOfAnyLine)
{
	// A reader without a file can still split lines that are handed to it.
	TABLE_FILE_READER reader(nullptr);
	// A null text means the line has no field n. Numbers come from the leading part of a field:
	// "12abc" gives 12, and "-3.5e2" gives -3 as an integer, which stops at the point, but -350 as
	// a real.
	struct Case
	{
		const char *line;
		int n;
		const char *text;
		long integer;
		double real;
	} cases[] = {
		{"a  b", 2, "b", 0, 0.0},
		{"\t a \t b \t", 1, "a", 0, 0.0},
		{"x 12abc", 2, "12abc", 12, 12.0},
		{"x -3.5e2", 2, "-3.5e2", -3, -350.0},
		{"x +7", 2, "+7", 7, 7.0},
		{"x y", 3, nullptr, 0, 0.0},
		{"x y", 0, nullptr, 0, 0.0},
		{"x y\r\n", 2, "y", 0, 0.0},
	};
	for (const Case &c : cases)
	{
		const char *text = reader.Field_Text_At(c.n, c.line);
		if (c.text)
			EXPECT_STREQ(text, c.text) << c.line;
		else
			EXPECT_EQ(text, nullptr) << c.line;
		EXPECT_EQ(reader.Field_Long_At(c.n, c.line), c.integer) << c.line;
		EXPECT_DOUBLE_EQ(reader.Field_Double_At(c.n, c.line), c.real) << c.line;
	}
	// A blank line also replaces the current record, so field 1 of the last case is no longer
	// there afterwards.
	EXPECT_EQ(reader.Split("   \t "), 0);
	EXPECT_EQ(reader.Field_Text_At(1), nullptr);
	// A line given makes it the current record.
	reader.Field_Text_At(1, "p q r");
	EXPECT_STREQ(reader.Field_Text_At(3), "r");
	// Splitting one of the current fields is safe.
	EXPECT_EQ(reader.Split(reader.Field_Text_At(2)), 1);
	EXPECT_STREQ(reader.Field_Text_At(1), "q");
}

TEST_F(TableReader, LongerLinesAreReadWhole)
{
	std::string header(20, 'h');
	std::string second(50, 's');
	std::string long_line(100, 'x');
	TABLE_FILE_READER reader(Table(header + "\n" + second + "\n" + long_line + "\nlast\n").c_str());
	// The third line's 100 characters exceed this length of 60, so the length must not act as a
	// limit on what Read_Line returns.
	EXPECT_EQ(reader.Line_Length(), 60);
	EXPECT_EQ(reader.Read_Header(), 1);
	EXPECT_STREQ(reader.Read_Line(), second.c_str());
	EXPECT_STREQ(reader.Read_Line(), long_line.c_str());
	EXPECT_STREQ(reader.Field_Text_At(1), long_line.c_str());
	EXPECT_STREQ(reader.Read_Line(), "last");
	EXPECT_EQ(reader.Read_Line(), nullptr);
}

TEST_F(TableReader, BlankLineEndsReading)
{
	// The third line holds only a blank, a tab and the line end. It counts as blank and hides "B
	// 2" behind it. The carriage returns are not part of the lines read.
	TABLE_FILE_READER reader(Table("Name Value\r\nA 1\r\n \t \r\nB 2\r\n").c_str());
	EXPECT_EQ(reader.Read_Header(), 2);
	Lines read;
	while (char *line = reader.Read_Line())
		read.push_back(line);
	EXPECT_EQ(read, (Lines{"A 1"}));
}

TEST_F(TableReader, MissingFileReadsNothing)
{
	TABLE_FILE_READER reader("/nonexistent/folder/wells.txt");
	EXPECT_FALSE(reader.Is_Open());
	EXPECT_EQ(reader.Read_Header(), 0);
	EXPECT_EQ(reader.Read_Line(), nullptr);
	EXPECT_EQ(reader.Read_Group_By_Text("Name"), nullptr);
}

TEST_F(TableReader, SelectCopiesAndRemovesMatchingLines)
{
	// The file supplies only the header, which tells the selecting calls where a column stands.
	// The lines to select from come from the lists built below.
	TABLE_FILE_READER reader(Table("Well_Name Screen_No Rate\n").c_str());
	ASSERT_EQ(reader.Read_Header(), 3);
	const Lines wells = {"A 1 0.5", "B 2 1.5", "a 2 0.5"};
	// kind picks the call: 0 by text, 1 by long, 2 by double, and only the matching one of text,
	// integer and real is used. Text matches whatever its case, so "A" also takes "a 2 0.5". A
	// missing column selects nothing and removes nothing, even with remove set.
	struct Case
	{
		const char *what;
		int kind;
		const char *column;
		const char *text;
		long integer;
		double real;
		int remove;
		Lines selected, left;
	} cases[] = {
		{"text, removed", 0, "Well_Name", "A", 0, 0, 1, {"A 1 0.5", "a 2 0.5"}, {"B 2 1.5"}},
		{"text, kept", 0, "well_name", "b", 0, 0, 0, {"B 2 1.5"}, wells},
		{"text, none", 0, "Well_Name", "C", 0, 0, 1, {}, wells},
		{"text, missing column", 0, "Depth", "A", 0, 0, 1, {}, wells},
		{"long, removing the last line", 1, "Screen_No", nullptr, 2, 0, 1, {"B 2 1.5", "a 2 0.5"}, {"A 1 0.5"}},
		{"double, every line", 2, "Rate", nullptr, 0, 0.5, 1, {"A 1 0.5", "a 2 0.5"}, {"B 2 1.5"}},
		{"double, exact only", 2, "Rate", nullptr, 0, 0.50001, 1, {}, wells},
	};
	for (const Case &c : cases)
	{
		// A fresh source for each case, because remove takes lines out of it.
		DLLIST<STRING_BUFFER> *source = List_Of(wells);
		DLLIST<STRING_BUFFER> *selected =
			c.kind == 0   ? reader.Select_By_Text(c.column, c.text, source, c.remove)
			: c.kind == 1 ? reader.Select_By_Long(c.column, c.integer, source, c.remove)
			              : reader.Select_By_Double(c.column, c.real, source, c.remove);
		// No match answers null, not an empty list. Texts gives {} for both, so the pointer is
		// checked here.
		if (c.selected.empty())
		{
			EXPECT_EQ(selected, nullptr) << c.what;
		}
		EXPECT_EQ(Texts(selected), c.selected) << c.what;
		EXPECT_EQ(Texts(source), c.left) << c.what;
		if (selected)
		{
			// A selected line has room for a full line of the reader, not just for its own text.
			EXPECT_EQ(selected->First()->Capacity(), reader.Line_Length() + 1) << c.what;
		}
		delete selected;
		delete source;
	}
	DLLIST<STRING_BUFFER> empty;
	EXPECT_EQ(reader.Select_By_Long("Screen_No", 1, &empty, 1), nullptr);
	DLLIST<STRING_BUFFER> *source = List_Of(wells);
	EXPECT_EQ(reader.Select_By_Text("Well_Name", nullptr, source, 1), nullptr);
	delete source;
}

TEST_F(TableReader, GroupsOfConsecutiveLines)
{
	TABLE_FILE_READER reader(Table("Well_Name Screen_No\n"
	                               "A 1\n"
	                               "a 1\n"
	                               "B 1\n"
	                               "B 2\n"
	                               "B 2\n"
	                               "C 3\n")
	                             .c_str());
	ASSERT_EQ(reader.Read_Header(), 2);
	std::vector<Lines> groups;
	// A group ends only when a line with another value has been read, and that line must open the
	// next group: "B 1" ends the group of "A 1" and "a 1" and then comes first in the second one.
	while (DLLIST<STRING_BUFFER> *group = reader.Read_Group_By_Text("Well_Name"))
	{
		groups.push_back(Texts(group));
		delete group;
	}
	EXPECT_EQ(groups, (std::vector<Lines>{{"A 1", "a 1"}, {"B 1", "B 2", "B 2"}, {"C 3"}}));
}

TEST_F(TableReader, GroupsByNumberFromAGivenFirstLine)
{
	TABLE_FILE_READER reader(Table("Name Screen Top\nA 2 1.5\nB 2 1.5\nC 3 2.5\n").c_str());
	ASSERT_EQ(reader.Read_Header(), 3);
	STRING_BUFFER first;
	first.Set("Z 2 1.5");
	// Makes the current record one with Screen 9. The group must still take its value, 2, from the
	// first line it is given.
	reader.Split("unrelated 9 9");
	DLLIST<STRING_BUFFER> *group = reader.Read_Group_By_Long("Screen", &first);
	EXPECT_EQ(Texts(group), (Lines{"Z 2 1.5", "A 2 1.5", "B 2 1.5"}));
	delete group;
	// "C 3 2.5" ended the group by Screen and was held back. It opens this group although the
	// column is now another.
	group = reader.Read_Group_By_Double("Top");
	EXPECT_EQ(Texts(group), (Lines{"C 3 2.5"}));
	delete group;
	EXPECT_EQ(reader.Read_Group_By_Double("Top"), nullptr);
}

} // namespace
