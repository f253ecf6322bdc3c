/*
 * Turns the text of model files into numbers and numbers into text. The whole-word conversions
 * build on each other, from Whole_Number over Whole_Real to Whole_Integer, and refuse a word with
 * anything left over. NUMBER_SCAN instead moves a pointer through the caller's text, which must
 * outlive it, and stays failed after its first failure. TEXT_OUT collects text in a string, hands
 * it to the file once a block is full, and keeps a failure until the end, so one check of the last
 * Flush covers all the writing.
 */
#include "core/textio.h"

#include "core/numfmt.h"
#include "core/numtext.h"
#include "core/utf8.h"

#include <cmath>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// The C locale's white space, tested inline: this runs for every number of a grid.
inline bool Is_Space(char c)
{
	// The range from tab to carriage return also holds line feed, vertical tab and form feed.
	return c == ' ' || (c >= '\t' && c <= '\r');
}

const char *Skip_Space(const char *p, const char *end)
{
	while (p < end && Is_Space(*p))
		++p;
	return p;
}

// A number too large or too small for a double: infinite (refused by the callers) or 0.
double Beyond_Range(const char *first, const char *last)
{
	// from_chars reports that a number is out of range but not on which side, so the side is
	// worked out from the digits.
	bool negative = *first == '-';
	const char *p = negative ? first + 1 : first;
	// Decimal order of the first non-zero digit, then the exponent.
	long order = 0, digits = 0;
	bool seen = false, point = false;
	for (; p < last && *p != 'e' && *p != 'E'; ++p)
		if (*p == '.')
			point = true;
		else if (!seen && *p == '0')
			order -= point ? 1 : 0;
		else
		{
			seen = true;
			if (!point)
				++digits;
		}
	// Digits before the point decide if there are any, else the zeros after it: 1e400 has order 1
	// + 400 = 401 and is infinite; 0.001e-400 has -2 - 400 = -402 and is 0.
	order = digits > 0 ? digits : order;
	// The clamp keeps the sum from overflowing when the exponent itself has very many digits.
	if (p < last)
		order += std::clamp(std::strtol(p + 1, nullptr, 10), -100000L, 100000L);
	double magnitude = order > 0 ? HUGE_VAL : 0.0;
	return negative ? -magnitude : magnitude;
}

} // namespace

int Whole_Number(const char *first, const char *last, double &value)
{
	if (first < last && *first == '+')
	{
		// from_chars takes no leading '+', so it is skipped here; "+-5" must be refused or it
		// would then read as -5.
		++first;
		if (first < last && *first == '-')
			return 0;
	}
	std::from_chars_result result = std::from_chars(first, last, value);
	if (result.ec == std::errc::result_out_of_range && result.ptr == last)
	{
		value = Beyond_Range(first, last);
		return 1;
	}
	// Stopping before the end refuses the token: "12x" converts 12 but leaves the x.
	return first < last && result.ec == std::errc() && result.ptr == last;
}

int Whole_Real(const std::string &word, double &value)
{
	double number = 0.0;
	// from_chars accepts "inf" and "nan", hence the test for a finite number. The caller's value
	// stays as it was on refusal.
	if (!Whole_Number(word.data(), word.data() + word.size(), number) || !std::isfinite(number))
		return 0;
	value = number;
	return 1;
}

int Whole_Integer(const std::string &word, long &value)
{
	double number = 0.0;
	// Any spelling of a whole number passes, so "3e2" gives 300. The bound also keeps the cast to
	// long within range.
	if (!Whole_Real(word, number) || number != std::floor(number) || std::fabs(number) > INT_MAX)
		return 0;
	value = static_cast<long>(number);
	return 1;
}

int Only_Real(const std::string &text, double &value)
{
	std::vector<std::string> words = Line_Words(text);
	// Blank text and text of two words, such as "5 6", are both refused.
	return words.size() == 1 && Whole_Real(words[0], value);
}

int Only_Integer(const std::string &text, long &value)
{
	std::vector<std::string> words = Line_Words(text);
	return words.size() == 1 && Whole_Integer(words[0], value);
}

