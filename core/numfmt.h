// printf-style formatting with the exponent widths that stored files and engine input
// expect: %e, %E, %g and %G print at least three exponent digits (1.000e+000), as the
// C library the file formats were defined with does. Everything else is plain printf.
#pragma once

#include <cstdarg>
#include <cstdio>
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
