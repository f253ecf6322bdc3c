#include "core/numtext.h"

#include <algorithm>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

const uint64_t tens[20] = {1ULL,
                           10ULL,
                           100ULL,
                           1000ULL,
                           10000ULL,
                           100000ULL,
                           1000000ULL,
                           10000000ULL,
                           100000000ULL,
                           1000000000ULL,
                           10000000000ULL,
                           100000000000ULL,
                           1000000000000ULL,
                           10000000000000ULL,
                           100000000000000ULL,
                           1000000000000000ULL,
                           10000000000000000ULL,
                           100000000000000000ULL,
                           1000000000000000000ULL,
                           10000000000000000000ULL};

// The powers of ten a double holds exactly.
const double exact_tens[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                               1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

const char pairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                     "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                     "8081828384858687888990919293949596979899";

double Double_Of(uint64_t bits)
{
	double value;
	std::memcpy(&value, &bits, sizeof value);
	return value;
}

uint64_t Bits(double value)
{
	uint64_t bits;
	std::memcpy(&bits, &value, sizeof bits);
	return bits;
}

unsigned Bit_Length(unsigned __int128 x)
{
	uint64_t high = static_cast<uint64_t>(x >> 64);
	if (high)
		return 128 - static_cast<unsigned>(__builtin_clzll(high));
	uint64_t low = static_cast<uint64_t>(x);
	return low ? 64 - static_cast<unsigned>(__builtin_clzll(low)) : 0;
}

// count digits of n, leading zeros included, ending at end.
void Put_Digits(char *end, uint64_t n, int count)
{
	int i = count;
	for (; i >= 2; i -= 2, n /= 100)
	{
		const char *pair = pairs + 2 * (n % 100);
		end[-1] = pair[1];
		end[-2] = pair[0];
		end -= 2;
	}
	if (i == 1)
		end[-1] = static_cast<char>('0' + n % 10);
}

// The ten digits of n (below 10^10) at out, leading zeros included: two halves of five, each
// by multiplications alone (its first digit the integer part of five / 10^4 in 32 bits of
// fraction, the rest two at a time from that fraction times 100; exact for every five digits),
// for the many numbers of the arrays.
__attribute__((always_inline)) inline void Put_Five_Digits(char *out, uint32_t five)
{
	uint64_t t = static_cast<uint64_t>(five) * 429497; // 2^32 / 10^4, rounded up
	out[0] = static_cast<char>('0' + (t >> 32));
	t = (t & 0xFFFFFFFF) * 100;
	std::memcpy(out + 1, pairs + 2 * (t >> 32), 2);
	t = (t & 0xFFFFFFFF) * 100;
	std::memcpy(out + 3, pairs + 2 * (t >> 32), 2);
}
__attribute__((always_inline)) inline void Put_Ten_Digits(char *out, uint64_t n)
{
	const uint32_t high = static_cast<uint32_t>(n / 100000);
	Put_Five_Digits(out, high);
	Put_Five_Digits(out + 5, static_cast<uint32_t>(n) - high * 100000);
}

// The library's exact conversion, for what the integer arithmetic cannot hold.
int Library_Digits(double value, int precision, char *digits, int &exponent)
{
	char text[96];
	char *end = std::to_chars(text, text + sizeof text - 1, std::fabs(value), std::chars_format::scientific, precision).ptr;
	*end = 0;
	int count = 0;
	const char *p = text;
	for (; *p && *p != 'e'; ++p)
		if (*p != '.')
			digits[count++] = *p;
	int power = 0;
	std::from_chars(p[1] == '+' ? p + 2 : p + 1, end, power);
	exponent = power;
	return count;
}

// The library's text of a value the fast forms do not cover (nan, inf, long precisions).
int Library_Text(char *out, const char *conversion, int precision, double value)
{
	char format[16] = "%.*";
	std::strcat(format, conversion);
	int n = std::snprintf(out, NUMBER_TEXT_ROOM, format, precision, value);
	return n < 0 ? 0 : (n >= static_cast<int>(NUMBER_TEXT_ROOM) ? static_cast<int>(NUMBER_TEXT_ROOM) - 1 : n);
}

// "e+dd" or wider at p; the end.
char *Put_Power(char *p, int exponent, int exponent_digits, bool upper)
{
	*p++ = upper ? 'E' : 'e';
	*p++ = exponent < 0 ? '-' : '+';
	unsigned magnitude = static_cast<unsigned>(exponent < 0 ? -exponent : exponent);
	int count = magnitude >= 100 ? 3 : 2;
	if (count < exponent_digits)
		count = exponent_digits;
	Put_Digits(p + count, magnitude, count);
	return p + count;
}

// The digits of a short precision (at most 9) by one rounded operation of double
// arithmetic: |value| * 10^(precision - e), with an exact power of ten, is within half an
// ulp of the exact product, so its nearest integer is the correctly rounded digits unless
// the exact product may lie on the other side of a half; then, and outside the exact
// powers, the answer is false and the exact arithmetic decides. Near the powers that bound
// the digits either side's rounding gives the same text (9.99995 carries to 1.0000e+001
// both ways).
bool Quick_Digits(double magnitude, int precision, int &e, uint64_t &n)
{
	const double low = exact_tens[precision], high = exact_tens[precision + 1];
	for (int attempt = 0; attempt < 3; ++attempt)
	{
		const int shift = precision - e;
		if (shift < -22 || shift > 22)
			return false;
		const double x = shift >= 0 ? magnitude * exact_tens[shift] : magnitude / exact_tens[-shift];
		if (x < low)
		{
			--e;
			continue;
		}
		if (x >= high)
		{
			++e;
			continue;
		}
		const uint64_t whole = static_cast<uint64_t>(x); // x < 2^53: exact
		const double fraction = x - static_cast<double>(whole);
		// The rounding moved x by at most x * 2^-53: a margin of eight times that.
		if (std::fabs(fraction - 0.5) <= x * 0x1p-50)
			return false;
		n = whole + (fraction > 0.5 ? 1 : 0);
		if (n >= tens[precision + 1])
		{
			n /= 10;
			++e;
		}
		return true;
	}
	return false;
}

} // namespace

