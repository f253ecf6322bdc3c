// The MODFLOW evapotranspiration package (".EVP", unit 15): for every stress period the
// surface, maximum rate and extinction depth of the top layer's cells, taken from their
// evapotranspiration zones' schedules.
#pragma once

#include "shell/prop_mod.h"
#include "translate/areal.h"

class EVT_TRANSLATOR : public AREAL_PACKAGE
{
public:
	EVT_TRANSLATOR(MODEL_DOMAIN *model, const std::string &file_name, int run_type, STRESS_PERIOD_LIST *stress_periods,
	               PROPERTY_LIST *evapotranspiration, const MODEL_UNITS *units, int modpath, int print_code,
	               int cell_by_cell);

	int Translate() override;

protected:
	virtual void Read_NPER();
	virtual void Read_NEVTOP();
	virtual void Read_IEVTCB();
	virtual void Read_Period_Flags(int period);
	virtual void Read_Surface();
	virtual void Read_Rate(int period);
	virtual void Read_Depth(int period);
	virtual void Write_NEVTOP();
	virtual void Write_IEVTCB();
	virtual void Write_Period_Flags();
	virtual void Write_Surface(int period);
	virtual void Write_Rate(int period);
	virtual void Write_Depth(int period);
	// What ends the first line: nothing, or a 0 when MODPATH reads the file too.
	void Write_First_Line_End()
	{
		if (modpath)
			Write_Int(0, 10);
	}

	PROPERTY_LIST *evapotranspiration;
	int NEVTOP = 1;
	int IEVTCB = 0;
	int INSURF = 1, INEVTR = 1, INEXDP = 1, INIEVT = -1;
	int NPER = 0;
};
