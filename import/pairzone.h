// Zone numbers of pairs of values in the order the pairs are first met: the zone lists an
// import makes of a model's arrays (a conductivity zone for each distinct (Kx, Kz) pair, a
// storage zone for each (Ss, Sy) pair). Pairs compare as doubles do: 0 and -0 are one
// value, and a pair that holds NaN equals no pair, not even itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

using VALUE_PAIR = std::pair<double, double>;

// The value rounded to `digits` significant digits (1 to 17) as its "%.*e" text with
// digits - 1 decimals reads back: the same double, found without the text where that is
// safe.
double Round_Significant(double value, int digits);
// Whether the value rounded so can only differ from `other`: the two lie further apart
// than rounding moves a value (half a unit of its last digit, and the double nearest
// that). False where they might be equal, and for values the bound does not cover.
bool Rounds_Short_Of(double value, int digits, double other);

// Pairs and their zones (numbers from 1) in open tables, one for each shard of the pairs
// (by the top bits of their hash), so that the shards can be searched on several threads.
class PAIR_ZONES
{
public:
	static constexpr int SHARD_BITS = 6;
	static constexpr int SHARDS = 1 << SHARD_BITS;

	// The zone of the pair, 0 when it has none.
	int Find(const VALUE_PAIR &pair) const;
	// Gives a pair that Find does not know its zone.
	void Add(const VALUE_PAIR &pair, int zone);
	void Clear();
	size_t Size() const;

	static uint64_t Hash(const VALUE_PAIR &pair);
	static int Shard_Of(uint64_t hash) { return static_cast<int>(hash >> (64 - SHARD_BITS)); }

private:
	friend void Zones_In_Order(const VALUE_PAIR *, const char *, size_t, PAIR_ZONES &,
	                           const std::function<int(const VALUE_PAIR &)> &, int, int *);
	struct SLOT
	{
		VALUE_PAIR pair;
		int zone = 0; // 0: the slot is empty
	};
	struct TABLE
	{
		std::vector<SLOT> slots;
		size_t count = 0;
		// Where the pair is, or the empty slot where it would go.
		size_t Slot(const VALUE_PAIR &pair, uint64_t hash) const;
		void Grow();
	};
	TABLE tables[SHARDS];
};

// The zone of each pair of the list (0 for those not present): a pair met before takes the
// zone it got then; a pair met for the first time takes its zone in known, or when known
// has none, new_zone(pair), which is added to known. The pairs are those of one pass in
// order, and new_zone is called in that order on this thread; the searching is shared
// out on up to `threads` threads.
// The zones go to zones[0, count).
void Zones_In_Order(const VALUE_PAIR *pairs, const char *present, size_t count, PAIR_ZONES &known,
                    const std::function<int(const VALUE_PAIR &)> &new_zone, int threads, int *zones);
inline std::vector<int> Zones_In_Order(const std::vector<VALUE_PAIR> &pairs, const std::vector<char> &present,
                                       PAIR_ZONES &known, const std::function<int(const VALUE_PAIR &)> &new_zone,
                                       int threads)
{
	std::vector<int> zones(pairs.size());
	Zones_In_Order(pairs.data(), present.data(), pairs.size(), known, new_zone, threads, zones.data());
	return zones;
}
