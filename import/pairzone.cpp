#include "import/pairzone.h"

#include "core/ordered.h"

#include <algorithm>
#include <charconv>
#include <cmath>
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

// The pieces a list is cut into for the work on several threads.
constexpr int PIECES = 64;
constexpr uint8_t ABSENT = 0xff;

// The value through its text: the exact rounding.
double Round_By_Text(double value, int digits)
{
	char text[64];
	auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, digits - 1);
	if (written.ec != std::errc())
		return value;
	double rounded = value;
	std::from_chars(text, written.ptr, rounded);
	return rounded;
}

// The powers of ten a double holds exactly.
constexpr double EXACT_TENS[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// value times ten to the power, rounded once (the power is exact, so a product or a
// quotient of the two is the double nearest the exact result).
double Times_Ten_To(double value, int power)
{
	return power >= 0 ? value * EXACT_TENS[power] : value / EXACT_TENS[-power];
}

} // namespace

double Round_Significant(double value, int digits)
{
	const double magnitude = std::fabs(value);
	// Zero, numbers that are not finite, many digits and far exponents go through the text.
	if (!(magnitude >= 1e-280 && magnitude <= 1e280) || digits < 1 || digits > 15)
		return Round_By_Text(value, digits);
	const int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
	const int shift = digits - 1 - exponent;
	if (shift < -22 || shift > 22)
		return Round_By_Text(value, digits);
	// The digits kept as a whole number (within a few units in its last place of the
	// exact one): its rounding to the nearest integer is the text's unless it lies near a
	// half, or the logarithm missed the exponent.
	const double scaled = Times_Ten_To(magnitude, shift), low = EXACT_TENS[digits - 1], high = EXACT_TENS[digits];
	const double whole = std::floor(scaled), fraction = scaled - whole;
	if (scaled < low || scaled >= high || std::fabs(fraction - 0.5) <= scaled * 1e-14)
		return Round_By_Text(value, digits);
	const double kept = whole + (fraction > 0.5 ? 1.0 : 0.0);
	const double rounded = Times_Ten_To(kept, -shift);
	return value < 0 ? -rounded : rounded;
}

uint64_t PAIR_ZONES::Hash(const VALUE_PAIR &pair)
{
	return Mix(Bits(pair.first) * 0x9e3779b97f4a7c15ULL ^ Mix(Bits(pair.second)));
}

size_t PAIR_ZONES::TABLE::Slot(const VALUE_PAIR &pair, uint64_t hash) const
{
	const size_t mask = slots.size() - 1;
	for (size_t i = hash & mask;; i = (i + 1) & mask)
	{
		const SLOT &slot = slots[i];
		if (slot.zone == 0 || (slot.pair.first == pair.first && slot.pair.second == pair.second))
			return i;
	}
}

void PAIR_ZONES::TABLE::Grow()
{
	// At most half full.
	if (2 * (count + 1) <= slots.size())
		return;
	std::vector<SLOT> old;
	old.swap(slots);
	slots.resize(std::max<size_t>(64, 2 * old.size()));
	for (const SLOT &slot : old)
		if (slot.zone != 0)
		{
			// No two pairs of the table are equal: the first empty slot is the one.
			const size_t mask = slots.size() - 1;
			size_t i = Hash(slot.pair) & mask;
			while (slots[i].zone != 0)
				i = (i + 1) & mask;
			slots[i] = slot;
		}
}

int PAIR_ZONES::Find(const VALUE_PAIR &pair) const
{
	const uint64_t hash = Hash(pair);
	const TABLE &table = tables[Shard_Of(hash)];
	return table.slots.empty() ? 0 : table.slots[table.Slot(pair, hash)].zone;
}

void PAIR_ZONES::Add(const VALUE_PAIR &pair, int zone)
{
	const uint64_t hash = Hash(pair);
	TABLE &table = tables[Shard_Of(hash)];
	table.Grow();
	SLOT &slot = table.slots[table.Slot(pair, hash)];
	slot.pair = pair;
	slot.zone = zone;
	++table.count;
}

void PAIR_ZONES::Clear()
{
	for (TABLE &table : tables)
	{
		table.slots.clear();
		table.count = 0;
	}
}

size_t PAIR_ZONES::Size() const
{
	size_t size = 0;
	for (const TABLE &table : tables)
		size += table.count;
	return size;
}

