/*
 * Gives each overlay the cell reference it paints by; recharge and evapotranspiration also pass a
 * filter to the drawing.
 */
#include "properties/zonelayr.h"

#include "core/cell.h"

int CONDUCTIVITY_LAYER::Zone(const CELL *cell) const
{
	return cell->K_Ref();
}

int STORAGE_LAYER::Zone(const CELL *cell) const
{
	return cell->S_Ref();
}

namespace {
// Zone 2 is the first one painted.
int Above_One(int zone)
{
	return zone >= 2;
}
} // namespace

int RECHARGE_LAYER::Zone(const CELL *cell) const
{
	return cell->R_Ref();
}

void RECHARGE_LAYER::Paint_Zones()
{
	Draw_Zone_Cells(Above_One);
}

int ET_LAYER::Zone(const CELL *cell) const
{
	return cell->E_Ref();
}

void ET_LAYER::Paint_Zones()
{
	Draw_Zone_Cells(Above_One);
}
