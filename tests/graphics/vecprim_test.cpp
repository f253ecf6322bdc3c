// Velocity vector sets: the arrow of each display mode, the colours by the sign of vz,
// the vertical exaggeration, the settings messages and the editing events.
#include <gtest/gtest.h>

#include "graphics/vecprim.h"
#include "kit/ui_evt.h"
#include "primfix.h"

namespace
{
// Three different numbers, so that the c field of a logged polygon tells which sign of vz chose
// the colour.
const int UP = 12, DOWN = 9, LEVEL = 2;

class VECTORS : public PRIMITIVES
{
protected:
	DLLIST<VELOCITY_VECTOR> list;
	void Add(double x, double y, double vx, double vy, double vz)
	{
		// The list owns its vectors unless owns is cleared, so they are made with new and not
		// deleted here.
		list.Add(new VELOCITY_VECTOR(x, y, 0.0, vx, vy, vz));
	}
};

// The point travels as a heap block in event.data. An event built without this helper carries
// none, which is a case of its own below.
UI_EVENT Event_With_Point(int type, double x, double y)
{
	UI_EVENT event(type);
	event.data = new PLANE_POINT{x, y};
	return event;
}
}

TEST_F(VECTORS, EachModeEndsTheArrowWhereItSays)
{
	struct CASE
	{
		const char *what;
		int mode;
		double scale, arrow_length, display_length, norm;
		double vx, vy, vz;
		// The logged call: six points as foot, tip, two barbs, tip, foot, then colour, fill and
		// exclusive-or flag.
		const char *want;
	};
	// The barbs sit 70% along the arrow and 5% of its length to either side. In the first case 2 *
	// (3,4) puts the tip at 16,28; 70% along is 14.2,25.6, and half a unit sideways gives
	// 14.6,25.3 and 13.8,25.9. Mode 2 takes the length with vz: sqrt(9 + 16 + 144) = 13, times 2
	// is 26 along (0.6,0.8). Mode 3 draws arrow_length * display_length = 8 whatever the speed.
	// With a norm, 4 / 10 * 5 gives 2.
	const CASE cases[] = {
		{"scaled, upward", 1, 2.0, 0, 0, 0, 3, 4, 1, "Polygon 10,20 16,28 14.6,25.3 13.8,25.9 16,28 10,20 c12 f0 x0"},
		{"full length along the projection", 2, 2.0, 0, 0, 0, 3, 4, 12,
			"Polygon 10,20 25.6,40.8 21.96,33.78 19.88,35.34 25.6,40.8 10,20 c12 f0 x0"},
		{"full length straight across the plane ignores the scale", 2, 7.0, 0, 0, 0, 0, 0, 2,
			"Polygon 10,20 12,20 11.4,19.9 11.4,20.1 12,20 10,20 c12 f0 x0"},
		{"direction only, downward", 3, 1.0, 4.0, 2.0, 0, 3, 4, -1,
			"Polygon 10,20 14.8,26.4 13.68,24.24 13.04,24.72 14.8,26.4 10,20 c9 f0 x0"},
		{"direction only without a plane part", 3, 1.0, 4.0, 2.0, 0, 0, 0, 5,
			"Polygon 10,20 10,20 10,20 10,20 10,20 10,20 c12 f0 x0"},
		{"normalised, level", 1, 1.0, 0, 5.0, 10.0, 4, 0, 0,
			"Polygon 10,20 12,20 11.4,19.9 11.4,20.1 12,20 10,20 c2 f0 x0"},
		{"a norm of 0 leaves the components raw", 1, 1.0, 0, 5.0, 0.0, 4, 0, 0,
			"Polygon 10,20 14,20 12.8,19.8 12.8,20.2 14,20 10,20 c2 f0 x0"},
	};
	for (const CASE &c : cases)
	{
		SCOPED_TRACE(c.what);
		// List and log are shared by all cases. Without clearing both, the earlier arrows would be
		// drawn or compared again.
		list.Clear();
		Calls().clear();
		Add(10, 20, c.vx, c.vy, c.vz);
		VECTOR_SET set(&list, UP, DOWN, LEVEL, c.mode, c.scale);
		// The constructor takes only mode and scale; the lengths and the norm are set on the
		// object before Draw uses them.
		set.arrow_length = c.arrow_length;
		set.display_length = c.display_length;
		set.norm = c.norm;
		Attach(set);
		set.Draw();
		EXPECT_EQ(Calls(), std::vector<std::string>{c.want});
	}
}

