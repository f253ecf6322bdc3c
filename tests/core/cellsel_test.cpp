/*
 * Checks which cells a drawn line or polygon picks from the current slice of a grid, and the
 * preview of a new grid line. Helpers turn coordinate pairs into a point list, run one selection
 * of the domain into a borrowed list and reduce the result to {layer, column, row}, so order and
 * repeats are compared too. The view mode decides what the two coordinates mean: x and y in plan,
 * x and elevation by row, y and elevation by column. The domain holds the view and its current
 * layer, row or column, so a test sets these before it selects wherever the defaults do not serve.
 */
#include "core/cube_def.h"
#include "gridfix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

typedef std::vector<std::vector<int>> PLACES; // {layer, column, row} per cell

DLLIST<POINT_2D> *Points(const std::vector<std::vector<double>> &xy)
{
	DLLIST<POINT_2D> *list = new DLLIST<POINT_2D>;
	for (const std::vector<double> &p : xy)
		list->Add(new POINT_2D(p[0], p[1]));
	return list;
}

PLACES Places(DLLIST<CELL> &cells)
{
	PLACES places;
	for (CELL *cell = cells.First(); cell; cell = cells.Next())
		places.push_back({cell->Layer(), cell->Column(), cell->Row()});
	return places;
}

// The cells one selection of the domain appends for these points.
PLACES Selected(MODEL_DOMAIN &d, void (MODEL_DOMAIN::*select)(DLLIST<POINT_2D> &, DLLIST<CELL> &),
                const std::vector<std::vector<double>> &xy)
{
	std::unique_ptr<DLLIST<POINT_2D>> points(Points(xy));
	DLLIST<CELL> cells;
	// The cells belong to the domain's layers, so this list only borrows them and must not delete
	// them.
	cells.owns = 0;
	(d.*select)(*points, cells);
	return Places(cells);
}

PLACES Between(MODEL_DOMAIN &d, const std::vector<std::vector<double>> &xy)
{
	return Selected(d, &MODEL_DOMAIN::Cells_Between, xy);
}

PLACES In_Polygon(MODEL_DOMAIN &d, const std::vector<std::vector<double>> &xy)
{
	return Selected(d, &MODEL_DOMAIN::Cells_In_Polygon, xy);
}

std::vector<std::vector<double>> Preview(DLLIST<POINT_3D> &list)
{
	std::vector<std::vector<double>> out;
	for (POINT_3D *p = list.First(); p; p = list.Next())
		out.push_back({p->x, p->y, p->z});
	return out;
}

// Elevations come from fractions of layer thicknesses: equal to rounding.
void Expect_Near(DLLIST<POINT_3D> &list, const std::vector<std::vector<double>> &want)
{
	std::vector<std::vector<double>> line = Preview(list);
	ASSERT_EQ(line.size(), want.size());
	for (size_t i = 0; i < want.size(); ++i)
		for (size_t j = 0; j < 3; ++j)
			EXPECT_NEAR(line[i][j], want[i][j], 1e-12) << i << " " << j;
}

TEST(CellsBetween, WalksEachSegmentFromItsFirstCellToItsEndCell)
{
	struct Case
	{
		const char *name;
		std::vector<std::vector<double>> line;
		PLACES cells;
	} cases[] = {
		{"across three columns", {{5, 5}, {25, 5}}, {{1, 0, 0}, {1, 1, 0}, {1, 2, 0}}},
		{"right to left", {{25, 15}, {5, 15}}, {{1, 2, 1}, {1, 1, 1}, {1, 0, 1}}},
		{"up a column", {{15, 2}, {15, 18}}, {{1, 1, 0}, {1, 1, 1}}},
		{"within one cell", {{1, 1}, {9, 9}}, {{1, 0, 0}}},
		{"a single point twice", {{12, 12}, {12, 12}}, {{1, 1, 1}}},
		{"on a shared line: the lower column", {{10, 5}, {10, 5}}, {{1, 0, 0}}},
		// The joint is listed once; a cell met again after others is listed again.
		{"there and back", {{5, 5}, {25, 5}, {5, 5}}, {{1, 0, 0}, {1, 1, 0}, {1, 2, 0}, {1, 1, 0}, {1, 0, 0}}},
		{"diagonal", {{5, 5}, {25, 15}}, {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 2, 1}}},
		{"end outside", {{5, 5}, {35, 5}}, {}},
		{"start outside", {{-5, 5}, {25, 5}}, {}},
		{"outside segment skipped", {{5, 5}, {35, 5}, {25, 15}, {5, 15}}, {{1, 2, 1}, {1, 1, 1}, {1, 0, 1}}},
		{"one point", {{5, 5}}, {}},
	};
	// No current layer is set, and the results lie in layer 1, the upper of the two. The diagonal
	// reaches x 10 at y 7.5, y 10 at x 15 and x 20 at y 12.5, with one new cell at each crossing.
	// A segment with an end outside adds nothing, not even its part inside: in the skipped case
	// only the last segment, from (25, 15) to (5, 15), counts.
	MODEL_DOMAIN d(3, 2, 2, 0, 0, 0, 10, 10, 6);
	for (const Case &c : cases)
		EXPECT_EQ(Between(d, c.line), c.cells) << c.name;
}