int Decimal_Digits(double value, int precision, char *digits, int &exponent)
{
	uint64_t bits;
	std::memcpy(&bits, &value, sizeof bits);
	int field = static_cast<int>((bits >> 52) & 0x7FF);
	if (field == 0 || precision > 16)
		return Library_Digits(value, precision, digits, exponent);
	const uint64_t M = (bits & ((1ULL << 52) - 1)) | (1ULL << 52);
	const int E = field - 1075; // |value| = M * 2^E
	// The power of ten of the first digit, at most one too small; corrected below.
	int e = ((field - 1023) * 78913) >> 18; // floor(log10(2^(field - 1023)))
	if (precision <= 9)
	{
		int quick_e = e;
		uint64_t n = 0;
		if (Quick_Digits(std::fabs(value), precision, quick_e, n))
		{
			Put_Digits(digits + precision + 1, n, precision + 1);
			exponent = quick_e;
			return precision + 1;
		}
	}
	const uint64_t low = tens[precision], high = tens[precision + 1];
	for (int attempt = 0; attempt < 3; ++attempt)
	{
		// The digits wanted are the integer part of |value| * 10^shift, rounded.
		const int shift = precision - e;
		unsigned __int128 whole, rest, den;
		if (shift >= 0 && E <= 0)
		{
			// A power of two divides: shifts only, the case of every ordinary magnitude.
			if (shift > 38 || -E > 126)
				break;
			unsigned __int128 num = M;
			num *= tens[shift > 19 ? 19 : shift];
			if (shift > 19)
			{
				if (Bit_Length(num) + 64 > 127)
					break;
				num *= tens[shift - 19];
			}
			den = static_cast<unsigned __int128>(1) << -E;
			whole = num >> -E;
			rest = num & (den - 1);
		}
		else
		{
			if (shift < -19 || shift > 19)
				break;
			unsigned __int128 num = M;
			den = 1;
			if (shift > 0)
				num *= tens[shift];
			else
				den = tens[-shift];
			if (E > 0)
			{
				if (Bit_Length(num) + static_cast<unsigned>(E) > 127)
					break;
				num <<= E;
			}
			else if (E < 0)
			{
				if (Bit_Length(den) + static_cast<unsigned>(-E) > 126)
					break;
				den <<= -E;
			}
			whole = num / den;
			rest = num - whole * den;
		}
		if (whole < low)
		{
			--e;
			continue;
		}
		if (whole >= high)
		{
			++e;
			continue;
		}
		// Half to even, on the exact rest.
		unsigned __int128 twice = rest << 1;
		if (twice > den || (twice == den && (whole & 1)))
			++whole;
		uint64_t n = static_cast<uint64_t>(whole);
		if (n >= high)
		{
			n /= 10;
			++e;
		}
		Put_Digits(digits + precision + 1, n, precision + 1);
		exponent = e;
		return precision + 1;
	}
	return Library_Digits(value, precision, digits, exponent);
}

int Put_Exponent(char *out, double value, int precision, int exponent_digits, bool upper)
{
	if (!std::isfinite(value) || precision < 0 || precision > 40)
		return Library_Text(out, upper ? "E" : "e", precision, value);
	char *p = out;
	if (std::signbit(value))
		*p++ = '-';
	int exponent = 0;
	if (precision <= 9 && std::fabs(value) >= DBL_MIN)
	{
		// The short forms of the files, written straight from the rounded digits.
		uint64_t bits;
		std::memcpy(&bits, &value, sizeof bits);
		exponent = ((static_cast<int>((bits >> 52) & 0x7FF) - 1023) * 78913) >> 18;
		uint64_t n = 0;
		if (Quick_Digits(std::fabs(value), precision, exponent, n))
		{
			// All the digits one place on, then the first brought before the point.
			Put_Digits(p + precision + 2, n, precision + 1);
			p[0] = p[1];
			if (precision > 0)
			{
				p[1] = '.';
				p += precision + 2;
			}
			else
				++p;
			p = Put_Power(p, exponent, exponent_digits, upper);
			return static_cast<int>(p - out);
		}
		exponent = 0;
	}
	char digits[48];
	if (value == 0.0)
		std::memset(digits, '0', static_cast<size_t>(precision) + 1);
	else
		Decimal_Digits(value, precision, digits, exponent);
	*p++ = digits[0];
	if (precision > 0)
	{
		*p++ = '.';
		std::memcpy(p, digits + 1, static_cast<size_t>(precision));
		p += precision;
	}
	p = Put_Power(p, exponent, exponent_digits, upper);
	return static_cast<int>(p - out);
}

int Put_General(char *out, double value, int precision, int exponent_digits, bool upper)
{
	if (precision == 0)
		precision = 1;
	if (!std::isfinite(value) || precision < 0 || precision > 41)
		return Library_Text(out, upper ? "G" : "g", precision, value);
	char *p = out;
	if (std::signbit(value))
		*p++ = '-';
	if (value == 0.0)
	{
		*p++ = '0';
		return static_cast<int>(p - out);
	}
	char digits[48];
	int X = 0;
	int count = Decimal_Digits(value, precision - 1, digits, X);
	// Trailing zeros are not written by %g.
	while (count > 1 && digits[count - 1] == '0')
		--count;
	if (X < precision && X >= -4)
	{
		// The fixed form with precision - 1 - X decimals.
		if (X >= 0)
		{
			int whole = X + 1;
			for (int i = 0; i < whole; ++i)
				*p++ = i < count ? digits[i] : '0';
			if (count > whole)
			{
				*p++ = '.';
				std::memcpy(p, digits + whole, static_cast<size_t>(count - whole));
				p += count - whole;
			}
		}
		else
		{
			*p++ = '0';
			*p++ = '.';
			for (int i = 0; i < -X - 1; ++i)
				*p++ = '0';
			std::memcpy(p, digits, static_cast<size_t>(count));
			p += count;
		}
		return static_cast<int>(p - out);
	}
	*p++ = digits[0];
	if (count > 1)
	{
		*p++ = '.';
		std::memcpy(p, digits + 1, static_cast<size_t>(count - 1));
		p += count - 1;
	}
	p = Put_Power(p, X, exponent_digits, upper);
	return static_cast<int>(p - out);
}

int Put_Integer(char *out, long value)
{
	return static_cast<int>(std::to_chars(out, out + NUMBER_TEXT_ROOM, value).ptr - out);
}

