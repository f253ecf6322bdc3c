#include "core/numfmt.h"
#include "core/numtext.h"
#include "core/textio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <charconv>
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

// The text of significant digits (no trailing zeros) whose first is at the power `power`, in
// the shorter of the plain and the compact exponent form (the exponent form when both are
// as long), with its blank and sign.
std::string Shorter_Form(bool negative, std::string digits, int power)
{
	while (digits.size() > 1 && digits.back() == '0')
		digits.pop_back();
	const int count = static_cast<int>(digits.size());
	std::string exponent_form = digits.substr(0, 1) + "." + digits.substr(1);
	if (power != 0)
		exponent_form += "e" + std::to_string(power);
	std::string plain;
	if (power < 0)
		plain = "." + std::string(static_cast<size_t>(-power - 1), '0') + digits;
	else if (power >= count - 1)
		plain = digits + std::string(static_cast<size_t>(power - count + 1), '0') + ".";
	else
		plain = digits.substr(0, static_cast<size_t>(power) + 1) + "." + digits.substr(static_cast<size_t>(power) + 1);
	return std::string(" ") + (negative ? "-" : "") + (plain.size() < exponent_form.size() ? plain : exponent_form);
}

// The digits and power of a library text in the scientific form.
void Scientific_Parts(const std::string &text, std::string &digits, int &power)
{
	size_t e = text.find('e');
	digits.clear();
	for (size_t i = 0; i < e; ++i)
		if (text[i] != '.')
			digits += text[i];
	power = std::atoi(text.c_str() + e + 1);
}

std::string Scientific(double magnitude, int decimals)
{
	char text[64];
	return std::string(text, std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, decimals).ptr);
}

template <class REAL> REAL Library_Read(const std::string &text)
{
	size_t first = text.find_first_not_of(' ');
	REAL value = 0;
	std::from_chars(text.data() + first, text.data() + text.size(), value);
	return value;
}

// A value's own text by the library alone: its nine digits where they read back as it; where
// not, the fewest digits down to which each rounding of it still reads as its 4-byte real
// (or, where nine do not, the 4-byte real's shortest text); nine beyond the 4-byte reals.
// `single` when the 4-byte real decided.
std::string Library_Own_Text(double value, bool &single)
{
	const double magnitude = std::fabs(value);
	std::string nine = Scientific(magnitude, 8), digits;
	int power;
	Scientific_Parts(nine, digits, power);
	single = false;
	const float real = static_cast<float>(magnitude);
	if (Library_Read<double>(nine) != magnitude && real >= FLT_MIN && real <= FLT_MAX)
	{
		single = true;
		if (Library_Read<float>(nine) == real)
			for (int decimals = 7; decimals >= 0; --decimals)
			{
				std::string fewer = Scientific(magnitude, decimals);
				if (Library_Read<float>(fewer) != real)
					break;
				Scientific_Parts(fewer, digits, power);
			}
		else
		{
			char text[64];
			Scientific_Parts(std::string(text, std::to_chars(text, text + sizeof text, real, std::chars_format::scientific).ptr),
			                 digits, power);
		}
	}
	return Shorter_Form(std::signbit(value), digits, power);
}

// Engine_Text by the library alone: the writer's text where it reads back as the value, or as
// its 4-byte real where that decided; else the value's own text.
std::string Library_Engine_Text(double value, const std::string &today)
{
	if (!std::isfinite(value))
		return today;
	bool single;
	std::string own = Library_Own_Text(value, single);
	if (Library_Read<double>(today) == value || (single && Library_Read<float>(today) == static_cast<float>(value)))
		return today;
	return own;
}

// What an array field of the compact form holds, right-aligned in its width.
std::string Library_Engine_Field(double value, int width, int decimals)
{
	std::string text = Library_Engine_Text(value, Compact_Library(width, value, decimals));
	return std::string(text.size() < static_cast<size_t>(width) ? width - text.size() : 0, ' ') + text;
}

