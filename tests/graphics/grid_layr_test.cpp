/*
 * Runs a GRID_LAYER against a recording device and compares the log of its calls, so line order,
 * colour and mode all count. Progress goes into the same log, which shows how steps fall between
 * lines. A drawing test gives the layer a domain, sets groups or the view, then calls Draw_Layer.
 * Domains take columns, rows and layers, then the origin and the cell sizes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cube_def.h"
#include "graphics/drawprog.h"
#include "graphics/grid_layr.h"
#include "recdev.h"

namespace
{
// The progress the layer reports, in the device's call log.
class PROGRESS_INTO_LOG : public DRAW_PROGRESS
{
public:
	explicit PROGRESS_INTO_LOG(RECORDING_DEVICE &device_) : device(device_) {}
	void Start(int count) override { device.Log("Progress " + std::to_string(count)); }
	void Step(int steps) override { device.Log("Step " + std::to_string(steps)); }

private:
	RECORDING_DEVICE &device;
};

class GridLayer : public ::testing::Test
{
protected:
	RECORDING_DEVICE device;
	PROGRESS_INTO_LOG progress{device};
	GRID_LAYER layer;
	DRAW_PROGRESS *saved = nullptr;

	void SetUp() override
	{
		saved = Current_Draw_Progress();
		Set_Draw_Progress(&progress);
		layer.Set_Device(&device);
	}
	// The progress object dies with the fixture, so the global pointer must go back to the former
	// one first.
	void TearDown() override { Set_Draw_Progress(saved); }

	// The lines drawn, without the progress entries.
	std::vector<std::string> Lines() const
	{
		std::vector<std::string> lines;
		for (const std::string &call : device.calls)
			if (call.rfind("Step", 0) != 0 && call.rfind("Progress", 0) != 0)
				lines.push_back(call);
		return lines;
	}
	int Steps() const
	{
		int steps = 0;
		for (const std::string &call : device.calls)
			steps += call == "Step 1";
		return steps;
	}
};
}

TEST_F(GridLayer, IsTheSwitchableGridOverlayOfTypeTwoHundred)
{
	EXPECT_STREQ("Grid Overlay", layer.Layer_Name());
	EXPECT_EQ(200, layer.Layer_Type());
	EXPECT_EQ(1, layer.Switchable());
	EXPECT_EQ(0, layer.Layer_View());
	EXPECT_EQ(GROUPS_NONE, layer.Group_Mode());
}

// The count announced is (rows + 1) + (columns + 1), here 2 + 2 = 4. Row lines come first, and
// each line is followed by its own step.
TEST_F(GridLayer, OneCellDrawsItsTwoRowAndTwoColumnLinesAfterAProgressOfFour)
{
	MODEL_DOMAIN domain(1, 1, 1, 0.0, 0.0, 0.0, 10.0, 20.0, 5.0);
	layer.Set_Domain(&domain);
	layer.Draw_Layer(1);
	EXPECT_EQ(device.calls, (std::vector<std::string>{"Progress 4", "Line 0 0 10 0 c0 w1 x0", "Step 1",
								"Line 0 20 10 20 c0 w1 x0", "Step 1", "Line 0 0 0 20 c0 w1 x0", "Step 1",
								"Line 10 0 10 20 c0 w1 x0", "Step 1"}));
}

// The log must be quite empty, so the layer has to leave before it announces a count.
TEST_F(GridLayer, DrawsNothingWhenSwitchedOffOrWithoutDomainOrForAnUnknownView)
{
	MODEL_DOMAIN domain(2, 2, 1, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0);
	layer.Draw_Layer(1); // no domain yet
	layer.Set_Domain(&domain);
	layer.Set_Visible(0);
	layer.Draw_Layer(1);
	layer.Set_Visible(1);
	layer.Set_Show_By(3);
	layer.Draw_Layer(1);
	EXPECT_TRUE(device.calls.empty());
}

// Six rows of 10 in three groups: rows 0-2 ({0, unselected}), 2-6 ({2, selected}).
TEST_F(GridLayer, RowGroupsReplaceTheRowLines)
{
	MODEL_DOMAIN domain(3, 6, 1, 0.0, 0.0, 0.0, 10.0, 10.0, 1.0);
	// Each entry gives a group's first row line and whether it is selected; the next entry ends
	// it. The last one only closes the group before it, so three entries make two groups.
	GRID_GROUP groups[] = {{0, 0}, {2, 1}, {6, 0}};
	double bounds[] = {0.0, 20.0, 60.0};
	layer.Set_Domain(&domain);
	layer.Set_Row_Groups(3, groups, bounds);
	layer.Set_Group_Mode(GROUPS_ROWS);
	layer.Draw_Layer(1);
	EXPECT_EQ(device.calls.front(), "Progress 13"); // 3 + 6 + 2 and two groups
	// One step for each of the four column lines and each group; the row lines are in the
	// announced 13 but take no step.
	EXPECT_EQ(Steps(), 4 + 2);
	EXPECT_EQ(Lines(), (std::vector<std::string>{
						   // the column lines as always
						   "Line 0 0 0 60 c0 w1 x0", "Line 10 0 10 60 c0 w1 x0", "Line 20 0 20 60 c0 w1 x0",
						   "Line 30 0 30 60 c0 w1 x0",
						   // group 0: green bounds, its inner line black
						   "Line 0 0 30 0 c10 w1 x0", "Line 0 10 30 10 c0 w1 x0", "Line 0 20 30 20 c10 w1 x0",
						   // group 1, selected: grey inner lines and an exclusive-or fill
						   "Line 0 20 30 20 c10 w1 x0", "Line 0 30 30 30 c8 w1 x0", "Line 0 40 30 40 c8 w1 x0",
						   "Line 0 50 30 50 c8 w1 x0", "Line 0 60 30 60 c10 w1 x0",
						   "Rectangle 0 20 30 60 c8 w0 f1 x1"}));
}

TEST_F(GridLayer, ColumnGroupsKeepTheRowLines)
{
	MODEL_DOMAIN domain(4, 1, 1, 0.0, 0.0, 0.0, 10.0, 5.0, 1.0);
	GRID_GROUP groups[] = {{0, 1}, {4, 0}};
	double bounds[] = {0.0, 40.0};
	layer.Set_Domain(&domain);
	layer.Set_Column_Groups(2, groups, bounds);
	layer.Set_Group_Mode(GROUPS_COLUMNS);
	layer.Draw_Layer(1);
	EXPECT_EQ(device.calls.front(), "Progress 8"); // 4 + 1 + 2 and one group
	EXPECT_EQ(Lines(), (std::vector<std::string>{"Line 0 0 40 0 c0 w1 x0", "Line 0 5 40 5 c0 w1 x0",
						   "Line 0 0 0 5 c10 w1 x0", "Line 10 0 10 5 c8 w1 x0", "Line 20 0 20 5 c8 w1 x0",
						   "Line 30 0 30 5 c8 w1 x0", "Line 40 0 40 5 c10 w1 x0",
						   "Rectangle 0 0 40 5 c8 w0 f1 x1"}));
}

TEST_F(GridLayer, OneRowGroupDrawsNoGroupAndNoRowLine)
{
	MODEL_DOMAIN domain(1, 2, 1, 0.0, 0.0, 0.0, 10.0, 10.0, 1.0);
	// A single entry has no successor to end it and makes no group, so the count stays 1 + 2 + 2 =
	// 5. The mode alone takes the row lines away.
	GRID_GROUP groups[] = {{0, 1}};
	double bounds[] = {0.0};
	layer.Set_Domain(&domain);
	layer.Set_Row_Groups(1, groups, bounds);
	layer.Set_Group_Mode(GROUPS_ROWS);
	layer.Draw_Layer(1);
	EXPECT_EQ(device.calls.front(), "Progress 5");
	EXPECT_EQ(Lines(), (std::vector<std::string>{"Line 0 0 0 20 c0 w1 x0", "Line 10 0 10 20 c0 w1 x0"}));
}

TEST_F(GridLayer, GroupsNamingLinesTheGridNoLongerHasDrawOnlyExistingLines)
{
	MODEL_DOMAIN domain(1, 2, 1, 0.0, 0.0, 0.0, 10.0, 10.0, 1.0);
	// Inner lines lie between the entries, here -4 to 399, cut down to the existing 0, 1 and 2.
	// Bounds come from their own array, so y = 0 and y = 20 are drawn twice, as bound and as inner
	// line.
	GRID_GROUP groups[] = {{-5, 0}, {400, 0}};
	double bounds[] = {0.0, 20.0};
	layer.Set_Domain(&domain);
	layer.Set_Row_Groups(2, groups, bounds);
	layer.Set_Group_Mode(GROUPS_ROWS);
	layer.Draw_Layer(1);
	std::vector<std::string> lines = Lines();
	// Two column lines, the two bounds and the three row lines 0, 10 and 20.
	ASSERT_EQ(lines.size(), 7u);
	EXPECT_EQ(lines[3], "Line 0 0 10 0 c0 w1 x0");
	EXPECT_EQ(lines[5], "Line 0 20 10 20 c0 w1 x0");
}

// Sections show the slice of the current index: the row numbered I is index NR - I, the
// layer numbered K index NL - K. Layer surfaces come out as one step per cell.
TEST_F(GridLayer, RowAndColumnSectionsDrawTheSurfacesAndCellEdgesOfTheCurrentSlice)
{
	// Surfaces start at 0, 5 and 10. The 7 lies in row index 2, column 1, and the 3 in row index
	// 0, column 0, so each section must show just one of them.
	MODEL_DOMAIN domain(2, 3, 2, 0.0, 0.0, 0.0, 10.0, 100.0, 5.0);
	domain.Set_Surface_Elevation(1, 1, 2, 7.0); // row I = 1 (index 2), second column
	domain.Set_Surface_Elevation(1, 0, 0, 3.0); // row I = 3 (index 0), first column
	layer.Set_Domain(&domain);

	domain.Set_View_Mode(By_Row);
	domain.Set_Current_Row(3 - 1);
	layer.Set_Show_By(1);
	layer.Draw_Layer(1);
	EXPECT_EQ(device.calls.front(), "Progress 6");
	EXPECT_EQ(Lines(), (std::vector<std::string>{"Line 0 0 10 0 c0 w1 x0", "Line 10 0 20 0 c0 w1 x0",
						   "Line 0 5 10 5 c0 w1 x0", "Line 10 7 20 7 c0 w1 x0", "Line 0 10 10 10 c0 w1 x0",
						   "Line 10 10 20 10 c0 w1 x0", "Line 0 0 0 10 c0 w1 x0", "Line 10 0 10 10 c0 w1 x0",
						   "Line 20 0 20 10 c0 w1 x0"}));

	device.calls.clear();
	domain.Set_View_Mode(By_Column);
	domain.Set_Current_Column(0);
	layer.Set_Show_By(2);
	layer.Draw_Layer(1);
	EXPECT_EQ(device.calls.front(), "Progress 7");
	EXPECT_EQ(Lines(), (std::vector<std::string>{"Line 0 0 100 0 c0 w1 x0", "Line 100 0 200 0 c0 w1 x0",
						   "Line 200 0 300 0 c0 w1 x0", "Line 0 3 100 3 c0 w1 x0", "Line 100 5 200 5 c0 w1 x0",
						   "Line 200 5 300 5 c0 w1 x0", "Line 0 10 100 10 c0 w1 x0",
						   "Line 100 10 200 10 c0 w1 x0", "Line 200 10 300 10 c0 w1 x0", "Line 0 0 0 10 c0 w1 x0",
						   "Line 100 0 100 10 c0 w1 x0", "Line 200 0 200 10 c0 w1 x0",
						   "Line 300 0 300 10 c0 w1 x0"}));
	// Steps come per segment, 3 surfaces of 3 cells + 4 edges = 13, while the announced count goes
	// by whole surfaces and edges, 3 + 4 = 7.
	EXPECT_EQ(Steps(), 13);
}
