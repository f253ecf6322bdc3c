/*
 * Writes small stroke font files byte by byte into a scratch folder, loads them with STROKE_FONT
 * and compares what comes back. A FONT_BYTES takes a header of count, first code and height, then
 * one record per character, and must be written before Load reads it. Select_Char then picks the
 * character whose width and strokes are read, so it comes before the call to Strokes. The later
 * tests cover repeated loads, damaged files, an overlong record and how file names are resolved.
 */
#include <gtest/gtest.h>

#include "fontfix.h"
#include "graphics/strkfont.h"

namespace
{
struct STROKE
{
	int dx, dy, op;
	bool operator==(const STROKE &o) const { return dx == o.dx && dy == o.dy && op == o.op; }
};

// Reads out the selected character. Rewinding first makes the result independent of how far an
// earlier call had read.
std::vector<STROKE> Strokes(STROKE_FONT &font)
{
	std::vector<STROKE> out;
	font.Reset_Strokes();
	// The bound ends the test if op 0 does not come. It lies above the longest record used here,
	// 600 words, so it cannot hide a missing cut.
	for (int guard = 0; guard < 2000; ++guard)
	{
		STROKE s{0, 0, 0};
		s.op = font.Next_Stroke(&s.dx, &s.dy);
		if (s.op == 0)
			break;
		out.push_back(s);
	}
	return out;
}
}

TEST(StrokeFont, ReadsHeaderAndCharacters)
{
	SCRATCH_FOLDER folder;
	Test_Font().Write(folder.File("test.bin"));
	STROKE_FONT font;
	EXPECT_EQ(1, font.Load(folder.File("test.bin").c_str()));
	EXPECT_EQ("", font.Load_Error());
	// 34 characters from code 32 cover 32 to 65, so 'A' is the last one. Positions count from 1:
	// 65 - 32 + 1 = 34.
	EXPECT_EQ(34, font.Count());
	EXPECT_EQ(32, font.First_Code());
	EXPECT_EQ(10, font.Height());

	font.Select_Char('A');
	EXPECT_EQ(34, font.Current_Index());
	EXPECT_EQ(8, font.Char_Width());
	EXPECT_EQ((std::vector<STROKE>{{0, 0, 2}, {4, 10, 3}, {8, 0, 3}}), Strokes(font));
	// Strokes can be read again from the start.
	EXPECT_EQ(3u, Strokes(font).size());
}

TEST(StrokeFont, DecodesEveryFieldOfAStrokeWord)
{
	SCRATCH_FOLDER folder;
	FONT_BYTES f;
	f.Header(1, 'X', 12);
	// -64 and 63 are the ends of a seven-bit signed range, and -1 shows a lost sign at once. The
	// word with op 0 ends the character although its offsets are 7,7, so the 9,9 stroke after it
	// must not appear.
	f.Char(-7, {Stroke(-64, 63, 2), Stroke(63, -64, 3), Stroke(-1, -1, 2), Stroke(5, 6, 1), Stroke(1, 2, 3),
				   Stroke(7, 7, 0), Stroke(9, 9, 3)});
	f.Write(folder.File("fields.bin"));
	STROKE_FONT font;
	ASSERT_EQ(1, font.Load(folder.File("fields.bin").c_str()));
	font.Select_Char('X');
	EXPECT_EQ(-7, font.Char_Width());
	// An end word inside the record ends the character there.
	EXPECT_EQ((std::vector<STROKE>{{-64, 63, 2}, {63, -64, 3}, {-1, -1, 2}, {5, 6, 1}, {1, 2, 3}}), Strokes(font));
}

