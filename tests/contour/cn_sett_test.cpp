/*
 * Checks the contour settings on their own, without a window or a grid: the walk over the levels,
 * edits of the custom list, and the text that Save writes and Load reads back. A walk keeps its
 * position inside the settings object, so a First call has to come before the Next calls, and
 * removing a level by null depends on that position. The file tests fill a temporary file, by Save
 * or by hand, and load it into settings whose values are known beforehand. Load's answer is
 * checked apart from the values, because a load that answers 0 may still have kept part of the
 * file.
 */
#include "contour/cn_sett.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The cap of 1000 keeps a walk that fails to end from hanging the test.
std::vector<double> Walk(CN_SETTINGS &s)
{
	std::vector<double> levels;
	for (const double *l = s.First_By_Type(); l && levels.size() < 1000; l = s.Next_By_Type())
		levels.push_back(*l);
	return levels;
}

// A temporary file holding the text, positioned at its start.
FILE *File_With(const std::string &text)
{
	FILE *f = std::tmpfile();
	std::fputs(text.c_str(), f);
	std::rewind(f);
	return f;
}

// Save leaves the file at its end, so the text has to be read from the start again. Reading leaves
// it at the end once more.
std::string Text_Of(FILE *f)
{
	std::rewind(f);
	std::string text;
	char buffer[512];
	size_t n;
	while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
		text.append(buffer, n);
	return text;
}

// Regular levels come first, then the custom ones in the order they were added, neither sorted nor
// freed of duplicates. At 1e20 neighbouring doubles lie 16384 apart, so adding 1 gives the same
// level and the walk must stop.
TEST(ContourSettings, RegularCustomAndCombinedWalks)
{
	struct Case
	{
		double min, max, delta;
		int type;
		std::vector<double> custom;
		std::vector<double> levels;
	} cases[] = {
		{0, 10, 2.5, LEVELS_REGULAR, {}, {0, 2.5, 5, 7.5, 10}},
		{5, 1, 1, LEVELS_REGULAR, {}, {5}},   // maximum below minimum: the minimum only
		{0, 10, 0, LEVELS_REGULAR, {}, {0}},  // an interval of 0 ends the walk at once
		{0, 10, -2, LEVELS_REGULAR, {}, {0}}, // so does a negative one
		{1e20, 2e20, 1, LEVELS_REGULAR, {}, {1e20}}, // too small to move the level
		{0, 2, 1, LEVELS_BOTH, {7, -3}, {0, 1, 2, 7, -3}},
		{0, 2, 1, LEVELS_CUSTOM, {7, -3, 7}, {7, -3, 7}},
		{0, 2, 1, LEVELS_NONE, {7}, {}},
		{0, 2, 1, LEVELS_BOTH, {}, {0, 1, 2}},
	};
	for (const Case &c : cases)
	{
		CN_SETTINGS s;
		s.Set_Min(c.min);
		s.Set_Max(c.max);
		s.Set_Delta(c.delta);
		s.Set_Level_Type(c.type);
		// New settings already hold the custom level 0, which would turn up in the expected walks.
		s.Clear_Custom_Levels();
		for (double v : c.custom)
			s.Add_Custom_Level(v);
		EXPECT_EQ(Walk(s), c.levels) << c.min << " " << c.max << " " << c.delta << " " << c.type;
	}

	// The tenth step from -1 by 0.1 accumulates to nearly 0 and is written as exactly 0.
	CN_SETTINGS s;
	s.Set_Min(-1);
	s.Set_Max(1);
	s.Set_Delta(0.1);
	std::vector<double> levels = Walk(s);
	ASSERT_EQ(levels.size(), 21u);
	// Adding 0.1 to the level before does not give 0, as the next check shows, so this exact 0
	// comes from the walk correcting the rounding error.
	EXPECT_EQ(levels[10], 0.0);
	EXPECT_NE(levels[9] + 0.1, 0.0);
}

TEST(ContourSettings, CustomLevelEditing)
{
	CN_SETTINGS s;
	EXPECT_EQ(s.Custom_Levels(), std::vector<double>{0.0});
	s.Add_Custom_Level(3);
	s.Add_Custom_Level(1);
	s.Add_Custom_Level(3);
	double three = 3;
	// The list is 0, 3, 1, 3 here. Of two equal levels the first goes and the later one stays,
	// giving 0, 1, 3.
	EXPECT_EQ(s.Remove_Custom_Level(&three), 1);
	EXPECT_EQ(s.Custom_Levels(), (std::vector<double>{0, 1, 3}));
	double five = 5;
	EXPECT_EQ(s.Remove_Custom_Level(&five), 0);
	s.First_Custom();
	s.Next_Custom();
	EXPECT_EQ(s.Remove_Custom_Level(nullptr), 1); // the walk's current level
	EXPECT_EQ(s.Custom_Levels(), (std::vector<double>{0, 3}));
	s.Clear_Custom_Levels();
	EXPECT_EQ(s.First_Custom(), nullptr);
}

