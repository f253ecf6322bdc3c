#include "import/pairzone.h"

#include "core/bulkarr.h"
#include "core/ordered.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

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
// How far ahead in a shard's pairs the search asks for them.
constexpr size_t AHEAD = 16;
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

// The doubles nearest the powers of ten from 1e-300 to 1e300.
constexpr int TENS_FROM = -300, TENS_TO = 300;
const double *Tens()
{
	static const std::vector<double> tens = [] {
		std::vector<double> made;
		for (int k = TENS_FROM; k <= TENS_TO; ++k)
		{
			const std::string text = "1e" + std::to_string(k);
			double ten = 0.0;
			std::from_chars(text.data(), text.data() + text.size(), ten);
			made.push_back(ten);
		}
		return made;
	}();
	return tens.data() - TENS_FROM;
}

// The power of ten of the first digit of a normal positive value: from its binary exponent
// (2^e <= value < 2^(e+1) gives a power of ten one of two), then compared with the next
// power. Where the comparison is off by a rounding the caller's range check finds it.
int Decimal_Exponent(double magnitude)
{
	uint64_t bits;
	std::memcpy(&bits, &magnitude, sizeof bits);
	const int binary = static_cast<int>((bits >> 52) & 0x7ff) - 1023;
	int exponent = static_cast<int>(std::floor(binary * 0.30102999566398120));
	if (magnitude >= Tens()[exponent + 1])
		++exponent;
	return exponent;
}

} // namespace