std::vector<std::string> Line_Words(const std::string &line)
{
	std::vector<std::string> words;
	const char *gaps = " \t\r\n\v\f";
	size_t at = 0;
	while ((at = line.find_first_not_of(gaps, at)) != std::string::npos)
	{
		size_t end = line.find_first_of(gaps, at);
		words.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
		// After the last word this is npos, from which the next search finds nothing and the loop
		// ends.
		at = end;
	}
	return words;
}

NUMBER_SCAN::NUMBER_SCAN(const char *text_) : text(text_ ? text_ : "")
{
	end = text + std::strlen(text);
}

NUMBER_SCAN::NUMBER_SCAN(const char *text_, size_t length) : text(text_ ? text_ : "")
{
	// A null text is replaced by an empty one, which the given length would overrun.
	if (!text_)
		length = 0;
	const void *nul = std::memchr(text, 0, length);
	end = nul ? static_cast<const char *>(nul) : text + length;
}

int NUMBER_SCAN::Next_Word(std::string &word)
{
	const char *p = Skip_Space(text, end), *q = p;
	while (q < end && !Is_Space(*q))
		++q;
	word.assign(p, q);
	// The word is passed over even if its conversion then refuses it.
	text = q;
	return q > p;
}

template <typename T> T NUMBER_SCAN::Whole_Next(int (*convert)(const std::string &, T &))
{
	std::string word;
	T value = 0;
	if (!Next_Word(word) || !convert(word, value))
	{
		failed = 1;
		refused = word;
		return 0;
	}
	++converted;
	return value;
}

double NUMBER_SCAN::Real()
{
	if (failed)
		return 0.0;
	if (whole)
		return Whole_Next<double>(Whole_Real);
	const char *p = Skip_Space(text, end);
	// Gives a NUL at the end, so looking ahead for a sign or "0x" never reads beyond the text.
	auto at = [this](const char *q) { return q < end ? *q : '\0'; };
	const char *digits = p;
	if (at(digits) == '+' || at(digits) == '-')
		++digits;
	double value = 0.0;
	const char *stop_at = p;
	// The fast conversion knows neither a leading '+' nor hexadecimal numbers; the C
	// library's conversion takes those and values beyond the range of a double.
	bool plain = at(p) != '+' && !(at(digits) == '0' && (at(digits + 1) == 'x' || at(digits + 1) == 'X'));
	const char *quick = plain ? Scan_Decimal(p, end, value) : nullptr;
	if (quick)
		stop_at = quick;
	else if (plain)
	{
		std::from_chars_result r = std::from_chars(p, end, value);
		// When there is no number at all, stop_at stays at p, which is the failure tested below.
		if (r.ec == std::errc())
			stop_at = r.ptr;
		else if (r.ec == std::errc::result_out_of_range)
			plain = false;
	}
	if (!plain)
	{
		// The library reads a text that ends in a NUL: the rest of this one, copied.
		std::string rest(p, end);
		char *stop = nullptr;
		value = std::strtod(rest.c_str(), &stop);
		// Carries the stop in the copy over to the same place in the scanned text.
		stop_at = p + (stop - rest.c_str());
	}
	// Trailing characters are no failure: "12abc" gives 12 and leaves the scan at the a. On
	// failure the scan stays where it was.
	if (stop_at == p || !std::isfinite(value))
	{
		failed = 1;
		return 0.0;
	}
	text = stop_at;
	++converted;
	return value;
}

long NUMBER_SCAN::Integer()
{
	if (failed)
		return 0;
	if (whole)
		return Whole_Next<long>(Whole_Integer);
	const char *p = Skip_Space(text, end);
	bool negative = false;
	if (p < end && (*p == '+' || *p == '-'))
		negative = *p++ == '-';
	// A digit must follow the sign directly: "- 5" fails. A point ends the number, so "12.5" gives
	// 12 and leaves ".5".
	if (p >= end || *p < '0' || *p > '9')
	{
		failed = 1;
		return 0;
	}
	// Saturates like strtol: an overlong number reads as the extreme value.
	unsigned long magnitude = 0;
	// The negative side reaches one further, as LONG_MIN has no positive counterpart in a long.
	const unsigned long limit = negative ? static_cast<unsigned long>(LONG_MAX) + 1UL : static_cast<unsigned long>(LONG_MAX);
	bool over = false;
	while (p < end && *p >= '0' && *p <= '9')
	{
		unsigned long digit = static_cast<unsigned long>(*p++ - '0');
		// Tests before multiplying, so nothing wraps. Were the limit 127, then after 12 a digit 7
		// passes, as (127 - 7) / 10 is 12, while 8 gives 11 and is over.
		if (!over && magnitude > (limit - digit) / 10)
			over = true;
		// Further digits are still consumed, so the scan ends after the whole number.
		if (!over)
			magnitude = magnitude * 10 + digit;
	}
	text = p;
	++converted;
	if (over)
		return negative ? LONG_MIN : LONG_MAX;
	// LONG_MIN is returned by name because its magnitude does not fit a long and could not be
	// negated as one.
	if (negative)
		return magnitude == static_cast<unsigned long>(LONG_MAX) + 1UL ? LONG_MIN : -static_cast<long>(magnitude);
	return static_cast<long>(magnitude);
}

