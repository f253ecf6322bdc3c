/*
 * Writes drain, general-head and river lists and compares them with the fixed-width text the
 * engine reads. Each test puts schedules on cells, fills the stress periods from a list of their
 * boundary times, and calls Write, which builds the chosen translator and runs it. The text starts
 * with the largest record count and the budget unit; then each stress period gives its own count
 * and records of layer, row, column and values.
 */
#include "tranfix.h"

#include "translate/drn_tran.h"
#include "translate/ghb_tran.h"
#include "translate/rvr_tran.h"

class ListPackages : public TranslateTest
{
protected:
	// The package is chosen by the template argument, as the three translators share one
	// constructor form. The stress periods must be filled before the call.
	template <class W> std::string Write(MODEL_DOMAIN *model, int run_type, int second = 0, int cell_by_cell = 0)
	{
		W writer(model, Path("site.LST"), run_type, &periods, second, cell_by_cell);
		return Run(writer);
	}
	STRESS_PERIOD_LIST periods;
};

TEST_F(ListPackages, ADrainIsListedInThePeriodsItsScheduleCovers)
{
	auto model = Domain(2, 1, 1);
	Set_Condition(model->Cell(0, 0, 0), BC_DRAIN, std::vector<DRAIN_PERIOD>{{0, 10, 5, 100}, {10, 20, 4, 80}});
	Set_Condition(model->Cell(0, 1, 0), BC_DRAIN, std::vector<DRAIN_PERIOD>{{0, 30, 2.5, 12.5}});
	// Four times make three stress periods. At time 10 the first drain already takes the values of
	// its second entry, and from 20 on it has none, so the third block lists one drain.
	Add_Periods(periods, {0, 10, 20, 30});
	EXPECT_EQ(Write<DRN_TRANSLATOR>(model.get(), TRANSIENT_RUN),
	          "         2         0\n"
	          "         2\n"
	          "         1         1         1        5.      1.e2\n"
	          "         1         1         2       2.5    1.25e1\n"
	          "         2\n"
	          "         1         1         1        4.      8.e1\n"
	          "         1         1         2       2.5    1.25e1\n"
	          "         1\n"
	          "         1         1         2       2.5    1.25e1\n");
	// In a steady run: one block, the values of the last period when none covers.
	periods.Clear();
	// Neither entry of the first drain spans 0 to 30, so its last one, 4 and 80, is used instead
	// of leaving the drain out.
	Add_Periods(periods, {0, 30});
	EXPECT_EQ(Lines(Write<DRN_TRANSLATOR>(model.get(), STEADY_STATE_RUN))[2],
	          "         1         1         1        4.      8.e1");
}

TEST_F(ListPackages, RecordsComeBottomLayerFirstWithTheEnginesNumbering)
{
	// Two layers of 2 columns by 3 rows; general heads in both layers.
	auto model = Domain(2, 3, 2);
	// Layer index 1 of two becomes engine layer 1, and row index 2 of three becomes row 1. The
	// lower layer's record still comes first in the file.
	Set_Condition(model->Cell(1, 1, 2), BC_GENERAL_HEAD, std::vector<GHB_PERIOD>{{0, 10, 7, 0.5}});
	Set_Condition(model->Cell(0, 0, 1), BC_GENERAL_HEAD, std::vector<GHB_PERIOD>{{0, 10, 6, 0.25}});
	Set_Condition(model->Cell(0, 1, 0), BC_GENERAL_HEAD, std::vector<GHB_PERIOD>{{0, 10, 6, 0.25}});
	model->Cell(0, 1, 0)->Set_Active(0); // neither counted nor written
	Add_Periods(periods, {0, 10});
	EXPECT_EQ(Write<GHB_TRANSLATOR>(model.get(), TRANSIENT_RUN),
	          "         2         0\n"
	          "         2\n"
	          "         2         2         1        6.    2.5e-1\n"
	          "         1         1         2        7.     5.e-1\n");
}

TEST_F(ListPackages, ARiverListsStageConductanceThenBottom)
{
	auto model = Domain(1, 1, 1);
	// The entry holds stage, bottom and conductance, but the record puts the conductance before
	// the bottom.
	Set_Condition(model->Cell(0, 0, 0), BC_RIVER, std::vector<RIVER_PERIOD>{{0, 10, 9.5, 8.0, 200.0}});
	Add_Periods(periods, {0, 10});
	EXPECT_EQ(Lines(Write<RIV_TRANSLATOR>(model.get(), TRANSIENT_RUN))[2],
	          "         1         1         1       9.5      2.e2        8.");
}

TEST_F(ListPackages, BudgetUnitsAndTheMODPATHVersions)
{
	auto model = Domain(1, 1, 1);
	Set_Condition(model->Cell(0, 0, 0), BC_RIVER, std::vector<RIVER_PERIOD>{{0, 10, 9.5, 8.0, 200.0}});
	Add_Periods(periods, {0, 10});
	EXPECT_EQ(Lines(Write<RIV_TRANSLATOR>(model.get(), TRANSIENT_RUN, 0, -1))[0], "         1       -54");
	EXPECT_EQ(Lines(Write<RIV_TRANSLATOR>(model.get(), TRANSIENT_RUN, 0, 1))[0], "         1        54");
	// With the second argument set, the unit is written as 54 although -1 was asked for, and the
	// record gains a last column of -1.
	std::vector<std::string> lines = Lines(Write<RIV_TRANSLATOR>(model.get(), TRANSIENT_RUN, 1, -1));
	EXPECT_EQ(lines[0], "         1        54");
	EXPECT_EQ(lines[2], "         1         1         1       9.5      2.e2        8.        -1");
}

TEST_F(ListPackages, ValuesKeepEveryDigitTheirColumnsHoldUnlessMODPATHReadsTheFile)
{
	auto model = Domain(1, 1, 1);
	Set_Condition(model->Cell(0, 0, 0), BC_DRAIN, std::vector<DRAIN_PERIOD>{{0, 10, -1234.5678, 0.12345678}});
	Add_Periods(periods, {0, 10});
	// The head fills its ten characters and touches the column number before it; the conductance
	// drops its leading zero to gain a digit. The form below gives up one digit of the head to
	// keep a blank in front.
	EXPECT_EQ(Lines(Write<DRN_TRANSLATOR>(model.get(), TRANSIENT_RUN))[2],
	          "         1         1         1-1234.5678 .12345678");
	EXPECT_EQ(Lines(Write<DRN_TRANSLATOR>(model.get(), TRANSIENT_RUN, 1))[2],
	          "         1         1         1 -1234.568 .12345678        -1");
}

TEST_F(ListPackages, APeriodWithoutStopCoversEveryLaterStressPeriod)
{
	auto model = Domain(1, 1, 1);
	// A stop of -1 means no end. The start still counts: the stress period from 0 to 10 gets an
	// empty block.
	Set_Condition(model->Cell(0, 0, 0), BC_GENERAL_HEAD, std::vector<GHB_PERIOD>{{10, -1.0, 3.0, 20.0}});
	Add_Periods(periods, {0, 10, 500});
	EXPECT_EQ(Write<GHB_TRANSLATOR>(model.get(), TRANSIENT_RUN),
	          "         1         0\n"
	          "         0\n"
	          "         1\n"
	          "         1         1         1        3.      2.e1\n");
}