TEST_F(VECTORS, AModeWithoutAnEndPointDrawsNothing)
{
	Add(10, 20, 3, 4, 1);
	VECTOR_SET set(&list, UP, DOWN, LEVEL, 7, 1.0);
	Attach(set);
	set.Draw();
	// A set without a list is allowed, and drawing it gives no call.
	VECTOR_SET no_list(nullptr, UP, DOWN, LEVEL, 1, 1.0);
	Attach(no_list);
	no_list.Draw();
	EXPECT_TRUE(Calls().empty());
}

TEST_F(VECTORS, UnderVerticalExaggerationTheArrowKeepsItsTrueLengthInDeviceUnits)
{
	// y factor 5: x maps at 0.2 and y at 1 device unit per world unit, x offset 40.
	device.Set_Y_Factor(5.0);
	Add(50, 50, 0, 10, 0); // plane length 10, straight up: drawn 2 world units long
	Add(50, 50, 0, 0, 3);  // no plane part: an outline at the foot in either mode
	// The foot 50,50 maps to x = 40 + 0.2 * 50 = 50 and y = 50. The first arrow is 10 * 0.2 = 2
	// device units long, so its tip is at y 48. Its barbs, at x 49.9 and 50.1 and y 48.6, are
	// logged as 49,48 and 50,48.
	VECTOR_SET set(&list, UP, DOWN, LEVEL, 1, 1.0);
	Attach(set);
	set.Draw();
	set.mode = 3;
	set.arrow_length = 1.0;
	set.display_length = 1.0;
	// Draws the second vector on its own. The 4 makes it come out in colour 15 instead of UP,
	// although its vz is 3; a deleted vector is erased in the same colour.
	set.Draw_Vector(*list.Go_To(2), 4, 0);
	EXPECT_EQ(Calls(), (std::vector<std::string>{"I_Polygon 50,50 50,48 49,48 50,48 50,48 50,50 c2 f0 x0",
						   "I_Polygon 50,50 50,50 50,50 50,50 50,50 50,50 c12 f0 x0",
						   "I_Polygon 50,50 50,50 50,50 50,50 50,50 50,50 c15 f0 x0"}));
}

TEST_F(VECTORS, MessagesSetTheDrawingSettingsOfBothKinds)
{
	VECTOR_SET set(&list, 1, 2, 3, 1, 1.0);
	VECTOR_EDIT_SET edit(&list, 1, 2, 3, 1, 1.0);
	EXPECT_EQ(set.id, KIND_VECTOR_SET);
	EXPECT_EQ(edit.id, KIND_VECTOR_EDIT_SET);
	// Each set is driven through the base pointer with both kinds, since either class must accept
	// messages addressed to the other.
	for (VECTOR_SET *target : {&set, static_cast<VECTOR_SET *>(&edit)})
	{
		for (int kind : {KIND_VECTOR_SET, KIND_VECTOR_EDIT_SET})
		{
			int mode = 3;
			// This order is not the constructor's, which takes up before down. Mixing them would
			// swap the two colours unnoticed if they were equal.
			int colours[3] = {7, 8, 9}; // down, up, level
			double scale = 2.5, arrow = 4.5, lengths[2] = {6.0, 0.25}; // display length, norm
			EXPECT_EQ(target->Message(GRAPHIC_OBJECT::GO_SET_MODE, &mode, kind), nullptr);
			target->Message(GRAPHIC_OBJECT::GO_SET_COLOUR, colours, kind);
			target->Message(GRAPHIC_OBJECT::GO_SET_SCALE, &scale, kind);
			target->Message(GRAPHIC_OBJECT::GO_SET_ARROW_LENGTH, &arrow, kind);
			target->Message(GRAPHIC_OBJECT::GO_SET_NORM, lengths, kind);
			EXPECT_EQ(target->mode, 3);
			EXPECT_EQ(target->colour_down, 7);
			EXPECT_EQ(target->colour_up, 8);
			EXPECT_EQ(target->colour_level, 9);
			EXPECT_EQ(target->scale, 2.5);
			EXPECT_EQ(target->arrow_length, 4.5);
			EXPECT_EQ(target->display_length, 6.0);
			EXPECT_EQ(target->norm, 0.25);
			// Put back so that the next kind has to set 3 again, and so that the ignored message
			// below has a 1 to leave alone.
			target->mode = 1;
		}
		// Another kind's message changes nothing.
		int mode = 2;
		target->Message(GRAPHIC_OBJECT::GO_SET_MODE, &mode, KIND_PATHLINE_GROUP);
		EXPECT_EQ(target->mode, 1);
	}
}

