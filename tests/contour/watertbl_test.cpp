#include "contour/watertbl.h"

#include <gtest/gtest.h>

#include <vector>

#include "cnfix.h"

namespace {

const float DRY = -1.0e30f;

// Five columns of 10 along one row; three layers of 10 (bottom 0..10, top 20..30). The heads
// of each column from the top layer down.
class WaterTable : public ::testing::Test
{
protected:
	MODEL_DOMAIN domain{5, 1, 3, 0, 0, 0, 10, 10, 10};
	std::vector<std::vector<float>> columns;
	std::unique_ptr<MEMORY_SOURCE> heads;
	std::unique_ptr<WATER_TABLE> table;

	void Section(const std::vector<std::vector<float>> &heads_by_column, unsigned char view = 1)
	{
		columns = heads_by_column;
		heads = std::make_unique<MEMORY_SOURCE>(5, 1, 3, 1, [this](int, int l, int, int c) { return columns[c][l]; });
		domain.Set_View_Mode(view);
		domain.Set_Current_Row(0);
		table = std::make_unique<WATER_TABLE>(&domain, heads.get());
		table->Read_Data();
		table->Create_Water_Lines(view);
	}
	std::vector<std::pair<double, double>> Line(int k)
	{
		std::vector<std::pair<double, double>> points;
		WATER_LINE *line = table->Lines().Go_To(k);
		for (WATER_POINT *p = line->First(); p; p = line->Next())
			points.emplace_back(p->x, p->z);
		return points;
	}
};

TEST_F(WaterTable, LevelsOfSectionColumns)
{
	Section({
		{25, 25, 25},    // the top cell holds its head
		{DRY, 15, 15},   // the middle one does, below a dry cell
		{DRY, 25, 25},   // under a dry cell, fully saturated: the dry cell's bottom
		{DRY, DRY, DRY}, // dry throughout: the bottom of the bottom layer
		{35, 35, 35},    // above its top and no cell holding its head: no level
	});
	double levels[4] = {25, 15, 20, 0};
	int layers[4] = {2, 1, 2, 0};
	for (int c = 0; c < 4; ++c)
	{
		EXPECT_EQ(table->Level_Entry(c).level, levels[c]) << c;
		EXPECT_EQ(table->Level_Entry(c).layer, layers[c]) << c;
	}
	EXPECT_EQ(table->Level_Entry(4).layer, -1);

	// One line from the first column's outer edge through the centres to the fourth's
	// outer edge; the column without a level ends it.
	ASSERT_EQ(table->Lines().Count(), 1);
	EXPECT_EQ(Line(1), (std::vector<std::pair<double, double>>{{0, 25}, {5, 25}, {15, 15}, {25, 20}, {35, 0}, {40, 0}}));
	WATER_LINE *line = table->Lines().First();
	EXPECT_EQ(line->First()->y, 5); // the depth: the row's centre
	EXPECT_EQ(line->Go_To(3)->h_low, 10);
	EXPECT_EQ(line->Go_To(3)->h_high, 20);
	EXPECT_EQ(line->Go_To(3)->top, 20);
	EXPECT_EQ(table->Lowest_Level(), 0);
	EXPECT_EQ(table->Highest_Level(), 25);
	// Three pairs, the start and the end.
	ASSERT_EQ(table->Polygons().Count(), 5);
	UNSATURATED_POLYGON *pair = table->Polygons().First();
	double ring[7][2] = {{5, 25}, {15, 15}, {15, 20}, {10, 20}, {10, 30}, {5, 30}, {5, 25}};
	for (int k = 0; k < 7; ++k)
	{
		EXPECT_EQ(pair->vertex[k].x, ring[k][0]) << k;
		EXPECT_EQ(pair->vertex[k].z, ring[k][1]) << k;
	}
	UNSATURATED_POLYGON *start = table->Polygons().Go_To(2);
	EXPECT_EQ(start->vertex[2].x, 0);
	EXPECT_EQ(start->vertex[2].z, 30);
	UNSATURATED_POLYGON *end = table->Polygons().Go_To(5);
	EXPECT_EQ(end->vertex[0].x, 35);
	EXPECT_EQ(end->vertex[2].x, 40);
	EXPECT_EQ(end->vertex[1].z, 10);
}

TEST_F(WaterTable, LinesBreakAtConfinedLayersAndLoneColumns)
{
	// The middle layer (number 2) confined: the second column's level is there.
	Section({{25, 25, 25}, {DRY, 15, 15}, {DRY, 25, 25}, {DRY, 25, 5}, {DRY, 25, 5}});
	table->Set_Layer_Types({3, 0, 3});
	table->Create_Water_Lines(1);
	EXPECT_EQ(table->Level_Entry(1).water_table, 0);
	ASSERT_EQ(table->Lines().Count(), 1);
	EXPECT_EQ(Line(1), (std::vector<std::pair<double, double>>{{20, 20}, {25, 20}, {35, 5}, {45, 5}, {50, 5}}));
	// The line runs to the last column: its closing edge and an end polygon.
	EXPECT_EQ(table->Polygons().Count(), 4); // two pairs, the start and the end
	UNSATURATED_POLYGON *last = table->Polygons().Go_To(table->Polygons().Count());
	EXPECT_EQ(last->vertex[2].x, 50);

	// A line that stops before a confined column gets no end polygon.
	Section({{25, 25, 25}, {25, 25, 25}, {DRY, 15, 15}, {25, 25, 25}, {35, 35, 35}});
	table->Set_Layer_Types({3, 0, 3});
	table->Create_Water_Lines(1);
	ASSERT_EQ(table->Lines().Count(), 1);
	EXPECT_EQ(Line(1).back(), (std::pair<double, double>{20, 25}));
	EXPECT_EQ(table->Polygons().Count(), 2); // the pair and the start

	// A single usable column between two without levels: no line.
	Section({{35, 35, 35}, {25, 25, 25}, {35, 35, 35}, {35, 35, 35}, {35, 35, 35}});
	EXPECT_EQ(table->Lines().Count(), 0);
	EXPECT_EQ(table->Polygons().Count(), 0);
}

TEST_F(WaterTable, PlanViewHasDryCellsOnly)
{
	// By layer, the top layer: the plan's slice is the one engine row of five columns.
	Section({{DRY, 0, 0}, {DRY, 0, 0}, {25, 0, 0}, {DRY, 0, 0}, {DRY, 0, 0}}, 0);
	domain.Set_Current_Layer(2);
	table->Read_Data();
	table->Create_Water_Lines(0);
	table->Create_Dry_Cell_List(0);
	EXPECT_EQ(table->Lines().Count(), 0);
	EXPECT_EQ(table->Level_Entry(0).layer, -1);
	ASSERT_EQ(table->Dry_Cells().Count(), 4);
	int next[4] = {1, 0, 1, 0}; // a run of two, a head, a run of two ending at the last column
	double x[4] = {0, 10, 30, 40};
	int k = 0;
	for (DRY_CELL_RECORD *d = table->Dry_Cells().First(); d; d = table->Dry_Cells().Next(), ++k)
	{
		EXPECT_EQ(d->next_column, next[k]) << k;
		EXPECT_EQ(d->box.x, x[k]) << k;
		EXPECT_EQ(d->box.z, 20) << k;
	}
	EXPECT_EQ(table->Point_Test(10, 10, 0), 1); // on the boundary of two dry cells
	EXPECT_EQ(table->Point_Test(25, 5, 0), 0);
	EXPECT_EQ(table->Segment_Test(25, 5, 0), 0);
	double h1 = 25, z1 = 5, h2 = 5, z2 = 5;
	EXPECT_EQ(table->Segment_Visible(&h1, &z1, &h2, &z2, 0), 1);
	EXPECT_EQ(h2, 5);
}

TEST_F(WaterTable, SegmentsKeepToSaturatedGround)
{
	Section({{DRY, 15, 15}, {DRY, 15, 15}, {DRY, 15, 15}, {DRY, DRY, DRY}, {DRY, DRY, DRY}});
	table->Create_Dry_Cell_List(1);
	// Both ends in dry cells: dropped.
	double h1 = 32, z1 = 25, h2 = 48, z2 = 5;
	EXPECT_EQ(table->Segment_Visible(&h1, &z1, &h2, &z2, 1), 0);
	// Both below the water level of 15: kept as it is.
	h1 = 6, z1 = 12, h2 = 14, z2 = 11;
	EXPECT_EQ(table->Segment_Visible(&h1, &z1, &h2, &z2, 1), 1);
	EXPECT_EQ(z1, 12);
	// One end above the water level: it ends on the level.
	h1 = 12, z1 = 12, h2 = 12, z2 = 18;
	EXPECT_EQ(table->Segment_Test(12, 18, 1), 1);
	EXPECT_EQ(table->Segment_Visible(&h1, &z1, &h2, &z2, 1), 1);
	EXPECT_DOUBLE_EQ(z2, 15);
	EXPECT_EQ(z1, 12);

	// A node strictly inside a water-table cell moves onto the level; one on its edge does not.
	double h = 12, z = 13;
	EXPECT_EQ(table->Snap_To_Water_Level(&h, &z), 1);
	EXPECT_EQ(z, 15);
	h = 10, z = 13;
	EXPECT_EQ(table->Snap_To_Water_Level(&h, &z), 0);
	EXPECT_EQ(z, 13);

	// Another output time that the file does not hold: no levels.
	heads->time = 2;
	table->Read_Data();
	table->Create_Water_Lines(1);
	EXPECT_EQ(table->Lines().Count(), 0);
}

} // namespace
