// Numbers as the MODFLOW engines' FORTRAN input reads them: fixed-width fields (blanks
// ignored, D and Q exponents, a signed exponent without a letter, implied decimals, the
// scale factor), the edit descriptors of a format text walked value by value with record
// changes and format reversion, and the items of list-directed input.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// How a field is converted. STRICT fails on any character that is not part of the
// number; LENIENT converts the longest number at the start, as the header records of the
// import always have (a field of "1.5E+03" read as an integer is 1).
enum FIELD_MODE
{
	FIELD_STRICT,
	FIELD_LENIENT
};

// An integer field of `width` characters (I editing). Blanks are ignored, or read as
// zeros when blank_zero is set; an all-blank field is 0. Answers 0 when a strict field
// is not an integer or the value does not fit.
int Fortran_Integer(const char *field, int width, FIELD_MODE mode, int &value, int blank_zero = 0);

// A real field (F, E, D, G editing). Without a decimal point the last `digits` digits are
// the fraction; without an exponent the value is divided by ten to the scale factor.
int Fortran_Real(const char *field, int width, int digits, int scale, FIELD_MODE mode, double &value,
                 int blank_zero = 0);

// Powers of ten that a double holds exactly: a mantissa of at most 15 digits scaled by
// one of them is rounded once, so the result equals the correctly rounded conversion.
inline constexpr double FORTRAN_EXACT_POWERS[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// m times ten to the power, exact where both are exact doubles (|power| at most 22): the
// one rounding is the multiplication or division's own. False where it would not be exact.
inline bool Fortran_Exact_Scaled(uint64_t m, int power, bool negative, double &value)
{
	if (power < -22 || power > 22)
		return false;
	const double result = power >= 0 ? static_cast<double>(m) * FORTRAN_EXACT_POWERS[power]
	                                 : static_cast<double>(m) / FORTRAN_EXACT_POWERS[-power];
	value = negative ? -result : result;
	return true;
}

// The common field of an array, read at once: blanks, an optional sign, digits with an
// optional point, blanks ("  -12.375"), no exponent, no blank inside the number. The
// mantissa and its power of ten are exact and rounded once. Answers false for every other
// field; where it answers true, Fortran_Real (without BZ) gives the same value. Inline:
// arrays hold millions of such fields.
__attribute__((always_inline)) inline bool Fortran_Plain_Real(const char *field, int width, int digits, int scale,
                                                              double &value)
{
	// Most such fields end in a number of at most eight characters, a point among them
	// ("   123.456"): those are read eight bytes at once, the rest character by character.
	if (width >= 8 && width <= 16)
	{
		uint64_t head, tail;
		std::memcpy(&head, field, 8);
		std::memcpy(&tail, field + width - 8, 8);
		const uint64_t blanks = 0x2020202020202020ULL, zeros = 0x3030303030303030ULL;
		const uint64_t lead = head ^ blanks;
		if (lead != 0 && (tail >> 56) != ' ')
		{
			int at = __builtin_ctzll(lead) >> 3;
			const bool negative = field[at] == '-';
			if (negative || field[at] == '+')
				++at;
			const int k = at - (width - 8); // where the number starts in the tail
			if (k >= 0 && k < 8)
			{
				// What comes before the number reads as zeros; a point is taken out, the
				// digits before it moving on by one.
				const uint64_t before = k ? ~0ULL >> (64 - 8 * k) : 0;
				uint64_t c = (tail & ~before) | (zeros & before);
				const uint64_t low7 = 0x7f7f7f7f7f7f7f7fULL, dots = c ^ 0x2e2e2e2e2e2e2e2eULL;
				const uint64_t dot = ~(((dots & low7) + low7) | dots | low7);
				int power = -digits, count = 8 - k;
				bool one_point = true;
				if (dot)
				{
					const int j = __builtin_ctzll(dot) >> 3;
					const uint64_t below = j ? ~0ULL >> (64 - 8 * j) : 0;
					c = 0x30 | ((c & below) << 8) | (c & ~below & ~(0xffULL << (8 * j)));
					power = j - 7;
					--count;
					one_point = (dot & (dot - 1)) == 0;
				}
				if (one_point && count > 0 && (c & 0xf0f0f0f0f0f0f0f0ULL) == zeros &&
				    ((c + 0x0606060606060606ULL) & 0xf0f0f0f0f0f0f0f0ULL) == zeros)
				{
					// Eight digits to their number: pairs, then fours, then the whole.
					c -= zeros;
					c = c * 10 + (c >> 8);
					const uint64_t m = (((c & 0x000000ff000000ffULL) * 0x000f424000000064ULL) +
					                    (((c >> 16) & 0x000000ff000000ffULL) * 0x0000271000000001ULL)) >>
					                   32;
					return Fortran_Exact_Scaled(m, power - scale, negative, value);
				}
			}
		}
	}
	auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\0'; };
	int i = 0;
	while (i < width && blank(field[i]))
		++i;
	bool negative = false;
	if (i < width && (field[i] == '-' || field[i] == '+'))
		negative = field[i++] == '-';
	unsigned long long m = 0;
	int count = 0, power = 0;
	bool point = false;
	for (; i < width; ++i)
	{
		const char c = field[i];
		if (c >= '0' && c <= '9')
		{
			m = m * 10 + static_cast<unsigned>(c - '0');
			++count;
			if (point)
				--power;
		}
		else if (c == '.' && !point)
			point = true;
		else
			break;
	}
	for (int j = i; j < width; ++j)
		if (!blank(field[j]))
			return false;
	if (count == 0 || count > 19 || m > (1ULL << 53))
		return false;
	if (!point)
		power -= digits;
	return Fortran_Exact_Scaled(m, power - scale, negative, value);
}

// Whether a fixed field is read as its text is written: the engine reads the field by its
// width and edit (blanks ignored, implied decimals, the scale factor, BZ), a reader of the
// text takes the numbers that blanks and commas part. They agree when the field's text is
// one number, wholly inside the field, of the value the engine reads. Text that holds no
// such number at all (packed fields, "-1.5-2.5") has the engine's reading only: read as
// written too. Anything else is read otherwise than written: a blank field (the engine
// reads 0 there), blanks inside the field's text ("1.5 E2", "52 51 51"), implied
// decimals, a number that runs across the field's edge; `written` then gets the numbers
// the text shows there ("52 51 51"), "" where it shows none or words that are no numbers.
// The field starts at `column` (from 0) of a record of `length` characters; what lies past
// the record's end is blank. `value` is what the engine reads from the field.
bool Field_Text_As_Written(const char *record, int length, int column, int width, double value, bool integer,
                           std::string *written = nullptr);

// The same, with the common field of an array answered at once: blanks, one number with a
// point (or under an edit without implied decimals), blanks, its neighbours in the record
// blank where it touches the field's edges.
inline bool Field_Read_As_Written(const char *record, int length, int column, int width, int digits, int scale,
                                  int blank_zero, double value, bool integer, std::string *written = nullptr)
{
	auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\0' || c == ','; };
	const int end = column + width < length ? column + width : length;
	int i = column;
	while (i < end && blank(record[i]))
		++i;
	if (i >= end)
	{
		if (written)
			written->clear();
		return false;
	}
	const int first = i;
	bool point = false;
	for (; i < end && !blank(record[i]); ++i)
		point = point || record[i] == '.';
	const int last = i;
	while (i < end && blank(record[i]))
		++i;
	if (i == end && scale == 0 && !blank_zero && (point || digits == 0) &&
	    (first > column || column == 0 || blank(record[column - 1])) &&
	    (last < column + width || last >= length || blank(record[last])))
		return true;
	return Field_Text_As_Written(record, length, column, width, value, integer, written);
}

// The same for a field that Fortran_Plain_Real read (blanks, one number without blanks in
// it, blanks) under no scale factor: only implied decimals and the field's edges are left
// to look at. Answers true where the field is plainly read as written; false where the
// whole question is to be asked (Field_Text_As_Written).
inline bool Plain_Field_As_Written(const char *record, int length, int column, int width, int digits)
{
	if (column + width > length || width < 1)
		return false;
	const char *field = record + column;
	auto blank = [](char c) { return c == ' ' || c == '\t' || c == ','; };
	if (!blank(field[0]) && column > 0 && !blank(record[column - 1]))
		return false;
	if (!blank(field[width - 1]) && column + width < length && !blank(record[column + width]))
		return false;
	if (digits == 0)
		return true;
	// Implied decimals apply to a number without a point.
	if (width >= 8 && width <= 16)
	{
		uint64_t head, tail;
		std::memcpy(&head, field, 8);
		std::memcpy(&tail, field + width - 8, 8);
		auto dot = [](uint64_t x) {
			x ^= 0x2e2e2e2e2e2e2e2eULL;
			return ((x - 0x0101010101010101ULL) & ~x & 0x8080808080808080ULL) != 0;
		};
		return dot(head) || dot(tail);
	}
	return std::memchr(field, '.', static_cast<size_t>(width)) != nullptr;
}

// One parsed FORTRAN format. Only what input needs: data descriptors I, F, E, D, G, ES,
// EN; position descriptors nX, Tn, TLn, TRn, '/', ':'; kP; BN, BZ; S, SP, SS; repeat
// counts on descriptors and on parenthesised groups.
// Whether a record holds nothing but blanks from `column` (from 0) to its end: a field there
// is one the record leaves out, as records customarily leave out their last fields.
inline bool Blank_From(const char *record, int length, int column)
{
	for (int i = column < 0 ? 0 : column; i < length; ++i)
		if (record[i] != ' ' && record[i] != '\t' && record[i] != '\r' && record[i] != '\0')
			return false;
	return true;
}

// The next word of a line as the engines split free-format lines: words end at a blank
// or a comma; a word that begins with a quote runs to the next quote and may hold blanks.
// Answers 0 when no word is left.
int Next_Word(const std::string &line, size_t &column, std::string &word);

class FORTRAN_FORMAT
{
public:
	// Answers 0 with the reason when the text is not a format input can use.
	int Parse(const std::string &text, std::string &error);
	const std::string &Text() const { return text; }

	enum KIND : uint8_t
	{
		DATA,
		SKIP_RIGHT, // nX, TRn
		SKIP_LEFT,  // TLn
		TAB,        // Tn
		SLASH,
		COLON,
		SCALE,
		BLANK_NULL,
		BLANK_ZERO,
		NOTHING, // S, SP, SS
		GROUP,
		GROUP_END
	};
	struct NODE
	{
		KIND kind;
		char code;      // data: 'I', 'G', or 'F' for F, E, D, ES and EN, which read alike
		int repeat;     // data, groups, '/'
		int width;      // data width; X, T, TL, TR count; the scale factor of P
		int digits;     // d of Fw.d
		int partner;    // a group's end, or an end's group
	};

	const std::vector<NODE> &Nodes() const { return nodes; }
	// Where reversion starts: the last group at the outer level, else the first node.
	int Reversion() const { return reversion; }

private:
	int Parse_List(const char *&p, int depth, std::string &error);
	std::string text;
	std::vector<NODE> nodes;
	int reversion = 0;
};

// A READ statement under a format, over records that the caller supplies: the walk
// hands out the next data descriptor with the column its field starts at, and says when
// the statement needs a new record (a '/', or reversion after the closing parenthesis).
class FORMAT_WALK
{
public:
	explicit FORMAT_WALK(const FORTRAN_FORMAT *format_ = nullptr) : format(format_) {}
	void Start(const FORTRAN_FORMAT *format_);

	// The next data descriptor. `new_records` is set to the number of record changes met
	// before it; the caller then starts the field at `column` of the current record.
	const FORTRAN_FORMAT::NODE *Next(int &new_records);

	int column = 0;     // where the next field starts, from 0
	int scale = 0;      // kP in effect
	int blank_zero = 0; // BZ in effect

private:
	struct FRAME
	{
		int group;
		int remaining;
	};
	const FORTRAN_FORMAT *format;
	std::vector<FRAME> frames;
	int index = 0;
	int data_left = 0; // further repeats of the current data node
	int data_index = -1;
};
