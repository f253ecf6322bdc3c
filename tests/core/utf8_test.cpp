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
