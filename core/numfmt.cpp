/*
 * Makes text of numbers for printing, for files and for fixed-width fields. Gv_VFormat walks a
 * format and takes the arguments in order; most conversions go on to the C library through Plain,
 * while those of e and g are made without a width, given three exponent digits and then padded,
 * since the extra digit changes the length. Gv_Format, Gv_Count and Gv_Fprintf all pass through
 * it. Gv_Exact_Text and Gv_Field_Text start instead from to_chars, whose shortest text reads back
 * as the same value.
 */
#include "core/numfmt.h"

#include "core/numtext.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cctype>
#include <cstring>
#include <vector>

namespace {

std::string Plain(const char *directive, ...)
{
	va_list args;
	va_start(args, directive);
	// The first call only measures and uses up its list, so it gets a copy and args stays fresh
	// for the call that writes. A failed or empty result comes back as an empty string.
	va_list copy;
	va_copy(copy, args);
	int n = std::vsnprintf(nullptr, 0, directive, copy);
	va_end(copy);
	std::string out;
	if (n > 0)
	{
		std::vector<char> buffer(static_cast<size_t>(n) + 1);
		std::vsnprintf(buffer.data(), buffer.size(), directive, args);
		out.assign(buffer.data(), static_cast<size_t>(n));
	}
	va_end(args);
	return out;
}

// Pads a formatted number to the field width the way printf would.
std::string Pad(std::string text, int width, bool left, bool zero)
{
	if (width <= 0 || static_cast<int>(text.size()) >= width)
		return text;
	size_t fill = static_cast<size_t>(width) - text.size();
	if (left)
		return text + std::string(fill, ' ');
	// Zeros go between the sign and the digits: -1.5 in width 6 becomes -001.5. A text that ends
	// in a letter, such as inf or nan, gets blanks instead, as printf gives them.
	if (zero && !text.empty() && (std::isdigit(static_cast<unsigned char>(text.back()))))
	{
		size_t at = (text[0] == '-' || text[0] == '+' || text[0] == ' ') ? 1 : 0;
		return text.insert(at, fill, '0');
	}
	return std::string(fill, ' ') + text;
}

} // namespace

std::string Gv_Widen_Exponent(const std::string &number)
{
	size_t e = number.find_last_of("eE");
	if (e == std::string::npos || e + 1 >= number.size())
		return number;
	size_t sign = e + 1;
	if (number[sign] != '+' && number[sign] != '-')
		return number;
	size_t digits = 0;
	for (size_t i = sign + 1; i < number.size() && std::isdigit(static_cast<unsigned char>(number[i])); ++i)
		++digits;
	// Only an exponent of exactly two digits grows, so 1e-300 stays as it is and widening twice
	// changes nothing.
	if (digits != 2)
		return number;
	std::string wide = number;
	wide.insert(sign + 1, 1, '0');
	return wide;
}

std::string Gv_Exact_Text(double value)
{
	char text[64];
	std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
	if (written.ec != std::errc())
		return Gv_Format("%.17g", value);
	return Gv_Widen_Exponent(std::string(text, written.ptr));
}

double Gv_Float_Value(float value)
{
	char text[64];
	std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
	if (written.ec != std::errc())
		return value;
	return std::strtod(std::string(text, written.ptr).c_str(), nullptr);
}

std::string Gv_Exact_Words(std::initializer_list<double> values)
{
	std::string line;
	for (double value : values)
		line += (line.empty() ? "" : " ") + Gv_Exact_Text(value);
	return line;
}

namespace {

// A number of to_chars with its exponent as short as a reader takes it ("e-07" -> "e-7",
// "e+12" -> "e12"), no 0 before its point (".25") and a point or an exponent always: a
// Fortran field read with decimals takes "100" as 100 times a power of ten.
std::string Short_Field_Number(const char *first, const char *last)
{
	std::string text(first, last);
	// A Fortran field read with decimals scales a number without a point, exponent or not:
	// "1e30" under E10.3 is 1e27.
	size_t e = text.find('e');
	// The letters n and i keep nan and inf from getting a point. 1e+30 becomes 1.e+30 here and
	// 1.e30 below.
	if (text.find_first_of(".ni") == std::string::npos)
		text.insert(e == std::string::npos ? text.size() : e, 1, '.');
	e = text.find('e');
	if (e != std::string::npos)
	{
		long exponent = std::strtol(text.c_str() + e + 1, nullptr, 10);
		text = text.substr(0, e) + "e" + std::to_string(exponent);
	}
	size_t digit = text[0] == '-' ? 1 : 0;
	// The length test leaves a bare 0. alone, which would otherwise shrink to a point with no
	// digit.
	if (text.size() > digit + 2 && text[digit] == '0' && text[digit + 1] == '.')
		text.erase(digit, 1);
	return text;
}

} // namespace

std::string Gv_Field_Text(double value, int width, bool whole_width)
{
	char text[64];
	std::string best;
	std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
	if (written.ec == std::errc())
		best = Short_Field_Number(text, written.ptr);
	const int room = whole_width ? width + 1 : width; // the text and its blank
	// Digits are dropped one at a time until the text is shorter than room, so the first fit keeps
	// the most of them. In a width of 10, room is 10 and the square root of 2 stops at 8 digits,
	// 1.4142136, nine characters; with whole_width room is 11 and it stops at 9 digits,
	// 1.41421356.
	for (int precision = 17; precision >= 1 && std::isfinite(value) && static_cast<int>(best.size()) >= room;
		 --precision)
	{
		written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, precision);
		if (written.ec == std::errc())
			best = Short_Field_Number(text, written.ptr);
	}
	if (static_cast<int>(best.size()) < width)
		best.insert(0, static_cast<size_t>(width) - best.size(), ' ');
	return best;
}

