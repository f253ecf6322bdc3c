// Annotations: the annotation file's records, the shapes as they draw through a recording
// device, hits and boxes, and the layer that shows, finds and erases the annotations of the
// slice in view.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/cube_def.h"
#include "kit/ui_win.h"
#include "graphics/annotobj.h"
#include "recdev.h"
#include "written.h"

namespace
{
// A file holding the text, open for reading.
struct TEXT_FILE
{
	// The stream reads the bytes of the member string in place, so text must stay unchanged while
	// file is open. A copy of the struct would close the same file twice; the tests make one per
	// source.
	explicit TEXT_FILE(const std::string &text_) : text(text_)
	{
		file = fmemopen(text.data(), text.size(), "r");
	}
	~TEXT_FILE() { std::fclose(file); }
	std::string text;
	FILE *file;
};

// Three layers, three columns and two rows of 40; one world unit is one device unit, with
// device y running down from 100.
class Annotations : public ::testing::Test
{
protected:
	// Declaration order matters here: device takes the address of view, and layer is later given
	// pointers to domain and device, so layer is destroyed before the things it points to.
	WORLD_VIEW view;
	RECORDING_DEVICE device{&view};
	MODEL_DOMAIN domain{3, 2, 3, 0.0, 0.0, 0.0, 40.0, 40.0, 10.0};
	ANNOTATION_LAYER layer;

	UI_DISPLAY *saved_display = nullptr;

	void SetUp() override
	{
		// Hits are measured with the tolerance of no display: four device units.
		saved_display = UI_WINDOW_OBJECT::display;
		UI_WINDOW_OBJECT::display = nullptr;
		device.Set_World_Min(0.0, 0.0);
		device.Set_World_Max(100.0, 100.0);
		device.Reset_View();
		// A region of 100 by 100 for a world of 100 by 100 keeps the scale at one. World (30, 10)
		// therefore lies at device (30, 90), which is how the device points in the hit tests are
		// worked out.
		device.Set_Draw_Region(0, 0, 100, 100);
		layer.Set_Domain(&domain);
		layer.Set_Device(&device);
		// Shapes built on the stack belong to no layer and Draw takes no device, so they reach the
		// recorder through this shared pointer.
		Set_Annotation_Device(&device);
	}
	void TearDown() override
	{
		// The device dies with the fixture, so the shared pointer must be dropped before then.
		Set_Annotation_Device(nullptr);
		UI_WINDOW_OBJECT::display = saved_display;
	}
	std::vector<std::string> Drawn(ANNOTATION_OBJECT &annotation)
	{
		// Clearing first makes the result hold the calls of this one Draw, without what an earlier
		// drawing or erasing left behind.
		device.calls.clear();
		annotation.Draw();
		return device.calls;
	}
	// A finished annotation as the tools leave it: added to the layer in the view.
	template <class KIND> KIND *Add(double x1, double y1, double x2, double y2)
	{
		// The annotation is handed to the layer and not deleted here. Its slice is set by hand,
		// while its orientation comes from Add, which also puts the corners of boxes in ascending
		// order.
		KIND *annotation = new KIND(x1, y1);
		annotation->Set_Second(x2, y2);
		annotation->Set_Slice(layer.Current_Slice());
		layer.Add(annotation);
		return annotation;
	}
	std::string File_Of_Layer()
	{
		return Written([this](FILE *file) { layer.Write(file); });
	}
	void View(int by)
	{
		// The domain and the layer each keep the view mode, so both must be switched together;
		// Current_Slice and Find depend on them agreeing.
		domain.Set_View_Mode(static_cast<uint8_t>(by));
		layer.Set_Show_By(static_cast<unsigned char>(by));
	}
};
} // namespace

