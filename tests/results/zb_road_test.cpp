// The water budgets through the real main window: "&Output", then "&Zbud" reads the Zone
// Budget listing and the flow engine's listing of the run; "Zbud Output" steps through the
// zones of the output time, "Mass Balance" through the time steps; without the listings the
// windows say so, and a listing that is not the engine's is warned of.
#include "resfix.h"

#include "kit/uiw_text.h"
#include "results/zb_out.h"
#include "results/zb_pst.h"
#include "results/zbud_mod.h"
#include "tests/shell/windowsteps.h"
#include "translate/outtime.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

class ZoneBudgetResults : public ResultsMode
{
protected:
	void Enter_Zbud()
	{
		Open_Window();
		Write_Heads({1.0f, 2.0f});
		Write_Drawdowns({1.0f, 2.0f});
		Put(10410); // "&Output"
		ASSERT_EQ(Mode(), 16) << testing::PrintToString(modal_texts);
		Choose_Menu(app, window->Menu_Bar(), {"&Zbud"});
		ASSERT_EQ(Mode(), 21);
		zbud = dynamic_cast<ZBUD_POST_MODULE *>(Results()->Sub_Module(21));
		ASSERT_NE(zbud, nullptr);
	}
	void Copy_Listings()
	{
		for (const char *name : {"site.ZOT", "site.lst"})
			std::filesystem::copy_file(std::filesystem::path(GV_TEST_DATA "/zbud_out") / name, folder / name,
				std::filesystem::copy_options::overwrite_existing);
	}
	UIW_WINDOW *Front(const char *class_name)
	{
		for (UIW_WINDOW *shown : app->Windows())
			if (std::string(shown->ClassName()) == class_name)
				return shown;
		return nullptr;
	}
	bool Shows(UIW_WINDOW *shown, const std::string &text)
	{
		std::vector<std::string> texts = KIT_TEST_APPLICATION::Texts(shown);
		return std::find(texts.begin(), texts.end(), text) != texts.end();
	}

	ZBUD_POST_MODULE *zbud = nullptr;
};

TEST_F(ZoneBudgetResults, BudgetPerZoneAndTimeStepFromTheRunsListings)
{
	Copy_Listings();
	Enter_Zbud();
	if (HasFatalFailure())
		return;
	ASSERT_EQ(zbud->Zone_Budget_Times().size(), 1u);
	EXPECT_EQ(zbud->Mass_Balance_Times().size(), 1u);

	app->Click(zbud->Output_Button());
	app->Drain();
	UIW_WINDOW *output = Front("ZONE_BUDGET_OUTPUT_WINDOW");
	ASSERT_NE(output, nullptr);
	EXPECT_EQ(zbud->Output_Window(), output);
	EXPECT_TRUE(Shows(output, "Zone Budget Output"));
	EXPECT_TRUE(Shows(output, "Zone: 1"));
	EXPECT_TRUE(Shows(output, "Output Time: 1.00000 (day)"));
	EXPECT_TRUE(Shows(output, "Stress Period: 1  Time Step: 1"));
	EXPECT_TRUE(Shows(output, "Percent Discrepancy = 0.000000"));
	Press_Text(app, output, "&Next Zone");
	EXPECT_TRUE(Shows(output, "Zone: 2"));
	Press_Text(app, output, "&Next Zone"); // stays on the last
	EXPECT_EQ(static_cast<ZONE_BUDGET_OUTPUT_WINDOW *>(output)->Current(), 1);

	// The second output time has no zone budget: the window says so.
	Put(OUTPUT_TIME_CHOSEN, new int(2));
	app->Click(zbud->Output_Button());
	app->Drain();
	output = Front("ZONE_BUDGET_OUTPUT_WINDOW");
	ASSERT_NE(output, nullptr);
	EXPECT_TRUE(Shows(output, "No zone budget data for this stress period. Run Zone Budget."));

	// One budget window at a time.
	app->Click(zbud->Mass_Balance_Button());
	app->Drain();
	EXPECT_EQ(Front("ZONE_BUDGET_OUTPUT_WINDOW"), nullptr);
	UIW_WINDOW *mass = Front("MASS_BALANCE_WINDOW");
	ASSERT_NE(mass, nullptr);
	EXPECT_TRUE(Shows(mass, "Output Time: 1.00000 (day)"));
	Press_Text(app, mass, "&Prev Time");
	EXPECT_TRUE(Shows(mass, "Stress Period: 1  Time Step: 1"));
	Press_Text(app, mass, "&OK");
	EXPECT_EQ(Front("MASS_BALANCE_WINDOW"), nullptr);

	// Leaving the mode takes the window down and drops the lists.
	app->Click(zbud->Output_Button());
	app->Drain();
	Put(10115); // "&Main Menu"
	EXPECT_EQ(Front("ZONE_BUDGET_OUTPUT_WINDOW"), nullptr);
	EXPECT_TRUE(zbud->Zone_Budget_Times().empty());
	EXPECT_TRUE(Take_Warnings(app).empty());
	EXPECT_EQ(app->Unanswered(), 0);
}

