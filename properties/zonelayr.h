// The zone display layers of the property modules: the conductivity and storage zones of
// the slice shown, painted in their zones' colours or drawn as the borders between zones.
// Each edit module creates its layer, gives it the model domain and hands it to the drawing
// manager, which owns it from then on.
#pragma once

#include "graphics/celllayr.h"

// "Conductivity Overlay": the cells' conductivity zones.
class CONDUCTIVITY_LAYER : public ZONE_LAYER
{
public:
	CONDUCTIVITY_LAYER() : ZONE_LAYER("Conductivity Overlay", "Conductivity Layer Settings") {}
	int Zone(const CELL *cell) const override;
};

// "Storage Overlay": the cells' storage zones.
class STORAGE_LAYER : public ZONE_LAYER
{
public:
	STORAGE_LAYER() : ZONE_LAYER("Storage Overlay", "Storage Layer Settings") {}
	int Zone(const CELL *cell) const override;
};

// "Recharge Overlay": the recharge zones of the active cells, zones 0 and 1 (no recharge
// property of its own) left unpainted.
class RECHARGE_LAYER : public ZONE_LAYER
{
public:
	RECHARGE_LAYER() : ZONE_LAYER("Recharge Overlay", "Recharge Layer Settings") {}
	int Zone(const CELL *cell) const override;

protected:
	void Paint_Zones() override;
};

// "Evapotranspiration Overlay": the evapotranspiration zones, painted as the recharge ones.
class ET_LAYER : public ZONE_LAYER
{
public:
	ET_LAYER() : ZONE_LAYER("Evapotranspiration Overlay", "Evapotranspiration Layer Settings") {}
	int Zone(const CELL *cell) const override;

protected:
	void Paint_Zones() override;
};
