// Property records: their exact text lines, reading them back, validity, the schedule
// properties with their multiplier and their older single-line form, and damaged input.
#include "propfix.h"

#include "properties/propdef.h"

#include <functional>
#include <memory>
#include <vector>

namespace {

// The record is held as a callable rather than as text, so it is built and written to a temporary
// file only when the loop calls line(). The name in what is printed on failure, because the
// expected lines alone do not show which kind of record broke.
struct LINE_CASE
{
	const char *what;
	std::function<std::string()> line;
	const char *expected;
};

TEST(PropertyRecords, WriteTheirExactLines)
{
	// The white space before the line end is part of what is compared: conductivity has a tab,
	// storage and chemical reaction a blank, the others nothing. Small numbers switch to a
	// three-digit exponent, so 1e-5 is written as 1e-005, while 2.5e-4 stays 0.00025. A value that
	// was not given is written as -1, and an empty period still writes 0 for its start and stop.
	const LINE_CASE cases[] = {
		{"conductivity ends in a tab", [] { return Written([](FILE *f) { K_PROPERTY(3, 10.0, 10.0, 0.5).Write(f); }); },
			"3 10 10 0.5\t\n"},
		{"storage ends in a blank",
			[] { return Written([](FILE *f) { STORAGE_PROPERTY(2, 1e-5, 0.2, 0.25, 0.3).Write(f); }); },
			"2 1e-005 0.2 0.25 0.3 \n"},
		{"an empty storage record",
			[] { return Written([](FILE *f) { STORAGE_PROPERTY(7).Write(f); }); },
			"7 -1 -1 -1 -1 \n"},
		{"dispersivity", [] { return Written([](FILE *f) { DISPERSIVITY_PROPERTY(1, 12.5).Write(f); }); },
			"1 12.5\n"},
		{"initial concentration", [] { return Written([](FILE *f) { INIT_CONC_PROPERTY(4, 0.0).Write(f); }); },
			"4 0\n"},
		{"chemical reaction ends in a blank",
			[] { return Written([](FILE *f) { CHEMICAL_REACTION_PROPERTY(2, 1.0, 2.0, 1600.0, 1e-3, 0.0).Write(f); }); },
			"2 1 2 1600 0.001 0 \n"},
		{"zone", [] { return Written([](FILE *f) { ZONE_PROPERTY(5).Write(f); }); }, "5\n"},
		{"recharge period: every digit of every value",
			[] { return Written([](FILE *f) { RECHARGE_PERIOD(1, 2.5e-4, 0.0, 365.25).Write(f); }); },
			"1 0.00025 0 365.25\n"},
		{"evapotranspiration period",
			[] { return Written([](FILE *f) { ET_PERIOD(3, 1e-3, 2.0, 10.0, 20.5).Write(f); }); },
			"3 0.001 2 10 20.5\n"},
		{"constant concentration period",
			[] { return Written([](FILE *f) { CONST_CONC_PERIOD(2, 100.0, 0.0, -1.0).Write(f); }); },
			"2 100 0 -1\n"},
		{"an empty period", [] { return Written([](FILE *f) { RECHARGE_PERIOD().Write(f); }); },
			"-1 -1 0 0\n"},
	};
	// line() returns a std::string, so this compares the characters and not two pointers.
	for (const LINE_CASE &c : cases)
		EXPECT_EQ(c.line(), c.expected) << c.what;
}

TEST(PropertyRecords, ReadBackTheirLinesAndIgnoreTrailingText)
{
	{
		// Three-digit and two-digit exponents are mixed in one line: 1.000000e+001 is 10, 2.5e+01
		// is 25 and 5.000000e-001 is 0.5. The tab before the line end must not count as a further
		// value.
		FILE *file = Text_File("3 1.000000e+001 2.5e+01 5.000000e-001\t\nnext line\n");
		K_PROPERTY property(file);
		EXPECT_FALSE(property.Read_Failed());
		EXPECT_EQ(property.number, 3);
		EXPECT_DOUBLE_EQ(property.kx, 10.0);
		EXPECT_DOUBLE_EQ(property.ky, 25.0);
		EXPECT_DOUBLE_EQ(property.kz, 0.5);
		std::fclose(file);
	}
	{
		// Two-digit exponents (files written elsewhere) read the same; "\r\n" too.
		FILE *file = Text_File("2 1.0e-05 0.2 0.25 0.3 \r\n");
		STORAGE_PROPERTY property(file);
		EXPECT_FALSE(property.Read_Failed());
		EXPECT_EQ(property.number, 2);
		EXPECT_DOUBLE_EQ(property.Ss(), 1e-5);
		EXPECT_DOUBLE_EQ(property.Sy(), 0.2);
		EXPECT_DOUBLE_EQ(property.Effective_Porosity(), 0.25);
		EXPECT_DOUBLE_EQ(property.Total_Porosity(), 0.3);
		std::fclose(file);
	}
	{
		// A storage line without its total porosity, or with 0 for it, takes the effective one.
		FILE *file = Text_File("4 1e-5 0.2 0.25\n5 1e-5 0.2 0.25 0\n");
		STORAGE_PROPERTY short_line(file), zero(file);
		for (STORAGE_PROPERTY *property : {&short_line, &zero})
		{
			EXPECT_FALSE(property->Read_Failed());
			EXPECT_DOUBLE_EQ(property->Effective_Porosity(), 0.25);
			EXPECT_DOUBLE_EQ(property->Total_Porosity(), 0.25);
		}
		std::fclose(file);
	}
	{
		// The second record shows that the first consumed its whole line. If "trailing words" were
		// left in the stream, the dispersivity would start there and not at the 7.
		FILE *file = Text_File("2 1 2 1600 0.001 0 trailing words\n7 0.5 remark\n");
		CHEMICAL_REACTION_PROPERTY chemical(file);
		DISPERSIVITY_PROPERTY dispersivity(file);
		EXPECT_FALSE(chemical.Read_Failed());
		EXPECT_DOUBLE_EQ(chemical.bulk_density, 1600.0);
		EXPECT_DOUBLE_EQ(chemical.dissolved_decay, 0.001);
		EXPECT_EQ(dispersivity.number, 7);
		EXPECT_DOUBLE_EQ(dispersivity.value, 0.5);
		std::fclose(file);
	}
	{
		// Values are kept with every digit.
		std::string line = Written([](FILE *f) { K_PROPERTY(1, 1.23456789e-4, 1.0, 2.0).Write(f); });
		FILE *file = Text_File(line);
		K_PROPERTY property(file);
		// An exact comparison, unlike the ones above: a line written with only six significant
		// digits would come back as 0.000123457 and fail here.
		EXPECT_EQ(property.kx, 1.23456789e-4);
		std::fclose(file);
	}
}

TEST(PropertyRecords, ShortLinesAndMissingLinesAreNotRead)
{
	// In order: no line at all, one value too few (Kz is missing), a number that is not numeric,
	// and an empty line. The constructor cannot return a failure, so a caller has to ask
	// Read_Failed() before using the values.
	const char *texts[] = {"", "3 1.0 2.0\n", "x 1 2 3\n", "\n"};
	for (const char *text : texts)
	{
		FILE *file = Text_File(text);
		K_PROPERTY property(file);
		EXPECT_TRUE(property.Read_Failed()) << '"' << text << '"';
		std::fclose(file);
	}
	// Only the total porosity may be left out of a storage line. This one stops after Sy, so the
	// effective porosity is missing too and there is nothing to fall back on.
	FILE *file = Text_File("2 1 2\n");
	STORAGE_PROPERTY storage(file);
	EXPECT_TRUE(storage.Read_Failed());
	std::fclose(file);
	// A zone consists of its number alone, so a line that is too short for the other kinds is
	// complete here.
	file = Text_File("5\n");
	ZONE_PROPERTY zone(file);
	EXPECT_FALSE(zone.Read_Failed());
	EXPECT_EQ(zone.number, 5);
	std::fclose(file);
}

TEST(PropertyRecords, ValidityOfEachKind)
{
	// Is_Valid() runs while the table is being built, and the loop only compares the stored
	// results. In these records -1 stands for unset and 0 is a proper value, with two exceptions:
	// a storage total porosity of 0 and a zone number of 0 are invalid. A chemical reaction is
	// judged by its first constant, so four unset ones after it do no harm, but four set ones do
	// not make up for it.
	struct
	{
		const char *what;
		int valid;
		int expected;
	} cases[] = {
		{"conductivity all set", K_PROPERTY(1, 0.0, 1.0, 2.0).Is_Valid(), 1},
		{"conductivity Kx unset", K_PROPERTY(1, -1.0, 1.0, 2.0).Is_Valid(), 0},
		{"conductivity Kz unset", K_PROPERTY(1, 1.0, 1.0, -1.0).Is_Valid(), 0},
		{"empty conductivity", K_PROPERTY().Is_Valid(), 0},
		{"storage set", STORAGE_PROPERTY(1, 0.0, 0.0, 0.0, 0.3).Is_Valid(), 1},
		{"storage total porosity 0", STORAGE_PROPERTY(1, 0.0, 0.0, 0.0, 0.0).Is_Valid(), 0},
		{"storage Sy unset", STORAGE_PROPERTY(1, 0.0, -1.0, 0.0, 0.3).Is_Valid(), 0},
		{"recharge rate 0", RECHARGE_PERIOD(1, 0.0, 0.0, 1.0).Is_Valid(), 1},
		{"empty recharge period", RECHARGE_PERIOD().Is_Valid(), 0},
		{"ET depth unset", ET_PERIOD(1, 1.0, -1.0, 0.0, 1.0).Is_Valid(), 0},
		{"ET set", ET_PERIOD(1, 1.0, 0.0, 0.0, 1.0).Is_Valid(), 1},
		{"concentration unset", CONST_CONC_PERIOD(1, -1.0, 0.0, 1.0).Is_Valid(), 0},
		{"dispersivity 0", DISPERSIVITY_PROPERTY(1, 0.0).Is_Valid(), 1},
		{"initial concentration unset", INIT_CONC_PROPERTY().Is_Valid(), 0},
		{"chemical first constant set", CHEMICAL_REACTION_PROPERTY(1, 0.0, -1, -1, -1, -1).Is_Valid(), 1},
		{"chemical first constant unset", CHEMICAL_REACTION_PROPERTY(1, -1, 1, 1, 1, 1).Is_Valid(), 0},
		{"zone 1", ZONE_PROPERTY(1).Is_Valid(), 1},
		{"zone 0", ZONE_PROPERTY(0).Is_Valid(), 0},
	};
	for (auto &c : cases)
		EXPECT_EQ(c.valid, c.expected) << c.what;
}

// ---------------------------------------------------------------- schedules

std::vector<std::vector<double>> Periods(RECHARGE_PROPERTY &property)
{
	// The walk uses the property's own cursor, which is why the parameter is not const and why the
	// cursor has moved afterwards. The period number is widened to double so that a period fits in
	// one row: number, rate, start, stop.
	std::vector<std::vector<double>> periods;
	for (RECHARGE_PERIOD *p = property.First(); p; p = property.Next())
		periods.push_back({double(p->number), p->Rate(), p->Start(), p->Stop()});
	return periods;
}

TEST(ScheduleProperties, AStoredMultiplierScalesTheRatesOnceAndIsWrittenAsOne)
{
	// A schedule starts with its number and multiplier before the word Index, then the period
	// count with a marker for the kind, then one line per period.
	FILE *file = Text_File("4 2.500000 Index\n2 rchr entries\n4 1.000000e-003 0.000000 10.000000\n"
						   "4 2.000000e-003 10.000000 20.000000\n");
	RECHARGE_PROPERTY property;
	ASSERT_EQ(property.Read(file), 1);
	std::fclose(file);
	EXPECT_EQ(property.Number(), 4);
	// The multiplier falls back to 1 once the rates hold it. If it stayed at 2.5, writing and
	// reading the property again would scale the rates a second time.
	EXPECT_EQ(property._multiplier, 1.0);
	// The expected rates are computed with the same multiplication as the reader's, so they can be
	// compared exactly: 1e-3 * 2.5 gives the 0.0025 written below.
	EXPECT_EQ(Periods(property),
		(std::vector<std::vector<double>>{{4, 1e-3 * 2.5, 0, 10}, {4, 2e-3 * 2.5, 10, 20}}));
	EXPECT_EQ(Written([&](FILE *f) { property.Write(f); }),
		"4 1 Index\n2 rchr entries\n4 0.0025 0 10\n"
		"4 0.005 10 20\n");
}

TEST(ScheduleProperties, TheEvapotranspirationMultiplierLeavesTheDepths)
{
	// Only the rate is scaled: 4.0e-3 * 0.5 gives 2e-3, while the depth stays 3.0. Period() counts
	// from 1.
	FILE *file = Text_File("2 0.5 Index\n1 evap entries\n2 4.0e-3 3.0 0.0 5.0\n");
	ET_PROPERTY property;
	ASSERT_EQ(property.Read(file), 1);
	std::fclose(file);
	ET_PERIOD *period = property.Period(1);
	ASSERT_NE(period, nullptr);
	EXPECT_DOUBLE_EQ(period->rate, 2e-3);
	EXPECT_DOUBLE_EQ(period->depth, 3.0);
	EXPECT_EQ(property._multiplier, 1.0);

	// For a constant concentration the scaled value is the concentration: 10.0 * 3 gives 30.
	FILE *concentrations = Text_File("6 3 Index\n1 cncn entries\n6 10.0 0.0 5.0\n");
	CONST_CONC_PROPERTY source;
	ASSERT_EQ(source.Read(concentrations), 1);
	std::fclose(concentrations);
	EXPECT_DOUBLE_EQ(source.Period(1)->Concentration(), 30.0);
}

TEST(ScheduleProperties, TheSingleLineFormGivesOnePeriodWithoutStop)
{
	{
		// Without the word Index the line is the whole property: its number and one rate. The
		// period starts at 0, and its stop of -1 means that it has no end.
		FILE *file = Text_File("4 3e-4\n");
		RECHARGE_PROPERTY property;
		ASSERT_EQ(property.Read(file), 1);
		std::fclose(file);
		EXPECT_EQ(property.Number(), 4);
		EXPECT_EQ(Periods(property), (std::vector<std::vector<double>>{{4, 3e-4, 0.0, -1.0}}));
	}
	{
		FILE *file = Text_File("4 3e-4\n");
		CONST_CONC_PROPERTY property;
		ASSERT_EQ(property.Read(file), 1);
		std::fclose(file);
		// The same text gives a recharge property number 4 but a constant concentration property
		// number 3, because this kind is counted from 1 in the old form. The period inside still
		// carries the 4 from the file.
		EXPECT_EQ(property.Number(), 3);
		EXPECT_EQ(property.Count(), 1);
		EXPECT_EQ(property.Period(1)->number, 4);
		EXPECT_DOUBLE_EQ(property.Period(1)->Concentration(), 3e-4);
	}
	{
		// Evapotranspiration has a third number in this form, the depth.
		FILE *file = Text_File("2 1e-3 1.5\n");
		ET_PROPERTY property;
		ASSERT_EQ(property.Read(file), 1);
		std::fclose(file);
		EXPECT_EQ(property.Number(), 2);
		EXPECT_DOUBLE_EQ(property.Period(1)->depth, 1.5);
		EXPECT_EQ(property.Period(1)->Stop(), -1.0);
	}
}

TEST(ScheduleProperties, DamagedPropertiesAreRefusedWithTheirReason)
{
	struct
	{
		// The cases follow the order of reading: property line, count, marker, period lines. The
		// marker must fit the kind, so "evap" is refused for recharge. nan, inf and 1e400, which
		// overflows a double, count as missing numbers. "-3 rchr entries" has no Index and is
		// therefore taken as the single-line form, whose value is not a number.
		const char *text;
		const char *why;
	} cases[] = {
		{"", "the file ends before the property."},
		{"1 1.000000 Index\n", "the file ends before a property's period count."},
		{"1 1.000000 Index\n2 evap entries\n", "a property's period count lacks its entries marker."},
		{"1 1.000000 Index\n2 rchr entries\n1 1e-3 0 1\n", "a property's period line is missing or lacks a number."},
		{"1 1.000000 Index\n1 rchr entries\n1 1e-3 0\n", "a property's period line is missing or lacks a number."},
		{"1 Index\n1 rchr entries\n1 1e-3 0 1\n", "a property's Index line lacks its number or multiplier."},
		{"-3 rchr entries\n", "a property line lacks a number."},
		{"1 1.0 Index\n-1 rchr entries\n", "a property's period count is not a count."},
		{"1 1.0 Index\n1 rchr entries\n1 nan 0 1\n", "a property's period line is missing or lacks a number."},
		{"1 inf\n", "a property line lacks a number."},
		{"1 1e400 Index\n", "a property's Index line lacks its number or multiplier."},
	};
	for (auto &c : cases)
	{
		FILE *file = Text_File(c.text);
		RECHARGE_PROPERTY property;
		std::string why;
		EXPECT_EQ(property.Read(file, &why), 0) << c.text;
		EXPECT_EQ(why, c.why) << c.text;
		std::fclose(file);
	}
}

// The older single-line form numbers constant concentrations from 1; the smallest number
// a file can hold has no property before it.
TEST(ScheduleProperties, ASingleLineNumberOutOfRangeIsRefused)
{
	// The old form subtracts one from the number, and -2147483648 - 1 does not fit in a 32-bit
	// int, so the line has to be refused before the subtraction.
	FILE *file = Text_File("-2147483648 1.0\n");
	CONST_CONC_PROPERTY property;
	std::string why;
	EXPECT_EQ(property.Read(file, &why), 0);
	EXPECT_EQ(why, "a property line's number is out of range.");
	std::fclose(file);
}

TEST(ScheduleProperties, ACopyOwnsCopiesOfEveryPeriod)
{
	// The original lives on the heap so that it can be destroyed before the copy is used. If the
	// copy shared its periods, writing it below would read freed memory.
	auto original = std::make_unique<ET_PROPERTY>();
	original->Set_Number(3);
	original->_multiplier = 2.0;
	original->Add(new ET_PERIOD(3, 1e-3, 2.0, 0.0, 10.0));
	original->Add(new ET_PERIOD(3, 2e-3, 2.5, 10.0, 20.0));
	ET_PROPERTY copy(*original);
	original.reset();
	EXPECT_EQ(copy.Number(), 3);
	// A multiplier set directly is carried along and written as it is, beside unscaled rates. It
	// is reading that folds the multiplier into the rates, not writing.
	EXPECT_EQ(copy._multiplier, 2.0);
	EXPECT_EQ(Written([&](FILE *f) { copy.Write(f); }),
		"3 2 Index\n2 evap entries\n3 0.001 2 0 10\n"
		"3 0.002 2.5 10 20\n");
}

TEST(ScheduleProperties, WritingLeavesTheCursorWhereItWas)
{
	RECHARGE_PROPERTY property;
	property.Set_Number(1);
	// Three periods with the cursor on the middle one: a Write that left the cursor at either end
	// of the list would show up as a position other than 2.
	for (int i = 0; i < 3; ++i)
		property.Add(new RECHARGE_PERIOD(1, i, i, i + 1));
	property.Go_To(2);
	Written([&](FILE *f) { property.Write(f); });
	EXPECT_EQ(property.Position(), 2);
}

} // namespace
