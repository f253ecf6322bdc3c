/*
 * Writes MT3D's source and sink mixing input from the model's cells, property tables and stress
 * periods. Translate drives it: Count_Sources first fills the counters in the run's settings, from
 * which the flags and the maximum at the head of the file come, then each stress period gets its
 * recharge and evapotranspiration matrices and its list of point sources. Covering decides what
 * takes part, by finding a schedule period that spans the whole stress period; what overlaps
 * without covering goes through Part_Only into the notes.
 */
#include "transport/ssm_tran.h"

#include "boundaries/well_ovr.h"
#include "core/cell.h"
#include "core/cube_def.h"
#include "core/numfmt.h"
#include "core/tracelog.h"
#include "core/unitconv.h"
#include "properties/propdef.h"
#include "translate/mt3dset.h"
#include "transport/bt_tran.h"
#include "transport/pts_mod.h"

#include <set>

namespace {

// In the same order as the counters in Translate's loop over the flags; reorder one and a T stands
// over the wrong package.
const char *const FLAG_NAMES = " FWEL,FDRN,FRCH,FEVT,FRIV,FGHB";

RCH_CONC_LIST *Recharge_Schedule(CELL *cell)
{
	return cell->mt3d_bnd.rch_conc_list;
}

EVT_CONC_LIST *ET_Schedule(CELL *cell)
{
	return cell->mt3d_bnd.evt_conc_list;
}

// The first period of a schedule that covers the stress period.
template <class LIST> auto Covering(LIST *list, const TIME_INTERVAL &sp) -> decltype(list->First())
{
	// A null list counts as no schedule. The walk uses the list's own First and Next, so it must
	// not be started from within another walk of the same list. Where two periods cover the span,
	// the earlier in the list wins.
	if (list)
		for (auto *period = list->First(); period; period = list->Next())
			if (Period_Covers(*period, sp))
				return period;
	return nullptr;
}

} // namespace

MT3D_SSM_TRANSLATOR::MT3D_SSM_TRANSLATOR(MODEL_DOMAIN *model_, const std::string &file_name_, WELL_OVERLAY *wells_,
	SOURCE_SINK_SETTINGS *settings_, PROPERTY_LIST *recharge_, PROPERTY_LIST *evapotranspiration_, int run_type,
	STRESS_PERIOD_LIST *stress_periods_, const MODEL_UNITS *units_, PROPERTY_LIST *constant_, int mt3d_version_)
	: wells(wells_), settings(settings_), recharge(recharge_), evapotranspiration(evapotranspiration_),
	  stress_periods(stress_periods_), units(units_), constant(constant_), mt3d_version(mt3d_version_)
{
	model = model_;
	steady_state = run_type == STEADY_STATE_RUN;
	Set_File_Name(file_name_);
}

const CONST_CONC_PROPERTY *MT3D_SSM_TRANSLATOR::Constant_Property(const CELL *cell) const
{
	// References beyond the table are refused when the transport files are read.
	int reference = cell ? cell->Cncn_Ref() : 0;
	// Reference 0 means no property, and reference n is record n + 1, so n must stay below the
	// count: with 3 records, references 1 and 2 find records 2 and 3, while 3 gives null.
	if (reference <= 0 || !constant || reference >= constant->Count())
		return nullptr;
	return dynamic_cast<const CONST_CONC_PROPERTY *>(constant->Go_To(reference + 1));
}

int MT3D_SSM_TRANSLATOR::Source_Type(const CELL *cell) const
{
	// Constant concentration comes before the flow condition: where the version takes such cells,
	// a river cell with a reference is -1, not 4.
	if (Constant_Cells() && cell->Cncn_Ref() > 0)
		return -1;
	switch (cell->bc.type)
	{
	case BC_CONSTANT_HEAD:
		return 1;
	case BC_DRAIN:
		return 3;
	case BC_RIVER:
		return 4;
	case BC_GENERAL_HEAD:
		return 5;
	default:
		// No condition, a wall or the fifth kind: only a well screened in the cell gives it
		// a point source.
		return 2;
	}
}

