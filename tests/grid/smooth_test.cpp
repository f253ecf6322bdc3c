// The computation of the grid smoothing window: passes, the fixed lines and intervals they
// keep, Undo and Reset, the plot values and picking, and the edits that apply the result.
#include "grid/smooth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>

namespace {

std::vector<double> Lines_Of(const std::vector<double> &steps, double first = 0.0)
{
	std::vector<double> lines{first};
	for (double s : steps)
		lines.push_back(lines.back() + s);
	return lines;
}

// A list of fixed lines {line, interval fixed} at the lines' coordinates.
FIXED_LINE_LIST List_Of(const std::vector<double> &lines, const std::vector<std::pair<int, int>> &entries)
{
	FIXED_LINE_LIST list;
	for (const auto &e : entries)
		list.Append(e.first, e.second, lines[e.first]);
	return list;
}

TEST(GridSpacing, AUniformGridKeepsItsSpacingThroughAnyPassesAndOkChangesNothing)
{
	std::vector<double> lines = Lines_Of(std::vector<double>(20, 5.0));
	struct
	{
		double factor;
		std::vector<std::pair<int, int>> fixed;
	} cases[] = {{0.025, {{0, 0}, {20, 0}}}, {1.0, {{0, 0}, {20, 0}}}, {4.0, {{0, 0}, {7, 1}, {12, 0}, {20, 0}}}};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.factor);
		GRID_SPACING spacing(lines, List_Of(lines, c.fixed));
		spacing.factor = c.factor;
		for (int pass = 0; pass < 10; ++pass)
			ASSERT_EQ(spacing.Pass(), 1);
		ASSERT_EQ(spacing.Lines(), 21);
		for (double s : spacing.Steps())
			EXPECT_NEAR(s, 5.0, 1e-9);
		std::vector<double> smoothed = Smoothed_Lines(lines, spacing.Steps());
		EXPECT_TRUE(Plan_Line_Edits(lines, smoothed, 0.0001 * 5.0, 501).empty());
		EXPECT_EQ(spacing.from, 0);
		EXPECT_EQ(spacing.to, 20);
	}
}

TEST(GridSpacing, APassIsOneImplicitDiffusionStepOfTheWidths)
{
	// Widths 1 1 1 4 1 1, factor 1, only the ends fixed: the inner widths 1..4 solve
	// -s'[j-1] + 3 s'[j] - s'[j+1] = s[j] with the first and last width held, and then all
	// are scaled back to the old length.
	const std::vector<double> s = {1, 1, 1, 4, 1, 1};
	std::vector<double> lines = Lines_Of(s);
	GRID_SPACING spacing(lines, List_Of(lines, {{0, 0}, {6, 0}}));
	spacing.factor = 1.0;
	ASSERT_EQ(spacing.Pass(), 1);

	// The dense system, by Gaussian elimination.
	const int lo = 1, hi = 4, size = hi - lo + 1;
	std::vector<std::vector<double>> A(size, std::vector<double>(size + 1, 0.0));
	for (int i = 0; i < size; ++i)
	{
		int j = lo + i;
		A[i][i] = 3.0;
		if (i > 0)
			A[i][i - 1] = -1.0;
		if (i < size - 1)
			A[i][i + 1] = -1.0;
		A[i][size] = s[j] + (j == lo ? s[lo - 1] : 0.0) + (j == hi ? s[hi + 1] : 0.0);
	}
	for (int p = 0; p < size; ++p)
		for (int i = p + 1; i < size; ++i)
		{
			double f = A[i][p] / A[p][p];
			for (int k = p; k <= size; ++k)
				A[i][k] -= f * A[p][k];
		}
	std::vector<double> expected = s;
	for (int i = size - 1; i >= 0; --i)
	{
		double v = A[i][size];
		for (int k = i + 1; k < size; ++k)
			v -= A[i][k] * expected[lo + k];
		expected[lo + i] = v / A[i][i];
	}
	double before = std::accumulate(s.begin(), s.end(), 0.0);
	double after = std::accumulate(expected.begin(), expected.end(), 0.0);
	ASSERT_EQ(spacing.Steps().size(), 6u);
	for (int j = 0; j < 6; ++j)
		EXPECT_NEAR(spacing.Steps()[j], expected[j] * before / after, 1e-12) << j;
}

