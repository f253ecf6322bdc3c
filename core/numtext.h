// Number texts exactly as the C library's printf writes them, made in place without it:
// the model's files and the engine input hold millions of numbers, and printf's own
// conversion costs more than the rest of writing them. Digits are the exact binary value
// rounded half to even, as the C library rounds; what the fast arithmetic cannot reach
// (subnormals, extreme exponents, long precisions, nan and inf) goes to the library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Room every Put_ function below needs at `out`.
constexpr size_t NUMBER_TEXT_ROOM = 128;

// The significant digits of "%.<precision>e" of a finite, non-zero value's magnitude
// (precision + 1 of them, precision 0 to 40, no sign, no point) and the power of ten of
// the first. Answers the number of digits.
int Decimal_Digits(double value, int precision, char *digits, int &exponent);

// "%.<precision>e" (capital with upper) with at least exponent_digits exponent digits (2
// as the C library writes them, 3 where the files hold "1.000e+000"); the length.
int Put_Exponent(char *out, double value, int precision, int exponent_digits, bool upper = false);

// "%.<precision>g" (or %G), exponent digits as Put_Exponent; the length.
int Put_General(char *out, double value, int precision, int exponent_digits, bool upper = false);

// "%ld"; the length.
int Put_Integer(char *out, long value);

// The compact exponent form the engine input files hold: a blank, then "%.<decimals>e"
// with the mantissa's trailing zeros (not its point), the exponent's plus sign and leading
// zeros, and an exponent of 0 taken away (" 1.5e-3", " 12.", " -2.e12"); the length.
int Put_Compact(char *out, double value, int decimals);
// That text right-aligned in `width` characters, with one decimal fewer while it is wider
// (down to one decimal, or the decimals asked when none); the length. The whole room at
// `field` may be used.
int Put_Compact_Field(char *field, int width, double value, int decimals);
// The length of the exponent's text in that form ("e-12"; none for an exponent of 0).
int Compact_Exponent_Length(int exponent);

// A number as an engine's array field holds it: its digits (at most ten, without trailing
// zeros), the power of ten of the first, its sign, and its form: the compact exponent form
// (" 3.5218765e2") or the plain one (" 352.18765", " .00125"); or a value that is not
// finite. Eight bytes, so that an array's numbers can take the room of its values.
struct ENGINE_NUMBER
{
	uint64_t bits = 0;
	bool operator==(const ENGINE_NUMBER &other) const { return bits == other.bits; }
};

// The number an array field holds for a value whose text the writers have made as
// Put_Compact_Field(width, value, decimals) (decimals 1 to 9): that text where it holds the
// value, else the value's own digits. A text holds the value when it reads back as the value,
// or, for a value that nine digits do not carry, as the 4-byte real an engine reads it into.
// A value's own digits are its shortest text's when that has at most nine; else the value
// rounded to nine digits, then to one fewer while the rounding still reads as its 4-byte real
// (nine tell every 4-byte real apart; where the nine of a value lying near the edge of its
// real do not, the real's own shortest text; a value beyond the 4-byte reals keeps nine). They
// are written in the shorter form, the exponent form when both are as long. So the engines
// read every value as the 4-byte real nearest to it, and a value that the field held already
// keeps its text.
ENGINE_NUMBER Engine_Number(double value, int width, int decimals);
// The same made the general way alone, without the one pass that answers most values at less
// cost: the tests prove the two alike.
ENGINE_NUMBER Engine_Number_General_Way(double value, int width, int decimals);
// The length of its text, the leading blank included.
int Engine_Number_Length(ENGINE_NUMBER number);
// Its text right-aligned in `width` characters, or in its own length when that is more; the
// length. The whole room at `field` (NUMBER_TEXT_ROOM) may be used.
int Put_Engine_Number(char *field, int width, ENGINE_NUMBER number);
// The same choice made on any text a writer has for a value ("1.2346e-007", "   4565.625"):
// `today` where it holds the value (as it stands), else the value's own digits with a
// leading blank. A value that is not finite keeps `today`.
std::string Engine_Text(double value, const std::string &today);

// Reads a plain decimal number at p ("-12.5", "3.0e-004": optional minus, digits with an
// optional point, optional exponent) of at most 19 digits whose value is exact in one
// rounding (mantissa to 2^53, power of ten within 22), as the C library would read it.
// Answers where the number ends, or null when the text needs the general conversion.
const char *Scan_Decimal(const char *p, const char *end, double &value);
