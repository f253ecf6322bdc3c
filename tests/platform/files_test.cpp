#include "platform/files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test
{
protected:
	fs::path folder;

	void SetUp() override
	{
		folder = fs::temp_directory_path() / ("gv_files_" + std::to_string(getpid()) + "_" +
			::testing::UnitTest::GetInstance()->current_test_info()->name());
		fs::remove_all(folder);
		fs::create_directories(folder);
	}
	void TearDown() override
	{
		fs::remove_all(folder);
	}
	std::string Make(const std::string &name, const std::string &text = "x")
	{
		std::ofstream(folder / name) << text;
		return (folder / name).string();
	}
	std::string Dir() const
	{
		return folder.string() + "/";
	}
};

TEST_F(FilesTest, ExactNameThenCaseFoldedMatchInTheSameFolder)
{
	Make("DIR_WIN.DAT");
	Make("litt.bin");
	fs::create_directories(folder / "Sub");
	struct
	{
		const char *asked;
		const char *found;
	} cases[] = {
		{"DIR_WIN.DAT", "DIR_WIN.DAT"},
		{"dir_win.dat", "DIR_WIN.DAT"},
		{"Dir_Win.Dat", "DIR_WIN.DAT"},
		{"LITT.BIN", "litt.bin"},
		{"litt.bin", "litt.bin"},
		{"missing.dat", ""},
		{"sub", ""}, // folders are not files
	};
	for (const auto &c : cases)
	{
		std::string expected = *c.found ? Dir() + c.found : "";
		EXPECT_EQ(Gv_Find_File(Dir() + c.asked), expected) << c.asked;
		EXPECT_EQ(Gv_Find_File(Dir(), c.asked), expected) << c.asked;
		EXPECT_EQ(Gv_Find_File(folder.string(), c.asked), expected) << c.asked << " (folder without slash)";
	}
}

TEST_F(FilesTest, ExactMatchWinsOverOtherCases)
{
	Make("engine.dat", "lower");
	Make("ENGINE.DAT", "upper");
	EXPECT_EQ(Gv_Find_File(Dir() + "ENGINE.DAT"), Dir() + "ENGINE.DAT");
	EXPECT_EQ(Gv_Find_File(Dir() + "engine.dat"), Dir() + "engine.dat");
	// Neither spelling asked: the same one every time.
	EXPECT_EQ(Gv_Find_File(Dir() + "Engine.Dat"), Dir() + "ENGINE.DAT");
}

// Projects "Site" and "site" in one folder (and a data set from a case-insensitive system
// beside them): a name differing in case never finds another project's file; it finds a file
// of no project, or one of its own project's names in another case, and the engines' fixed
// names in any case.
TEST_F(FilesTest, ACaseFoldedMatchIsNeverAnotherProjectsFile)
{
	for (const char *name : {"Site.gvf", "Site.GVR", "Site.HDS", "Site.runlog", "site.GVF", "site.bas", "MODEL.BAS",
			 "MODFLOW.IN", "my.site.gvf", "my.site.GVG"})
		Make(name);
	struct
	{
		const char *asked;
		const char *found;
	} cases[] = {
		{"site.GVR", ""},        // Site's run settings are not site's
		{"site.hds", ""},        // nor its heads
		{"site.runlog", ""},     // nor its run log
		{"Site.gvr", "Site.GVR"}, // its own, the extension in another case
		{"SITE.GVR", ""},        // a third project's name
		{"Site.BAS", ""},        // site's engine input is not Site's
		{"site.BAS", "site.bas"},
		{"site.gvf", "site.GVF"},
		{"Site.GVF", "Site.gvf"},
		{"SITE.GVF", ""},
		{"model.bas", "MODEL.BAS"}, // a data set's file of no project
		{"modflow.in", "MODFLOW.IN"}, // the engines' fixed names are every project's
		{"my.site.gvg", "my.site.GVG"},
		{"My.site.GVG", ""},
	};
	for (const auto &c : cases)
		EXPECT_EQ(Gv_Find_File(Dir() + c.asked), *c.found ? Dir() + c.found : std::string()) << c.asked;
	// A read does not open another project's file either.
	EXPECT_EQ(Gv_Open_File(Dir() + "site.GVR", "r"), nullptr);
}

TEST_F(FilesTest, OpenForReadingFindsAnyCaseWritingUsesTheExactName)
{
	Make("GVDR.HLP", "topic");
	FILE *file = Gv_Open_File(Dir() + "gvdr.hlp", "r");
	ASSERT_NE(file, nullptr);
	char text[16] = {0};
	ASSERT_NE(std::fgets(text, sizeof(text), file), nullptr);
	std::fclose(file);
	EXPECT_STREQ(text, "topic");

	file = Gv_Open_File(Dir() + "new.txt", "w");
	ASSERT_NE(file, nullptr);
	std::fclose(file);
	EXPECT_TRUE(fs::exists(folder / "new.txt"));
	EXPECT_EQ(Gv_Open_File(Dir() + "absent.txt", "r"), nullptr);
}

TEST_F(FilesTest, ReadableNeedsReadPermission)
{
	Make("FONT.BIN");
	EXPECT_TRUE(Gv_File_Readable(Dir(), "font.bin"));
	EXPECT_FALSE(Gv_File_Readable(Dir(), "other.bin"));
	if (geteuid() != 0)
	{
		fs::permissions(folder / "FONT.BIN", fs::perms::none);
		EXPECT_FALSE(Gv_File_Readable(Dir(), "FONT.BIN"));
	}
}

// The program's own folder, absolute, whatever path it was started by.
TEST(ProgramFolder, IsTheRunningProgramsOwnWhicheverWayItWasStarted)
{
	const std::string self = fs::canonical("/proc/self/exe").string();
	for (const char *started : {"/opt/gravelon/bin/gvdr", "./gvdr", "bin/gvdr", "gvdr", "../link/gvdr"})
	{
		EXPECT_EQ(Gv_Program_Path(started), self) << started;
		EXPECT_EQ(Gv_Program_Folder(started), self.substr(0, self.rfind('/') + 1)) << started;
	}
	EXPECT_EQ(Gv_Folder_Of("a/b/c.txt"), "a/b/");
	EXPECT_EQ(Gv_Folder_Of("c.txt"), "");
	std::string current = Gv_Current_Folder();
	ASSERT_FALSE(current.empty());
	EXPECT_EQ(fs::path(current).parent_path(), fs::current_path());
}
