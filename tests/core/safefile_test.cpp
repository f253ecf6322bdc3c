#include "core/safefile.h"
#include "sizelimit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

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
	fs::path folder = fs::temp_directory_path() / ("gv_safefile_test_" + std::to_string(getpid()));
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

TEST(SafeFile, AFullDiskLeavesTheOldFileAndIsSaid)
{
	fs::path folder = fs::temp_directory_path() / ("gv_safefile_full_" + std::to_string(getpid()));
	fs::remove_all(folder);
	fs::create_directories(folder);
	fs::path target = folder / "a.txt";
	std::ofstream(target) << "old\n";
	{
		SAFE_FILE saved(target.string());
		ASSERT_NE(saved.File(), nullptr);
		int committed = With_File_Size_Limit(16, [&] {
			std::fputs(std::string(100, 'x').c_str(), saved.File());
			return saved.Commit();
		});
		EXPECT_EQ(committed, 0);
	}
	EXPECT_EQ(Contents(target), "old\n");
	EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
	fs::remove_all(folder);
}

TEST(SafeFile, HeldFilesAreNotWrittenAndUnreadOnesAreKeptAsBak)
{
	fs::path folder = fs::temp_directory_path() / ("gv_safefile_guard_" + std::to_string(getpid()));
	fs::remove_all(folder);
	fs::create_directories(folder);
	fs::path held = folder / "site.gvp", unread = folder / "site.gvb";
	std::ofstream(held) << "zones\n";
	std::ofstream(unread) << "conditions\n";

	// Held: no new file, and why; another spelling of the same path is the same file.
	Gv_Hold_Files({held.string()}, "The grid file is missing.");
	EXPECT_EQ(Gv_Held_Reason((folder / "." / "site.gvp").string()), "The grid file is missing.");
	{
		SAFE_FILE out(held.string());
		EXPECT_EQ(out.File(), nullptr);
		EXPECT_EQ(out.Refusal(), "The grid file is missing.");
		EXPECT_EQ(out.Commit(), 0);
	}
	EXPECT_EQ(Contents(held), "zones\n");

	// Unread: kept as .bak when its place is first written, then written over as any file.
	Gv_Keep_Unread(unread.string());
	for (const char *text : {"first\n", "second\n"})
	{
		SAFE_FILE out(unread.string());
		ASSERT_NE(out.File(), nullptr);
		std::fputs(text, out.File());
		EXPECT_EQ(out.Commit(), 1);
	}
	EXPECT_EQ(Contents(unread), "second\n");
	EXPECT_EQ(Contents(unread.string() + ".bak"), "conditions\n");

	// Forgotten with the project: written again.
	Gv_Forget_Guarded_Files();
	EXPECT_EQ(Gv_Held_Reason(held.string()), "");
	{
		SAFE_FILE out(held.string());
		std::fputs("new\n", out.File());
		EXPECT_EQ(out.Commit(), 1);
	}
	EXPECT_EQ(Contents(held), "new\n");

	// A file without a name is no file in the current folder; a folder is none to replace.
	SAFE_FILE nameless("");
	EXPECT_EQ(nameless.File(), nullptr);
	SAFE_FILE a_folder(folder.string());
	EXPECT_EQ(a_folder.File(), nullptr);
	EXPECT_EQ(a_folder.Refusal(), "it is not a file");
	fs::remove_all(folder);
}

} // namespace
