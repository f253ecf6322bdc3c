// Inactive cells in the grid edit module: the "Inactive Cells" menu, marking by dragging and
// by polygon, and copying the active pattern to other slices through the copy prompt's
// answer.
#include "gridtest.h"
#include "tests/shell/windowsteps.h"

#include "core/cell.h"
#include "grid/nflolayr.h"
#include "kit/ui_menu.h"

namespace {

class GridCellTest : public GridEditTest
{
protected:
	// Active flags of a layer, row by row from the first.
	std::vector<int> Flags(int layer) const
	{
		std::vector<int> flags;
		for (int r = 0; r < domain->Rows(); ++r)
			for (int c = 0; c < domain->Columns(); ++c)
				flags.push_back(domain->Cell(layer, c, r)->Active());
		return flags;
	}
	// The centre of cell (c, r) of 10 by 10 cells.
	static double X(int c) { return c * 10.0 + 5.0; }
	static double Y(int r) { return r * 10.0 + 5.0; }
	GDI_COLOR Centre_Pixel(int c, int r) const
	{
		return Map()->Offscreen_Bitmap()->Pixel(Device_X(X(c)), Device_Y(Y(r)));
	}
	void Drag(int button, const std::vector<std::pair<int, int>> &cells)
	{
		app->Press(Map(), Device_X(X(cells.front().first)), Device_Y(Y(cells.front().second)), button == 1 ? 1 : 3);
		app->Drain();
		for (const auto &cell : cells)
			Move_To(X(cell.first), Y(cell.second), button == 1 ? 1 : 2);
		app->Release(Map(), Device_X(X(cells.back().first)), Device_Y(Y(cells.back().second)), button == 1 ? 1 : 3);
		app->Drain();
		Move_To(X(cells.back().first) + 1.0, Y(cells.back().second));
	}
	// Clicks the corners of a polygon with the left button and closes it with the right.
	void Polygon(const std::vector<std::pair<double, double>> &corners)
	{
		for (const auto &p : corners)
		{
			Move_To(p.first, p.second);
			Click_At(p.first, p.second);
		}
		Move_To(corners.back().first + 1.0, corners.back().second);
		Click_At(corners.back().first + 1.0, corners.back().second, 3);
	}
};

TEST_F(GridCellTest, TheInactiveCellsMenuOffersTheFiveTools)
{
	Open_Grid(4, 4, 1);
	Send(30003);
	UIW_POP_UP_MENU *menu = grid->Inactive_Menu();
	ASSERT_NE(menu, nullptr);
	ASSERT_TRUE(menu->Is_Open());
	EXPECT_EQ(KIT_TEST_APPLICATION::Texts(menu), (std::vector<std::string>{"Mark Poly. Active", "Mark Poly. Inactive",
													 "Mark Single", "Copy Single", "Copy Polygon"}));
	app->Click(KIT_TEST_APPLICATION::Find_Text(menu, "Mark Single"));
	app->Drain();
	EXPECT_FALSE(menu->Is_Open());
	EXPECT_EQ(grid->Tool(), GRID_EDIT_MODULE::MARK_SINGLE);
	EXPECT_EQ(grid->Is_Modified(), 0); // a tool chosen changes nothing yet
}

TEST_F(GridCellTest, DraggingMarksCellsInactiveWithTheLeftButtonAndActiveWithTheRight)
{
	Open_Grid(5, 4, 1);
	domain->Cell(0, 2, 1)->Set_Active(0);
	Redraw();
	GDI_COLOR inactive = Centre_Pixel(2, 1);
	// Made active again, a cell has the look of an ordinary cell of the model: colour 15.
	const GDI_COLOR active = 0xFFFFFF;
	ASSERT_NE(inactive, active);
	Send(10087);
	Drag(1, {{0, 1}, {1, 1}, {2, 1}, {3, 1}});
	EXPECT_EQ(Flags(0), (std::vector<int>{1, 1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
	// Each is painted as the no-flow layer draws it.
	EXPECT_EQ(Centre_Pixel(0, 1), inactive);
	EXPECT_EQ(Centre_Pixel(3, 1), inactive);
	Drag(2, {{1, 1}, {1, 2}});
	EXPECT_EQ(Flags(0), (std::vector<int>{1, 1, 1, 1, 1, 0, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
	EXPECT_EQ(Centre_Pixel(1, 1), active);
	Redraw();
	EXPECT_EQ(Centre_Pixel(0, 1), inactive);
}

TEST_F(GridCellTest, APolygonMarksTheCellsWhoseCentresItEnclosesAndIsThenEmpty)
{
	Open_Grid(5, 4, 1);
	Send(10089); // Mark Poly. Inactive
	Polygon({{2.0, 2.0}, {28.0, 2.0}, {28.0, 18.0}});
	EXPECT_EQ(grid->Polygon().Count(), 0);
	std::vector<int> flags = Flags(0);
	EXPECT_EQ(flags[1], 0); // cell (1, 0) lies well inside the triangle
	EXPECT_EQ(flags[4], 1);
	EXPECT_EQ(flags[15], 1);
	// A polygon that encloses no cell centre changes nothing, and says so; two corners are no
	// polygon.
	Polygon({{41.0, 31.0}, {42.0, 31.0}, {42.0, 32.0}});
	EXPECT_EQ(Take_Warnings(app), std::vector<std::string>{"The polygon holds no cell's centre: no cell is chosen"});
	Polygon({{2.0, 35.0}, {48.0, 35.0}});
	EXPECT_EQ(Take_Warnings(app), std::vector<std::string>{"The polygon needs three points or more: no cell is chosen"});
	EXPECT_EQ(Flags(0), flags);
	Send(10088); // Mark Poly. Active
	Polygon({{1.0, 1.0}, {49.0, 1.0}, {49.0, 39.0}, {1.0, 39.0}});
	EXPECT_EQ(Flags(0), std::vector<int>(20, 1));
}

TEST_F(GridCellTest, CopyingSetsTheFlagsOfTheChosenCellsInTheTargetSlices)
{
	struct PROMPT
	{
		int polygon, view, count, current;
	};
	static std::vector<PROMPT> prompts;
	prompts.clear();
	Grid_Nav_Services().copy_prompt = [](int polygon, int view, int count, int current, MODULE *) -> UIW_WINDOW * {
		prompts.push_back({polygon, view, count, current});
		return nullptr;
	};
	Open_Grid(3, 2, 4);
	domain->Set_Current_Layer(3);
	domain->Cell(3, 0, 0)->Set_Active(0);
	domain->Cell(3, 1, 0)->Set_Active(0);
	Redraw();
	Send(10114); // Copy Single
	EXPECT_EQ(grid->Is_Modified(), 0); // a tool chosen changes nothing yet
	ASSERT_EQ(prompts.size(), 1u);
	EXPECT_EQ(prompts[0].polygon, 0);
	EXPECT_EQ(prompts[0].count, 4);
	EXPECT_EQ(prompts[0].current, 3);
	Drag(1, {{0, 0}, {1, 0}, {2, 0}, {1, 0}});
	Drag(2, {{2, 0}});
	ASSERT_EQ(grid->Copy_List().Count(), 2);
	DLLIST<int> *targets = new DLLIST<int>;
	targets->Add(new int(1));
	targets->Add(new int(2));
	Put(10103, targets);
	app->Drain();
	EXPECT_EQ(Flags(1), (std::vector<int>{0, 0, 1, 1, 1, 1}));
	EXPECT_EQ(Flags(2), (std::vector<int>{0, 0, 1, 1, 1, 1}));
	EXPECT_EQ(Flags(0), std::vector<int>(6, 1));
	EXPECT_EQ(grid->Tool(), GRID_NAV_MODULE::NO_TOOL);
	EXPECT_EQ(grid->Is_Modified(), 1);

	grid->Set_Modified(0);
	// Copy Polygon over overlapping regions lists each cell once; cancelling copies nothing.
	Send(30002);
	EXPECT_EQ(grid->Copy_List().Count(), 0);
	EXPECT_EQ(prompts.back().polygon, 1);
	Polygon({{1.0, 1.0}, {19.0, 1.0}, {19.0, 19.0}, {1.0, 19.0}});
	Polygon({{11.0, 1.0}, {29.0, 1.0}, {29.0, 19.0}, {11.0, 19.0}});
	EXPECT_EQ(grid->Copy_List().Count(), 6);
	Send(10106);
	EXPECT_EQ(grid->Copy_List().Count(), 0);
	EXPECT_EQ(Flags(0), std::vector<int>(6, 1));
	EXPECT_EQ(grid->Is_Modified(), 0);
}

} // namespace
