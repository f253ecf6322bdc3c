#include "tranfix.h"

#include "translate/oc_tran.h"
#include "translate/runrec.h"
#include "translate/sp_walk.h"

namespace {

OC_RECORD Read_Record(const char *line)
{
	FILE *file = std::tmpfile();
	std::fputs(line, file);
	std::rewind(file);
	OC_RECORD record;
	EXPECT_EQ(record.Read(file), 1);
	EXPECT_EQ(record.Read(file), 0);
	std::fclose(file);
	return record;
}

std::vector<int> Fields(const OC_RECORD &r)
{
	return {r.save_flow_terms, r.stress_period, r.time_step, r.print_heads, r.print_drawdown, r.print_budget,
	        r.print_flow_terms, r.save_heads, r.save_drawdown};
}

} // namespace

TEST(OutputControlRecord, ReadsOlderLinesOfSixNumbers)
{
	EXPECT_EQ(Fields(Read_Record("1 2 3 0 1 0\n")), (std::vector<int>{1, 2, 3, 0, 1, 0, 0, 1, 1}));
	EXPECT_EQ(Fields(Read_Record("0 2 3 1 1 1 1 0 1\n")), (std::vector<int>{0, 2, 3, 1, 1, 1, 1, 0, 1}));
	EXPECT_EQ(Has_Digits("  x 7"), 1);
	EXPECT_EQ(Has_Digits(" \n"), 0);
}

TEST(OutputControlRecord, WritesItsNineNumbers)
{
	FILE *file = std::tmpfile();
	OC_RECORD(1, 2, 3, 4, 5, 6, 7, 8, 9).Write(file);
	std::rewind(file);
	char line[64];
	ASSERT_NE(std::fgets(line, sizeof line, file), nullptr);
	EXPECT_STREQ(line, "1 2 3 4 5 6 7 8 9\n");
	std::fclose(file);
}

class OutputControl : public TranslateTest
{
protected:
	std::string Write(int run_type, int modpath)
	{
		OC_TRANSLATOR writer(Path("site.OC"), run_type, &records, modpath, 4, -1);
		return Run(writer);
	}
	OC_RECORD_LIST records;
};

TEST_F(OutputControl, TwoLinesForEveryTimeStep)
{
	records.Add(new OC_RECORD(0, 1, 1, 1, 0, 1, 0, 0, 0));
	records.Add(new OC_RECORD(0, 1, 2, 0, 1, 1, 1, 1, 1));
	EXPECT_EQ(Write(TRANSIENT_RUN, 0),
	          "         4        -1        50        51\n"
	          "         0         1         0         0\n"
	          "         1         0         0         0\n"
	          "         0         1         0         1\n"
	          "         0         1         1         1\n");
	// With MODPATH every step saves flow terms and heads.
	EXPECT_EQ(Write(TRANSIENT_RUN, 1),
	          "         4        -1        50        51\n"
	          "         0         1         0         1\n"
	          "         1         0         1         0\n"
	          "         0         1         0         1\n"
	          "         0         1         1         1\n");
	// A steady run has its first step only.
	EXPECT_EQ(Lines(Write(STEADY_STATE_RUN, 0)).size(), 3u);
}

TEST(ScheduleWalkers, BoundariesAndTimes)
{
	DLLIST<TIME_INTERVAL> list;
	list.Add(new TIME_INTERVAL(0, 10));
	list.Add(new TIME_INTERVAL(10, 20));
	double candidate = 20;
	Next_Boundary(list, 0.0, candidate, 20.0);
	EXPECT_EQ(candidate, 10.0);
	candidate = 20;
	Next_Boundary(list, 10.0, candidate, 20.0);
	EXPECT_EQ(candidate, 20.0);
	double earliest = 5, latest = 5;
	Schedule_Extent(list, earliest, latest);
	EXPECT_EQ(earliest, 0.0);
	EXPECT_EQ(latest, 20.0);
	TIME_LIST times;
	Collect_Times(list, times);
	std::vector<double> collected;
	for (double *t = times.First(); t; t = times.Next())
		collected.push_back(*t);
	EXPECT_EQ(collected, (std::vector<double>{0, 10, 20}));
}

namespace {

// "period.step" of the records whose four output flags are on.
std::vector<std::string> Flagged(OC_RECORD_LIST &records)
{
	std::vector<std::string> on;
	for (OC_RECORD *r = records.First(); r; r = records.Next())
		if (r->save_flow_terms && r->save_heads && r->save_drawdown && r->print_budget)
			on.push_back(std::to_string(r->stress_period) + "." + std::to_string(r->time_step));
	return on;
}

} // namespace

TEST(ScheduleWalkers, OutputControlFollowsTheTimeSteps)
{
	STRESS_PERIOD_LIST periods;
	Add_Periods(periods, {0, 10, 20}, 10);
	Add_Periods(periods, {20, 30}, 1);
	OC_RECORD_LIST records;
	EXPECT_EQ(Sync_Output_Control(periods, records), 1); // none yet: made
	EXPECT_EQ(records.Count(), 21);
	EXPECT_EQ(Flagged(records), (std::vector<std::string>{"1.10", "2.10", "3.1"}));
	// The user's choices stay while the steps do.
	records.First()->print_heads = 1;
	EXPECT_EQ(Sync_Output_Control(periods, records), 0);
	EXPECT_EQ(records.First()->print_heads, 1);
	periods.Go_To(2)->Set_Time_Steps(12);
	EXPECT_EQ(Sync_Output_Control(periods, records), 1);
	EXPECT_EQ(records.Count(), 23);
	EXPECT_EQ(records.First()->print_heads, 0);
	EXPECT_EQ(Flagged(records), (std::vector<std::string>{"1.10", "2.10", "2.12", "3.1"}));
}
