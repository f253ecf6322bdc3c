/*
 * Checks the text of a well package file, from wells, stress periods and conductivity zones to the
 * rate listed for each cell. A test fills the fixture's lists, builds a small grid and has a
 * writer run through its whole life, then compares the file's lines or the error that stopped it.
 * The writer gets the lists by address, so wells, periods and zones must be in place before it
 * runs. Expected cell records read layer, row, column, rate, with layers counted from the top and
 * rows from the high-y side.
 */
#include "tranfix.h"

#include "boundaries/well_ovr.h"
#include "core/units.h"
#include "translate/wel_tran.h"

namespace {

class WellPackage : public TranslateTest
{
protected:
	// Cells that a test gives no zone of their own refer to zone 1, so a plain grid translates
	// without further setup.
	WellPackage() { conductivity.Add(new K_PROPERTY(1, 10.0, 10.0, 1.0)); }

	// A well at (x, y) screened over [bottom, top] with its pumping periods.
	WELL *Add_Well(const char *name, double x, double y, double bottom, double top,
	               std::vector<PUMPING_PERIOD> periods)
	{
		WELL *well = new WELL;
		well->Set_Name(name);
		well->x = x;
		well->y = y;
		well->Add_Screen(bottom, top);
		for (const PUMPING_PERIOD &p : periods)
			well->schedule.Add(new PUMPING_PERIOD(p));
		// The overlay keeps this very object, not a copy: a test can still switch the well off
		// through the returned pointer.
		wells.Add_Well(well);
		return well;
	}
	// Hides the base class's Write(path, text) inside this fixture. Each call makes a new writer
	// on the same path, so a test can change the model and write again.
	template <class W = WEL_TRANSLATOR>
	std::string Write(MODEL_DOMAIN *model, int run_type, const double *trpy = nullptr, int second = 0,
	                  int cell_by_cell = 0)
	{
		W writer(model, &wells, Path("site.WEL"), run_type, &periods, &conductivity, &units, second, cell_by_cell,
		         trpy);
		return Run(writer);
	}
	std::string Refused(MODEL_DOMAIN *model)
	{
		WEL_TRANSLATOR writer(model, &wells, Path("site.WEL"), TRANSIENT_RUN, &periods, &conductivity, &units, 0, 0,
		                      nullptr);
		return Refusal(writer);
	}

