// The inactive-cell layer and the single-cell painters of the cell layers, on a device that
// records what is drawn.
#include "grid/nflolayr.h"

#include "core/cell.h"
#include "core/cube_def.h"
#include "kit/ui_env.h"
#include "tests/graphics/recdev.h"

#include <gtest/gtest.h>

namespace {

// Records the fill of pattern rectangles too.
class FILL_RECORDER : public RECORDING_DEVICE
{
public:
	void Pattern_Rectangle(double x1, double y1, double x2, double y2, const UI_PALETTE *palette, int w, int f,
		int x) override
	{
		Log(Gv_Format("Fill %g %g %g %g {%d %d %d} w%d f%d x%d", x1, y1, x2, y2, palette->fillPattern,
			palette->colorForeground, palette->colorBackground, w, f, x));
	}
};

class NoFlowLayerTest : public testing::Test
{
protected:
	MODEL_DOMAIN domain{3, 4, 2, 0.0, 0.0, 0.0, 10.0, 10.0, 5.0};
	FILL_RECORDER device;
	NO_FLOW_LAYER layer;
	void SetUp() override
	{
		layer.Set_Model_Domain(&domain);
		layer.Set_Device(&device);
	}
};

TEST_F(NoFlowLayerTest, ThePlanPaintsTheInactiveCellsOfTheShownLayerOutlinedAgainstActiveOnes)
{
	EXPECT_STREQ(layer.Layer_Name(), "No Flow Cell Overlay");
	EXPECT_EQ(layer.Layer_Type(), 50);
	int top = domain.Current_Layer();
	domain.Cell(top, 0, 1)->Set_Active(0);
	domain.Cell(top, 0, 2)->Set_Active(0);
	domain.Cell(0, 1, 1)->Set_Active(0); // another layer
	layer.Draw_Layer(0);
	// Column 0, rows 1 and 2: the grid's left edge and the sides against active cells, not
	// the side the two share.
	EXPECT_EQ(device.calls, (std::vector<std::string>{"Fill 0 10 10 20 {9 11 4} w0 f1 x0", "Line 0 10 0 20 c0 w1 x0",
								"Line 10 10 10 20 c0 w1 x0", "Line 0 10 10 10 c0 w1 x0",
								"Fill 0 20 10 30 {9 11 4} w0 f1 x0", "Line 0 20 0 30 c0 w1 x0",
								"Line 10 20 10 30 c0 w1 x0", "Line 0 30 10 30 c0 w1 x0"}));
}

TEST_F(NoFlowLayerTest, ASectionPaintsEachInactiveCellWithItsBorderToActiveCells)
{
	domain.Set_View_Mode(By_Row);
	layer.Set_Show_By(By_Row);
	domain.Set_Current_Row(1);
	domain.Cell(1, 1, 1)->Set_Active(0); // top layer, middle column
	domain.Cell(1, 2, 1)->Set_Active(0);
	layer.Draw_Layer(0);
	EXPECT_EQ(device.calls, (std::vector<std::string>{"Fill 10 5 20 10 {9 11 4} w0 f1 x0", "Line 10 5 10 10 c0 w1 x0",
								"Line 10 5 20 5 c0 w1 x0", "Line 10 10 20 10 c0 w1 x0",
								"Fill 20 5 30 10 {9 11 4} w0 f1 x0", "Line 30 5 30 10 c0 w1 x0",
								"Line 20 5 30 5 c0 w1 x0", "Line 20 10 30 10 c0 w1 x0"}));
}

TEST_F(NoFlowLayerTest, CellsOutsideTheShownSliceAreLeftAloneAndBackgroundClears)
{
	Paint_Cell(&layer, domain.Cell(0, 0, 0), 0, 0, 9); // the bottom layer is not shown
	EXPECT_TRUE(device.calls.empty());
	Paint_Cell(&layer, domain.Cell(1, 2, 3), 15, 15, 9);
	View_Cell_Rect(&layer, domain.Cell(1, 0, 0));
	EXPECT_EQ(device.calls, (std::vector<std::string>{"Rectangle 20 30 30 40 c15 w0 f1 x0",
								"Rectangle 20 30 30 40 c0 w1 f0 x0", "Rectangle 0 0 10 10 c15 w0 f1 x0",
								"Rectangle 0 0 10 10 c0 w1 f0 x0"}));
	// A layer not yet given a device says so and paints nothing.
	NO_FLOW_LAYER lone;
	lone.Set_Model_Domain(&domain);
	testing::internal::CaptureStdout();
	Paint_Cell(&lone, domain.Cell(1, 0, 0), 0, 0, 9);
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "s is null on layer No Flow Cell Overlay\n");
	EXPECT_EQ(Cells_In_View(&layer), 12);
}

} // namespace
