// printf-style formatting with the exponent widths that stored files and engine input
// expect: %e, %E, %g and %G print at least three exponent digits (1.000e+000), as the
// C library the file formats were defined with does. Everything else is plain printf.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <initializer_list>
#include <string>

std::string Gv_Format(const char *format, ...) __attribute__((format(printf, 1, 2)));
std::string Gv_VFormat(const char *format, va_list args);

// Writes Gv_Format's text to a stream; answers the number of bytes written, or -1.
int Gv_Fprintf(FILE *file, const char *format, ...) __attribute__((format(printf, 2, 3)));

// A count with its word: "1 observation", "3 observations" (one, many).
std::string Gv_Count(long n, const char *one, const char *many);

// Widens a two-digit exponent in one formatted number ("1.5e+07" -> "1.5e+007").
std::string Gv_Widen_Exponent(const std::string &number);

// The shortest text that reads back as exactly the value ("4565.625", "1e-007", "0.75"),
// its exponent of three digits as "%g" writes it: the same text as "%g" wherever "%g" keeps
// the value whole. For settings files, whose values must come back as they were saved.
std::string Gv_Exact_Text(double value);
// The double that the shortest text of a single-precision value reads as (0.05f gives 0.05,
// not 0.0500000007): what a value held in single precision stands for.
double Gv_Float_Value(float value);
// The values' Gv_Exact_Text, a blank between each two: a line of a project file.
std::string Gv_Exact_Words(std::initializer_list<double> values);

// A value in a fixed-width field of an engine file, right-aligned after at least one blank:
// the shortest text that reads back as the value when the field holds it ("  4565.625",
// "      100."), else the most significant digits the field holds, the exponent as short
// as it goes ("1.4142136", "3.333333e-7"). A point or an exponent is always there. With
// `whole_width`, for a field that every reader of its file reads by its columns, the text
// may fill the field without the blank ("-1234.5678").
std::string Gv_Field_Text(double value, int width, bool whole_width = false);
