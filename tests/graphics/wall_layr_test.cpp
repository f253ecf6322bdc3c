// The wall overlay: the strip or face each wall side gives in plan and in the sections,
// the cells that show none, outlines, and a whole slice drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cell.h"
#include "core/cube_def.h"
#include "graphics/drawprog.h"
#include "graphics/wall_layr.h"
#include "recdev.h"

namespace
{
// Adds up the steps so they can be compared with the announced total. The -1 tells a Start that
// did not come from a Start with 0.
struct PROGRESS_SPY : DRAW_PROGRESS
{
	int total = -1, steps = 0;
	void Start(int count) override { total = count; }
	void Step(int n) override { steps += n; }
};

// Three columns and two rows of 40 by 40, two layers of 10; one world unit is one device
// unit, with device y running down from 100.
class WallLayer : public ::testing::Test
{
protected:
	// Declared before the device, which is given its address; members are constructed in this
	// order.
	WORLD_VIEW view;
	RECORDING_DEVICE device{&view};
	MODEL_DOMAIN domain{3, 2, 2, 0.0, 0.0, 0.0, 40.0, 40.0, 10.0};
	WALL_LAYER layer;

	void SetUp() override
	{
		device.Set_World_Min(0.0, 0.0);
		device.Set_World_Max(100.0, 100.0);
		device.Reset_View();
		device.Set_Draw_Region(0, 0, 100, 100);
		layer.Set_Model_Domain(&domain);
		layer.Set_Device(&device);
	}
	// Puts a wall on one side of a cell and returns the cell, so a test can draw it or switch it
	// off in the same statement. Only the side varies between the tests.
	CELL *Wall(int layer_index, int column, int row, int side)
	{
		CELL *cell = domain.Cell(layer_index, column, row);
		cell->bc.Set_Wall(new WALL_RECORD(-1.0, -1.0, side, 0.5, 1e-6));
		return cell;
	}
	// The domain and the layer each hold their own view setting, so both are changed together.
	void View(int by)
	{
		domain.Set_View_Mode(static_cast<uint8_t>(by));
		layer.Set_Show_By(static_cast<unsigned char>(by));
	}
	// Returns only the first call, or an empty string when nothing was drawn. The log is cleared
	// first so that an earlier rectangle is not taken for this one.
	std::string Drawn(const CELL *cell)
	{
		device.calls.clear();
		layer.Draw_Wall_Cell(cell);
		return device.calls.empty() ? "" : device.calls[0];
	}
};
} // namespace

TEST_F(WallLayer, IsTheWallOverlay)
{
	EXPECT_STREQ(layer.Layer_Name(), "Wall/HFB Overlay");
	EXPECT_EQ(layer.Layer_Type(), 47);
	EXPECT_EQ(layer.Switchable(), 1);
	EXPECT_EQ(layer.Deletable(), 0);
	EXPECT_EQ(layer.Layer_View(), 0);
	EXPECT_EQ(layer.draw_as_outlines, 0);
	// Plan: 3 columns by 2 rows. The row section has 3 columns by 2 layers, the column section 2
	// rows by 2 layers. A layer without a domain counts 0.
	EXPECT_EQ(Cells_In_View(&layer), 6);
	View(By_Row);
	EXPECT_EQ(Cells_In_View(&layer), 6);
	View(By_Column);
	EXPECT_EQ(Cells_In_View(&layer), 4);
	WALL_LAYER alone;
	EXPECT_EQ(Cells_In_View(&alone), 0);
}

TEST_F(WallLayer, EachSideGivesItsStripInEveryView)
{
	// The cell spans x 40 to 80, y 0 to 40 and z 10 to 20, which is device y 60 to 100 in plan and
	// 80 to 90 in the sections. A side seen edge-on gives a strip 5 device units thick, so side 2
	// covers x 75 to 80. A side parallel to the section fills the whole face, as do the side
	// numbers 0 and 7 in plan. The column section runs along world y, so side 1 lies at 35 to 40.
	struct CASE
	{
		int view, side;
		const char *drawn;
	} cases[] = {
		{By_Layer, 1, "I_Rectangle 40 60 80 65 c6 w1 f1 x0"},
		{By_Layer, 2, "I_Rectangle 75 60 80 100 c6 w1 f1 x0"},
		{By_Layer, 3, "I_Rectangle 40 95 80 100 c6 w1 f1 x0"},
		{By_Layer, 4, "I_Rectangle 40 60 45 100 c6 w1 f1 x0"},
		{By_Layer, 0, "I_Rectangle 40 60 80 100 c6 w1 f1 x0"},
		{By_Layer, 7, "I_Rectangle 40 60 80 100 c6 w1 f1 x0"},
		{By_Row, 2, "I_Rectangle 75 80 80 90 c6 w1 f1 x0"},
		{By_Row, 4, "I_Rectangle 40 80 45 90 c6 w1 f1 x0"},
		{By_Row, 1, "I_Rectangle 40 80 80 90 c6 w1 f1 x0"},
		{By_Row, 3, "I_Rectangle 40 80 80 90 c6 w1 f1 x0"},
		{By_Column, 1, "I_Rectangle 35 80 40 90 c6 w1 f1 x0"},
		{By_Column, 3, "I_Rectangle 0 80 5 90 c6 w1 f1 x0"},
		{By_Column, 2, "I_Rectangle 0 80 40 90 c6 w1 f1 x0"},
		{By_Column, 4, "I_Rectangle 0 80 40 90 c6 w1 f1 x0"},
	};
	// The column section shows only walls of the current column, and the test wall stands in
	// column 1.
	domain.Set_Current_Column(1);
	for (const CASE &c : cases)
	{
		View(c.view);
		EXPECT_EQ(Drawn(Wall(1, 1, 0, c.side)), c.drawn) << c.view << " side " << c.side;
	}
}

