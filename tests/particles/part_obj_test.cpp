// The particle start objects: their particles' positions and release times, drawing and
// picking in the view, the overlay's mark, removal and release times, and the particle file.
#include "particles/part_obj.h"

#include "recdev.h"
#include "tests/core/textfile.h"

#include "core/cube_def.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// Two columns and rows of 100 and two layers of 10 (z 0..20). The device shows the world
// 0..1000 one to one.
class Particles : public ::testing::Test
{
protected:
	// The model goes in first, through a static call on the overlay's class; the world window and
	// the draw region are both 0..1000, so one world unit is one device unit and the tests can
	// state distances in either.
	void SetUp() override
	{
		PARTICLE_OVERLAY::Set_Model(&domain);
		domain.Set_View_Mode(By_Layer);
		// Layers are numbered from 0 here: layer 1 is z 10..20, which is why the tests that draw
		// or pick put their particles at z 15.
		domain.Set_Current_Layer(1);
		device.Set_World_Min(0.0, 0.0);
		device.Set_World_Max(1000.0, 1000.0);
		device.Reset_View();
		device.Set_Draw_Region(0, 0, 1000, 1000);
		overlay.Set_Device(&device);
		overlay.Set_Section(section);
	}
	// The model is set for the class, not for one overlay, and points at this fixture's domain;
	// left set, it would point at a destroyed object once the test ends.
	void TearDown() override { PARTICLE_OVERLAY::Set_Model(nullptr); }

	static std::string Point(const POINT_3D &p) { return Gv_Format("%g %g %g", p.x, p.y, p.z); }
	static std::vector<std::string> Positions(PARTICLE &object)
	{
		std::vector<std::string> points;
		// Particles are numbered from 1 to Get_Count() inclusive, not from 0.
		for (int k = 1; k <= object.Get_Count(); ++k)
			points.push_back(Point(object.Get_Particle_Position(k)));
		return points;
	}
	// The overlay's file text.
	std::string Written()
	{
		FILE *file = std::tmpfile();
		overlay.Write(file);
		std::rewind(file);
		std::string text;
		// c is an int so that EOF stays distinct from every byte value a char can hold.
		for (int c; (c = std::fgetc(file)) != EOF;)
			text += static_cast<char>(c);
		std::fclose(file);
		return text;
	}
	// Reads the text into the overlay; the reader's answer.
	int Read(const std::string &text, std::string *error = nullptr)
	{
		FILE *file = std::tmpfile();
		std::fputs(text.c_str(), file);
		std::rewind(file);
		// The answer is held so that the temporary file can be closed first; 1 means the text was
		// taken, 0 that it was refused.
		int answer = overlay.Read(file, error);
		std::fclose(file);
		return answer;
	}

	MODEL_DOMAIN domain{2, 2, 2, 0.0, 0.0, 0.0, 100.0, 100.0, 10.0};
	// Members are built in the order declared and destroyed in reverse: the view must come before
	// the device that takes its address, and the overlay goes before the device it was given.
	WORLD_VIEW view;
	RECORDING_DEVICE device{&view};
	float section[2] = {0.0f, 20.0f};
	PARTICLE_OVERLAY overlay;
};

} // namespace

TEST_F(Particles, NewObjectsAndTheirDirectionColours)
{
	PARTICLE single;
	PARTICLE_LINE line;
	PARTICLE_CIRCLE circle;
	EXPECT_EQ(Point(single.Get_Particle_Position(1)), "0 0 0");
	EXPECT_EQ(single.Release_Time(), 0.0);
	// The tuple type is spelled out so that the line and the circle convert to PARTICLE pointers
	// and the list has one element type.
	for (auto [object, kind, count] :
		{std::tuple<PARTICLE *, int, int>{&single, 0, 1}, {&line, 1, 2}, {&circle, 2, 4}})
	{
		EXPECT_EQ(object->Kind(), kind);
		EXPECT_EQ(object->Get_Count(), count);
		EXPECT_EQ(object->Get_Direction(), 1);
		EXPECT_EQ(object->Colour(), 2);
		EXPECT_EQ(object->Layer_View(), 0);
		EXPECT_EQ(object->Device(), nullptr);
	}
	single.Set_Direction(0);
	EXPECT_EQ(single.Colour(), 4);
	// A direction other than 0 and 1 gets the forward colour, 2.
	single.Set_Direction(7);
	EXPECT_EQ(single.Colour(), 2);
}

