// The cells a MODFLOW run took out of the flow, counted from the lines of its listing.
#include "engines/mflost.h"

#include "core/lostcell.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Dry cells are tracked by layer, row and column. In the two-layer case layer 1 dries three cells
// and layer 2 dries its own (1,2), making four, and the later WET(1,3) under layer 1 takes one
// back, leaving 3.
TEST(MODFLOWLostCells, NoFlowCellsOnceEachAndTheCellsLastConvertedDry)
{
	const struct
	{
		const char *what;
		std::vector<std::string> lines;
		int no_flow, dry;
	} cases[] = {
		{"nothing lost", {"VOLUMETRIC BUDGET FOR ENTIRE MODEL AT END OF TIME STEP  1 IN STRESS PERIOD  1"}, 0, 0},
		{"a node named twice counts once",
			{"NODE (LAYER,ROW,COL)   2   1   3 ELIMINATED BECAUSE ALL CONDUCTANCES TO NODE ARE 0",
				"NODE (LAYER,ROW,COL)   2   1   3 ELIMINATED BECAUSE ALL CONDUCTANCES TO NODE ARE 0",
				"NODE (LAYER,ROW,COL)   1   1   3 ELIMINATED BECAUSE ALL CONDUCTANCES TO NODE ARE 0"},
			2, 0},
		{"dry, then wet again, in two layers",
			{"CELL CONVERSIONS FOR ITER.=  1  LAYER=  1  STEP=  1  PERIOD=  1   (ROW,COL)",
				"DRY(  1,  2)   DRY(  1,  3)   DRY( 10, 11)",
				"CELL CONVERSIONS FOR ITER.=  1  LAYER=  2  STEP=  1  PERIOD=  1   (ROW,COL)", "DRY(  1,  2)",
				"CELL CONVERSIONS FOR ITER.=  4  LAYER=  1  STEP=  1  PERIOD=  1   (ROW,COL)", "WET(  1,  3)"},
			0, 3},
		{"conversions without their layer line are not guessed", {"DRY(  1,  2)"}, 0, 0},
		// Digits past any int in a garbled listing name no cell.
		{"numbers no int holds",
			{"NODE (LAYER,ROW,COL)   2   1   4294967299 ELIMINATED BECAUSE ALL CONDUCTANCES TO NODE ARE 0",
				"CELL CONVERSIONS FOR ITER.=  1  LAYER=  4294967297  STEP=  1  PERIOD=  1   (ROW,COL)", "DRY(  1,  2)",
				"CELL CONVERSIONS FOR ITER.=  1  LAYER=  1  STEP=  1  PERIOD=  1   (ROW,COL)",
				"DRY(  99999999999,  2)   DRY(  1, 4294967298)   DRY(  1,  3)"},
			0, 1},
		{"MODFLOW-88's words",
			{"CELL CONVERSIONS FOR ITERATION=  2  LAYER= 1  TIME STEP=  1  STRESS PERIOD=  1      (ROW,COL)",
				" DRY(  4,  5)    DRY(  4,  6)    WET(  4,  5)"},
			0, 1},
	};
	for (const auto &c : cases)
	{
		// A new counter for each case, since counts and the current layer build up from line to
		// line.
		MODFLOW_LOST_CELLS lost;
		// Order matters: a DRY or WET line belongs to the layer of the last conversions heading
		// before it. The layer 4294967297 is 2^32 + 1, so wrapped to 32 bits it would pass for
		// layer 1 and its DRY(1,2) would be counted.
		for (const std::string &line : c.lines)
			lost.Line(line);
		EXPECT_EQ(lost.No_Flow(), c.no_flow) << c.what;
		EXPECT_EQ(lost.Dry(), c.dry) << c.what;
		// The warning stays empty only when both counts are zero; one nonzero count is enough for
		// the text.
		EXPECT_EQ(lost.Warning(), c.no_flow || c.dry ? Lost_Cells_Warning(c.no_flow, c.dry) : "") << c.what;
	}
}

} // namespace
