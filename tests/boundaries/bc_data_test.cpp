// The schedule values of boundary conditions as numbers: reading and writing each kind's
// periods, the check of a schedule, the layer that holds an elevation and the interpolation
// along a line of cells.
#include "boundaries/bc_data.h"

#include "core/cell.h"
#include "core/cube_def.h"

#include <gtest/gtest.h>

namespace {

BC_PERIOD_VALUES Period(double start, double stop, double a, double b = 0.0, double c = 0.0)
{
	BC_PERIOD_VALUES p;
	p.start = start;
	p.stop = stop;
	p.value[0] = a, p.value[1] = b, p.value[2] = c;
	return p;
}

TEST(BcSchedule, EachKindWritesAndReadsItsOwnValues)
{
	struct
	{
		int type;
		int values;
	} kinds[] = {{BC_CONSTANT_HEAD, 1}, {BC_RIVER, 3}, {BC_GENERAL_HEAD, 2}, {BC_DRAIN, 2}};
	for (auto &kind : kinds)
	{
		CELL_BC bc;
		bc.type = static_cast<uint8_t>(kind.type);
		bc.Set_BC_Type(kind.type);
		EXPECT_EQ(BC_Value_Count(kind.type), kind.values);
		Write_Schedule(bc, {Period(0, 10, 1, 2, 3), Period(10, 20, 4, 5, 6)});
		ASSERT_EQ(bc.Period_Count(), 2);
		BC_SCHEDULE back = Read_Schedule(bc);
		ASSERT_EQ(back.size(), 2u);
		EXPECT_EQ(back[1].start, 10.0);
		EXPECT_EQ(back[1].stop, 20.0);
		for (int i = 0; i < kind.values; ++i)
			EXPECT_EQ(back[1].value[i], 4.0 + i) << kind.type;
		// Written again, the list holds only the new periods.
		Write_Schedule(bc, {Period(0, 5, 7, 8, 9)});
		EXPECT_EQ(bc.Period_Count(), 1);
	}
	EXPECT_EQ(BC_Value_Count(BC_NONE), 0);
}

TEST(BcSchedule, OnlyIncreasingContiguousPeriodsWithValuesInRangeAreValid)
{
	struct
	{
		int type;
		BC_SCHEDULE schedule;
		int valid;
	} cases[] = {
		{BC_RIVER, {Period(0, 10, 5, 4, 50), Period(10, 20, 5, 4, 50)}, 1},
		{BC_RIVER, {}, 1},
		{BC_RIVER, {Period(0, 10, 5, 4, 50), Period(12, 20, 5, 4, 50)}, 0}, // a gap
		{BC_RIVER, {Period(0, 10, 5, 4, 50), Period(10, 10, 5, 4, 50)}, 0}, // no length
		{BC_RIVER, {Period(20, 10, 5, 4, 50)}, 0},                          // backwards
		{BC_RIVER, {Period(-1, 10, 5, 4, 50)}, 0},                          // before 0
		{BC_RIVER, {Period(0, 2e12, 5, 4, 50)}, 0},                         // beyond 1e12
		{BC_RIVER, {Period(0, 10, 5, 4, -1)}, 0},                           // negative conductance
		{BC_CONSTANT_HEAD, {Period(0, 10, -2e7)}, 0},                       // head out of range
		{BC_CONSTANT_HEAD, {Period(0, 10, -1e7, -5)}, 1},                   // unused values are not looked at
		{BC_DRAIN, {Period(0, 10, 1e7, 1e35)}, 1},
	};
	for (auto &c : cases)
		EXPECT_EQ(Schedule_Valid(c.type, c.schedule), c.valid) << c.type << " " << c.schedule.size();
}

TEST(BcGeometry, AnElevationPicksTheLayerThatHoldsIt)
{
	// One column of three layers 5 high, the bottom one from 0 to 5.
	MODEL_DOMAIN domain(1, 1, 3, 0, 0, 0, 10, 10, 5);
	CELL *cell = domain.Cell(1, 0, 0);
	ASSERT_EQ(domain.Cell_Box(domain.Cell(0, 0, 0)).z, 0.0);
	struct
	{
		double z;
		int layer;
	} cases[] = {{20, 2}, {15, 2}, {12, 2}, {10, 1}, {7, 1}, {5, 0}, {0.5, 0}, {0, 0}, {-3, 0}};
	for (auto &c : cases)
		EXPECT_EQ(Find_Layer_At_Elevation(&domain, cell, c.z)->Layer(), c.layer) << c.z;
}

TEST(BcGeometry, ALineGivesItsEndsTheirOwnValuesAndTheCellsBetweenTheirShare)
{
	MODEL_DOMAIN domain(3, 1, 1, 0, 0, 0, 10, 10, 5);
	DLLIST<CELL> cells;
	cells.owns = 0;
	for (int c = 0; c < 3; ++c)
		cells.Add(domain.Cell(0, c, 0));
	double total = 0.0;
	std::vector<double> d = Line_Distances(&domain, cells, total);
	EXPECT_EQ(d, (std::vector<double>{0.0, 10.0, 20.0}));
	EXPECT_EQ(total, 20.0);
	// The start point's schedule has a second period the end point's lacks: it is left out.
	BC_SCHEDULE start = {Period(0, 10, 10, 8, 50), Period(10, 20, 1, 1, 1)};
	BC_SCHEDULE end = {Period(0, 30, 20, 4, 100)};
	struct
	{
		int cell;
		double stage, bottom, conductance;
	} cases[] = {{0, 10, 8, 50}, {1, 15, 6, 75}, {2, 20, 4, 100}};
	for (auto &c : cases)
	{
		BC_SCHEDULE s = Interpolate_Schedule(start, end, 3, d[c.cell], total);
		ASSERT_EQ(s.size(), 1u);
		EXPECT_EQ(s[0].stop, 30.0); // the end point's times
		EXPECT_EQ(s[0].value[0], c.stage);
		EXPECT_EQ(s[0].value[1], c.bottom);
		EXPECT_EQ(s[0].value[2], c.conductance);
	}
	// A line that stays in one cell has no length: the start values, no division by 0.
	BC_SCHEDULE one = Interpolate_Schedule(start, end, 3, 0.0, 0.0);
	EXPECT_EQ(one[0].value[0], 10.0);
	EXPECT_EQ(Interpolate_Linear(0.0, 0.0, 3.0, 9.0), 3.0);
	EXPECT_EQ(Point_Distance(0, 0, 3, 4), 5.0);
}

} // namespace
