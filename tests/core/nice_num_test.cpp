/*
 * Checks how a range and a tick count become rounded ends and a step, and what an object holds
 * after a failure. The table tests are independent row by row, while the last test drives one
 * object through several calls, so its checks depend on their order.
 */
#include "core/nice_num.h"

#include <gtest/gtest.h>

namespace {

TEST(NiceNumbers, RangesRoundToNiceEndsAndIntervals)
{
	struct Case
	{
		double a, b;
		int ticks;
		double nice_min, nice_max, interval;
	} cases[] = {
		{0, 97, 11, 0, 100, 10},
		{0, 0.6, 11, 0, 0.6, 0.1},
		{97, 0, 11, 0, 100, 10}, // the constructor orders its values
		{-3.2, 41.5, 11, -5, 45, 5},
		{12.3, 12.9, 6, 12.2, 13.0, 0.2},
		// One tick (and none) count as two: the whole range in one step.
		{0, 97, 1, 0, 100, 100},
		{0, 97, 0, 0, 100, 100},
	};
	for (const Case &c : cases)
	{
		NICE_NUMBERS n(c.a, c.b, c.ticks);
		EXPECT_NEAR(n.Nice_Min(), c.nice_min, 1e-12) << c.a << " " << c.b << " " << c.ticks;
		EXPECT_NEAR(n.Nice_Max(), c.nice_max, 1e-12) << c.a << " " << c.b << " " << c.ticks;
		EXPECT_DOUBLE_EQ(n.Interval(), c.interval) << c.a << " " << c.b << " " << c.ticks;
	}
}

// The leading digits decide and the power of ten is kept: 0.045 is 4.5e-2 and rounds to 5e-2. With
// rounding on, a value exactly on a threshold takes the lower step, as 7.0 gives 5.
TEST(NiceNumbers, RoundingThresholds)
{
	struct Case
	{
		double x;
		bool rounding;
		double nice;
	} cases[] = {
		{5.0001, false, 5}, {5.0002, false, 10}, {1.0, false, 1}, {1.0002, false, 2}, {2.0, false, 2},
		{7.0001, true, 10}, {7.0, true, 5}, {1.5, true, 1}, {3.0, true, 2}, {0.045, true, 0.05},
		{350, true, 500}, {350, false, 500}, {0.6, false, 1.0},
	};
	for (const Case &c : cases)
		EXPECT_DOUBLE_EQ(NICE_NUMBERS::Nice_Number(c.x, c.rounding), c.nice) << c.x << " " << c.rounding;
}

TEST(NiceNumbers, FailuresKeepThePreviousResults)
{
	try
	{
		NICE_NUMBERS n(5, 5, 11);
		FAIL() << "min = max must throw";
	}
	catch (const NICE_NUMBERS_ERROR &e)
	{
		EXPECT_EQ(e.Number(), 3);
		EXPECT_STREQ(e.Message(), "NICE_NUMBERS Error: min = max");
		EXPECT_STREQ(e.File(), "nice_num");
	}

	NICE_NUMBERS n(0, 97, 11);
	// Set_Range keeps the order it is given: a reversed range has a negative length.
	try
	{
		n.Set_Range(10, 0);
		FAIL() << "a reversed range must throw";
	}
	catch (const NICE_NUMBERS_ERROR &e)
	{
		EXPECT_EQ(e.Number(), 4);
		EXPECT_STREQ(e.Message(), "NICE_NUMBERS: log10 domain x=-10\n");
	}
	// The failed call has already stored its ends, while the interval and nice maximum still
	// belong to 0 to 97.
	EXPECT_EQ(n.Min(), 10);
	EXPECT_EQ(n.Max(), 0);
	EXPECT_DOUBLE_EQ(n.Interval(), 10);
	EXPECT_DOUBLE_EQ(n.Nice_Max(), 100);

	n.Set_Range(0, 6);
	EXPECT_DOUBLE_EQ(n.Interval(), 1);
	// The range 0 to 6 stays, so fewer ticks alone widen the step from 1 to 2.
	n.Set_Ticks(6);
	EXPECT_DOUBLE_EQ(n.Interval(), 2);
	EXPECT_DOUBLE_EQ(n.Nice_Max(), 6);
	EXPECT_THROW(NICE_NUMBERS::Nice_Number(0.0, true), NICE_NUMBERS_ERROR);
}

} // namespace
