// The screen device drawing through the kit display into an off-screen context, without
// an X server. The world is 100 by 80 units on a 101 by 81 pixel draw region: one pixel
// per unit, device y = 80 - world y.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include <string>
#include <vector>

#include "core/numfmt.h"
#include "graphics/scrndev.h"
#include "kit/ui_dsp.h"
#include "kit/ui_win.h"
#include "platform/gdi.h"

namespace
{
const GDI_COLOR WHITE_PIXEL = 0xFFFFFF;

// Logs the polygons the device hands on, then draws them.
class POLYGON_LOG : public SCREEN_DEVICE
{
public:
	std::vector<std::string> calls;
	void Polygon(int count, const double *points, int colour, int fill, int xor_mode) override
	{
		std::string line = Gv_Format("Polygon %d", count);
		for (int i = 0; i < count && i < 3; ++i)
			line += Gv_Format(" %g,%g", points[2 * i], points[2 * i + 1]);
		calls.push_back(line);
		SCREEN_DEVICE::Polygon(count, points, colour, fill, xor_mode);
	}
	void I_Polygon(int count, const int *points, int colour, int fill, int xor_mode) override
	{
		std::string line = Gv_Format("I_Polygon %d", count);
		for (int i = 0; i < count && i < 3; ++i)
			line += Gv_Format(" %d,%d", points[2 * i], points[2 * i + 1]);
		calls.push_back(line);
		SCREEN_DEVICE::I_Polygon(count, points, colour, fill, xor_mode);
	}
};

class ScreenDevice : public ::testing::Test
{
protected:
	UI_DISPLAY display;
	UI_DISPLAY *saved_display = nullptr;
	GDI_BITMAP bitmap{101, 81};
	GDI_DC dc{&bitmap};
	POLYGON_LOG *device = nullptr;

	void SetUp() override
	{
		saved_display = UI_WINDOW_OBJECT::display;
		UI_WINDOW_OBJECT::display = &display;
		bitmap.Fill(WHITE_PIXEL);
		display.hDC = &dc;
		device = new POLYGON_LOG;
		device->Set_World_Min(0.0, 0.0);
		device->Set_World_Max(100.0, 80.0);
		device->Reset_View();
		device->Set_Device_Region(0, 0, 100, 80);
		device->Set_Draw_Region(0, 0, 100, 80);
		device->Set_Clip_Region(0, 0, 100, 80);
	}
	void TearDown() override
	{
		delete device;
		UI_WINDOW_OBJECT::display = saved_display;
	}
	int Count(GDI_COLOR colour, int left = 0, int top = 0, int right = 100, int bottom = 80)
	{
		int count = 0;
		for (int y = top; y <= bottom; ++y)
			for (int x = left; x <= right; ++x)
				count += bitmap.Pixel(x, y) == colour;
		return count;
	}
};
}

TEST_F(ScreenDevice, IsTheScreenAndWritesNoSettings)
{
	EXPECT_EQ(device->Type(), DEVICE_SCREEN);
	EXPECT_EQ(device->Is_Type(1), 1);
	EXPECT_EQ(device->Setup(), 0);
	EXPECT_EQ(device->Save_Settings(nullptr), 0);
	EXPECT_EQ(device->Prints_To_File(), 0);
	EXPECT_EQ(device->Owner(), nullptr);
	EXPECT_EQ(device->Access_Depth(), 0);
}

