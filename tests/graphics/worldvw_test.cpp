/*
 * Checks the linear mapping between a world window and a pixel rectangle, first on WORLD_VIEW
 * alone and then through devices that hold one. Setters give the view its draw region, view
 * window, vertical factor and aspect flag; scales and offsets are derived from these. World y
 * grows upwards and device y downwards, so the largest world y lands on the top edge. A device
 * keeps a scale of its own beside the view, so two devices sharing one view can differ until
 * Compute_Scale runs.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "graphics/worldvw.h"
#include "recdev.h"

TEST(WorldView, NewViewInAnEightHundredBySixHundredRegion)
{
	WORLD_VIEW view;
	view.Set_Draw_Region(20, 30, 820, 630);
	double xs, ys;
	int ox, oy;
	// The region is 800 by 600 and the world 10000 by 10000, so the axes alone would give 0.08 and
	// 0.06. The smaller scale wins for both; the world is then 600 pixels wide, and half of the
	// spare 200 becomes the x offset.
	view.Compute_Mapping(&xs, &ys, &ox, &oy);
	EXPECT_DOUBLE_EQ(0.06, xs);
	EXPECT_DOUBLE_EQ(0.06, ys);
	EXPECT_EQ(100, ox);
	EXPECT_EQ(0, oy);
	// The offsets leave out the region's corner, device coordinates include it: 20 + 100 = 120 for
	// world x 0.
	EXPECT_DOUBLE_EQ(120.0, view.World_To_Device_X(0.0));
	EXPECT_DOUBLE_EQ(30.0, view.World_To_Device_Y(10000.0));
	EXPECT_DOUBLE_EQ(720.0, view.World_To_Device_X(10000.0));
	EXPECT_DOUBLE_EQ(630.0, view.World_To_Device_Y(0.0));
}

struct MAPPING_CASE
{
	const char *what;
	int keep_aspect;
	// Vertical scale over horizontal scale while the aspect is kept. With 5, y keeps 600 / 10000 =
	// 0.06, x drops to 0.06 / 5 = 0.012, and the 120 pixels of width start at (800 - 120) / 2 =
	// 340.
	double y_factor;
	double x_scale, y_scale;
	int offset_x, offset_y;
	// Where the world corners (0, 10000) and (10000, 0) land.
	double top_left_x, top_left_y, bottom_right_x, bottom_right_y;
};

TEST(WorldView, ScaleRuleAndCentring)
{
	const MAPPING_CASE cases[] = {
		{"keep aspect", 1, 1.0, 0.06, 0.06, 100, 0, 100, 0, 700, 600},
		{"stretched to fill", 0, 1.0, 0.08, 0.06, 0, 0, 0, 0, 800, 600},
		{"vertical exaggeration 5, centred", 1, 5.0, 0.012, 0.06, 340, 0, 340, 0, 460, 600},
	};
	for (const MAPPING_CASE &c : cases)
	{
		SCOPED_TRACE(c.what);
		WORLD_VIEW view;
		view.Set_Draw_Region(0, 0, 800, 600);
		view.Set_Keep_Aspect(c.keep_aspect);
		view.Set_Y_Factor(c.y_factor);
		double xs, ys;
		int ox, oy;
		view.Compute_Mapping(&xs, &ys, &ox, &oy);
		EXPECT_DOUBLE_EQ(c.x_scale, xs);
		EXPECT_DOUBLE_EQ(c.y_scale, ys);
		EXPECT_EQ(c.offset_x, ox);
		EXPECT_EQ(c.offset_y, oy);
		EXPECT_NEAR(c.top_left_x, view.World_To_Device_X(0.0), 1e-9);
		EXPECT_NEAR(c.top_left_y, view.World_To_Device_Y(10000.0), 1e-9);
		EXPECT_NEAR(c.bottom_right_x, view.World_To_Device_X(10000.0), 1e-9);
		EXPECT_NEAR(c.bottom_right_y, view.World_To_Device_Y(0.0), 1e-9);
	}
}

TEST(WorldView, DeviceToWorldUndoesTheMapping)
{
	struct VIEW_SETUP
	{
		int region[4];
		double view_min[2], view_max[2];
		double y_factor;
		int keep_aspect;
	} setups[] = {
		{{0, 0, 800, 600}, {0, 0}, {10000, 10000}, 1.0, 1},
		{{15, 40, 1215, 940}, {-350.5, 12.25}, {1200.75, 430.0}, 1.0, 1},
		{{0, 0, 640, 480}, {1000, -80}, {3000, 20}, 25.0, 1},
		{{5, 5, 300, 900}, {0, 0}, {1, 1000}, 1.0, 0},
	};
	// The point (-50, 999) lies outside all four view windows, so the round trip holds only if
	// neither direction clamps.
	const double points[][2] = {{0, 0}, {1234.5, 17.0}, {-50.0, 999.0}, {3000, -80}};
	for (const VIEW_SETUP &s : setups)
	{
		WORLD_VIEW view;
		view.Set_Draw_Region(s.region);
		view.Set_View_Min(s.view_min[0], s.view_min[1]);
		view.Set_View_Max(s.view_max[0], s.view_max[1]);
		view.Set_Y_Factor(s.y_factor);
		view.Set_Keep_Aspect(s.keep_aspect);
		for (const auto &p : points)
		{
			double wx, wy;
			view.Device_To_World(view.World_To_Device_X(p[0]), view.World_To_Device_Y(p[1]), &wx, &wy);
			// The tolerance grows with the value; the added 1 keeps it above zero for a coordinate
			// of 0.
			EXPECT_NEAR(p[0], wx, 1e-9 * (1 + std::fabs(p[0])));
			EXPECT_NEAR(p[1], wy, 1e-9 * (1 + std::fabs(p[1])));
		}
	}
}

// A region or view without extent must not divide by zero: the empty axis maps onto
// the middle of the draw region, and back onto the middle of the view window.
TEST(WorldView, EmptyRegionOrViewMapsToTheMiddle)
{
	// An empty axis must not decide the scale of the other one, although the aspect is kept by
	// default. Without height, x still gets 800 / 10000 = 0.08, so world 100 lands at 8 and device
	// 123 goes back to 123 / 0.08 = 1537.5.
	struct EMPTY_CASE
	{
		const char *what;
		int region[4];
		double view_min[2], view_max[2];
		double y_factor;
		double device_x, device_y; // where world (100, 5000) lands
		double world_x, world_y;   // where device (123, 300) lands
	} cases[] = {
		{"empty draw region", {50, 60, 50, 60}, {0, 0}, {10000, 10000}, 1.0, 50, 60, 5000, 5000},
		{"view without width", {0, 0, 800, 600}, {100, 0}, {100, 10000}, 1.0, 400, 300, 100, 5000},
		{"view without height", {0, 0, 800, 600}, {0, 5000}, {10000, 5000}, 1.0, 8, 300, 1537.5, 5000},
		{"y factor 0", {0, 0, 800, 600}, {0, 0}, {10000, 10000}, 0.0, 8, 300, 1537.5, 5000},
	};
	for (const EMPTY_CASE &c : cases)
	{
		SCOPED_TRACE(c.what);
		WORLD_VIEW view;
		view.Set_Draw_Region(c.region);
		view.Set_View_Min(c.view_min[0], c.view_min[1]);
		view.Set_View_Max(c.view_max[0], c.view_max[1]);
		view.Set_Y_Factor(c.y_factor);
		EXPECT_DOUBLE_EQ(c.device_x, view.World_To_Device_X(100.0));
		EXPECT_DOUBLE_EQ(c.device_y, view.World_To_Device_Y(5000.0));
		double wx, wy;
		view.Device_To_World(123.0, 300.0, &wx, &wy);
		EXPECT_DOUBLE_EQ(c.world_x, wx);
		EXPECT_DOUBLE_EQ(c.world_y, wy);
	}
}

TEST(WorldView, ResetViewReturnsToTheWorldExtent)
{
	WORLD_VIEW view;
	view.Set_World_Min(-5, -6);
	view.Set_World_Max(50, 60);
	view.Set_View_Min(1, 2);
	view.Set_View_Max(3, 4);
	view.Reset_View();
	double x, y;
	view.View_Min(&x, &y);
	EXPECT_EQ(-5.0, x);
	EXPECT_EQ(-6.0, y);
	view.View_Max(&x, &y);
	EXPECT_EQ(50.0, x);
	EXPECT_EQ(60.0, y);
}

TEST(WorldView, RoundInt)
{
	// Halves go up, not away from zero: 2.5 gives 3 but -2.5 gives -2. Values beyond the int range
	// stop at its ends.
	const struct
	{
		double x;
		int expected;
	} cases[] = {
		{2.5, 3}, {2.49, 2}, {-2.5, -2}, {-2.51, -3}, {-0.1, 0}, {0.0, 0}, {1e20, INT_MAX}, {-1e20, INT_MIN},
	};
	for (const auto &c : cases)
		EXPECT_EQ(c.expected, Round_Int(c.x)) << c.x;
}

TEST(DeviceView, SettersRecomputeTheScaleAtOnce)
{
	RECORDING_DEVICE device;
	device.Set_Draw_Region(0, 0, 800, 600);
	EXPECT_DOUBLE_EQ(0.06, device.Pixels_Per_Unit_X());
	device.Set_Keep_Aspect(0);
	EXPECT_DOUBLE_EQ(0.08, device.Pixels_Per_Unit_X());
	// Half the view width on the same 800 pixels doubles the x scale: 800 / 5000 = 0.16.
	device.Set_View_Max(5000, 10000);
	EXPECT_DOUBLE_EQ(0.16, device.Pixels_Per_Unit_X());
	device.Set_Y_Factor(2.0);
	// With the aspect released the view still fills the height, so the factor 2 leaves y at 600 /
	// 10000.
	EXPECT_DOUBLE_EQ(0.06, device.Pixels_Per_Unit_Y());
	EXPECT_DOUBLE_EQ(100.0, device.Map_X(625.0));
}

TEST(DeviceView, SharedViewTakesEffectAtTheNextComputeScale)
{
	WORLD_VIEW shared;
	shared.Set_Draw_Region(0, 0, 800, 600);
	RECORDING_DEVICE screen(&shared);
	RECORDING_DEVICE printer(&shared);
	EXPECT_EQ(&shared, screen.W_View());
	screen.Set_Draw_Region(0, 0, 400, 300);
	EXPECT_DOUBLE_EQ(0.03, screen.Pixels_Per_Unit_X());
	// The printer has computed nothing yet and still has its starting scale of 1, although the
	// shared view had a region before the printer was built.
	EXPECT_DOUBLE_EQ(1.0, printer.Pixels_Per_Unit_X());
	printer.Compute_Scale();
	EXPECT_DOUBLE_EQ(0.03, printer.Pixels_Per_Unit_X());

	RECORDING_DEVICE own;
	WORLD_VIEW other;
	other.Set_Draw_Region(0, 0, 100, 100);
	own.Set_World_View(&other);
	EXPECT_EQ(&other, own.W_View());
	// Unlike the constructor, Set_World_View computes the scale at once: 100 / 10000 = 0.01.
	EXPECT_DOUBLE_EQ(0.01, own.Pixels_Per_Unit_X());
}
