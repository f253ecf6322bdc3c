// The contour options window on a contour layer, driven as a user does: what OK stores,
// when it recomputes, recolours or asks for the labels again, and the shading panel.
#include "contour/cn_opts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "contour/cn_inst.h"
#include "contour/cn_layr.h"
#include "contour/cn_serv.h"
#include "graphics/draw_man.h"
#include "kit/kit_test.h"
#include "kit/uiw_string.h"
#include "layerfix.h"
#include "panelseen.h"
#include "tests/core/commaloc.h"
#include "tests/shell/windowsteps.h"
#include "tests/widgets/dialogtest.h"
#include "widgets/c_pick.h"
#include "widgets/helpbtn.h"
#include "widgets/helpsys.h"

namespace {

// Gives each test a contour layer whose lines are already drawn, an application for the options
// window, and a log of events. A test opens the window, types and clicks in it, then reads the
// result from the layer's settings and its list of line objects.
class Options : public ::testing::Test, protected LAYER_WORLD
{
protected:
	std::unique_ptr<KIT_TEST_APPLICATION> app;
	MEMORY_SOURCE source{4, 3, 2, 1, Slope};
	std::unique_ptr<TEST_CONTOURS> layer;
	RECORDING_MAIN *main = nullptr;
	std::unique_ptr<EVENT_LOG> log;