namespace {

// The parts of a compact form: its sign, its digits with the trailing zeros taken away,
// and the power of ten of the first.
struct COMPACT
{
	bool negative = false;
	int count = 1;       // digits
	int exponent = 0;
	uint64_t n = 0;      // the digits, when `slow` is false
	bool slow = false;   // the digits are in `digits`
	char digits[48];
};

// A finite value's parts for `decimals` (0 to 40).
void Compact_Parts(double value, int decimals, COMPACT &form)
{
	form.negative = std::signbit(value);
	form.slow = false;
	form.exponent = 0;
	const double magnitude = std::fabs(value);
	if (value == 0.0)
	{
		form.count = 1;
		form.n = 0;
		return;
	}
	if (decimals <= 9 && magnitude >= DBL_MIN)
	{
		int e = ((static_cast<int>((Bits(value) >> 52) & 0x7FF) - 1023) * 78913) >> 18;
		uint64_t n = 0;
		if (Quick_Digits(magnitude, decimals, e, n))
		{
			int count = decimals + 1;
			while (count > 1 && n % 10 == 0)
			{
				n /= 10;
				--count;
			}
			form.count = count;
			form.n = n;
			form.exponent = e;
			return;
		}
	}
	form.slow = true;
	form.count = Decimal_Digits(value, decimals, form.digits, form.exponent);
	while (form.count > 1 && form.digits[form.count - 1] == '0')
		--form.count;
}

int Power_Digits(unsigned power)
{
	return power >= 100 ? 3 : power >= 10 ? 2 : 1;
}

unsigned Magnitude(int exponent)
{
	return static_cast<unsigned>(exponent < 0 ? -exponent : exponent);
}

int Compact_Length(const COMPACT &form, int decimals)
{
	return 2 + form.negative + (decimals > 0 ? form.count : 0) + Compact_Exponent_Length(form.exponent);
}

// The text at p, written by stores alone; its end.
char *Put_Compact_Form(char *p, const COMPACT &form, int decimals)
{
	*p++ = ' ';
	if (form.negative)
		*p++ = '-';
	if (form.slow)
	{
		*p++ = form.digits[0];
		if (decimals > 0)
		{
			*p++ = '.';
			for (int i = 1; i < form.count; ++i)
				*p++ = form.digits[i];
		}
	}
	else if (decimals > 0)
	{
		// All the digits one place on, then the first brought before the point.
		Put_Digits(p + 1 + form.count, form.n, form.count);
		p[0] = p[1];
		p[1] = '.';
		p += 1 + form.count;
	}
	else
		*p++ = static_cast<char>('0' + form.n);
	if (form.exponent != 0)
	{
		*p++ = 'e';
		if (form.exponent < 0)
			*p++ = '-';
		int length = Power_Digits(Magnitude(form.exponent));
		Put_Digits(p + length, Magnitude(form.exponent), length);
		p += length;
	}
	return p;
}

} // namespace

int Put_Compact(char *out, double value, int decimals)
{
	if (!std::isfinite(value))
	{
		out[0] = ' ';
		char *end = std::to_chars(out + 1, out + 32, value, std::chars_format::scientific, decimals).ptr;
		return static_cast<int>(end - out);
	}
	if (decimals < 0 || decimals > 40)
		return 1 + Library_Text(out + 1, "e", decimals, value);
	COMPACT form;
	Compact_Parts(value, decimals, form);
	return static_cast<int>(Put_Compact_Form(out, form, decimals) - out);
}

namespace {

// Put_Compact_Field of a normal value with 1 to 9 decimals in a field of at most 32
// characters, in one pass from the quick digits, whose text fits at the decimals asked:
// the length, or 0 when the general way is to make it (the quick digits undecided, or one
// decimal fewer wanted).
int Quick_Compact_Field(char *field, int width, double value, int decimals)
{
	const double magnitude = std::fabs(value);
	if (!(magnitude >= DBL_MIN) || decimals < 1 || decimals > 9 || width > 32)
		return 0;
	int e = ((static_cast<int>((Bits(value) >> 52) & 0x7FF) - 1023) * 78913) >> 18;
	uint64_t n = 0;
	if (!Quick_Digits(magnitude, decimals, e, n))
		return 0;
	// The digits first, so that the trailing zeros are dropped by looking at them rather
	// than by dividing.
	char digits[24] = {};
	int count = decimals + 1;
	Put_Digits(digits + count, n, count);
	while (digits[count - 1] == '0') // the first digit is not 0
		--count;
	const bool negative = std::signbit(value);
	const unsigned power = Magnitude(e);
	const int length = 2 + negative + count + Compact_Exponent_Length(e);
	if (length > width && decimals > 1)
		return 0;
	const int fill = length < width ? width - length : 0;
	std::memset(field, ' ', 32);
	char *p = field + fill + 1;
	if (negative)
		*p++ = '-';
	*p++ = digits[0];
	*p++ = '.';
	// A move of fixed length: the digits past the last one kept are overwritten or lie
	// past the text.
	std::memcpy(p, digits + 1, 9);
	p += count - 1;
	if (e)
	{
		*p++ = 'e';
		if (e < 0)
			*p++ = '-';
		const int power_digits = Power_Digits(power);
		Put_Digits(p + power_digits, power, power_digits);
		p += power_digits;
	}
	return fill + length;
}

} // namespace

int Put_Compact_Field(char *field, int width, double value, int decimals)
{
	if (const int length = Quick_Compact_Field(field, width, value, decimals))
		return length;
	if (!std::isfinite(value) || decimals < 0 || decimals > 40)
	{
		char text[NUMBER_TEXT_ROOM];
		int length = Put_Compact(text, value, decimals);
		int fill = length < width ? width - length : 0;
		std::memset(field, ' ', static_cast<size_t>(fill));
		std::memcpy(field + fill, text, static_cast<size_t>(length));
		return fill + length;
	}
	COMPACT form;
	int length;
	for (;; --decimals)
	{
		Compact_Parts(value, decimals, form);
		length = Compact_Length(form, decimals);
		if (length <= width || decimals <= 1)
			break;
	}
	int fill = length < width ? width - length : 0;
	if (width <= 32)
		std::memset(field, ' ', 32);
	else
		std::memset(field, ' ', static_cast<size_t>(fill));
	Put_Compact_Form(field + fill, form, decimals);
	return fill + length;
}

