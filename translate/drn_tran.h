// The MODFLOW drain package (".DRN"): layer, row, column, elevation, conductance.
#pragma once

#include "translate/bnd_tran.h"

class DRN_TRANSLATOR : public HEAD_DEPENDENT_PACKAGE<DRAIN_PERIOD>
{
public:
	DRN_TRANSLATOR(MODEL_DOMAIN *model, const std::string &file_name, int run_type, STRESS_PERIOD_LIST *stress_periods,
	               int second_version, int cell_by_cell)
		: HEAD_DEPENDENT_PACKAGE(model, file_name, run_type, stress_periods, BC_DRAIN, second_version, cell_by_cell)
	{
	}

protected:
	void Read_Period_Values() override;
	void Write_Values() override;

	// Both values belong to the one record being written: Read_Period_Values sets them for the
	// current cell before Write_Values puts them out, with 0.0 for a missing period.
	double elevation = 0.0;
	double conductance = 0.0;
};
