#include "core/filelane.h"

#include "sizelimit.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

class FileLane : public TempFolderTest
{
protected:
	std::string Path(const std::string &name) const { return TempFolderTest::Path(name.c_str()); }

	// Piece i of file f: its numbers and a run of letters whose length varies a lot, so
	// that the helpers finish the pieces out of their order.
	static std::string Piece(int f, int i)
	{
		return std::to_string(f) + "." + std::to_string(i) + ":" +
		       std::string(static_cast<size_t>((i * 7919) % 40000), static_cast<char>('a' + (f + i) % 26)) + ";";
	}
	// Fills a file with `count` pieces, every third one ready, the others made by the
	// helpers; the text it must hold.
	static std::string Fill(FILE_LANE &lane, LANE_FILE *file, int f, int count)
	{
		std::string want;
		for (int i = 0; i < count; ++i)
		{
			std::string piece = Piece(f, i);
			want += piece;
			if (i % 3 == 0)
				lane.Add(file, std::vector<char>(piece.begin(), piece.end()));
			else
				lane.Add(
					file, [piece](std::vector<char> &text) { text.assign(piece.begin(), piece.end()); },
					piece.size());
		}
		return want;
	}
};

} // namespace

TEST_F(FileLane, EachFileHoldsItsPiecesInOrder)
{
	// A room far smaller than the files: the caller waits for the lane again and again.
	for (size_t room : {size_t(1) << 16, FILE_LANE::DEFAULT_ROOM})
	{
		std::vector<std::string> want(3);
		std::vector<LANE_FILE *> files;
		{
			FILE_LANE lane(room);
			for (int f = 0; f < 3; ++f)
			{
				files.push_back(lane.Open(Path("file" + std::to_string(f))));
				ASSERT_NE(files.back(), nullptr);
				want[static_cast<size_t>(f)] = Fill(lane, files.back(), f, f == 1 ? 0 : 300);
				lane.Close(files.back());
			}
			for (LANE_FILE *file : files)
				EXPECT_EQ(lane.Wait(file), FILE_LANE::WRITTEN);
		}
		for (int f = 0; f < 3; ++f)
			EXPECT_TRUE(Read(Path("file" + std::to_string(f))) == want[static_cast<size_t>(f)]) << "file " << f;
	}
}

TEST_F(FileLane, AFileThatCannotBeWrittenLeavesTheFilesAfterItAsTheyWere)
{
	// b outgrows the size limit that stands in for a full disk; c existed, d did not.
	Write(Path("c"), "the text of an earlier run\n");
	std::string want_a;
	FILE_LANE::STATE states[4];
	With_File_Size_Limit(200000, [&]() {
		FILE_LANE lane;
		LANE_FILE *a = lane.Open(Path("a"));
		want_a = Fill(lane, a, 0, 5);
		lane.Close(a);
		LANE_FILE *b = lane.Open(Path("b"));
		Fill(lane, b, 1, 300);
		lane.Close(b);
		LANE_FILE *c = lane.Open(Path("c"));
		Fill(lane, c, 2, 3);
		// Opening the next file closes c.
		LANE_FILE *d = lane.Open(Path("d"));
		Fill(lane, d, 3, 3);
		lane.Close(d);
		LANE_FILE *files[] = {a, b, c, d};
		for (int i = 0; i < 4; ++i)
			states[i] = lane.Wait(files[i]);
		return 0;
	});
	EXPECT_EQ(states[0], FILE_LANE::WRITTEN);
	EXPECT_EQ(states[1], FILE_LANE::FAILED);
	EXPECT_EQ(states[2], FILE_LANE::LEFT);
	EXPECT_EQ(states[3], FILE_LANE::LEFT);
	EXPECT_TRUE(Read(Path("a")) == want_a);
	// What got written before the disk was full, as writing the files one by one leaves it.
	EXPECT_EQ(std::filesystem::file_size(Path("b")), 200000u);
	EXPECT_EQ(Read(Path("c")), "the text of an earlier run\n");
	EXPECT_FALSE(std::filesystem::exists(Path("d")));
}

TEST_F(FileLane, AFileReplacedWholeKeepsItsNameItsModeAndItsLinks)
{
	// Large files of the user: one alone, one with a second name, one behind a symbolic
	// link. Each shows the new text under every name, and keeps its mode.
	const std::string old_text(3 << 20, 'o');
	for (const char *name : {"alone", "linked", "target"})
		Write(Path(name), old_text);
	// A mode the process's mask would not give a new file.
	chmod(Path("alone").c_str(), 0666);
	std::filesystem::create_hard_link(Path("linked"), Path("second name"));
	std::filesystem::create_symlink(Path("target"), Path("link"));
	std::string want[3];
	{
		FILE_LANE lane;
		const char *names[] = {"alone", "linked", "link"};
		for (int f = 0; f < 3; ++f)
		{
			LANE_FILE *file = lane.Open(Path(names[f]));
			ASSERT_NE(file, nullptr);
			want[f] = Fill(lane, file, f, 30);
			lane.Close(file);
		}
	}
	EXPECT_TRUE(Read(Path("alone")) == want[0]);
	struct stat alone;
	ASSERT_EQ(stat(Path("alone").c_str(), &alone), 0);
	EXPECT_EQ(alone.st_mode & 0777, 0666u);
	EXPECT_TRUE(Read(Path("linked")) == want[1]);
	EXPECT_TRUE(Read(Path("second name")) == want[1]);
	EXPECT_TRUE(std::filesystem::is_symlink(Path("link")));
	EXPECT_TRUE(Read(Path("target")) == want[2]);
}
