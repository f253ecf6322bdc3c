/*
 * Checks UNIT_CONVERTER, which turns values between the units a user picks and those of the model.
 * The converter is built on a pointer to a MODEL_UNITS record and goes by what the record holds at
 * the time of each call, so the tests change the record between calls. Known factors are checked
 * first in both directions, then the pairs of units by round trip, and last the indices outside
 * the tables: some leave the value alone, others end the program with a line in the log.
 */
#include "core/unitconv.h"
#include "core/gvassert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

// Length 0 is the metre and 1 the foot; time 0 is the second, 3 the day and 4 the year. The other
// fields keep what a new record holds.
MODEL_UNITS Units(int length, int time)
{
	MODEL_UNITS u;
	u.length = length;
	u.time = time;
	return u;
}

TEST(UnitConverter, EdgeCasesOfEachQuantity)
{
	// 1 GPM in a foot-day model is 1440 gallons a day, and over 7.48 gallons to the cubic foot
	// about 192.5 ft3/d. 1 mg/L is 0.001 kg in a cubic metre, and times 0.02832 m3 to the cubic
	// foot 2.832e-5 kg/ft3. A mass and concentration of -1 mean no unit is chosen, and the value
	// passes unchanged.
	struct Case
	{
		const char *what;
		int length, time, pumping, conductivity, recharge, mass, concentration;
		int quantity; // 0 pumping, 1 conductivity, 2 recharge, 3 concentration
		double user, internal;
	} cases[] = {
		{"m3/d in metre-day model", 0, 3, 0, 1, 1, -1, -1, 0, 100.0, 100.0},
		{"GPM in foot-day model", 1, 3, 2, 1, 1, -1, -1, 0, 1.0, 1440.0 / 7.48},
		{"GPD in foot-day model", 1, 3, 3, 1, 1, -1, -1, 0, 7.48, 1.0},
		{"ft3/d in metre-day model", 0, 3, 1, 1, 1, -1, -1, 0, 1.0, 0.02832},
		{"m/d in metre-second model", 0, 0, 0, 3, 1, -1, -1, 1, 86.4, 0.001},
		{"m/d in foot-day model", 1, 3, 0, 3, 1, -1, -1, 1, 1.0, 1.0 / 0.3048},
		{"cm/s in metre-day model", 0, 3, 0, 0, 1, -1, -1, 1, 1.0, 864.0},
		{"ft/d in metre-day model", 0, 3, 0, 2, 1, -1, -1, 1, 1.0, 0.3048},
		{"in/yr in metre-day model", 0, 3, 0, 1, 0, -1, -1, 2, 12.0, 0.3048 / 365.0},
		{"mm/yr in metre-year model", 0, 4, 0, 1, 1, -1, -1, 2, 1.0, 0.001},
		{"mg/L kilogram foot model", 1, 3, 0, 1, 1, 0, 1, 3, 1.0, 2.832e-5},
		{"ug/L kilogram metre model", 0, 3, 0, 1, 1, 0, 0, 3, 1.0, 1e-6},
		{"mg/L pound metre model", 0, 3, 0, 1, 1, 1, 1, 3, 1.0, 2.205e-3},
		{"concentration not chosen", 0, 3, 0, 1, 1, -1, -1, 3, 5.0, 5.0},
	};
	for (const Case &c : cases)
	{
		MODEL_UNITS u = Units(c.length, c.time);
		u.pumping_rate = c.pumping;
		u.conductivity = c.conductivity;
		u.recharge = c.recharge;
		u.mass = c.mass;
		u.concentration = c.concentration;
		UNIT_CONVERTER conv(&u);
		double in = 0.0, back = 0.0;
		switch (c.quantity)
		{
		case 0:
			in = conv.Pumping_Rate_To_Internal(c.user);
			back = conv.Pumping_Rate_To_User(in);
			break;
		case 1:
			in = conv.Conductivity_To_Internal(c.user);
			back = conv.Conductivity_To_User(in);
			break;
		case 2:
			in = conv.Recharge_To_Internal(c.user);
			back = conv.Recharge_To_User(in);
			break;
		default:
			in = conv.Concentration_To_Internal(c.user);
			back = conv.Concentration_To_User(in);
			break;
		}
		// The round trip alone would also pass with the same wrong factor in both directions, so
		// the internal value is checked by itself.
		EXPECT_DOUBLE_EQ(in, c.internal) << c.what;
		EXPECT_DOUBLE_EQ(back, c.user) << c.what;
	}
}

