// Text labels with the program's stroke font: their box, their drawing at upright angles
// and the pick, select, drag, drop and cancel events.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>

#include "graphics/labelobj.h"
#include "kit/ui_evt.h"
#include "primfix.h"

namespace
{
// Compares the calls that reach a recording device, kept as strings, with strings built from the
// label's record. Record makes the data, Show puts the label on the device and works out its box,
// and Draw or Event then fills the log. The corners in the record are shared state: Compute_Box
// and the events change them, and Box turns their present values into the expected polygon call.
// World y runs up and device y runs down over 100 units, so world 40 is device 60.
const double PI = 3.14159265358979323846;

// Logs text as one call instead of its strokes.
class LABEL_DEVICE : public RECORDING_DEVICE
{
public:
	void Text(int x, int y, const char *text, int colour_, int angle, int, unsigned char xor_mode_,
		unsigned char width) override
	{
		// The tests look for parts of this string, such as ' a78 ', and for its tail, so the order
		// and spacing of the fields matter.
		Log(Gv_Format("Text %d %d '%s' c%d a%d x%d w%d", x, y, text, colour_, angle, xor_mode_, width));
	}
	void Make_DXF() { type = DEVICE_DXF; }
};

LABEL_RECORD Record(const char *text, double x, double y, double angle, int colour = 4)
{
	LABEL_RECORD record;
	// Zeroing leaves transparent at 0, so a label has its background unless a test sets the field.
	std::memset(&record, 0, sizeof record);
	std::strncpy(record.text, text, LABEL_TEXT_LENGTH);
	record.x = x;
	record.y = y;
	record.angle = angle;
	record.colour = colour;
	return record;
}

// Reads the corners as they are at the time of the call. To compare with an image drawn before a
// move, the string has to be built before the move.
std::string Box(const LABEL_RECORD &record, int colour, int fill, int xor_mode)
{
	std::string s = "I_Polygon";
	for (const LABEL_CORNER &c : record.box)
		s += Gv_Format(" %d,%d", c.x, c.y);
	return s + Gv_Format(" c%d f%d x%d", colour, fill, xor_mode);
}

UI_EVENT At(int type, int x, int y)
{
	return UI_EVENT(type, 0, UI_POSITION{x, y});
}

class LABELS : public PRIMITIVE_FIXTURE<LABEL_DEVICE>
{
protected:
	void SetUp() override
	{
		PRIMITIVE_FIXTURE<LABEL_DEVICE>::SetUp();
		device.Set_Text_Height(10.0f);
		device.Set_Text_Width(6.0f);
		// The expected corners rest on this height: a centre at 60 gives edges at 55 and 65.
		ASSERT_EQ(device.Text_Height("H"), 10);
	}
	// A shown label on the device with its box worked out.
	void Show(LABEL_OBJECT &label)
	{
		// Replaces all flags, so the label is neither moving nor in exclusive-or mode. The device
		// has to be attached before Compute_Box, which takes the text's width and height from it.
		label.flags = GRAPHIC_SHOWN;
		Attach(label);
		label.Compute_Box();
	}
};
}

TEST(LabelRecord, HoldsItsFieldsWhereTheRecordPutsThem)
{
	// Pins the binary layout: a field added, reordered or packed differently shows up here as a
	// moved offset or a changed size.
	EXPECT_EQ(sizeof(LABEL_RECORD), 128u);
	EXPECT_EQ(offsetof(LABEL_RECORD, angle), 40u);
	EXPECT_EQ(offsetof(LABEL_RECORD, x), 48u);
	EXPECT_EQ(offsetof(LABEL_RECORD, y), 56u);
	EXPECT_EQ(offsetof(LABEL_RECORD, box), 64u);
	EXPECT_EQ(offsetof(LABEL_RECORD, colour), 112u);
	EXPECT_EQ(offsetof(LABEL_RECORD, transparent), 116u);
}

