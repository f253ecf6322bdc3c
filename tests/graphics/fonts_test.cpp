// The seven stroke fonts built into the program folder.
#include <gtest/gtest.h>

#include <set>

#include "fontfix.h"
#include "recdev.h"

namespace
{
const char *const font_names[] = {"EURO.BIN", "TRIP.BIN", "BOLD.BIN", "LITT.BIN", "SCRI.BIN", "SIMP.BIN", "GOTH.BIN"};
}

TEST(ProgramFonts, EveryFontLoadsWithTheVisibleCharacters)
{
	for (const char *name : font_names)
	{
		SCOPED_TRACE(name);
		STROKE_FONT font;
		ASSERT_EQ(1, font.Load(Program_Font(name).c_str())) << font.Load_Error();
		// The blank to the last code of Windows-1252, the code page texts are drawn in.
		EXPECT_EQ(224, font.Count());
		EXPECT_EQ(32, font.First_Code());
		EXPECT_GT(font.Height(), 15);
		// Every visible character has strokes and every character moves the pen on.
		for (int code = 33; code <= 255; ++code)
		{
			if (code == 0xA0) // the no-break space
				continue;
			font.Select_Char(static_cast<unsigned char>(code));
			EXPECT_GT(font.Char_Width(), 0) << code;
			font.Reset_Strokes();
			int dx, dy;
			int first_op = font.Next_Stroke(&dx, &dy);
			EXPECT_EQ(2, first_op) << code;
		}
	}
}

TEST(ProgramFonts, CapitalHStandsOnTheBaselineAndIsOneCellHigh)
{
	for (const char *name : font_names)
	{
		SCOPED_TRACE(name);
		STROKE_FONT font;
		ASSERT_EQ(1, font.Load(Program_Font(name).c_str()));
		font.Select_Char('H');
		font.Reset_Strokes();
		int low = 1000, high = -1000, dx, dy, op;
		while ((op = font.Next_Stroke(&dx, &dy)) != 0)
			if (op >= 2)
			{
				low = std::min(low, dy);
				high = std::max(high, dy);
			}
		EXPECT_EQ(0, low);
		EXPECT_EQ(font.Height(), high);
	}
}

TEST(ProgramFonts, LowerCaseNamesFindTheFiles)
{
	for (const char *name : {"litt.bin", "trip.bin", "goth.bin"})
	{
		STROKE_FONT font;
		EXPECT_EQ(1, font.Load(name)) << name;
		EXPECT_EQ(224, font.Count()) << name;
	}
}

TEST(ProgramFonts, BlankIsSixUnitsWideAtTheCallersSize)
{
	for (const char *name : font_names)
	{
		SCOPED_TRACE(name);
		RECORDING_DEVICE device;
		device.Set_Font(Program_Font(name).c_str());
		device.Set_Text_Height(6.0f);
		device.Set_Text_Width(6.0f);
		EXPECT_EQ(6, device.Text_Width(" "));
		EXPECT_EQ(60, device.Text_Width("          "));
		int height = device.Text_Height("H");
		EXPECT_GE(height, 5);
		EXPECT_LE(height, 6);
	}
}

TEST(ProgramFonts, DrawnTextStaysInsideItsBox)
{
	RECORDING_DEVICE device;
	device.Set_Font(Program_Font("LITT.BIN").c_str());
	device.Set_Text_Height(20.0f);
	device.Set_Text_Width(12.0f);
	device.calls.clear();
	device.Text(100, 300, "HIH", 4, 0, -1, 0, 1);
	ASSERT_FALSE(device.calls.empty());
	int width = device.Text_Width("HIH");
	for (const std::string &call : device.calls)
	{
		int x0, y0, x1, y1;
		ASSERT_EQ(4, std::sscanf(call.c_str(), "I_Line %d %d %d %d", &x0, &y0, &x1, &y1)) << call;
		for (int x : {x0, x1})
		{
			EXPECT_GE(x, 100);
			EXPECT_LE(x, 100 + width);
		}
		for (int y : {y0, y1})
		{
			EXPECT_GE(y, 280);
			EXPECT_LE(y, 300);
		}
	}
}

namespace
{
// The strokes of one character of a font, as the font file gives them.
std::vector<int> Strokes(STROKE_FONT &font, int code)
{
	std::vector<int> strokes;
	font.Select_Char(static_cast<unsigned char>(code));
	font.Reset_Strokes();
	int dx, dy, op;
	while ((op = font.Next_Stroke(&dx, &dy)) != 0)
		strokes.insert(strokes.end(), {op, dx, dy});
	return strokes;
}

// The lowest and highest point of a character.
std::pair<int, int> Extent(STROKE_FONT &font, int code)
{
	std::vector<int> s = Strokes(font, code);
	int low = 1000, high = -1000;
	for (size_t i = 0; i < s.size(); i += 3)
		if (s[i] >= 2)
		{
			low = std::min(low, s[i + 2]);
			high = std::max(high, s[i + 2]);
		}
	return {low, high};
}
}

