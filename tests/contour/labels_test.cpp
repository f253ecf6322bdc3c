// The level labels without a window: their texts, their candidate places along a line,
// the fit test against the view's region and the labels already shown, and the display
// pass over the contour layers.
#include "contour/lb_bcalc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "shadefix.h"

namespace {

// Device measures of a plain grid: 10 units high, 8 per character, one device unit per
// world unit with device y = 100 - world y.
class TEST_LABELS : public LB_BCALC
{
public:
	TEST_LABELS() : LB_BCALC(&link) {}
	int Text_Height(const char *) override { return 10; }
	int Text_Width(const char *text) override { return 8 * static_cast<int>(std::strlen(text)); }
	double X_Factor() override { return 1.0; }
	double Y_Factor() override { return 1.0; }
	double Map_X(double x) override { return x; }
	double Map_Y(double y) override { return 100.0 - y; }
	OWNER_LINK link;
};

POLYLINE_OBJECT *Line(const std::vector<std::pair<double, double>> &points)
{
	POLYLINE_OBJECT *line = new POLYLINE_OBJECT(1, 1, 0);
	line->flags |= CONTOUR_TRACED;
	for (auto [x, y] : points)
		line->Add(new POINT_3D(x, y, 0.0));
	return line;
}

std::vector<std::pair<double, double>> Straight(int n, double step = 10.0)
{
	std::vector<std::pair<double, double>> points;
	for (int k = 0; k < n; ++k)
		points.push_back({k * step, 50.0});
	return points;
}

// Labels over the region 0..100 square, their objects going to the list.
struct LABEL_SCENE
{
	LABEL_SCENE()
	{
		labels.Set_Region(0.0, 0.0, 100.0, 100.0);
		labels.Set_Objects(&objects);
	}
	TEST_LABELS labels;
	DLLIST<GRAPHIC_OBJECT> objects;
	POLYLINE_GROUP level{1, 1, 3.0};
};

std::vector<std::string> Texts(DLLIST<GRAPHIC_OBJECT> &objects)
{
	std::vector<std::string> texts;
	for (GRAPHIC_OBJECT *o = objects.First(); o; o = objects.Next())
		texts.push_back(static_cast<LABEL_OBJECT *>(o)->record->text);
	return texts;
}

} // namespace

TEST(Labels, TextsOfLevels)
{
	struct Case
	{
		double value;
		int digits;
		const char *text;
	} cases[] = {
		{0.00001, 1, "1.0E-05"}, // three exponent digits lose their leading zero
		{10000.0, 1, "1.0E+04"},
		{-25000.0, 2, "-2.50E+04"},
		{9999.5, 1, "9999.5"},
		{0.0, 1, "0.0"},
		{12.345, 11, "12.3"}, // digits outside 0..10 write one decimal
		{12.345, -1, "12.3"},
		{12.345, 0, "12"},
		{1.0e100, 1, "1.0E+100"}, // an exponent of three figures keeps them
	};
	for (const Case &c : cases)
	{
		char text[LABEL_TEXT_LENGTH];
		double back = LB_BCALC::Format_Label(c.value, c.digits, text);
		EXPECT_STREQ(text, c.text) << c.value;
		EXPECT_DOUBLE_EQ(back, std::atof(c.text)) << c.value;
	}
}

