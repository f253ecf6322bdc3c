/*
 * Tests how a GRAPHIC_OBJECT_SET passes events, drawing, extents and clearing on to its objects,
 * and how the View_ functions map coordinates to a layer's orientation. Probe objects and the
 * progress log write into one journal, so the order of events across them can be checked. Lines
 * and polygons that the set draws itself appear in the recording device's log instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/drawlayr.h"
#include "graphics/drawprog.h"
#include "graphics/grobject.h"
#include "kit/ui_evt.h"
#include "recdev.h"

namespace
{
std::vector<std::string> journal;

// An object that answers events with a set code and logs what happens to it.
class PROBE : public GRAPHIC_OBJECT
{
public:
	// An answer of -2 lets an event pass on to the next object; a set without objects returns the
	// same value.
	PROBE(const char *name_, int answer_ = -2, double x = 0, double y = 0, double z = 0)
		: name(name_), answer(answer_), px(x), py(y), pz(z)
	{
	}
	~PROBE() override { journal.push_back(name + " deleted"); }
	int Load(FILE *) override { return 0; }
	void Extents(double *left_x, double *right_x, double *top_y, double *bottom_y, double *top_z,
		double *bottom_z) override
	{
		*left_x = *right_x = px;
		*top_y = *bottom_y = py;
		*top_z = *bottom_z = pz;
	}
	void Draw() override
	{
		// The view is read through the owner link, so the text also shows whether the object is
		// tied to the layer: without a link it would say view 0.
		journal.push_back(name + " drawn, view " + std::to_string(View_Show_By(owner_link)) +
			(device ? ", on device" : ", no device"));
	}
	int Event(const UI_EVENT &) override
	{
		journal.push_back(name + " offered");
		return answer;
	}
	void Hook(void *) override {}

	std::string name;
	int answer;
	double px, py, pz;
};

// An object that reports no extents.
class SILENT : public PROBE
{
public:
	SILENT() : PROBE("silent") {}
	// Leaves all six values untouched, so the set cannot rely on an object to fill them.
	void Extents(double *, double *, double *, double *, double *, double *) override {}
};

class PROGRESS_LOG : public DRAW_PROGRESS
{
public:
	void Start(int count) override { journal.push_back("progress " + std::to_string(count)); }
	void Step(int steps) override { journal.push_back("step " + std::to_string(steps)); }
};

const UI_EVENT &No_Event()
{
	static const UI_EVENT event(10004);
	return event;
}

class OBJECT_SET : public ::testing::Test
{
protected:
	void SetUp() override
	{
		journal.clear();
		Set_Draw_Progress(&progress);
		set.Set_Device(&device);
	}
	void TearDown() override { Set_Draw_Progress(nullptr); }
	DRAWING_LAYER layer;
	// Takes the layer's address, so the layer is declared first and outlives the set.
	GRAPHIC_OBJECT_SET set{&layer};
	RECORDING_DEVICE device;
	PROGRESS_LOG progress;
};
}

TEST_F(OBJECT_SET, EventGoesToTheObjectsInOrderUntilOneAnswers)
{
	EXPECT_EQ(-2, set.Event(No_Event()));
	set.Objects()->Add(new PROBE("first"));
	set.Objects()->Add(new PROBE("second", 7));
	set.Objects()->Add(new PROBE("third", 9));
	// The second object's 7 ends the round, so the third is not offered the event.
	EXPECT_EQ(7, set.Event(No_Event()));
	EXPECT_EQ((std::vector<std::string>{"first offered", "second offered"}), journal);
}

TEST_F(OBJECT_SET, DrawsEveryObjectInARowViewWithProgress)
{
	set.Objects()->Add(new PROBE("a"));
	set.Objects()->Add(new PROBE("b"));
	layer.Set_Show_By(1);
	set.Draw();
	// The count is the number of objects, and each step follows the object it stands for.
	EXPECT_EQ((std::vector<std::string>{"progress 2", "a drawn, view 1, on device", "step 1",
				  "b drawn, view 1, on device", "step 1"}),
		journal);
}

TEST_F(OBJECT_SET, DrawsNothingOutsideTheThreeViews)
{
	set.Objects()->Add(new PROBE("a"));
	layer.Set_Show_By(3);
	set.Draw();
	// Draw_One is bound by the view as well; where it does draw, below, it reports no progress.
	set.Draw_One(set.Objects()->First());
	EXPECT_TRUE(journal.empty());
	layer.Set_Show_By(2);
	set.Draw_One(set.Objects()->First());
	EXPECT_EQ((std::vector<std::string>{"a drawn, view 2, on device"}), journal);
}

TEST_F(OBJECT_SET, SaveWritesNothingAndLoadReadsNothing)
{
	FILE *file = std::tmpfile();
	ASSERT_NE(nullptr, file);
	EXPECT_EQ(1, set.Save(file));
	EXPECT_EQ(1, set.Load(file));
	EXPECT_EQ(0L, std::ftell(file));
	std::fclose(file);
}

TEST_F(OBJECT_SET, ClearDeletesTheObjectsAndEmptiesTheLists)
{
	set.Objects()->Add(new PROBE("a"));
	set.Objects()->Add(new PROBE("b"));
	set.points.Add(new POINT_3D);
	set.lines.Add(new LINE_RECORD);
	set.polygons.Add(new POLYGON_RECORD);
	set.extra_points.Add(new POINT_3D);
	set.Clear();
	// The set owns the objects added to it and deletes them in the order they were added.
	EXPECT_EQ((std::vector<std::string>{"a deleted", "b deleted"}), journal);
	EXPECT_EQ(0, set.Objects()->Count());
	EXPECT_EQ(0, set.points.Count() + set.lines.Count() + set.polygons.Count() + set.extra_points.Count());
}

TEST_F(OBJECT_SET, PolygonIsClosedOverTheIndexedPoints)
{
	const double xyz[][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}};
	for (const auto &p : xyz)
		set.points.Add(new POINT_3D(p[0], p[1], p[2]));
	POLYGON_RECORD record;
	record.count = 3;
	// Positions count from 1: 4, 1, 2 name the points (10,11), (1,2) and (4,5), and the first is
	// repeated to close the outline.
	record.positions = new int16_t[3]{4, 1, 2};
	UI_PALETTE palette;
	record.palette = &palette;
	set.Draw_Polygon(record);
	EXPECT_EQ((std::vector<std::string>{"Pattern_Polygon 10,11 1,2 4,5 10,11 p+ f1 x0"}), device.calls);

	// A position outside the point list draws nothing.
	device.calls.clear();
	// With four points the valid positions are 1 to 4, so 5 and 0 lie just outside either end. One
	// bad position drops the whole polygon.
	record.positions[1] = 5;
	set.Draw_Polygon(record);
	record.positions[1] = 0;
	set.Draw_Polygon(record);
	EXPECT_TRUE(device.calls.empty());

	LINE_RECORD line;
	line.from = 3;
	line.to = 2;
	line.colour = 12;
	line.width = 2;
	set.Draw_Line(line);
	EXPECT_EQ((std::vector<std::string>{"Line 7 8 4 5 c12 w2 x0"}), device.calls);
}

TEST_F(OBJECT_SET, ExtentsMergeAllObjects)
{
	double lx = -1, ty = -1, tz = -1, rx = -1, by = -1, bz = -1;
	// The set takes the left and top values, then the right and bottom ones, whereas an object's
	// Extents takes a pair for each axis. All are double pointers, so the compiler cannot catch a
	// mix-up.
	set.Extents(&lx, &ty, &tz, &rx, &by, &bz);
	EXPECT_EQ(-1.0, lx); // an empty set reports nothing
	set.Objects()->Add(new PROBE("a", -2, 5, 50, 500));
	set.Objects()->Add(new SILENT);
	set.Objects()->Add(new PROBE("b", -2, -3, 70, 100));
	set.Objects()->Add(new PROBE("c", -2, 8, 10, 900));
	// The -1 values left from before must not take part, or the lowest y would be -1 and not 10.
	// For y and z the top is the greatest value.
	set.Extents(&lx, &ty, &tz, &rx, &by, &bz);
	EXPECT_EQ(-3.0, lx);
	EXPECT_EQ(8.0, rx);
	EXPECT_EQ(70.0, ty);
	EXPECT_EQ(10.0, by);
	EXPECT_EQ(900.0, tz);
	EXPECT_EQ(100.0, bz);
}

TEST(GraphicObject, PrintWritesTheId)
{
	PROBE probe("p");
	probe.id = 42;
	FILE *file = std::tmpfile();
	probe.Print(file);
	// A stream open for both writing and reading must be repositioned between the two.
	std::rewind(file);
	char line[32] = {0};
	ASSERT_NE(nullptr, std::fgets(line, sizeof line, file));
	std::fclose(file);
	EXPECT_STREQ("ID = 42\n", line);
	EXPECT_EQ(0, probe.flags);
	EXPECT_EQ(nullptr, probe.Device());
	EXPECT_EQ(nullptr, probe.Message(10162, nullptr, 111));
	journal.clear();
}

TEST(ViewProjection, EachOrientationShowsItsCoordinates)
{
	DRAWING_LAYER layer;
	OWNER_LINK link(&layer);
	// Orientation 0 shows x and y, 1 shows x and z, 2 shows y and z; the depth is the coordinate
	// left over. Values above 2 give 0 throughout.
	const struct
	{
		unsigned char show_by;
		double horizontal, vertical, depth;
	} cases[] = {{0, 10, 20, 30}, {1, 10, 30, 20}, {2, 20, 30, 10}, {3, 0, 0, 0}, {255, 0, 0, 0}};
	for (const auto &c : cases)
	{
		// The link was made before this change, so the orientation has to be read from the layer
		// at each call.
		layer.Set_Show_By(c.show_by);
		SCOPED_TRACE(int(c.show_by));
		EXPECT_EQ(c.show_by, View_Show_By(&link));
		EXPECT_EQ(c.horizontal, View_Horizontal(&link, 10, 20, 30));
		EXPECT_EQ(c.vertical, View_Vertical(&link, 10, 20, 30));
		EXPECT_EQ(c.depth, View_Depth(&link, 10, 20, 30));
		bool shown = c.show_by <= 2;
		// The View_Point functions keep the order of their arguments in all three orientations;
		// only an unknown one turns the result to 0.
		EXPECT_EQ(shown ? 10.0 : 0.0, View_Point_X(&link, 10, 20, 30));
		EXPECT_EQ(shown ? 20.0 : 0.0, View_Point_Y(&link, 10, 20, 30));
		EXPECT_EQ(shown ? 30.0 : 0.0, View_Point_Z(&link, 10, 20, 30));
		EXPECT_EQ(shown ? 10.0 : 0.0, View_Point_U(&link, 10, 20));
		EXPECT_EQ(shown ? 20.0 : 0.0, View_Point_V(&link, 10, 20));
	}
	// Without a layer the orientation is 0.
	OWNER_LINK empty;
	EXPECT_EQ(0, View_Show_By(&empty));
	EXPECT_EQ(0, View_Show_By(nullptr));
	EXPECT_EQ(20.0, View_Vertical(&empty, 10, 20, 30));
	EXPECT_EQ(30.0, View_Depth(nullptr, 10, 20, 30));
}
