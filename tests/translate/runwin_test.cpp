// The run module's dialogs, on their own: what each shows, edits and puts on the queue.
#include "tranfix.h"

#include "kit/kit_test.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_number.h"
#include "kit/uiw_list.h"
#include "tests/shell/windowsteps.h"
#include "translate/laywin.h"
#include "translate/oc_win.h"
#include "translate/runwin.h"
#include "translate/slvset.h"
#include "translate/sp_walk.h"
#include "translate/strp_win.h"
#include "widgets/helpbtn.h"

#include <algorithm>

namespace {

// The window behind the dialogs: the program events that reach it, with the int each
// carried or its raw code.
class BEHIND : public UIW_WINDOW
{
public:
	// One program event as it arrived. The number is the int its data pointed to or, when the data
	// pointer was null, the event's raw code, so a test can check either kind in the same way.
	struct GOT
	{
		EVENT_TYPE type;
		int number;
	};
	std::vector<GOT> got;
	BEHIND() : UIW_WINDOW(0, 0, 80, 20) { *this + new UIW_BORDER + new UIW_TITLE("Main"); }
	EVENT_TYPE Event(const UI_EVENT &event) override
	{
		// Codes from 10000 to 31999 are recorded here and go no further, so nothing is launched by
		// them. 18008 and everything outside that range go on to the base class, which the window
		// needs to work as a window.
		if (event.type >= 10000 && event.type < 32000 && event.type != 18008)
		{
			// The int is taken over from the sender: it is copied into the record and then deleted
			// here. A dialog that puts a number must therefore put one made with new, and deleting
			// the null of an event without data does nothing.
			int *number = static_cast<int *>(event.data);
			got.push_back(GOT{event.type, number ? *number : static_cast<int>(event.rawCode)});
			delete number;
			return event.type;
		}
		return UIW_WINDOW::Event(event);
	}
	// Reduces the record to its codes in order of arrival. Comparing the whole vector also catches
	// an event put twice or one that should not have been put.
	std::vector<EVENT_TYPE> Types() const
	{
		std::vector<EVENT_TYPE> types;
		for (const GOT &g : got)
			types.push_back(g.type);
		return types;
	}
};

// Gives each test a running application with the recording window behind its dialogs. A test adds
// a dialog with Show, works it with Press and then reads what reached that window.
class RunDialogs : public TranslateTest
{
protected:
	// GTEST_SKIP returns from this function, so without a display the application is not made and
	// the test body does not run. TearDown still runs, and resetting the empty pointer there does
	// nothing.
	void SetUp() override
	{
		TranslateTest::SetUp();
		if (!KIT_TEST_APPLICATION::Display_Available())
			GTEST_SKIP() << "no X display";
		app.reset(new KIT_TEST_APPLICATION);
		behind = new BEHIND;
		// The recording window goes in before any dialog, so the dialogs come to lie over it and
		// the events they put have a window to reach.
		app->windowManager->Add(behind);
		app->Drain();
	}
	void TearDown() override
	{
		// The application goes before the base fixture is torn down, the reverse of the order in
		// SetUp.
		app.reset();
		TranslateTest::TearDown();
	}
	// Takes any window type and returns the same pointer with that type, so a test can go on to
	// call the dialog's own methods. Draining first lets the events of opening be handled before
	// anything is read or clicked.
	template <class W> W *Show(W *window)
	{
		app->windowManager->Add(window);
		app->Drain();
		return window;
	}
	// Finds the object by its text, ampersand included as in "&OK", and clicks it as a user would.
	// The assertion leaves this helper alone: when the text is missing the failure is reported,
	// but the calling test goes on.
	void Press(UIW_WINDOW *window, const char *text)
	{
		UI_WINDOW_OBJECT *object = KIT_TEST_APPLICATION::Find_Text(window, text);
		ASSERT_NE(object, nullptr) << text;
		app->Click(object);
		app->Drain();
	}
	int Shown(UIW_WINDOW *window) { return app->windowManager->Is_Shown(window); }