TEST_F(Particles, ALineIsNumberedFromTheLeftOfTheViewAndItsTimesFromItsFirstEnd)
{
	PARTICLE_LINE line;
	line.Set_X(100.0);
	line.Set_Z(5.0);
	line.Set_End_Z(5.0);
	line.Set_Count(3);
	// The first end is at x 100 and the second at x 0, so three particles lie 100 / 2 = 50 apart.
	// Numbering starts at the smaller x, which here is the second end.
	EXPECT_EQ(Positions(line), (std::vector<std::string>{"0 0 5", "50 0 5", "100 0 5"}));
	line.Set_Show_By(By_Column);
	// Shown by column, the same line is numbered the other way round, from its first end; the
	// points themselves do not move.
	EXPECT_EQ(Positions(line), (std::vector<std::string>{"100 0 5", "50 0 5", "0 0 5"}));

	line.Set_Release_Time(12.5);
	line.Set_End_Release_Time(12.5);
	for (int k = 1; k <= 3; ++k)
		EXPECT_EQ(line.Get_Release_Time(k), 12.5);
	line.Set_End_Release_Time(22.5);
	// The middle particle is halfway between the end times: 12.5 + (22.5 - 12.5) / 2 = 17.5.
	EXPECT_EQ(line.Get_Release_Time(2), 17.5);
	// A hand-made line of one particle has it at its first end point.
	line.Set_Count(1);
	EXPECT_EQ(Point(line.Get_Particle_Position(1)), "100 0 5");
	EXPECT_EQ(line.Get_Release_Time(1), 12.5);
}

TEST_F(Particles, ACircleLiesInThePlaneItWasPlacedIn)
{
	PARTICLE_CIRCLE circle;
	circle.Set_Radius(10.0);
	auto rounded = [&] {
		std::vector<std::string> points;
		for (int k = 1; k <= 4; ++k)
		{
			POINT_3D p = circle.Get_Particle_Position(k);
			// Sines and cosines of quarter turns leave tiny remainders, which round may turn into
			// -0; adding 0.0 makes that a plain 0, so %g does not print "-0".
			points.push_back(Gv_Format("%g %g %g", std::round(p.x) + 0.0, std::round(p.y) + 0.0, std::round(p.z) + 0.0));
		}
		return points;
	};
	// Four particles lie a quarter turn apart, the first on the positive x axis; in the column
	// plane below z takes the place of x, and in the row plane z takes the place of y.
	EXPECT_EQ(rounded(), (std::vector<std::string>{"10 0 0", "0 10 0", "-10 0 0", "0 -10 0"}));
	circle.Set_Layer_View(By_Column);
	EXPECT_EQ(rounded(), (std::vector<std::string>{"0 0 10", "0 10 0", "0 0 -10", "0 -10 0"}));
	circle.Set_Layer_View(By_Row);
	EXPECT_EQ(rounded(), (std::vector<std::string>{"10 0 0", "0 0 10", "-10 0 0", "0 0 -10"}));
	EXPECT_EQ(circle.Get_Release_Time(3), circle.Release_Time());
}