// The kind comes first, then the two points, then slice, orientation, line width, angle, colour
// and flags. A text has one more line for its words.
TEST_F(Annotations, ARecordIsWrittenAsTheFileLaysItOut)
{
	// The corners are given as (30, 40) and (10, 20), but the file shows 10 20 30 40 because
	// adding the rectangle to the layer sorted them. The closing 2 is the filled flag a new
	// rectangle starts with.
	ANNOTATION_RECTANGLE *rectangle = Add<ANNOTATION_RECTANGLE>(30.0, 40.0, 10.0, 20.0);
	EXPECT_EQ(rectangle->Slice(), 1); // the top layer of three
	EXPECT_EQ(File_Of_Layer(), "4\n10.000000 20.000000 30.000000 40.000000 \n1 0 1 0 0 2\n");

	ANNOTATION_TEXT *text = Add<ANNOTATION_TEXT>(1.5, 2.25, 7.0, 3.0);
	text->Set_Text("Well field");
	text->Set_Colour(12);
	text->Set_Angle(-45);
	text->Set_Line_Width(3);
	text->Set_All_Slices(1);
	// Written by the annotation itself, not through the layer, so the rectangle is not in the
	// output. The final 4 is the flag for all slices; a text does not start filled.
	EXPECT_EQ(Written([text](FILE *file) { text->Write(file); }),
		"5\n1.500000 2.250000 7.000000 3.000000 \n1 0 3 -45 12 4\nWell field\n");
}

TEST_F(Annotations, EveryKindReadsBackAsItWasWritten)
{
	std::vector<std::unique_ptr<ANNOTATION_OBJECT>> kinds;
	kinds.emplace_back(new ANNOTATION_LINE(1.0, 2.0));
	kinds.emplace_back(new ANNOTATION_ARROW(-3.5, 4.0));
	kinds.emplace_back(new ANNOTATION_CIRCLE(50.0, 50.0));
	kinds.emplace_back(new ANNOTATION_RECTANGLE(0.125, 0.25));
	ANNOTATION_TEXT *text = new ANNOTATION_TEXT(9.0, 8.0);
	text->Set_Text("Pumping well PW-1");
	kinds.emplace_back(text);
	int n = 0;
	for (auto &a : kinds)
	{
		// Counting n from 1 to 5 gives most fields of a record values that differ from one
		// another, so two fields swapped in reading would show. The second kind, for example, gets
		// slice 2, width 3, angle 10 and colour 8.
		++n;
		a->Set_Second(a->X1() + n, a->Y1() - n);
		a->Set_Slice(n);
		a->Set_Orientation(static_cast<signed char>(n % 3));
		a->Set_Line_Width(static_cast<unsigned char>(n + 1));
		a->Set_Angle(5 * n);
		a->Set_Colour(static_cast<unsigned char>(n + 6));
		a->Set_All_Slices(n % 2);
	}
	// Each shape writes itself, which passes by the layer's check on slices. That matters because
	// n reaches 4 and 5, more than the model has in any direction.
	std::string file = Written([&kinds](FILE *f) {
		for (auto &a : kinds)
			a->Write(f);
	});
	TEXT_FILE source(file);
	for (auto &a : kinds)
	{
		SCOPED_TRACE(static_cast<int>(a->Kind()));
		// All five records are read from one stream, so a reader that took a line too many or too
		// few would spoil the record after it.
		std::unique_ptr<ANNOTATION_OBJECT> back(Make_Annotation(source.file));
		ASSERT_NE(back, nullptr);
		EXPECT_EQ(back->Kind(), a->Kind());
		EXPECT_EQ(Written([&back](FILE *f) { back->Write(f); }), Written([&a](FILE *f) { a->Write(f); }));
		EXPECT_EQ(back->Flags(), a->Flags());
		EXPECT_EQ(back->Orientation(), a->Orientation());
	}
	// A null result ends the reading here, and at_end tells that the file ran out.
	int at_end = 0;
	EXPECT_EQ(Make_Annotation(source.file, &at_end), nullptr);
	EXPECT_EQ(at_end, 1);
}