TEST(GridSpacing, FixedLinesStayOnTheirCoordinatesAndFixedIntervalsKeepTheirLines)
{
	// Fine cells left, coarse ones right: strong smoothing moves lines across the fixed
	// lines, and the fixed intervals get theirs back.
	std::vector<double> steps;
	for (int i = 0; i < 30; ++i)
		steps.push_back(i < 15 ? 1.0 : 6.0);
	std::vector<double> lines = Lines_Of(steps);
	FIXED_LINE_LIST list = List_Of(lines, {{0, 1}, {10, 0}, {15, 1}, {22, 0}, {30, 0}});
	GRID_SPACING spacing(lines, list);
	spacing.factor = 5.0;
	for (int pass = 0; pass < 8; ++pass)
	{
		SCOPED_TRACE(pass);
		ASSERT_EQ(spacing.Pass(), 1);
		const FIXED_LINE_LIST &after = spacing.List();
		ASSERT_EQ(after.Count(), 5);
		std::vector<double> x = spacing.Coordinates();
		for (int k = 0; k < 5; ++k)
			EXPECT_EQ(x[after.entries[k].first_line], list.coordinates[k]) << k;
		// Interval 0 (lines 0..10 at first) and interval 2 keep their line counts.
		EXPECT_EQ(after.entries[1].first_line - after.entries[0].first_line, 10);
		EXPECT_EQ(after.entries[3].first_line - after.entries[2].first_line, 7);
		EXPECT_EQ(spacing.Lines(), after.entries[4].first_line + 1);
	}
	// Lines did move: the free interval between lines 10 and 15 gave one away, so the grid
	// has one line less.
	EXPECT_EQ(spacing.List().entries[2].first_line, 14);
	EXPECT_EQ(spacing.Lines(), 30);
}

TEST(GridSpacing, UndoGoesBackToTheLastSnapshotAndResetToTheOpening)
{
	std::vector<double> steps;
	for (int i = 0; i < 30; ++i)
		steps.push_back(i < 15 ? 1.0 : 6.0);
	std::vector<double> lines = Lines_Of(steps);
	GRID_SPACING spacing(lines, List_Of(lines, {{0, 1}, {10, 0}, {15, 1}, {22, 0}, {30, 0}}));
	spacing.factor = 5.0;
	ASSERT_EQ(spacing.Pass(), 1);
	std::vector<double> one = spacing.Steps();
	FIXED_LINE_LIST list_one = spacing.List();
	spacing.Take_Undo();
	for (int pass = 0; pass < 3; ++pass)
		spacing.Pass();
	ASSERT_NE(spacing.Steps(), one);
	spacing.Undo();
	EXPECT_EQ(spacing.Steps(), one);
	EXPECT_EQ(spacing.Lines(), static_cast<int>(one.size()) + 1);
	EXPECT_EQ(spacing.List().entries.size(), list_one.entries.size());
	for (int k = 0; k < list_one.Count(); ++k)
		EXPECT_EQ(spacing.List().entries[k].first_line, list_one.entries[k].first_line);
	spacing.from = 4;
	spacing.to = 9;
	spacing.Reset();
	EXPECT_EQ(spacing.Steps(), steps);
	EXPECT_EQ(spacing.from, 0);
	EXPECT_EQ(spacing.to, 30);
	EXPECT_EQ(spacing.List().entries[2].first_line, 15);
}

TEST(GridSpacing, TheStepsOutsideTheIntervalOnlyScaleAndTheEndsFollowTheirCoordinates)
{
	std::vector<double> steps = {1, 1, 1, 4, 1, 1, 2, 2};
	std::vector<double> lines = Lines_Of(steps);
	GRID_SPACING spacing(lines, List_Of(lines, {{0, 0}, {8, 0}}));
	spacing.factor = 1.0;
	spacing.from = 2;
	spacing.to = 5;
	ASSERT_EQ(spacing.Pass(), 1);
	const std::vector<double> &after = spacing.Steps();
	double ratio = after[0] / steps[0];
	for (int j : {0, 1, 5, 6, 7})
		EXPECT_NEAR(after[j], steps[j] * ratio, 1e-12) << j;
	EXPECT_NEAR(std::accumulate(after.begin(), after.end(), 0.0), 13.0, 1e-12);
	EXPECT_EQ(spacing.from, 2);
	EXPECT_EQ(spacing.to, 5);
}