void MT3D_SSM_TRANSLATOR::Count_Sources()
{
	SOURCE_SINK_SETTINGS &s = *settings;
	// The counters live in the shared settings, so they are zeroed first; a second translation
	// would otherwise add to the first.
	s._fwel = s._fdrn = s._friv = s._fghb = s._mxss = 0;
	DLLIST<CELL> well_cells;
	well_cells.owns = 0;
	if (wells)
		for (WELL *well = wells->First_Well(); well; well = wells->Next_Well())
			if (well->Active())
				wells->Get_Well_Cells(well, &well_cells);
	s._fwel = well_cells.Count();
	s._mxss += s._fwel;
	// A count of property records, not of cells; Translate uses it just to choose T or F and
	// whether the matrices are written.
	s._frch = recharge ? recharge->Count() : 0;
	s._fevt = evapotranspiration ? evapotranspiration->Count() : 0;
	for (int k = 0; k < model->Layers(); ++k)
		for (int c = 0; c < model->Columns(); ++c)
			for (int r = 0; r < model->Rows(); ++r)
			{
				const CELL *cell = model->Cell(k, c, r);
				if (!cell)
					continue;
				int counted = cell->Active() && cell->Transport_Active();
				int *count = cell->bc.type == BC_DRAIN ? &s._fdrn
				             : cell->bc.type == BC_RIVER ? &s._friv
				             : cell->bc.type == BC_GENERAL_HEAD ? &s._fghb : nullptr;
				if (count)
				{
					// The maximum takes in inactive cells too, while the package's own counter
					// does not: an inactive drain adds 1 to _mxss and 0 to _fdrn. In a version
					// with constant-concentration cells, a river cell that has a reference adds 2
					// here, though it is listed at most once per period.
					++s._mxss;
					*count += counted;
				}
				if (cell->bc.type == BC_CONSTANT_HEAD)
					++s._mxss;
				if (Constant_Cells() && cell->Cncn_Ref() > 0)
					++s._mxss;
			}
}

int MT3D_SSM_TRANSLATOR::Is_Source_In_Period(const CELL *cell, const TIME_INTERVAL &sp) const
{
	// A cell with a point source list is judged by that list alone, even an empty one; the
	// constant-concentration property is asked when there is no list.
	if (SOURCE_CONC_LIST *list = cell->mt3d_bnd.point_source_list)
		return Covering(list, sp) != nullptr;
	const CONST_CONC_PROPERTY *property = Constant_Property(cell);
	return property && Covering(const_cast<CONST_CONC_PROPERTY *>(property), sp) != nullptr;
}

double MT3D_SSM_TRANSLATOR::Concentration(const CELL *cell, const TIME_INTERVAL &sp) const
{
	UNIT_CONVERTER convert(units);
	// For a type -1 cell the property's value is preferred to the point source's. The 0.0 at the
	// end is reached when neither covers the period, which Translate rules out by listing only
	// cells that passed Is_Source_In_Period.
	if (Source_Type(cell) == -1)
		if (const CONST_CONC_PROPERTY *property = Constant_Property(cell))
			if (const CONST_CONC_PERIOD *period = Covering(const_cast<CONST_CONC_PROPERTY *>(property), sp))
				return convert.Concentration_To_Internal(period->Concentration());
	// A point source of a constant-concentration cell whose schedule does not cover the
	// period keeps the point source's concentration.
	if (const SOURCE_CONC_PERIOD *period = Covering(cell->mt3d_bnd.point_source_list, sp))
		return convert.Concentration_To_Internal(period->Get_Value());
	return 0.0;
}

template <class LIST>
const TIME_INTERVAL *MT3D_SSM_TRANSLATOR::Part_Only(LIST *list, const TIME_INTERVAL &span) const
{
	if (!list || Covering(list, span))
		return nullptr;
	// A stop of -1 means an open end. Both comparisons are strict, so periods that merely touch do
	// not overlap: against a span of 100-200, a period of 150-400 is returned and one of 200-300
	// is not.
	for (auto *period = list->First(); period; period = list->Next())
		if (period->Start() < span.Stop() && (period->Stop() == -1.0 || period->Stop() > span.Start()))
			return period;
	return nullptr;
}

std::string MT3D_SSM_TRANSLATOR::Part_Text(const std::string &what, const TIME_INTERVAL &part, int period,
	const TIME_INTERVAL &span) const
{
	const char *name = units ? units->Time_Name(3) : nullptr;
	std::string unit = name ? std::string(" ") + name : std::string();
	std::string whole = Gv_Format("period %d (%g-%g%s)", period, span.Start(), span.Stop(), unit.c_str());
	if (part.Stop() == -1.0)
		return Gv_Format("%s starts at %g%s, within %s: not applied", what.c_str(), part.Start(), unit.c_str(),
			whole.c_str());
	return Gv_Format("%s covers %g-%g%s of %s: not applied", what.c_str(), part.Start(), part.Stop(), unit.c_str(),
		whole.c_str());
}

