/*
 * Writes small text and binary grids to test files, reads them back through SURFER_GRID and
 * compares header, values and error texts with what went in. Open comes first and accepts or
 * refuses the header; Next_Value then hands out the values row by row until it answers null. Null
 * means either the end or a refusal, and Failed tells which. A bad value in a file can therefore
 * show up only after Open has succeeded and some values are out. The last tests check that the
 * reader closes its file and that it agrees with grids written by GDAL.
 */
#include "grid/surfgrid.h"

#include "gridfiles.h"

#include <gtest/gtest.h>

#include <dirent.h>

namespace {

// Every value the grid hands out, until it answers null.
std::vector<double> All_Values(SURFER_GRID &grid)
{
	std::vector<double> values;
	while (const double *v = grid.Next_Value())
		values.push_back(*v);
	return values;
}

int Open_Descriptors()
{
	// The count includes the entries "." and ".." and the descriptor that opendir itself holds, so
	// three open files give 6. That surplus is the same on each call, so only the difference
	// between two counts means anything. Without /proc the answer is 0.
	int n = 0;
	if (DIR *d = opendir("/proc/self/fd"))
	{
		while (readdir(d))
			++n;
		closedir(d);
	}
	return n;
}

// Two rows of 25 values: 1..25 and 101..125, laid out as the layout function says.
std::string Dsaa_25_By_2(const std::string &end, int per_line, bool separators)
{
	std::string text = "DSAA" + end + "25 2" + end + "0 24" + end + "10 20" + end + "1 125" + end;
	for (int r = 0; r < 2; ++r)
	{
		for (int i = 0; i < 25; ++i)
		{
			text += std::to_string(r * 100 + i + 1);
			// A line ends after per_line values and also at the end of the row: 10 gives lines of
			// 10, 10 and 5, and 7 gives 7, 7, 7 and 4. With 25 both conditions meet on the last
			// value and still add one line end.
			text += (i + 1) % per_line == 0 || i == 24 ? end : " ";
		}
		if (separators)
			text += end;
	}
	return text;
}

} // namespace

TEST(SurferGrid, TextRowsAreReadAsNumbersWhateverTheirLineLayout)
{
	std::vector<double> expected;
	for (int r = 0; r < 2; ++r)
		for (int i = 0; i < 25; ++i)
			expected.push_back(r * 100 + i + 1);
	struct CASE
	{
		const char *what;
		std::string text;
	} cases[] = {
		{"lines of 10, 10 and 5 with blank separators", Dsaa_25_By_2("\n", 10, true)},
		{"no blank separators", Dsaa_25_By_2("\n", 10, false)},
		{"a row per line", Dsaa_25_By_2("\n", 25, false)},
		{"a value per line, CR LF", Dsaa_25_By_2("\r\n", 1, true)},
		{"lines of 7, CR LF, no separators", Dsaa_25_By_2("\r\n", 7, false)},
	};
	for (const CASE &c : cases)
	{
		SURFER_GRID grid;
		ASSERT_EQ(grid.Open(Write_File("layout.grd", c.text).c_str()), 1) << c.what << ": " << grid.Error_Text();
		EXPECT_EQ(grid.Format(), 0);
		EXPECT_EQ(grid.Columns(), 25);
		EXPECT_EQ(grid.Rows(), 2);
		EXPECT_EQ(grid.X_Min(), 0.0);
		EXPECT_EQ(grid.X_Max(), 24.0);
		EXPECT_EQ(grid.Y_Min(), 10.0);
		EXPECT_EQ(grid.Y_Max(), 20.0);
		EXPECT_EQ(grid.Z_Max(), 125.0);
		EXPECT_EQ(All_Values(grid), expected) << c.what;
		EXPECT_EQ(grid.Failed(), 0) << c.what;
		EXPECT_EQ(grid.Next_Value(), nullptr);
		EXPECT_EQ(grid.Next_Value(), nullptr);
	}
}

TEST(SurferGrid, ValuesComeOutUnchangedAndTheEndStaysTheEnd)
{
	// Header numbers with text after them; values with signs and exponents.
	std::string path = Write_File("values.grd",
		"DSAA\n2 2 nodes\n-1.5 1.5 x\n0 3\n-2 1e38\n1.0e38 -2\n+3.25 1.70141e38\n");
	SURFER_GRID grid;
	ASSERT_EQ(grid.Open(path.c_str()), 1) << grid.Error_Text();
	EXPECT_EQ(grid.X_Min(), -1.5);
	EXPECT_EQ(grid.Y_Max(), 3.0);
	// The header's z range does not limit the values: 1.70141e38 lies above the stated maximum of
	// 1e38 and still comes out as it was written.
	EXPECT_EQ(All_Values(grid), (std::vector<double>{1.0e38, -2.0, 3.25, 1.70141e38}));
	for (int i = 0; i < 3; ++i)
		EXPECT_EQ(grid.Next_Value(), nullptr);
	EXPECT_EQ(grid.Failed(), 0);
}

