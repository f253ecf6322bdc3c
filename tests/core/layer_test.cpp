/*
 * Checks a layer's grid of cells from creation to destruction: its bounds, inserting and deleting
 * columns and rows, and saving and loading its sections as text. Save cases capture the output as
 * a string through Written, and load cases feed strings back through Text_File. Load passes over
 * the first line of a section, which Save doesn't write, so saved text gets a "\n" put in front
 * before it is read back. Lines of zones or flags run from the last row to row 0, so the first
 * line read belongs to the highest row. The trace case shares one list with its writer function
 * and must clear it first.
 */
#include "core/layr_def.h"

#include "core/trace.h"
#include "textfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace {

std::vector<std::string> traced;

// Joins module, level, reserved and message with spaces and drops the fourth argument. A null
// message becomes empty text, since adding a null pointer to a std::string is undefined.
void Capture(const char *message, const char *module, int, int level, int reserved)
{
	traced.push_back(std::string(module) + " " + std::to_string(level) + " " + std::to_string(reserved) + " " +
	                 (message ? message : ""));
}

TEST(Layer, NewLayerHoldsSpareColumnAndRow)
{
	LAYER layer(3, 2, 0);
	int cells = 0;
	for (CELL_PAGE *page = layer.First(); page; page = layer.Next())
		cells += page->taken;
	// Three columns and two rows plus one spare of each give (3 + 1) * (2 + 1) = 12 cells.
	EXPECT_EQ(cells, 12);
	for (int c = 0; c <= 3; ++c)
		for (int r = 0; r <= 2; ++r)
		{
			const CELL *cell = layer.Cell(c, r);
			ASSERT_NE(cell, nullptr);
			if (c < 3 && r < 2)
			{
				EXPECT_EQ(cell->Column(), c);
				EXPECT_EQ(cell->Row(), r);
				EXPECT_EQ(cell->Layer(), 0);
			}
			else
				EXPECT_EQ(cell->Column(), -2);
		}
	// One step past the spare column or row, or below zero, gives null; only an index beyond the
	// whole table ends the program, as the death test shows.
	EXPECT_EQ(layer.Cell(4, 0), nullptr);
	EXPECT_EQ(layer.Cell(0, 3), nullptr);
	EXPECT_EQ(layer.Cell(-1, 0), nullptr);
	layer.Set_Index(5);
	EXPECT_EQ(layer.Cell(2, 1)->Layer(), 5);
}

TEST(Layer, InsertColumnCopiesColumnToTheRight)
{
	LAYER layer(3, 2, 1);
	for (int r = 0; r < 2; ++r)
	{
		layer.Cell(1, r)->k_zone = 7;
		layer.Cell(2, r)->k_zone = 8;
	}
	layer.Cell(1, 0)->bc.type = BC_RIVER;
	layer.Cell(1, 0)->bc.Set_BC_Type(BC_RIVER);
	layer.Cell(1, 0)->bc.River_List()->Add(new RIVER_PERIOD(0, 1, 2, 3, 4));
	CELL *old_column_two = layer.Cell(2, 0);
	layer.Insert_Column(1);
	EXPECT_EQ(layer.Columns(), 4);
	// Column 1 is doubled and the old column 2 moves to 3. Column 0 was never set, so its 1 is the
	// zone a new cell starts with.
	int want[] = {1, 7, 7, 8};
	for (int c = 0; c < 4; ++c)
		for (int r = 0; r < 2; ++r)
		{
			EXPECT_EQ(layer.Cell(c, r)->k_zone, want[c]) << c;
			EXPECT_EQ(layer.Cell(c, r)->Column(), c);
			EXPECT_EQ(layer.Cell(c, r)->Row(), r);
			EXPECT_EQ(layer.Cell(c, r)->Layer(), 1);
		}
	// Cells stay where they are: the record at column 2 now holds the copy of column 1.
	EXPECT_EQ(layer.Cell(2, 0), old_column_two);
	ASSERT_NE(layer.Cell(2, 0)->bc.River_List(), nullptr);
	// Changing the copy's stage must leave the original at 2, which proves the river periods were
	// duplicated and not shared between the two cells.
	layer.Cell(2, 0)->bc.River_List()->First()->Set_Stage(99);
	EXPECT_EQ(layer.Cell(1, 0)->bc.River_List()->First()->Stage(), 2.0);
	// The spare column has moved along to index 4, so null now starts at 5.
	ASSERT_NE(layer.Cell(4, 2), nullptr);
	EXPECT_EQ(layer.Cell(5, 0), nullptr);
}

