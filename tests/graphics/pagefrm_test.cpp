// The end of each printed page: the map's border, the frame and the title block.
//
// The test page: 100 dots per inch, 1000 by 1200 dots, margins of an inch. The frame runs
// from (100, 100) to (900, 1000); the title band is its bottom inch (900 to 1000), its
// slots 14 dots apart, the left column at x 113, the right one at x 513.
#include "prnfix.h"

#include "core/cube_def.h"
#include "kit/ui_win.h"
#include "widgets/events.h"

namespace {

// The window a drawing pass runs for: it hands out a model domain.
class DOMAIN_OWNER : public UIW_WINDOW
{
public:
	explicit DOMAIN_OWNER(MODEL_DOMAIN *domain_) : UIW_WINDOW(0, 0, 10, 10), domain(domain_) {}
	void *Information(INFO_REQUEST request, void *data, int objectID = 0) override
	{
		if (request == RET_MODEL_DOMAIN)
			return domain;
		return UIW_WINDOW::Information(request, data, objectID);
	}
	MODEL_DOMAIN *domain;
};

// The map's border (a square world, here 780 dots high from 110 down) and the frame.
const std::vector<std::string> BORDER_AND_FRAME = {
	"Line 110 890 890 890 000000 w1",
	"Line 890 110 110 110 000000 w1",
	"Line 890 890 890 110 000000 w1",
	"Line 110 110 110 890 000000 w1",
	"Line 100 100 900 100 000000 w1",
	"Line 900 100 900 1000 000000 w1",
	"Line 900 1000 100 1000 000000 w1",
	"Line 100 1000 100 100 000000 w1",
};

} // namespace

TEST_F(PRINT_TEST, WithoutTheTitleBlockOnlyTheBorderAndTheFrameAreDrawn)
{
	Project_Info().title_block = (unsigned char)(0);
	Begin();
	device->End_Draw();
	// Without the title's inch the drawing area is 880 high: the map sits 50 dots lower.
	std::vector<std::string> expected = BORDER_AND_FRAME;
	expected[0] = "Line 110 940 890 940 000000 w1";
	expected[1] = "Line 890 160 110 160 000000 w1";
	expected[2] = "Line 890 940 890 160 000000 w1";
	expected[3] = "Line 110 160 110 940 000000 w1";
	EXPECT_EQ(display->calls, expected);
	EXPECT_TRUE(device->titles.empty());
}

TEST_F(PRINT_TEST, TheFrameReachesDownOverTheLegendBand)
{
	Project_Info().title_block = (unsigned char)(0);
	Project_Info().colour_legend = (unsigned char)(1);
	Begin();
	device->End_Draw();
	// The frame's layout keeps the legend's inch above its bottom; the frame takes it in.
	EXPECT_EQ(display->calls, BORDER_AND_FRAME);
	const int *legend = Project_Info().legend;
	EXPECT_EQ((std::vector<int>(legend, legend + 4)), (std::vector<int>{100, 900, 900, 1000}));
	// The layout itself is left as it was.
	EXPECT_EQ(device->Bottom_Offset(), 300.0);
	EXPECT_EQ(device->Drawing_Height(), 800.0);
}

TEST_F(PRINT_TEST, TheTitleBlockFillsItsSlotsWithTheLinesThatAreGiven)
{
	struct
	{
		const char *project, *description, *modeller;
		std::vector<TITLE_LINE> left;
	} cases[] = {
		{"", "", "Ann Smith", {{113, 928, 0, "Modeller: Ann Smith"}, {113, 942, 0, "7 March 2024"}}},
		{"Basin", "Pump test", "Ann Smith",
			{{113, 928, 0, "Project: Basin"}, {113, 942, 0, "Description: Pump test"}, {113, 956, 0, "Modeller: Ann Smith"},
				{113, 970, 0, "7 March 2024"}}},
		{"", "", "", {{113, 928, 0, "7 March 2024"}}},
	};
	for (auto &c : cases)
	{
		Project_Info().Set_Project(c.project);
		Project_Info().Set_Description(c.description);
		Project_Info().Set_Modeller(c.modeller);
		device->titles.clear();
		Begin();
		device->End_Draw();
		std::vector<TITLE_LINE> expected = c.left;
		expected.push_back({513, 914, 0, "Gravelon v.2.61"});
		EXPECT_EQ(device->titles, expected) << c.modeller;
	}
	// The band and its divider follow the frame.
	std::vector<std::string> lines = display->Lines();
	ASSERT_GE(lines.size(), 10u);
	EXPECT_EQ(std::vector<std::string>(lines.begin() + 8, lines.begin() + 10),
		(std::vector<std::string>{"Line 500 1000 500 900 000000 w1", "Line 100 900 900 900 000000 w1"}));
}

