// The pathline files of the particle-tracking engine: records placed in the model, one
// pathline per particle, repeated times dropped, and every malformed record refused with
// the line and the field named, leaving what was read before untouched.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "particles/pl_file.h"

namespace {

// Three columns from x = 100, four rows from y = 50, two layers.
PATHLINE_GRID Grid()
{
	PATHLINE_GRID grid;
	grid.columns = 3;
	grid.rows = 4;
	grid.layers = 2;
	grid.x0 = 100.0;
	grid.y0 = 50.0;
	return grid;
}

struct READ
{
	int answer;
	std::string why;
};

READ Read(const std::string &text, PATHLINE_LIST &list, PATHLINE_TIMES &times)
{
	FILE *file = fmemopen(const_cast<char *>(text.data()), text.size(), "r");
	std::string why;
	int answer = Read_Pathlines(file, "site.mpf", Grid(), list, times, why);
	std::fclose(file);
	return {answer, why};
}

std::vector<double> Times(PATHLINE *pathline)
{
	std::vector<double> times;
	for (PL_POINT *p = pathline->points.First(); p; p = pathline->points.Next())
		times.push_back(p->time);
	return times;
}

TEST(PathlineFile, RecordsArePlacedInTheModel)
{
	PATHLINE_LIST list;
	PATHLINE_TIMES times;
	const std::string text = "@ [ MODPATH 3.2 (TREF=   0.000000E+00 ) ]\r\n"
							 "      7  1.00000E+00  2.50000E+00  5.00000E-01  9.00000E+00 -1.50000E+01    3    1    1       4\r\n";
	READ read = Read(text, list, times);
	ASSERT_EQ(read.answer, PATHLINE_FILE_READ) << read.why;
	ASSERT_EQ(list.Count(), 1);
	PATHLINE *pathline = list.First();
	EXPECT_EQ(pathline->flags, PATHLINE_SHOWN | PATHLINE_TIME_MARKS);
	PL_POINT *p = pathline->points.First();
	EXPECT_DOUBLE_EQ(p->x, 101.0);
	EXPECT_DOUBLE_EQ(p->y, 52.5);
	EXPECT_DOUBLE_EQ(p->z, 9.0);
	EXPECT_DOUBLE_EQ(p->local_z, 0.5);
	EXPECT_DOUBLE_EQ(p->time, 15.0); // a backward time counts by its size
	EXPECT_EQ(p->column, 3);
	EXPECT_EQ(p->row, 4);   // the engine's first row is the model's last
	EXPECT_EQ(p->layer, 2); // the engine's first layer is the top one
	EXPECT_EQ(times.started, 1);
	EXPECT_DOUBLE_EQ(times.min, 15.0);
	EXPECT_DOUBLE_EQ(times.max, 15.0);
}

TEST(PathlineFile, ParticlesInterleaveAndRepeatedTimesGo)
{
	PATHLINE_LIST list;
	PATHLINE_TIMES times;
	const std::string text = "@ header\n"
							 "5 0 0 0 0 0 1 1 1\n"
							 "3 0 0 0 0 0 1 1 1\n"
							 "5 1 0 0 0 10 1 1 1\n"
							 "5 2 0 0 0 -10 1 1 1\n" // the same time by its size: dropped
							 "3 1 0 0 0 4 1 1 1 17\n"
							 "\n"
							 "5 3 0 0 0 20 1 1 1\n";
	ASSERT_EQ(Read(text, list, times).answer, PATHLINE_FILE_READ);
	ASSERT_EQ(list.Count(), 2); // in order of first appearance
	EXPECT_EQ(Times(list.First()), (std::vector<double>{0, 10, 20}));
	EXPECT_EQ(Times(list.Next()), (std::vector<double>{0, 4}));
	EXPECT_DOUBLE_EQ(list.First()->points.Go_To(3)->x, 103.0);
	EXPECT_DOUBLE_EQ(times.max, 20.0);

	// A file of headers only adds nothing; the same identifiers in a second file are new
	// particles.
	ASSERT_EQ(Read("@ [ MODPATH 3.2 ]\n@ more\n", list, times).answer, PATHLINE_FILE_READ);
	EXPECT_EQ(list.Count(), 2);
	ASSERT_EQ(Read("5 0 0 0 0 30 1 1 1\n", list, times).answer, PATHLINE_FILE_READ);
	EXPECT_EQ(list.Count(), 3);
	EXPECT_DOUBLE_EQ(times.max, 30.0);
}

TEST(PathlineFile, MalformedRecordsRefuseTheFile)
{
	struct CASE
	{
		const char *line;
		const char *why;
	};
	const CASE cases[] = {
		{"1 0 0 0 0 5 1 1", "line 3: the layer K is missing"},
		{"1 0 0 0 0 5 4 1 1", "line 3: the column J is not a valid number here (4)"},
		{"1 0 0 0 0 5 1 0 1", "line 3: the row I is not a valid number here (0)"},
		{"1 0 0 0 0 5 1 1 3", "line 3: the layer K is not a valid number here (3)"},
		{"1 0 0 0 0 nan 1 1 1", "line 3: the time is not a valid number here (nan)"},
		{"1 0 1e999 0 0 5 1 1 1", "line 3: y is not a valid number here (1e999)"},
		{"x 0 0 0 0 5 1 1 1", "line 3: the particle number is not a valid number here (x)"},
		{"99999999999 0 0 0 0 5 1 1 1", "line 3: the particle number is not a valid number here (99999999999)"},
		{"1 0 0 0 0 5 1.5 1 1", "line 3: the column J is not a valid number here (1.5)"},
		{"1 0 0 0 0 5E 1 1 1", "line 3: the time is not a valid number here (5E)"},
	};
	for (const CASE &c : cases)
	{
		PATHLINE_LIST list;
		list.Add(new PATHLINE);
		PATHLINE_TIMES times;
		times.Widen(3.0);
		std::string text = std::string("@ head\n2 0 0 0 0 1 1 1 1\n") + c.line + "\n";
		READ read = Read(text, list, times);
		EXPECT_EQ(read.answer, PATHLINE_FILE_BAD) << c.line;
		EXPECT_EQ(read.why, std::string("Pathline file site.mpf, ") + c.why) << c.line;
		// Nothing of the refused file is kept.
		EXPECT_EQ(list.Count(), 1) << c.line;
		EXPECT_DOUBLE_EQ(times.min, 3.0);
		EXPECT_DOUBLE_EQ(times.max, 3.0);
	}

	PATHLINE_LIST list;
	PATHLINE_TIMES times;
	READ read = Read("1 0 0 0 0 5 1 1 1 " + std::string(600, '7') + "\n", list, times);
	EXPECT_EQ(read.answer, PATHLINE_FILE_BAD);
	EXPECT_EQ(read.why, "Pathline file site.mpf, line 1: the line is longer than 512 characters");
	EXPECT_EQ(list.Count(), 0);
	EXPECT_EQ(times.started, 0);
}

TEST(PathlineFile, AMissingFileIsNoError)
{
	PATHLINE_LIST list;
	PATHLINE_TIMES times;
	std::string why;
	EXPECT_EQ(Read_Pathline_File("/nonexistent/site.mpb", Grid(), list, times, why), PATHLINE_FILE_MISSING);
	EXPECT_EQ(why, "");
	EXPECT_EQ(list.Count(), 0);
}

} // namespace