	WELL_OVERLAY wells;
	PROPERTY_LIST conductivity;
	MODEL_UNITS units;
	STRESS_PERIOD_LIST periods;
};

TEST_F(WellPackage, AScreenSharesItsRateByLengthBottomLayerFirst)
{
	// Layers 0-10, 10-20, 20-30; a screen from 5 to 25 takes 5/20, 10/20 and 5/20.
	auto model = Domain(3, 3, 3);
	// x 150 falls in column 2 and y 50 in row 3, the lowest of three rows.
	Add_Well("W1", 150, 50, 5, 25, {{0, 100, -200}});
	Add_Periods(periods, {0, 100});
	EXPECT_EQ(Write(model.get(), TRANSIENT_RUN),
	          "         3         0\n"
	          "         3\n"
	          "         3         3         2     -5.e1\n"
	          "         2         3         2     -1.e2\n"
	          "         1         3         2     -5.e1\n");
	// The middle cell inactive: half and half.
	model->Cell(1, 1, 0)->Set_Active(0);
	std::vector<std::string> lines = Lines(Write(model.get(), TRANSIENT_RUN));
	EXPECT_EQ(lines, (std::vector<std::string>{"         2         0", "         2",
	                                           "         3         3         2     -1.e2",
	                                           "         1         3         2     -1.e2"}));
}

TEST_F(WellPackage, AnisotropyByLayerWeighsTheMeanOfKxAndKy)
{
	// Factor 4 in the top layer: (10 + 40) / 2 against 10 below.
	auto model = Domain(1, 1, 2);
	Add_Well("W1", 50, 50, 0, 20, {{0, 10, -70}});
	Add_Periods(periods, {0, 10});
	// The first factor belongs to the top layer, though the file lists the bottom layer first.
	double trpy[2] = {4.0, 1.0};
	std::vector<std::string> lines = Lines(Write(model.get(), TRANSIENT_RUN, trpy));
	ASSERT_EQ(lines.size(), 4u);
	EXPECT_EQ(lines[2], "         2         1         1     -2.e1"); // 10 of 35
	EXPECT_EQ(lines[3], "         1         1         1     -5.e1"); // 25 of 35
	// Without factors Ky is the zone's own 10, so both layers weigh the same and take -35 each.
	EXPECT_EQ(Lines(Write(model.get(), TRANSIENT_RUN))[2], "         2         1         1    -3.5e1");
}

TEST_F(WellPackage, WellsInOneCellAddUpAndOnlyPumpingCellsAreListed)
{
	auto model = Domain(2, 1, 1);
	Add_Well("A", 50, 50, 0, 10, {{0, 10, -100}, {10, 20, 0}});
	Add_Well("B", 60, 50, 0, 10, {{0, 20, -50}});
	Add_Well("C", 150, 50, 0, 10, {{0, 10, -30}});
	WELL *off = Add_Well("D", 150, 50, 0, 10, {{0, 30, -1000}});
	off->active = 0;
	// Period 1 adds A and B to -150 beside C's -30; in period 2 A pumps 0 and C has ended, leaving
	// B's -50; in period 3 no active well pumps. The 2 in the head is the largest count of any
	// period.
	Add_Periods(periods, {0, 10, 20, 30});
	EXPECT_EQ(Write(model.get(), TRANSIENT_RUN),
	          "         2         0\n"
	          "         2\n"
	          "         1         1         1    -1.5e2\n"
	          "         1         1         2     -3.e1\n"
	          "         1\n"
	          "         1         1         1     -5.e1\n"
	          "         0\n");
}

TEST_F(WellPackage, ASteadyRunTakesEveryWellsFirstRateEvenZero)
{
	auto model = Domain(2, 1, 1);
	Add_Well("A", 50, 50, 0, 10, {{0, 10, 0}, {10, 20, -100}});
	// This rate starts at 5, after the steady period 0 to 1 has ended, and is still taken: the
	// first rate counts, whatever its time.
	Add_Well("B", 150, 50, 0, 10, {{5, 10, -25}});
	Add_Periods(periods, {0, 1});
	EXPECT_EQ(Write(model.get(), STEADY_STATE_RUN),
	          "         2         0\n"
	          "         2\n"
	          "         1         1         1        0.\n"
	          "         1         1         2    -2.5e1\n");
}

TEST_F(WellPackage, BudgetUnitsAndTheMODPATHVersion)
{
	auto model = Domain(1, 1, 1);
	Add_Well("A", 50, 50, 0, 10, {{0, 10, -100}});
	Add_Periods(periods, {0, 10});
	EXPECT_EQ(Lines(Write(model.get(), TRANSIENT_RUN, nullptr, 0, -1))[0], "         1       -54");
	// With second set, the same -1 gives unit 54 without the minus sign, and each record gets a
	// further column.
	std::vector<std::string> lines = Lines(Write<WEL_TRANSLATOR>(model.get(), TRANSIENT_RUN, nullptr, 1, -1));
	EXPECT_EQ(lines[0], "         1        54");
	EXPECT_EQ(lines[2], "         1         1         1     -1.e2        -1");
}

TEST_F(WellPackage, ACellsShareKeepsEveryDigitItsColumnsHold)
{
	// Weights 1000 and 200 over two layers (Kx 50 and 10): -1234.5678 is split into
	// -1028.8065 and -205.7613, which the ten columns MODFLOW reads hold whole. MODPATH
	// reads the records word by word: a blank stays before the rate.
	conductivity.Add(new K_PROPERTY(2, 50.0, 50.0, 5.0));
	auto model = Domain(1, 1, 2);
	// The first index counts layers from the bottom, so this is the top layer, listed as layer 1.
	model->Cell(1, 0, 0)->Set_K_Ref(2);
	Add_Well("W1", 50, 50, 0, 20, {{0, 10, -1234.5678}});
	Add_Periods(periods, {0, 10});
	std::vector<std::string> lines = Lines(Write(model.get(), TRANSIENT_RUN));
	ASSERT_EQ(lines.size(), 4u);
	EXPECT_EQ(lines[2], "         2         1         1 -205.7613");
	EXPECT_EQ(lines[3], "         1         1         1-1028.8065");
	lines = Lines(Write(model.get(), TRANSIENT_RUN, nullptr, 1));
	ASSERT_EQ(lines.size(), 4u);
	// The blank leaves nine columns for the rate, so -1028.8065 is rounded to -1028.807.
	EXPECT_EQ(lines[3], "         1         1         1 -1028.807        -1");
}

TEST_F(WellPackage, AWellOffTheGridOrAnUndefinedZoneStopsTheTranslation)
{
	auto model = Domain(2, 2, 1);
	Add_Periods(periods, {0, 10});
	// The grid is only 200 wide, so x 500 lies beyond its last column.
	WELL *far = Add_Well("Far", 500, 50, 0, 10, {{0, 10, -1}});
	EXPECT_EQ(Refused(model.get()), "The well Far lies outside the grid");
	far->active = 0; // an inactive well is not written and not checked
	Add_Well("Near", 150, 150, 0, 10, {{0, 10, -1}});
	// Column 2, row 1 is the cell Near stands in, and zone 7 is not in the conductivity list.
	model->Cell(0, 1, 1)->Set_K_Ref(7);
	EXPECT_EQ(Refused(model.get()),
	          "The cell at column 2, row 1, layer 1 refers to conductivity zone 7, which is not defined");
}

} // namespace
