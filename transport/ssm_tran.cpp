#include "transport/ssm_tran.h"

#include "boundaries/well_ovr.h"
#include "core/cell.h"
#include "core/cube_def.h"
#include "core/numfmt.h"
#include "core/tracelog.h"
#include "core/unitconv.h"
#include "properties/propdef.h"
#include "translate/mt3dset.h"
#include "transport/pts_mod.h"

namespace {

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
template <class LIST> auto Covering(LIST *list, const STRESS_PERIOD &sp) -> decltype(list->First())
{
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
	if (reference <= 0 || !constant || reference >= constant->Count())
		return nullptr;
	return dynamic_cast<const CONST_CONC_PROPERTY *>(constant->Go_To(reference + 1));
}

int MT3D_SSM_TRANSLATOR::Source_Type(const CELL *cell) const
{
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
	s._fwel = s._fdrn = s._friv = s._fghb = s._mxss = 0;
	DLLIST<CELL> well_cells;
	well_cells.owns = 0;
	if (wells)
		for (WELL *well = wells->First_Well(); well; well = wells->Next_Well())
			if (well->Active())
				wells->Get_Well_Cells(well, &well_cells);
	s._fwel = well_cells.Count();
	s._mxss += s._fwel;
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
					++s._mxss;
					*count += counted;
				}
				if (cell->bc.type == BC_CONSTANT_HEAD)
					++s._mxss;
				if (Constant_Cells() && cell->Cncn_Ref() > 0)
					++s._mxss;
			}
}

int MT3D_SSM_TRANSLATOR::Is_Source_In_Period(const CELL *cell, const STRESS_PERIOD &sp) const
{
	if (SOURCE_CONC_LIST *list = cell->mt3d_bnd.point_source_list)
		return Covering(list, sp) != nullptr;
	const CONST_CONC_PROPERTY *property = Constant_Property(cell);
	return property && Covering(const_cast<CONST_CONC_PROPERTY *>(property), sp) != nullptr;
}

double MT3D_SSM_TRANSLATOR::Concentration(const CELL *cell, const STRESS_PERIOD &sp) const
{
	UNIT_CONVERTER convert(units);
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
void MT3D_SSM_TRANSLATOR::Write_Areal(LIST *(*schedule)(CELL *), const STRESS_PERIOD &sp, const char *label, int period)
{
	const int NL = model->Layers(), NC = model->Columns(), NR = model->Rows();
	UNIT_CONVERTER convert(units);
	std::vector<double> values(static_cast<size_t>(NC) * NR, 0.0);
	std::vector<double *> columns(static_cast<size_t>(NC));
	for (int c = 0; c < NC; ++c)
	{
		columns[c] = values.data() + static_cast<size_t>(c) * NR;
		for (int r = 0; r < NR; ++r)
		{
			CELL *cell = model->Cell(NL - 1, c, r);
			if (!cell || !cell->Active() || !cell->Transport_Active())
				continue;
			if (auto *entry = Covering(schedule(cell), sp))
				columns[c][r] = convert.Concentration_To_Internal(entry->Get_Value());
		}
	}
	Write_Int(1, 10);
	New_Line();
	Write_Matrix(columns.data(), 10, "G", 11, 4, Gv_Format(label, period).c_str(), NC, NR, 100, 1);
}

int MT3D_SSM_TRANSLATOR::Translate()
{
	if (!output)
		return Not_Open();
	if (!model || !settings || !stress_periods || !units)
		return Fail("The source and sink file cannot be written without the model, its units and the run's settings.");
	Count_Sources();
	const SOURCE_SINK_SETTINGS &s = *settings;
	for (int count : {s._fwel, s._fdrn, s._frch, s._fevt, s._friv, s._fghb})
		Put(count ? " T" : " F");
	Put(std::string(FLAG_NAMES) + "\n");
	Write_Int(s._mxss, 10);
	Put(" Max source/Sink\n");
	const int NL = model->Layers(), NC = model->Columns(), NR = model->Rows();
	int periods = stress_periods->Count();
	for (int p = 1; p <= periods; ++p)
	{
		const STRESS_PERIOD &sp = *stress_periods->Go_To(p);
		if (s._frch)
			Write_Areal(Recharge_Schedule, sp, "Recharge Conc - period %i", p);
		if (s._fevt)
			Write_Areal(ET_Schedule, sp, "Evapotrans. Conc - period %i", p);
		std::vector<const CELL *> sources;
		for (int k = 0; k < NL; ++k)
			for (int c = 0; c < NC; ++c)
				for (int r = 0; r < NR; ++r)
				{
					const CELL *cell = model->Cell(k, c, r);
					if (!cell)
						continue;
					if (cell->Cncn_Ref() > 0)
					{
						// The versions without constant-concentration cells pass them over.
						if (Constant_Cells() && Is_Source_In_Period(cell, sp))
							sources.push_back(cell);
					}
					else if (cell->mt3d_bnd.point_source_list && Is_Source_In_Period(cell, sp) &&
					         Point_Source_Held(cell, wells, mt3d_version))
						sources.push_back(cell);
					else if (cell->mt3d_bnd.point_source_list && Is_Source_In_Period(cell, sp))
						Trace_Log(Gv_Format("Warning! Orphaned sink/source specified in Layer %i Column: %i Row: %i "
						                    "has been ignored",
						                    NL - cell->Layer(), cell->Column() + 1, NR - cell->Row())
						              .c_str(),
						          "ssm_tran", 0, 8);
				}
		Write_Int(static_cast<int>(sources.size()), 10);
		New_Line();
		for (const CELL *cell : sources)
		{
			Write_Int(NL - cell->Layer(), 10);
			Write_Int(NR - cell->Row(), 10);
			Write_Int(cell->Column() + 1, 10);
			Write_Real(10, Concentration(cell, sp), 4);
			Write_Int(Source_Type(cell), 10);
			New_Line();
		}
	}
	return 1;
}
