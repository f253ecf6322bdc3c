#include "core/numfmt.h"
#include "core/numtext.h"
#include "core/textio.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cfloat>
#include <cmath>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The C library's text of one conversion, with its two-digit exponent widened when the
// files want three: what the general routines always wrote.
std::string Library(const char *format, double value, int exponent_digits)
{
	char text[512];
	std::snprintf(text, sizeof text, format, value);
	return exponent_digits == 3 ? Gv_Widen_Exponent(text) : std::string(text);
}

// Values of every kind the files meet: ties that round either way (exact binary halves),
// nines that carry into the next power, denormals, negative zero, the extremes, and a
// spread of random magnitudes, many with short decimals.
std::vector<double> Values()
{
	std::vector<double> values = {0.0, -0.0, 1.0, -1.0, 0.5, 2.5, 1.25, 0.125, 0.375, 12345.5, 12344.5, 1.5,
	                              9.5, 99999.5, 999995.0, 9.99995, 9.999950000000001, 99.5, 0.15, 0.35, 2.675,
	                              1.00005, 1.0 / 3.0, 2.0 / 3.0, 123456789.0, 1e15, 9007199254740993.0,
	                              1e22, 1e23, 1.2345678901234567e-5, 5e-324, 1e-310, 2.2250738585072014e-308,
	                              DBL_MIN, DBL_MAX, -DBL_MAX, 1e-300, 1e300, 4.35, 0.045, 1e-5, 65536.0,
	                              0.0001, 0.00001, 999999.5, 9999995.0, 1e100, 3.0517578125e-05};
	unsigned long long seed = 977;
	for (int i = 0; i < 60000; ++i)
	{
		seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
		double mantissa = static_cast<double>(seed >> 11) / 9007199254740992.0;
		int exponent = static_cast<int>((seed >> 3) % 64) - 32;
		double value = (seed & 4 ? -1 : 1) * mantissa * std::pow(10.0, exponent);
		if (i % 3 == 0)
			value = std::round(value * 1e4) / 1e4;
		if (i % 7 == 0) // exact binary halves at every scale: the ties
			value = (std::floor(std::fabs(value) * 64.0) + 0.5) / 64.0 * std::ldexp(1.0, static_cast<int>(seed % 40) - 20);
		if (i % 11 == 0) // single precision values, as the surfaces hold
			value = static_cast<float>(value);
		if (i % 13 == 0) // bits at random: subnormals and the whole exponent range
		{
			unsigned long long bits = seed & ~(0x7FFULL << 52);
			bits |= ((seed >> 13) % 2047) << 52;
			std::memcpy(&value, &bits, sizeof value);
		}
		values.push_back(value);
	}
	// Decimal halves at the short precisions, and their neighbours: the products that the
	// quick double arithmetic must leave to the exact one.
	for (int i = 0; i < 4000; ++i)
	{
		seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
		const int digits = static_cast<int>(seed % 10);
		const double whole = static_cast<double>((seed >> 8) % 1000000000ULL % static_cast<unsigned long long>(std::pow(10.0, digits + 1)));
		const double half = (whole + 0.5) * std::pow(10.0, static_cast<int>((seed >> 40) % 30) - 15 - digits);
		for (double v : {half, std::nextafter(half, 0.0), std::nextafter(half, 1e300), static_cast<double>(static_cast<float>(half))})
			values.push_back(v);
	}
	return values;
}

