// The MODFLOW recharge package (".RCH", unit 18): the recharge of the top layer's cells,
// taken from their recharge zones' schedules, for every stress period.
#pragma once

#include "shell/prop_mod.h"
#include "translate/areal.h"

class RCH_TRANSLATOR : public AREAL_PACKAGE
{
public:
	RCH_TRANSLATOR(MODEL_DOMAIN *model, const std::string &file_name, int run_type, STRESS_PERIOD_LIST *stress_periods,
	               int recharge_option, PROPERTY_LIST *recharge, const MODEL_UNITS *units, int print_code, int modpath,
	               int cell_by_cell);

	int Translate() override;

protected:
	virtual void Read_NRCHOP();
	virtual void Read_IRCHCB();
	virtual void Read_INRECH(int period);
	// Fills the recharge array of stress period i (1-based).
	virtual int Read_Recharge(int period);
	virtual void Read_NPER();
	virtual void Write_NRCHOP();
	virtual void Write_IRCHCB();
	virtual void Write_INRECH();
	virtual void Write_Recharge(int period);
	// What ends the first line: nothing, or a 0 when MODPATH reads the file too.
	void Write_First_Line_End()
	{
		if (modpath)
			Write_Int(0, 10);
	}

	int recharge_option;
	PROPERTY_LIST *recharge;
	int NPER = 0;
	int NRCHOP = 1;
	int IRCHCB = 0;
	int INRECH = 18;
};
