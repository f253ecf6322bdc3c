/*
 * Checks the inverse distance estimator: which search it chooses, the values it gives and the
 * samples it refuses. Samples go in first, Build_Sectors then decides between a sector table and a
 * search through all samples, and Interpolate gives the estimates. An estimator on which
 * Build_Sectors is never called searches sample by sample, and so serves as the reference for the
 * sector search. The last test compares both searches with GDAL's gdal_grid and is skipped where
 * that program is not available.
 */
#include "grid/inv_dist.h"

#include "gridfiles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void Add(INVERSE_DISTANCE &idw, const std::vector<XYZ_POINT> &points)
{
	for (const XYZ_POINT &p : points)
		idw.Add_Point(p.x, p.y, p.z);
}

// n samples on a regular lattice over the region, values from their place.
std::vector<XYZ_POINT> Lattice(int n, double x0, double x1, double y0, double y1)
{
	// The side is rounded up, so the lattice may end with empty places: 399 samples give a side of
	// 20 and leave one of 400 free. The half step keeps samples off the edges; over 0 to 100 with
	// a side of 20 they run from 2.5 to 97.5.
	int side = static_cast<int>(std::ceil(std::sqrt(n)));
	std::vector<XYZ_POINT> points;
	for (int i = 0; i < n; ++i)
	{
		double fx = (i % side + 0.5) / side, fy = (i / side + 0.5) / side;
		points.push_back(XYZ_POINT{x0 + fx * (x1 - x0), y0 + fy * (y1 - y0), static_cast<double>(i)});
	}
	return points;
}

// n samples along the vertical line at x, values from their place.
std::vector<XYZ_POINT> Column_Of(int n, double x, double y0, double y1)
{
	std::vector<XYZ_POINT> points;
	for (int i = 0; i < n; ++i)
		points.push_back(XYZ_POINT{x, y0 + (i + 0.5) / n * (y1 - y0), static_cast<double>(i)});
	return points;
}

// Works on its own copy of the list. The extra sample comes last, where the check of the last
// sample in the estimates test finds it.
std::vector<XYZ_POINT> With(std::vector<XYZ_POINT> points, XYZ_POINT extra)
{
	points.push_back(extra);
	return points;
}

} // namespace

TEST(NearestList, KeepsTheNearestInOrderAndTheFirstOfEqualOnes)
{
	NEAREST_LIST list(3);
	list.Insert(4.0, 40);
	list.Insert(1.0, 10);
	list.Insert(4.0, 41); // equal: behind the earlier one
	list.Insert(9.0, 90); // beyond the third: dropped
	list.Insert(4.0, 42); // equal to the third of a full list: dropped
	list.Insert(0.5, 5);  // pushes the last one out
	std::vector<double> values;
	for (const NEAREST_LIST::ENTRY *e = list.First(); e; e = list.Next())
		values.push_back(e->value);
	// The first three inserts give 10, 40, 41. Then 90 and 42 find no room, and 5 pushes out 41,
	// so of the equal ones the earliest remains.
	EXPECT_EQ(values, (std::vector<double>{5, 10, 40}));
	list.Clear();
	EXPECT_EQ(list.First(), nullptr);
	// A size below one is raised to one.
	list.Set_Size(0);
	EXPECT_EQ(list.Size(), 1);
}

