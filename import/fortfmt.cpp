/*
 * Converts fixed-width text fields to integers and reals, splits free-format lines into words, and
 * interprets FORTRAN formats. Parse flattens a format into a list of nodes in which a group and
 * its end hold each other's index. FORMAT_WALK steps through that list and hands out one data
 * descriptor per call, keeping the column, scale factor and blank mode that the number readers
 * take as arguments. Next loops until it meets a data node, so the format must have been parsed
 * with success and must outlive the walk. Start puts the walk back to the beginning for another
 * READ statement.
 */
#include "import/fortfmt.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

const double *const EXACT_POWERS = FORTRAN_EXACT_POWERS;

inline bool Is_Blank(char c)
{
	return c == ' ' || c == '\t' || c == '\0';
}

// A blank means nothing in a number, or a zero under BZ once the number has begun.
inline bool Blank_Ignored(char &c, int blank_zero, bool started)
{
	if (!Is_Blank(c))
		return false;
	if (!(blank_zero && started))
		return true;
	// The caller's copy of the character is changed, so it goes on to be read as a digit: the
	// field " 5 " is 50 under BZ and 5 otherwise.
	c = '0';
	return false;
}

inline bool Is_Digit(char c)
{
	return c >= '0' && c <= '9';
}

inline bool Is_Exponent_Letter(char c)
{
	switch (c)
	{
	case 'E':
	case 'e':
	case 'D':
	case 'd':
	case 'Q':
	case 'q':
		return true;
	default:
		return false;
	}
}

} // namespace

// Collects the digits in a wider type and narrows at the end; `value` is written only when the
// answer is 1.
int Fortran_Integer(const char *field, int width, FIELD_MODE mode, int &value, int blank_zero)
{
	long long v = 0;
	bool negative = false, sign = false, started = false, digits = false, overflow = false;
	for (int i = 0; i < width; ++i)
	{
		char c = field[i];
		if (Blank_Ignored(c, blank_zero, started))
			continue;
		if (!started && !sign && (c == '+' || c == '-'))
		{
			negative = c == '-';
			// A sign counts as the start of the number, so under BZ a blank right after it is
			// already a zero.
			sign = started = true;
			continue;
		}
		if (Is_Digit(c))
		{
			started = digits = true;
			if (v <= INT_MAX)
				v = v * 10 + (c - '0');
			if (v > static_cast<long long>(INT_MAX) + 1)
				overflow = true;
			continue;
		}
		if (mode == FIELD_STRICT)
			return 0;
		break;
	}
	if (negative)
		v = -v;
	if (v > INT_MAX || v < INT_MIN)
	{
		if (mode == FIELD_STRICT)
			return 0;
		// A lenient field is held to the nearest int: 9999999999 gives INT_MAX.
		v = v > 0 ? INT_MAX : INT_MIN;
	}
	if (overflow && mode == FIELD_STRICT)
		return 0;
	// A strict field with a sign and no digit is refused, while one with neither passes and gives
	// 0.
	if (!digits && sign && mode == FIELD_STRICT)
		return 0;
	value = static_cast<int>(v);
	return 1;
}

namespace {

// Every field that is not plain: exponents, embedded blanks, BZ, long mantissas.
__attribute__((noinline)) int General_Real(const char *field, int width, int digits, int scale, FIELD_MODE mode,
                                           double &value, int blank_zero);

} // namespace

int Fortran_Real(const char *field, int width, int digits, int scale, FIELD_MODE mode, double &value, int blank_zero)
{
	// The quick reader ignores blanks after the number, which under BZ would be zeros, so it is
	// tried only without BZ. It leaves `value` alone when it declines, and the mode does not
	// matter to the fields it accepts.
	if (!blank_zero && Fortran_Plain_Real(field, width, digits, scale, value))
		return 1;
	return General_Real(field, width, digits, scale, mode, value, blank_zero);
}