	std::unique_ptr<KIT_TEST_APPLICATION> app;
	BEHIND *behind = nullptr;
};

TEST_F(RunDialogs, TheRunTypeDialogPutsTheTypeChosen)
{
	auto *dialog = Show(new RUN_TYPE_DIALOG(4711)); // neither type: Steady State
	// 12098 stands for Steady State and is marked from the start. Choosing Transient changes what
	// OK puts to 12097.
	EXPECT_EQ(dialog->Recorded(), 12098);
	EXPECT_EQ(KIT_TEST_APPLICATION::Over_Group_Titles(dialog), std::vector<std::string>{});
	EXPECT_EQ(KIT_TEST_APPLICATION::Texts(dialog)[0], "Select Run Type");
	Press(dialog, "Transient");
	Press(dialog, "&OK");
	EXPECT_FALSE(Shown(dialog));
	EXPECT_EQ(behind->Types(), (std::vector<EVENT_TYPE>{12097}));
}

TEST_F(RunDialogs, SelectModelPutsTheBitsTickedAndRefusesNone)
{
	// The second argument holds the ticks as bits. With 1, "Run MODFLOW" starts ticked, so
	// pressing it once leaves nothing ticked and OK has to refuse.
	auto *dialog = Show(new SELECT_MODEL_WINDOW(0, 1, 0));
	EXPECT_EQ(KIT_TEST_APPLICATION::Texts(dialog)[1], "Run MODFLOW");
	Press(dialog, "Run MODFLOW"); // off
	Press(dialog, "&OK");
	// A refused OK leaves the dialog open under the error window. The error is closed first, and
	// then the same dialog is used again to make a valid choice.
	ASSERT_TRUE(Shown(dialog));
	UIW_WINDOW *error = app->Find_Window("Model Select Error");
	ASSERT_NE(error, nullptr);
	EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(error, "Please select a model to continue"), nullptr);
	Press(error, "&OK");
	Press(dialog, "Run Zone Budget");
	Press(dialog, "&OK");
	EXPECT_FALSE(Shown(dialog));
	// One event in all: the refused OK put nothing. "Run Zone Budget" alone is bit 4, and the bit
	// of "Run MODFLOW", switched off before, is not in the number.
	ASSERT_EQ(behind->got.size(), 1u);
	EXPECT_EQ(behind->got[0].type, 10160);
	EXPECT_EQ(behind->got[0].number, 4);
	// With a first argument of 1 the same window offers the Translate choices. The selection 9 is
	// 8 + 1, two ticks at once, and is read back unchanged.
	auto *translate = Show(new SELECT_MODEL_WINDOW(1, 9, 0));
	EXPECT_EQ(translate->Get_Selection(), 9);
	EXPECT_EQ(KIT_TEST_APPLICATION::Texts(translate)[4], "Translate MT3D");
}

TEST_F(RunDialogs, TheConcentrationErrorWindowAnswersOnce)
{
	for (const char *button : {"&OK", "&Cancel"})
	{
		// One recording window serves both rounds, so the first answer is cleared before the
		// second dialog is shown.
		behind->got.clear();
		auto *dialog = Show(new INITIAL_CONC_IMPORT_ERROR_WINDOW("/data/missing.ucn"));
		EXPECT_EQ(KIT_TEST_APPLICATION::Texts(dialog)[0], "Translate MT3D Error");
		Press(dialog, button);
		ASSERT_EQ(behind->got.size(), 1u) << button;
		EXPECT_EQ(behind->got[0].type, 29471);
		// Both buttons put the same event, and the number tells them apart: 1 for OK, 0 for
		// Cancel. Cancel has to answer too, unlike in dialogs where it puts nothing.
		EXPECT_EQ(behind->got[0].number, std::string(button) == "&OK" ? 1 : 0);
		EXPECT_FALSE(Shown(dialog));
	}
}

TEST_F(RunDialogs, TheSolversTheMODFLOWBuildLacksAreGreyedAndSaySo)
{
	// The version decides whether KTR is greyed: 0 and 1 grey it, a negative version leaves it
	// open. The build name only goes into the text, even when it has brackets of its own.
	struct
	{
		int version;
		const char *build;
		const char *ktr_text;
	} cases[] = {{1, "MODFLOW 96", "KTR Solver (not in MODFLOW 96)"},
	             {0, "MODFLOW 88 (fast)", "KTR Solver (not in MODFLOW 88 (fast))"},
	             {-1, "MODFLOW 2000", "KTR Solver"}};
	for (const auto &c : cases)
	{
		behind->got.clear();
		auto *choice = Show(new SOLVER_SELECTION_WINDOW(12101, c.version, c.build));
		std::vector<std::string> texts = KIT_TEST_APPLICATION::Texts(choice);
		EXPECT_NE(std::find(texts.begin(), texts.end(), c.ktr_text), texts.end()) << c.build;
		// The click is sent in all three cases. For versions 1 and 0 it must leave 12101 marked;
		// for -1 it moves the mark to KTR, 12108.
		Press(choice, c.ktr_text);
		Press(choice, "&OK");
		// A greyed solver cannot be chosen: the one marked stays.
		EXPECT_EQ(behind->Types(), (std::vector<EVENT_TYPE>{c.version < 0 ? 12108 : 12101})) << c.build;
	}
	// A project that chose KTR sees its choice, greyed.
	auto *kept = Show(new SOLVER_SELECTION_WINDOW(12108, 1, "MODFLOW 96"));
	EXPECT_EQ(kept->Recorded(), 12108);
	Press(kept, "&Cancel");
}

