#include "import/pairzone.h"

#include "core/ordered.h"

#include <algorithm>
#include <cstring>

namespace {

uint64_t Bits(double value)
{
	if (value == 0.0)
		value = 0.0; // -0 is 0
	uint64_t bits;
	std::memcpy(&bits, &value, sizeof bits);
	return bits;
}

uint64_t Mix(uint64_t h)
{
	h ^= h >> 30;
	h *= 0xbf58476d1ce4e5b9ULL;
	h ^= h >> 27;
	h *= 0x94d049bb133111ebULL;
	return h ^ (h >> 31);
}

// The pieces a list is cut into for the work on several threads, and the shards the
// distinct pairs are shared out in (by the top bits of their hash).
constexpr int PIECES = 64;
constexpr int SHARD_BITS = 4;
constexpr int SHARDS = 1 << SHARD_BITS;
constexpr uint8_t ABSENT = 0xff;

} // namespace

uint64_t PAIR_ZONES::Hash(const VALUE_PAIR &pair)
{
	return Mix(Bits(pair.first) * 0x9e3779b97f4a7c15ULL ^ Mix(Bits(pair.second)));
}

int PAIR_ZONES::Find(const VALUE_PAIR &pair) const
{
	if (slots.empty())
		return 0;
	const size_t mask = slots.size() - 1;
	for (size_t i = Hash(pair) & mask;; i = (i + 1) & mask)
	{
		const SLOT &slot = slots[i];
		if (slot.zone == 0)
			return 0;
		if (slot.pair.first == pair.first && slot.pair.second == pair.second)
			return slot.zone;
	}
}

void PAIR_ZONES::Reserve(size_t pairs)
{
	// At most half full.
	size_t size = 64;
	while (size < 2 * pairs)
		size *= 2;
	if (size <= slots.size())
		return;
	std::vector<SLOT> old;
	old.swap(slots);
	slots.resize(size);
	count = 0;
	for (const SLOT &slot : old)
		if (slot.zone != 0)
			Add(slot.pair, slot.zone);
}

void PAIR_ZONES::Add(const VALUE_PAIR &pair, int zone)
{
	if (2 * (count + 1) > slots.size())
		Reserve(std::max<size_t>(count + 1, slots.size()));
	const size_t mask = slots.size() - 1;
	size_t i = Hash(pair) & mask;
	while (slots[i].zone != 0)
		i = (i + 1) & mask;
	slots[i].pair = pair;
	slots[i].zone = zone;
	++count;
}

void PAIR_ZONES::Clear()
{
	slots.clear();
	count = 0;
}

std::vector<int> Zones_In_Order(const std::vector<VALUE_PAIR> &pairs, const std::vector<char> &present,
                                PAIR_ZONES &known, const std::function<int(const VALUE_PAIR &)> &new_zone,
                                int threads)
{
	const size_t n = pairs.size(), each = (n + PIECES - 1) / PIECES;
	auto pieces = [&](const std::function<void(size_t)> &work) {
		For_Each_Piece(PIECES, threads, [&](int piece) {
			const size_t first = static_cast<size_t>(piece) * each, last = std::min(n, first + each);
			for (size_t i = first; i < last; ++i)
				work(i);
		});
	};
	std::vector<uint8_t> shard(n);
	pieces([&](size_t i) {
		shard[i] = present[i] ? static_cast<uint8_t>(PAIR_ZONES::Hash(pairs[i]) >> (64 - SHARD_BITS)) : ABSENT;
	});
	// Each shard numbers its distinct pairs from 1 as they are first met; first[i] marks
	// where a pair is met for the first time.
	std::vector<int> local(n, 0);
	std::vector<char> first(n, 0);
	std::vector<int> distinct(SHARDS, 0);
	For_Each_Piece(SHARDS, threads, [&](int s) {
		PAIR_ZONES seen;
		for (size_t i = 0; i < n; ++i)
			if (shard[i] == s)
			{
				int id = seen.Find(pairs[i]);
				if (id == 0)
				{
					id = ++distinct[static_cast<size_t>(s)];
					seen.Add(pairs[i], id);
					first[i] = 1;
				}
				local[i] = id;
			}
	});
	// The zones of the distinct pairs, in the order of the list.
	std::vector<std::vector<int>> zone_of(SHARDS);
	size_t all = 0;
	for (int s = 0; s < SHARDS; ++s)
	{
		zone_of[static_cast<size_t>(s)].reserve(static_cast<size_t>(distinct[static_cast<size_t>(s)]));
		all += static_cast<size_t>(distinct[static_cast<size_t>(s)]);
	}
	known.Reserve(known.Size() + all);
	for (size_t i = 0; i < n; ++i)
		if (first[i])
		{
			int zone = known.Find(pairs[i]);
			if (zone == 0)
			{
				zone = new_zone(pairs[i]);
				known.Add(pairs[i], zone);
			}
			zone_of[shard[i]].push_back(zone);
		}
	std::vector<int> zones(n, 0);
	pieces([&](size_t i) {
		if (shard[i] != ABSENT)
			zones[i] = zone_of[shard[i]][static_cast<size_t>(local[i]) - 1];
	});
	return zones;
}
