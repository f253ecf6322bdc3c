#include "core/filelane.h"

#include "sizelimit.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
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
				lane.Add(file, LANE_TEXT(piece.begin(), piece.end()));
			else
				lane.Add(
					file, [piece](LANE_TEXT &text) { text.assign(piece.begin(), piece.end()); },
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

TEST_F(FileLane, AFileThatCannotBeWrittenLeavesItAndTheFilesAfterItAsTheyWere)
{
	// b outgrows the size limit that stands in for a full disk; b and c existed, d did not.
	Write(Path("b"), "the b of an earlier run\n");
	Write(Path("c"), "the text of an earlier run\n");
	std::string want_a, b_failure;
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
		b_failure = lane.Failure(b);
		return 0;
	});
	EXPECT_EQ(states[0], FILE_LANE::WRITTEN);
	EXPECT_EQ(states[1], FILE_LANE::FAILED);
	EXPECT_EQ(states[2], FILE_LANE::LEFT);
	EXPECT_EQ(states[3], FILE_LANE::LEFT);
	EXPECT_EQ(b_failure, "File too large; the file is kept as it was.");
	EXPECT_TRUE(Read(Path("a")) == want_a);
	EXPECT_EQ(Read(Path("b")), "the b of an earlier run\n");
	EXPECT_EQ(Read(Path("c")), "the text of an earlier run\n");
	EXPECT_FALSE(std::filesystem::exists(Path("d")));
	// No new file is left beside them.
	EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 3);
}

TEST_F(FileLane, AFileReplacedWholeKeepsItsModeItsGroupAndItsAttributes)
{
	const std::string old_text(3 << 20, 'o');
	Write(Path("alone"), old_text);
	Write(Path("grouped"), "small");
	// Modes the process's mask would not give a new file; a group other than the process's
	// (a member's, or any for a superuser), with the set-group bit.
	chmod(Path("alone").c_str(), 0666);
	gid_t other = getegid();
	std::vector<gid_t> groups(static_cast<size_t>(getgroups(0, nullptr)));
	getgroups(static_cast<int>(groups.size()), groups.data());
	for (gid_t group : groups)
		if (group != getegid())
			other = group;
	if (geteuid() == 0)
		other = getegid() == 1 ? 2 : 1;
	ASSERT_EQ(chown(Path("grouped").c_str(), static_cast<uid_t>(-1), other), 0);
	ASSERT_EQ(chmod(Path("grouped").c_str(), 02640), 0);
	const bool attributes = setxattr(Path("grouped").c_str(), "user.origin", "gravelon", 8, 0) == 0;
	struct stat before;
	ASSERT_EQ(stat(Path("alone").c_str(), &before), 0);
	std::string want[2];
	{
		FILE_LANE lane;
		const char *names[] = {"alone", "grouped"};
		for (int f = 0; f < 2; ++f)
		{
			LANE_FILE *file = lane.Open(Path(names[f]));
			ASSERT_NE(file, nullptr);
			want[f] = Fill(lane, file, f, 30);
			lane.Close(file);
		}
	}
	struct stat alone, grouped;
	ASSERT_EQ(stat(Path("alone").c_str(), &alone), 0);
	ASSERT_EQ(stat(Path("grouped").c_str(), &grouped), 0);
	EXPECT_TRUE(Read(Path("alone")) == want[0]);
	EXPECT_NE(alone.st_ino, before.st_ino); // a new file took its place
	EXPECT_EQ(alone.st_mode & 07777, 0666u);
	EXPECT_TRUE(Read(Path("grouped")) == want[1]);
	EXPECT_EQ(grouped.st_gid, other);
	EXPECT_EQ(grouped.st_mode & 07777, 02640u);
	if (attributes)
	{
		char value[16] = "";
		EXPECT_EQ(getxattr(Path("grouped").c_str(), "user.origin", value, sizeof value), 8);
		EXPECT_STREQ(value, "gravelon");
	}
}

