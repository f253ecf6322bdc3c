// The budget readers on listings the engines wrote (a fixture kept from a run, and a fresh run
// of the real engines when they are at hand), the texts of the budget windows, and listings
// that are not the engines'.
#include "results/zb_out.h"
#include "results/zb_res.h"

#include "core/units.h"
#include "tests/core/childwait.h"
#include "tests/core/tempfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Reads a zone listing from disk for the tests below. EXPECT is used because ASSERT needs a
// function returning void. A refused listing is therefore recorded as a failure and the list still
// returned, so callers must check its size before indexing.
std::vector<ZONE_BUDGET_TIME> Zones_Of(const std::string &path)
{
	std::ifstream in(path);
	std::vector<ZONE_BUDGET_TIME> times;
	EXPECT_EQ(Parse_Zone_Budget(in, times), "");
	return times;
}

// Two zones of a row of three cells: 50 flows from zone 1 to zone 2 through the constant heads.
void Expect_Tiny_Zones(const std::vector<ZONE_BUDGET_TIME> &times)
{
	// An ASSERT here leaves only this helper and the calling test runs on. It still has to come
	// first, since the indexing below would read past the end of an empty list.
	ASSERT_EQ(times.size(), 1u);
	EXPECT_EQ(times[0].time_step, 1);
	EXPECT_EQ(times[0].stress_period, 1);
	ASSERT_EQ(times[0].zones.size(), 2u);
	const ZONE_BUDGET_RECORD &one = times[0].zones[0];
	EXPECT_EQ(one.zone, 1);
	// Exact comparison is sound here: 50 and 0 have exact binary values, so no rounding margin is
	// needed.
	EXPECT_EQ(one.in.constant_head, 50.0);
	EXPECT_EQ(one.out.constant_head, 0.0);
	ASSERT_EQ(one.in_zones.size(), 1u);
	// The same exchange is seen from both sides: the 50 that leaves zone 1 for zone 2 must come
	// back below as the 50 that zone 2 receives from zone 1. A reader that swapped source and
	// target would fail one of the two.
	EXPECT_EQ(one.in_zones[0].zone, 2);
	EXPECT_EQ(one.in_zones[0].flow, 0.0);
	ASSERT_EQ(one.out_zones.size(), 1u);
	EXPECT_EQ(one.out_zones[0].zone, 2);
	EXPECT_EQ(one.out_zones[0].flow, 50.0);
	EXPECT_EQ(one.total_in, 50.0);
	EXPECT_EQ(one.total_out, 50.0);
	EXPECT_EQ(one.in_minus_out, 0.0);
	const ZONE_BUDGET_RECORD &two = times[0].zones[1];
	EXPECT_EQ(two.zone, 2);
	EXPECT_EQ(two.out.constant_head, 50.0);
	ASSERT_EQ(two.in_zones.size(), 1u);
	EXPECT_EQ(two.in_zones[0].zone, 1);
	EXPECT_EQ(two.in_zones[0].flow, 50.0);
}

TEST(ZoneBudgetReader, ReadsTheListingOfARun)
{
	Expect_Tiny_Zones(Zones_Of(GV_TEST_DATA "/zbud_out/site.ZOT"));

	std::ifstream in(GV_TEST_DATA "/zbud_out/site.lst");
	std::vector<MASS_BALANCE_RECORD> records;
	ASSERT_EQ(Parse_Mass_Balance(in, records), "");
	ASSERT_EQ(records.size(), 1u);
	EXPECT_EQ(records[0].time_step, 1);
	EXPECT_EQ(records[0].stress_period, 1);
	// A budget line carries two columns, the cumulative volume and the rate of the step. The
	// fixture has 5000 in one and 50 in the other, so mixed up columns show at once.
	EXPECT_EQ(records[0].cumulative.in.constant_head, 5000.0);
	EXPECT_EQ(records[0].rates.in.constant_head, 50.0);
	EXPECT_EQ(records[0].cumulative.total_out, 5000.0);
	EXPECT_EQ(records[0].rates.total_out, 50.0);
	EXPECT_EQ(records[0].rates.percent_discrepancy, 0.0);
}

