// Zones of value pairs numbered in the order the pairs are first met, whatever threads
// share the search: the zones known before are kept, and pairs compare as doubles do.
#include "import/pairzone.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <map>

namespace {

// The same numbering one pair at a time, as a plain map gives it.
std::vector<int> One_By_One(const std::vector<VALUE_PAIR> &pairs, const std::vector<char> &present,
                            std::map<VALUE_PAIR, int> known, int &next)
{
	std::vector<int> zones;
	for (size_t i = 0; i < pairs.size(); ++i)
	{
		if (!present[i])
		{
			zones.push_back(0);
			continue;
		}
		// A pair that holds NaN equals none; it stays out of the map, whose order it breaks.
		if (std::isnan(pairs[i].first) || std::isnan(pairs[i].second))
		{
			zones.push_back(next++);
			continue;
		}
		auto found = known.find(pairs[i]);
		if (found == known.end())
			found = known.insert_or_assign(pairs[i], next++).first;
		zones.push_back(found->second);
	}
	return zones;
}

TEST(PairZones, NumberedInTheOrderFirstMetOnAnyNumberOfThreads)
{
	std::vector<VALUE_PAIR> pairs;
	std::vector<char> present;
	for (int i = 0; i < 200000; ++i)
	{
		pairs.emplace_back(0.001 * (i * 37 % 5003), 0.5 * (i % 3));
		present.push_back(i % 11 != 5);
	}
	for (int threads : {1, 4})
	{
		SCOPED_TRACE(threads);
		PAIR_ZONES known;
		known.Add(pairs[7], 1); // a zone made before keeps its number
		int next = 2;
		std::vector<VALUE_PAIR> made;
		std::vector<int> zones = Zones_In_Order(pairs, present, known,
		                                        [&](const VALUE_PAIR &pair) {
			                                        made.push_back(pair);
			                                        return next++;
		                                        },
		                                        threads);
		int expected_next = 2;
		EXPECT_EQ(zones, One_By_One(pairs, present, {{pairs[7], 1}}, expected_next));
		EXPECT_EQ(next, expected_next);
		EXPECT_EQ(known.Size(), made.size() + 1);
		EXPECT_EQ(known.Find(made.back()), next - 1);
	}
}

TEST(PairZones, RunsOfEqualPairsTakeOneZoneButNaNPairsNever)
{
	const double nan = std::nan("");
	std::vector<VALUE_PAIR> pairs;
	for (int i = 0; i < 50000; ++i)
	{
		const int run = i / (1 + i % 7);
		// Runs next to each other differ in one value or the other, or by the sign of zero.
		pairs.emplace_back(run % 97 == 5 ? nan : 0.25 * (run / 2 % 113),
		                   run % 3 == 0   ? -0.0
		                   : run % 3 == 1 ? 0.0
		                                  : 1.5);
	}
	for (int threads : {1, 4})
	{
		PAIR_ZONES known;
		int next = 1;
		std::vector<int> zones = Zones_In_Order(pairs, std::vector<char>(pairs.size(), 1), known,
		                                        [&](const VALUE_PAIR &) { return next++; }, threads);
		int expected_next = 1;
		EXPECT_EQ(zones, One_By_One(pairs, std::vector<char>(pairs.size(), 1), {}, expected_next)) << threads;
	}
}

TEST(PairZones, ZeroAndMinusZeroAreOneValueAndNaNMatchesNothing)
{
	const double nan = std::nan("");
	std::vector<VALUE_PAIR> pairs = {{0.0, 1.0}, {-0.0, 1.0}, {nan, 1.0}, {nan, 1.0}, {2.0, -0.0}, {2.0, 0.0}};
	PAIR_ZONES known;
	int next = 1;
	std::vector<int> zones =
		Zones_In_Order(pairs, std::vector<char>(pairs.size(), 1), known, [&](const VALUE_PAIR &) { return next++; }, 2);
	EXPECT_EQ(zones, (std::vector<int>{1, 1, 2, 3, 4, 4}));
	EXPECT_EQ(known.Find({nan, 1.0}), 0);
	EXPECT_EQ(known.Find({-0.0, 1.0}), 1);
}

} // namespace

