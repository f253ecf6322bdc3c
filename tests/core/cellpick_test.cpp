// Which cells a selection drawn on the map chooses, and why it chooses none: the windows,
// polygons and lines of the edit tools, at and between the points a cell is taken by.
#include "core/cell.h"
#include "core/cellpick.h"
#include "core/cube_def.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

typedef std::vector<std::vector<int>> PLACES; // {layer, column, row} per cell

struct Case
{
	const char *name;
	int view;
	SELECTION_SHAPE shape;
	std::vector<std::vector<double>> points;
	PLACES cells;
	CELL_CHOICE::WHY why;
	const char *text;
};

// A window of four corners, as the map gives it.
std::vector<std::vector<double>> Window(double x1, double y1, double x2, double y2)
{
	return {{x1, y1}, {x1, y2}, {x2, y2}, {x2, y1}};
}

void Expect_Choice(MODEL_DOMAIN &d, const Case &c)
{
	SCOPED_TRACE(c.name);
	d.Set_View_Mode(static_cast<uint8_t>(c.view));
	DLLIST<POINT_2D> points;
	for (const std::vector<double> &p : c.points)
		points.Add(new POINT_2D(p[0], p[1]));
	DLLIST<CELL> cells;
	cells.owns = 0;
	CELL_CHOICE choice = Choose_Cells(&d, points, c.shape, cells);
	PLACES places;
	for (CELL *cell = cells.First(); cell; cell = cells.Next())
		places.push_back({cell->Layer(), cell->Column(), cell->Row()});
	EXPECT_EQ(places, c.cells);
	EXPECT_EQ(choice.count, static_cast<int>(c.cells.size()));
	EXPECT_EQ(choice.why, c.why);
	EXPECT_EQ(No_Cell_Text(choice), c.text);
	EXPECT_EQ(points.Count(), static_cast<int>(c.points.size())); // the caller's to empty
}

