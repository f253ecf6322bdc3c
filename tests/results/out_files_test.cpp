// The files of the results mode and the one list of a run's output times.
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

// A run with MODPATH saves heads at every time step and drawdowns where the output control
// asks: the list holds every time once, each file's own times in its order, and a view finds
// the time it opens on in its own file.
TEST(ResultFiles, OneListOfARunsOutputTimes)
{
	RUN_OUTPUT_TIMES list;
	list.Set_File(RUN_OUTPUT_TIMES::HEADS, {6.9341, 15.255, 180.0, 187.127, 365.0});
	list.Set_File(RUN_OUTPUT_TIMES::DRAWDOWNS, {180.00001, 200.0, 365.0});
	const double times[] = {6.9341, 15.255, 180.0, 187.127, 200.0, 365.0};
	const int heads[] = {1, 2, 3, 4, 0, 5}, drawdowns[] = {0, 0, 1, 0, 2, 3};
	ASSERT_EQ(list.Count(), 6);
	for (int entry = 1; entry <= 6; ++entry)
	{
		EXPECT_DOUBLE_EQ(list.Time(entry), times[entry - 1]) << entry;
		EXPECT_EQ(list.Index(RUN_OUTPUT_TIMES::HEADS, entry), heads[entry - 1]) << entry;
		EXPECT_EQ(list.Index(RUN_OUTPUT_TIMES::DRAWDOWNS, entry), drawdowns[entry - 1]) << entry;
	}
	EXPECT_EQ(list.Same_Time(RUN_OUTPUT_TIMES::HEADS, 3, RUN_OUTPUT_TIMES::DRAWDOWNS), 1);
	EXPECT_EQ(list.Same_Time(RUN_OUTPUT_TIMES::DRAWDOWNS, 2, RUN_OUTPUT_TIMES::HEADS), 0);
	EXPECT_EQ(list.Same_Time(RUN_OUTPUT_TIMES::DRAWDOWNS, 9, RUN_OUTPUT_TIMES::HEADS), 0);

	// The time a view opens on: the time shown, else the last its file holds before it, else
	// its first.
	const struct
	{
		RUN_OUTPUT_TIMES::FILE_KIND file;
		double shown;
		int index;
	} opens[] = {{RUN_OUTPUT_TIMES::DRAWDOWNS, 6.9341, 1}, {RUN_OUTPUT_TIMES::DRAWDOWNS, 180.0, 1},
		{RUN_OUTPUT_TIMES::DRAWDOWNS, 187.127, 1}, {RUN_OUTPUT_TIMES::DRAWDOWNS, 364.0, 2},
		{RUN_OUTPUT_TIMES::DRAWDOWNS, 400.0, 3}, {RUN_OUTPUT_TIMES::HEADS, 200.0, 4},
		{RUN_OUTPUT_TIMES::HEADS, 0.0, 1}, {RUN_OUTPUT_TIMES::HEADS, 365.00001, 5}};
	for (const auto &o : opens)
		EXPECT_EQ(list.Index_At(o.file, o.shown), o.index) << o.file << " at " << o.shown;

	// A file of no times is in no entry and opens nowhere; a time twice is two entries.
	list.Set_File(RUN_OUTPUT_TIMES::DRAWDOWNS, {});
	EXPECT_EQ(list.Count(), 5);
	EXPECT_EQ(list.Index_At(RUN_OUTPUT_TIMES::DRAWDOWNS, 180.0), 0);
	list.Set_File(RUN_OUTPUT_TIMES::HEADS, {1.0, 1.0});
	EXPECT_EQ(list.Count(), 2);
	EXPECT_EQ(list.Index(RUN_OUTPUT_TIMES::HEADS, 2), 2);
	list.Clear();
	EXPECT_EQ(list.Count(), 0);
}

} // namespace
