#include "translate/sp_calc.h"

#include "boundaries/well_ovr.h"
#include "core/cell.h"
#include "core/cube_def.h"
#include "core/numfmt.h"
#include "core/trace.h"
#include "properties/propdef.h"
#include "translate/sp_walk.h"

#include <cmath>
#include <memory>

namespace {

void Trace(const std::string &text)
{
	CORE_TRACE(text.c_str(), "sp_calc", 1);
}

// One schedule taking part, by the kind of its periods.
enum KIND
{
	PUMPING,
	CONSTANT_HEAD,
	RIVER,
	GENERAL_HEAD,
	DRAIN,
	TIME_ONLY,
	SOURCE_CONC,
	RCH_CONC,
	EVT_CONC
};

struct SCHEDULE
{
	int kind;
	void *list;
	int transport; // its times make the transport stress periods
};

// Runs f on the schedule's list as the list of its kind.
template <class F> void Visit(const SCHEDULE &s, F &&f)
{
	switch (s.kind)
	{
	case PUMPING:
		f(*static_cast<DLLIST<PUMPING_PERIOD> *>(s.list));
		break;
	case CONSTANT_HEAD:
		f(*static_cast<CH_LIST *>(s.list));
		break;
	case RIVER:
		f(*static_cast<RIVER_LIST *>(s.list));
		break;
	case GENERAL_HEAD:
		f(*static_cast<GHB_LIST *>(s.list));
		break;
	case DRAIN:
		f(*static_cast<DRAIN_LIST *>(s.list));
		break;
	case TIME_ONLY:
		f(*static_cast<TIME_ONLY_LIST *>(s.list));
		break;
	case SOURCE_CONC:
		f(*static_cast<SOURCE_CONC_LIST *>(s.list));
		break;
	case RCH_CONC:
		f(*static_cast<RCH_CONC_LIST *>(s.list));
		break;
	case EVT_CONC:
		f(*static_cast<EVT_CONC_LIST *>(s.list));
		break;
	default:
		break;
	}
}

template <class LIST> void Add(std::vector<SCHEDULE> &to, int kind, LIST *list, int transport = 0)
{
	if (list && list->Count())
		to.push_back(SCHEDULE{kind, list, transport});
}

// The schedules of a property table as the calculation reads them: a copy of each
// schedule's times, a first period without stop running to the next period's start.
struct PROPERTY_SCHEDULES
{
	std::vector<std::unique_ptr<TIME_ONLY_LIST>> copies;
	int open_ended = 0;

	template <class PROPERTY>
	void Take(PROPERTY_LIST *table, const char *what, std::vector<std::string> &warnings)
	{
		if (!table)
			return;
		for (PROPERTY_DEFINITION *entry = table->First(); entry; entry = table->Next())
		{
			PROPERTY *property = dynamic_cast<PROPERTY *>(entry);
			if (!property || !property->Count())
				continue;
			auto *first = property->First();
			if (first->Stop() == -1.0 && property->Count() == 1)
			{
				// Constant over the whole run.
				open_ended = 1;
				continue;
			}
			TIME_ONLY_LIST *copy = new TIME_ONLY_LIST;
			copies.emplace_back(copy);
			int position = 0;
			for (auto *period = property->First(); period; period = property->Next())
			{
				++position;
				double stop = period->Stop();
				if (position == 1 && stop == -1.0)
				{
					stop = property->Period(2)->Start();
					warnings.push_back(Gv_Format("The first period of %s property %d has no stop although more "
					                             "periods follow: it is taken to stop at %g",
					                             what, property->Number(), stop));
					property->Go_To(1);
				}
				copy->Add(new TIME_ONLY_PERIOD(period->Start(), stop));
			}
		}
	}
	void Add_To(std::vector<SCHEDULE> &to, int transport) const
	{
		for (const auto &copy : copies)
			Add(to, TIME_ONLY, copy.get(), transport);
	}
};

} // namespace