// Mass Balance opens on the budget of the time the map shows, not on the listing's last.
TEST_F(ZoneBudgetResults, MassBalanceOpensAtTheTimeTheMapShows)
{
	// The listing's budget of step 1, written for steps 1, 2 and 3.
	std::ifstream in(GV_TEST_DATA "/zbud_out/site.lst");
	std::stringstream one;
	one << in.rdbuf();
	std::string listing;
	for (const char *step : {" 1 IN", " 2 IN", " 3 IN"})
	{
		std::string budget = one.str();
		budget.replace(budget.find(" 1 IN STRESS PERIOD"), 5, step);
		listing += budget;
	}
	std::ofstream(folder / "site.lst") << listing;
	Open_Window();
	Write_Heads({1.0f, 2.0f, 3.0f});
	Write_Drawdowns({1.0f, 2.0f, 3.0f});
	Put(10410); // "&Output"
	ASSERT_EQ(Mode(), 16);
	Choose_Menu(app, window->Menu_Bar(), {"&Zbud"});
	ASSERT_EQ(Mode(), 21);
	zbud = dynamic_cast<ZBUD_POST_MODULE *>(Results()->Sub_Module(21));
	ASSERT_NE(zbud, nullptr);
	ASSERT_EQ(zbud->Mass_Balance_Times().size(), 3u);
	for (int shown : {2, 1, 3})
	{
		Put(OUTPUT_TIME_CHOSEN, new int(shown));
		app->Click(zbud->Mass_Balance_Button());
		app->Drain();
		UIW_WINDOW *mass = Front("MASS_BALANCE_WINDOW");
		ASSERT_NE(mass, nullptr);
		EXPECT_TRUE(Shows(mass, "Stress Period: 1  Time Step: " + std::to_string(shown)))
			<< shown << " " << testing::PrintToString(KIT_TEST_APPLICATION::Texts(mass));
		Press_Text(app, mass, "&OK");
	}
}

// The listing holds the budget of the second time step only: the first output time shows
// none rather than the second's, and the second shows its own.
TEST_F(ZoneBudgetResults, TheBudgetShownIsTheOneOfTheTimeStepTheMapShows)
{
	Copy_Listings();
	std::ifstream in(folder / "site.ZOT");
	std::stringstream text;
	text << in.rdbuf();
	std::string listing = text.str();
	for (size_t at = listing.find("Time Step  1"); at != std::string::npos; at = listing.find("Time Step  1", at))
		listing.replace(at, 12, "Time Step  2");
	std::ofstream(folder / "site.ZOT") << listing;
	Enter_Zbud();
	if (HasFatalFailure())
		return;
	ASSERT_EQ(zbud->Zone_Budget_Times().size(), 1u);
	for (int shown : {1, 2})
	{
		Put(OUTPUT_TIME_CHOSEN, new int(shown));
		app->Click(zbud->Output_Button());
		app->Drain();
		UIW_WINDOW *output = Front("ZONE_BUDGET_OUTPUT_WINDOW");
		ASSERT_NE(output, nullptr);
		EXPECT_EQ(Shows(output, "No zone budget data for this stress period. Run Zone Budget."), shown == 1) << shown;
		EXPECT_EQ(Shows(output, "Stress Period: 1  Time Step: 2"), shown == 2) << shown;
	}
}