TEST_F(Annotations, ReadingSkipsWhatIsNoAnnotationAndKeepsWhatCameBeforeACutRecord)
{
	const std::string line = "1\n0.000000 0.000000 10.000000 10.000000 \n1 0 1 0 0 0\n";
	// The counts show how far damage spreads. Two coordinates where four belong do not borrow from
	// the line below, so the good record that follows is still read and the count is 1.
	const struct
	{
		const char *what;
		std::string file;
		size_t count;
	} cases[] = {
		{"a kind 7 is skipped", "7\n" + line, 1},
		{"so is a line of no number", "notes\n" + line + line, 2},
		{"a record cut short keeps those before it", line + "4\n1.0 2.0 3.0 4.0 \n", 1},
		{"a text without its text line", line + "5\n1.0 2.0 3.0 4.0 \n1 0 1 0 0 0\n", 1},
		{"a record whose numbers are missing", "4\n1.0 2.0 \n1 0 1 0 0 0\n" + line, 1},
		{"a record with a letter in a number is left out alone", line + "1\n1.0 2O.0 3.0 4.0 \n1 0 1 0 0 0\n" + line, 2},
		{"and so is one with letters after a setting", line + "1\n1.0 2.0 3.0 4.0 \n1 0 1 0 0 0x\n" + line, 2},
		{"lines ending in CR LF", "1\r\n0.0 0.0 1.0 1.0 \r\n1 0 1 0 0 0\r\n", 1},
		{"an empty file", "", 0},
	};
	for (const auto &c : cases)
	{
		TEXT_FILE source(c.file);
		// Read replaces what the layer held. The counts would otherwise add up from case to case.
		layer.Read(source.file);
		EXPECT_EQ(static_cast<size_t>(layer.Annotations().Count()), c.count) << c.what;
	}
	layer.Read(nullptr);
	EXPECT_EQ(layer.Annotations().Count(), 0);
}

TEST_F(Annotations, TextsKeep49Characters)
{
	std::string long_text(60, 'w');
	// The limit counts bytes. After 48 letters a two-byte character would end at byte 50 and is
	// dropped; after 47 it ends at byte 49 and is kept, while a three-byte one would again reach
	// 50.
	const struct
	{
		std::string file_text;
		std::string read;
	} cases[] = {{std::string(49, 'a'), std::string(49, 'a')}, {long_text, std::string(49, 'w')}, {"", ""},
		// 49 bytes: a character that would end past them is left out whole.
		{std::string(48, 'a') + "\xC3\xA4" "b", std::string(48, 'a')},
		{std::string(47, 'a') + "\xE2\x82\xAC", std::string(47, 'a')},
		{std::string(47, 'a') + "\xC3\xA4", std::string(47, 'a') + "\xC3\xA4"}};
	for (const auto &c : cases)
	{
		// A line record follows the text. The count of 2 proves that the whole text line was
		// consumed, even when 60 characters were cut to 49; a leftover tail would otherwise be
		// taken for the next record.
		TEXT_FILE source("5\n0.0 0.0 10.0 10.0 \n1 0 1 0 0 0\n" + c.file_text + "\n1\n0.0 0.0 1.0 1.0 \n1 0 1 0 0 0\n");
		layer.Read(source.file);
		ASSERT_EQ(layer.Annotations().Count(), 2) << c.file_text;
		EXPECT_EQ(static_cast<ANNOTATION_TEXT *>(layer.Annotations().First())->Text(), c.read);
	}
	ANNOTATION_TEXT text(0.0, 0.0);
	text.Set_Text(long_text.c_str());
	EXPECT_EQ(std::string(text.Text()), std::string(49, 'w'));
	// A text is one line of the file.
	text.Set_Text("first\nsecond");
	// A line break kept in the text would put "second" where the file expects the kind of the next
	// record.
	EXPECT_STREQ(text.Text(), "first");
	std::string written = Written([&text](FILE *f) { text.Write(f); });
	TEXT_FILE source(written);
	std::unique_ptr<ANNOTATION_OBJECT> back(Make_Annotation(source.file));
	ASSERT_NE(back, nullptr);
	EXPECT_STREQ(static_cast<ANNOTATION_TEXT *>(back.get())->Text(), "first");
}

