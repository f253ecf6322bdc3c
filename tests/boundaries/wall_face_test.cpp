// The face a wall drawn along a line is offered first: the one along the line.
#include "boundaries/wall_win.h"

#include "core/cube_def.h"

#include <gtest/gtest.h>

namespace {

TEST(WallFaceForLine, TheFaceAlongTheLineDrawn)
{
	const struct
	{
		const char *what;
		int view, columns, rows, layers, face;
	} cases[] = {
		{"plan, north-south", By_Layer, 0, 6, 0, 2},
		{"plan, mostly north-south", By_Layer, 2, 6, 0, 2},
		{"plan, east-west", By_Layer, 6, 0, 0, 1},
		{"plan, a diagonal", By_Layer, 4, 4, 0, 1},
		{"plan, one cell", By_Layer, 0, 0, 0, 1},
		{"row section, up through the layers", By_Row, 0, 0, 3, 2},
		{"row section, along the row", By_Row, 5, 0, 0, 1},
		{"column section, along the column", By_Column, 0, 5, 0, 2},
		{"column section, up through the layers", By_Column, 0, 0, 3, 1},
	};
	for (const auto &c : cases)
		EXPECT_EQ(Wall_Face_For_Line(c.view, c.columns, c.rows, c.layers), c.face) << c.what;
}

} // namespace