TEST(NumberText, FastFormsAgreeWithTheLibraryForEveryFileFormat)
{
	// The conversions the project files and engine writers use, each as the fast path
	// writes it and as printf (widened where the file holds three exponent digits) does.
	struct FORM
	{
		const char *format;
		char conversion;
		int precision;
		int exponent_digits;
	} forms[] = {
		{"%.4e", 'e', 4, 3},  {"%.2e", 'e', 2, 3},  {"%.7e", 'e', 7, 3},  {"%.6e", 'e', 6, 3},
		{"%.4e", 'e', 4, 2},  {"%.0e", 'e', 0, 3},  {"%.16e", 'e', 16, 3}, {"%.20e", 'e', 20, 3},
		{"%.6g", 'g', 6, 3},  {"%.2g", 'g', 2, 3},  {"%.7g", 'g', 7, 3},  {"%.3g", 'g', 3, 3},
		{"%.6G", 'G', 6, 2},  {"%.17g", 'g', 17, 3}, {"%.1g", 'g', 1, 3},  {"%.0g", 'g', 0, 3},
		{"%.1e", 'e', 1, 3},  {"%.3e", 'e', 3, 3},  {"%.5e", 'e', 5, 2},  {"%.8e", 'e', 8, 3},
		{"%.9e", 'e', 9, 3},  {"%.10e", 'e', 10, 3}, {"%.10g", 'g', 10, 3}, {"%.9g", 'g', 9, 3},
	};
	std::vector<double> values = Values();
	char out[NUMBER_TEXT_ROOM];
	for (const FORM &form : forms)
		for (double value : values)
		{
			int n = form.conversion == 'e'
			            ? Put_Exponent(out, value, form.precision, form.exponent_digits)
			            : Put_General(out, value, form.precision, form.exponent_digits, form.conversion == 'G');
			ASSERT_EQ(std::string(out, static_cast<size_t>(n)), Library(form.format, value, form.exponent_digits))
				<< form.format << " of " << value;
		}
}

// What Gv_Format always wrote: the bare conversion by the C library, its exponent widened,
// then padded to the width (with zeros after the sign for the 0 flag).
std::string Padded_Library(const char *flags, int width, const char *bare, double value)
{
	std::string text = Library(bare, value, 3);
	if (static_cast<int>(text.size()) >= width)
		return text;
	size_t fill = static_cast<size_t>(width) - text.size();
	if (std::string(flags).find('-') != std::string::npos)
		return text + std::string(fill, ' ');
	if (std::string(flags).find('0') != std::string::npos && std::isdigit(static_cast<unsigned char>(text.back())))
		return text.insert(text[0] == '-' || text[0] == '+' || text[0] == ' ' ? 1 : 0, fill, '0');
	return std::string(fill, ' ') + text;
}

TEST(NumberText, FormatAndTextOutWriteTheLibrarysText)
{
	// Gv_Format's widths and flags around the fast conversions, and TEXT_OUT's grid form.
	struct PADDED
	{
		const char *format, *flags;
		int width;
		const char *bare;
	} forms[] = {{"%10.4e", "", 10, "%.4e"},    {"%10.2e", "", 10, "%.2e"},   {"%11.2g", "", 11, "%.2g"},
	             {"%15.7e", "", 15, "%.7e"},    {"%15.7g", "", 15, "%.7g"},   {"%11.4e", "", 11, "%.4e"},
	             {"%e", "", 0, "%e"},           {"%g", "", 0, "%g"},          {"%-12.3e", "-", 12, "%.3e"},
	             {"%012.3e", "0", 12, "%.3e"},  {"%+.3e", "+", 0, "%+.3e"},   {"% g", " ", 0, "% g"},
	             {"%#g", "#", 0, "%#g"},        {"%E", "", 0, "%E"},          {"%G", "", 0, "%G"}};
	std::vector<double> values = Values();
	values.resize(8000);
	values.push_back(NAN);
	values.push_back(-INFINITY);
	for (const PADDED &form : forms)
		for (double value : values)
			ASSERT_EQ(Gv_Format(form.format, value), Padded_Library(form.flags, form.width, form.bare, value))
				<< form.format << " of " << value;

	FILE *file = std::tmpfile();
	std::string want;
	{
		TEXT_OUT out(file);
		for (double value : values)
		{
			out.Exponent(value, 10, 4, 3);
			out.Char(' ');
			out.Integer(static_cast<long>(std::fmod(value, 1e15)));
			want += Library("%10.4e", value, 3) + " " + std::to_string(static_cast<long>(std::fmod(value, 1e15)));
		}
	}
	std::rewind(file);
	std::string got(want.size() + 1, '\0');
	got.resize(std::fread(got.data(), 1, got.size(), file));
	std::fclose(file);
	EXPECT_EQ(got, want);
}

