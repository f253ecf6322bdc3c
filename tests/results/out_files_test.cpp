// The files of the results mode and the match of drawdown times to head times.
#include <gtest/gtest.h>

#include "results/out_files.h"

namespace {

TEST(ResultFiles, NamesBesideTheProject)
{
	EXPECT_EQ(Result_File_Name("/data/run/site.gvf", ".hds"), "/data/run/site.hds");
	EXPECT_EQ(Result_File_Name("/data/run.1/site", ".gve"), "/data/run.gve");
	EXPECT_EQ(Species_Folder("/data/run/site.gvf"), "/data/run/");
	EXPECT_EQ(Species_Folder("site.gvf"), "");
	const struct
	{
		int species;
		const char *file, *suffix;
	} cases[] = {{1, "RT3D001.UCN", ".rt1"}, {9, "RT3D009.UCN", ".rt9"}, {11, "RT3D011.UCN", ".r11"},
		{12, "RT3D012.UCN", ".r12"}, {99, "RT3D099.UCN", ".r99"}, {123, "RT3D123.UCN", ".123"},
		{999, "RT3D999.UCN", ".999"}};
	for (const auto &c : cases)
	{
		EXPECT_EQ(Species_File_Name(c.species), c.file);
		EXPECT_EQ(Species_Suffix(c.species), c.suffix);
	}
}

TEST(ResultFiles, DrawdownTimesMatchHeadTimes)
{
	const struct
	{
		std::vector<double> heads, drawdowns;
		std::vector<int> map;
	} cases[] = {
		{{1, 2, 3}, {1, 3}, {1, 0, 2}},
		{{1, 2, 3}, {1, 2, 3}, {1, 2, 3}},
		// An unmatched drawdown time is passed over: later ones still match.
		{{1, 2, 3}, {1, 1.5, 3}, {1, 0, 3}},
		{{1000.0}, {1000.05}, {1}},
		{{1.0}, {1.001}, {0}},
		{{1, 2}, {}, {0, 0}},
		{{}, {1}, {}},
	};
	for (const auto &c : cases)
		EXPECT_EQ(Match_Drawdown_Times(c.heads, c.drawdowns), c.map);
	EXPECT_TRUE(Same_Output_Time(1000.0, 1000.05));
	EXPECT_FALSE(Same_Output_Time(1.0, 1.001));
}

} // namespace