TEST(CellsBetween, WalksSectionsThroughTheLayers)
{
	MODEL_DOMAIN d(3, 2, 3, 0, 0, 0, 10, 10, 6); // surfaces 0, 6, 12, 18
	d.Set_View_Mode(By_Row);
	d.Set_Current_Row(1);
	EXPECT_EQ(Between(d, {{15, 1}, {15, 17}}), (PLACES{{0, 1, 1}, {1, 1, 1}, {2, 1, 1}}));
	EXPECT_EQ(Between(d, {{25, 15}, {5, 15}}), (PLACES{{2, 2, 1}, {2, 1, 1}, {2, 0, 1}}));
	d.Set_View_Mode(By_Column);
	d.Set_Current_Column(2);
	// The line falls 16 over 10 in y: it meets surface 12 at y 8.125, the row line y 10 at
	// elevation 9, and surface 6 at y 11.875, so layer, row and layer change in turn.
	EXPECT_EQ(Between(d, {{5, 17}, {15, 1}}), (PLACES{{2, 2, 0}, {1, 2, 0}, {1, 2, 1}, {0, 2, 1}}));
}

TEST(CellsBetween, LayersOfNoThicknessAndThinCellsElsewhere)
{
	// Layer 1 has no thickness at all: a walk never waits on it.
	MODEL_DOMAIN flat(2, 1, 3, 0, 0, 0, 10, 10, 6);
	for (int c = 0; c < 2; ++c)
		flat.Set_Surface_Elevation(2, c, 0, 6);
	flat.Set_View_Mode(By_Row);
	// The line passes (10, 6), where the column line and both surfaces of the flat layer meet, and
	// goes straight from layer 0 to layer 2.
	EXPECT_EQ(Between(flat, {{5, 1}, {15, 11}}), (PLACES{{0, 0, 0}, {2, 1, 0}}));
	EXPECT_EQ(Between(flat, {{15, 1}, {15, 11}}), (PLACES{{0, 1, 0}, {2, 1, 0}}));

	// A thin cell away from the first column is still met by a line through it.
	MODEL_DOMAIN thin(3, 1, 3, 0, 0, 0, 10, 10, 6);
	// Layer 1 is 0.4 thick in column 2 but 6 thick in columns 0 and 1, so a step sized by the
	// first column could jump over it.
	thin.Set_Surface_Elevation(1, 2, 0, 5.8);
	thin.Set_Surface_Elevation(2, 2, 0, 6.2);
	thin.Set_View_Mode(By_Row);
	EXPECT_EQ(Between(thin, {{25, 1}, {25, 17}}), (PLACES{{0, 2, 0}, {1, 2, 0}, {2, 2, 0}}));

	// A column of no width in plan.
	std::unique_ptr<MODEL_DOMAIN> narrow = Domain_With({0, 10, 10, 20}, {0, 10}, {0, 6});
	EXPECT_EQ(Between(*narrow, {{5, 5}, {15, 5}}), (PLACES{{0, 0, 0}, {0, 2, 0}}));
}

