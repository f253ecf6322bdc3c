/*
 * Checks the helpers that walk a schedule for its boundaries, extent and times, and the one that
 * keeps an output control record for each time step. The second test is a single sequence: each
 * sync starts from the records and flags the step before left behind.
 */
#include "tranfix.h"

#include "translate/sp_walk.h"

TEST(ScheduleWalkers, BoundariesAndTimes)
{
	DLLIST<TIME_INTERVAL> list;
	list.Add(new TIME_INTERVAL(0, 10));
	list.Add(new TIME_INTERVAL(10, 20));
	// The candidate goes in as the end of the span and is only lowered: from 0 the time 10 comes
	// first, while from 10 just 20 lies ahead and it stays.
	double candidate = 20;
	Next_Boundary(list, 0.0, candidate, 20.0);
	EXPECT_EQ(candidate, 10.0);
	candidate = 20;
	Next_Boundary(list, 10.0, candidate, 20.0);
	EXPECT_EQ(candidate, 20.0);
	// Both start inside the schedule, so each has to move outward.
	double earliest = 5, latest = 5;
	Schedule_Extent(list, earliest, latest);
	EXPECT_EQ(earliest, 0.0);
	EXPECT_EQ(latest, 20.0);
	TIME_LIST times;
	Collect_Times(list, times);
	std::vector<double> collected;
	for (double *t = times.First(); t; t = times.Next())
		collected.push_back(*t);
	// 10 ends one interval and starts the next, yet is collected once.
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
	// By default the last step of each period has the flags on.
	EXPECT_EQ(Flagged(records), (std::vector<std::string>{"1.10", "2.10", "3.1"}));
	// The user's choices stay while the steps do.
	records.First()->print_heads = 1;
	EXPECT_EQ(Sync_Output_Control(periods, records), 0);
	EXPECT_EQ(records.First()->print_heads, 1);
	// A period's new steps take the defaults; the steps it loses go, and are said.
	std::string told;
	periods.Go_To(2)->Set_Time_Steps(12);
	EXPECT_EQ(Sync_Output_Control(periods, records, &told), 1);
	EXPECT_EQ(records.Count(), 23);
	EXPECT_EQ(records.First()->print_heads, 1);
	// 2.10 keeps the flags it got as the last step; 2.12 gets them as the new one.
	EXPECT_EQ(Flagged(records), (std::vector<std::string>{"1.10", "2.10", "2.12", "3.1"}));
	EXPECT_EQ(told, "Stress period 2 now has 12 time steps: its time steps 11 to 12 take the default Output Control "
					"choices.");
	periods.Go_To(1)->Set_Time_Steps(4);
	EXPECT_EQ(Sync_Output_Control(periods, records, &told), 1);
	EXPECT_EQ(records.Count(), 17);
	EXPECT_EQ(records.First()->print_heads, 1);
	// 1.10 went with its flags, and step 4 keeps its own record, so period 1 has none flagged.
	EXPECT_EQ(Flagged(records), (std::vector<std::string>{"2.10", "2.12", "3.1"}));
	// The text replaces the earlier message.
	EXPECT_EQ(told, "Stress period 1 now has 4 time steps: the Output Control choices of its time steps 5 to 10 were "
					"dropped.");
}