namespace {

// Gathers the significant digits as an integer mantissa and keeps the place of the last one as a
// power of ten, then scales once at the end. "0.005" becomes the digit 5 with exponent -3.
int General_Real(const char *field, int width, int digits, int scale, FIELD_MODE mode, double &value, int blank_zero)
{
	char mantissa[64];
	int count = 0;      // significant digits kept
	int exponent = 0;   // power of ten of the last kept digit
	int written = 0;    // exponent as written in the field
	bool negative = false, sign = false, point = false, any_digit = false;
	bool has_exponent = false, exponent_negative = false, exponent_sign = false, exponent_digits = false;
	bool started = false;
	// The stages only move forward. AFTER_LETTER differs from EXPONENT_DIGITS just in still
	// accepting a sign, so a second sign or a second letter ends a lenient field and fails a
	// strict one.
	enum
	{
		MANTISSA,
		AFTER_LETTER,
		EXPONENT_DIGITS
	} stage = MANTISSA;

	for (int i = 0; i < width; ++i)
	{
		char c = field[i];
		if (Blank_Ignored(c, blank_zero, started))
			continue;
		started = true;
		bool ok = false;
		switch (stage)
		{
		case MANTISSA:
			if (Is_Digit(c))
			{
				any_digit = true;
				if (count == 0 && c == '0')
				{
					// Leading zeros are not stored, which leaves the buffer to significant digits,
					// but after the point each still moves the value down one place.
					if (point)
						--exponent;
				}
				else if (count < static_cast<int>(sizeof mantissa))
				{
					mantissa[count++] = c;
					if (point)
						--exponent;
				}
				else if (!point)
					++exponent; // a digit beyond what is kept still counts its place
				ok = true;
			}
			else if (c == '.' && !point)
				point = ok = true;
			else if ((c == '+' || c == '-') && !sign && !any_digit && !point)
			{
				negative = c == '-';
				sign = ok = true;
			}
			else if (any_digit && Is_Exponent_Letter(c))
			{
				has_exponent = ok = true;
				stage = AFTER_LETTER;
			}
			else if (any_digit && (c == '+' || c == '-'))
			{
				// 1.5+03: a signed exponent needs no letter.
				has_exponent = exponent_sign = ok = true;
				exponent_negative = c == '-';
				stage = EXPONENT_DIGITS;
			}
			break;
		case AFTER_LETTER:
			if ((c == '+' || c == '-') && !exponent_sign)
			{
				exponent_sign = ok = true;
				exponent_negative = c == '-';
				stage = EXPONENT_DIGITS;
				break;
			}
			[[fallthrough]];
		case EXPONENT_DIGITS:
			if (Is_Digit(c))
			{
				// The cap keeps a long exponent from overflowing the int; what it lets through is
				// far beyond the range of a double anyway.
				if (written < 100000)
					written = written * 10 + (c - '0');
				exponent_digits = ok = true;
				stage = EXPONENT_DIGITS;
			}
			break;
		}
		if (!ok)
		{
			if (mode == FIELD_STRICT)
				return 0;
			break;
		}
	}
	if (has_exponent && !exponent_digits)
	{
		if (mode == FIELD_STRICT)
			return 0;
		// A lenient "1.5E" is taken as 1.5 without an exponent, so the scale factor applies to it
		// again.
		has_exponent = false;
	}
	if (!any_digit && (sign || point) && mode == FIELD_STRICT)
		return 0;

	// Implied decimals give way to a written point, and the scale factor to a written exponent.
	// With digits = 2 and scale = 0, "1234" has power -2 and gives 12.34, while "12.34" has its -2
	// from the point alone.
	int power = exponent;
	if (!point)
		power -= digits;
	if (has_exponent)
		power += exponent_negative ? -written : written;
	else
		power -= scale;

	double result;
	if (count == 0)
		result = 0.0;
	else if (count <= 15 && power >= -22 && power <= 22)
	{
		// Fifteen digits stay below 2^53 and powers up to 22 are exact doubles, so the single
		// multiplication or division is the only rounding.
		long long m = 0;
		for (int i = 0; i < count; ++i)
			m = m * 10 + (mantissa[i] - '0');
		result = power >= 0 ? static_cast<double>(m) * EXACT_POWERS[power] : static_cast<double>(m) / EXACT_POWERS[-power];
	}
	else
	{
		char text[96];
		// The mantissa has no terminating zero, so the precision bounds the copy. It is written
		// without a decimal point, which keeps strtod independent of the locale's separator.
		std::snprintf(text, sizeof text, "%.*se%d", count, mantissa, power);
		result = std::strtod(text, nullptr);
	}
	if (!std::isfinite(result))
	{
		if (mode == FIELD_STRICT)
			return 0;
		// The sign is still held apart here and is put on below; a value too small for a double is
		// not caught by this test and passes as strtod gives it.
		result = result > 0 ? HUGE_VAL : -HUGE_VAL;
	}
	value = negative ? -result : result;
	return 1;
}

} // namespace

