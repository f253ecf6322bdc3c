// The annotation dialogs as real kit windows: "Enter Text" and the settings window of each
// kind of annotation.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/cube_def.h"
#include "graphics/annotobj.h"
#include "graphics/annotwin.h"
#include "kit/kit_test.h"
#include "winrec.h"
#include "kit/uiw_button.h"
#include "kit/uiw_number.h"
#include "kit/uiw_spin.h"
#include "kit/uiw_string.h"
#include "recdev.h"
#include "widgets/c_pick.h"

namespace
{
class AnnotationDialogs : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// A skip here keeps the test body from running, so app is not used while empty. TearDown
		// still runs, and it touches the shared device pointer alone.
		if (!KIT_TEST_APPLICATION::Display_Available())
			GTEST_SKIP() << "no X display";
		app = Recording_Application(seen);
		device.Set_World_Min(0.0, 0.0);
		device.Set_World_Max(100.0, 100.0);
		device.Reset_View();
		device.Set_Draw_Region(0, 0, 100, 100);
		Set_Annotation_Device(&device);
	}
	void TearDown() override { Set_Annotation_Device(nullptr); }
	void Show(UIW_WINDOW *window)
	{
		// The window goes to the window manager and is not deleted by the tests. Clearing seen
		// after the queue is drained leaves out the events of opening, so later checks see what
		// the test itself caused.
		app->windowManager->Add(window);
		app->Drain();
		seen.clear();
	}
	void Click(UI_WINDOW_OBJECT *object)
	{
		// A failed assertion returns from this helper but not from the test that called it, so the
		// test goes on after a missing button is reported.
		ASSERT_NE(object, nullptr);
		app->Click(object);
		app->Drain();
	}
	// Buttons are looked up by their full text, including the & that marks the shortcut key.
	void Click(UIW_WINDOW *window, const char *text) { Click(KIT_TEST_APPLICATION::Find_Text(window, text)); }
	int Shown(UIW_WINDOW *window) { return app->windowManager->Is_Shown(window); }
	// Typed a few keys at a time: the queue holds a hundred events.
	void Type(UIW_WINDOW *window, const std::string &text)
	{
		// Sixty characters go in as seven pieces of 8 and one of 4, with the queue emptied after
		// each.
		for (size_t at = 0; at < text.size(); at += 8)
		{
			app->Type(text.substr(at, 8).c_str(), window);
			app->Drain();
		}
	}
	static int Has(const std::vector<std::string> &texts, const std::string &text)
	{
		// The whole text must match, so "Height" is not found in a window that shows "Height:".
		return std::find(texts.begin(), texts.end(), text) != texts.end();
	}

	std::vector<EVENT_TYPE> seen; // before the application, whose loop notes into it
	std::unique_ptr<KIT_TEST_APPLICATION> app;
	WORLD_VIEW view;
	RECORDING_DEVICE device{&view};
};
} // namespace

TEST_F(AnnotationDialogs, EnterTextGivesTheTextOrDropsIt)
{
	ANNOTATION_TEXT text(10.0, 10.0);
	ANNOTATION_TEXT_WINDOW *window = new ANNOTATION_TEXT_WINDOW(&text);
	Show(window);
	std::vector<std::string> texts = KIT_TEST_APPLICATION::Texts(window);
	EXPECT_TRUE(Has(texts, "Enter Text"));
	EXPECT_TRUE(Has(texts, "Enter annotation text:"));
	EXPECT_EQ(window->helpContext, 164);
	// The field takes 49 characters, however many are typed.
	app->Focus(window->Text_Field());
	Type(window, std::string(60, 'x'));
	EXPECT_EQ(std::string(window->Text_Field()->DataGet()), std::string(49, 'x'));
	window->Text_Field()->DataSet("Well field");
	Click(window, "&OK");
	EXPECT_STREQ(text.Text(), "Well field");
	EXPECT_FALSE(Shown(window));
	// The request to drop the text belongs to Cancel; OK must close the window without it.
	EXPECT_EQ(std::count(seen.begin(), seen.end(), 10108), 0);

	// Cancel leaves the text empty and asks the module to drop it.
	window = new ANNOTATION_TEXT_WINDOW(&text);
	Show(window);
	window->Text_Field()->DataSet("never");
	Click(window, "&Cancel");
	// The text still held "Well field" from the first window, so an empty text shows that Cancel
	// clears it and does not merely ignore the field.
	EXPECT_STREQ(text.Text(), "");
	EXPECT_FALSE(Shown(window));
	EXPECT_EQ(seen, (std::vector<EVENT_TYPE>{10001, S_CLOSE, 10108}));
}

