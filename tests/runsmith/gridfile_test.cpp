// Grid files of the main program read for the coordinates of an XY(Z) value export.
#include "runsmith/gridfile.h"

#include "tests/runsmith/rsfix.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sys/stat.h>
#include <utility>

namespace {

struct GRID
{
	int ncol, nrow, nlay;
	// Elevation of surface s (0 the bottom), column c (0 west), row r (0 south).
	static double Z(int s, int c, int r) { return 100.0 * s + 10.0 * c + r; }
};

// The grid lines: x = 10 i, y = 5 j, z = 100 k.
std::string Lines(const GRID &g)
{
	std::string text;
	char line[64];
	const int counts[] = {g.ncol, g.nrow, g.nlay};
	const double steps[] = {10, 5, 100};
	for (int kind = 0; kind < 3; ++kind)
	{
		text += std::to_string(counts[kind]) + "\n";
		for (int i = 0; i <= counts[kind]; ++i)
		{
			std::snprintf(line, sizeof line, "%f\n", steps[kind] * i);
			text += line;
		}
	}
	return text;
}

// The elevations, ten to a line; `column_end` ends a column that filled its last line.
std::string Elevations(const GRID &g, bool column_end)
{
	std::string text;
	char value[32];
	for (int s = 0; s <= g.nlay; ++s)
		for (int c = 0; c < g.ncol; ++c)
		{
			for (int r = 0; r < g.nrow; ++r)
			{
				std::snprintf(value, sizeof value, "%10.4e ", GRID::Z(s, c, r));
				text += value;
				if ((r + 1) % 10 == 0)
					text += "\n";
			}
			if (g.nrow % 10 != 0 || column_end)
				text += "\n";
		}
	return text;
}

// As the main program writes it: an empty line, the layers' zone blocks, one line, the
// counts again, one line, then the elevations.
std::string Main_Program_Grid(const GRID &g)
{
	std::string text = Lines(g) + "\n";
	for (int k = 0; k < g.nlay; ++k)
	{
		for (int r = 0; r < g.nrow; ++r)
			text += "1 1 \n";
		text += "\n";
	}
	text += "\n" + std::to_string(g.ncol) + "\n" + std::to_string(g.nrow) + "\n" + std::to_string(g.nlay) + "\n\n";
	return text + Elevations(g, true);
}

class GridFile : public runsmith_test::DataSetTest
{
protected:
	std::string Read_Grid(const std::string &text, int grid_type, const GRID &data)
	{
		Write(Path("site.gvg"), text);
		settings.Allocate_Grid(data.ncol, data.nrow, data.nlay);
		return Read_Grid_File(Path("site.gvg"), grid_type, data.ncol, data.nrow, data.nlay, settings);
	}
	void Expect_Elevations(const GRID &g)
	{
		ASSERT_TRUE(settings.Deformed_Z.Fits(g.nlay, g.ncol, g.nrow));
		for (int s = 0; s <= g.nlay; ++s)
			for (int c = 0; c < g.ncol; ++c)
				for (int r = 0; r < g.nrow; ++r)
					ASSERT_DOUBLE_EQ(settings.Deformed_Z.At(s, c, r), GRID::Z(s, c, r)) << s << " " << c << " " << r;
	}
	EXPORT_SETTINGS settings;
};

} // namespace

TEST_F(GridFile, TheMainProgramsLayoutGivesLinesAndElevations)
{
	for (GRID g : {GRID{2, 3, 2}, GRID{3, 10, 1}, GRID{2, 20, 1}, GRID{2, 12, 2}})
	{
		EXPECT_EQ(Read_Grid(Main_Program_Grid(g), EXPORT_SETTINGS::DEFORMED, g), "") << g.nrow << " rows";
		EXPECT_DOUBLE_EQ(settings.X_Lines[g.ncol], 10.0 * g.ncol);
		EXPECT_DOUBLE_EQ(settings.Y_Lines[1], 5.0);
		EXPECT_DOUBLE_EQ(settings.Z_Surfaces[g.nlay], 100.0 * g.nlay);
		Expect_Elevations(g);
	}
	// A grid file of the main program kept among the project fixtures.
	settings.Allocate_Grid(2, 2, 2);
	EXPECT_EQ(Read_Grid_File(std::string(GV_TEST_DATA) + "/runsite/site.gvg", EXPORT_SETTINGS::DEFORMED, 2, 2, 2, settings), "");
	EXPECT_EQ(settings.Z_Surfaces, (std::vector<double>{0, 6, 12}));
	EXPECT_DOUBLE_EQ(settings.Deformed_Z.At(2, 1, 1), 12.0);
}

TEST_F(GridFile, ElevationsMayFollowTheSurfacesAtOnce)
{
	for (GRID g : {GRID{2, 3, 1}, GRID{2, 12, 1}, GRID{1, 10, 2}})
	{
		EXPECT_EQ(Read_Grid(Lines(g) + Elevations(g, false), EXPORT_SETTINGS::DEFORMED, g), "") << g.nrow << " rows";
		Expect_Elevations(g);
	}
}

