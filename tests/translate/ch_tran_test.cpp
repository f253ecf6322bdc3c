/*
 * Writes constant-head lists and compares each record's layer, row, column, starting head and
 * ending head. The fixture's Write runs the translator over the stress periods that a test has
 * filled in beforehand. In a transient run a cell's head moves linearly from one schedule entry to
 * the next; the last entry, an open-ended one and a steady run hold theirs.
 */
#include "tranfix.h"

#include "translate/ch_tran.h"

class ConstantHeads : public TranslateTest
{
protected:
	std::string Write(MODEL_DOMAIN *model, int run_type)
	{
		CHD_TRANSLATOR writer(model, Path("site.CH"), run_type, &periods);
		return Run(writer);
	}
	STRESS_PERIOD_LIST periods;
};

TEST_F(ConstantHeads, HeadsRampTowardTheNextPeriodAndTheLastIsHeld)
{
	auto model = Domain(1, 1, 1);
	Set_Condition(model->Cell(0, 0, 0), BC_CONSTANT_HEAD, std::vector<CH_PERIOD>{{0, 100, 10}, {100, 200, 20}});
	// Halfway through the first entry, at 50, the head is 10 + 0.5 x (20 - 10) = 15, which ends
	// one stress period and starts the next. Past 200 no entry applies and the count is 0.
	Add_Periods(periods, {0, 50, 100, 200, 300});
	EXPECT_EQ(Write(model.get(), TRANSIENT_RUN),
	          "         1\n"
	          "         1\n"
	          "         1         1         1    10.000    15.000\n"
	          "         1\n"
	          "         1         1         1    15.000    20.000\n"
	          "         1\n"
	          "         1         1         1    20.000    20.000\n"
	          "         0\n");
}

TEST_F(ConstantHeads, SteadyRunsAndSinglePeriods)
{
	auto model = Domain(2, 1, 1);
	Set_Condition(model->Cell(0, 0, 0), BC_CONSTANT_HEAD, std::vector<CH_PERIOD>{{0, 100, 12.5}});
	Set_Condition(model->Cell(0, 1, 0), BC_CONSTANT_HEAD, std::vector<CH_PERIOD>{{0, 10, -3.14159}, {10, 20, 4.0}});
	Add_Periods(periods, {20, 40});
	// The second cell has no period containing 20-40: its last head, held.
	EXPECT_EQ(Write(model.get(), STEADY_STATE_RUN),
	          "         2\n"
	          "         2\n"
	          "         1         1         1    12.500    12.500\n"
	          "         1         1         2     4.000     4.000\n");
	periods.Clear();
	Add_Periods(periods, {0, 5});
	// At 5 of 10 the ramp gives -3.14159 + 0.5 x 7.14159 = .429205.
	EXPECT_EQ(Lines(Write(model.get(), TRANSIENT_RUN))[3], "         1         1         2  -3.14159   .429205");
}

TEST_F(ConstantHeads, InactiveCellsAreLeftOutAndLargeHeadsKeepTheirField)
{
	auto model = Domain(2, 1, 1);
	Set_Condition(model->Cell(0, 0, 0), BC_CONSTANT_HEAD, std::vector<CH_PERIOD>{{0, 10, 12345678.9}});
	Set_Condition(model->Cell(0, 1, 0), BC_CONSTANT_HEAD, std::vector<CH_PERIOD>{{0, 10, 1.0}});
	model->Cell(0, 1, 0)->Set_Active(0);
	Add_Periods(periods, {0, 10});
	// Ten characters are just enough for this head, so the fields run together; they are told
	// apart by position, not by blanks.
	EXPECT_EQ(Write(model.get(), TRANSIENT_RUN),
	          "         1\n"
	          "         1\n"
	          "         1         1         112345678.912345678.9\n");
	// A covering period of no length holds its head.
	periods.Clear();
	Add_Periods(periods, {5, 5});
	// The entry and the stress period both have zero length, where a ramp fraction would be 0/0;
	// the head stays 3 and does not move toward 9.
	Set_Condition(model->Cell(0, 0, 0), BC_CONSTANT_HEAD, std::vector<CH_PERIOD>{{5, 5, 3.0}, {5, 10, 9.0}});
	EXPECT_EQ(Lines(Write(model.get(), TRANSIENT_RUN))[2], "         1         1         1     3.000     3.000");
}

TEST_F(ConstantHeads, AnOpenEndedPeriodHoldsItsHead)
{
	auto model = Domain(1, 1, 1);
	Set_Condition(model->Cell(0, 0, 0), BC_CONSTANT_HEAD, std::vector<CH_PERIOD>{{0, -1.0, 8.0}, {50, 60, 2.0}});
	Add_Periods(periods, {0, 50, 400});
	// The later entry, 50 to 60 at head 2, neither ends the open-ended one nor draws its head away
	// from 8.
	EXPECT_EQ(Lines(Write(model.get(), TRANSIENT_RUN))[4], "         1         1         1     8.000     8.000");
}
