// Zones of value pairs numbered in the order the pairs are first met, whatever threads
// share the search: the zones known before are kept, and pairs compare as doubles do.
#include "import/pairzone.h"

#include <gtest/gtest.h>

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
		auto found = known.find(pairs[i]);
		if (found == known.end() || std::isnan(pairs[i].first) || std::isnan(pairs[i].second))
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
