// Number texts exactly as the C library's printf writes them, made in place without it:
// the model's files and the engine input hold millions of numbers, and printf's own
// conversion costs more than the rest of writing them. Digits are the exact binary value
// rounded half to even, as the C library rounds; what the fast arithmetic cannot reach
// (subnormals, extreme exponents, long precisions, nan and inf) goes to the library.
#pragma once

#include <cstddef>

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

// Reads a plain decimal number at p ("-12.5", "3.0e-004": optional minus, digits with an
// optional point, optional exponent) of at most 19 digits whose value is exact in one
// rounding (mantissa to 2^53, power of ten within 22), as the C library would read it.
// Answers where the number ends, or null when the text needs the general conversion.
const char *Scan_Decimal(const char *p, const char *end, double &value);
