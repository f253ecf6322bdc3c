#include "core/utf8.h"

#include <gtest/gtest.h>

TEST(Utf8, InvalidBytesBecomeReplacementCharacters)
{
	const std::string R = "\xEF\xBF\xBD";
	struct
	{
		std::string in, out;
	} cases[] = {
		{"plain text", "plain text"},
		{"m\xC2\xB2/d", "m\xC2\xB2/d"},                 // a valid superscript two stays
		{"a\xFF" "b", "a" + R + "b"},                   // a byte that never starts a sequence
		{"\xB2", R},                                     // a Windows-1252 byte alone
		{"x\xE2\x82", "x" + R + R},                      // a sequence cut by the end
		{"\xC0\xAF", R + R},                             // an overlong form
		{"\xED\xA0\x80", R + R + R},                     // a surrogate
		{"\xF4\x90\x80\x80", R + R + R + R},             // above U+10FFFF
		{"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},        // four bytes, valid
		{std::string("a\0b", 3), std::string("a\0b", 3)},
	};
	for (const auto &c : cases)
		EXPECT_EQ(Gv_Valid_UTF8(c.in), c.out) << c.in;
}

TEST(Utf8, ExcerptCutsWholeCharacters)
{
	EXPECT_EQ(Gv_Excerpt("short", 10), "short");
	EXPECT_EQ(Gv_Excerpt("abcdefghij", 4), "abcd...");
	EXPECT_EQ(Gv_Excerpt("\xC2\xB2\xC2\xB2\xC2\xB2", 2), "\xC2\xB2\xC2\xB2...");
	EXPECT_EQ(Gv_Excerpt("a\xFF", 5), "a\xEF\xBF\xBD");
}

// A fixed field of 20 bytes: a character straddling its end is left out whole, never cut.
TEST(Utf8, CutKeepsWholeCharacters)
{
	const std::string A19(19, 'a'), A18(18, 'a'), A17(17, 'a');
	struct
	{
		const char *what;
		std::string in, out;
	} cases[] = {
		{"ASCII exactly at the limit", std::string(20, 'a'), std::string(20, 'a')},
		{"ASCII one byte over", std::string(21, 'a'), std::string(20, 'a')},
		{"shorter than the field", "Brunnen", "Brunnen"},
		{"empty", "", ""},
		{"2-byte character ending at the limit", A18 + "\xC3\x96", A18 + "\xC3\x96"},
		{"2-byte character straddling the limit", A19 + "\xC3\x96" "x", A19},
		{"3-byte character straddling by one", A18 + "\xE2\x82\xAC", A18},
		{"3-byte character straddling by two", A19 + "\xE2\x82\xAC", A19},
		{"4-byte character straddling", A17 + "\xF0\x9F\x98\x80", A17},
		{"4-byte character ending at the limit", std::string(16, 'a') + "\xF0\x9F\x98\x80" "b",
			std::string(16, 'a') + "\xF0\x9F\x98\x80"},
		{"a name whose 20th byte starts a character", "Brunnen M\xC3\xBC\xC3\x9Fig1234\xC3\x96lweg",
			"Brunnen M\xC3\xBC\xC3\x9Fig1234"},
		// A byte of no sequence is a character of its own: an old file's Windows-1252 text
		// keeps its bytes, and a lead byte without its followers is no character to keep whole.
		{"Windows-1252 bytes", std::string(19, '\xFC') + "\xFC\xFC", std::string(20, '\xFC')},
		{"lone lead byte at the limit", A19 + "\xC3" "bc", A19 + "\xC3"},
		{"invalid sequence straddling", A18 + "\xE2\x82" "x", A18 + "\xE2\x82"},
		{"overlong form straddling", A19 + "\xC0\xAF", A19 + "\xC0"},
	};
	for (const auto &c : cases)
	{
		std::string cut = Gv_Cut_UTF8(c.in, 20);
		EXPECT_EQ(cut, c.out) << c.what;
		EXPECT_LE(cut.size(), 20u) << c.what;
		EXPECT_EQ(c.in.compare(0, cut.size(), cut), 0) << c.what;
		// Valid text stays valid however it is cut.
		if (Gv_Valid_UTF8(c.in) == c.in)
			EXPECT_EQ(Gv_Valid_UTF8(cut), cut) << c.what;
	}
	EXPECT_EQ(Gv_Cut_UTF8("\xC3\x96", 1), "");
	EXPECT_EQ(Gv_Cut_UTF8("abc", 0), "");
}

// The stroke fonts' code page: one byte a character, whatever the text's encoding.
TEST(Utf8, CodePageTextHasOneByteACharacter)
{
	struct
	{
		const char *what;
		std::string in, out;
	} cases[] = {
		{"ASCII", "Well 7", "Well 7"},
		{"German letters", "M\xC3\xBC\xC3\x9Fig-\xC3\x96lweg", "M\xFC\xDFig-\xD6lweg"},
		{"Windows-1252 beyond Latin-1", "\xE2\x82\xAC \xE2\x80\x93 \xC5\xA0 \xE2\x80\xA6", "\x80 \x96 \x8A \x85"},
		{"an old file's Windows-1252 bytes", "m\xB3/d \xFC", "m\xB3/d \xFC"},
		{"a lead byte cut off", "ab\xC3", "ab\xC3"},
		{"beyond the code page", "\xC5\x81\xC3\xB3\x64\xC5\xBA", "?\xF3" "d?"},
		{"four bytes", "\xF0\x9F\x98\x80", "?"},
		{"a C1 control", "\xC2\x81", "\x81"},
	};
	for (const auto &c : cases)
	{
		EXPECT_EQ(Gv_Code_Page_Text(c.in), c.out) << c.what;
		EXPECT_EQ(Gv_Characters(c.in), c.out.size()) << c.what;
	}
}

// Every byte of a Windows-1252 file shows as its character and comes back as the same byte.
TEST(Utf8, ScreenTextAndCodePageTextAreInverse)
{
	for (int byte = 1; byte < 256; ++byte)
	{
		std::string one(1, static_cast<char>(byte));
		std::string shown = Gv_Screen_Text(one);
		EXPECT_EQ(Gv_Valid_UTF8(shown), shown) << byte;
		EXPECT_EQ(Gv_Code_Page_Text(shown), one) << byte;
	}
	EXPECT_EQ(Gv_Screen_Text("\x80\x93m\xB2"), "\xE2\x82\xAC\xE2\x80\x9Cm\xC2\xB2");
}
