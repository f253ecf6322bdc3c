// The water budgets through the real main window: "&Output", then "&Zbud" reads the Zone
// Budget listing and the flow engine's listing of the run; "Zbud Output" steps through the
// zones of the output time, "Mass Balance" through the time steps; without the listings the
// windows say so, and a listing that is not the engine's is warned of.
#include "resfix.h"

#include "results/zb_out.h"
#include "results/zb_pst.h"
#include "tests/shell/windowsteps.h"

#include <algorithm>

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
	EXPECT_TRUE(Shows(output, "Output Time: 1"));
	EXPECT_TRUE(Shows(output, "Stress Period: 1"));
	EXPECT_TRUE(Shows(output, "Percent Discrepancy = 0.000000"));
	Press_Text(app, output, "&Next Zone");
	EXPECT_TRUE(Shows(output, "Zone: 2"));
	Press_Text(app, output, "&Next Zone"); // stays on the last
	EXPECT_EQ(static_cast<ZONE_BUDGET_OUTPUT_WINDOW *>(output)->Current(), 1);

	// The second output time has no zone budget: the window says so.
	Put(CP_NEW_TIME, new int(2));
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
	EXPECT_TRUE(Shows(mass, "Output Time: 1"));
	Press_Text(app, mass, "&Prev Time");
	EXPECT_TRUE(Shows(mass, "Stress Period: 1"));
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

} // namespace