// Windows-1252's letters and signs beyond ASCII, from 0xC0 on: each letter its own glyph,
// never the substitute nor the bare letter it is built on.
TEST(ProgramFonts, EveryLetterOfTheCodePageHasAGlyphOfItsOwn)
{
	for (const char *name : font_names)
	{
		SCOPED_TRACE(name);
		STROKE_FONT font;
		ASSERT_EQ(1, font.Load(Program_Font(name).c_str()));
		std::set<std::vector<int>> ascii;
		for (int code = 33; code < 127; ++code)
			ascii.insert(Strokes(font, code));
		std::set<std::vector<int>> seen;
		for (int code = 0x80; code <= 0xFF; ++code)
		{
			// Windows-1252 assigns nothing to these five; the soft hyphen is the hyphen.
			if (code == 0x81 || code == 0x8D || code == 0x8F || code == 0x90 || code == 0x9D || code == 0xAD ||
				code == 0xA0)
				continue;
			std::vector<int> strokes = Strokes(font, code);
			EXPECT_FALSE(strokes.empty()) << code;
			// The low quote is the comma, and a face's apostrophe may be its right quote.
			if (code != 0x82 && code != 0x92)
				EXPECT_EQ(ascii.count(strokes), 0u) << code;
			EXPECT_TRUE(seen.insert(strokes).second) << code;
		}
		// Accents stand above the letter, the cedilla below it.
		const struct
		{
			int code;
			char base;
			bool below;
		} marked[] = {{0xE4, 'a', false}, {0xF6, 'o', false}, {0xFC, 'u', false}, {0xC4, 'A', false},
			{0xD6, 'O', false}, {0xDC, 'U', false}, {0xE9, 'e', false}, {0xE8, 'e', false}, {0xF1, 'n', false},
			{0xC5, 'A', false}, {0x8A, 'S', false}, {0xC7, 'C', true}, {0xE7, 'c', true}};
		for (const auto &m : marked)
		{
			auto letter = Extent(font, m.code), base = Extent(font, m.base);
			if (m.below)
				EXPECT_LT(letter.first, base.first) << m.code;
			else
				EXPECT_GT(letter.second, base.second) << m.code;
		}
		// The sharp s stands on the baseline and reaches above the small letters.
		auto sharp = Extent(font, 0xDF);
		EXPECT_EQ(sharp.first, 0);
		EXPECT_GT(sharp.second, Extent(font, 'x').second);
	}
}

// A text is drawn as the characters it holds: the UTF-8 of a typed name, and the
// Windows-1252 bytes of an old file, give the glyphs of their letters.
TEST(StrokeText, TextDrawsTheGlyphOfEachCharacter)
{
	const char *const latin1_name = "Brunnen M\xFC\xDFig-\xD6lweg 1234567";
	const std::string glyphs = latin1_name; // the font's codes
	const struct
	{
		const char *what, *text;
	} cases[] = {
		{"typed (UTF-8)", "Brunnen M\xC3\xBC\xC3\x9Fig-\xC3\x96lweg 1234567"},
		{"from an old file (Windows-1252)", latin1_name},
	};
	for (const char *name : {"LITT.BIN", "TRIP.BIN"})
	{
		SCOPED_TRACE(name);
		RECORDING_DEVICE expected;
		expected.Set_Font(Program_Font(name).c_str());
		expected.Set_Text_Height(12.0f);
		expected.Set_Text_Width(9.0f);
		expected.Text(40, 100, "", 1, 30, -1, 0, 1);
		for (char code : glyphs)
			expected.Draw_Char(static_cast<unsigned char>(code));
		ASSERT_FALSE(expected.calls.empty());
		STROKE_FONT &font = Stroke_Font();
		double width = 0.0;
		for (char code : glyphs)
		{
			font.Select_Char(static_cast<unsigned char>(code));
			width += static_cast<float>(font.Char_Width()) * expected.Width_Factor();
		}
		for (const auto &c : cases)
		{
			RECORDING_DEVICE device;
			device.Set_Font(Program_Font(name).c_str());
			device.Set_Text_Height(12.0f);
			device.Set_Text_Width(9.0f);
			device.Text(40, 100, c.text, 1, 30, -1, 0, 1);
			EXPECT_EQ(device.calls, expected.calls) << c.what;
			EXPECT_EQ(device.Text_Width(c.text), static_cast<int>(width)) << c.what;
		}
		// Not the substitutes the bytes of UTF-8 used to draw.
		RECORDING_DEVICE bytes;
		bytes.Set_Font(Program_Font(name).c_str());
		bytes.Set_Text_Height(12.0f);
		bytes.Set_Text_Width(9.0f);
		bytes.Text(40, 100, "Brunnen M????ig-??lweg 1234567", 1, 30, -1, 0, 1);
		EXPECT_NE(bytes.calls, expected.calls);
	}
}

// Each character becomes one code of the font: beyond Windows-1252 the substitute "?".
TEST(StrokeText, CharactersOutsideTheCodePageDrawTheSubstitute)
{
	const struct
	{
		const char *text, *codes;
	} cases[] = {
		{"\xE2\x82\xAC 5", "\x80 5"},                         // the euro sign of Windows-1252
		{"3\xE2\x80\x93" "4", "3\x96" "4"},                   // an en dash
		{"\xC5\x81\xC3\xB3\x64\xC5\xBA", "?\xF3" "d?"},       // Polish letters beyond it
		{"\xF0\x9F\x98\x80!", "?!"},                          // four bytes, one character
	};
	for (const auto &c : cases)
	{
		RECORDING_DEVICE device, expected;
		device.Text(10, 50, c.text, 0, 0, -1, 0, 1);
		expected.Text(10, 50, c.codes, 0, 0, -1, 0, 1);
		EXPECT_EQ(device.calls, expected.calls) << c.text;
		EXPECT_EQ(device.Text_Width(c.text), expected.Text_Width(c.codes)) << c.text;
	}
}