TEST(ContourSettings, SavesTheThreeSections)
{
	CN_SETTINGS s;
	s.Set_Max(10);
	s.Set_Delta(2.5);
	s.Set_Contour_Color(4);
	s.digits = 2;
	s.Clear_Custom_Levels();
	s.Add_Custom_Level(1.5);
	s.Add_Custom_Level(-2);
	s.Add_Custom_Level(12.25);
	s.Set_Color_Count(2);
	// The arrays need two entries more than the colour count, for the cut-offs. Those are saved
	// with mode and value but with index and colour as 0, so {9, '*', 3} is written as "0 * 0".
	// Shading was not switched on, hence the count -2.
	SHADE_ENTRY entries[4] = {{0, '*', 4}, {51, '*', 1}, {9, '*', 3}, {7, 'L', 5}};
	float values[4] = {10, 0, 8.5f, 0};
	s.Set_Shading_Entries(entries);
	s.Set_Shading_Values(values);

	FILE *f = std::tmpfile();
	s.Save(f);
	EXPECT_EQ(Text_Of(f), "[SETTINGS]\nMin=0\nMax=10\nDelta=2.5\nLevel type=0\nContouring=0\nAuto reset=1\n"
						  "Contour color=4\n# of digits=2\n\n"
						  "[SETTINGS.CUSTOM CONTOURS]\nCustom contour #=3\nc0=1.5\nc1=-2\nc2=12.25\n\n"
						  "[COLOR SHADING]\nColor''s number=-2\n"
						  "color # 0= ( 0 * 4  10 );\ncolor # 1= ( 51 * 1  0 );\n"
						  "color # 2= ( 0 * 0  8.5 );\ncolor # 3= ( 0 L 0  0 );\n\n");
	std::fclose(f);
}

TEST(ContourSettings, LoadsWhatItSaved)
{
	CN_SETTINGS s;
	s.Set_Min(-3);
	s.Set_Max(7);
	s.Set_Delta(0.5);
	s.Set_Level_Type(LEVELS_BOTH);
	s.resolution = 3;
	s.auto_reset = 0;
	s.digits = 0;
	s.Add_Custom_Level(2.75);
	s.Set_Color_Count(8);
	s.Set_Shading_On(1);
	std::vector<SHADE_ENTRY> entries(10, SHADE_ENTRY{17, 'L', 14});
	entries[0] = {0, '*', 4};
	std::vector<float> values(10, 1.25f);
	s.Set_Shading_Entries(entries.data());
	s.Set_Shading_Values(values.data());

	// Each round loads into new settings, so a value that Load missed cannot be hidden by the
	// round before.
	for (int on : {1, 0})
	{
		s.Set_Shading_On(on);
		FILE *f = std::tmpfile();
		s.Save(f);
		CN_SETTINGS r;
		// The file is not rewound after Save, so Load has to find its sections from wherever the
		// file stands.
		EXPECT_EQ(r.Load(f), 1);
		std::fclose(f);
		EXPECT_EQ(r.Min(), -3);
		EXPECT_EQ(r.Max(), 7);
		EXPECT_EQ(r.Delta(), 0.5);
		EXPECT_EQ(r.Level_Type(), LEVELS_BOTH);
		EXPECT_EQ(r.resolution, 3);
		EXPECT_EQ(r.auto_reset, 0);
		EXPECT_EQ(r.digits, 0);
		EXPECT_EQ(r.Custom_Levels(), (std::vector<double>{0, 2.75}));
		// Saved with shading off, the list reads back with a negative count and shading off.
		EXPECT_EQ(r.Color_Count(), on ? 8 : -8);
		EXPECT_EQ(r.Shading_On(), on);
		ASSERT_NE(r.Shading_Entries(), nullptr);
		EXPECT_EQ(r.Shading_Entries()[0].mode, '*');
		EXPECT_EQ(r.Shading_Entries()[3].index, 17);
		EXPECT_EQ(r.Shading_Entries()[3].colour, 14);
		EXPECT_EQ(r.Shading_Entries()[8].index, 0); // the cut-offs keep no colours
		EXPECT_EQ(r.Shading_Values()[5], 1.25f);
	}
}

