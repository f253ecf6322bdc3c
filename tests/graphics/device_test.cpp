/*
 * Checks how a device turns text into strokes, and how it keeps its pen, name and clip state, by
 * comparing the calls a recording device logs. The text tests share a fixture that writes a small
 * font to a scratch folder, loads it and sets both scale factors to 1, so expected coordinates can
 * be worked out by hand. The loaded font is reached through Stroke_Font() and not through the
 * device, so it is shared state that each fixture sets anew. The remaining tests build a plain
 * device and look at its starting state and its setters.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "fontfix.h"
#include "recdev.h"

namespace
{
// A recording device drawing with the test font at one device unit per font unit.
class TEXT_DEVICE : public ::testing::Test
{
protected:
	// The font must be loaded before the sizes are set, since the factors are the asked size over
	// the font's own: 10 high and 6 wide both give 1. An empty font would leave the factors as
	// they were, so the count is asserted first.
	void SetUp() override
	{
		Test_Font().Write(folder.File("test.bin"));
		device.Set_Font(folder.File("test.bin").c_str());
		ASSERT_EQ(34, Stroke_Font().Count());
		device.Set_Text_Height(10.0f);
		device.Set_Text_Width(6.0f);
		device.calls.clear();
	}
	SCRATCH_FOLDER folder;
	RECORDING_DEVICE device;
};
}

TEST_F(TEXT_DEVICE, TextRunsRightWithStrokesDrawnUpward)
{
	// Each 'A' is two strokes, 8 wide and 10 high. Device y grows downward, so the peak is at 200
	// - 10 = 190. The second letter starts at 108 and the pen ends at 116.
	device.Text(100, 200, "AA", 3, 0, -1, 1, 2);
	EXPECT_EQ((std::vector<std::string>{
				  "I_Line 100 200 104 190 c3 w2 x1",
				  "I_Line 104 190 108 200 c3 w2 x1",
				  "I_Line 108 200 112 190 c3 w2 x1",
				  "I_Line 112 190 116 200 c3 w2 x1",
			  }),
		device.calls);
	EXPECT_EQ(116, device.Pen_X());
	EXPECT_EQ(200, device.Pen_Y());
	EXPECT_EQ(3, device.Colour());
	EXPECT_EQ(0.0f, device.Text_Angle());
}

TEST_F(TEXT_DEVICE, EachCharacterAdvancesByItsTruncatedScaledWidth)
{
	device.Set_Text_Width(3.0f); // factor 0.5: '?' advances 2 (2.5 cut), 'A' 4
	EXPECT_EQ(0.5f, device.Width_Factor());
	device.Text(100, 200, "?A", 0, 0, -1, 0, 1);
	EXPECT_EQ((std::vector<std::string>{
				  "I_Line 100 200 100 195 c0 w1 x0",
				  "I_Line 102 200 104 190 c0 w1 x0",
				  "I_Line 104 190 106 200 c0 w1 x0",
			  }),
		device.calls);
	EXPECT_EQ(106, device.Text_X());
	EXPECT_EQ(6, device.Text_Width("?A"));
	// Widths are summed first and cut once, so they can exceed the drawn advance.
	EXPECT_EQ(9, device.Text_Width("??A"));
}

TEST_F(TEXT_DEVICE, HeightWidthAndAspectScaleTheStrokes)
{
	device.Set_Text_Height(25.0f);
	EXPECT_EQ(2.5f, device.Height_Factor());
	EXPECT_EQ(25, device.Text_Height("ignored"));
	device.Set_Text_Height(20.0f);
	device.Set_Text_Width(12.0f);
	device.Set_Scale_Ratio_X(1.5);
	// Both factors are 2 and the x ratio is 1.5, so the peak lies 4 * 2 * 1.5 = 12 to the right
	// and 10 * 2 = 20 up. Text_Width leaves the ratio out: 8 * 2 = 16, not 24.
	device.Text(0, 100, "A", 1, 0, -1, 0, 1);
	EXPECT_EQ((std::vector<std::string>{"I_Line 0 100 12 80 c1 w1 x0", "I_Line 12 80 24 100 c1 w1 x0"}), device.calls);
	// The sizes a caller asks for leave the aspects out.
	EXPECT_EQ(16, device.Text_Width("A"));
	EXPECT_EQ(20, device.Text_Height("A"));
}

TEST_F(TEXT_DEVICE, TextAtNinetyDegreesRunsUpward)
{
	// The peak offset (4, -10) turns into (-10, -4), giving (90, 196). The whole advance of 16
	// goes upward, from 200 to 184. One unit of tolerance allows for rounding.
	device.Text(100, 200, "AA", 0, 90, -1, 0, 1);
	ASSERT_EQ(4u, device.calls.size());
	int x0, y0, x1, y1;
	ASSERT_EQ(4, std::sscanf(device.calls[0].c_str(), "I_Line %d %d %d %d", &x0, &y0, &x1, &y1));
	// The baseline runs up the device and the tops of the letters point left.
	EXPECT_NEAR(100, x0, 1);
	EXPECT_NEAR(200, y0, 1);
	EXPECT_NEAR(90, x1, 1);
	EXPECT_NEAR(196, y1, 1);
	EXPECT_NEAR(100, device.Pen_X(), 1);
	EXPECT_NEAR(184, device.Pen_Y(), 1);
}

TEST_F(TEXT_DEVICE, TransformTurnsAboutTheTextStart)
{
	// The offset from the start is (10, -5). Turned by 180 it becomes (-10, 5), and by -90 it
	// becomes (5, 10).
	const struct
	{
		int angle, x, y, tx, ty;
	} cases[] = {
		{0, 110, 195, 110, 195},
		{180, 110, 195, 90, 205},
		{-90, 110, 195, 105, 210},
	};
	for (const auto &c : cases)
	{
		device.Set_Text_Transform(100, 200, c.angle);
		int x = c.x, y = c.y;
		device.Transform_Point(&x, &y);
		EXPECT_NEAR(c.tx, x, 1) << c.angle;
		EXPECT_NEAR(c.ty, y, 1) << c.angle;
	}
}

TEST_F(TEXT_DEVICE, CodeBelowTheFirstDrawsTheSubstitute)
{
	device.Text(0, 0, "\n", 0, 0, -1, 0, 1);
	EXPECT_EQ((std::vector<std::string>{"I_Line 0 0 0 -5 c0 w1 x0"}), device.calls);
}

TEST_F(TEXT_DEVICE, EmptyTextDrawsNothing)
{
	device.Text(5, 6, "", 0, 0, -1, 0, 1);
	device.Text(5, 6, nullptr, 0, 0, -1, 0, 1);
	EXPECT_TRUE(device.calls.empty());
	EXPECT_EQ(0, device.Text_Width(""));
	EXPECT_EQ(0, device.Text_Width(nullptr));
}

TEST_F(TEXT_DEVICE, SettingTheWidthKeepsTheSelectedCharacter)
{
	// Setting the width must leave the font's selection as it found it, including the state of -1
	// after Select_Position(-1).
	Stroke_Font().Select_Char('A');
	device.Set_Text_Width(6.0f);
	EXPECT_EQ(34, Stroke_Font().Current_Index());
	Stroke_Font().Select_Position(-1);
	device.Set_Text_Width(6.0f);
	EXPECT_EQ(-1, Stroke_Font().Current_Index());
}

TEST_F(TEXT_DEVICE, EmptyFontDrawsNothingAndKeepsTheFactors)
{
	device.Set_Font(folder.File("absent.bin").c_str());
	device.Set_Text_Height(30.0f);
	device.Set_Text_Width(30.0f);
	// Both factors stay at the 1 that SetUp gave them; with the test font, 30 would have made them
	// 3 and 5.
	EXPECT_EQ(1.0f, device.Height_Factor());
	EXPECT_EQ(1.0f, device.Width_Factor());
	device.Text(1, 2, "AAA", 0, 0, -1, 0, 1);
	EXPECT_TRUE(device.calls.empty());
	EXPECT_EQ(0, device.Text_Width("AAA"));
	EXPECT_EQ(0, device.Text_Height("AAA"));
}

TEST(Device, NewDeviceState)
{
	RECORDING_DEVICE device;
	EXPECT_STREQ("litt.bin", Stroke_Font().File_Name());
	EXPECT_EQ(224, Stroke_Font().Count());
	EXPECT_EQ(10.0f, device.Height_Factor());
	EXPECT_EQ(10.0f, device.Width_Factor());
	EXPECT_EQ(200, device.Text_X());
	EXPECT_EQ(200, device.Text_Y());
	EXPECT_EQ(0, device.Pen_X());
	EXPECT_EQ(1.0, device.Scale_Ratio_X());
	EXPECT_EQ(1.0, device.Scale_Ratio_Y());
	EXPECT_EQ(1, device.Clipping());
	EXPECT_EQ(0, device.Aborted());
	EXPECT_EQ(1, device.Is_Type(DEVICE_SCREEN));
	EXPECT_EQ(0, device.Is_Type(DEVICE_PRINTER));
	EXPECT_EQ(10000.0, device.Max_X());
	EXPECT_EQ(0.0, device.View_Min_Y());
}

TEST(Device, NameIsCutToFortyFourCharacters)
{
	RECORDING_DEVICE device;
	std::string long_name(60, 'n');
	device.Name(long_name.c_str());
	EXPECT_EQ(std::string(44, 'n'), device.Device_Name());
	// A shorter name must replace the long one entirely, with none of the old characters left
	// behind it.
	device.Name("Postscript on LPT1:");
	EXPECT_STREQ("Postscript on LPT1:", device.Device_Name());
}

TEST(Device, ClippingSwitchesTheActiveClip)
{
	RECORDING_DEVICE device;
	device.Set_Clip_Region(1, 2, 30, 40);
	ASSERT_NE(nullptr, device.Active_Clip());
	EXPECT_EQ(30, device.Active_Clip()[2]);
	// Switching clipping off hides the region from Active_Clip but does not erase it: Clip_Region
	// still copies it, and switching on brings it back.
	device.Set_Clipping(0);
	EXPECT_EQ(nullptr, device.Active_Clip());
	int copy[4];
	device.Clip_Region(copy);
	EXPECT_EQ(40, copy[3]);
	device.Set_Clipping(1);
	EXPECT_EQ(2, device.Active_Clip()[1]);
}

TEST(Device, LineToDrawsFromThePenWithThePenState)
{
	RECORDING_DEVICE device;
	// Empty text draws nothing, but it still sets the colour, width and mode that Line_To uses
	// afterwards. Each Line_To then leaves the pen at its end point.
	device.Text(0, 0, "", 9, 0, -1, 1, 3);
	device.Move_To(5, 6);
	device.Line_To(7, 8);
	device.Line_To(9, 10);
	EXPECT_EQ((std::vector<std::string>{"I_Line 5 6 7 8 c9 w3 x1", "I_Line 7 8 9 10 c9 w3 x1"}), device.calls);
	EXPECT_EQ(9, device.Pen_X());
}