// Values as the arrays hold them: decimals typed in, single precision surfaces, products and
// quotients of them, and values of seven to nine digits.
std::vector<double> Array_Values()
{
	std::vector<double> values = Values();
	values.resize(30000);
	unsigned long long seed = 4242;
	for (int i = 0; i < 8000; ++i)
	{
		seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
		const int digits = 7 + static_cast<int>(seed % 3);
		const double whole = static_cast<double>((seed >> 8) % static_cast<unsigned long long>(std::pow(10.0, digits)));
		const double typed = whole * std::pow(10.0, static_cast<int>((seed >> 40) % 40) - 25);
		const float surface = static_cast<float>(typed);
		values.push_back(typed);
		values.push_back(-typed);
		values.push_back(surface);
		values.push_back(typed * 0.1 * surface);
		values.push_back(1.0 / (0.5 * typed + 1.0));
	}
	// The 4-byte reals about every power of two, whose neighbours lie closer below.
	for (int power = -126; power <= 127; ++power)
		for (float real : {std::ldexp(1.0f, power), std::nextafter(std::ldexp(1.0f, power), 0.0f),
		                   std::nextafter(std::ldexp(1.0f, power), INFINITY)})
			values.push_back(real);
	return values;
}

TEST(EngineNumbers, AgreeWithTheLibrary)
{
	// The fields of the array writers, and others: each number made the quick way, laid out,
	// is the text the library's conversions give by the rule.
	std::vector<double> values = Array_Values();
	values.push_back(NAN);
	values.push_back(-INFINITY);
	values.push_back(INFINITY);
	char out[NUMBER_TEXT_ROOM];
	for (double value : values)
	{
		bool single = false;
		const std::string own = std::isfinite(value) ? Library_Own_Text(value, single) : "";
		for (int width : {10, 11, 12})
			for (int decimals : {1, 4, 5, 8, 9})
			{
				const ENGINE_NUMBER number = Engine_Number(value, width, decimals);
				const int n = Put_Engine_Number(out, width, number);
				const std::string text(out, static_cast<size_t>(n));
				// The writers' text where it holds the value, else the value's own.
				const std::string today = Compact_Library(width, value, decimals);
				const bool held = !std::isfinite(value) || Library_Read<double>(today) == value ||
				                  (single && Library_Read<float>(today) == static_cast<float>(value));
				const std::string want =
					held ? today : std::string(own.size() < static_cast<size_t>(width) ? width - own.size() : 0, ' ') + own;
				ASSERT_EQ(text, want) << width << " characters, " << decimals << " decimals, of " << value;
				ASSERT_EQ(Engine_Number_Length(number), static_cast<int>(text.size() - text.find_first_not_of(' ')) + 1)
					<< text;
				// The text of any writer, taken the same way.
				ASSERT_EQ(Engine_Text(value, today), held ? today : own) << value;
			}
	}
}

TEST(EngineNumbers, ReadBackAsTheFourByteRealNearestTheValue)
{
	// What the engines read of every value is the 4-byte real nearest to it, from at most nine
	// digits of its own; a value of at most nine digits is read back whole.
	char out[NUMBER_TEXT_ROOM];
	for (double value : Array_Values())
	{
		const float real = static_cast<float>(value);
		if (!std::isfinite(value) || !(std::fabs(real) >= FLT_MIN && std::fabs(real) <= FLT_MAX))
			continue;
		const std::string text(out, static_cast<size_t>(Put_Engine_Number(out, 11, Engine_Number(value, 11, 4))));
		ASSERT_EQ(Library_Read<float>(text), real) << value << " as " << text;
		if (Library_Read<double>(Scientific(std::fabs(value), 8)) == std::fabs(value))
			ASSERT_EQ(Library_Read<double>(text), value) << value << " as " << text;
		// Significant digits: from the first that is not 0 to the last.
		std::string digits;
		for (char c : text.substr(0, text.find('e')))
			if (std::isdigit(static_cast<unsigned char>(c)))
				digits += c;
		digits = digits.substr(std::min(digits.find_first_not_of('0'), digits.size()));
		ASSERT_LE(digits.find_last_not_of('0') + 1, 9u) << text;
	}
}