TEST_F(ZoneBudgetResults, MissingAndMalformedListings)
{
	Enter_Zbud();
	if (HasFatalFailure())
		return;
	app->Click(zbud->Output_Button());
	app->Drain();
	UIW_WINDOW *output = Front("ZONE_BUDGET_OUTPUT_WINDOW");
	ASSERT_NE(output, nullptr);
	EXPECT_TRUE(Shows(output, "  No zone budget data.  Please run zone budget on this data set."));
	app->Click(zbud->Mass_Balance_Button());
	app->Drain();
	UIW_WINDOW *mass = Front("MASS_BALANCE_WINDOW");
	ASSERT_NE(mass, nullptr);
	EXPECT_TRUE(Shows(mass, "  No mass balance data."));
	EXPECT_TRUE(Take_Warnings(app).empty());

	Put(10115);
	std::ofstream(folder / "site.ZOT") << "     Flow Budget for Zone  1 at Time Step  x\n";
	Put(10410);
	Choose_Menu(app, window->Menu_Bar(), {"&Zbud"});
	ASSERT_EQ(Mode(), 21);
	EXPECT_TRUE(zbud->Zone_Budget_Times().empty());
	std::vector<std::string> warnings = Take_Warnings(app);
	ASSERT_EQ(warnings.size(), 1u);
	EXPECT_NE(warnings[0].find("line 1 has no readable time step"), std::string::npos) << warnings[0];
}

// A run that failed in Zone Budget (or before it) leaves an earlier run's budgets: the view
// says so and shows none of them; MODFLOW's mass balance, of this run, stays.
TEST_F(ZoneBudgetResults, ABudgetAFailedRunLeftFromAnEarlierOneIsNotShown)
{
	Copy_Listings();
	std::filesystem::copy_file(GV_BIN_DIR "/ENGINE.DAT", folder / "ENGINE.DAT");
	std::ofstream(folder / "site.runlog") << "Engine run of site.ini\n> mf96\nrunning mf96\nmf96 ended with exit status 0\n"
										   "> zonebdgt\nrunning zonebdgt reading zonebud.in\nzonebdgt ended with exit "
										   "status 0\nRUN FAILED: zonebdgt: NEGATIVE ZONE NUMBER IS NOT ALLOWED\n";
	Open_Window();
	Write_Heads({1.0f, 2.0f});
	Write_Drawdowns({1.0f, 2.0f});
	Put(10410); // "&Output"
	ASSERT_EQ(Mode(), 16);
	EXPECT_EQ(Take_Warnings(app), std::vector<std::string>{"The zone budget run failed: zonebdgt: NEGATIVE ZONE NUMBER "
														   "IS NOT ALLOWED. The flow results are shown."});
	Choose_Menu(app, window->Menu_Bar(), {"&Zbud"});
	ASSERT_EQ(Mode(), 21);
	zbud = dynamic_cast<ZBUD_POST_MODULE *>(Results()->Sub_Module(21));
	ASSERT_NE(zbud, nullptr);
	EXPECT_EQ(Take_Warnings(app), std::vector<std::string>{"The zone budgets are not shown: the zone budget run failed: "
														   "zonebdgt: NEGATIVE ZONE NUMBER IS NOT ALLOWED."});
	EXPECT_TRUE(zbud->Zone_Budget_Times().empty());
	EXPECT_EQ(zbud->Mass_Balance_Times().size(), 1u);
}

} // namespace