// The expected sector size is the shorter side divided by 60, and each count is the side divided
// by that size, plus one: 300 / (100 / 60) + 1 = 181. The sample at x = -60 makes the width 160,
// hence 97 columns. The zero width case fits 1.0 added to both sides: 1 * 60 + 1 = 61 and 101 * 60
// + 1 = 6061.
TEST(InverseDistance, EstimatesAndSectorChoices)
{
	// The two patch cases lie on either side of the 31 per cent limit. Lattice samples stop half a
	// step short of their bounds, so 10 to 40 spans 29 and 10 to 43 spans 31.9. The second patch
	// spans under 10 in y, so one wide direction is enough.
	struct CASE
	{
		const char *what;
		std::vector<XYZ_POINT> points;
		double region[4]; // x min, x max, y min, y max
		// Where this is 1 there is no sector table to check, and the zeros after it are not used.
		int exhaustive;
		int columns, rows;
		double size;
	} cases[] = {
		{"399 samples", Lattice(399, 0, 100, 0, 100), {0, 100, 0, 100}, 1, 0, 0, 0},
		{"400 spread samples, a square region", Lattice(400, 0, 100, 0, 100), {0, 100, 0, 100}, 0, 61, 61, 100.0 / 60},
		{"a long region", Lattice(900, 0, 300, 0, 100), {0, 300, 0, 100}, 0, 181, 61, 100.0 / 60},
		{"samples beyond the region widen it", With(Lattice(900, -50, 100, 0, 100), {-60, 50, 7}), {0, 100, 0, 100},
			0, 97, 61, 100.0 / 60},
		{"a patch under 31 per cent", Lattice(900, 10, 40, 10, 40), {0, 100, 0, 100}, 1, 0, 0, 0},
		{"a patch 31 per cent wide in x", Lattice(900, 10, 43, 10, 20), {0, 100, 0, 100}, 0, 61, 61, 100.0 / 60},
		{"zero width widened by 1.0", Column_Of(900, 5, 0, 100), {5, 5, 0, 100}, 0, 61, 6061, 1.0 / 60},
		{"a sector table too large", Lattice(900, 0, 1, 0, 1e6), {0, 1, 0, 1e6}, 1, 0, 0, 0},
	};
	for (CASE &c : cases)
	{
		INVERSE_DISTANCE idw;
		Add(idw, c.points);
		idw.Build_Sectors(c.region[0], c.region[1], c.region[2], c.region[3]);
		EXPECT_EQ(idw.Exhaustive(), c.exhaustive) << c.what;
		EXPECT_EQ(idw.Points(), static_cast<long>(c.points.size())) << c.what;
		if (!c.exhaustive)
		{
			EXPECT_EQ(idw.Sector_Columns(), c.columns) << c.what;
			EXPECT_EQ(idw.Sector_Rows(), c.rows) << c.what;
			EXPECT_DOUBLE_EQ(idw.Sector_Size(), c.size) << c.what;
		}
		// A sample at the point gives its value, whatever the others are.
		for (size_t k : {size_t(0), c.points.size() / 2, c.points.size() - 1})
			EXPECT_EQ(idw.Interpolate(c.points[k].x, c.points[k].y), c.points[k].z) << c.what;
	}
}

TEST(InverseDistance, WeightsByTheInverseSquareOfTheNearest)
{
	INVERSE_DISTANCE idw;
	idw.Set_Nearest(2);
	idw.Add_Point(1, 0, 10);  // d2 1
	idw.Add_Point(0, 2, 20);  // d2 4
	idw.Add_Point(5, 5, 1e6); // beyond the two nearest
	// 15 / 1.25 = 12. Letting the third sample in would raise the result above 15000, so a wrong
	// choice of samples cannot go unnoticed.
	EXPECT_DOUBLE_EQ(idw.Interpolate(0, 0), (10.0 / 1 + 20.0 / 4) / (1.0 / 1 + 1.0 / 4));
	// N beyond the number of samples: every sample takes part.
	idw.Set_Nearest(12);
	// The new N applies to samples already added; they need not be added again.
	EXPECT_DOUBLE_EQ(idw.Interpolate(0, 0), (10.0 + 20.0 / 4 + 1e6 / 50) / (1.0 + 1.0 / 4 + 1.0 / 50));
	EXPECT_EQ(idw.X_Min(), 0.0);
	EXPECT_EQ(idw.X_Max(), 5.0);
	EXPECT_EQ(idw.Y_Max(), 5.0);
}

TEST(InverseDistance, RefusesWhatHasNoEstimate)
{
	INVERSE_DISTANCE idw;
	// Without samples the answer is NaN, so callers must test for it before using the value.
	EXPECT_TRUE(std::isnan(idw.Interpolate(1, 1)));
	EXPECT_EQ(idw.Add_Point(NAN, 0, 1), 0);
	EXPECT_EQ(idw.Add_Point(0, INFINITY, 1), 0);
	EXPECT_EQ(idw.Add_Point(0, 0, NAN), 0);
	EXPECT_EQ(idw.Points(), 0);
	// Refused samples leave the extents alone too: this is still the starting value, which the
	// first accepted sample replaces.
	EXPECT_EQ(idw.X_Min(), 1.7e308);
	EXPECT_EQ(idw.Add_Point(0, 0, 3), 1);
	// With a single sample the weight cancels out, so its value holds at any distance.
	EXPECT_EQ(idw.Interpolate(7, 7), 3.0);
	idw.Clear_Points();
	EXPECT_EQ(idw.Points(), 0);
	EXPECT_EQ(idw.X_Min(), 0.0); // extents stay
}