TEST(EngineNumbers, KeepTheTextThatHeldTheValueAndGiveTheRestTheirDigits)
{
	struct CASE
	{
		double value;
		int width, decimals;
		const char *text;
	} cases[] = {
		{1.23456789e-7, 11, 4, " 1.23456789e-7"},       // every digit, where five were written
		{0.00075, 11, 4, "     7.5e-4"},                // held already
		{-0.0, 11, 4, "        -0."},
		{1e30, 10, 3, "     1.e30"},
		{12.34567, 10, 3, "  12.34567"},                // the plain form is the shorter
		{1234.56789, 11, 4, " 1234.56789"},
		{0.00123456789, 11, 4, " .00123456789"},
		{-1500.125, 11, 4, "  -1500.125"},
		{123456789.0, 11, 4, " 123456789."},
		{1.5e-20, 11, 4, "    1.5e-20"},
		{100.0 / 3.0, 11, 4, "  33.333333"},             // eight digits give its 4-byte real
		{static_cast<float>(352.18765), 11, 4, "  352.18765"}, // a single precision surface
		{static_cast<float>(352.18), 11, 4, "   3.5218e2"}, // whose text held it
		{123456789012.0, 11, 4, " 1.2345679e11"},
		{static_cast<float>(50.0012345), 12, 7, " 5.0001236e1"}, // eight digits that hold its 4-byte real
		{static_cast<float>(50.0012345), 12, 5, "   50.001236"},
		{NAN, 11, 4, "        nan"},
		{-INFINITY, 11, 4, "       -inf"},
	};
	char out[NUMBER_TEXT_ROOM];
	for (const CASE &c : cases)
		EXPECT_EQ(std::string(out, static_cast<size_t>(Put_Engine_Number(out, c.width, Engine_Number(c.value, c.width, c.decimals)))),
		          c.text)
			<< c.value;
	// Any writer's text: kept where it holds the value, else the value's own.
	EXPECT_EQ(Engine_Text(12.5, "1.2500e+001"), "1.2500e+001");
	EXPECT_EQ(Engine_Text(1.23456789, "1.2346e+000"), " 1.23456789");
	EXPECT_EQ(Engine_Text(0.25, "  .25"), "  .25");
	EXPECT_EQ(Engine_Text(INFINITY, "inf"), "inf");
}

TEST(EngineNumbers, TheOnePassAgreesWithTheGeneralWay)
{
	// The one pass that answers most values, against the general way, on every kind of value in
	// every field the writers have (widths beyond them, decimals clamped at both ends), and on
	// the 4-byte reals and their products about the edges of their intervals of rounding.
	std::vector<double> values = Array_Values();
	unsigned long long seed = 31337;
	for (int i = 0; i < 20000; ++i)
	{
		seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
		const float real = static_cast<float>(std::ldexp(static_cast<double>(seed >> 40) / 16777216.0 + 0.5,
		                                                 static_cast<int>((seed >> 8) % 250) - 125));
		const float neighbour = std::nextafter(real, i % 2 ? INFINITY : 0.0f);
		// Halfway between two 4-byte reals and a hair either side: the texts that cross over.
		const double between = (static_cast<double>(real) + static_cast<double>(neighbour)) / 2.0;
		for (double value : {static_cast<double>(real), between, std::nextafter(between, 0.0),
		                     std::nextafter(between, HUGE_VAL), static_cast<double>(real) * 0.37,
		                     static_cast<double>(real) / 3.0})
			values.push_back(i % 3 ? value : -value);
	}
	values.push_back(NAN);
	values.push_back(-INFINITY);
	values.push_back(0.0);
	values.push_back(-0.0);
	for (double value : values)
		for (int width : {8, 10, 11, 12, 15})
			for (int decimals : {0, 1, 3, 4, 5, 7, 8, 9, 10})
				ASSERT_EQ(Engine_Number(value, width, decimals).bits, Engine_Number_General_Way(value, width, decimals).bits)
					<< value << " in " << width << " characters, " << decimals << " decimals";
}

TEST(EngineNumbers, EveryFiveDigitsAreWrittenInEitherHalf)
{
	// An engine number's ten places are made five at a time: every five digits, in the first
	// half and in the second, of whole numbers that read back as themselves (" 4321000017.").
	char out[NUMBER_TEXT_ROOM];
	for (int n = 0; n < 100000; ++n)
		for (double value : {static_cast<double>(n), 1234.0 * 100000 + n, static_cast<double>(n) * 10000 + 4321})
		{
			char whole[32];
			std::string want(whole, std::to_chars(whole, whole + sizeof whole, static_cast<long long>(value)).ptr);
			want = " " + want + ".";
			const std::string text(out, static_cast<size_t>(Put_Engine_Number(out, 0, Engine_Number(value, 12, 9))));
			// Trailing zeros of a whole number come back by the plain form, or by the exponent
			// form where that is shorter.
			if (text.find('e') == std::string::npos)
				ASSERT_EQ(text, want) << value;
			else
				ASSERT_EQ(std::strtod(text.c_str(), nullptr), value) << text;
		}
}

TEST(NumberText, IntegersAtTheirLimits)
{
	char out[NUMBER_TEXT_ROOM];
	for (long value : {0L, -1L, 7L, 1234567890L, LONG_MAX, LONG_MIN})
		EXPECT_EQ(std::string(out, static_cast<size_t>(Put_Integer(out, value))), std::to_string(value));
}

} // namespace
