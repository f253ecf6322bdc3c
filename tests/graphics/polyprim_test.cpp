// Filled polygons, polylines and polyline groups on the recording device.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <unistd.h>

#include "graphics/polyprim.h"
#include "primfix.h"

namespace
{
// A closed corner array as the calculators make it: the last point repeats the first.
POINT_3D *Corners(std::initializer_list<POINT_3D> corners)
{
	// One slot more than there are corners, for the closing point. The count given to
	// FILLED_POLYGON leaves that slot out: a square has five points here, and its argument is 4.
	POINT_3D *points = new POINT_3D[corners.size() + 1];
	size_t i = 0;
	for (const POINT_3D &p : corners)
		points[i++] = p;
	points[i] = points[0];
	return points;
}

POLYLINE_OBJECT *Polyline(std::initializer_list<POINT_3D> points, int colour = 0, int width = 1, int style = 0)
{
	POLYLINE_OBJECT *line = new POLYLINE_OBJECT(colour, width, style);
	for (const POINT_3D &p : points)
		line->Add(new POINT_3D(p));
	return line;
}

UI_PALETTE Solid(int colour)
{
	UI_PALETTE palette;
	palette.colorForeground = colour;
	return palette;
}
}

TEST_F(PRIMITIVES, APolygonOutsideTheVisibleWorldDrawsNothing)
{
	UI_PALETTE red = Solid(12);
	// Beyond the world, and inside the world but outside the zoomed view.
	FILLED_POLYGON beyond(4, &red, 0, Corners({{150, 150, 0}, {160, 150, 0}, {160, 160, 0}, {150, 160, 0}}), 1, 0);
	FILLED_POLYGON aside(4, &red, 0, Corners({{60, 60, 0}, {70, 60, 0}, {70, 70, 0}, {60, 70, 0}}), 1, 0);
	FILLED_POLYGON empty;
	Attach(beyond);
	Attach(aside);
	Attach(empty);
	beyond.Draw();
	empty.Draw();
	// The view shrinks after the other two are drawn. The polygon aside lies within the full view
	// of 0 to 100 and would show there; with the maximum at 50 it falls outside.
	device.Set_View_Max(50.0, 50.0);
	aside.Draw();
	// The message is evaluated only when the expectation fails, so front() then has a call to
	// show.
	EXPECT_TRUE(Calls().empty()) << Calls().front();
}

TEST_F(PRIMITIVES, APolygonAcrossTheWindowEdgeIsFilledToTheEdgeAndOutlinedAlongIt)
{
	UI_PALETTE red = Solid(12);
	// The square is cut to 50 to 100 on both axes, and its outline follows the cut shape in colour
	// 9 and width 2. The last argument, 7, appears in none of the recorded calls.
	FILLED_POLYGON square(4, &red, 9, Corners({{50, 50, 0}, {150, 50, 0}, {150, 150, 0}, {50, 150, 0}}), 2, 7);
	Attach(square);
	square.Draw();
	EXPECT_EQ(Calls(), (std::vector<std::string>{
						   "Polygon 50,50 100,50 100,100 50,100 50,50 c12 f1 x0",
						   "Line 50 50 100 50 c9 w2 x0",
						   "Line 100 50 100 100 c9 w2 x0", // along the window's right edge
						   "Line 100 100 50 100 c9 w2 x0", // along its top
						   "Line 50 100 50 50 c9 w2 x0",
					   }));
}

TEST_F(PRIMITIVES, APolygonWithoutFillIsItsOutline)
{
	// With no fill the outline goes out as one unfilled Polygon call in colour 4, not as the
	// separate Lines that follow a filled one.
	FILLED_POLYGON triangle(3, nullptr, 4, Corners({{10, 10, 0}, {30, 10, 0}, {20, 40, 0}}), 3, 0);
	Attach(triangle);
	triangle.Draw();
	EXPECT_EQ(Calls(), (std::vector<std::string>{"Polygon 10,10 30,10 20,40 10,10 c4 f0 x0"}));
}

TEST_F(PRIMITIVES, APolygonKeepsACopyOfItsFill)
{
	UI_PALETTE fill = Solid(12);
	FILLED_POLYGON polygon(3, &fill, 0, Corners({{10, 10, 0}, {30, 10, 0}, {20, 40, 0}}), 1, 0);
	fill.colorForeground = 2;
	ASSERT_NE(polygon.Fill(), nullptr);
	EXPECT_NE(polygon.Fill(), &fill);
	EXPECT_EQ(polygon.Fill()->colorForeground, 12);
	polygon.Set_Fill(nullptr); // leaves the fill as it is
	EXPECT_EQ(polygon.Fill()->colorForeground, 12);
	polygon.Set_Fill(&fill);
	EXPECT_EQ(polygon.Fill()->colorForeground, 2);
	FILLED_POLYGON outline;
	outline.Set_Fill(nullptr);
	EXPECT_EQ(outline.Fill(), nullptr);
	EXPECT_EQ(outline.id, KIND_FILLED_POLYGON);
}

