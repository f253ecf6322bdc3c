// WALL_LAYER: the "Wall/HFB Overlay" that shows the flow-barrier walls of the current
// slice: on each active cell with a wall, a strip five device units wide along the cell
// edge that carries the barrier (never wider than the cell), or the whole cell face where
// the barrier lies in the section plane. The wall edit module owns it and repaints single
// cells through Draw_Wall_Cell.
#pragma once

#include "graphics/celllayr.h"

class WALL_LAYER : public CELL_LAYER
{
public:
	// Strips no wider than this many device units.
	static const int STRIP = 5;

	WALL_LAYER();
	void Draw_Layer(int flag) override;
	// "Wall/HFB Layer Settings": walls as outlines or filled.
	UI_WINDOW_OBJECT *Edit_Settings() override;

	// Paints the wall of one cell with the layer's orientation and outline setting.
	void Draw_Wall_Cell(const CELL *cell);
	// A wall band on one face of a cell, whether or not the cell has a wall (a face being
	// chosen shows where the barrier goes).
	void Draw_Wall_Side(const CELL *cell, int side);

	// 0: walls filled in colour 6; otherwise rectangle outlines in colour 0.
	int draw_as_outlines = 0;
};