	// Without a display the skip returns before anything is built and app stays null. Otherwise
	// the order matters: the levels are fixed through the layer's calculator, so after the layer
	// is made, and before the draw, so that the first lines follow the range 5 to 25 by 10.
	void SetUp() override
	{
		if (!KIT_TEST_APPLICATION::Display_Available())
			GTEST_SKIP() << "no X display";
		app = std::make_unique<KIT_TEST_APPLICATION>();
		Build();
		layer = std::make_unique<TEST_CONTOURS>(&owner, &domain, &source);
		Fixed_Levels(Settings(), 5, 25, 10);
		layer->Set_Device(&device);
		layer->Draw_Layer(1);
		main = new RECORDING_MAIN;
		app->windowManager->Add(main);
		app->Drain();
		log = std::make_unique<EVENT_LOG>(*app);
	}
	// Runs after a skipped SetUp too, hence the null test. The log was built on the application
	// and goes before it. The application goes before the layer because a window left open was
	// given the layer's calculator.
	void TearDown() override
	{
		if (!app)
			return;
		log.reset();
		app.reset();
		layer.reset();
		Take_Down();
	}
	CN_SETTINGS *Settings() { return layer->Calculator()->Settings(); }
	// Emptying the log last makes Posted count from the moment the window stands open, without the
	// events of opening it. An accepted OK closes the window, so a test calls Open again for a new
	// pointer.
	CONTOUR_OPTIONS_DIALOG *Open(const char *name = "Equipotential Overlay")
	{
		auto *dialog = new CONTOUR_OPTIONS_DIALOG(layer->Calculator(), layer->Calculator()->Holder(), name, "m");
		app->windowManager->Add(dialog);
		app->Drain();
		log->types.clear();
		return dialog;
	}
	// The text must match the button's, ampersand included. A failed assert ends this helper, not
	// the test that called it.
	void Press(UI_WINDOW_OBJECT *dialog, const char *text)
	{
		UI_WINDOW_OBJECT *button = KIT_TEST_APPLICATION::Find_Text(dialog, text);
		ASSERT_NE(button, nullptr) << text;
		app->Click(button);
		app->Drain();
	}
	void Click(UI_WINDOW_OBJECT *object)
	{
		app->Click(object);
		app->Drain();
	}
	int Is_Open() const { return app->Find_Window("Equipotential Overlay Contour Options") != nullptr; }
	int Posted(EVENT_TYPE type) const
	{
		return static_cast<int>(std::count(log->types.begin(), log->types.end(), type));
	}
	// Gives addresses, so two equal lists mean that the layer kept its line objects instead of
	// building new ones.
	std::vector<GRAPHIC_OBJECT *> Objects()
	{
		std::vector<GRAPHIC_OBJECT *> found;
		for (GRAPHIC_OBJECT *o = layer->Objects()->First(); o; o = layer->Objects()->Next())
			found.push_back(o);
		return found;
	}
};

// A name that already ends in "Contours" gets just "Options" added, and an empty name leaves no
// space in front.
TEST_F(Options, TitlesByTheLayersName)
{
	EXPECT_EQ(Contour_Options_Title("Equipotential Overlay"), "Equipotential Overlay Contour Options");
	EXPECT_EQ(Contour_Options_Title("Head Contours"), "Head Contours Options");
	EXPECT_EQ(Contour_Options_Title(""), "Contour Options");
	CONTOUR_OPTIONS_DIALOG *dialog = Open();
	std::vector<std::string> texts = KIT_TEST_APPLICATION::Texts(dialog);
	for (const char *text : {"Equipotential Overlay Contour Options", "Minimum:", "Maximum:", "Interval:", "m",
			 "&Reset", "Labels:", "decimals", "Contour color", "Contouring resolution/Speed",
			 "Automatic reset minimum, maximum and interval values", "Automatic contour levels",
			 "Custom contour levels", "Color shading", "&OK", "&Cancel"})
		EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
	EXPECT_EQ(dialog->Resolution()->Choice_Count(), 5);
	// The custom list matches its toggle once the window shows: off, greyed.
	EXPECT_FALSE(dialog->Level_List()->Enabled());
	Press(dialog, "&Cancel");
	EXPECT_FALSE(Is_Open());
}

// The typed range 30 to 10 is stored as 10 to 30, and an interval of 0 becomes 1. That makes (30 -
// 10) / 1 + 1 = 21 levels, with one object in the layer for each.
TEST_F(Options, RangeSwappedAndAZeroIntervalOfOne)
{
	CONTOUR_OPTIONS_DIALOG *dialog = Open();
	dialog->Minimum()->DataSet("30");
	dialog->Maximum()->DataSet("10");
	dialog->Interval()->DataSet("0");
	Press(dialog, "&OK");
	EXPECT_FALSE(Is_Open());
	EXPECT_EQ(Settings()->Min(), 10.0);
	EXPECT_EQ(Settings()->Max(), 30.0);
	EXPECT_EQ(Settings()->Delta(), 1.0);
	// The range changed: the layer's lines are traced again, and the map is redrawn.
	EXPECT_EQ(layer->Objects()->Count(), 21);
	EXPECT_EQ(Posted(REDRAW_VIEW), 1);
	EXPECT_EQ(Posted(CO_LABELS_AGAIN), 0);
}

// Levels are counted with both ends: 100 / 0.001 + 1 = 100,001 and 1000 / 1 + 1 = 1,001. The row
// with the null warning asks for about 1e21; one message is expected there, but its wording is not
// checked.
TEST_F(Options, ARangeOfMoreLevelsThanTheWindowStatesIsRefused)
{
	CONTOUR_OPTIONS_DIALOG *dialog = Open();
	std::vector<std::string> texts = KIT_TEST_APPLICATION::Texts(dialog);
	EXPECT_NE(std::find(texts.begin(), texts.end(), "At most 1,000 levels"), texts.end());
	std::vector<GRAPHIC_OBJECT *> before = Objects();
	const struct
	{
		const char *min, *max, *interval, *warning;
	} cases[] = {
		{"0", "100", "0.001",
			"The interval 0.001 from 0 to 100 gives 100,001 contour levels; at most 1,000 are drawn. Choose a larger "
			"interval."},
		{"0", "1e15", "1e-6", nullptr},
		{"0", "1000", "1", "The interval 1 from 0 to 1000 gives 1,001 contour levels; at most 1,000 are drawn. "
						   "Choose a larger interval."},
	};
	for (const auto &c : cases)
	{
		dialog->Minimum()->DataSet(c.min);
		dialog->Maximum()->DataSet(c.max);
		dialog->Interval()->DataSet(c.interval);
		Press(dialog, "&OK");
		// The window stays with what was typed; nothing is stored or traced.
		EXPECT_TRUE(Is_Open()) << c.interval;
		std::vector<std::string> warnings = Take_Warnings(app.get());
		ASSERT_EQ(warnings.size(), 1u) << c.interval;
		if (c.warning)
		{
			EXPECT_EQ(warnings[0], c.warning);
		}
		EXPECT_EQ(Settings()->Min(), 5.0);
		EXPECT_EQ(Settings()->Delta(), 10.0);
		EXPECT_EQ(Objects(), before);
	}
	// 1,000 levels are drawn.
	dialog->Maximum()->DataSet("999");
	// The last refused row left 0 and 1 in the other two fields, so this range is 0 to 999 by 1:
	// exactly 1,000 levels, the largest count accepted.
	Press(dialog, "&OK");
	EXPECT_FALSE(Is_Open());
	EXPECT_EQ(Settings()->Max(), 999.0);
	EXPECT_EQ(Settings()->Delta(), 1.0);
}

TEST_F(Options, OKAfterResetKeepsTheResetRange)
{
	CONTOUR_OPTIONS_DIALOG *dialog = Open();
	Press(dialog, "&Reset");
	// Read before OK is pressed: Reset stores its range at once, replacing the 5 to 25 fixed in
	// SetUp. The -100 typed afterwards does not reach the settings, even though OK is pressed.
	double min = Settings()->Min(), max = Settings()->Max(), delta = Settings()->Delta();
	EXPECT_EQ(min, 0.0);
	EXPECT_EQ(max, 35.0);
	EXPECT_EQ(dialog->Minimum()->Get_Value(), min);
	dialog->Minimum()->DataSet("-100");
	Press(dialog, "&OK");
	EXPECT_EQ(Settings()->Min(), min);
	EXPECT_EQ(Settings()->Max(), max);
	EXPECT_EQ(Settings()->Delta(), delta);
}

// A new colour is written into the line objects that exist, and the decimals concern the labels,
// so neither change traces the lines again. Of the two, the decimals alone ask for new labels.
TEST_F(Options, AColourAloneRecoloursAndDecimalsAloneLabelAgain)
{
	std::vector<GRAPHIC_OBJECT *> before = Objects();
	CONTOUR_OPTIONS_DIALOG *dialog = Open();
	dialog->Colour()->Set_Color(9);
	Press(dialog, "&OK");
	EXPECT_EQ(Objects(), before); // not traced again
	EXPECT_EQ(Settings()->Contour_Color(), 9);
	for (GRAPHIC_OBJECT *o : Objects())
		EXPECT_EQ(static_cast<POLYLINE_GROUP *>(o)->colour, 9);
	EXPECT_EQ(Posted(CO_LABELS_AGAIN), 0);

	dialog = Open();
	dialog->Decimals()->DataSet("3");
	Press(dialog, "&OK");
	EXPECT_EQ(Objects(), before);
	EXPECT_EQ(Settings()->digits, 3);
	EXPECT_EQ(Posted(CO_LABELS_AGAIN), 1);
	EXPECT_EQ(Posted(REDRAW_VIEW), 1);
}

// An empty row is no level: with custom levels switched on but no number typed, the type stays
// regular and the stored list empty. The second half stores a real level, 12.5, without the
// automatic ones.
TEST_F(Options, CustomLevelsListAndEmptyRows)
{
	CONTOUR_OPTIONS_DIALOG *dialog = Open();
	Settings()->Clear_Custom_Levels();
	// A list made empty shows one empty row when custom levels are switched on.
	dialog->Level_List()->Destroy();
	Click(dialog->Custom_Levels());
	EXPECT_TRUE(dialog->Level_List()->Enabled());
	EXPECT_EQ(dialog->Level_List()->Count(), 1);
	Press(dialog, "&OK");
	EXPECT_EQ(Settings()->Level_Type(), LEVELS_REGULAR);
	EXPECT_TRUE(Settings()->Custom_Levels().empty());

	dialog = Open();
	Click(dialog->Custom_Levels());
	CONTOUR_LEVEL_FIELD *row = nullptr;
	for (UI_WINDOW_OBJECT *o = dialog->Level_List()->First(); o && !row; o = o->Next())
		row = dynamic_cast<CONTOUR_LEVEL_FIELD *>(o);
	ASSERT_NE(row, nullptr);
	app->Focus(row->Field());
	app->Type("12.5");
	Click(dialog->Automatic_Levels()); // automatic off: custom levels only
	Press(dialog, "&OK");
	EXPECT_EQ(Settings()->Level_Type(), LEVELS_CUSTOM);
	EXPECT_EQ(Settings()->Custom_Levels(), std::vector<double>{12.5});
	ASSERT_EQ(layer->Objects()->Count(), 1);
	EXPECT_EQ(static_cast<POLYLINE_GROUP *>(layer->Objects()->First())->level, 12.5);
}

// The toggle acts on the layer before OK: its shading object exists right after the click.
// Switching off makes the colour count negative, -8 for 8, and keeps the entries.
TEST_F(Options, ShadingOnMakesEightColoursAndOffKeepsThem)
{
	EXPECT_EQ(layer->Shading(), nullptr);
	CONTOUR_OPTIONS_DIALOG *dialog = Open();
	Click(dialog->Shading_Toggle());
	ASSERT_NE(layer->Shading(), nullptr);
	EXPECT_EQ(Settings()->Color_Count(), 8);
	// Eight colour rows and the two cut-off rows, upper and lower.
	EXPECT_EQ(dialog->Panel_Rows(), 10);
	std::vector<std::string> texts = KIT_TEST_APPLICATION::Texts(dialog);
	for (const char *text : {"Ranges to color", "Basic ", "points", "Max", "Min", "Cut off levels", "upper", "lower"})
		EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
	// The first and last colour are always anchors; without levels the shading took the
	// data's range.
	EXPECT_TRUE(dialog->Anchor_Toggle(0)->woFlags & WOF_NON_SELECTABLE);
	EXPECT_TRUE(dialog->Anchor_Toggle(7)->woFlags & WOF_NON_SELECTABLE);
	EXPECT_STREQ(dialog->Level_Text(0)->DataGet(), "35");
	EXPECT_STREQ(dialog->Level_Text(7)->DataGet(), "0");
	// Colour 3 anchored at 24, above the first anchor's 20: flattened, then spread.
	dialog->Level_Text(0)->DataSet("20");
	Click(dialog->Anchor_Toggle(3));
	dialog->Level_Text(3)->DataSet("24");
	Press(dialog, "&OK");
	EXPECT_TRUE(Settings()->Shading_On());
	EXPECT_EQ(Settings()->Color_Count(), 8);
	const float *levels = Settings()->Shading_Values();
	EXPECT_EQ(Settings()->Shading_Entries()[3].mode, '*');
	// Levels must not rise from the first colour to the last. Row 0 was typed as 20 and the anchor
	// in row 3 as 24, so row 0 is lifted to 24. The cut-offs are not compared.
	for (int k = 0; k < 7; ++k)
		EXPECT_GE(levels[k], levels[k + 1]) << k;
	EXPECT_EQ(levels[0], 24.0f);
	EXPECT_TRUE(layer->Shading()->Shading_On());

	dialog = Open();
	EXPECT_EQ(dialog->Panel_Rows(), 10); // open with shading on
	Click(dialog->Shading_Toggle());
	EXPECT_EQ(dialog->Panel_Rows(), 0);
	Press(dialog, "&OK");
	EXPECT_FALSE(Settings()->Shading_On());
	EXPECT_EQ(Settings()->Color_Count(), -8);
	EXPECT_NE(Settings()->Shading_Entries(), nullptr);
	EXPECT_FALSE(layer->Shading()->Shading_On());
}

TEST_F(Options, AShadingLevelThatIsNoNumberIsRefused)
{
	CONTOUR_OPTIONS_DIALOG *dialog = Open();
	Click(dialog->Shading_Toggle());
	Click(dialog->Anchor_Toggle(3));
	// Before, each of these read as the level 0 (or 12 for "12abc").
	COMMA_LOCALE point(0);
	// The whole text has to be a number: "12abc" fails for its tail and "1,5" for its comma. The
	// value must also fit the float that stores it, and 1e39 does not, as a float ends near
	// 3.4e38.
	for (const char *text : {"abc", "", "12abc", "1,5", "nan", "1e39"})
	{
		dialog->Level_Text(3)->DataSet(text);
		Press(dialog, "&OK");
		EXPECT_TRUE(Is_Open()) << text;
		std::vector<std::string> warnings = Take_Warnings(app.get());
		ASSERT_EQ(warnings.size(), 1u) << text;
		EXPECT_EQ(warnings[0], std::string("The shading level \"") + text + "\" is not a number.");
		// The toggle for row 3 is on, yet its stored mode must not become an anchor until an OK is
		// accepted.
		EXPECT_NE(Settings()->Shading_Entries()[3].mode, '*') << text;
	}
	// A user whose numbers take a decimal comma is told the point to type.
	{
		COMMA_LOCALE german;
		if (german.Missing().empty())
		{
			dialog->Level_Text(3)->DataSet("1,5");
			Press(dialog, "&OK");
			EXPECT_EQ(Take_Warnings(app.get()), std::vector<std::string>{"The shading level \"1,5\" is not a number. "
																		 "Numbers take a point as the decimal sign: 1.5"});
		}
	}
	// An end row is read too, with or without its toggle.
	dialog->Level_Text(3)->DataSet(" 24 ");
	dialog->Level_Text(7)->DataSet("low");
	Press(dialog, "&OK");
	EXPECT_TRUE(Is_Open());
	EXPECT_EQ(Take_Warnings(app.get()).size(), 1u);
	// Row 3 still holds " 24 ", whose spaces did no harm: the one warning above was for row 7. The
	// exponent form is read as well, -1.5e1 being -15.
	dialog->Level_Text(7)->DataSet("-1.5e1");
	Press(dialog, "&OK");
	EXPECT_FALSE(Is_Open());
	EXPECT_EQ(Settings()->Shading_Entries()[3].mode, '*');
	EXPECT_EQ(Settings()->Shading_Values()[7], -15.0f);
}

} // namespace