std::vector<int> Zones_In_Order(const std::vector<VALUE_PAIR> &pairs, const std::vector<char> &present,
                                PAIR_ZONES &known, const std::function<int(const VALUE_PAIR &)> &new_zone,
                                int threads)
{
	const size_t n = pairs.size(), each = (n + PIECES - 1) / PIECES;
	constexpr int SHARDS = PAIR_ZONES::SHARDS;
	auto pieces = [&](const std::function<void(int, size_t, size_t)> &work) {
		For_Each_Piece(PIECES, threads, [&](int piece) {
			const size_t first = std::min(n, static_cast<size_t>(piece) * each);
			work(piece, first, std::min(n, first + each));
		});
	};
	// The pairs present, sorted by shard (in list order within each): each shard's work
	// then reads its own pairs only.
	std::vector<uint8_t> shard(n);
	std::vector<size_t> counts(static_cast<size_t>(PIECES) * SHARDS, 0);
	pieces([&](int piece, size_t first, size_t last) {
		for (size_t i = first; i < last; ++i)
			if (present[i])
			{
				shard[i] = static_cast<uint8_t>(PAIR_ZONES::Shard_Of(PAIR_ZONES::Hash(pairs[i])));
				++counts[static_cast<size_t>(piece) * SHARDS + shard[i]];
			}
			else
				shard[i] = ABSENT;
	});
	std::vector<size_t> start(SHARDS + 1, 0);
	for (int s = 0; s < SHARDS; ++s)
	{
		size_t at = start[static_cast<size_t>(s)];
		for (int piece = 0; piece < PIECES; ++piece)
		{
			size_t &count = counts[static_cast<size_t>(piece) * SHARDS + static_cast<size_t>(s)];
			const size_t here = count;
			count = at; // where the piece's pairs of the shard go
			at += here;
		}
		start[static_cast<size_t>(s) + 1] = at;
	}
	std::vector<size_t> index(start[SHARDS]);
	pieces([&](int piece, size_t first, size_t last) {
		size_t *next = counts.data() + static_cast<size_t>(piece) * SHARDS;
		for (size_t i = first; i < last; ++i)
			if (shard[i] != ABSENT)
				index[next[shard[i]]++] = i;
	});
	// Each shard's table takes the pairs met for the first time, numbered from 1 in the
	// order they are met and held as minus that number until their zones are made;
	// code[at] is that number (first[i] marks the pair's first cell), or minus the zone
	// of a pair known before.
	std::vector<int> code(index.size(), 0);
	std::vector<char> first(n, 0);
	std::vector<int> distinct(SHARDS, 0);
	For_Each_Piece(SHARDS, threads, [&](int s) {
		PAIR_ZONES::TABLE &table = known.tables[s];
		for (size_t at = start[static_cast<size_t>(s)]; at < start[static_cast<size_t>(s) + 1]; ++at)
		{
			const VALUE_PAIR &pair = pairs[index[at]];
			table.Grow();
			PAIR_ZONES::SLOT &slot = table.slots[table.Slot(pair, PAIR_ZONES::Hash(pair))];
			if (slot.zone == 0)
			{
				slot.pair = pair;
				slot.zone = -++distinct[static_cast<size_t>(s)];
				++table.count;
				first[index[at]] = 1;
			}
			code[at] = -slot.zone;
		}
	});
	// The zones of the new pairs, in the order of the list.
	std::vector<std::vector<int>> zone_of(SHARDS);
	for (int s = 0; s < SHARDS; ++s)
		zone_of[static_cast<size_t>(s)].reserve(static_cast<size_t>(distinct[static_cast<size_t>(s)]));
	for (size_t i = 0; i < n; ++i)
		if (first[i])
			zone_of[shard[i]].push_back(new_zone(pairs[i]));
	std::vector<int> zones(n, 0);
	For_Each_Piece(SHARDS, threads, [&](int s) {
		const std::vector<int> &made = zone_of[static_cast<size_t>(s)];
		for (PAIR_ZONES::SLOT &slot : known.tables[s].slots)
			if (slot.zone < 0)
				slot.zone = made[static_cast<size_t>(-slot.zone) - 1];
		for (size_t at = start[static_cast<size_t>(s)]; at < start[static_cast<size_t>(s) + 1]; ++at)
			zones[index[at]] = code[at] > 0 ? made[static_cast<size_t>(code[at]) - 1] : -code[at];
	});
	return zones;
}