TEST(ContourSettings, MissingOrDamagedSectionsGiveDefaults)
{
	struct Case
	{
		const char *text;
		// What Load returns: 0 when [SETTINGS] or one of its required keys is missing, while
		// missing decimals or damage in the other sections leave it at 1.
		int answer;
		std::vector<double> custom;
		double min;
		int digits;
		int colours;
	} cases[] = {
		{"[OTHER]\nMin=4\n\n", 0, {0.0}, 0, 1, 0},
		// A required key missing: every setting takes its default.
		{"[SETTINGS]\nMin=4\nMax=5\nLevel type=0\nContouring=0\nAuto reset=1\nContour color=1\n\n", 0, {0.0}, 0, 1, 0},
		// The decimals alone missing: 1 decimal, the rest is read.
		{"[SETTINGS]\nMin=4\nMax=5\nDelta=1\nLevel type=0\nContouring=0\nAuto reset=1\nContour color=1\n\n", 1,
			{0.0}, 4, 1, 0},
		// Missing custom keys read 0; a count the section cannot hold is ignored.
		{"[SETTINGS]\nMin=4\nMax=5\nDelta=1\nLevel type=0\nContouring=0\nAuto reset=1\nContour color=1\n"
		 "# of digits=3\n\n[SETTINGS.CUSTOM CONTOURS]\nCustom contour #=3\nc0=6\nc2=8\n\n",
			1, {6, 0, 8}, 4, 3, 0},
		{"[SETTINGS]\nMin=4\nMax=5\nDelta=1\nLevel type=0\nContouring=0\nAuto reset=1\nContour color=1\n\n"
		 "[SETTINGS.CUSTOM CONTOURS]\nCustom contour #=2000000000\nc0=6\n\n",
			1, {0.0}, 4, 1, 0},
		// More colours than the palette holds: shading starts afresh.
		{"[SETTINGS]\nMin=4\nMax=5\nDelta=1\nLevel type=0\nContouring=0\nAuto reset=1\nContour color=1\n\n"
		 "[COLOR SHADING]\nColor''s number=100000000\n\n",
			1, {0.0}, 4, 1, 0},
		{"[SETTINGS]\nMin=4\nMax=5\nDelta=1\nLevel type=0\nContouring=0\nAuto reset=1\nContour color=1\n\n"
		 "[COLOR SHADING]\n\n",
			1, {0.0}, 4, 1, -8},
	};
	for (const Case &c : cases)
	{
		CN_SETTINGS s;
		// Values that are no defaults, so the checks can tell a setting that Load reset from one
		// it left alone.
		s.Set_Min(9);
		s.Add_Custom_Level(5);
		FILE *f = File_With(c.text);
		EXPECT_EQ(s.Load(f), c.answer) << c.text;
		std::fclose(f);
		EXPECT_EQ(s.Custom_Levels(), c.custom) << c.text;
		EXPECT_EQ(s.Min(), c.min) << c.text;
		EXPECT_EQ(s.digits, c.digits) << c.text;
		EXPECT_EQ(s.Color_Count(), c.colours) << c.text;
	}

	// A missing count reads as 8 colours switched off, each colour with its default.
	CN_SETTINGS s;
	// Index 6 is the last row of the table, the one with an empty shading section; a row added
	// before it moves the index.
	FILE *f = File_With(cases[6].text);
	s.Load(f);
	std::fclose(f);
	ASSERT_NE(s.Shading_Entries(), nullptr);
	EXPECT_EQ(s.Shading_Entries()[0].mode, '*');
	EXPECT_EQ(s.Shading_Entries()[1].mode, 'L');
	EXPECT_EQ(s.Shading_Entries()[7].mode, '*');
	EXPECT_EQ(s.Shading_Entries()[9].mode, 'L');
	EXPECT_EQ(s.Shading_On(), 0);
}

