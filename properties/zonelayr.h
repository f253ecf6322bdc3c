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
