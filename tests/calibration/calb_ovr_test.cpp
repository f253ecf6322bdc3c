// The observation points on the map: how each is drawn in plan and in a section, in which
// colour, and which the pointer picks and selects.
#include "calibration/calb_ovr.h"
#include "core/cube_def.h"
#include "core/geometry.h"
#include "recdev.h"
#include "tests/boundaries/obsfix.h"

#include <gtest/gtest.h>

namespace
{

using Texts = std::vector<std::string>;

// Two columns and rows of 100 and two layers of 10; the device shows the world 0..880 one to
// one, so a point's circle has the radius 881 / 160 = 5 and the pick radius is 881 / 165 = 5.
class OverlayDrawing : public ::testing::Test
{
protected:
	MODEL_DOMAIN domain{2, 2, 2, 0.0, 0.0, 0.0, 100.0, 100.0, 10.0};
	WORLD_VIEW view;
	RECORDING_DEVICE device{&view};
	CALIBRATION_OVERLAY overlay{&domain, OBSERVATION_LIST::FLOW};

	void SetUp() override
	{
		device.Set_World_Min(0.0, 0.0);
		device.Set_World_Max(880.0, 880.0);
		device.Reset_View();
		device.Set_Draw_Region(0, 0, 880, 880);
		overlay.Set_Device(&device);
	}
	OBS_POINT *Point(const char *name, double x, double y, double z = 5.0)
	{
		return Add_Point(overlay, name, x, y, z);
	}
	Texts Drawn(OBS_POINT *point, int colour)
	{
		device.calls.clear();
		overlay.Draw_Point(point, colour);
		return device.calls;
	}
};

} // namespace

TEST_F(OverlayDrawing, EachKindHasItsLayerAndColours)
{
	EXPECT_STREQ(overlay.Layer_Name(), "Flow Calibration Overlay");
	EXPECT_EQ(overlay.Layer_Type(), 102);
	EXPECT_EQ(overlay.Switchable(), 1);
	EXPECT_EQ(overlay.Deletable(), 0);
	EXPECT_EQ(overlay.Kind(), 1);
	CALIBRATION_OVERLAY concentration(&domain, OBSERVATION_LIST::CONCENTRATION);
	EXPECT_STREQ(concentration.Layer_Name(), "Transport Calibration Ovly");
	EXPECT_EQ((std::vector<int>{overlay.Normal_Colour(), overlay.Selected_Colour(), overlay.Invalid_Colour()}),
		(std::vector<int>{2, 1, 10}));
	EXPECT_EQ((std::vector<int>{concentration.Normal_Colour(), concentration.Selected_Colour(),
				  concentration.Invalid_Colour()}),
		(std::vector<int>{5, 12, 13}));
	EXPECT_EQ(CALIBRATION_OVERLAY::Of(&concentration), &concentration);
	OBSERVATION_LIST plain(&domain, 1);
	EXPECT_EQ(CALIBRATION_OVERLAY::Of(&plain), nullptr);
}

TEST_F(OverlayDrawing, APointIsACrossUntilItHoldsObservations)
{
	device.calls.clear();
	OBS_POINT *point = Point("A", 100, 100);
	// Added: drawn at once in its colour.
	const Texts cross = {"I_Line 90 780 110 780 c2 w1 x0", "I_Line 100 770 100 790 c2 w1 x0"};
	EXPECT_EQ(device.calls, cross);
	point->observations.Add(new OBSERVATION{1.0, 2.0});
	EXPECT_EQ(Drawn(point, 2), (Texts{"I_Circle 100 780 0 360 5 c15 f1 x0", "I_Circle 100 780 0 360 5 c2 f0 x0",
								   "I_Circle 100 780 90 180 5 c2 f1 x0", "I_Circle 100 780 270 360 5 c2 f1 x0",
								   cross[0], cross[1]}));
	// Erasing covers the circle's place whatever the point holds.
	point->observations.Clear();
	Texts erased = Drawn(point, 15);
	ASSERT_EQ(erased.size(), 6u);
	EXPECT_EQ(erased[0], "I_Circle 100 780 0 360 5 c15 f1 x0");
	EXPECT_EQ(erased[5], "I_Line 100 770 100 790 c15 w1 x0");

	// The layer: selected, then flagged, then plain.
	OBS_POINT *far = Point("FAR", 300, 100);
	OBS_POINT *chosen = Point("CHOSEN", 50, 50);
	chosen->selected = 1;
	device.calls.clear();
	overlay.Draw_Layer(0);
	ASSERT_EQ(device.calls.size(), 6u);
	EXPECT_EQ(device.calls[0], cross[0]);
	EXPECT_EQ(device.calls[2], "I_Line 290 780 310 780 c10 w1 x0");
	EXPECT_EQ(device.calls[4], "I_Line 40 830 60 830 c1 w1 x0");
	EXPECT_EQ(overlay.Point_Colour(far), 10);
}

