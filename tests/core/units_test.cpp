/*
 * Sends short texts through a temporary file into MODEL_UNITS::Read and compares the resulting
 * record, return value and error text with what is expected. The record holds seven units: the
 * first four have a line each and the last three share the fifth. Read answers 1 when it takes a
 * record and 0 when it refuses one. The later tests look up unit names, both for the record's own
 * units and for units passed as arguments.
 */
#include "core/units.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Runs Read on the given text as a file.
int Read_Text(MODEL_UNITS &units, const std::string &text)
{
	FILE *file = tmpfile();
	std::fputs(text.c_str(), file);
	// Besides going back to the start, this is the positioning call that C requires between
	// writing to a stream and reading from it.
	std::rewind(file);
	int result = units.Read(file);
	std::fclose(file);
	return result;
}

std::string Written(const MODEL_UNITS &units)
{
	FILE *file = tmpfile();
	units.Write(file);
	std::rewind(file);
	std::string text;
	// The byte is held in an int so that EOF stays distinct from a byte of 0xFF.
	for (int c; (c = std::fgetc(file)) != EOF;)
		text += static_cast<char>(c);
	std::fclose(file);
	return text;
}

// A snapshot of the seven units in the order the record stores them, so that one comparison covers
// the whole record and a changed neighbour can't go unnoticed.
struct Fields
{
	int length, time, pumping_rate, conductivity, recharge, mass, concentration;
	bool operator==(const Fields &) const = default;
};

Fields Fields_Of(const MODEL_UNITS &u)
{
	return {u.length, u.time, u.pumping_rate, u.conductivity, u.recharge, u.mass, u.concentration};
}

// GoogleTest finds this by argument-dependent lookup and prints the units in a failure message
// instead of raw bytes.
void PrintTo(const Fields &f, std::ostream *os)
{
	*os << f.length << ' ' << f.time << ' ' << f.pumping_rate << ' ' << f.conductivity << ' ' << f.recharge << ' '
	    << f.mass << ' ' << f.concentration;
}

TEST(ModelUnits, NewRecordWritesAndReadsBack)
{
	MODEL_UNITS units;
	EXPECT_EQ(Written(units), "0\n3\n0\n1\n1 -1 -1\n");
	MODEL_UNITS back;
	// These two differ from a new record's 0 and -1, so the comparison holds only if Read really
	// overwrites them.
	back.length = 1;
	back.mass = 0;
	ASSERT_EQ(Read_Text(back, Written(units)), 1);
	EXPECT_EQ(Fields_Of(back), (Fields{0, 3, 0, 1, 1, -1, -1}));
}

TEST(ModelUnits, ReadsOlderAndShorterRecords)
{
	struct Case
	{
		const char *text;
		Fields want;
	} cases[] = {
		// Before mass and concentration existed: the recharge unit alone.
		{"1\n2\n3\n4\n2\n", {1, 2, 3, 4, 2, -1, -1}},
		{"1\n2\n3\n4\n2 1\n", {1, 2, 3, 4, 2, 1, -1}},
		{"1\n2\n3\n4\n2   1 0\n", {1, 2, 3, 4, 2, 1, 0}},
		// A file that ends after the fourth line, or a blank fifth line, keeps the last three.
		{"1\n2\n3\n4\n", {1, 2, 3, 4, 4, 1, 0}},
		{"1\n2\n3\n4\n   \n", {1, 2, 3, 4, 4, 1, 0}},
		// Tabs separate the last line's units as blanks do.
		{"0\n2\n3\n4\n2\t1\n", {0, 2, 3, 4, 2, 1, -1}},
		{"1\r\n2\r\n3\r\n4\r\n2 0 1\r\n", {1, 2, 3, 4, 2, 0, 1}},
	};
	for (const Case &c : cases)
	{
		MODEL_UNITS units;
		// The last three units start away from a new record's 1, -1, -1, which tells two outcomes
		// apart: a fifth line of "2" gives 2, -1, -1, while a blank or absent one leaves 4, 1, 0.
		units.recharge = 4;
		units.mass = 1;
		units.concentration = 0;
		EXPECT_EQ(Read_Text(units, c.text), 1) << c.text;
		EXPECT_EQ(Fields_Of(units), c.want) << c.text;
	}
}

TEST(ModelUnits, RefusesUnknownUnitsAndKeepsRecord)
{
	struct Case
	{
		const char *text;
		const char *error;
	} cases[] = {
		{"2\n3\n0\n1\n1\n", "Unknown length unit 2 in the model units"},
		{"0\n5\n0\n1\n1\n", "Unknown time unit 5 in the model units"},
		{"0\n3\n4\n1\n1\n", "Unknown pumping rate unit 4 in the model units"},
		{"0\n3\n0\n7\n1\n", "Unknown conductivity unit 7 in the model units"},
		{"0\n3\n0\n-1\n1\n", "Unknown conductivity unit -1 in the model units"},
		{"0\n3\n0\n1\n9\n", "Unknown recharge unit 9 in the model units"},
		{"0\n3\n0\n1\n1 2\n", "Unknown mass unit 2 in the model units"},
		{"0\n3\n0\n1\n1 0 -2\n", "Unknown concentration unit -2 in the model units"},
		{"0\n3\n0\n", "The units record ends too early"},
		// A unit that is not a whole number, all of it, is refused, never read as 0 or as
		// its leading digits.
		{"x\n3\n0\n1\n1\n", "The length unit \"x\" is not a number"},
		{"0\n3x\n0\n1\n1\n", "The time unit \"3x\" is not a number"},
		{"0\n3\n\n1\n1\n", "The pumping rate unit \"\" is not a number"},
		{"0\n3\n0\n1.5\n1\n", "The conductivity unit \"1.5\" is not a number"},
		{"0\n3\n0\n1\n1x0\n", "The recharge unit \"1x0\" is not a number"},
		{"0\n3\n0\n1\n1 abc\n", "The mass unit \"abc\" is not a number"},
		{"0\n3\n0\n1\n1 0 1.2.3\n", "The concentration unit \"1.2.3\" is not a number"},
	};
	for (const Case &c : cases)
	{
		MODEL_UNITS units;
		// Most texts below begin with a valid length of 0, so a Read that stored units before
		// checking the later ones would turn this 1 into 0.
		units.length = 1;
		EXPECT_EQ(Read_Text(units, c.text), 0) << c.text;
		EXPECT_STREQ(units.Read_Error(), c.error);
		EXPECT_EQ(Fields_Of(units), (Fields{1, 3, 0, 1, 1, -1, -1})) << c.text;
	}
}