namespace {

// The times of the budgets as the heads give them, rounded as the engines' 4-byte reals
// allow; whole lines without carriage returns; the hints of the mode's buttons.
TEST_F(ZoneBudgetResults, BudgetWindowsShowTheOutputTimeAndTheirOwnHints)
{
	Copy_Listings();
	Open_Window();
	Write_Heads({100.00004f, 365.00015f});
	Write_Drawdowns({100.00004f, 365.00015f});
	Put(10410); // "&Output"
	ASSERT_EQ(Mode(), 16);
	std::string caption = window->Status_Bar()->Hint_Field()->DataGet();
	EXPECT_EQ(caption.rfind("Output Time :100.00000 (", 0), 0u) << caption;
	Choose_Menu(app, window->Menu_Bar(), {"&Zbud"});
	ASSERT_EQ(Mode(), 21);
	zbud = dynamic_cast<ZBUD_POST_MODULE *>(Results()->Sub_Module(21));
	ASSERT_NE(zbud, nullptr);
	EXPECT_STREQ(window->Status_Bar()->Hint_Field()->DataGet(), "Zone budget module");

	const struct
	{
		UI_WINDOW_OBJECT *button;
		const char *hint;
	} buttons[] = {{zbud->Output_Button(), "Show the zone budget of each zone at the output time"},
		{zbud->Mass_Balance_Button(), "Show the mass balance of the whole model at each time step"},
		{zbud->Time_Button(), "Select the output time"}, {zbud->Next_Time_Button(), "Show the next output time"},
		{zbud->Previous_Time_Button(), "Show the previous output time"},
		{zbud->Options_Button(), "Set the zone budget overlay options"}};
	for (const auto &[button, hint] : buttons)
	{
		app->Move(button);
		app->Drain();
		EXPECT_STREQ(window->Status_Bar()->Hint_Field()->DataGet(), hint);
	}

	app->Click(zbud->Output_Button());
	app->Drain();
	UIW_WINDOW *output = Front("ZONE_BUDGET_OUTPUT_WINDOW");
	ASSERT_NE(output, nullptr);
	std::vector<std::string> texts = KIT_TEST_APPLICATION::Texts(output);
	EXPECT_TRUE(Shows(output, "Output Time: 100.00000 (day)")) << testing::PrintToString(texts);
	EXPECT_TRUE(Shows(output, "Stress Period: 1  Time Step: 1"));
	for (const std::string &text : texts)
		EXPECT_EQ(text.find('\r'), std::string::npos) << text;

	app->Click(zbud->Mass_Balance_Button());
	app->Drain();
	UIW_WINDOW *mass = Front("MASS_BALANCE_WINDOW");
	ASSERT_NE(mass, nullptr);
	texts = KIT_TEST_APPLICATION::Texts(mass);
	EXPECT_TRUE(Shows(mass, "Output Time: 100.00000 (day)")) << testing::PrintToString(texts);
	EXPECT_TRUE(Shows(mass, "Stress Period: 1  Time Step: 1"));
	int budgets = 0;
	for (UI_WINDOW_OBJECT *group = static_cast<UIW_WINDOW *>(mass)->First(); group; group = group->Next())
		if (auto *holder = dynamic_cast<UIW_WINDOW *>(group))
			for (UI_WINDOW_OBJECT *child = holder->First(); child; child = child->Next())
				if (auto *text = dynamic_cast<UIW_TEXT *>(child))
				{
					++budgets;
					EXPECT_TRUE(text->wnFlags & WNF_NO_WRAP); // a value keeps its unit on its line
					EXPECT_EQ(std::string(text->DataGet()).find('\r'), std::string::npos);
					EXPECT_NE(std::string(text->DataGet()).find("Total In = "), std::string::npos);
				}
	EXPECT_EQ(budgets, 2);
	Press_Text(app, mass, "&OK");
	EXPECT_TRUE(Take_Warnings(app).empty());
}

} // namespace

namespace {

// The zones the ZBud input mode shows stay in that mode and in the "Zbud" view: the other
// output views show the contours and their labels uncovered.
TEST_F(ZoneBudgetResults, TheZonesAreShownOnlyWhereTheyAreEdited)
{
	Install_Zone_Budget_Services();
	Open_Window();
	Write_Heads({1.0f, 2.0f});
	Write_Drawdowns({1.0f, 2.0f});
	// Shown, as the ZBud input mode leaves them.
	DRAWING_LAYER *zones = Map()->Get_Layer("Zone Budget Overlay");
	ASSERT_NE(zones, nullptr);
	zones->Set_Visible(1);

	Put(10410); // "&Output"
	ASSERT_EQ(Mode(), 16);
	EXPECT_FALSE(zones->Visible());
	Choose_Menu(app, window->Menu_Bar(), {"&Zbud"});
	ASSERT_EQ(Mode(), 21);
	EXPECT_TRUE(zones->Visible());
	Choose_Menu(app, window->Menu_Bar(), {"&Contours", "Head &Equipotentials"});
	ASSERT_EQ(Mode(), 16);
	EXPECT_FALSE(zones->Visible());
	Set_Module_Maker(KIND_ZBUD, nullptr);
}

} // namespace