TEST_F(RunDialogs, SolverWindowsEditTheirRecord)
{
	// Without a version and build name the window opens with KTR, 12108, marked. Pressing SOR
	// moves the mark, and OK puts 12103.
	auto *choice = Show(new SOLVER_SELECTION_WINDOW(12108));
	Press(choice, "SOR");
	Press(choice, "&OK");
	EXPECT_EQ(behind->Types(), (std::vector<EVENT_TYPE>{12103}));
	SIP_SETTINGS sip;
	auto *parameters = Show(new SIP_PARAMETERS_WINDOW(&sip));
	// The field is found by the value it shows, 200, and the cast is not checked. If another
	// object came to show that text first, this would pick the wrong one; the check of MXITER
	// below confirms the right one was edited.
	auto *first = static_cast<UIW_INTEGER *>(KIT_TEST_APPLICATION::Find_Text(parameters, "200"));
	ASSERT_NE(first, nullptr);
	first->Set_Value(350);
	Press(parameters, "User defined seed");
	Press(parameters, "&OK");
	EXPECT_EQ(sip.MXITER, 350);
	// Choosing the user's own seed is stored as 0. NPARM was not touched in the window and must
	// come through OK with its value of 5.
	EXPECT_EQ(sip.IPCALC, 0);
	EXPECT_EQ(sip.NPARM, 5);
	KTR_SETTINGS ktr;
	auto *window = Show(new KTR_PARAMETERS_WINDOW(&ktr));
	// The choices are bare numbers that other fields may show as well, so the group is looked up
	// by its class name among the window's direct children. If there were several groups, the last
	// would be taken.
	UIW_WINDOW *group = nullptr;
	for (UI_WINDOW_OBJECT *object = window->First(); object; object = object->Next())
		if (std::string(object->ClassName()) == "OPTION_GROUP")
			group = static_cast<UIW_WINDOW *>(object);
	ASSERT_NE(group, nullptr);
	app->Click(group->First()); // "0"
	app->Drain();
	Press(window, "&OK");
	EXPECT_EQ(ktr.factorization_level, 0);
	// Storing the chosen level must not disturb the rest of the record: the damping was not edited
	// and stays at 1.0.
	EXPECT_EQ(ktr.damping, 1.0);
}

TEST_F(RunDialogs, ThePCG2WindowShowsItsPromptsAndItsGroupTitleClear)
{
	PCG2_SETTINGS pcg;
	auto *window = Show(new PCG2_PARAMETERS_WINDOW(&pcg));
	std::vector<std::string> texts = KIT_TEST_APPLICATION::Texts(window);
	EXPECT_NE(std::find(texts.begin(), texts.end(), "Maximum number of outer iterations"), texts.end());
	EXPECT_EQ(KIT_TEST_APPLICATION::Over_Group_Titles(window), std::vector<std::string>{});
	Press(window, "&Cancel");
}

TEST_F(RunDialogs, NewTimeStepsKeepTheOutputControlOfTheStepsThatStay)
{
	STRESS_PERIOD_LIST periods;
	OC_RECORD_LIST records;
	// Three times make two periods, 0 to 10 and 10 to 20, of 10 steps each, so the sync gives 20
	// records. Record 2 is then step 2 of period 1, and record 14 is step 4 of period 2.
	Add_Periods(periods, {0, 10, 20}, 10, 1.2);
	Sync_Output_Control(periods, records);
	records.Go_To(2)->print_heads = 1;
	records.Go_To(14)->print_budget = 1;
	// OK without a change keeps the user's choices and says nothing.
	auto *window = Show(new STRESS_PERIOD_WINDOW(5, 5, "Stress Period Window", &periods, &records));
	EXPECT_EQ(KIT_TEST_APPLICATION::Texts(window)[0], "Stress Period Window");
	Press(window, "&OK");
	EXPECT_EQ(records.Count(), 20);
	EXPECT_EQ(records.Go_To(2)->print_heads, 1);
	EXPECT_EQ(Take_All_Warnings(app.get()), std::vector<std::string>{});
	window = Show(new STRESS_PERIOD_WINDOW(5, 5, "Stress Period Window", &periods, &records));
	// Period 1 grows from 10 to 12 steps and period 2 shrinks from 10 to 3, so one OK covers both
	// added and dropped records.
	window->Row(1)->Steps_Field()->Set_Value(12);
	window->Row(2)->Steps_Field()->Set_Value(3);
	window->Row(2)->Multiplier_Field()->Set_Value(1.5);
	Press(window, "&OK");
	EXPECT_EQ(periods.Go_To(1)->Time_Steps(), 12);
	EXPECT_EQ(periods.Go_To(2)->Multiplier(), 1.5);
	EXPECT_EQ(Take_All_Warnings(app.get()),
		std::vector<std::string>{"Stress period 1 now has 12 time steps: its time steps 11 to 12 take the default "
								 "Output Control choices. Stress period 2 now has 3 time steps: the Output Control "
								 "choices of its time steps 4 to 10 were dropped."});
	// Period, step, print heads, print budget, save heads of each record.
	std::vector<std::string> kept;
	// First and Next move the list's own position, so nothing else may walk this list inside the
	// loop.
	for (OC_RECORD *record = records.First(); record; record = records.Next())
		kept.push_back(Gv_Format("%i %i %i %i %i", record->stress_period, record->time_step, record->print_heads,
			record->print_budget, record->save_heads));
	// 12 + 3 steps leave 15 records. Step 2 of period 1 keeps its printed heads, and step 10 keeps
	// the choices it had as the last step. The new step 12 gets the last step's defaults, 0 1 1.
	// Step 3 of period 2 is now last but is an old step, so it stays 0 0 0; the budget ticked at
	// step 4 went with that step.
	EXPECT_EQ(kept, (std::vector<std::string>{"1 1 0 0 0", "1 2 1 0 0", "1 3 0 0 0", "1 4 0 0 0", "1 5 0 0 0",
						"1 6 0 0 0", "1 7 0 0 0", "1 8 0 0 0", "1 9 0 0 0", "1 10 0 1 1", "1 11 0 0 0",
						"1 12 0 1 1", "2 1 0 0 0", "2 2 0 0 0", "2 3 0 0 0"}));
	// Cancel keeps everything.
	window = Show(new STRESS_PERIOD_WINDOW(5, 5, "Stress Period Window", &periods, &records));
	window->Row(1)->Steps_Field()->Set_Value(3);
	Press(window, "&Cancel");
	EXPECT_EQ(periods.Go_To(1)->Time_Steps(), 12);
	EXPECT_EQ(records.Count(), 15);
}