TEST(CellsBetween, CellsStayTheLayers)
{
	MODEL_DOMAIN d(3, 1, 1, 0, 0, 0, 10, 10, 6);
	std::unique_ptr<DLLIST<POINT_2D>> points(Points({{5, 5}, {25, 5}}));
	{
		DLLIST<CELL> owning; // a list that owns what it is given still never owns these
		d.Cells_Between(*points, owning);
		std::unique_ptr<DLLIST<POINT_2D>> square(Points({{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
		d.Cells_In_Polygon(*square, owning);
		// Both selections append: the line gives three cells, and the square adds the first one
		// again without a check for repeats.
		EXPECT_EQ(Places(owning), (PLACES{{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 0, 0}}));
		EXPECT_EQ(owning.owns, 1);
	}
	// The owning list is gone by now; the cell must still be the layer's.
	EXPECT_EQ(d.Cell(0, 2, 0)->Column(), 2);

	// A full fast pool drops what does not fit, with its message.
	DLLIST<CELL> pooled;
	pooled.owns = 0;
	pooled.Use_Fast_Pool(2);
	testing::internal::CaptureStdout();
	d.Cells_Between(*points, pooled);
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "fast pool overflow!\n");
	EXPECT_EQ(Places(pooled), (PLACES{{0, 0, 0}, {0, 1, 0}}));
}

TEST(CellsInPolygon, PlanCountsThePointsHalfwayToTheCorners)
{
	MODEL_DOMAIN d(2, 2, 2, 0, 0, 0, 10, 10, 6);
	d.Set_Current_Layer(0);
	struct Case
	{
		const char *name;
		std::vector<std::vector<double>> polygon;
		PLACES cells;
	} cases[] = {
		{"everything, columns first", {{-1, -1}, {21, -1}, {21, 21}, {-1, 21}},
		 {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {0, 1, 1}}},
		// Covers (2.5, 2.5) but not the centre (5, 5).
		{"a corner", {{-1, -1}, {8, -1}, {-1, 8}}, {{0, 0, 0}}},
		{"too small for any point", {{0, 0}, {2, 0}, {0, 2}}, {}},
		{"a centre alone", {{14, 14}, {16, 14}, {16, 16}, {14, 16}}, {{0, 1, 1}}},
		{"a band across the middle", {{-1, 8}, {21, 8}, {21, 12}, {-1, 12}}, {}},
		{"a band over the upper points", {{-1, 6}, {21, 6}, {21, 14}, {-1, 14}},
		 {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {0, 1, 1}}},
		{"no points", {}, {}},
	};
	// In a cell from 0 to 10 the tested points lie at 2.5, 5 and 7.5. The band from 8 to 12 fits
	// between 7.5 and the next row's 12.5 and takes nothing; the one from 6 to 14 takes both rows
	// by those points, though it misses the centres at 5 and 15.
	for (const Case &c : cases)
		EXPECT_EQ(In_Polygon(d, c.polygon), c.cells) << c.name;
}

TEST(CellsInPolygon, SectionsCountTheCentreOnly)
{
	MODEL_DOMAIN d(2, 2, 2, 0, 0, 0, 10, 10, 6); // layers 0-6 and 6-12
	d.Set_Surface_Elevation(1, 1, 1, 10);       // layer 0 of column 1, row 1 reaches 10
	struct Case
	{
		const char *name;
		int view;
		std::vector<std::vector<double>> polygon;
		PLACES cells;
	} cases[] = {
		// The corner polygon of the plan test misses the centre (5, 3).
		{"a corner", By_Row, {{-1, -1}, {8, -1}, {-1, 8}}, {}},
		{"around (5, 3)", By_Row, {{4, 2}, {6, 2}, {6, 4}, {4, 4}}, {{0, 0, 1}}},
		{"everything, columns first", By_Row, {{-1, -1}, {21, -1}, {21, 13}, {-1, 13}},
		 {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}}},
		// The centres of column 1 lie at 5 and 11 there.
		{"low band", By_Row, {{-1, 4}, {21, 4}, {21, 7}, {-1, 7}}, {{0, 1, 1}}},
		{"by column, rows first", By_Column, {{-1, 4}, {21, 4}, {21, 9.5}, {-1, 9.5}}, {{1, 1, 0}, {0, 1, 1}}},
	};
	// Elsewhere the centres lie at 3 and 9. The low band from 4 to 7 therefore holds only the 5 of
	// column 1, and by column the band from 4 to 9.5 holds the 9 of row 0 and the 5 of row 1.
	for (const Case &c : cases)
	{
		d.Set_View_Mode(static_cast<uint8_t>(c.view));
		d.Set_Current_Row(1);
		d.Set_Current_Column(1);
		EXPECT_EQ(In_Polygon(d, c.polygon), c.cells) << c.name;
	}
}

TEST(CellsInPolygon, NothingOutsideTheGridSlice)
{
	// After deleting the top layer the current layer is beyond the grid until set again.
	MODEL_DOMAIN d(2, 2, 2, 0, 0, 0, 10, 10, 5);
	d.Set_Surface_Elevation(2, 0, 0, 7);
	d.Set_View_Mode(By_Row);
	d.Delete_Layer(5, 5);
	ASSERT_EQ(d.Layers(), 1);
	d.Set_View_Mode(By_Layer);
	// The polygon covers the whole plan, so only the stale current layer can leave the result
	// empty.
	EXPECT_EQ(In_Polygon(d, {{-1, -1}, {21, -1}, {21, 21}, {-1, 21}}), PLACES{});
}

TEST(GridLinePreview, PlanLinesCrossTheWholeGrid)
{
	MODEL_DOMAIN d(3, 2, 1, 0, 0, 0, 10, 10, 6);
	DLLIST<POINT_3D> list;
	d.New_Horizontal_Line(3, 7, list);
	EXPECT_EQ(Preview(list), (std::vector<std::vector<double>>{{0, 7, 0}, {30, 7, 0}}));
	list.Clear();
	d.New_Vertical_Line(3, 7, list);
	EXPECT_EQ(Preview(list), (std::vector<std::vector<double>>{{3, 0, 0}, {3, 20, 0}}));
}

TEST(GridLinePreview, NewSurfaceKeepsThePointsFractionOfItsLayer)
{
	// Layer 1 is 6-12 at column 0, 6-15 at column 1 and 3-12 at column 2.
	MODEL_DOMAIN d(3, 2, 2, 0, 0, 0, 10, 10, 6);
	for (int r = 0; r < 2; ++r)
	{
		d.Set_Surface_Elevation(2, 1, r, 15);
		d.Set_Surface_Elevation(1, 2, r, 3);
	}
	d.Set_View_Mode(By_Row);
	d.Set_Current_Row(1);
	DLLIST<POINT_3D> list;
	d.New_Horizontal_Line(5, 8, list); // one third up layer 1
	// The fraction (8 - 6) / 6 = 1/3 carries over to each column: 6 + 9/3 = 9 and 3 + 9/3 = 6. A
	// column gives one point at each edge, so the line steps at x 10 and 20.
	Expect_Near(list, {{0, 0, 8}, {10, 0, 8}, {10, 0, 9}, {20, 0, 9}, {20, 0, 6}, {30, 0, 6}});

	d.Set_View_Mode(By_Column);
	d.Set_Current_Column(2);
	list.Clear();
	d.New_Horizontal_Line(15, 4.5, list); // a sixth up layer 1 (3-12)
	Expect_Near(list, {{0, 0, 4.5}, {0, 10, 4.5}, {0, 10, 4.5}, {0, 20, 4.5}});
}

TEST(GridLinePreview, SectionVerticalsRunFromTopToBottom)
{
	MODEL_DOMAIN d(2, 2, 2, 0, 0, 0, 10, 10, 6);
	d.Set_Surface_Elevation(0, 1, 1, -2);
	d.Set_Surface_Elevation(2, 1, 1, 14);
	d.Set_View_Mode(By_Row);
	d.Set_Current_Row(1);
	DLLIST<POINT_3D> list;
	d.New_Vertical_Line(13, 5, list);
	EXPECT_EQ(Preview(list), (std::vector<std::vector<double>>{{13, 0, 14}, {13, 0, -2}}));
	d.Set_View_Mode(By_Column);
	d.Set_Current_Column(0);
	list.Clear();
	d.New_Vertical_Line(13, 5, list);
	// Here 13 is a y in row 1, and column 0 kept its surfaces, so the line runs from 12 to 0
	// rather than from 14 to -2.
	EXPECT_EQ(Preview(list), (std::vector<std::vector<double>>{{0, 13, 12}, {0, 13, 0}}));
}

TEST(GridLinePreview, NothingWhereNoCellLiesAndNoNumberFromAFlatLayer)
{
	MODEL_DOMAIN d(2, 1, 2, 0, 0, 0, 10, 10, 6);
	d.Set_View_Mode(By_Row);
	DLLIST<POINT_3D> list;
	d.New_Horizontal_Line(25, 3, list);
	d.New_Horizontal_Line(5, 13, list);
	d.New_Vertical_Line(-1, 3, list);
	EXPECT_EQ(list.Count(), 0);

	// A layer of no thickness under the point: the line follows its bottom.
	d.Set_Surface_Elevation(1, 0, 0, 0);
	d.New_Horizontal_Line(5, 0, list);
	// Layer 0 is 0 to 0 in column 0, so a fraction would be 0 / 0, not a number; it counts as 0,
	// and column 1 follows its bottom at 0 too.
	EXPECT_EQ(Preview(list), (std::vector<std::vector<double>>{{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {20, 0, 0}}));
}

} // namespace