TEST(Layer, DeleteColumnAndRowShiftContents)
{
	LAYER layer(3, 3, 0);
	// Each value records where it came from: 12 is old column 1, row 2. After column 0 goes, that
	// cell is found at (0, 2), and after row 1 goes, at (0, 1).
	for (int c = 0; c < 3; ++c)
		for (int r = 0; r < 3; ++r)
			layer.Cell(c, r)->s_zone = 10 * c + r;
	layer.Delete_Column(0);
	EXPECT_EQ(layer.Columns(), 2);
	EXPECT_EQ(layer.Cell(0, 2)->s_zone, 12);
	EXPECT_EQ(layer.Cell(1, 0)->s_zone, 20);
	EXPECT_EQ(layer.Cell(1, 0)->Column(), 1);
	EXPECT_EQ(layer.Cell(3, 0), nullptr);
	layer.Delete_Row(1);
	EXPECT_EQ(layer.Rows(), 2);
	EXPECT_EQ(layer.Cell(0, 1)->s_zone, 12);
	EXPECT_EQ(layer.Cell(1, 1)->Row(), 1);
	EXPECT_EQ(layer.Cell(0, 3), nullptr);
	// Inserting at row 0 doubles that row, so column 1 reads 20, 20, 22 from row 0 up.
	layer.Insert_Row(0);
	EXPECT_EQ(layer.Rows(), 3);
	EXPECT_EQ(layer.Cell(1, 0)->s_zone, 20);
	EXPECT_EQ(layer.Cell(1, 1)->s_zone, 20);
	EXPECT_EQ(layer.Cell(1, 2)->s_zone, 22);
}

TEST(Layer, LimitsRefuseQuietly)
{
	LAYER one(1, 1, 0);
	one.Delete_Row(0);
	one.Delete_Column(0);
	EXPECT_EQ(one.Rows(), 1);
	EXPECT_EQ(one.Columns(), 1);
	LAYER wide(500, 1, 0);
	wide.Insert_Column(3);
	EXPECT_EQ(wide.Columns(), 500);
	LAYER tall(2, 500, 0);
	tall.Insert_Row(3);
	EXPECT_EQ(tall.Rows(), 500);
	// Deleting a row makes room again, so this insert succeeds: 500, 499, 500.
	tall.Delete_Row(0);
	tall.Insert_Row(0);
	EXPECT_EQ(tall.Rows(), 500);
}

TEST(Layer, ZoneSectionWritesRowsFromTheLast)
{
	LAYER layer(2, 3, 0);
	int zone = 1;
	for (int r = 0; r < 3; ++r)
		for (int c = 0; c < 2; ++c)
			layer.Cell(c, r)->k_zone = zone++;
	// A value outside the 16-bit range shows that k_zone is stored and written wider than the
	// int16_t zones.
	layer.Cell(1, 0)->k_zone = -40000;
	std::string text = Written([&](FILE *f) { EXPECT_EQ(layer.Save(f, SECTION_K_PROP), 1); });
	EXPECT_EQ(text, "5 6 \n3 4 \n1 -40000 \n\n");

	LAYER back(2, 3, 0);
	FILE_PTR file = Text_File("\n" + text);
	ASSERT_EQ(back.Load(file.get(), SECTION_K_PROP), 1);
	for (int r = 0; r < 3; ++r)
		for (int c = 0; c < 2; ++c)
			EXPECT_EQ(back.Cell(c, r)->k_zone, layer.Cell(c, r)->k_zone);
	// Load stops after its three rows and leaves the blank line that closes the section unread.
	EXPECT_EQ(Rest_Of(file.get()), "\n");
}