const char *Scan_Decimal(const char *p, const char *end, double &value)
{
	const char *s = p;
	bool negative = s < end && *s == '-';
	if (negative)
		++s;
	uint64_t m = 0;
	int digits = 0, power = 0;
	while (s < end && static_cast<unsigned>(*s - '0') < 10)
	{
		m = m * 10 + static_cast<unsigned>(*s++ - '0');
		++digits;
	}
	if (s < end && *s == '.')
	{
		++s;
		while (s < end && static_cast<unsigned>(*s - '0') < 10)
		{
			m = m * 10 + static_cast<unsigned>(*s++ - '0');
			++digits;
			--power;
		}
	}
	if (digits == 0 || digits > 19)
		return nullptr;
	if (s < end && (*s == 'e' || *s == 'E'))
	{
		const char *e = s + 1;
		bool below = e < end && *e == '-';
		if (e < end && (*e == '+' || *e == '-'))
			++e;
		if (e < end && static_cast<unsigned>(*e - '0') < 10)
		{
			int x = 0;
			while (e < end && static_cast<unsigned>(*e - '0') < 10)
			{
				if (x < 100000)
					x = x * 10 + (*e - '0');
				++e;
			}
			power += below ? -x : x;
			s = e;
		}
	}
	if (m > (1ULL << 53) || power < -22 || power > 22)
		return nullptr;
	// Both operands exact: the one rounding of the operation is the correct one.
	double v = static_cast<double>(m);
	v = power < 0 ? v / exact_tens[-power] : v * exact_tens[power];
	value = negative ? -v : v;
	return s;
}

namespace {

// The exponents' texts in the compact forms ("e-12", "e5"; none for 0) and their lengths,
// made when compiled: every number of the arrays asks for them.
constexpr int POWER_TEXTS = 400;
struct POWER_TEXTS_TABLE
{
	char text[2 * POWER_TEXTS + 1][8];
	int8_t length[2 * POWER_TEXTS + 1];
};
constexpr POWER_TEXTS_TABLE power_texts = [] {
	POWER_TEXTS_TABLE table{};
	for (int exponent = -POWER_TEXTS; exponent <= POWER_TEXTS; ++exponent)
	{
		char *text = table.text[exponent + POWER_TEXTS];
		int length = 0;
		if (exponent != 0)
		{
			text[length++] = 'e';
			if (exponent < 0)
				text[length++] = '-';
			const int magnitude = exponent < 0 ? -exponent : exponent;
			if (magnitude >= 100)
				text[length++] = static_cast<char>('0' + magnitude / 100);
			if (magnitude >= 10)
				text[length++] = static_cast<char>('0' + magnitude / 10 % 10);
			text[length++] = static_cast<char>('0' + magnitude % 10);
		}
		table.length[exponent + POWER_TEXTS] = static_cast<int8_t>(length);
	}
	return table;
}();

// The exponent's text at p by one move of eight bytes; the room past it may be written.
void Put_Exponent_Text(char *p, int exponent)
{
	if (exponent >= -POWER_TEXTS && exponent <= POWER_TEXTS)
		std::memcpy(p, power_texts.text[exponent + POWER_TEXTS], 8);
	else
	{
		*p++ = 'e';
		if (exponent < 0)
			*p++ = '-';
		const int power_digits = Power_Digits(Magnitude(exponent));
		Put_Digits(p + power_digits, Magnitude(exponent), power_digits);
	}
}

} // namespace

int Compact_Exponent_Length(int exponent)
{
	if (exponent >= -POWER_TEXTS && exponent <= POWER_TEXTS)
		return power_texts.length[exponent + POWER_TEXTS];
	return 1 + (exponent < 0) + Power_Digits(Magnitude(exponent));
}

