// Pathline curves, their arrowhead markers and the groups selected by their start.
#include <gtest/gtest.h>

#include <initializer_list>

#include "graphics/pathprim.h"
#include "kit/ui_evt.h"
#include "primfix.h"

namespace
{
struct SAMPLE
{
	double x, y;
	int pen;
};

// Each sample becomes a heap-allocated point handed over through Add; the caller then holds the
// curve in a unique_ptr or adds it to a group. The defaults give the "c3 w2 x0" in the expected
// lines.
PATHLINE_CURVE *Curve(std::initializer_list<SAMPLE> samples, int colour = 3, int width = 2, int style = 0)
{
	PATHLINE_CURVE *curve = new PATHLINE_CURVE(colour, width, style);
	for (const SAMPLE &s : samples)
	{
		PATHLINE_POINT *p = new PATHLINE_POINT;
		p->x = s.x;
		p->y = s.y;
		p->pen = s.pen;
		curve->Add(p);
	}
	return curve;
}

// The arrow takes its direction from next, which is borrowed: the tests pass a local point, a
// sample inside a curve, or null. There is no width argument; the arms are recorded as w1.
PATHLINE_MARKER *Marker(double x, double y, int pen, PATHLINE_POINT *next, int colour = 5, int style = 1)
{
	PATHLINE_MARKER *marker = new PATHLINE_MARKER(colour, style);
	marker->x = x;
	marker->y = y;
	marker->pen = pen;
	marker->next = next;
	return marker;
}

class PATHLINES : public PRIMITIVES
{
};
}

TEST(PathlinePoint, StartsAtTheOriginWithoutTime)
{
	PATHLINE_POINT p;
	EXPECT_EQ(p.x, 0.0);
	EXPECT_EQ(p.y, 0.0);
	EXPECT_EQ(p.z, 0.0);
	EXPECT_EQ(p.time, 0.0);
	PATHLINE_MARKER marker(1, 0);
	EXPECT_EQ(marker.x, 0.0);
	EXPECT_EQ(marker.time, 0.0);
	EXPECT_EQ(marker.id, KIND_PATHLINE_MARKER);
}

TEST_F(PATHLINES, ACurveDrawsTheSegmentsWhosePenIsDown)
{
	struct CASE
	{
		const char *what;
		std::initializer_list<SAMPLE> samples;
		std::vector<std::string> want;
	};
	// A segment follows the pen of the sample it starts from. With pens 1, 0, 1 the stretch from
	// 10 to 20 is drawn and 20 to 30 is not. In the clipped case the first segment is cut at x
	// 100, and the second, from 120 to 130, leaves no call.
	const CASE cases[] = {
		{"every pen up", {{10, 10, 0}, {20, 10, 0}, {30, 10, 0}}, {}},
		{"middle pen up", {{10, 10, 1}, {20, 10, 0}, {30, 10, 1}}, {"Line 10 10 20 10 c3 w2 x0"}},
		{"the last sample's pen is not read", {{10, 10, 1}, {20, 10, 1}, {30, 10, 0}},
			{"Line 10 10 20 10 c3 w2 x0", "Line 20 10 30 10 c3 w2 x0"}},
		{"clipped at the world's edge", {{90, 10, 1}, {120, 10, 1}, {130, 10, 1}}, {"Line 90 10 100 10 c3 w2 x0"}},
		{"one sample", {{10, 10, 1}}, {}},
	};
	for (const CASE &c : cases)
	{
		SCOPED_TRACE(c.what);
		Calls().clear();
		std::unique_ptr<PATHLINE_CURVE> curve(Curve(c.samples));
		Attach(*curve);
		curve->Draw();
		EXPECT_EQ(Calls(), c.want);
	}
}

