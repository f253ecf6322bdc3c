// The pieces of an XY graph drawn through a recording device: the axis on nice numbers
// with its ticks, labels and title, the markers of a series, and the style lines of the
// graphs' settings files.
#include "recdev.h"
#include "tests/core/textfile.h"

#include "core/nice_num.h"
#include "graphics/axis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// A recorder that also notes whether it clipped each world line.
class CLIP_RECORDER : public RECORDING_DEVICE
{
public:
	using RECORDING_DEVICE::RECORDING_DEVICE;
	void Line(double x1, double y1, double x2, double y2, int c, int w, int x) override
	{
		RECORDING_DEVICE::Line(x1, y1, x2, y2, c, w, x);
		calls.back() += Clipping() ? " clipped" : " unclipped";
	}
};

// A region mapped onto a 400 by 300 device with a plot rectangle inside it.
struct GRAPH_VIEW
{
	WORLD_VIEW view;
	CLIP_RECORDER device{&view};
	explicit GRAPH_VIEW(const WORLD_REGION &region)
	{
		device.Set_Device_Region(0, 0, 400, 300);
		device.Set_Draw_Region(50, 20, 350, 250);
		device.Set_Keep_Aspect(0);
		device.Set_World_Min(region.x_min, region.y_min);
		device.Set_World_Max(region.x_max, region.y_max);
		device.Reset_View();
	}
};

std::vector<std::string> Texts(DLLIST<LABEL_OBJECT> &labels)
{
	std::vector<std::string> texts;
	for (LABEL_OBJECT *label = labels.First(); label; label = labels.Next())
		texts.push_back(label->record->text);
	return texts;
}

std::vector<std::string> Calls_Of(const std::vector<std::string> &calls, const char *prefix)
{
	std::vector<std::string> found;
	for (const std::string &call : calls)
		if (call.rfind(prefix, 0) == 0)
			found.push_back(call);
	return found;
}

} // namespace