// Four columns of 50 by three rows of 50 and two layers of 10; the top layer (1) in plan, row 1
// and column 1 in the sections. A plan cell is taken by its centre or a point halfway from it
// to a corner: in column 1 at x 62.5, 75 and 87.5.
TEST(ChooseCells, WindowsPolygonsAndLinesAtAndBetweenTheTestedPoints)
{
	MODEL_DOMAIN d(4, 3, 2, 0, 0, 0, 50, 50, 10);
	d.Set_Current_Row(1);
	d.Set_Current_Column(1);
	const PLACES column_1 = {{1, 1, 0}, {1, 1, 1}, {1, 1, 2}};
	const Case cases[] = {
		// Dragged top to bottom beyond the grid, a narrow window between the tested points
		// chooses nothing; over a centre, or over a point halfway to the corners, the column.
		{"narrow, between the points", By_Layer, SELECTION_SHAPE::WINDOW, Window(66, 160, 72, -10), {},
			CELL_CHOICE::NO_CELL_HELD, "The window holds no cell's centre: no cell is chosen"},
		{"narrow, over the centres", By_Layer, SELECTION_SHAPE::WINDOW, Window(72, 160, 78, -10), column_1,
			CELL_CHOICE::CHOSEN, ""},
		{"narrow, over the points halfway", By_Layer, SELECTION_SHAPE::WINDOW, Window(60, 160, 64, -10), column_1,
			CELL_CHOICE::CHOSEN, ""},
		// On the column's own lines: its centre and points are inside.
		{"the column's edges", By_Layer, SELECTION_SHAPE::WINDOW, Window(50, 0, 100, 150), column_1,
			CELL_CHOICE::CHOSEN, ""},
		// A left edge through the points halfway leaves them out, a right edge takes them in.
		{"left edge on the points halfway", By_Layer, SELECTION_SHAPE::WINDOW, Window(87.5, 0, 99, 150), {},
			CELL_CHOICE::NO_CELL_HELD, "The window holds no cell's centre: no cell is chosen"},
		{"right edge on the points halfway", By_Layer, SELECTION_SHAPE::WINDOW, Window(51, 0, 62.5, 150), column_1,
			CELL_CHOICE::CHOSEN, ""},
		{"beside the grid", By_Layer, SELECTION_SHAPE::WINDOW, Window(210, 10, 240, 40), {},
			CELL_CHOICE::OUTSIDE_GRID, "The window lies outside the grid: no cell is chosen"},
		{"touching the grid's edge", By_Layer, SELECTION_SHAPE::WINDOW, Window(200, 10, 240, 40), {},
			CELL_CHOICE::NO_CELL_HELD, "The window holds no cell's centre: no cell is chosen"},
		{"a triangle between the points", By_Layer, SELECTION_SHAPE::POLYGON, {{51, 51}, {60, 51}, {51, 60}}, {},
			CELL_CHOICE::NO_CELL_HELD, "The polygon holds no cell's centre: no cell is chosen"},
		{"a triangle over a point halfway", By_Layer, SELECTION_SHAPE::POLYGON, {{51, 51}, {80, 51}, {51, 80}},
			{{1, 1, 1}}, CELL_CHOICE::CHOSEN, ""},
		{"a polygon below the grid", By_Layer, SELECTION_SHAPE::POLYGON, {{10, -40}, {90, -40}, {50, -5}}, {},
			CELL_CHOICE::OUTSIDE_GRID, "The polygon lies outside the grid: no cell is chosen"},
		// A polygon closed at once has no inside, even along the centres.
		{"a polygon of one point", By_Layer, SELECTION_SHAPE::POLYGON, {{75, 75}}, {}, CELL_CHOICE::TOO_FEW_POINTS,
			"The polygon needs three points or more: no cell is chosen"},
		{"a polygon of two points along the centres", By_Layer, SELECTION_SHAPE::POLYGON, {{10, 75}, {190, 75}}, {},
			CELL_CHOICE::TOO_FEW_POINTS, "The polygon needs three points or more: no cell is chosen"},
		{"nothing drawn", By_Layer, SELECTION_SHAPE::POLYGON, {}, {}, CELL_CHOICE::NO_POINTS, ""},
		// A line on the line between two rows walks the lower row.
		{"a line on a row line", By_Layer, SELECTION_SHAPE::LINE, {{60, 50}, {140, 50}}, {{1, 1, 0}, {1, 2, 0}},
			CELL_CHOICE::CHOSEN, ""},
		{"a line of one point", By_Layer, SELECTION_SHAPE::LINE, {{75, 75}}, {}, CELL_CHOICE::TOO_FEW_POINTS,
			"The line needs two points or more: no cell is chosen"},
		// Sections take the centre only: at x 75 and z 5 and 15 in column 1.
		{"section, between the centres", By_Row, SELECTION_SHAPE::WINDOW, Window(60, -5, 70, 25), {},
			CELL_CHOICE::NO_CELL_HELD, "The window holds no cell's centre: no cell is chosen"},
		{"section, over the centres", By_Row, SELECTION_SHAPE::WINDOW, Window(70, -5, 80, 25), {{0, 1, 1}, {1, 1, 1}},
			CELL_CHOICE::CHOSEN, ""},
		{"section, above the model", By_Row, SELECTION_SHAPE::WINDOW, Window(20, 30, 180, 40), {},
			CELL_CHOICE::OUTSIDE_GRID, "The window lies outside the grid: no cell is chosen"},
		{"section by column, across the rows", By_Column, SELECTION_SHAPE::WINDOW, Window(0, 14, 150, 16),
			{{1, 1, 0}, {1, 1, 1}, {1, 1, 2}}, CELL_CHOICE::CHOSEN, ""},
	};
	for (const Case &c : cases)
		Expect_Choice(d, c);
}

TEST(ChooseCells, WithoutAGridNothingIsReached)
{
	DLLIST<POINT_2D> points;
	for (auto p : {std::pair<double, double>{0, 0}, {0, 10}, {10, 10}, {10, 0}})
		points.Add(new POINT_2D(p.first, p.second));
	DLLIST<CELL> cells;
	cells.owns = 0;
	CELL_CHOICE choice = Choose_Cells(nullptr, points, SELECTION_SHAPE::WINDOW, cells);
	EXPECT_EQ(choice.why, CELL_CHOICE::OUTSIDE_GRID);
	EXPECT_EQ(cells.Count(), 0);
}

// Cells already chosen stay, and the count is of those the selection added.
TEST(ChooseCells, CountsOnlyTheCellsItAppends)
{
	MODEL_DOMAIN d(4, 3, 2, 0, 0, 0, 50, 50, 10);
	DLLIST<CELL> cells;
	cells.owns = 0;
	cells.Add(d.Cell(1, 3, 2));
	DLLIST<POINT_2D> points;
	for (const std::vector<double> &p : Window(72, 160, 78, -10))
		points.Add(new POINT_2D(p[0], p[1]));
	CELL_CHOICE choice = Choose_Cells(&d, points, SELECTION_SHAPE::WINDOW, cells);
	EXPECT_EQ(choice.count, 3);
	EXPECT_EQ(cells.Count(), 4);
	EXPECT_EQ(cells.First(), d.Cell(1, 3, 2));
}

} // namespace