std::string MT3D_SSM_TRANSLATOR::Source_Text(const CELL *cell) const
{
	static const char *const KINDS[] = {"", "constant head", "well", "drain", "river", "general head"};
	int type = Source_Type(cell);
	if (type < 1 || type > 5)
		return "The constant concentration of the cell at " + Cell_Text(cell);
	return std::string("The point source of the ") + KINDS[type] + " at " + Cell_Text(cell);
}

void MT3D_SSM_TRANSLATOR::Note(const std::string &text)
{
	notes.push_back(text);
	if (notes_into)
		notes_into->push_back(text);
}

void MT3D_SSM_TRANSLATOR::Left_Out(const std::string &text)
{
	// Each call is traced, but only the first NAMED_NOTES become notes. The counter runs on past
	// the limit and Translate reports the excess in one note: with 8 left out, 5 are named and 3
	// are counted.
	Trace_Log(text.c_str(), "ssm_tran", 0, 8);
	if (++left_out <= NAMED_NOTES)
		Note(text);
}

template <class LIST>
void MT3D_SSM_TRANSLATOR::Write_Areal(LIST *(*schedule)(CELL *), const TIME_INTERVAL &span, const char *label,
	int period, const char *what, int spoken)
{
	const int NL = model->Layers(), NC = model->Columns(), NR = model->Rows();
	UNIT_CONVERTER convert(units);
	// One block holds the matrix column by column, and `columns` points to the start of each.
	// Inactive cells and those without a covering period keep the 0.0 set here.
	std::vector<double> values(static_cast<size_t>(NC) * NR, 0.0);
	std::vector<double *> columns(static_cast<size_t>(NC));
	std::string first_part;
	int parts = 0;
	for (int c = 0; c < NC; ++c)
	{
		columns[c] = values.data() + static_cast<size_t>(c) * NR;
		for (int r = NR - 1; r >= 0; --r)
		{
			CELL *cell = model->Cell(NL - 1, c, r);
			if (!cell || !cell->Active() || !cell->Transport_Active())
				continue;
			if (auto *entry = Covering(schedule(cell), span))
				columns[c][r] = convert.Concentration_To_Internal(entry->Get_Value());
			else if (const TIME_INTERVAL *part = spoken ? Part_Only(schedule(cell), span) : nullptr)
				if (!parts++)
					first_part = Part_Text(std::string("The ") + what + " of the cell at " + Cell_Text(cell), *part,
						period, span);
		}
	}
	// A concentration given to many cells alike is said once.
	if (parts)
		Left_Out(parts > 1 ? first_part + Gv_Format(" (nor in %d more cells)", parts - 1) : first_part);
	Write_Int(1, 10);
	New_Line();
	// The label is itself a format string and must hold one %i, for the period number.
	Write_Matrix(columns.data(), 10, "G", 11, 4, Gv_Format(label, period).c_str(), NC, NR, 100, 1);
}

