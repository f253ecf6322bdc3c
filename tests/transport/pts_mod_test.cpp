// Point sources: which cells may take one, which existing ones entering the mode keeps, and
// what the overlay draws.
#include "tests/boundaries/wellfix.h"
#include "tests/core/tempfolder.h"
#include "tests/graphics/recdev.h"

#include "core/cell.h"
#include "core/cube_def.h"
#include "core/tracelog.h"
#include "transport/pts_mod.h"

#include <gtest/gtest.h>

namespace {

void Give_Source(CELL *cell, double concentration = 1.0)
{
	delete cell->mt3d_bnd.point_source_list;
	cell->mt3d_bnd.point_source_list = new SOURCE_CONC_LIST;
	cell->mt3d_bnd.point_source_list->Add(new SOURCE_CONC_PERIOD(0.0, 10.0, concentration));
}

// Two columns, two rows, two layers of 100 x 100 x 10. An active well screened in the bottom
// layer of column 1, row 0; a deactivated one in the bottom layer of column 0, row 1.
class PointSourceRules : public testing::Test
{
protected:
	PointSourceRules()
	{
		wells.Set_Domain(&domain);
		wells.Add_Well(Make_Well("ON", 150, 50, {{1, 9}}));
		WELL *off = Make_Well("OFF", 50, 150, {{1, 9}});
		off->active = 0;
		wells.Add_Well(off);
		well_cells.owns = 0;
		Active_Well_Cells(&wells, well_cells);
	}
	MODEL_DOMAIN domain{2, 2, 2, 0.0, 0.0, 0.0, 100.0, 100.0, 10.0};
	WELL_OVERLAY wells;
	DLLIST<CELL> well_cells;
};

TEST_F(PointSourceRules, AFlowConditionOrAnActiveWellMakesAnActiveTransportCellEligible)
{
	ASSERT_EQ(well_cells.Count(), 1);
	struct
	{
		int layer, column, row, type, active, transport_active, eligible;
	} cases[] = {
		{1, 0, 0, BC_CONSTANT_HEAD, 1, 1, 1},
		{1, 0, 0, BC_RIVER, 1, 1, 1},
		{1, 0, 0, BC_GENERAL_HEAD, 1, 1, 1},
		{1, 0, 0, BC_DRAIN, 1, 1, 1},
		{1, 0, 0, BC_RIVER, 1, 0, 0},         // transport-inactive
		{1, 0, 0, BC_RIVER, 0, 1, 0},         // inactive
		{1, 0, 0, BC_NONE, 1, 1, 0},          // nothing feeds it
		{1, 0, 0, BC_WALL_RECORD, 1, 1, 0},   // a wall alone
		{1, 0, 0, BC_TIME_ONLY, 1, 1, 0},     // the writer has no source type for it
		{0, 1, 0, BC_NONE, 1, 1, 1},          // the active well's cell
		{0, 1, 0, BC_WALL_RECORD, 1, 1, 1},   // a wall with an active well in it
		{0, 1, 0, BC_TIME_ONLY, 1, 1, 1},
		{0, 1, 0, BC_NONE, 1, 0, 0},
		{1, 1, 0, BC_NONE, 1, 1, 0},          // above the screen
		{0, 0, 1, BC_NONE, 1, 1, 0},          // only a deactivated well
	};
	for (const auto &c : cases)
	{
		CELL *cell = domain.Cell(c.layer, c.column, c.row);
		cell->bc.type = static_cast<uint8_t>(c.type);
		cell->Set_Active(c.active);
		cell->Set_Transport_Active(c.transport_active);
		EXPECT_EQ(Point_Source_Eligible(cell, &well_cells), c.eligible)
			<< "layer " << c.layer << " column " << c.column << " row " << c.row << " type " << c.type;
		cell->bc.type = BC_NONE;
		cell->Set_Active(1);
		cell->Set_Transport_Active(1);
	}
	EXPECT_EQ(Point_Source_Eligible(nullptr, &well_cells), 0);
	EXPECT_EQ(Point_Source_Eligible(domain.Cell(0, 1, 0), nullptr), 0);
}

class OrphanedSources : public TempFolderTest
{
protected:
	void TearDown() override
	{
		Trace_Log_Switch(0);
		TempFolderTest::TearDown();
	}
	// Which of the four cells still have a source after entering the mode with the version.
	std::vector<int> Kept(int version)
	{
		MODEL_DOMAIN domain{2, 2, 2, 0.0, 0.0, 0.0, 100.0, 100.0, 10.0};
		WELL_OVERLAY wells;
		wells.Set_Domain(&domain);
		WELL *off = Make_Well("OFF", 50, 150, {{1, 9}});
		off->active = 0;
		wells.Add_Well(off);
		CELL *river = domain.Cell(1, 0, 0), *well = domain.Cell(0, 0, 1), *cncn = domain.Cell(1, 1, 1),
			 *bare = domain.Cell(0, 1, 0);
		river->bc.type = BC_RIVER;
		river->Set_Transport_Active(0); // held all the same
		cncn->Set_Cncn_Ref(2);
		bare->bc.type = BC_TIME_ONLY;
		for (CELL *cell : {river, well, cncn, bare})
			Give_Source(cell);
		erased = Erase_Orphaned_Point_Sources(&domain, &wells, version);
		std::vector<int> kept;
		for (CELL *cell : {river, well, cncn, bare})
			kept.push_back(cell->mt3d_bnd.point_source_list ? 1 : 0);
		return kept;
	}
	int erased = 0;
};

TEST_F(OrphanedSources, ConditionsAnyWellAndWithSomeEnginesAConstantConcentrationHoldASource)
{
	EXPECT_EQ(Kept(3), (std::vector<int>{1, 1, 1, 0})); // MT3D96
	EXPECT_EQ(erased, 1);
	EXPECT_EQ(Kept(4), (std::vector<int>{1, 1, 1, 0})); // MT3D 1.5
	EXPECT_EQ(Kept(1), (std::vector<int>{1, 1, 0, 0})); // MT3D 1.1
	EXPECT_EQ(Kept(2), (std::vector<int>{1, 1, 0, 0})); // MT3D 1.86
	EXPECT_EQ(Kept(-1), (std::vector<int>{1, 1, 0, 0}));
	EXPECT_EQ(erased, 2);
	EXPECT_EQ(Erase_Orphaned_Point_Sources(nullptr, nullptr, 3), 0);
}

TEST_F(OrphanedSources, EachDeletedSourceIsTracedByItsLayerColumnAndRowFromTheTop)
{
	Trace_Log_Switch(1, Path("gvdr.log").c_str());
	Kept(1);
	std::string log = Read(Path("gvdr.log"));
	// Layer index 1 of 2 is layer 1, row index 1 of 2 is row 1.
	EXPECT_NE(log.find("Message:Warning! Orphaned sink/source specified in Layer 1 Column: 2 Row: 1 has been deleted\n"),
		std::string::npos);
	// Layer index 0 is layer 2; row index 0 is row 2.
	EXPECT_NE(log.find("Message:Warning! Orphaned sink/source specified in Layer 2 Column: 2 Row: 2 has been deleted\n"),
		std::string::npos);
	EXPECT_EQ(log.find("Message:Erase_Orphaned_Sinks_Sources\n") < log.find("Orphaned sink"), true);
	EXPECT_NE(log.find("Message:Erase_Orphaned_Sinks_Sources done\n"), std::string::npos);
}

TEST(PointSourceOverlay, PaintsOrOutlinesTheActiveCellsThatHaveASource)
{
	POINT_SOURCE_LAYER layer;
	EXPECT_STREQ(layer.Layer_Name(), "Point Source Overlay");
	EXPECT_EQ(layer.Layer_Type(), 45);
	EXPECT_EQ(layer.Outlines(), 0);
	MODEL_DOMAIN domain{2, 3, 1, 0.0, 0.0, 0.0, 10.0, 10.0, 5.0};
	FILL_RECORDER device;
	layer.Set_Model_Domain(&domain);
	layer.Set_Device(&device);
	Give_Source(domain.Cell(0, 0, 0));
	Give_Source(domain.Cell(0, 1, 2));
	Give_Source(domain.Cell(0, 1, 1));
	domain.Cell(0, 1, 1)->Set_Active(0);
	layer.Draw_Layer(0);
	EXPECT_EQ(device.calls, (std::vector<std::string>{"Fill 0 0 10 10 p9/14/14 w0 f1 x0", "Fill 10 20 20 30 p9/14/14 w0 f1 x0"}));

	// Outlined: the sides of the same two cells, where they meet the grid's edge or a cell
	// without a source.
	device.calls.clear();
	layer.Set_Outlines(1);
	layer.Draw_Layer(0);
	std::vector<std::string> lines;
	for (const std::string &call : device.calls)
		if (call.rfind("Line", 0) == 0)
			lines.push_back(call);
	EXPECT_EQ(lines.size(), 8u);
	for (const std::string &call : device.calls)
		EXPECT_EQ(call.find("Fill"), std::string::npos) << call;
}

} // namespace
