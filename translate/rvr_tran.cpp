/*
 * Takes a river period's three values, or zeros when there is none, and writes them as one text.
 */
#include "translate/rvr_tran.h"

void RIV_TRANSLATOR::Read_Period_Values()
{
	const RIVER_PERIOD *period = Period_Values();
	stage = period ? period->Stage() : 0.0;
	conductance = period ? period->Conductance() : 0.0;
	bottom = period ? period->Bottom() : 0.0;
}

void RIV_TRANSLATOR::Write_Values()
{
	Put(Value_Text(stage) + Value_Text(conductance) + Value_Text(bottom));
}
