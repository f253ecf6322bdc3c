// The fixed-line lists (fixing, releasing, intervals, keeping the indices in step with the
// grid) and the grid marks file: exact bytes, round trips and refused files.
#include "grid/fixlines.h"

#include "core/cube_def.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The flag belongs to the interval from this line to the next one in the list. The last entry
// starts no interval, and its flag is 0 throughout these tests.
struct ENTRY
{
	int line, flag;
	double coordinate;
	bool operator==(const ENTRY &o) const { return line == o.line && flag == o.flag && coordinate == o.coordinate; }
};

std::ostream &operator<<(std::ostream &out, const ENTRY &e)
{
	return out << "{" << e.line << ", " << e.flag << ", " << e.coordinate << "}";
}

// Entries and coordinates are two parallel arrays: index k in both means the same fixed line, so
// any change to a list must keep them in step.
std::vector<ENTRY> Entries(const FIXED_LINE_LIST &list)
{
	std::vector<ENTRY> entries;
	for (int k = 0; k < list.Count(); ++k)
		entries.push_back(ENTRY{list.entries[k].first_line, list.entries[k].selected, list.coordinates[k]});
	return entries;
}

// A model of 20 columns of 10 and 8 rows of 5, with the default lists.
class FixedLinesTest : public testing::Test
{
protected:
	MODEL_DOMAIN domain{20, 8, 1, 0.0, 0.0, 0.0, 10.0, 5.0, 1.0};
	FIXED_LINE_LIST columns, rows;
	// Direction 0 stands for the column lines and 1 for the row lines. The default lists hold just
	// the two outer lines: 0 and 20 for the columns, 0 and 8 for the rows.
	void SetUp() override
	{
		Create_Default_Fixed_Lines(columns, Grid_Lines(&domain, 0));
		Create_Default_Fixed_Lines(rows, Grid_Lines(&domain, 1));
	}
};

TEST_F(FixedLinesTest, FixingAndReleasingALineChangesOnlyItsEntry)
{
	EXPECT_EQ(Entries(columns), (std::vector<ENTRY>{{0, 0, 0.0}, {20, 0, 200.0}}));
	double fixed = 0.0;
	// A click near column line 10 fixes that line.
	ASSERT_EQ(Fix_Line(columns, &domain, 0, 101.0, &fixed), 1);
	EXPECT_EQ(fixed, 100.0);
	EXPECT_EQ(Entries(columns), (std::vector<ENTRY>{{0, 0, 0.0}, {10, 0, 100.0}, {20, 0, 200.0}}));
	// A fixed line is not fixed twice.
	EXPECT_EQ(Fix_Line(columns, &domain, 0, 99.0), 0);
	EXPECT_EQ(columns.Count(), 3);
	ASSERT_EQ(Release_Line(columns, 100.0), 1);
	EXPECT_EQ(Entries(columns), (std::vector<ENTRY>{{0, 0, 0.0}, {20, 0, 200.0}}));
	// The first and last lines stay.
	EXPECT_EQ(Release_Line(columns, 0.0), 0);
	EXPECT_EQ(columns.Count(), 2);
}

TEST_F(FixedLinesTest, AFixedIntervalSplitByANewLineGivesTwoFixedIntervals)
{
	Fix_Line(rows, &domain, 1, 10.0);
	ASSERT_EQ(Set_Interval_Flag(rows, 20.0, 1), 1);
	// 21 falls into the same interval as 20, so there is nothing to change and the result is 0.
	EXPECT_EQ(Set_Interval_Flag(rows, 21.0, 1), 0); // already fixed
	Fix_Line(rows, &domain, 1, 25.0);
	EXPECT_EQ(Entries(rows), (std::vector<ENTRY>{{0, 0, 0.0}, {2, 1, 10.0}, {5, 1, 25.0}, {8, 0, 40.0}}));
	// Releasing the line between them frees the merged interval.
	Release_Line(rows, 26.0);
	EXPECT_EQ(Entries(rows), (std::vector<ENTRY>{{0, 0, 0.0}, {2, 0, 10.0}, {8, 0, 40.0}}));
}

