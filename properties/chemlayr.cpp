/*
 * Takes a cell's zone from Chrc_Ref and selects zones except 1.
 */
#include "properties/chemlayr.h"

#include "core/cell.h"

int CHEM_REACTION_LAYER::Zone(const CELL *cell) const
{
	return cell->Chrc_Ref();
}

void CHEM_REACTION_LAYER::Paint_Zones()
{
	Draw_Zone_Cells([](int zone) { return zone != 1 ? 1 : 0; });
}
