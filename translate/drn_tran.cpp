/*
 * Supplies the two drain values that HEAD_DEPENDENT_PACKAGE's cell loop reads and writes for each
 * listed cell.
 */
#include "translate/drn_tran.h"

void DRN_TRANSLATOR::Read_Period_Values()
{
	const DRAIN_PERIOD *period = Period_Values();
	elevation = period ? period->Elevation() : 0.0;
	conductance = period ? period->Conductance() : 0.0;
}

void DRN_TRANSLATOR::Write_Values()
{
	Put(Value_Text(elevation) + Value_Text(conductance));
}
