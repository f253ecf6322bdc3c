/*
 * Checks the scanning and writing of numbers against the C library's results, the strict reading
 * of whole words, and the counting of lines. A NUMBER_SCAN moves a point through one text, and its
 * first failure holds for the conversions that follow; Whole_Words makes it refuse a word that is
 * only partly a number. What a TEXT_OUT writes is collected by Written from textfile.h and
 * compared as text.
 */
#include "core/textio.h"

#include "core/numfmt.h"
#include "core/textline.h"
#include "textfile.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <random>

namespace {

TEST(NumberScan, ConvertsAsTheCLibraryDoes)
{
	// These words go through the lenient scan, which takes hexadecimal "0x10" as 16. The
	// whole-word functions tested further down refuse the same word.
	struct Case
	{
		const char *text;
		double want;
	} reals[] = {
		{" 12.5", 12.5}, {"+3", 3.0}, {"-0.25e-2", -0.0025}, {".5", 0.5}, {"5.", 5.0},
		{"0x10", 16.0},  {"1e300", 1e300}, {"\t7x", 7.0}, {"2.5E+002", 250.0},
	};
	for (const Case &c : reals)
	{
		NUMBER_SCAN scan(c.text);
		EXPECT_EQ(scan.Real(), c.want) << c.text;
		EXPECT_EQ(scan.Failed(), 0) << c.text;
	}
	// Not finite: nothing a model file may hand on to the engines.
	for (const char *bad : {"", "   ", "x1", "+-1", "-", ".", "nan", "-inf", "Infinity", "1e400", "-1e999"})
	{
		// Each of these answers 0 and sets the failure, so a caller must ask Failed to tell a bad
		// word from a real 0. "1e400" overflows and is refused instead of becoming infinity.
		NUMBER_SCAN scan(bad);
		EXPECT_EQ(scan.Real(), 0.0) << bad;
		EXPECT_EQ(scan.Failed(), 1) << bad;
	}
}

TEST(NumberScan, IntegersSaturateAndFailuresStick)
{
	// Six words give seven conversions: Integer takes the 1 of "1.5" and stops at the point, and
	// Real goes on from ".5". The two integers too long for a long are clamped to its limits and
	// still count as converted.
	NUMBER_SCAN scan("12 -7 +3 99999999999999999999999 -99999999999999999999999 1.5");
	EXPECT_EQ(scan.Integer(), 12);
	EXPECT_EQ(scan.Integer(), -7);
	EXPECT_EQ(scan.Integer(), 3);
	EXPECT_EQ(scan.Integer(), LONG_MAX);
	EXPECT_EQ(scan.Integer(), LONG_MIN);
	EXPECT_EQ(scan.Integer(), 1);
	EXPECT_EQ(scan.Real(), 0.5);
	EXPECT_EQ(scan.Converted(), 7);

	NUMBER_SCAN stuck("1 x 3");
	EXPECT_EQ(stuck.Integer(), 1);
	EXPECT_EQ(stuck.Integer(), 0);
	EXPECT_EQ(stuck.Real(), 0.0); // would read 3 if the point moved
	EXPECT_EQ(stuck.Converted(), 1);
	EXPECT_EQ(Leading_Integer("42 rchr entries"), 42);
	EXPECT_EQ(Leading_Integer("entries"), 0);
}

TEST(TextOut, FormatsAsPrintf)
{
	// The fixed seed gives the same values on each run, so a mismatch can be reproduced.
	std::mt19937_64 random(7);
	std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
	std::uniform_int_distribution<int> exponent(-320, 300);
	// Edges of formatting: both zeros, 9.99995 and its neighbour where rounding to four digits may
	// carry into the exponent, the smallest subnormal 5e-324, and both infinities.
	std::vector<double> values = {0.0, -0.0, 1.0, 0.5, 9.99995, 9.99994999, 1e-300, 5e-324, 1e300, -123456.789,
	                              12.0, 6.0, 1.0 / 3.0, HUGE_VAL, -HUGE_VAL};
	for (int i = 0; i < 2000; ++i)
		values.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
	for (double v : values)
	{
		// The arguments after the value are the width, the digits after the point and the least
		// number of exponent digits. Two digits is the C library's own form, 1.0 giving
		// "1.0000000e+00" after two blanks; the form with three is compared with Gv_Format.
		std::string fast = Written([&](FILE *f) {
			TEXT_OUT out(f);
			out.Exponent(v, 10, 4, 3);
			out.Char('|');
			out.Exponent(v, 15, 7, 2);
			out.Char('|');
			out.Fixed(v);
		});
		// The values reach about 1e301, whose "%f" form alone takes more than 300 characters.
		char fixed[400];
		std::snprintf(fixed, sizeof fixed, "%15.7e|%f", v, v);
		EXPECT_EQ(fast, Gv_Format("%10.4e|", v) + fixed) << v;
	}
	std::string ints = Written([](FILE *f) {
		TEXT_OUT out(f);
		// LONG_MIN has no positive counterpart in a long, so its digits cannot be had by simply
		// changing the sign.
		for (long v : {0L, 7L, -1L, LONG_MAX, LONG_MIN})
		{
			out.Integer(v);
			out.Char(' ');
		}
		out.Text("end\n");
	});
	EXPECT_EQ(ints, "0 7 -1 9223372036854775807 -9223372036854775808 end\n");
}

TEST(TextOut, ReportsAFileThatRefusesWriting)
{
	// This device opens like a file but refuses the data. Since stdio buffers the text, the
	// refusal shows only at the flush, which answers 0.
	FILE *full = std::fopen("/dev/full", "w");
	if (!full)
		GTEST_SKIP() << "no /dev/full";
	{
		// The inner block ends the writer before its file is closed.
		TEXT_OUT out(full);
		out.Text("some text");
		EXPECT_EQ(out.Flush(), 0);
	}
	std::fclose(full);
}

} // namespace