// Times follow one another; the zones of one time gather under it. Fortran's three-digit
// exponent without its "E" reads as a number.
TEST(ZoneBudgetReader, GathersZonesUnderTheirTimes)
{
	// This text is a printf format: the three %d take zone, step and period in that order, and a
	// literal percent sign added to it would have to be doubled. The storage value does not fit
	// the printed totals, so the test also shows that totals are read, not summed from the terms.
	std::string zone = "     Flow Budget for Zone  %d at Time Step  %d of Stress Period  %d\n"
					   "             IN:\n             ---\n                     STORAGE =   0.12500+101\n"
					   "                          Total IN =    1.0\n             OUT:\n             ----\n"
					   "                         Total OUT =    2.0\n                          IN - OUT =   -1.0\n"
					   "               Percent Discrepancy =              -66.67\n";
	std::string text = "heading\n";
	// Four blocks make three times. The first two share step 1 of period 1 and become two zones of
	// one time; the third differs in its step. The fourth repeats step 1 but in period 2, so the
	// step alone must not decide which time a block belongs to.
	for (auto [z, step, period] : {std::tuple{1, 1, 1}, {2, 1, 1}, {1, 2, 1}, {1, 1, 2}})
	{
		char buffer[1024];
		std::snprintf(buffer, sizeof buffer, zone.c_str(), z, step, period);
		text += buffer;
	}
	std::istringstream in(text);
	std::vector<ZONE_BUDGET_TIME> times;
	ASSERT_EQ(Parse_Zone_Budget(in, times), "");
	ASSERT_EQ(times.size(), 3u);
	EXPECT_EQ(times[0].zones.size(), 2u);
	EXPECT_EQ(times[1].time_step, 2);
	EXPECT_EQ(times[2].stress_period, 2);
	// The field 0.12500+101 means 0.125 times ten to the 101st. Reading it only up to the plus
	// sign would give 0.125.
	EXPECT_DOUBLE_EQ(times[2].zones[0].in.storage, 0.125e101);
	EXPECT_EQ(times[2].zones[0].total_out, 2.0);
	EXPECT_EQ(times[2].zones[0].in_minus_out, -1.0);
	// The printed figures agree with each other: 1 in less 2 out is -1, and -1 over the mean of
	// 1.5 is -66.67 percent.
	EXPECT_EQ(times[2].zones[0].percent_discrepancy, -66.67);
}

// A period of 1000 time steps or more: the listing prints the step of a budget as stars, and
// the solver's line of the step says which it is; a period printed as stars is the heading's.
TEST(ZoneBudgetReader, AStepPrintedAsStarsIsTheSolversStep)
{
	// No space stands before either %s because the callers pass fields of three characters, padded
	// on the left. A field full of stars thus touches the word before it, as in STEP***.
	const std::string budget = "  VOLUMETRIC BUDGET FOR ENTIRE MODEL AT END OF TIME STEP%s IN STRESS PERIOD%s\n";
	auto line = [&](const char *step, const char *period) {
		char buffer[256];
		std::snprintf(buffer, sizeof buffer, budget.c_str(), step, period);
		return std::string(buffer);
	};
	// Steps 1200 and 1500 fill their four columns, so the number follows STEP without a space. The
	// solver line comes in two wordings, and both must supply the step for the starred budget
	// after it. In the last budget the step is printed and the period is starred, so the period
	// has to come from the heading of period 2.
	std::istringstream in(" STRESS PERIOD NO.   1, LENGTH =   1.000000\n"
						  "     1 ITERATIONS FOR TIME STEP 998 IN STRESS PERIOD  1\n" + line("998", "  1") +
						  "     2 ITERATIONS FOR TIME STEP1200 IN STRESS PERIOD  1\n" + line("***", "  1") +
						  "     1 CALLS TO PCG ROUTINE FOR TIME STEP1500 IN STRESS PERIOD  1\n" + line("***", "  1") +
						  " STRESS PERIOD NO.   2, LENGTH =   1.000000\n"
						  "     1 ITERATIONS FOR TIME STEP   3 IN STRESS PERIOD  2\n" + line("  3", "***"));
	std::vector<MASS_BALANCE_RECORD> records;
	ASSERT_EQ(Parse_Mass_Balance(in, records), "");
	std::vector<std::pair<int, int>> read;
	for (const MASS_BALANCE_RECORD &record : records)
		read.emplace_back(record.stress_period, record.time_step);
	EXPECT_EQ(read, (std::vector<std::pair<int, int>>{{1, 998}, {1, 1200}, {1, 1500}, {2, 3}}));

	// Without a solver's line the step cannot be told.
	std::istringstream alone(line("***", "  1"));
	EXPECT_EQ(Parse_Mass_Balance(alone, records),
		"line 1 shows time step as asterisks: the engine's format could not hold its value");
}