TEST(Labels, CandidatePlacesAlongALine)
{
	TEST_LABELS labels;
	POLYLINE_GROUP level(1, 1, 5.0);
	struct Case
	{
		const char *what;
		std::vector<std::pair<double, double>> points;
		int count;
	} cases[] = {
		{"five points", Straight(5), 0},
		{"two points", Straight(2), 0},
		// Straight lines never bend: tenths of the walked length, the first on vertex 2.
		{"straight line of 40 points", Straight(40), 10},
		{"straight line of 8 points", Straight(8), 2},
	};
	for (const Case &c : cases)
	{
		POLYLINE_OBJECT *line = Line(c.points);
		level.Add(line);
		EXPECT_EQ(labels.Place_Labels(&level, line), c.count) << c.what;
		LABEL_LIST *list = Line_Labels(line, 0);
		ASSERT_NE(list, nullptr);
		EXPECT_EQ(list->Count(), c.count) << c.what;
		if (c.count)
		{
			// Half-way along the segment from vertex 2, along the line.
			CONTOUR_LABEL *first = list->First();
			EXPECT_DOUBLE_EQ(first->record.x, 15.0) << c.what;
			EXPECT_DOUBLE_EQ(first->record.y, 50.0) << c.what;
			EXPECT_DOUBLE_EQ(first->record.angle, 0.0) << c.what;
			EXPECT_STREQ(first->record.text, "5.0") << c.what;
			EXPECT_EQ(first->polyline, line) << c.what;
			EXPECT_EQ(first->level, &level) << c.what;
		}
		// Labelling again replaces the candidates.
		EXPECT_EQ(labels.Place_Labels(&level, line), c.count) << c.what;
		EXPECT_EQ(list->Count(), c.count) << c.what;
	}
}

TEST(Labels, BendsTakeTheFirstCandidatesAndNoMoreThanTen)
{
	TEST_LABELS labels;
	POLYLINE_GROUP level(1, 1, 2.0);
	// A zigzag of growing teeth: its bend measure keeps rising and falling.
	std::vector<std::pair<double, double>> points;
	for (int k = 0; k < 200; ++k)
		points.push_back({k * 2.0, 50.0 + ((k % 4 == 0) ? (k % 7) : 0.0)});
	POLYLINE_OBJECT *line = Line(points);
	level.Add(line);
	int placed = labels.Place_Labels(&level, line);
	EXPECT_GT(placed, 0);
	EXPECT_LE(placed, 10);
}

TEST(Labels, BoxesOverlapOnlyInsideOrAcross)
{
	auto box = [](int x, int y, int w, int h) {
		std::vector<LABEL_CORNER> c = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, {x, y}};
		return c;
	};
	struct Case
	{
		const char *what;
		std::vector<LABEL_CORNER> a, b;
		int overlap;
	} cases[] = {
		{"apart", box(0, 0, 10, 10), box(20, 0, 10, 10), 0},
		{"one corner inside", box(0, 0, 10, 10), box(5, 5, 10, 10), 1},
		{"sharing an edge counts as inside", box(0, 0, 10, 10), box(10, 0, 10, 10), 1},
		{"a cross through both", box(0, 4, 30, 2), box(10, 0, 2, 30), 1},
		{"one inside the other", box(0, 0, 30, 30), box(10, 10, 2, 2), 1},
	};
	for (const Case &c : cases)
	{
		EXPECT_EQ(LB_BCALC::Boxes_Overlap(c.a.data(), c.b.data()), c.overlap) << c.what;
		EXPECT_EQ(LB_BCALC::Boxes_Overlap(c.b.data(), c.a.data()), c.overlap) << c.what;
	}
}

TEST(Labels, ALabelCrossingTheRegionOrAShownLabelGivesWayToTheNextCandidate)
{
	LABEL_SCENE scene;
	auto &[labels, objects, level] = scene;
	POLYLINE_OBJECT *line = Line({{0, 50}, {100, 50}});
	level.Add(line);
	// Three candidates: across the region's left edge, in the open, and on top of the second.
	for (double x : {2.0, 40.0, 44.0})
	{
		CONTOUR_LABEL *label = labels.Add_Label_At_Vertex(&level, line, 1);
		label->record.x = x;
	}
	labels.Display_Line_Labels(line, 7);
	ASSERT_EQ(objects.Count(), 1);
	LABEL_OBJECT *shown = static_cast<LABEL_OBJECT *>(objects.First());
	EXPECT_DOUBLE_EQ(shown->record->x, 40.0);
	EXPECT_EQ(shown->record->colour, 7);
	EXPECT_EQ(labels.Shown_Labels().Count(), 1);
	// Box: 3 characters and a dot wide (32), 10 high, centred on (40, 100 - 50).
	EXPECT_EQ(shown->record->box[0].x, 24);
	EXPECT_EQ(shown->record->box[0].y, 45);
	EXPECT_EQ(shown->record->box[2].x, 56);
	EXPECT_EQ(shown->record->box[2].y, 55);

	// A second line whose only candidate sits on the shown label shows nothing.
	POLYLINE_OBJECT *other = Line({{0, 52}, {100, 52}});
	level.Add(other);
	labels.Add_Label_At_Vertex(&level, other, 1)->record.x = 42.0;
	labels.Display_Line_Labels(other, 7);
	EXPECT_EQ(objects.Count(), 1);

	// A line the user labelled shows all its labels, overlapping or not.
	other->flags &= ~CONTOUR_TRACED;
	labels.Display_Line_Labels(other, 7);
	EXPECT_EQ(objects.Count(), 2);
}

