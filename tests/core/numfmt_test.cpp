/*
 * Checks number formatting with exponents of at least three digits, the text that restores a
 * double exactly, and the log and exit code of a failed assertion. The formatting tests compare
 * returned strings with literals. The assertion test instead works through an environment variable
 * and a file in a temporary directory.
 */
#include "core/numfmt.h"
#include "core/gvassert.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

// Widths count the widened text: 2.0 under %012.3e becomes the ten characters 2.000e+000, then
// gets two zeros in front.
TEST(NumFormat, ThreeDigitExponents)
{
	struct Case
	{
		std::string got, want;
	} cases[] = {
		{Gv_Format("%e", 1.0), "1.000000e+000"},
		{Gv_Format("%10.3e", 0.25), "2.500e-001"},
		{Gv_Format("%15.7e", 1.0), " 1.0000000e+000"},
		{Gv_Format("%-12.2E|", -1.5e7), "-1.50E+007  |"},
		{Gv_Format("%012.3e", 2.0), "002.000e+000"},
		{Gv_Format("%g", 1e10), "1e+010"},
		{Gv_Format("%g", 12.5), "12.5"},
		{Gv_Format("%e", 1e123), "1.000000e+123"},
		{Gv_Format("%*.*e", 12, 2, 3.0), "   3.00e+000"},
		{Gv_Format("%i %s %5.2f %%", 7, "ab", 1.234), "7 ab  1.23 %"},
		{Gv_Format("%ld %c", 123456789012L, 'z'), "123456789012 z"},
	};
	for (const Case &c : cases)
		EXPECT_EQ(c.got, c.want);
}

TEST(NumFormat, WidenLeavesOtherTextsAlone)
{
	EXPECT_EQ(Gv_Widen_Exponent("1.0e+05"), "1.0e+005");
	EXPECT_EQ(Gv_Widen_Exponent("1.0e+005"), "1.0e+005");
	EXPECT_EQ(Gv_Widen_Exponent("inf"), "inf");
	EXPECT_EQ(Gv_Widen_Exponent("12.5"), "12.5");
}

// The shortest text that reads back as the value: "%g"'s own where "%g" keeps it whole.
TEST(NumFormat, ExactTextsReadBackAsTheirValue)
{
	const struct
	{
		double value;
		const char *text;
	} cases[] = {
		{4565.625, "4565.625"}, {1e-7, "1e-007"}, {1e-12, "1e-012"}, {3.3333333333, "3.3333333333"},
		{0.75, "0.75"}, {365.0, "365"}, {1e30, "1e+030"}, {-2.5e-300, "-2.5e-300"}, {0.0, "0"},
		{0.1 + 0.2, "0.30000000000000004"}, {123456789.0, "123456789"},
	};
	for (const auto &c : cases)
	{
		EXPECT_EQ(Gv_Exact_Text(c.value), c.text);
		EXPECT_EQ(std::strtod(Gv_Exact_Text(c.value).c_str(), nullptr), c.value) << c.text;
	}
}

TEST(GvAssertDeathTest, LogsAndExits127)
{
	namespace fs = std::filesystem;
	fs::path temp = fs::temp_directory_path() / ("gv_assert_test_" + std::to_string(getpid()));
	fs::create_directories(temp);
	// A log left under the same process id could otherwise supply the text checked below.
	fs::remove(temp / "gvdr.log");
	setenv("GVTEMP", temp.c_str(), 1);
	// The assertion ends a child process, which inherits GVTEMP, so the variable must be set
	// before this and the parent can read the log afterwards.
	EXPECT_EXIT(GV_ASSERT(1 == 2), testing::ExitedWithCode(127), "");
	unsetenv("GVTEMP");
	std::ifstream log(temp / "gvdr.log");
	std::stringstream text;
	text << log.rdbuf();
	// Seven characters for the condition and its blank plus sixteen for the file name and its
	// blank make 23.
	EXPECT_EQ(text.str().substr(0, 23), "1 == 2 numfmt_test.cpp ");
}

} // namespace
