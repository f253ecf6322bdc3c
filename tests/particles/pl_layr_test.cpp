// The pathline calculator without a window: how pathlines are cut into runs by position or
// direction, which segments draw, the time window, the time marks, "Start in current
// layer", toggling, and the flag pairs of the settings.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "core/geometry.h"
#include "kit/ui_evt.h"
#include "particles/pl_layr.h"

namespace {

// A calculator on a fixed slice: the current layer, row and column indices (0-based).
class FIXED_CALC : public PL_BCALC
{
public:
	FIXED_CALC() : PL_BCALC(nullptr)
	{
		Set_Objects(&objects);
		// Colours the runs below are told apart by: 4 above or inward, 1 below or outward,
		// 2 in plane.
		Settings()->colour1 = 4;
		Settings()->colour2 = 1;
		Settings()->colour3 = 2;
		// Backward: 14, 11, 12.
		Settings()->backward_colour[0] = 14;
		Settings()->backward_colour[1] = 11;
		Settings()->backward_colour[2] = 12;
	}
	void Read_Data() override {}
	int Current_Row() override { return row; }
	int Current_Column() override { return column; }
	int Current_Layer() override { return layer; }
	int View() override { return view; }

	// Appends a pathline of points {x, y, z, time, layer} (column and row 1).
	PATHLINE *Add(std::vector<std::vector<double>> points, int backward = 0)
	{
		auto *pathline = new PATHLINE;
		for (const auto &v : points)
		{
			auto *p = new PL_POINT;
			p->x = v[0], p->y = v[1], p->z = v[2], p->time = v[3];
			p->layer = static_cast<int>(v[4]);
			p->row = p->column = 1;
			pathline->points.Add(p);
		}
		(backward ? this->backward : forward).Add(pathline);
		return pathline;
	}
	PATHLINE_GROUP *Group(int n) { return static_cast<PATHLINE_GROUP *>(objects.Go_To(n)); }