TEST(Layer, EveryZoneSectionRoundTrips)
{
	LAYER layer(4, 3, 2);
	for (int c = 0; c < 4; ++c)
		for (int r = 0; r < 3; ++r)
		{
			CELL *cell = layer.Cell(c, r);
			cell->active = (c + r) % 2;
			cell->k_zone = 100000 + c;
			cell->s_zone = 2 + r;
			cell->r_zone = static_cast<int16_t>(-c);
			cell->e_zone = static_cast<int16_t>(30 + c * r);
			cell->z_zone = static_cast<int16_t>(32767 - r);
		}
	for (int section : {SECTION_GRID, SECTION_K_PROP, SECTION_S_PROP, SECTION_R_PROP, SECTION_E_PROP, SECTION_ZBUD})
	{
		std::string text = Written([&](FILE *f) { layer.Save(f, section); });
		LAYER back(4, 3, 2);
		// Starting from 1 everywhere means that the zeros in the saved flags can only come from
		// Load.
		for (int c = 0; c < 4; ++c)
			for (int r = 0; r < 3; ++r)
				back.Cell(c, r)->active = 1;
		FILE_PTR file = Text_File("\n" + text);
		ASSERT_EQ(back.Load(file.get(), section), 1) << Section_Name(section);
		EXPECT_EQ(Written([&](FILE *f) { back.Save(f, section); }), text) << Section_Name(section);
	}
}

TEST(Layer, GridRowFlags)
{
	LAYER layer(3, 1, 0);
	FILE_PTR file = Text_File("\n1 0 1 \n");
	ASSERT_EQ(layer.Load(file.get(), SECTION_GRID), 1);
	EXPECT_EQ(layer.Cell(0, 0)->active, 1);
	EXPECT_EQ(layer.Cell(1, 0)->active, 0);
	EXPECT_EQ(layer.Cell(2, 0)->active, 1);
	// A row longer than any fixed buffer is still one row.
	LAYER two(3, 2, 0);
	// This line holds four flags for three columns, and the surplus one is accepted. Were the line
	// split within the spaces, its tail would be taken for row 0.
	FILE_PTR wide = Text_File("\n0 1 0" + std::string(2000, ' ') + "1\n1 1 1 \n");
	ASSERT_EQ(two.Load(wide.get(), SECTION_GRID), 1);
	EXPECT_EQ(two.Cell(1, 1)->active, 1);
	EXPECT_EQ(two.Cell(0, 1)->active, 0);
	EXPECT_EQ(two.Cell(0, 0)->active, 1);
}

TEST(Layer, BadSectionsAreRefusedAndChangeNothing)
{
	struct Case
	{
		int section;
		const char *text;
		const char *error;
	} cases[] = {
		{SECTION_K_PROP, "\n1 2 3 \n", "The K_PROP section of layer section 3 ends after 1 of 2 row lines."},
		{SECTION_S_PROP, "\n1 2 3 \n4 5 \n", "Row line 2 of the S_PROP section of layer section 3 holds 2 of 3 zone numbers."},
		{SECTION_R_PROP, "\n1 2 40000 \n4 5 6 \n",
		 "Row line 1 of the R_PROP section of layer section 3: zone number 40000 is out of range."},
		{SECTION_E_PROP, "\n1 x 3 \n4 5 6 \n", "Row line 1 of the E_PROP section of layer section 3 holds \"x\" as zone number 2, which is not a number."},
		{SECTION_GRID, "\n1 1 1 \n1 1\n", "Row line 2 of the GRID section of layer section 3 holds 2 of 3 flags."},
		{SECTION_GRID, "", "The GRID section of layer section 3 is missing."},
		{SECTION_K_PROP, "\n1 2 3 \n4 5 99999999999 \n",
		 "Row line 2 of the K_PROP section of layer section 3: zone number 99999999999 is out of range."},
	};
	for (const Case &c : cases)
	{
		LAYER layer(3, 2, 2);
		for (int col = 0; col < 3; ++col)
			for (int r = 0; r < 2; ++r)
			{
				layer.Cell(col, r)->active = 0;
				layer.Cell(col, r)->k_zone = layer.Cell(col, r)->s_zone = 9;
				layer.Cell(col, r)->r_zone = layer.Cell(col, r)->e_zone = 9;
			}
		FILE_PTR file = Text_File(c.text);
		std::string error;
		EXPECT_EQ(layer.Load(file.get(), c.section, &error), 0) << c.text;
		EXPECT_EQ(error, c.error);
		// Several cases have a good first line before the bad one, so unchanged cells show that
		// nothing is stored until the whole section has been accepted. The four zones of 9 add up
		// to 36.
		for (int col = 0; col < 3; ++col)
			for (int r = 0; r < 2; ++r)
			{
				const CELL *cell = layer.Cell(col, r);
				EXPECT_EQ(cell->active, 0);
				EXPECT_EQ(cell->k_zone + cell->s_zone + cell->r_zone + cell->e_zone, 36);
			}
	}
}

