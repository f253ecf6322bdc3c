// Repairing river, general-head and drain schedules when cells are split or merged: on the
// records themselves and through the model's grid edits with the installed services.
#include "grid/bcrestor.h"

#include "core/cell.h"
#include "core/cube_def.h"
#include "core/gridsvc.h"
#include "grid/install.h"
#include "shell/gridnav.h"
#include "shell/mainevnt.h"
#include "shell/module.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Periods as {start, stop, first value, conductance}.
struct PERIOD_VALUES
{
	double start, stop, value, conductance;
	// The comparison is exact, without a tolerance. It works because the expected shares, such as
	// 2.5 or 1.875, are held exactly in binary; a case whose share is a number like 0.1 could fail
	// by rounding.
	bool operator==(const PERIOD_VALUES &o) const
	{
		return start == o.start && stop == o.stop && value == o.value && conductance == o.conductance;
	}
};

// GoogleTest finds this operator through the namespace of the struct, so the two must stay
// together; without it a failed comparison would not print the periods readably.
std::ostream &operator<<(std::ostream &out, const PERIOD_VALUES &p)
{
	return out << "{" << p.start << ", " << p.stop << ", " << p.value << ", " << p.conductance << "}";
}

// The kind is set before the periods are added, because the list is fetched afterwards and used
// without a test for null.
void Make_GHB(CELL_BC &bc, const std::vector<PERIOD_VALUES> &periods)
{
	bc.type = BC_GENERAL_HEAD;
	bc.Set_BC_Type(BC_GENERAL_HEAD);
	for (const PERIOD_VALUES &p : periods)
		bc.GHB_List()->Add(new GHB_PERIOD(p.start, p.stop, p.value, p.conductance));
}

void Make_Drain(CELL_BC &bc, const std::vector<PERIOD_VALUES> &periods)
{
	bc.type = BC_DRAIN;
	bc.Set_BC_Type(BC_DRAIN);
	for (const PERIOD_VALUES &p : periods)
		bc.Drain_List()->Add(new DRAIN_PERIOD(p.start, p.stop, p.value, p.conductance));
}

// A single period from 0 to 10 is enough here: the river serves as the record of another kind that
// must neither take nor pass on a schedule.
void Make_River(CELL_BC &bc, double conductance)
{
	bc.type = BC_RIVER;
	bc.Set_BC_Type(BC_RIVER);
	bc.River_List()->Add(new RIVER_PERIOD(0.0, 10.0, 3.0, 1.0, conductance));
}

// First and Next step a position kept in the list itself, so two walks over the same list must not
// be nested. A record without a list gives an empty vector, the same as a list without periods.
std::vector<PERIOD_VALUES> GHB_Of(const CELL_BC &bc)
{
	std::vector<PERIOD_VALUES> periods;
	if (GHB_LIST *list = bc.GHB_List())
		for (GHB_PERIOD *p = list->First(); p; p = list->Next())
			periods.push_back({p->Start(), p->Stop(), p->Head(), p->Conductance()});
	return periods;
}

std::vector<PERIOD_VALUES> Drain_Of(const CELL_BC &bc)
{
	std::vector<PERIOD_VALUES> periods;
	if (DRAIN_LIST *list = bc.Drain_List())
		for (DRAIN_PERIOD *p = list->First(); p; p = list->Next())
			periods.push_back({p->Start(), p->Stop(), p->Elevation(), p->Conductance()});
	return periods;
}