	DLLIST<GRAPHIC_OBJECT> objects;
	int view = 0, layer = 1, row = 0, column = 0;
};

struct RUN
{
	int colour;
	std::vector<double> times;
	std::vector<int> pens;
	bool operator==(const RUN &o) const { return colour == o.colour && times == o.times && pens == o.pens; }
};

void PrintTo(const RUN &run, std::ostream *out)
{
	*out << "{colour " << run.colour << ", times";
	for (double t : run.times)
		*out << " " << t;
	*out << ", pens";
	for (int p : run.pens)
		*out << " " << p;
	*out << "}";
}

std::vector<RUN> Runs(PATHLINE_GROUP *group)
{
	std::vector<RUN> runs;
	for (PATHLINE_CURVE *curve = group->First(); curve; curve = group->Next())
	{
		RUN run{curve->colour, {}, {}};
		for (PATHLINE_POINT *v = curve->First(); v; v = curve->Next())
		{
			run.times.push_back(v->time);
			run.pens.push_back(v->pen);
		}
		runs.push_back(run);
	}
	return runs;
}

std::vector<double> Marks(PATHLINE_GROUP *group)
{
	std::vector<double> times;
	for (PATHLINE_MARKER *m = group->markers.First(); m; m = group->markers.Next())
		times.push_back(m->time);
	return times;
}

TEST(PathlineSettings, FlagsAreSetInPairs)
{
	PATHLINE_SETTINGS s;
	EXPECT_EQ(s.Mark_Count(), 1);
	EXPECT_EQ(s.First_Mark(), nullptr); // not while the marks are regular
	struct CASE
	{
		int before, request, after;
	};
	const CASE cases[] = {
		{0, PL_DEFAULT_FLAGS, PL_DEFAULT_FLAGS},
		{PL_DEFAULT_FLAGS, PL_SEGMENTS, PL_DEFAULT_FLAGS - 1 + 2},
		{PL_DEFAULT_FLAGS, PL_TIME_RELATED | PL_START_IN_LAYER | PL_SEGMENTS_HIGHLIGHT, 1 + 8 + 16 + 32 + 256 + 1024},
		{0, PL_USE_TIME_MARKS, 16 + 32},
		{32, PL_USE_TIME_MARKS | PL_CUSTOM_MARKS, 16 + 64},
		{PL_DEFAULT_FLAGS, PL_PROJECTIONS | PL_SEGMENTS, PL_DEFAULT_FLAGS}, // the first of a pair wins
	};
	for (const CASE &c : cases)
	{
		s.flags = c.before;
		Set_Pathline_Flags(&s, c.request);
		EXPECT_EQ(s.flags, c.after) << c.before << " " << c.request;
	}
	Clear_Pathline_Flags(&s, PL_USE_TIME_MARKS);
	EXPECT_EQ(s.flags & PL_USE_TIME_MARKS, 0);
	Set_Pathline_Flags(&s, PL_CUSTOM_MARKS);
	s.Clear_Marks();
	s.Add_Mark(5.0);
	s.Add_Mark(7.0);
	ASSERT_NE(s.First_Mark(), nullptr);
	EXPECT_EQ(*s.Next_Mark(), 7.0);
	EXPECT_EQ(s.Next_Mark(), nullptr);
}

TEST(PathlineRuns, ByPositionThroughTheSlice)
{
	FIXED_CALC calc;
	Set_Pathline_Flags(calc.Settings(), PL_DEFAULT_FLAGS);
	Set_Pathline_Flags(calc.Settings(), PL_SEGMENTS_HIGHLIGHT | PL_SEGMENTS);
	Clear_Pathline_Flags(calc.Settings(), PL_USE_TIME_MARKS);
	// Rising from layer 1 (below the slice, layer index 1) through layer 2 to layer 3.
	calc.Add({{0, 0, 1, 0, 1}, {1, 0, 2, 1, 1}, {2, 0, 3, 2, 2}, {3, 0, 4, 3, 2}, {4, 0, 5, 4, 3}});
	calc.Create_Objects();
	ASSERT_EQ(calc.objects.Count(), 1);
	// Below in colour 2, in plane in colour 3, above in colour 1; the boundary points shared.
	// With "Segments" only the points in the slice start a drawn segment.
	EXPECT_EQ(Runs(calc.Group(1)), (std::vector<RUN>{{1, {0, 1, 2}, {0, 0, 1}}, {2, {2, 3, 4}, {1, 1, 0}},
										{4, {4}, {0}}}));

	// A pathline that never enters the slice draws nothing, but its group is there.
	calc.Forward().Clear();
	calc.Add({{0, 0, 9, 0, 3}, {1, 0, 9, 150, 3}});
	Set_Pathline_Flags(calc.Settings(), PL_USE_TIME_MARKS);
	calc.Create_Objects();
	ASSERT_EQ(calc.objects.Count(), 1);
	EXPECT_EQ(Runs(calc.Group(1)), (std::vector<RUN>{{4, {0, 150}, {0, 0}}}));
	ASSERT_EQ(calc.Group(1)->markers.Count(), 2);
	EXPECT_EQ(calc.Group(1)->markers.First()->pen, 0);
}

TEST(PathlineRuns, ByDirectionTheTurnKeepsTheRunColour)
{
	FIXED_CALC calc;
	Set_Pathline_Flags(calc.Settings(), PL_DEFAULT_FLAGS);
	Clear_Pathline_Flags(calc.Settings(), PL_USE_TIME_MARKS);
	// Down, down, up: one run holds the three segments, the next starts at the end.
	calc.Add({{0, 0, 9, 0, 2}, {1, 0, 8, 1, 2}, {2, 0, 7, 2, 2}, {3, 0, 8, 3, 2}});
	calc.Create_Objects();
	EXPECT_EQ(Runs(calc.Group(1)), (std::vector<RUN>{{4, {0, 1, 2, 3}, {1, 1, 1, 1}}, {2, {}, {}}}));
	// Backward the classes swap; level travel is "in plane"; each in a backward colour.
	calc.Forward().Clear();
	calc.Add({{0, 0, 9, 0, 2}, {1, 0, 8, 1, 2}}, 1);
	calc.Add({{0, 0, 9, 0, 2}, {1, 0, 9, 1, 2}}, 1);
	calc.Create_Objects();
	EXPECT_EQ(calc.Group(1)->First()->colour, 11);
	EXPECT_EQ(calc.Group(2)->First()->colour, 12);
	// A row section compares y, a column section x; an unknown view is class -1.
	calc.view = 1;
	PL_POINT a, b;
	b.y = 1.0;
	EXPECT_EQ(calc.Direction(&a, &b, 0), 1);
	calc.view = 2;
	b.x = 1.0;
	EXPECT_EQ(calc.Direction(&a, &b, 0), 0);
	EXPECT_EQ(calc.Direction(&a, &b, 1), 1);
	calc.view = 7;
	EXPECT_EQ(calc.Direction(&a, &b, 0), -1);
	EXPECT_EQ(calc.Position(&a), -1);
}

TEST(PathlineRuns, SectionsDrawTheirOwnCoordinates)
{
	FIXED_CALC calc;
	Set_Pathline_Flags(calc.Settings(), PL_DEFAULT_FLAGS);
	calc.Add({{1, 2, 3, 0, 2}, {4, 5, 6, 1, 2}});
	const double expected[3][3] = {{1, 2, 3}, {1, 3, 2}, {2, 3, 1}}; // horizontal, vertical, across
	for (int view : {0, 1, 2})
	{
		calc.view = view;
		calc.Create_Objects();
		PATHLINE_POINT *v = calc.Group(1)->First()->First();
		EXPECT_EQ(v->x, expected[view][0]) << view;
		EXPECT_EQ(v->y, expected[view][1]) << view;
		EXPECT_EQ(v->z, expected[view][2]) << view;
	}
}

TEST(PathlineRuns, TimeWindowAndStartInLayer)
{
	FIXED_CALC calc;
	PATHLINE_SETTINGS *s = calc.Settings();
	Set_Pathline_Flags(s, PL_DEFAULT_FLAGS);
	Set_Pathline_Flags(s, PL_SEGMENTS_HIGHLIGHT | PL_TIME_RELATED);
	Clear_Pathline_Flags(s, PL_USE_TIME_MARKS);
	calc.Add({{0, 0, 5, 0, 2}, {1, 0, 9, 40, 3}, {2, 0, 5, 60, 2}, {3, 0, 5, 80, 2}});
	calc.Add({{0, 0, 9, 10, 3}, {1, 0, 5, 20, 2}, {1, 0, 5, 30, 2}});
	for (auto window : {std::vector<double>{0, 50}, std::vector<double>{50, 0}})
	{
		s->start = window[0];
		s->end = window[1];
		calc.Create_Objects();
		// The run to the point above the slice, which starts the next; after 50 nothing.
		EXPECT_EQ(Runs(calc.Group(1)), (std::vector<RUN>{{2, {0, 40}, {1, 1}}, {4, {40}, {1}}}));
	}
	// Only the pathline whose first shown point lies in the slice stays.
	Set_Pathline_Flags(s, PL_START_IN_LAYER);
	calc.Create_Objects();
	ASSERT_EQ(calc.objects.Count(), 1);
	EXPECT_EQ(calc.Group(1)->Message(GRAPHIC_OBJECT::GO_GET_DATA, nullptr, KIND_PATHLINE_GROUP), calc.Forward().First());
	s->start = 15.0;
	s->end = 50.0;
	calc.Create_Objects();
	EXPECT_EQ(calc.objects.Count(), 1); // now the second starts in it (at time 20), the first not
	EXPECT_EQ(calc.Group(1)->Message(GRAPHIC_OBJECT::GO_GET_DATA, nullptr, KIND_PATHLINE_GROUP), calc.Forward().Go_To(2));
}

TEST(PathlineMarks, RegularCustomAndBackward)
{
	FIXED_CALC calc;
	PATHLINE_SETTINGS *s = calc.Settings();
	Set_Pathline_Flags(s, PL_DEFAULT_FLAGS);
	s->spacing = 100.0;
	calc.Add({{0, 0, 5, 0, 2}, {100, 0, 5, 100, 2}, {250, 0, 5, 250, 2}});
	calc.Create_Objects();
	EXPECT_EQ(Marks(calc.Group(1)), (std::vector<double>{1e-7, 100, 200}));
	PATHLINE_MARKER *mark = calc.Group(1)->markers.Go_To(2);
	EXPECT_DOUBLE_EQ(mark->x, 100.0);
	EXPECT_EQ(mark->colour, 2);
	EXPECT_EQ(mark->pen, 1);

	// A spacing far below the duration stops at the limit; none at all gives no marks.
	s->spacing = 1e-9;
	calc.Create_Objects();
	EXPECT_EQ(calc.Group(1)->markers.Count(), PL_MARK_LIMIT);
	s->spacing = 0.0;
	calc.Create_Objects();
	EXPECT_EQ(calc.Group(1)->markers.Count(), 0);

	// Time related: from the window start, below the window end, within the shown part.
	Set_Pathline_Flags(s, PL_TIME_RELATED);
	s->start = 50.0;
	s->end = 250.0;
	s->spacing = 60.0;
	calc.Create_Objects();
	EXPECT_EQ(Marks(calc.Group(1)), (std::vector<double>{110, 170, 230}));

	// Custom: the leading marks below the window go, the rest up to the first above it.
	Set_Pathline_Flags(s, PL_USE_TIME_MARKS | PL_CUSTOM_MARKS | PL_STEADY_STATE);
	s->end = 200.0;
	s->Clear_Marks();
	for (double t : {10.0, 60.0, 120.0, 230.0, 130.0})
		s->Add_Mark(t);
	calc.Create_Objects();
	EXPECT_EQ(Marks(calc.Group(1)), (std::vector<double>{60, 120}));

	// Backward, the time of a segment's second vertex moves back a little.
	calc.Forward().Clear();
	calc.Add({{0, 0, 5, 0, 2}, {10, 0, 5, 10, 2}, {20, 0, 5, 20, 2}}, 1);
	s->start = 0.0;
	s->Clear_Marks();
	s->Add_Mark(10.0);
	calc.Create_Objects();
	ASSERT_EQ(Marks(calc.Group(1)).size(), 1u);
	EXPECT_DOUBLE_EQ(Marks(calc.Group(1))[0], 10.0 - 1e-7);
}

TEST(PathlineToggle, ARegionHidesAndShowsAgain)
{
	FIXED_CALC calc;
	Set_Pathline_Flags(calc.Settings(), PL_DEFAULT_FLAGS);
	PATHLINE *inside = calc.Add({{1, 1, 5, 0, 2}, {9, 9, 5, 10, 2}});
	PATHLINE *outside = calc.Add({{20, 20, 5, 0, 2}, {30, 30, 5, 10, 2}});
	calc.Create_Objects();
	PLANE_POINT corners[4] = {{0, 0}, {0, 5}, {5, 5}, {5, 0}};
	POLYGON_REGION region;
	region.Set_Points(corners, 4);
	UI_EVENT toggle(PATHLINE_SELECT_IN_POLYGON);
	toggle.data = &region;
	EXPECT_EQ(calc.Event(toggle), -2);
	EXPECT_EQ(inside->flags & PATHLINE_SHOWN, 0);
	EXPECT_EQ(outside->flags & PATHLINE_SHOWN, PATHLINE_SHOWN);
	// The next drawing rebuilds the group hidden, its marks with it; a second toggle shows it.
	calc.Create_Objects();
	EXPECT_EQ(calc.Group(1)->flags & GRAPHIC_SHOWN, 0);
	calc.Event(toggle);
	calc.Create_Objects();
	EXPECT_EQ(calc.Group(1)->flags, PATHLINE_SHOWN | PATHLINE_TIME_MARKS);
}

} // namespace