TEST(Layer, ZoneBudgetSectionMayEndEarly)
{
	LAYER layer(2, 3, 0);
	for (int c = 0; c < 2; ++c)
		for (int r = 0; r < 3; ++r)
			layer.Cell(c, r)->z_zone = 4;
	// The single line goes to row 2 and the rows below keep their 4. Even an empty file counts as
	// success here, while an empty GRID section is refused.
	FILE_PTR file = Text_File("\n7 8 \n");
	ASSERT_EQ(layer.Load(file.get(), SECTION_ZBUD), 1);
	EXPECT_EQ(layer.Cell(0, 2)->z_zone, 7);
	EXPECT_EQ(layer.Cell(1, 2)->z_zone, 8);
	EXPECT_EQ(layer.Cell(0, 1)->z_zone, 4);
	FILE_PTR empty = Text_File("");
	EXPECT_EQ(layer.Load(empty.get(), SECTION_ZBUD), 1);
	EXPECT_EQ(layer.Cell(1, 2)->z_zone, 8);
}

TEST(Layer, BoundarySectionListsConditionThenWall)
{
	LAYER layer(2, 2, 3);
	CELL *river = layer.Cell(1, 1);
	river->bc.type = BC_RIVER;
	river->bc.code = 2;
	river->bc.Set_BC_Type(BC_RIVER);
	river->bc.River_List()->Add(new RIVER_PERIOD(0, 10, 5, 4, 100));
	river->bc.Set_Wall(new WALL_RECORD(0, 0, WALL_NEXT_COLUMN, 0.5, 1e-4));
	CELL *drain = layer.Cell(0, 0);
	drain->bc.type = BC_DRAIN;
	drain->bc.Set_BC_Type(BC_DRAIN);
	std::string text = Written([&](FILE *f) { EXPECT_EQ(layer.Save(f, SECTION_BND), 1); });
	// Cell (1, 1) is written before (0, 0), and its wall follows as a record of its own, repeating
	// layer, column and row. The drain has no periods, so its count is 0. Exponents take three
	// digits, 1e-004, where printf on Linux would give two.
	EXPECT_EQ(text, "3\n1\n1\n1\n2\n1\n"
	                "0 10 5 4 100\n"
	                "3\n1\n1\n4\n2 0.5 1e-004\n"
	                "3\n0\n0\n3\n1\n0\n");
	// The layer reads only the first line of a boundary section; the domain reads the records.
	FILE_PTR file = Text_File("x\n3\n");
	EXPECT_EQ(layer.Load(file.get(), SECTION_BND), 1);
	EXPECT_EQ(Rest_Of(file.get()), "3\n");
	LAYER empty(2, 2, 0);
	EXPECT_EQ(Written([&](FILE *f) { empty.Save(f, SECTION_BND); }), "");
}

TEST(Layer, TracesSectionsAndDestruction)
{
	traced.clear();
	Set_Trace_Writer(Capture);
	{
		LAYER layer(1, 1, 0);
		Written([&](FILE *f) { layer.Save(f, SECTION_ZBUD); });
		FILE_PTR file = Text_File("\n1 \n");
		layer.Load(file.get(), SECTION_R_PROP);
	}
	Set_Trace_Writer(nullptr);
	std::vector<std::string> want = {"layr_def 1 -1 SAVE_ZBUD:", "layr_def 1 -1 LOAD_R_PROP:",
	                                 "layr_def 1 -1 destroy LAYER()", "layr_def 1 -1 destroy LAYER() done!"};
	EXPECT_EQ(traced, want);
}

TEST(LayerDeathTest, CellBeyondTheTableEndsTheProgram)
{
	LAYER layer(2, 2, 0);
	std::string line = Assertion_Line("gv_layer_death", [&] {
		EXPECT_EXIT(layer.Cell(500, 0), testing::ExitedWithCode(127), "");
	});
	// Finding the text at position 0 makes this a prefix test, so whatever follows the file name
	// may vary.
	EXPECT_EQ(line.rfind("!(column >= MAX_COLUMNS || row >= MAX_ROWS) layr_def.cpp ", 0), 0u) << line;
}

} // namespace