TEST(Labels, AUserLabelGoesWhereTheUserPointsAndTheLineShowsAllItsLabels)
{
	LABEL_SCENE scene;
	auto &[labels, objects, level] = scene;
	POLYLINE_OBJECT *line = Line(Straight(10));
	level.Add(line);
	EXPECT_EQ(labels.Place_Labels(&level, line), 3); // at x 15, 35 and 55
	labels.Display_Line_Labels(line, 1); // the first crosses the region's edge: the second shows
	EXPECT_EQ(labels.Add_Label_At_Point(nullptr, nullptr, line, nullptr), 0);

	POINT_3D at(61.0, 50.0, 0.0);
	objects.Clear();
	EXPECT_EQ(labels.Add_Label_At_Point(nullptr, &level, line, &at), 1);
	EXPECT_FALSE(line->flags & CONTOUR_TRACED);
	// The candidates never shown went; the shown one and the user's remain, both drawn.
	LABEL_LIST *list = Line_Labels(line, 0);
	ASSERT_EQ(list->Count(), 2);
	EXPECT_DOUBLE_EQ(list->First()->record.x, 35.0);
	CONTOUR_LABEL *added = list->Next();
	EXPECT_DOUBLE_EQ(added->record.x, 61.0);
	EXPECT_EQ(objects.Count(), 2);
}

TEST(Labels, TheDisplayPassTakesShownVisibleLayersWithData)
{
	SHADE_SCENE scene([](int, int r, int c) { return static_cast<float>(10 * c + r); });
	SHADE_LAYER &layer = scene.layer;
	CN_LCALC *calc = scene.Calc();
	calc->Settings()->auto_reset = 0;
	calc->Settings()->Set_Min(5);
	calc->Settings()->Set_Max(25);
	calc->Settings()->Set_Delta(10);
	layer.Create_Objects();
	ASSERT_GT(layer.Objects()->Count(), 0);

	TEST_LABELS labels;
	labels.Set_Region(0.0, 0.0, 100.0, 75.0);
	DLLIST<GRAPHIC_OBJECT> objects;
	labels.Set_Objects(&objects);
	labels.Create_Label_Objects(&layer);
	EXPECT_EQ(labels.Register_Layer(&layer), 1);
	labels.Create_Objects();
	int shown = objects.Count();
	EXPECT_GT(shown, 0);
	for (const std::string &text : Texts(objects))
		EXPECT_TRUE(text == "5.0" || text == "15.0" || text == "25.0") << text;

	objects.Clear();
	labels.Hide_Layer_Labels(&layer);
	labels.Create_Objects();
	EXPECT_EQ(objects.Count(), 0);
	// Labels asked for while hidden are not made at all.
	labels.Create_Label_Objects(&layer);
	labels.Show_Layer_Labels(&layer);
	layer.Set_Visible(0);
	labels.Create_Objects();
	EXPECT_EQ(objects.Count(), 0);
	layer.Set_Visible(1);
	labels.Create_Objects();
	EXPECT_EQ(objects.Count(), shown);

	labels.Remove_Layer_Labels(&layer);
	EXPECT_EQ(labels.Entries().Count(), 0);
	objects.Clear();
	labels.Create_Objects();
	EXPECT_EQ(objects.Count(), 0);
}