TEST_F(Annotations, OnlyAnnotationsOfSlicesThatStillExistAreWritten)
{
	// The model has three layers, two rows and three columns, and orientations 0, 1 and 2 stand
	// for them in that order. Slices count from 1, so row 2 is written and row 3 is not;
	// orientations 5 and -1 match no direction.
	const struct
	{
		int orientation, slice;
		bool written;
	} cases[] = {{0, 3, true}, {0, 4, false}, {1, 2, true}, {1, 3, false}, {2, 3, true}, {2, 4, false}, {5, 1, false},
		{-1, 1, false}};
	for (const auto &c : cases)
	{
		// Reading no file empties the layer. Without it the line of the first case, which is
		// written, would make the second case's file non-empty as well.
		layer.Read(nullptr);
		ANNOTATION_LINE *line = new ANNOTATION_LINE(0.0, 0.0);
		// The line goes straight into the list, because the layer's own Add would give it the
		// orientation of the view in place of the one under test.
		layer.Annotations().Add(line);
		line->Set_Orientation(static_cast<signed char>(c.orientation));
		line->Set_Slice(c.slice);
		EXPECT_EQ(!File_Of_Layer().empty(), c.written) << c.orientation << " " << c.slice;
	}
}

TEST_F(Annotations, ShapesStartAsTheirToolsMakeThem)
{
	EXPECT_EQ(ANNOTATION_RECTANGLE(1.0, 2.0).Flags(), ANNOTATION_FILLED);
	EXPECT_EQ(ANNOTATION_ARROW(1.0, 2.0).Flags(), ANNOTATION_FILLED);
	EXPECT_EQ(ANNOTATION_CIRCLE(1.0, 2.0).Flags(), 0);
	EXPECT_EQ(ANNOTATION_LINE(1.0, 2.0).Flags(), 0);
	ANNOTATION_TEXT text(1.0, 2.0);
	EXPECT_EQ(text.Flags(), 0);
	EXPECT_STREQ(text.Text(), "");
	EXPECT_EQ(text.Slice(), 1);
	EXPECT_EQ(text.Colour(), 0);
	EXPECT_EQ(text.Line_Width(), 1);
	// The second point starts on the first, so a shape has no size until Set_Second is called.
	EXPECT_EQ(text.X2(), 1.0);
	EXPECT_EQ(text.Y2(), 2.0);
}

TEST_F(Annotations, FilledShapesAreOutlinesWhileRubberBanding)
{
	ANNOTATION_RECTANGLE rectangle(10.0, 20.0);
	rectangle.Set_Second(30.0, 40.0);
	// A filled shape is one closed polygon that repeats its first point. Rubber banding replaces
	// it by four separate lines, although the filled flag stays set.
	EXPECT_EQ(Drawn(rectangle), std::vector<std::string>{"Polygon 10,20 30,20 30,40 10,40 10,20 c0 f1 x0"});
	rectangle.Set_Rubber_Band(1);
	rectangle.Set_Colour(13);
	EXPECT_EQ(Drawn(rectangle), (std::vector<std::string>{"Line 10 20 30 20 c13 w1 x1", "Line 30 20 30 40 c13 w1 x1",
									"Line 30 40 10 40 c13 w1 x1", "Line 10 40 10 20 c13 w1 x1"}));

	// The arrow's tip is its first point. The shaft starts at x 3, where the head ends, so the two
	// do not overlap.
	ANNOTATION_ARROW arrow(0.0, 0.0);
	arrow.Set_Second(10.0, 0.0);
	EXPECT_EQ(Drawn(arrow),
		(std::vector<std::string>{"Line 3 0 10 0 c0 w1 x0", "Polygon 0,0 3,1.5 3,-1.5 0,0 c0 f1 x0"}));
	arrow.Set_Filled(0);
	EXPECT_EQ(Drawn(arrow), (std::vector<std::string>{"Line 3 0 10 0 c0 w1 x0", "Line 0 0 3 1.5 c0 w1 x0",
								"Line 3 1.5 3 -1.5 c0 w1 x0", "Line 3 -1.5 0 0 c0 w1 x0"}));

	ANNOTATION_LINE line(5.0, 6.0);
	line.Set_Second(7.0, 8.0);
	line.Set_Line_Width(2);
	EXPECT_EQ(Drawn(line), std::vector<std::string>{"Line 7 8 5 6 c0 w2 x0"});
}

