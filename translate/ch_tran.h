// The MODFLOW time-variant specified-head package (".CH"): for every stress period the
// constant-head cells whose schedule covers it, with the head at its start and end,
// interpolated linearly toward the head of the schedule's next period.
#pragma once

#include "translate/bnd_tran.h"

class CHD_TRANSLATOR : public CELL_LIST_PACKAGE<CH_PERIOD>
{
public:
	CHD_TRANSLATOR(MODEL_DOMAIN *model, const std::string &file_name, int run_type, STRESS_PERIOD_LIST *stress_periods)
		: CELL_LIST_PACKAGE(model, file_name, run_type, stress_periods, BC_CONSTANT_HEAD)
	{
	}

	int Translate() override;

	// "%10.3f", or the most digits 10 characters hold when a head is too large for it.
	static std::string Head_Text(double head);

protected:
	// The current cell's heads at the start and the end of the current stress period.
	void Interpolate_Heads();
	virtual void Write_Start_Head();
	virtual void Write_End_Head();

	double start_head = 0.0;
	double end_head = 0.0;
};
