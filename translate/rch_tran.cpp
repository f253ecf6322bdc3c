/*
 * Translate derives each item into a field with a Read_ method, then prints it with the matching
 * Write_ method. The options line comes first, then an INRECH line and an array for each stress
 * period. The Read_ methods here parse no file: they work from the constructor's arguments and the
 * zones' schedules.
 */
#include "translate/rch_tran.h"

#include "core/unitconv.h"
#include "properties/propdef.h"

RCH_TRANSLATOR::RCH_TRANSLATOR(MODEL_DOMAIN *model_, const std::string &file_name_, int run_type,
                               STRESS_PERIOD_LIST *stress_periods_, int recharge_option_, PROPERTY_LIST *recharge_,
                               const MODEL_UNITS *units_, int print_code_, int modpath_, int cell_by_cell_)
	: AREAL_PACKAGE(model_, file_name_, run_type, stress_periods_, units_, print_code_, modpath_, cell_by_cell_),
	  recharge_option(recharge_option_), recharge(recharge_)
{
}

int RCH_TRANSLATOR::Translate()
{
	if (!output)
		return Not_Open();
	if (!Check_Zones('R'))
		return 0;
	// Both fields must be set before they are written, and NRCHOP precedes IRCHCB because MODFLOW
	// reads them in that order.
	Read_NRCHOP();
	Read_IRCHCB();
	Write_NRCHOP();
	Write_IRCHCB();
	Write_First_Line_End();
	New_Line();
	Read_NPER();
	for (int i = 1; i <= NPER; ++i)
	{
		Read_INRECH(i);
		Write_INRECH();
		New_Line();
		Read_Recharge(i);
		Write_Recharge(i);
	}
	return 1;
}

void RCH_TRANSLATOR::Read_NRCHOP()
{
	// An option of neither kind (a damaged run-settings file) recharges the top layer.
	NRCHOP = recharge_option == RECHARGE_HIGHEST_ACTIVE ? 3 : 1;
}

void RCH_TRANSLATOR::Read_IRCHCB()
{
	IRCHCB = Budget_Unit(modpath, cell_by_cell);
}

void RCH_TRANSLATOR::Read_INRECH(int)
{
	// A value below 0 would make MODFLOW reuse the previous period's array instead of reading the
	// one written next.
	INRECH = 18;
}

void RCH_TRANSLATOR::Read_NPER()
{
	NPER = Period_Count();
}

int RCH_TRANSLATOR::Read_Recharge(int period)
{
	const STRESS_PERIOD *sp = Stress_Period(period);
	UNIT_CONVERTER convert(units);
	std::vector<RECHARGE_PROPERTY *> zones = Zone_Table<RECHARGE_PROPERTY>(recharge);
	// Index 0 is skipped, and a zone without a covering period keeps 0.
	std::vector<double> values(zones.size(), 0.0);
	for (size_t zone = 1; zone < zones.size(); ++zone)
	{
		const RECHARGE_PERIOD *covering = Covering(zones[zone], sp);
		// A rate of 0.002 with multiplier 1.5 goes into the conversion as 0.003.
		if (covering)
			values[zone] = convert.Recharge_To_Internal(covering->Rate() * zones[zone]->_multiplier);
	}
	Fill_By_Zone('R', values);
	return 1;
}

void RCH_TRANSLATOR::Write_NRCHOP()
{
	Write_Int(NRCHOP, 10);
}

void RCH_TRANSLATOR::Write_IRCHCB()
{
	Write_Int(IRCHCB, 10);
}

void RCH_TRANSLATOR::Write_INRECH()
{
	Write_Int(INRECH, 10);
}

void RCH_TRANSLATOR::Write_Recharge(int period)
{
	Write_Array("Recharge Period - %i", period, 18);
}
