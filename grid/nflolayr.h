// The inactive-cell display layer ("No Flow Cell Overlay") that the grid edit module makes:
// inactive cells of the shown slice in colours 11 and 4.
#pragma once

#include "graphics/celllayr.h"

const int NO_FLOW_LAYER_TYPE = 50;

class NO_FLOW_LAYER : public CELL_LAYER
{
public:
	NO_FLOW_LAYER();
	~NO_FLOW_LAYER() override {}
	void Draw_Layer(int flag) override;

	static const int FILL_COLOUR = 11;
	static const int BORDER_COLOUR = 4;
};