std::string Gv_VFormat(const char *format, va_list args)
{
	std::string out;
	const char *p = format;
	while (*p)
	{
		if (*p != '%')
		{
			out += *p++;
			continue;
		}
		if (p[1] == '%')
		{
			out += '%';
			p += 2;
			continue;
		}
		// One conversion: %[flags][width][.precision][length]conversion
		const char *start = p++;
		std::string flags;
		while (*p && std::strchr("-+ #0", *p))
			flags += *p++;
		int width = -1;
		bool width_star = false;
		if (*p == '*')
		{
			width_star = true;
			width = va_arg(args, int);
			++p;
		}
		else if (std::isdigit(static_cast<unsigned char>(*p)))
		{
			width = 0;
			while (std::isdigit(static_cast<unsigned char>(*p)))
				width = width * 10 + (*p++ - '0');
		}
		int precision = -1;
		bool has_precision = false;
		if (*p == '.')
		{
			has_precision = true;
			++p;
			precision = 0;
			if (*p == '*')
			{
				precision = va_arg(args, int);
				++p;
			}
			else
				while (std::isdigit(static_cast<unsigned char>(*p)))
					precision = precision * 10 + (*p++ - '0');
		}
		std::string length;
		while (*p && std::strchr("hlLqjzt", *p))
			length += *p++;
		char conversion = *p;
		if (!conversion)
		{
			out.append(start);
			break;
		}
		++p;
		// printf reads a negative width from an argument as the - flag with the width made
		// positive.
		if (width_star && width < 0)
		{
			flags += '-';
			width = -width;
		}

		// Rebuild the conversion without '*' so it can be handed to the C library.
		std::string directive = "%" + flags;
		if (width >= 0)
			directive += std::to_string(width);
		// A negative precision taken from an argument counts as none given, so it is left out and
		// the library's default applies.
		if (has_precision && precision >= 0)
			directive += "." + std::to_string(precision);
		directive += length;
		directive += conversion;

		switch (conversion)
		{
		case 'd': case 'i': case 'u': case 'x': case 'X': case 'o': case 'c':
			// The type read here must match what the caller passed, or the later arguments are
			// read wrongly. Shorter types such as char and short arrive as int.
			if (length == "ll" || length == "q" || length == "j")
				out += Plain(directive.c_str(), va_arg(args, long long));
			else if (length == "l" || length == "z" || length == "t")
				out += Plain(directive.c_str(), va_arg(args, long));
			else
				out += Plain(directive.c_str(), va_arg(args, int));
			break;
		case 'e': case 'E': case 'g': case 'G':
		{
			// Format without the width, widen the exponent, then pad.
			std::string bare = "%";
			// The - and 0 flags are held back for Pad. With %10.2e, 1.5 gives 1.50e+00, widened to
			// 1.50e+000, and one blank fills the field; padding before widening would make it 11
			// wide.
			for (char f : flags)
				if (f != '-' && f != '0')
					bare += f;
			if (has_precision && precision >= 0)
				bare += "." + std::to_string(precision);
			bool plain_flags = flags.find_first_of("+ #") == std::string::npos;
			if (length != "L" && plain_flags && precision <= 40)
			{
				// The exact digits made in place; the library only for nan and inf.
				char number[NUMBER_TEXT_ROOM];
				double value = va_arg(args, double);
				int p_used = has_precision && precision >= 0 ? precision : 6;
				bool upper = conversion == 'E' || conversion == 'G';
				int n = conversion == 'e' || conversion == 'E' ? Put_Exponent(number, value, p_used, 3, upper)
				                                               : Put_General(number, value, p_used, 3, upper);
				out += Pad(std::string(number, static_cast<size_t>(n)), width, flags.find('-') != std::string::npos,
				           flags.find('0') != std::string::npos);
			}
			else if (length == "L")
			{
				bare += "L";
				bare += conversion;
				out += Pad(Gv_Widen_Exponent(Plain(bare.c_str(), va_arg(args, long double))), width,
				           flags.find('-') != std::string::npos, flags.find('0') != std::string::npos);
			}
			else
			{
				bare += conversion;
				out += Pad(Gv_Widen_Exponent(Plain(bare.c_str(), va_arg(args, double))), width,
				           flags.find('-') != std::string::npos, flags.find('0') != std::string::npos);
			}
			break;
		}
		case 'f': case 'F': case 'a': case 'A':
			if (length == "L")
				out += Plain(directive.c_str(), va_arg(args, long double));
			else
				out += Plain(directive.c_str(), va_arg(args, double));
			break;
		case 's':
			out += Plain(directive.c_str(), va_arg(args, const char *));
			break;
		case 'p':
			out += Plain(directive.c_str(), va_arg(args, void *));
			break;
		// The pointer is taken to keep later arguments in step, but nothing is written through it.
		case 'n':
			(void)va_arg(args, int *);
			break;
		default:
			// An unknown conversion is copied as written and takes no argument for its value.
			out.append(start, p);
			break;
		}
	}
	return out;
}

std::string Gv_Format(const char *format, ...)
{
	va_list args;
	va_start(args, format);
	std::string out = Gv_VFormat(format, args);
	va_end(args);
	return out;
}

std::string Gv_Count(long n, const char *one, const char *many)
{
	return Gv_Format("%ld %s", n, n == 1 ? one : many);
}

int Gv_Fprintf(FILE *file, const char *format, ...)
{
	va_list args;
	va_start(args, format);
	std::string out = Gv_VFormat(format, args);
	va_end(args);
	// The text is made whole before any of it is written, so the count returned is of bytes after
	// widening; a short write gives -1 though part may have gone out.
	if (std::fwrite(out.data(), 1, out.size(), file) != out.size())
		return -1;
	return static_cast<int>(out.size());
}
