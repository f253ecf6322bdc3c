#include "core/safefile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path &path)
{
	std::ifstream in(path);
	std::stringstream text;
	text << in.rdbuf();
	return text.str();
}

TEST(SafeFile, ReplacesOnlyOnCommit)
{
	fs::path folder = fs::temp_directory_path() / "gv_safefile_test";
	fs::remove_all(folder);
	fs::create_directories(folder);
	fs::path target = folder / "a.txt";
	std::ofstream(target) << "old\n";
	{
		SAFE_FILE abandoned(target.string());
		ASSERT_NE(abandoned.File(), nullptr);
		std::fputs("half", abandoned.File());
	}
	EXPECT_EQ(Contents(target), "old\n");
	{
		SAFE_FILE saved(target.string());
		std::fputs("new\n", saved.File());
		EXPECT_EQ(saved.Commit(), 1);
	}
	EXPECT_EQ(Contents(target), "new\n");
	EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);

	SAFE_FILE nowhere((folder / "missing" / "b.txt").string());
	EXPECT_EQ(nowhere.File(), nullptr);
	EXPECT_EQ(nowhere.Commit(), 0);
}

} // namespace