TEST(GridSpacing, AListMadeOnOtherLinesIsTakenByCoordinate)
{
	std::vector<double> lines = Lines_Of(std::vector<double>(10, 1.0));
	GRID_SPACING spacing(lines, List_Of(lines, {{0, 0}, {10, 0}}));
	// Fixed on a grid of 20 lines: the line at 4.4 goes to the nearest line here.
	FIXED_LINE_LIST other;
	other.Append(0, 0, 0.0);
	other.Append(9, 1, 4.4);
	other.Append(20, 0, 10.0);
	spacing.Take_List(other);
	ASSERT_EQ(spacing.List().Count(), 3);
	EXPECT_EQ(spacing.List().entries[1].first_line, 4);
	EXPECT_EQ(spacing.List().entries[1].selected, 1);
	EXPECT_EQ(spacing.List().coordinates[1], 4.4);
	EXPECT_EQ(spacing.List().entries[2].first_line, 10);
	// A list that does not span the lines at opening gives way to the default one.
	GRID_SPACING fresh(lines, FIXED_LINE_LIST());
	EXPECT_EQ(fresh.List().Count(), 2);
	EXPECT_EQ(fresh.List().entries[1].first_line, 10);
}

TEST(SmoothingPlots, ValuesLabelsAndPicking)
{
	std::vector<double> lines = Lines_Of({2, 2, 2, 2});
	GRID_SPACING uniform(lines, FIXED_LINE_LIST());
	EXPECT_EQ(Plot_Series(uniform, 0), (std::vector<double>{2, 2, 2, 2, 2}));
	EXPECT_EQ(Plot_Series(uniform, 1), (std::vector<double>{2, 2, 2, 2, 2}));
	EXPECT_EQ(Plot_Series(uniform, 2), (std::vector<double>(5, 0.0)));
	EXPECT_EQ(Plot_Maximum(Plot_Series(uniform, 0)), 2.4);
	// A plot of nothing but zeros has the maximum 0, and nothing divides by it.
	EXPECT_EQ(Plot_Maximum(Plot_Series(uniform, 2)), 0.0);
	EXPECT_EQ(Plot_Maximum({0.123456, -3.14159}), 3.8);

	struct
	{
		double x;
		int line;
	} picks[] = {{100.0 + 4.5 * 10.0, 4}, {100.0 + 4.51 * 10.0, 5}, {100.0 + 9.4 * 10.0, 9},
		{100.0 + 9.6 * 10.0, -1}, {99.0, -1}, {100.0, 0}};
	for (const auto &p : picks)
		EXPECT_EQ(Pick_Line(p.x, 100.0, 10.0, 10), p.line) << p.x;

	EXPECT_EQ(Dash_Runs(0, 19, 0xF00F), (std::vector<std::pair<int, int>>{{0, 3}, {12, 19}}));
	EXPECT_EQ(Dash_Runs(5, 2, 0x0003), (std::vector<std::pair<int, int>>{{5, 4}}));
}

// Applies a plan to a set of lines, checking the count against the limit at every step.
std::vector<double> Apply(const std::vector<double> &old, const std::vector<LINE_EDIT> &plan, int limit)
{
	std::set<double> lines(old.begin(), old.end());
	for (const LINE_EDIT &edit : plan)
	{
		if (edit.insert)
			lines.insert(edit.at);
		else
			lines.erase(edit.at);
		EXPECT_LE(static_cast<int>(lines.size()), limit);
	}
	return std::vector<double>(lines.begin(), lines.end());
}

TEST(SmoothingApply, TheEditsGiveTheNewLinesWithoutPassingTheLimit)
{
	std::vector<double> old = {0, 1, 2, 3, 4, 10};
	std::vector<double> lines = {0, 0.5, 1.5, 2.5, 3.5, 10};
	struct
	{
		int limit;
	} cases[] = {{100}, {6}};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.limit);
		std::vector<LINE_EDIT> plan = Plan_Line_Edits(old, lines, 1e-6, c.limit);
		EXPECT_EQ(Apply(old, plan, c.limit), lines);
	}
	// Lines within the tolerance stay: only what moved is edited.
	std::vector<LINE_EDIT> plan = Plan_Line_Edits(old, {0, 1.0000001, 2, 3.5, 4, 10}, 1e-6, 100);
	ASSERT_EQ(plan.size(), 2u);
	EXPECT_EQ(plan[0].insert, 1);
	EXPECT_EQ(plan[0].at, 3.5);
	EXPECT_EQ(plan[1].insert, 0);
	EXPECT_EQ(plan[1].at, 3.0);
	// The smoothed lines keep the grid's extent exactly.
	std::vector<double> smoothed = Smoothed_Lines({5, 6, 9}, {1.0000001, 2.9999999});
	EXPECT_EQ(smoothed.front(), 5.0);
	EXPECT_EQ(smoothed.back(), 9.0);
}

} // namespace
