/*
 * Checks how imported points or grid nodes turn into layer surfaces of a model, from parsing the
 * input to the elevations stored in each cell column. The first test gives the interpolator a
 * sample directly and looks at the thickness rules alone, and the second reads XYZ text and
 * inspects the samples. The later import tests write a file, run the whole import with a settings
 * object and compare the model's surfaces afterwards. Elevations are listed bottom first
 * throughout, while layers are numbered from the top, so the two run in opposite directions.
 */
#include "grid/surfimp.h"

#include "core/cube_def.h"
#include "gridfiles.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Surfaces 0..NL of one cell column.
std::vector<double> Column(const MODEL_DOMAIN &domain, int c, int r)
{
	// NL layers have NL + 1 surfaces. The vector must have its full size before the call, which
	// writes through the raw pointer.
	std::vector<double> s(static_cast<size_t>(domain.Layers()) + 1);
	domain.Surface_Elevations(c, r, s.data());
	return s;
}

// A one-cell-column model with the given surfaces, bottom first.
std::unique_ptr<MODEL_DOMAIN> Stack(const std::vector<double> &surfaces)
{
	// The cast comes before the subtraction so that the arithmetic is signed. A usable stack needs
	// at least two surfaces, which make one layer.
	int NL = static_cast<int>(surfaces.size()) - 1;
	// The cell spans 0 to 10 in x and y. The even spacing of 10 in z is only a start, since the
	// loop sets every surface.
	std::unique_ptr<MODEL_DOMAIN> d(new MODEL_DOMAIN(1, 1, NL, 0, 0, 0, 10, 10, 10));
	for (int k = 0; k <= NL; ++k)
		d->Set_Surface_Elevation(k, 0, 0, surfaces[k]);
	return d;
}

} // namespace

// Ground is taken as given and pushes lower surfaces down just far enough to keep m: 10.5 with m =
// 1 gives 9.5 and 8.5, and the lowest surface stays at 0. A layer bottom is held between the
// surface below plus m and its own top minus m. When both limits cannot hold, the top wins and the
// surfaces below give way: under a top of 1.5 the bottom goes to 0.5 and the next surface to -0.5.
// The lowest layer's bottom has no lower limit.
TEST(SurfaceImport, ThicknessRules)
{
	struct CASE
	{
		const char *what;
		std::vector<double> before;
		int surface_option;
		// The bottom of layer n is surface NL - n: with three layers, layer 3 ends at surface 0
		// and layer 1 at surface 2.
		int layer; // from the top
		double value, m;
		std::vector<double> after;
	} cases[] = {
		{"ground above the layers", {0, 10, 20, 30}, IMPORT_GROUND_SURFACE, 1, 33, 1, {0, 10, 20, 33}},
		{"ground below the top layer's bottom", {0, 10, 20, 30}, IMPORT_GROUND_SURFACE, 1, 15, 1, {0, 10, 14, 15}},
		{"ground lowering two layers", {0, 10, 20, 30}, IMPORT_GROUND_SURFACE, 1, 10.5, 1, {0, 8.5, 9.5, 10.5}},
		{"bottom of the bottom layer, below", {0, 10, 20, 30}, IMPORT_LAYER_BOTTOM, 3, -5, 1, {-5, 10, 20, 30}},
		{"bottom of the bottom layer, above", {0, 10, 20, 30}, IMPORT_LAYER_BOTTOM, 3, 9.5, 1, {9, 10, 20, 30}},
		{"bottom above its top", {0, 10, 20, 30}, IMPORT_LAYER_BOTTOM, 1, 35, 1, {0, 10, 29, 30}},
		{"bottom inside its layer", {0, 10, 20, 30}, IMPORT_LAYER_BOTTOM, 2, 4, 1, {0, 4, 20, 30}},
		{"bottom within m of the layer below", {0, 10, 20, 30}, IMPORT_LAYER_BOTTOM, 2, 0.5, 1, {0, 1, 20, 30}},
		{"bottom below the layer below", {0, 10, 20, 30}, IMPORT_LAYER_BOTTOM, 2, -7, 1, {0, 1, 20, 30}},
		{"two thin layers push down", {0, 0.5, 1.5, 30}, IMPORT_LAYER_BOTTOM, 2, 0.2, 1, {-0.5, 0.5, 1.5, 30}},
		{"push down to the model's bottom", {0, 0.25, 0.5, 1, 30}, IMPORT_LAYER_BOTTOM, 2, 0.3, 0.5,
			{-0.5, 0, 0.5, 1, 30}},
		{"m = 0: bottom limited to its top", {0, 10, 20, 30}, IMPORT_LAYER_BOTTOM, 2, 25, 0, {0, 20, 20, 30}},
		{"m = 0: bottom raised to the layer below", {0, 10, 20, 30}, IMPORT_LAYER_BOTTOM, 2, -3, 0, {0, 0, 20, 30}},
		{"m = 0: ground lowers the bottoms above it", {0, 10, 20, 30}, IMPORT_GROUND_SURFACE, 1, 15, 0,
			{0, 10, 15, 15}},
	};
	for (const CASE &c : cases)
	{
		std::unique_ptr<MODEL_DOMAIN> domain = Stack(c.before);
		// With a single sample, the cell receives exactly that sample's value although the point
		// (3, 3) is off the cell's centre, so only the thickness rules can alter it.
		SURFACE_IMPORT import;
		import.Interpolator().Add_Point(3, 3, c.value);
		ASSERT_EQ(import.Interpolate_Surface(*domain, c.surface_option, c.layer, c.m, 5), 1) << c.what;
		// Exact comparison works because the expected elevations are exact in binary. The inputs
		// 0.2 and 0.3, which are not, are replaced by a limit.
		EXPECT_EQ(Column(*domain, 0, 0), c.after) << c.what;
	}
}

