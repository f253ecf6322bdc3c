// The chemical reaction settings: the default bulk density in the model's units, the
// section's exact text, and damaged sections that change nothing.
#include "textfile.h"

#include "core/chemset.h"
#include "core/units.h"

#include <gtest/gtest.h>

namespace {

TEST(ChemicalReactionSettings, DefaultBulkDensityFollowsMassAndLengthUnits)
{
	// The two units scale independently: mass 1 multiplies by 2.205 (1700 to 3748.5), and the same
	// factor takes 48.13864 to 106.1457.
	const struct
	{
		int length, mass;
		double density;
	} cases[] = {{0, 0, 1700.0}, {1, 0, 48.13864}, {0, 1, 3748.5}, {1, 1, 106.1457}};
	for (const auto &c : cases)
	{
		MODEL_UNITS units;
		units.length = c.length;
		units.mass = c.mass;
		CHEMICAL_REACTION_SETTINGS settings(&units);
		EXPECT_NEAR(settings.bulk_density[0], c.density, c.density * 1e-7) << c.length << c.mass;
		EXPECT_EQ(settings.bulk_density[59], settings.bulk_density[0]);
		EXPECT_EQ(settings.first_sorption[0], 0.0);
		EXPECT_EQ(settings.sorbed_rate[59], 0.0);
		EXPECT_EQ(settings.reaction, 0);
		EXPECT_EQ(settings.sorption_type, 0);
		EXPECT_EQ(settings.decay, 0);
	}
}

// Each value is followed by a space, the tenth too, before the line ends.
std::string Ten(const char *value)
{
	std::string line;
	for (int i = 0; i < 10; ++i)
		line += std::string(value) + " ";
	return line + "\n";
}

TEST(ChemicalReactionSettings, SectionIsWrittenTenValuesALineAndReadBack)
{
	MODEL_UNITS units;
	CHEMICAL_REACTION_SETTINGS settings(&units);
	settings.sorption_type = 3;
	settings.decay = 1;
	settings.first_sorption[10] = 2.5e-5;
	std::string text = Written([&](FILE *file) { EXPECT_EQ(settings.Write(file), 1); });
	std::string expected = "--- CHEMICAL REACTION DATA ---\n3 1\n";
	for (int i = 0; i < 6; ++i)
		expected += Ten("1700");
	// Sixty values to an array make six lines; index 10 is the first value of the second line, and
	// its exponent has three digits.
	expected += Ten("0") + "2.5e-005 0 0 0 0 0 0 0 0 0 \n";
	for (int i = 0; i < 4; ++i)
		expected += Ten("0");
	// Three more arrays of sixty, all zero.
	for (int i = 0; i < 18; ++i)
		expected += Ten("0");
	EXPECT_EQ(text, expected);

	CHEMICAL_REACTION_SETTINGS read(&units);
	FILE_PTR file = Text_File("other lines first\n" + text);
	ASSERT_EQ(read.Read(file.get()), 1);
	EXPECT_EQ(read.sorption_type, 3);
	EXPECT_EQ(read.decay, 1);
	// Read works out reaction itself: it was not in the file, where the second number is decay.
	EXPECT_EQ(read.reaction, 3);
	EXPECT_EQ(read.first_sorption[10], 2.5e-5);
	EXPECT_EQ(read.bulk_density[59], 1700.0);
}

TEST(ChemicalReactionSettings, DamagedSectionsLeaveTheSettingsAsTheyWere)
{
	// Thirty full lines, the five arrays of a sound section. Half of them is 150 values, which
	// ends 30 values into the third array, the second sorption constant. A short line is not
	// filled up from the next: after 7 7 7, value 4 is missing.
	std::string arrays;
	for (int i = 0; i < 30; ++i)
		arrays += Ten("7");
	const struct
	{
		std::string text, why;
	} cases[] = {
		{"no section\n", "no line \"--- CHEMICAL REACTION DATA ---\""},
		{"--- CHEMICAL REACTION DATA ---\n", "the sorption type and reaction flag are missing"},
		{"--- CHEMICAL REACTION DATA ---\n4 0\n" + arrays, "sorption type and reaction flag \"4 0\""},
		{"--- CHEMICAL REACTION DATA ---\n1\n" + arrays, "sorption type and reaction flag \"1\""},
		{"--- CHEMICAL REACTION DATA ---\n1 0x\n" + arrays, "sorption type and reaction flag \"1 0x\""},
		{"--- CHEMICAL REACTION DATA ---\n1 1\n" + arrays.substr(0, arrays.size() / 2),
			"the second sorption constant values end early"},
		{"--- CHEMICAL REACTION DATA ---\n1 1\n7 7 7\n" + arrays, "bulk density value 4 is missing"},
	};
	for (const auto &c : cases)
	{
		MODEL_UNITS units;
		CHEMICAL_REACTION_SETTINGS settings(&units);
		// Together with the update below this makes reaction 1 instead of the default 0, so a
		// failed Read that reset it would show.
		settings.decay = 1;
		settings.Update_Reaction_Flag();
		FILE_PTR file = Text_File(c.text);
		std::string why;
		EXPECT_EQ(settings.Read(file.get(), &why), 0) << c.text;
		EXPECT_EQ(why, c.why);
		EXPECT_EQ(settings.reaction, 1);
		EXPECT_EQ(settings.sorption_type, 0);
		// The arrays in the cases hold 7, so a Read that stored values before the whole section
		// proved sound would fail here.
		EXPECT_EQ(settings.bulk_density[0], 1700.0);
		EXPECT_EQ(settings.bulk_density[5], 1700.0);
	}
}

} // namespace
