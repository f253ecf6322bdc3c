/*
 * Writes one header line and then, for each stress period, a flag line followed by the surface,
 * rate and depth arrays. The Read methods fill members or the base class's cell values, and the
 * Write methods put them out, so each Read has to be followed by its own Write before the next
 * array is filled. Rates and depths are gathered per zone first and then spread over the cells by
 * zone number.
 */
#include "translate/evp_tran.h"

#include "core/unitconv.h"
#include "properties/propdef.h"

EVT_TRANSLATOR::EVT_TRANSLATOR(MODEL_DOMAIN *model_, const std::string &file_name_, int run_type,
                               STRESS_PERIOD_LIST *stress_periods_, PROPERTY_LIST *evapotranspiration_,
                               const MODEL_UNITS *units_, int modpath_, int print_code_, int cell_by_cell_)
	: AREAL_PACKAGE(model_, file_name_, run_type, stress_periods_, units_, print_code_, modpath_, cell_by_cell_),
	  evapotranspiration(evapotranspiration_)
{
}

int EVT_TRANSLATOR::Translate()
{
	if (!output)
		return Not_Open();
	// A refused zone ends the translation with 0 before this method has written a single number.
	if (!Check_Zones('E'))
		return 0;
	Read_NPER();
	Read_NEVTOP();
	Read_IEVTCB();
	Write_NEVTOP();
	Write_IEVTCB();
	Write_First_Line_End();
	New_Line();
	for (int i = 1; i <= NPER; ++i)
	{
		Read_Period_Flags(i);
		Write_Period_Flags();
		New_Line();
		Read_Surface();
		Write_Surface(i);
		Read_Rate(i);
		Write_Rate(i);
		Read_Depth(i);
		Write_Depth(i);
	}
	return 1;
}

void EVT_TRANSLATOR::Read_NPER()
{
	NPER = Period_Count();
}

void EVT_TRANSLATOR::Read_NEVTOP()
{
	NEVTOP = 1;
}

void EVT_TRANSLATOR::Read_IEVTCB()
{
	IEVTCB = Budget_Unit(modpath, cell_by_cell);
}

// The flags are 1 because Translate writes all three arrays in every period, and MODFLOW reads an
// array only when its flag is not negative. INIEVT stays at -1: with NEVTOP at 1 there is no layer
// array to read.
void EVT_TRANSLATOR::Read_Period_Flags(int)
{
	INSURF = INEVTR = INEXDP = 1;
	INIEVT = -1;
}

void EVT_TRANSLATOR::Read_Surface()
{
	Fill_Surface();
}

void EVT_TRANSLATOR::Read_Rate(int period)
{
	const STRESS_PERIOD *sp = Stress_Period(period);
	UNIT_CONVERTER convert(units);
	std::vector<ET_PROPERTY *> zones = Zone_Table<ET_PROPERTY>(evapotranspiration);
	std::vector<double> values(zones.size(), 0.0);
	// The table is indexed by zone number, so slot 0 is passed over and keeps 0.0. A zone whose
	// schedule does not cover the period also keeps 0.0.
	for (size_t zone = 1; zone < zones.size(); ++zone)
	{
		const ET_PERIOD *covering = Covering(zones[zone], sp);
		// The zone's multiplier scales the rate before conversion: a rate of 2 with a multiplier
		// of 0.5 is converted as 1.
		if (covering)
			values[zone] = convert.Recharge_To_Internal(covering->rate * zones[zone]->_multiplier);
	}
	Fill_By_Zone('E', values);
}

void EVT_TRANSLATOR::Read_Depth(int period)
{
	const STRESS_PERIOD *sp = Stress_Period(period);
	std::vector<ET_PROPERTY *> zones = Zone_Table<ET_PROPERTY>(evapotranspiration);
	std::vector<double> values(zones.size(), 0.0);
	for (size_t zone = 1; zone < zones.size(); ++zone)
	{
		const ET_PERIOD *covering = Covering(zones[zone], sp);
		// Unlike the rate, the depth is taken as entered, with neither the multiplier nor a unit
		// conversion.
		if (covering)
			values[zone] = covering->depth;
	}
	Fill_By_Zone('E', values);
}

void EVT_TRANSLATOR::Write_NEVTOP()
{
	Write_Int(NEVTOP, 10);
}

void EVT_TRANSLATOR::Write_IEVTCB()
{
	Write_Int(IEVTCB, 10);
}

void EVT_TRANSLATOR::Write_Period_Flags()
{
	Write_Int(INSURF, 10);
	Write_Int(INEVTR, 10);
	Write_Int(INEXDP, 10);
	Write_Int(INIEVT, 10);
}

void EVT_TRANSLATOR::Write_Surface(int period)
{
	Write_Array("EVAP Surf. Period - %i", period, 15);
}

void EVT_TRANSLATOR::Write_Rate(int period)
{
	Write_Array("EVAP. Period - %i", period, 15);
}

void EVT_TRANSLATOR::Write_Depth(int period)
{
	Write_Array("ET Depth - %i", period, 15);
}