TEST(UnitConverter, EveryUnitPairRoundTrips)
{
	MODEL_UNITS u;
	UNIT_CONVERTER conv(&u);
	const double value = 123.456;
	// The record's own fields are the loop counters, and the converter sees each step through its
	// pointer: 2 lengths by 5 times by 4 + 5 + 5 + 9 units make 230 round trips.
	for (u.length = 0; u.length < 2; ++u.length)
		for (u.time = 0; u.time < 5; ++u.time)
		{
			// The tolerance is relative, about 1.2e-11 here, since multiplying by a factor and
			// dividing it out again may round. The loop leaves pumping_rate at 4, which does not
			// matter to the other quantities.
			for (u.pumping_rate = 0; u.pumping_rate < 4; ++u.pumping_rate)
				EXPECT_NEAR(conv.Pumping_Rate_To_User(conv.Pumping_Rate_To_Internal(value)), value, value * 1e-13)
					<< u.length << ' ' << u.time << ' ' << u.pumping_rate;
			for (u.conductivity = 0; u.conductivity < 5; ++u.conductivity)
				EXPECT_NEAR(conv.Conductivity_To_User(conv.Conductivity_To_Internal(value)), value, value * 1e-13)
					<< u.length << ' ' << u.time << ' ' << u.conductivity;
			for (u.recharge = 0; u.recharge < 5; ++u.recharge)
				EXPECT_NEAR(conv.Recharge_To_User(conv.Recharge_To_Internal(value)), value, value * 1e-13)
					<< u.length << ' ' << u.time << ' ' << u.recharge;
			for (u.mass = -1; u.mass < 2; ++u.mass)
				for (u.concentration = -1; u.concentration < 2; ++u.concentration)
					EXPECT_NEAR(conv.Concentration_To_User(conv.Concentration_To_Internal(value)), value,
					            value * 1e-13)
						<< u.length << ' ' << u.mass << ' ' << u.concentration;
		}
}

TEST(UnitConverter, ConversionFollowsLaterChangesOfTheRecord)
{
	MODEL_UNITS u = Units(0, 3);
	UNIT_CONVERTER conv(&u);
	EXPECT_DOUBLE_EQ(conv.Pumping_Rate_To_Internal(10.0), 10.0);
	u.length = 1;
	// The same converter now works for a foot model: 10 m3/d become about 353.1 ft3/d.
	EXPECT_DOUBLE_EQ(conv.Pumping_Rate_To_Internal(10.0), 10.0 / 0.02832);
}

TEST(UnitConverter, YearGallonAndPound)
{
	MODEL_UNITS u = Units(0, 3);
	UNIT_CONVERTER conv(&u);
	// Time_Factor_To goes from the model's time, here days, to the named unit, and
	// Time_Factor_From goes back. A year is 365 days, with no leap days.
	EXPECT_DOUBLE_EQ(conv.Time_Factor_To(UNIT_CONVERTER::YEAR, 365.0), 1.0);
	EXPECT_DOUBLE_EQ(conv.Time_Factor_From(UNIT_CONVERTER::YEAR, 1.0), 365.0);
	EXPECT_DOUBLE_EQ(conv.Time_Factor_To(UNIT_CONVERTER::MINUTE, 1.0), 1440.0);
	// Compared exactly and not to 1.0: the function multiplies by the rounded reciprocal of 7.48,
	// and the product need not be exactly 1.
	EXPECT_EQ(UNIT_CONVERTER::Gal_To_Cubic_Ft(7.48), 7.48 * (1.0 / 7.48));
	EXPECT_DOUBLE_EQ(UNIT_CONVERTER::Cubic_Ft_To_Gal(1.0), 7.48);
	EXPECT_DOUBLE_EQ(UNIT_CONVERTER::Lb_To_Kg(2.205), 1.0);
	EXPECT_DOUBLE_EQ(UNIT_CONVERTER::Kg_To_Lb(1.0), 2.205);
	EXPECT_DOUBLE_EQ(UNIT_CONVERTER::Cubic_M_To_Cubic_Ft(0.02832), 1.0);
	EXPECT_DOUBLE_EQ(UNIT_CONVERTER::Ft_To_M(1.0), 0.3048);
	EXPECT_DOUBLE_EQ(UNIT_CONVERTER::M_To_Ft(0.3048), 1.0);
	EXPECT_DOUBLE_EQ(UNIT_CONVERTER::Times_1000(2.5), 2500.0);
	EXPECT_DOUBLE_EQ(UNIT_CONVERTER::Over_1000(2500.0), 2.5);
	EXPECT_DOUBLE_EQ(UNIT_CONVERTER::Metric_To_M(UNIT_CONVERTER::KILOMETRE, 2.0), 2000.0);
	EXPECT_DOUBLE_EQ(UNIT_CONVERTER::M_To_Metric(UNIT_CONVERTER::MICROMETRE, 2.0), 2e6);
	EXPECT_DOUBLE_EQ(UNIT_CONVERTER::Imperial_To_Ft(UNIT_CONVERTER::MILE, 1.0), 5280.0);
	EXPECT_DOUBLE_EQ(UNIT_CONVERTER::Ft_To_Imperial(UNIT_CONVERTER::INCH, 1.0), 12.0);
}