int MT3D_SSM_TRANSLATOR::Translate()
{
	if (!output)
		return Not_Open();
	if (!model || !settings || !stress_periods || !units)
		return Fail("The source and sink file cannot be written without the model, its units and the run's settings.");
	Count_Sources();
	notes.clear();
	left_out = 0;
	const SOURCE_SINK_SETTINGS &s = *settings;
	for (int count : {s._fwel, s._fdrn, s._frch, s._fevt, s._friv, s._fghb})
		Put(count ? " T" : " F");
	Put(std::string(FLAG_NAMES) + "\n");
	Write_Int(s._mxss, 10);
	Put(" Max source/Sink\n");
	const int NL = model->Layers(), NC = model->Columns(), NR = model->Rows();
	// The periods as the run goes through them: those after the simulation time are written
	// for the record but never run.
	std::vector<TIME_INTERVAL> spans;
	if (simulation_time >= 0.0)
		spans = Transport_Period_Spans(stress_periods, simulation_time, Simple_Steady_Rule(steady_state, mt3d_version));
	// Sets, because the loop meets the same cell again in each period: `held` has the cells with
	// something to apply, `applied` those listed in a period that runs, and `orphans` keeps a
	// source without water from being noted twice.
	std::set<const CELL *> held, applied, orphans;
	int periods = stress_periods->Count();
	for (int p = 1; p <= periods; ++p)
	{
		const STRESS_PERIOD &sp = *stress_periods->Go_To(p);
		// There can be fewer spans than stress periods. With spans of 0-100 and 100-150 for three
		// periods, the third is still written, judged by its own start and stop, but with `spoken`
		// 0 it adds no note of partial cover and no cell to `applied`.
		int spoken = simulation_time < 0.0 || p <= static_cast<int>(spans.size());
		const TIME_INTERVAL span = simulation_time >= 0.0 && spoken ? spans[static_cast<size_t>(p - 1)]
		                                                           : TIME_INTERVAL(sp.Start(), sp.Stop());
		if (s._frch)
			Write_Areal(Recharge_Schedule, span, "Recharge Conc - period %i", p, "recharge concentration", spoken);
		if (s._fevt)
			Write_Areal(ET_Schedule, span, "Evapotrans. Conc - period %i", p, "evapotranspiration concentration",
				spoken);
		std::vector<const CELL *> sources;
		for (int k = 0; k < NL; ++k)
			for (int c = 0; c < NC; ++c)
				for (int r = 0; r < NR; ++r)
				{
					const CELL *cell = model->Cell(k, c, r);
					if (!cell)
						continue;
					SOURCE_CONC_LIST *list = cell->mt3d_bnd.point_source_list;
					const CONST_CONC_PROPERTY *property = nullptr;
					// A constant-concentration cell skips the Point_Source_Held test below, which
					// is for cells that have just a point source.
					if (cell->Cncn_Ref() > 0)
					{
						// The versions without constant-concentration cells pass them over.
						if (!Constant_Cells())
							continue;
						property = Constant_Property(cell);
					}
					else if (!list)
						continue;
					else if (!Point_Source_Held(cell, wells, mt3d_version))
					{
						if (Is_Source_In_Period(cell, span))
							Trace_Log(Gv_Format("Warning! Orphaned sink/source specified in Layer %i Column: %i Row: "
							                    "%i has been ignored",
							                    NL - cell->Layer(), cell->Column() + 1, NR - cell->Row())
							              .c_str(),
							          "ssm_tran", 0, 8);
						if (list->Count() && orphans.insert(cell).second)
							Left_Out("The point source of the cell at " + Cell_Text(cell) +
							         " has no well or boundary condition to bring its water: not applied");
						continue;
					}
					if (list ? list->Count() > 0 : property != nullptr)
						held.insert(cell);
					if (Is_Source_In_Period(cell, span))
					{
						sources.push_back(cell);
						if (spoken)
							applied.insert(cell);
						continue;
					}
					if (!spoken)
						continue;
					const TIME_INTERVAL *part =
						list ? Part_Only(list, span) : Part_Only(const_cast<CONST_CONC_PROPERTY *>(property), span);
					if (part)
						Left_Out(Part_Text(Source_Text(cell), *part, p, span));
				}
		Write_Int(static_cast<int>(sources.size()), 10);
		New_Line();
		for (const CELL *cell : sources)
		{
			// The file counts from 1, starting at the top layer and the model's last row: with 5
			// layers, layer index 4 is written as 1 and index 0 as 5. Columns keep their direction
			// and gain 1.
			Write_Int(NL - cell->Layer(), 10);
			Write_Int(NR - cell->Row(), 10);
			Write_Int(cell->Column() + 1, 10);
			Put(Engine_Field_Text(10, Concentration(cell, span), 4));
			Write_Int(Source_Type(cell), 10);
			New_Line();
		}
	}
	if (left_out > NAMED_NOTES)
		Note(Gv_Format("%d more schedules cover only part of a transport stress period, or have nothing to bring "
		               "their water: not applied",
		               left_out - NAMED_NOTES));
	// Judged over the whole run: one source applied in one period that runs is enough to suppress
	// both notes.
	if (held.size() == 1 && applied.empty())
		Note("The model's only point source is not applied in this run: its schedule covers no whole transport "
		     "stress period");
	else if (!held.empty() && applied.empty())
		Note(Gv_Format("None of the %d point sources of the model is applied in this run: no schedule covers a "
		               "whole transport stress period",
		               static_cast<int>(held.size())));
	return 1;
}
