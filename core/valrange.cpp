/*
 * Reads range texts, tells where a value stands against them and puts them into words, and holds
 * the table of ranges by kind. Each_Item does the parsing for all of it and hands each readable
 * item to a callback. Range_Text_Check weighs every item, while the ends and the words of a
 * VALUE_RANGE come from the first item alone. The text is parsed anew at each call; nothing is
 * cached.
 */
#include "core/valrange.h"

#include "core/gvassert.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

std::string Trimmed(const std::string &s)
{
	const size_t first = s.find_first_not_of(" \t\r\n");
	if (first == std::string::npos)
		return "";
	return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// Answers 1 only when the whole text is one finite number. On 0 the caller's number is left
// untouched, so an ITEM side keeps its infinite default.
int Parse_Real(const std::string &text, double &number)
{
	if (text.empty())
		return 0;
	char *end = nullptr;
	// strtod sets errno on a range error but does not clear it, so an old ERANGE would refuse a
	// good number.
	errno = 0;
	const double value = std::strtod(text.c_str(), &end);
	// strtod also reads words such as "inf" and "nan"; the isfinite test turns them away.
	if (end == text.c_str() || *end || errno == ERANGE || !std::isfinite(value))
		return 0;
	number = value;
	return 1;
}

// The items of a range text: each its low and high (open sides infinite) and their texts.
struct ITEM
{
	double low = -HUGE_VAL, high = HUGE_VAL;
	std::string low_text, high_text;
	bool single = false;
};

// Calls each for the items in the order of the text and answers how many there were. Empty and
// unreadable items are skipped without being counted.
template <class EACH> int Each_Item(const char *text, EACH each)
{
	std::string range = Trimmed(text ? text : "");
	// Some callers write the range in quotes.
	if (range.size() >= 2 && range.front() == '"' && range.back() == '"')
		range = range.substr(1, range.size() - 2);
	int items = 0;
	size_t start = 0;
	while (start <= range.size())
	{
		const size_t comma = range.find(',', start);
		const std::string item =
			Trimmed(range.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
		// After the last item start goes one past the size, which ends the loop. A trailing comma
		// leaves start equal to the size: one more turn, with an empty item.
		start = comma == std::string::npos ? range.size() + 1 : comma + 1;
		if (item.empty())
			continue;
		ITEM parsed;
		// The first ".." splits the item, so "0...5" is read as "0" and ".5".
		const size_t dots = item.find("..");
		if (dots == std::string::npos)
		{
			if (!Parse_Real(item, parsed.low))
				continue;
			parsed.high = parsed.low;
			parsed.low_text = parsed.high_text = item;
			parsed.single = true;
		}
		else
		{
			parsed.low_text = Trimmed(item.substr(0, dots));
			parsed.high_text = Trimmed(item.substr(dots + 2));
			// An empty side is not parsed and stays infinite; a side with text that is no number
			// drops the whole item.
			if ((!parsed.low_text.empty() && !Parse_Real(parsed.low_text, parsed.low)) ||
			    (!parsed.high_text.empty() && !Parse_Real(parsed.high_text, parsed.high)))
				continue;
		}
		++items;
		each(parsed);
	}
	return items;
}

// The first item of a range text (the table's texts have one).
ITEM First_Item(const char *text)
{
	ITEM first;
	int seen = 0;
	// Each_Item cannot be stopped early, so later items are passed over by the counter. Without
	// any item the default comes back: both sides infinite, both texts empty.
	Each_Item(text, [&](const ITEM &item) {
		if (!seen++)
			first = item;
	});
	return first;
}

} // namespace

int Range_Text_Check(const char *range, double value)
{
	int inside = 0, below = 0;
	const int items = Each_Item(range, [&](const ITEM &item) {
		if (value >= item.low && value <= item.high)
			inside = 1;
		else if (value < item.low)
			++below;
	});
	// For "1..2,5" the value 0 is below both items and gives -1; 3 is below only one of the two
	// and gives 1.
	if (!items || inside)
		return 0;
	return below == items ? -1 : 1;
}

bool VALUE_RANGE::Holds(double value) const
{
	// The finite test must stand by itself, since a text without an item would take even a NaN.
	if (!std::isfinite(value) || Range_Text_Check(text, value) != 0)
		return false;
	if (!open_ends)
		return true;
	// The value already lies within the closed range, so only equality with a refused end is left
	// to test: "0..1" with OPEN_ENDS takes 0.5 but neither 0 nor 1.
	const ITEM item = First_Item(text);
	return !((open_ends & OPEN_LOW) && value == item.low) && !((open_ends & OPEN_HIGH) && value == item.high);
}

double VALUE_RANGE::Low() const
{
	return First_Item(text).low;
}

double VALUE_RANGE::High() const
{
	return First_Item(text).high;
}

std::string VALUE_RANGE::Words() const
{
	// The words use the item's own texts, not its numbers, so "1e+25" is shown as the table writes
	// it.
	const ITEM item = First_Item(text);
	if (open_ends)
		return ((open_ends & OPEN_LOW) ? "greater than " : "at least ") + item.low_text +
		       ((open_ends & OPEN_HIGH) ? " and less than " : " and at most ") + item.high_text;
	// Tested before the sides, because a single number fills both texts and would otherwise read
	// "5 to 5".
	if (item.single)
		return item.low_text;
	if (item.low_text.empty())
		return item.high_text + " or less";
	if (item.high_text.empty())
		return item.low_text + " or more";
	return item.low_text + " to " + item.high_text;
}

std::string VALUE_RANGE::Refusal(const std::string &shown) const
{
	return "\"" + shown + "\" is out of range: " + what + " is " + Words();
}

namespace {

// The most rewetting threshold, which a WETDRY value's size is.
#define MOST_WETTING_THRESHOLD "1000000"

// By RANGE_KIND. The texts are those the windows' fields show in their refusals.
const VALUE_RANGE RANGES[RANGE_KINDS] = {
	{"a conductivity", "0..1e+25", 0},
	{"a specific storage", "0..1e+25", 0},
	{"a specific yield or porosity", "0..1", VALUE_RANGE::OPEN_ENDS},
	{"a rate of a zone database", "0..1e+10", 0},
	{"a recharge or evapotranspiration rate", "-1e+7..1e+7", 0},
	{"an extinction depth", "0..1e35", 0},
	{"a head, stage or elevation", "-1e+7..1e+7", 0},
	{"an elevation or starting head", "-1.0E07..1.0E07", 0},
	{"a conductance", "0..1e35", 0},
	{"a condition code", "0..32000", 0},
	{"a time of a schedule", "0..1e12", 0},
	{"an observation time", "0..", 0},
	{"a layer thickness", "0.001..1.0e+15", 0},
	{"a default specific storage or yield", "0..1", 0},
	{"an anisotropy factor", "0..9000", 0},
	{"a number of time steps", "1..5000", 0},
	{"a time-step multiplier", "0.0001..10", 0},
	{"a rewetting factor", "1e-7..500", 0},
	{"a rewetting interval", "1..100", 0},
	{"a rewetting threshold", "0.." MOST_WETTING_THRESHOLD, 0},
	{"a WETDRY value, whose size is the rewetting threshold,", "-" MOST_WETTING_THRESHOLD ".." MOST_WETTING_THRESHOLD, 0},
	{"a number of particles of a circle", "2..100", 0},
	{"a radius of a circle of particles", "0..1e+7", VALUE_RANGE::OPEN_LOW},
	{"a dispersivity or concentration", "0..1e+10", 0},
};

#undef MOST_WETTING_THRESHOLD

} // namespace

const VALUE_RANGE &Value_Range(RANGE_KIND kind)
{
	GV_ASSERT(kind >= 0 && kind < RANGE_KINDS);
	// The rows are found by position alone: a new RANGE_KIND needs its row at the same place in
	// RANGES. A row too few still compiles and leaves null texts at the end. The reference stays
	// good for the whole run.
	return RANGES[kind];
}