// The periods are the run's only when each stops after it starts and the next starts where
// it stops, to the last binary digit: the engine takes only their lengths. Given the
// schedules' span, the first starts and the last stops where it does.
TEST(StressPeriodFault, EachPeriodStartsWhereTheOneBeforeStops)
{
	// One list of start and stop times with the message expected, empty when there is no fault.
	// Cases that leave spanned out are checked without the schedules' span.
	struct CASE
	{
		std::vector<std::pair<double, double>> periods;
		const char *fault;
		bool spanned = false;
	};
	// Neighbouring periods are compared exactly, so 0.1 against 0.1 + 1e-15 is a gap, and the
	// message needs 15 significant digits to show the two times apart. The span is compared less
	// strictly: a start at 0.0000004 is 0.000000 in six decimals and counts as 0. A list without
	// periods has no fault when no span is given.
	const CASE cases[] = {
		{{}, ""},
		{{{0, 10}}, ""},
		{{{0, 10}, {10, 30}, {30, 365}}, ""},
		{{{0, 90}, {100, 200}}, "Stress period 1 stops at 90, but stress period 2 starts at 100: the periods leave a gap "
								"between them."},
		{{{0, 10}, {10, 30}, {25, 40}}, "Stress period 2 stops at 30, but stress period 3 starts at 25: the periods "
										"overlap."},
		{{{0, 0.1}, {0.1 + 1e-15, 1}}, "Stress period 1 stops at 0.1, but stress period 2 starts at 0.100000000000001: "
									   "the periods leave a gap between them."},
		{{{5, 5}, {5, 10}}, "Stress period 1 stops at 5, which is not after its start at 5."},
		{{{0, 10}, {10, 2}}, "Stress period 2 stops at 2, which is not after its start at 10."},
		// Over the schedules' span of 0 to 365.
		{{{0, 10}, {10, 365}}, "", true},
		{{{10, 20}, {20, 365}}, "Stress period 1 starts at 10, but the schedules start at 0: the periods must begin "
								"where the schedules begin.",
			true},
		{{{0, 10}, {10, 300}}, "Stress period 2 stops at 300, but the schedules stop at 365: the periods must end "
							   "where the schedules end.",
			true},
		{{{0, 10}, {10, 400}}, "Stress period 2 stops at 400, but the schedules stop at 365: the periods must end "
							   "where the schedules end.",
			true},
		// Read back from the run settings' six decimals, a time is the one calculated.
		{{{0.0000004, 10}, {10, 365.0000004}}, "", true},
		// A gap is named before an end off the span.
		{{{0, 10}, {20, 300}}, "Stress period 1 stops at 10, but stress period 2 starts at 20: the periods leave a gap "
							   "between them.",
			true},
	};
	for (const CASE &c : cases)
	{
		std::vector<STRESS_PERIOD> periods;
		for (auto [start, stop] : c.periods)
		{
			periods.emplace_back();
			periods.back().Set_Start(start);
			periods.back().Set_Stop(stop);
		}
		const SCHEDULE_SPAN span = {0, 365};
		// A null span turns off the checks of the first start and the last stop, leaving the
		// checks of the periods among themselves.
		EXPECT_EQ(Stress_Period_Fault(periods, c.spanned ? &span : nullptr), c.fault);
	}
}