TEST_F(FixedLinesTest, ReleasingNextToTheLastLineReleasesTheInnerLineBeforeIt)
{
	for (double x : {50.0, 100.0, 150.0})
		Fix_Line(columns, &domain, 0, x);
	// The nearest entry is the last line at 200, which may not go. The inner line before it, 150,
	// is released in its place.
	Release_Line(columns, 199.0);
	EXPECT_EQ(Entries(columns), (std::vector<ENTRY>{{0, 0, 0.0}, {5, 0, 50.0}, {10, 0, 100.0}, {20, 0, 200.0}}));
	// On equal distance the later line goes.
	Release_Line(columns, 75.0);
	EXPECT_EQ(Entries(columns), (std::vector<ENTRY>{{0, 0, 0.0}, {5, 0, 50.0}, {20, 0, 200.0}}));
}

TEST_F(FixedLinesTest, IntervalsAreFoundFirstLastThenInnerAndMayShareTheirEnds)
{
	for (double x : {50.0, 100.0, 150.0})
		Fix_Line(columns, &domain, 0, x);
	// With lines at 0, 50, 100, 150 and 200 the intervals are numbered 0 to 3. A shared end goes
	// to the interval tried first: 150 gives 3 because the last interval is tried before the inner
	// ones, and 100 gives 1 rather than 2. Points outside the grid give -1.
	struct
	{
		double at;
		int interval;
	} cases[] = {{0.0, 0}, {50.0, 0}, {200.0, 3}, {150.0, 3}, {100.0, 1}, {120.0, 2}, {-1.0, -1}, {201.0, -1}};
	for (const auto &c : cases)
		EXPECT_EQ(Find_Interval(columns, c.at), c.interval) << c.at;
	EXPECT_TRUE(Is_Inner_Fixed_Line(columns, 100.0));
	EXPECT_FALSE(Is_Inner_Fixed_Line(columns, 200.0));
	// The two bounds may come in either order; 50 and 100 lie between 110 and 40.
	EXPECT_TRUE(Fixed_Line_Between(columns, 110.0, 40.0));
	// Fixed lines that lie on the bounds themselves do not count as between.
	EXPECT_FALSE(Fixed_Line_Between(columns, 100.0, 150.0));
}

// A grid edit leaves the stored indices as they were until the lists are brought in step. Removing
// the line at 40 moves 100 from index 10 to 9, and adding one at 15 moves it back to 10. The last
// line goes from 19 to 21, since both new lines lie before it. One call can cover several edits.
TEST_F(FixedLinesTest, BringingInStepFollowsTheCoordinatesOfTheFixedLines)
{
	Fix_Line(columns, &domain, 0, 100.0);
	domain.Delete_Column(40.0);
	Sync_Fixed_Lines(columns, &domain, 0);
	EXPECT_EQ(Entries(columns), (std::vector<ENTRY>{{0, 0, 0.0}, {9, 0, 100.0}, {19, 0, 200.0}}));
	domain.Insert_Column(15.0);
	domain.Insert_Column(115.0);
	Sync_Fixed_Lines(columns, &domain, 0);
	EXPECT_EQ(Entries(columns), (std::vector<ENTRY>{{0, 0, 0.0}, {10, 0, 100.0}, {21, 0, 200.0}}));
}

// ---------------------------------------------------------------- the marks file

std::string Written(const FIXED_LINE_LIST &columns, const FIXED_LINE_LIST &rows)
{
	char *text = nullptr;
	size_t size = 0;
	FILE *file = open_memstream(&text, &size);
	EXPECT_EQ(Write_Marks(file, columns, rows), 1);
	// The stream's buffer and size are sure to be current only after a flush or close, so the
	// string is built after this. The buffer then belongs to the caller and has to be freed.
	std::fclose(file);
	std::string written(text, size);
	std::free(text);
	return written;
}

