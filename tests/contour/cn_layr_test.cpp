// The contour layer base without a window: when it recomputes, when it makes its colour
// shading, its printed legend, and the contour and label editing events.
#include "contour/cn_layr.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/projinfo.h"
#include "layerfix.h"

namespace {

class ContourLayer : public LayerScene
{
protected:
	MEMORY_SOURCE source{4, 3, 2, 1, Slope};
	std::unique_ptr<TEST_CONTOURS> layer;

	void SetUp() override
	{
		LayerScene::SetUp();
		layer = std::make_unique<TEST_CONTOURS>(&owner, &domain, &source);
		Fixed_Levels(Settings(), 5, 25, 10);
	}
	void TearDown() override
	{
		Project_Info().colour_legend = 0;
		layer.reset();
		LayerScene::TearDown();
	}
	CN_SETTINGS *Settings() { return layer->Calculator()->Settings(); }
	// Three colours from 30 down to 0; both cut-offs as given.
	void Three_Colours(char higher, float higher_level, char lower, float lower_level)
	{
		SHADE_ENTRY entries[5] = {{0, '*', 12}, {25, 'L', 10}, {51, '*', 1}, {0, higher, 0}, {0, lower, 0}};
		float levels[5] = {30, 20, 10, higher_level, lower_level};
		Settings()->Set_Color_Count(3);
		Settings()->Set_Shading_Entries(entries);
		Settings()->Set_Shading_Values(levels);
	}
	std::vector<std::string> Calls_Starting(const std::string &start) const
	{
		std::vector<std::string> found;
		for (const std::string &call : device.calls)
			if (call.rfind(start, 0) == 0)
				found.push_back(call);
		return found;
	}
};

TEST_F(ContourLayer, RecomputesOnlyWhenDrawnWhileMarked)
{
	EXPECT_TRUE(layer->Modified());
	Draw(*layer);
	EXPECT_FALSE(layer->Modified());
	EXPECT_EQ(layer->Objects()->Count(), 3); // levels 5, 15, 25
	int lines = Logged("Line");
	EXPECT_GT(lines, 0);
	// A change of view alone does not recompute.
	Settings()->Set_Delta(5);
	owner.manager->Set_Show_By(0);
	Draw(*layer);
	EXPECT_EQ(layer->Objects()->Count(), 3);
	layer->Set_Modified(1);
	Draw(*layer);
	EXPECT_EQ(layer->Objects()->Count(), 5);
	// Without a colour count the layer never makes a shading.
	EXPECT_EQ(layer->Shading(), nullptr);
	EXPECT_EQ(Logged("Bitmap"), 0);
}

TEST_F(ContourLayer, ShadingComesUnderTheLinesAndStartsOffWhenStoredOff)
{
	Three_Colours('L', 0, 'L', 0);
	Settings()->Set_Color_Count(-3);
	Draw(*layer);
	ASSERT_NE(layer->Shading(), nullptr);
	EXPECT_EQ(Settings()->Color_Count(), 3);
	EXPECT_FALSE(layer->Shading()->Shading_On());
	EXPECT_EQ(Logged("Bitmap"), 0);

	layer->Shading()->Set_On(1);
	device.calls.clear();
	Draw(*layer);
	auto first_line = std::find_if(device.calls.begin(), device.calls.end(),
		[](const std::string &call) { return call.rfind("Line", 0) == 0; });
	auto last_bitmap = std::find_if(device.calls.rbegin(), device.calls.rend(),
		[](const std::string &call) { return call.rfind("Bitmap", 0) == 0; });
	ASSERT_NE(last_bitmap, device.calls.rend());
	ASSERT_NE(first_line, device.calls.end());
	EXPECT_LT(last_bitmap.base() - device.calls.begin(), first_line - device.calls.begin() + 1);
	// The screen shows no legend, whatever the print settings say.
	Project_Info().colour_legend = 1;
	Draw(*layer);
	EXPECT_EQ(Logged("Text"), 0);
}

TEST_F(ContourLayer, ThePrintedLegendShowsTheBandsAndActiveCutOffs)
{
	Project_Info().legend[0] = 0;
	Project_Info().legend[1] = 120;
	Project_Info().legend[2] = 90;
	Project_Info().legend[3] = 160;
	struct Case
	{
		unsigned char type;
		int legend;
		char higher, lower;
		std::vector<std::string> texts;
		int digits = 1; // the contour labels' decimals
		float lower_level = 15;
	} cases[] = {
		{DEVICE_WINDOWS_PRINTER, 0, 'L', 'L', {}},
		// Lowest band on the left; a band of 31 units holds 3 characters: no field width. The
		// levels are written as the contour labels write them.
		{DEVICE_WINDOWS_PRINTER, 1, 'L', 'L', {"Text 8 147 c0 10.0", "Text 38 147 c0 20.0", "Text 68 147 c0 30.0"}},
		{SHADE_PRINTER_3, 1, '*', '*',
			{"Text 8 147 c0 10.0", "Text 38 147 c0 20.0", "Text 68 147 c0 30.0",
				"Text 7 165 c0 Lower cut off:    15.0 . ", "Text 223 165 c0 Higher cut off:    25.0 ."}},
		// Never the digits of the level's float, nor an exponent the labels do not write.
		{SHADE_PRINTER_3, 1, '*', '*',
			{"Text 8 147 c0 10", "Text 38 147 c0 20", "Text 68 147 c0 30",
				"Text 7 165 c0 Lower cut off:      34 . ", "Text 223 165 c0 Higher cut off:      25 ."},
			0, 34.215687f},
	};
	for (const Case &c : cases)
	{
		layer.reset(new TEST_CONTOURS(&owner, &domain, &source));
		Three_Colours(c.higher, 25, c.lower, c.lower_level);
		Settings()->digits = c.digits;
		Project_Info().colour_legend = static_cast<unsigned char>(c.legend);
		device.Set_Type(c.type);
		device.calls.clear();
		Draw(*layer);
		EXPECT_EQ(Calls_Starting("Text"), c.texts) << int(c.type) << c.legend;
		if (!c.legend)
			continue;
		// Each band: its colour block, then its frame.
		std::vector<std::string> blocks;
		for (const std::string &call : Calls_Starting("Device_Bitmap"))
			if (call.find(" 130 ") != std::string::npos)
				blocks.push_back(call);
		EXPECT_EQ(blocks, (std::vector<std::string>{"Device_Bitmap 0 130 -30 -10", "Device_Bitmap 30 130 -30 -10",
							  "Device_Bitmap 60 130 -30 -10"}));
		EXPECT_EQ(device.Pixel(5, 135), 51); // the lowest colour first
		EXPECT_EQ(device.Pixel(65, 135), 0);
		EXPECT_EQ(Logged("Rectangle 0 -30 30 -40 c0"), 1);
	}
	device.Set_Type(DEVICE_SCREEN);
}

TEST_F(ContourLayer, AddingAndDeletingACustomContour)
{
	Draw(*layer);
	int levels = layer->Objects()->Count();
	device.calls.clear();
	EXPECT_EQ(layer->Object_Event(UI_EVENT(CN_ADD_CONTOUR)), -2); // no point given
	UI_EVENT add(CN_ADD_CONTOUR);
	add.data = new double[2]{50.0, 37.5};
	EXPECT_EQ(layer->Object_Event(add), CN_ADD_CONTOUR);
	ASSERT_EQ(layer->Objects()->Count(), levels + 1);
	POLYLINE_GROUP *added = static_cast<POLYLINE_GROUP *>(layer->Objects()->Go_To(levels + 1));
	EXPECT_EQ(added->colour, CN_NEW_CONTOUR_COLOUR);
	EXPECT_TRUE(added->flags & CONTOUR_CUSTOM);
	EXPECT_EQ(Settings()->Custom_Levels().size(), 2u); // the default 0.0 and the new level
	EXPECT_GT(Logged("Line"), 0);                     // drawn at once
	// The Labels layer labelled it.
	EXPECT_GT(labels->Objects()->Count(), 0);

	device.calls.clear();
	UI_EVENT drop(CN_DELETE_CONTOUR);
	drop.data = new double[2]{50.0, 37.5};
	EXPECT_EQ(layer->Object_Event(drop), CN_DELETE_CONTOUR);
	EXPECT_EQ(layer->Objects()->Count(), levels);
	EXPECT_GT(Logged("Line"), 0);
	for (const std::string &call : Calls_Starting("Line"))
		EXPECT_NE(call.find(" c15 "), std::string::npos) << call; // painted out
	EXPECT_EQ(labels->Objects()->Count(), 0);
	EXPECT_EQ(labels->Calculator()->Erase_List().Count(), 1);
	// Nothing custom is left there to delete.
	UI_EVENT again(CN_DELETE_CONTOUR);
	again.data = new double[2]{50.0, 37.5};
	EXPECT_EQ(layer->Object_Event(again), -2);
}

TEST_F(ContourLayer, ALabelLeavingItsLineTakesTheCandidatesOfAnAutomaticLine)
{
	Draw(*layer);
	POLYLINE_GROUP *level = static_cast<POLYLINE_GROUP *>(layer->Objects()->First());
	POLYLINE_OBJECT *line = level->First();
	ASSERT_TRUE(line->flags & CONTOUR_TRACED);
	LB_LCALC *calc = labels->Calculator();
	calc->Set_Current_Layer(layer.get());
	auto fill = [&](POLYLINE_OBJECT *l) {
		Line_Labels(l)->Clear();
		for (int k = 1; k <= 3; ++k)
			calc->Add_Label_At_Vertex(level, l, 1)->record.x = k;
	};
	struct Case
	{
		const char *what;
		int traced;
		double x;
		int left; // labels left on the line
		EVENT_TYPE event;
	} cases[] = {
		{"automatic line, a label of it", 1, 2, 0, LB_LABEL_DELETED},
		{"automatic line, a label not on it", 1, 7, 3, LB_LABEL_PICKED},
		{"user's line, a label of it", 0, 2, 2, LB_LABEL_PICKED},
	};
	for (const Case &c : cases)
	{
		fill(line);
		if (c.traced)
			line->flags |= CONTOUR_TRACED;
		else
			line->flags &= ~CONTOUR_TRACED;
		CONTOUR_LABEL label = *Line_Labels(line)->First();
		label.record.x = c.x;
		UI_EVENT notice(c.event);
		notice.data = &label;
		EXPECT_EQ(layer->Object_Event(notice), c.event) << c.what;
		EXPECT_EQ(Line_Labels(line)->Count(), c.left) << c.what;
		EXPECT_EQ((line->flags & CONTOUR_TRACED) != 0, c.traced && c.left != 0) << c.what;
	}
	// A label of a line the layer no longer holds changes nothing.
	POLYLINE_OBJECT stray(1, 1, 0);
	CONTOUR_LABEL orphan;
	orphan.polyline = &stray;
	UI_EVENT notice(LB_LABEL_DELETED);
	notice.data = &orphan;
	EXPECT_EQ(layer->Object_Event(notice), LB_LABEL_DELETED);
}

TEST_F(ContourLayer, AddingALabelAtThePointer)
{
	Draw(*layer);
	UI_EVENT add(CN_ADD_LABEL);
	add.data = new double[2]{50.0, 40.0};
	EXPECT_EQ(layer->Object_Event(add), CN_ADD_LABEL);
	POLYLINE_GROUP *nearest = layer->Calculator()->Nearest_Line(50.0, 40.0, 0);
	ASSERT_NE(nearest, nullptr);
	int user_lines = 0;
	for (POLYLINE_OBJECT *line = nearest->First(); line; line = nearest->Next())
		user_lines += !(line->flags & CONTOUR_TRACED);
	EXPECT_EQ(user_lines, 1);
	EXPECT_GT(labels->Objects()->Count(), 0);
	// The label moves and deletions of the result modules pass to the Labels layer.
	EXPECT_EQ(layer->Object_Event(UI_EVENT(LABEL_PICK)), -2);
	EXPECT_EQ(layer->Object_Event(UI_EVENT(LABEL_SELECT)), -2);
	EXPECT_EQ(layer->Object_Event(UI_EVENT(LABEL_DRAG)), -2); // nothing picked
}

TEST_F(ContourLayer, ALayerThatGoesLeavesTheLabelsLayer)
{
	Draw(*layer);
	ASSERT_NE(labels->Calculator()->Entry(layer.get()), nullptr);
	layer.reset();
	EXPECT_EQ(labels->Calculator()->Entries().Count(), 0);
	EXPECT_EQ(labels->Calculator()->Current_Layer(), nullptr);
	Draw(*labels); // nothing left to label
	EXPECT_EQ(labels->Objects()->Count(), 0);
}

} // namespace
