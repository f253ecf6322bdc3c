// The Domain Overlay: the filled outline of the grid in each view and its two scales, whose
// middle labels are drawn only where they fit between the end labels.
#include "tests/graphics/recdev.h"

#include "core/cube_def.h"
#include "properties/domlayr.h"

#include <gtest/gtest.h>

namespace {

// Texts are logged, each character 6 device units wide; the device kind can be changed.
class SCALE_RECORDER : public RECORDING_DEVICE
{
public:
	using RECORDING_DEVICE::RECORDING_DEVICE;
	// Changes the device type in place, so one recorder can stand for a screen or a printer.
	void Kind(unsigned char kind) { type = kind; }
	// Logs the label's start point, colour and angle; the unnamed parameters are left out of the
	// log and so go unchecked.
	void Text(int x, int y, const char *text, int c, int angle, int, unsigned char, unsigned char) override
	{
		Log(Gv_Format("Text %d %d '%s' c%d a%d", x, y, text, c, angle));
	}
	// A fixed width makes label positions computable by hand: "500" is 18 units wide, so as the
	// end label of a 1000 unit scale it starts at 982. Label_Spans relies on the same 6 units.
	int Text_Width(const char *text) override { return 6 * static_cast<int>(std::string(text).size()); }
	// The array holds x and y in turn, so n points take 2n numbers.
	void Pattern_Polygon(int n, const double *p, const UI_PALETTE *palette, int f, int x) override
	{
		std::string s = "Pattern_Polygon";
		for (int i = 0; i < n; ++i)
			s += Gv_Format(" %g,%g", p[2 * i], p[2 * i + 1]);
		Log(s + Gv_Format(" p%d/%d/%d f%d x%d", palette->fillPattern, palette->colorForeground,
					palette->colorBackground, f, x));
	}
};

class DomainLayerTest : public testing::Test
{
protected:
	// Five columns of 100 and two rows of 50, two layers of 3.75: 500 by 100 by 7.5. The
	// device shows 2 units a world unit.
	DomainLayerTest() : domain(5, 2, 2, 0, 0, 0, 100, 50, 3.75)
	{
		layer.Set_Model_Domain(&domain);
		layer.Set_Device(&device);
		World(500.0, 100.0, 1000, 200);
	}
	// Maps a world of x by y onto the whole device area. Aspect keeping is off, so each axis gets
	// its own scale: 500 by 7.5 on 1000 by 200 is 2 units across and about 26.7 upwards per world
	// unit. The scale is computed last, from the limits and regions set before it.
	void World(double x, double y, int width, int height)
	{
		device.Set_Keep_Aspect(0);
		device.Set_World_Min(0.0, 0.0);
		device.Set_World_Max(x, y);
		device.Reset_View();
		device.Set_Device_Region(0, 0, width, height);
		device.Set_Draw_Region(0, 0, width, height);
		device.Compute_Scale();
	}
	// Keeps the drawing order, in which the two end labels of the horizontal scale come first;
	// several tests index on that.
	std::vector<std::string> Texts() const
	{
		std::vector<std::string> texts;
		for (const std::string &call : device.calls)
			if (call.rfind("Text", 0) == 0)
				texts.push_back(call);
		return texts;
	}
	MODEL_DOMAIN domain;
	DOMAIN_LAYER layer;
	// Declared before the device, which is constructed with its address.
	WORLD_VIEW view;
	SCALE_RECORDER device{&view};
};

TEST(NiceStep, WholeMultiplesOfAPowerOfTenGivingTwoToEightIntervals)
{
	const struct
	{
		// In these cases the step is the smallest such multiple giving at most 8 intervals: for
		// 0..500, 60 would give 8.3 and 70 gives 7.1. The first value is the first multiple
		// strictly above the low end, so 140..300 starts at 160 although 140 is itself a multiple
		// of 20.
		double low, high, step, first;
	} cases[] = {{0, 500, 70, 70}, {0, 30, 4, 4}, {0, 100, 20, 20}, {0, 7.5, 1, 1}, {140, 300, 20, 160},
		{-12, 13, 4, -8}, {0, 0.25, 0.04, 0.04}};
	for (const auto &c : cases)
	{
		double step = 0, first = 0;
		ASSERT_EQ(Nice_Step(c.low, c.high, step, first), 1);
		// Steps such as 0.04 have no exact binary form, hence the tolerance.
		EXPECT_NEAR(step, c.step, 1e-12) << c.low << ".." << c.high;
		EXPECT_NEAR(first, c.first, 1e-12) << c.low << ".." << c.high;
	}
	double step, first;
	// An empty or reversed range returns 0, and the outputs are not looked at.
	EXPECT_EQ(Nice_Step(5, 5, step, first), 0);
	EXPECT_EQ(Nice_Step(5, 1, step, first), 0);
}

TEST_F(DomainLayerTest, IsTheHiddenBackdropOfTypeOne)
{
	EXPECT_STREQ(layer.Layer_Name(), "Domain Overlay");
	EXPECT_EQ(layer.Layer_Type(), 1);
	EXPECT_EQ(layer.Layer_View(), 0);
	EXPECT_EQ(layer.Hidden(), 1);
	EXPECT_EQ(layer.Switchable(), 0);
	EXPECT_EQ(layer.Visible(), 1);
}

TEST_F(DomainLayerTest, PlanViewScalesKeepOnlyTheMiddleLabelsThatFit)
{
	layer.Draw_Layer(0);
	// 0..500 steps by 70; the label of 490 would reach into the end label "500".
	std::vector<std::string> expected = {"Text 0 213 '0' c15 a0", "Text 982 213 '500' c15 a0",
		"Text 134 213 '70' c15 a0", "Text 271 213 '140' c15 a0", "Text 411 213 '210' c15 a0",
		"Text 551 213 '280' c15 a0", "Text 691 213 '350' c15 a0", "Text 831 213 '420' c15 a0",
		// 0..100 upwards by 20, reading upwards from the label's lower end.
		"Text -6 200 '0' c15 a90", "Text -6 18 '100' c15 a90", "Text -6 166 '20' c15 a90",
		"Text -6 126 '40' c15 a90", "Text -6 86 '60' c15 a90", "Text -6 46 '80' c15 a90"};
	// Middle labels are centred on their value: 70 lies at 140 and its 12 units start at 134. The
	// label of 490 would span 971 to 989 and meet "500" at 982. On the vertical scale 20 lies at
	// 160, so its text starts at 166 and runs up to 154.
	EXPECT_EQ(Texts(), expected);
	EXPECT_EQ(std::count(device.calls.begin(), device.calls.end(), "I_Line 0 201 0 205 c15 w1 x0"), 1);
	// A label left out takes its tick with it: 490 would have had its tick at 980.
	EXPECT_EQ(std::count(device.calls.begin(), device.calls.end(), "I_Line 980 201 980 205 c15 w1 x0"), 0);
	EXPECT_EQ(std::count(device.calls.begin(), device.calls.end(), "I_Line -5 40 -1 40 c15 w1 x0"), 1);
	EXPECT_EQ(device.calls.back(), "Pattern_Polygon 0,100 500,100 500,0 0,0 0,100 p0/15/15 f1 x0");
	// The labels lie outside the draw region, at y 213 and x -6, yet clipping must be on when the
	// layer is done.
	EXPECT_EQ(device.Clipping(), 1);
}

TEST_F(DomainLayerTest, AZoomedViewLabelsTheEdgesOfWhatIsInView)
{
	device.Set_View_Min(100.0, 0.0);
	device.Set_View_Max(300.0, 100.0);
	device.Compute_Scale();
	layer.Draw_Layer(0);
	std::vector<std::string> texts = Texts();
	ASSERT_GE(texts.size(), 2u);
	// The quotes are part of the search, so that a longer number containing 100 does not match.
	EXPECT_NE(texts[0].find("'100'"), std::string::npos) << texts[0];
	EXPECT_NE(texts[1].find("'300'"), std::string::npos) << texts[1];
}

TEST_F(DomainLayerTest, ALowerEdgeBelowTheDrawingAreaPutsTheScaleAtItsBottom)
{
	// The view starts at 50, so at 4 units a world unit the grid's lower edge would fall at 400,
	// far below the 200 unit area. The labels stay just under the area instead.
	device.Set_View_Min(0.0, 50.0);
	device.Set_View_Max(500.0, 100.0);
	device.Compute_Scale();
	layer.Draw_Layer(0);
	EXPECT_EQ(Texts()[0], "Text 0 214 '0' c15 a0");
}

TEST_F(DomainLayerTest, ARowSectionOutlinesTheSurfacesAndLabelsASmallHeightWithADecimal)
{
	// The domain and the layer each hold their own view setting, and a section needs both changed,
	// together with a world whose height is the 7.5 of the two layers.
	domain.Set_View_Mode(By_Row);
	domain.Set_Current_Row(1);
	layer.Set_Show_By(1);
	World(500.0, 7.5, 1000, 200);
	layer.Draw_Layer(0);
	std::vector<std::string> texts = Texts();
	ASSERT_GE(texts.size(), 2u);
	auto vertical = std::find_if(texts.begin(), texts.end(), [](const std::string &t) { return t.find("a90") != std::string::npos; });
	ASSERT_NE(vertical, texts.end());
	EXPECT_EQ(*vertical, "Text -6 200 '0.0' c15 a90");
	EXPECT_EQ(*(vertical + 1), "Text -6 18 '7.5' c15 a90");
	// The outline runs along the top surface from left to right, two points a column, then back
	// along the bottom from right to left, and closes on its first point: 21 points in all.
	std::string top, bottom;
	for (int c = 0; c < 5; ++c)
		top += Gv_Format(" %d,7.5 %d,7.5", c * 100, c * 100 + 100);
	for (int c = 4; c >= 0; --c)
		bottom += Gv_Format(" %d,0 %d,0", c * 100 + 100, c * 100);
	EXPECT_EQ(device.calls.back(), "Pattern_Polygon" + top + bottom + " 0,7.5 p0/15/15 f1 x0");
}

TEST_F(DomainLayerTest, PrintersDrawInBlackAndOtherViewsDrawNothing)
{
	device.Kind(DEVICE_POSTSCRIPT);
	layer.Draw_Layer(0);
	EXPECT_EQ(Texts()[0], "Text 0 213 '0' c0 a0");
	// Only the foreground colour turns from 15 to 0; the background stays 15.
	EXPECT_EQ(device.calls.back(), "Pattern_Polygon 0,100 500,100 500,0 0,0 0,100 p0/0/15 f1 x0");
	device.calls.clear();
	layer.Set_Show_By(3);
	layer.Draw_Layer(0);
	EXPECT_TRUE(device.calls.empty());
}

} // namespace