double Round_Significant(double value, int digits)
{
	const double magnitude = std::fabs(value);
	// Zero, numbers that are not finite, many digits and far exponents go through the text.
	if (!(magnitude >= 1e-280 && magnitude <= 1e280) || digits < 1 || digits > 15)
		return Round_By_Text(value, digits);
	const int exponent = Decimal_Exponent(magnitude);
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

bool Rounds_Short_Of(double value, int digits, double other)
{
	const double magnitude = std::fabs(value);
	if (!(magnitude >= 1e-280 && magnitude <= 1e280) || digits < 1 || digits > 17)
		return false;
	// Twice what rounding can move the value, and more.
	const double reach = (Tens()[1 - digits] + 0x1p-50) * magnitude;
	return std::fabs(other - value) > reach;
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

void Zones_In_Order(const VALUE_PAIR *pairs, const char *present, size_t n, PAIR_ZONES &known,
                    const std::function<int(const VALUE_PAIR &)> &new_zone, int threads, int *zones)
{
	const size_t each = (n + PIECES - 1) / PIECES;
	constexpr int SHARDS = PAIR_ZONES::SHARDS;
	auto pieces = [&](const std::function<void(int, size_t, size_t)> &work) {
		For_Each_Piece(PIECES, threads, [&](int piece) {
			const size_t first = std::min(n, static_cast<size_t>(piece) * each);
			work(piece, first, std::min(n, first + each));
		});
	};
	// Every list below is written on the threads before it is read (where the cell's shard
	// says it is there): none is zeroed here, and a large one lies in huge blocks, so that
	// its memory is not faulted in four kilobytes at a time.
	// Each pair's shard, and its hash for the search.
	BULK_ARRAY<uint8_t> shard;
	BULK_ARRAY<uint64_t> hashes;
	shard.resize(n);
	hashes.resize(n);
	pieces([&](int, size_t first, size_t last) {
		for (size_t i = first; i < last; ++i)
			if (present[i])
			{
				hashes[i] = PAIR_ZONES::Hash(pairs[i]);
				shard[i] = static_cast<uint8_t>(PAIR_ZONES::Shard_Of(hashes[i]));
			}
			else
				shard[i] = ABSENT;
	});
	// The pairs present, sorted by shard (in list order within each): each shard's table
	// is then searched on one thread, which reads its own pairs only.
	std::vector<size_t> counts(static_cast<size_t>(PIECES) * SHARDS, 0);
	pieces([&](int piece, size_t first, size_t last) {
		size_t *count = counts.data() + static_cast<size_t>(piece) * SHARDS;
		for (size_t i = first; i < last; ++i)
			if (shard[i] != ABSENT)
				++count[shard[i]];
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
	BULK_ARRAY<size_t> index;
	index.resize(start[SHARDS]);
	pieces([&](int piece, size_t first, size_t last) {
		size_t *next = counts.data() + static_cast<size_t>(piece) * SHARDS;
		for (size_t i = first; i < last; ++i)
			if (shard[i] != ABSENT)
				index[next[shard[i]]++] = i;
	});
	// A shard's table takes the pairs met for the first time, numbered from 1 in the order
	// they are met and held as minus that number until their zones are made; code[i] is
	// that number (first[i] marks the pair's first cell), or minus the zone of a pair
	// known before.
	BULK_ARRAY<int> code;
	BULK_ARRAY<char> first;
	code.resize(n);
	first.resize(n);
	std::vector<int> distinct(SHARDS, 0);
	For_Each_Piece(SHARDS, threads, [&](int s) {
		PAIR_ZONES::TABLE &table = known.tables[s];
		const VALUE_PAIR *before = nullptr;
		int before_code = 0;
		const size_t end = start[static_cast<size_t>(s) + 1];
		for (size_t at = start[static_cast<size_t>(s)]; at < end; ++at)
		{
			// The shard's pairs lie far apart in the list: those a little further on are
			// asked of memory ahead.
			if (at + AHEAD < end)
			{
				const size_t ahead = index[at + AHEAD];
				__builtin_prefetch(&pairs[ahead]);
				__builtin_prefetch(&hashes[ahead]);
				__builtin_prefetch(&code[ahead], 1);
				__builtin_prefetch(&first[ahead], 1);
			}
			const size_t i = index[at];
			const VALUE_PAIR &pair = pairs[i];
			first[i] = 0;
			// A run of equal pairs: the one before is in the table.
			if (before && before->first == pair.first && before->second == pair.second)
			{
				code[i] = before_code;
				continue;
			}
			table.Grow();
			PAIR_ZONES::SLOT &slot = table.slots[table.Slot(pair, hashes[i])];
			if (slot.zone == 0)
			{
				first[i] = 1;
				slot.pair = pair;
				slot.zone = -++distinct[static_cast<size_t>(s)];
				++table.count;
			}
			code[i] = before_code = -slot.zone;
			before = &pair;
		}
	});
	// The new pairs' cells, each piece's in list order: the zones are made in the order
	// of the list on this thread.
	struct NEW_PAIR
	{
		VALUE_PAIR pair;
		int shard;
	};
	std::vector<std::vector<NEW_PAIR>> firsts(PIECES);
	pieces([&](int piece, size_t from, size_t last) {
		for (size_t i = from; i < last; ++i)
			if (shard[i] != ABSENT && first[i])
				firsts[static_cast<size_t>(piece)].push_back({pairs[i], shard[i]});
	});
	std::vector<std::vector<int>> zone_of(SHARDS);
	for (int s = 0; s < SHARDS; ++s)
		zone_of[static_cast<size_t>(s)].reserve(static_cast<size_t>(distinct[static_cast<size_t>(s)]));
	for (const std::vector<NEW_PAIR> &met : firsts)
		for (const NEW_PAIR &pair : met)
			zone_of[static_cast<size_t>(pair.shard)].push_back(new_zone(pair.pair));
	For_Each_Piece(SHARDS, threads, [&](int s) {
		const std::vector<int> &made = zone_of[static_cast<size_t>(s)];
		for (PAIR_ZONES::SLOT &slot : known.tables[s].slots)
			if (slot.zone < 0)
				slot.zone = made[static_cast<size_t>(-slot.zone) - 1];
	});
	pieces([&](int, size_t from, size_t last) {
		for (size_t i = from; i < last; ++i)
			zones[i] = shard[i] == ABSENT ? 0
			           : code[i] > 0     ? zone_of[shard[i]][static_cast<size_t>(code[i]) - 1]
			                             : -code[i];
	});
}