namespace {

// The parts of an ENGINE_NUMBER's bits.
constexpr int COUNT_SHIFT = 34, EXPONENT_SHIFT = 38, NEGATIVE_BIT = 49, PLAIN_BIT = 50, KIND_SHIFT = 51,
              LENGTH_SHIFT = 53;
constexpr int EXPONENT_BIAS = 1024;
enum NUMBER_KIND { FINITE = 0, INFINITE = 1, NOT_A_NUMBER = 2 };

int Plain_Length(int count, int exponent, bool negative);
int Exponent_Form_Length(int count, int exponent, bool negative);

// Its text's length is kept with it: the fields of an array are measured before they are laid out.
__attribute__((always_inline)) inline ENGINE_NUMBER Make_Number(uint64_t n, int count, int exponent, bool negative, bool plain, int length)
{
	ENGINE_NUMBER number;
	number.bits = n | static_cast<uint64_t>(count) << COUNT_SHIFT |
	              static_cast<uint64_t>(exponent + EXPONENT_BIAS) << EXPONENT_SHIFT |
	              static_cast<uint64_t>(negative) << NEGATIVE_BIT | static_cast<uint64_t>(plain) << PLAIN_BIT |
	              static_cast<uint64_t>(length) << LENGTH_SHIFT;
	return number;
}

// In the exponent form.
__attribute__((always_inline)) inline ENGINE_NUMBER Make_Number(uint64_t n, int count, int exponent, bool negative)
{
	return Make_Number(n, count, exponent, negative, false, Exponent_Form_Length(count, exponent, negative));
}

uint64_t Number_Digits(ENGINE_NUMBER number)
{
	return number.bits & ((1ULL << COUNT_SHIFT) - 1);
}
int Number_Count(ENGINE_NUMBER number)
{
	return static_cast<int>(number.bits >> COUNT_SHIFT & 0xF);
}
int Number_Exponent(ENGINE_NUMBER number)
{
	return static_cast<int>(number.bits >> EXPONENT_SHIFT & 0x7FF) - EXPONENT_BIAS;
}
bool Number_Negative(ENGINE_NUMBER number)
{
	return number.bits >> NEGATIVE_BIT & 1;
}
bool Number_Plain(ENGINE_NUMBER number)
{
	return number.bits >> PLAIN_BIT & 1;
}
int Number_Kind(ENGINE_NUMBER number)
{
	return static_cast<int>(number.bits >> KIND_SHIFT & 3);
}

// "<n>e<power>" read by the library, for what the quick readings leave.
template <class REAL> REAL Library_Reading(uint64_t n, int power)
{
	char text[48];
	char *end = std::to_chars(text, text + 24, n).ptr;
	*end++ = 'e';
	end = std::to_chars(end, text + sizeof text, power).ptr;
	REAL value = 0;
	std::from_chars(text, end, value);
	return value;
}

// Whether n times ten to the power reads back as the magnitude (a double).
bool Reads_As(uint64_t n, int power, double magnitude)
{
	// Both operands exact: the one rounding of the operation is the reading's.
	if (n <= (1ULL << 53) && power >= -22 && power <= 22)
		return (power < 0 ? static_cast<double>(n) / exact_tens[-power] : static_cast<double>(n) * exact_tens[power]) ==
		       magnitude;
	return Library_Reading<double>(n, power) == magnitude;
}

// Whether it reads as the 4-byte real `single` (a normal one).
bool Reads_As_Single(uint64_t n, int power, float single)
{
	if (n <= (1ULL << 53) && power >= -22 && power <= 22)
	{
		const double x = power < 0 ? static_cast<double>(n) / exact_tens[-power] : static_cast<double>(n) * exact_tens[power];
		// Rounded to a double first, the text rounds to the same 4-byte real as at once unless
		// the double lies halfway between two of them (the 29 bits a float has not, 1 then 0s).
		if (x >= 2.0 * FLT_MIN && x <= FLT_MAX && (Bits(x) & ((1ULL << 29) - 1)) != (1ULL << 28))
			return static_cast<float>(x) == single;
	}
	return Library_Reading<float>(n, power) == single;
}

// The magnitude rounded to `count` digits (1 to 10), the trailing zeros kept, and the power
// of ten of the first.
void Rounded_Digits(double magnitude, int count, uint64_t &n, int &exponent)
{
	if (magnitude >= DBL_MIN && count <= 10)
	{
		exponent = ((static_cast<int>((Bits(magnitude) >> 52) & 0x7FF) - 1023) * 78913) >> 18;
		if (Quick_Digits(magnitude, count - 1, exponent, n))
			return;
	}
	char digits[48];
	const int length = Decimal_Digits(magnitude, count - 1, digits, exponent);
	n = 0;
	for (int i = 0; i < length; ++i)
		n = n * 10 + static_cast<uint64_t>(digits[i] - '0');
}

// The digits (at most ten) without their trailing zeros: eight, four, two and one at a time.
__attribute__((always_inline)) inline void Strip_Zeros(uint64_t &n, int &count)
{
	if (n % 10 != 0)
		return;
	if (n == 0)
	{
		count = 1;
		return;
	}
	if (count > 8 && n % 100000000 == 0)
	{
		n /= 100000000;
		count -= 8;
	}
	if (count > 4 && n % 10000 == 0)
	{
		n /= 10000;
		count -= 4;
	}
	if (count > 2 && n % 100 == 0)
	{
		n /= 100;
		count -= 2;
	}
	if (count > 1 && n % 10 == 0)
	{
		n /= 10;
		--count;
	}
}

// Ten to the power k for k from -330 to 330, each the double nearest to it, at [k + 330].
__attribute__((always_inline)) inline const double *Ten_Powers()
{
	static const std::vector<double> powers = [] {
		std::vector<double> made;
		for (int power = -330; power <= 330; ++power)
		{
			char text[16];
			char *end = std::to_chars(text, text + sizeof text, power).ptr;
			std::string number = "1e" + std::string(text, end);
			double value = 0.0;
			std::from_chars(number.data(), number.data() + number.size(), value);
			made.push_back(value);
		}
		return made;
	}();
	return powers.data() + 330;
}

// n divided by ten to the power k (0 to 9), by constants.
__attribute__((always_inline)) inline uint64_t Tenth_Power_Quotient(uint64_t n, int k)
{
	switch (k)
	{
	case 0: return n;
	case 1: return n / 10;
	case 2: return n / 100;
	case 3: return n / 1000;
	case 4: return n / 10000;
	case 5: return n / 100000;
	case 6: return n / 1000000;
	case 7: return n / 10000000;
	case 8: return n / 100000000;
	default: return n / 1000000000;
	}
}

// A magnitude rounded to `count` digits (1 to 10), trailing zeros kept, and the power of the
// first, from its nine digits (the first at `power`), which round alike unless what they drop
// is exactly half.
__attribute__((always_inline)) inline void Rounded_From_Nine(double magnitude, uint64_t nine, int power, int count,
                                                             uint64_t &n, int &exponent)
{
	exponent = power;
	if (count >= 9)
	{
		if (count == 9)
			n = nine;
		else
			Rounded_Digits(magnitude, count, n, exponent);
		return;
	}
	const int cut = 9 - count;
	const uint64_t quotient = Tenth_Power_Quotient(nine, cut);
	const uint64_t dropped = nine - quotient * tens[cut], half = 5 * tens[cut - 1];
	if (dropped == half)
	{
		Rounded_Digits(magnitude, count, n, exponent);
		return;
	}
	n = quotient + (dropped > half ? 1 : 0);
	if (n == tens[count])
	{
		n = tens[count - 1];
		++exponent;
	}
}

// A normal magnitude rounded to nine digits, the power of ten of their first, and ten to the
// power 8 - power, by one rounded product; false where the product lies too near a half to
// tell (the exact arithmetic then decides).
__attribute__((always_inline)) inline bool Quick_Nine(double magnitude, uint64_t &nine, int &power, double &scale)
{
	const double *ten_power = Ten_Powers();
	int e = ((static_cast<int>((Bits(magnitude) >> 52) & 0x7FF) - 1023) * 78913) >> 18;
	for (int attempt = 0; attempt < 3; ++attempt)
	{
		const double x = magnitude * ten_power[8 - e];
		if (x < 1e8)
			--e;
		else if (x >= 1e9)
			++e;
		else
		{
			const uint64_t whole = static_cast<uint64_t>(x);
			const double fraction = x - static_cast<double>(whole);
			if (std::fabs(fraction - 0.5) <= x * 0x1p-50)
				return false;
			nine = whole + (fraction > 0.5 ? 1 : 0);
			power = e;
			if (nine == tens[9])
			{
				nine = tens[8];
				++power;
			}
			scale = ten_power[8 - power];
			return true;
		}
	}
	return false;
}

// A finite, non-zero magnitude's nine digits, its roundings to fewer and what reads as it.
// The questions are answered by a comparison in units of the nine digits' last (the value
// times a power of ten, within 2^-52 of its exact product), and where a rounding lies too
// near for that to tell, by the exact arithmetic.
class ROUNDINGS
{
public:
	__attribute__((always_inline)) explicit ROUNDINGS(double magnitude_) : magnitude(magnitude_)
	{
		if (magnitude >= DBL_MIN && Quick_Nine(magnitude, nine, power, scale))
			units = magnitude * scale;
		if (!scale)
			Rounded_Digits(magnitude, 9, nine, power);
		real = static_cast<float>(magnitude);
		single = real >= FLT_MIN && real <= FLT_MAX;
	}