// For a tip at (50, 50) pointing east, the arms end three units behind it and three to either
// side, at (47, 53) and (47, 47). Backward turns them by half a circle, to (53, 47) and (53, 53).
// A next sample that is missing or lies on the tip gives no direction, so nothing is drawn.
TEST_F(PATHLINES, AMarkerIsAnArrowheadThreeUnitsLongWithItsTipOnTheSample)
{
	PATHLINE_POINT east, same;
	east.x = 60;
	east.y = 50;
	same.x = 50;
	same.y = 50;
	struct CASE
	{
		const char *what;
		int pen;
		PATHLINE_POINT *next;
		int backward;
		std::vector<std::string> want;
	};
	// The arms open behind the tip as the water flows: a forward path flows on to its next
	// sample, a backward one came from it.
	const CASE cases[] = {
		{"forward, next sample to the east: points east", 1, &east, 0,
			{"I_Line 47 53 50 50 c5 w1 x1", "I_Line 50 50 47 47 c5 w1 x1"}},
		{"backward, next sample to the east: points west", 1, &east, 1,
			{"I_Line 53 47 50 50 c5 w1 x1", "I_Line 50 50 53 53 c5 w1 x1"}},
		{"pen up", 0, &east, 0, {}},
		{"next sample on this one", 1, &same, 0, {}},
		{"no next sample", 1, nullptr, 0, {}},
	};
	for (const CASE &c : cases)
	{
		SCOPED_TRACE(c.what);
		Calls().clear();
		std::unique_ptr<PATHLINE_MARKER> marker(Marker(50, 50, c.pen, c.next));
		marker->backward = c.backward;
		Attach(*marker);
		marker->Draw();
		EXPECT_EQ(Calls(), c.want);
	}
}

TEST_F(PATHLINES, AGroupWithoutMarkersStartsSelectedAndOneWithMarkersDoesNot)
{
	PATHLINE_GROUP plain(3, 0, 2);
	PATHLINE_GROUP marked(3, 1, 2);
	EXPECT_EQ(plain.flags, GRAPHIC_SHOWN);
	EXPECT_EQ(marked.flags, PATHLINE_MARKERS);
	for (PATHLINE_GROUP *group : {&plain, &marked})
	{
		group->Add(Curve({{10, 10, 1}, {20, 10, 1}}));
		// Go_To counts from one: 2 is the sample at (20, 10), so the arrow points east. The plain
		// group gets a marker too, which shows that its flags, not an empty list, keep the arrow
		// away.
		group->markers.Add(Marker(10, 10, 1, group->First()->Go_To(2)));
		Attach(*group);
		group->Draw();
	}
	// Only the selected one draws, and without its markers.
	EXPECT_EQ(Calls(), std::vector<std::string>{"Line 10 10 20 10 c3 w2 x0"});
	Calls().clear();
	marked.flags |= GRAPHIC_SHOWN;
	marked.Draw();
	// Line is recorded in world units and I_Line in device units: the world point (10, 10) becomes
	// (10, 90), with the arms at y 93 and 87.
	EXPECT_EQ(Calls(), (std::vector<std::string>{"Line 10 10 20 10 c3 w2 x0", "I_Line 7 93 10 90 c5 w1 x1",
						   "I_Line 10 90 7 87 c5 w1 x1"}));
}

TEST_F(PATHLINES, AClickWithinThreeUnitsOfTheStartTogglesTheGroup)
{
	struct CASE
	{
		double x, y;
		int toggles;
	};
	// The reach is tested on each axis separately, limit included: (53, 47) is about 4.24 from the
	// start yet toggles, while 3.5 on one axis is too far. (20, 10) is the curve's other end,
	// which does not count.
	const CASE cases[] = {{53, 47, 1}, {47, 53, 1}, {50, 50, 1}, {53.5, 50, 0}, {50, 46.5, 0}, {20, 10, 0}};
	for (const CASE &c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
		PATHLINE_GROUP group(3, 0, 2);
		group.Add(Curve({{50, 50, 1}, {20, 10, 1}}));
		Attach(group);
		EXPECT_EQ(group.Select_At_Point(c.x, c.y), c.toggles);
		EXPECT_EQ(group.flags & GRAPHIC_SHOWN, c.toggles ? 0 : GRAPHIC_SHOWN);
	}
}

TEST_F(PATHLINES, TogglingErasesTheMembersAndDrawsThemAgain)
{
	PATHLINE_GROUP group(3, 1, 2);
	group.flags |= GRAPHIC_SHOWN;
	group.Add(Curve({{50, 50, 1}, {60, 50, 1}}, 3, 2, 1));
	group.markers.Add(Marker(50, 50, 1, group.First()->Go_To(2)));
	group.markers.Add(Marker(60, 50, 0, nullptr));
	Attach(group);
	UI_EVENT event(PATHLINE_SELECT_AT);
	PLANE_POINT start{50, 50};
	event.data = &start;
	EXPECT_EQ(group.Event(event), PATHLINE_SELECT_AT);
	EXPECT_EQ(group.flags, PATHLINE_MARKERS);
	// Erasing repeats the drawing calls in colour 15 and style 0, whatever the members' own colour
	// and style. The marker with its pen up yields no call in either pass.
	EXPECT_EQ(Calls(), (std::vector<std::string>{"Line 50 50 60 50 c15 w2 x0", "I_Line 47 53 50 50 c15 w1 x0",
						   "I_Line 50 50 47 47 c15 w1 x0"}));
	Calls().clear();
	EXPECT_EQ(group.Event(event), PATHLINE_SELECT_AT);
	EXPECT_EQ(group.flags, PATHLINE_MARKERS | GRAPHIC_SHOWN);
	EXPECT_EQ(Calls(), (std::vector<std::string>{"Line 50 50 60 50 c3 w2 x1", "I_Line 47 53 50 50 c5 w1 x1",
						   "I_Line 50 50 47 47 c5 w1 x1"}));
}