TEST(UnitConverter, IndicesOutsideTablesLeaveValues)
{
	MODEL_UNITS u = Units(0, 3);
	UNIT_CONVERTER conv(&u);
	u.pumping_rate = 9;
	EXPECT_EQ(conv.Pumping_Rate_To_Internal(3.0), 3.0);
	EXPECT_EQ(conv.Pumping_Rate_To_User(3.0), 3.0);
	u.pumping_rate = 2;
	u.length = 7;
	// Unit 2 is gallons a minute. The step from minutes to days still applies, but length 7 has no
	// volume step, so the result is 1440 and not 192.5. The way back leaves its value whole.
	EXPECT_DOUBLE_EQ(conv.Pumping_Rate_To_Internal(1.0), 1440.0); // time step only
	EXPECT_EQ(conv.Pumping_Rate_To_User(3.0), 3.0);
	u.length = 0;
	u.recharge = 8;
	// An unknown recharge unit passes unchanged on the way to the user. On the way to internal
	// units it ends the program, as the death test below shows.
	EXPECT_EQ(conv.Recharge_To_User(3.0), 3.0);
	u.time = 9; // never read outside the time table
	EXPECT_EQ(conv.Time_Factor_To(UNIT_CONVERTER::DAY, 3.0), 3.0);
	EXPECT_EQ(conv.Time_Factor_From(UNIT_CONVERTER::DAY, 3.0), 3.0);
	EXPECT_EQ(UNIT_CONVERTER::Metric_To_M(5, 3.0), 3.0);
	EXPECT_EQ(UNIT_CONVERTER::Imperial_To_Ft(-1, 3.0), 3.0);
}

// EXPECT_EXIT runs its statement in a child process. The child inherits GVTEMP and leaves its
// message in gvdr.log there, which is how the parent can read it after the child has ended.
class UnitConverterDeathTest : public testing::Test
{
protected:
	void SetUp() override
	{
		temp = std::filesystem::temp_directory_path() / ("gv_unitconv_test_" + std::to_string(getpid()));
		std::filesystem::create_directories(temp);
		// The log is appended to, so lines from before would spoil the count of four at the end.
		std::filesystem::remove(temp / "gvdr.log");
		setenv("GVTEMP", temp.c_str(), 1);
	}
	void TearDown() override { unsetenv("GVTEMP"); }
	std::string Log()
	{
		std::ifstream log(temp / "gvdr.log");
		std::stringstream text;
		text << log.rdbuf();
		return text.str();
	}
	std::filesystem::path temp;
};

TEST_F(UnitConverterDeathTest, UnknownIndicesAreInternalErrors)
{
	MODEL_UNITS u = Units(0, 3);
	UNIT_CONVERTER conv(&u);
	u.conductivity = 5;
	EXPECT_EXIT(conv.Conductivity_To_Internal(1.0), testing::ExitedWithCode(127), "");
	// Each index is put back in range before the next one is spoiled, so that an exit has a single
	// cause.
	u.conductivity = 1;
	u.recharge = -1;
	EXPECT_EXIT(conv.Recharge_To_Internal(1.0), testing::ExitedWithCode(127), "");
	u.recharge = 1;
	// A length of 2 ends the program for concentrations in both directions, whereas pumping rates
	// above accept even 7.
	u.length = 2;
	EXPECT_EXIT(conv.Concentration_To_Internal(1.0), testing::ExitedWithCode(127), "");
	EXPECT_EXIT(conv.Concentration_To_User(1.0), testing::ExitedWithCode(127), "");
	std::string log = Log();
	// The prefix is 19 characters long with its last blank. The line number after it is left out
	// of the comparison, so edits to unitconv.cpp do not break the test.
	EXPECT_EQ(log.substr(0, 19), "FALSE unitconv.cpp ");
	// One line for each of the four exits above.
	EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 4);
}

} // namespace