TEST_F(LABELS, TheBoxRunsAlongTheTextWithAPeriodOfMargin)
{
	LABEL_RECORD record = Record("10.5", 50, 40, 0.0);
	LABEL_OBJECT label(&record, 0);
	Attach(label);
	label.Compute_Box();
	const int w = device.Text_Width("10.5") + device.Text_Width(".");
	// With a period of no width the box would be as wide as the text, and the margin would go
	// untested.
	ASSERT_GT(device.Text_Width("."), 0);
	// Centre (50, 60) in device units; H = 10.
	const int left = static_cast<int>(50 - 0.5 * w), right = static_cast<int>(50 - 0.5 * w + w);
	const LABEL_CORNER want[5] = {{left, 55}, {right, 55}, {right, 65}, {left, 65}, {left, 55}};
	for (int i = 0; i < 5; ++i)
	{
		EXPECT_EQ(record.box[i].x, want[i].x) << i;
		EXPECT_EQ(record.box[i].y, want[i].y) << i;
	}

	// Turned a quarter: the box stands upright, its long side along the device's y.
	record.angle = 0.5 * PI;
	label.Compute_Box();
	EXPECT_EQ(record.box[0].x, 45);
	EXPECT_EQ(record.box[1].x, 45);
	EXPECT_EQ(record.box[2].x, 55);
	// The first side runs from the larger to the smaller device y, so the turned text reads up the
	// screen.
	EXPECT_EQ(record.box[0].y - record.box[1].y, w);
	EXPECT_EQ(record.box[4].x, record.box[0].x);
	EXPECT_EQ(record.box[4].y, record.box[0].y);
}

TEST_F(LABELS, TextIsNeverDrawnUpsideDown)
{
	struct CASE
	{
		double angle;
		int degrees;
	};
	// 0.7 PI is 126 degrees and gets a half turn to 306, and -90 becomes 90. 108 and -72 lean less
	// far past upright and stay as they are.
	const CASE cases[] = {{0.0, 0}, {0.7 * PI, 306}, {-0.5 * PI, 90}, {0.6 * PI, 108}, {-0.4 * PI, -72}};
	for (const CASE &c : cases)
	{
		SCOPED_TRACE(c.angle);
		LABEL_RECORD record = Record("A", 50, 50, c.angle);
		// Without a background the text is the only call in the log.
		record.transparent = 1;
		LABEL_OBJECT label(&record, 0);
		Show(label);
		// Working out the box has already set the device's text angle, before anything is drawn.
		EXPECT_EQ(device.Text_Angle(), static_cast<float>(c.degrees));
		Calls().clear();
		label.Draw();
		ASSERT_EQ(Calls().size(), 1u);
		EXPECT_NE(Calls()[0].find(Gv_Format(" a%d ", c.degrees)), std::string::npos) << Calls()[0];
	}
}

TEST_F(LABELS, AVisibleLabelIsCentredOnItsPointOverItsBackgroundBox)
{
	LABEL_RECORD record = Record("10.5", 50, 40, 0.0, 4);
	LABEL_OBJECT label(&record, 0);
	Show(label);
	label.Draw();
	const int t = device.Text_Width("10.5");
	// The background comes first, or it would cover the text. The text starts half its own width
	// left of the centre, without the box's margin, and its y of 65 is the lower edge of the box.
	EXPECT_EQ(Calls(), (std::vector<std::string>{Box(record, 15, 1, 0),
						   Gv_Format("Text %d 65 '10.5' c4 a0 x0 w1", static_cast<int>(50 - 0.5 * t))}));
}

TEST_F(LABELS, TheDisplayAngleFollowsTheViewsFactors)
{
	device.Set_Y_Factor(5.0);
	LABEL_RECORD record = Record("A", 50, 50, 0.25 * PI);
	record.transparent = 1;
	LABEL_OBJECT label(&record, 0);
	Show(label);
	label.Draw();
	ASSERT_EQ(Calls().size(), 1u);
	// A y factor of 5 steepens the slope of 45 degrees to atan(5) = 78.69 degrees, and the
	// fraction is cut off, not rounded.
	EXPECT_NE(Calls()[0].find(" a78 "), std::string::npos) << Calls()[0];
}