TEST_F(PATHLINES, APolygonAroundTheStartTogglesTheGroup)
{
	PATHLINE_GROUP group(3, 0, 2);
	group.Add(Curve({{50, 50, 1}, {90, 90, 1}}));
	Attach(group);
	const PLANE_POINT around[] = {{40, 40}, {60, 40}, {60, 60}, {40, 60}};
	// This square holds the curve's end at (90, 90) but not its start, so it has to miss.
	const PLANE_POINT aside[] = {{80, 80}, {95, 80}, {95, 95}, {80, 95}};
	POLYGON_REGION hit, miss;
	hit.Set_Points(around, 4);
	miss.Set_Points(aside, 4);
	UI_EVENT event(PATHLINE_SELECT_IN_POLYGON);
	event.data = &miss;
	// -2 tells that nothing toggled; a hit answers the event's own type.
	EXPECT_EQ(group.Event(event), -2);
	EXPECT_EQ(group.flags, GRAPHIC_SHOWN);
	event.data = &hit;
	EXPECT_EQ(group.Event(event), PATHLINE_SELECT_IN_POLYGON);
	EXPECT_EQ(group.flags, 0);
	event.data = nullptr;
	EXPECT_EQ(group.Event(event), -2);
}

TEST_F(PATHLINES, AGroupWithoutASampleOrADeviceNeverToggles)
{
	PATHLINE_GROUP no_curves(3, 0, 2);
	PATHLINE_GROUP empty_curve(3, 0, 2);
	empty_curve.Add(Curve({}));
	PATHLINE_GROUP never_drawn(3, 0, 2);
	never_drawn.Add(Curve({{50, 50, 1}}));
	POLYGON_REGION everything;
	const PLANE_POINT corners[] = {{-1000, -1000}, {1000, -1000}, {1000, 1000}, {-1000, 1000}};
	everything.Set_Points(corners, 4);
	for (PATHLINE_GROUP *group : {&no_curves, &empty_curve})
	{
		Attach(*group);
		// A missing start taken as (0, 0) would be hit by this click, and by the polygon as well.
		EXPECT_EQ(group->Select_At_Point(0, 0), 0);
		EXPECT_EQ(group->Select_In_Polygon(&everything), 0);
		EXPECT_EQ(group->flags, GRAPHIC_SHOWN);
	}
	// Before its first drawing a group has no device to measure a click with.
	EXPECT_EQ(never_drawn.Select_At_Point(50, 50), 0);
	EXPECT_EQ(never_drawn.flags, GRAPHIC_SHOWN);
	EXPECT_TRUE(Calls().empty());
}

TEST_F(PATHLINES, AGroupKeepsTheDataItsOwnerAttaches)
{
	PATHLINE_GROUP group(3, 0, 2);
	int owner_data = 0;
	EXPECT_EQ(group.Message(GRAPHIC_OBJECT::GO_GET_DATA, nullptr, KIND_PATHLINE_GROUP), nullptr);
	EXPECT_EQ(group.Message(GRAPHIC_OBJECT::GO_SET_DATA, &owner_data, KIND_PATHLINE_GROUP), &owner_data);
	EXPECT_EQ(group.Message(GRAPHIC_OBJECT::GO_GET_DATA, nullptr, KIND_PATHLINE_GROUP), &owner_data);
	EXPECT_EQ(group.Message(GRAPHIC_OBJECT::GO_SET_COLOUR, nullptr, KIND_PATHLINE_GROUP), nullptr);
	// A null answer alone would not tell a refused message from a stored null. The read that
	// follows finds the old pointer, so a message for another kind changes nothing.
	EXPECT_EQ(group.Message(GRAPHIC_OBJECT::GO_SET_DATA, nullptr, KIND_PATHLINE_CURVE), nullptr);
	EXPECT_EQ(group.Message(GRAPHIC_OBJECT::GO_GET_DATA, nullptr, KIND_PATHLINE_GROUP), &owner_data);
	EXPECT_EQ(group.data, &owner_data);
}
