#include "core/numtext.h"

#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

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

int Compact_Exponent_Length(int exponent)
{
	return exponent ? 1 + (exponent < 0) + Power_Digits(Magnitude(exponent)) : 0;
}

namespace {

// The parts of an ENGINE_NUMBER's bits.
constexpr int COUNT_SHIFT = 34, EXPONENT_SHIFT = 38, NEGATIVE_BIT = 49, PLAIN_BIT = 50, KIND_SHIFT = 51;
constexpr int EXPONENT_BIAS = 1024;
enum NUMBER_KIND { FINITE = 0, INFINITE = 1, NOT_A_NUMBER = 2 };

ENGINE_NUMBER Make_Number(uint64_t n, int count, int exponent, bool negative, bool plain)
{
	ENGINE_NUMBER number;
	number.bits = n | static_cast<uint64_t>(count) << COUNT_SHIFT |
	              static_cast<uint64_t>(exponent + EXPONENT_BIAS) << EXPONENT_SHIFT |
	              static_cast<uint64_t>(negative) << NEGATIVE_BIT | static_cast<uint64_t>(plain) << PLAIN_BIT;
	return number;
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

// The digits of a compact form as one number.
uint64_t Form_Digits(const COMPACT &form)
{
	if (!form.slow)
		return form.n;
	uint64_t n = 0;
	for (int i = 0; i < form.count; ++i)
		n = n * 10 + static_cast<uint64_t>(form.digits[i] - '0');
	return n;
}

// The parts of Put_Compact_Field's text of a finite value (decimals 1 to 9).
void Compact_Field_Parts(int width, double value, int decimals, COMPACT &form)
{
	for (;; --decimals)
	{
		Compact_Parts(value, decimals, form);
		if (Compact_Length(form, decimals) <= width || decimals <= 1)
			return;
	}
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

// The digits without their trailing zeros.
void Strip_Zeros(uint64_t &n, int &count)
{
	while (count > 1 && n % 10 == 0)
	{
		n /= 10;
		--count;
	}
}

// A value's own digits (of its magnitude, finite and not 0), without trailing zeros; `single`
// when they are those of a rounding that reads as its 4-byte real rather than as itself.
void Own_Digits(double magnitude, uint64_t &n, int &count, int &exponent, bool &single)
{
	uint64_t nine;
	int power;
	Rounded_Digits(magnitude, 9, nine, power);
	n = nine;
	count = 9;
	exponent = power;
	single = false;
	if (Reads_As(nine, power - 8, magnitude))
	{
		Strip_Zeros(n, count);
		return;
	}
	const float real = static_cast<float>(magnitude);
	if (!(real >= FLT_MIN && real <= FLT_MAX))
	{
		Strip_Zeros(n, count);
		return;
	}
	single = true;
	if (Reads_As_Single(nine, power - 8, real))
	{
		// One digit fewer while the rounding still reads as the 4-byte real. Each rounding is
		// made from the nine digits, which round alike unless what they drop is exactly half.
		uint64_t kept = nine, dropped = 0;
		for (int digits = 8; digits >= 1; --digits)
		{
			const int cut = 9 - digits;
			dropped += kept % 10 * tens[cut - 1];
			kept /= 10;
			const uint64_t half = 5 * tens[cut - 1];
			uint64_t rounded = kept + (dropped > half ? 1 : 0);
			int rounded_power = power;
			if (dropped == half)
				Rounded_Digits(magnitude, digits, rounded, rounded_power);
			if (rounded == tens[digits])
			{
				rounded = tens[digits - 1];
				++rounded_power;
			}
			if (!Reads_As_Single(rounded, rounded_power - digits + 1, real))
				break;
			n = rounded;
			count = digits;
			exponent = rounded_power;
		}
		Strip_Zeros(n, count);
		return;
	}
	// Nine digits of the value cross into a neighbour: the shortest text of the 4-byte real.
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
	Strip_Zeros(n, count);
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

// A value's own number, in the shorter form.
ENGINE_NUMBER Own_Number(double value, bool &single)
{
	uint64_t n;
	int count, exponent;
	Own_Digits(std::fabs(value), n, count, exponent, single);
	const bool negative = std::signbit(value);
	return Make_Number(n, count, exponent, negative,
	                   Plain_Length(count, exponent, negative) < Exponent_Form_Length(count, exponent, negative));
}

} // namespace

ENGINE_NUMBER Engine_Number(double value, int width, int decimals)
{
	if (!std::isfinite(value))
	{
		ENGINE_NUMBER number;
		number.bits = static_cast<uint64_t>(std::isnan(value) ? NOT_A_NUMBER : INFINITE) << KIND_SHIFT |
		              static_cast<uint64_t>(std::signbit(value)) << NEGATIVE_BIT;
		return number;
	}
	decimals = decimals < 1 ? 1 : decimals > 9 ? 9 : decimals;
	COMPACT form;
	Compact_Field_Parts(width, value, decimals, form);
	const uint64_t n = Form_Digits(form);
	const double magnitude = std::fabs(value);
	const ENGINE_NUMBER today = Make_Number(n, form.count, form.exponent, form.negative, false);
	if (Reads_As(n, form.exponent - form.count + 1, magnitude))
		return today;
	bool single;
	const ENGINE_NUMBER own = Own_Number(value, single);
	if (single && Reads_As_Single(n, form.exponent - form.count + 1, static_cast<float>(magnitude)))
		return today;
	return own;
}

int Engine_Number_Length(ENGINE_NUMBER number)
{
	const bool negative = Number_Negative(number);
	if (Number_Kind(number) != FINITE)
		return 4 + negative; // " inf", " -nan"
	const int count = Number_Count(number), exponent = Number_Exponent(number);
	return Number_Plain(number) ? Plain_Length(count, exponent, negative)
	                            : Exponent_Form_Length(count, exponent, negative);
}

int Put_Engine_Number(char *field, int width, ENGINE_NUMBER number)
{
	const int length = Engine_Number_Length(number);
	const int fill = length < width ? width - length : 0;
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
	const uint64_t n = Number_Digits(number);
	char digits[16];
	Put_Digits(digits + count, n, count);
	if (!Number_Plain(number))
	{
		*p++ = digits[0];
		*p++ = '.';
		std::memcpy(p, digits + 1, static_cast<size_t>(count - 1));
		p += count - 1;
		if (exponent != 0)
		{
			*p++ = 'e';
			if (exponent < 0)
				*p++ = '-';
			const int power_digits = Power_Digits(Magnitude(exponent));
			Put_Digits(p + power_digits, Magnitude(exponent), power_digits);
		}
	}
	else if (exponent < 0)
	{
		*p++ = '.';
		std::memset(p, '0', static_cast<size_t>(-exponent - 1));
		p += -exponent - 1;
		std::memcpy(p, digits, static_cast<size_t>(count));
	}
	else if (exponent >= count - 1)
	{
		std::memcpy(p, digits, static_cast<size_t>(count));
		p += count;
		std::memset(p, '0', static_cast<size_t>(exponent - count + 1));
		p += exponent - count + 1;
		*p = '.';
	}
	else
	{
		std::memcpy(p, digits, static_cast<size_t>(exponent + 1));
		p += exponent + 1;
		*p++ = '.';
		std::memcpy(p, digits + exponent + 1, static_cast<size_t>(count - exponent - 1));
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