TEST_F(Particles, AMarkerIsAPlusInADiamondDrawnOnlyInTheSliceShown)
{
	PARTICLE *particle = new PARTICLE;
	particle->Set_X(50.0);
	particle->Set_Y(50.0);
	particle->Set_Z(15.0);
	overlay.Add(particle);
	int X = static_cast<int>(std::lround(device.Map_X(50.0))), Y = static_cast<int>(std::lround(device.Map_Y(50.0)));
	// Adding the particle has already drawn it, with no call to Draw_Layer. The first two lines
	// are the plus, with arms of 3 units, the other four join its tips; c2 is the forward colour.
	EXPECT_EQ(device.calls,
		(std::vector<std::string>{Gv_Format("I_Line %d %d %d %d c2 w1 x0", X - 3, Y, X + 3, Y),
			Gv_Format("I_Line %d %d %d %d c2 w1 x0", X, Y - 3, X, Y + 3),
			Gv_Format("I_Line %d %d %d %d c2 w1 x0", X - 3, Y, X, Y + 3),
			Gv_Format("I_Line %d %d %d %d c2 w1 x0", X + 3, Y, X, Y + 3),
			Gv_Format("I_Line %d %d %d %d c2 w1 x0", X - 3, Y, X, Y - 3),
			Gv_Format("I_Line %d %d %d %d c2 w1 x0", X + 3, Y, X, Y - 3)}));
	// Another layer, a position outside the grid, no model: nothing.
	device.calls.clear();
	domain.Set_Current_Layer(0);
	overlay.Draw_Layer(0);
	// Each condition is put right before the next is broken, so that each empty drawing has a
	// single cause.
	domain.Set_Current_Layer(1);
	particle->Set_X(-5.0);
	overlay.Draw_Layer(0);
	particle->Set_X(50.0);
	PARTICLE_OVERLAY::Set_Model(nullptr);
	overlay.Draw_Layer(0);
	EXPECT_TRUE(device.calls.empty());
}

TEST_F(Particles, APointIsNearWithinSevenDeviceUnitsInTheSameCell)
{
	PARTICLE *particle = new PARTICLE;
	particle->Set_X(90.0);
	particle->Set_Y(50.0);
	particle->Set_Z(15.0);
	overlay.Add(particle);
	DLLIST<PARTICLE> found;
	// The view is one to one, so x 97 is exactly 7 units from the particle at 90 and still counts,
	// while 97.1 does not. Both lie in the first column, 0..100.
	overlay.Find_Near(97.0, 50.0, 15.0, found);
	EXPECT_EQ(found.Count(), 1);
	EXPECT_EQ(found.First(), particle);
	EXPECT_EQ(particle->Is_Near(97.1, 50.0, 15.0), nullptr);
	// Across the column line the point is in another cell, however close.
	EXPECT_EQ(particle->Is_Near(100.5, 50.0, 15.0), nullptr);
	// The same x and y at z 5 fall in the lower layer, so a distance of zero in the view is not
	// enough.
	EXPECT_EQ(particle->Is_Near(90.0, 50.0, 5.0), nullptr);
	found.Clear();
	overlay.Find_Near(-1.0, 50.0, 15.0, found);
	EXPECT_EQ(found.Count(), 0);
	EXPECT_EQ(overlay.Count(), 1);
}

TEST_F(Particles, CutBackRemovesWhatCameAfterTheMarkAndRemovalErases)
{
	overlay.Cut_Back();
	PARTICLE *first = new PARTICLE;
	overlay.Add(first);
	// With no mark set, cutting back removes nothing, whether the overlay is empty, as above, or
	// holds an object.
	overlay.Cut_Back();
	EXPECT_EQ(overlay.Count(), 1);
	overlay.Mark();
	overlay.Add(new PARTICLE);
	overlay.Add(new PARTICLE_LINE);
	overlay.Cut_Back();
	EXPECT_EQ(overlay.Count(), 1);
	// Cutting back uses up the mark: -1 stands for no mark, so a new Mark() is needed before the
	// next cut.
	EXPECT_EQ(overlay.Marked(), -1);
	EXPECT_EQ(overlay.First(), first);

	PARTICLE *second = new PARTICLE;
	overlay.Add(second);
	PARTICLE outside;
	DLLIST<PARTICLE> listed;
	// The list must not own its entries: one belongs to the overlay and the other is a local
	// variable.
	listed.owns = 0;
	listed.Add(first);
	listed.Add(&outside);
	// An object that is listed but not in the overlay is passed over, and the list keeps both its
	// entries.
	overlay.Remove_Particles(listed);
	EXPECT_EQ(overlay.Count(), 1);
	EXPECT_EQ(overlay.First(), second);
	EXPECT_EQ(listed.Count(), 2);
}