// The compact field of the engine writers as the library makes it: "%.<decimals>e", the
// mantissa's trailing zeros, the exponent's plus sign, leading zeros and an exponent of 0
// taken away, a blank before; one decimal fewer while wider than the field (not below one);
// right-aligned.
std::string Compact_Library(int width, double value, int decimals)
{
	std::string text;
	for (int d = decimals;; --d)
	{
		char printed[512];
		std::snprintf(printed, sizeof printed, "%.*e", d, value);
		std::string form = printed;
		size_t e = form.find('e');
		if (std::isfinite(value) && e != std::string::npos)
		{
			std::string mantissa = form.substr(0, e);
			int exponent = std::atoi(form.c_str() + e + 1);
			if (mantissa.find('.') != std::string::npos)
				while (mantissa.back() == '0')
					mantissa.pop_back();
			form = mantissa + (exponent ? "e" + std::to_string(exponent) : "");
		}
		text = " " + form;
		if (static_cast<int>(text.size()) <= width || d <= 1)
			break;
	}
	return std::string(text.size() < static_cast<size_t>(width) ? width - text.size() : 0, ' ') + text;
}

TEST(NumberText, CompactFieldsAgreeWithTheLibrary)
{
	// The fields of the array blocks and records, with room to spare and too little; up to
	// 32 characters and 9 decimals they are made in one pass from the quick digits.
	std::vector<double> values = Values();
	values.push_back(NAN);
	values.push_back(-INFINITY);
	char out[NUMBER_TEXT_ROOM];
	for (int width : {10, 11, 12, 5, 32, 40})
		for (int decimals : {0, 1, 3, 4, 5, 7, 9})
			for (double value : values)
			{
				int n = Put_Compact_Field(out, width, value, decimals);
				ASSERT_EQ(std::string(out, static_cast<size_t>(n)), Compact_Library(width, value, decimals))
					<< width << " characters, " << decimals << " decimals, of " << value;
			}
}

TEST(NumberText, QuickReadingAgreesWithTheLibrary)
{
	// The texts the files hold in every form, and odd ones: each read by the quick path
	// (when it takes it) to the same value and the same end as strtod.
	std::vector<std::string> texts = {"0", "-0", "-0.0", "1.", ".5", "-.5e1", "1e", "1e+", "2.5E-3x", "12345678901234567890",
	                                  "9007199254740993", "9007199254740992", "1e22", "1e23", "123.456e-20",
	                                  "0.000000000000000000001", "00000000000000000001.5", "1.5e99999", "-", "e5", "."};
	const char *formats[] = {"%.4e", "%.7e", "%.6g", "%.17g", "%.3f", "%.10f", "%.0f"};
	std::vector<double> values = Values();
	values.resize(20000);
	for (const char *format : formats)
		for (double value : values)
		{
			char text[512];
			std::snprintf(text, sizeof text, format, value);
			texts.push_back(text);
		}
	int quick = 0;
	for (const std::string &text : texts)
	{
		double value = 0.0;
		const char *end = Scan_Decimal(text.data(), text.data() + text.size(), value);
		if (!end)
			continue;
		++quick;
		char *library_end = nullptr;
		double library = std::strtod(text.c_str(), &library_end);
		ASSERT_EQ(end - text.data(), library_end - text.c_str()) << text;
		ASSERT_EQ(std::memcmp(&value, &library, sizeof value), 0) << text;
	}
	EXPECT_GT(quick, static_cast<int>(texts.size()) / 2);
}

TEST(NumberText, IntegersAtTheirLimits)
{
	char out[NUMBER_TEXT_ROOM];
	for (long value : {0L, -1L, 7L, 1234567890L, LONG_MAX, LONG_MIN})
		EXPECT_EQ(std::string(out, static_cast<size_t>(Put_Integer(out, value))), std::to_string(value));
}

} // namespace