void STRESS_PERIOD_CALCULATION::Default_Output_Control(STRESS_PERIOD_LIST &periods, OC_RECORD_LIST &records)
{
	records.Clear();
	Sync_Output_Control(periods, records);
}

void STRESS_PERIOD_CALCULATION::Calculate_Stress_Periods(int run_type, STRESS_PERIOD_LIST &target,
                                                         STRESS_PERIOD_LIST &transport, double &simulation_time)
{
	Trace("Calculate_Stress_Periods");
	warnings.clear();
	transport.Clear();
	target.Clear();
	TIME_LIST times;
	int transient = run_type != STEADY_STATE_RUN;
	int transport_periods = sources.transport_periods;
	int transport_boundaries = transient || transport_periods;

	// The schedules that set the span and those that set boundaries, in the order they are
	// visited: wells, then cell by cell (condition, point source, recharge and
	// evapotranspiration concentrations), then the property tables.
	std::vector<SCHEDULE> span, boundaries;
	if (sources.wells && transient)
		for (WELL *well = sources.wells->First_Well(); well; well = sources.wells->Next_Well())
			Add(span, PUMPING, &well->schedule);
	if (MODEL_DOMAIN *model = sources.domain)
		for (int k = 0; k < model->Layers(); ++k)
			for (int c = 0; c < model->Columns(); ++c)
				for (int r = 0; r < model->Rows(); ++r)
				{
					CELL *cell = model->Cell(k, c, r);
					if (!cell)
						continue;
					std::vector<SCHEDULE> &into = span;
					if (cell->Active() && transient)
					{
						Add(into, CONSTANT_HEAD, cell->bc.CH_List());
						Add(into, RIVER, cell->bc.River_List());
						Add(into, GENERAL_HEAD, cell->bc.GHB_List());
						Add(into, DRAIN, cell->bc.Drain_List());
						Add(into, TIME_ONLY, cell->bc.Time_Only_List());
					}
					if (!transport_boundaries)
						continue;
					// Point sources set boundaries only; the concentration schedules set the span too.
					if (cell->Active() && !cell->bc.Wall())
						Add(boundaries, SOURCE_CONC, cell->mt3d_bnd.point_source_list, 1);
					Add(into, RCH_CONC, cell->mt3d_bnd.rch_conc_list, 1);
					Add(into, EVT_CONC, cell->mt3d_bnd.evt_conc_list, 1);
				}
	double S = 5000000.0, E = -5000000.0;
	for (const SCHEDULE &s : span)
		Visit(s, [&](auto &list) { Schedule_Extent(list, S, E); });

	PROPERTY_SCHEDULES recharge, evapotranspiration, concentration;
	recharge.Take<RECHARGE_PROPERTY>(sources.recharge, "recharge", warnings);
	evapotranspiration.Take<ET_PROPERTY>(sources.evapotranspiration, "evapotranspiration", warnings);
	concentration.Take<CONST_CONC_PROPERTY>(sources.constant_concentration, "constant concentration", warnings);
	int areal_open = recharge.open_ended || evapotranspiration.open_ended;
	std::vector<SCHEDULE> tables;
	if (transient && !areal_open)
	{
		recharge.Add_To(tables, 0);
		evapotranspiration.Add_To(tables, 0);
	}
	if (transport_periods && !concentration.open_ended)
		concentration.Add_To(tables, 1);
	for (const SCHEDULE &s : tables)
		Visit(s, [&](auto &list) { Schedule_Extent(list, S, E); });

	// Point sources came first within a cell; the order does not change the boundaries.
	boundaries.insert(boundaries.begin(), span.begin(), span.end());
	boundaries.insert(boundaries.end(), tables.begin(), tables.end());
	// The transport schedules' times make the transport stress periods, also where no flow
	// schedule opens a span (a steady run whose only schedules are point sources): a source
	// that stops within the simulation time ends with a period of its own instead of being
	// left out of the one long period.
	for (const SCHEDULE &s : boundaries)
		if (s.transport)
			Visit(s, [&](auto &list) { Collect_Times(list, times); });
	for (double c = S; c < E;)
	{
		double n = E;
		for (const SCHEDULE &s : boundaries)
			Visit(s, [&](auto &list) { Next_Boundary(list, c, n, E); });
		STRESS_PERIOD *period = transient ? New_Stress_Period(c, n, 10, 1.2) : New_Stress_Period(c, n, 1, 1.0);
		Trace(transient ? "TRANSIENT_RUN" : "STEADY_STATE_RUN");
		Trace(Gv_Format("sp->Start():%g sp->Stop():%g", c, n));
		if (!transient && target.Count())
		{
			Trace("Attempt to add one more sp in STEADY_STATE run");
			delete period;
		}
		else
			target.Add(period);
		c = n;
	}
	if (!target.Count() && !transient)
	{
		Trace("Add the only stress period");
		target.Add(New_Stress_Period(-1.0, -1.0, 1, 1.0));
	}

	if (transport_periods)
	{
		double T = simulation_time;
		if (!times.Count())
			transport.Add(New_Stress_Period(0.0, T > 0.0 ? T : 1.0, 1, 1.0));
		else
		{
			// The transport run starts at 0 whatever time its first schedule starts at.
			if (*times.First() > 0.0)
				times.Add(0.0);
			double *previous = times.First();
			for (double *t = times.Next(); t; t = times.Next())
			{
				transport.Add(New_Stress_Period(*previous, *t, 1, 1.0));
				previous = t;
			}
			double last = *times.Go_To(times.Count());
			if (T > last)
				transport.Add(New_Stress_Period(last, T, 1, 1.0));
		}
	}

	if (sources.imported && static_cast<int>(sources.imported->size()) == target.Count())
	{
		size_t i = 0;
		for (STRESS_PERIOD *period = target.First(); period; period = target.Next(), ++i)
		{
			period->Set_Time_Steps((*sources.imported)[i].Time_Steps());
			period->Set_Multiplier((*sources.imported)[i].Multiplier());
		}
	}

	if (simulation_time == 0.0)
	{
		STRESS_PERIOD_LIST &list = !transient && transport_periods ? transport : target;
		STRESS_PERIOD *last = list.Count() ? list.Go_To(list.Count()) : nullptr;
		// A steady run's only period may have no stop: the length is then 1.
		simulation_time = last && last->Stop() > 0.0 ? last->Stop() : 1.0;
	}
	Trace("Calculate_Stress_Periods complete");
}

