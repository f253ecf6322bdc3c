// The per-layer dialogs of the transport packages on their own: the dispersion values with
// the top layer in the first row, and the chemical reaction columns that follow the
// reaction choices and store only on OK.
#include "tests/translate/tranfix.h"

#include "core/chemset.h"
#include "core/dispset.h"
#include "core/units.h"
#include "kit/kit_test.h"
#include "tests/shell/windowsteps.h"
#include "translate/mt3dset.h"
#include "transport/advwin.h"
#include "transport/chemopt.h"
#include "transport/dspropt.h"
#include "transport/layertab.h"
#include "transport/outwin.h"
#include "widgets/helpbtn.h"
#include "widgets/listedit.h"

#include <set>

namespace {

// Opens the dialogs of the transport packages on settings made by each test, works their fields
// and buttons, and checks what reaches the settings. Show adds a dialog to the window manager and
// drains the events, so it can be read at once; clicks made directly on a control are drained the
// same way. OK is expected to write the fields back and Cancel to leave the settings alone, so a
// test often opens a second dialog on the same settings. The units set in SetUp decide the unit
// texts looked for.
class TransportDialogs : public TranslateTest
{
protected:
	void SetUp() override
	{
		TranslateTest::SetUp();
		if (!KIT_TEST_APPLICATION::Display_Available())
			GTEST_SKIP() << "no X display";
		// Made after the display check, so a skipped test leaves it null; the reset in TearDown
		// accepts that.
		app.reset(new KIT_TEST_APPLICATION);
		// With these codes the dialogs write metres, days and Kg, as in "[m²/day]" and "[m³/Kg]".
		units.length = 0;
		units.time = 3;
		units.mass = 0;
	}
	void TearDown() override
	{
		// The application goes first, before the base class clears up, the reverse of the order in
		// SetUp.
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
	// A greyed field is told by its flag, not by how it is drawn.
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
	// Index 0 of the settings is the bottom layer, so with 3 layers row r shows index 2 - r: row 0
	// shows 0.3 and row 2 shows 0.1.
	EXPECT_EQ(dialog->Column(0)->Values({}), (std::vector<double>{0.3, 0.0, 0.1}));
	Type_Into(dialog->Column(1)->Field(0), 0.05);
	Type_Into(dialog->Column(2)->Field(2), 1e-9);
	Press(dialog, "&OK");
	// The way back is turned over as well: row 0 is stored at index 2 and row 2 at index 0.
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
	// The sorption type was set directly, so the reaction flag is brought into line before the
	// dialog reads the settings.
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
	// The box was ticked because the dialog opened with a sorption type, so this click takes
	// sorption away and greys the columns that depend on it.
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
	// Decay alone keeps the reaction flag at 1, although sorption is now 0.
	EXPECT_EQ(settings.reaction, 1);
	// Row 1 lands at index 1 here; these rows are not turned over as those of the dispersion
	// dialog are.
	EXPECT_EQ(settings.sorbed_rate[1], 0.25);
	// The test types no density: the value stays through OK even with sorption switched off.
	EXPECT_EQ(settings.bulk_density[0], 1700.0);
}

TEST_F(TransportDialogs, TheAdvectionDialogGreysWhatTheSchemeDoesNotUse)
{
	ADVECTION_SETTINGS settings;
	auto *dialog = Show(new ADVECTION_WINDOW(&settings));
	EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(dialog, "Advection Parameters"), nullptr);
	// Upstream finite differences: the Courant number only, no particle pattern.
	EXPECT_TRUE(Selectable(dialog->Field(ADVECTION_WINDOW::COURANT)));
	EXPECT_FALSE(Selectable(dialog->Field(ADVECTION_WINDOW::MAX_PARTICLES)));
	EXPECT_FALSE(dialog->Pattern_Shown());
	EXPECT_EQ(KIT_TEST_APPLICATION::Find_Text(dialog, "Particle Pattern:"), nullptr);
	// MMOC: particles per cell and the critical gradient stay grey, the pattern comes.
	Press(dialog, "Modified MOC (MMOC)");
	EXPECT_TRUE(dialog->Pattern_Shown());
	EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(dialog, "Particle Pattern:"), nullptr);
	EXPECT_FALSE(Selectable(dialog->Field(ADVECTION_WINDOW::MAX_PARTICLES)));
	EXPECT_TRUE(Selectable(dialog->Field(ADVECTION_WINDOW::PLANES)));
	EXPECT_FALSE(Selectable(dialog->Field(ADVECTION_WINDOW::CRITICAL_GRADIENT)));
	Press(dialog, "Hybrid MOC/MMOC (HMOC)");
	EXPECT_TRUE(Selectable(dialog->Field(ADVECTION_WINDOW::CRITICAL_GRADIENT)));
	// Pattern 4 (8 particles a plane) on 2 planes: 16 particles a cell.
	for (int click = 0; click < 4; ++click)
	{
		app->Click(dialog->Pattern());
		// Each click is handled before the next one, so that four clicks count as four steps.
		app->Drain();
	}
	EXPECT_EQ(dialog->Pattern()->Value(), 4);
	Type_Into(dialog->Field(ADVECTION_WINDOW::PLANES), 2);
	Type_Into(dialog->Field(ADVECTION_WINDOW::COURANT), 1.0);
	app->Click(KIT_TEST_APPLICATION::Find_Text(dialog, "Fourth-order Runge-Kutta algorithm"));
	app->Drain();
	Press(dialog, "&OK");
	// Scheme 3 is the hybrid one pressed last, and tracking 2 the Runge-Kutta choice.
	EXPECT_EQ(settings.mixelm, 3);
	EXPECT_EQ(settings.itrack, 2);
	EXPECT_EQ(settings.pattern, 4);
	EXPECT_EQ(settings.nplane, 2);
	EXPECT_EQ(settings.nph, 16);
	// The sink values were not typed: they follow the planes and the particles per cell.
	EXPECT_EQ(settings.nlsink, 2);
	EXPECT_EQ(settings.npsink, 16);
	EXPECT_EQ(settings.percel, 1.0);
	// Cancel after changing the scheme leaves it.
	dialog = Show(new ADVECTION_WINDOW(&settings));
	Press(dialog, "Upstream Finite Difference");
	Press(dialog, "&Cancel");
	EXPECT_EQ(settings.mixelm, 3);
	// The random pattern takes its own particle count; without planes a pattern has one.
	settings.pattern = 0;
	dialog = Show(new ADVECTION_WINDOW(&settings));
	Type_Into(dialog->Field(ADVECTION_WINDOW::INITIAL_RANDOM), 24);
	Press(dialog, "&OK");
	// The typed 24 is stored as it is, not multiplied by the 2 planes left from the first dialog.
	EXPECT_EQ(settings.nph, 24);
	EXPECT_EQ(settings.npsink, 24);
}

