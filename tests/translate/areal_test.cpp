/*
 * Runs the recharge and evapotranspiration writers on small models and compares the package file's
 * text, or the message of a refusal, with what is expected. Each test fills the fixture's lists of
 * zones and stress periods, and cells refer to a zone by its number. A writer gets the addresses
 * of these lists, so they must be filled before it runs, and a change made between two writers
 * shows in the second file. The last test reads the arrays back as numbers instead of comparing
 * text.
 */
#include "engread.h"
#include "tranfix.h"

#include "core/units.h"
#include "translate/evp_tran.h"
#include "translate/rch_tran.h"

class ArealPackages : public TranslateTest
{
protected:
	void SetUp() override
	{
		TranslateTest::SetUp();
		// With these units a rate reaches the file unconverted: 0.001 in a zone of multiplier 2 is
		// written as 2.e-3.
		units.recharge = 2; // m/d on a model of metres and days
	}
	// A recharge zone of (start, stop, rate) periods.
	void Recharge_Zone(std::vector<std::vector<double>> periods, double multiplier = 1.0)
	{
		RECHARGE_PROPERTY *zone = new RECHARGE_PROPERTY;
		// The number is taken before the zone is added, so zones are numbered 1, 2 and on in the
		// order of these calls.
		zone->index = recharge.Count() + 1;
		zone->_multiplier = multiplier;
		for (auto &p : periods)
			zone->Add(new RECHARGE_PERIOD(zone->index, p[2], p[0], p[1]));
		recharge.Add(zone);
	}
	// An evapotranspiration zone of (start, stop, rate, depth) periods.
	void ET_Zone(std::vector<std::vector<double>> periods)
	{
		ET_PROPERTY *zone = new ET_PROPERTY;
		zone->index = evapotranspiration.Count() + 1;
		for (auto &p : periods)
			zone->Add(new ET_PERIOD(zone->index, p[2], p[3], p[0], p[1]));
		evapotranspiration.Add(zone);
	}
	template <class W> std::unique_ptr<W> Recharge_Writer(MODEL_DOMAIN *model, int run_type, int option = 12120,
	                                                      int modpath = 0, int cell_by_cell = 0)
	{
		return std::unique_ptr<W>(new W(model, Path("site.RCH"), run_type, &periods, option, &recharge, &units, 0,
		                                modpath, cell_by_cell));
	}
	template <class W> std::unique_ptr<W> ET_Writer(MODEL_DOMAIN *model, int run_type, int modpath = 0)
	{
		return std::unique_ptr<W>(
			new W(model, Path("site.EVP"), run_type, &periods, &evapotranspiration, &units, modpath, 0, 0));
	}

	MODEL_UNITS units;
	STRESS_PERIOD_LIST periods;
	PROPERTY_LIST recharge, evapotranspiration;
};

TEST_F(ArealPackages, RechargeOfEachPeriodComesFromTheCoveringSchedulePeriod)
{
	// Zone 1 recharges in 0-100 only; zone 2 is open to the end of the model.
	auto model = Domain(2, 1, 2);
	model->Cell(1, 1, 0)->Set_R_Ref(2);
	Recharge_Zone({{0, 100, 0.001}});
	Recharge_Zone({{0, -1.0, 0.001}}, 2.0);
	// Three times make two periods, 0-100 and 100-200. Zone 1 ends at 100, so its column falls
	// from 1.e-3 to 0; zone 2, whose stop of -1 means no end, stays at 2.e-3.
	Add_Periods(periods, {0, 100, 200});
	EXPECT_EQ(Run(*Recharge_Writer<RCH_TRANSLATOR>(model.get(), TRANSIENT_RUN)),
	          "         1         0\n"
	          "        18\n"
	          "        18        1. (15G11.4)                   0 Recharge Period - 1\n"
	          "      1.e-3      2.e-3\n"
	          "        18\n"
	          "        18        1. (15G11.4)                   0 Recharge Period - 2\n"
	          "         0.      2.e-3\n");
}

