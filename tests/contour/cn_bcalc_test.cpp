#include "gridcalc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "graphics/drawlayr.h"
#include "core/gvexcept.h"

namespace {

std::vector<std::vector<POINT_3D>> Lines_Of(const POLYLINE_GROUP *group)
{
	std::vector<std::vector<POINT_3D>> lines;
	if (!group)
		return lines;
	auto *g = const_cast<POLYLINE_GROUP *>(group);
	for (POLYLINE_OBJECT *line = g->First(); line; line = g->Next())
	{
		std::vector<POINT_3D> points;
		for (POINT_3D *p = line->First(); p; p = line->Next())
			points.push_back(*p);
		lines.push_back(points);
	}
	return lines;
}

int Closed(const std::vector<POINT_3D> &line)
{
	// The closing point repeats the first within the join's tolerance.
	return line.size() > 2 && std::fabs(line.front().x - line.back().x) < 1e-9 &&
		   std::fabs(line.front().y - line.back().y) < 1e-9;
}

class Tracing : public ::testing::Test
{
protected:
	DRAWING_LAYER layer;
	OWNER_LINK view{&layer};
};

// A cone: 10 at (4, 4) falling by 1 per unit of distance.
double Hill(int i, int j)
{
	return 10.0 - std::hypot(i - 4.0, j - 4.0);
}

TEST_F(Tracing, SmallGridsTable)
{
	const double X = 2.0e30; // no data
	struct Case
	{
		const char *what;
		std::vector<std::vector<double>> rows;
		double level;
		int lines;  // polylines of the level; -1: no group at all
		int closed; // of them closed
	} cases[] = {
		{"flat grid on the level", {{3, 3, 3}, {3, 3, 3}, {3, 3, 3}}, 3, -1, 0},
		{"flat grid off the level", {{3, 3, 3}, {3, 3, 3}}, 4, -1, 0},
		// One corner on the level, the rest below: only zero-length candidates.
		{"corner touching the level", {{1, 1}, {1, 5}}, 5, -1, 0},
		{"ramp", {{0, 1, 2, 3}, {0, 1, 2, 3}, {0, 1, 2, 3}}, 1.5, 1, 0},
		// The level lies along the shared column of nodes: drawn once, not twice.
		{"level along a grid line", {{0, 1, 2}, {0, 1, 2}, {0, 1, 2}}, 1, 1, 0},
		{"peak of one node", {{0, 0, 0}, {0, 4, 0}, {0, 0, 0}}, 2, 1, 1},
		// The centre values (2) of the saddles decide which corners are joined: four arcs
		// round the corners and a ring round the middle.
		{"saddles", {{0, 4, 0}, {4, 0, 4}, {0, 4, 0}}, 1, 5, 1},
		// A single cell has no extent to match ends by: its pieces stay apart.
		{"one cell", {{0, 4}, {4, 0}}, 1, 4, 0},
		// No segments cross the triangles that touch a no-data node.
		{"no-data node", {{0, 1, 2}, {0, X, 2}, {0, 1, 2}}, 1.5, -1, 0},
		{"no-data corner only", {{0, 1, 2, 3}, {0, 1, 2, 3}, {0, 1, 2, X}}, 0.5, 1, 0},
	};
	for (const Case &c : cases)
	{
		TABLE_CALC calc(&view, c.rows);
		POLYLINE_GROUP *group = calc.Trace_Level(c.level);
		if (c.lines < 0)
		{
			EXPECT_EQ(group, nullptr) << c.what;
			delete group;
			continue;
		}
		ASSERT_NE(group, nullptr) << c.what;
		EXPECT_EQ(group->Count(), c.lines) << c.what;
		int closed = 0;
		for (const auto &line : Lines_Of(group))
			closed += Closed(line);
		EXPECT_EQ(closed, c.closed) << c.what;
		EXPECT_EQ(group->level, c.level);
		EXPECT_EQ(group->flags & CONTOUR_TRACED, CONTOUR_TRACED);
		delete group;
	}
}

TEST_F(Tracing, LinesFollowTheValues)
{
	// A ramp in x: the level 1.5 runs along x = 1.5 from one border to the other.
	TABLE_CALC calc(&view, {{0, 1, 2, 3}, {0, 1, 2, 3}, {0, 1, 2, 3}});
	POLYLINE_GROUP *group = calc.Trace_Level(1.5);
	ASSERT_NE(group, nullptr);
	std::vector<POINT_3D> line = Lines_Of(group)[0];
	double low = 10, high = -10;
	for (const POINT_3D &p : line)
	{
		EXPECT_DOUBLE_EQ(p.x, 1.5);
		EXPECT_EQ(p.z, 0.0);
		low = std::min(low, p.y);
		high = std::max(high, p.y);
	}
	EXPECT_EQ(low, 0.0);
	EXPECT_EQ(high, 2.0);
	// No two neighbours repeat a point.
	for (size_t k = 1; k < line.size(); ++k)
		EXPECT_FALSE(line[k].x == line[k - 1].x && line[k].y == line[k - 1].y);
	delete group;
}

TEST_F(Tracing, HillGivesOneClosedLinePerLevel)
{
	TABLE_CALC calc(&view, 9, 9, Hill);
	std::vector<GRAPHIC_OBJECT *> kept;
	DLLIST<GRAPHIC_OBJECT> list;
	calc.Set_Objects(&list);
	calc.Settings()->Set_Min(7);
	calc.Settings()->Set_Max(9.5);
	calc.Settings()->Set_Delta(0.5);
	calc.Create_Objects();
	ASSERT_EQ(list.Count(), 6);
	for (GRAPHIC_OBJECT *o = list.First(); o; o = list.Next())
	{
		auto *group = static_cast<POLYLINE_GROUP *>(o);
		auto lines = Lines_Of(group);
		ASSERT_EQ(lines.size(), 1u) << group->level;
		EXPECT_TRUE(Closed(lines[0])) << group->level;
		EXPECT_EQ(o->flags & (CONTOUR_TRACED | CONTOUR_CUSTOM), CONTOUR_TRACED);
		// Each point lies at about the level's distance from the top.
		for (const POINT_3D &p : lines[0])
			EXPECT_NEAR(std::hypot(p.x - 4, p.y - 4), 10 - group->level, 0.3);
	}
	EXPECT_EQ(calc.labels, 1);

	// Resolution 1 walks every second node: fewer points, still closed.
	POLYLINE_GROUP *fine = calc.Trace_Level(7);
	calc.Settings()->resolution = 1;
	POLYLINE_GROUP *coarse = calc.Trace_Level(7);
	ASSERT_TRUE(fine && coarse);
	EXPECT_LT(coarse->First()->Count(), fine->First()->Count());
	EXPECT_TRUE(Closed(Lines_Of(coarse)[0]));
	delete fine;
	delete coarse;

	// Custom levels come after the regular ones, marked custom.
	calc.Settings()->resolution = 0;
	calc.Settings()->Set_Level_Type(LEVELS_BOTH);
	calc.Settings()->Clear_Custom_Levels();
	calc.Settings()->Add_Custom_Level(8.25);
	calc.Settings()->Add_Custom_Level(50); // above the data: no object
	calc.Create_Objects();
	ASSERT_EQ(list.Count(), 7);
	EXPECT_EQ(static_cast<POLYLINE_GROUP *>(list.Go_To(7))->level, 8.25);
	EXPECT_EQ(list.Go_To(7)->flags & CONTOUR_CUSTOM, CONTOUR_CUSTOM);

	// No levels at all: nothing traced, the labels are still asked for.
	calc.Settings()->Set_Level_Type(LEVELS_NONE);
	calc.Create_Objects();
	EXPECT_EQ(list.Count(), 0);
	EXPECT_EQ(calc.labels, 3);
}

TEST_F(Tracing, NoMoreLevelsAreTracedThanTheLimit)
{
	// A slope from -1 to 99 across: every level of the walk crosses it.
	TABLE_CALC calc(&view, 11, 3, [](int i, int) { return 10.0 * i - 1.0; });
	DLLIST<GRAPHIC_OBJECT> list;
	calc.Set_Objects(&list);
	calc.Settings()->Set_Min(0);
	calc.Settings()->Set_Max(100);
	calc.Settings()->Set_Delta(0.001); // 100,001 levels
	calc.Settings()->Set_Level_Type(LEVELS_BOTH);
	calc.Settings()->Clear_Custom_Levels();
	for (int k = 0; k < 3 * CN_MOST_LEVELS; ++k)
		calc.Settings()->Add_Custom_Level(50.0 + k * 1e-3);
	calc.Create_Objects();
	int regular = 0, custom = 0;
	for (GRAPHIC_OBJECT *o = list.First(); o; o = list.Next())
		++(o->flags & CONTOUR_CUSTOM ? custom : regular);
	EXPECT_EQ(regular, CN_MOST_LEVELS);
	EXPECT_EQ(custom, CN_MOST_LEVELS);
}

TEST_F(Tracing, ZeroLevelSkippedOnRequest)
{
	TABLE_CALC calc(&view, {{-1, 1}, {-1, 1}});
	POLYLINE_GROUP *group = calc.Trace_Level(0.0);
	EXPECT_NE(group, nullptr);
	delete group;
	calc.Skip_Zero();
	EXPECT_EQ(calc.Trace_Level(0.0), nullptr);
	group = calc.Trace_Level(0.5);
	EXPECT_NE(group, nullptr);
	delete group;
}

TEST_F(Tracing, ValueAtPoint)
{
	TABLE_CALC calc(&view, {{0, 2, 4}, {1, 3, 5}, {2, 4, 6}});
	// A plane (v = 2x + y) is reproduced exactly.
	EXPECT_DOUBLE_EQ(calc.Value_At_Point(0.25, 0.5), 1.0);
	EXPECT_DOUBLE_EQ(calc.Value_At_Point(1.7, 1.2), 4.6);
	EXPECT_DOUBLE_EQ(calc.Value_At_Point(2, 2), 6);
	try
	{
		calc.Value_At_Point(3.5, 1);
		FAIL() << "outside the grid";
	}
	catch (const GV_EXCEPTION &e)
	{
		EXPECT_EQ(e.Number(), 6);
		EXPECT_STREQ(e.Message(), "x:3.5 y:1");
		EXPECT_STREQ(e.File(), "cn_bcalc");
	}
	calc.rows[0][0] = 1.0e30;
	try
	{
		calc.Value_At_Point(0.5, 0.1);
		FAIL() << "no data";
	}
	catch (const GV_EXCEPTION &e)
	{
		EXPECT_EQ(e.Number(), 5);
		EXPECT_STREQ(e.Message(), "xc:0 1 0.5 yc:0 0 0.5  zc:1e+030 2 2.5e+029");
	}
}

TEST_F(Tracing, AddPickAndDeleteCustomContours)
{
	TABLE_CALC calc(&view, 9, 9, Hill);
	DLLIST<GRAPHIC_OBJECT> list;
	calc.Set_Objects(&list);
	calc.Settings()->Set_Min(7);
	calc.Settings()->Set_Max(8);
	calc.Create_Objects();
	ASSERT_EQ(list.Count(), 2);

	POLYLINE_GROUP *added = calc.Add_Contour_At(4, 2); // value 8 there
	ASSERT_NE(added, nullptr);
	EXPECT_DOUBLE_EQ(added->level, 8.0);
	EXPECT_EQ(added->flags & (CONTOUR_CUSTOM | CONTOUR_TRACED), CONTOUR_CUSTOM | CONTOUR_TRACED);
	EXPECT_EQ(calc.Settings()->Level_Type(), LEVELS_BOTH);
	EXPECT_EQ(calc.Settings()->Custom_Levels(), (std::vector<double>{0.0, 8.0}));
	list.Add(added);

	// Regular picking ignores the custom line lying on top of the regular one.
	POLYLINE_OBJECT *line = nullptr;
	POINT_3D nearest;
	EXPECT_EQ(calc.Nearest_Line(4, 1.9, CN_BCALC::CN_PICK_REGULAR, &line, &nearest), list.Go_To(2));
	ASSERT_NE(line, nullptr);
	EXPECT_NEAR(nearest.y, 2.0, 0.05);
	EXPECT_EQ(calc.Nearest_Line(4, 1.9, CN_BCALC::CN_PICK_CUSTOM), added);
	EXPECT_EQ(calc.Nearest_Line(4, 0.8, 0), list.Go_To(1)); // level 7 lies at y = 1

	EXPECT_EQ(calc.Delete_Contour_At(4, 2.1), added);
	EXPECT_EQ(calc.Settings()->Custom_Levels(), std::vector<double>{0.0});

	// Outside the grid nothing is added, and the settings stay as they were.
	EXPECT_EQ(calc.Add_Contour_At(20, 20), nullptr);
	EXPECT_EQ(calc.Settings()->Custom_Levels(), std::vector<double>{0.0});
	calc.has_data = 0;
	EXPECT_EQ(calc.Add_Contour_At(4, 2), nullptr);
}

// Node values on a table of grids, traced with the plain and the indexed join: every
// polyline the same, point for point, in the same order.
TEST_F(Tracing, IndexedJoinGivesThePlainPolylines)
{
	std::mt19937 random(26);
	std::uniform_real_distribution<double> noise(0.0, 1.0);
	std::uniform_int_distribution<int> small(0, 3);
	struct Case
	{
		const char *what;
		std::function<double(int, int)> f;
		int nx, ny;
		std::vector<double> levels;
		int resolution;
	} cases[] = {
		{"hill", Hill, 9, 9, {6.5, 7, 8, 9.9}, 0},
		{"noise", [&](int, int) { return noise(random); }, 60, 50, {0.2, 0.5, 0.77}, 0},
		{"noise coarse", [&](int, int) { return noise(random); }, 61, 47, {0.5}, 2},
		// Integer values: levels through nodes and along grid lines everywhere.
		{"integers", [&](int, int) { return small(random); }, 40, 40, {0, 1, 2, 3}, 0},
		{"integers with holes",
			[&](int i, int j) { return (i * 7 + j * 3) % 11 == 0 ? 1.0e30 : small(random); }, 40, 30, {1, 2}, 0},
		{"waves", [](int i, int j) { return std::sin(i * 0.3) * std::cos(j * 0.25); }, 80, 70, {-0.5, 0, 0.25, 0.8},
			0},
	};
	for (const Case &c : cases)
	{
		TABLE_CALC calc(&view, c.nx, c.ny, c.f);
		calc.Settings()->resolution = c.resolution;
		for (double level : c.levels)
		{
			calc.Set_Plain_Join(1);
			POLYLINE_GROUP *plain = calc.Trace_Level(level);
			calc.Set_Plain_Join(0);
			POLYLINE_GROUP *indexed = calc.Trace_Level(level);
			auto a = Lines_Of(plain), b = Lines_Of(indexed);
			ASSERT_EQ(a.size(), b.size()) << c.what << " " << level;
			for (size_t k = 0; k < a.size(); ++k)
			{
				ASSERT_EQ(a[k].size(), b[k].size()) << c.what << " " << level << " line " << k;
				for (size_t p = 0; p < a[k].size(); ++p)
				{
					ASSERT_EQ(a[k][p].x, b[k][p].x) << c.what << " " << level;
					ASSERT_EQ(a[k][p].y, b[k][p].y) << c.what << " " << level;
				}
			}
			if (std::string(c.what) != "hill")
			{
				EXPECT_GT(a.size(), 16u) << c.what << " " << level; // long enough for the index
			}
			delete plain;
			delete indexed;
		}
	}
}

} // namespace