TEST_F(FileLane, LinksAndOtherOwnersFilesAreWrittenInPlace)
{
	// A file with a second name, one behind a symbolic link and (for a superuser) one of
	// another owner: each keeps what it is, and shows the new text under every name.
	const std::string old_text(3 << 20, 'o');
	for (const char *name : {"linked", "target", "theirs"})
		Write(Path(name), old_text);
	std::filesystem::create_hard_link(Path("linked"), Path("second name"));
	std::filesystem::create_symlink(Path("target"), Path("link"));
	const bool other_owner = geteuid() == 0 && chown(Path("theirs").c_str(), 12345, static_cast<gid_t>(-1)) == 0;
	struct stat linked_before, theirs_before;
	stat(Path("linked").c_str(), &linked_before);
	stat(Path("theirs").c_str(), &theirs_before);
	std::string want[3];
	{
		FILE_LANE lane;
		const char *names[] = {"linked", "link", "theirs"};
		for (int f = 0; f < 3; ++f)
		{
			LANE_FILE *file = lane.Open(Path(names[f]));
			ASSERT_NE(file, nullptr);
			want[f] = Fill(lane, file, f, 30);
			lane.Close(file);
		}
	}
	EXPECT_TRUE(Read(Path("linked")) == want[0]);
	EXPECT_TRUE(Read(Path("second name")) == want[0]);
	EXPECT_TRUE(std::filesystem::is_symlink(Path("link")));
	EXPECT_TRUE(Read(Path("target")) == want[1]);
	EXPECT_TRUE(Read(Path("theirs")) == want[2]);
	struct stat linked, theirs;
	stat(Path("linked").c_str(), &linked);
	stat(Path("theirs").c_str(), &theirs);
	EXPECT_EQ(linked.st_ino, linked_before.st_ino);
	if (other_owner)
	{
		EXPECT_EQ(theirs.st_ino, theirs_before.st_ino);
		EXPECT_EQ(theirs.st_uid, 12345u);
	}

	// Written in place, a file is cut only once its whole text is made: a failure before
	// that leaves it as it was.
	std::string failure;
	With_File_Size_Limit(100000, [&]() {
		FILE_LANE lane;
		LANE_FILE *file = lane.Open(Path("linked"));
		Fill(lane, file, 0, 30);
		lane.Close(file);
		EXPECT_EQ(lane.Wait(file), FILE_LANE::FAILED);
		failure = lane.Failure(file);
		return 0;
	});
	EXPECT_EQ(failure, "File too large; the file is kept as it was.");
	EXPECT_TRUE(Read(Path("second name")) == want[0]);
}

TEST_F(FileLane, AMakerThatThrowsFailsItsFileAndNothingElse)
{
	// The maker of a piece throws, on a helper or on the writer: its file keeps its old
	// text, the files after it are left, the reason is the exception's, and the lane and
	// the program go on. A file with a second name, written in place, is no exception.
	const int THROWING_PIECES[] = {1, 7, 150};
	for (int run = 0; run < 6; ++run)
	{
		const int throwing_piece = THROWING_PIECES[run / 2];
		const bool linked = run % 2 == 1;
		Write(Path("first"), "first of an earlier run\n");
		Write(Path("second"), "second of an earlier run\n");
		std::filesystem::remove(Path("first's other name"));
		if (linked)
			std::filesystem::create_hard_link(Path("first"), Path("first's other name"));
		std::string first_failure;
		FILE_LANE::STATE states[3];
		{
			FILE_LANE lane(1 << 16);
			LANE_FILE *first = lane.Open(Path("first"));
			for (int i = 0; i < 200; ++i)
				lane.Add(
					first,
					[i, throwing_piece](LANE_TEXT &text) {
						if (i == throwing_piece)
							throw std::runtime_error("the maker gave up");
						if (i == throwing_piece + 1)
							throw std::bad_alloc();
						text.assign(1000, 'x');
					},
					1000);
			lane.Close(first);
			LANE_FILE *second = lane.Open(Path("second"));
			Fill(lane, second, 1, 10);
			lane.Close(second);
			LANE_FILE *third = lane.Open(Path("third"));
			Fill(lane, third, 2, 10);
			lane.Close(third);
			LANE_FILE *files[] = {first, second, third};
			for (int f = 0; f < 3; ++f)
				states[f] = lane.Wait(files[f]);
			first_failure = lane.Failure(first);
		}
		EXPECT_EQ(states[0], FILE_LANE::FAILED);
		EXPECT_EQ(states[1], FILE_LANE::LEFT);
		EXPECT_EQ(states[2], FILE_LANE::LEFT);
		EXPECT_EQ(first_failure, "the maker gave up");
		EXPECT_EQ(Read(Path("first")), "first of an earlier run\n");
		if (linked)
			EXPECT_EQ(Read(Path("first's other name")), "first of an earlier run\n");
		EXPECT_EQ(Read(Path("second")), "second of an earlier run\n");
		EXPECT_FALSE(std::filesystem::exists(Path("third")));
	}
	std::filesystem::remove(Path("first's other name"));
	// A file given up by its writer is left as it was.
	Write(Path("first"), "kept\n");
	{
		FILE_LANE lane;
		LANE_FILE *first = lane.Open(Path("first"));
		Fill(lane, first, 0, 20);
		lane.Abandon(first);
		EXPECT_EQ(lane.Wait(first), FILE_LANE::LEFT);
	}
	EXPECT_EQ(Read(Path("first")), "kept\n");
	EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 2);
}

TEST_F(FileLane, WhatCannotBeReplacedIsRefusedWithItsReason)
{
	std::filesystem::create_directory(Path("a folder"));
	FILE_LANE lane;
	EXPECT_EQ(lane.Open(Path("a folder")), nullptr);
	EXPECT_EQ(lane.Refusal(), "it is not a file");
	EXPECT_EQ(lane.Open(Path("no such folder/file")), nullptr);
	EXPECT_EQ(lane.Refusal(), "No such file or directory.");
	EXPECT_EQ(lane.Open("/dev/null"), nullptr);
	EXPECT_EQ(lane.Refusal(), "it is not a file");
}
