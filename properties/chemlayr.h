// "Chem. Reaction Layer": the chemical reaction zones of the slice shown. Every active cell
// whose zone is not 1 (zone 0 too) is painted in its zone's colours in any view, or, with
// Outlines set, only the borders between zones are drawn. The chemical reaction edit module
// creates it, gives it the model domain and hands it to the drawing manager.
#pragma once

#include "graphics/celllayr.h"

class CHEM_REACTION_LAYER : public ZONE_LAYER
{
public:
	CHEM_REACTION_LAYER() : ZONE_LAYER("Chem. Reaction Layer", "Chem. Reaction Layer Settings") {}
	int Zone(const CELL *cell) const override;

protected:
	void Paint_Zones() override;
};