// The extents of the drawn scale labels, along the scale, of one angle: each from its start
// to its end as the recorder measures it.
static std::vector<std::pair<int, int>> Label_Spans(const std::vector<std::string> &texts, int angle)
{
	std::vector<std::pair<int, int>> spans;
	for (const std::string &call : texts)
	{
		int x = 0, y = 0, c = 0, a = 0;
		char text[64] = "";
		// Skips labels of the other angle. At most 63 characters are read, which leaves room for
		// the terminator in the buffer of 64.
		if (std::sscanf(call.c_str(), "Text %d %d '%63[^']' c%d a%d", &x, &y, text, &c, &a) != 5 || a != angle)
			continue;
		int w = 6 * static_cast<int>(std::strlen(text));
		// Text at 90 degrees runs upwards, towards smaller y, so its start is the larger end:
		// "100" drawn at 18 covers 0 to 18.
		spans.push_back(angle ? std::pair<int, int>{y - w, y} : std::pair<int, int>{x, x + w});
	}
	// The end labels are drawn before the middle ones, so neighbours are adjacent only after
	// sorting.
	std::sort(spans.begin(), spans.end());
	return spans;
}

TEST_F(DomainLayerTest, SectionScaleLabelsNeverRunIntoEachOther)
{
	const struct
	{
		// The small devices leave little or no room for middle labels: on a height of 45, "0.0"
		// and "7.5" take 18 units each and leave 9 between them.
		double width, height;
		int device_width, device_height;
	} cases[] = {{500.0, 7.5, 1000, 200}, {12345.0, 987.6, 240, 60}, {500.0, 7.5, 130, 45}, {99999.0, 3.3, 300, 90}};
	domain.Set_View_Mode(By_Row);
	domain.Set_Current_Row(1);
	layer.Set_Show_By(1);
	for (const auto &c : cases)
	{
		device.calls.clear();
		World(c.width, c.height, c.device_width, c.device_height);
		layer.Draw_Layer(0);
		for (int angle : {0, 90})
		{
			std::vector<std::pair<int, int>> spans = Label_Spans(Texts(), angle);
			// Both end labels must be there, or the spacing check below could pass with nothing to
			// compare.
			EXPECT_GE(spans.size(), 2u) << c.width << " a" << angle;
			// Neighbouring labels must lie at least 6 units apart, the width of one character.
			for (size_t i = 1; i < spans.size(); ++i)
				EXPECT_GT(spans[i].first, spans[i - 1].second + 5)
					<< c.width << " by " << c.height << " a" << angle << ": label " << i;
		}
	}
}