TEST(SurferGrid, BinaryFieldsAtTheirOffsets)
{
	const double range[6] = {-10.0, 10.0, 100.0, 130.0, -1.0, 7.5};
	std::string bytes = Dsbb_Bytes(3, 4, range, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 7.5f});
	// The header takes 56 bytes: 4 for the identifier, 2 for each count and 8 for each of the six
	// range limits. The 12 values follow as 4-byte floats.
	ASSERT_EQ(bytes.size(), 56u + 12 * 4);
	SURFER_GRID grid;
	ASSERT_EQ(grid.Open(Write_File("b.grd", bytes).c_str()), 1) << grid.Error_Text();
	EXPECT_EQ(grid.Format(), 1);
	EXPECT_EQ(grid.Columns(), 3);
	EXPECT_EQ(grid.Rows(), 4);
	EXPECT_EQ(grid.X_Min(), -10.0);
	EXPECT_EQ(grid.X_Max(), 10.0);
	EXPECT_EQ(grid.Y_Min(), 100.0);
	EXPECT_EQ(grid.Y_Max(), 130.0);
	EXPECT_EQ(grid.Z_Min(), -1.0);
	EXPECT_EQ(grid.Z_Max(), 7.5);
	EXPECT_EQ(All_Values(grid), (std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 7.5}));
	EXPECT_EQ(grid.Next_Value(), nullptr);
	EXPECT_EQ(grid.Failed(), 0);
}

TEST(SurferGrid, LargeBinaryGridIsReadAcrossBlocks)
{
	const double range[6] = {0, 1, 0, 1, 0, 1};
	std::vector<float> values(300 * 200);
	// Multiples of 0.25 up to 14999.75 are exact in a float, so the values can be compared for
	// equality after widening to double.
	for (size_t i = 0; i < values.size(); ++i)
		values[i] = static_cast<float>(i) * 0.25f;
	SURFER_GRID grid;
	ASSERT_EQ(grid.Open(Write_File("big.grd", Dsbb_Bytes(300, 200, range, values)).c_str()), 1);
	std::vector<double> read = All_Values(grid);
	ASSERT_EQ(read.size(), values.size());
	for (size_t i = 0; i < values.size(); ++i)
		ASSERT_EQ(read[i], values[i]) << i;
}

TEST(SurferGrid, BadFilesAreRefusedNamingTheFile)
{
	const double range[6] = {0, 1, 0, 1, 0, 1};
	std::string big_count = Dsbb_Bytes(2, 2, range, {1, 2, 3, 4});
	// Bytes 4 and 5 hold the column count, low byte first. 40000 does not fit a signed 16-bit
	// number and reads as 40000 - 65536 = -25536.
	big_count[4] = static_cast<char>(40000 & 0xff);
	big_count[5] = static_cast<char>(40000 >> 8);
	const float nan = std::nanf("");
	// Text is checked a row at a time: "1 2x" hands out nothing, although the 1 is good, and a bad
	// second row still lets the 2 values of the first one out. Binary values are checked one by
	// one, so the 1 before a NaN comes out, but a file too short for its counts is refused by
	// Open. A header number missing from its line is not taken from the next line, while values
	// may run over line ends. A count too large to hold is reported as 32768.
	struct CASE
	{
		const char *name;
		std::string bytes;
		int opens;      // the header is accepted
		size_t values;  // values handed out before the refusal
		const char *why;
	} cases[] = {
		{"lower.grd", "dsaa\n2 2\n0 1\n0 1\n0 1\n1 2 3 4\n", 0, 0, "is not a Surfer grid"},
		{"one_row.grd", "DSAA\n5 1\n0 1\n0 1\n0 1\n1 2 3 4 5\n", 0, 0,
			"gives 1 as its number of rows; a grid has 2 to 32767."},
		{"huge.grd", "DSAA\n30000 30000\n0 1\n0 1\n0 1\n1\n", 0, 0,
			"has 30000 by 30000 nodes; a grid has at most 16777216."},
		{"overflow.grd", "DSAA\n99999999999999999999 2\n0 1\n0 1\n0 1\n", 0, 0,
			"gives 32768 as its number of columns; a grid has 2 to 32767."},
		{"no_rows.grd", "DSAA\n5\n0 1\n0 1\n0 1\n", 0, 0, "does not state its number of rows."},
		// A header number with a letter in it is none, not its leading digits.
		{"letter_count.grd", "DSAA\n2O 2\n0 1\n0 1\n0 1\n", 0, 0,
			"states its number of columns as \"2O\" on line 2, which is not a whole number."},
		{"letter_range.grd", "DSAA\n2 2\n0 1\n0 1x.2\n0 1\n", 0, 0,
			"states its y maximum as \"1x.2\" on line 4, which is not a number."},
		{"no_ymax.grd", "DSAA\n2 2\n0 1\n0\n0 1\n", 0, 0, "does not state its y maximum."},
		{"nan_x.grd", "DSAA\n2 2\nnan 1\n0 1\n0 1\n1 2 3 4\n", 0, 0, "x minimum that is not a finite number."},
		{"short.grd", "DSAA\n2 3\n0 1\n0 1\n0 1\n1 2\n\n3\n", 1, 2, "ends after 3 of its 6 values."},
		{"nan.grd", "DSAA\n2 2\n0 1\n0 1\n0 1\n1 2\nnan 4\n", 1, 2,
			"holds \"nan\" as value 3 (row 2, column 1), which is not a finite number."},
		{"huge_value.grd", "DSAA\n2 2\n0 1\n0 1\n0 1\n1 2\n3 1e999\n", 1, 2, "which is not a finite number."},
		{"word.grd", "DSAA\n2 2\n0 1\n0 1\n0 1\n1 2x\n", 1, 0,
			"holds \"2x\" as value 2 (row 1, column 2), which is not a number."},
		{"count.grd", big_count, 0, 0, "gives -25536 as its number of columns"},
		{"b_short.grd", Dsbb_Bytes(2, 2, range, {1, 2, 3}), 0, 0, "holds 3 of its 4 values."},
		{"b_nan.grd", Dsbb_Bytes(2, 2, range, {1, nan, 3, 4}), 1, 1, "not a finite number (row 1, column 2)."},
		{"b_header.grd", std::string("DSBB\x02\x00\x02\x00", 8), 0, 0, "ends inside its header."},
	};
	for (const CASE &c : cases)
	{
		std::string path = Write_File(c.name, c.bytes);
		SURFER_GRID grid;
		EXPECT_EQ(grid.Open(path.c_str()), c.opens) << c.name;
		EXPECT_EQ(All_Values(grid).size(), c.values) << c.name;
		EXPECT_EQ(grid.Next_Value(), nullptr) << c.name;
		EXPECT_EQ(grid.Failed(), 1) << c.name;
		EXPECT_NE(grid.Error_Text().find("The Surfer grid file " + path + " "), std::string::npos) << grid.Error_Text();
		EXPECT_NE(grid.Error_Text().find(c.why), std::string::npos) << c.name << ": " << grid.Error_Text();
	}
	// This reads the count.grd that the loop above has written. The refused column count can still
	// be asked for, while the format stays -1.
	SURFER_GRID count;
	count.Open(Test_Path("count.grd").c_str());
	EXPECT_EQ(count.Columns(), -25536);
	EXPECT_EQ(count.Format(), -1);

	SURFER_GRID missing;
	EXPECT_EQ(missing.Open(Test_Path("none.grd").c_str()), 0);
	EXPECT_EQ(missing.Error_Text(), "The Surfer grid file " + Test_Path("none.grd") + " cannot be opened.");
}

