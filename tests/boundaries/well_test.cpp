// The well record: screens added, cleared and tidied as the well editor does it, the copy,
// the rate at a time and the check of a schedule.
#include <gtest/gtest.h>

#include <memory>

#include "wellfix.h"

using Texts = std::vector<std::string>;

TEST(Well, StartsEmptyAndActive)
{
	WELL well;
	EXPECT_STREQ(well.name, "");
	EXPECT_STREQ(well.obs_name, "");
	EXPECT_EQ(well.active, 1);
	EXPECT_EQ(well.x, 0.0);
	EXPECT_EQ(well.radius, 0.0);
	EXPECT_EQ(well.screens.Count(), 0);
	EXPECT_EQ(well.schedule.Count(), 0);
	// An unset period has -1 at both ends, which tells it apart from a real period that starts at
	// time 0.
	PUMPING_PERIOD period;
	EXPECT_EQ(period.Start(), -1.0);
	EXPECT_EQ(period.Stop(), -1.0);
	EXPECT_EQ(period.Rate(), 0.0);
}

TEST(Well, NamesAreCutAtTwentyCharacters)
{
	WELL well;
	// Of the 26 letters the first twenty, A to T, are kept; the observation name below has the
	// same limit.
	well.Set_Name("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
	well.Set_Obs_Name("OBSERVATION-POINT-NUMBER-1");
	EXPECT_STREQ(well.name, "ABCDEFGHIJKLMNOPQRST");
	EXPECT_STREQ(well.obs_name, "OBSERVATION-POINT-NU");
}

TEST(Well, AddScreenMergesWhatItMeets)
{
	// List order is part of each expectation: the joined screen comes last, even when the new
	// interval changed nothing. In the fourth row 1-35 meets all three screens, so the result runs
	// from the lowest bottom, 0, to the highest top, 40.
	struct CASE
	{
		std::vector<std::pair<double, double>> before;
		double a, b;
		Texts after;
	} cases[] = {
		{{}, 20, 10, {"10-20"}},
		{{{10, 20}}, 20, 30, {"10-30"}},                 // touching intervals join
		{{{0, 2}, {10, 20}}, 25, 5, {"0-2", "5-25"}},    // given in either order
		{{{0, 2}, {10, 20}, {30, 40}}, 1, 35, {"0-40"}}, // one interval joins three
		{{{10, 20}, {30, 40}}, 12, 15, {"30-40", "10-20"}}, // inside: the screen goes to the end
		{{{10, 20}}, 0, 5, {"10-20", "0-5"}},
	};
	for (const CASE &c : cases)
	{
		WELL well;
		// The starting screens go straight into the list, so no merging happens before the call
		// under test.
		for (auto s : c.before)
			well.screens.Add(new WELL_SCREEN{s.first, s.second});
		well.Add_Screen(c.a, c.b);
		EXPECT_EQ(Screens(well), c.after) << c.a << " " << c.b;
	}
}

TEST(Well, EditorAddsAnIntervalOnlyWhereNoScreenHoldsIt)
{
	std::unique_ptr<WELL> well(Make_Well("W", 0, 0, {{10, 20}, {30, 40}}));
	// 12-20 lies within 10-20, so the answer is 0 and even the list order stays, whereas
	// Add_Screen would move the holding screen to the end.
	EXPECT_EQ(well->Add_Interval(12, 20), 0);
	EXPECT_EQ(Screens(*well), (Texts{"10-20", "30-40"}));
	// Given upside down, 15-35 overlaps both screens and joins them into 10-40.
	EXPECT_EQ(well->Add_Interval(35, 15), 1);
	EXPECT_EQ(Screens(*well), (Texts{"10-40"}));
}

TEST(Well, ClearingAnIntervalRemovesSplitsOrTrims)
{
	// When a cut ends inside a screen or at its top, the lower part left over goes to the end of
	// the list: 12-15 out of 10-20 leaves 15-20 in place and 10-12 last. A cut running on past the
	// top trims in place, as 3-35 does to 0-5.
	struct CASE
	{
		double a, b;
		Texts after;
	} cases[] = {
		{10.00005, 19.99995, {"0-5", "30-40"}},     // a screen within 0.0001: removed
		{20, 10, {"0-5", "30-40"}},                 // in either order
		{12, 15, {"0-5", "15-20", "30-40", "10-12"}}, // the middle: split in two
		{10, 15, {"0-5", "15-20", "30-40"}},        // from its bottom: one part left
		{15, 20, {"0-5", "30-40", "10-15"}},        // up to its top: the lower part stays
		{3, 35, {"0-3", "35-40"}},                  // across several: trimmed and removed
		{-5, 50, {}},
		{6, 8, {"0-5", "10-20", "30-40"}},          // between screens: nothing
	};
	for (const CASE &c : cases)
	{
		std::unique_ptr<WELL> well(Make_Well("W", 0, 0, {{0, 5}, {10, 20}, {30, 40}}));
		well->Clear_Interval(c.a, c.b);
		EXPECT_EQ(Screens(*well), c.after) << c.a << " " << c.b;
	}
}

TEST(Well, ShortScreensGoAndTheRestAreSorted)
{
	// The screen 0.01 long and the one of no length go, while the one of 0.02 stays. Removal keeps
	// the list order; sorting is a separate step.
	std::unique_ptr<WELL> well(Make_Well("W", 0, 0, {{30, 40}, {5, 5.01}, {0, 2}, {7, 7.02}, {12, 12}}));
	well->Remove_Short_Screens();
	EXPECT_EQ(Screens(*well), (Texts{"30-40", "0-2", "7-7.02"}));
	well->Sort_Screens();
	EXPECT_EQ(Screens(*well), (Texts{"0-2", "7-7.02", "30-40"}));
	// Positions count from 1 in the sorted list, both ends of a screen belong to it, and 0 means
	// no screen holds the elevation.
	EXPECT_EQ(well->Screen_Holding(7.0), 2);
	EXPECT_EQ(well->Screen_Holding(40.0), 3);
	EXPECT_EQ(well->Screen_Holding(20.0), 0);
}

TEST(Well, ScreenStepsWrapAround)
{
	std::unique_ptr<WELL> well(Make_Well("W", 0, 0, {{0, 1}, {2, 3}, {4, 5}}));
	EXPECT_EQ(well->Step_Screen(1, -1), 3);
	EXPECT_EQ(well->Step_Screen(3, +1), 1);
	EXPECT_EQ(well->Step_Screen(2, +1), 3);
	// Position 0 means no screen, so it stays 0 instead of wrapping; an empty list also gives 0.
	EXPECT_EQ(well->Step_Screen(0, +1), 0);
	WELL empty;
	EXPECT_EQ(empty.Step_Screen(1, +1), 0);
}

TEST(Well, ClippingKeepsScreensInsideTheWell)
{
	// One screen crosses each limit and is cut there; the other two lie wholly above or below the
	// well and are dropped.
	std::unique_ptr<WELL> well(Make_Well("W", 0, 0, {{-5, 5}, {8, 30}, {25, 30}, {-9, -1}}));
	well->bottom = 0.0;
	well->top = 20.0;
	well->Clip_Screens();
	EXPECT_EQ(Screens(*well), (Texts{"0-5", "8-20"}));
}

TEST(Well, CopyTakesPlaceScreensAndScheduleButNotTheObservation)
{
	std::unique_ptr<WELL> from(Make_Well("W1", 10, 20, {{1, 2}}, {{0, 10, -5}, {10, 20, -7}}));
	from->Set_Obs_Name("OBS1");
	from->radius = 0.3;
	from->active = 0;
	from->bottom = -4;
	from->top = 9;
	// The target starts with screens and a period of its own, to show that copying replaces them
	// and does not append.
	std::unique_ptr<WELL> to(Make_Well("OLD", 0, 0, {{5, 6}, {7, 8}}, {{0, 1, 1}}));
	to->Copy(from.get());
	EXPECT_STREQ(to->name, "W1");
	EXPECT_STREQ(to->obs_name, "");
	EXPECT_EQ(to->radius, 0.0);
	EXPECT_EQ(to->x, 10.0);
	EXPECT_EQ(to->y, 20.0);
	EXPECT_EQ(to->bottom, -4.0);
	EXPECT_EQ(to->top, 9.0);
	EXPECT_EQ(to->active, 0);
	EXPECT_EQ(Screens(*to), (Texts{"1-2"}));
	ASSERT_EQ(to->schedule.Count(), 2);
	PUMPING_PERIOD *p = to->schedule.Go_To(2);
	EXPECT_EQ(p->Start(), 10.0);
	EXPECT_EQ(p->Stop(), 20.0);
	EXPECT_EQ(p->Rate(), -7.0);
	EXPECT_NE(p, from->schedule.Go_To(2)); // periods of its own

	// Copying a well onto itself must not empty the lists it is reading from, and a null source
	// changes nothing.
	to->Copy(to.get());
	EXPECT_EQ(to->schedule.Count(), 2);
	to->Copy(nullptr);
	EXPECT_STREQ(to->name, "W1");
}

TEST(Well, RateAtTimeTakesTheFirstPeriodHoldingIt)
{
	std::unique_ptr<WELL> well(Make_Well("W", 0, 0, {}, {{0, 10, -5}, {10, 20, -7}}));
	EXPECT_EQ(well->Rate_At_Time(0), -5.0);
	// Time 10 ends the first period and starts the second; the earlier one in the list wins,
	// giving -5 and not -7.
	EXPECT_EQ(well->Rate_At_Time(10), -5.0);
	EXPECT_EQ(well->Rate_At_Time(15), -7.0);
	EXPECT_EQ(well->Rate_At_Time(20), -7.0);
	EXPECT_EQ(well->Rate_At_Time(21), 0.0);
	EXPECT_EQ(well->Period_Covering(12, 18), well->schedule.Go_To(2));
	// One period must hold the whole span, and 5-15 crosses the change at 10.
	EXPECT_EQ(well->Period_Covering(5, 15), nullptr);
}

TEST(Well, ScheduleMustRunForwardWithoutGaps)
{
	struct CASE
	{
		// Each period is start, stop, rate. The last row joins correctly at 100 but then goes back
		// from 200 to 50, so checking only the first pair would miss it.
		std::vector<std::vector<double>> periods;
		int valid;
	} cases[] = {
		{{}, 1},
		{{{0, 100, -5}}, 1},
		{{{0, 100, -5}, {100, 250, 0}}, 1},
		{{{0, 100, -5}, {120, 250, 0}}, 0}, // a gap
		{{{0, 100, -5}, {90, 250, 0}}, 0},  // overlapping
		{{{0, 100, -5}, {100, 100, 0}}, 0}, // stops where it starts
		{{{50, 10, -5}}, 0},
		{{{0, 100, -5}, {100, 200, 0}, {50, 300, 1}}, 0},
	};
	for (const CASE &c : cases)
	{
		DLLIST<PUMPING_PERIOD> periods;
		for (const auto &p : c.periods)
			periods.Add(new PUMPING_PERIOD(p[0], p[1], p[2]));
		EXPECT_EQ(WELL::Valid_Schedule(periods), c.valid) << c.periods.size();
	}
}