int Whole_Reals(const std::string &line, double *values, int count, std::string &refused)
{
	refused.clear();
	std::vector<std::string> words = Line_Words(line);
	// Values before a refused word are already stored: with a count of 3, "1 2x 3" sets the first
	// value and refuses "2x".
	for (int i = 0; i < count; ++i)
		if (i >= static_cast<int>(words.size()))
			return 0;
		else if (!Whole_Real(words[i], values[i]))
		{
			refused = words[i];
			return 0;
		}
	if (static_cast<int>(words.size()) > count)
	{
		// One word too many is refused even if it is a valid number.
		refused = words[count];
		return 0;
	}
	return 1;
}

std::string Refused_Number(const std::string &file, long line, const std::string &word, const std::string &what)
{
	std::string where = Gv_Format("Line %ld of %s: ", line, file.c_str());
	std::string found = word.empty() ? "a number is missing" : "\"" + Gv_Excerpt(word, 40) + "\" is not a number";
	return where + found + (what.empty() ? "" : " (" + what + ")");
}

long Leading_Integer(const char *text)
{
	NUMBER_SCAN scan(text);
	return scan.Integer();
}

TEXT_OUT::TEXT_OUT(FILE *file_) : file(file_)
{
	// Flushing comes after appending, so the text may pass the block size by one item; the extra
	// room spares most such cases a reallocation.
	out.reserve(block + 64);
}

void TEXT_OUT::Text(const char *text)
{
	out.append(text);
	if (out.size() >= block)
		Flush();
}

void TEXT_OUT::Integer(long value)
{
	char digits[24];
	std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, value);
	out.append(digits, r.ptr);
	if (out.size() >= block)
		Flush();
}

void TEXT_OUT::Fixed(double value)
{
	// Precision 6 as "%f"; to_chars with a precision formats exactly as printf does.
	char digits[400];
	// The longest result, a sign, 309 digits, the point and 6 decimals, takes 317 characters and
	// fits.
	std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 6);
	if (r.ec != std::errc())
	{
		std::snprintf(digits, sizeof digits, "%f", value);
		out.append(digits);
	}
	else
		out.append(digits, r.ptr);
	if (out.size() >= block)
		Flush();
}

void TEXT_OUT::Exact(double value)
{
	out.append(Gv_Exact_Text(value));
	if (out.size() >= block)
		Flush();
}

void TEXT_OUT::Exponent(double value, int width, int precision, int exponent_digits)
{
	char number[NUMBER_TEXT_ROOM];
	int n = Put_Exponent(number, value, precision, exponent_digits);
	// Pads on the left; a number wider than the width is written whole, as printf does.
	if (n < width)
		out.append(static_cast<size_t>(width - n), ' ');
	out.append(number, static_cast<size_t>(n));
	if (out.size() >= block)
		Flush();
}

int TEXT_OUT::Flush()
{
	if (!out.empty())
	{
		if (!file || std::fwrite(out.data(), 1, out.size(), file) != out.size())
			failed = 1;
		// Cleared even after a failed write: the block is dropped, not tried again.
		out.clear();
	}
	// A full disk shows only when the stream's own buffer goes out.
	if (!file || std::fflush(file) != 0 || std::ferror(file))
		failed = 1;
	// Reports earlier failures too. The destructor discards this answer, so a caller who needs it
	// must call Flush first.
	return !failed;
}