TEST_F(RunDialogs, TheOutputControlWindowKeepsFlowTermsEitherSavedOrPrinted)
{
	STRESS_PERIOD_LIST periods;
	OC_RECORD_LIST records;
	Add_Periods(periods, {0, 10}, 2, 1.0);
	records.Add(new OC_RECORD(1, 1, 1, 0, 0, 0, 1, 0, 0)); // both flow flags: saved shows
	records.Add(new OC_RECORD(0, 1, 2, 0, 0, 1, 0, 1, 1));
	int flo = 0;
	auto *window = Show(new SAVE_DATA_WINDOW(5, 5, "Output Control", &periods, &records, &flo));
	ASSERT_EQ(window->Rows(), 2);
	// The first record has both flow flags set, a state the window does not show. Saving wins, and
	// the print box opens clear.
	EXPECT_EQ(window->Row(1)->Checked(SAVE_DATA_ROW::SAVE_FLOW), 1);
	EXPECT_EQ(window->Row(1)->Checked(SAVE_DATA_ROW::PRINT_FLOW), 0);
	EXPECT_EQ(KIT_TEST_APPLICATION::Texts(window->Row(2)).back(), "         1           2");
	// Printing flow terms in one row clears saving them in every row.
	app->Click(window->Row(2)->Box(SAVE_DATA_ROW::PRINT_FLOW));
	app->Drain();
	EXPECT_EQ(window->Row(1)->Checked(SAVE_DATA_ROW::SAVE_FLOW), 0);
	// Switching saving on for all rows includes the flow terms, so it takes back the print tick
	// just made in row 2. The drawdown box of row 1, clear until now, is ticked as well.
	Press(window, "All &Save On");
	EXPECT_EQ(window->Row(2)->Checked(SAVE_DATA_ROW::PRINT_FLOW), 0);
	EXPECT_EQ(window->Row(1)->Checked(SAVE_DATA_ROW::SAVE_DRAWDOWN), 1);
	Press(window, "Save .FLO file");
	// The flag is already set here, before OK is pressed: this box writes through its pointer at
	// the click. The records are read after OK.
	EXPECT_EQ(flo, 1);
	Press(window, "&OK");
	EXPECT_EQ(records.Go_To(1)->save_flow_terms, 1);
	EXPECT_EQ(records.Go_To(1)->print_flow_terms, 0);
	EXPECT_EQ(records.Go_To(1)->save_drawdown, 1);
	EXPECT_EQ(records.Go_To(2)->print_budget, 1);
}

} // namespace