// A listing that is not the engine's stops the reader at the line at fault and names the field;
// what the caller held stays.
TEST(ZoneBudgetReader, MalformedListingsAreRefusedByLineAndField)
{
	const std::string header = "     Flow Budget for Zone  1 at Time Step  1 of Stress Period  1\n";
	const std::string in_block = "             IN:\n             ---\n";
	// Each row pairs a listing with the exact message expected. The rows cover missing fields, a
	// zero step, numbers too large for their type, stars, and digits with stray characters behind
	// them, such as 4x, which must not pass as 4.
	struct CASE
	{
		std::string text, error;
	} cases[] = {
		{"     Flow Budget for Zone\n", "line 1 has no readable zone number"},
		{"     Flow Budget for Zone 99999 at Time Step 1 of Stress Period 1\n", "line 1 has no readable zone number"},
		{"     Flow Budget for Zone  1 at Time Step 0 of Stress Period 1\n", "line 1 has no readable time step"},
		{"     Flow Budget for Zone  1 at Time Step 1 of Stress Period\n", "line 1 has no readable stress period"},
		{"     Flow Budget for Zone  1 at Time Step 99999999999 of Stress Period 1\n", "line 1 has no readable time step"},
		{"     Flow Budget for Zone  1 at Time Step*** of Stress Period  1\n",
			"line 1 shows time step as asterisks: the engine's format could not hold its value"},
		{"     Flow Budget for Zone  1 at Time Step  1 of Stress Period***\n",
			"line 1 shows stress period as asterisks: the engine's format could not hold its value"},
		{header + in_block + "   STORAGE = **********\n",
			"line 4 shows STORAGE as asterisks: the engine's format could not hold its value"},
		{header + in_block + "   STORAGE = **********  WELLS = 3.0\n",
			"line 4 shows STORAGE as asterisks: the engine's format could not hold its value"},
		{header + in_block + "   STORAGE = 5x.0\n", "line 4 has no readable STORAGE"},
		{header + in_block + "   STORAGE = abc 5.0\n", "line 4 has no readable STORAGE"},
		{header + in_block + "   STORAGE = 1.2.3\n", "line 4 has no readable STORAGE"},
		{header + in_block + "   Zone  2 to  1 = 4x\n", "line 4 has no readable zone flow"},
		{"     Flow Budget for Zone  1x at Time Step 1 of Stress Period 1\n", "line 1 has no readable zone number"},
		{header + in_block + "   WELLS = 1e999\n", "line 4 has no readable WELLS"},
		{header + in_block + "   Zone  2 to\n", "line 4 has no readable zone pair"},
		{header + in_block + "   Zone  2 to  1 = x\n", "line 4 has no readable zone flow"},
		{header + in_block + "   Total IN = \n", "line 4 has no readable Total IN"},
		{header + "   IN - OUT = -\n", "line 2 has no readable IN - OUT"},
		{header + std::string(2000, ' ') + "\n", "line 2 is longer than 1024 characters"},
	};
	for (const CASE &c : cases)
	{
		std::istringstream in(c.text);
		// The list starts with one element so that a refusal can be told from a reset: a reader
		// that cleared the list or appended to it before failing would change the size.
		std::vector<ZONE_BUDGET_TIME> times(1);
		EXPECT_EQ(Parse_Zone_Budget(in, times), c.error) << c.text;
		EXPECT_EQ(times.size(), 1u);
	}

	const std::string mass = "  VOLUMETRIC BUDGET FOR ENTIRE MODEL AT END OF TIME STEP  1 IN STRESS PERIOD  1\n"
							 "           IN:                                      IN:\n"
							 "           ---                                      ---\n";
	CASE mass_cases[] = {
		{"  VOLUMETRIC BUDGET FOR ENTIRE MODEL AT END OF TIME STEP\n", "line 1 has no readable time step"},
		{"  VOLUMETRIC BUDGET FOR ENTIRE MODEL AT END OF TIME STEP 1 IN\n", "line 1 has no readable stress period"},
		{mass + "   STORAGE =   1.0\n", "line 4 has no readable STORAGE"},
		{mass + "   TOTAL IN =  1.0   TOTAL IN = x\n", "line 4 has no readable TOTAL IN"},
		{mass + "   TOTAL IN =  1.0   TOTAL IN = 2\n   OUT:\n   ---\n   IN - OUT = 1\n",
			"line 7 has no readable IN - OUT"},
	};
	for (const CASE &c : mass_cases)
	{
		std::istringstream in(c.text);
		// Two elements are held beforehand, for the same check as above on the mass balance
		// reader.
		std::vector<MASS_BALANCE_RECORD> records(2);
		EXPECT_EQ(Parse_Mass_Balance(in, records), c.error) << c.text;
		EXPECT_EQ(records.size(), 2u);
	}
}