TEST(SurferGrid, AnOpenFileIsClosedWithTheReader)
{
	std::string path = Write_File("open.grd", Dsaa_25_By_2("\n", 10, true));
	int before = Open_Descriptors();
	{
		SURFER_GRID grid;
		ASSERT_EQ(grid.Open(path.c_str()), 1);
		// Only one of the 50 values is read, so the file is still open when the scope ends and the
		// destructor has to close it.
		grid.Next_Value();
		EXPECT_EQ(Open_Descriptors(), before + 1);
	}
	EXPECT_EQ(Open_Descriptors(), before);
}

TEST(SurferGrid, GridsWrittenByGdalAreReadFromYMinUpward)
{
	SKIP_WITHOUT_GDAL("gdal_translate");
	// 4 columns by 3 rows of 2 by 2 cells from (100, 50); the file lists the top row first.
	std::string asc = Write_File("gdal.asc",
		"ncols 4\nnrows 3\nxllcorner 100\nyllcorner 50\ncellsize 2\n"
		"9 10 11 12.5\n5 6 7 8\n1 2 3 -4.25\n");
	// The rows are those of the text above in reverse order, because a Surfer grid starts at the
	// lowest y.
	const std::vector<double> from_y_min = {1, 2, 3, -4.25, 5, 6, 7, 8, 9, 10, 11, 12.5};
	for (const char *format : {"GSAG", "GSBG"})
	{
		std::string out = Test_Path(std::string("gdal_") + format + ".grd"), said;
		ASSERT_EQ(Run_Gdal("gdal_translate", {"-q", "-of", format, asc, out}, &said), 0) << said;
		SURFER_GRID grid;
		ASSERT_EQ(grid.Open(out.c_str()), 1) << grid.Error_Text();
		EXPECT_EQ(grid.Format(), format[2] == 'A' ? 0 : 1);
		EXPECT_EQ(grid.Columns(), 4);
		EXPECT_EQ(grid.Rows(), 3);
		// Nodes at the cell centres.
		EXPECT_EQ(grid.X_Min(), 101.0);
		// The outer cells' centres lie half a cell inside the edges: 100 + 1 = 101 for the first
		// column and 101 + 3 * 2 = 107 for the last; in y, 51 and 51 + 2 * 2 = 55.
		EXPECT_EQ(grid.X_Max(), 107.0);
		EXPECT_EQ(grid.Y_Min(), 51.0);
		EXPECT_EQ(grid.Y_Max(), 55.0);
		EXPECT_EQ(All_Values(grid), from_y_min) << format;
		EXPECT_EQ(grid.Failed(), 0);
	}
}