// The sector search finds exactly the samples of the search sample by sample, at every
// cell centre, including sectors under one unit, long regions and estimates near and
// beyond the samples' edges.
TEST(InverseDistance, SectorSearchEqualsTheExhaustiveOne)
{
	struct CASE
	{
		unsigned seed;
		int samples;
		double region[4];
		double spread[4]; // where the samples lie
		int nx, ny;
	} cases[] = {
		{1, 2000, {0, 1000, 0, 250}, {0, 1000, 0, 250}, 120, 40},
		{2, 800, {0, 12, 0, 3}, {0, 12, 0, 3}, 96, 30},        // sectors of 0.05
		{3, 3000, {-5, 5, 100, 101.5}, {-5, 5, 100, 101.5}, 80, 20}, // sectors of 0.025
		{4, 1500, {0, 400, 0, 100}, {100, 300, 20, 80}, 100, 30},    // samples inside part of the region
		{5, 500, {0, 50, 0, 5000}, {0, 50, 0, 5000}, 10, 200},
	};
	for (const CASE &c : cases)
	{
		std::vector<XYZ_POINT> points =
			Random_Points(c.seed, c.samples, c.spread[0], c.spread[1], c.spread[2], c.spread[3]);
		for (int n : {1, 5, 12, 40})
		{
			INVERSE_DISTANCE sectors, plain;
			sectors.Set_Nearest(n);
			plain.Set_Nearest(n);
			Add(sectors, points);
			Add(plain, points);
			sectors.Build_Sectors(c.region[0], c.region[1], c.region[2], c.region[3]);
			// Without this check a refused table would have two exhaustive searches compared with
			// each other, which proves nothing.
			ASSERT_EQ(sectors.Exhaustive(), 0) << c.seed;
			double dx = (c.region[1] - c.region[0]) / c.nx, dy = (c.region[3] - c.region[2]) / c.ny;
			int differ = 0;
			for (int i = 0; i < c.nx; ++i)
				for (int j = 0; j < c.ny; ++j)
				{
					double x = c.region[0] + (i + 0.5) * dx, y = c.region[2] + (j + 0.5) * dy;
					// The comparison is exact, without a tolerance, and a NaN on either side
					// counts as a difference. Counting gives one report for each N instead of one
					// for each of up to 4800 points.
					differ += sectors.Interpolate(x, y) != plain.Interpolate(x, y);
				}
			EXPECT_EQ(differ, 0) << "seed " << c.seed << ", N " << n;
		}
	}
}

TEST(InverseDistance, AgreesWithGdalGrid)
{
	SKIP_WITHOUT_GDAL("gdal_grid");
	struct CASE
	{
		unsigned seed;
		int samples;
		double region[4];
		int nx, ny, n;
	} cases[] = {
		{11, 1200, {0, 300, 0, 100}, 60, 20, 12},
		{12, 600, {10, 13, 20, 21}, 45, 15, 5},
	};
	for (const CASE &c : cases)
	{
		std::vector<XYZ_POINT> points =
			Random_Points(c.seed, c.samples, c.region[0], c.region[1], c.region[2], c.region[3]);
		// The seed in the name keeps the files of the two cases apart.
		std::string name = "idw" + std::to_string(c.seed), said;
		std::string vrt = Write_Gdal_Points(name, points);
		ASSERT_EQ(Run_Gdal_Grid(name, vrt, c.region[0], c.region[1], c.region[2], c.region[3], c.nx, c.ny, c.n, "1",
					  &said),
			0) << said;
		std::vector<double> gdal = Read_Gdal_Grid(name, c.nx, c.ny);
		// Must hold before the loops below index the values.
		ASSERT_EQ(gdal.size(), static_cast<size_t>(c.nx) * c.ny);
		INVERSE_DISTANCE sectors, plain;
		sectors.Set_Nearest(c.n);
		plain.Set_Nearest(c.n);
		Add(sectors, points);
		Add(plain, points);
		sectors.Build_Sectors(c.region[0], c.region[1], c.region[2], c.region[3]);
		ASSERT_EQ(sectors.Exhaustive(), 0);
		double dx = (c.region[1] - c.region[0]) / c.nx, dy = (c.region[3] - c.region[2]) / c.ny;
		for (int i = 0; i < c.nx; ++i)
			for (int j = 0; j < c.ny; ++j)
			{
				double x = c.region[0] + (i + 0.5) * dx, y = c.region[2] + (j + 0.5) * dy;
				// The values are ordered column by column: with 20 rows, the first value of the
				// second column is at index 20.
				double expected = gdal[static_cast<size_t>(i) * c.ny + j];
				// The tolerance is relative, as the two programs may round differently. ASSERT
				// ends the test at the first cell that disagrees.
				ASSERT_NEAR(sectors.Interpolate(x, y), expected, 1e-9 * std::fabs(expected)) << i << " " << j;
				ASSERT_NEAR(plain.Interpolate(x, y), expected, 1e-9 * std::fabs(expected)) << i << " " << j;
			}
	}
}
