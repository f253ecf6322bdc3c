// The one table of value ranges the windows and the readers share: each kind takes what its
// text says, a fraction refuses its ends, and a refusal names the value, the kind and the range.
#include "core/valrange.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Bounds are probed at the end itself and just past it: a conductivity of 1e25 is held and
// 1.0000001e25 is not. NAN and INFINITY are refused too, and a ring radius of 1e-300 is held
// although 0 is not, so an open end excludes exactly its own value, with no tolerance.
TEST(ValueRanges, EachKindTakesWhatItsWindowsTake)
{
	struct CASE
	{
		RANGE_KIND kind;
		double value;
		bool held;
	} cases[] = {
		{CONDUCTIVITY_RANGE, 0.0, true},         {CONDUCTIVITY_RANGE, 1e25, true},
		{CONDUCTIVITY_RANGE, -1e-30, false},     {CONDUCTIVITY_RANGE, 1.0000001e25, false},
		{FRACTION_RANGE, 0.25, true},            {FRACTION_RANGE, 0.0, false},
		{FRACTION_RANGE, 1.0, false},            {FRACTION_RANGE, -0.25, false},
		{FRACTION_RANGE, 0.999999, true},        {LEVEL_RANGE, -1e7, true},
		{LEVEL_RANGE, -1.0000001e7, false},      {ELEVATION_RANGE, 1e7, true},
		{CONDUCTANCE_RANGE, 1e35, true},         {CONDUCTANCE_RANGE, -0.5, false},
		{OBSERVATION_TIME_RANGE, 1e300, true},   {OBSERVATION_TIME_RANGE, -1e-9, false},
		{THICKNESS_RANGE, 0.001, true},          {THICKNESS_RANGE, 0.0009, false},
		{TIME_STEPS_RANGE, 5000, true},          {TIME_STEPS_RANGE, 5001, false},
		{STEP_MULTIPLIER_RANGE, 0.0001, true},   {STEP_MULTIPLIER_RANGE, 0.0, false},
		{CONDITION_CODE_RANGE, -1, false},       {SCHEDULE_TIME_RANGE, 1e12, true},
		{SCHEDULE_TIME_RANGE, 1.5e12, false},    {RATE_RANGE, -1e7, true},
		{CONDUCTIVITY_RANGE, NAN, false},        {CONDUCTIVITY_RANGE, INFINITY, false},
		{WETDRY_RANGE, -1e6, true},              {WETDRY_RANGE, 1e6, true},
		{WETDRY_RANGE, -1.0000001e6, false},     {WETTING_THRESHOLD_RANGE, 1e6, true},
		{TRANSPORT_ZONE_RANGE, 1e10, true},      {TRANSPORT_ZONE_RANGE, -1e-9, false},
		{RING_RADIUS_RANGE, 0.0, false},         {RING_RADIUS_RANGE, 1e7, true},
		{RING_RADIUS_RANGE, 1e-300, true},
	};
	for (const CASE &c : cases)
		EXPECT_EQ(Value_Range(c.kind).Holds(c.value), c.held) << Value_Range(c.kind).what << " " << c.value;
	// Every kind has its words and its text.
	for (int kind = 0; kind < RANGE_KINDS; ++kind)
	{
		// The loop covers kinds that have no row above, so a kind added without its words or text
		// fails here. The assertions end the test before Words is called on an incomplete entry.
		const VALUE_RANGE &range = Value_Range(static_cast<RANGE_KIND>(kind));
		ASSERT_NE(range.what, nullptr) << kind;
		ASSERT_NE(range.text, nullptr) << kind;
		EXPECT_FALSE(range.Words().empty()) << kind;
	}
}

TEST(ValueRanges, RefusalsNameTheValueTheKindAndTheRange)
{
	// The value is passed as text and quoted unchanged; the kind's description and the same
	// wording that Words returns follow it.
	EXPECT_EQ(Value_Range(FRACTION_RANGE).Refusal("-0.25"),
	          "\"-0.25\" is out of range: a specific yield or porosity is greater than 0 and less than 1");
	EXPECT_EQ(Value_Range(CONDUCTIVITY_RANGE).Refusal("-5"), "\"-5\" is out of range: a conductivity is 0 to 1e+25");
	EXPECT_EQ(Value_Range(OBSERVATION_TIME_RANGE).Words(), "0 or more");
	EXPECT_EQ(Value_Range(RING_RADIUS_RANGE).Words(), "greater than 0 and at most 1e+7");
	// A range built on the spot with only its upper end open, so 0 is held and 1 is refused. Words
	// has to describe each end separately.
	const VALUE_RANGE open_high = {"a fraction below 1", "0..1", VALUE_RANGE::OPEN_HIGH};
	EXPECT_EQ(open_high.Words(), "at least 0 and less than 1");
	EXPECT_TRUE(open_high.Holds(0.0));
	EXPECT_FALSE(open_high.Holds(1.0));
	EXPECT_EQ(Value_Range(ELEVATION_RANGE).Words(), "-1.0E07 to 1.0E07");
}

// The answer is -1 below the range, 0 inside it and 1 above. With several parts, a value in a gap
// counts as above: 5 in "1..3,7..9" gives 1, though 7..9 lies higher. A missing lower end sets no
// limit, so "..5" holds -1e300, and a text that is no range, such as "junk", gives 0 and so
// refuses nothing.
TEST(ValueRanges, RangeTextsPlaceAValueBelowInsideOrAbove)
{
	struct CASE
	{
		const char *text;
		double value;
		int where;
	} cases[] = {{"1..24", 0, -1}, {"1..24", 24, 0}, {"1..24", 25, 1}, {"1..3,7..9", 5, 1},
	             {"1..3,7..9", 0, -1}, {"..5", -1e300, 0}, {"", 3, 0}, {"junk", 3, 0}, {"7", 7, 0}};
	for (const CASE &c : cases)
		EXPECT_EQ(Range_Text_Check(c.text, c.value), c.where) << c.text << " " << c.value;
}

} // namespace