TEST_F(PRINT_TEST, TitleTextStaysInItsHalfOfTheBand)
{
	Project_Info().Set_Project(std::string(79, 'A').c_str());
	Begin();
	device->End_Draw();
	for (const std::string &line : display->Lines())
	{
		int x1, y1, x2, y2;
		ASSERT_EQ(std::sscanf(line.c_str(), "Line %d %d %d %d", &x1, &y1, &x2, &y2), 4);
		if (y1 > 900 && y2 > 900 && x1 < 500)
		{
			EXPECT_LE(std::max(x1, x2), 500) << line;
		}
	}
}

TEST_F(PRINT_TEST, TheModelLinesTellTheSizeAndTheSliceShown)
{
	MODEL_DOMAIN domain(10, 20, 60, 0.0, 0.0, 0.0, 10.0, 10.0, 1.0);
	DOMAIN_OWNER owner(&domain);
	struct
	{
		int view, column, row, layer;
		const char *slice;
	} cases[] = {{0, 0, 0, 0, "Current Layer: 60"}, {0, 3, 4, 59, "Current Layer: 1"}, {2, 0, 5, 0, "Current Column: 1"},
		{1, 0, 5, 0, "Current Row: 15"}};
	for (auto &c : cases)
	{
		domain.Set_View_Mode((uint8_t)c.view);
		domain.Set_Current_Column(c.column);
		domain.Set_Current_Row(c.row);
		domain.Set_Current_Layer(c.layer);
		device->titles.clear();
		device->Begin_Draw(&owner);
		device->End_Draw();
		ASSERT_EQ(device->titles.size(), 4u) << c.slice;
		EXPECT_EQ(device->titles[2], (TITLE_LINE{513, 942, 0, "NC: 10  NR: 20  NL: 60"}));
		EXPECT_EQ(device->titles[3], (TITLE_LINE{513, 956, 0, c.slice}));
	}
}

TEST_F(PRINT_TEST, LowResolutionTitlesUseSixDotCharactersOfTheCurrentFont)
{
	Begin();
	device->End_Draw();
	ASSERT_FALSE(device->titles.empty());
	for (const TITLE_LINE &line : device->titles)
	{
		EXPECT_FLOAT_EQ(line.height, 6.0f);
		EXPECT_FLOAT_EQ(line.width, 6.0f);
	}
	EXPECT_STREQ(Stroke_Font().File_Name(), "litt.bin");
}

TEST_F(PRINT_TEST, PrinterTitlesAreAFourteenthOfAnInchHighInTheTitleFont)
{
	Use_Page(Test_Page(300, 300, 2550, 3300));
	std::string font_seen;
	Begin();
	device->End_Draw();
	ASSERT_FALSE(device->titles.empty());
	// 300 dpi over 390 screen pixels: a scale ratio of 5 on both axes.
	EXPECT_EQ(device->Scale_Ratio_X(), 5.0);
	for (const TITLE_LINE &line : device->titles)
	{
		EXPECT_FLOAT_EQ(line.height, (float)Round_Int(300 / (5.0 * 14)));
		EXPECT_FLOAT_EQ(line.width, (float)Round_Int(300 / (5.0 * 13)));
	}
	// The default font is back after the page.
	EXPECT_STREQ(Stroke_Font().File_Name(), "litt.bin");
}

TEST_F(PRINT_TEST, InLandscapeTheTitleBlockRunsUpThePage)
{
	device->Settings()->orientation = 1;
	Project_Info().Set_Modeller("Ann");
	Begin();
	device->End_Draw();
	// The frame's layout: L 100, B 200, W 800; the band from x 200 to 300.
	ASSERT_EQ(device->titles.size(), 3u);
	EXPECT_EQ(device->titles[0], (TITLE_LINE{300 - 2 * 14, 113, 270, "Modeller: Ann"}));
	EXPECT_EQ(device->titles[1], (TITLE_LINE{300 - 3 * 14, 113, 270, "7 March 2024"}));
	EXPECT_EQ(device->titles[2], (TITLE_LINE{300 - 14, 513, 270, "Gravelon v.2.61"}));
	std::vector<std::string> lines = display->Lines();
	ASSERT_GE(lines.size(), 10u);
	EXPECT_EQ(std::vector<std::string>(lines.begin() + 4, lines.begin() + 10),
		(std::vector<std::string>{"Line 200 100 200 900 000000 w1", "Line 200 900 1100 900 000000 w1",
			"Line 1100 900 1100 100 000000 w1", "Line 1100 100 200 100 000000 w1", "Line 200 500 300 500 000000 w1",
			"Line 300 100 300 900 000000 w1"}));
}