bool Field_Text_As_Written(const char *record, int length, int column, int width, double value, bool integer,
                           std::string *written)
{
	// Commas and carriage returns part words here, unlike in Is_Blank, because this is how a
	// reader of the text would see the record.
	auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\0' || c == ',' || c == '\r'; };
	const int end = std::min(column + width, length);
	int first = column;
	while (first < end && blank(record[first]))
		++first;
	if (written)
		written->clear();
	// A blank field, which the engine reads as 0.
	if (first >= end)
		return false;
	int last = end;
	while (last > first && blank(record[last - 1]))
		--last;
	// A blank inside the field's text, which the engine skips.
	bool inside = false;
	for (int i = first; i < last && !inside; ++i)
		inside = blank(record[i]);
	// A number that runs across an edge is read whole by a reader of the text; a word this
	// long is no number anyone wrote.
	const int REACH = 64;
	// The range grows past an edge only when the text touches it. For "12.345678" read with width
	// 5 from column 0, the field holds 12.34 but the word found is the whole 12.345678, so the
	// answer is false.
	if (first == column)
		for (int reach = 0; first > 0 && !blank(record[first - 1]); --first)
			if (++reach > REACH)
				return true;
	if (last == column + width)
		for (int reach = 0; last < length && !blank(record[last]); ++last)
			if (++reach > REACH)
				return true;
	// The words of the text there, each a number, else the field has no other reading.
	std::vector<std::pair<int, int>> words;
	for (int i = first; i < last;)
	{
		while (i < last && blank(record[i]))
			++i;
		const int start = i;
		while (i < last && !blank(record[i]))
			++i;
		if (i > start)
			words.emplace_back(start, i - start);
	}
	std::vector<double> numbers;
	for (const auto &[start, n] : words)
	{
		double number = 0.0;
		int whole = 0;
		// Each word is converted with no implied decimals, scale factor or BZ, as its text stands.
		// If one is no number, the field passes only when it has no blank inside; otherwise the
		// answer is false with `written` left empty.
		if (integer ? !Fortran_Integer(record + start, n, FIELD_STRICT, whole)
		            : !Fortran_Real(record + start, n, 0, 0, FIELD_STRICT, number))
			return !inside;
		numbers.push_back(integer ? whole : number);
	}
	if (words.size() == 1 && words[0].first >= column && words[0].first + words[0].second <= column + width &&
	    numbers[0] == value)
		return true;
	if (written)
	{
		written->clear();
		for (const auto &[start, n] : words)
			*written += (written->empty() ? "" : " ") + std::string(record + start, static_cast<size_t>(n));
	}
	return false;
}

// `column` is moved past the word, so repeated calls walk the line. A run of blanks and commas is
// one separator, so ",," yields no empty word.
int Next_Word(const std::string &line, size_t &column, std::string &word)
{
	const size_t n = line.size();
	while (column < n && (line[column] == ' ' || line[column] == ',' || line[column] == '\t'))
		++column;
	if (column >= n)
	{
		word.clear();
		return 0;
	}
	size_t start = column;
	if (line[column] == '\'')
	{
		size_t close = line.find('\'', start + 1);
		// An unclosed quote takes the rest of the line. A pair of quotes with nothing between
		// gives an empty word but still answers 1, so the answer and not the word tells when the
		// line is used up.
		size_t end = close == std::string::npos ? n : close;
		word.assign(line, start + 1, end - start - 1);
		column = close == std::string::npos ? n : close + 1;
		return 1;
	}
	while (column < n && line[column] != ' ' && line[column] != ',' && line[column] != '\t')
		++column;
	word.assign(line, start, column - start);
	return 1;
}

// ---------------------------------------------------------------- formats

namespace {

// A run of digits at p, -1 when there is none.
int Number_At(const char *&p)
{
	if (!Is_Digit(*p))
		return -1;
	long n = 0;
	while (Is_Digit(*p))
	{
		// Further digits are consumed but no longer counted, which keeps the number within an int.
		if (n < 1000000)
			n = n * 10 + (*p - '0');
		++p;
	}
	return static_cast<int>(n);
}

} // namespace

