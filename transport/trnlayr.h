// The display layers of the transport zone modes: the dispersivity and initial-concentration
// zones of the slice shown, and the cells that take no part in the transport model. Each
// module makes its layers, gives them the model domain and hands them to the drawing
// manager, which owns them from then on.
#pragma once

#include "graphics/celllayr.h"

// A transport zone layer: the background zone 1 is never painted.
class TRANSPORT_ZONE_LAYER : public ZONE_LAYER
{
public:
	using ZONE_LAYER::ZONE_LAYER;

protected:
	// The cells whose `painted` zone is 2 or above in the zone's colours, pattern 9: in plan a
	// run of equal zones along a column as one rectangle, in a section cell by cell.
	void Paint_Zones_Above_One(const std::function<int(const CELL *)> &painted);
};

// "Dispersivity Overlay": the active cells of zone 2 and above in their zone's colours.
class DISPERSIVITY_LAYER : public TRANSPORT_ZONE_LAYER
{
public:
	DISPERSIVITY_LAYER();
	int Zone(const CELL *cell) const override;

protected:
	void Paint_Zones() override;
};

// "Initial Conc. Overlay": the active, transport-active cells of zone 2 and above in their
// zone's colours, the active cells inactive for transport outlined in colours 2 and 4.
class INITIAL_CONCENTRATION_LAYER : public TRANSPORT_ZONE_LAYER
{
public:
	INITIAL_CONCENTRATION_LAYER();
	int Zone(const CELL *cell) const override;

protected:
	void Paint_Zones() override;
};

// "Inactive Transport Overlay" (type 51, which the property modes do not hide with the
// other model layers): every cell inactive for transport filled in colours 2 and 4, in plan
// a run of them along a column as one rectangle.
class INACTIVE_TRANSPORT_LAYER : public CELL_LAYER
{
public:
	enum { LAYER_TYPE = 51 };
	INACTIVE_TRANSPORT_LAYER();
	void Draw_Layer(int flag) override;
};
