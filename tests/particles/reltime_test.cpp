// Release-time dialogs' time arithmetic: stress-period tables from a list or the run-settings
// file, absolute <-> period/step/relative conversions and the display time units.
#include "particles/reltime.h"
#include "translate/runrec.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

// With four equal steps of 25, the time 60 lies 10 into the third step (50 to 75), hence 0.4. A
// time on a step boundary belongs to the step that ends there: 25 is step 1 at 1.0, not step 2 at
// 0.0.
TEST(StressPeriodTable, AbsoluteTimesFindTheirPeriodStepAndRelativeTime)
{
	DLLIST<STRESS_PERIOD> list;
	list.Add(New_Stress_Period(0.0, 100.0, 4, 1.0));
	STRESS_PERIOD_TABLE table(&list);
	const struct
	{
		double t;
		int found, period, step;
		double relative;
	} cases[] = {{60.0, 1, 1, 3, 0.4}, {25.0, 1, 1, 1, 1.0}, {0.0, 1, 1, 1, 0.0}, {150.0, 0, 7, 7, 7.0}};
	for (const auto &c : cases)
	{
		// The 7s are markers: 150 is past the period's end at 100, so the call returns 0 and must
		// leave its outputs as they were.
		int period = 7, step = 7;
		double relative = 7.0;
		EXPECT_EQ(table.Absolute_To_Relative(c.t, period, step, relative), c.found) << c.t;
		EXPECT_EQ(period, c.period) << c.t;
		EXPECT_EQ(step, c.step) << c.t;
		EXPECT_NEAR(relative, c.relative, 1e-12) << c.t;
	}
	EXPECT_EQ(list.Count(), 1); // a list handed in stays its owner's
}

TEST(StressPeriodTable, RelativeTimesAddUpTheStepsAndRefuseWhatIsOutOfRange)
{
	DLLIST<STRESS_PERIOD> growing;
	growing.Add(New_Stress_Period(0.0, 70.0, 3, 2.0)); // steps of 10, 20 and 40
	STRESS_PERIOD_TABLE one(&growing);
	double t = -1.0;
	// Steps 1 and 2 fill 0 to 30, and half of the 40 long third step adds 20.
	ASSERT_TRUE(one.Relative_To_Absolute(1, 3, 0.5, t));
	EXPECT_NEAR(t, 50.0, 1e-9);

	DLLIST<STRESS_PERIOD> two_periods;
	two_periods.Add(New_Stress_Period(0.0, 10.0, 1, 1.0));
	// The first two arguments are start and end, not start and length: this period runs from 10 to
	// 20, so its half is 15.
	two_periods.Add(New_Stress_Period(10.0, 20.0, 1, 1.0));
	STRESS_PERIOD_TABLE two(&two_periods);
	ASSERT_TRUE(two.Relative_To_Absolute(2, 1, 0.5, t));
	EXPECT_DOUBLE_EQ(t, 15.0);

	// The marker -1 shows that a refused call leaves t alone. Refused are a relative time above 1,
	// a period or step of 0 (both count from 1), a period past the last and a step past its
	// period's own count.
	t = -1.0;
	EXPECT_FALSE(two.Relative_To_Absolute(1, 1, 1.5, t));
	EXPECT_FALSE(two.Relative_To_Absolute(1, 0, 0.5, t));
	EXPECT_FALSE(two.Relative_To_Absolute(0, 1, 0.5, t));
	EXPECT_FALSE(two.Relative_To_Absolute(3, 1, 0.5, t));
	EXPECT_FALSE(two.Relative_To_Absolute(1, 2, 0.5, t));
	EXPECT_EQ(t, -1.0);
}

TEST(StressPeriodTable, TheRunSettingsFileGivesThePeriods)
{
	std::filesystem::path dir = std::filesystem::temp_directory_path() / ("reltime_" + std::to_string(::getpid()));
	std::filesystem::create_directories(dir);
	std::string good = (dir / "a.gvr").string(), bad = (dir / "b.gvr").string();
	// The temporary stream closes at the end of its statement, so the text is in the file before a
	// table reads it.
	std::ofstream(good) << "2 periods\n0.0 10.0 1 1.0\n10.0 30.0 2 1.0\n";
	std::ofstream(bad) << "many\n0.0 10.0 1 1.0\n";
	STRESS_PERIOD_TABLE table(good);
	ASSERT_TRUE(table.Loaded());
	EXPECT_EQ(table.Periods(), 2);
	int period = 0, step = 0;
	double relative = 0.0;
	// Period 2 runs from 10 to 30 in two steps of 10, so 25 is half way through the second.
	ASSERT_TRUE(table.Absolute_To_Relative(25.0, period, step, relative));
	EXPECT_EQ(period, 2);
	EXPECT_EQ(step, 2);
	EXPECT_DOUBLE_EQ(relative, 0.5);
	EXPECT_FALSE(STRESS_PERIOD_TABLE(bad).Loaded());
	EXPECT_FALSE(STRESS_PERIOD_TABLE((dir / "none.gvr").string()).Loaded());
	// A count with letters after its digits is no count.
	std::ofstream(bad) << "2x periods\n0.0 10.0 1 1.0\n10.0 30.0 2 1.0\n";
	EXPECT_FALSE(STRESS_PERIOD_TABLE(bad).Loaded());
	// Periods no model has, whose steps the conversions would walk for ever, refuse the file.
	for (const char *line : {"0.0 10.0 2147483647 1.0", "0.0 10.0 0 1.0", "0.0 10.0 5001 1.0", "0.0 inf 10 1.0",
			 "nan 10.0 10 1.0", "10.0 3O.0 1 1.0", "10.0 30.0 1 1x.2"})
	{
		std::ofstream(bad) << "2 periods\n0.0 10.0 1 1.0\n" << line << "\n";
		STRESS_PERIOD_TABLE refused(bad);
		EXPECT_FALSE(refused.Loaded()) << line;
		// A refused table must turn conversions down too, even for a time far past its periods.
		EXPECT_FALSE(refused.Absolute_To_Relative(1.0e30, period, step, relative)) << line;
		// Named with its file and line, not passed over.
		EXPECT_EQ(refused.Damage().rfind(bad + " line 3: ", 0), 0u) << refused.Damage();
	}
	std::ofstream(bad) << "2 periods\n0.0 10.0 1 1.0\n10.0 3O.0 1 1.0\n";
	EXPECT_EQ(STRESS_PERIOD_TABLE(bad).Damage(), bad + " line 3: the value \"3O.0\" of stress period 2 is not a number; "
	                                                   "the times are given without the run's stress periods.");
	std::filesystem::remove_all(dir);
}

// Unit_Ratio divides the seconds in its second unit by those in its first: 2 days are 2 * 86400 =
// 172800 seconds, or 2880 minutes. A year counts as 365 days.
TEST(StressPeriodTable, DisplayUnitsConvertBySecondsInTheUnit)
{
	using W = MP3_OPTION_WINDOW;
	// Two days shown in years, then seconds, then minutes.
	EXPECT_NEAR(2.0 * W::Unit_Ratio(W::YEAR, W::DAY), 2.0 / 365.0, 1e-12);
	EXPECT_DOUBLE_EQ(2.0 * W::Unit_Ratio(W::SECOND, W::DAY), 172800.0);
	EXPECT_DOUBLE_EQ(2.0 * W::Unit_Ratio(W::MINUTE, W::DAY), 2880.0);
	EXPECT_DOUBLE_EQ(W::Unit_Ratio(W::HOUR, W::HOUR), 1.0);
}
