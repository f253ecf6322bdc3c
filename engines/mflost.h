// The cells a MODFLOW run took out of the flow, counted from its listing lines:
//   " NODE (LAYER,ROW,COL)   2   1   3 ELIMINATED BECAUSE ALL CONDUCTANCES TO NODE ARE 0"
// (made no-flow before the first time step), and the cell conversions of the wetting and
// drying of convertible layers (MODFLOW-88 writes "ITERATION=" for "ITER.="):
//   " CELL CONVERSIONS FOR ITER.=  3  LAYER=  1  STEP=  1  PERIOD=  1   (ROW,COL)"
//   "    DRY(  1,  2)   DRY(  1,  3)   WET(  4,  5)"
// A cell counts as dry when the last conversion the listing names for it is DRY.
#pragma once

#include <map>
#include <set>
#include <string>
#include <tuple>

class MODFLOW_LOST_CELLS
{
public:
	// One line of the listing, without its carriage control.
	void Line(const std::string &line);

	int No_Flow() const { return static_cast<int>(no_flow.size()); }
	int Dry() const;
	// The warning of core/lostcell.h, "" when no cell was lost.
	std::string Warning() const;

private:
	typedef std::tuple<int, int, int> CELL_AT; // layer, row, column
	std::set<CELL_AT> no_flow;
	std::map<CELL_AT, bool> dry; // by the last conversion: true DRY, false WET
	int layer = -1;              // of the conversions being listed, -1 before the first
};