TEST_F(OverlayDrawing, InASectionAPointIsABarOverItsColumnWithItsZMarked)
{
	OBS_POINT *in_row = Point("IN", 50, 50, 5);
	OBS_POINT *other_row = Point("OTHER", 50, 150, 5);
	OBS_POINT *outside = Point("OUT", 250, 50, 5);
	overlay.Set_Show_By(By_Row); // the current row is row 0: y 0..100
	EXPECT_EQ(Drawn(in_row, 2),
		(Texts{"I_Rectangle 47 860 53 880 c15 w1 f1 x0", "I_Rectangle 47 860 53 880 c0 w1 f0 x0",
			"I_Rectangle 47 876 53 874 c4 w1 f1 x0"}));
	EXPECT_TRUE(Drawn(other_row, 2).empty());
	EXPECT_TRUE(Drawn(outside, 10).empty());
	overlay.Set_Show_By(By_Column); // column 0: x 0..100; across is y
	EXPECT_EQ(Drawn(other_row, 2)[0], "I_Rectangle 147 860 153 880 c15 w1 f1 x0");
}

TEST_F(OverlayDrawing, ThePointerPicksTheFirstPointNearItAndTogglesSelections)
{
	OBS_POINT *a = Point("A", 100, 100);
	OBS_POINT *b = Point("B", 103, 100);
	EXPECT_EQ(overlay.Find_Near(101, 100), a); // both near: the first in the list
	EXPECT_EQ(overlay.Find_Near(107.9, 100), b);
	EXPECT_EQ(overlay.Find_Near(108, 100), nullptr); // the radius itself is not near

	PLANE_POINT at{102, 100};
	UI_EVENT pick(CALIBRATION_OVERLAY::PICK);
	pick.data = &at;
	EXPECT_EQ(overlay.Select_Event(pick), CALIBRATION_OVERLAY::PICK);
	EXPECT_EQ(a->selected + b->selected, 2);
	EXPECT_EQ(overlay.Select_Event(pick), CALIBRATION_OVERLAY::PICK);
	EXPECT_EQ(a->selected + b->selected, 0);
	POLYGON_REGION region;
	PLANE_POINT corners[4] = {{90, 90}, {102, 90}, {102, 110}, {90, 110}};
	region.Set_Points(corners, 4);
	UI_EVENT polygon(CALIBRATION_OVERLAY::PICK_POLYGON);
	polygon.data = &region;
	overlay.Select_Event(polygon);
	EXPECT_EQ(a->selected, 1);
	EXPECT_EQ(b->selected, 0);
	EXPECT_EQ(overlay.Select_Event(UI_EVENT(12345)), -2);

	device.calls.clear();
	EXPECT_EQ(overlay.Delete_Near(100.5, 100), 1);
	EXPECT_EQ(overlay.Count(), 1);
	EXPECT_EQ(overlay.First(), b);
	EXPECT_EQ(device.calls.front(), "I_Circle 100 780 0 360 5 c15 f1 x0"); // erased
	EXPECT_EQ(overlay.Delete_Near(500, 500), 0);
}
