// The dispersion settings: the section's exact text, reading it back from further down a
// file, and damaged sections that change nothing.
#include "textfile.h"

#include "core/dispset.h"

#include <gtest/gtest.h>

namespace {

// One line as the section is written: the value and a blank ten times, then the line end. The
// blank before the line end belongs to the exact text, so a line of "7" is 21 characters long.
std::string Ten(const char *value)
{
	std::string line;
	for (int i = 0; i < 10; ++i)
		line += std::string(value) + " ";
	return line + "\n";
}

TEST(DispersionSettings, SectionIsWrittenTenValuesALineAndReadBack)
{
	DISPERSION_SETTINGS fresh;
	std::string zeros = Written([&](FILE *file) { EXPECT_EQ(fresh.Write(file), 1); });
	std::string expected = "--- DISPERSION DATA ---\n";
	// 18 lines of ten are 180 values, all zero in settings nobody has changed.
	for (int i = 0; i < 18; ++i)
		expected += Ten("0");
	EXPECT_EQ(zeros, expected);

	DISPERSION_SETTINGS settings;
	settings.horizontal_ratio[0] = 0.1;
	settings.vertical_ratio[59] = 0.01;
	settings.diffusion[12] = 2.5e-9;
	std::string text = Written([&](FILE *file) { EXPECT_EQ(settings.Write(file), 1); });
	// The heading with its line end is 24 characters, so the values start at offset 24.
	EXPECT_EQ(text.substr(24, 10), "0.1 0 0 0 ");
	DISPERSION_SETTINGS read;
	// The text holds 0 here, so a value that Read left alone would show as 7.
	read.diffusion[0] = 7.0;
	FILE_PTR file = Text_File("other lines first\n" + text);
	ASSERT_EQ(read.Read(file.get()), 1);
	for (int a = 0; a < DISPERSION_SETTINGS::ARRAYS; ++a)
		for (int k = 0; k < DISPERSION_SETTINGS::LAYERS; ++k)
			EXPECT_EQ(read.Array(a)[k], settings.Array(a)[k]) << a << " " << k;
}

TEST(DispersionSettings, DamagedSectionsLeaveTheSettingsAsTheyWere)
{
	std::string arrays;
	for (int i = 0; i < 18; ++i)
		arrays += Ten("7");
	const struct
	{
		std::string text, why;
	} cases[] = {
		{"", "no line \"--- DISPERSION DATA ---\""},
		{"--- DISPERSION DATA ---x\n" + arrays, "no line \"--- DISPERSION DATA ---\""},
		{"--- DISPERSION DATA ---\n" + arrays.substr(0, arrays.size() / 2),
			"the vertical dispersivity ratio values end early"},
		{"--- DISPERSION DATA ---\n7 7 7\n" + arrays, "horizontal dispersivity ratio value 4 is missing"},
		{"--- DISPERSION DATA ---\n" + Ten("7") + "7 nan 7\n" + arrays, "horizontal dispersivity ratio value 12 is not a number"},
		{"--- DISPERSION DATA ---\n" + Ten("7") + "7 1x0 7\n" + arrays,
			"horizontal dispersivity ratio value 12 is not a number (\"1x0\")"},
		{"--- DISPERSION DATA ---\n" + Ten("7") + "7 7 7 7 7 7 7 7 7 0.3x\n" + arrays,
			"horizontal dispersivity ratio value 20 is not a number (\"0.3x\")"},
		{"--- DISPERSION DATA ---\n" + Ten("7") + "7 1.2.3 7\n" + arrays,
			"horizontal dispersivity ratio value 12 is not a number (\"1.2.3\")"},
		{"--- DISPERSION DATA ---\n" + Ten("7") + "7 abc 7\n" + arrays,
			"horizontal dispersivity ratio value 12 is not a number (\"abc\")"},
	};
	// Values are counted from 1 across the lines: after a full line the second word is value 12. A
	// short line is not continued on the next, so "7 7 7" lacks value 4. Half of the 378
	// characters is nine whole lines, 90 values, which ends inside the second array.
	for (const auto &c : cases)
	{
		DISPERSION_SETTINGS settings;
		// Neither 0.5 nor the untouched 0 equals the 7 of the texts, so values stored before the
		// damage was met would show.
		settings.horizontal_ratio[0] = 0.5;
		FILE_PTR file = Text_File(c.text);
		std::string why;
		EXPECT_EQ(settings.Read(file.get(), &why), 0) << c.text;
		EXPECT_EQ(why, c.why);
		EXPECT_EQ(settings.horizontal_ratio[0], 0.5);
		EXPECT_EQ(settings.horizontal_ratio[1], 0.0);
	}
}

} // namespace
