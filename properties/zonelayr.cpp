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