namespace {

// The value through its "%.*e" text, read back.
double By_Text(double value, int digits)
{
	char text[64];
	auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, digits - 1);
	double back = value;
	std::from_chars(text, written.ptr, back);
	return back;
}

TEST(RoundSignificant, AValueFarFromAnotherNeverRoundsToIt)
{
	// Others at, beside and about the rounded value: where the bound says the rounding
	// cannot reach one, it does not.
	uint64_t state = 777;
	int short_of = 0;
	for (int i = 0; i < 300000; ++i)
	{
		state = state * 6364136223846793005ULL + 1442695040888963407ULL;
		const double unit = static_cast<double>(state >> 11) / 9007199254740992.0;
		const double value = (i % 2 ? -1 : 1) * (0.5 + unit) * std::pow(10.0, static_cast<int>((state >> 3) % 40) - 20);
		const int digits = 1 + static_cast<int>((state >> 17) % 17);
		const double rounded = Round_Significant(value, digits);
		const double step = std::pow(10.0, 1 - digits) * std::fabs(value);
		for (double other : {rounded, std::nextafter(rounded, 0.0), std::nextafter(rounded, HUGE_VAL), value,
		                     value + 0.5 * step, value - 0.6 * step, value + 2.5 * step, -rounded, 0.0})
			if (Rounds_Short_Of(value, digits, other))
			{
				++short_of;
				ASSERT_NE(rounded, other) << std::hexfloat << value << " to " << std::dec << digits << " digits";
			}
	}
	EXPECT_GT(short_of, 300000); // the bound does say so for most others far off
	EXPECT_FALSE(Rounds_Short_Of(std::nan(""), 6, 1.0));
	EXPECT_FALSE(Rounds_Short_Of(1.0, 6, std::nan("")));
	EXPECT_FALSE(Rounds_Short_Of(0.0, 6, 1.0)); // zero is left to the rounding
}

TEST(RoundSignificant, GivesTheDoubleTheTextReadsBack)
{
	std::vector<double> values = {0.0,     -0.0,   1.0,     2.5,       0.125,   1234565.0, 0.0000125, 1e-300, 1e300,
	                              1e22,    1e-22,  999999.5, 9999995.0, 0.15,    0.35,      4.35,      -2.675, 1.0 / 3,
	                              1e15 / 3, 5e-324, std::nan(""), HUGE_VAL, -HUGE_VAL, 0.001, 100.0, 1e-5 / 7};
	// Values of every magnitude, and decimals that lie on or next to a half.
	uint64_t state = 12345;
	for (int i = 0; i < 200000; ++i)
	{
		state = state * 6364136223846793005ULL + 1442695040888963407ULL;
		double unit = static_cast<double>(state >> 11) / 9007199254740992.0;
		int exponent = static_cast<int>((state >> 3) % 60) - 30;
		values.push_back((i % 2 ? -1 : 1) * unit * std::pow(10.0, exponent));
		values.push_back((static_cast<double>(state % 2000000) + 0.5) * std::pow(10.0, exponent % 8));
		values.push_back(std::nextafter(values.back(), 0.0));
	}
	for (int digits : {1, 3, 6, 7, 12, 15, 16, 17})
		for (double value : values)
		{
			double want = By_Text(value, digits), got = Round_Significant(value, digits);
			if (std::isnan(want))
				EXPECT_TRUE(std::isnan(got));
			else
				ASSERT_EQ(std::signbit(got), std::signbit(want)) << value << " " << digits;
			if (!std::isnan(want))
			{
				ASSERT_EQ(got, want) << std::hexfloat << value << " to " << std::dec << digits << " digits";
			}
		}
}

} // namespace