// A line counts only if its first three fields are complete numbers; what follows them is ignored.
// In the first case "11 21" is dropped and "12.5 22 6 extra words" is kept, so x runs from 10 to
// 12.5.
TEST(SurfaceImport, XyzLinesThatBeginWithThreeNumbersAreTheSamples)
{
	struct CASE
	{
		const char *what;
		std::string text;
		long samples;
		double x_min, y_min, x_max, y_max;
	} cases[] = {
		{"three numbers; a title and two numbers add nothing",
			"x y z\n10 20 5\n11 21\n12.5\t22 6 extra words\n", 2, 10, 20, 12.5, 22},
		{"an unterminated short last line", "x y z\r\n4 5 6\r\n1 2 3", 2, 1, 2, 4, 5},
		{"commas between the numbers", "east,north,level\n-1,2.5,3\n 7 , 8 ,9\n", 2, -1, 2.5, 7, 8},
		{"a number running into text is no number", "1 2 3m\n1 2 3\n2x 3 4\n+-5 6 7\n", 1, 1, 2, 1, 2},
	};
	for (const CASE &c : cases)
	{
		SURFACE_IMPORT import;
		// The path string lives until the end of this statement, so the pointer stays valid during
		// the read.
		EXPECT_EQ(import.Read_XYZ_Points(Write_File("points.xyz", c.text).c_str()), c.samples) << c.what;
		INVERSE_DISTANCE &idw = import.Interpolator();
		EXPECT_EQ(idw.Points(), c.samples) << c.what;
		EXPECT_EQ(idw.X_Min(), c.x_min) << c.what;
		EXPECT_EQ(idw.Y_Min(), c.y_min) << c.what;
		EXPECT_EQ(idw.X_Max(), c.x_max) << c.what;
		EXPECT_EQ(idw.Y_Max(), c.y_max) << c.what;
	}
	SURFACE_IMPORT import;
	import.Read_XYZ_Points(Write_File("short.xyz", "x y z\n1 2 3").c_str());
	import.Interpolator().Set_Nearest(1);
	// At the sample itself the distance is zero, where a plain inverse distance would divide by
	// zero. The point far away must give the same 3, as one sample has nothing to be blended with.
	EXPECT_EQ(import.Interpolator().Interpolate(1, 2), 3.0);
	EXPECT_EQ(import.Interpolator().Interpolate(50, -50), 3.0);
}

TEST(SurfaceImport, FileTypesOfTheFileDialog)
{
	// The extra parentheses keep the macro from splitting its arguments at the commas inside the
	// braces. The order of the patterns counts too.
	EXPECT_EQ(Import_File_Types(IMPORT_FROM_XYZ), (std::vector<std::string>{"*.asc", "*.txt", "*.xyz"}));
	EXPECT_EQ(Import_File_Types(IMPORT_FROM_GRID), (std::vector<std::string>{"*.grd"}));
}