TEST_F(PRIMITIVES, ExtentsOfPolygonsAndPolylines)
{
	struct CASE
	{
		const char *what;
		GRAPHIC_OBJECT *object;
		double want[6]; // left x, right x, top y, bottom y, top z, bottom z
	};
	FILLED_POLYGON polygon(3, nullptr, 0, Corners({{10, -5, 3}, {30, 10, -2}, {20, 40, 8}}), 1, 0);
	FILLED_POLYGON no_corners;
	std::unique_ptr<POLYLINE_OBJECT> line(Polyline({{5, 6, 7}, {-1, 9, 2}, {4, 3, 12}}));
	std::unique_ptr<POLYLINE_OBJECT> no_points(Polyline({}));
	const CASE cases[] = {
		{"polygon", &polygon, {10, 30, 40, -5, 8, -2}},
		{"polygon without corners stays untouched", &no_corners, {99, 99, 99, 99, 99, 99}},
		{"polyline", line.get(), {-1, 5, 9, 3, 12, 2}},
		{"polyline without points", no_points.get(), {0, 0, 0, 0, 0, 0}},
	};
	for (const CASE &c : cases)
	{
		SCOPED_TRACE(c.what);
		// The 99s tell an output left alone from one set to zero. A polygon without corners writes
		// nothing, so its caller must set the outputs beforehand; a polyline without points writes
		// zeros.
		double got[6] = {99, 99, 99, 99, 99, 99};
		c.object->Extents(&got[0], &got[1], &got[2], &got[3], &got[4], &got[5]);
		EXPECT_EQ(std::vector<double>(got, got + 6), std::vector<double>(c.want, c.want + 6));
	}
}

TEST_F(PRIMITIVES, APolylineDrawsItsVisibleSegmentsInItsStyle)
{
	// Each segment is clipped by itself: the first is cut at x 100, the second lies outside, and
	// the third comes back in at x 100. The pieces are not joined along the edge, unlike a
	// polygon's outline.
	std::unique_ptr<POLYLINE_OBJECT> line(Polyline({{50, 50, 0}, {150, 50, 0}, {150, 60, 0}, {90, 60, 0}}, 3, 2, 1));
	std::unique_ptr<POLYLINE_OBJECT> dot(Polyline({{50, 50, 0}}, 3, 2, 1));
	Attach(*line);
	Attach(*dot);
	line->Draw();
	dot->Draw();
	EXPECT_EQ(Calls(), (std::vector<std::string>{"Line 50 50 100 50 c3 w2 x1", "Line 100 60 90 60 c3 w2 x1"}));
}

TEST_F(PRIMITIVES, AZoomedOutViewStillClipsAtTheWorldsEdge)
{
	// The view now reaches past the world on all sides, so the cuts at x 0 and 100 come from the
	// world's limits.
	device.Set_View_Min(-100.0, -100.0);
	device.Set_View_Max(200.0, 200.0);
	std::unique_ptr<POLYLINE_OBJECT> line(Polyline({{-50, 50, 0}, {150, 50, 0}}));
	Attach(*line);
	line->Draw();
	EXPECT_EQ(Calls(), (std::vector<std::string>{"Line 0 50 100 50 c0 w1 x0"}));
}

TEST_F(PRIMITIVES, NearestPointOfAPolyline)
{
	struct CASE
	{
		const char *what;
		std::initializer_list<POINT_3D> points;
		double x, y;
		double distance;
		POINT_3D nearest;
	};
	// Distance is measured in x and y alone, and z is interpolated at the foot. In the tie, a z of
	// 15 would mean that the later segment had won. In the case after it the first segment is
	// about 5.39 away and the second 2; the foot lies halfway along the second, so z is 2.
	const CASE cases[] = {
		{"foot on the segment, z along it", {{0, 0, 0}, {10, 0, 10}}, 5, 3, 3.0, {5, 0, 5}},
		{"beyond the end", {{0, 0, 0}, {10, 0, 10}}, 14, 3, 5.0, {10, 0, 10}},
		{"ties keep the earlier segment", {{0, 0, 0}, {10, 0, 10}, {0, 0, 20}}, 5, 3, 3.0, {5, 0, 5}},
		{"a later nearer segment wins", {{0, 0, 0}, {10, 0, 0}, {10, 10, 4}}, 12, 5, 2.0, {10, 5, 2}},
		{"one point has no segment", {{3, 4, 5}}, 3, 4, -1.0, {0, 0, 0}},
		{"no points", {}, 3, 4, -1.0, {0, 0, 0}},
	};
	for (const CASE &c : cases)
	{
		SCOPED_TRACE(c.what);
		std::unique_ptr<POLYLINE_OBJECT> line(Polyline(c.points));
		// Starting at 9 shows that a line without a segment sets the point to zeros besides
		// answering -1.
		POINT_3D nearest(9, 9, 9);
		EXPECT_DOUBLE_EQ(line->Nearest_Point(c.x, c.y, &nearest), c.distance);
		EXPECT_DOUBLE_EQ(nearest.x, c.nearest.x);
		EXPECT_DOUBLE_EQ(nearest.y, c.nearest.y);
		EXPECT_DOUBLE_EQ(nearest.z, c.nearest.z);
		EXPECT_DOUBLE_EQ(line->Nearest_Point(c.x, c.y), c.distance); // the out point is optional
	}
}