// The three numbers passed after the old record are the start, the dividing line and the end. With
// 0, 2.5 and 10 the first part has a quarter of the width, so 10 becomes 2.5 and 7.5, while the
// heads 5 and 6 stay.
TEST(BoundaryRestoration, ASplitSharesTheConductanceByWidthAndKeepsTheHeads)
{
	CELL_BC old, first, second;
	Make_GHB(old, {{0, 10, 5, 10}, {10, 20, 6, 10}});
	// Both parts begin as full copies of the whole cell and still carry conductance 10; the
	// restoration scales them down. The old record is used again below, so the call must leave it
	// unchanged.
	first = old;
	second = old;
	Restore_GHB_On_Insert(&old, 0.0, 2.5, 10.0, &first, &second);
	EXPECT_EQ(GHB_Of(first), (std::vector<PERIOD_VALUES>{{0, 10, 5, 2.5}, {10, 20, 6, 2.5}}));
	EXPECT_EQ(GHB_Of(second), (std::vector<PERIOD_VALUES>{{0, 10, 5, 7.5}, {10, 20, 6, 7.5}}));

	// A first part of another kind takes nothing; the second then has the whole width.
	CELL_BC only;
	only = old;
	// The dividing line is still 2.5, but with null for the first part the second keeps all of 10
	// instead of 7.5.
	Restore_GHB_On_Insert(&old, 0.0, 2.5, 10.0, nullptr, &only);
	EXPECT_EQ(GHB_Of(only), (std::vector<PERIOD_VALUES>{{0, 10, 5, 10}, {10, 20, 6, 10}}));

	// Parts without width share alike instead of dividing by nothing.
	CELL_BC flat_first, flat_second;
	flat_first = old;
	flat_second = old;
	// Start, line and end coincide, so the total width is 0 and a share by width would be 0/0.
	// Each part gets half, 5 of 10.
	Restore_GHB_On_Insert(&old, 4.0, 4.0, 4.0, &flat_first, &flat_second);
	EXPECT_EQ(GHB_Of(flat_first), (std::vector<PERIOD_VALUES>{{0, 10, 5, 5}, {10, 20, 6, 5}}));
}

// No period covers 10 to 20. The second period is stretched back to start at 10, and the equal
// split halves the conductances: 4 becomes 2 and 8 becomes 4.
TEST(BoundaryRestoration, ASplitCellWithAGapEndsWithContiguousPeriods)
{
	CELL_BC old, first, second;
	Make_Drain(old, {{0, 10, 1, 4}, {20, 30, 2, 8}});
	first = old;
	second = old;
	Restore_Drain_On_Insert(&old, 0.0, 5.0, 10.0, &first, &second);
	// The gap takes the following period's values.
	EXPECT_EQ(Drain_Of(first), (std::vector<PERIOD_VALUES>{{0, 10, 1, 2}, {10, 30, 2, 4}}));
	EXPECT_EQ(Drain_Of(second), (std::vector<PERIOD_VALUES>{{0, 10, 1, 2}, {10, 30, 2, 4}}));
}

TEST(BoundaryRestoration, AMergeAddsTheRemovedConductanceOverTheCommonPeriods)
{
	// Where both schedules run, the conductances add and the remaining cell keeps its own
	// elevation: 1 + 5 = 6 at elevation 7. Where the removed one runs alone before the other, its
	// conductance 5 is taken over with elevation 0. A remaining cell without periods receives the
	// removed schedule whole, elevation 9 included.
	struct
	{
		const char *what;
		std::vector<PERIOD_VALUES> removed, remaining, merged;
	} cases[] = {
		{"same periods", {{0, 10, 1, 4}}, {{0, 10, 2, 6}}, {{0, 10, 2, 10}}},
		{"remaining begins earlier", {{10, 20, 9, 5}}, {{0, 20, 7, 1}}, {{0, 10, 7, 1}, {10, 20, 7, 6}}},
		{"removed begins earlier", {{0, 20, 9, 5}}, {{10, 20, 7, 1}}, {{0, 10, 0, 5}, {10, 20, 7, 6}}},
		{"remaining has no period", {{0, 20, 9, 5}}, {}, {{0, 20, 9, 5}}},
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.what);
		CELL_BC removed, remaining;
		Make_Drain(removed, c.removed);
		Make_Drain(remaining, c.remaining);
		Restore_Drain_On_Delete(&removed, nullptr, &remaining, nullptr);
		EXPECT_EQ(Drain_Of(remaining), c.merged);
	}
	// The candidates are tried second, first, third; only one of the removed cell's kind takes it.
	CELL_BC removed, first, second, third;
	Make_GHB(removed, {{0, 10, 1, 4}});
	Make_GHB(first, {{0, 10, 2, 1}});
	Make_River(second, 3.0);
	Make_GHB(third, {{0, 10, 2, 1}});
	// The river in second place is passed over, so the first candidate takes the conductance, 1 +
	// 4 = 5. The search ends there, which is why the third stays at 1 although its kind fits as
	// well.
	Restore_GHB_On_Delete(&removed, &first, &second, &third);
	EXPECT_EQ(GHB_Of(first), (std::vector<PERIOD_VALUES>{{0, 10, 2, 5}}));
	EXPECT_EQ(GHB_Of(third), (std::vector<PERIOD_VALUES>{{0, 10, 2, 1}}));
}

