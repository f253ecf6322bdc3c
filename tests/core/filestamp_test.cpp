#include "core/filestamp.h"
#include "core/safefile.h"
#include "tests/core/tempfolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <time.h>
#include <sys/stat.h>

namespace {

class FileStamps : public TempFolderTest
{
protected:
	void TearDown() override
	{
		Gv_Project_Stamps().Clear();
		TempFolderTest::TearDown();
	}
	// Gives the file a modification time of its own, whatever the clock's resolution.
	void Touch(const std::string &path, long seconds)
	{
		struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
		utimensat(AT_FDCWD, path.c_str(), times, 0);
	}
	void Save(const std::string &path, const char *text)
	{
		SAFE_FILE out(path);
		ASSERT_NE(out.File(), nullptr);
		std::fputs(text, out.File());
		ASSERT_TRUE(out.Commit());
	}
};

TEST_F(FileStamps, AnotherProgramsChangeShowsTheProgramsOwnWritesDoNot)
{
	Write(Path("site.gvp"), "p\n");
	Write(Path("site.gvb"), "b\n");
	Write(Path("site.gvg"), "g\n");
	Touch(Path("site.gvg"), 1000);
	FILE_STAMPS &stamps = Gv_Project_Stamps();
	stamps.Watch(Path("site"), {Path("site.gvp"), Path("site.gvb"), Path("site.gvg")});
	EXPECT_TRUE(stamps.Changed().empty());

	// Changed by others: a new text, a longer one at the same time, a removal.
	Write(Path("site.gvp"), "p2\n");
	Write(Path("site.gvg"), "gg\n");
	Touch(Path("site.gvg"), 1000);
	std::filesystem::remove(Path("site.gvb"));
	EXPECT_EQ(stamps.Changed(), (std::vector<std::string>{Path("site.gvp"), Path("site.gvb"), Path("site.gvg")}));

	// Written by the program itself, or taken as they are: no change.
	Save(Path("site.gvp"), "mine\n");
	stamps.Accept({Path("site.gvb")});
	EXPECT_EQ(stamps.Changed(), std::vector<std::string>{Path("site.gvg")});
	stamps.Accept({Path("site.gvg")});
	EXPECT_TRUE(stamps.Changed().empty());
}

// A change that keeps the file's size and modification time is still a change: rewritten in
// place (its change time moves), or replaced by another file (its inode is another).
TEST_F(FileStamps, AFileRewrittenOrReplacedAtTheSameSizeAndTimeHasChanged)
{
	const std::string path = Path("site.gvg"), other = Path("elsewhere.gvg");
	const struct
	{
		const char *name;
		std::function<void()> change;
	} CASES[] = {
		{"rewritten in place", [&] { Write(path, "b\n"); }},
		{"replaced by another file", [&] {
			 Write(other, "c\n");
			 Touch(other, 1000);
			 std::filesystem::rename(other, path);
		 }},
	};
	for (const auto &test : CASES)
	{
		Write(path, "a\n");
		Touch(path, 1000);
		FILE_STAMPS &stamps = Gv_Project_Stamps();
		stamps.Watch(Path("site"), {path});
		// The file system's clock moves on in steps: the change falls in the next one.
		timespec then, now;
		clock_gettime(CLOCK_REALTIME_COARSE, &then);
		for (int turns = 0; turns < 100000000; ++turns)
		{
			clock_gettime(CLOCK_REALTIME_COARSE, &now);
			if (now.tv_sec != then.tv_sec || now.tv_nsec != then.tv_nsec)
				break;
		}
		test.change();
		Touch(path, 1000);
		EXPECT_EQ(Read(path).size(), 2u) << test.name;
		EXPECT_EQ(stamps.Changed(), std::vector<std::string>{path}) << test.name;
	}
}

TEST_F(FileStamps, AFileTheProgramMadeUnderTheProjectsNameIsWatchedFromThenOn)
{
	FILE_STAMPS &stamps = Gv_Project_Stamps();
	stamps.Watch(Path("site"), {});
	Save(Path("site.gva"), "particles\n");
	Save(Path("other.gva"), "another project's\n");
	Save(Path("site2.gva"), "another project's\n");
	// Files the program writes that are not watched (an engine's input, say).
	stamps.Watch(Path("site"), {}, [](const std::string &path) { return path.back() == 'a'; });
	Save(Path("site.gva"), "particles\n");
	Save(Path("site.bas"), "engine input\n");
	Write(Path("site.bas"), "changed by an engine\n");
	Write(Path("site.gva"), "changed by another program\n");
	Write(Path("other.gva"), "x\n");
	Write(Path("site2.gva"), "x\n");
	EXPECT_EQ(stamps.Changed(), std::vector<std::string>{Path("site.gva")});
	stamps.Clear();
	EXPECT_TRUE(stamps.Changed().empty());
	Save(Path("site.gva"), "nothing watched\n");
	EXPECT_TRUE(stamps.Changed().empty());
}

} // namespace

namespace {

TEST_F(FileStamps, WhileASaveChecksItsWritesAFileChangedByAnotherProgramIsNotWrittenOver)
{
	Write(Path("site.gvp"), "read\n");
	Write(Path("site.gvb"), "read\n");
	Gv_Project_Stamps().Watch(Path("site"), {Path("site.gvp"), Path("site.gvb")});
	Write(Path("site.gvp"), "another program's\n");
	CHECKED_WRITES checked;
	checked.Begin();
	{
		SAFE_FILE refused(Path("site.gvp"));
		EXPECT_EQ(refused.File(), nullptr);
		EXPECT_EQ(refused.Refusal(), GV_CHANGED_ON_DISK);
		EXPECT_FALSE(refused.Commit());
	}
	Save(Path("site.gvb"), "mine\n");
	EXPECT_EQ(checked.End(), std::vector<std::string>{Path("site.gvp")});
	EXPECT_EQ(Read(Path("site.gvp")), "another program's\n");
	EXPECT_EQ(Read(Path("site.gvb")), "mine\n");
	EXPECT_TRUE(checked.End().empty());

	// Taken as it is now (the user chose to write over it), or written outside a save.
	Gv_Project_Stamps().Accept({Path("site.gvp")});
	checked.Begin();
	Save(Path("site.gvp"), "mine\n");
	EXPECT_TRUE(checked.End().empty());
	Write(Path("site.gvp"), "another program's again\n");
	Save(Path("site.gvp"), "written outside a save\n");
	EXPECT_EQ(Read(Path("site.gvp")), "written outside a save\n");
}

} // namespace