TEST_F(ScreenDevice, ColourNumbersDrawInTheirTableColours)
{
	const GDI_COLOR table[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
		0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
	bitmap.Fill(0x123456);
	for (int colour = 0; colour < 16; ++colour)
		device->I_Rectangle(colour * 5, 0, colour * 5 + 3, 3, colour, 0, 1, 0);
	device->I_Rectangle(90, 10, 93, 13, 99, 0, 1, 0); // not a colour number: black
	for (int colour = 0; colour < 16; ++colour)
		EXPECT_EQ(bitmap.Pixel(colour * 5 + 1, 1), table[colour]) << "colour " << colour;
	EXPECT_EQ(bitmap.Pixel(91, 11), 0x000000u);
}

TEST_F(ScreenDevice, LinesOutsideTheViewAreNotDrawnAndTouchNothing)
{
	const struct
	{
		double x1, y1, x2, y2;
	} outside[] = {{-20, 10, -5, 70}, {120, 10, 130, 70}, {10, -5, 90, -1}, {10, 81, 90, 200}};
	for (auto &line : outside)
		device->Line(line.x1, line.y1, line.x2, line.y2, 0, 1, 0);
	EXPECT_EQ(display.drawCount, 0u);
	EXPECT_EQ(Count(WHITE_PIXEL), 101 * 81);
}

TEST_F(ScreenDevice, ALineWithOneEndOutsideIsDrawnUpToTheEdge)
{
	device->Line(50.0, 40.0, 150.0, 40.0, 12, 1, 0);
	EXPECT_EQ(Count(0xFF0000), 51);
	EXPECT_EQ(bitmap.Pixel(50, 40), 0xFF0000u);
	EXPECT_EQ(bitmap.Pixel(100, 40), 0xFF0000u);
	EXPECT_EQ(bitmap.Pixel(49, 40), WHITE_PIXEL);
}

TEST_F(ScreenDevice, DrawingStaysInTheActiveClipRectangle)
{
	device->Set_Clip_Region(0, 0, 50, 80);
	device->Line(0.0, 40.0, 100.0, 40.0, 0, 1, 0);
	EXPECT_EQ(Count(0x000000), 51);
	device->Set_Clipping(0);
	device->Line(0.0, 30.0, 100.0, 30.0, 0, 1, 0);
	EXPECT_EQ(Count(0x000000), 51 + 101);
}

TEST_F(ScreenDevice, KeepingTheAspectASquareWorldIsSquareAndCentred)
{
	device->Set_World_Max(10.0, 10.0);
	device->Reset_View();
	device->Set_Draw_Region(0, 0, 100, 40);
	device->Rectangle(0.0, 0.0, 10.0, 10.0, 12, 0, 1, 0);
	EXPECT_EQ(device->Pixels_Per_Unit_X(), 4.0);
	EXPECT_EQ(device->Pixels_Per_Unit_Y(), 4.0);
	EXPECT_EQ(Count(0xFF0000), 41 * 41);
	EXPECT_EQ(bitmap.Pixel(29, 20), WHITE_PIXEL);
	EXPECT_EQ(bitmap.Pixel(30, 20), 0xFF0000u);
	EXPECT_EQ(bitmap.Pixel(70, 20), 0xFF0000u);
	EXPECT_EQ(bitmap.Pixel(71, 20), WHITE_PIXEL);
}

TEST_F(ScreenDevice, VerticalExaggerationStretchesY)
{
	device->Set_World_Max(100.0, 10.0);
	device->Reset_View();
	device->Set_Y_Factor(10.0);
	EXPECT_DOUBLE_EQ(device->Pixels_Per_Unit_Y(), 10.0 * device->Pixels_Per_Unit_X());
	double x0, y0, x1, y1;
	device->Device_To_World(20.0, 30.0, &x0, &y0);
	device->Device_To_World(20.0 + 10.0, 30.0 - 10.0, &x1, &y1);
	EXPECT_NEAR((y1 - y0) * 10.0, x1 - x0, 1e-9);
}

TEST_F(ScreenDevice, ArcsAreWorldPolygonsAndPiesHaveTheirCentre)
{
	device->Ellipse(50.0, 40.0, 0.0, 360.0, 20.0, 12, 1, 0);
	device->Ellipse(50.0, 40.0, 90.0, 0.0, 10.0, 9, 1, 0);
	ASSERT_EQ(device->calls.size(), 2u);
	// 0 to 360 by whole degrees and the end again; a full turn has no centre point.
	EXPECT_EQ(device->calls[0], "Polygon 362 70,40 69.997,40.349 69.9878,40.698");
	// A quarter pie: the centre, 0 to 90, the end again, the centre.
	EXPECT_EQ(device->calls[1].substr(0, 33), "Polygon 94 50,40 60,40 59.9985,40");
	EXPECT_EQ(bitmap.Pixel(50, 80 - 40), 0x0000FFu);          // the pie's corner
	EXPECT_EQ(bitmap.Pixel(54, 80 - 44), 0x0000FFu);          // inside the quarter
	EXPECT_EQ(bitmap.Pixel(46, 80 - 44), 0xFF0000u);          // the circle under it
	EXPECT_EQ(bitmap.Pixel(50 + 25, 80 - 40), WHITE_PIXEL); // outside the circle
}

// Angles from a damaged drawing: a span is at most one turn, drawn by whole degrees, and a
// start far from zero is its remainder; angles that are no numbers draw nothing.
TEST_F(ScreenDevice, ArcsOfHugeOrEndlessAnglesStayOneTurn)
{
	struct
	{
		double start, end;
		const char *first; // the call's head, "" when nothing is drawn
	} cases[] = {
		{0.0, 1e300, "Polygon 362 "},
		{-1e300, 1e300, "Polygon 362 "},
		{1e20, 1e20 + 1e10, "Polygon 362 "},
		{720.0 + 10.0, 720.0 + 20.0, "Polygon 14 50,40 "}, // ten degrees: centre, 11 points, end, centre
		{0.0, NAN, ""},
		{INFINITY, 0.0, ""},
	};
	for (const auto &c : cases)
	{
		device->calls.clear();
		device->Ellipse(50.0, 40.0, c.start, c.end, 20.0, 12, 1, 0);
		if (!*c.first)
			EXPECT_TRUE(device->calls.empty()) << c.start << " " << c.end;
		else
		{
			ASSERT_EQ(device->calls.size(), 1u) << c.start << " " << c.end;
			EXPECT_EQ(device->calls[0].rfind(c.first, 0), 0u) << device->calls[0].substr(0, 40);
		}
	}
	// A text turned by a rotation no drawing can mean is drawn turned by its remainder.
	device->Text(10, 10, "A", 0, INT_MIN, -1, 0, 1);
	device->Text(10, 10, "A", 0, INT_MAX, -1, 0, 1);
}

TEST_F(ScreenDevice, DeviceCirclesStepByAQuarterOfTheirPixelAngle)
{
	device->I_Circle(50, 40, 0.0, 360.0, 0, 0, 1, 0);
	EXPECT_TRUE(device->calls.empty());
	device->I_Circle(50, 40, 0.0, 360.0, 1, 0, 0, 0);
	device->I_Circle(50, 40, 0.0, 360.0, 1, 0, 1, 0);
	ASSERT_EQ(device->calls.size(), 2u);
	// asin(1) / 4 is 22.5 degrees: 17 points round the circle, y up on the screen.
	EXPECT_EQ(device->calls[0], "I_Polygon 17 51,40 51,40 51,39");
	EXPECT_EQ(device->calls[1], "I_Polygon 18 50,40 51,40 51,40");
}

TEST_F(ScreenDevice, AHugeCircleIsDrawnWithABoundedNumberOfPoints)
{
	device->I_Circle(50, 40, 0.0, 360.0, 2000000000, 12, 0, 0);
	ASSERT_EQ(device->calls.size(), 2u); // its points lie outside: redrawn through the world
	EXPECT_EQ(device->calls[0].rfind(Gv_Format("I_Polygon %d ", SCREEN_DEVICE::MAX_CIRCLE_POINTS), 0), 0u);
}

TEST_F(ScreenDevice, DevicePrimitivesOutsideTheRegionGoThroughTheWorldClip)
{
	device->Set_Device_Region(10, 10, 90, 70);
	device->I_Line(0, 5, 100, 5, 0, 1, 0); // above the region: rejected
	EXPECT_EQ(display.drawCount, 0u);
	device->I_Line(0, 40, 100, 40, 12, 1, 0);
	EXPECT_EQ(bitmap.Pixel(9, 40), WHITE_PIXEL);
	EXPECT_EQ(bitmap.Pixel(10, 40), 0xFF0000u);
	EXPECT_EQ(bitmap.Pixel(90, 40), 0xFF0000u);
	EXPECT_EQ(bitmap.Pixel(91, 40), WHITE_PIXEL);
	const int triangle[] = {20, 20, 60, 20, 20, 95};
	device->I_Polygon(3, triangle, 9, 1, 0);
	ASSERT_EQ(device->calls.size(), 2u);
	EXPECT_EQ(device->calls[1], "Polygon 3 20,60 60,60 20,-15");
	EXPECT_EQ(bitmap.Pixel(25, 60), 0x0000FFu);
	device->I_Rectangle(80, 50, 120, 60, 10, 0, 1, 0);
	EXPECT_EQ(bitmap.Pixel(85, 55), 0x00FF00u);
	EXPECT_EQ(bitmap.Pixel(85, 49), WHITE_PIXEL);
}

TEST_F(ScreenDevice, ExclusiveOrDrawingTwiceLeavesThePictureAsItWas)
{
	auto pixels = [this] {
		std::vector<GDI_COLOR> all;
		for (int y = 0; y <= 80; ++y)
			for (int x = 0; x <= 100; ++x)
				all.push_back(bitmap.Pixel(x, y));
		return all;
	};
	device->Rectangle(10.0, 10.0, 60.0, 60.0, 12, 0, 1, 0);
	std::vector<GDI_COLOR> before = pixels();
	device->Rectangle(30.0, 30.0, 90.0, 70.0, 8, 0, 1, 1);
	EXPECT_NE(bitmap.Pixel(50, 25), before[25 * 101 + 50]);
	device->Line(0.0, 0.0, 100.0, 80.0, 15, 1, 1);
	device->Rectangle(30.0, 30.0, 90.0, 70.0, 8, 0, 1, 1);
	device->Line(0.0, 0.0, 100.0, 80.0, 15, 1, 1);
	EXPECT_TRUE(pixels() == before);
}

TEST_F(ScreenDevice, StrokeTextDrawsThroughDeviceLines)
{
	device->Set_Text_Height(20.0f);
	device->Text(20, 60, "H", 2, 0, -1, 0, 1);
	EXPECT_GT(Count(0x008000), 10);
}