TEST(BoundaryRestoration, OnlyDrainsWithoutPeriodsWarn)
{
	// The counter is global and may hold warnings from earlier tests, so it has to start from 0.
	drain_warnings = 0;
	CELL_BC drain, ghb, part;
	Make_Drain(drain, {});
	Make_GHB(ghb, {});
	Make_GHB(part, {{0, 10, 5, 10}});
	Restore_Drain_On_Insert(&drain, 0.0, 1.0, 2.0, nullptr, &drain);
	Restore_Drain_On_Delete(&drain, nullptr, nullptr, nullptr);
	// One warning comes from the insert and one from the delete.
	EXPECT_EQ(drain_warnings, 2);
	// An empty general-head record gives nothing to share, so the part keeps its 10 even though
	// the line lies halfway.
	Restore_GHB_On_Insert(&ghb, 0.0, 1.0, 2.0, nullptr, &part);
	Restore_GHB_On_Delete(&ghb, nullptr, &part, nullptr);
	EXPECT_EQ(drain_warnings, 2);
	EXPECT_EQ(GHB_Of(part), (std::vector<PERIOD_VALUES>{{0, 10, 5, 10}}));
	// Without a screen the report only starts the count again.
	Report_Drain_Warnings();
	EXPECT_EQ(drain_warnings, 0);
}

// The type alone does not decide: a record of type BC_TIME_ONLY is not BC_NONE, yet it does not
// hold the schedule.
TEST(BoundaryRestoration, AStalePointSourceGoesUnlessAConditionOrAWellHoldsIt)
{
	struct
	{
		const char *what;
		int type;
		bool well;
		bool kept;
	} cases[] = {{"no condition", BC_NONE, false, false}, {"constant head", BC_CONSTANT_HEAD, false, true},
		{"drain", BC_DRAIN, false, true}, {"a well", BC_NONE, true, true}, {"wall record only", BC_TIME_ONLY, false, false}};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.what);
		CELL cell, well;
		cell.Set_Position(3, 4, 1);
		cell.bc.type = static_cast<uint8_t>(c.type);
		cell.mt3d_bnd.point_source_list = new SOURCE_CONC_LIST;
		// Outside the well case the list still has a well, which differs from the cell in the
		// third index alone. The position must match in full for the well to count.
		well.Set_Position(3, 4, c.well ? 1 : 0);
		DLLIST<CELL> wells;
		// The well lives on the stack, so the list must not own it and delete it.
		wells.owns = 0;
		wells.Add(&well);
		Drop_Stale_Source_Schedule(&cell, &wells);
		EXPECT_EQ(cell.mt3d_bnd.point_source_list != nullptr, c.kept);
	}
}

// ---------------------------------------------------------------- through the model's edits

