/*
 * Checks the segments Preview_Grid_Line draws for a point and a direction, straight in plan and
 * stepped along a layer in a section.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cube_def.h"
#include "graphics/gridprev.h"
#include "recdev.h"

namespace
{
typedef std::vector<std::string> CALLS;

TEST(GridLinePreviewDrawing, PlanLinesAreOneSegmentInTheGivenColour)
{
	MODEL_DOMAIN d(3, 2, 1, 0, 0, 0, 10, 10, 6);
	RECORDING_DEVICE device;
	// The fifth argument sets the direction: 1 draws across through y = 7, 0 upright through x =
	// 3.
	Preview_Grid_Line(&device, &d, 3, 7, 1, 3, 1);
	Preview_Grid_Line(&device, &d, 3, 7, 0, 15, 0);
	EXPECT_EQ(device.calls, (CALLS{"Line 0 7 30 7 c3 w1 x1", "Line 3 0 3 20 c15 w1 x0"}));
}

TEST(GridLinePreviewDrawing, SectionSurfacesAreJoinedStepByStep)
{
	// Layer 1 is 6-12 at columns 0 and 2 and 6-18 at column 1.
	MODEL_DOMAIN d(3, 1, 2, 0, 0, 0, 10, 10, 6);
	d.Set_Surface_Elevation(2, 1, 0, 18);
	d.Set_View_Mode(By_Row);
	RECORDING_DEVICE device;
	// The point is halfway up its cell, 6 to 12, and that share holds in each column: 6 + 0.5 * 12
	// = 12 in column 1, 9 in the others.
	Preview_Grid_Line(&device, &d, 25, 9, 1, 3, 1);
	EXPECT_EQ(device.calls, (CALLS{"Line 0 9 10 9 c3 w1 x1", "Line 10 9 10 12 c3 w1 x1", "Line 10 12 20 12 c3 w1 x1",
		"Line 20 12 20 9 c3 w1 x1", "Line 20 9 30 9 c3 w1 x1"}));

	// A flat surface has no risers to draw; a column section draws y against elevation.
	d.Set_View_Mode(By_Column);
	device.calls.clear();
	Preview_Grid_Line(&device, &d, 5, 9, 1, 3, 1);
	Preview_Grid_Line(&device, &d, 5, 9, 0, 3, 1);
	EXPECT_EQ(device.calls, (CALLS{"Line 0 9 10 9 c3 w1 x1", "Line 5 12 5 0 c3 w1 x1"}));
}

TEST(GridLinePreviewDrawing, NothingWithoutACellUnderThePoint)
{
	MODEL_DOMAIN d(2, 1, 2, 0, 0, 0, 10, 10, 6);
	d.Set_View_Mode(By_Row);
	RECORDING_DEVICE device;
	Preview_Grid_Line(&device, &d, 25, 3, 1, 3, 1);
	Preview_Grid_Line(&device, &d, 25, 3, 0, 3, 1);
	// The point is inside the grid in these two calls, so only the null pointer stops them.
	Preview_Grid_Line(&device, nullptr, 5, 3, 0, 3, 1);
	Preview_Grid_Line(nullptr, &d, 5, 3, 0, 3, 1);
	EXPECT_TRUE(device.calls.empty());
}
}