TEST_F(TransportDialogs, ThePatternPicturesDiffer)
{
	// The set drops equal pictures, so its size at the end counts the different ones. Dots are
	// compared in order.
	std::set<std::vector<std::pair<int, int>>> pictures;
	for (int pattern = 0; pattern <= 6; ++pattern)
	{
		auto dots = PARTICLE_PATTERN_BUTTON::Dots(pattern);
		// Pattern 0, the random one, has no count per plane to compare with; its picture has a
		// fixed 8 dots.
		EXPECT_EQ(static_cast<int>(dots.size()), pattern ? PARTICLE_PATTERN_BUTTON::Particles_Per_Plane(pattern) : 8);
		pictures.insert(dots);
	}
	EXPECT_EQ(pictures.size(), 7u);
}

TEST_F(TransportDialogs, TheOutputDialogStoresTheChoiceOnOKOnly)
{
	MT3D_BASIC_SETTINGS settings;
	settings._perlen = 365.0;
	// A positive value is the number of output times, here the five listed below; the dialog
	// therefore opens with the times ticked.
	settings._nprs = 5;
	settings._timprs = {1, 2, 3, 4, 5};
	auto *dialog = Show(new OUTPUT_TIME_STEP_WINDOW(&settings, &units));
	EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(dialog, "specified times [day(s)]"), nullptr);
	EXPECT_TRUE(OUTPUT_TIME_STEP_WINDOW::Is_Ticked(dialog->At_Times()));
	EXPECT_TRUE(Selectable(dialog->Times()));
	EXPECT_FALSE(Selectable(dialog->Interval_Field()));
	EXPECT_EQ(dialog->Interval_Field()->Get_Value(), 1);
	EXPECT_FALSE(Selectable(dialog->Step_Field()));
	// Every 20 steps, a maximum step of 2.5 (with its warning), the mass file.
	Press(dialog, "specified transport steps");
	EXPECT_TRUE(Selectable(dialog->Interval_Field()));
	EXPECT_FALSE(Selectable(dialog->Times()));
	Type_Into(dialog->Interval_Field(), 20);
	app->Click(dialog->Maximum_Step());
	app->Drain();
	auto *warning = app->windowManager->First();
	// The test stops here if another window is in front, as the next lines would otherwise remove
	// and delete that one.
	ASSERT_STREQ(warning->ClassName(), "WRAPPED_WARNING_WINDOW");
	app->windowManager->Subtract(warning);
	// Subtract takes the window off the manager without deleting it, so the test does that itself.
	delete warning;
	EXPECT_TRUE(Selectable(dialog->Step_Field()));
	Type_Into(dialog->Step_Field(), 2.5);
	app->Click(dialog->Save_Mass());
	app->Drain();
	std::vector<EVENT_TYPE> seen;
	// Notes the type of each event and passes it on; without the second step the press of OK would
	// never reach the dialog.
	app->Set_Dispatcher([&](const UI_EVENT &event) {
		seen.push_back(event.type);
		return app->windowManager->Event(event);
	});
	Press(dialog, "&OK");
	// An interval in steps is stored as a negative number: every 20 steps becomes -20. A 0 means
	// output at the end only.
	EXPECT_EQ(settings._nprs, -20);
	EXPECT_EQ(settings._dt0, 2.5);
	EXPECT_EQ(settings._savcbm, 1);
	// The five times survive although steps were chosen.
	EXPECT_EQ(settings._timprs.size(), 5u);
	EXPECT_NE(std::find(seen.begin(), seen.end(), BASIC_TRANSPORT_SETTINGS_CHANGED), seen.end());
	// At the end only: the choices go grey; the table's rows are still kept.
	dialog = Show(new OUTPUT_TIME_STEP_WINDOW(&settings, &units));
	EXPECT_TRUE(OUTPUT_TIME_STEP_WINDOW::Is_Ticked(dialog->At_Steps()));
	app->Click(dialog->End_Only());
	app->Drain();
	EXPECT_FALSE(Selectable(dialog->At_Steps()));
	EXPECT_FALSE(Selectable(dialog->Interval_Field()));
	// Unticking the maximum step stores none, whatever the field shows.
	app->Click(dialog->Maximum_Step());
	app->Drain();
	Press(dialog, "&OK");
	EXPECT_EQ(settings._nprs, 0);
	EXPECT_EQ(settings._dt0, 0.0);
	// A simulation time of 0 is refused and the dialog stays; Cancel posts nothing.
	dialog = Show(new OUTPUT_TIME_STEP_WINDOW(&settings, &units));
	Type_Into(dialog->Time_Field(), 0.0);
	// The earlier OK presses left their change event in the list; it has to go before the check
	// below means anything.
	seen.clear();
	Press(dialog, "&OK");
	EXPECT_EQ(app->windowManager->First(), dialog);
	EXPECT_EQ(settings._perlen, 365.0);
	Press(dialog, "&Cancel");
	// Nothing was cleared since the refused OK, so this covers that press as well as Cancel.
	EXPECT_EQ(std::find(seen.begin(), seen.end(), BASIC_TRANSPORT_SETTINGS_CHANGED), seen.end());
}

// The list offers the end of the simulation, its whole number.
TEST_F(TransportDialogs, AnEmptyTimeListOffersTheEndOfTheSimulation)
{
	MT3D_BASIC_SETTINGS settings;
	settings._perlen = 10.5;
	auto *dialog = Show(new OUTPUT_TIME_STEP_WINDOW(&settings, &units));
	EXPECT_TRUE(OUTPUT_TIME_STEP_WINDOW::Is_Ticked(dialog->End_Only()));
	EXPECT_FALSE(Selectable(dialog->Times()));
	Press(dialog, "&OK");
	// The end at 10.5 is offered as 10. It is stored although the list is grey, and the output
	// choice stays 0, the end only.
	EXPECT_EQ(settings._timprs, std::vector<double>{10.0});
	EXPECT_EQ(settings._nprs, 0);
}

} // namespace