int Read(const std::string &text, FIXED_LINE_LIST &columns, FIXED_LINE_LIST &rows, std::string &error)
{
	// fmemopen takes a non-const buffer, but in mode "r" the text is not written to, so the cast
	// does no harm.
	FILE *file = fmemopen(const_cast<char *>(text.data()), text.size(), "r");
	int read = Read_Marks(file, columns, rows, error);
	std::fclose(file);
	return read;
}

// The Step column holds the interval flag. The exponent in 1e+006 has three digits, where printf
// with %g would give 1e+06 on Linux, so the writer has to produce this form itself.
const char *const MARKS_TEXT = "\tData to mark the grid.\n\n\t\tX direction\n\n"
							   " The mark number: 3\n\n"
							   "  N Line Step Coordinate \n"
							   "  0    0    0 0\n"
							   "  1   10    1 250\n"
							   "  2   20    0 200.5\n"
							   "\n\t\tY direction\n\n"
							   " The mark number: 2\n\n"
							   "  N Line Step Coordinate \n"
							   "  0    0    0 0\n"
							   "  1    8    0 1e+006\n";

// The columns are filled by hand to get a set flag and a coordinate with a fraction, and the last
// row coordinate is raised to 1.0e6 to bring in an exponent.
TEST_F(FixedLinesTest, TheMarksFileHoldsBothDirectionsAsTheWriterLaysThemOut)
{
	columns.Free();
	columns.Append(0, 0, 0.0);
	columns.Append(10, 1, 250.0);
	columns.Append(20, 0, 200.5);
	rows.coordinates[1] = 1.0e6;
	EXPECT_EQ(Written(columns, rows), MARKS_TEXT);
	FIXED_LINE_LIST columns_read, rows_read;
	std::string error;
	ASSERT_EQ(Read(MARKS_TEXT, columns_read, rows_read, error), 1) << error;
	EXPECT_EQ(Entries(columns_read), Entries(columns));
	EXPECT_EQ(Entries(rows_read), Entries(rows));
	// Lines ending in "\r\n" read the same.
	std::string crlf;
	// Each line end is widened to two characters, so the reader must drop the "\r" in headings,
	// blank lines and numbers alike.
	for (char c : std::string(MARKS_TEXT))
		crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
	ASSERT_EQ(Read(crlf, columns_read, rows_read, error), 1) << error;
	EXPECT_EQ(Entries(columns_read), Entries(columns));
}

TEST_F(FixedLinesTest, AMarksFileWithoutColumnEntriesReadsBackWithoutThem)
{
	// With no entries the writer leaves out the column heading as well as the marks, and the
	// reader must not expect a heading after a count of 0.
	columns.Free();
	std::string text = Written(columns, rows);
	EXPECT_EQ(text, "\tData to mark the grid.\n\n\t\tX direction\n\n The mark number: 0\n\n"
					"\n\t\tY direction\n\n The mark number: 2\n\n  N Line Step Coordinate \n"
					"  0    0    0 0\n  1    8    0 40\n");
	FIXED_LINE_LIST columns_read, rows_read;
	std::string error;
	ASSERT_EQ(Read(text, columns_read, rows_read, error), 1) << error;
	EXPECT_EQ(columns_read.Count(), 0);
	EXPECT_EQ(Entries(rows_read), Entries(rows));
}

