/*
 * Writes head and then conductance for the current period, both 0.0 when no period applies.
 */
#include "translate/ghb_tran.h"

void GHB_TRANSLATOR::Read_Period_Values()
{
	const GHB_PERIOD *period = Period_Values();
	head = period ? period->Head() : 0.0;
	conductance = period ? period->Conductance() : 0.0;
}

void GHB_TRANSLATOR::Write_Values()
{
	Put(Value_Text(head) + Value_Text(conductance));
}