namespace {

// The window reopened with shading on, as a user sees it with a small window manager and
// without one: the panel below the other widgets, nothing of it over them, and its swatches
// painted in their colours.
class ReopenedOptions : public Options, public ::testing::WithParamInterface<bool>
{
protected:
	// A skip in the base SetUp returns from that function alone, so IsSkipped has to be asked
	// here. An X display takes one window manager at a time, hence the test for a running one.
	void SetUp() override
	{
		Options::SetUp();
		if (IsSkipped() || !GetParam())
			return;
		if (KIT_TEST_WINDOW_MANAGER::Any_Running())
			GTEST_SKIP() << "another window manager holds the display";
		manager = std::make_unique<KIT_TEST_WINDOW_MANAGER>();
		if (!manager->Running())
			GTEST_SKIP() << "no window manager (evilwm) could be started";
		// What is painted is read once the manager has done what it was given.
		KIT_TEST_WINDOW_MANAGER::Judge_On_First_Run();
	}
	// The windows go first, while the manager still runs; where none was started the reset does
	// nothing.
	void TearDown() override
	{
		Options::TearDown();
		manager.reset();
	}
	std::unique_ptr<KIT_TEST_WINDOW_MANAGER> manager;
};

// The first window is there to store shading as on; the one examined is the second, which has its
// panel from the start instead of getting it by a click.
TEST_P(ReopenedOptions, TheShadingPanelIsPlacedBelowTheOtherWidgetsAndPaintedWhole)
{
	CONTOUR_OPTIONS_DIALOG *dialog = Open();
	Click(dialog->Shading_Toggle());
	Press(dialog, "&OK");
	ASSERT_TRUE(Settings()->Shading_On());

	dialog = Open();
	Expect_Colour_Panel_Painted(app.get(), dialog);
	Press(dialog, "&Cancel");
}

INSTANTIATE_TEST_SUITE_P(Managers, ReopenedOptions, ::testing::Values(false, true),
	[](const ::testing::TestParamInfo<bool> &info) { return info.param ? "UnderAWindowManager" : "Bare"; });

// The rows go from the stored 0 alone to 0 and an empty row after Enter, back to 0 after Delete,
// and to an empty row above 0 after Insert. The second Enter and the second Delete change nothing.
TEST_F(Options, LevelListKeys)
{
	CONTOUR_OPTIONS_DIALOG *dialog = Open();
	Click(dialog->Custom_Levels());
	CONTOUR_LEVEL_LIST *list = dialog->Level_List();
	ASSERT_EQ(list->Count(), 1); // the stored level 0
	app->Focus(static_cast<CONTOUR_LEVEL_FIELD *>(list->First())->Field());
	// The keys below go straight to the list, so its current row is set here as well as the focus.
	list->Current(list->First());
	auto key = [&](int code) {
		UI_EVENT event(KEY_EVENT, code);
		event.message.message = WM_KEYDOWN;
		list->Event(event);
		app->Drain();
	};
	key(13); // Enter on a filled last row: a new empty row, current
	ASSERT_EQ(list->Count(), 2);
	EXPECT_EQ(list->Current(), list->Last());
	key(13); // not on an empty one
	EXPECT_EQ(list->Count(), 2);
	key(46); // Delete takes the current row
	EXPECT_EQ(list->Count(), 1);
	key(46); // never the only one
	EXPECT_EQ(list->Count(), 1);
	key(32813); // Insert: an empty row in the current row's place
	ASSERT_EQ(list->Count(), 2);
	EXPECT_TRUE(static_cast<CONTOUR_LEVEL_FIELD *>(list->First())->Is_Empty());
	EXPECT_FALSE(static_cast<CONTOUR_LEVEL_FIELD *>(list->Last())->Is_Empty());
	Press(dialog, "&Cancel");
}

} // namespace

