// The per-layer dialogs of the transport packages on their own: the dispersion values with
// the top layer in the first row, and the chemical reaction columns that follow the
// reaction choices and store only on OK.
#include "tests/translate/tranfix.h"

#include "core/chemset.h"
#include "core/dispset.h"
#include "core/units.h"
#include "kit/kit_test.h"
#include "tests/shell/windowsteps.h"
#include "transport/chemopt.h"
#include "transport/dspropt.h"
#include "transport/layertab.h"
#include "widgets/helpbtn.h"

namespace {

class TransportDialogs : public TranslateTest
{
protected:
	void SetUp() override
	{
		TranslateTest::SetUp();
		if (!KIT_TEST_APPLICATION::Display_Available())
			GTEST_SKIP() << "no X display";
		app.reset(new KIT_TEST_APPLICATION);
		units.length = 0;
		units.time = 3;
		units.mass = 0;
	}
	void TearDown() override
	{
		app.reset();
		TranslateTest::TearDown();
	}
	template <class W> W *Show(W *window)
	{
		app->windowManager->Add(window);
		app->Drain();
		return window;
	}
	void Press(UIW_WINDOW *window, const char *text) { Press_Text(app.get(), window, text); }
	void Type_Into(UI_WINDOW_OBJECT *field, double value) { Type_Value(app.get(), field, value); }
	int Selectable(UI_WINDOW_OBJECT *object) { return !(object->woFlags & WOF_NON_SELECTABLE); }

	std::unique_ptr<KIT_TEST_APPLICATION> app;
	MODEL_UNITS units;
};

TEST_F(TransportDialogs, TheDispersionDialogShowsTheTopLayerFirst)
{
	DISPERSION_SETTINGS settings;
	settings.horizontal_ratio[0] = 0.1; // bottom
	settings.horizontal_ratio[2] = 0.3; // top
	auto *dialog = Show(new DISPERSION_OPTIONS_WINDOW(&settings, 3, &units));
	// The superscript as the kit draws it: UTF-8, never a raw Windows-1252 byte.
	EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(dialog, "coefficient [m\xC2\xB2/day]"), nullptr);
	ASSERT_EQ(dialog->Column(0)->Rows(), 3);
	EXPECT_EQ(dialog->Column(0)->Values(), (std::vector<double>{0.3, 0.0, 0.1}));
	Type_Into(dialog->Column(1)->Field(0), 0.05);
	Type_Into(dialog->Column(2)->Field(2), 1e-9);
	Press(dialog, "&OK");
	EXPECT_EQ(settings.vertical_ratio[2], 0.05);
	EXPECT_EQ(settings.diffusion[0], 1e-9);
	EXPECT_EQ(settings.horizontal_ratio[2], 0.3);

	// Cancel keeps what was there.
	dialog = Show(new DISPERSION_OPTIONS_WINDOW(&settings, 3, &units));
	Type_Into(dialog->Column(0)->Field(0), 7.0);
	Press(dialog, "&Cancel");
	EXPECT_EQ(settings.horizontal_ratio[2], 0.3);
}

TEST_F(TransportDialogs, ReactionColumnsFollowTheChoicesAndTheirUnits)
{
	CHEMICAL_REACTION_SETTINGS settings(&units);
	settings.sorption_type = 1;
	settings.Update_Reaction_Flag();
	auto *dialog = Show(new CHEMICAL_REACTION_WINDOW(&settings, 2, &units));
	EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(dialog, "medium [Kg/m\xC2\xB3]"), nullptr);
	EXPECT_STREQ(dialog->Sorption_Unit(0), "[m\xC2\xB3/Kg]");
	EXPECT_STREQ(dialog->Sorption_Unit(1), "[ - ]");
	EXPECT_TRUE(Selectable(dialog->Column(0)->Field(1)));
	EXPECT_TRUE(Selectable(dialog->Column(1)->Field(1)));
	EXPECT_FALSE(Selectable(dialog->Column(2)->Field(1)));
	EXPECT_FALSE(Selectable(dialog->Column(4)->Field(1)));
	app->Click(dialog->Isotherm(1)); // Freundlich
	app->Drain();
	EXPECT_TRUE(Selectable(dialog->Column(2)->Field(1)));
	EXPECT_STREQ(dialog->Sorption_Unit(1), "[ - ]");
	app->Click(dialog->Sorption_Box()); // no sorption
	app->Drain();
	EXPECT_FALSE(Selectable(dialog->Column(0)->Field(0)));
	EXPECT_STREQ(dialog->Sorption_Unit(0), "[ - ]");
	app->Click(dialog->Decay_Box());
	app->Drain();
	EXPECT_TRUE(Selectable(dialog->Column(4)->Field(0)));
	Type_Into(dialog->Column(4)->Field(1), 0.25);
	Press(dialog, "&OK");
	EXPECT_EQ(settings.sorption_type, 0);
	EXPECT_EQ(settings.decay, 1);
	EXPECT_EQ(settings.reaction, 1);
	EXPECT_EQ(settings.sorbed_rate[1], 0.25);
	EXPECT_EQ(settings.bulk_density[0], 1700.0);
}

} // namespace
