// The reader on the heads a real MODFLOW-96 writes: `mf96` frames its records with gfortran's
// markers, `mf96-stream` (when present) writes them plain. Needs GV_ENGINE_DIR.
#include "translate/md_data.h"
#include "tests/core/childwait.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Runs the engine by argument vector in the folder, its input from /dev/null and its output
// into run.out there; answers its exit status, or -1 when it could not be started.
int Run_Engine(const std::string &program, const fs::path &folder)
{
	return child_wait::Run({program}, folder.string(), (folder / "run.out").string());
}

int32_t First_Int(const fs::path &file)
{
	unsigned char bytes[4] = {};
	std::ifstream(file, std::ios::binary).read(reinterpret_cast<char *>(bytes), 4);
	return Md_Int(bytes);
}

// Two layers of four columns and three rows, two stress periods of one step (10 and 20
// days), heads saved at the end of each; constant heads 10.5 and 4.25 in the first and last
// column of the top layer, one inactive cell (no-flow head -999) in the bottom layer, and a
// well pumping from the bottom layer in the second period.
void Check_Heads(const std::string &engine, const fs::path &folder, int32_t first_int)
{
	SCOPED_TRACE(engine);
	fs::path heads = folder / "heads.hds";
	ASSERT_TRUE(fs::exists(heads));
	EXPECT_EQ(First_Int(heads), first_int) << "layout of the file";

	MF_DATA data(heads.c_str(), 65536, nullptr);
	ASSERT_TRUE(data.Valid());
	ASSERT_EQ(data.Times(), 2);
	EXPECT_EQ(data.Layers(), 2);
	EXPECT_EQ(data.Columns(), 4);
	EXPECT_EQ(data.Rows(), 3);
	EXPECT_EQ(data.Stress_Period(1), 1);
	EXPECT_EQ(data.Stress_Period(2), 2);
	EXPECT_EQ(data.Time_Step(2), 1);
	EXPECT_EQ(data.Time(1), 10.0f);
	EXPECT_EQ(data.Time(2), 30.0f);

	float top[2][12], bottom[2][12];
	for (int t = 1; t <= 2; ++t)
	{
		ASSERT_NE(data.Get_XY(top[t - 1], 0, t), nullptr);
		ASSERT_NE(data.Get_XY(bottom[t - 1], 1, t), nullptr);
		for (int r = 0; r < 3; ++r)
		{
			EXPECT_EQ(top[t - 1][r * 4 + 0], 10.5f) << "time " << t << " row " << r;
			EXPECT_EQ(top[t - 1][r * 4 + 3], 4.25f) << "time " << t << " row " << r;
			for (int c = 1; c <= 2; ++c)
			{
				EXPECT_GT(top[t - 1][r * 4 + c], 4.25f);
				EXPECT_LT(top[t - 1][r * 4 + c], 10.5f);
			}
		}
		EXPECT_EQ(bottom[t - 1][2 * 4 + 1], -999.0f) << "the inactive cell, time " << t;
	}
	// The well draws the bottom layer down in the second period.
	EXPECT_LT(bottom[1][1 * 4 + 2], bottom[0][1 * 4 + 2] - 0.5f);

	float column[6];
	ASSERT_NE(data.Get_YZ(column, 3, 2), nullptr);
	EXPECT_EQ(column[0], 4.25f);
	EXPECT_EQ(column[3], bottom[1][0 * 4 + 3]);
	float row[8];
	ASSERT_NE(data.Get_XZ(row, 2, 1), nullptr);
	EXPECT_EQ(row[5], -999.0f);
}

TEST(MdDataEngine, ReadsTheHeadsModflow96Writes)
{
	const char *engines = std::getenv("GV_ENGINE_DIR");
	if (!engines || !*engines)
		GTEST_SKIP() << "GV_ENGINE_DIR is not set: the MODFLOW-96 run is skipped (set it to the folder "
						"holding mf96)";
	struct ENGINE
	{
		const char *program;
		int32_t first_int; // 44, the header's marker; or KSTP 1 of a plain file
		bool required;
	} list[] = {{"mf96", 44, true}, {"mf96-stream", 1, false}};
	for (const ENGINE &engine : list)
	{
		fs::path program = fs::path(engines) / engine.program;
		if (!fs::exists(program))
		{
			if (engine.required)
				ADD_FAILURE() << program << " is missing";
			continue;
		}
		fs::path folder = fs::temp_directory_path() / ("gv_mf96_" + std::to_string(getpid()) + "_" + engine.program);
		fs::remove_all(folder);
		fs::create_directories(folder);
		for (const auto &entry : fs::directory_iterator(fs::path(GV_TEST_DATA) / "mf96_heads"))
			fs::copy_file(entry.path(), folder / entry.path().filename());
		ASSERT_EQ(Run_Engine(program.string(), folder), 0) << engine.program;
		Check_Heads(engine.program, folder, engine.first_int);
		fs::remove_all(folder);
	}
}

} // namespace