TEST_F(GridFile, ANonuniformGridNeedsOnlyItsLines)
{
	GRID g{3, 2, 1};
	EXPECT_EQ(Read_Grid(Lines(g), EXPORT_SETTINGS::NONUNIFORM, g), "");
	EXPECT_EQ(settings.X_Lines, (std::vector<double>{0, 10, 20, 30}));
	EXPECT_EQ(settings.Y_Lines, (std::vector<double>{0, 5, 10}));
	EXPECT_TRUE(settings.Deformed_Z.Empty());
	// A uniform grid reads nothing.
	EXPECT_EQ(Read_Grid_File(Path("none.gvg"), EXPORT_SETTINGS::UNIFORM, 3, 2, 1, settings), "");
}

TEST_F(GridFile, AGridOfOtherCountsOrCutShortIsRefusedWithItsMessage)
{
	GRID data{30, 3, 2};
	const std::string columns =
		"Error: number of columns in grid file does not match the number of columns in data file";
	const std::string rows = "Error: number of rows in grid file does not match the number of rows in data file";
	const std::string layers = "Error: number of layers in grid file does not match the number of layers in data file";
	const std::string end = "Error: Unexpected end of file";
	std::string good = Main_Program_Grid(data);
	std::string elevation_columns = good;
	elevation_columns.replace(elevation_columns.find("\n\n30\n3\n2\n") + 2, 2, "29");
	struct CASE
	{
		std::string text;
		int grid;
		std::string message;
	} cases[] = {
		{Lines(GRID{31, 3, 2}), EXPORT_SETTINGS::NONUNIFORM, columns},
		{Lines(GRID{30, 4, 2}), EXPORT_SETTINGS::NONUNIFORM, rows},
		{Lines(GRID{30, 3, 1}), EXPORT_SETTINGS::DEFORMED, layers},
		{elevation_columns, EXPORT_SETTINGS::DEFORMED,
			"Error reading elevation: number of column in grid file does not match the number of column in data file"},
		{Lines(data).substr(0, 40), EXPORT_SETTINGS::NONUNIFORM, end},
		{"", EXPORT_SETTINGS::NONUNIFORM, end},
		{Lines(data), EXPORT_SETTINGS::DEFORMED, end},
		{good.substr(0, good.size() - 6 * 34), EXPORT_SETTINGS::DEFORMED, end},
		{Lines(data) + "1.0 2.0\n", EXPORT_SETTINGS::DEFORMED,
			"Error reading elevation: line 42 of the grid file holds too few values"},
		// A number with letters in it is none: its leading digits are not taken.
		{Lines(data) + "1.0 2x0 3.0\n", EXPORT_SETTINGS::DEFORMED,
			"Error reading elevation: line 42 of the grid file: \"2x0\" is not a number"},
		{"3O\n", EXPORT_SETTINGS::NONUNIFORM, "Error: line 1 of the grid file: \"3O\" is not a number"},
		{"30.5\n", EXPORT_SETTINGS::NONUNIFORM, "Error: line 1 of the grid file: \"30.5\" is not a whole number"},
		// Counts no int holds are checked before they are taken for one.
		{"3000000000\n", EXPORT_SETTINGS::NONUNIFORM, columns},
		{"-4294967266\n", EXPORT_SETTINGS::NONUNIFORM, columns},
		{"1e300\n", EXPORT_SETTINGS::NONUNIFORM, columns},
		{Lines(data).substr(0, Lines(data).find("\n3\n") + 1) + "4e9\n", EXPORT_SETTINGS::NONUNIFORM, rows},
		{"30\n0\n1O\n", EXPORT_SETTINGS::NONUNIFORM, "Error: line 3 of the grid file: \"1O\" is not a number"},
	};
	for (const CASE &c : cases)
		EXPECT_EQ(Read_Grid(c.text, c.grid, data), c.message) << c.text.substr(0, 60);
	EXPECT_EQ(Read_Grid_File(Path("none.gvg"), EXPORT_SETTINGS::NONUNIFORM, 30, 3, 2, settings),
		"Error opening file " + Path("none.gvg"));
	// What is no file is refused at once, in a child, so that a read that waits fails the test.
	ASSERT_EQ(mkfifo(Path("pipe.gvg").c_str(), 0600), 0);
	std::filesystem::create_directory(Path("folder.gvg"));
	for (const auto &[name, what] : {std::pair{"pipe.gvg", "a named pipe (FIFO)"}, std::pair{"folder.gvg", "a folder"}})
		EXPECT_EQ(runsmith_test::In_Child([&, name = name] {
			return Read_Grid_File(Path(name), EXPORT_SETTINGS::NONUNIFORM, 30, 3, 2, settings);
		}), "Error opening file " + Path(name) + ": it is " + what + ", not a file");
}
