// A new project's first translation, as a new user makes it: File > New, the defaults, constant
// heads and recharge, then Run and straight to Translate without a look at the run type. The
// run type is asked first and nothing is written until it is answered; the data set written
// then runs in MODFLOW-96. Every menu road into the run module that depends on the run type
// waits for it the same way, and a question closed unanswered says what was not done.
#include "runroad.h"

#include "tests/translate/enginefix.h"

#include "translate/modf_mod.h"
#include "translate/runwin.h"

namespace {

namespace fs = std::filesystem;

class FirstRunRoad : public RunSectionRoad
{
protected:
	MODFLOW_TRANSLATOR_MODULE *Run_Module()
	{
		return dynamic_cast<MODFLOW_TRANSLATOR_MODULE *>(window->Slot(KIND_RUN));
	}
	std::vector<UIW_WINDOW *> Shown(const char *class_name)
	{
		std::vector<UIW_WINDOW *> shown;
		for (UIW_WINDOW *window_shown : app->Windows())
			if (std::string(window_shown->ClassName()) == class_name)
				shown.push_back(window_shown);
		return shown;
	}
	// The files a translation writes, and those of them that are there.
	std::vector<std::string> Engine_Files()
	{
		std::vector<std::string> there;
		for (const char *name : {"modflow.in", "modflow.bf", "run.bat", "site.BAS", "site.BCF", "site.OC", "site.RCH",
		                         "site.PCG", "site.CH"})
			if (fs::exists(Path(name)))
				there.push_back(name);
		return there;
	}
};

// The first translation of a new project asks for the run type first, while the question of
// the entry into the run section is left unanswered, and writes nothing until it is answered;
// what it then writes MODFLOW-96 runs to its end.
TEST_F(FirstRunRoad, TheFirstTranslationAsksTheRunTypeFirstAndItsDataSetRuns)
{
	Make_New_Site();
	ASSERT_FALSE(HasFatalFailure());
	Put(10420); // "&Run"
	ASSERT_EQ(window->Current_Mode(), 15);
	// The question the entry opened is up; the user goes to the menu instead.
	ASSERT_STREQ(Front()->ClassName(), "RUN_TYPE_DIALOG");
	Choose_Menu(app, window->Menu_Bar(), {"&Translate"});
	// One question, in front; nothing written, no stress period made.
	EXPECT_STREQ(Front()->ClassName(), "RUN_TYPE_DIALOG");
	EXPECT_EQ(Shown("RUN_TYPE_DIALOG").size(), 1u);
	EXPECT_TRUE(Shown("SELECT_MODEL_WINDOW").empty());
	EXPECT_EQ(Engine_Files(), std::vector<std::string>{});
	EXPECT_EQ(Run_Module()->Settings().stress_periods.Count(), 0);

	// Answered, the translation goes on: the engines to translate are asked next.
	Press_In("RUN_TYPE_DIALOG", "Steady State");
	Press_In("RUN_TYPE_DIALOG", "&OK");
	ASSERT_STREQ(Front()->ClassName(), "SELECT_MODEL_WINDOW");
	auto *select = static_cast<SELECT_MODEL_WINDOW *>(Front());
	if (!(select->Get_Selection() & RUN_MODFLOW_BIT))
		Press_In("SELECT_MODEL_WINDOW", "Translate MODFLOW");
	Press_In("SELECT_MODEL_WINDOW", "&OK");
	EXPECT_EQ(Take_All_Warnings(app), std::vector<std::string>{});
	EXPECT_EQ(window->Status_Bar()->Hint_Field()->DataGet(),
	          std::string("Translation complete: the engines' input files are written"));

	// The recharge of the period, the budget file, an output-control record for the step.
	const std::vector<std::string> rch = Lines(Read(Path("site.RCH")));
	ASSERT_GE(rch.size(), 3u);
	EXPECT_NE(rch[0].find("54"), std::string::npos) << rch[0];
	// The period's recharge, whole (0.00075 in the model's units), not 0: a constant, or the
	// array's values when the constant's digits do not fit its field.
	int locat = -1;
	double rate = 0.0;
	std::istringstream(rch[2]) >> locat >> rate;
	if (locat != 0)
	{
		ASSERT_GE(rch.size(), 4u);
		std::istringstream(rch[3]) >> rate;
	}
	EXPECT_GT(rate, 0.0) << rch[2];
	EXPECT_NE(Read(Path("modflow.in")).find("  54 site.BGT\n"), std::string::npos) << Read(Path("modflow.in"));
	EXPECT_EQ(Lines(Read(Path("site.OC"))).size(), 3u) << Read(Path("site.OC"));

	// The data set runs in MODFLOW-96 to its end; the heads lie between the edges' heads.
	NEED_ENGINES();
	ASSERT_EQ(Run_Engines(Path("site.ini")), 0) << Read(Path("site.runlog"));
	const std::string listing = Read(Path("site.LST"));
	EXPECT_EQ(listing.find("End of file"), std::string::npos) << listing;
	std::vector<HEAD_ARRAY> heads = Read_Heads(Path("site.HDS"));
	ASSERT_EQ(heads.size(), 1u) << listing;
	EXPECT_FLOAT_EQ(heads[0].At(1, 3), 15.0f);
	EXPECT_FLOAT_EQ(heads[0].At(5, 3), 5.0f);
	// Recharge raises the middle above the line between the edges.
	EXPECT_GT(heads[0].At(3, 3), 10.0f);
	EXPECT_LT(heads[0].At(3, 3), 15.0f);
}

// Each road into the run module that needs the run type, on a new project whose question was
// left unanswered (its Cancel, or its close box): the question comes again, in front and
// once; left again, the road says what it did not do, nothing is written and the program
// stays in the run section. The solver's road needs no run type.
TEST_F(FirstRunRoad, EveryRoadThatNeedsTheRunTypeAsksForItAndAClosedQuestionIsSaid)
{
	Make_New_Site();
	ASSERT_FALSE(HasFatalFailure());
	Put(10420); // "&Run"
	ASSERT_STREQ(Front()->ClassName(), "RUN_TYPE_DIALOG");
	// Cancelled at the entry, with nothing waiting for it: nothing to say.
	Press_In("RUN_TYPE_DIALOG", "&Cancel");
	EXPECT_EQ(Take_All_Warnings(app), std::vector<std::string>{});
	EXPECT_EQ(Front(), window);

	const std::string translation = "Nothing was translated: the run type was not chosen. Choose Transient or Steady "
	                                "State under Basic > Run Type.";
	const std::string periods = "The stress periods follow the run type, which was not chosen. Choose Transient or "
	                            "Steady State under Basic > Run Type.";
	const struct
	{
		std::vector<const char *> menu;
		std::string said;
		int cancel; // left by its Cancel, else by its close box
	} roads[] = {
		{{"&Translate"}, translation, 0},
		{{"R&un"}, translation, 1},
		{{"&Basic", "&Time"}, periods, 1},
		{{"&OC", "&Output Control"}, periods, 0},
	};
	for (const auto &road : roads)
	{
		SCOPED_TRACE(road.menu.back());
		Choose_Menu(app, window->Menu_Bar(), road.menu);
		ASSERT_STREQ(Front()->ClassName(), "RUN_TYPE_DIALOG");
		EXPECT_EQ(Shown("RUN_TYPE_DIALOG").size(), 1u);
		if (road.cancel)
			Press_In("RUN_TYPE_DIALOG", "&Cancel");
		else
			Close_Box(app, Front());
		EXPECT_EQ(Take_All_Warnings(app), std::vector<std::string>{road.said});
		EXPECT_EQ(Front(), window);
		EXPECT_EQ(window->Current_Mode(), 15);
		EXPECT_EQ(Engine_Files(), std::vector<std::string>{});
		EXPECT_EQ(Run_Module()->Settings().stress_periods.Count(), 0);
		for (const char *waiting : {"SELECT_MODEL_WINDOW", "STRESS_PERIOD_WINDOW", "SAVE_DATA_WINDOW"})
			EXPECT_TRUE(Shown(waiting).empty()) << waiting;
	}
	Choose_Menu(app, window->Menu_Bar(), {"&Solver"});
	EXPECT_STREQ(Front()->ClassName(), "SOLVER_SELECTION_WINDOW");
	Press_In("SOLVER_SELECTION_WINDOW", "&Cancel");

	// Answered, Time shows the one period of a steady run; the run type is not asked again.
	Choose_Menu(app, window->Menu_Bar(), {"&Basic", "&Run Type"});
	Press_In("RUN_TYPE_DIALOG", "Transient");
	Press_In("RUN_TYPE_DIALOG", "&OK");
	Choose_Menu(app, window->Menu_Bar(), {"&Basic", "&Time"});
	ASSERT_STREQ(Front()->ClassName(), "STRESS_PERIOD_WINDOW");
	EXPECT_EQ(Run_Module()->Settings().stress_periods.Count(), 1);
	Press_In("STRESS_PERIOD_WINDOW", "&Cancel");
	EXPECT_TRUE(Shown("RUN_TYPE_DIALOG").empty());
}

// From the transport section's run menus, whose bar has no Basic menu, a closed question says
// the road the user has from there: through Flow. The road it names leads to the question.
TEST_F(FirstRunRoad, AClosedQuestionOfTheTransportSectionNamesTheRoadThroughFlow)
{
	Make_New_Site();
	ASSERT_FALSE(HasFatalFailure());
	Put(10420); // "&Run"
	ASSERT_STREQ(Front()->ClassName(), "RUN_TYPE_DIALOG");
	Close_Box(app, Front());
	Choose_Menu(app, window->Menu_Bar(), {"&MT3D"});
	// A model without transport units is asked for them first.
	while (Front() != window && !Shown("RUN_TYPE_DIALOG").size())
		Close_Box(app, Front());
	EXPECT_EQ(Take_All_Warnings(app), std::vector<std::string>{});
	// The transport section's run menus: Flow, and no Basic.
	ASSERT_NE(Find_Menu_Item(window->Menu_Bar(), FLOW_RUN_MENU), nullptr);
	ASSERT_EQ(Find_Menu_Item(window->Menu_Bar(), MODFLOW_TRANSLATOR_MODULE::RUN_SELECT_TYPE), nullptr);
	for (const char *item : {"&Translate", "R&un"})
	{
		SCOPED_TRACE(item);
		Choose_Menu(app, window->Menu_Bar(), {item});
		ASSERT_STREQ(Front()->ClassName(), "RUN_TYPE_DIALOG");
		Close_Box(app, Front());
		EXPECT_EQ(Take_All_Warnings(app),
			std::vector<std::string>{"Nothing was translated: the run type was not chosen. Choose Transient or Steady "
									 "State under Flow > Basic > Run Type."});
		EXPECT_EQ(Engine_Files(), std::vector<std::string>{});
	}
	Choose_Menu(app, window->Menu_Bar(), {"F&low"});
	Choose_Menu(app, window->Menu_Bar(), {"&Basic", "&Run Type"});
	EXPECT_STREQ(Front()->ClassName(), "RUN_TYPE_DIALOG");
	Close_Box(app, Front());
}

} // namespace