TEST_F(VECTORS, TheNearestVectorIsTheFirstOfTheNearestFeet)
{
	VECTOR_EDIT_SET set(&list, UP, DOWN, LEVEL, 1, 1.0);
	EXPECT_EQ(set.Nearest_Vector(0, 0), nullptr);
	Add(10, 10, 1, 0, 0);
	Add(30, 10, 1, 0, 0);
	Add(20, 30, 1, 0, 0);
	Add(30, 10, 2, 0, 0); // same foot as the second
	// Both feet are 10 away and the third is 20 away; on a tie the earlier one in the list wins.
	// An empty list gives null, as checked above.
	EXPECT_EQ(set.Nearest_Vector(20, 10), list.Go_To(1)); // ties with the second
	EXPECT_EQ(set.Nearest_Vector(29, 11), list.Go_To(2));
	EXPECT_EQ(set.Nearest_Vector(20, 29), list.Go_To(3));
}

TEST_F(VECTORS, TheEditableSetDrawsAnAddedVectorAndErasesADeletedOne)
{
	Add(10, 20, 2, 0, -1);
	Add(40, 20, 2, 0, 1);
	VECTOR_EDIT_SET set(&list, UP, DOWN, LEVEL, 1, 1.0);
	Attach(set);
	// The last vector of the list is drawn, here the one at 40,20. The point in the event plays no
	// part: 0,0 is nearer to the other foot.
	EXPECT_EQ(set.Event(Event_With_Point(VECTOR_ADDED, 0, 0)), VECTOR_ADDED);
	// The nearest foot to 12,21 is 10,20. That arrow is drawn over in colour 15 before its vector
	// leaves the list, as its coordinates are needed for erasing.
	EXPECT_EQ(set.Event(Event_With_Point(VECTOR_DELETE, 12, 21)), VECTOR_DELETE);
	ASSERT_EQ(list.Count(), 1);
	EXPECT_EQ(list.First()->x, 40.0);
	EXPECT_EQ(set.Event(UI_EVENT(VECTOR_ADDED)), VECTOR_ADDED); // without a block
	// -2 is the answer to an event the set does not take; one it takes returns its own type.
	EXPECT_EQ(set.Event(UI_EVENT(14008)), -2);
	EXPECT_EQ(Calls(), (std::vector<std::string>{"Polygon 40,20 42,20 41.4,19.9 41.4,20.1 42,20 40,20 c12 f0 x0",
						   "Polygon 10,20 12,20 11.4,19.9 11.4,20.1 12,20 10,20 c15 f0 x0",
						   "Polygon 40,20 42,20 41.4,19.9 41.4,20.1 42,20 40,20 c12 f0 x0"}));
}

TEST_F(VECTORS, DeletingFromAListThatDoesNotOwnItsVectorsLeavesThemToTheirOwner)
{
	VELOCITY_VECTOR kept(10, 20, 0, 1, 0, 0);
	// Has to be cleared before the delete event: kept lives on the stack, and an owning list would
	// call delete on it.
	list.owns = 0;
	list.Add(&kept);
	VECTOR_EDIT_SET set(&list, UP, DOWN, LEVEL, 1, 1.0);
	Attach(set);
	EXPECT_EQ(set.Event(Event_With_Point(VECTOR_DELETE, 10, 20)), VECTOR_DELETE);
	EXPECT_EQ(list.Count(), 0);
	EXPECT_EQ(set.Event(Event_With_Point(VECTOR_DELETE, 10, 20)), VECTOR_DELETE); // empty: nothing to erase
	EXPECT_EQ(Calls().size(), 1u);
	EXPECT_EQ(kept.vx, 1.0);
	// The plain set takes no events.
	VECTOR_SET plain(&list, UP, DOWN, LEVEL, 1, 1.0);
	EXPECT_EQ(plain.Event(UI_EVENT(VECTOR_ADDED)), -2);
}
