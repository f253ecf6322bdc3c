// The warning of the cells a run took out of the flow, written and read back.
#include "core/lostcell.h"

#include <gtest/gtest.h>

namespace {

TEST(LostCells, TheCountsReadBackFromTheWarningWhereverItStands)
{
	EXPECT_EQ(Lost_Cells_Warning(25, 0), "no-flow cells: 25 (all their conductances are 0); dry cells: 0");
	const struct
	{
		std::string text;
		int read, no_flow, dry;
	} cases[] = {
		{Lost_Cells_Warning(25, 0), 1, 25, 0},
		{"mf96: " + Lost_Cells_Warning(3, 12), 1, 3, 12},
		{"mf96: ****FAILED TO CONVERGE IN TIME STEP  1 OF STRESS PERIOD  1****", 0, -1, -1},
		{"no-flow cells: x (all their conductances are 0); dry cells: 0", 0, -1, -1},
		{"no-flow cells: 4 (all their conductances are 0)", 0, -1, -1},
		{"no-flow cells: -4 (all their conductances are 0); dry cells: 1", 0, -1, -1},
		// A count with letters or a fraction after its digits is none.
		{"no-flow cells: 4x (all their conductances are 0); dry cells: 1", 0, -1, -1},
		{"no-flow cells: 4 (all their conductances are 0); dry cells: 1.5", 0, -1, -1},
		{"no-flow cells: 4 (all their conductances are 0); dry cells: 2\n", 1, 4, 2},
	};
	for (const auto &c : cases)
	{
		int no_flow = -1, dry = -1;
		EXPECT_EQ(Read_Lost_Cells(c.text, no_flow, dry), c.read) << c.text;
		EXPECT_EQ(no_flow, c.no_flow) << c.text;
		EXPECT_EQ(dry, c.dry) << c.text;
	}
}

} // namespace