namespace {

TEST_F(RunDialogs, TheTimeTablesColumnHeadsStandApartAndWholeAndSayWhatMODPATHAdds)
{
	STRESS_PERIOD_LIST periods;
	OC_RECORD_LIST records;
	Add_Periods(periods, {0, 10}, 2, 1.0);
	Sync_Output_Control(periods, records);
	int flo = 0;
	// Both windows are made and shown while the vector is built, so both are open before the first
	// check. They share the same periods and records, and each is closed with Cancel so that
	// neither changes them.
	for (UIW_WINDOW *window : std::vector<UIW_WINDOW *>{
			 Show(new STRESS_PERIOD_WINDOW(5, 5, "Stress Period Window", &periods, &records)),
			 Show(new SAVE_DATA_WINDOW(5, 5, "Output Control", &periods, &records, &flo))})
	{
		EXPECT_EQ(KIT_TEST_APPLICATION::Touching_Prompts(window, 4), std::vector<std::string>{}) << window->ClassName();
		EXPECT_EQ(KIT_TEST_APPLICATION::Clipped_Prompts(window), std::vector<std::string>{}) << window->ClassName();
		// The loop sees just the base type, so the class name decides whether the cast to
		// SAVE_DATA_WINDOW below may be made.
		if (std::string(window->ClassName()) == "SAVE_DATA_WINDOW")
		{
			// What a run with MODPATH stores besides the rows ticked is said under them.
			UI_WINDOW_OBJECT *note = KIT_TEST_APPLICATION::Find_Text(window, "With MODPATH, heads and flow terms are saved at every time step.");
			ASSERT_NE(note, nullptr);
			// Screen rows count downwards, so a top greater than the bottom of row 2, the last
			// row, means the note lies under the table.
			EXPECT_GT(note->trueRegion.top, static_cast<SAVE_DATA_WINDOW *>(window)->Row(2)->trueRegion.bottom);
		}
		Press(window, "&Cancel");
	}
}

TEST_F(RunDialogs, LayerTypesOfferUnconfinedOnlyAtTheTop)
{
	LAYER_TYPE_LIST types;
	// The values are given type first, then layer: {1, 2} is type 1 in layer 2. The pairs compared
	// at the end are the other way round, layer first.
	types.Add(new LAYER_TYPE_ENTRY{1, 1});
	types.Add(new LAYER_TYPE_ENTRY{1, 2}); // not offered below the top: shown and kept as 3
	types.Add(new LAYER_TYPE_ENTRY{0, 3});
	auto *window = Show(new LAYER_TYPE_WINDOW(5, 5, &types));
	// The top layer has all four types to choose from. Layers below have three, since type 1 is
	// left out there, and a stored 1 is shown as type 3 instead.
	EXPECT_EQ(window->Type_Button(1)->Choice_Count(), 4);
	EXPECT_EQ(window->Type_Button(2)->Choice_Count(), 3);
	EXPECT_EQ(KIT_TEST_APPLICATION::Texts(window->Type_Button(2)).front(), "Type 3 - Confined/Unconfined,Variable S,T");
	app->Click(window->Type_Button(3)); // type 0 steps round to type 3
	app->Drain();
	Press(window, "&OK");
	std::vector<std::pair<int, int>> stored;
	for (LAYER_TYPE_ENTRY *entry = types.First(); entry; entry = types.Next())
		stored.push_back({entry->layer, entry->type});
	EXPECT_EQ(stored, (std::vector<std::pair<int, int>>{{1, 1}, {2, 3}, {3, 3}}));
}

TEST_F(RunDialogs, AnisotropyAsSpecifiedIsShownGreyedSinceTheFlowFileHoldsOneFactorPerLayer)
{
	// One factor per layer. The window counts its fields from 1, so Factor_Field(2) edits trpy[1].
	std::vector<double> trpy{1.0, 2.0};
	REWETTING_SETTINGS rewetting;
	auto *window = Show(new ANISOTROPY_WINDOW(&trpy, &rewetting));
	UI_WINDOW_OBJECT *specified = KIT_TEST_APPLICATION::Find_Text(window, "Anisotropy as specified");
	ASSERT_NE(specified, nullptr);
	EXPECT_TRUE(specified->woFlags & WOF_NON_SELECTABLE);
	EXPECT_FALSE(window->Factor_Field(1)->woFlags & WOF_NON_SELECTABLE);
	window->Factor_Field(2)->Set_Value(4.0);
	// Clicked all the same, it changes nothing: the factors stay to be typed.
	Press(window, "Anisotropy as specified");
	EXPECT_FALSE(window->Factor_Field(2)->woFlags & WOF_NON_SELECTABLE);
	// Field 2 shows 4.0 by now, but fields are copied to the vector on OK. After Cancel it still
	// holds 2.0, and the mode is still 0.
	Press(window, "&Cancel");
	EXPECT_EQ(rewetting.anisotropy_mode, 0);
	EXPECT_EQ(trpy[1], 2.0);
	// A project that holds the per-cell form is offered the form by layer, which OK keeps.
	rewetting.anisotropy_mode = 1;
	window = Show(new ANISOTROPY_WINDOW(&trpy, &rewetting));
	EXPECT_FALSE(window->Factor_Field(2)->woFlags & WOF_NON_SELECTABLE);
	window->Factor_Field(2)->Set_Value(4.0);
	Press(window, "&OK");
	EXPECT_EQ(trpy, (std::vector<double>{1.0, 4.0}));
	EXPECT_EQ(rewetting.anisotropy_mode, 0);
}

TEST_F(RunDialogs, RewettingValuesOutOfRangeStartFromTheirDefaults)
{
	REWETTING_SETTINGS rewetting;
	// A factor of 0 and an interval of 500 are both out of range. The test does not type into
	// either field, so the 1.0 and the 1 stored by OK are the defaults the window put in their
	// place.
	rewetting.wetting_factor = 0.0;
	rewetting.wetting_interval = 500;
	auto *window = Show(new REWETTING_OPTIONS_WINDOW(&rewetting));
	EXPECT_EQ(KIT_TEST_APPLICATION::Over_Group_Titles(window), std::vector<std::string>{});
	Press(window, "Activate cell wetting");
	Press(window, "Wet cells from sides and below");
	Press(window, "&OK");
	EXPECT_EQ(rewetting.wetting_factor, 1.0);
	EXPECT_EQ(rewetting.wetting_interval, 1);
	EXPECT_EQ(rewetting.wetting_active, 1);
	EXPECT_EQ(rewetting.wet_from_sides, 1);
	EXPECT_EQ(rewetting.rewet_option, 0);
}

TEST_F(RunDialogs, HeadsByLayerAndPrintFormatsAreStoredOnOK)
{
	LAYER_HEAD_LIST heads;
	heads.Add(new LAYER_HEAD_ENTRY{1, 12.0});
	heads.Add(new LAYER_HEAD_ENTRY{2, 12.0});
	auto *window = Show(new INITIAL_HEAD_LAYER_WINDOW(&heads));
	// Both layers start at 12.0 and only the second is edited, so a head stored in the wrong layer
	// would show in the checks below.
	window->Head_Field(2)->Set_Value(7.5);
	Press(window, "&OK");
	EXPECT_EQ(heads.Go_To(2)->head, 7.5);
	EXPECT_EQ(heads.Go_To(1)->head, 12.0);
	// One print code for each of six combos. -1 is "Don't Print" and is item 0 of the list, so the
	// item for a code is the code plus one: item 13 is code 12, and item 3 would be code 2 by that
	// rule alone.
	int codes[6] = {-1, 0, -1, -1, 0, 0};
	auto *options = Show(new LIST_FILE_OPTIONS_WINDOW(codes));
	EXPECT_STREQ(options->Combo(0)->DataGet(), "Don't Print");
	options->Combo(1)->Choose(options->Combo(1)->Item(13)); // code 12
	// In this combo the item number is the code itself, so item 3 is stored as 3. The offset of
	// one seen in combo 1 must not be carried over to it.
	options->Combo(4)->Choose(options->Combo(4)->Item(3));  // code 3
	app->Drain();
	Press(options, "&OK");
	EXPECT_EQ(std::vector<int>(codes, codes + 6), (std::vector<int>{-1, 12, -1, -1, 3, 0}));
}

} // namespace