TEST_F(Annotations, ACircleDrawsOneRingPerUnitOfItsWidth)
{
	// The radius is the distance between the points, here 10. Width 3 adds rings outward at 11 and
	// 12, while a filled circle or one in rubber banding is drawn once at radius 10.
	ANNOTATION_CIRCLE circle(50.0, 50.0);
	circle.Set_Second(60.0, 50.0);
	circle.Set_Line_Width(3);
	EXPECT_EQ(Drawn(circle), (std::vector<std::string>{"I_Circle 50 50 0 360 10 c0 f0 x0",
								 "I_Circle 50 50 0 360 11 c0 f0 x0", "I_Circle 50 50 0 360 12 c0 f0 x0"}));
	circle.Set_Filled(1);
	EXPECT_EQ(Drawn(circle), std::vector<std::string>{"I_Circle 50 50 0 360 10 c0 f1 x0"});
	circle.Set_Rubber_Band(1);
	EXPECT_EQ(Drawn(circle), std::vector<std::string>{"I_Circle 50 50 0 360 10 c0 f0 x1"});
}

TEST_F(Annotations, ATextIsFittedIntoItsBox)
{
	// The box is 30 wide and 12 high, so three characters get 10 units each.
	ANNOTATION_TEXT text(10.0, 20.0);
	text.Set_Second(40.0, 32.0);
	EXPECT_TRUE(Drawn(text).empty()); // no text, nothing drawn
	text.Set_Text("abc");
	text.Set_Colour(4);
	std::vector<std::string> calls = Drawn(text);
	ASSERT_FALSE(calls.empty());
	EXPECT_EQ(calls[0].find("I_Line"), 0u);
	// The device keeps the colour and text size of the last drawing, so asking it afterwards
	// reveals what Draw chose.
	EXPECT_EQ(device.Colour(), 4);
	// Twelve device units high, ten wide a character; written from the box's lower left.
	EXPECT_NEAR(device.Text_Height("abc"), 12, 1);
	EXPECT_NEAR(device.Text_Width(" "), 10, 1);
	EXPECT_EQ(device.Text_Y(), 80);
	// The box is shared among the characters, not the bytes: "Ölweg" is five, six wide each.
	text.Set_Text("\xC3\x96lweg");
	Drawn(text);
	// Five blanks at six units make 30. Sharing the box among the six bytes would give five units
	// each and a width of 25, outside the margin of 1.
	EXPECT_NEAR(device.Text_Width("     "), 30, 1);
}