	uint64_t nine = 0; // the magnitude rounded to nine digits
	int power = 0;     // the power of ten of their first
	float real;        // the 4-byte real it is read into
	bool single;       // that real is normal

	// The magnitude rounded to `count` digits (1 to 10), trailing zeros kept, and the power of
	// the first.
	__attribute__((always_inline)) void Rounded(int count, uint64_t &n, int &exponent) const
	{
		Rounded_From_Nine(magnitude, nine, power, count, n, exponent);
	}

	// Whether `count` digits n, the first at `exponent`, read back as the magnitude.
	__attribute__((always_inline)) bool Exact(uint64_t n, int count, int exponent) const
	{
		double m;
		if (Units(n, count, exponent, m) && std::fabs(m - units) > units * 0x1p-50)
			return false;
		return Reads_As(n, exponent - count + 1, magnitude);
	}

	// Whether they read as its 4-byte real (`single` only).
	__attribute__((always_inline)) bool As_Single(uint64_t n, int count, int exponent)
	{
		double m;
		if (Units(n, count, exponent, m))
			return As_Single(m, n, count, exponent);
		return Reads_As_Single(n, exponent - count + 1, real);
	}
	// The same of digits that are `m` in units of the nine digits' last.
	__attribute__((always_inline)) bool As_Single(double m, uint64_t n, int count, int exponent)
	{
		if (!low)
		{
			// The real's interval of rounding: halfway to each neighbour, half its last place
			// above it and below (a quarter below a power of two).
			uint32_t bits;
			std::memcpy(&bits, &real, sizeof bits);
			const uint64_t biased = bits >> 23;
			const double half_place = Double_Of((biased - 151 + 1023) << 52);
			const double below = (bits & 0x7FFFFF) || biased == 1 ? half_place : half_place / 2;
			low = (static_cast<double>(real) - below) * scale;
			high = (static_cast<double>(real) + half_place) * scale;
		}
		const double margin = high * 0x1p-50;
		if (m > low + margin && m < high - margin)
			return true;
		if (m < low - margin || m > high + margin)
			return false;
		return Reads_As_Single(n, exponent - count + 1, real);
	}

	// Whether the comparisons in units may be made.
	bool Quick() const { return scale != 0.0; }

private:
	// The digits in units of the nine digits' last, where they can be.
	bool Units(uint64_t n, int count, int exponent, double &m) const
	{
		const int shift = 9 - count + exponent - power;
		if (!scale || count > 9 || shift < 0 || shift > 9)
			return false;
		m = static_cast<double>(n * tens[shift]);
		return true;
	}

