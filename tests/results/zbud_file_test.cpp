/*
 * Checks the zone file both ways: the exact text Write_Zone_File puts out, and what Read_Zone_File
 * brings back into a grid and a zone list. SetUp gives every test of the fixture the same grid and
 * zones to start from. Reading ends as read, missing or refused, and a refused file must leave
 * cells and zones as they were.
 */
#include "tests/core/tempfolder.h"

#include "core/cell.h"
#include "core/cube_def.h"
#include "results/zbud_file.h"

#include <memory>

namespace {

class ZoneFileTest : public TempFolderTest
{
protected:
	void SetUp() override
	{
		TempFolderTest::SetUp();
		// Three columns, two rows, two layers; zones 1 to 3.
		domain.reset(new MODEL_DOMAIN(3, 2, 2, 0.0, 0.0, 0.0, 10.0, 10.0, 5.0));
		for (int zone : {1, 2, 3})
			zones.Add(new ZONE_RECORD(zone));
	}
	// The temporary stream closes at the end of the statement, so the file is complete before a
	// test reads it.
	void Write_Text(const std::string &text) { std::ofstream(Path("site.gvz"), std::ios::binary) << text; }
	std::vector<int> Zone_Numbers(ZONE_LIST &list)
	{
		std::vector<int> numbers;
		// The list itself keeps the position between First and Next, so one list cannot be walked
		// twice at once.
		for (ZONE_RECORD *zone = list.First(); zone; zone = list.Next())
			numbers.push_back(zone->number);
		return numbers;
	}

	std::unique_ptr<MODEL_DOMAIN> domain;
	ZONE_LIST zones;
	std::string why;
};

// The counts, the zones, an empty line, then each layer's rows from the last, bottom layer
// first.
const char *const SAVED = "2\n3\n2\n3\n1\n2\n3\n\n"
						  "1 1 1 \n2 1 1 \n\n"
						  "1 1 3 \n1 1 1 \n\n";

TEST_F(ZoneFileTest, TheFileHoldsTheCountsTheZonesAndEveryLayerAndReadsBack)
{
	// Cell takes layer, column and row. Row 0 is written last, so this 2 begins the second line of
	// the first block, while the 3 below ends the first line of the second block.
	domain->Cell(0, 0, 0)->Set_Z_Ref(2);
	domain->Cell(1, 2, 1)->Set_Z_Ref(3);
	ASSERT_EQ(Write_Zone_File(Path("site.gvz"), domain.get(), zones), 1);
	EXPECT_EQ(Read(Path("site.gvz")), SAVED);

	MODEL_DOMAIN other(3, 2, 2, 0.0, 0.0, 0.0, 10.0, 10.0, 5.0);
	ZONE_LIST read;
	// Zone 1 is already in the list; the expected 1, 2, 3 shows that reading does not double it.
	read.Add(new ZONE_RECORD(1));
	EXPECT_EQ(Read_Zone_File(Path("site.gvz"), &other, read, why), ZONE_FILE_READ) << why;
	EXPECT_EQ(Zone_Numbers(read), (std::vector<int>{1, 2, 3}));
	EXPECT_EQ(other.Cell(0, 0, 0)->Z_Ref(), 2);
	EXPECT_EQ(other.Cell(1, 2, 1)->Z_Ref(), 3);
	EXPECT_EQ(other.Cell(1, 0, 0)->Z_Ref(), 1);
}

TEST_F(ZoneFileTest, ANewProjectWritesItsOneZone)
{
	ZONE_LIST one;
	one.Add(new ZONE_RECORD(1));
	MODEL_DOMAIN single(1, 1, 1, 0.0, 0.0, 0.0, 10.0, 10.0, 5.0);
	ASSERT_EQ(Write_Zone_File(Path("site.gvz"), &single, one), 1);
	EXPECT_EQ(Read(Path("site.gvz")), "1\n1\n1\n1\n1\n\n1 \n\n");
	EXPECT_EQ(Read_Zone_File(Path("missing.gvz"), &single, one, why), ZONE_FILE_MISSING);
	EXPECT_EQ(why, "");
}

TEST_F(ZoneFileTest, AFileThatDoesNotFitOrIsDamagedChangesNothingAndSaysWhy)
{
	struct
	{
		const char *text, *why;
	} cases[] = {
		// Written before a layer was added to the grid.
		{"1\n3\n2\n1\n1\n\n2 2 2 \n2 2 2 \n\n",
			"It was written for 1 layers, 3 columns and 2 rows; the model has 2, 3 and 2."},
		{"2\n3\n", "The number of rows is missing or not a number."},
		{"2\nthree\n2\n", "The number of columns is missing or not a number."},
		{"2\n3\n2\n-4\n", "The number of zones is missing or not from 0 to 260000."},
		{"2\n3\n2\n3\n1\n2\n", "Zone 3 of 3 is missing or not a number."},
		{"2\n3\n2\n2\n1\n2\n\n2 2 2 \n2 2 x \n\n2 2 2 \n2 2 2 \n\n", nullptr},
	};
	// No file below holds a 3 in its cells: a partly copied grid would show a 2 here, a reset one
	// a 1.
	domain->Cell(0, 1, 1)->Set_Z_Ref(3);
	for (auto &c : cases)
	{
		Write_Text(c.text);
		EXPECT_EQ(Read_Zone_File(Path("site.gvz"), domain.get(), zones, why), ZONE_FILE_REFUSED) << c.text;
		if (c.why)
			EXPECT_EQ(why, c.why);
		else
			EXPECT_FALSE(why.empty());
		EXPECT_EQ(Zone_Numbers(zones), (std::vector<int>{1, 2, 3}));
		for (int k = 0; k < 2; ++k)
			for (int col = 0; col < 3; ++col)
				for (int r = 0; r < 2; ++r)
					EXPECT_EQ(domain->Cell(k, col, r)->Z_Ref(), k == 0 && col == 1 && r == 1 ? 3 : 1) << c.text;
	}
}

} // namespace
