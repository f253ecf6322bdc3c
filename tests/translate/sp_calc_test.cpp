#include "tranfix.h"

#include "boundaries/well_ovr.h"
#include "translate/sp_calc.h"

namespace {

// "start-stop/steps/multiplier" of each period.
std::vector<std::string> Periods(STRESS_PERIOD_LIST &list)
{
	std::vector<std::string> text;
	for (STRESS_PERIOD *p = list.First(); p; p = list.Next())
		text.push_back(Gv_Format("%g-%g/%i/%g", p->Start(), p->Stop(), p->Time_Steps(), p->Multiplier()));
	return text;
}

class StressPeriods : public TranslateTest
{
protected:
	void SetUp() override
	{
		TranslateTest::SetUp();
		model = Domain(3, 1, 1);
		sources.domain = model.get();
		sources.wells = &wells;
		sources.recharge = &recharge;
		sources.evapotranspiration = &evapotranspiration;
	}
	WELL *Well(std::vector<PUMPING_PERIOD> periods)
	{
		WELL *well = new WELL;
		well->x = 50;
		well->y = 50;
		for (const PUMPING_PERIOD &p : periods)
			well->schedule.Add(new PUMPING_PERIOD(p));
		wells.Add_Well(well);
		return well;
	}
	RECHARGE_PROPERTY *Recharge(std::vector<std::pair<double, double>> periods)
	{
		RECHARGE_PROPERTY *property = new RECHARGE_PROPERTY;
		property->Set_Number(recharge.Count() + 1);
		for (auto [start, stop] : periods)
			property->Add(new RECHARGE_PERIOD(property->Number(), 0.001, start, stop));
		recharge.Add(property);
		return property;
	}
	std::vector<std::string> Calculate(int run_type)
	{
		STRESS_PERIOD_CALCULATION calculation(sources);
		calculation.Calculate_Stress_Periods(run_type, target, transport, simulation_time);
		warnings = calculation.Warnings();
		return Periods(target);
	}
	// The transport periods of a calculation.
	std::vector<std::string> Periods_Of(int run_type)
	{
		Calculate(run_type);
		return Periods(transport);
	}