	double magnitude;
	double scale = 0.0;            // ten to the power 8 - power; 0 where the exact arithmetic decides
	double units = 0.0;            // the magnitude times it
	double low = 0.0, high = 0.0;  // the real's interval of rounding times it, once asked
};

// The shortest text of a normal 4-byte real: its digits and the power of the first.
void Single_Shortest(float real, uint64_t &n, int &count, int &exponent)
{
	char text[32];
	const char *end = std::to_chars(text, text + sizeof text, real, std::chars_format::scientific).ptr;
	n = 0;
	count = 0;
	const char *p = text;
	for (; p < end && *p != 'e'; ++p)
		if (*p != '.')
		{
			n = n * 10 + static_cast<uint64_t>(*p - '0');
			++count;
		}
	exponent = 0;
	if (p < end)
		std::from_chars(p[1] == '+' ? p + 2 : p + 1, end, exponent);
}

// The own digits of a value that its nine digits do not read back as, whose 4-byte real is
// normal: one digit fewer than nine while the rounding still reads as the real.
void Single_Digits(ROUNDINGS &value, uint64_t &n, int &count, int &exponent)
{
	if (!value.As_Single(value.nine, 9, value.power))
	{
		// Nine digits of the value cross into a neighbour: the real's shortest text.
		Single_Shortest(value.real, n, count, exponent);
		return;
	}
	n = value.nine;
	count = 9;
	exponent = value.power;
	// Each rounding from the nine digits, a digit at a time; in the units of their last, the
	// nine less what is dropped, and one of the new last place more when it rounds up.
	uint64_t kept = value.nine, dropped = 0;
	for (int digits = 8; digits >= 1; --digits)
	{
		const int cut = 9 - digits;
		dropped += kept % 10 * tens[cut - 1];
		kept /= 10;
		const uint64_t half = 5 * tens[cut - 1];
		const bool up = dropped > half;
		uint64_t rounded = kept + up;
		int rounded_power = value.power;
		bool held;
		if (dropped == half)
		{
			value.Rounded(digits, rounded, rounded_power);
			held = value.As_Single(rounded, digits, rounded_power);
		}
		else
		{
			const double units = static_cast<double>(value.nine - dropped + (up ? tens[cut] : 0));
			if (rounded == tens[digits])
			{
				rounded = tens[digits - 1];
				++rounded_power;
			}
			held = value.Quick() ? value.As_Single(units, rounded, digits, rounded_power)
			                     : value.As_Single(rounded, digits, rounded_power);
		}
		if (!held)
			break;
		n = rounded;
		count = digits;
		exponent = rounded_power;
	}
}

// The length of the plain form of count digits whose first is at the power `exponent`.
int Plain_Length(int count, int exponent, bool negative)
{
	if (exponent < 0)
		return 1 + negative - exponent + count; // " .00125"
	if (exponent >= count - 1)
		return 3 + negative + exponent; // " 1500."
	return 2 + negative + count;        // " 352.18765"
}

int Exponent_Form_Length(int count, int exponent, bool negative)
{
	return 2 + negative + count + Compact_Exponent_Length(exponent);
}

// Whether the writers' text of `count` digits (n, the first at `power`) fits the width, its
// trailing zeros not written, or has come down to two digits, below which it goes no further.
__attribute__((always_inline)) inline bool Today_Fits(uint64_t n, int count, int power, bool negative, int width)
{
	if (Exponent_Form_Length(count, power, negative) <= width || count <= 2)
		return true;
	Strip_Zeros(n, count);
	return Exponent_Form_Length(count, power, negative) <= width;
}

// Digits as a number in the shorter form.
__attribute__((always_inline)) inline ENGINE_NUMBER Shorter_Number(uint64_t n, int count, int exponent, bool negative)
{
	Strip_Zeros(n, count);
	const int plain = Plain_Length(count, exponent, negative), exponent_form = Exponent_Form_Length(count, exponent, negative);
	return Make_Number(n, count, exponent, negative, plain < exponent_form, std::min(plain, exponent_form));
}

// A value's own number (finite and not 0), in the shorter form; `single` when its digits are
// those that read as its 4-byte real rather than as itself.
ENGINE_NUMBER Own_Number(double value, bool &single)
{
	ROUNDINGS rounded(std::fabs(value));
	single = !rounded.Exact(rounded.nine, 9, rounded.power) && rounded.single;
	if (!single)
		return Shorter_Number(rounded.nine, 9, rounded.power, std::signbit(value));
	uint64_t n;
	int count, exponent;
	Single_Digits(rounded, n, count, exponent);
	return Shorter_Number(n, count, exponent, std::signbit(value));
}

// Engine_Number of a normal magnitude (decimals 1 to 8) in one pass, every step taken as
// ROUNDINGS and Single_Digits take it, in registers: the arrays ask it of millions of values.
// False where a step needs more than the comparison in units of the nine digits' last (a
// comparison too near, nine digits that leave the 4-byte real, ten digits);
// Engine_Number then takes the general way, which answers the same.
bool Quick_Engine_Number(double magnitude, bool negative, int width, int decimals, ENGINE_NUMBER &number)
{
	if (!(magnitude >= DBL_MIN) || decimals > 8)
		return false;
	// The nine digits, as ROUNDINGS finds them.
	uint64_t nine = 0;
	int power = 0;
	double scale = 0.0;
	if (!Quick_Nine(magnitude, nine, power, scale))
		return false;
	const double units = magnitude * scale;
	// Whether they read back as the value.
	if (std::fabs(static_cast<double>(nine) - units) <= units * 0x1p-50 && Reads_As(nine, power - 8, magnitude))
	{
		uint64_t n = nine;
		int count = 9;
		Strip_Zeros(n, count);
		number = Make_Number(n, count, power, negative);
		if (!(count <= decimals + 1 && (Engine_Number_Length(number) <= width || count <= 2)))
			number = Shorter_Number(n, count, power, negative);
		return true;
	}
	auto rounding = [magnitude, nine, power](int count, uint64_t &n, int &exponent) {
		Rounded_From_Nine(magnitude, nine, power, count, n, exponent);
	};
	// The writers' text.
	uint64_t today;
	int today_count = decimals + 1, today_power;
	for (;; --today_count)
	{
		rounding(today_count, today, today_power);
		if (Today_Fits(today, today_count, today_power, negative, width))
			break;
	}
	const float real = static_cast<float>(magnitude);
	if (!(real >= FLT_MIN && real <= FLT_MAX))
	{
		number = Shorter_Number(nine, 9, power, negative);
		return true;
	}
	// The real's interval of rounding in units of the nine digits' last, as ROUNDINGS has it;
	// a text holds the value when it lies inside: 1, outside: 0, too near to tell: -1.
	uint32_t real_bits;
	std::memcpy(&real_bits, &real, sizeof real_bits);
	const uint64_t biased = real_bits >> 23;
	const double half_place = Double_Of((biased - 151 + 1023) << 52);
	const double below = (real_bits & 0x7FFFFF) || biased == 1 ? half_place : half_place / 2;
	const double low = (static_cast<double>(real) - below) * scale, high = (static_cast<double>(real) + half_place) * scale;
	const double margin = high * 0x1p-50;
	auto inside = [low, high, margin](double m) {
		if (m > low + margin && m < high - margin)
			return 1;
		return m < low - margin || m > high + margin ? 0 : -1;
	};
	// Digits in units of the nine digits' last, where they can be: 1, 0, or -1 as inside.
	auto digits_inside = [power, &inside](uint64_t n, int count, int exponent) {
		const int shift = 9 - count + exponent - power;
		return shift < 0 || shift > 9 ? -1 : inside(static_cast<double>(n * tens[shift]));
	};
	const int held = digits_inside(today, today_count, today_power);
	if (held < 0)
		return false;
	if (held)
	{
		Strip_Zeros(today, today_count);
		number = Make_Number(today, today_count, today_power, negative);
		return true;
	}
	// Its own digits: one fewer than nine while the rounding still reads as the real.
	if (inside(static_cast<double>(nine)) != 1)
		return false;
	uint64_t n = nine;
	int count = 9, exponent = power;
	uint64_t kept = nine, dropped = 0;
	for (int digits = 8; digits >= 1; --digits)
	{
		const int cut = 9 - digits;
		dropped += kept % 10 * tens[cut - 1];
		kept /= 10;
		const uint64_t half = 5 * tens[cut - 1];
		const bool up = dropped > half;
		uint64_t rounded = kept + up;
		int rounded_power = power;
		int in;
		if (dropped == half)
		{
			rounding(digits, rounded, rounded_power);
			in = digits_inside(rounded, digits, rounded_power);
		}
		else
		{
			if (rounded == tens[digits])
			{
				rounded = tens[digits - 1];
				++rounded_power;
			}
			in = inside(static_cast<double>(nine - dropped + (up ? tens[cut] : 0)));
		}
		if (in < 0)
			return false;
		if (!in)
			break;
		n = rounded;
		count = digits;
		exponent = rounded_power;
	}
	number = Shorter_Number(n, count, exponent, negative);
	return true;
}

} // namespace