TEST_F(Particles, ReleaseTimesGoToForwardObjectsAndBackwardOnesStartAtZero)
{
	EXPECT_EQ(overlay.Various_Release_Times(), 0);
	EXPECT_EQ(overlay.Release_Time(), 0.0);
	PARTICLE_LINE *line = new PARTICLE_LINE;
	PARTICLE *backward = new PARTICLE;
	backward->Set_Direction(0);
	backward->Set_Release_Time(3.0);
	overlay.Add(line);
	EXPECT_EQ(overlay.Various_Release_Times(), 0);
	overlay.Add(backward);
	EXPECT_EQ(overlay.Various_Release_Times(), 1);
	RELEASE_TIME_RECORD record;
	record.release_time = 5.0;
	record.end_time = 6.0;
	// A null list means all the overlay's objects. The backward one does not take the record's 5
	// but goes from 3 to 0, so the times still differ afterwards.
	overlay.Set_Release_Times(nullptr, record);
	EXPECT_EQ(line->Release_Time(), 5.0);
	EXPECT_EQ(line->End_Release_Time(), 6.0);
	EXPECT_EQ(backward->Release_Time(), 0.0);
	EXPECT_EQ(overlay.Various_Release_Times(), 1);
	EXPECT_EQ(overlay.Release_Time(), 5.0);
	// Only the listed objects change.
	DLLIST<PARTICLE> only;
	only.owns = 0;
	only.Add(line);
	record.release_time = 7.0;
	overlay.Set_Release_Times(&only, record);
	EXPECT_EQ(line->Release_Time(), 7.0);
}

TEST_F(Particles, TheParticleFileRoundTrips)
{
	PARTICLE *single = new PARTICLE;
	single->Set_X(1.5);
	single->Set_Y(2.25);
	single->Set_Z(-3.0);
	single->Set_Release_Time(4.0);
	single->Set_Direction(0);
	PARTICLE_LINE *line = new PARTICLE_LINE;
	line->Set_End_X(10.0);
	line->Set_End_Release_Time(1.0);
	line->Set_Layer_View(By_Row);
	PARTICLE_CIRCLE *circle = new PARTICLE_CIRCLE;
	circle->Set_Layer_View(By_Row);
	circle->Set_Radius(7.5);
	PARTICLE_CIRCLE *plan = new PARTICLE_CIRCLE;
	for (PARTICLE *object : {single, static_cast<PARTICLE *>(line), static_cast<PARTICLE *>(circle),
			 static_cast<PARTICLE *>(plan)})
		overlay.Add(object);
	// A record holds kind, count, direction and then x, y, z and release time, each group on its
	// own line. A line adds its end point and end time; a circle adds its radius and its plane, 0
	// for plan and 1 for row. The line's row view has no place in its record, so it is lost on
	// reading.
	const std::string text = "0\n1\n0\n1.5 2.25 -3 4\n"
							 "1\n2\n1\n0 0 0 0\n10 0 0 1\n"
							 "2\n4\n1\n0 0 0 0\n7.5\n1\n"
							 "2\n4\n1\n0 0 0 0\n0\n0\n";
	EXPECT_EQ(Written(), text);
	// Read back (with a line of an unknown kind and blank lines skipped), a line counts as
	// placed in plan and the circle is in its row plane again.
	ASSERT_EQ(Read("7\n\n" + text + "\r\n"), 1);
	// Reading replaces the contents instead of adding to them: four records read into an overlay
	// of four leave four. The objects are therefore fetched afresh below, First() starting the
	// walk that Next() continues.
	EXPECT_EQ(Written(), text);
	ASSERT_EQ(overlay.Count(), 4);
	PARTICLE *object = overlay.First();
	EXPECT_EQ(object->Colour(), 4);
	object = overlay.Next();
	EXPECT_EQ(object->Layer_View(), By_Layer);
	object = overlay.Next();
	EXPECT_EQ(object->Layer_View(), By_Row);
	EXPECT_EQ(dynamic_cast<PARTICLE_CIRCLE *>(object)->Radius(), 7.5);
}