TEST(PathlineMarks, AForwardTwoPointLinePointsOnToItsEndAndABackwardOneBackToItsStart)
{
	// Both lines run east from x 0 to x 100; the forward one's water flows east, the
	// backward one was tracked against the flow, which runs west.
	FIXED_CALC calc;
	PATHLINE_SETTINGS *s = calc.Settings();
	Set_Pathline_Flags(s, PL_DEFAULT_FLAGS);
	s->spacing = 50.0;
	calc.Add({{0, 0, 5, 0, 2}, {100, 0, 5, 100, 2}});
	calc.Add({{0, 0, 5, 0, 2}, {100, 0, 5, 100, 2}}, 1);
	calc.Create_Objects();
	for (int n : {1, 2})
	{
		SCOPED_TRACE(n == 1 ? "forward" : "backward");
		PATHLINE_MARKER *mark = calc.Group(n)->markers.First();
		ASSERT_NE(mark, nullptr);
		ASSERT_NE(mark->next, nullptr);
		EXPECT_GT(mark->next->x, mark->x);
		EXPECT_EQ(mark->backward, n == 2);
	}
}

#include "boundaries/well_sym.h"
#include "contour/clr_bgrt.h"

#include <algorithm>

namespace {

// A pathline stays in sight on a shaded map: the colours a layer starts with are none of
// the shading ramp's, nor the constant heads' or the wells'.
TEST(PathlineColours, NoneIsAColourOfTheShadingRampTheConstantHeadsOrTheWellsAndBackwardHasItsOwn)
{
	PATHLINE_SETTINGS settings;
	const std::vector<int> forward = {settings.colour1, settings.colour2, settings.colour3};
	const std::vector<int> backward(settings.backward_colour, settings.backward_colour + 3);
	// Forward and backward pathlines are told apart by colour, whatever their class.
	for (int colour : backward)
		EXPECT_EQ(std::count(forward.begin(), forward.end(), colour), 0) << colour;
	for (int colour : {forward[0], forward[1], forward[2], backward[0], backward[1], backward[2]})
	{
		for (const SHADE_PALETTE_ENTRY &shade : SHADE_PALETTE)
		{
			EXPECT_NE(colour, shade.a);
			if (shade.count_a + shade.count_b)
			{
				EXPECT_NE(colour, shade.b);
			}
			EXPECT_NE(colour, shade.third);
		}
		EXPECT_NE(colour, 4);
		EXPECT_NE(colour, WELL_COLOUR);
		EXPECT_NE(colour, 15); // the background
	}
}

} // namespace