TEST(SurfaceImport, PointsAllAtOneLevelGiveALevelGround)
{
	// A 4 x 3 x 2 model from 0 to 20 and points all at z = 5, the bottom of layer 2.
	MODEL_DOMAIN domain(4, 3, 2, 0, 0, 0, 10, 10, 10);
	// Four corners and one inner point surround all the cell centres. Weights that add up to one
	// must give 5 in each cell, whatever the distances.
	std::string path = Write_File("level.xyz", "x y z\n0 0 5\n40 0 5\n0 30 5\n40 30 5\n17 13 5\n");
	SURFACE_IMPORT import;
	SURFACE_IMPORT_SETTINGS settings;
	settings.file_name = path;
	settings.surface_option = IMPORT_LAYER_BOTTOM;
	settings.layer = 2;
	std::vector<std::string> lines;
	// Each message is copied into a string during the callback, so the list does not depend on the
	// pointer afterwards.
	ASSERT_EQ(import.Import(domain, settings, [&](const char *line) { lines.push_back(line); }),
		SURFACE_IMPORT::IMPORT_DONE)
		<< import.Error_Text();
	// Layer 2 is the lowest, so its bottom is surface 0: it rises from 0 to 5 and the surfaces at
	// 10 and 20 stay.
	for (int c = 0; c < 4; ++c)
		for (int r = 0; r < 3; ++r)
			EXPECT_EQ(Column(domain, c, r), (std::vector<double>{5, 10, 20}));
	// Progress is reported once per column, counted from 0, and not per cell.
	EXPECT_EQ(lines, (std::vector<std::string>{"Starting Interpolation", "Preparing Memory ...", "Interpolating Column 0",
						 "Interpolating Column 1", "Interpolating Column 2", "Interpolating Column 3"}));
}

TEST(SurfaceImport, GridNodesAtTheCellCentresBecomeTheGround)
{
	// 3 x 2 cells of 10 by 20 from (100, 200); nodes at the centres, z = x / 10 + y / 100.
	MODEL_DOMAIN domain(3, 2, 1, 100, 200, -50, 10, 20, 10);
	// The header gives the node counts, then the x, y and z limits. The z limits of 0 and 0 do not
	// match the values, which run from 12.6 to 14.8, and the import must accept them all the same.
	std::string text = "DSAA\n3 2\n105 125\n210 230\n0 0\n";
	for (int r = 0; r < 2; ++r)
		for (int c = 0; c < 3; ++c)
			text += std::to_string((105 + 10 * c) / 10.0 + (210 + 20 * r) / 100.0) + (c == 2 ? "\n\n" : " ");
	SURFACE_IMPORT_SETTINGS settings;
	settings.file_name = Write_File("centres.grd", text);
	settings.import_option = IMPORT_FROM_GRID;
	settings.minimum_thickness = 0;
	SURFACE_IMPORT import;
	ASSERT_EQ(import.Import(domain, settings), SURFACE_IMPORT::IMPORT_DONE) << import.Error_Text();
	// Each centre coincides with a node, so no neighbour may blend in: column 0, row 0 must give
	// 10.5 + 2.1 = 12.6. The expected value is rounded to float to match the precision of the
	// elevation read back.
	for (int c = 0; c < 3; ++c)
		for (int r = 0; r < 2; ++r)
			EXPECT_EQ(domain.Surface_Elevation(1, c, r), static_cast<float>((105 + 10 * c) / 10.0 + (210 + 20 * r) / 100.0));
	EXPECT_EQ(import.Interpolator().Points(), 6);
}