TEST_F(LABELS, BackgroundFrameAndColourByState)
{
	struct CASE
	{
		const char *what;
		int dxf, transparent, flags;
		bool background, frame;
		const char *text_tail;
	};
	const CASE cases[] = {
		{"visible on the screen", 0, 0, GRAPHIC_SHOWN, true, false, "c4 a0 x0 w1"},
		{"on the DXF device never a background", 1, 0, GRAPHIC_SHOWN, false, false, "c4 a0 x0 w1"},
		{"transparent", 0, 1, GRAPHIC_SHOWN, false, false, "c4 a0 x0 w1"},
		{"hidden: drawn in the background colour", 0, 0, 0, true, false, "c15 a0 x0 w1"},
		{"moving", 0, 1, GRAPHIC_SHOWN | LABEL_MOVING | LABEL_XOR, false, true, "c4 a0 x1 w1"},
		{"hidden while moving: no exclusive-or", 0, 1, LABEL_MOVING | LABEL_XOR, false, true, "c15 a0 x0 w1"},
	};
	for (const CASE &c : cases)
	{
		SCOPED_TRACE(c.what);
		// Each case has its own device, because Make_DXF changes the type for good and the log
		// must start empty.
		LABEL_DEVICE own;
		own.Set_Draw_Region(0, 0, 100, 100);
		own.Set_World_Max(100.0, 100.0);
		own.Reset_View();
		if (c.dxf)
			own.Make_DXF();
		LABEL_RECORD record = Record("7", 50, 50, 0.0, 4);
		record.transparent = c.transparent;
		LABEL_OBJECT label(&record, 0);
		label.flags = c.flags;
		label.Set_Device(&own);
		label.Compute_Box();
		label.Draw();
		// The polygons follow the LABEL_XOR flag alone. In the last case the frame is therefore
		// still expected with x1, although the hidden label's text has x0.
		const int xor_mode = (c.flags & LABEL_XOR) ? 1 : 0;
		std::vector<std::string> want;
		if (c.background)
			want.push_back(Box(record, 15, 1, xor_mode));
		if (c.frame)
			want.push_back(Box(record, 4, 0, xor_mode));
		ASSERT_EQ(own.calls.size(), want.size() + 1);
		for (size_t i = 0; i < want.size(); ++i)
			EXPECT_EQ(own.calls[i], want[i]);
		const std::string &text = own.calls.back();
		// Only the tail is compared, since the start holds a position that depends on the width of
		// the font.
		EXPECT_EQ(text.substr(text.size() - std::strlen(c.text_tail)), c.text_tail) << text;
	}
}

TEST_F(LABELS, ATextThatFillsItsFieldIsReadNoFurther)
{
	LABEL_RECORD record = Record("", 50, 50, 0.0);
	// Fills all LABEL_TEXT_LENGTH characters, leaving no terminator among them. The closing quote
	// right behind the last A shows that reading stopped there.
	std::memset(record.text, 'A', LABEL_TEXT_LENGTH);
	record.transparent = 1;
	LABEL_OBJECT label(&record, 0);
	Show(label);
	label.Draw();
	ASSERT_EQ(Calls().size(), 1u);
	EXPECT_NE(Calls()[0].find("'" + std::string(LABEL_TEXT_LENGTH, 'A') + "'"), std::string::npos);
}

TEST_F(LABELS, ACopyHasARecordOfItsOwn)
{
	LABEL_RECORD record = Record("12", 10, 20, 0.5);
	LABEL_OBJECT original(&record, 0);
	LABEL_OBJECT copy(original, 1);
	// The copy's changes must not reach the original, so the colour is set on the copy and then
	// read from both records.
	EXPECT_NE(copy.record, &record);
	copy.Set_Colour(9);
	EXPECT_EQ(record.colour, 4);
	EXPECT_EQ(copy.record->colour, 9);
	EXPECT_STREQ(copy.record->text, "12");
	EXPECT_EQ(copy.record->angle, 0.5);
	EXPECT_EQ(copy.id, KIND_LABEL);
}

