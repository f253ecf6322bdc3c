// The particle-tracking engine's own pathline file: MODFLOW-96 solves three cells in a row
// between heads of 10 and 0, MODPATH 3 tracks one particle from the middle cell to the east
// end, and the reader places what it wrote. Needs GV_ENGINE_DIR (mf96-run, mpath3-run).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "particles/pl_file.h"
#include "tests/core/childwait.h"

namespace fs = std::filesystem;

namespace {

// Runs a program with one argument in a folder, its output to a file there; its exit status.
int Run_Engine(const fs::path &program, const std::string &argument, const fs::path &folder)
{
	std::string log = (folder / (program.filename().string() + ".out")).string();
	return child_wait::Run({program.string(), (folder / argument).string()}, "", log);
}

TEST(PathlineEngine, TheReaderPlacesWhatMODPATHWrote)
{
	const char *engines = std::getenv("GV_ENGINE_DIR");
	if (!engines || !*engines)
		GTEST_SKIP() << "GV_ENGINE_DIR is not set: the MODPATH run is skipped (set it to the folder holding "
						"mf96-run and mpath3-run)";
	fs::path folder = fs::temp_directory_path() / ("gv_pathline_" + std::to_string(getpid()));
	fs::remove_all(folder);
	fs::create_directories(folder);
	for (const auto &entry : fs::directory_iterator(fs::path(GV_TEST_DATA) / "pathline_run"))
		fs::copy_file(entry.path(), folder / entry.path().filename());
	ASSERT_EQ(Run_Engine(fs::path(engines) / "mf96-run", "t.nam", folder), 0);
	ASSERT_EQ(Run_Engine(fs::path(engines) / "mpath3-run", "run.rsp", folder), 0);
	ASSERT_TRUE(fs::exists(folder / "pathline"));

	// Cells of 100 by 100, the grid's lines from x = 1000 and y = 2000.
	PATHLINE_GRID grid;
	grid.columns = 3;
	grid.rows = 1;
	grid.layers = 1;
	grid.x0 = 1000.0;
	grid.y0 = 2000.0;
	PATHLINE_LIST list;
	PATHLINE_TIMES times;
	std::string why;
	ASSERT_EQ(Read_Pathline_File((folder / "pathline").string(), grid, list, times, why), PATHLINE_FILE_READ) << why;
	ASSERT_EQ(list.Count(), 1);
	PATHLINE *pathline = list.First();
	ASSERT_GE(pathline->points.Count(), 2);
	PL_POINT *start = pathline->points.First();
	EXPECT_NEAR(start->x, 1110.0, 1e-3); // the start location: 0.1 across the middle cell
	EXPECT_NEAR(start->y, 2050.0, 1e-3);
	EXPECT_EQ(start->column, 2);
	EXPECT_EQ(start->time, 0.0);
	PL_POINT *end = pathline->points.Go_To(pathline->points.Count());
	EXPECT_NEAR(end->x, 1200.0, 1e-3); // stopped at the constant head of the east cell
	EXPECT_EQ(end->column, 3);
	EXPECT_EQ(end->row, 1);
	EXPECT_EQ(end->layer, 1);
	// 90 of travel: transmissivity 10 and a gradient of 5 in 100 over a thickness of 10 give a
	// Darcy flux of 0.05, 0.2 through a porosity of 0.25: 450.
	EXPECT_NEAR(end->time, 450.0, 1e-2);
	EXPECT_NEAR(times.max, 450.0, 1e-2);
	fs::remove_all(folder);
}

} // namespace