	std::unique_ptr<MODEL_DOMAIN> model;
	WELL_OVERLAY wells;
	PROPERTY_LIST recharge, evapotranspiration;
	STRESS_SOURCES sources;
	STRESS_PERIOD_LIST target, transport;
	double simulation_time = 0.0;
	std::vector<std::string> warnings;
};

TEST_F(StressPeriods, EveryScheduleTimeInsideTheSpanIsABoundary)
{
	Well({{0, 100, -5}, {100, 365, -7}});
	Set_Condition(model->Cell(0, 0, 0), BC_CONSTANT_HEAD, std::vector<CH_PERIOD>{{0, 50, 9}});
	EXPECT_EQ(Calculate(TRANSIENT_RUN), (std::vector<std::string>{"0-50/10/1.2", "50-100/10/1.2", "100-365/10/1.2"}));
	// A river that starts earlier opens the span; an empty schedule and an inactive cell
	// take no part.
	Set_Condition(model->Cell(0, 1, 0), BC_RIVER, std::vector<RIVER_PERIOD>{{-20, 100, 5, 4, 1}});
	Set_Condition(model->Cell(0, 2, 0), BC_DRAIN, std::vector<DRAIN_PERIOD>{});
	Well({});
	EXPECT_EQ(Calculate(TRANSIENT_RUN),
	          (std::vector<std::string>{"-20-0/10/1.2", "0-50/10/1.2", "50-100/10/1.2", "100-365/10/1.2"}));
	model->Cell(0, 1, 0)->Set_Active(0);
	EXPECT_EQ(Calculate(TRANSIENT_RUN).front(), "0-50/10/1.2");
}

TEST_F(StressPeriods, ASteadyRunHasOnePeriod)
{
	Well({{0, 100, -5}, {100, 365, -7}});
	EXPECT_EQ(Calculate(STEADY_STATE_RUN), (std::vector<std::string>{"-1--1/1/1"}));
	EXPECT_EQ(transport.Count(), 0);
	// With MT3D96: recharge concentrations set the span and the transport periods.
	sources.transport_periods = 1;
	simulation_time = 50;
	CELL *cell = model->Cell(0, 1, 0);
	cell->mt3d_bnd.rch_conc_list = new RCH_CONC_LIST;
	cell->mt3d_bnd.rch_conc_list->Add(new RCH_CONC_PERIOD(0, 10, 1.0));
	cell->mt3d_bnd.rch_conc_list->Add(new RCH_CONC_PERIOD(10, 30, 2.0));
	EXPECT_EQ(Calculate(STEADY_STATE_RUN), (std::vector<std::string>{"0-10/1/1"}));
	EXPECT_EQ(Periods(transport), (std::vector<std::string>{"0-10/1/1", "10-30/1/1", "30-50/1/1"}));
	// Point sources alone open no span for the flow, but the transport periods end where
	// they stop, so that a source of part of the run is run for that part.
	delete cell->mt3d_bnd.rch_conc_list;
	cell->mt3d_bnd.rch_conc_list = nullptr;
	cell->mt3d_bnd.point_source_list = new SOURCE_CONC_LIST;
	cell->mt3d_bnd.point_source_list->Add(new SOURCE_CONC_PERIOD(0, 5, 1.0));
	EXPECT_EQ(Calculate(STEADY_STATE_RUN), (std::vector<std::string>{"-1--1/1/1"}));
	EXPECT_EQ(Periods(transport), (std::vector<std::string>{"0-5/1/1", "5-50/1/1"}));
	// The transport run starts at 0 when the first schedule starts later.
	cell->mt3d_bnd.point_source_list->First()->Set_Start(2);
	EXPECT_EQ(Periods_Of(STEADY_STATE_RUN), (std::vector<std::string>{"0-2/1/1", "2-5/1/1", "5-50/1/1"}));
	// No schedule: one period of the simulation time.
	delete cell->mt3d_bnd.point_source_list;
	cell->mt3d_bnd.point_source_list = nullptr;
	EXPECT_EQ(Periods_Of(STEADY_STATE_RUN), (std::vector<std::string>{"0-50/1/1"}));
}

TEST_F(StressPeriods, OpenEndedRechargeIsConstantAndStaysSo)
{
	Well({{0, 100, -5}});
	RECHARGE_PROPERTY *constant = Recharge({{0, -1}});
	Recharge({{0, 30}, {30, 200}}); // its times count for nothing while one runs to the end
	EXPECT_EQ(Calculate(TRANSIENT_RUN), (std::vector<std::string>{"0-100/10/1.2"}));
	EXPECT_EQ(constant->First()->Stop(), -1.0);
	recharge.Go_To(1);
	recharge.Remove();
	EXPECT_EQ(Calculate(TRANSIENT_RUN), (std::vector<std::string>{"0-30/10/1.2", "30-100/10/1.2", "100-200/10/1.2"}));
	// A first period without stop before others runs to the next one's start, said once.
	Recharge({{0, -1}, {60, 70}});
	EXPECT_EQ(Calculate(TRANSIENT_RUN),
	          (std::vector<std::string>{"0-30/10/1.2", "30-60/10/1.2", "60-70/10/1.2", "70-100/10/1.2",
	                                    "100-200/10/1.2"}));
	EXPECT_EQ(warnings, (std::vector<std::string>{"The first period of recharge property 2 has no stop although "
	                                               "more periods follow: it is taken to stop at 60"}));
}

TEST_F(StressPeriods, AnImportedModelKeepsItsTimeSteps)
{
	Well({{0, 10, -5}, {10, 20, -7}});
	std::vector<STRESS_PERIOD> imported(2);
	imported[0].Set_Time_Steps(3);
	imported[0].Set_Multiplier(1.5);
	imported[1].Set_Time_Steps(7);
	imported[1].Set_Multiplier(1.0);
	sources.imported = &imported;
	EXPECT_EQ(Calculate(TRANSIENT_RUN), (std::vector<std::string>{"0-10/3/1.5", "10-20/7/1"}));
	imported.pop_back();
	EXPECT_EQ(Calculate(TRANSIENT_RUN), (std::vector<std::string>{"0-10/10/1.2", "10-20/10/1.2"}));
}

TEST_F(StressPeriods, AdjustingKeepsEditedStepsWhileTheTimesStand)
{
	Well({{0, 10, -5}, {10, 20, -7}});
	STRESS_PERIOD_LIST periods;
	OC_RECORD_LIST records;
	STRESS_PERIOD_CALCULATION calculation(sources);
	EXPECT_EQ(calculation.Adjust_Stress_Periods(TRANSIENT_RUN, periods, records, transport, simulation_time), 1);
	EXPECT_EQ(records.Count(), 20);
	periods.First()->Set_Time_Steps(25);
	records.Go_To(3)->print_heads = 1;
	// The records no longer match the steps: made anew, the edited steps kept.
	EXPECT_EQ(calculation.Adjust_Stress_Periods(TRANSIENT_RUN, periods, records, transport, simulation_time), 0);
	EXPECT_EQ(Periods(periods).front(), "0-10/25/1.2");
	ASSERT_EQ(records.Count(), 35);
	std::vector<std::string> lines;
	for (OC_RECORD *record = records.First(); record; record = records.Next())
		if (record->stress_period == 1)
			lines.push_back(Gv_Format("%i %i %i %i %i %i %i %i %i", record->save_flow_terms, record->stress_period,
			                          record->time_step, record->print_heads, record->print_drawdown,
			                          record->print_budget, record->print_flow_terms, record->save_heads,
			                          record->save_drawdown));
	EXPECT_EQ(lines[0], "0 1 1 0 0 0 0 0 0");
	EXPECT_EQ(lines[9], "1 1 10 0 0 1 0 1 1");
	EXPECT_EQ(lines[19], "1 1 20 0 0 1 0 1 1");
	EXPECT_EQ(lines[24], "1 1 25 0 0 1 0 1 1");
	EXPECT_EQ(lines[23], "0 1 24 0 0 0 0 0 0");
	// A choice the user made stays while the steps stand.
	records.Go_To(3)->print_heads = 1;
	calculation.Adjust_Stress_Periods(TRANSIENT_RUN, periods, records, transport, simulation_time);
	EXPECT_EQ(records.Go_To(3)->print_heads, 1);
	// New times: periods and records anew.
	Well({{20, 30, -1}});
	EXPECT_EQ(calculation.Adjust_Stress_Periods(TRANSIENT_RUN, periods, records, transport, simulation_time), 1);
	EXPECT_EQ(Periods(periods), (std::vector<std::string>{"0-10/10/1.2", "10-20/10/1.2", "20-30/10/1.2"}));
	EXPECT_EQ(records.Count(), 30);
	EXPECT_EQ(records.Go_To(3)->print_heads, 0);
}

TEST_F(StressPeriods, TimesReadBackToSixDecimalsKeepTheirSteps)
{
	// Periods of 0.1 summed, as an imported data set's: 0.30000000000000004 is 0.300000 in
	// the run settings file.
	Well({{0, 0.1, -5}, {0.1, 0.1 + 0.1, -7}, {0.1 + 0.1, 0.1 + 0.1 + 0.1, -9}});
	STRESS_PERIOD_LIST periods;
	for (auto [start, stop] : {std::pair<double, double>{0.0, 0.1}, {0.1, 0.2}, {0.2, 0.3}})
		periods.Add(New_Stress_Period(start, stop, 3, 1.5));
	OC_RECORD_LIST records;
	STRESS_PERIOD_CALCULATION calculation(sources);
	EXPECT_EQ(calculation.Adjust_Stress_Periods(TRANSIENT_RUN, periods, records, transport, simulation_time), 0);
	EXPECT_EQ(Periods(periods), (std::vector<std::string>{"0-0.1/3/1.5", "0.1-0.2/3/1.5", "0.2-0.3/3/1.5"}));
}

} // namespace