TEST(MarksFile, AFileThatDoesNotHoldMarksIsRefusedAndLeavesNoList)
{
	const std::string head = "\tData to mark the grid.\n\n\t\tX direction\n\n";
	const std::string good_rows = "\n\t\tY direction\n\n The mark number: 0\n\n";
	// A count must be 0 or at least 2, as a list needs both outer lines. The line numbers start at
	// 0, must increase and may not pass 500, so 501 is refused. A block also ends where the next
	// begins: the text cut after 16 characters has the Y heading but no count, and the X block is
	// the one reported.
	struct
	{
		const char *what;
		std::string text;
		const char *error;
	} cases[] = {
		{"no blocks", "hello\n", "The grid marks file cannot be read: it has no \"X direction\" block"},
		{"no count", head + good_rows.substr(0, 16), "The grid marks file cannot be read: the X direction block has no mark number"},
		{"count not a number", head + " The mark number: many\n", "The grid marks file cannot be read: line 5 does not give the number of marks"},
		{"one mark", head + " The mark number: 1\n\n  N Line Step Coordinate \n  0    0    0 0\n" + good_rows,
			"The grid marks file cannot be read: line 5 gives 1 marks"},
		{"too many marks", head + " The mark number: 100000000\n", "The grid marks file cannot be read: line 5 gives 100000000 marks"},
		{"no heading", head + " The mark number: 2\n\n  0    0    0 0\n  1    8    0 40\n" + good_rows,
			"The grid marks file cannot be read: line 7 is not the heading of the marks"},
		{"short", head + " The mark number: 3\n\n  N Line Step Coordinate \n  0    0    0 0\n",
			"The grid marks file cannot be read: the X direction block ends after 1 marks"},
		{"not a mark", head + " The mark number: 2\n\n  N Line Step Coordinate \n  0    0    0 0\n  one\n" + good_rows,
			"The grid marks file cannot be read: line 9 is not a mark"},
		{"letter in the coordinate", head + " The mark number: 2\n\n  N Line Step Coordinate \n  0    0    0 0\n  1    8    0 1x.2\n" + good_rows,
			"The grid marks file cannot be read: line 9 holds \"1x.2\" where its coordinate stands"},
		{"coordinate cut", head + " The mark number: 2\n\n  N Line Step Coordinate \n  0    0    0 0\n  1    8    0 2.5e\n" + good_rows,
			"The grid marks file cannot be read: line 9 holds \"2.5e\" where its coordinate stands"},
		{"two points", head + " The mark number: 2\n\n  N Line Step Coordinate \n  0    0    0 0\n  1    8    0 1.2.3\n" + good_rows,
			"The grid marks file cannot be read: line 9 holds \"1.2.3\" where its coordinate stands"},
		{"lines not increasing",
			head + " The mark number: 3\n\n  N Line Step Coordinate \n  0    0    0 0\n  1    8    0 40\n  2    8    0 80\n" +
				good_rows,
			"The grid marks file cannot be read: line 10 names grid line 8"},
		{"first line not 0", head + " The mark number: 2\n\n  N Line Step Coordinate \n  0    3    0 0\n  1    8    0 40\n" + good_rows,
			"The grid marks file cannot be read: line 8 names grid line 3"},
		{"beyond the grid", head + " The mark number: 2\n\n  N Line Step Coordinate \n  0    0    0 0\n  1  501    0 40\n" + good_rows,
			"The grid marks file cannot be read: line 9 names grid line 501"},
		{"flag not 0 or 1", head + " The mark number: 2\n\n  N Line Step Coordinate \n  0    0    7 0\n  1    8    0 40\n" + good_rows,
			"The grid marks file cannot be read: line 8 is not a mark"},
		{"no row block", head + " The mark number: 0\n\n", "The grid marks file cannot be read: it has no \"Y direction\" block"},
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.what);
		FIXED_LINE_LIST columns, rows;
		// The row list starts with an entry to show that a refused file also clears what the
		// caller's list held before, even when the fault lies in the X block.
		rows.Append(0, 0, 0.0);
		std::string error;
		EXPECT_EQ(Read(c.text, columns, rows, error), 0);
		// The whole message is compared, so changing its wording in the reader means changing this
		// table too.
		EXPECT_EQ(error, c.error);
		EXPECT_EQ(columns.Count(), 0);
		EXPECT_EQ(rows.Count(), 0);
	}
}

} // namespace