#include "core/units.h"
#include "translate/outtime.h"
#include "widgets/filesel.h"

namespace {

// Works in a folder for a while; the old current folder comes back at the end.
class IN_FOLDER
{
public:
	// The old folder is saved before the change. The current folder belongs to the whole process,
	// so without the way back in the destructor later tests would run in this one.
	explicit IN_FOLDER(const std::filesystem::path &folder) : home(std::filesystem::current_path())
	{
		std::filesystem::current_path(folder);
	}
	~IN_FOLDER() { std::filesystem::current_path(home); }

private:
	std::filesystem::path home;
};

TEST_F(RunDialogs, TheSourceDialogPutsTheOptionMarked)
{
	// The first argument picks the kind of source: 1 for heads, 2 for concentrations. The second
	// is matched to an option, here 108 to 12094, which OK puts unchanged.
	auto *dialog = Show(new INITIAL_SOURCE_WINDOW(1, 108, 15, 8));
	EXPECT_EQ(KIT_TEST_APPLICATION::Texts(dialog)[0], "Initial Head Options");
	EXPECT_EQ(dialog->Recorded(), 12094); // "Previous Gravelon Run"
	Press(dialog, "&OK");
	EXPECT_FALSE(Shown(dialog));
	EXPECT_EQ(behind->Types(), (std::vector<EVENT_TYPE>{12094}));
	behind->got.clear();
	dialog = Show(new INITIAL_SOURCE_WINDOW(2, 17822, 30, 16));
	EXPECT_EQ(KIT_TEST_APPLICATION::Texts(dialog)[0], "Initial Concentration Options");
	Press(dialog, "Import From ASCII File");
	// An option was marked just before, yet Cancel must put nothing.
	Press(dialog, "&Cancel");
	EXPECT_FALSE(Shown(dialog));
	EXPECT_TRUE(behind->got.empty());
	// 7 is neither kind. The window still opens, under a title that says so and without the
	// options, and its OK has nothing to put.
	dialog = Show(new INITIAL_SOURCE_WINDOW(7, 0, 31, 1));
	EXPECT_EQ(KIT_TEST_APPLICATION::Texts(dialog)[0], "Unknown Initial Type");
	EXPECT_EQ(KIT_TEST_APPLICATION::Find_Text(dialog, "Constant By Layer"), nullptr);
	Press(dialog, "&OK");
	EXPECT_TRUE(behind->got.empty());
}

TEST_F(RunDialogs, TheOutputTimeChosenIsPutAsANewInt)
{
	MODEL_UNITS units;
	units.time = 3;
	std::vector<OUTPUT_TIME> times{{12.5, 1, 10}, {365.0, 2, 4}};
	// Items are counted from 0 but carry values counted from 1, so the first time has the value 1
	// and Item(1) has the value 2.
	auto *dialog = Show(new SELECT_OUTPUT_TIME_DIALOG(0, times, &units)); // 0: the first time
	EXPECT_EQ(KIT_TEST_APPLICATION::Texts(dialog)[0], "Select Output Time");
	EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(dialog, (std::string("Time [") + units.Time_Name(-1) + "]").c_str()),
	          nullptr);
	ASSERT_NE(dialog->List()->Current(), nullptr);
	EXPECT_EQ(dialog->List()->Current()->value, 1);
	EXPECT_STREQ(UIW_ITEM_LIST::Item_Text(dialog->List()->Item(1)), "    365.00000          2          4");
	dialog->List()->Choose(dialog->List()->Item(1));
	app->Drain();
	Press(dialog, "&OK");
	EXPECT_FALSE(Shown(dialog));
	ASSERT_EQ(behind->got.size(), 1u);
	EXPECT_EQ(behind->got[0].type, 12145);
	// The number put is the item's value, 2 for the second time. It comes by pointer, and the
	// recording window deletes it after reading.
	EXPECT_EQ(behind->got[0].number, 2);
	dialog = Show(new SELECT_OUTPUT_TIME_DIALOG(5, times, &units)); // beyond the last: the first
	EXPECT_EQ(dialog->List()->Current()->value, 1);
	Press(dialog, "&OK");
}