TEST_F(AnnotationDialogs, EachKindHasItsLayout)
{
	ANNOTATION_ARROW arrow(1.0, 2.0);
	ANNOTATION_LINE line(1.0, 2.0);
	ANNOTATION_RECTANGLE rectangle(1.0, 2.0);
	ANNOTATION_TEXT text(1.0, 2.0);
	ANNOTATION_CIRCLE circle(1.0, 2.0);
	// Different orientations and slices make the two choices read differently: row 4, column 7,
	// and layer 1 for the shapes left as they start. No model is needed, since the wording comes
	// from the annotation.
	rectangle.Set_Orientation(1);
	rectangle.Set_Slice(4);
	circle.Set_Orientation(2);
	circle.Set_Slice(7);
	const struct
	{
		ANNOTATION_OBJECT *annotation;
		const char *title;
		UI_HELP_CONTEXT help;
		std::vector<std::string> labels;
		bool fill, angle;
		const char *one_slice, *all_slices;
	} cases[] = {
		{&arrow, "Edit Arrow Settings", 165, {"X Start:", "X Stop:", "Y Start:", "Y Stop:"}, true, false,
			"View only on layer 1", "View on all layers"},
		{&line, "Edit Line Settings", 166, {"X Start:", "X Stop:", "Y Start:", "Y Stop:"}, false, false,
			"View only on layer 1", "View on all layers"},
		{&rectangle, "Edit Rectangle Settings", 167, {"Left:", "Width:", "Top:", "Height"}, true, true,
			"View only on row 4", "View on all rows"},
		{&text, "Edit Text Settings", 168, {"Top:", "Width:", "Y Start:", "Height:"}, false, true,
			"View only on layer 1", "View on all layers"},
		{&circle, "Edit Circle Settings", 169, {"X Center:", "Radius:", "Y Center:"}, true, false,
			"View only on column 7", "View on all columns"},
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.title);
		UIW_WINDOW *window = c.annotation->Edit_Settings();
		// Edit_Settings returns a plain window, so the cast both checks the type and gives access
		// to the fields.
		auto *settings = dynamic_cast<ANNOTATION_SETTINGS_WINDOW *>(window);
		ASSERT_NE(settings, nullptr);
		Show(window);
		std::vector<std::string> texts = KIT_TEST_APPLICATION::Texts(window);
		EXPECT_STREQ(window->Title_Text(), c.title);
		EXPECT_EQ(window->helpContext, c.help);
		for (const std::string &label : c.labels)
			EXPECT_TRUE(Has(texts, label)) << label;
		for (const char *common : {"Color:", "Thickness:", "&OK", "&Cancel", "&Help"})
			EXPECT_TRUE(Has(texts, common)) << common;
		// A field that a kind does not have is null, so callers must test for it before use.
		EXPECT_EQ(settings->Fill_Box() != nullptr, c.fill);
		EXPECT_EQ(settings->Angle_Field() != nullptr, c.angle);
		EXPECT_EQ(settings->Text_Field() != nullptr, c.annotation == &text);
		EXPECT_STREQ(settings->One_Slice_Choice()->DataGet(), c.one_slice);
		EXPECT_STREQ(settings->All_Slices_Choice()->DataGet(), c.all_slices);
		// A new annotation is not set for all slices, so the choice of one slice is the one
		// selected.
		EXPECT_TRUE(settings->One_Slice_Choice()->woStatus & WOS_SELECTED);
		EXPECT_EQ(settings->Width_Field()->Get_Value(), 1);
		Click(window, "&Cancel");
		EXPECT_FALSE(Shown(window));
	}
}

