// The single-cell painters of the cell display layers: only cells of the slice shown, in
// plan and in both sections, the cleared look, outlines and a layer without a device.
#include "recdev.h"

#include "core/cell.h"
#include "core/cube_def.h"
#include "graphics/celllayr.h"
#include "kit/ui_env.h"

#include <gtest/gtest.h>

namespace {

class CellPaintTest : public testing::Test
{
protected:
	// Three columns and two rows of 10 by 10, two layers of 5; the top layer in view.
	CellPaintTest() : domain(3, 2, 2, 0, 0, 0, 10, 10, 5)
	{
		layer.Set_Layer_Name("Zones");
		layer.Set_Model_Domain(&domain);
		layer.Set_Device(&device);
	}
	MODEL_DOMAIN domain;
	CELL_LAYER layer;
	FILL_RECORDER device;
};

TEST_F(CellPaintTest, OnlyCellsOfTheShownSliceArePainted)
{
	struct
	{
		unsigned char view;
		int k, c, r;
		std::vector<std::string> calls;
	} cases[] = {
		{By_Layer, 1, 1, 0, {"Fill 10 0 20 10 p9/2/3 w0 f1 x0"}},
		{By_Layer, 0, 1, 0, {}},
		{By_Row, 0, 2, 1, {"Fill 20 0 30 5 p9/2/3 w0 f1 x0"}},
		{By_Row, 0, 2, 0, {}},
		{By_Column, 1, 0, 1, {"Fill 10 5 20 10 p9/2/3 w0 f1 x0"}},
		{By_Column, 1, 1, 1, {}},
	};
	domain.Set_Current_Row(1);
	domain.Set_Current_Column(0);
	for (auto &c : cases)
	{
		device.calls.clear();
		layer.Set_Show_By(c.view);
		Paint_Cell(&layer, domain.Cell(c.k, c.c, c.r), 2, 3, 9);
		EXPECT_EQ(device.calls, c.calls) << int(c.view) << " " << c.k << c.c << c.r;
	}
}

TEST_F(CellPaintTest, ColoursFifteenAndFifteenClearTheCell)
{
	Paint_Cell(&layer, domain.Cell(1, 2, 1), 15, 15, 9);
	EXPECT_EQ(device.calls,
		(std::vector<std::string>{"Rectangle 20 10 30 20 c15 w0 f1 x0", "Rectangle 20 10 30 20 c0 w1 f0 x0"}));
}

TEST_F(CellPaintTest, AnOutlineSkipsTheSidesThatMeetAnInactiveCell)
{
	domain.Cell(1, 0, 0)->Set_Active(0);
	Paint_Cell_Outlined(&layer, domain.Cell(1, 1, 0), 11, 4);
	// Left side to column 0 (inactive) left out; right, lower (the grid's edge) and upper drawn.
	EXPECT_EQ(device.calls, (std::vector<std::string>{"Fill 10 0 20 10 p9/11/4 w0 f1 x0",
								"Line 20 0 20 10 c0 w1 x0", "Line 10 0 20 0 c0 w1 x0",
								"Line 10 10 20 10 c0 w1 x0"}));
}

TEST_F(CellPaintTest, ALayerWithoutADeviceSaysSoAndPaintsNothing)
{
	layer.Set_Device(nullptr);
	testing::internal::CaptureStdout();
	Paint_Cell(&layer, domain.Cell(1, 0, 0), 2, 2, 9);
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "s is null on layer Zones\n");
	EXPECT_EQ(Cells_In_View(&layer), 6);
}

} // namespace