TEST_F(Annotations, HitsLieWithinTheToleranceOfTheLinesDrawn)
{
	EXPECT_EQ(Annotation_Tolerance(), 4);
	ANNOTATION_LINE zero(10.0, 10.0);
	// A line whose points coincide is not hit, even exactly on its point.
	EXPECT_FALSE(zero.Hit(10, 90));
	ANNOTATION_LINE line(10.0, 10.0);
	line.Set_Second(50.0, 10.0);
	ANNOTATION_CIRCLE circle(50.0, 50.0);
	circle.Set_Second(60.0, 50.0);
	ANNOTATION_RECTANGLE rectangle(20.0, 20.0);
	rectangle.Set_Second(40.0, 30.0);
	// The line lies at device y 90 from x 10 to 50, so 94 and 54 are still hits and 95 and 55 are
	// not. The circle is hit at distance 14 but not at 15 or at its centre. Point (30, 75) is
	// inside the filled rectangle, five units from the nearest edge, and misses.
	const struct
	{
		ANNOTATION_OBJECT *shape;
		int x, y;
		bool hit;
	} cases[] = {{&line, 30, 90, true}, {&line, 30, 94, true}, {&line, 30, 95, false}, {&line, 54, 90, true},
		{&line, 55, 90, false}, {&circle, 60, 50, true}, {&circle, 50, 36, true}, {&circle, 50, 50, false},
		{&circle, 65, 50, false}, {&rectangle, 30, 80, true}, {&rectangle, 30, 75, false}, {&rectangle, 20, 75, true}};
	for (const auto &c : cases)
		EXPECT_EQ(c.shape->Hit(c.x, c.y) != 0, c.hit) << int(c.shape->Kind()) << " at " << c.x << "," << c.y;
	// A rectangle turned a quarter turn about its first point.
	rectangle.Set_Angle(90);
	// The turn is anticlockwise, so the rectangle now spans x 10 to 20 and y 20 to 40. Device (15,
	// 60) is world (15, 40), on its far edge; the old bottom edge at x 30 is left ten units away.
	EXPECT_FALSE(rectangle.Hit(30, 80));
	EXPECT_TRUE(rectangle.Hit(15, 60));
}

TEST_F(Annotations, AShapeIsInsideABoxWhenBothPointsAre)
{
	ANNOTATION_LINE line(10.0, 10.0);
	line.Set_Second(20.0, 20.0);
	EXPECT_TRUE(line.Inside_Box(10.0, 10.0, 20.0, 20.0));
	EXPECT_FALSE(line.Inside_Box(11.0, 10.0, 20.0, 20.0));
	// A circle is judged by its whole ring. The box from x 46 holds both of its points, yet cuts
	// the left side at 45, so it does not count as inside. Edges that just touch do.
	ANNOTATION_CIRCLE circle(50.0, 50.0);
	circle.Set_Second(55.0, 50.0);
	EXPECT_TRUE(circle.Inside_Box(45.0, 45.0, 55.0, 55.0));
	EXPECT_FALSE(circle.Inside_Box(46.0, 45.0, 55.0, 55.0));
	EXPECT_FALSE(circle.Inside_Box(45.0, 45.0, 55.0, 54.0));
}

TEST_F(Annotations, MovingAndDraggingRedrawTheShape)
{
	ANNOTATION_LINE line(10.0, 10.0);
	line.Set_Second(20.0, 30.0);
	line.Set_Rubber_Band(1);
	device.calls.clear();
	// Move_To places the first point and carries the second along by the same shift: 5.5 and 2.25
	// turn (20, 30) into (25.5, 32.25). The old place is drawn first, then the new one.
	line.Move_To(15.5, 12.25);
	EXPECT_EQ(device.calls, (std::vector<std::string>{"Line 20 30 10 10 c0 w1 x1", "Line 25.5 32.25 15.5 12.25 c0 w1 x1"}));
	// Less than a device unit: nothing moves.
	device.calls.clear();
	// Drag_To moves the second point alone. The step here is 0.4 by 0.25, so the point itself
	// keeps its value as well; the next one is 1.5 in x and takes effect.
	line.Drag_To(25.9, 32.5);
	EXPECT_TRUE(device.calls.empty());
	EXPECT_EQ(line.X2(), 25.5);
	line.Drag_To(27.0, 32.25);
	EXPECT_EQ(device.calls.size(), 2u);
	EXPECT_EQ(line.X2(), 27.0);
}