namespace {

// Accept answers 0 for a layer the model has and another value for one it lacks: with two layers,
// 3 is refused with a warning and 2 is taken.
TEST_F(Options, TheSecondLayerOfTheHeadDifferenceStaysInTheModel)
{
	auto *dialog = new HEAD_GRADIENT_OPTIONS_DIALOG(layer->Calculator(), layer->Calculator()->Holder(),
		"Head Difference Contours", "m");
	app->windowManager->Add(dialog);
	app->Drain();
	EXPECT_NE(app->Find_Window("Head Difference Contours Options"), nullptr);
	EXPECT_EQ(dialog->Model_Layers(), 2);
	dialog->Second_Layer()->DataSet("3");
	EXPECT_NE(dialog->Second_Layer()->Accept(L_SELECT), 0);
	app->Drain();
	UIW_WINDOW *warning = app->Find_Window("Warning");
	ASSERT_NE(warning, nullptr);
	std::vector<std::string> texts = KIT_TEST_APPLICATION::Texts(warning);
	EXPECT_NE(std::find(texts.begin(), texts.end(), "Value not in range \"1..2\""), texts.end());
	dialog->Second_Layer()->DataSet("2");
	EXPECT_EQ(dialog->Second_Layer()->Accept(L_SELECT), 0);
}

} // namespace