TEST(StrokeFont, SelectionOutsideTheFontNeverLeavesTheList)
{
	SCRATCH_FOLDER folder;
	Test_Font().Write(folder.File("test.bin"));
	STROKE_FONT font;
	ASSERT_EQ(1, font.Load(folder.File("test.bin").c_str()));
	// 'B' would be position 35 of 34. The substitute's position 32 is the value of the first code,
	// not its index; in this font it holds code 63, since 63 - 32 + 1 = 32.
	const struct
	{
		unsigned char code;
		int position, width;
	} cases[] = {
		{' ', 1, 6},
		{'A', 34, 8},
		{10, 32, 5},  // below the first code: the character at the first code's position
		{'B', 32, 5}, // beyond the last: the same substitute
		{255, 32, 5},
	};
	for (const auto &c : cases)
	{
		font.Select_Char(c.code);
		EXPECT_EQ(c.position, font.Current_Index()) << int(c.code);
		EXPECT_EQ(c.width, font.Char_Width()) << int(c.code);
	}

	// Without a loaded file there is no substitute to fall back on: the index is -1, the width 0,
	// and the first stroke read is already the end.
	STROKE_FONT empty;
	empty.Select_Char('A');
	EXPECT_EQ(-1, empty.Current_Index());
	EXPECT_EQ(0, empty.Char_Width());
	EXPECT_TRUE(Strokes(empty).empty());
}

TEST(StrokeFont, SameNameIsReadOnce)
{
	SCRATCH_FOLDER folder;
	std::string path = folder.File("once.bin");
	Test_Font().Write(path);
	STROKE_FONT font;
	ASSERT_EQ(1, font.Load(path.c_str()));
	// Differs from the first file in count and height, so the checks show which of the two the
	// font holds.
	FONT_BYTES other;
	other.Header(1, 32, 20);
	other.Char(9, {});
	other.Write(path);
	EXPECT_EQ(1, font.Load(path.c_str()));
	EXPECT_EQ(10, font.Height());
	EXPECT_EQ(34, font.Count());
	// Another name in between makes the next request read the file again.
	font.Load(folder.File("missing.bin").c_str());
	// The failed load emptied the font and replaced the remembered name, so the height of 20 below
	// can only come from the rewritten file.
	EXPECT_EQ(0, font.Count());
	EXPECT_EQ(1, font.Load(path.c_str()));
	EXPECT_EQ(20, font.Height());
}

TEST(StrokeFont, DamagedFilesLeaveTheFontEmpty)
{
	SCRATCH_FOLDER folder;
	FONT_BYTES short_header;
	short_header.Word(1);
	short_header.bytes.push_back(32);
	FONT_BYTES negative;
	negative.Header(-3, 32, 10);
	// Declares three characters but holds two, so reading fails at the third.
	FONT_BYTES too_few;
	too_few.Header(3, 32, 10);
	too_few.Char(6, {});
	too_few.Char(4, {Stroke(0, 0, 2)});
	FONT_BYTES no_end_mark;
	no_end_mark.Header(2, 32, 10);
	no_end_mark.Char(6, {});
	// The false leaves off the end mark, so the file stops inside the second record.
	no_end_mark.Char(4, {Stroke(0, 0, 2), Stroke(1, 1, 3)}, false);
	FONT_BYTES no_width;
	no_width.Header(2, 32, 10);
	no_width.Char(6, {});
	no_width.bytes.push_back(4);
	const struct
	{
		const char *name;
		const FONT_BYTES *bytes;
		const char *error;
	} cases[] = {
		{"short.bin", &short_header, "header is incomplete"},
		{"negative.bin", &negative, "character count -3 is negative"},
		{"few.bin", &too_few, "ends before character 3 of 3"},
		{"open.bin", &no_end_mark, "character 2 has no end mark"},
		{"width.bin", &no_width, "ends before character 2 of 2"},
	};
	for (const auto &c : cases)
	{
		std::string path = folder.File(c.name);
		c.bytes->Write(path);
		STROKE_FONT font;
		// A good font is loaded first, so that the zeros below prove the failed load cleared it.
		// On a fresh object they would hold anyway.
		ASSERT_EQ(1, font.Load(Program_Font("LITT.BIN").c_str()));
		EXPECT_EQ(0, font.Load(path.c_str())) << c.name;
		EXPECT_EQ(0, font.Count()) << c.name;
		EXPECT_EQ(0, font.Height()) << c.name;
		EXPECT_EQ("Stroke font file " + path + ": " + c.error, font.Load_Error());
		font.Select_Char('A');
		EXPECT_EQ(0, font.Char_Width());
	}

	STROKE_FONT font;
	EXPECT_EQ(0, font.Load(folder.File("absent.bin").c_str()));
	EXPECT_EQ("Stroke font file " + folder.File("absent.bin") + " not found", font.Load_Error());
}