TEST_F(Annotations, OnlyTheSliceInViewIsShownFoundAndErased)
{
	ANNOTATION_LINE *here = Add<ANNOTATION_LINE>(10.0, 10.0, 50.0, 10.0);
	// Layer indices run from 0 at the bottom, slice numbers from 1 at the top: index 1 of three is
	// slice 2, index 2 is slice 1. Both lines lie at the same place, so the slice alone tells them
	// apart.
	domain.Set_Current_Layer(1);
	ANNOTATION_LINE *below = Add<ANNOTATION_LINE>(10.0, 10.0, 50.0, 10.0);
	EXPECT_EQ(below->Slice(), 2);
	domain.Set_Current_Layer(2);
	EXPECT_EQ(layer.Find(30, 90), here);
	device.calls.clear();
	layer.Draw_Layer(1);
	EXPECT_EQ(device.calls.size(), 1u);
	// A box round both erases only the one in view.
	ANNOTATION_RECTANGLE box(0.0, 0.0);
	box.Set_Second(60.0, 20.0);
	layer.Erase_In_Box(&box);
	ASSERT_EQ(layer.Annotations().Count(), 1);
	EXPECT_EQ(layer.Annotations().First(), below);
	EXPECT_EQ(layer.Find(30, 90), nullptr);
	// Shown on every layer, it is found on this one too, but never in a section.
	below->Set_All_Slices(1);
	// Find also sets what Remove_Current acts on. The failed Find in the row view below clears
	// that choice, so the line found here survives.
	EXPECT_EQ(layer.Find(30, 90), below);
	View(By_Row);
	EXPECT_EQ(layer.Find(30, 90), nullptr);
	layer.Remove_Current(); // nothing found: nothing removed
	EXPECT_EQ(layer.Annotations().Count(), 1);
}

TEST_F(Annotations, TheLayerTakesAnAnnotationIntoItsView)
{
	EXPECT_STREQ(layer.Layer_Name(), "Annotation Overlay");
	EXPECT_EQ(layer.Layer_Type(), 100);
	EXPECT_EQ(layer.Switchable(), 1);
	EXPECT_EQ(layer.Deletable(), 0);
	View(By_Column);
	domain.Set_Current_Column(1);
	EXPECT_EQ(layer.Current_Slice(), 2);
	// The x values 40 and 10 are swapped, since a text needs its box from the lower left. The
	// orientation is taken from the layer's view, as the helper does not set it.
	ANNOTATION_TEXT *text = Add<ANNOTATION_TEXT>(40.0, 30.0, 10.0, 35.0);
	EXPECT_EQ(text->Orientation(), By_Column);
	EXPECT_EQ(text->Slice(), 2);
	EXPECT_EQ(text->X1(), 10.0);
	EXPECT_EQ(text->Y1(), 30.0);
	EXPECT_EQ(text->X2(), 40.0);
	EXPECT_EQ(text->Y2(), 35.0);
	// Lines keep their direction.
	ANNOTATION_LINE *line = Add<ANNOTATION_LINE>(40.0, 30.0, 10.0, 35.0);
	EXPECT_EQ(line->X1(), 40.0);
	View(By_Row);
	domain.Set_Current_Row(0);
	// Row index 0 of two is slice 2, so rows, like layers, are numbered against their index.
	EXPECT_EQ(layer.Current_Slice(), 2);
	// The latest of two hit is found first; removing it leaves the other.
	Add<ANNOTATION_LINE>(10.0, 10.0, 50.0, 10.0);
	ANNOTATION_LINE *latest = Add<ANNOTATION_LINE>(10.0, 10.0, 50.0, 10.0);
	EXPECT_EQ(layer.Find(30, 90), latest);
	layer.Remove_Current();
	EXPECT_NE(layer.Find(30, 90), nullptr);
	EXPECT_NE(layer.Find(30, 90), latest);
}