TEST_F(AnnotationDialogs, ACircleTakesItsRadiusToTheRight)
{
	ANNOTATION_CIRCLE circle(20.0, 30.0);
	circle.Set_Second(23.0, 34.0);
	circle.Set_Line_Width(2);
	auto *window = static_cast<ANNOTATION_SETTINGS_WINDOW *>(circle.Edit_Settings());
	Show(window);
	// The second point is 3 across and 4 up from the centre, which gives a radius of 5.
	EXPECT_EQ(window->Real_Field(1)->Get_Value(), 5.0);
	EXPECT_EQ(window->Width_Field()->Get_Value(), 2);
	window->Real_Field(1)->DataSet("10");
	window->Colour_Pick()->Set_Color(4);
	device.calls.clear();
	Click(window, "&OK");
	EXPECT_FALSE(Shown(window));
	// The settings keep a radius, not a direction, so OK puts the second point level with the
	// centre: 20 + 10 = 30 in x and 30 in y.
	EXPECT_EQ(circle.X2(), 30.0);
	EXPECT_EQ(circle.Y2(), 30.0);
	EXPECT_EQ(circle.Colour(), 4);
	// The old picture is painted over in the background colour, the new one drawn.
	ASSERT_EQ(device.calls.size(), 4u);
	EXPECT_EQ(device.calls[0], "I_Circle 20 70 0 360 5 c15 f0 x0");
	EXPECT_EQ(device.calls[3], "I_Circle 20 70 0 360 11 c4 f0 x0");
}

TEST_F(AnnotationDialogs, ARectangleRefusesANegativeWidthWhereAnArrowTakesAnyPoint)
{
	ANNOTATION_RECTANGLE rectangle(10.0, 20.0);
	rectangle.Set_Second(30.0, 40.0);
	auto *window = static_cast<ANNOTATION_SETTINGS_WINDOW *>(rectangle.Edit_Settings());
	Show(window);
	// The field shows a width, not a coordinate: 30 - 10 = 20.
	EXPECT_EQ(window->Real_Field(1)->Get_Value(), 20.0);
	window->Real_Field(1)->DataSet("-5");
	// The answer is prepared before the click, because the refusal brings up a modal message while
	// the click is being handled.
	app->Answer_Modal(DLG_OK);
	Click(window, "&OK");
	// A refused value leaves the window open and the rectangle as it was, and the field returns to
	// the width of 20.
	EXPECT_TRUE(Shown(window));
	EXPECT_EQ(rectangle.X2(), 30.0);
	EXPECT_EQ(window->Real_Field(1)->Get_Value(), 20.0);
	window->Real_Field(1)->DataSet("5");
	window->Angle_Field()->Set_Value(45);
	window->Fill_Box()->woStatus &= ~WOS_SELECTED;
	Click(window, "&OK");
	EXPECT_FALSE(Shown(window));
	// The width is added to the left side, 10 + 5 = 15; the height was not edited, so the other
	// side stays at 40.
	EXPECT_EQ(rectangle.X2(), 15.0);
	EXPECT_EQ(rectangle.Y2(), 40.0);
	EXPECT_EQ(rectangle.Angle(), 45);
	EXPECT_FALSE(rectangle.Filled());

	ANNOTATION_ARROW arrow(10.0, 20.0);
	auto *arrow_window = static_cast<ANNOTATION_SETTINGS_WINDOW *>(arrow.Edit_Settings());
	Show(arrow_window);
	// An arrow's fields hold the points themselves: 0 and 1 are the x values, 2 and 3 the y
	// values. Field 2 is left alone, which is why Y1 is still 20.
	arrow_window->Real_Field(0)->DataSet("-5");
	arrow_window->Real_Field(1)->DataSet("-7.5");
	arrow_window->Real_Field(3)->DataSet("-1e6");
	Click(arrow_window, "&OK");
	EXPECT_FALSE(Shown(arrow_window));
	EXPECT_EQ(arrow.X1(), -5.0);
	EXPECT_EQ(arrow.Y1(), 20.0);
	EXPECT_EQ(arrow.X2(), -7.5);
	EXPECT_EQ(arrow.Y2(), -1e6);
}