TEST_F(Particles, ADamagedParticleFileIsRefusedWholeNamingTheLine)
{
	// This object shows that a refused file leaves the overlay as it was: the count must still be
	// 1 after each case, even where a good record comes before the damaged one.
	overlay.Add(new PARTICLE);
	const struct
	{
		const char *text;
		const char *error;
	} cases[] = {
		{"x\n", "line 1: \"x\" is not the kind of a particle record"},
		{"0\n1\n1\n", "the particle file ends before the position and release time of the record that starts on line 1"},
		{"0\n1\n", "the particle file ends before the direction of the record that starts on line 1"},
		{"0\nmany\n1\n0 0 0 0\n", "line 2: the count \"many\" is not a whole number"},
		{"0\n0\n1\n0 0 0 0\n", "line 2: the count 0 is not between 1 and 10000"},
		{"1\n20000\n1\n0 0 0 0\n0 0 0 0\n", "line 2: the count 20000 is not between 1 and 10000"},
		{"0\n1\n2\n0 0 0 0\n", "line 3: the direction 2 is neither 1 (forward) nor 0 (backward)"},
		{"0\n1\n1\n0 0 0\n", "line 4: the position and release time \"0 0 0\" does not hold 4 numbers"},
		{"0\n1\n1\n0 0 nan 0\n", "line 4: the position and release time \"0 0 nan 0\" holds \"nan\", which is not a number"},
		{"0\n1\n1\n0 0 0 0 0\n", "line 4: the position and release time \"0 0 0 0 0\" holds more than 4 numbers"},
		{"1\n2\n1\n0 0 0 0\n", "the particle file ends before the end point and release time of the record that starts on line 1"},
		{"2\n4\n1\n0 0 0 0\n-1\n0\n", "line 5: the radius of a circle cannot be negative"},
		{"2\n4\n1\n0 0 0 0\n5\n3\n", "line 6: the plane 3 is not 0 (plan), 1 (row) or 2 (column)"},
		{"0\n1\n1\n0 0 0 0\n2\n4\n1\n0 0 0 0\n5\n", "the particle file ends before the plane of the record that starts on line 5"},
	};
	for (const auto &bad : cases)
	{
		std::string error;
		EXPECT_EQ(Read(bad.text, &error), 0) << bad.text;
		EXPECT_EQ(error, bad.error) << bad.text;
		EXPECT_EQ(overlay.Count(), 1) << bad.text;
	}
	// An empty file is a valid file of no particles: it is accepted and clears the overlay.
	EXPECT_EQ(Read(""), 1);
	EXPECT_EQ(overlay.Count(), 0);
}

TEST_F(Particles, ClonesAreOfTheirKindWithoutADevice)
{
	PARTICLE_LINE line;
	// The original is given a device so that the null device of the copy shows it was not carried
	// over.
	line.Set_Device(&device);
	line.Set_Layer_View(By_Column);
	line.Set_End_Y(30.0);
	line.Set_Count(5);
	// The caller owns the clone, hence the unique_ptr.
	std::unique_ptr<PARTICLE> copy(line.Clone());
	// The cast succeeds only if Clone, called through the line, made a whole PARTICLE_LINE and not
	// just its base part.
	PARTICLE_LINE *copied = dynamic_cast<PARTICLE_LINE *>(copy.get());
	ASSERT_NE(copied, nullptr);
	EXPECT_EQ(copied->Get_Count(), 5);
	EXPECT_EQ(copied->End_Y(), 30.0);
	EXPECT_EQ(copied->Layer_View(), By_Column);
	EXPECT_EQ(copied->Device(), nullptr);
	// For this line placed in a column, coordinate 2 is x, and setting it moves both ends to 42,
	// so the line stays within one column plane.
	copied->Set_Coordinate(2, 42.0);
	EXPECT_EQ(copied->X(), 42.0);
	EXPECT_EQ(copied->End_X(), 42.0);
	PARTICLE single;
	std::unique_ptr<PARTICLE> one(single.Clone());
	EXPECT_EQ(one->Get_Count(), 1);
	EXPECT_EQ(one->Kind(), PARTICLE::SINGLE);
}