TEST_F(LABELS, SelectDragAndDropMoveTheSelectedLabelOnly)
{
	GRAPHIC_OBJECT_SET set(&layer);
	set.Set_Device(&device);
	// Records from new are passed with 1, those on the stack elsewhere with 0. The test deletes
	// neither these labels nor their records.
	LABEL_OBJECT *left = new LABEL_OBJECT(new LABEL_RECORD(Record("1", 30, 50, 0.0)), 1);
	LABEL_OBJECT *right = new LABEL_OBJECT(new LABEL_RECORD(Record("2", 70, 50, 0.0)), 1);
	for (LABEL_OBJECT *label : {left, right})
	{
		set.Objects()->Add(label);
		Show(*label);
	}
	const LABEL_RECORD &r = *right->record;
	// The set answers -2 when no label takes the event.
	EXPECT_EQ(set.Event(At(LABEL_SELECT, 50, 50)), -2); // between the two
	EXPECT_EQ(set.Event(At(LABEL_DRAG, 72, 40)), -2);   // nothing selected yet
	EXPECT_EQ(set.Event(At(LABEL_CANCEL, 0, 0)), -2);
	EXPECT_TRUE(Calls().empty());

	EXPECT_EQ(set.Event(At(LABEL_SELECT, 70, 50)), LABEL_SELECT);
	EXPECT_EQ(right->flags, GRAPHIC_SHOWN | LABEL_MOVING | LABEL_XOR);
	// Selecting makes the label transparent, so that it is dragged as a frame and text without a
	// filled box.
	EXPECT_EQ(r.transparent, 1);
	std::string erase = Box(r, 15, 1, 0);
	std::string frame = Box(r, 4, 0, 1);
	// The first two calls wipe out the normal image in the background colour, the last two draw
	// the moving one in exclusive-or.
	ASSERT_EQ(Calls().size(), 4u);
	EXPECT_EQ(Calls()[0], erase);
	EXPECT_NE(Calls()[1].find("'2' c15 a0 x0"), std::string::npos);
	EXPECT_EQ(Calls()[2], frame);
	EXPECT_NE(Calls()[3].find("'2' c4 a0 x1"), std::string::npos);

	Calls().clear();
	EXPECT_EQ(set.Event(At(LABEL_DRAG, 72, 40)), LABEL_DRAG);
	// The label's point goes to the pointer: device (72, 40) is world (72, 60).
	EXPECT_EQ(r.x, 72.0);
	EXPECT_EQ(r.y, 60.0);
	// Drawing the old frame and text a second time in exclusive-or takes them off again. The new
	// pair follows once the box has moved.
	ASSERT_EQ(Calls().size(), 4u);
	EXPECT_EQ(Calls()[0], frame); // the old image, removed
	const std::string moved_frame = Box(r, 4, 0, 1);
	EXPECT_EQ(Calls()[2], moved_frame);
	EXPECT_EQ(left->record->x, 30.0);

	Calls().clear();
	EXPECT_EQ(set.Event(At(LABEL_DROP, 74, 30)), LABEL_DROP);
	EXPECT_EQ(r.x, 74.0);
	EXPECT_EQ(r.y, 70.0);
	EXPECT_EQ(right->flags, GRAPHIC_SHOWN);
	// A drop leaves the label transparent, which is why no background box is among the three calls
	// below.
	EXPECT_EQ(r.transparent, 1);
	// The moving image goes, and the label is drawn once at its new place, normally:
	// no exclusive-or frame is left behind.
	ASSERT_EQ(Calls().size(), 3u);
	EXPECT_EQ(Calls()[0], moved_frame);
	EXPECT_NE(Calls()[1].find("'2' c4 a0 x1"), std::string::npos);
	EXPECT_NE(Calls()[2].find("'2' c4 a0 x0"), std::string::npos);
	EXPECT_EQ(set.Event(At(LABEL_CANCEL, 0, 0)), -2);
}

TEST_F(LABELS, CancelPutsTheBackgroundBack)
{
	LABEL_RECORD record = Record("3", 50, 50, 0.0);
	LABEL_OBJECT label(&record, 0);
	Show(label);
	ASSERT_EQ(label.Event(At(LABEL_SELECT, 50, 50)), LABEL_SELECT);
	Calls().clear();
	EXPECT_EQ(label.Event(At(LABEL_CANCEL, 0, 0)), LABEL_CANCEL);
	EXPECT_EQ(label.flags, GRAPHIC_SHOWN);
	EXPECT_EQ(record.transparent, 0);
	// Unlike a drop, this does not take the moving image off by a second exclusive-or: the filled
	// background box is painted over it, then the text.
	ASSERT_EQ(Calls().size(), 2u);
	EXPECT_EQ(Calls()[0], Box(record, 15, 1, 0));
}

TEST_F(LABELS, APickInsideTheBoxErasesTheLabel)
{
	LABEL_RECORD record = Record("44", 50, 50, 0.0);
	LABEL_OBJECT label(&record, 0);
	Show(label);
	EXPECT_EQ(label.Event(At(LABEL_PICK, 50, 80)), -2);
	EXPECT_TRUE(Calls().empty());
	EXPECT_EQ(label.Event(At(LABEL_PICK, 50, 52)), LABEL_PICK);
	ASSERT_EQ(Calls().size(), 2u);
	EXPECT_NE(Calls()[1].find("'44' c15"), std::string::npos);
	// The pick paints the label out in the background colour but leaves its flag at shown.
	EXPECT_EQ(label.flags, GRAPHIC_SHOWN);
	EXPECT_EQ(label.Event(UI_EVENT(10004)), -2);
}