namespace {

// Building all levels at once walks each level's cells only; the lines must be those of
// tracing each level over the whole grid.
TEST_F(Tracing, AllLevelsAtOnceGiveTheLinesOfEachLevelAlone)
{
	TABLE_CALC calc(&view, 70, 60, [](int i, int j) {
		return (i + j) % 17 == 0 ? 1.0e30 : std::sin(i * 0.3) * std::cos(j * 0.25) + 0.01 * i;
	});
	DLLIST<GRAPHIC_OBJECT> list;
	calc.Set_Objects(&list);
	CN_SETTINGS *s = calc.Settings();
	s->Set_Min(-1);
	s->Set_Max(1.5);
	s->Set_Delta(0.25);
	s->Set_Level_Type(LEVELS_BOTH);
	s->Clear_Custom_Levels();
	for (double v : {0.5, 0.123, 0.5, 7.0})
		s->Add_Custom_Level(v);
	calc.Create_Objects();
	std::vector<double> levels;
	for (const double *l = s->First_By_Type(); l; l = s->Next_By_Type())
		levels.push_back(*l);
	size_t k = 0;
	for (GRAPHIC_OBJECT *o = list.First(); o; o = list.Next(), ++k)
	{
		auto *group = static_cast<POLYLINE_GROUP *>(o);
		while (k < levels.size() && levels[k] != group->level)
			++k; // a level without lines has no group
		ASSERT_LT(k, levels.size());
		POLYLINE_GROUP *alone = calc.Trace_Level(group->level);
		auto a = Lines_Of(group), b = Lines_Of(alone);
		ASSERT_EQ(a.size(), b.size()) << group->level;
		for (size_t m = 0; m < a.size(); ++m)
		{
			ASSERT_EQ(a[m].size(), b[m].size()) << group->level;
			for (size_t p = 0; p < a[m].size(); ++p)
				ASSERT_TRUE(a[m][p].x == b[m][p].x && a[m][p].y == b[m][p].y) << group->level;
		}
		delete alone;
	}
	EXPECT_EQ(list.Count(), 13); // 11 regular levels and 4 custom ones; -1 and 7 have no lines
}

} // namespace

#include "recdev.h"

namespace {

TEST_F(Tracing, TracedLinesDrawInTheContourColour)
{
	TABLE_CALC calc(&view, 9, 9, Hill);
	calc.Set_Contour_Color(4);
	POLYLINE_GROUP *group = calc.Trace_Level(8);
	ASSERT_NE(group, nullptr);
	RECORDING_DEVICE device;
	device.Set_Draw_Region(0, 0, 80, 80);
	device.Set_World_Min(0.0, 0.0);
	device.Set_World_Max(8.0, 8.0);
	device.Reset_View();
	group->Set_Device(&device);
	group->Set_Owner(&view);
	group->Draw();
	int points = group->First()->Count();
	ASSERT_EQ(static_cast<int>(device.calls.size()), points - 1);
	for (const std::string &call : device.calls)
	{
		EXPECT_EQ(call.rfind("Line ", 0), 0u) << call;
		EXPECT_NE(call.find(" c4 w1 x0"), std::string::npos) << call;
	}
	delete group;
}

} // namespace