TEST(ModelUnits, ReadLeavesFileAfterRecord)
{
	// The sixth line belongs to whatever follows the record. Read has to consume the fifth line
	// with its line end and nothing beyond it, so that the next fgets starts at "1.500000".
	FILE *file = tmpfile();
	std::fputs("1\n3\n2\n2\n0 1 1\n1.500000\n", file);
	std::rewind(file);
	MODEL_UNITS units;
	ASSERT_EQ(units.Read(file), 1);
	char rest[32] = {};
	ASSERT_NE(std::fgets(rest, sizeof rest, file), nullptr);
	EXPECT_STREQ(rest, "1.500000\n");
	std::fclose(file);
}

TEST(ModelUnits, Names)
{
	MODEL_UNITS u;
	// Without an argument the record's own unit is named; with one, that unit is. A number past
	// the last unit gives null.
	EXPECT_STREQ(u.Length_Name(), "m");
	EXPECT_STREQ(u.Length_Name(1), "ft");
	EXPECT_EQ(u.Length_Name(2), nullptr);
	// The superscript is the single byte B3, as in Windows-1252, not a UTF-8 pair.
	const char *pumping[] = {"m\xB3/d", "ft\xB3/d", "GPM", "GPD"};
	const char *conductivity[] = {"cm/s", "m/s", "ft/d", "m/d", "ft/s"};
	const char *recharge[] = {"in/yr", "mm/yr", "m/d", "ft/d", "ft/s"};
	for (int i = 0; i < 5; ++i)
	{
		EXPECT_STREQ(u.Conductivity_Name(i), conductivity[i]);
		EXPECT_STREQ(u.Recharge_Name(i), recharge[i]);
		// There are four pumping rate units but five of the others, so index 4 would run past the
		// array.
		if (i < 4)
		{
			EXPECT_STREQ(u.Pumping_Rate_Name(i), pumping[i]);
		}
	}
	EXPECT_EQ(u.Pumping_Rate_Name(4), nullptr);
	EXPECT_EQ(u.Conductivity_Name(5), nullptr);
	EXPECT_STREQ(u.Conductivity_Name(), "m/s");
	EXPECT_STREQ(u.Recharge_Name(), "mm/yr");
	EXPECT_STREQ(u.Pumping_Rate_Name(), "m\xB3/d");

	// Mass and concentration are -1 in a new record, meaning no unit is set, and so have no name.
	EXPECT_EQ(u.Mass_Name(), nullptr);
	EXPECT_EQ(u.Concentration_Name(0), nullptr);
	EXPECT_EQ(u.Concentration_Name(1), nullptr);
	EXPECT_STREQ(u.Mass_Name(0), "Kg");
	EXPECT_STREQ(u.Mass_Name(1), "lb");
	// Here the argument picks the form, not the unit: 1 gives the long name, 0 and -1 the short
	// one. The unit itself comes from the field.
	u.concentration = 0;
	EXPECT_STREQ(u.Concentration_Name(1), "micrograms/liter");
	EXPECT_STREQ(u.Concentration_Name(0), "\xB5g/L");
	u.concentration = 1;
	EXPECT_STREQ(u.Concentration_Name(1), "milligrams/liter");
	EXPECT_STREQ(u.Concentration_Name(-1), "mg/L");

	EXPECT_STREQ(MODEL_UNITS::Fixed_Name_1(), "/");
	EXPECT_STREQ(MODEL_UNITS::Fixed_Name_2(), "\xB2");
	EXPECT_STREQ(MODEL_UNITS::Fixed_Name_3(), "\xB3");
}

TEST(ModelUnits, TimeNamesByLongestLength)
{
	// One row for each time unit, one column for each length limit. "hour" needs four characters,
	// so a limit of 3 still gives "hr", while "day" fits and replaces "dy". A limit of -1 means
	// none.
	const char *want[5][3] = {
		// n = 2, n = 3, n = -1
		{"s", "sec", "sec"},
		{"min", "min", "min"},
		{"hr", "hr", "hour"},
		{"dy", "day", "day"},
		{"yr", "yr", "year"},
	};
	MODEL_UNITS u;
	for (int t = 0; t < 5; ++t)
	{
		u.time = t;
		EXPECT_STREQ(u.Time_Name(2), want[t][0]);
		EXPECT_STREQ(u.Time_Name(3), want[t][1]);
		EXPECT_STREQ(u.Time_Name(-1), want[t][2]);
		// A limit beyond the longest name acts as no limit.
		EXPECT_STREQ(u.Time_Name(10), want[t][2]);
	}
	// Setting the field directly gets past the check in Read, which refuses 5.
	u.time = 5;
	EXPECT_EQ(u.Time_Name(2), nullptr);
	EXPECT_EQ(u.Time_Name(-1), nullptr);
}

} // namespace