TEST(ContourSettings, TheRegularWalkEndsAtTheLevelLimit)
{
	CN_SETTINGS s;
	s.Set_Min(0);
	s.Set_Max(100);
	s.Set_Delta(0.001); // 100,001 levels asked for
	size_t levels = 0;
	double last = 0.0;
	// The bound lies above the 100,001 levels asked for, so a walk without a limit would show as a
	// wrong count. With the limit the levels run from 0 to 999 * 0.001 = 0.999.
	for (const double *l = s.First_Level(); l && levels < 200000; l = s.Next_Level())
		++levels, last = *l;
	EXPECT_EQ(levels, static_cast<size_t>(CN_MOST_LEVELS));
	EXPECT_NEAR(last, 0.999, 1e-9);
	// The count is not cut at the limit here, so a message can state it. Where it grows beyond any
	// double, as for 1e300 / 1e-300, the answer is one more than the limit, which still reads as
	// too many. An infinite end gives 0.
	EXPECT_EQ(CN_SETTINGS::Regular_Level_Count(0, 100, 0.001), 100001.0);
	EXPECT_EQ(CN_SETTINGS::Regular_Level_Count(0, 999, 1), 1000.0);
	EXPECT_EQ(CN_SETTINGS::Regular_Level_Count(0, 1e300, 1e-300), CN_MOST_LEVELS + 1.0);
	EXPECT_EQ(CN_SETTINGS::Regular_Level_Count(0, INFINITY, 1), 0.0);
}

TEST(ContourSettings, ARangeThatIsNoNumberOrOfTooManyLevelsIsRefusedAtLoad)
{
	// Completes [SETTINGS], so no required key is missing and an answer of 0 is due to the range
	// alone. Unlike a missing key, a refused range leaves these other settings as read.
	const std::string tail = "Level type=0\nContouring=2\nAuto reset=0\nContour color=5\n# of digits=3\n\n"
							 "[SETTINGS.CUSTOM CONTOURS]\nCustom contour #=3\nc0=inf\nc1=4\nc2=nan\n\n";
	// Refused ranges read as the default one (0, 0, 1) and the load answers 0.
	const struct
	{
		const char *range;
		int taken;
		double min, max, delta;
	} cases[] = {
		{"Min=0\nMax=1e15\nDelta=1e-6\n", 0, 0, 0, 1},   // 1e21 levels
		{"Min=0\nMax=inf\nDelta=1\n", 0, 0, 0, 1},       // a walk without end
		{"Min=nan\nMax=10\nDelta=1\n", 0, 0, 0, 1},
		{"Min=0\nMax=10\nDelta=-inf\n", 0, 0, 0, 1},
		{"Min=0\nMax=1000\nDelta=1\n", 0, 0, 0, 1},      // 1,001 levels
		{"Min=0\nMax=999\nDelta=1\n", 1, 0, 999, 1},     // 1,000 levels
	};
	for (const auto &c : cases)
	{
		CN_SETTINGS s;
		FILE *f = File_With(std::string("[SETTINGS]\n") + c.range + tail);
		EXPECT_EQ(s.Load(f), c.taken) << c.range;
		std::fclose(f);
		EXPECT_EQ(s.Min(), c.min) << c.range;
		EXPECT_EQ(s.Max(), c.max) << c.range;
		EXPECT_EQ(s.Delta(), c.delta) << c.range;
		// The rest of the file is kept; custom levels that are no numbers are left out.
		EXPECT_EQ(s.resolution, 2) << c.range;
		EXPECT_EQ(s.auto_reset, 0) << c.range;
		EXPECT_EQ(s.Contour_Color(), 5) << c.range;
		EXPECT_EQ(s.digits, 3) << c.range;
		EXPECT_EQ(s.Custom_Levels(), (std::vector<double>{4})) << c.range;
	}
}

TEST(ContourSettings, HeadDifferenceKeepsItsSecondLayerLast)
{
	HG_SETTINGS s;
	s.second_layer = 3;
	FILE *f = std::tmpfile();
	s.Save(f);
	std::string text = Text_Of(f);
	EXPECT_NE(text.find("# of digits=1\n2-nd layer=3\n\n[SETTINGS.CUSTOM CONTOURS]"), std::string::npos) << text;
	HG_SETTINGS r;
	EXPECT_EQ(r.Load(f), 1);
	EXPECT_EQ(r.second_layer, 3);
	std::fclose(f);

	// Without the key the second layer is 1 and the load counts as failed.
	CN_SETTINGS plain;
	f = std::tmpfile();
	plain.Save(f);
	HG_SETTINGS old;
	// Set to 5 so that the 1 found after loading is known to be the default.
	old.second_layer = 5;
	EXPECT_EQ(old.Load(f), 0);
	EXPECT_EQ(old.second_layer, 1);
	std::fclose(f);
}

} // namespace
