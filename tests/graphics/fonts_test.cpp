// The seven stroke fonts built into the program folder.
#include <gtest/gtest.h>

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
		EXPECT_EQ(96, font.Count());
		EXPECT_EQ(32, font.First_Code());
		EXPECT_GT(font.Height(), 15);
		// Every visible character has strokes and every character moves the pen on.
		for (int code = 33; code < 127; ++code)
		{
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
		EXPECT_EQ(96, font.Count()) << name;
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