TEST(ZoneBudgetTexts, ZoneAndMassBalanceTexts)
{
	MODEL_UNITS units;
	// Length code 1 and time code 3 must give ft and day. The result begins with a space because
	// the text functions put the unit directly behind the number.
	units.length = 1;
	units.time = 3;
	// The screen takes the superscript as UTF-8, never the raw Windows-1252 byte.
	EXPECT_EQ(Zone_Budget_Units(&units), " ft\xC2\xB3/day");
	std::vector<ZONE_BUDGET_TIME> times = Zones_Of(GV_TEST_DATA "/zbud_out/site.ZOT");
	ASSERT_EQ(times.size(), 1u);
	const ZONE_BUDGET_RECORD &one = times[0].zones[0];
	// Terms of zero are printed too, the flows between zones follow the fixed terms, and a blank
	// line precedes the total. Lines end in a carriage return and line feed.
	EXPECT_EQ(Zone_Input_Text(one, " u"),
		"Storage = 0.000000 u\r\nConstant Head = 50.000000 u\r\nWells = 0.000000 u\r\nDrains = 0.000000 u\r\n"
		"Recharge = 0.000000 u\r\nEt = 0.000000 u\r\nRiver Leakage = 0.000000 u\r\nHead Dep = 0.000000 u\r\n"
		"Zone 2 to 1 = 0.000000 u\r\n\r\nTotal In = 50.000000 u");
	// With no flows between zones the text goes from the last term straight to the blank line. The
	// total is 1.5 although the terms are all zero, so it is printed as stored.
	ZONE_BUDGET_RECORD alone;
	alone.zone = 3;
	alone.total_out = 1.5;
	std::string out = Zone_Output_Text(alone, "");
	EXPECT_TRUE(out.ends_with("Head Dep = 0.000000\r\n\r\nTotal Out = 1.500000")) << out;

	MASS_BALANCE_TERMS terms;
	// Wells put 2 into the model, yet IN - OUT is expected as zero: the text shows the stored
	// fields and works nothing out from the terms.
	terms.in.wells = 2.0;
	terms.percent_discrepancy = -0.5;
	std::string mass = Mass_Balance_Text(terms);
	EXPECT_TRUE(mass.starts_with("IN:\r\nStorage = 0.000000\r\nConstant Head = 0.000000\r\nWells = 2.000000\r\n")) << mass;
	EXPECT_TRUE(mass.ends_with("Head Dep Bounds = 0.000000\r\n\r\nTotal Out = 0.000000\r\n\r\nIN - OUT = 0.000000\r\n% Discrepancy = -0.500000")) << mass;
}

// The real engines: the flow engine on a row of three cells, then Zone Budget on two zones.
class ZoneBudgetEngines : public TempFolderTest
{
};

// Runs only where GV_ENGINE_DIR names a folder with the engines; an unset or empty variable skips
// the test. The inputs are copied to the temporary folder, so what the engines write stays out of
// the test data.
TEST_F(ZoneBudgetEngines, ReadsWhatTheEnginesWrite)
{
	const char *engines = std::getenv("GV_ENGINE_DIR");
	if (!engines || !*engines)
		GTEST_SKIP() << "GV_ENGINE_DIR is not set: the real engines are not run";
	for (const char *name : {"t.nam", "t.bas", "t.bcf", "t.oc", "t.sip"})
		std::filesystem::copy_file(std::filesystem::path(GV_TEST_DATA "/pathline_run") / name, folder / name);
	// The format 3I3 reads three numbers of three columns each, so the spacing of the last line
	// matters. The first two cells are zone 1 and the third is zone 2.
	std::ofstream(folder / "t.zon") << "1 1 3\nINTERNAL           0(3I3)                        0\n  1  1  2\n";
	// The first answer names the listing read back below, and the fourth the zone file just
	// written.
	std::ofstream(folder / "zb.rsp") << "site.ZOT\nt.bgt\ntiny zones\nt.zon\nA\n";
	std::ofstream(folder / "mf.in") << "t.nam\n";
	std::string engine = std::string(engines), here = folder.string();
	// The flow engine has to finish first, since Zone Budget works on the flows it saves. A
	// nonzero exit status ends the test before any listing is read.
	ASSERT_EQ(child_wait::Run({engine + "/mf96"}, here, "mf.out", "mf.in"), 0);
	ASSERT_EQ(child_wait::Run({engine + "/zonebdgt-run", (folder / "zb.rsp").string()}, here, "zb.out"), 0);
	// The fresh run must give the same figures as the kept fixture, so both go through the same
	// check.
	Expect_Tiny_Zones(Zones_Of((folder / "site.ZOT").string()));
	std::ifstream in(folder / "t.lst");
	std::vector<MASS_BALANCE_RECORD> records;
	ASSERT_EQ(Parse_Mass_Balance(in, records), "");
	ASSERT_EQ(records.size(), 1u);
	EXPECT_EQ(records[0].rates.in.constant_head, 50.0);
}

} // namespace