TEST_F(ArealPackages, TheFirstCoveringPeriodWinsAndGapsRechargeNothing)
{
	auto model = Domain(1, 1, 1);
	Recharge_Zone({{0, 100, 0.5}, {0, 200, 0.25}, {150, 300, 0.75}});
	Add_Periods(periods, {50, 100, 150});
	std::vector<std::string> lines = Lines(Run(*Recharge_Writer<RCH_TRANSLATOR>(model.get(), TRANSIENT_RUN)));
	EXPECT_EQ(lines[2], "         0     5.e-1 (15G11.4)                   0 Recharge Period - 1");
	EXPECT_EQ(lines[4], "         0    2.5e-1 (15G11.4)                   0 Recharge Period - 2");
	periods.Clear();
	// The single period 50-150 outlasts the first entry, which ends at 100; only 0-200 covers it
	// whole, hence 0.25.
	Add_Periods(periods, {50, 150});
	lines = Lines(Run(*Recharge_Writer<RCH_TRANSLATOR>(model.get(), TRANSIENT_RUN)));
	EXPECT_EQ(lines[2], "         0    2.5e-1 (15G11.4)                   0 Recharge Period - 1");
	recharge.Clear();
	// This entry ends at 100, inside the period 50-150, and partial cover counts as none.
	Recharge_Zone({{0, 100, 0.5}});
	lines = Lines(Run(*Recharge_Writer<RCH_TRANSLATOR>(model.get(), TRANSIENT_RUN)));
	EXPECT_EQ(lines[2], "         0        0. (15G11.4)                   0 Recharge Period - 1");
}

TEST_F(ArealPackages, FirstLinesOfTheRechargeFile)
{
	auto model = Domain(1, 1, 1);
	Recharge_Zone({{0, 10, 1.0}});
	Add_Periods(periods, {0, 10, 20, 30});
	struct
	{
		// Option 12120 gives a first field of 1 and 12121 gives 3. The sign of the cell-by-cell
		// flag carries over to the 54, and modpath brings in 54 by itself and adds a third field.
		int option, modpath, cell_by_cell;
		const char *line;
	} cases[] = {
		{12120, 0, 0, "         1         0"},  {12121, 0, 1, "         3        54"},
		{12120, 0, -1, "         1       -54"}, {12121, 1, 0, "         3        54         0"},
	};
	for (auto &c : cases)
	{
		std::string text =
			Run(*Recharge_Writer<RCH_TRANSLATOR>(model.get(), TRANSIENT_RUN, c.option, c.modpath, c.cell_by_cell));
		EXPECT_EQ(Lines(text)[0], c.line);
	}
	// A steady run writes one period.
	EXPECT_EQ(Lines(Run(*Recharge_Writer<RCH_TRANSLATOR>(model.get(), STEADY_STATE_RUN))).size(), 3u);
}

TEST_F(ArealPackages, ACellWithoutAZoneIsRefusedByName)
{
	auto model = Domain(3, 2, 2);
	Recharge_Zone({{0, 10, 1.0}});
	// Indices are layer, column, row from 0, with layers counted from the bottom and rows from the
	// engine's last row. Layer 1 of two is therefore the engine's layer 1, and row 0 of two its
	// row 2.
	model->Cell(1, 2, 0)->Set_R_Ref(0);
	EXPECT_EQ(Refusal(*Recharge_Writer<RCH_TRANSLATOR>(model.get(), STEADY_STATE_RUN)),
	          "The cell at column 3, row 2, layer 1 has no recharge zone");
	model->Cell(1, 0, 1)->Set_E_Ref(0);
	EXPECT_EQ(Refusal(*ET_Writer<EVT_TRANSLATOR>(model.get(), STEADY_STATE_RUN)),
	          "The cell at column 1, row 1, layer 1 has no evapotranspiration zone");
}

