// The import model: re-dimensioning, grid lines from widths, the origin and flat surfaces.
#include "import/impdom.h"

#include <gtest/gtest.h>

namespace {

// Checks how the import model takes its size, grid lines, origin and layer surfaces, reading the
// results back through two helpers that return the lines as vectors. Sizes are given as layers,
// rows, columns, but cells are addressed as layer, column, row, counted from 0. Layers count from
// the bottom and rows from the lowest y. Resize comes first, since the widths and elevations that
// follow must match its counts.
std::vector<double> Columns(const MODEL_DOMAIN &m)
{
	std::vector<double> x(static_cast<size_t>(m.Columns()) + 1);
	m.Column_Lines(x.data());
	return x;
}

std::vector<double> Rows(const MODEL_DOMAIN &m)
{
	// Row_Lines gets only a pointer, so the caller must make room for one line more than there are
	// rows.
	std::vector<double> y(static_cast<size_t>(m.Rows()) + 1);
	m.Row_Lines(y.data());
	return y;
}

TEST(ImportModel, StartsAsTwoByTwoByOne)
{
	IMPORT_MODEL_DOMAIN m;
	EXPECT_EQ(m.Columns(), 2);
	EXPECT_EQ(m.Rows(), 2);
	EXPECT_EQ(m.Layers(), 1);
	EXPECT_EQ(Columns(m), (std::vector<double>{0, 10, 20}));
	EXPECT_EQ(m.Cell_Box_At(0, 1, 1).dz, 10.0);
}

TEST(ImportModel, ResizeMakesNewLayersAndSurfacesAt310)
{
	IMPORT_MODEL_DOMAIN m;
	// The mark of 7 must be gone after Resize, which shows that even a cell whose indices existed
	// before is made anew.
	m.Cell(0, 0, 0)->Set_K_Ref(7);
	ASSERT_EQ(m.Resize(3, 4, 5), 1);
	EXPECT_EQ(m.Layers(), 3);
	EXPECT_EQ(m.Rows(), 4);
	EXPECT_EQ(m.Columns(), 5);
	// Three layers have four surfaces, hence the inclusive bound.
	for (int k = 0; k <= 3; ++k)
		for (int c = 0; c < 5; ++c)
			for (int r = 0; r < 4; ++r)
				ASSERT_EQ(m.Surface_Elevation(k, c, r), 310.0f);
	EXPECT_EQ(m.Cell(0, 0, 0)->K_Ref(), 1);
	ASSERT_NE(m.Cell(2, 4, 3), nullptr);
	EXPECT_EQ(m.Cell(3, 0, 0), nullptr);
	// Index 2 is the top one of three layers.
	EXPECT_EQ(m.Current_Layer(), 2);
}

TEST(ImportModel, ResizeRefusesWhatAModelCannotHold)
{
	const int sizes[][3] = {{61, 10, 10}, {0, 10, 10}, {1, 501, 10}, {1, 10, 501}, {1, 0, 10}, {1, 10, -2}};
	for (const auto &size : sizes)
	{
		// A fresh model for each size lets the checks see that a refused Resize keeps the starting
		// dimensions.
		IMPORT_MODEL_DOMAIN m;
		std::string error;
		EXPECT_EQ(m.Resize(size[0], size[1], size[2], &error), 0);
		EXPECT_EQ(m.Layers(), 1);
		EXPECT_EQ(m.Columns(), 2);
		EXPECT_NE(error.find("a model holds 1 to 60 layers and 1 to 500 rows and columns"), std::string::npos) << error;
	}
	IMPORT_MODEL_DOMAIN m;
	std::string error;
	m.Resize(61, 10, 12, &error);
	EXPECT_EQ(error, "The data set has 61 layers, 10 rows and 12 columns; a model holds 1 to 60 layers and 1 to 500 rows "
	                 "and columns");
	// The limits themselves are allowed, and a model that has refused a size can still be resized.
	EXPECT_EQ(m.Resize(60, 1, 2), 1);
	EXPECT_EQ(m.Resize(1, 500, 500), 1);
}

TEST(ImportModel, WidthsOriginAndElevations)
{
	IMPORT_MODEL_DOMAIN m;
	ASSERT_EQ(m.Resize(2, 3, 3), 1);
	// Row widths are listed from the highest y down, while lines run upwards: 300 comes first,
	// then 200 and 100, giving 0, 300, 500, 600. Column widths need no such reversal.
	m.Set_Row_Widths({100, 200, 300});
	EXPECT_EQ(Rows(m), (std::vector<double>{0, 300, 500, 600}));
	m.Set_Column_Widths({100, 200, 300});
	EXPECT_EQ(Columns(m), (std::vector<double>{0, 100, 300, 600}));
	m.Move_Origin(1000, 2000);
	EXPECT_EQ(Columns(m), (std::vector<double>{1000, 1100, 1300, 1600}));
	EXPECT_EQ(Rows(m), (std::vector<double>{2000, 2300, 2500, 2600}));
	// The origin is a position and not a shift, so repeating the call changes nothing.
	m.Move_Origin(1000, 2000);
	EXPECT_EQ(Columns(m), (std::vector<double>{1000, 1100, 1300, 1600}));
	EXPECT_EQ(Rows(m), (std::vector<double>{2000, 2300, 2500, 2600}));
	// Surfaces are listed from the bottom up, one more than the layers: 10 - 0 = 10 for layer 0
	// and 50 - 10 = 40 for layer 1.
	m.Set_Layer_Elevations({0, 10, 50});
	for (int c = 0; c < 3; ++c)
		for (int r = 0; r < 3; ++r)
		{
			EXPECT_EQ(m.Cell_Box_At(0, c, r).dz, 10.0);
			EXPECT_EQ(m.Cell_Box_At(1, c, r).dz, 40.0);
		}
}

} // namespace
