/*
 * Reads engine lists from small files and asks which version a user's choice stands for. A list
 * has four blocks, each a count followed by pairs of lines, name then program. The version queries
 * first correct a choice out of range in the caller's array, then judge the entry it now points
 * to.
 */
#include "tranfix.h"

#include "translate/engine.h"

class EngineList : public TranslateTest
{
protected:
	void SetUp() override
	{
		TranslateTest::SetUp();
		Write(Path("engine.dat"), "3\nMODFLOW 96 (fast)\nmf96\nMODFLOW 88\nmf88\nMODFLOW 2000\nmf2k\n"
		                          "1\nMODPATH 3\nmodpath\nnone\n"
		                          "3\nMT3D96\nmt3d96\nMT3D 1.5 and 1.1\nmt3d15\nMT3D 1.1\nmt3d11\n");
		// A fatal failure in SetUp keeps the test body from running on an empty list.
		ASSERT_EQ(list.Read(Path("engine.dat")), 1);
	}
	ENGINE_LIST list;
	int choice[6] = {1, 1, 1, 1, 5, 6};
};

TEST_F(EngineList, ReadsTheFourBlocks)
{
	EXPECT_EQ(list.Count(ENGINE_MODFLOW), 3);
	EXPECT_EQ(list.Count(ENGINE_MODPATH), 1);
	EXPECT_EQ(list.Count(ENGINE_ZONE_BUDGET), 0); // "none" is not a count: no entries
	EXPECT_EQ(list.Count(ENGINE_TRANSPORT), 3);
	EXPECT_EQ(list.Program(ENGINE_MODFLOW, 2), "mf88");
	EXPECT_EQ(list.Name(ENGINE_MODPATH, 1), "MODPATH 3");
	EXPECT_EQ(ENGINE_LIST().Read(Path("missing.dat")), 0);
}

TEST_F(EngineList, MODFLOWVersionsCorrectTheChoiceFirst)
{
	struct
	{
		// Entries count from 1. Both 0 and 7 fall back to the first of the three.
		int chosen, corrected, version;
	} cases[] = {{1, 1, 1}, {2, 2, 0}, {3, 3, -1}, {0, 1, 1}, {7, 1, 1}};
	for (auto &c : cases)
	{
		choice[0] = c.chosen;
		EXPECT_EQ(list.MODFLOW_Version(choice), c.version) << c.chosen;
		EXPECT_EQ(choice[0], c.corrected);
	}
	EXPECT_EQ(choice[4], 5);
	EXPECT_EQ(choice[5], 6);
}

TEST_F(TranslateTest, MT3DVersionsAnswerForTheEntryChosenOrCorrectedTo)
{
	Write(Path("engine.dat"), "0\n0\n0\n5\nMT3D96\na\nMT3D 1.86\nb\nMT3D 1.5 and 1.1\nc\nMT3D 1.1\nd\nMT3D 2\ne\n");
	ENGINE_LIST list;
	ASSERT_EQ(list.Read(Path("engine.dat")), 1);
	int choice[6] = {1, 1, 1, 1, 0, 0};
	struct
	{
		// Unlike the flow engines, a choice past the end goes to the last entry: 9 becomes 5. The
		// third name also contains "1.1" but must give 4, not 1.
		int chosen, corrected, version;
	} cases[] = {{1, 1, 3}, {2, 2, 2}, {3, 3, 4}, {4, 4, 1}, {5, 5, -1}, {0, 1, 3}, {9, 5, -1}};
	for (auto &c : cases)
	{
		choice[3] = c.chosen;
		EXPECT_EQ(list.MT3D_Version(choice), c.version) << c.chosen;
		EXPECT_EQ(choice[3], c.corrected);
	}
	EXPECT_STREQ(MT3D_Section(4), "MT3D150");
	EXPECT_EQ(MT3D_Section(-1), nullptr);
	// The flow block is empty here, so there is no entry to correct to.
	EXPECT_EQ(list.MODFLOW_Version(choice), -1);
}
