/*
 * Checks how a STRESS_PERIOD goes to a line of text and back, how it compares and copies, and that
 * a TIME_INTERVAL takes its two ends unchecked. A line holds start, stop, time steps and
 * multiplier in that order. Files are built in memory with the helpers of textfile.h, and values
 * are compared exactly.
 */
#include "core/timeint.h"

#include "textfile.h"

#include <gtest/gtest.h>

namespace {

TEST(StressPeriod, NewPeriodWritesDefaultsAndReadsBack)
{
	STRESS_PERIOD period;
	EXPECT_EQ(Written([&](FILE *f) { period.Write(f); }), "-1 -1 10 1.2\n");
	// The same defaults with six fixed decimals, unlike the short form just written: reading takes
	// both.
	FILE_PTR file = Text_File("-1.000000 -1.000000 10 1.200000\n");
	STRESS_PERIOD back;
	// Moves one value off its default, so that the equality below shows the read replaced it.
	back.Set_Time_Steps(3);
	ASSERT_EQ(back.Read(file.get()), 1);
	EXPECT_EQ(back, STRESS_PERIOD());
}

TEST(StressPeriod, WritesEveryDigit)
{
	STRESS_PERIOD period;
	// With six fixed decimals this start would become 0.000000. Written as "4e-007" it reads back
	// to the same double.
	period.Set_Start(0.0000004);
	period.Set_Stop(365.0);
	period.Set_Multiplier(1.25);
	period.Set_Time_Steps(20);
	std::string text = Written([&](FILE *f) { period.Write(f); });
	EXPECT_EQ(text, "4e-007 365 20 1.25\n");
	FILE_PTR file = Text_File(text);
	STRESS_PERIOD back;
	back.Read(file.get());
	EXPECT_EQ(back.Start(), 0.0000004);
	EXPECT_EQ(back.Multiplier(), 1.25);
}

TEST(StressPeriod, ReadsLines)
{
	// Values not reached on a line become 0, not the defaults: "0 365" gives 0 steps and
	// multiplier 0, where a new period has 10 and 1.2.
	struct Case
	{
		const char *line;
		double start, stop;
		int steps;
		double multiplier;
	} cases[] = {
		{"0 365 20 1.5\n", 0.0, 365.0, 20, 1.5},
		{"0\t365\t20\t1.5\r\n", 0.0, 365.0, 20, 1.5},
		{"  1e2 2.5E+02 7 +1.1", 100.0, 250.0, 7, 1.1},
		{"0 365\n", 0.0, 365.0, 0, 0.0},
		{"5 x 20 1.5\n", 5.0, 0.0, 0, 0.0}, // the conversion point stops at x
		{"\n", 0.0, 0.0, 0, 0.0},
	};
	for (const Case &c : cases)
	{
		FILE_PTR file = Text_File(c.line);
		STRESS_PERIOD period;
		ASSERT_EQ(period.Read(file.get()), 1) << c.line;
		EXPECT_EQ(period.Start(), c.start) << c.line;
		EXPECT_EQ(period.Stop(), c.stop) << c.line;
		EXPECT_EQ(period.Time_Steps(), c.steps) << c.line;
		EXPECT_EQ(period.Multiplier(), c.multiplier) << c.line;
	}
}

TEST(StressPeriod, ReadsOneLineAtATimeWhateverItsLength)
{
	// A line longer than any fixed buffer stays one period: the next one is not taken
	// from its tail.
	std::string text = "1 2 3 4" + std::string(600, ' ') + "9 9 9 9\n5 6 7 8\n";
	FILE_PTR file = Text_File(text);
	STRESS_PERIOD first, second;
	first.Read(file.get());
	second.Read(file.get());
	EXPECT_EQ(first.Multiplier(), 4.0);
	EXPECT_EQ(second.Start(), 5.0);
	EXPECT_EQ(second.Multiplier(), 8.0);
}

TEST(StressPeriod, NoLineLeftLeavesThePeriodUnchanged)
{
	FILE_PTR file = Text_File("");
	STRESS_PERIOD period;
	period.Set_Start(3.0);
	// The end of the file answers 0 and changes nothing, whereas an empty line answers 1 and sets
	// all four values to 0.
	EXPECT_EQ(period.Read(file.get()), 0);
	EXPECT_EQ(period.Start(), 3.0);
	EXPECT_EQ(period.Time_Steps(), 10);
}

TEST(StressPeriod, EqualityIsExactAndAssignmentCopiesAll)
{
	STRESS_PERIOD a, b;
	b.Set_Multiplier(1.2000001);
	EXPECT_NE(a, b);
	b.Set_Multiplier(1.2);
	EXPECT_EQ(a, b);
	b.Set_Stop(1.0);
	EXPECT_NE(a, b);

	STRESS_PERIOD c;
	c.Set_Start(1.0);
	c.Set_Stop(2.0);
	c.Set_Time_Steps(4);
	c.Set_Multiplier(1.5);
	a = c;
	EXPECT_EQ(a, c);
	// Through the reference the period is assigned to itself, which must keep its four values.
	STRESS_PERIOD &same = c;
	c = same;
	EXPECT_EQ(c.Start(), 1.0);
	EXPECT_EQ(c.Stop(), 2.0);
	EXPECT_EQ(c.Time_Steps(), 4);
	EXPECT_EQ(c.Multiplier(), 1.5);
}

TEST(TimeInterval, StartsUnsetAndStoresAnyOrder)
{
	TIME_INTERVAL t;
	EXPECT_EQ(t.Start(), -1.0);
	EXPECT_EQ(t.Stop(), -1.0);
	// The setters can be chained, and a stop before the start is stored as given.
	t.Set_Start(10.0).Set_Stop(5.0);
	EXPECT_EQ(t.Start(), 10.0);
	EXPECT_EQ(t.Stop(), 5.0);
}

} // namespace