TEST_F(AnnotationDialogs, ViewOnAllRowsShowsItOnEveryRowAndNotInPlan)
{
	MODEL_DOMAIN domain(2, 3, 2, 0.0, 0.0, 0.0, 10.0, 10.0, 5.0);
	ANNOTATION_LAYER layer;
	layer.Set_Domain(&domain);
	domain.Set_View_Mode(By_Row);
	layer.Set_Show_By(By_Row);
	ANNOTATION_LINE *line = new ANNOTATION_LINE(1.0, 1.0);
	line->Set_Slice(layer.Current_Slice());
	// Add gives the line the row orientation of the view. The settings window takes its wording
	// from it, so the line must be added before the window is made.
	layer.Add(line);
	auto *window = static_cast<ANNOTATION_SETTINGS_WINDOW *>(line->Edit_Settings());
	Show(window);
	EXPECT_STREQ(window->All_Slices_Choice()->DataGet(), "View on all rows");
	Click(window->All_Slices_Choice());
	Click(window, "&OK");
	EXPECT_TRUE(line->All_Slices());
	// The line was made on one row, so being shown on all three follows from the choice and not
	// from its slice.
	for (int row = 0; row < 3; ++row)
	{
		domain.Set_Current_Row(row);
		EXPECT_TRUE(layer.Shown(line)) << row;
	}
	// Spanning all slices works within the line's own orientation; in plan view it is hidden.
	domain.Set_View_Mode(By_Layer);
	layer.Set_Show_By(By_Layer);
	EXPECT_FALSE(layer.Shown(line));
}

TEST_F(AnnotationDialogs, TheTextSettingsTake49Characters)
{
	ANNOTATION_TEXT text(1.0, 2.0);
	text.Set_Text("old");
	auto *window = static_cast<ANNOTATION_SETTINGS_WINDOW *>(text.Edit_Settings());
	Show(window);
	EXPECT_STREQ(window->Text_Field()->DataGet(), "old");
	app->Focus(window->Text_Field());
	Type(window, std::string(55, 'y'));
	Click(window, "&OK");
	// Typing continues after the three letters already there, so 46 of the 55 typed characters fit
	// before the limit of 49.
	EXPECT_EQ(std::string(text.Text()), "old" + std::string(46, 'y'));
}

TEST_F(AnnotationDialogs, TheSpinStepsInsideItsRange)
{
	int value = 355;
	UIW_SPIN_CONTROL spin(0, 0, 6, &value, "0..360", 5);
	// From 355 a step of 5 reaches the upper end, and a further step stays at 360 where it might
	// have gone to 365 or wrapped round to 0.
	EXPECT_EQ(spin.Step(1), 360);
	EXPECT_EQ(spin.Step(1), 360);
	EXPECT_EQ(spin.Step(-1), 355);
	// The spin is in no window, so the key press is built by hand and given to it directly. The
	// down key acts as one step back, from 355 to 350.
	UI_EVENT down(E_MSWINDOWS);
	down.message.message = WM_KEYDOWN;
	down.message.wParam = VK_DOWN;
	spin.Event(down);
	EXPECT_EQ(spin.Get_Value(), 350);
}
