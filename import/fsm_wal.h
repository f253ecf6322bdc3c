// The horizontal-flow-barrier package of a MODFLOW data set becomes wall records: each
// barrier between two neighbouring cells puts a wall 0.1 thick on the first cell, on the
// side that faces the second (1 north, 2 east, 3 south, 4 west), whose conductivity gives
// the barrier's hydraulic characteristic: h × thickness / cell thickness in a layer of
// type 0 or 2 (the characteristic is a transmissivity per width there), h × thickness in
// a layer of type 1 or 3. The file holds one group per layer, layer 1 first; it is read in
// fixed columns whatever the basic package says, as the engine reads it.
#pragma once

#include "core/unitconv.h"
#include "import/fsm_list.h"

#include <vector>

class WAL_FSM : public LIST_FSM
{
public:
	// `layer_types`: one type per MODFLOW layer, layer 1 first.
	WAL_FSM(const char *path, IMPORT_MODEL_DOMAIN *model, const std::vector<int> *layer_types, MODEL_UNITS *units);

	// Sets the walls of the layer group just read; fails the file on a barrier between
	// cells that are not neighbours in a row or a column, as the engine does.
	// The barriers are one list, not a stress period's.
	std::string Item(int) const override { return "the barriers (HFB)"; }
	void Save_List(FSM_STATE &state, int group) override;

	const std::vector<int> *layer_types;
	UNIT_CONVERTER converter;
	double thickness = 0.1;
	int barriers = 0; // the total of line 1; not used
};
