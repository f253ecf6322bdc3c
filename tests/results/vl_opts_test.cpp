// The "Velocity options" window driven as a user does: a new look of the vectors without a
// rebuild, a new vector count rebuilt under a Status window, direction mode, and Reset.
#include "results/vl_opts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "kit/kit_test.h"
#include "tests/widgets/dialogtest.h"
#include "velofix.h"
#include "widgets/c_pick.h"
#include "widgets/helpbtn.h"

namespace {

class VelocityOptions : public ::testing::Test
{
protected:
	std::unique_ptr<KIT_TEST_APPLICATION> app;
	std::unique_ptr<VELOCITY_MODEL> model;
	std::unique_ptr<VL_LCALC> calc;
	std::unique_ptr<RECORD_SERVICES> services;
	RECORDING_MAIN *main = nullptr;

	void SetUp() override
	{
		if (!KIT_TEST_APPLICATION::Display_Available())
			GTEST_SKIP() << "no X display";
		app = std::make_unique<KIT_TEST_APPLICATION>();
		services = std::make_unique<RECORD_SERVICES>();
		model = std::make_unique<VELOCITY_MODEL>(6, 6, 1, [](int, int, int, int c) { return 100.0f - c; });
		calc = model->Calculator(0);
		calc->Create_Objects();
		main = new RECORDING_MAIN;
		app->windowManager->Add(main);
		app->Drain();
	}
	void TearDown() override
	{
		app.reset();
		calc.reset();
		services.reset();
	}
	VELOCITY_OPTIONS_DIALOG *Open()
	{
		auto *dialog = new VELOCITY_OPTIONS_DIALOG(calc.get());
		app->windowManager->Add(dialog);
		app->Drain();
		return dialog;
	}
	void Press(UI_WINDOW_OBJECT *dialog, const char *text) { Press_Text(*app, dialog, text); }
	int Open_Now() const { return app->Find_Window("Velocity options") != nullptr; }
	VECTOR_SET *Regular_Set() { return static_cast<VECTOR_SET *>(model->objects.First()); }
	int Redraws() const { return static_cast<int>(std::count(main->got.begin(), main->got.end(), REDRAW_VIEW)); }
};

TEST_F(VelocityOptions, ColourOnlyRecoloursWithoutARebuild)
{
	VELOCITY_OPTIONS_DIALOG *dialog = Open();
	std::vector<std::string> texts = KIT_TEST_APPLICATION::Texts(dialog);
	for (const char *text : {"Velocity options", "Vectors:", "Scale factor:", "Max velocity:", "Colors", "Outward",
			 "Inward", "In plane", "Autoscale", "Fixed scale", "Variable scale", "&Reset", "&OK",
			 "&Cancel"})
		EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
	// Without autoscale the scaling type cannot be chosen.
	EXPECT_TRUE(dialog->Fixed()->woFlags & WOF_NON_SELECTABLE);
	// 30 asked for; the 6 by 6 plan draws one per cell along a side, and the field says so.
	EXPECT_EQ(dialog->Vectors()->Get_Value(), 6);
	VECTOR_SET *before = Regular_Set();
	dialog->Colour(0)->Set_Color(7);
	Press(dialog, "&OK");
	EXPECT_FALSE(Open_Now());
	EXPECT_EQ(calc->Settings()->outward, 7);
	EXPECT_EQ(calc->Settings()->vectors, 30); // kept: a larger view draws more
	EXPECT_EQ(Regular_Set(), before);
	EXPECT_EQ(before->colour_up, 7);
	EXPECT_TRUE(services->lines.empty());
	EXPECT_EQ(Redraws(), 1);
}

TEST_F(VelocityOptions, NewCountRebuildsUnderAStatusWindow)
{
	VELOCITY_OPTIONS_DIALOG *dialog = Open();
	dialog->Vectors()->Set_Value(5);
	Press(dialog, "&OK");
	EXPECT_FALSE(Open_Now());
	EXPECT_EQ(calc->Settings()->vectors, 5);
	// Rebuilt: the set holds the new count (its address may be the old one's, reused).
	EXPECT_EQ(calc->Regular().Count(), 25);
	ASSERT_FALSE(services->lines.empty());
	EXPECT_EQ(services->lines.front(), "Calculating, wait, please...");
	EXPECT_EQ(services->lines.back(), "Done!");
	EXPECT_EQ(app->Find_Window("Status"), nullptr); // closed again
	// OK with nothing changed only closes and redraws.
	services->lines.clear();
	VECTOR_SET *before = Regular_Set();
	Press(Open(), "&OK");
	EXPECT_EQ(Regular_Set(), before);
	EXPECT_TRUE(services->lines.empty());
	EXPECT_EQ(Redraws(), 2);
}

TEST_F(VelocityOptions, DirectionModeShowsItsScaleAndNoMaximum)
{
	calc->Settings()->mode = VL_DIRECTION;
	calc->Settings()->direction_scale = 2.5;
	VELOCITY_OPTIONS_DIALOG *dialog = Open();
	EXPECT_DOUBLE_EQ(dialog->Scale()->Get_Value(), 2.5);
	EXPECT_STREQ(dialog->Maximum()->DataGet(), "");
	Press(dialog, "&Cancel");
	EXPECT_FALSE(Open_Now());
}

TEST_F(VelocityOptions, ResetReleasesAutoscaleAndActsAsFixedScale)
{
	calc->Settings()->flags = VL_AUTOSCALE | VL_VARIABLE_SCALE;
	VELOCITY_OPTIONS_DIALOG *dialog = Open();
	EXPECT_TRUE(dialog->Variable()->woStatus & WOS_SELECTED);
	EXPECT_FALSE(dialog->Fixed()->woFlags & WOF_NON_SELECTABLE);
	dialog->Colour(1)->Set_Color(9);
	Press(dialog, "&Reset");
	EXPECT_FALSE(dialog->Autoscale()->woStatus & WOS_SELECTED);
	EXPECT_TRUE(dialog->Fixed()->woFlags & WOF_NON_SELECTABLE);
	EXPECT_EQ(dialog->Colour(1)->Get_Color(), 1);
	EXPECT_EQ(calc->Settings()->Fixed_Scale(), VL_FIXED_SCALE);
	EXPECT_EQ(calc->Settings()->Variable_Scale(), 0);
	Press(dialog, "&OK");
	EXPECT_EQ(calc->Settings()->Autoscale(), 0);
}

} // namespace