class RestoreOnEditTest : public testing::Test
{
protected:
	void SetUp() override { Install_Grid_Services(); }
	// The services and makers are global. Putting back empty ones keeps later tests from running
	// with the grid's services installed.
	void TearDown() override
	{
		Grid_Edit_Services() = GRID_EDIT_SERVICES();
		Grid_Nav_Services() = GRID_NAV_SERVICES();
		Set_Module_Maker(KIND_GRID, nullptr);
		Set_Dispatch_Window_Maker(MESH_DIMENSIONS_MAKER, nullptr);
	}
};

// Column 0 is 10 wide, so a line at 2.5 gives 2.5 and 7.5. The layer split then shares the 7.5 of
// column 1 by thickness: 2 of 8 units gives 1.875 below and 5.625 above.
TEST_F(RestoreOnEditTest, SplittingAColumnOrALayerSharesByWidthOrThickness)
{
	MODEL_DOMAIN domain(2, 1, 1, 0.0, 0.0, 0.0, 10.0, 10.0, 8.0);
	Make_GHB(domain.Cell(0, 0, 0)->bc, {{0, 10, 5, 10}});
	domain.Insert_Column(2.5);
	EXPECT_EQ(GHB_Of(domain.Cell(0, 0, 0)->bc), (std::vector<PERIOD_VALUES>{{0, 10, 5, 2.5}}));
	EXPECT_EQ(GHB_Of(domain.Cell(0, 1, 0)->bc), (std::vector<PERIOD_VALUES>{{0, 10, 5, 7.5}}));

	domain.Set_View_Mode(By_Row);
	domain.Insert_Layer(5.0, 2.0); // a quarter of the 8 units up
	ASSERT_EQ(domain.Layers(), 2);
	EXPECT_EQ(GHB_Of(domain.Cell(0, 1, 0)->bc), (std::vector<PERIOD_VALUES>{{0, 10, 5, 1.875}}));
	EXPECT_EQ(GHB_Of(domain.Cell(1, 1, 0)->bc), (std::vector<PERIOD_VALUES>{{0, 10, 5, 5.625}}));
}

TEST_F(RestoreOnEditTest, MergingTwoDrainsAddsTheirConductancesAndARiverIntoANeighbourIsLost)
{
	MODEL_DOMAIN domain(3, 1, 1, 0.0, 0.0, 0.0, 10.0, 10.0, 8.0);
	Make_Drain(domain.Cell(0, 0, 0)->bc, {{0, 10, 1, 4}});
	Make_Drain(domain.Cell(0, 1, 0)->bc, {{0, 10, 2, 6}});
	Make_River(domain.Cell(0, 2, 0)->bc, 3.0);
	// Of two equal columns the one after the line goes.
	domain.Delete_Column(10.0);
	// The conductances add up, 4 + 6 = 10, and the elevation is that of the surviving cell, 1.
	EXPECT_EQ(Drain_Of(domain.Cell(0, 0, 0)->bc), (std::vector<PERIOD_VALUES>{{0, 10, 1, 10}}));
	// Of 20 and 10 the narrower river column goes; the drain beside it keeps its schedule.
	domain.Delete_Column(20.0);
	ASSERT_EQ(domain.Columns(), 1);
	EXPECT_EQ(domain.Cell(0, 0, 0)->bc.type, BC_DRAIN);
	// The river's conductance 3 is not added, since its kind differs from the drain's.
	EXPECT_EQ(Drain_Of(domain.Cell(0, 0, 0)->bc), (std::vector<PERIOD_VALUES>{{0, 10, 1, 10}}));

	// The neighbour has no condition at all here, and it still does not take over the river's type
	// or its period.
	MODEL_DOMAIN plain(2, 1, 1, 0.0, 0.0, 0.0, 10.0, 10.0, 8.0);
	Make_River(plain.Cell(0, 1, 0)->bc, 3.0);
	plain.Delete_Column(10.0);
	EXPECT_EQ(plain.Cell(0, 0, 0)->bc.type, BC_NONE);
	EXPECT_EQ(plain.Cell(0, 0, 0)->bc.Period_Count(), 0);
}

} // namespace