TEST(StrokeFont, LongRecordIsCutAtFiveHundredElevenWords)
{
	SCRATCH_FOLDER folder;
	FONT_BYTES f;
	f.Header(2, 'a', 10);
	// Words 0 to 510 are the 511 that are kept. The filler has op 1 because an op of 0 would end
	// the character before the cut.
	std::vector<uint16_t> words(600, Stroke(1, 1, 1));
	words[0] = Stroke(0, 0, 2);
	words[510] = Stroke(5, 5, 3);
	words[511] = Stroke(6, 6, 3); // the first word past the cut
	f.Char(7, words);
	f.Char(4, {Stroke(2, 3, 2)});
	f.Write(folder.File("long.bin"));
	STROKE_FONT font;
	ASSERT_EQ(1, font.Load(folder.File("long.bin").c_str()));
	EXPECT_EQ(2, font.Count());
	font.Select_Char('a');
	std::vector<STROKE> strokes = Strokes(font);
	ASSERT_EQ(511u, strokes.size());
	EXPECT_EQ((STROKE{5, 5, 3}), strokes.back());
	// The record after the long one is read from its own start.
	font.Select_Char('b');
	// The 89 words past the cut (600 - 511) have to be skipped up to the end mark, or they would
	// be taken for this record.
	EXPECT_EQ(4, font.Char_Width());
	EXPECT_EQ((std::vector<STROKE>{{2, 3, 2}}), Strokes(font));
}

TEST(StrokeFont, NamesMatchRegardlessOfLetterCase)
{
	SCRATCH_FOLDER folder;
	Test_Font().Write(folder.File("LITT.BIN"));
	FONT_BYTES exact;
	exact.Header(1, 32, 33);
	exact.Char(1, {});
	exact.Write(folder.File("trip.bin"));
	// Needs a file system that tells letter case apart, as both spellings must exist side by side.
	// An exact match wins, and "Trip.bin", which has none, gets the upper-case file.
	FONT_BYTES upper;
	upper.Header(1, 32, 44);
	upper.Char(1, {});
	upper.Write(folder.File("TRIP.BIN"));

	const struct
	{
		const char *asked;
		int height;
	} cases[] = {{"litt.bin", 10}, {"Litt.Bin", 10}, {"LITT.BIN", 10}, {"trip.bin", 33}, {"TRIP.BIN", 44}, {"Trip.bin", 44}};
	for (const auto &c : cases)
	{
		STROKE_FONT font;
		EXPECT_EQ(1, font.Load(folder.File(c.asked).c_str())) << c.asked;
		EXPECT_EQ(c.height, font.Height()) << c.asked;
	}
	EXPECT_EQ("", STROKE_FONT::Resolve((folder.path + "/none.bin").c_str()));
}

TEST(StrokeFont, BareNamesAreFoundInTheProgramFolder)
{
	SCRATCH_FOLDER folder;
	Test_Font().Write(folder.File("ZZFONT.BIN"));
	// The folder is set on the class, not on one font, so it outlasts this test and has to be put
	// back below. The checks in between are EXPECT, which do not leave the test early.
	STROKE_FONT::Set_Program_Folder(folder.path);
	STROKE_FONT font;
	EXPECT_EQ(1, font.Load("zzfont.bin"));
	EXPECT_EQ(34, font.Count());
	STROKE_FONT::Set_Program_Folder(GV_BIN_DIR);
	// A name with a folder is looked for only there.
	EXPECT_EQ("", STROKE_FONT::Resolve("./zzfont.bin"));
}