int STRESS_PERIOD_CALCULATION::Adjust_Stress_Periods(int run_type, STRESS_PERIOD_LIST &periods,
                                                     OC_RECORD_LIST &output_control, STRESS_PERIOD_LIST &transport,
                                                     double &simulation_time)
{
	STRESS_PERIOD_LIST calculated;
	Calculate_Stress_Periods(run_type, calculated, transport, simulation_time);
	int same = calculated.Count() == periods.Count();
	for (STRESS_PERIOD *a = calculated.First(), *b = periods.First(); same && a && b;
	     a = calculated.Next(), b = periods.Next())
		same = Same_Period_Time(a->Start(), b->Start()) && Same_Period_Time(a->Stop(), b->Stop());
	if (!same)
	{
		periods.Clear();
		output_control.Clear();
		for (STRESS_PERIOD *period = calculated.First(); period; period = calculated.Next())
		{
			periods.Add(new STRESS_PERIOD(*period));
			Trace(Gv_Format("Adjust_Stress_Periods: Num_Steps%i", period->Time_Steps()));
		}
	}
	int steps = 0;
	for (STRESS_PERIOD *period = periods.First(); period; period = periods.Next())
		steps += period->Time_Steps();
	if (steps != output_control.Count())
		Default_Output_Control(periods, output_control);
	return !same;
}