TEST(WholeTokens, ANumberIsTheWholeWordOrNone)
{
	// real and integer are the expected answers of Whole_Real and Whole_Integer, and value counts
	// only when real is 1. An integer is judged by value, not by spelling: "3.0" and "1E3" pass.
	// "3000000000" is a real but no integer here, though a 64-bit long could hold it.
	struct Case
	{
		const char *word;
		int real;
		double value;
		int integer;
	} cases[] = {
		{"5", 1, 5.0, 1},          {"-2.5", 1, -2.5, 0},      {"+3", 1, 3.0, 1},      {"3.0", 1, 3.0, 1},
		{"4e-007", 1, 4e-7, 0},    {"1E3", 1, 1000.0, 1},     {".5", 1, 0.5, 0},      {"5.", 1, 5.0, 1},
		{"5O.0", 0, 0.0, 0},       {"1x.2", 0, 0.0, 0},       {"2.5e", 0, 0.0, 0},    {"abc", 0, 0.0, 0},
		{"1.2.3", 0, 0.0, 0},      {"12abc", 0, 0.0, 0},      {"", 0, 0.0, 0},        {"-", 0, 0.0, 0},
		{"nan", 0, 0.0, 0},        {"inf", 0, 0.0, 0},        {"1e400", 0, 0.0, 0},   {"0x10", 0, 0.0, 0},
		{"3000000000", 1, 3e9, 0}, {"1,5", 0, 0.0, 0},
		// What older files hold: "%f", "%g", three exponent digits, a bare point, a '+'.
		{"0.000000", 1, 0.0, 1},   {"-1.500000e+000", 1, -1.5, 0}, {"1.e30", 1, 1e30, 0}, {"+2.5", 1, 2.5, 0},
		{"1e+030", 1, 1e30, 0},    {"-0", 1, 0.0, 1},         {"+-1", 0, 0.0, 0},     {"1e5x", 0, 0.0, 0},
	};
	for (const Case &c : cases)
	{
		double value = -99.0;
		long integer = -99;
		EXPECT_EQ(Whole_Real(c.word, value), c.real) << c.word;
		if (c.real)
			EXPECT_EQ(value, c.value) << c.word;
		EXPECT_EQ(Whole_Integer(c.word, integer), c.integer) << c.word;
		if (c.integer)
			EXPECT_EQ(integer, static_cast<long>(c.value)) << c.word;
		// The same word in a field's text between blanks, and on a line of a project file.
		EXPECT_EQ(Only_Real(std::string("  ") + c.word + "\t", value), c.real) << c.word;
		// An empty word would leave "1  2", where the second read finds the 2 and does not fail.
		if (!*c.word)
			continue;
		const std::string line = std::string("1 ") + c.word + " 2"; // the scan reads it in place
		NUMBER_SCAN scan(line.c_str());
		scan.Whole_Words();
		EXPECT_EQ(scan.Real(), 1.0);
		scan.Real();
		EXPECT_EQ(scan.Failed(), c.real ? 0 : 1) << c.word;
		if (!c.real)
			EXPECT_EQ(scan.Refused_Word(), c.word);
	}
	EXPECT_EQ(Line_Words(" 1\t2.5  x \r"), (std::vector<std::string>{"1", "2.5", "x"}));
	// A line of so many numbers: the first word that is none, or none when the line is cut.
	struct Line_Case
	{
		const char *line;
		int whole;
		const char *refused;
	} lines[] = {{"1 2.5\r\n", 1, ""}, {"1 5O.0", 0, "5O.0"}, {"1", 0, ""}, {"1 2 3", 0, "3"}, {"x 2", 0, "x"}, {"", 0, ""}};
	for (const Line_Case &c : lines)
	{
		double values[2] = {-1.0, -1.0};
		// Starts with some text to show that it is cleared when no word is to blame, as for the
		// cut line "1". A word too many is to blame: "1 2 3" names "3".
		std::string refused = "before";
		EXPECT_EQ(Whole_Reals(c.line, values, 2, refused), c.whole) << c.line;
		EXPECT_EQ(refused, c.refused) << c.line;
		if (c.whole)
			EXPECT_EQ(values[1], 2.5);
	}
	EXPECT_EQ(Refused_Number("site.gvv", 3, "1x.2", "the scale factor"),
		"Line 3 of site.gvv: \"1x.2\" is not a number (the scale factor)");
	EXPECT_EQ(Refused_Number("site.gvv", 9, "", ""), "Line 9 of site.gvv: a number is missing");
	double two = 0.0;
	EXPECT_EQ(Only_Real("1 2", two), 0);
	// A cut line: the number that is not there fails and names no word.
	NUMBER_SCAN cut("1 2");
	cut.Whole_Words();
	cut.Real(), cut.Real(), cut.Integer();
	EXPECT_EQ(cut.Failed(), 1);
	EXPECT_EQ(cut.Refused_Word(), "");
}

TEST(LineRead, TheLineJustReadIsCountedFromTheStart)
{
	// Four lines in three styles: one ended by CR LF, an empty one that counts too, and a last one
	// without a line end.
	FILE_PTR file = Text_File("a\r\nb\n\nlast");
	std::string line;
	EXPECT_EQ(Gv_Line_Read(file.get()), 0);
	long expected[] = {1, 2, 3, 4};
	for (long number : expected)
	{
		ASSERT_EQ(Gv_Read_Line(file.get(), line), 1);
		EXPECT_EQ(Gv_Line_Read(file.get()), number) << line;
	}
	// Counting leaves the file where it stood.
	EXPECT_EQ(Gv_Read_Line(file.get(), line), 0);
}