TEST_F(ArealPackages, EvapotranspirationRepeatsTheSurfaceInEveryPeriod)
{
	// The model starts at 5 with two layers of 10, so the surface is 5 + 2 x 10 = 25.
	auto model = Domain(2, 1, 2, 100, 100, 10.0, 5.0);
	model->Cell(1, 1, 0)->Set_E_Ref(2);
	ET_Zone({{0, 100, 0.002, 1.5}});
	// Zone 1 ends at 100 and zone 2 at 200, so in the second period zone 1 loses its depth as well
	// as its rate.
	ET_Zone({{0, 200, 0.004, 3.0}});
	Add_Periods(periods, {0, 100, 200});
	EXPECT_EQ(Run(*ET_Writer<EVT_TRANSLATOR>(model.get(), TRANSIENT_RUN, 1)),
	          "         1        54         0\n"
	          "         1         1         1        -1\n"
	          "         0     2.5e1 (15G11.4)                   0 EVAP Surf. Period - 1\n"
	          "        15        1. (15G11.4)                   0 EVAP. Period - 1\n"
	          "      2.e-3      4.e-3\n"
	          "        15        1. (15G11.4)                   0 ET Depth - 1\n"
	          "        1.5         3.\n"
	          "         1         1         1        -1\n"
	          "         0     2.5e1 (15G11.4)                   0 EVAP Surf. Period - 2\n"
	          "        15        1. (15G11.4)                   0 EVAP. Period - 2\n"
	          "         0.      4.e-3\n"
	          "        15        1. (15G11.4)                   0 ET Depth - 2\n"
	          "         0.         3.\n");
}

TEST_F(ArealPackages, ArraysOfEveryDigitAreReadBackAsTheFourByteRealsNearestThem)
{
	// Each column a recharge and an evapotranspiration zone of rates and depths of seven to
	// nine digits and more, under a surface at such heights: what the engine reads of each is
	// the 4-byte real nearest to the model's value.
	const std::vector<double> &values = Digits_Values();
	// Six columns read the values up to index c + 2 = 7, so the list must hold at least eight.
	const int NC = 6, NR = 2;
	auto model = Domain(NC, NR, 1, 10.0, 10.0, 10.0);
	Add_Periods(periods, {0, 100});
	for (int c = 0; c < NC; ++c)
	{
		Recharge_Zone({{0, -1.0, std::fabs(values[static_cast<size_t>(c)]) * 1e-4}});
		ET_Zone({{0, -1.0, std::fabs(values[static_cast<size_t>(c + 2)]) * 1e-5, 1.0 + std::fabs(values[static_cast<size_t>(c + 1)]) * 1e-2}});
		for (int r = 0; r < NR; ++r)
		{
			model->Cell(0, c, r)->Set_R_Ref(static_cast<int16_t>(c + 1));
			model->Cell(0, c, r)->Set_E_Ref(static_cast<int16_t>(c + 1));
			model->Set_Surface_Elevation(1, c, r, 123.456789 + 1.23456789 * c - 0.0123456789 * r);
		}
	}
	const std::string recharge_text = Run(*Recharge_Writer<RCH_TRANSLATOR>(model.get(), TRANSIENT_RUN));
	const std::string et_text = Run(*ET_Writer<EVT_TRANSLATOR>(model.get(), TRANSIENT_RUN));
	auto value = [&](int i) { return std::fabs(values[static_cast<size_t>(i)]); };
	Expect_Read_Back(recharge_text, {{"Recharge Period - 1", NR, NC, In_File(NC, NR, [&](int c, int) { return value(c) * 1e-4; })}});
	// The surface expected is bottom plus thickness as the model holds them, not the formula
	// above, so rounding in the model's own storage is not counted against the writer.
	Expect_Read_Back(
		et_text,
		{{"EVAP Surf. Period - 1", NR, NC,
	      In_File(NC, NR, [&](int c, int r) { return model->Cell_Box_At(0, c, r).z + model->Cell_Box_At(0, c, r).dz; })},
	     {"EVAP. Period - 1", NR, NC, In_File(NC, NR, [&](int c, int) { return value(c + 2) * 1e-5; })},
	     {"ET Depth - 1", NR, NC, In_File(NC, NR, [&](int c, int) { return 1.0 + value(c + 1) * 1e-2; })}});
}