TEST_F(RunDialogs, AnImportFileChosenGoesIntoTheRowWithTheFocusOnlyOnOK)
{
	auto model = Domain(2, 2, 2, 10.0, 10.0); // 0..20 both ways
	// The domain runs from 0 to 20, and 10% of that is 2. A grid from -2 to 22 lies exactly on the
	// limit and is accepted; the next one starts at -2.5 and is refused.
	Write(Path("fits.grd"), "DSAA\n2 2\n-2 22\n0 20\n1 4\n1 2\n3 4\n");
	Write(Path("wide.grd"), "DSAA\n2 2\n-2.5 22\n0 20\n1 4\n1 2\n3 4\n");
	std::string long_name(120, 'h'); // longer than the names of old: kept whole
	IMPORT_FILE_LIST list;
	list.Add(new IMPORT_FILE_ENTRY{1, 10, "a.grd"});
	list.Add(new IMPORT_FILE_ENTRY{2, 10, "b.grd"});
	// The last folder is shared by all file dialogs, so one left by an earlier test is cleared.
	// The bare names typed below are then looked up in the test's folder, made current on the next
	// line.
	FILE_SELECTION_DIALOG::Last_Folder().clear();
	IN_FOLDER in_folder(folder);
	FILE_SELECTION_DIALOG files(behind);
	// Runs the whole way from the button to the file dialog's OK. The file dialog must be the
	// front window before a name is typed; if it is not, the assertion leaves the lambda, not the
	// test.
	auto choose = [&](IMPORT_FILE_WINDOW *window, const char *name) {
		Press(window, "C&hoose File...");
		ASSERT_EQ(app->windowManager->First(), &files);
		EXPECT_STREQ(files.Type_List()->DataGet(), "*.grd");
		files.Name_Field()->DataSet(name);
		Press(&files, "&OK");
	};
	auto *window = Show(new GRID_IMPORT_WINDOW(&list, model.get(), &files, "Import Heads from GRD File",
	                                           "Change your initial heads file and/or the number of"));
	EXPECT_EQ(window->Focused_Row(), 0);
	choose(window, "fits.grd"); // fit, but no row has the focus
	EXPECT_STREQ(window->Name_Field(1)->DataGet(), "a.grd");
	EXPECT_STREQ(window->Name_Field(2)->DataGet(), "b.grd");
	app->Focus(window->Name_Field(2));
	app->Drain();
	EXPECT_EQ(window->Focused_Row(), 2);
	choose(window, "wide.grd");
	// The refused grid gives a warning and leaves the row's old name, although the row had the
	// focus.
	EXPECT_EQ(Take_Warnings(app.get()), (std::vector<std::string>{"Grid not within 10% of domain extents"}));
	EXPECT_STREQ(window->Name_Field(2)->DataGet(), "b.grd");
	choose(window, "fits.grd");
	// Just the bare name was typed, but the row gets the full path.
	EXPECT_EQ(window->Name_Field(2)->DataGet(), Path("fits.grd"));
	Press(window, "&Cancel");
	// The chosen name was in the field alone. Cancel leaves the list as it was.
	EXPECT_EQ(list.Go_To(2)->file_name, "b.grd");
	window = Show(new GRID_IMPORT_WINDOW(&list, model.get(), &files, "Import Heads from GRD File", ""));
	// A name typed straight into the field does not pass through the file dialog, and OK stores it
	// even though the test makes no such file.
	window->Name_Field(1)->DataSet(long_name.c_str());
	window->Nearest_Field(2)->Set_Value(1);
	Press(window, "&OK");
	EXPECT_FALSE(Shown(window));
	EXPECT_EQ(list.Go_To(1)->file_name, long_name);
	EXPECT_EQ(list.Go_To(2)->nearest, 1);
}

TEST_F(RunDialogs, TheStartDateIsWrittenForBrelconBeforeTheRunGoesOn)
{
	IN_FOLDER in_folder(folder);
	auto *window = Show(new MODEL_START_TIME_WINDOW(Path("site.gvf").c_str()));
	// The form is right but February has no 30th day, so the date is refused and the window stays
	// open for another try.
	window->Date_Field()->DataSet("1998-02-30");
	Press(window, "&OK");
	EXPECT_EQ(Take_Warnings(app.get()), (std::vector<std::string>{"Enter the date as year-month-day"}));
	EXPECT_TRUE(Shown(window));
	window->Date_Field()->DataSet("1998-03-01");
	Press(window, "&OK");
	EXPECT_FALSE(Shown(window));
	EXPECT_EQ(Read(Path("strtdate.dat")), "1998,3,1,0,0\n");
	// One event for two presses of OK: the refused date did not let the run go on.
	EXPECT_EQ(behind->Types(), (std::vector<EVENT_TYPE>{12090}));
}

} // namespace