TEST(SurfaceImport, RefusalsNameTheFileAndLeaveTheModelAlone)
{
	// The same limits as the text grids below write out, here for the binary one.
	const double range[6] = {0, 10, 0, 10, 0, 1};
	struct CASE
	{
		const char *name;
		std::string bytes;
		int import_option;
		int answer;
		std::string why; // after the file's path
	} cases[] = {
		{"none.xyz", "", IMPORT_FROM_XYZ, SURFACE_IMPORT::IMPORT_NOT_FOUND, ""},
		{"titles.xyz", "x y z\n1 2\n\n", IMPORT_FROM_XYZ, SURFACE_IMPORT::IMPORT_REFUSED,
			" holds no line that begins with three numbers (x, y, z)."},
		{"nan.xyz", "1 2 3\n4 5 nan\n", IMPORT_FROM_XYZ, SURFACE_IMPORT::IMPORT_REFUSED,
			" holds a number that is not finite."},
		{"row.grd", "DSAA\n4 1\n0 10\n0 0\n0 1\n1 2 3 4\n", IMPORT_FROM_GRID, SURFACE_IMPORT::IMPORT_REFUSED,
			" gives 1 as its number of rows; a grid has 2 to 32767."},
		{"short.grd", Dsbb_Bytes(2, 2, range, {1, 2, 3}), IMPORT_FROM_GRID, SURFACE_IMPORT::IMPORT_REFUSED,
			" holds 3 of its 4 values."},
		{"text.grd", "DSAA\n2 2\n0 10\n0 10\n0 1\n1 2\n3\n", IMPORT_FROM_GRID, SURFACE_IMPORT::IMPORT_REFUSED,
			" ends after 3 of its 4 values."},
		{"points.txt", "1 2 3\n", IMPORT_FROM_GRID, SURFACE_IMPORT::IMPORT_REFUSED,
			" is not a Surfer grid (its first four characters are neither DSAA nor DSBB)."},
		// A sample becomes an elevation, taken as the elevation fields take one.
		{"deep.xyz", "1 2 3\n4 5 -2e7\n", IMPORT_FROM_XYZ, SURFACE_IMPORT::IMPORT_REFUSED,
			": \"-2e+007\" is out of range: an elevation or starting head is -1.0E07 to 1.0E07 (z)."},
		{"blanked.grd", "DSAA\n2 2\n0 10\n0 10\n0 1\n1 2\n3 1.70141e38\n", IMPORT_FROM_GRID,
			SURFACE_IMPORT::IMPORT_REFUSED,
			", node of row 2, column 2: \"1.70141e+038\" is out of range: an elevation or starting head is -1.0E07 to "
			"1.0E07."},
	};
	for (const CASE &c : cases)
	{
		// A new model for each case, so that a change made by one import cannot show up in the
		// next.
		MODEL_DOMAIN domain(2, 2, 2, 0, 0, 0, 10, 10, 10);
		SURFACE_IMPORT_SETTINGS settings;
		// The case of the missing file only forms a path and writes nothing there.
		settings.file_name = c.answer == SURFACE_IMPORT::IMPORT_NOT_FOUND ? Test_Path(c.name) : Write_File(c.name, c.bytes);
		settings.import_option = c.import_option;
		SURFACE_IMPORT import;
		EXPECT_EQ(import.Import(domain, settings), c.answer) << c.name;
		// The missing file's message is compared whole. The others need only contain the path
		// directly followed by the reason, so other text may stand around them.
		if (c.answer == SURFACE_IMPORT::IMPORT_NOT_FOUND)
			EXPECT_EQ(import.Error_Text(), "Import file " + settings.file_name + " is not found");
		else
			EXPECT_NE(import.Error_Text().find(settings.file_name + c.why), std::string::npos)
				<< c.name << ": " << import.Error_Text();
		// Several files begin with good values, such as "1 2 3" before the nan, so a refusal must
		// also leave no samples from the part already read.
		EXPECT_EQ(import.Interpolator().Points(), 0) << c.name;
		for (int col = 0; col < 2; ++col)
			for (int row = 0; row < 2; ++row)
				EXPECT_EQ(Column(domain, col, row), (std::vector<double>{0, 10, 20})) << c.name;
	}
	// Settings the dialog's fields would not let through.
	MODEL_DOMAIN domain(2, 2, 2, 0, 0, 0, 10, 10, 10);
	SURFACE_IMPORT_SETTINGS settings;
	settings.file_name = Write_File("ok.xyz", "1 2 3\n");
	settings.surface_option = IMPORT_LAYER_BOTTOM;
	settings.layer = 3;
	SURFACE_IMPORT import;
	EXPECT_EQ(import.Import(domain, settings), SURFACE_IMPORT::IMPORT_REFUSED);
	EXPECT_EQ(import.Error_Text(), "The layer must lie between 1 and 2.");
	// The layer is made valid first, so that the thickness is the only setting left to refuse. The
	// same import object must then report the new reason in place of the old one.
	settings.layer = 1;
	settings.minimum_thickness = -1;
	EXPECT_EQ(import.Import(domain, settings), SURFACE_IMPORT::IMPORT_REFUSED);
	EXPECT_EQ(import.Error_Text(), "The minimum layer thickness must be 0 or more.");
	EXPECT_EQ(Column(domain, 1, 1), (std::vector<double>{0, 10, 20}));
}