ENGINE_NUMBER Engine_Number(double value, int width, int decimals)
{
	ENGINE_NUMBER quick;
	if (std::isfinite(value) && value != 0.0 &&
	    Quick_Engine_Number(std::fabs(value), std::signbit(value), width, decimals < 1 ? 1 : decimals > 9 ? 9 : decimals,
	                        quick))
		return quick;
	return Engine_Number_General_Way(value, width, decimals);
}

ENGINE_NUMBER Engine_Number_General_Way(double value, int width, int decimals)
{
	const bool negative = std::signbit(value);
	if (!std::isfinite(value))
	{
		ENGINE_NUMBER number;
		number.bits = static_cast<uint64_t>(std::isnan(value) ? NOT_A_NUMBER : INFINITE) << KIND_SHIFT |
		              static_cast<uint64_t>(negative) << NEGATIVE_BIT |
		              static_cast<uint64_t>(4 + negative) << LENGTH_SHIFT; // " inf", " -nan"
		return number;
	}
	if (value == 0.0)
		return Make_Number(0, 1, 0, negative); // " 0.", which holds it
	decimals = decimals < 1 ? 1 : decimals > 9 ? 9 : decimals;
	const double magnitude = std::fabs(value);
	// Everything is made from the value's nine digits.
	ROUNDINGS rounded(magnitude);
	const bool exact = rounded.Exact(rounded.nine, 9, rounded.power);
	if (exact && magnitude >= DBL_MIN)
	{
		// Nine digits or fewer read back as the value, and fewer than its own do not: the text
		// the writers had (Put_Compact_Field's) held it when it had all of them in the width.
		uint64_t n = rounded.nine;
		int count = 9;
		Strip_Zeros(n, count);
		const ENGINE_NUMBER today = Make_Number(n, count, rounded.power, negative);
		if (count <= decimals + 1 && (Engine_Number_Length(today) <= width || count <= 2))
			return today;
		return Shorter_Number(n, count, rounded.power, negative);
	}
	// The text the writers had: the value rounded to decimals + 1 digits, one fewer while it is
	// longer than the width (down to two).
	uint64_t today;
	int today_count = decimals + 1, today_power;
	for (;; --today_count)
	{
		rounded.Rounded(today_count, today, today_power);
		if (Today_Fits(today, today_count, today_power, negative, width))
			break;
	}
	if (exact)
	{
		// A subnormal value, which fewer digits may read back as too.
		uint64_t n = rounded.nine;
		int count = 9;
		Strip_Zeros(n, count);
		if (today_count >= count)
			return Make_Number(n, count, rounded.power, negative);
		if (magnitude < DBL_MIN && rounded.Exact(today, today_count, today_power))
		{
			Strip_Zeros(today, today_count);
			return Make_Number(today, today_count, today_power, negative);
		}
		return Shorter_Number(n, count, rounded.power, negative);
	}
	// Fewer than ten digits cannot read back as it; ten may. Else the text held it when it
	// reads as its 4-byte real.
	if ((today_count == 10 && rounded.Exact(today, 10, today_power)) ||
	    (rounded.single && rounded.As_Single(today, today_count, today_power)))
	{
		Strip_Zeros(today, today_count);
		return Make_Number(today, today_count, today_power, negative);
	}
	if (!rounded.single)
		return Shorter_Number(rounded.nine, 9, rounded.power, negative);
	uint64_t n;
	int count, exponent;
	Single_Digits(rounded, n, count, exponent);
	return Shorter_Number(n, count, exponent, negative);
}

int Engine_Number_Length(ENGINE_NUMBER number)
{
	return static_cast<int>(number.bits >> LENGTH_SHIFT & 0x1F);
}

int Put_Engine_Number(char *field, int width, ENGINE_NUMBER number)
{
	const int length = Engine_Number_Length(number);
	const int fill = length < width ? width - length : 0;
	// Moves of fixed length where they fit: the room past the text may be written.
	if (fill < 32)
		std::memset(field, ' ', 32);
	else
		std::memset(field, ' ', static_cast<size_t>(fill) + 1);
	char *p = field + fill + 1;
	const bool negative = Number_Negative(number);
	if (negative)
		*p++ = '-';
	if (Number_Kind(number) != FINITE)
	{
		std::memcpy(p, Number_Kind(number) == INFINITE ? "inf" : "nan", 3);
		return fill + length;
	}
	const int count = Number_Count(number), exponent = Number_Exponent(number);
	// All ten places written, the leading zeros before the digits; room for the fixed-length
	// moves below, the last of which starts up to nine digits in and takes ten.
	char places[32];
	Put_Ten_Digits(places, Number_Digits(number));
	const char *digits = places + 10 - count;
	if (!Number_Plain(number))
	{
		p[0] = digits[0];
		p[1] = '.';
		std::memcpy(p + 2, digits + 1, 9);
		p += count + 1;
		if (exponent != 0)
			Put_Exponent_Text(p, exponent);
	}
	else if (exponent < 0)
	{
		// The plain form is the shorter only with at most two zeros after the point.
		p[0] = '.';
		p[1] = p[2] = '0';
		std::memcpy(p - exponent, digits, 10);
	}
	else if (exponent >= count - 1)
	{
		// And at most two before it.
		std::memcpy(p, digits, 10);
		std::memcpy(p + count, "00", 2);
		p[exponent + 1] = '.';
	}
	else
	{
		std::memcpy(p, digits, 10);
		std::memcpy(p + exponent + 2, digits + exponent + 1, 10);
		p[exponent + 1] = '.';
	}
	return fill + length;
}

std::string Engine_Text(double value, const std::string &today)
{
	if (!std::isfinite(value))
		return today;
	// The text's number read as the library reads it, the blanks around it aside.
	const size_t first = today.find_first_not_of(' ');
	const size_t last = today.find_last_not_of(' ');
	const char *begin = first == std::string::npos ? today.data() : today.data() + first;
	const char *end = last == std::string::npos ? begin : today.data() + last + 1;
	double read = 0.0;
	float read_single = 0.0f;
	const bool number = std::from_chars(begin, end, read).ptr == end && begin < end;
	std::from_chars(begin, end, read_single);
	if (number && read == value)
		return today;
	bool single;
	const ENGINE_NUMBER own = Own_Number(value, single);
	if (number && single && read_single == static_cast<float>(value))
		return today;
	char field[NUMBER_TEXT_ROOM];
	return std::string(field, static_cast<size_t>(Put_Engine_Number(field, 0, own)));
}