TEST_F(PRIMITIVES, NearestLineOfAGroup)
{
	POLYLINE_GROUP group(1, 1, 25.0);
	// The -1 of a line without a segment is below any real distance, so the group has to pass it
	// over instead of taking it as the smallest.
	POLYLINE_OBJECT *lonely = Polyline({{0, 0, 0}});
	POLYLINE_OBJECT *first = Polyline({{0, 0, 0}, {10, 0, 0}});
	POLYLINE_OBJECT *second = Polyline({{0, 6, 1}, {10, 6, 1}});
	POLYLINE_OBJECT *third = Polyline({{0, 20, 2}, {10, 20, 2}});
	group.Add(lonely);
	group.Add(first);
	group.Add(second);
	group.Add(third);
	POLYLINE_OBJECT *member = nullptr;
	POINT_3D nearest;
	// Halfway between the first two lines: the earlier one wins.
	EXPECT_DOUBLE_EQ(group.Nearest(5, 3, &member, &nearest), 3.0);
	EXPECT_EQ(member, first);
	EXPECT_DOUBLE_EQ(nearest.y, 0.0);
	EXPECT_DOUBLE_EQ(group.Nearest(5, 17, &member, &nearest), 3.0);
	EXPECT_EQ(member, third);
	EXPECT_DOUBLE_EQ(nearest.z, 2.0);

	POLYLINE_GROUP pointless;
	pointless.Add(Polyline({{1, 1, 1}}));
	// Preset, so that the null afterwards proves the group clears the member when none of its
	// lines has a segment.
	member = first;
	EXPECT_DOUBLE_EQ(pointless.Nearest(0, 0, &member, &nearest), -1.0);
	EXPECT_EQ(member, nullptr);
}

TEST_F(PRIMITIVES, AGroupDrawsItsLinesInItsViewAndColoursThemThroughItsMessage)
{
	POLYLINE_GROUP group(1, 1, 25.0);
	group.Add(Polyline({{10, 10, 0}, {20, 10, 0}}, 1));
	group.Add(Polyline({{10, 30, 0}, {20, 30, 0}}, 1));
	Attach(group);
	int colour = 5;
	// Another kind's message is not for the group.
	EXPECT_EQ(group.Message(GRAPHIC_OBJECT::GO_SET_COLOUR, &colour, KIND_POLYLINE), nullptr);
	// The answer is null whether or not the message was taken, so the drawings decide: colour 1
	// after the refused message, 5 after the accepted one.
	group.Draw();
	EXPECT_EQ(group.Message(GRAPHIC_OBJECT::GO_SET_COLOUR, &colour, KIND_POLYLINE_GROUP), nullptr);
	EXPECT_EQ(group.colour, 5);
	group.Draw();
	EXPECT_EQ(Calls(), (std::vector<std::string>{"Line 10 10 20 10 c1 w1 x0", "Line 10 30 20 30 c1 w1 x0",
						   "Line 10 10 20 10 c5 w1 x0", "Line 10 30 20 30 c5 w1 x0"}));
	// Attach was called on the group alone; its lines received the device and the owner through
	// the group.
	for (POLYLINE_OBJECT *line = group.First(); line; line = group.Next())
	{
		EXPECT_EQ(line->Device(), &device);
		EXPECT_EQ(line->Owner(), &link);
	}
}

TEST(PrimitivesDeathTest, AGroupFailsTheConsistencyCheckOnAMessageItDoesNotKnow)
{
	namespace fs = std::filesystem;
	// The run of the test that dies starts anew in another process: it takes its parent's
	// folder from the environment.
	const char *given = std::getenv("GVTEMP");
	// The process id in the name differs in the child, which therefore takes the inherited path. A
	// GVTEMP without this test's prefix is not used, so the remove below stays out of a folder set
	// for other purposes.
	fs::path temp = given && std::strstr(given, "gv_polyprim_death_")
		? fs::path(given)
		: fs::temp_directory_path() / ("gv_polyprim_death_" + std::to_string(getpid()));
	fs::create_directories(temp);
	// The check at the end reads the log's first line, so a log left from before could be mistaken
	// for this run's.
	fs::remove(temp / "gvdr.log");
	setenv("GVTEMP", temp.c_str(), 1);
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	POLYLINE_GROUP group;
	int colour = 3;
	EXPECT_EXIT(group.Message(GRAPHIC_OBJECT::GO_SET_MODE, &colour, KIND_POLYLINE_GROUP), testing::ExitedWithCode(127), "");
	unsetenv("GVTEMP");
	std::ifstream log(temp / "gvdr.log");
	std::string line;
	std::getline(log, line);
	// This is a prefix test: whatever follows the file name in the log is left open.
	EXPECT_EQ(line.rfind("FALSE polyprim.cpp ", 0), 0u) << line;
}