int FORTRAN_FORMAT::Parse(const std::string &text_, std::string &error)
{
	text = text_;
	nodes.clear();
	reversion = 0;
	// Blanks mean nothing in a format; letters are read in upper case.
	std::string packed;
	for (char c : text)
		if (!Is_Blank(c))
			packed += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
	if (packed.empty() || packed[0] != '(')
	{
		error = "no opening parenthesis";
		return 0;
	}
	const char *p = packed.c_str() + 1;
	if (!Parse_List(p, 0, error))
		return 0;
	if (*p != ')')
	{
		error = "no closing parenthesis";
		return 0;
	}
	// Reversion goes back to the last group of the outer level.
	for (int i = 0; i < static_cast<int>(nodes.size()); i = nodes[i].kind == GROUP ? nodes[i].partner + 1 : i + 1)
		if (nodes[i].kind == GROUP)
			reversion = i;
	// A data descriptor must lie at or after the reversion point, or Next would go round for ever
	// once the format is used up: "(F10.0,(1X))" is refused for this.
	bool data = false, data_after = false;
	for (int i = 0; i < static_cast<int>(nodes.size()); ++i)
		if (nodes[i].kind == DATA)
		{
			data = true;
			if (i >= reversion)
				data_after = true;
		}
	if (!data || !data_after)
	{
		error = "no value descriptor";
		return 0;
	}
	return 1;
}

// Appends nodes until a closing parenthesis or the end of the text and leaves that character
// unread; the caller checks which it was. Commas are skipped wherever they stand, so they are
// optional between descriptors.
int FORTRAN_FORMAT::Parse_List(const char *&p, int depth, std::string &error)
{
	if (depth > 20)
	{
		error = "groups nested too deep";
		return 0;
	}
	for (;;)
	{
		while (*p == ',')
			++p;
		if (*p == ')' || *p == '\0')
			return 1;
		int sign = 0;
		if (*p == '-' || *p == '+')
		{
			sign = *p == '-' ? -1 : 1;
			++p;
		}
		int number = Number_At(p);
		if (*p == 'P' && number >= 0)
		{
			++p;
			nodes.push_back({SCALE, 0, 1, (sign < 0 ? -1 : 1) * number, 0, 0});
			continue; // a descriptor may follow without a comma
		}
		if (sign != 0)
		{
			error = "bad descriptor";
			return 0;
		}
		if (number == 0)
		{
			error = "repeat count 0";
			return 0;
		}
		int repeat = number < 0 ? 1 : number;
		char c = *p;
		if (c == '(')
		{
			++p;
			// The group is remembered by index because the recursive call appends to `nodes`,
			// which may move its elements.
			int group = static_cast<int>(nodes.size());
			nodes.push_back({GROUP, 0, repeat, 0, 0, 0});
			if (!Parse_List(p, depth + 1, error))
				return 0;
			if (*p != ')')
			{
				error = "no closing parenthesis";
				return 0;
			}
			++p;
			int end = static_cast<int>(nodes.size());
			nodes.push_back({GROUP_END, 0, 1, 0, 0, group});
			nodes[group].partner = end;
			continue;
		}
		if (c == '/')
		{
			++p;
			nodes.push_back({SLASH, 0, repeat, 0, 0, 0});
			continue;
		}
		if (c == ':')
		{
			++p;
			nodes.push_back({COLON, 0, 1, 0, 0, 0});
			continue;
		}
		if (c == 'X')
		{
			++p;
			// The count goes into `width` rather than `repeat`, so 5X is a single move of five
			// columns, the same node as TR5.
			nodes.push_back({SKIP_RIGHT, 0, 1, repeat, 0, 0});
			continue;
		}
		if (number >= 0 && c != 'I' && c != 'F' && c != 'E' && c != 'D' && c != 'G')
		{
			error = "bad descriptor";
			return 0;
		}
		++p;
		switch (c)
		{
		case 'T':
		{
			KIND kind = TAB;
			if (*p == 'L')
				kind = SKIP_LEFT, ++p;
			else if (*p == 'R')
				kind = SKIP_RIGHT, ++p;
			int n = Number_At(p);
			// Tn names a column counted from 1, so T0 is refused, while TL0 and TR0 are moves by
			// nothing.
			if (n < 0 || (kind == TAB && n < 1))
			{
				error = "bad tab";
				return 0;
			}
			nodes.push_back({kind, 0, 1, n, 0, 0});
			continue;
		}
		case 'B':
			if (*p == 'N' || *p == 'Z')
			{
				nodes.push_back({*p == 'N' ? BLANK_NULL : BLANK_ZERO, 0, 1, 0, 0, 0});
				++p;
				continue;
			}
			error = "B editing is not for real or integer values";
			return 0;
		case 'S':
			if (*p == 'P' || *p == 'S')
				++p;
			nodes.push_back({NOTHING, 0, 1, 0, 0, 0});
			continue;
		case 'I':
		case 'F':
		case 'E':
		case 'D':
		case 'G':
		{
			if (c == 'E' && (*p == 'S' || *p == 'N'))
				++p;
			int w = Number_At(p);
			if (w <= 0)
			{
				error = "a field needs a width";
				return 0;
			}
			int d = 0;
			if (*p == '.')
			{
				++p;
				d = Number_At(p);
				if (d < 0)
				{
					error = "bad decimals";
					return 0;
				}
			}
			if (c != 'I' && *p == 'E' && Is_Digit(p[1]))
			{
				++p;
				Number_At(p); // the exponent width means nothing to input
			}
			nodes.push_back({DATA, c == 'I' || c == 'G' ? c : 'F', repeat, w, c == 'I' ? 0 : d, 0});
			continue;
		}
		default:
			error = std::string("descriptor ") + c + " cannot read numbers";
			return 0;
		}
	}
}