TEST_F(WallLayer, ACellNarrowerThanTheStripIsFilledWhole)
{
	// 1000 world units across 100 device units: a cell of 40 is 4 units wide.
	device.Set_World_Max(1000.0, 1000.0);
	device.Reset_View();
	// The strip would be 5 units thick but is held within the cell, x 4 to 8 and y 96 to 100.
	// Sides 2 and 1 therefore give the same rectangle.
	EXPECT_EQ(Drawn(Wall(1, 1, 0, 2)), "I_Rectangle 4 96 8 100 c6 w1 f1 x0");
	EXPECT_EQ(Drawn(Wall(1, 1, 0, 1)), "I_Rectangle 4 96 8 100 c6 w1 f1 x0");
}

TEST_F(WallLayer, CellsWithoutAShownWallDrawNothing)
{
	// This cell has a wall, so only its inactive state can keep it from being drawn. The next one
	// is active but has no wall.
	CELL *inactive = Wall(1, 0, 0, 2);
	inactive->Set_Active(0);
	EXPECT_EQ(Drawn(inactive), "");
	EXPECT_EQ(Drawn(domain.Cell(1, 2, 1)), "");
	// A wall of another layer than the one shown, even when asked for directly.
	EXPECT_EQ(Drawn(Wall(0, 1, 0, 2)), "");
	View(By_Row);
	// The wall is in row 1 while the section shows row 0; the column check below does the same
	// with column 2.
	EXPECT_EQ(Drawn(Wall(1, 1, 1, 2)), "");
	View(By_Column);
	EXPECT_EQ(Drawn(Wall(1, 2, 0, 1)), "");
	EXPECT_EQ(Drawn(nullptr), "");
	WALL_LAYER without_domain;
	without_domain.Set_Device(&device);
	device.calls.clear();
	without_domain.Draw_Wall_Cell(Wall(1, 1, 0, 2));
	without_domain.Draw_Layer(1);
	EXPECT_TRUE(device.calls.empty());
}

TEST_F(WallLayer, OutlinesHaveTheSizeOfTheFilledWalls)
{
	layer.draw_as_outlines = 1;
	// Same rectangle as side 2 in the plan table; only the colour and the fill flag change, from
	// c6 f1 to c0 f0.
	EXPECT_EQ(Drawn(Wall(1, 1, 0, 2)), "I_Rectangle 75 60 80 100 c0 w1 f0 x0");
}

TEST_F(WallLayer, DrawsTheWallsOfTheCurrentSliceWithProgressPerCell)
{
	// Of the four walls two are drawn: the third is in the other layer and the fourth is on an
	// inactive cell.
	Wall(1, 0, 0, 2);
	Wall(1, 2, 1, 4);
	Wall(0, 1, 1, 1);
	Wall(1, 1, 1, 3)->Set_Active(0);
	PROGRESS_SPY progress;
	// The progress object is global and the spy is a local, so the saved one must be set again
	// before this test returns.
	DRAW_PROGRESS *saved = Current_Draw_Progress();
	Set_Draw_Progress(&progress);
	layer.Draw_Layer(1);
	EXPECT_EQ(device.calls, (std::vector<std::string>{"I_Rectangle 35 60 40 100 c6 w1 f1 x0",
								"I_Rectangle 80 20 85 60 c6 w1 f1 x0"}));
	// Every cell of the slice counts as a step, including those without a wall and the inactive
	// one.
	EXPECT_EQ(progress.total, 6);
	EXPECT_EQ(progress.steps, 6);
	// The bottom layer shows its own wall.
	domain.Set_Current_Layer(0);
	device.calls.clear();
	layer.Draw_Layer(1);
	EXPECT_EQ(device.calls, std::vector<std::string>{"I_Rectangle 40 20 80 25 c6 w1 f1 x0"});
	Set_Draw_Progress(saved);
	// The cells stay the domain's.
	EXPECT_NE(domain.Cell(1, 0, 0), nullptr);
	EXPECT_EQ(domain.Cell(1, 0, 0)->bc.Wall()->Side(), 2);
}