TEST(Axis, TheRangeWidensToNiceNumbersInTheAxisOwnDirection)
{
	struct
	{
		int kind;
		WORLD_REGION region;
		WORLD_REGION widened;
		std::vector<double> ticks;
	} cases[] = {
		// An X axis widens x only.
		{1, {0, 5, 97, 7}, {0, 5, 100, 7}, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
		// A maximum a hair (below 0.0001 of the range) above a multiple keeps that multiple.
		{1, {0, 0, 100.005, 1}, {0, 0, 100, 1}, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
		// A Y axis widens y only; its last tick stays though the maximum is negative.
		{2, {1, -97, 2, -21}, {1, -100, 2, -20}, {-100, -90, -80, -70, -60, -50, -40, -30, -20}},
	};
	for (auto &c : cases)
	{
		AXIS axis(c.kind, 11);
		WORLD_REGION region = c.region;
		axis.Set_Nice_Range(region);
		EXPECT_EQ(region, c.widened) << c.region.x_max;
		EXPECT_EQ(axis.Tick_Values(), c.ticks) << c.region.x_max;
	}
}

TEST(Axis, AnEmptyRangeIsThrownOnAndLeavesTheRegion)
{
	AXIS axis(1, 10);
	WORLD_REGION region{5, 0, 5, 1};
	EXPECT_THROW(axis.Set_Nice_Range(region), NICE_NUMBERS_ERROR);
	EXPECT_EQ(region, (WORLD_REGION{5, 0, 5, 1}));
	EXPECT_EQ(axis.Nice(), nullptr);
	// Drawn before any rounding, it draws nothing rather than reading none.
	GRAPH_VIEW graph(region);
	axis.Set_Device(&graph.device);
	axis.Draw();
	EXPECT_TRUE(graph.device.calls.empty());
}

TEST(Axis, AnXAxisDrawsItsLineTicksDownwardLabelsAndTitleUnclipped)
{
	WORLD_REGION region{0, 0, 97, 10};
	AXIS axis(1, 11);
	axis.Set_Title("Time [d]");
	axis.Set_World(region);
	axis.Set_Nice_Range(region);
	axis.Set_World(region);
	GRAPH_VIEW graph(region);
	graph.device.Set_Clipping(1);
	axis.Set_Device(&graph.device);
	axis.Draw();

	EXPECT_EQ(graph.device.Clipping(), 1);
	std::vector<std::string> lines = Calls_Of(graph.device.calls, "Line ");
	ASSERT_FALSE(lines.empty());
	EXPECT_EQ(lines[0], "Line 0 0 100 0 c1 w1 x0 unclipped");
	std::vector<std::string> ticks = Calls_Of(graph.device.calls, "I_Line");
	ASSERT_GE(ticks.size(), 11u);
	// The ticks of 0 and 100 at the plot's left and right, 3 units long downward.
	int bottom = (int)graph.device.Map_Y(0);
	EXPECT_EQ(ticks[0], "I_Line 50 " + std::to_string(bottom) + " 50 " + std::to_string(bottom + 3) + " c1 w1 x0");
	EXPECT_EQ(ticks[10], "I_Line 350 " + std::to_string(bottom) + " 350 " + std::to_string(bottom + 3) + " c1 w1 x0");

	EXPECT_EQ(Texts(axis.Labels()),
		(std::vector<std::string>{"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"}));
	double h = graph.device.Text_Height("H");
	LABEL_OBJECT *first = axis.Labels().First();
	EXPECT_EQ(first->record->angle, 0.0);
	EXPECT_EQ(first->record->x, 0.0);
	EXPECT_NEAR(graph.device.Map_Y(first->record->y), bottom + 1.5 * h, 1e-6);
	EXPECT_EQ(first->record->transparent, 1);
	EXPECT_TRUE(first->flags & GRAPHIC_SHOWN);
	ASSERT_NE(axis.Title_Object(), nullptr);
	EXPECT_STREQ(axis.Title_Object()->record->text, "Time [d]");
	EXPECT_EQ(axis.Title_Object()->record->x, 50.0);
	EXPECT_NEAR(graph.device.Map_Y(axis.Title_Object()->record->y), bottom + 3.0 * h, 1e-6);

	// Drawn again, it holds the labels and title of the last drawing only.
	axis.Draw();
	EXPECT_EQ(axis.Labels().Count(), 11);
	EXPECT_STREQ(axis.Title_Object()->record->text, "Time [d]");
}

TEST(Axis, AYAxisTickSummedToZeroIsLabelledZeroAndReadsUpwards)
{
	WORLD_REGION region{0, -0.3, 1, 0.3};
	AXIS axis(2, 11);
	axis.Set_Nice_Range(region);
	axis.Set_World(region);
	GRAPH_VIEW graph(region);
	axis.Set_Device(&graph.device);
	axis.Draw();
	EXPECT_EQ(Texts(axis.Labels()), (std::vector<std::string>{"-0.3", "-0.2", "-0.1", "0", "0.1", "0.2", "0.3"}));
	LABEL_OBJECT *first = axis.Labels().First();
	EXPECT_DOUBLE_EQ(first->record->angle, M_PI / 2);
	EXPECT_NEAR(graph.device.Map_X(first->record->x), 50 - 1.5 * graph.device.Text_Height("H"), 1e-6);
	// Ticks point left of the line; the seventh is the top one (the label strokes follow).
	std::vector<std::string> ticks = Calls_Of(graph.device.calls, "I_Line");
	int top = (int)graph.device.Map_Y(region.y_max);
	ASSERT_GE(ticks.size(), 7u);
	EXPECT_EQ(ticks[6], "I_Line 50 " + std::to_string(top) + " 47 " + std::to_string(top) + " c1 w1 x0");
}

TEST(Axis, WithTheOriginClearTheLowestYLabelStandsAboveItsTickClearOfTheXLabel)
{
	// Both axes of a scatter over one range: their first labels meet at the corner.
	WORLD_REGION region{18.2, 18.2, 18.8, 18.8};
	AXIS x_axis(1, 10), y_axis(2, 10);
	y_axis.axis_flags |= AXIS_CLEAR_ORIGIN;
	for (AXIS *axis : {&x_axis, &y_axis})
	{
		axis->Set_World(region);
		axis->Set_Nice_Range(region);
	}
	GRAPH_VIEW graph(region);
	for (AXIS *axis : {&x_axis, &y_axis})
	{
		axis->Set_World(region);
		axis->Set_Device(&graph.device);
		axis->Draw();
	}
	LABEL_OBJECT *x_first = x_axis.Labels().First(), *y_first = y_axis.Labels().First();
	ASSERT_NE(x_first, nullptr);
	ASSERT_NE(y_first, nullptr);
	ASSERT_STREQ(y_first->record->text, "18.2");
	double h = graph.device.Text_Height("H"), w = graph.device.Text_Width("18.2");
	double tick = graph.device.Map_Y(region.y_min);
	// The rotated label's lower end is half a text height above its tick ...
	EXPECT_NEAR(graph.device.Map_Y(y_first->record->y) + w / 2, tick - 0.5 * h, 1e-6);
	// ... so it ends above the row where the X axis's labels begin; the others stay centred.
	EXPECT_LT(graph.device.Map_Y(y_first->record->y) + w / 2, graph.device.Map_Y(x_first->record->y) - h / 2);
	LABEL_OBJECT *second = y_axis.Labels().Next();
	ASSERT_NE(second, nullptr);
	for (double v : y_axis.Tick_Values())
		if (y_axis.Label_Text(v) == second->record->text)
			EXPECT_DOUBLE_EQ(second->record->y, v);
}

TEST(Series, EachKindDrawsItsMarkerAndOtherKindsAPlus)
{
	WORLD_REGION region{0, 0, 300, 230};
	GRAPH_VIEW graph(region);
	std::vector<std::vector<std::string>> drawn;
	for (int kind : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, -1})
	{
		XY_SERIES point(100, 110, 0, 4, kind, 3, 1);
		point.Set_Device(&graph.device);
		graph.device.calls.clear();
		point.Draw();
		drawn.push_back(graph.device.calls);
	}
	// The point lies at device (150, 140).
	EXPECT_EQ(drawn[0], (std::vector<std::string>{"I_Line 147 140 153 140 c4 w1 x1", "I_Line 150 137 150 143 c4 w1 x1"}));
	EXPECT_EQ(drawn[1], (std::vector<std::string>{"I_Line 147 137 153 143 c4 w1 x1", "I_Line 153 137 147 143 c4 w1 x1"}));
	EXPECT_EQ(drawn[2], (std::vector<std::string>{"I_Line 150 146 150 134 c4 w1 x1", "I_Line 156 143 144 137 c4 w1 x1",
							"I_Line 156 137 144 143 c4 w1 x1"}));
	EXPECT_EQ(drawn[3], (std::vector<std::string>{"I_Polygon 147,137 153,137 153,143 147,143 147,137 c4 f0 x0"}));
	EXPECT_EQ(drawn[4], (std::vector<std::string>{"I_Circle 150 140 0 360 3 c4 f0 x0"}));
	EXPECT_EQ(drawn[5], (std::vector<std::string>{"I_Polygon 150,137 153,140 150,143 147,140 150,137 c4 f0 x0"}));
	EXPECT_EQ(drawn[6], (std::vector<std::string>{"I_Polygon 147,137 153,137 150,143 147,137 c4 f0 x0"}));
	EXPECT_EQ(drawn[7], (std::vector<std::string>{"I_Polygon 147,143 153,143 150,137 147,143 c4 f0 x0"}));
	EXPECT_EQ(drawn[8], (std::vector<std::string>{"I_Polygon 147,137 153,137 153,143 147,143 147,137 c4 f1 x0"}));
	EXPECT_EQ(drawn[9], (std::vector<std::string>{"I_Circle 150 140 0 360 3 c4 f1 x0"}));
	EXPECT_EQ(drawn[12], (std::vector<std::string>{"I_Polygon 147,143 153,143 150,137 147,143 c4 f1 x0"}));
	EXPECT_EQ(drawn[13], drawn[0]);
	EXPECT_EQ(drawn[14], drawn[0]);

	// Hidden, it draws nothing; it answers the series question with itself.
	XY_SERIES hidden(1, 2, 3, 4, 0, 3, 0);
	hidden.flags &= ~GRAPHIC_SHOWN;
	hidden.Set_Device(&graph.device);
	graph.device.calls.clear();
	hidden.Draw();
	EXPECT_TRUE(graph.device.calls.empty());
	EXPECT_EQ(hidden.Message(GO_GET_SERIES, nullptr, KIND_XY_SERIES), &hidden);
	EXPECT_EQ(hidden.Message(GO_GET_SERIES, nullptr, KIND_AXIS), nullptr);
	double ext[6] = {};
	hidden.Extents(&ext[0], &ext[1], &ext[2], &ext[3], &ext[4], &ext[5]);
	EXPECT_EQ(std::vector<double>(ext, ext + 6), (std::vector<double>{1, 1, 2, 2, 3, 3}));
}

TEST(SeriesStyle, TheSevenLinesAreWrittenAndAShortFileKeepsTheFieldsAfterIt)
{
	STYLE_SETTINGS defaults(new SERIES_STYLE);
	EXPECT_EQ(Written([&](FILE *file) { EXPECT_EQ(defaults.Save(file), 1); }), "4\n1\n1\n7\n15\n1\n1\n");

	STYLE_SETTINGS settings(new SERIES_STYLE);
	FILE_PTR file = Text_File("9\n2.9\n-3.7\n12\n5\n");
	EXPECT_EQ(settings.Load(file.get()), 0);
	const int *fields = settings.Get_Data()->fields;
	EXPECT_EQ(std::vector<int>(fields, fields + 7), (std::vector<int>{9, 2, -3, 12, 5, 1, 1}));
	EXPECT_EQ(settings.Get_Data()->Colour(), 9);
	FILE_PTR whole = Text_File("1\n2\n3\n4\n5\n6\n7\n");
	EXPECT_EQ(settings.Load(whole.get()), 1);
	EXPECT_EQ(std::vector<int>(fields, fields + 7), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
	// A word that is not a number, all of it, is no 8: it and what follows keep their values.
	FILE_PTR damaged = Text_File("9\n2\n3\n4\n8O\n1\n1\n");
	EXPECT_EQ(settings.Load(damaged.get()), 0);
	EXPECT_EQ(std::vector<int>(fields, fields + 7), (std::vector<int>{9, 2, 3, 4, 5, 6, 7}));
}

TEST(Axis, LabelsTooCloseToReadAreThinnedToEverySecondFifthOrTenthTick)
{
	// Wide numbers on many ticks, and a low Y axis: the labels drawn keep clear of each other.
	const struct
	{
		int kind;
		WORLD_REGION region;
		int ticks;
	} cases[] = {{1, {0, 0, 1234567, 1}, 11}, {1, {0, 0, 1, 1}, 11}, {2, {0, 0, 1, 0.00123456}, 11},
		{1, {-5e6, 0, 5e6, 1}, 21}, {2, {0, 10, 1, 20}, 11}};
	for (const auto &c : cases)
	{
		WORLD_REGION region = c.region;
		AXIS axis(c.kind, c.ticks);
		axis.Set_World(region);
		axis.Set_Nice_Range(region);
		axis.Set_World(region);
		GRAPH_VIEW graph(region);
		axis.Set_Device(&graph.device);
		axis.Draw();
		bool horizontal = c.kind == 1;
		std::vector<double> ticks = axis.Tick_Values();
		ASSERT_GE(axis.Labels().Count(), 2) << c.region.x_max;
		EXPECT_EQ(std::string(axis.Labels().First()->record->text), axis.Label_Text(ticks[0]));
		// Each label's extent along the axis, in device units, as drawn at its centre.
		double previous_end = -1e9;
		std::vector<double> centres;
		for (LABEL_OBJECT *label = axis.Labels().First(); label; label = axis.Labels().Next())
		{
			double centre = horizontal ? graph.device.Map_X(label->record->x) : -graph.device.Map_Y(label->record->y);
			double half = graph.device.Text_Width(label->record->text) / 2.0;
			EXPECT_GT(centre - half, previous_end) << c.region.x_max << " " << c.region.y_max << ": " << label->record->text;
			previous_end = centre + half;
			centres.push_back(centre);
		}
		// The labelled ticks stand evenly: one stride of 1, 2, 5, 10, ... ticks.
		for (size_t i = 2; i < centres.size(); ++i)
			EXPECT_NEAR(centres[i] - centres[i - 1], centres[1] - centres[0], 1.0);
	}
}