// The scale factor and blank mode go back to their defaults here and not at reversion, so a kP met
// once stays in force for the rest of the statement.
void FORMAT_WALK::Start(const FORTRAN_FORMAT *format_)
{
	format = format_;
	frames.clear();
	index = 0;
	data_left = 0;
	data_index = -1;
	column = 0;
	scale = 0;
	blank_zero = 0;
}

// `column` is not advanced by the width of a data field, not even between the repeats of one
// descriptor; the caller has to add it after each field, or 10F8.2 would give the same place ten
// times.
const FORTRAN_FORMAT::NODE *FORMAT_WALK::Next(int &new_records)
{
	// Record changes add up within one call: under "(F5.0/)" the second value comes after two, one
	// for the slash and one for reversion.
	new_records = 0;
	if (data_left > 0)
	{
		--data_left;
		return &format->Nodes()[data_index];
	}
	const std::vector<FORTRAN_FORMAT::NODE> &nodes = format->Nodes();
	const int n = static_cast<int>(nodes.size());
	for (;;)
	{
		if (index >= n)
		{
			// Out of descriptors with values still to read: a new record, and the format
			// again from its reversion point.
			++new_records;
			column = 0;
			frames.clear();
			index = format->Reversion();
			continue;
		}
		const FORTRAN_FORMAT::NODE &node = nodes[index];
		switch (node.kind)
		{
		case FORTRAN_FORMAT::DATA:
			data_index = index++;
			data_left = node.repeat - 1;
			return &node;
		case FORTRAN_FORMAT::GROUP:
			frames.push_back({index, node.repeat});
			++index;
			break;
		case FORTRAN_FORMAT::GROUP_END:
			// `remaining` starts at the repeat count and includes the pass just finished: for
			// 2(F5.0) the first end goes back with 1 left, and the second drops the frame and
			// moves on.
			if (!frames.empty() && --frames.back().remaining > 0)
				index = frames.back().group + 1;
			else
			{
				if (!frames.empty())
					frames.pop_back();
				++index;
			}
			break;
		case FORTRAN_FORMAT::SKIP_RIGHT:
			column += node.width;
			++index;
			break;
		case FORTRAN_FORMAT::SKIP_LEFT:
			column = column > node.width ? column - node.width : 0;
			++index;
			break;
		case FORTRAN_FORMAT::TAB:
			column = node.width - 1;
			++index;
			break;
		case FORTRAN_FORMAT::SLASH:
			new_records += node.repeat;
			column = 0;
			++index;
			break;
		case FORTRAN_FORMAT::SCALE:
			scale = node.width;
			++index;
			break;
		case FORTRAN_FORMAT::BLANK_NULL:
			blank_zero = 0;
			++index;
			break;
		case FORTRAN_FORMAT::BLANK_ZERO:
			blank_zero = 1;
			++index;
			break;
		default:
			// A colon and the S descriptors change nothing here: a colon matters only when no
			// value is left to read, and this call is asking for one.
			++index;
			break;
		}
	}
}
